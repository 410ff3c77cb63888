/*
 * Presents a switch and its built-in DMX unit as one device. The constructor attaches the unit
 * first, so it takes slot A, and the macro methods forward to the unit in that slot.
 * RemoveAllSlaves leaves the slot filled, as the forwarding needs it.
 */
#include "krZYRNodeQN4V.h"

#include "krZYRNode4qSlave.h"

namespace
{
constexpr int kSwitchPorts = 4;
constexpr unsigned int kOwnMacroMask = 0x2F;

wxArrayString Labels(const char* format)
{
    wxArrayString labels;
    for (int i = 1; i <= kSwitchPorts; ++i)
        labels.Add(wxString::Format(format, i));
    return labels;
}
} // namespace

krZYRNodeQN4V::krZYRNodeQN4V()
{
    m_itemType.SetValue("ZYR Korvid nodeQN 4V");
    SetDeviceCode(0xF4);
    AddSwitchPorts(Labels("Switch Port %d"), std::vector<int>(kSwitchPorts, 0), Labels("Port %d"));
    auto* unit = new krZYRNode4qSlave();
    // With a parent set, the unit passes its property changes on to this switch.
    unit->SetParentSwitch(this);
    unit->SetBuiltIn(true);
    unit->SetStatus(krITEM_LOADED);
    AddSlaveNode(unit, "DMX Ports");
    // Only tells the creation wizard that the model has macros: they are the unit's.
    SetMacroMask(kOwnMacroMask);
}

wxArrayString krZYRNodeQN4V::GetAvailableMacros() const
{
    const krZYRNodeV3* unit = m_slaveCount > 0 ? m_slaveProperties[0].GetUnit() : nullptr;
    return unit ? unit->GetAvailableMacros() : wxArrayString();
}

void krZYRNodeQN4V::RemoveAllSlaves()
{
    // With three slaves this removes two, the last first; with one or none it does nothing.
    while (GetSlaveCount() > 1)
        RemoveLastSlave();
}

void krZYRNodeQN4V::SetMacro(int macro, int startUniverse, int universeType)
{
    if (m_slaveCount > 0)
        if (krZYRNodeV3* unit = m_slaveProperties[0].GetUnit())
            unit->SetMacro(macro, startUniverse, universeType);
}
