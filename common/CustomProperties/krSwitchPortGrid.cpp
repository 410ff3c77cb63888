/*
 * Shows a switch port as one grid row with four sub-rows and takes edits back into its settings.
 * Sub-rows are reached by position, while edits are matched by label, so the Row order, the label
 * list and the order of creation must agree. After each edit SetDisplayedProperties shows all rows
 * again from the settings, because one change can affect the others. The filter list is the
 * exception: it is edited through the button handled in OnEvent.
 */
#include "krSwitchPortProperty.h"

#include "KorvidObjects/krNodeServices.h"
#include "Object/gxUndoController.h"
#include "krButtonProperty.h"
#include "krPortGridRows.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

namespace
{
// The sub-rows of the port row, in the order of the port's sub-value labels.
enum Row : unsigned int
{
    kMode,
    kArtNetFilter,
    kMaNet,
    kAlias,
    kRowCount
};

// The choices carry the mode constants themselves, Disabled being -1, so an edited row's number is
// stored as the mode without conversion.
wxPGChoices ModeChoices()
{
    wxPGChoices choices;
    choices.Add(_("Disabled"), krSwitchPortProperty::kModeDisabled);
    choices.Add(_("Normal"), krSwitchPortProperty::kModeNormal);
    choices.Add(_("Loop"), krSwitchPortProperty::kModeLoop);
    choices.Add(_("Filter"), krSwitchPortProperty::kModeFilter);
    choices.Add(_("Monitor"), krSwitchPortProperty::kModeMonitor);
    return choices;
}

wxPGChoices FilterChoices()
{
    wxPGChoices choices;
    choices.Add(_("Disabled"), 0);
    choices.Add(_("Enabled"), 1);
    return choices;
}

// The value is the block flag, so "Enable" is 0 here, the reverse of the Art-Net filter's choices.
wxPGChoices MaNetChoices()
{
    wxPGChoices choices;
    choices.Add(_("Enable"), 0);
    choices.Add(_("Block"), 1);
    return choices;
}

bool HasSwitchPortRows(const wxPGProperty* row)
{
    // Callers go on to use fixed positions up to kAlias, so a row with any other number of
    // children is turned away.
    return row && row->GetChildCount() == kRowCount;
}
} // namespace

wxString krSwitchPortProperty::RowLabel() const
{
    return krPortRowLabel(m_label, m_settings.alias);
}

wxPGProperty* krSwitchPortProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    wxPGProperty* row = krMakePortRow(
        RowLabel(), GetName(), _("Here you can configure this Switch port"), GetValueString());
    grid->Append(row);
    // This row is built on its own because it needs the port as the target of its button. It gets
    // its value only from SetDisplayedProperties below.
    auto* filter =
        new krButtonEnumProperty(this, GetSubLabel(kArtNetFilter), GetSubLabel(kArtNetFilter));
    filter->SetChoices(FilterChoices());
    filter->SetHelpString(_("Setup an Art-Net filter"));
    // Appended in this order, each child lands at the position its Row value names.
    wxPGProperty* const children[kRowCount] = {
        krMakeChoiceRow(GetSubLabel(kMode), ModeChoices(), m_settings.mode, _("Set the port mode")),
        filter,
        krMakeChoiceRow(GetSubLabel(kMaNet), MaNetChoices(), m_settings.maNetBlock,
                        _("Enable/Block MA-Net")),
        new wxStringProperty(GetSubLabel(kAlias), GetSubLabel(kAlias), m_settings.alias)};
    for (wxPGProperty* child : children)
        grid->AppendIn(row, child);
    // Has to follow the appending: with fewer than four sub-rows the call would do nothing.
    SetDisplayedProperties(row);
    grid->Collapse(row);
    return row;
}

void krSwitchPortProperty::SetDisplayedProperties(wxPGProperty* row)
{
    if (!HasSwitchPortRows(row))
        return;
    // Outside Filter the two filter rows are only hidden; their settings keep their values and
    // return with the mode.
    const bool filter = m_settings.mode == kModeFilter;
    row->Item(kMode)->Hide(false, wxPG_RECURSE);
    row->Item(kArtNetFilter)->Hide(!filter, wxPG_RECURSE);
    row->Item(kMaNet)->Hide(!filter, wxPG_RECURSE);
    row->Item(kAlias)->Hide(false, wxPG_RECURSE);
    krShowNumber(row->Item(kMode), m_settings.mode);
    krShowNumber(row->Item(kArtNetFilter), m_settings.artNetFilter ? 1 : 0);
    krShowNumber(row->Item(kMaNet), m_settings.maNetBlock);
    row->Item(kAlias)->SetValue(m_settings.alias);
    krShowPortRow(row, RowLabel(), GetValueString());
}

bool krSwitchPortProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    const wxArrayString parts = RowNameParts(row);
    if (parts.empty())
        return false;
    if (parts.size() == 1)
    {
        // The port row takes shortcuts: "f,m" sets mode Filter and the MA-Net block, and the row
        // then reads "Filter | MA-Net Block" if the Art-Net filter is off.
        SetPortFromString(row->GetValueAsString());
        SetDisplayedProperties(row);
        // Repeated because SetDisplayedProperties skips a row that lacks its sub-rows, which would
        // leave the typed shortcut standing.
        krShowPortRow(row, RowLabel(), GetValueString());
        return false;
    }
    const wxString& child = parts[1];
    if (child == GetSubLabel(kMode))
        m_settings.mode = krRowNumber(row);
    else if (child == GetSubLabel(kArtNetFilter))
        m_settings.artNetFilter = krRowNumber(row) == 1 ? 1 : 0;
    else if (child == GetSubLabel(kMaNet))
        m_settings.maNetBlock = krRowNumber(row);
    else if (child == GetSubLabel(kAlias))
        m_settings.alias = row->GetValueAsString();
    // The edited row is a sub-row, so the refresh starts from its parent: a new mode shows or
    // hides the filter rows and a new alias changes the port row's label.
    SetDisplayedProperties(row->GetParent());
    return false;
}

bool krSwitchPortProperty::OnEvent(wxPropertyGrid* /*grid*/, wxWindow* window, wxEvent& /*event*/)
{
    gxObjectWithProperties* owner = GetOwnerObject();
    gxUndoController* undo = owner ? owner->GetUndoController() : nullptr;
    if (undo)
    {
        // The snapshot has to be taken before the editor opens, since the editor works directly on
        // the port's list and the former content would be lost.
        undo->AddNewUndoMark();
        undo->AddUndoProperty(this, GetPropertyUndoStruct());
    }
    if (g_NodeServices)
        g_NodeServices->EditSwitchPortArtNetFilter(window, &m_settings.filterUniverses,
                                                   _("Art-Net Filter"));
    if (owner)
        owner->PropertyChanged(GetName());
    return true;
}
