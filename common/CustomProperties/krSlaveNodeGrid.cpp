/*
 * Puts a slave unit's version and port rows into the property grid and leads edits back to the
 * port they belong to. Rows are found again by name alone: the version row by a name with the slot
 * number, a port row by the category followed by the port label. The status colour is worked out
 * once while the rows are built, so a later status change shows only when they are built again or
 * coloured elsewhere.
 */
#include "krSlaveNodeProperty.h"

#include "KorvidObjects/NetworkItems/krZYRNodeV3.h"
#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxPropertyGrid.h"
#include "krBasePortProperty.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace
{
const wxColour kLoadedColour(150, 150, 150);
const wxColour kLostColour(255, 0, 0);
} // namespace

wxString krSlaveNodeProperty::VersionRowName() const
{
    // The slot keeps the names apart within one switch: slot 2 gives "Software Version2".
    return wxString::Format("Software Version%d", m_slot);
}

void krSlaveNodeProperty::SetVersion(const wxString& text)
{
    m_version = text;
    ShowVersion();
}

// The version has no value of the property's own for the grid's refresh to show, so the row
// is set here; only while the owner is shown alone, since another shown switch has a row of
// the same name.
void krSlaveNodeProperty::ShowVersion()
{
    gxObjectWithProperties* owner = GetOwnerObject();
    gxPropertyGrid* grid = owner ? owner->GetPropertyGrid() : nullptr;
    if (!grid)
        return;
    gxObjectList shown;
    grid->GetSelectedObjects(&shown);
    if (shown.size() != 1 || shown.front() != owner)
        return;
    // Without such a row nothing is shown now; the text stays in m_version for the next time the
    // rows are built.
    if (wxPGProperty* row = grid->GetProperty(VersionRowName()))
        row->SetValue(m_version);
}

bool krSlaveNodeProperty::GetStatusColour(wxColour& colour) const
{
    // On false the colour is left untouched, so callers have to test the answer before using it.
    if (!m_unit || m_unit->IsBuiltIn())
        return false;
    if (m_unit->GetStatus() == krITEM_LOADED)
        colour = kLoadedColour;
    else if (m_unit->GetStatus() == krITEM_LOST)
        colour = kLostColour;
    else
        return false;
    return true;
}

wxPGProperty* krSlaveNodeProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    auto* version = new wxStringProperty(_("Software Version"), VersionRowName(), m_version);
    wxPGProperty* last = grid ? grid->Append(version) : version;
    last->Enable(false);
    wxColour colour;
    const bool coloured = GetStatusColour(colour);
    if (m_unit && m_unit->IsBuiltIn())
        last->Hide(true);
    else if (coloured)
        last->SetBackgroundColour(colour);
    if (!grid)
        return last;
    for (int i = 0; i < m_portCount; ++i)
        if (krBasePortProperty* port = GetPort(i))
        {
            wxPGProperty* row = port->AddPropertyToPropertyGrid(grid);
            if (!row)
                continue;
            port->SetGridRow(row);
            if (coloured)
                row->SetBackgroundColour(colour);
            last = row;
        }
    return last;
}

bool krSlaveNodeProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* previous)
{
    if (!row)
        return false;
    // A child row "<category>Port 3.Mode" is cut to "<category>Port 3", then to "Port 3", which
    // matches the port at index 2. The test for a dot is needed because BeforeLast answers an
    // empty string without one, while BeforeFirst answers the whole string.
    wxString name = row->GetName();
    if (name.Contains("."))
        name = name.BeforeLast('.');
    const wxString& category = GetCategory();
    if (!GetXmlName(name).StartsWith(category))
        return false;
    const wxString portLabel = name.Mid(category.length()).BeforeFirst('.');
    for (int i = 0; i < m_portCount; ++i)
        if (krBasePortProperty* port = GetPort(i); port && port->GetLabel() == portLabel)
        {
            // Recorded before the port handles the edit, so it is set even when the port answers
            // false.
            m_editedPort = i;
            return port->UpdatePropertyValue(row, previous);
        }
    return false;
}
