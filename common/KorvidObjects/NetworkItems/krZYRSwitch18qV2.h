#pragma once

#include "krQNRackModel.h"
#include "krZYRSwitchQNV2Base.h"

// The TLV-configured QN switch with eight front and eight rear ports and the two 2.5-gigabit
// uplinks X1 and X2.
class krZYRSwitch18qV2 : public krQNRackModel<krZYRSwitchQNV2Base>
{
public:
    krZYRSwitch18qV2();
};
