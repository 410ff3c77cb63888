#pragma once

#include "krZYRSwitchQNV2Base.h"

// The TLV-configured QN switch with four front and four rear ports and the two 2.5-gigabit uplinks
// X1 and X2. It reports the family's class record.
class krZYRSwitch10qV2 : public krZYRSwitchQNV2Base
{
public:
    krZYRSwitch10qV2();

    const char* GetSVGDataStringFront() override;
    const char* GetSVGDataStringBack() override;
    void FillClickRegionList(krClickRegionList* list) override;
};
