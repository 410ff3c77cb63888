/*
 * Sets up a device with separate input and output ports and applies its macros from a table with
 * one special row.
 */
#include "krZYRCuevaultKorvid.h"

#include "krNodeModelSetup.h"
#include "krPortMacroTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRCuevaultKorvid, krZYRNodeV2);

namespace
{
using P = krMacroPort;

const krPortMacroTable kMacros(3, {{2, {P::Off(), P::Off(), P::Out(0), P::Out(1)}}});
} // namespace

krZYRCuevaultKorvid::krZYRCuevaultKorvid()
{
    krNodeModelSetup::HideLockBacklightAndId(*this);
    m_itemType.SetValue("ZYR Korvid Cuevault Korvid");
    SetDeviceCode(0x93);
    // The inputs must be added before the outputs: the row for macro 2 goes by position, and its
    // third and fourth entries are meant for the outputs.
    krNodeModelSetup::AddPorts(*this, m_inputPorts, "Input %d");
    krNodeModelSetup::AddPorts(*this, m_outputPorts, "Output %d");
    FillPortList("");
}

krZYRCuevaultKorvid::~krZYRCuevaultKorvid() = default;

void krZYRCuevaultKorvid::SetMacro(int macro, int startUniverse, int universeType)
{
    kMacros.Apply(*this, macro, startUniverse, universeType);
}
