/*
 * Sets up the ten-port QN switch, handing its panel's front and rear ports to AddFrontRearPorts.
 */
#include "krZYRSwitch10q.h"

krZYRSwitch10q::krZYRSwitch10q() : krQNRackModel(krQNRackPanel::TenPorts())
{
    m_itemType.SetValue("ZYR Korvid switchQN 10");
    SetDeviceCode(0xF2);
    AddFrontRearPorts(m_panel.GetFrontPorts(), m_panel.GetRearPorts(), true,
                      krSwitchTGPortProperty::kIgmpAllowed);
}
