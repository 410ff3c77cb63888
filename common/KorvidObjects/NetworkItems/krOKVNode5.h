#pragma once

#include "krOemNodeSetup.h"

// The five-port OKV node; it shows no lock, backlight or ID, and its address may be
// edited.
class krOKVNode5 : public krOemPortNode<5>
{
    wxDECLARE_DYNAMIC_CLASS(krOKVNode5);

public:
    krOKVNode5();
    ~krOKVNode5() override;

    // Macros 0 to 3.
    void SetMacro(int macro, int startUniverse, int universeType) override;
};
