#pragma once

#include "krSinglePortNode.h"
#include "krZYRNodeV2.h"

// The second-generation node with one bidirectional port ("ZYR Korvid node1(r)"); it reads,
// verifies and programs its port as the first-generation one-port node does. It has no
// backlight and shows no ID; its address may be edited.
class krZYRNode1r : public krSinglePortNode<krZYRNodeV2>
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode1r);

public:
    krZYRNode1r();

    // The front picture: the device with its DMX socket at the left end.
    const char* GetSVGDataStringFront() override;
    // The socket of "Port 1" and the device body, on the front.
    void FillClickRegionList(krClickRegionList* list) override;
    // Macros 0 to 2, in every universe type.
    void SetMacro(int macro, int startUniverse, int universeType) override;
};
