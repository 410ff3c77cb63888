/*
 * Names the type and device code, then lays out four front and four rear ports.
 */
#include "krZYRSwitchQN8V.h"

krZYRSwitchQN8V::krZYRSwitchQN8V()
{
    m_itemType.SetValue("ZYR Korvid switchQN 8V");
    SetDeviceCode(0xF4);
    AddFrontRearPorts(4, 4, false, 0);
}
