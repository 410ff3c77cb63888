#pragma once

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "krZYRNodeV2.h"

#include <array>

// The three-port node, drawn on the left 405 thousandths of its pictures; its ports run from
// left to right across the back.
class krZYRNode3 : public krZYRNodeV2
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode3);

public:
    krZYRNode3();
    ~krZYRNode3() override;

    const char* GetSVGDataStringFront() override;
    const char* GetSVGDataStringBack() override;
    void FillClickRegionList(krClickRegionList* list) override;
    // Macros 0 to 3; macro 3 makes two inputs and one output.
    void SetMacro(int macro, int startUniverse, int universeType) override;

private:
    std::array<krBidirectionalPortProperty, 3> m_dmxPorts;
};
