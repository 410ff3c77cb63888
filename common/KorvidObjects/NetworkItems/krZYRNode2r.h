#pragma once

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "krZYRNodeV2.h"

#include <array>

// The two-port node; it has no lock, no backlight and no ID of its own.
class krZYRNode2r : public krZYRNodeV2
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode2r);

public:
    krZYRNode2r();
    ~krZYRNode2r() override;

    // Macros 0 to 3.
    void SetMacro(int macro, int startUniverse, int universeType) override;

private:
    std::array<krBidirectionalPortProperty, 2> m_dmxPorts;
};
