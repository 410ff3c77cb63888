#pragma once

#include "krQNRackModel.h"
#include "krZYRSwitchV3.h"

// The QN switch with eight front and eight rear ports and the two uplinks X1 and X2.
class krZYRSwitch18q : public krQNRackModel<krZYRSwitchV3>
{
public:
    krZYRSwitch18q();
};
