#pragma once

#include "krZYRSwitchV3.h"

// The QN switch with four front and four rear ports and the two uplinks X1 and X2.
// It reports the family's class record.
class krZYRSwitch10q : public krZYRSwitchV3
{
public:
    krZYRSwitch10q();

    const char* GetSVGDataStringFront() override;
    const char* GetSVGDataStringBack() override;
    void FillClickRegionList(krClickRegionList* list) override;
};
