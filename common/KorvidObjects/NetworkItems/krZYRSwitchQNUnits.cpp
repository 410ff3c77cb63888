/*
 * Attaches and removes the slave units and answers look-ups of their ports. Units join and leave
 * at the end only, so the occupied slots run from 0 to m_slaveCount - 1 and a look-up needs no
 * more than a comparison with the count. Ports are found either by packet port number, which
 * carries slot and port in its bits, or by flat index, which is turned into a slot and a port by
 * subtracting the port counts of earlier units. The count, the unit map and the DMX port list
 * change under the list's mutex; properties are set up before a unit is counted, and a unit is
 * deleted after it has left all three.
 */
#include "krZYRSwitchQNUnits.h"

#include "KorvidObjects/krSingleTypeList.h"
#include "Object/gxEvents.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace
{
constexpr int kPortsPerSlot = krSlaveNodeProperty::kPortsPerSlot;

// Holds the network-item list's mutex, when there is a list: the take-over worker reads the
// unit count, the units' ports and the DMX port list while it holds it.
class WorkerReadsLock
{
public:
    WorkerReadsLock()
    {
        if (g_NetworkItemList)
            m_lock.emplace(g_NetworkItemList->GetMutex());
    }

private:
    // Optional because wxMutexLocker locks in its constructor and cannot be assigned later.
    // Without a list it stays empty; otherwise the mutex is released when the guard leaves its
    // scope.
    std::optional<wxMutexLocker> m_lock;
};

void ShowMessageBox(const wxString& caption, const wxString& text)
{
    wxMessageBox(text, caption, wxOK | wxCENTRE);
}

krZYRSwitchQNUnits::MessageShower& RefusalShower()
{
    // Built on first use, so it does not depend on the initialisation order of statics in other
    // files.
    static krZYRSwitchQNUnits::MessageShower shower = ShowMessageBox;
    return shower;
}

// The unit's port table, as far as packet port numbers reach.
int UnitPortCount(krZYRNodeV3& unit)
{
    // A packet port number has four bits for the port, so a table of 20 ports counts as 16. A unit
    // without a table counts as 0.
    const krBasePortPropertyList* ports = unit.GetDMXPortList();
    return ports ? std::min(static_cast<int>(ports->size()), kPortsPerSlot) : 0;
}
} // namespace

void krZYRSwitchQNUnits::SetMessageShower(MessageShower shower)
{
    // Calling an empty std::function throws std::bad_function_call, so the message box takes its
    // place here and RefusalShower always has something to call.
    RefusalShower() = shower ? std::move(shower)
                             : krZYRSwitchQNUnits::MessageShower(ShowMessageBox);
}

// The switch owns the unit from the call on, so after a false return the caller must not touch the
// pointer again. A null unit is turned down without a message.
bool krZYRSwitchQNUnits::AddSlaveNode(krZYRNodeV3* unit, const wxString& name)
{
    if (!unit)
        return false;
    if (m_slaveCount >= kMaxSlaves)
    {
        RefusalShower()(
            "Message",
            "Too much slave units for this master. Please select a different master unit.");
        delete unit;
        return false;
    }
    const int slot = m_slaveCount;
    const wxString label = name.empty() ? GetSlaveName(slot) : name;
    const int portCount = UnitPortCount(*unit);
    gxCategoryProperty& category = m_slaveCategories[static_cast<size_t>(slot)];
    // PrepareSlaveCategory runs between Init and AddProperty, so a derived switch can still set
    // its category counter before the category joins.
    category.Init(this, label);
    PrepareSlaveCategory(slot);
    AddProperty(&category);
    krSlaveNodeProperty& property = m_slaveProperties[static_cast<size_t>(slot)];
    property.Init(this, label, unit, gxPROP_TELL_OWNER, portCount, slot);
    AddProperty(&property);
    if (SlavesKnowTheirSwitch())
        unit->SetParentSwitch(this);
    // The unit's ports are bound; the worker meets them once the count includes the slot.
    WorkerReadsLock lock;
    // Map entry, count and port list change under one lock, so the worker cannot meet a new count
    // with an old port list. CollectDMXPorts runs up to the count and therefore has to come last.
    m_unitMap[static_cast<size_t>(slot)] = portCount;
    m_slaveCount = slot + 1;
    m_dmxPorts = CollectDMXPorts();
    return true;
}

// The unit first leaves everything the worker reads, under the mutex; the property work, the
// deletion and the change event follow once the mutex is free.
void krZYRSwitchQNUnits::RemoveLastSlave()
{
    if (m_slaveCount == 0)
        return;
    const int slot = m_slaveCount - 1;
    krZYRNodeV3* unit = nullptr;
    {
        WorkerReadsLock lock;
        unit = DetachLastSlave();
        m_dmxPorts = CollectDMXPorts();
    }
    DiscardSlave(slot, unit);
    Notify(gxEVT_OBJECT_CHANGED);
}

void krZYRSwitchQNUnits::RemoveAllSlaves()
{
    std::vector<krZYRNodeV3*> units;
    {
        WorkerReadsLock lock;
        // No unit remains afterwards, so the list is emptied rather than collected again.
        m_dmxPorts.clear();
        while (m_slaveCount > 0)
            units.push_back(DetachLastSlave());
    }
    // The units were detached from the last slot down.
    int slot = static_cast<int>(units.size());
    // With three units the vector holds those of slots 2, 1 and 0; slot starts at 3 and the
    // decrement before each call pairs them up again.
    for (krZYRNodeV3* unit : units)
        DiscardSlave(--slot, unit);
}

krZYRNodeV3* krZYRSwitchQNUnits::DetachLastSlave()
{
    // Needs at least one unit: a count of 0 would wrap to a huge index. The unit property keeps
    // its pointer until DiscardSlave clears it.
    const auto slot = static_cast<size_t>(m_slaveCount - 1);
    m_unitMap[slot] = 0;
    m_slaveCount = static_cast<int>(slot);
    return m_slaveProperties[slot].GetUnit();
}

void krZYRSwitchQNUnits::DiscardSlave(int slot, krZYRNodeV3* unit)
{
    krSlaveNodeProperty& property = m_slaveProperties[static_cast<size_t>(slot)];
    // Property and category are array members, so they only leave the property list; the slot can
    // be filled again later.
    RemoveProperty(&property);
    RemoveProperty(&m_slaveCategories[static_cast<size_t>(slot)]);
    // Initialised with a null unit before the deletion, so the property left in the array does not
    // point to a deleted unit.
    property.Init(nullptr, wxEmptyString, nullptr, 0, krSlaveNodeProperty::kDefaultPortCount, slot);
    // Out of every list the worker reads: its ports go with it.
    delete unit;
}

int krZYRSwitchQNUnits::GetSlaveCount()
{
    return m_slaveCount;
}

wxString krZYRSwitchQNUnits::GetSlaveName(int slot)
{
    return wxString::Format("Unit %c", static_cast<char>('A' + slot));
}

krZYRNodeV3* krZYRSwitchQNUnits::GetSlave(int slot)
{
    krSlaveNodeProperty* property = GetSlaveProperty(slot);
    return property ? property->GetUnit() : nullptr;
}

krSlaveNodeProperty* krZYRSwitchQNUnits::GetSlaveProperty(int slot)
{
    if (slot < 0 || slot >= m_slaveCount)
        return nullptr;
    return &m_slaveProperties[static_cast<size_t>(slot)];
}

gxCategoryProperty* krZYRSwitchQNUnits::GetSlaveCategory(int slot)
{
    if (slot < 0 || slot >= m_slaveCount)
        return nullptr;
    return &m_slaveCategories[static_cast<size_t>(slot)];
}

int krZYRSwitchQNUnits::GetSlavePortCount(int slot)
{
    krSlaveNodeProperty* property = GetSlaveProperty(slot);
    if (!property)
        return 0;
    // The smaller of the two counts holds: a map entry of 8 with 4 ports in the unit gives 4.
    return std::min(m_unitMap[static_cast<size_t>(slot)], property->GetPortCount());
}

krBasePortProperty* krZYRSwitchQNUnits::GetSlavePort(int slot, int index)
{
    krSlaveNodeProperty* property = GetSlaveProperty(slot);
    return property ? property->GetPort(index) : nullptr;
}

// Null ports are left out, so a position in this list need not equal the flat index of the port.
krBasePortPropertyList krZYRSwitchQNUnits::CollectDMXPorts()
{
    krBasePortPropertyList ports;
    for (int slot = 0; slot < m_slaveCount; ++slot)
        for (int index = 0; index < GetSlavePortCount(slot); ++index)
            if (krBasePortProperty* port = GetSlavePort(slot, index))
                ports.push_back(port);
    return ports;
}

void krZYRSwitchQNUnits::RefillDMXPortList()
{
    // Collected before the lock is taken, so the mutex is held just for the swap. The lock is
    // declared after ports and is therefore released before the old list is freed.
    krBasePortPropertyList ports = CollectDMXPorts();
    WorkerReadsLock lock;
    m_dmxPorts.swap(ports);
}

krBasePortPropertyList* krZYRSwitchQNUnits::GetDMXPortList()
{
    return &m_dmxPorts;
}

// Look-ups by packet port number.

bool krZYRSwitchQNUnits::IsValidPort(int packetPortNr)
{
    // Numbers 0 to 15 belong to no slot, and negative ones fail too because % keeps the sign. Bits
    // above the low eight are ignored: 273 is answered like 17.
    if (packetPortNr % 256 < kPortsPerSlot)
        return false;
    // The upper four bits hold the slot plus one, the lower four the port: 35 (0x23) is port 3 of
    // slot 1.
    const int slot = ((packetPortNr >> 4) & 0xF) - 1;
    return slot < m_slaveCount && (packetPortNr & 0xF) < GetSlavePortCount(slot);
}

krBasePortProperty* krZYRSwitchQNUnits::GetPort(int packetPortNr)
{
    if (!IsValidPort(packetPortNr))
        return nullptr;
    return GetSlavePort(((packetPortNr >> 4) & 0xF) - 1, packetPortNr & 0xF);
}

int krZYRSwitchQNUnits::GetPacketPortNrForProperty(gxProperty* port)
{
    const int slot = GetSlaveNrForPortProperty(port);
    if (slot < 0)
        return -1;
    // The reverse of GetPort: port 3 of slot 1 gives 16 * 2 + 3 = 35.
    return kPortsPerSlot * (slot + 1) +
           m_slaveProperties[static_cast<size_t>(slot)].GetPortNrForPort(port);
}

int krZYRSwitchQNUnits::GetSlaveNrForPortProperty(gxProperty* port)
{
    for (int slot = 0; slot < m_slaveCount; ++slot)
        if (m_slaveProperties[static_cast<size_t>(slot)].GetPortNrForPort(port) >= 0)
            return slot;
    return -1;
}

gxProperty* krZYRSwitchQNUnits::FindDMXPortByName(const wxString& name)
{
    // A hit that is no unit property is returned as it is, null included; a unit property still
    // needs the port number from the name.
    gxProperty* property = FindPropertyShowing(name);
    auto* unit = dynamic_cast<krSlaveNodeProperty*>(property);
    if (!unit)
        return property;
    // "Unit APort 3" (or one of that port's rows) is port 2 of unit A.
    long number = 0;
    // The row part after the dot goes first, then the text after the last space is read: "Unit
    // APort 3" gives 3, hence index 2. The bare "Unit A" leaves "A", which is no number, so the
    // answer is null.
    if (!name.BeforeFirst('.').AfterLast(' ').ToLong(&number))
        return nullptr;
    return unit->GetPort(static_cast<int>(number) - 1);
}

// Look-ups by flat index.

int krZYRSwitchQNUnits::GetSlaveNrForAbsolutePort(int number)
{
    // With units of 4 and 8 ports, number 6 is past slot 0, becomes 2 and falls in slot 1.
    // GetSlavePortNrForAbsolutePort must count with the same GetPortCount, or slot and port would
    // not match.
    if (number < 0)
        return -1;
    for (int slot = 0; slot < m_slaveCount; ++slot)
    {
        const int count = m_slaveProperties[static_cast<size_t>(slot)].GetPortCount();
        if (number < count)
            return slot;
        number -= count;
    }
    return -1;
}

int krZYRSwitchQNUnits::GetSlavePortNrForAbsolutePort(int number)
{
    const int slot = GetSlaveNrForAbsolutePort(number);
    if (slot < 0)
        return -1;
    // Takes off the ports of the slots before: 6 - 4 = 2 in the example of units with 4 and 8
    // ports.
    for (int before = 0; before < slot; ++before)
        number -= m_slaveProperties[static_cast<size_t>(before)].GetPortCount();
    return number;
}

krBasePortProperty* krZYRSwitchQNUnits::GetPortForAbsoluteNr(int number)
{
    const int slot = GetSlaveNrForAbsolutePort(number);
    return slot < 0 ? nullptr : GetSlavePort(slot, GetSlavePortNrForAbsolutePort(number));
}

int krZYRSwitchQNUnits::GetPortNrFromAbsolutePortNr(int number)
{
    const int slot = GetSlaveNrForAbsolutePort(number);
    // Answers 0, not -1, when there is no such port; 0 is no packet port number, as the first one
    // is 16.
    return slot < 0 ? 0 : kPortsPerSlot * (slot + 1) + GetSlavePortNrForAbsolutePort(number);
}

// RDM order.

int krZYRSwitchQNUnits::GetNextRdmSlavePort(int packetPortNr)
{
    // -1 starts the walk at port 0 of slot 0 without checking that a unit is there; GetNextRdmPort
    // finds that out through GetPort.
    if (packetPortNr == -1)
        return kPortsPerSlot;
    const int unitNumber = (packetPortNr >> 4) & 0xF;
    if (packetPortNr <= 0 || unitNumber < 1 || unitNumber > m_slaveCount)
        return -1;
    if ((packetPortNr & 0xF) + 1 < GetSlavePortCount(unitNumber - 1))
        return packetPortNr + 1;
    // Clears the port bits and goes up one unit: after 19, the last port of a unit with four ports
    // in slot 0, comes 32.
    if (unitNumber < m_slaveCount)
        return (packetPortNr & 0xF0) + kPortsPerSlot;
    return -1;
}

int krZYRSwitchQNUnits::GetNextRdmPort(int after)
{
    // -2 is handed back unchanged and starts no search.
    if (after == -2)
        return -2;
    for (int number = GetNextRdmSlavePort(after); number != -1;
         number = GetNextRdmSlavePort(number))
    {
        // A number without a port ends the search, such as the starting 16 on a switch that has no
        // units.
        krBasePortProperty* port = GetPort(number);
        if (!port)
            return -1;
        if (port->IsOutput() && port->GetRdmMode() > 0)
            return number;
    }
    return -1;
}

wxString krZYRSwitchQNUnits::GetDMXPortNameString(int number)
{
    // 0x40 | 1 is 'A', so the unit bits turn straight into the letter: 35 gives "Port B-4".
    return wxString::Format("Port %c-%d", static_cast<char>(0x40 | (number >> 4)),
                            (number & 0xF) + 1);
}
