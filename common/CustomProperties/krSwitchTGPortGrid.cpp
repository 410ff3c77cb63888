/*
 * Shows a port as one collapsible grid row with a sub-row for each setting, applies edits made
 * there, and takes and restores undo snapshots. The rows are built once, then
 * SetDisplayedProperties colours, hides and fills them from the members. Edits arrive by sub-row
 * label; mode and loop-partner edits go through ConfigureLoopPartner, because they can change
 * other ports of the switch. Sub-rows are reached by position, so the build order and the Row enum
 * must stay in step.
 */
#include "krSwitchTGPortProperty.h"

#include "KorvidObjects/krVLAN.h"
#include "krButtonProperty.h"
#include "krPortGridRows.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

namespace
{
// Text is black on a VLAN colour up to this distance from the grid's text colour.
constexpr int kDarkTextDistance = 249;

// The undo snapshot of a port.
struct S_UndoSwitchTGPort
{
    wxString alias;
    int mode;
    int loopPartner;
    int vlan;
    int portType;
    bool autoTrunking;
    gxObjectWithPropertiesPool artNetFilter;
};

// Item(i) is called with fixed positions up to RowCount - 1, so a null row or one with another
// number of children must be turned away first.
bool HasPortRows(const wxPGProperty* row)
{
    return row && row->GetChildCount() == krSwitchTGPortProperty::RowCount;
}

// Each choice carries its Mode number, not its position, so leaving out an optional entry shifts
// nothing: without IGMP, LAG is the fourth entry but still has value 4. An empty lagName leaves
// LAG out.
wxPGChoices ModeChoices(bool igmp, const wxString& lagName)
{
    wxPGChoices choices;
    choices.Add(_("Disabled"), krSwitchTGPortProperty::Disabled);
    choices.Add(_("Normal"), krSwitchTGPortProperty::Normal);
    choices.Add(_("Trunk/Loop"), krSwitchTGPortProperty::TrunkLoop);
    if (igmp)
        choices.Add(_("IGMP enabled"), krSwitchTGPortProperty::IGMP);
    if (!lagName.empty())
        choices.Add(lagName, krSwitchTGPortProperty::LAG);
    return choices;
}

wxPGChoices PortTypeChoices(bool autoOnly, bool fiber)
{
    wxPGChoices choices;
    choices.Add(_("Auto"), krSwitchTGPortProperty::TypeAuto);
    // Auto-only wins over fiber: such a port gets the single choice Auto even if fiber is allowed.
    if (autoOnly)
        return choices;
    choices.Add(_("100 MBit"), krSwitchTGPortProperty::Type100MBit);
    choices.Add(_("10 MBit"), krSwitchTGPortProperty::Type10MBit);
    if (fiber)
        choices.Add(_("Fiber"), krSwitchTGPortProperty::TypeFiber);
    return choices;
}

// "None", then every other port of the switch.
wxPGChoices PartnerChoices(const wxArrayString& labels, int own)
{
    // The values are port indexes, not list positions. For own index 2 the list runs None, Port 1,
    // Port 2, Port 4, and "Port 4" still carries 3.
    wxPGChoices choices;
    choices.Add(_("None"), -1);
    for (size_t i = 0; i < labels.size(); ++i)
        if (static_cast<int>(i) != own)
            choices.Add(labels[i], static_cast<int>(i));
    return choices;
}
} // namespace

wxPGProperty* krSwitchTGPortProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    // This heading text is provisional; SetDisplayedProperties sets it again once the VLAN name
    // has been looked up.
    wxPGProperty* row = krMakePortRow(
        RowLabel(), GetName(), _("Here you can configure this Switch port"), GetValueString());
    grid->Append(row);
    wxPGProperty* vlanRow = MakeVLANRow();
    TakeVLANName();
    auto* autoTrunk =
        new wxBoolProperty("Enable Auto Trunking", "Enable Auto Trunking", m_autoTrunking);
    autoTrunk->SetHelpString(_("Enable or disable the Auto Trunking feature"));
    // The order must be that of the Row enum, since ShowRows and SetDisplayedProperties pick
    // sub-rows by these positions. A new row needs its place in both.
    wxPGProperty* const children[RowCount] = {
        krMakeChoiceRow("Mode", ModeChoices(m_igmpAllowed, m_lagAllowed ? GetLagName() : ""),
                        m_mode, _("Set the port mode")),
        vlanRow,
        krMakeChoiceRow("Loop Partner", PartnerChoices(m_portNames, GetPortIndex()), m_loopPartner,
                        _("Set the Loop Partner")),
        krMakeChoiceRow("Port Type", PortTypeChoices(m_autoOnly, m_fiberAllowed), m_portType,
                        _("Set the Port Type")),
        krMakeButtonRow(this, "Art-Net Filter", _("Setup an Art-Net filter")),
        autoTrunk,
        new wxStringProperty("Alias", "Alias", m_alias)};
    for (wxPGProperty* child : children)
        grid->AppendIn(row, child);
    // This has to follow the loop: with fewer than RowCount children the call returns without
    // doing anything.
    SetDisplayedProperties(row);
    grid->Collapse(row);
    return row;
}

void krSwitchTGPortProperty::TakeVLANName()
{
    // Cleared first, so that a number without a listed VLAN object leaves no old name behind; the
    // summary then shows the number instead.
    m_vlanName.clear();
    for (const krVLAN* vlan : m_vlanObjects)
        if (static_cast<int>(vlan->GetNumber()) == m_vlan)
        {
            m_vlanName = vlan->GetName();
            return;
        }
}

// Besides colouring the row this refreshes m_vlanName, which the summary text uses, so it has to
// run before GetValueString. The returns for a port without VLAN and for Trunk/Loop leave the name
// alone.
void krSwitchTGPortProperty::ColourPortRow(wxPGProperty* row, wxPGProperty* vlanRow)
{
    if (m_noVLAN)
        return;
    if (m_mode == TrunkLoop)
    {
        // The flag limits the colour to the port row itself; the sub-rows keep their own.
        row->SetBackgroundColour(*wxWHITE, wxPG_DONT_RECURSE);
        row->SetTextColour(*wxBLACK, wxPG_DONT_RECURSE);
        return;
    }
    wxPropertyGrid* grid = row->GetGrid();
    // The position in the choice list is used as the position in m_vlanObjects, so both must be in
    // the same order. The size check catches a choice that has no object behind it.
    const int found = vlanRow->GetChoices().Index(m_vlan);
    if (found == wxNOT_FOUND || static_cast<size_t>(found) >= m_vlanObjects.size())
    {
        // For a VLAN without an object the bare number is shown, and the row returns to the grid's
        // own colours so that the colour of an earlier VLAN does not linger.
        vlanRow->SetValue(wxString::Format("%d", m_vlan));
        if (grid)
        {
            row->SetBackgroundColour(grid->GetCellBackgroundColour(), wxPG_DONT_RECURSE);
            row->SetTextColour(grid->GetCellTextColour(), wxPG_DONT_RECURSE);
        }
        m_vlanName.clear();
        return;
    }
    krVLAN* vlan = m_vlanObjects[static_cast<size_t>(found)];
    row->SetBackgroundColour(vlan->ColorProperty().GetValue(), wxPG_DONT_RECURSE);
    // At a distance of 249 the text turns black; at 250 the row keeps the text colour it has.
    // Without a grid there is nothing to compare with.
    if (grid && GetColorDistance(vlan->ColorProperty().GetValue(), grid->GetCellTextColour()) <=
                    kDarkTextDistance)
        row->SetTextColour(*wxBLACK, wxPG_DONT_RECURSE);
    m_vlanName = vlan->GetName();
}

void krSwitchTGPortProperty::ShowRows(wxPGProperty* row)
{
    // Hiding everything first means that no sub-row stays visible from the previous mode; the
    // conditions below only ever reveal.
    for (unsigned int i = 0; i < RowCount; ++i)
        row->Item(i)->Hide(true, wxPG_RECURSE);
    row->Item(RowMode)->Hide(false);
    if (!m_autoTrunkHidden)
        row->Item(RowAutoTrunk)->Hide(false);
    row->Item(RowAlias)->Hide(false);
    if (m_mode != TrunkLoop && m_mode != IGMP && !m_noVLAN)
        row->Item(RowVLAN)->Hide(false);
    if (m_mode == TrunkLoop)
        row->Item(RowLoopPartner)->Hide(false);
    // An IGMP port shows its VLAN row even when m_noVLAN is set, which is why this test is apart
    // from the one above.
    if (m_mode == IGMP)
        row->Item(RowVLAN)->Hide(false);
    if (!m_autoOnly)
        row->Item(RowPortType)->Hide(false);
}

void krSwitchTGPortProperty::SetDisplayedProperties(wxPGProperty* row)
{
    if (!HasPortRows(row))
        return;
    wxPGProperty* vlanRow = row->Item(RowVLAN);
    const int vlanChoice = vlanRow->GetChoices().Index(m_vlan);
    // A listed VLAN is shown by its choice label, an unlisted one by its plain number.
    if (vlanChoice != wxNOT_FOUND)
        vlanRow->SetValue(vlanRow->GetChoices().GetLabel(static_cast<unsigned int>(vlanChoice)));
    else
        vlanRow->SetValue(wxString::Format("%d", m_vlan));
    ColourPortRow(row, vlanRow);
    ShowRows(row);
    krShowNumber(row->Item(RowMode), m_mode);
    // A stored index that names no port is displayed as -1, the "None" choice; the member itself
    // is not altered.
    krShowNumber(row->Item(RowLoopPartner), IsPortIndex(m_loopPartner) ? m_loopPartner : -1);
    krShowNumber(row->Item(RowPortType), m_portType);
    row->Item(RowAutoTrunk)->SetValue(m_autoTrunking);
    row->Item(RowAlias)->SetValue(m_alias);
    // The heading comes last because its text needs the VLAN name that ColourPortRow has just
    // refreshed.
    krShowPortRow(row, RowLabel(), GetValueString());
}

void krSwitchTGPortProperty::ApplyModeEdit(int newMode)
{
    // The rule sees the mode the port leaves, so that a partner left behind is released and
    // a new pair is made on both sides.
    ConfigureLoopPartner(newMode, m_loopPartner, true);
}

void krSwitchTGPortProperty::ApplyRowEdit(wxPGProperty* row, const wxString& subLabel)
{
    // The labels are those given to the rows when they were built and must match them exactly.
    // Mode and Loop Partner may ask the user, and a cancel leaves the members as they were.
    // Picking a partner, even "None", also puts the port into Trunk/Loop.
    if (subLabel == "Mode")
        ApplyModeEdit(krRowNumber(row));
    else if (subLabel == "Loop Partner")
        ConfigureLoopPartner(TrunkLoop, krRowNumber(row), true);
    else if (subLabel == "VLAN")
    {
        m_vlan = VLANOfRow(row);
        // The cast selects the overload that takes a pool pointer. The new number is stored before
        // the call.
        SetSelectedVlan(static_cast<gxObjectWithPropertiesPool*>(nullptr));
    }
    else if (subLabel == "Port Type")
        m_portType = krRowNumber(row);
    else if (subLabel == "Enable Auto Trunking")
        m_autoTrunking = row->GetValue().GetBool();
    else if (subLabel == "Alias")
        m_alias = row->GetValueAsString();
}

void* krSwitchTGPortProperty::GetPropertyUndoStruct()
{
    // The values are matched to the struct's fields by position; mode, loop partner, VLAN and port
    // type are all int, so swapping two would compile without complaint.
    return MakeUndoSnapshot(S_UndoSwitchTGPort{m_alias, m_mode, m_loopPartner, m_vlan, m_portType,
                                               m_autoTrunking, m_filterUniverses});
}

// Writes the members directly and not through ConfigureLoopPartner, so no question is asked and no
// other port is changed. Without a matching snapshot the port stays as it is.
void krSwitchTGPortProperty::UndoProperty(void* snapshot)
{
    const S_UndoSwitchTGPort* saved = UndoSnapshotValue<S_UndoSwitchTGPort>(snapshot);
    if (!saved)
        return;
    m_alias = saved->alias;
    m_mode = saved->mode;
    m_loopPartner = saved->loopPartner;
    m_vlan = saved->vlan;
    m_portType = saved->portType;
    m_autoTrunking = saved->autoTrunking;
    m_filterUniverses = saved->artNetFilter;
}
