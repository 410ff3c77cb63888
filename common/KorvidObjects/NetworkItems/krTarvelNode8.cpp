/*
 * Builds the eight-port node and passes its macros to a table without rows of its own, so macros 0
 * to 3 keep the table's standard meaning.
 */
#include "krTarvelNode8.h"

#include "krPortMacroTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(krTarvelNode8, krZYRNodeV2);

namespace
{
const krPortMacroTable kMacros(3);
} // namespace

krTarvelNode8::krTarvelNode8()
{
    krOemNodeSetup::ShowTarvelSettings(*this);
    Build("Tarvel Net Node 8", 0x12E4, true);
}

krTarvelNode8::~krTarvelNode8() = default;

void krTarvelNode8::SetMacro(int macro, int startUniverse, int universeType)
{
    kMacros.Apply(*this, macro, startUniverse, universeType);
}
