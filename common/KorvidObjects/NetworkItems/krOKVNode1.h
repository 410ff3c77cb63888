#pragma once

#include "krZYRNode1r.h"

// The one-port second-generation node under the OKV brand: the node1(r) with its lock hidden,
// its own Item Type, device code and the brand colour.
class krOKVNode1 : public krZYRNode1r
{
    wxDECLARE_DYNAMIC_CLASS(krOKVNode1);

public:
    krOKVNode1();
    ~krOKVNode1() override;
};
