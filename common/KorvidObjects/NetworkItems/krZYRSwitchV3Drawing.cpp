#include "krZYRSwitchV3.h"

#include "krSwitchStatusDot.h"

#include "KorvidObjects/krClickRegion.h"
#include "KorvidObjects/krGlobals.h"
#include "krSwitchLinkLog.h"

#include <wx/graphics.h>

namespace
{
// The details are drawn below this plan scale.
constexpr float kDetailsScale = 5;
// The port rows, drawn at a quarter of the plan units.
constexpr double kPortScale = 0.25;
constexpr double kPortX = 11;
constexpr double kFirstRowY = 112;
constexpr double kSecondRowY = 128;
constexpr double kPortStep = 16;
constexpr double kVlanSize = 15;
constexpr double kLinkInset = 3;
constexpr double kLinkSize = 9;
constexpr double kLinkRadius = 5;
constexpr float kNameScale = 0.3f;
// A link state the device reports beyond 1 Gbit shows as a gigabit link.
constexpr int kLinkBeyondGigabit = 4;

// The last port of the first row: the ten-port model puts its first four ports there, the
// eighteen-port model its first eight; smaller models have one row.
int FirstRowEnd(int portCount)
{
    switch (portCount)
    {
    case 10:
        return 3;
    case 18:
        return 7;
    default:
        return portCount;
    }
}
} // namespace

wxColour krZYRSwitchV3::GetStatusDotColour()
{
    switch (GetStatus())
    {
    case kStatusSlaveMissing:
        return krSwitchStatusDot::Colour(krITEM_CONFLICT, m_color.GetValue());
    case krITEM_SCANNED:
        return wxNullColour;
    default:
        return krSwitchStatusDot::Colour(GetStatus(), m_color.GetValue());
    }
}

void krZYRSwitchV3::DrawObjectDetails(wxGraphicsContext* context, float scale, int /*details*/)
{
    if (!context)
        return;
    if (scale < kDetailsScale)
    {
        krSwitchStatusDot::Draw(context, GetStatusDotColour());

        context->PushState();
        context->Scale(kPortScale, kPortScale);
        const int firstRowEnd = FirstRowEnd(m_switchPortCount);
        double x = kPortX;
        double y = kFirstRowY;
        for (int i = 0; i < m_switchPortCount; ++i)
        {
            krSwitchTGPortProperty& port = m_switchPorts[static_cast<size_t>(i)];
            context->SetPen(*wxTRANSPARENT_PEN);
            if (!port.HasNoVLAN())
            {
                context->SetBrush(wxBrush(port.GetVLANColor(m_color.GetValue())));
                context->DrawRectangle(x, y, kVlanSize, kVlanSize);
            }
            int state = m_linkStates[static_cast<size_t>(i)];
            if (state == kLinkBeyondGigabit)
                state = Link1GBit;
            // An unknown state keeps the brush before it.
            wxColour link;
            if (krSwitchLinkLog::LinkColour(state, link))
                context->SetBrush(wxBrush(link));
            context->DrawRoundedRectangle(x + kLinkInset, y + kLinkInset, kLinkSize, kLinkSize,
                                          kLinkRadius);
            x += kPortStep;
            if (i == firstRowEnd)
            {
                x = kPortX;
                y = kSecondRowY;
            }
        }
        context->PopState();
    }
    if (kNameScale / g_ContentScaleFactor > scale)
        DrawObjectDetailsName(context, m_name.GetValue());
}

void krZYRSwitchV3::DrawNodeAddOns(wxGraphicsContext* context, float scale, krClickRegion* region,
                                   wxFont font, bool foreground)
{
    if (!context || !region || region->kind != krREGION_SWITCH_PORT)
        return;
    auto* port = wxDynamicCast(region->port, krSwitchTGPortProperty);
    if (!port)
        return;
    if (foreground)
        DrawPortLinkSpeed(context, scale, *region, font, port->GetCurrentLinkSpeed());
    else
        DrawPortStatusLED(context, scale, *region, port->GetStatusLEDColour());
}
