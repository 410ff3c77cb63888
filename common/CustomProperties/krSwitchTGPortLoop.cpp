/*
 * Changes a port's mode and loop partner and brings the other ports of the switch into line.
 * ConfigureLoopPartner first decides on the warning and on two steps, releasing the old partner
 * and binding the new one, and touches no port until the user has agreed. Binding calls
 * SetToPartner on the other port, which releases any partner of its own but never binds back, so
 * the calls cannot circle.
 */
#include "krSwitchTGPortProperty.h"

#include "PropertyGridBaseClasses/gxPropertyGrid.h"

#include <wx/msgdlg.h>

#include <utility>

namespace
{
bool AskWithMessageBox(wxWindow* parent, const wxString& text)
{
    wxMessageDialog box(parent, text, "Warning", wxOK | wxCANCEL | wxICON_WARNING);
    return box.ShowModal() == wxID_OK;
}

krSwitchTGPortProperty::WarningAsker& Asker()
{
    // Created on first use, so it holds the default asker however early it is called.
    static krSwitchTGPortProperty::WarningAsker asker = AskWithMessageBox;
    return asker;
}
} // namespace

void krSwitchTGPortProperty::SetWarningAsker(WarningAsker asker)
{
    Asker() = asker ? std::move(asker) : WarningAsker(AskWithMessageBox);
}

bool krSwitchTGPortProperty::ConfirmWarning(const wxString& text)
{
    gxObjectWithProperties* owner = GetOwnerObject();
    wxWindow* parent = owner ? owner->GetPropertyGrid() : nullptr;
    return Asker()(parent, text);
}

bool krSwitchTGPortProperty::ConfigureLoopPartner(int newMode, int newPartner, bool ask)
{
    const int own = GetPortIndex();
    // A port cannot be its own partner: on port index 2, choosing 2 gives -1, as does any index
    // without a label.
    const int partner = newPartner == own ? -1 : ValidPartner(newPartner);
    const wxString toTrunk = "This will change the Loop Partner Port to Trunk, Loop Partner '";
    const wxString andNormal = "' and it's current partner to Normal\n";
    wxString warning;
    bool release = false;
    bool bind = false;
    if (newMode == m_mode)
    {
        // Example: port 0 is paired with 1 and now picks 3. Port 1 is released to Normal, then
        // port 3 is bound to 0.
        if (newMode == TrunkLoop && partner != m_loopPartner)
        {
            if (m_loopPartner == -1)
                warning = toTrunk + PortLabel(partner) + andNormal;
            else if (partner == -1)
                warning = "This will change the current Loop Partner to Normal\n";
            release = true;
            bind = true;
        }
    }
    else if (newMode == TrunkLoop)
    {
        if (partner != -1)
            warning = toTrunk + PortLabel(own) + andNormal;
        // Also set when there is no partner; Partner(-1) is null, so nothing is bound then.
        bind = true;
    }
    else if (m_mode == TrunkLoop)
    {
        if (m_loopPartner != -1)
            warning = "This will also change the current Loop Partner to Normal\n";
        release = true;
    }
    if (!warning.empty() && !m_noVLAN)
        warning += ", VLAN: 1";
    if (!warning.empty() && ask && !ConfirmWarning(warning))
        return false;

    // Must come before m_loopPartner is overwritten, as ReleasePartner finds the old partner
    // through it.
    if (release)
        ReleasePartner();
    // Only a port in Trunk/Loop has a partner.
    m_loopPartner = newMode == TrunkLoop ? partner : -1;
    m_mode = newMode;
    if (bind)
        if (krSwitchTGPortProperty* bound = Partner(partner))
            bound->SetToPartner(own);
    NotifyOwner();
    return true;
}

void krSwitchTGPortProperty::SetToPartner(int index)
{
    // If port 3 is paired with 5 and port 0 binds it, 5 goes back to Normal. When the port already
    // names index, releasing would reset the very port that is binding it.
    if (m_mode == TrunkLoop && m_loopPartner != index)
        ReleasePartner();
    m_mode = TrunkLoop;
    m_loopPartner = ValidPartner(index);
    NotifyOwner();
}

void krSwitchTGPortProperty::ReleasePartner()
{
    krSwitchTGPortProperty* old = Partner(m_loopPartner);
    if (!old)
        return;
    old->SetToNormal();
    // Its colour in the views is that of VLAN 1 now.
    old->SetSelectedVlan(static_cast<gxObjectWithPropertiesPool*>(nullptr));
}

void krSwitchTGPortProperty::SetToNormal()
{
    m_mode = Normal;
    m_loopPartner = -1;
    m_vlan = 1;
}
