#pragma once

#include "krOemNodeSetup.h"

// The eight-port Tarvel node; it shows lock, backlight and ID.
class krTarvelNode8 : public krOemPortNode<8>
{
    wxDECLARE_DYNAMIC_CLASS(krTarvelNode8);

public:
    krTarvelNode8();
    ~krTarvelNode8() override;

    // Macros 0 to 3.
    void SetMacro(int macro, int startUniverse, int universeType) override;
};
