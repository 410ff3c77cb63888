/*
 * Builds a node's context menu, carries out the chosen command and supplies the port lines for
 * printing. The menu grows in stages: the base class's entries, those of a selected node, those of
 * an online one, and a submenu with one entry per port. A port's command id is krID_VIEW_PORT plus
 * its list position, and the handler subtracts that base again to get the port number. Several
 * commands go through the global service objects and do nothing while these are null.
 */
#include "krZYRNode.h"

#include "CustomProperties/krBasePortProperty.h"
#include "krUniverseServices.h"
#include "Print/gxPoolPrint.h"

#include <wx/intl.h>
#include <wx/menu.h>

namespace
{
// The texts stay untranslated here, as wxTRANSLATE only marks them for the catalog. AppendEntries
// looks them up each time a menu is built.
struct MenuEntry
{
    int id;
    const char* label;
    const char* help;
};

// The commands of a selected node, and those it adds while online.
const MenuEntry kSelectedEntries[] = {
    {krID_REPLACE_NODE, wxTRANSLATE("Replace Node"),
     wxTRANSLATE("Replace this node with a different type")},
    {krID_SAVE_TEMPLATE, wxTRANSLATE("Save Template"),
     wxTRANSLATE("Save a template with the settings of this node")},
    {krID_LOAD_TEMPLATE, wxTRANSLATE("Load Template"),
     wxTRANSLATE("Load the settings of this node from a template")},
    {krID_DUPLICATE, wxTRANSLATE("Duplicate"), wxTRANSLATE("Duplicate this node")},
    {krID_PARTIALLY_SAVE, wxTRANSLATE("Partially Save"),
     wxTRANSLATE("Save the configuration of the selected nodes in a partially file")},
    {krID_DISABLE_RDM, wxTRANSLATE("Disable RDM Communication"),
     wxTRANSLATE("Stops the RDM communication for all the ports")},
};

const MenuEntry kOnlineEntries[] = {
    {krID_UPDATE_SETTINGS, wxTRANSLATE("Update Settings"),
     wxTRANSLATE("Update this item with the latest settings")},
    {krID_SET_IP_ADDRESS, wxTRANSLATE("Set IP Address"),
     wxTRANSLATE("Change the IP Address, Subnet and Gateway of the selected nodes")},
    {krID_UPDATE_FIRMWARE, wxTRANSLATE("Update Firmware"),
     wxTRANSLATE("Update the firmware of the selected nodes")},
};

// Taking the array by reference makes its length part of the type, so a new table row reaches the
// menu without a count to adjust.
template <size_t N>
void AppendEntries(wxMenu* menu, const MenuEntry (&entries)[N])
{
    for (const MenuEntry& entry : entries)
        menu->Append(entry.id, wxGetTranslation(entry.label), wxGetTranslation(entry.help));
}
} // namespace

wxArrayString krZYRNode::GetPortStrings()
{
    wxArrayString lines;
    for (krBasePortProperty* port : *GetDMXPortList())
    {
        // With an alias the line reads "label (alias): value", without one "label: value".
        wxString line = port->GetLabel();
        const wxString alias = port->GetPortAlias();
        if (!alias.empty())
            line += " (" + alias + ")";
        lines.Add(line + ": " + port->GetExtendedValueString(nullptr));
    }
    return lines;
}

wxString krZYRNode::GetPrintText()
{
    wxString text = krNetworkItem::GetPrintText();
    // The lines are escaped because they go between HTML tags, where a "<" or "&" in an alias
    // would be read as markup.
    for (const wxString& line : GetPortStrings())
        text += "<tr><td></td><td>" + gxPoolPrint::EscapeHtml(line) + "</td></tr>\n";
    return text;
}

void krZYRNode::AppendContextMenu(wxMenu* menu)
{
    krNetworkItem::AppendContextMenu(menu);
    if (!IsSelected())
        return;
    AppendEntries(menu, kSelectedEntries);
    // Relies on the order of the status values: a status below krITEM_ONLINE counts as not online.
    if (GetStatus() < krITEM_ONLINE)
        return;
    AppendEntries(menu, kOnlineEntries);
    if (!HasViewOutput())
        return;
    // The parent menu owns the submenu once it is appended, so it is not deleted here.
    auto* ports = new wxMenu;
    AppendViewOutputMenu(ports, krID_VIEW_PORT);
    menu->AppendSubMenu(ports, _("View Output"));
}

// Returns the first unused id, from which a caller can go on numbering. With firstId 100 the third
// port gets id 102 and the label "View Port 3". A port that cannot be taken over is greyed rather
// than left out, which keeps id and position in step.
int krZYRNode::AppendViewOutputMenu(wxMenu* menu, int firstId)
{
    int id = firstId;
    for (krBasePortProperty* port : *GetDMXPortList())
    {
        const wxString label = wxString::Format(_("View Port %d"), id - firstId + 1);
        menu->Append(id, label, _("View the values currently comming out this port"))
            ->Enable(port->CanTakeOver());
        ++id;
    }
    return id;
}

void krZYRNode::OnContextResult(wxCommandEvent& event, wxWindow* window)
{
    const int id = event.GetId();
    // Ids from krID_VIEW_PORT upwards are all taken as ports, so the ids handled in the switch
    // must lie below it.
    if (id >= krID_VIEW_PORT)
    {
        ViewOutput(id - krID_VIEW_PORT, window);
        return;
    }
    krNodeServices* services = g_NodeServices;
    switch (id)
    {
    case krID_UPDATE_SETTINGS:
        // True first queues every property of the node that is not a category, so the run is not
        // limited to changed ones.
        Program(true);
        break;
    case krID_REPLACE_NODE:
        ReplaceNode(window);
        break;
    case krID_SAVE_TEMPLATE:
        SaveTemplate(window);
        break;
    case krID_LOAD_TEMPLATE:
        LoadTemplate(window);
        break;
    case krID_DUPLICATE:
        Duplicate();
        break;
    case krID_PARTIALLY_SAVE:
        if (services)
            services->PartiallySave();
        break;
    case krID_DISABLE_RDM:
        if (services)
            services->DisableRDMCommunication();
        break;
    case krID_SET_IP_ADDRESS:
        if (services)
            services->ConfigureIp();
        break;
    case krID_UPDATE_FIRMWARE:
        if (services)
            services->UpdateFirmware();
        break;
    default:
        // The base class put its own entries into the same menu, so ids not handled here are
        // passed on to it.
        krNetworkItem::OnContextResult(event, window);
        break;
    }
}

void krZYRNode::ViewOutput(int portNumber, wxWindow* window)
{
    krBasePortProperty* port = GetPortForAbsoluteNr(portNumber);
    if (!port || !g_UniverseServices || !g_NodeServices)
        return;
    // Without a tab panel the services open the monitor elsewhere.
    krTabPanel* panel = g_UniverseServices->FindTabPanelAbove(window);
    const wxString title =
        "View " + m_name.GetValue() + wxString::Format(", Port %d", portNumber + 1);
    // The flag is cleared only by the monitor closing: without a monitor it would never be.
    if (g_NodeServices->AddViewOutputTab(panel, port->GetViewOutputUniverse(), title, this,
                                         portNumber, krTAB_APPEND))
        ViewOutputStarted(portNumber);
}

void krZYRNode::Activate()
{
    // The tab needs both services and a main tab panel; if one of them is missing, activating the
    // node does nothing.
    if (!g_UniverseServices || !g_NodeServices)
        return;
    if (krTabPanel* panel = g_UniverseServices->GetMainTabPanel())
        g_NodeServices->AddNodeViewTab(panel, this, GetNameAndIPAddress(), krTAB_FLEX);
}
