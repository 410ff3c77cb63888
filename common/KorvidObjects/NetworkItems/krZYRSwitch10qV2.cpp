#include "krZYRSwitch10qV2.h"

#include "krZYRSwitch10q.h"

krZYRSwitch10qV2::krZYRSwitch10qV2()
{
    m_itemType.SetValue("ZYR Korvid switchQN 10 (V2.xx)");
    SetDeviceCode(0xF2);
    // Every second port up to index 7 takes option 2.
    AddRackPorts(4, 4, 7);
}

const char* krZYRSwitch10qV2::GetSVGDataStringFront()
{
    return PanelSvgOf<krZYRSwitch10q>(true);
}

const char* krZYRSwitch10qV2::GetSVGDataStringBack()
{
    return PanelSvgOf<krZYRSwitch10q>(false);
}

void krZYRSwitch10qV2::FillClickRegionList(krClickRegionList* list)
{
    FillPanelRegions(list, PanelRegionsOf<krZYRSwitch10q>());
}
