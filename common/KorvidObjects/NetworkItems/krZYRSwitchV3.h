#pragma once

#include "krZYRNodeV3.h"

#include "CustomProperties/krSlaveNodeProperty.h"
#include "CustomProperties/krSwitchTGPortProperty.h"
#include "KorvidObjects/krVLANSwitch.h"
#include "KorvidObjects/krZyrSwitchRecords.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <wx/colour.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct tZyrDatagram;
class wxMenu;
class wxXmlNode;

// The third-generation managed ZYR switches ("QN"). The switch is read, verified and
// programmed as one whole-switch record (tZyrProgramSwitchV3) that carries its Ethernet ports;
// up to 15 DMX slave units sit behind it in slots A to O, and their ports are read, verified
// and programmed through the switch under packet port numbers 16 * (slot + 1) + port. The
// models bind their Ethernet ports with AddSwitchPorts. User-interface thread, except what the
// take-over worker reads under the network-item list's mutex (GetSlaveCount, GetSlavePort,
// GetDMXPortList).
class krZYRSwitchV3 : public krZYRNodeV3, public krSwitchTGPortOwner, public krVLANSwitch
{
    wxDECLARE_DYNAMIC_CLASS(krZYRSwitchV3);

public:
    static constexpr int kMaxSwitchPorts = 18;
    static constexpr int kMaxSlaves = 15;
    static constexpr int kUnitMapEntries = 16;
    // The idle poll of the whole-switch record goes out once this much time has passed.
    static constexpr int kPollIntervalMs = 5000;
    // Status of a switch that is online while one of its units is not.
    static constexpr int kStatusSlaveMissing = 6;

    // Link states of a port in the poll reply.
    enum LinkState : int
    {
        LinkDown = 0,
        Link10MBit = 1,
        Link100MBit = 2,
        Link1GBit = 3,
    };

    krZYRSwitchV3();
    ~krZYRSwitchV3() override;

    // Requests: the record (00 41), then each unit port with its soft-patch blocks.
    void Read() override;
    // Nothing while the switch is being programmed.
    void Verify() override;
    // A switch lost while it was being programmed is verified once it is back.
    void Lost() override;
    // The switch takes no program password: the allow-programming request goes out with an
    // empty one, then the record for the global entries and each queued unit port.
    void Program(bool all) override;
    // A unit that stops answering ends a read or verify instead of being asked again.
    bool ValidTimeOut() override;
    // The engine's end of a read, then the software version of every unit is asked for.
    void ReadDone() override;
    void VerifyDone(bool equal, bool firmwareHint) override;
    void ProgramDone() override;
    // Sends the whole-switch record (00 40).
    void SendGlobal() override;
    using krZYRNode::SendGlobal;
    // "Port" and "Control" entries are programmed with the whole-switch record.
    bool IsGlobalProperty(const wxString& name) const override;
    // The engine's tick, then the idle poll of the record.
    void HandleTimer(int elapsedMs) override;
    // Unit ports go out under their packet port numbers; nothing for a port without one.
    int FillProgramPortPacket(krBasePortProperty* port, int position, uint8_t* buffer) override;
    // The engine's step; a run it ends also ends the programming flag.
    void ExecuteNextProgramStep() override;

    // Takes the record into the switch, its ports and its unit map.
    void ReadSwitch(const tZyrProgramSwitchV3& record, size_t length);
    // Whether the record equals the switch; differences are queued for programming.
    bool VerifySwitch(const tZyrProgramSwitchV3& record, size_t length);
    // The record the switch is programmed with.
    tZyrProgramSwitchV3 BuildRecord();
    // Entry slot (0 to 15) of a record's unit map: the unit's DMX port count, 0 for none.
    static int GetUnitMapEntry(const tZyrProgramSwitchV3& record, int slot);
    static void PutUnitMapEntry(tZyrProgramSwitchV3& record, int slot, int count);

    // The Ethernet ports: the engine's port table.
    krSwitchTGPortProperty* GetSwitchPort(int index) override;
    int GetPortStatus(int index) override;
    int GetSwitchPortCount() const { return m_switchPortCount; }
    gxUIntProperty& ControlVlanProperty() { return m_controlVlan; }
    // From Program until the run ends: by ProgramDone, or by a refused password or a lost
    // device, which end the engine's operation without it.
    bool IsProgramming() const { return m_programming && GetOperation() == krZYR_OP_PROGRAM; }
    int GetPollTimer() const { return m_pollTimer; }
    const std::array<int, kUnitMapEntries>& GetUnitMap() const { return m_unitMap; }

    // The link states of a poll reply: a switch that is neither online nor missing a unit is
    // verified instead; each changed state of a reported port is logged. The flag is not used.
    void UpdatePortAndLoopStatus(const tZyrDatagram& reply, bool flag);

    // "label: summary" of each Ethernet port, then "- Unit A -" and the unit's lines for each
    // unit.
    wxArrayString GetPortStrings() override;
    // The "GenericID" cell of a switch missing a unit carries the warning image.
    void GetPropertyListItemByName(const wxString& name, wxListItem& item) override;

    // Status dot, then each port's VLAN square and link dot, then the name box.
    void DrawObjectDetails(wxGraphicsContext* context, float scale, int details) override;
    // The link speed or status-LED mark of a switch port region.
    void DrawNodeAddOns(wxGraphicsContext* context, float scale, krClickRegion* region, wxFont font,
                        bool foreground) override;
    wxColour GetStatusDotColour();
    // One Ethernet port's click region on a picture, in krClickRegion thousandths; it spans
    // the picture's height.
    struct PortRegion
    {
        int port;
        int x;
        int width;
        int number;
        bool front;
    };
    void FillPortRegions(krClickRegionList* list, const std::vector<PortRegion>& regions);
    // A plain panel picture with a socket at each region of that side.
    static std::string PanelSvg(const std::vector<PortRegion>& regions, bool front);

    // krVLANSwitch.
    krZyrSwitchFamily GetSwitchFamily() const override { return krZyrSwitchFamily::V3; }
    gxObjectWithProperties* GetSwitchObject() override { return this; }
    std::vector<krVLANSwitchPort> GetVLANPorts() override;

    // Slave units.
    // Attaches the unit in the next free slot, its category labelled name (the slot's name
    // when empty); its ports become the switch's. A sixteenth unit is refused with a message
    // and deleted. Returns whether the unit was attached.
    bool AddSlaveNode(krZYRNodeV3* unit, const wxString& name);
    // Detach and delete units from the last slot down.
    void RemoveLastSlave();
    void RemoveAllSlaves() override;
    int GetSlaveCount() override;
    // "Unit A" to "Unit O".
    static wxString GetSlaveName(int slot);
    // Port index of the unit in slot; null when the slot holds no unit.
    krBasePortProperty* GetSlavePort(int slot, int index) override;
    // The units' ports into the DMX port list, then the Ethernet ports into the port table.
    void FillPortList(const wxString& category) override;
    krBasePortPropertyList* GetDMXPortList() override;
    // Look-ups by packet port number (16 * (slot + 1) + port).
    bool IsValidPort(int packetPortNr);
    krBasePortProperty* GetPort(int packetPortNr) override;
    int GetPacketPortNrForProperty(gxProperty* port) override;
    // The slot whose unit has the port; -1 for none.
    virtual int GetSlaveNrForPortProperty(gxProperty* port);
    // "Unit APort 3" is port 2 of unit A.
    gxProperty* FindDMXPortByName(const wxString& name) override;
    // Look-ups by flat index: the units' ports counted slot by slot from 0.
    krBasePortProperty* GetPortForAbsoluteNr(int number) override;
    int GetSlaveNrForAbsolutePort(int number);
    int GetSlavePortNrForAbsolutePort(int number);
    int GetPortNrFromAbsolutePortNr(int number) override;
    // The packet port number after packetPortNr in unit order; -1 past the last.
    int GetNextRdmSlavePort(int packetPortNr);
    int GetNextRdmPort(int after) override;
    // The unit map of a record against the switch's.
    bool PortMapChanged(const tZyrProgramSwitchV3& record);
    // Units appear, return and are lost as the record's unit map says.
    void CheckSlaves(const tZyrProgramSwitchV3& record);
    // Advances the read cursor: the new port index, 0 at a new unit, -1 past the last unit.
    int SetNextPort();
    // A device-info reply (00 18): the software version of the switch or of one unit.
    void UpdateSoftwareVersion(const uint8_t* reply, int length);
    // Unit labels and the switch's status after the units' states.
    void UpdateSlaveStatus();
    bool AllSlavesOnline();
    // One port-status request per unit.
    void RequestPortStatus() override;
    // The update list: unit port changes are filed under the ports' names.
    void AddAllPropertiesToUpdateList() override;
    void AddVerifyPropFailedItem(const wxString& name, const wxString& text) override;
    wxString GetUpdatePropName(const wxString& name) override;
    // Views, menus and show file.
    int UsesUniverse(int index, int type) override;
    int AppendViewOutputMenu(wxMenu* menu, int firstId) override;
    void AppendContextMenu(wxMenu* menu) override;
    void OnContextResult(wxCommandEvent& event, wxWindow* window) override;
    void LoadExtraXmlInformation(wxXmlNode* element) override;
    bool HasViewOutput() override;
    // "Port A-1" for 16.
    wxString GetDMXPortNameString(int number) override;
    // The unit in slot, its category and its unit property; null for a slot without a unit.
    krZYRNodeV3* GetSlave(int slot);
    gxCategoryProperty* GetSlaveCategory(int slot);
    krSlaveNodeProperty* GetSlaveProperty(int slot);
    // The ports of the unit in slot that the switch uses: its unit-map entry, at most the
    // unit's own port count; 0 for a slot without a unit.
    int GetSlavePortCount(int slot);
    // The context-menu command "Remove Last Slave Unit".
    static constexpr int kRemoveLastSlaveId = 6111;
    // Shows the refusal of a sixteenth unit (caption, text); by default in a modal message
    // box. An empty function restores the box.
    using MessageShower = std::function<void(const wxString& caption, const wxString& text)>;
    static void SetMessageShower(MessageShower shower);

private:
    // The units' ports in slot order, as far as GetSlavePortCount reaches.
    krBasePortPropertyList CollectDMXPorts();
    // With the network-item list's mutex held: the last unit leaves the count and the unit
    // map; returns it.
    krZYRNodeV3* DetachLastSlave();
    // After DetachLastSlave, without the mutex: the slot's category and unit property leave
    // the switch and the unit is deleted.
    void DiscardSlave(int slot, krZYRNodeV3* unit);
    // A nodeQN 8 for a unit the unit map reports where none is attached; true when the switch
    // is online, so that a read should follow.
    bool AttachDetectedSlave();
    // The unit property of that name (or of one of its ports' names); null for another.
    krSlaveNodeProperty* FindSlaveProperty(const wxString& name);
    // Show file: the element that holds the unit of slot; a new unit from a unit element.
    wxString SlaveElementName(int slot);
    bool RestoreSlave(wxXmlNode* unitElement);

protected:
    void HandleRead(const uint8_t* packet, int length) override;
    void HandleVerify(const uint8_t* packet, int length) override;
    void HandleProgram(const uint8_t* packet, int length) override;
    // Idle: the polled record (00 41) and the device-info replies (00 18).
    void HandleIdle(const uint8_t* packet, int length, unsigned int senderIp) override;

    // The model's Ethernet ports in index order: each gets its label, options word and the
    // loop-partner labels; then the port table.
    void AddSwitchPorts(const wxArrayString& labels, const std::vector<int>& options,
                        const wxArrayString& partnerLabels);
    // The ports of the rack models: "Front Port 1" on, "Rear Port %d" after them, then with
    // uplinks "X1" and "X2", which take only Auto; every port gets the options word and the
    // model's own labels as its loop-partner choices.
    void AddFrontRearPorts(int frontPorts, int rearPorts, bool uplinks, int options);

    gxUIntProperty m_controlVlan;
    gxCategoryProperty m_controlCategory;
    std::array<gxCategoryProperty, kMaxSlaves> m_slaveCategories;
    std::array<krSwitchTGPortProperty, kMaxSwitchPorts> m_switchPorts;
    std::array<krSlaveNodeProperty, kMaxSlaves> m_slaveProperties;
    int m_slaveCount = 0;
    std::array<int, kUnitMapEntries> m_unitMap{};
    // The read cursor: port index inside the unit, unit slot.
    int m_readPort = 0;
    int m_readSlot = 0;
    // Milliseconds since the last idle poll.
    int m_pollTimer = 0;
    krBasePortPropertyList m_dmxPorts;
    std::array<uint8_t, kMaxSwitchPorts> m_linkStates{};
    bool m_programming = false;

private:
    void SendRecordRequest();
    void StartRequest(int operation);
    // The cursor's packet port number.
    int CursorPortNr() const;
    // The unit port replies of a read or verify.
    void ReadUnitReply(const uint8_t* packet, int length);
    void VerifyUnitReply(const uint8_t* packet, int length);
    void ReadNextUnitPort();
    void VerifyNextUnitPort();
    void SendDeviceInfoRequest(int unitNumber);
    void SendUnitBlock();

    int m_switchPortCount = 0;
    // The family's own sequence state: step 0 record, 1 unit ports, 11 password answer.
    int m_step = 0;
    int m_block = 0;
    bool m_failed = false;
    krBasePortProperty* m_programPort = nullptr;
};
