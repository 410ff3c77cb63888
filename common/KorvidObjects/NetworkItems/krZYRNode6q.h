#pragma once

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "krZYRNodeV2.h"

#include <array>

// The six-port node; its ports run from left to right across the front.
class krZYRNode6q : public krZYRNodeV2
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode6q);

public:
    krZYRNode6q();
    ~krZYRNode6q() override;

    const char* GetSVGDataStringFront() override;
    void FillClickRegionList(krClickRegionList* list) override;
    // Macros 0 to 3.
    void SetMacro(int macro, int startUniverse, int universeType) override;
    // The model word without its last letter: "node6".
    wxString GetFirwareDeviceName() override;

private:
    std::array<krBidirectionalPortProperty, 6> m_dmxPorts;
};
