/*
 * Paints the switch's details on the plan, with colours taken from shared helpers that map the
 * item status and the stored link states to a colour. DrawObjectDetails combines them with each
 * port's VLAN colour, so it shows whatever m_linkStates holds at that moment and asks the device
 * for nothing.
 */
#include "krZYRSwitchV2.h"

#include "krSwitchStatusDot.h"

#include "KorvidObjects/krGlobals.h"
#include "krSwitchLinkLog.h"

#include <wx/graphics.h>

namespace
{
// The details are drawn below this plan scale.
constexpr float kDetailsScale = 5;
// The port row, drawn at a quarter of the plan units.
constexpr double kPortScale = 0.25;
constexpr double kPortX = 11;
constexpr double kPortStep = 20;
constexpr double kVlanY = 121;
constexpr double kVlanSize = 18;
constexpr double kLinkInset = 3;
constexpr double kLinkSize = 12;
constexpr double kLinkRadius = 6;
constexpr float kNameScale = 0.3f;
} // namespace

wxColour krZYRSwitchV2::GetStatusDotColour()
{
    return krSwitchStatusDot::Colour(GetStatus(), m_color.GetValue());
}

bool krZYRSwitchV2::GetLinkColour(int state, wxColour& colour)
{
    return krSwitchLinkLog::LinkColour(state, colour);
}

void krZYRSwitchV2::DrawObjectDetails(wxGraphicsContext* context, float scale, int /*details*/)
{
    if (!context)
        return;
    if (scale < kDetailsScale)
    {
        krSwitchStatusDot::Draw(context, GetStatusDotColour());

        context->PushState();
        context->Scale(kPortScale, kPortScale);
        for (int i = 0; i < kSwitchPorts; ++i)
        {
            krSwitchTGPortProperty& port = m_switchPorts[static_cast<size_t>(i)];
            // In quarter units port 0 starts at 11 and port 7 at 11 + 20 * 7 = 151, which is 37.75
            // plan units. The dot's inset of 3 centres its 12 units in the 18-unit square, and
            // radius 6 makes it a circle.
            const double x = kPortX + kPortStep * i;
            context->SetPen(*wxTRANSPARENT_PEN);
            if (!port.HasNoVLAN())
            {
                context->SetBrush(wxBrush(port.GetVLANColor(m_color.GetValue())));
                context->DrawRectangle(x, kVlanY, kVlanSize, kVlanSize);
            }
            // An unknown state keeps the brush before it.
            wxColour link;
            if (GetLinkColour(m_linkStates[static_cast<size_t>(i)], link))
                context->SetBrush(wxBrush(link));
            context->DrawRoundedRectangle(x + kLinkInset, kVlanY + kLinkInset, kLinkSize, kLinkSize,
                                          kLinkRadius);
        }
        context->PopState();
    }
    // With a content scale factor of 2 the name appears below scale 0.15, with 1 below 0.3.
    if (kNameScale / g_ContentScaleFactor > scale)
        DrawObjectDetailsName(context, m_name.GetValue());
}
