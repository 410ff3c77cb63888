#include "DrawObjectRectangle.h"

#include "Object/gxEvents.h"
#include "Object/gxUndoController.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(gxDrawObjectRectangle, gxDrawObject);

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 57.29578;
// How near the pointer must come to a handle to grab it.
constexpr double kHandleReach = 5;
// The smallest side the resize handle leaves.
constexpr double kSmallestSide = 5;

double Distance(wxRealPoint a, wxRealPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

gxDrawObjectRectangle::gxDrawObjectRectangle()
{
    const wxColour foreground = gxDrawObject::GetForegroundColor();
    m_color.Init(this, "Color", wxPG_LABEL, 0, foreground);
    m_fillColor.Init(this, "Fill Color", wxPG_LABEL, 0, foreground);
    m_lineWeight.Init(this, "Line Weigth", wxPG_LABEL, 0, 1);
    m_lineWeight.SetMinAndMax(1, 30);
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
    SetSize(m_width.GetValue(), m_length.GetValue(), false);
}

void gxDrawObjectRectangle::Rotate90Degrees()
{
    // The remainder instead of repeated steps, so that a huge angle ends too.
    float rotation = m_rotation.GetValue() + 90;
    if (rotation >= 360)
        rotation = std::fmod(rotation, 360.0f);
    m_rotation.SetValue(rotation);
    UpdateSize();
}

bool gxDrawObjectRectangle::PointCheck(wxRealPoint p)
{
    const wxRealPoint centre = GetPosition();
    const int hw = gxProperty::ToInt(m_width.GetValue() / 2.0);
    const int hl = gxProperty::ToInt(m_length.GetValue() / 2.0);
    const double a = m_rotation.GetValue() / kDegreesPerRadian;
    const double c = std::cos(a);
    const double s = std::sin(a);
    if (IsSelected())
    {
        if (IsHandleGrabbed())
            return true;
        const wxRealPoint resizeCorner(centre.x + hw * c + hl * s, centre.y + hw * s - hl * c);
        if (Distance(p, resizeCorner) < kHandleReach)
        {
            GrabHandle(kResizeHandle);
            return true;
        }
        const wxRealPoint rotateCorner(centre.x - hw * c + hl * s, centre.y - hw * s - hl * c);
        if (Distance(p, rotateCorner) < kHandleReach)
        {
            GrabHandle(kRotateHandle);
            return true;
        }
    }
    SetHandleGrabbed(false);
    SetGrabbedHandle(kNoHandle);
    // Inside the turned rectangle: within half the length of the axis along the width, and
    // within half the width of the axis along the length.
    const wxRealPoint widthAxis(hw * c, hw * s);
    const wxRealPoint lengthAxis(-hl * s, hl * c);
    return LineCircleIntersection(p, hl, centre - widthAxis, centre + widthAxis) &&
           LineCircleIntersection(p, hw, centre + lengthAxis, centre - lengthAxis);
}

void gxDrawObjectRectangle::GrabHandle(Handle handle)
{
    SetHandleGrabbed(true);
    SetGrabbedHandle(handle);
    if (!g_UndoController)
        return;
    g_UndoController->AddNewUndoMark();
    if (handle == kResizeHandle)
    {
        g_UndoController->AddUndoProperty(&m_width, m_width.GetPropertyUndoStruct());
        g_UndoController->AddUndoProperty(&m_length, m_length.GetPropertyUndoStruct());
    }
    else
        g_UndoController->AddUndoProperty(&m_rotation, m_rotation.GetPropertyUndoStruct());
}

void gxDrawObjectRectangle::EditObject(wxRealPoint p)
{
    const wxRealPoint offset = p - GetPosition();
    const double t = std::atan(offset.x / offset.y);
    // Clockwise from straight up, y growing downwards.
    const double bearing = offset.y < 0 ? -t : kPi - t;
    if (GetGrabbedHandle() == kRotateHandle)
    {
        const double turned = bearing + std::atan(m_width.GetValue() / m_length.GetValue());
        if (std::isnan(turned))
            return;
        m_rotation.SetValue(gxProperty::ToFloat(turned / kPi * 180));
    }
    else if (GetGrabbedHandle() == kResizeHandle &&
             !Resize(bearing, std::hypot(offset.x, offset.y)))
        return;
    UpdateSize();
    Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

bool gxDrawObjectRectangle::Resize(double bearing, double distance)
{
    const double across = bearing - m_rotation.GetValue() / kDegreesPerRadian;
    const double length = 2 * distance * std::cos(across);
    const double width = 2 * distance * std::sin(across);
    if (std::isnan(length) || std::isnan(width))
        return false;
    m_length.SetValue(gxProperty::ToFloat(std::max(kSmallestSide, length)));
    m_width.SetValue(gxProperty::ToFloat(std::max(kSmallestSide, width)));
    return true;
}

void gxDrawObjectRectangle::DrawObject(wxGraphicsContext* gc, float /*scale*/)
{
    const double w = m_width.GetValue();
    const double l = m_length.GetValue();
    const double rotation = m_rotation.GetValue();
    // A transformation that is not a number would spoil the context for every later drawing.
    if (!std::isfinite(w) || !std::isfinite(l) || !std::isfinite(rotation))
        return;
    const wxColour outline = IsSelected() ? wxColour(200, 200, 200) : m_color.GetValue();
    gc->SetPen(wxPen(outline, static_cast<int>(m_lineWeight.GetValue()), wxPENSTYLE_SOLID));
    gc->SetBrush(wxBrush(m_fillColor.GetValue(), wxBRUSHSTYLE_SOLID));
    gc->PushState();
    // The box's own size, never below 6, puts the origin on the Position for thin rectangles
    // too.
    gc->Translate(GetWidth() / 2 - kBorder, GetHeight() / 2 - kBorder);
    gc->Rotate(rotation / 360 * 2 * kPi);
    gc->DrawRoundedRectangle(-w / 2, -l / 2, w, l, m_roundingRadius.GetValue());
    if (IsSelected())
        DrawSelectionMarks(gc);
    gc->PopState();
}

void gxDrawObjectRectangle::DrawSelectionMarks(wxGraphicsContext* gc)
{
    const double hw = m_width.GetValue() / 2;
    const double hl = m_length.GetValue() / 2;
    gc->SetPen(wxPen(GetBrandColor(), 2));
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    gc->StrokeLine(-5, -5, 5, 5);
    gc->StrokeLine(-5, 5, 5, -5);
    gc->DrawEllipse(hw - 5, -hl - 5, 10, 10);
    gc->DrawEllipse(-hw - 5, -hl - 5, 10, 10);
    // The arrow tip beside the rotate handle.
    gc->StrokeLine(-hw - 8, -hl - 3, -hw - 4, -hl - 4);
    gc->StrokeLine(-hw - 1, -hl, -hw - 3, -hl - 4);
}
