#pragma once

#include "krZYRSwitchV3.h"

// The QN switch with four front and four rear ports and no pictures of its own. It reports the
// family's class record.
class krZYRSwitchQN8V : public krZYRSwitchV3
{
public:
    krZYRSwitchQN8V();
};
