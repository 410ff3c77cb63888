/*
 * Draws the object's name as centred, turned text and takes the object's size from that drawing.
 * DrawObject measures the text, stores the extent and calls UpdateSize, which copies it to the box
 * and to the Size property. PointCheck and GetDrawnBounds rely on the stored extent, so they
 * describe the text as last drawn, not a name or font changed since.
 */
#include "DrawObjectText.h"

#include <wx/font.h>
#include <wx/graphics.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(gxDrawObjectText, gxDrawObject);

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 57.29578;
} // namespace

gxDrawObjectText::gxDrawObjectText()
{
    m_color.Init(this, "Color", wxPG_LABEL, 0, gxDrawObject::GetForegroundColor());
    m_fontSize.Init(this, "Font Size", wxPG_LABEL, 0, 20);
    m_fontSize.SetMinAndMax(1, 200);
    m_fontWeight.Init(this, "Font Weigth", wxPG_LABEL, gxPROP_HIDDEN, 2);
    m_fontWeight.SetMinAndMax(1, 30);
    m_rotation.Init(this, "Rotation", wxPG_LABEL, 0, 0);
    m_size.Init(this, "Size", false, gxPROP_HIDDEN | gxPROP_NO_UNDO);
    AddProperty(&m_color);
    AddProperty(&m_fontSize);
    AddProperty(&m_fontWeight);
    AddProperty(&m_rotation);
    AddProperty(&m_size);
    TypeProperty().SetValue("Text");
    NameProperty().SetValue("New Text");
    // The Name is the text shown, so the object hears of its changes.
    NameProperty().SetFlags(gxPROP_COLUMN | gxPROP_TELL_OWNER);
    // The extent is still 0 x 0 here, as measuring needs a graphics context.
    UpdateSize();
}

std::unique_ptr<gxDrawObject> gxDrawObjectText::GetNewDrawObject()
{
    return std::make_unique<gxDrawObjectText>();
}

void gxDrawObjectText::UpdateSize()
{
    const auto width = static_cast<float>(m_extent.x);
    const auto height = static_cast<float>(m_extent.y);
    SetSize(width, height, false);
    // Index 0 holds the width and index 1 the height.
    m_size.SetValue(width, 0);
    m_size.SetValue(height, 1);
}

void gxDrawObjectText::Rotate90Degrees()
{
    // Wide enough that the largest rotation does not overflow.
    long long rotation = m_rotation.GetValue() + 90LL;
    // 300 becomes 390 and then 30. Negative results stay as they are: -180 becomes -90.
    if (rotation >= 360)
        rotation %= 360;
    m_rotation.SetValue(static_cast<int>(rotation));
    UpdateSize();
}

bool gxDrawObjectText::PointCheck(wxRealPoint p)
{
    const double r = m_rotation.GetValue() / kDegreesPerRadian;
    const int h = gxProperty::ToInt(m_extent.x / 2);
    // Half the text's middle line, turned; a font size of 20 then lets points up to 10 units from
    // that line hit. Before the first drawing the line shrinks to the Position itself.
    const wxRealPoint half(h * std::cos(r), h * std::sin(r));
    const wxRealPoint centre = GetPosition();
    const auto reach = static_cast<int>(m_fontSize.GetValue() / 2);
    return LineCircleIntersection(p, reach, centre - half, centre + half);
}

wxRect2DDouble gxDrawObjectText::GetDrawnBounds() const
{
    return TurnedBounds(GetPosition(), m_extent.x, m_extent.y, m_rotation.GetValue(), 0);
}

void gxDrawObjectText::DrawObject(wxGraphicsContext* gc, float /*scale*/)
{
    // The box the canvas placed the origin for, before this drawing measures anew: half of
    // it leads back to the Position even when the text has changed since the last drawing.
    const double boxWidth = GetWidth();
    const double boxHeight = GetHeight();
    const wxString& text = NameProperty().GetValue();
    const wxColour colour = IsSelected() ? wxColour(200, 200, 200) : m_color.GetValue();
    const wxFont font(static_cast<int>(m_fontSize.GetValue()), wxFONTFAMILY_SWISS,
                      wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxEmptyString);
    // The font has to be set before measuring, because GetTextExtent uses the context's current
    // font.
    gc->SetFont(font, colour);
    wxDouble width = 0;
    wxDouble height = 0;
    gc->GetTextExtent(text, &width, &height);
    m_extent = wxRealPoint(width, height);
    UpdateSize();
    gc->PushState();
    gc->Translate(boxWidth / 2 - kBorder, boxHeight / 2 - kBorder);
    gc->Rotate(m_rotation.GetValue() / 360.0 * 2 * kPi);
    // DrawText takes the top-left corner, so half the fresh extent is subtracted to centre the
    // text on the origin.
    gc->DrawText(text, -width / 2, -height / 2);
    gc->PopState();
}
