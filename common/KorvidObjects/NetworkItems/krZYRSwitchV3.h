#pragma once

#include "krZYRSwitchQNUnits.h"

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
class krZYRSwitchV3 : public krZYRSwitchQNUnits, public krSwitchTGPortOwner, public krVLANSwitch
{
    wxDECLARE_DYNAMIC_CLASS(krZYRSwitchV3);

public:
    static constexpr int kMaxSwitchPorts = 18;
    // The idle poll of the whole-switch record goes out once this much time has passed.
    static constexpr int kPollIntervalMs = 5000;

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

    // The link states of a poll reply: a switch that is neither online nor missing a unit is
    // verified instead (one just found is read by its detection); each changed state of a
    // reported port is logged. The flag is not used.
    void UpdatePortAndLoopStatus(const tZyrDatagram& reply, bool flag);

    // "label: summary" of each Ethernet port, then "- Unit A -" and the unit's lines for each
    // unit.
    wxArrayString GetPortStrings() override;

    // Status dot, then each port's VLAN square and link dot, then the name box.
    void DrawObjectDetails(wxGraphicsContext* context, float scale, int details) override;
    // The link speed or status-LED mark of a switch port region.
    void DrawNodeAddOns(wxGraphicsContext* context, float scale, krClickRegion* region, wxFont font,
                        bool foreground) override;
    wxColour GetStatusDotColour();

    // krVLANSwitch.
    krZyrSwitchFamily GetSwitchFamily() const override { return krZyrSwitchFamily::V3; }
    gxObjectWithProperties* GetSwitchObject() override { return this; }
    std::vector<krVLANSwitchPort> GetVLANPorts() override;

    // Slave units.
    // The units' ports into the DMX port list, then the Ethernet ports into the port table.
    void FillPortList(const wxString& category) override;
    // The unit map of a record against the switch's.
    bool PortMapChanged(const tZyrProgramSwitchV3& record);
    // Units appear, return and are lost as the record's unit map says.
    void CheckSlaves(const tZyrProgramSwitchV3& record);
    // Advances the read cursor: the new port index, 0 at a new unit, -1 past the last unit.
    int SetNextPort();
    // A device-info reply (00 18): the software version of the switch or of one unit.
    void UpdateSoftwareVersion(const uint8_t* reply, int length);

private:
    // A nodeQN 8 for a unit the unit map reports where none is attached; true when the switch
    // is online, so that a read should follow.
    bool AttachDetectedSlave();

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
    std::array<krSwitchTGPortProperty, kMaxSwitchPorts> m_switchPorts;
    // The read cursor: port index inside the unit, unit slot.
    int m_readPort = 0;
    int m_readSlot = 0;
    // Milliseconds since the last idle poll.
    int m_pollTimer = 0;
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
