/*
 * Builds the two-port dimmer-rack node and passes its macros to a table without rows of its own,
 * so macros 0 to 3 keep the table's standard meaning.
 */
#include "krTarvelNode2.h"

#include "krPortMacroTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(krTarvelNode2, krZYRNodeV2);

namespace
{
const krPortMacroTable kMacros(3);
} // namespace

krTarvelNode2::krTarvelNode2()
{
    krOemNodeSetup::HideTarvelSettings(*this);
    Build("Tarvel Net Dimrack.net", 0x12E5, true);
}

krTarvelNode2::~krTarvelNode2() = default;

void krTarvelNode2::SetMacro(int macro, int startUniverse, int universeType)
{
    kMacros.Apply(*this, macro, startUniverse, universeType);
}
