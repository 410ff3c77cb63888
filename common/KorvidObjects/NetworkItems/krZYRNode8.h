#pragma once

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "CustomProperties/krInputPortProperty.h"
#include "krZYRNodeV2.h"

#include <array>

// The eight-port node with two extra DMX inputs ("Port 9" and "Port 10", which carry no packet
// port number); its ports run from right to left across the back, "Port 1" rightmost.
class krZYRNode8 : public krZYRNodeV2
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode8);

public:
    krZYRNode8();
    ~krZYRNode8() override;

    const char* GetSVGDataStringFront() override;
    const char* GetSVGDataStringBack() override;
    void FillClickRegionList(krClickRegionList* list) override;
    // Macros 0 to 3; macro 3 puts the outputs first ("Port 1" to "Port 5") and the inputs last.
    void SetMacro(int macro, int startUniverse, int universeType) override;

private:
    std::array<krBidirectionalPortProperty, 8> m_dmxPorts;
    std::array<krInputPortProperty, 2> m_inputPorts;
};
