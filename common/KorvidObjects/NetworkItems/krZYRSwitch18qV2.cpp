#include "krZYRSwitch18qV2.h"

krZYRSwitch18qV2::krZYRSwitch18qV2() : krQNRackModel(krQNRackPanel::EighteenPorts())
{
    m_itemType.SetValue("ZYR Korvid switchQN 18 (V2.xx)");
    SetDeviceCode(0xF3);
    // Every second port up to index 13 takes option 2.
    AddRackPorts(m_panel.GetFrontPorts(), m_panel.GetRearPorts(), 13);
}
