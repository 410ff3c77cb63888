/*
 * Keeps the mirroring setting itself: the monitor port, or -1 for none, and a fixed array of 18
 * directions. The parent switch supplies the port count, which bounds both the labels and the
 * ports accepted as monitor, so it has to be set before a monitor port can be chosen. The undo
 * methods save and restore both values together.
 */
#include "krSwitchMonitorProperty.h"

#include "Object/gxObjectWithProperties.h"

#include <wx/intl.h>
#include <wx/propgrid/property.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(krSwitchMonitorProperty, gxObject);

namespace
{
// Indexed by the Direction value, so the order must match the enum. The show file stores these
// texts too: a changed spelling would no longer be recognised in files already saved.
const char* const kDirectionLabels[] = {"Off", "In", "Out", "In/Out"};
constexpr int kDirectionCount = 4;
} // namespace

krSwitchMonitorProperty::krSwitchMonitorProperty() = default;

krSwitchMonitorProperty::krSwitchMonitorProperty(gxObjectWithProperties* owner)
    : gxMultiProperty(owner)
{
}

krSwitchMonitorProperty::~krSwitchMonitorProperty() = default;

krSwitchMonitorProperty* krSwitchMonitorProperty::Init(gxObjectWithProperties* owner,
                                                       const wxString& label, const wxString& name,
                                                       int flags)
{
    m_directions.fill(Off);
    Set(owner, label, name, flags);
    FillLabels();
    return this;
}

void krSwitchMonitorProperty::SetParentSwitch(krSwitchMonitorOwner* parentSwitch)
{
    m_parentSwitch = parentSwitch;
    FillLabels();
}

int krSwitchMonitorProperty::GetPortCount() const
{
    if (!m_parentSwitch)
        return 0;
    // A switch reporting 24 ports counts as 18 and a negative count as 0, so an index below this
    // count fits the direction array.
    return std::clamp(m_parentSwitch->GetMonitorPortCount(), 0, kMaxPorts);
}

void krSwitchMonitorProperty::FillLabels()
{
    wxArrayString labels;
    labels.Add("Monitor Port");
    labels.Add("Ports");
    // The dotted form is the path of a row nested under "Ports", such as "Ports.Port 1" for index
    // 0.
    for (int i = 0; i < GetPortCount(); ++i)
        labels.Add(wxString::Format("Ports.Port %d", i + 1));
    SetLabels(labels);
}

bool krSwitchMonitorProperty::IsSwitchPort(int port) const
{
    return port >= 0 && port < GetPortCount();
}

void krSwitchMonitorProperty::SetMonitorPort(int port)
{
    // The check uses the port count of this moment. Without a parent switch that is 0, so every
    // port ends as kNoMonitorPort.
    m_monitorPort = IsSwitchPort(port) ? port : kNoMonitorPort;
}

int krSwitchMonitorProperty::GetDirection(int port) const
{
    if (port < 0 || port >= kMaxPorts)
        return Off;
    return m_directions[static_cast<size_t>(port)];
}

void krSwitchMonitorProperty::SetDirection(int port, int direction)
{
    // The limit is the array's size, not the switch's port count, so directions of ports the
    // switch lacks can still be stored.
    if (port < 0 || port >= kMaxPorts || direction < Off || direction > InOut)
        return;
    m_directions[static_cast<size_t>(port)] = static_cast<uint8_t>(direction);
}

wxString krSwitchMonitorProperty::DirectionLabel(int direction)
{
    if (direction < 0 || direction >= kDirectionCount)
        return wxString();
    return kDirectionLabels[direction];
}

int krSwitchMonitorProperty::DirectionFromLabel(const wxString& label)
{
    // The match is exact and case-sensitive: "In/Out" gives 3, "in/out" gives -1.
    for (int i = 0; i < kDirectionCount; ++i)
        if (label == kDirectionLabels[i])
            return i;
    return -1;
}

wxString krSwitchMonitorProperty::GetValueString(wxPGProperty* /*row*/)
{
    if (m_monitorPort == kNoMonitorPort)
        return wxString();
    return wxString::Format(_("Monitor with Port %d"), m_monitorPort + 1);
}

void* krSwitchMonitorProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(UndoState{m_monitorPort, m_directions});
}

void krSwitchMonitorProperty::UndoProperty(void* snapshot)
{
    const UndoState* saved = UndoSnapshotValue<UndoState>(snapshot);
    if (!saved)
        return;
    m_monitorPort = saved->monitorPort;
    m_directions = saved->directions;
    // Comes last because the rows are filled from the two members just restored.
    RefreshShownRows();
}

void krSwitchMonitorProperty::DeleteUndoProperty(void* snapshot)
{
    gxMultiProperty::DeleteUndoProperty(snapshot);
}
