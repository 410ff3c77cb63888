/*
 * Stands between the units and callers that deal with the switch alone. In the update list a unit
 * property is replaced by its ports, each under its own name, while edits still arrive under the
 * unit property's name and are translated here. In the menus the views of all units share one run
 * of numbers, moved past the switch's own commands. ViewMenuId assigns those numbers and
 * ViewOfMenuId reads them back in OnContextResult, so the two must stay exact inverses.
 */
#include "krZYRSwitchQNUnits.h"

#include "KorvidObjects/krUpdatePropList.h"

#include <wx/listctrl.h>
#include <wx/menu.h>

// The update list and the menus of the slave units.

krSlaveNodeProperty* krZYRSwitchQNUnits::FindSlaveProperty(const wxString& name)
{
    // A unit property is known by its class: the built-in unit's names do not start with the
    // slot name.
    return dynamic_cast<krSlaveNodeProperty*>(FindPropertyByName(name));
}

void krZYRSwitchQNUnits::AddAllPropertiesToUpdateList()
{
    if (!g_UpdatePropList)
        return;
    // Unit properties are passed over here because the second loop files their ports one by one,
    // with this switch as the owner.
    for (gxProperty* property : *GetPropertyList())
        if (!property->IsCategory() && !dynamic_cast<krSlaveNodeProperty*>(property))
            g_UpdatePropList->Append(
                new krUpdatePropEntry{this, property->GetName(), wxEmptyString});
    for (int slot = 0; slot < m_slaveCount; ++slot)
        for (int index = 0; index < GetSlavePortCount(slot); ++index)
            if (krBasePortProperty* port = GetSlavePort(slot, index))
                g_UpdatePropList->Append(
                    new krUpdatePropEntry{this, port->GetName(), wxEmptyString});
}

void krZYRSwitchQNUnits::AddVerifyPropFailedItem(const wxString& name, const wxString& text)
{
    krSlaveNodeProperty* unit = FindSlaveProperty(name);
    if (!unit)
    {
        krZYRNodeV3::AddVerifyPropFailedItem(name, text);
        return;
    }
    // An edit of a unit's port reaches the switch under the unit property's name: the port
    // whose value changed is filed under its own name.
    krBasePortProperty* port = unit->GetNextPortWithUpdates();
    // Without a port that has updates waiting, nothing is filed.
    if (!port)
        return;
    // Packet port number 18 under the label "Unit A" gives "Unit APort 3", the form that
    // FindDMXPortByName takes apart. This name also replaces the text that was passed in.
    const wxString portName =
        unit->GetLabel() + wxString::Format("Port %d", (port->GetPacketPortNr() & 0xF) + 1);
    krZYRNodeV3::AddVerifyPropFailedItem(portName, portName);
}

wxString krZYRSwitchQNUnits::GetUpdatePropName(const wxString& name)
{
    krSlaveNodeProperty* unit = FindSlaveProperty(name);
    // A name that is no unit property, or a unit without a last edited port, gives back the name
    // unchanged.
    krBasePortProperty* port = unit ? unit->GetPort(unit->GetLastEditedPort()) : nullptr;
    return port ? port->GetName() : name;
}

int krZYRSwitchQNUnits::UsesUniverse(int index, int type)
{
    // The first unit that reports a use decides; later slots are not asked.
    for (int slot = 0; slot < m_slaveCount; ++slot)
        if (const int use = GetSlave(slot)->UsesUniverse(index, type))
            return use;
    return krUSE_NONE;
}

int krZYRSwitchQNUnits::AppendViewOutputMenu(wxMenu* menu, int firstId)
{
    int id = firstId;
    for (int slot = 0; slot < m_slaveCount; ++slot)
    {
        // A disabled item serves as the heading above the unit's views.
        menu->Append(wxID_ANY, wxString::Format("Slave %c", static_cast<char>('A' + slot)))
            ->Enable(false);
        // Each unit continues at the number the one before returned, so the views are numbered
        // without a gap.
        id = GetSlave(slot)->AppendViewOutputMenu(menu, id);
    }
    // The switch's own commands keep their numbers: the views move up past them, the last
    // first.
    for (int view = id - 1; view >= firstId; --view)
        if (wxMenuItem* item = menu->FindItem(view))
            item->SetId(ViewMenuId(view));
    // Returns the next free number after the move: views 6110 to 6112 end up at 6110, 6113 and
    // 6114, and the caller goes on with 6115.
    return id > firstId ? ViewMenuId(id - 1) + 1 : id;
}

int krZYRSwitchQNUnits::ViewMenuId(int view)
{
    int id = view;
    // The commands must be listed in ascending order, since each step can push the number onto the
    // next command: 6111 becomes 6112 and then 6113.
    for (int command : {kRemoveLastSlaveId, kTlvTestId})
        if (id >= command)
            ++id;
    return id;
}

int krZYRSwitchQNUnits::ViewOfMenuId(int id)
{
    int view = id;
    // Compares the unchanged id, not the shrinking view: 6113 lies above both commands and gives
    // 6111. Comparing view instead would stop at 6112.
    for (int command : {kRemoveLastSlaveId, kTlvTestId})
        if (id > command)
            --view;
    return view;
}

void krZYRSwitchQNUnits::AppendContextMenu(wxMenu* menu)
{
    AppendRemoveLastSlave(menu);
    krZYRNodeV3::AppendContextMenu(menu);
}

void krZYRSwitchQNUnits::AppendRemoveLastSlave(wxMenu* menu)
{
    krZYRNodeV3* first = GetSlave(0);
    // A built-in unit in slot 0 cannot be removed from the menu while it is the sole unit. Without
    // units first is null and the entry is left out too.
    if (m_slaveCount >= 2 || (first && !first->IsBuiltIn()))
        menu->Append(kRemoveLastSlaveId, "Remove Last Slave Unit",
                     "Remove the last slave unit from this switch");
}

void krZYRSwitchQNUnits::OnContextResult(wxCommandEvent& event, wxWindow* window)
{
    const int id = event.GetId();
    if (id == kRemoveLastSlaveId)
    {
        RemoveLastSlave();
        return;
    }
    if (id > kRemoveLastSlaveId)
    {
        // A unit port's view: the node counts its views from krID_VIEW_PORT without a gap.
        wxCommandEvent view(event);
        // The number is changed in a copy, so the caller's event keeps its own id.
        view.SetId(ViewOfMenuId(id));
        krZYRNodeV3::OnContextResult(view, window);
        return;
    }
    krZYRNodeV3::OnContextResult(event, window);
}

bool krZYRSwitchQNUnits::HasViewOutput()
{
    return m_slaveCount > 0;
}

wxString krZYRSwitchQNUnits::PortLine(krBasePortProperty& port)
{
    const wxString alias = port.GetPortAlias();
    // The alias stands in parentheses after the label and is left out, with its parentheses, when
    // empty.
    const wxString label = alias.empty() ? port.GetLabel() : port.GetLabel() + " (" + alias + ")";
    return label + ": " + port.GetValueString();
}

void krZYRSwitchQNUnits::AppendUnitPortStrings(wxArrayString& lines)
{
    for (int slot = 0; slot < m_slaveCount; ++slot)
    {
        krZYRNodeV3* unit = m_slaveProperties[static_cast<size_t>(slot)].GetUnit();
        if (!unit)
            continue;
        lines.Add(wxString::Format("- Unit %c -", static_cast<char>('A' + slot)));
        for (const wxString& line : unit->GetPortStrings())
            lines.Add(line);
    }
}

void krZYRSwitchQNUnits::GetPropertyListItemByName(const wxString& name, wxListItem& item)
{
    // The base fills the item first; the warning image is then laid over it and the other mask
    // bits are kept.
    krZYRNodeV3::GetPropertyListItemByName(name, item);
    if (name == m_id.GetName() && GetStatus() == kStatusSlaveMissing)
    {
        item.SetImage(kSlaveMissingImage);
        item.SetMask(item.GetMask() | wxLIST_MASK_IMAGE);
    }
}
