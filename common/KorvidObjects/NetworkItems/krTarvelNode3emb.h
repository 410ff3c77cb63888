#pragma once

#include "krOemNodeSetup.h"

// The embedded three-port Tarvel node; it shows no lock, backlight or ID. Its macros set
// Ports 1 and 2 only.
class krTarvelNode3emb : public krOemPortNode<3>
{
    wxDECLARE_DYNAMIC_CLASS(krTarvelNode3emb);

public:
    krTarvelNode3emb();
    ~krTarvelNode3emb() override;

    // Macros 0 to 3.
    void SetMacro(int macro, int startUniverse, int universeType) override;
};
