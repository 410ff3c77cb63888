/*
 * Builds the embedded node and applies its macros from a table that gives every macro a row.
 */
#include "krTarvelNode3emb.h"

#include "krPortMacroTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(krTarvelNode3emb, krZYRNodeV2);

namespace
{
using P = krMacroPort;

// Macros 1 and 3 share the same settings: with start universe 5 both make Port 1 an input on 5 and
// Port 2 an input on 6.
const krPortMacroTable kMacros(3, {{0, {P::Off(), P::Off()}},
                                   {1, {P::In(0), P::In(1)}},
                                   {2, {P::Out(0), P::Out(1)}},
                                   {3, {P::In(0), P::In(1)}}});
} // namespace

krTarvelNode3emb::krTarvelNode3emb()
{
    krOemNodeSetup::HideTarvelSettings(*this);
    Build("Tarvel Net Node 3 embedded", 0x12E3, true);
}

krTarvelNode3emb::~krTarvelNode3emb() = default;

void krTarvelNode3emb::SetMacro(int macro, int startUniverse, int universeType)
{
    kMacros.Apply(*this, macro, startUniverse, universeType);
}
