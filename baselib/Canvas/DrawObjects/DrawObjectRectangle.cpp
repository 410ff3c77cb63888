/*
 * Draws a rounded, filled rectangle and keeps its box in step with its sides. Hit testing, handle
 * drags and the check for finite values go to the turned-box helper, which works on this object's
 * own width, length and rotation properties. After a successful drag the helper has already
 * written the new values, and EditObject refreshes the box and announces the change.
 */
#include "DrawObjectRectangle.h"

#include "Object/gxEvents.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(gxDrawObjectRectangle, gxDrawObject);

namespace
{
constexpr double kPi = 3.14159265358979323846;
} // namespace

gxDrawObjectRectangle::gxDrawObjectRectangle()
{
    const wxColour foreground = gxDrawObject::GetForegroundColor();
    m_color.Init(this, "Color", wxPG_LABEL, 0, foreground);
    m_fillColor.Init(this, "Fill Color", wxPG_LABEL, 0, foreground);
    m_lineWeight.Init(this, "Line Weigth", wxPG_LABEL, 0, 1);
    m_lineWeight.SetMinAndMax(1, 30);
    // Width and Length tell the owner since they set the box; Rotation does not, as the box is
    // kept unturned.
    m_width.Init(this, "Width", wxPG_LABEL, gxPROP_TELL_OWNER, 200);
    m_length.Init(this, "Length", wxPG_LABEL, gxPROP_TELL_OWNER, 200);
    m_rotation.Init(this, "Rotation", wxPG_LABEL, 0, 0);
    m_roundingRadius.Init(this, "Rounding Radius", wxPG_LABEL, 0, 0);
    m_roundingRadius.SetMinAndMax(0, 1000);
    AddProperty(&m_color);
    AddProperty(&m_fillColor);
    AddProperty(&m_lineWeight);
    AddProperty(&m_width);
    AddProperty(&m_length);
    AddProperty(&m_rotation);
    AddProperty(&m_roundingRadius);
    TypeProperty().SetValue("Rectangle");
    NameProperty().SetValue("New Rectangle");
    UpdateSize();
}

gxObjectWithProperties* gxDrawObjectRectangle::GetClone(gxObjectWithProperties* /*other*/)
{
    return new gxDrawObjectRectangle;
}

std::unique_ptr<gxDrawObject> gxDrawObjectRectangle::GetNewDrawObject()
{
    return std::make_unique<gxDrawObjectRectangle>();
}

void gxDrawObjectRectangle::PropertyChanged(const wxString& name)
{
    if (name == m_width.GetName() || name == m_length.GetName())
        UpdateSize();
}

void gxDrawObjectRectangle::UpdateSize()
{
    // The size is that of the rectangle before turning. The space it covers once turned comes from
    // GetDrawnBounds instead.
    SetSize(m_width.GetValue(), m_length.GetValue(), false);
}

void gxDrawObjectRectangle::Rotate90Degrees()
{
    m_rotation.SetValue(AddQuarterTurn(m_rotation.GetValue()));
    UpdateSize();
}

bool gxDrawObjectRectangle::PointCheck(wxRealPoint p)
{
    return m_box.PointCheck(p);
}

wxRect2DDouble gxDrawObjectRectangle::GetDrawnBounds() const
{
    if (!m_box.IsDrawable())
        return gxDrawObject::GetDrawnBounds();
    return TurnedBounds(GetPosition(), m_width.GetValue(), m_length.GetValue(),
                        m_rotation.GetValue(), static_cast<int>(m_lineWeight.GetValue()));
}

void gxDrawObjectRectangle::EditObject(wxRealPoint p)
{
    // False means the pointer gave no usable angle or size; no property was changed, so there is
    // nothing to announce.
    if (!m_box.Edit(p))
        return;
    UpdateSize();
    Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

void gxDrawObjectRectangle::DrawObject(wxGraphicsContext* gc, float /*scale*/)
{
    const double w = m_width.GetValue();
    const double l = m_length.GetValue();
    const double rotation = m_rotation.GetValue();
    // An infinite or not-a-number value would end up in the context's transformation, so nothing
    // is drawn.
    if (!m_box.IsDrawable())
        return;
    const wxColour outline = IsSelected() ? wxColour(200, 200, 200) : m_color.GetValue();
    gc->SetPen(wxPen(outline, static_cast<int>(m_lineWeight.GetValue()), wxPENSTYLE_SOLID));
    gc->SetBrush(wxBrush(m_fillColor.GetValue(), wxBRUSHSTYLE_SOLID));
    gc->PushState();
    // The box's own size, never below 6, puts the origin on the Position for thin rectangles
    // too.
    gc->Translate(GetWidth() / 2 - kBorder, GetHeight() / 2 - kBorder);
    gc->Rotate(rotation / 360 * 2 * kPi);
    // The origin is now the centre, so a 200 x 100 rectangle starts at (-100, -50).
    gc->DrawRoundedRectangle(-w / 2, -l / 2, w, l, m_roundingRadius.GetValue());
    // The marks come after the fill so that it does not cover them, and before PopState because
    // they need the turned axes.
    if (IsSelected())
        m_box.DrawSelectionMarks(gc, GetBrandColor());
    gc->PopState();
}
