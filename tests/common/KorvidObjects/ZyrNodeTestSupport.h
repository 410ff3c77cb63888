#pragma once

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "CustomProperties/krInputPortProperty.h"
#include "CustomProperties/krOutputPortProperty.h"
#include "KorvidObjects/krZYRNode.h"
#include "SteppedClock.h"

#include <wx/propgrid/propgriddefs.h>

namespace krTest
{
// A ZYR node model with one port of each kind, bound and added in port order as the device
// models do: "Port 1" (packet port 0), "Output 1" (packet port 1) and "Input 1". Its requests
// are timed on NodeClock().
class TestZyrNode : public krZYRNode
{
public:
    static constexpr const char* kClassName = "krTestZyrNode";
    static constexpr int kGeneration = 2;

    TestZyrNode()
    {
        SetRequestClock(NodeClock().Function());
        m_itemType.SetValue("Test ZYR Node");
        bidirectional.Init(this, "Port 1", wxPG_LABEL, kGeneration, gxPROP_TELL_OWNER, true, 0);
        AddProperty(&bidirectional);
        output.Init(this, "Output 1", wxPG_LABEL, kGeneration, gxPROP_TELL_OWNER, true, 1);
        AddProperty(&output);
        input.Init(this, "Input 1", wxPG_LABEL, kGeneration, gxPROP_TELL_OWNER);
        AddProperty(&input);
        FillPortList("Port");
    }

    krBidirectionalPortProperty bidirectional;
    krOutputPortProperty output;
    krInputPortProperty input;
};
} // namespace krTest
