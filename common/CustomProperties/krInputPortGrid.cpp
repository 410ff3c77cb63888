/*
 * Shows an input port as a grid row with four sub-rows and carries edits back into the port's
 * settings. AddPropertyToPropertyGrid builds the rows, UpdatePropertyValue applies an edit and
 * refreshes the rest, and InvalidateCheck blanks rows that disagree with this port. The sub-rows
 * are reached by position and their edits by label, so the Row order, the child array and the
 * port's sub-value labels must stay in step.
 */
#include "krInputPortProperty.h"

#include "krPortGridRows.h"
#include "KorvidObjects/krUniverseHelper.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

namespace
{
// The sub-rows of the port row, in the order of the port's sub-value labels.
enum Row : unsigned int
{
    kMode,
    kUniverse,
    kPriority,
    kAlias,
    kRowCount
};

// Tested before a sub-row is fetched by index, so a row without the expected four children is left
// alone.
bool HasInputRows(const wxPGProperty* row)
{
    return row && row->GetChildCount() == kRowCount;
}
} // namespace

wxString krInputPortProperty::RowLabel() const
{
    return krPortRowLabel(GetLabel(), m_settings.alias);
}

wxPGProperty* krInputPortProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    wxPGProperty* row = krMakePortRow(
        RowLabel(), GetName(), _("Here you can configure this input port"), GetValueString());
    // The port row joins the grid before AppendIn puts children under it. ShowNeededRows has to
    // wait until all four are in, as it does nothing with fewer.
    grid->Append(row);
    wxPGChoices universes;
    GetAvailableUniverses(&universes);
    wxPGProperty* const children[kRowCount] = {
        krMakeChoiceRow(GetSubLabel(kMode), krInputModeChoices(krINPUT_PORT_DISABLED),
                        m_settings.inputMode, _("Set the input mode to Disable, Normal or Backup")),
        krMakeUniverseRow(GetSubLabel(kUniverse), universes, m_settings.universe),
        krMakePriorityRow(m_settings.priority),
        new wxStringProperty(GetSubLabel(kAlias), GetSubLabel(kAlias), m_settings.alias)};
    for (wxPGProperty* child : children)
        grid->AppendIn(row, child);
    ShowNeededRows(row);
    grid->Collapse(row);
    return row;
}

// Sets the visibility of all four rows afresh, so it can be called after any change. Switching an
// enabled port from sACN to another type hides "Priority" but leaves the stored number untouched.
void krInputPortProperty::ShowNeededRows(wxPGProperty* row)
{
    if (!HasInputRows(row))
        return;
    const bool enabled = m_settings.inputMode != krINPUT_PORT_DISABLED;
    row->Item(kMode)->Hide(false);
    row->Item(kUniverse)->Hide(!enabled);
    row->Item(kPriority)->Hide(!enabled || m_settings.universe.type != krUNIVERSE_SACN);
    row->Item(kAlias)->Hide(false);
}

void krInputPortProperty::ApplyRowEdit(const wxString& word, wxPGProperty* row)
{
    if (word == GetSubLabel(kMode))
    {
        m_settings.inputMode = krRowNumber(row);
    }
    else if (word == GetSubLabel(kUniverse))
    {
        if (auto* edit = dynamic_cast<wxEditEnumProperty*>(row))
            SetUniverseValue(edit, m_settings.universe);
    }
    else if (word == GetSubLabel(kPriority))
    {
        m_settings.priority = krPriorityFromRow(row);
        // The cell is rewritten with the number that was kept, which may differ from the text
        // typed.
        row->SetValue(wxString::Format("%d", m_settings.priority));
    }
    else if (word == GetSubLabel(kAlias))
    {
        m_settings.alias = row->GetValueAsString();
    }
}

// The number of name parts tells the level: one is the port row holding shortcut text, two is a
// sub-row whose second part is its label.
bool krInputPortProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* previous)
{
    const wxArrayString parts = RowNameParts(row);
    if (parts.empty())
        return false;
    if (parts.size() == 1)
    {
        SetPortFromString(row->GetValueAsString());
        krShowPortRow(row, RowLabel(), GetValueString());
        // Shortcut text can change the mode and the universe but not the priority or alias, so
        // just those two sub-rows are refreshed.
        if (HasInputRows(row))
        {
            krShowNumber(row->Item(kMode), m_settings.inputMode);
            if (auto* universe = dynamic_cast<wxEditEnumProperty*>(row->Item(kUniverse)))
                DisplayUniverseInProperty(universe, m_settings.universe.index,
                                          m_settings.universe.type);
        }
        ShowNeededRows(row);
    }
    else if (parts.size() == 2)
    {
        ApplyRowEdit(parts[1], row);
        wxPGProperty* port = row->GetParent();
        // An edit may change which rows apply, for example a universe moved to sACN brings in
        // "Priority", and it may alter the summary or alias shown on the port row.
        ShowNeededRows(port);
        krShowPortRow(port, RowLabel(), GetValueString());
    }
    return false;
}

// A universe missing from the choices is spelled out as its index, a space and its type name.
// InvalidateCheck compares against this text, so its format must match what the row displays.
wxString krInputPortProperty::ExpectedUniverseText(const wxPGChoices& choices) const
{
    const krPortUniverse& universe = m_settings.universe;
    const int position = GetChoiceIndex(universe.index, universe.type, &choices);
    if (position >= 0)
        return choices.GetLabel(static_cast<unsigned int>(position));
    return wxString::Format("%d ", universe.index) + krUniverseTypeName(universe.type);
}

void krInputPortProperty::InvalidateCheck(wxPGProperty* row)
{
    if (!row)
        return;
    // The check may start from a sub-row, which has no children, so it climbs to the port row
    // first.
    if (row->GetChildCount() == 0)
        row = row->GetParent();
    if (!row || row->IsRoot() || row->IsCategory() || !HasInputRows(row))
        return;
    wxPGProperty* mode = row->Item(kMode);
    // A blank mode means a difference was already found, and there is nothing further to compare.
    if (mode->IsValueUnspecified())
        return;
    wxPGProperty* universe = row->Item(kUniverse);
    if (krRowNumber(mode) != m_settings.inputMode)
    {
        // Once the modes differ a common universe says little, so that row is hidden and the
        // comparison ends here.
        universe->Hide(true);
        mode->SetValueToUnspecified();
        row->SetValueToUnspecified();
        return;
    }
    if (universe->GetValueAsString(0) != ExpectedUniverseText(universe->GetChoices()))
    {
        universe->SetValueToUnspecified();
        row->SetValueToUnspecified();
    }
}
