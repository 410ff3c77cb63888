#include "krZYRSwitchV3.h"

#include "krSwitchStatusDot.h"

#include "KorvidObjects/krClickRegion.h"
#include "KorvidObjects/krGlobals.h"
#include "krSwitchLinkLog.h"

#include <wx/graphics.h>

#include <memory>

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

constexpr int kRegionHeight = 1000;
constexpr double kThousandths = 1000;
constexpr double kPictureWidth = 2104.72;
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

void krZYRSwitchV3::FillPortRegions(krClickRegionList* list, const std::vector<PortRegion>& regions)
{
    if (!list)
        return;
    for (const PortRegion& region : regions)
        list->Append(std::make_unique<krClickRegion>(
            this, wxRect(region.x, 0, region.width, kRegionHeight), region.number,
            GetSwitchPort(region.port), krREGION_SWITCH_PORT, region.front));
}

std::string krZYRSwitchV3::PanelSvg(const std::vector<PortRegion>& regions, bool front)
{
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 2104.72 194.8\" "
                      "width=\"2104.72\" height=\"194.8\">"
                      "<rect x=\"0\" y=\"0\" width=\"2104.72\" height=\"194.8\" fill=\"#2b2b2b\"/>";
    for (const PortRegion& region : regions)
    {
        if (region.front != front)
            continue;
        // Whole picture units, so that no locale puts a comma into a number.
        const int x = static_cast<int>(region.x * kPictureWidth / kThousandths);
        const int width = static_cast<int>(region.width * kPictureWidth / kThousandths);
        svg += "<rect x=\"" + std::to_string(x + 6) + "\" y=\"60\" width=\"" +
               std::to_string(width - 12) +
               "\" height=\"90\" fill=\"#111111\" stroke=\"#9a9a9a\" stroke-width=\"4\"/>";
    }
    return svg + "</svg>";
}
