/*
 * Binds the ports of a slave unit to the switch that owns this property and handles them as one
 * group for labels, pending updates, saving and undo. Constructors and Init all pass through
 * InitVars, whose order matters: old undo steps go first, then the new state is stored, then ports
 * are bound and labels built from their names. Ports are reached through GetPort, which answers
 * null without a unit or outside the port count, and the loops skip such entries.
 */
#include "krSlaveNodeProperty.h"

#include "KorvidObjects/NetworkItems/krZYRNodeV3.h"
#include "Object/gxObjectWithProperties.h"
#include "Object/gxUndoController.h"
#include "krBidirectionalPortProperty.h"
#include "krOutputPortProperty.h"

#include <memory>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(krSlaveNodeProperty, gxObject);

namespace
{
constexpr int kUnitGeneration = 3;

using PortSnapshots = std::vector<std::unique_ptr<gxUndoSnapshot>>;

// Binds the port to the switch anew; only the port kinds with an owner binding take part.
void BindPort(krBasePortProperty& port, gxObjectWithProperties* owner, const wxString& label,
              const wxString& name, int packetPortNr)
{
    // A port of any other kind is not initialised here and only has its LEDs switched on.
    if (auto* bidirectional = dynamic_cast<krBidirectionalPortProperty*>(&port))
        bidirectional->Init(owner, label, name, kUnitGeneration, gxPROP_TELL_OWNER, true,
                            packetPortNr);
    else if (auto* output = dynamic_cast<krOutputPortProperty*>(&port))
        output->Init(owner, label, name, kUnitGeneration, gxPROP_TELL_OWNER, true, packetPortNr);
    port.SetPortLEDs(true);
}
} // namespace

krSlaveNodeProperty::krSlaveNodeProperty()
{
    InitVars(nullptr, wxEmptyString, nullptr, 0, kDefaultPortCount);
}

krSlaveNodeProperty::krSlaveNodeProperty(gxObjectWithProperties* owner, const wxString& name,
                                         krZYRNodeV3* unit, int flags, int portCount, int slot)
    : gxMultiProperty(owner), m_slot(slot)
{
    InitVars(owner, name, unit, flags, portCount);
}

// The owner stays, so that the base can take the property out of the owner's undo history.
krSlaveNodeProperty::~krSlaveNodeProperty() = default;

krSlaveNodeProperty* krSlaveNodeProperty::Init(gxObjectWithProperties* owner, const wxString& name,
                                               krZYRNodeV3* unit, int flags, int portCount,
                                               int slot)
{
    // Set before InitVars, because the packet port numbers are worked out from the slot while
    // binding.
    m_slot = slot;
    InitVars(owner, name, unit, flags, portCount);
    return this;
}

void krSlaveNodeProperty::InitVars(gxObjectWithProperties* owner, const wxString& name,
                                   krZYRNodeV3* unit, int flags, int portCount)
{
    // Must run while the former owner and unit are still stored, since it compares them with the
    // new ones.
    ForgetUndoSteps(owner, unit);
    m_unitName = name;
    m_unit = unit;
    m_portCount = portCount;
    m_version = "-";
    m_editedPort = -1;
    Set(owner, name, name, flags);
    SetName(name);
    // Binding reaches the ports through m_unit and m_portCount, so both have to be stored by now.
    if (owner && unit)
        BindPorts(owner, name);
    // Comes after binding, which gives the ports the names that the labels are made of.
    SetLabels();
}

// Steps recorded for another unit or owner would give their ports' snapshots to the ports
// bound now, or keep steps of an owner that no longer reaches them.
void krSlaveNodeProperty::ForgetUndoSteps(gxObjectWithProperties* owner, krZYRNodeV3* unit)
{
    gxObjectWithProperties* previous = GetOwnerObject();
    // Without a former owner there is no history to clear, and with the same owner and unit the
    // recorded steps still fit the ports.
    if (!previous || (previous == owner && m_unit == unit))
        return;
    if (gxUndoController* undo = previous->GetUndoController())
        undo->RemovePropertyFromUndoAndRedo(this);
}

void krSlaveNodeProperty::BindPorts(gxObjectWithProperties* owner, const wxString& name)
{
    for (int i = 0; i < m_portCount; ++i)
        if (krBasePortProperty* port = GetPort(i))
        {
            const wxString label = wxString::Format("Port %d", i + 1);
            // Slot 0 starts at 16 and slot 1 at 32, so the port at index 2 of slot 1 gets 34.
            // Numbers of neighbouring slots stay apart as long as a unit has no more than 16
            // ports.
            BindPort(*port, owner, label, name + label, kPortsPerSlot * (m_slot + 1) + i);
        }
}

void krSlaveNodeProperty::SetLabels()
{
    wxArrayString labels;
    if (m_unit)
    {
        labels.Add(m_unitName);
        for (int i = 0; i < m_portCount; ++i)
            if (krBasePortProperty* port = GetPort(i))
            {
                labels.Add(port->GetName());
                for (const wxString& own : port->GetLabels())
                    labels.Add(port->GetName() + "." + own);
            }
    }
    // Without a unit the empty list is passed on as well, which replaces the labels of an earlier
    // unit.
    gxMultiProperty::SetLabels(labels);
}

krBasePortProperty* krSlaveNodeProperty::GetPort(int index)
{
    if (!m_unit || index < 0 || index >= m_portCount)
        return nullptr;
    return m_unit->GetPort(index);
}

int krSlaveNodeProperty::GetPortNrForPort(gxProperty* port)
{
    // Needed because GetPort can answer null too, and a null argument would then match a missing
    // port.
    if (!port)
        return -1;
    for (int i = 0; i < m_portCount; ++i)
        if (GetPort(i) == port)
            return i;
    return -1;
}

krBasePortProperty* krSlaveNodeProperty::GetNextPortWithUpdates()
{
    for (int i = 0; i < m_portCount; ++i)
        if (auto* port = dynamic_cast<krBidirectionalPortProperty*>(GetPort(i));
            port && port->GetSettings().updatesPending)
        {
            // Clearing the mark lets a caller repeat the call until it gets null. Each call starts
            // at index 0 again, so a low port marked anew comes before higher ones still waiting.
            // Only bidirectional ports are looked at.
            port->GetSettings().updatesPending = false;
            return port;
        }
    return nullptr;
}

bool krSlaveNodeProperty::HasLabel(const wxString& text)
{
    // The second argument makes the search case-sensitive.
    return text == VersionRowName() || GetLabelPt()->Index(text, true) != wxNOT_FOUND;
}

wxString krSlaveNodeProperty::GetValueString(wxPGProperty* row)
{
    wxString text;
    for (int i = 0; i < m_portCount; ++i)
        if (krBasePortProperty* port = GetPort(i))
        {
            if (!text.empty())
                text += " | ";
            text += port->GetValueString();
        }
    return text;
}

void krSlaveNodeProperty::SaveToXml(wxXmlNode* element)
{
    if (m_unit && element)
        m_unit->SaveToXml(element);
}

void* krSlaveNodeProperty::GetPropertyUndoStruct()
{
    PortSnapshots snapshots;
    for (int i = 0; i < m_portCount; ++i)
    {
        krBasePortProperty* port = GetPort(i);
        void* snapshot = port ? port->GetPropertyUndoStruct() : nullptr;
        // A missing port adds an empty entry, so that the position in the list remains the port
        // index. The cast relies on the port handing out a gxUndoSnapshot as its void pointer;
        // from here on the list owns it.
        snapshots.emplace_back(static_cast<gxUndoSnapshot*>(snapshot));
    }
    return MakeUndoSnapshot(std::move(snapshots));
}

void krSlaveNodeProperty::UndoProperty(void* snapshot)
{
    const PortSnapshots* saved = UndoSnapshotValue<PortSnapshots>(snapshot);
    if (!saved)
        return;
    // Ports are matched by index. When fewer ports are bound now than were recorded, GetPort
    // answers null for the rest and they are skipped. The list keeps ownership and only lends each
    // snapshot to its port.
    for (size_t i = 0; i < saved->size(); ++i)
        if (krBasePortProperty* port = GetPort(static_cast<int>(i)); port && (*saved)[i])
            port->UndoProperty((*saved)[i].get());
}

void krSlaveNodeProperty::DeleteUndoProperty(void* snapshot)
{
    // The ports' snapshots belong to the list inside this one, so none of them is deleted
    // separately here.
    gxMultiProperty::DeleteUndoProperty(snapshot);
}
