/*
 * Sets up the eight-port TG switch: the port words given to BuildModel hide auto trunking on all
 * eight ports and allow Fiber only on the last two.
 */
#include "krZYRSwitch8TG.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRSwitch8TG, krZYRSwitchV2);

namespace
{
constexpr int kCopperPort = krSwitchTGPortProperty::kAutoTrunkHidden;
constexpr int kFiberPort = krSwitchTGPortProperty::kAutoTrunkHidden |
                           krSwitchTGPortProperty::kFiberAllowed;
} // namespace

krZYRSwitch8TG::krZYRSwitch8TG()
{
    m_itemType.SetValue("ZYR Korvid switch8 TG");
    m_id.SetFlags(gxPROP_COLUMN);
    m_nodeGeneration.SetValue(3);
    SetDeviceCode(0xF1);
    BuildModel({kCopperPort, kCopperPort, kCopperPort, kCopperPort, kCopperPort, kCopperPort,
                kFiberPort, kFiberPort},
               gxPROP_READONLY | gxPROP_NO_XML);
}
