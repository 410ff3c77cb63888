#include "krZYRSwitch8PR2.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRSwitch8PR2, krZYRSwitchV2);

namespace
{
// The word the switch's ports have always been given: auto trunking hidden, no VLAN, and bit
// 0x02, which carries nothing.
constexpr int kPort = 0x46;
} // namespace

krZYRSwitch8PR2::krZYRSwitch8PR2()
{
    m_itemType.SetValue("ZYR Korvid switch8 PR2");
    m_ipAddressText.SetFlags(gxPROP_COLUMN | gxPROP_TELL_OWNER);
    m_nodeGeneration.SetValue(3);
    SetDeviceCode(0xF1);
    BuildModel({kPort, kPort, kPort, kPort, kPort, kPort, kPort, kPort},
               gxPROP_HIDDEN | gxPROP_NO_XML);
    SetMacroMask(0);
}
