#pragma once

#include "krZYRSwitchQNV2Base.h"

// The TLV-configured QN switch with eight front and eight rear ports and the two 2.5-gigabit
// uplinks X1 and X2. It reports the family's class record.
class krZYRSwitch18qV2 : public krZYRSwitchQNV2Base
{
public:
    krZYRSwitch18qV2();

    const char* GetSVGDataStringFront() override;
    const char* GetSVGDataStringBack() override;
    void FillClickRegionList(krClickRegionList* list) override;
};
