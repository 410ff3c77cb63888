/*
 * Builds the DIN-rail node; its macros come from the table krTarvelNode3 also applies, so a change
 * to those rows reaches both models.
 */
#include "krTarvelNode3din.h"

#include "krPortMacroTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(krTarvelNode3din, krZYRNodeV2);

krTarvelNode3din::krTarvelNode3din()
{
    krOemNodeSetup::HideTarvelSettings(*this);
    Build("Tarvel Net Node 3 DIN", 0x12E2, true);
}

krTarvelNode3din::~krTarvelNode3din() = default;

void krTarvelNode3din::SetMacro(int macro, int startUniverse, int universeType)
{
    krTarvelThreePortMacros().Apply(*this, macro, startUniverse, universeType);
}
