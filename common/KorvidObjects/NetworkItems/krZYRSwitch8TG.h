#pragma once

#include "krZYRSwitchV2.h"

// The eight-port TG switch: VLANs on every port, Fiber on Port 7 and Port 8, its own ID.
class krZYRSwitch8TG : public krZYRSwitchV2
{
    wxDECLARE_DYNAMIC_CLASS(krZYRSwitch8TG);

public:
    krZYRSwitch8TG();
};
