#include "krZYRSwitch10q.h"

#include <string>

namespace
{
constexpr int kFrontPorts = 4;
constexpr int kRearPorts = 4;

std::vector<krZYRSwitchV3::PortRegion> Regions()
{
    std::vector<krZYRSwitchV3::PortRegion> regions;
    for (int i = 0; i < kFrontPorts; ++i)
        regions.push_back({i, 187 + 62 * i, 63, i + 1, true});
    for (int i = kFrontPorts; i < kFrontPorts + kRearPorts; ++i)
        regions.push_back({i, 562 + 62 * (i - kFrontPorts), 63, i - 3, false});
    regions.push_back({8, 511, 40, 9, false});
    regions.push_back({9, 822, 40, 10, false});
    return regions;
}

const std::vector<krZYRSwitchV3::PortRegion> kRegions = Regions();
const std::string kFrontSvg = krZYRSwitchV3::PanelSvg(kRegions, true);
const std::string kBackSvg = krZYRSwitchV3::PanelSvg(kRegions, false);
} // namespace

krZYRSwitch10q::krZYRSwitch10q()
{
    m_itemType.SetValue("ZYR Korvid switchQN 10");
    SetDeviceCode(0xF2);
    AddFrontRearPorts(kFrontPorts, kRearPorts, true, krSwitchTGPortProperty::kIgmpAllowed);
}

const char* krZYRSwitch10q::GetSVGDataStringFront()
{
    return kFrontSvg.c_str();
}

const char* krZYRSwitch10q::GetSVGDataStringBack()
{
    return kBackSvg.c_str();
}

void krZYRSwitch10q::FillClickRegionList(krClickRegionList* list)
{
    FillPortRegions(list, kRegions);
}
