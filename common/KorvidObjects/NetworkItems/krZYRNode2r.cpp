/*
 * Sets up the two-port node by hiding the settings it lacks, naming the model and adding both
 * ports; its macros go to a table without rows of its own.
 */
#include "krZYRNode2r.h"

#include "krNodeModelSetup.h"
#include "krPortMacroTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode2r, krZYRNodeV2);

namespace
{
const krPortMacroTable kMacros(3);
} // namespace

krZYRNode2r::krZYRNode2r()
{
    krNodeModelSetup::HideLockBacklightAndId(*this);
    m_itemType.SetValue("ZYR Korvid node2r");
    SetDeviceCode(0x9C);
    krNodeModelSetup::AddPorts(*this, m_dmxPorts, "Port %d");
    FillPortList("");
}

krZYRNode2r::~krZYRNode2r() = default;

void krZYRNode2r::SetMacro(int macro, int startUniverse, int universeType)
{
    kMacros.Apply(*this, macro, startUniverse, universeType);
}
