#pragma once

#include "krZYRNodeV2.h"

#include "CustomProperties/krOutputPortProperty.h"
#include "CustomProperties/krSwitchTGPortProperty.h"
#include "KorvidObjects/krVLANSwitch.h"
#include "KorvidObjects/krZyrSwitchRecords.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <wx/colour.h>

#include <array>
#include <cstdint>
#include <vector>

struct tZyrDatagram;

// The second-generation managed ZYR switches: eight Ethernet ports and four DMX merge outputs.
// The switch is read, verified and programmed as one whole-switch record (tZyrProgramSwitchV2);
// the merge outputs follow it as the engine's ports with their port and soft-patch packets.
// Link states come from the poll replies; every change is logged. The models bind the ports
// with BuildModel.
class krZYRSwitchV2 : public krZYRNodeV2, public krSwitchTGPortOwner, public krVLANSwitch
{
    wxDECLARE_DYNAMIC_CLASS(krZYRSwitchV2);

public:
    static constexpr int kSwitchPorts = 8;
    static constexpr int kMergeOutputs = 4;
    // Firmware from this version on has the merge outputs.
    static constexpr int kMergeVersion = 211;

    // Link states of a port in the poll reply.
    enum LinkState : int
    {
        LinkDown = 0,
        Link10MBit = 1,
        Link100MBit = 2,
        Link1GBit = 3,
    };

    krZYRSwitchV2();
    ~krZYRSwitchV2() override;

    // Requests: the record first (00 41), then the merge outputs, when the firmware has them.
    void Read() override;
    void Verify() override;
    // The whole record and all four outputs go out on every run, whatever is queued; the
    // switch does not use the node password.
    void Program(bool all) override;
    // A read or verify whose first output request goes unanswered has simply ended: firmware
    // without merge outputs leaves it unanswered.
    bool ValidTimeOut() override;

    // Takes the record into the switch and its ports.
    void ReadSwitch(const tZyrProgramSwitchV2& record, size_t length);
    // Whether the record equals the switch; differences are queued for programming.
    bool VerifySwitch(const tZyrProgramSwitchV2& record, size_t length);
    // The record the switch is programmed with.
    tZyrProgramSwitchV2 BuildRecord();

    // The merge outputs are the engine's port table; the views list no DMX ports.
    krBasePortProperty* GetPort(int packetPortNr) override { return nullptr; }
    krBasePortPropertyList* GetDMXPortList() override { return &m_noDMXPorts; }
    void FillPortList(const wxString& category) override;
    int UsesUniverse(int index, int type) override;
    // "label: summary" of each Ethernet port, then of each merge output.
    wxArrayString GetPortStrings() override;

    krSwitchTGPortProperty* GetSwitchPort(int index) override;
    int GetPortStatus(int index) override;
    krOutputPortProperty* GetMergeOutput(int index);
    gxUIntProperty& ControlVlanProperty() { return m_controlVlan; }

    // The link states of a poll reply: a switch that is not online is verified instead (one
    // just found is read by its detection); each changed state of a reported port is logged.
    // The flag is not used.
    void UpdatePortAndLoopStatus(const tZyrDatagram& reply, bool flag);

    // Status dot, then each port's VLAN square and link dot, then the name box.
    void DrawObjectDetails(wxGraphicsContext* context, float scale, int details) override;
    // The colours the plan details use.
    wxColour GetStatusDotColour();
    static bool GetLinkColour(int state, wxColour& colour);

    // krVLANSwitch.
    krZyrSwitchFamily GetSwitchFamily() const override { return krZyrSwitchFamily::V2; }
    gxObjectWithProperties* GetSwitchObject() override { return this; }
    std::vector<krVLANSwitchPort> GetVLANPorts() override;

protected:
    void HandleRead(const uint8_t* packet, int length) override;
    void HandleVerify(const uint8_t* packet, int length) override;
    void HandleProgram(const uint8_t* packet, int length) override;

    // The model's part of the construction, after its Item Type and identity rows: the eight
    // Ethernet ports with their options words, the merge outputs, "Control VLAN" with its
    // flags, then the port table.
    void BuildModel(const std::array<int, kSwitchPorts>& portOptions, int controlVlanFlags);

private:
    void StartRequest(int operation);
    void ApplyVersionRule(bool verify);
    // A reply of the merge output at the current index while reading or verifying.
    void ReadOutputReply(const uint8_t* packet, int length);
    void VerifyOutputReply(const uint8_t* packet, int length);
    bool IsCurrentOutputReply(const uint8_t* packet, int length) const;
    void NextOutput(bool verify);
    void SendRecord();
    // Sends the port packet of the output at the current index, or of the next one that can
    // be sent; ends programming after the last.
    void SendOutputProgram();
    void SendOutputBlock();
    void NextProgramOutput();

    std::array<krSwitchTGPortProperty, kSwitchPorts> m_switchPorts;
    gxCategoryProperty m_mergeCategory;
    std::array<krOutputPortProperty, kMergeOutputs> m_mergeOutputs;
    gxCategoryProperty m_controlCategory;
    gxUIntProperty m_controlVlan;
    std::array<uint8_t, kSwitchPorts> m_linkStates{};
    krBasePortPropertyList m_noDMXPorts;
    // The family's own sequence state: step 0 record, 1 outputs, 11 password answer.
    int m_step = 0;
    int m_outputIndex = 0;
    int m_block = 0;
    bool m_failed = false;
};
