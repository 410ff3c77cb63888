#pragma once

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "krZYRNodeV2.h"

#include <array>

// The eight-port node of the TG series; its ports run from right to left across the back,
// "Port 1" rightmost.
class krZYRNode8r : public krZYRNodeV2
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode8r);

public:
    krZYRNode8r();
    ~krZYRNode8r() override;

    const char* GetSVGDataStringFront() override;
    const char* GetSVGDataStringBack() override;
    void FillClickRegionList(krClickRegionList* list) override;
    // Macros 0 to 4: its mask offers 0 to 3, macro 4 ("All Same Output") only to a caller
    // that passes it.
    void SetMacro(int macro, int startUniverse, int universeType) override;
    // The model word cut before its last "/": "node8r".
    wxString GetFirwareDeviceName() override;

private:
    std::array<krBidirectionalPortProperty, 8> m_dmxPorts;
};
