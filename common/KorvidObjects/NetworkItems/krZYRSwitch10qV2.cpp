#include "krZYRSwitch10qV2.h"

krZYRSwitch10qV2::krZYRSwitch10qV2() : krQNRackModel(krQNRackPanel::TenPorts())
{
    m_itemType.SetValue("ZYR Korvid switchQN 10 (V2.xx)");
    SetDeviceCode(0xF2);
    // Every second port up to index 7 takes option 2.
    AddRackPorts(m_panel.GetFrontPorts(), m_panel.GetRearPorts(), 7);
}
