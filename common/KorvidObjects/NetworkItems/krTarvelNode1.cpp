/*
 * Sets up the one-port node in its constructor and hands each macro call to a table built once for
 * the file.
 */
#include "krTarvelNode1.h"

#include "krPortMacroTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(krTarvelNode1, krZYRNodeV2);

namespace
{
// Macro 3 has its own row: the single port becomes an input on the start universe.
const krPortMacroTable kMacros(3, {{3, {krMacroPort::In(0)}}});
} // namespace

krTarvelNode1::krTarvelNode1()
{
    krOemNodeSetup::HideTarvelSettings(*this);
    Build("Tarvel Net Node 1", 0x12E0, true);
}

krTarvelNode1::~krTarvelNode1() = default;

void krTarvelNode1::SetMacro(int macro, int startUniverse, int universeType)
{
    kMacros.Apply(*this, macro, startUniverse, universeType);
}
