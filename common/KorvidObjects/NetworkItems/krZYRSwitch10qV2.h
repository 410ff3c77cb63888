#pragma once

#include "krQNRackModel.h"
#include "krZYRSwitchQNV2Base.h"

// The TLV-configured QN switch with four front and four rear ports and the two 2.5-gigabit
// uplinks X1 and X2.
class krZYRSwitch10qV2 : public krQNRackModel<krZYRSwitchQNV2Base>
{
public:
    krZYRSwitch10qV2();
};
