#include "krZYRSwitch18q.h"

#include <string>

namespace
{
constexpr int kFrontPorts = 8;
constexpr int kRearPorts = 8;

std::vector<krZYRSwitchV3::PortRegion> Regions()
{
    std::vector<krZYRSwitchV3::PortRegion> regions;
    for (int i = 0; i < kFrontPorts; ++i)
        regions.push_back({i, 187 + 62 * i, 63, i + 1, true});
    for (int i = kFrontPorts; i < kFrontPorts + kRearPorts; ++i)
        regions.push_back({i, 314 + 62 * (i - kFrontPorts), 63, 17, false});
    regions.push_back({16, 264, 40, 17, false});
    regions.push_back({17, 822, 40, 18, false});
    return regions;
}

const std::vector<krZYRSwitchV3::PortRegion> kRegions = Regions();
const std::string kFrontSvg = krZYRSwitchV3::PanelSvg(kRegions, true);
const std::string kBackSvg = krZYRSwitchV3::PanelSvg(kRegions, false);
} // namespace

krZYRSwitch18q::krZYRSwitch18q()
{
    m_itemType.SetValue("ZYR Korvid switchQN 18");
    SetDeviceCode(0xF3);
    AddFrontRearPorts(kFrontPorts, kRearPorts, true, krSwitchTGPortProperty::kIgmpAllowed);
}

const char* krZYRSwitch18q::GetSVGDataStringFront()
{
    return kFrontSvg.c_str();
}

const char* krZYRSwitch18q::GetSVGDataStringBack()
{
    return kBackSvg.c_str();
}

void krZYRSwitch18q::FillClickRegionList(krClickRegionList* list)
{
    FillPortRegions(list, kRegions);
}
