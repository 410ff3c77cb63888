/*
 * Describes a switch panel once as a list of regions, from which both the pictures and the click
 * regions are made, so that the two agree. The constructor lists front ports, rear ports and
 * uplinks, then draws both pictures. TenPorts and EighteenPorts each build their panel on the
 * first call and return that same object later.
 */
#include "krQNRackPanel.h"

#include "KorvidObjects/krClickRegion.h"

#include <memory>

namespace
{
constexpr int kFirstFrontX = 187;
constexpr int kPortStep = 62;
constexpr int kPortWidth = 63;
constexpr int kUplinkWidth = 40;
constexpr int kX2X = 822;
constexpr int kRegionHeight = 1000;
constexpr double kThousandths = 1000;
constexpr double kPictureWidth = 2104.72;
} // namespace

const krQNRackPanel& krQNRackPanel::TenPorts()
{
    static const krQNRackPanel panel(4, 4, 562, 511, [](int rear) { return rear + 1; });
    return panel;
}

const krQNRackPanel& krQNRackPanel::EighteenPorts()
{
    // Every rear port of this panel carries the number 17.
    static const krQNRackPanel panel(8, 8, 314, 264, [](int) { return 17; });
    return panel;
}

krQNRackPanel::krQNRackPanel(int frontPorts, int rearPorts, int rearX, int x1X,
                             const std::function<int(int)>& rearNumber)
    : m_frontPorts(frontPorts), m_rearPorts(rearPorts)
{
    for (int i = 0; i < frontPorts; ++i)
        m_regions.push_back({i, kFirstFrontX + kPortStep * i, kPortWidth, i + 1, true});
    for (int k = 0; k < rearPorts; ++k)
        m_regions.push_back(
            {frontPorts + k, rearX + kPortStep * k, kPortWidth, rearNumber(k), false});
    const int x1 = frontPorts + rearPorts;
    // Port indexes run on through front, rear and uplinks: with 4 + 4 ports X1 has index 8 and
    // number 9, X2 index 9 and number 10.
    m_regions.push_back({x1, x1X, kUplinkWidth, x1 + 1, false});
    m_regions.push_back({x1 + 1, kX2X, kUplinkWidth, x1 + 2, false});
    // Svg reads m_regions, so the pictures must be drawn after the last region is added.
    m_frontSvg = Svg(true);
    m_backSvg = Svg(false);
}

// The pointer leads into a string of the panel, so it is valid as long as the panel lives and must
// not be freed.
const char* krQNRackPanel::GetSvg(bool front) const
{
    return front ? m_frontSvg.c_str() : m_backSvg.c_str();
}

void krQNRackPanel::FillClickRegions(
    krNetworkItem* sw, krClickRegionList* list,
    const std::function<krBasePortProperty*(int)>& switchPort) const
{
    if (!list)
        return;
    // The port is looked up by its index and not by region.number, so regions that share a number
    // are still looked up separately.
    for (const Region& region : m_regions)
        list->Append(std::make_unique<krClickRegion>(
            sw, wxRect(region.x, 0, region.width, kRegionHeight), region.number,
            switchPort(region.port), krREGION_SWITCH_PORT, region.front));
}

std::string krQNRackPanel::Svg(bool front) const
{
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 2104.72 194.8\" "
                      "width=\"2104.72\" height=\"194.8\">"
                      "<rect x=\"0\" y=\"0\" width=\"2104.72\" height=\"194.8\" fill=\"#2b2b2b\"/>";
    for (const Region& region : m_regions)
    {
        if (region.front != front)
            continue;
        // Whole picture units, so that no locale puts a comma into a number.
        const int x = static_cast<int>(region.x * kPictureWidth / kThousandths);
        const int width = static_cast<int>(region.width * kPictureWidth / kThousandths);
        // The inset of 6 units a side keeps sockets apart although neighbouring regions, 63 wide
        // at a step of 62, overlap by one. The first front port at 187 becomes x 393 and width
        // 132, so its rectangle starts at 399 and is 120 wide.
        svg += "<rect x=\"" + std::to_string(x + 6) + "\" y=\"60\" width=\"" +
               std::to_string(width - 12) +
               "\" height=\"90\" fill=\"#111111\" stroke=\"#9a9a9a\" stroke-width=\"4\"/>";
    }
    return svg + "</svg>";
}
