#pragma once

#include "krZYRSwitchV2.h"

// The eight-port PR2 switch: no VLANs and no Fiber on its ports, no control VLAN shown.
class krZYRSwitch8PR2 : public krZYRSwitchV2
{
    wxDECLARE_DYNAMIC_CLASS(krZYRSwitch8PR2);

public:
    krZYRSwitch8PR2();
};
