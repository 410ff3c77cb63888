#pragma once

#include "krOemNodeSetup.h"

// The three-port Tarvel node; it shows lock, backlight and ID.
class krTarvelNode3 : public krOemPortNode<3>
{
    wxDECLARE_DYNAMIC_CLASS(krTarvelNode3);

public:
    krTarvelNode3();
    ~krTarvelNode3() override;

    // Macros 0 to 3.
    void SetMacro(int macro, int startUniverse, int universeType) override;
};
