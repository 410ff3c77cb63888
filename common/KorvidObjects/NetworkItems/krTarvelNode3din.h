#pragma once

#include "krOemNodeSetup.h"

// The three-port Tarvel node for DIN rails; it shows no lock, backlight or ID.
class krTarvelNode3din : public krOemPortNode<3>
{
    wxDECLARE_DYNAMIC_CLASS(krTarvelNode3din);

public:
    krTarvelNode3din();
    ~krTarvelNode3din() override;

    // Macros 0 to 3.
    void SetMacro(int macro, int startUniverse, int universeType) override;
};
