/*
 * Sets up the eighteen-port QN switch, handing its panel's front and rear ports to
 * AddFrontRearPorts.
 */
#include "krZYRSwitch18q.h"

krZYRSwitch18q::krZYRSwitch18q() : krQNRackModel(krQNRackPanel::EighteenPorts())
{
    m_itemType.SetValue("ZYR Korvid switchQN 18");
    SetDeviceCode(0xF3);
    AddFrontRearPorts(m_panel.GetFrontPorts(), m_panel.GetRearPorts(), true,
                      krSwitchTGPortProperty::kIgmpAllowed);
}
