#pragma once

#include <functional>
#include <string>
#include <vector>

class krBasePortProperty;
class krClickRegionList;
class krNetworkItem;

// The panel of a QN rack switch, the same in both firmware generations: front ports, as many
// rear ports and the uplinks X1 and X2, each with its click region, and plain front and back
// pictures with a socket at each region.
class krQNRackPanel
{
public:
    // The ten-port and the eighteen-port panel.
    static const krQNRackPanel& TenPorts();
    static const krQNRackPanel& EighteenPorts();

    int GetFrontPorts() const { return m_frontPorts; }
    int GetRearPorts() const { return m_rearPorts; }
    const char* GetSvg(bool front) const;
    // One switch-port region of the switch for each region of the panel; switchPort gives the
    // switch's port of an index.
    void FillClickRegions(krNetworkItem* sw, krClickRegionList* list,
                          const std::function<krBasePortProperty*(int)>& switchPort) const;

private:
    // One Ethernet port's click region, in krClickRegion thousandths; it spans the picture's
    // height.
    struct Region
    {
        int port;
        int x;
        int width;
        int number;
        bool front;
    };

    // The rear ports from rearX on, numbered by rearNumber of their position among the rear
    // ports; X1 at x1X.
    krQNRackPanel(int frontPorts, int rearPorts, int rearX, int x1X,
                  const std::function<int(int)>& rearNumber);
    std::string Svg(bool front) const;

    int m_frontPorts;
    int m_rearPorts;
    std::vector<Region> m_regions;
    std::string m_frontSvg;
    std::string m_backSvg;
};
