#pragma once

#include "krQNRackModel.h"
#include "krZYRSwitchV3.h"

// The QN switch with four front and four rear ports and the two uplinks X1 and X2.
class krZYRSwitch10q : public krQNRackModel<krZYRSwitchV3>
{
public:
    krZYRSwitch10q();
};
