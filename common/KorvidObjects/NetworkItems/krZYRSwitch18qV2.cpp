#include "krZYRSwitch18qV2.h"

#include "krZYRSwitch18q.h"

#include <string>

namespace
{
constexpr int kFrontPorts = 8;
constexpr int kRearPorts = 8;
// The port with this index is the last one before the uplinks that takes option 2.
constexpr int kLastOption02Port = 13;

// The panel of the V3 model with the same ports.
const std::vector<krZYRSwitchQNV2Base::PanelRegion>& Regions()
{
    static const std::vector<krZYRSwitchQNV2Base::PanelRegion> regions = [] {
        krZYRSwitch18q panel;
        return krZYRSwitch18qV2::PanelRegions(panel);
    }();
    return regions;
}
} // namespace

krZYRSwitch18qV2::krZYRSwitch18qV2()
{
    m_itemType.SetValue("ZYR Korvid switchQN 18 (V2.xx)");
    SetDeviceCode(0xF3);
    wxArrayString labels;
    std::vector<int> options;
    for (int i = 1; i <= kFrontPorts; ++i)
        labels.Add(wxString::Format("Front Port %d", i));
    for (int i = kFrontPorts + 1; i <= kFrontPorts + kRearPorts; ++i)
        labels.Add(wxString::Format("Rear Port %d", i));
    for (int i = 0; i < kFrontPorts + kRearPorts; ++i)
        options.push_back(i % 2 == 1 && i <= kLastOption02Port ? krSwitchQNV2PortProperty::kOption02
                                                               : 0);
    for (const char* uplink : {"X1", "X2"})
    {
        labels.Add(uplink);
        options.push_back(krSwitchQNV2PortProperty::k25GBit);
    }
    AddSwitchPorts(labels, options);
}

const char* krZYRSwitch18qV2::GetSVGDataStringFront()
{
    static const std::string svg = PanelSvg(Regions(), true);
    return svg.c_str();
}

const char* krZYRSwitch18qV2::GetSVGDataStringBack()
{
    static const std::string svg = PanelSvg(Regions(), false);
    return svg.c_str();
}

void krZYRSwitch18qV2::FillClickRegionList(krClickRegionList* list)
{
    FillPanelRegions(list, Regions());
}
