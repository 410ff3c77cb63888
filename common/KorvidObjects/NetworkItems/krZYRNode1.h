#pragma once

#include "krSinglePortNode.h"
#include "krZYRNodeV1.h"

// The first-generation node with one bidirectional port ("ZYR Korvid node1").
class krZYRNode1 : public krSinglePortNode<krZYRNodeV1>
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode1);

public:
    krZYRNode1();

    // Macros 0 to 2, on Art-Net only.
    void SetMacro(int macro, int startUniverse, int universeType) override;
};
