#pragma once

#include "krZYRSwitchQNUnits.h"

#include "CustomProperties/krSwitchMonitorProperty.h"
#include "CustomProperties/krSwitchQNV2PortProperty.h"
#include "PropertyGridBaseClasses/gxBoolProperty.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxEnumProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <array>
#include <cstdint>
#include <vector>

class wxMenu;

// The QN switches of the second firmware generation. Their whole configuration travels as one
// TLV record (00 C0 request and reply, 00 C1 program) that the object framework writes and
// reads from the switch's own categories and properties: the order in which the constructor
// adds them is the record's layout, so it must not change. The models bind their Ethernet
// ports with AddSwitchPorts. Slave units are attached by the creation wizard and from the show
// file only; their categories are the record's items 202 to 216, which carry nothing.
// User-interface thread, except what the take-over worker reads under the network-item
// list's mutex (GetSlaveCount, GetSlavePort, GetDMXPortList).
class krZYRSwitchQNV2Base : public krZYRSwitchQNUnits,
                            public krSwitchQNV2PortOwner,
                            public krSwitchMonitorOwner
{
    wxDECLARE_DYNAMIC_CLASS(krZYRSwitchQNV2Base);

public:
    static constexpr int kMaxSwitchPorts = 18;
    // The largest TLV record the switch takes.
    static constexpr uint32_t kRecordLimit = 1200;
    static constexpr uint8_t kOpProgramTlv = 0xC1;
    krZYRSwitchQNV2Base();
    ~krZYRSwitchQNV2Base() override;

    // Read and verify send the TLV request; a switch outside every local subnet is asked at
    // its next status update instead. Nothing is verified while the switch is programmed.
    void Read() override;
    void Verify() override;
    // One TLV record with the queued properties; the run ends on the switch's 00 C1 answer.
    void Program(bool all) override;
    void ExecuteNextProgramStep() override;
    void ProgramDone() override;
    // The engine's end of a verify, then the units' labels and the switch's status.
    void VerifyDone(bool equal, bool firmwareHint) override;
    void Lost() override;
    bool IsProgramming() const { return m_programming && GetOperation() == krZYR_OP_PROGRAM; }

    // The read request (00 C0) and the program packet (00 C1) around a record.
    std::vector<uint8_t> BuildRequest();
    // Empty when the record does not fit kRecordLimit.
    std::vector<uint8_t> BuildProgramPacket(gxPropertyList* listed);

    // The Ethernet ports: the engine's port table, "Network Ports".
    krSwitchQNV2PortProperty* GetSwitchPort(int index);
    int GetSwitchPortCount() const { return m_switchPortCount; }
    // The units' ports into the DMX port list, the Ethernet ports into the port table, and the
    // slave-port choices; the category is not used.
    void FillPortList(const wxString& category) override;

    // krSwitchQNV2PortOwner: the family takes no link states from poll replies.
    int GetPortStatus(int index) override;
    int GetControlVLAN() override { return static_cast<int>(m_controlVlan.GetValue()); }
    // krSwitchMonitorOwner.
    int GetMonitorPortCount() const override { return m_switchPortCount; }
    wxString GetMonitorPortLabel(int index) const override;

    // Slave links: the two settings decide which ports link to the slave units.
    void PropertyChanged(const wxString& name) override;
    void CheckSlavePorts();

    // "label: summary" of each Ethernet port, then "- Unit A -" and the unit's lines for each
    // unit.
    wxArrayString GetPortStrings() override;
    // The link speed or status-LED mark of a switch port region.
    void DrawNodeAddOns(wxGraphicsContext* context, float scale, krClickRegion* region, wxFont font,
                        bool foreground) override;
    // This family has no plan-view details.
    void DrawObjectDetails(wxGraphicsContext* context, float scale, int details) override {}
    // "Remove Last Slave Unit" when a unit can be removed, then always "TLV Test".
    void AppendContextMenu(wxMenu* menu) override;
    void OnContextResult(wxCommandEvent& event, wxWindow* window) override;
    // The units, then the slave-link marks from the two settings, whether or not every unit
    // element could be loaded.
    void LoadExtraXmlInformation(wxXmlNode* element) override;

    gxUIntProperty& ControlVlanProperty() { return m_controlVlan; }
    gxUIntProperty& SerialNumberProperty() { return m_serialNumber; }
    gxUIntProperty& UdpControlPortProperty() { return m_udpControlPort; }
    gxEnumProperty& PrimarySlavePortProperty() { return m_primarySlavePort; }
    gxEnumProperty& BackupSlavePortProperty() { return m_backupSlavePort; }
    gxBoolProperty& IpDynamicModeProperty() { return m_ipDynamicMode; }
    gxStringProperty& SubnetMaskProperty() { return m_subnetMask; }
    gxStringProperty& GatewayProperty() { return m_gateway; }
    krSwitchMonitorProperty& PortMirrorProperty() { return m_portMirror; }

protected:
    // The model's Ethernet ports in index order, each with its label and options word; then
    // the port table and the port-mirroring setting's switch.
    void AddSwitchPorts(const wxArrayString& labels, const std::vector<int>& options);
    // The ports of the rack models: "Front Port 1" on, "Rear Port %d" after them, every second
    // one up to the index lastOption02Port with option 2, then the 2.5-gigabit uplinks "X1"
    // and "X2".
    void AddRackPorts(int frontPorts, int rearPorts, int lastOption02Port);

    void HandleProgram(const uint8_t* packet, int length) override;
    // The category of slot u is the record's item 202 + u.
    void PrepareSlaveCategory(int slot) override;
    // Units of this family leave their own changes to themselves.
    bool SlavesKnowTheirSwitch() const override { return false; }

    gxCategoryProperty m_settingsCategory;
    gxCategoryProperty m_networkPortsCategory;
    gxUIntProperty m_controlVlan;
    gxUIntProperty m_serialNumber;
    gxUIntProperty m_udpControlPort;
    gxCategoryProperty m_networkCategory;
    std::array<krSwitchQNV2PortProperty, kMaxSwitchPorts> m_switchPorts;
    krSwitchMonitorProperty m_portMirror;
    gxEnumProperty m_primarySlavePort;
    gxEnumProperty m_backupSlavePort;
    gxBoolProperty m_ipDynamicMode;
    gxStringProperty m_subnetMask;
    gxStringProperty m_gateway;
    std::array<uint8_t, kMaxSwitchPorts> m_linkStates{};
    bool m_programming = false;

private:
    // Sends the read request under operation.
    void SendRequest(int operation);
    // The slave-port choices: "None", then "Port 1" up to the last port before X1 and X2.
    void FillSlavePortChoices();
    void RebuildChoices(gxEnumProperty& setting, const wxPGChoices& choices);

    int m_switchPortCount = 0;
};
