/*
 * Builds the property set of a QN switch configured by TLV and keeps its network ports in step
 * with the two slave-port settings. The constructor lays out the categories and settings;
 * AddRackPorts or AddSwitchPorts then fills the port table, and until that has happened look-ups
 * answer null or empty and both settings offer None alone. A change of either setting, or a show
 * file load, leads to CheckSlavePorts, which derives the link marks of all ports anew. Menus, port
 * texts and drawing combine the switch's own ports with what the unit base class supplies.
 */
#include "krZYRSwitchQNV2Base.h"

#include "KorvidObjects/krClickRegion.h"
#include "Object/gxEvents.h"

#include <wx/menu.h>

#include <algorithm>

// Names krZYRNodeV3 as the base because krZYRSwitchQNUnits, which lies between, has no class
// record to refer to.
wxIMPLEMENT_DYNAMIC_CLASS(krZYRSwitchQNV2Base, krZYRNodeV3);

namespace
{
// The switch ports X1 and X2 at the end of the table never link to slave units.
constexpr int kUplinkPorts = 2;
// The category counter before the category of unit slot 0 is added.
constexpr int kFirstUnitCategoryCount = 201;
// The "Port" category: hidden, not in the show file, its properties write no TLV item.
constexpr int kPortCategoryFlags = gxPROP_HIDDEN | gxPROP_NO_XML | gxPROP_NO_TLV;

wxPGChoices NoneChoice()
{
    wxPGChoices choices;
    // Ports are numbered from 1 in these settings, which leaves 0 free for None.
    choices.Add("None", 0);
    return choices;
}
} // namespace

krZYRSwitchQNV2Base::krZYRSwitchQNV2Base()
{
    SetMacroMask(0);
    SetRdmCapable(true);
    m_id.SetFlags(gxPROP_COLUMN);
    m_portCategory.SetFlags(kPortCategoryFlags);

    m_serialNumber.Init(this, "Serial Number", wxPG_LABEL, gxPROP_READONLY, 0);
    AddPropertyToCategory(&m_serialNumber, m_nodeInformation.GetName());

    m_networkCategory.Init(this, "Network");
    AddProperty(&m_networkCategory);
    m_ipDynamicMode.Init(this, "IP Dynamic Mode", wxPG_LABEL, gxPROP_READONLY, false);
    AddProperty(&m_ipDynamicMode);
    // The address text is already among the properties, so it is taken out and added again to
    // stand in the Network category after the dynamic mode.
    RemoveProperty(&m_ipAddressText);
    m_ipAddressText.Init(this, "IP Address", wxPG_LABEL, gxPROP_READONLY, wxEmptyString);
    AddProperty(&m_ipAddressText);
    m_subnetMask.Init(this, "Subnet Mask", wxPG_LABEL, gxPROP_READONLY, wxEmptyString);
    AddProperty(&m_subnetMask);
    m_gateway.Init(this, "Gateway", wxPG_LABEL, gxPROP_READONLY, wxEmptyString);
    AddProperty(&m_gateway);

    m_settingsCategory.Init(this, "Settings");
    AddProperty(&m_settingsCategory);
    m_udpControlPort.Init(this, "UDP Control Port", wxPG_LABEL, 0, 0);
    AddProperty(&m_udpControlPort);
    m_controlVlan.Init(this, "Control VLAN", wxPG_LABEL, gxPROP_READONLY, 1);
    AddProperty(&m_controlVlan);
    // Both slave-port settings start with None alone; FillSlavePortChoices adds the ports once the
    // table is filled.
    m_primarySlavePort.Init(this, "Primary Slave Port", NoneChoice(), wxPG_LABEL, gxPROP_TELL_OWNER,
                            0);
    AddProperty(&m_primarySlavePort);
    m_backupSlavePort.Init(this, "Backup Slave Port", NoneChoice(), wxPG_LABEL, gxPROP_TELL_OWNER,
                           0);
    AddProperty(&m_backupSlavePort);
    m_portMirror.Init(this, "Port Mirror", "Port Mirror", 0);
    AddProperty(&m_portMirror);

    m_networkPortsCategory.Init(this, "Network Ports");
    AddProperty(&m_networkPortsCategory);

    EnablePortLEDs(true);
    EnableSerialLEDs(true);
    m_backlightIntensity.SetNumericTlv(true);
    m_ledsIntensity.SetNumericTlv(true);
    // The flag is added to those already set, so the other flags of these properties survive.
    for (gxProperty* untold :
         {static_cast<gxProperty*>(&m_ipAddressText), static_cast<gxProperty*>(&m_description),
          static_cast<gxProperty*>(&m_note)})
        untold->SetFlags(untold->GetFlags() | gxPROP_NO_TLV);
    // The software version and the node generation are the device's own: a verify takes them
    // from the device and no record writes them.
    for (gxProperty* reported : {static_cast<gxProperty*>(&m_softwareVersion),
                                 static_cast<gxProperty*>(&m_nodeGeneration)})
        reported->SetFlags(reported->GetFlags() | gxPROP_READONLY | gxPROP_NO_XML | gxPROP_NO_TLV);
    SetPortStatusFeedback(true);
}

krZYRSwitchQNV2Base::~krZYRSwitchQNV2Base()
{
    // The units are deleted here, while the base-class arrays and property list that refer to them
    // still exist.
    RemoveAllSlaves();
}

void krZYRSwitchQNV2Base::PrepareSlaveCategory(int slot)
{
    // Slot 0 gets 201 and slot 1 gets 202, so the number follows from the slot alone and not from
    // how many categories were added before.
    SetCategoryCount(kFirstUnitCategoryCount + slot);
}

void krZYRSwitchQNV2Base::LoadExtraXmlInformation(wxXmlNode* element)
{
    krZYRSwitchQNUnits::LoadExtraXmlInformation(element);
    // Runs after the units are loaded and sets the link marks from the settings as they then
    // stand.
    CheckSlavePorts();
}

void krZYRSwitchQNV2Base::AddRackPorts(int frontPorts, int rearPorts, int lastOption02Port)
{
    wxArrayString labels;
    std::vector<int> options;
    for (int i = 1; i <= frontPorts; ++i)
        labels.Add(wxString::Format("Front Port %d", i));
    // Rear ports go on counting after the front ones: with 4 and 4 they are "Rear Port 5" to "Rear
    // Port 8".
    for (int i = frontPorts + 1; i <= frontPorts + rearPorts; ++i)
        labels.Add(wxString::Format("Rear Port %d", i));
    // The limit is compared with the index from 0, and odd indexes are the even-numbered ports: a
    // limit of 3 marks indexes 1 and 3, that is ports 2 and 4. A limit of 0 marks none.
    for (int i = 0; i < frontPorts + rearPorts; ++i)
        options.push_back(i % 2 == 1 && i <= lastOption02Port ? krSwitchQNV2PortProperty::kOption02
                                                              : 0);
    for (const char* uplink : {"X1", "X2"})
    {
        labels.Add(uplink);
        options.push_back(krSwitchQNV2PortProperty::k25GBit);
    }
    AddSwitchPorts(labels, options);
}

void krZYRSwitchQNV2Base::AddSwitchPorts(const wxArrayString& labels,
                                         const std::vector<int>& options)
{
    // Labels past the size of the fixed table are dropped.
    m_switchPortCount = std::min(static_cast<int>(labels.size()), kMaxSwitchPorts);
    for (int i = 0; i < m_switchPortCount; ++i)
    {
        krSwitchQNV2PortProperty& port = m_switchPorts[static_cast<size_t>(i)];
        // A list of options shorter than the labels is allowed; the remaining ports get 0.
        const int portOptions =
            i < static_cast<int>(options.size()) ? options[static_cast<size_t>(i)] : 0;
        port.Init(this, labels[static_cast<size_t>(i)], portOptions, gxPROP_TELL_OWNER, labels);
        AddPropertyToCategory(&port, m_networkPortsCategory.GetName());
        port.SetPortIndex(i);
    }
    // Has to follow the loop, because the choices for the slave ports are made from the final port
    // count.
    FillPortList(wxEmptyString);
    m_portMirror.SetParentSwitch(this);
}

krSwitchQNV2PortProperty* krZYRSwitchQNV2Base::GetSwitchPort(int index)
{
    if (index < 0 || index >= m_switchPortCount)
        return nullptr;
    return &m_switchPorts[static_cast<size_t>(index)];
}

int krZYRSwitchQNV2Base::GetPortStatus(int index)
{
    // Checked against the table size, not the number of ports in use.
    if (index < 0 || index >= kMaxSwitchPorts)
        return 0;
    return m_linkStates[static_cast<size_t>(index)];
}

wxString krZYRSwitchQNV2Base::GetMonitorPortLabel(int index) const
{
    if (index < 0 || index >= m_switchPortCount)
        return wxEmptyString;
    return m_switchPorts[static_cast<size_t>(index)].GetLabel();
}

void krZYRSwitchQNV2Base::FillPortList(const wxString&)
{
    RefillDMXPortList();
    // The caller's argument is ignored; the base is always given the Network Ports category.
    krZYRNodeV3::FillPortList(m_networkPortsCategory.GetName());
    FillSlavePortChoices();
}

void krZYRSwitchQNV2Base::FillSlavePortChoices()
{
    wxPGChoices choices = NoneChoice();
    // Stops short of X1 and X2: a table of ten ports offers "Port 1" to "Port 8". With an empty
    // table the loop does not run and None remains.
    for (int k = 1; k <= m_switchPortCount - kUplinkPorts; ++k)
        choices.Add(wxString::Format("Port %d", k), k);
    RebuildChoices(m_primarySlavePort, choices);
    RebuildChoices(m_backupSlavePort, choices);
}

void krZYRSwitchQNV2Base::RebuildChoices(gxEnumProperty& setting, const wxPGChoices& choices)
{
    // Init renames the setting after its label; its name in the category must stay.
    const wxString name = setting.GetName();
    // Passes the present label, flags and value back in, so the user's choice survives the new
    // list.
    setting.Init(this, setting.GetLabel(), choices, wxPG_LABEL, setting.GetFlags(),
                 setting.GetValue());
    setting.SetName(name);
}

void krZYRSwitchQNV2Base::PropertyChanged(const wxString& name)
{
    // One setting can force the other back to None, so a change of either leads to the same full
    // check. The base is told about the change in any case.
    if (name == m_primarySlavePort.GetName() || name == m_backupSlavePort.GetName())
    {
        CheckSlavePorts();
        Notify(gxEVT_OBJECT_CHANGED);
    }
    krZYRNodeV3::PropertyChanged(name);
}

void krZYRSwitchQNV2Base::CheckSlavePorts()
{
    // Old links are reset first; otherwise a port no longer chosen would keep its mark.
    for (int i = 0; i < m_switchPortCount; ++i)
        if (m_switchPorts[static_cast<size_t>(i)].IsSlaveLink())
            m_switchPorts[static_cast<size_t>(i)].SetDefault();
    // The primary port wins: with both at 3 the backup goes back to None. Two settings at None
    // match as well, which changes nothing.
    if (m_backupSlavePort.GetValue() == m_primarySlavePort.GetValue())
        m_backupSlavePort.SetValue(0);
    Notify(gxEVT_OBJECT_CHANGED);
    // Setting 3 is index 2 of the table. None gives index -1, for which GetSwitchPort returns
    // null, so no port is marked. The argument tells the primary link (true) from the backup
    // (false).
    if (krSwitchQNV2PortProperty* main = GetSwitchPort(m_primarySlavePort.GetValue() - 1))
        main->SetSlaveLink(true);
    if (krSwitchQNV2PortProperty* backup = GetSwitchPort(m_backupSlavePort.GetValue() - 1))
        backup->SetSlaveLink(false);
}

void krZYRSwitchQNV2Base::DrawNodeAddOns(wxGraphicsContext* context, float scale,
                                         krClickRegion* region, wxFont font, bool foreground)
{
    if (!context || !region || region->kind != krREGION_SWITCH_PORT)
        return;
    // Gives null for a region without a port as well as for one with another kind of port.
    auto* port = wxDynamicCast(region->port, krSwitchQNV2PortProperty);
    if (!port)
        return;
    if (foreground)
        DrawPortLinkSpeed(context, scale, *region, font, port->GetCurrentLinkSpeed());
    else
        DrawPortStatusLED(context, scale, *region, port->GetStatusLEDColour());
}

wxArrayString krZYRSwitchQNV2Base::GetPortStrings()
{
    wxArrayString lines;
    for (int i = 0; i < m_switchPortCount; ++i)
        lines.Add(PortLine(m_switchPorts[static_cast<size_t>(i)]));
    AppendUnitPortStrings(lines);
    return lines;
}

void krZYRSwitchQNV2Base::AppendContextMenu(wxMenu* menu)
{
    // Puts the menu together itself instead of calling the direct base, so that "TLV Test" comes
    // before the node's entries and the removal entry appears once.
    AppendRemoveLastSlave(menu);
    menu->Append(kTlvTestId, "TLV Test", "Test");
    krZYRNodeV3::AppendContextMenu(menu);
}

void krZYRSwitchQNV2Base::OnContextResult(wxCommandEvent& event, wxWindow* window)
{
    // Must be caught before the base class sees it: that one takes any number above
    // kRemoveLastSlaveId for a port view and would turn 6112 into view 6111.
    if (event.GetId() == kTlvTestId)
    {
        Read();
        return;
    }
    krZYRSwitchQNUnits::OnContextResult(event, window);
}
