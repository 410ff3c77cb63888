#pragma once

#include "krOemNodeSetup.h"

// The two-port Tarvel dimmer-rack node; it shows no lock, backlight or ID.
class krTarvelNode2 : public krOemPortNode<2>
{
    wxDECLARE_DYNAMIC_CLASS(krTarvelNode2);

public:
    krTarvelNode2();
    ~krTarvelNode2() override;

    // Macros 0 to 3.
    void SetMacro(int macro, int startUniverse, int universeType) override;
};
