#pragma once

#include "krOemNodeSetup.h"

// The one-port Tarvel node; it shows no lock, backlight or ID. Its port is an input under
// "Half Input, Half Output".
class krTarvelNode1 : public krOemPortNode<1>
{
    wxDECLARE_DYNAMIC_CLASS(krTarvelNode1);

public:
    krTarvelNode1();
    ~krTarvelNode1() override;

    // Macros 0 to 3.
    void SetMacro(int macro, int startUniverse, int universeType) override;
};
