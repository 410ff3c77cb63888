// The switch in the plan view and its printed port lines.
#include "krZYRSwitch8PR.h"

#include "krSwitchStatusDot.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/graphics.h>

namespace
{
constexpr int kNameFontSize = 5;
constexpr double kNameX = 2;
constexpr double kNameY = 37;

// Dot i starts at x = 2 + 5 * i and is 4 wide, which leaves a gap of 1. The eighth dot covers 37
// to 41, and the row ends at y = 36, just above the name.
constexpr double kDotX = 2;
constexpr double kDotStep = 5;
constexpr double kDotY = 32;
constexpr double kDotSize = 4;

const wxColour kRed(177, 0, 0);
const wxColour kGreen(55, 177, 0);
} // namespace

wxArrayString krZYRSwitch8PR::GetPortStrings()
{
    wxArrayString lines;
    for (krSwitchPortProperty& port : m_ports)
        lines.Add(port.GetLabel() + ": " + port.GetValueString());
    for (krOutputPortProperty& merge : m_merges)
        lines.Add(merge.GetLabel() + ": " + merge.GetValueString());
    return lines;
}

wxColour krZYRSwitch8PR::GetStatusCircleColour() const
{
    return krSwitchStatusDot::Colour(GetStatus(), m_color.GetValue());
}

void krZYRSwitch8PR::DrawObjectDetails(wxGraphicsContext* context, float scale, int /*details*/)
{
    // The two zoom tests are independent, so dots and name can each appear without the other.
    if (ShowsStatusDot(scale))
    {
        DrawStatusCircle(context);
        DrawLinkDots(context);
    }
    if (ShowsNameLabel(scale))
        DrawName(context);
}

void krZYRSwitch8PR::DrawStatusCircle(wxGraphicsContext* context)
{
    krSwitchStatusDot::Draw(context, GetStatusCircleColour());
}

void krZYRSwitch8PR::DrawLinkDots(wxGraphicsContext* context)
{
    context->SetPen(*wxTRANSPARENT_PEN);
    for (int i = 0; i < kPortCount; ++i)
    {
        // Any nonzero link byte counts as a link. Until a poll reply has been stored the bytes are
        // all 0, so every dot is red.
        context->SetBrush(wxBrush(m_linkState[static_cast<size_t>(i)] != 0 ? kGreen : kRed));
        // A corner radius of half the size turns the square into a circle.
        context->DrawRoundedRectangle(kDotX + kDotStep * i, kDotY, kDotSize, kDotSize,
                                      kDotSize / 2);
    }
}

void krZYRSwitch8PR::DrawName(wxGraphicsContext* context)
{
    // The font must be set before the name is measured, because the width that ShortenText gets
    // has to match the text as drawn.
    context->SetFont(vuRorozer4AriveZavavu::GetFont(kNameFontSize), *wxWHITE);
    const wxString name = m_name.GetValue();
    double width = 0;
    GetTextExtent(context, name, &width, nullptr, nullptr, nullptr);
    const double objectWidth = GetObjectSize().x;
    DrawText(context, ShortenText(name, width, objectWidth - 10, objectWidth - 12), kNameX, kNameY);
}
