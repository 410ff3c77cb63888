/*
 * Builds the three-port node, whose macros come from krTarvelThreePortMacros, the same table that
 * krTarvelNode3din applies.
 */
#include "krTarvelNode3.h"

#include "krPortMacroTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(krTarvelNode3, krZYRNodeV2);

krTarvelNode3::krTarvelNode3()
{
    krOemNodeSetup::ShowTarvelSettings(*this);
    Build("Tarvel Net Node 3", 0x12E1, true);
}

krTarvelNode3::~krTarvelNode3() = default;

void krTarvelNode3::SetMacro(int macro, int startUniverse, int universeType)
{
    krTarvelThreePortMacros().Apply(*this, macro, startUniverse, universeType);
}
