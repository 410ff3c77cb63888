#include "krZYRSwitch18qV2.h"

#include "krZYRSwitch18q.h"

krZYRSwitch18qV2::krZYRSwitch18qV2()
{
    m_itemType.SetValue("ZYR Korvid switchQN 18 (V2.xx)");
    SetDeviceCode(0xF3);
    // Every second port up to index 13 takes option 2.
    AddRackPorts(8, 8, 13);
}

const char* krZYRSwitch18qV2::GetSVGDataStringFront()
{
    return PanelSvgOf<krZYRSwitch18q>(true);
}

const char* krZYRSwitch18qV2::GetSVGDataStringBack()
{
    return PanelSvgOf<krZYRSwitch18q>(false);
}

void krZYRSwitch18qV2::FillClickRegionList(krClickRegionList* list)
{
    FillPanelRegions(list, PanelRegionsOf<krZYRSwitch18q>());
}
