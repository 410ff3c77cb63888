/*
 * Takes and restores the undo snapshots of the three port kinds. GetPropertyUndoStruct packs the
 * port's name, settings and generation, and for ports with an output the RDM mode too, into one
 * value; UndoProperty must ask for that same type and changes nothing when it gets null. Settings
 * go back through TakeSettings, after the port name and before the RDM mode and generation.
 */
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

// Has no RDM mode, which the input port neither records nor restores.
struct InputPortSnapshot
{
    wxString portName;
    krInputPortSettings settings;
    int generation = 0;
};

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
    // Works on a copy, so the saved snapshot itself stays unchanged.
    restored.softpatchName = m_settings.softpatchName;
    restored.updatesPending = m_settings.updatesPending;
    m_portName = saved->portName;
    TakeSettings(m_settings, restored);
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
    // The saved settings struct carries a soft-patch name as well; the current one replaces it, so
    // an undo does not bring back an older name.
    restored.softpatchName = m_settings.softpatchName;
    m_portName = saved->portName;
    TakeSettings(m_settings, restored);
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
    // The saved settings are taken whole; no current field is held back here.
    TakeSettings(m_settings, saved->settings);
    SetGeneration(saved->generation);
}
