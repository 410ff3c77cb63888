/*
 * Gives a managed switch port its grid behaviour, its link to a VLAN and its display helpers. The
 * port stores its VLAN as a number; the matching object is looked up in a pool when needed, and
 * the owner is subscribed to it through m_subscription. Grid edits arrive in UpdatePropertyValue,
 * which sorts them by depth, while a button press arrives in OnEvent and opens the Art-Net filter
 * editor.
 */
#include "krManagedSwitchPortProperty.h"

#include "KorvidObjects/NetworkItems/krSwitchLinkLog.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNodeServices.h"
#include "KorvidObjects/krVLAN.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "krPortGridRows.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>

#include <cstdio>

namespace
{
const char* const kVLANFilter = "GenericDescription==VLAN";
} // namespace

krManagedSwitchPortProperty::krManagedSwitchPortProperty(gxObjectWithProperties* owner)
    : krBasePortProperty(owner, false, -1)
{
}

krManagedSwitchPortProperty::~krManagedSwitchPortProperty() = default;

wxArrayString krManagedSwitchPortProperty::NumberedPortNames(int count)
{
    wxArrayString names;
    for (int i = 1; i <= count; ++i)
        names.Add(wxString::Format("Port %d", i));
    return names;
}

// Port indexes start at 1 and the names at 0, so index 1 takes the first name. An index outside
// the list gives the placeholder text.
wxString krManagedSwitchPortProperty::GetLagName() const
{
    const int number = GetPortIndex();
    if (number >= 1 && number <= static_cast<int>(m_portNames.size()))
        return "Link Aggregation, bond with " + m_portNames[static_cast<size_t>(number - 1)];
    return "LAG -X-";
}

// Gives 0 when the owner is not a krManagedSwitchPortOwner.
int krManagedSwitchPortProperty::GetCurrentLinkSpeed()
{
    auto* owner = dynamic_cast<krManagedSwitchPortOwner*>(GetOwner());
    return owner ? krSwitchLinkLog::LinkSpeed(owner->GetPortStatus(GetPortIndex())) : 0;
}

// Trunk ports are white and ports in neither mode black. The caller supplies both mode numbers;
// black is also handed to ColourOfNumber as its fallback.
wxColour krManagedSwitchPortProperty::StatusLEDColour(int trunkMode, int vlanMode) const
{
    if (m_mode == trunkMode)
        return *wxWHITE;
    if (m_mode != vlanMode)
        return *wxBLACK;
    return krVLAN::ColourOfNumber(m_vlan, *wxBLACK);
}

void krManagedSwitchPortProperty::NotifyOwner()
{
    if (gxObjectWithProperties* owner = GetOwnerObject())
        owner->Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

void krManagedSwitchPortProperty::SetSelectedVlan(gxObjectWithPropertiesPool* vlans)
{
    // The old subscription goes first, so a port that no longer holds a VLAN ends up following
    // none.
    m_subscription.Leave();
    if (!HoldsVLAN())
        return;
    // This local pool receives the filter result and has to live until GetVLAN has searched it,
    // hence its declaration outside the if.
    gxObjectWithPropertiesPool found;
    if (!vlans && g_Pool)
        vlans = g_Pool->GetFilteredPool(&found, kVLANFilter);
    SetSelectedVlan(GetVLAN(vlans));
}

void krManagedSwitchPortProperty::SetSelectedVlan(krVLAN* vlan)
{
    gxObjectWithProperties* owner = GetOwnerObject();
    // All three are needed: a VLAN to follow, an owner to subscribe, and a mode that holds a VLAN.
    if (vlan && owner && HoldsVLAN())
        m_subscription.Follow(vlan, owner);
}

krVLAN* krManagedSwitchPortProperty::GetVLAN(gxObjectWithPropertiesPool* vlans) const
{
    return krVLAN::FindByNumber(vlans, m_vlan);
}

int krManagedSwitchPortProperty::GetColorDistance(const wxColour& a, const wxColour& b)
{
    return krVLAN::ColourDistance(a, b);
}

void krManagedSwitchPortProperty::FillVLANObjects()
{
    // Cleared before the pool is tested, so without a pool the list is empty rather than left over
    // from an earlier call.
    m_vlanObjects.clear();
    if (!g_Pool)
        return;
    gxObjectWithPropertiesPool found;
    g_Pool->GetFilteredPool(&found, kVLANFilter);
    for (gxObjectWithProperties* object : found)
        if (auto* vlan = dynamic_cast<krVLAN*>(object))
            m_vlanObjects.push_back(vlan);
}

wxString krManagedSwitchPortProperty::RowLabel() const
{
    return krPortRowLabel(GetLabel(), m_alias);
}

wxPGProperty* krManagedSwitchPortProperty::MakeVLANRow()
{
    // The list is refilled for every row built, so the choices match the VLANs now in the pool.
    // Each choice shows the name and carries the number as its value, which VLANOfRow relies on.
    FillVLANObjects();
    wxPGChoices choices;
    for (const krVLAN* vlan : m_vlanObjects)
        choices.Add(vlan->GetName(), static_cast<int>(vlan->GetNumber()));
    auto* row = new wxEditEnumProperty("VLAN", "VLAN", choices);
    row->SetHelpString(_("Setup the VLAN"));
    return row;
}

// Names are matched before the text is read as a number. A VLAN numbered 5 and named "10 Lights"
// therefore gives 5, not 10; text that matches no name goes to gxLeadingInt.
int krManagedSwitchPortProperty::VLANOfRow(const wxPGProperty* row)
{
    const wxString text = row->GetValueAsString();
    const wxPGChoices& choices = row->GetChoices();
    for (unsigned int i = 0; i < choices.GetCount(); ++i)
        if (choices.GetLabel(i) == text)
            return choices.GetValue(i);
    return gxLeadingInt(text);
}

bool krManagedSwitchPortProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    const wxArrayString parts = RowNameParts(row);
    if (parts.empty())
        return false;
    // One name part is the port row with shortcut text, two a direct sub-row, three a row inside a
    // group. In the last case the port row is two levels up, and it is refreshed only if
    // ApplyGroupEdit accepts the edit.
    if (parts.size() == 1)
    {
        SetPortFromString(row->GetValueAsString());
        SetDisplayedProperties(row);
        krShowPortRow(row, RowLabel(), GetValueString());
    }
    else if (parts.size() == 2)
    {
        ApplyRowEdit(row, parts[1]);
        SetDisplayedProperties(row->GetParent());
    }
    else if (parts.size() == 3 && ApplyGroupEdit(row, parts[1], parts[2]))
        SetDisplayedProperties(row->GetParent()->GetParent());
    return false;
}

bool krManagedSwitchPortProperty::OnEvent(wxPropertyGrid* grid, wxWindow* /*window*/,
                                          wxEvent& /*event*/)
{
    gxObjectWithProperties* owner = GetOwnerObject();
    if (owner && owner->GetUndoController())
    {
        // The snapshot must be taken before the editor opens, because the editor gets a pointer to
        // m_filterUniverses and can change it in place.
        owner->GetUndoController()->AddNewUndoMark();
        owner->GetUndoController()->AddUndoProperty(this, GetPropertyUndoStruct());
    }
    if (g_NodeServices)
        g_NodeServices->EditSwitchPortArtNetFilter(grid, &m_filterUniverses, _("Art-Net Filter"));
    if (owner)
        owner->PropertyChanged(GetName());
    return true;
}

void krManagedSwitchPortProperty::DeleteUndoProperty(void* snapshot)
{
    std::fputs("Delete Undo Property\n", stdout);
    krBasePortProperty::DeleteUndoProperty(snapshot);
}
