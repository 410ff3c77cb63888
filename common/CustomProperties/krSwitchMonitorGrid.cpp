/*
 * Builds the grid rows of the mirroring setting and carries edits between them and the stored
 * monitor port and directions. The main row holds "Monitor Port" and "Ports", and under "Ports"
 * lies one row per switch port. Rows are not remembered: each use finds them again by name, so
 * creation and lookup must spell the names alike. An edit first changes the stored setting and
 * then has the rows shown afresh from it; a restored undo snapshot does the same for all port rows
 * through RefreshShownRows.
 */
#include "krPortGridRows.h"
#include "krSwitchMonitorProperty.h"

#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxPropertyGrid.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace
{
// Not translated, unlike the choice texts: the rows are looked up and edits are told apart by
// these names.
const char* const kMonitorPortRow = "Monitor Port";
const char* const kPortsRow = "Ports";

wxString PortRowName(int port)
{
    return wxString::Format("Port %d", port + 1);
}
} // namespace

wxPGChoices krSwitchMonitorProperty::DirectionChoices()
{
    wxPGChoices choices;
    // Counting up from Off to InOut needs the directions to stay consecutive. Each choice carries
    // the direction itself as its value, so a row's number can go to SetDirection unconverted.
    for (int direction = Off; direction <= InOut; ++direction)
        choices.Add(DirectionLabel(direction), direction);
    return choices;
}

wxPGChoices krSwitchMonitorProperty::MonitorPortChoices() const
{
    wxPGChoices choices;
    choices.Add(_("Disabled"), kNoMonitorPort);
    for (int i = 0; i < GetPortCount(); ++i)
        choices.Add(PortRowName(i), i);
    return choices;
}

wxPGProperty* krSwitchMonitorProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    auto* mainRow = new wxStringProperty(GetLabel(), GetName(), GetValueString());
    mainRow->SetHelpString(_("With Port monitoring you can view all the network traffic of the "
                             "configured ports, even when it is unicast traffic."));
    // Without a grid the row is returned unattached and childless, since the child rows are
    // appended through the grid.
    if (!grid)
        return mainRow;
    grid->Append(mainRow);
    if (!m_parentSwitch)
        return mainRow;
    grid->AppendIn(mainRow,
                   krMakeChoiceRow(kMonitorPortRow, MonitorPortChoices(), m_monitorPort,
                                   _("Select a port to monitor the other port's traffic")));
    wxPGProperty* portsRow =
        grid->AppendIn(mainRow, new wxStringProperty(kPortsRow, kPortsRow, wxEmptyString));
    // Every port first gets a direction row, the monitor port included; the ShowPortRow call after
    // the loop then turns that one into the fixed "Monitor" row.
    for (int i = 0; i < GetPortCount(); ++i)
        grid->AppendIn(portsRow,
                       krMakeChoiceRow(PortRowName(i), DirectionChoices(), GetDirection(i),
                                       m_parentSwitch->GetMonitorPortLabel(i)));
    ShowPortRow(portsRow, m_monitorPort, true);
    SetDisplayedProperties(mainRow);
    grid->Collapse(mainRow);
    return mainRow;
}

// The monitor port's row offers "Monitor" alone and takes no edit; any other port's row its
// direction. A port without a row (mirroring off) is passed over.
void krSwitchMonitorProperty::ShowPortRow(wxPGProperty* portsRow, int port, bool monitor) const
{
    // With mirroring off the port is -1, which gives the name "Port 0". No row has that name, so
    // the lookup fails and nothing changes.
    wxPGProperty* row = portsRow->GetPropertyByName(PortRowName(port));
    if (!row)
        return;
    if (monitor)
    {
        // The 0 belongs to this one-entry list and is not a direction. The port's stored direction
        // stays untouched and shows again once another port becomes the monitor.
        wxPGChoices only;
        only.Add(_("Monitor"), 0);
        row->SetChoices(only);
        krShowNumber(row, 0);
    }
    else
    {
        row->SetChoices(DirectionChoices());
        krShowNumber(row, GetDirection(port));
    }
    row->Enable(!monitor);
}

void krSwitchMonitorProperty::SetDisplayedProperties(wxPGProperty* mainRow)
{
    if (!mainRow || mainRow->GetChildCount() == 0)
        return;
    // Everything is hidden first, down to the port rows, and then only what the setting needs is
    // shown again. The recursion matters for "Ports", whose own rows must follow it both ways.
    for (unsigned int i = 0; i < mainRow->GetChildCount(); ++i)
        mainRow->Item(i)->Hide(true, wxPG_RECURSE);
    if (wxPGProperty* monitorRow = mainRow->GetPropertyByName(kMonitorPortRow))
    {
        monitorRow->Hide(false);
        krShowNumber(monitorRow, m_monitorPort);
    }
    wxPGProperty* portsRow = mainRow->GetPropertyByName(kPortsRow);
    if (portsRow && m_monitorPort != kNoMonitorPort)
        portsRow->Hide(false, wxPG_RECURSE);
    mainRow->SetValue(GetValueString());
}

void krSwitchMonitorProperty::ApplyMonitorPortEdit(wxPGProperty* mainRow, int port)
{
    // Read before SetMonitorPort overwrites it, because the row of the former monitor port has to
    // get its directions back.
    const int old = m_monitorPort;
    SetMonitorPort(port);
    if (!mainRow)
        return;
    if (wxPGProperty* portsRow = mainRow->GetPropertyByName(kPortsRow))
    {
        // The old row is restored before the new one is fixed. Going from Port 2 to Port 5, index
        // 1 gets its directions back and index 4 becomes "Monitor". If the same port is chosen
        // again, the second call must win, or its row would stay editable.
        ShowPortRow(portsRow, old, false);
        ShowPortRow(portsRow, m_monitorPort, true);
    }
    SetDisplayedProperties(mainRow);
}

// The number of name parts tells the depth of the edited row: one for the main row, two for
// "Monitor Port" or "Ports", three for a port row. The result is false in every case.
bool krSwitchMonitorProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    if (!row)
        return false;
    const wxArrayString parts = RowNameParts(row);
    if (parts.empty())
        return false;
    if (parts.size() == 1)
    {
        // The main row shows the setting; a text typed into it is not taken.
        SetDisplayedProperties(row);
        return false;
    }
    if (parts.size() == 2 && parts[1] == kMonitorPortRow)
        ApplyMonitorPortEdit(row->GetParent(), krRowNumber(row));
    else if (parts.size() == 2)
        SetDisplayedProperties(row->GetParent());
    else if (parts.size() == 3)
    {
        long number = 0;
        // The port index comes from the row's name: "Port 12" gives 12 and thus index 11. The
        // monitor port is left out because its row holds the placeholder 0, which would overwrite
        // the stored direction with Off.
        if (parts[2].AfterLast(' ').ToLong(&number) && number - 1 != m_monitorPort)
            SetDirection(static_cast<int>(number) - 1, krRowNumber(row));
    }
    return false;
}

// Restored values have no variant for the grid's refresh to show, so the rows are set here;
// only while the owner is shown alone, since another shown switch has rows of the same names.
void krSwitchMonitorProperty::RefreshShownRows()
{
    gxObjectWithProperties* owner = GetOwnerObject();
    gxPropertyGrid* grid = owner ? owner->GetPropertyGrid() : nullptr;
    if (!grid)
        return;
    gxObjectList shown;
    grid->GetSelectedObjects(&shown);
    if (shown.size() != 1 || shown.front() != owner)
        return;
    wxPGProperty* mainRow = grid->GetProperty(GetName());
    if (!mainRow)
        return;
    // All port rows are set, not just two as after an edit, because a snapshot may change the
    // monitor port and any number of directions at once.
    if (wxPGProperty* portsRow = mainRow->GetPropertyByName(kPortsRow))
        for (int i = 0; i < GetPortCount(); ++i)
            ShowPortRow(portsRow, i, i == m_monitorPort);
    SetDisplayedProperties(mainRow);
}
