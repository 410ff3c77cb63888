#include "krBidirectionalPortProperty.h"
#include "krInputPortProperty.h"
#include "krOutputPortProperty.h"

#include <vector>

namespace
{
// The undo snapshot of an output-only port: its settings but the soft-patch name.
struct OutputPortSnapshot
{
    wxString portName;
    krOutputPortSettings settings;
    int rdmMode = 0;
    int generation = 0;
};

struct InputPortSnapshot
{
    wxString portName;
    krInputPortSettings settings;
    int generation = 0;
};

// settings takes the saved values; the port's owner leaves the universes the port named
// before and subscribes to those it names now, so that a restore leaves no subscription of
// the owner behind it.
template <class Settings>
void RestoreSettings(krBasePortProperty& port, Settings& settings, const Settings& saved)
{
    std::vector<krPortUniverse> held;
    for (const krPortUniverse* member : port.GetUniverseMembers())
        held.push_back(*member);
    settings = saved;
    const std::vector<krPortUniverse*> members = port.GetUniverseMembers();
    for (size_t i = 0; i < members.size(); ++i)
    {
        const krPortUniverse restored = *members[i];
        *members[i] = held[i];
        port.MoveUniverse(*members[i], restored);
    }
}
} // namespace

void* krBidirectionalPortProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(
        S_UndoBidirectionalPort{m_portName, m_settings, GetRdmMode(), GetGeneration()});
}

void krBidirectionalPortProperty::UndoProperty(void* snapshot)
{
    const S_UndoBidirectionalPort* saved = UndoSnapshotValue<S_UndoBidirectionalPort>(snapshot);
    if (!saved)
        return;
    // The soft-patch name and the pending updates are not part of an undo step.
    krBidirectionalSettings restored = saved->settings;
    restored.softpatchName = m_settings.softpatchName;
    restored.updatesPending = m_settings.updatesPending;
    m_portName = saved->portName;
    RestoreSettings(*this, m_settings, restored);
    SetRdmMode(saved->rdmMode);
    SetGeneration(saved->generation);
}

void* krOutputPortProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(
        OutputPortSnapshot{m_portName, m_settings, GetRdmMode(), GetGeneration()});
}

void krOutputPortProperty::UndoProperty(void* snapshot)
{
    const OutputPortSnapshot* saved = UndoSnapshotValue<OutputPortSnapshot>(snapshot);
    if (!saved)
        return;
    krOutputPortSettings restored = saved->settings;
    restored.softpatchName = m_settings.softpatchName;
    m_portName = saved->portName;
    RestoreSettings(*this, m_settings, restored);
    SetRdmMode(saved->rdmMode);
    SetGeneration(saved->generation);
}

void* krInputPortProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(InputPortSnapshot{m_portName, m_settings, GetGeneration()});
}

void krInputPortProperty::UndoProperty(void* snapshot)
{
    const InputPortSnapshot* saved = UndoSnapshotValue<InputPortSnapshot>(snapshot);
    if (!saved)
        return;
    m_portName = saved->portName;
    RestoreSettings(*this, m_settings, saved->settings);
    SetGeneration(saved->generation);
}
