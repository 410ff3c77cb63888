#pragma once

#include "krZYRNodeV2.h"

#include "CustomProperties/krOutputPortProperty.h"
#include "CustomProperties/krSwitchPortProperty.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

#include <array>
#include <cstdint>

struct tZyrDatagram;
struct tZyrSwitch8PR;

// The eight-port PR switch ("ZYR Korvid switch8 PR"): eight Ethernet ports ("Port 1" to
// "Port 8") and four DMX merge outputs ("Merge 1" to "Merge 4"). It is read, verified and
// programmed as a whole: one whole-switch record (name, port blocks, Art-Net universe map),
// then the port records and soft-patch blocks of the merge outputs. Its poll replies carry the
// link and loop states of its ports, which it logs as they change, and it tests the cable of
// one port at a time on request.
//
// The node engine's DMX port list holds the merge outputs, so that take-over, view output and
// the engine's port requests reach them by position; the Ethernet ports stay out of it.
//
// User-interface thread only.
class krZYRSwitch8PR : public krZYRNodeV2
{
    wxDECLARE_DYNAMIC_CLASS(krZYRSwitch8PR);

public:
    static constexpr int kPortCount = 8;
    static constexpr int kMergeCount = 4;
    static constexpr int kLoopPairs = 4;
    static constexpr int kDeviceCode = 8;

    krZYRSwitch8PR();

    // Read and Verify ask for the whole-switch record, then walk the merge outputs. They are
    // sent whether or not the address looks reachable.
    void Read() override;
    void Verify() override;
    // Always the whole switch, after the password: the record, then every merge output with
    // its soft-patch blocks. all is not looked at.
    void Program(bool all) override;
    // False while a read or verify waits for the first merge output: a switch that does not
    // answer it ends the read (done) or the verify (unequal) instead of being asked again.
    bool ValidTimeOut() override;

    // The record's name (up to its first zero byte, at most 16 bytes) and every Ethernet port.
    void ReadSwitch(const tZyrSwitch8PR& record);
    // Whether the record holds the name as programming sends it and every port's settings.
    bool VerifySwitch(const tZyrSwitch8PR& record);

    // A poll reply of the switch while it is online: the first one only stores the link and
    // loop states; later ones log the loop pairs that changed, or else the ports whose link
    // changed. A datagram too short to carry them is not read.
    void UpdatePortAndLoopStatus(const tZyrDatagram& reply);
    // Asks the switch to test the cable of the port at position (0 to 7); the answer is shown
    // in a message "Test Result". Only while no other operation runs, whose pending request
    // it would otherwise replace.
    void TestPort(int position);

    // One line per Ethernet port, then per merge output: label, ": " and value text.
    wxArrayString GetPortStrings() override;
    // Only the merge outputs count, in order; the Ethernet ports' filters do not.
    int UsesUniverse(int index, int type) override;
    // Below the status-dot zoom the status circle and one link dot per port; below the name
    // zoom the name as well.
    void DrawObjectDetails(wxGraphicsContext* context, float scale, int details) override;
    // The status circle's fill: the item's "Color" while loaded, created or scanned.
    wxColour GetStatusCircleColour() const;

    krSwitchPortProperty& GetEthernetPort(int position) { return m_ports.at(position); }
    krOutputPortProperty& GetMergeOutput(int position) { return m_merges.at(position); }
    // The link byte of the port at position as the last poll reply gave it (0: no link).
    uint8_t GetLinkState(int position) const { return m_linkState.at(position); }
    bool IsWaitingForFirstPoll() const { return m_firstPoll; }

protected:
    // The cable-test answer (0x42) goes to HandleTestResult, the rest to the engine.
    void HandleIdle(const uint8_t* packet, int length, unsigned int senderIp) override;
    void HandleRead(const uint8_t* packet, int length) override;
    void HandleVerify(const uint8_t* packet, int length) override;
    void HandleProgram(const uint8_t* packet, int length) override;
    // Nothing: the dispatcher hands every poll reply to UpdatePortAndLoopStatus first.
    void HandlePollReply(const uint8_t* /*packet*/, int /*length*/) override {}
    // An answer shorter than the cable-test record is dropped.
    void HandleTestResult(const uint8_t* answer, int length);

private:
    void StartReadOrVerify(int operation);
    void HandleReadOrVerify(const uint8_t* packet, int length, bool verify);
    void TakeRecord(const uint8_t* packet, int length, bool verify);
    void TakeMergeReply(const uint8_t* packet, int length, bool verify);
    void TakeMergeBlock(krOutputPortProperty& output, const uint8_t* packet, size_t length,
                        bool verify);
    void TakeMergeSettings(krOutputPortProperty& output, const uint8_t* packet, size_t length,
                           bool verify);
    void NextMerge(bool verify);
    void MergeDiffers(krOutputPortProperty& output);
    int GetGeneration() const;

    void SendProgramRecord();
    void SendMergePort();
    void SendMergeBlock();
    void MergePortTaken();
    void MergeBlockTaken();
    // The next merge output's port packet, or the end of programming after the last one.
    void ProgramNextMerge();

    // Link and loop status.
    void LogLoopChanges(const uint8_t* loopBytes);
    void LogLinkChanges(const uint8_t* linkBytes);
    // The positions of the Loop-mode ports that form pair; -1 for one that does not exist.
    std::array<int, 2> GetLoopPairPositions(int pair) const;
    wxString GetLinkPortText(int position);

    void DrawStatusCircle(wxGraphicsContext* context);
    void DrawLinkDots(wxGraphicsContext* context);
    void DrawName(wxGraphicsContext* context);

    std::array<krSwitchPortProperty, kPortCount> m_ports;
    gxCategoryProperty m_mergeCategory;
    std::array<krOutputPortProperty, kMergeCount> m_merges;

    std::array<uint8_t, kPortCount> m_linkState{};
    std::array<uint8_t, 2 * kLoopPairs> m_loopState{};
    bool m_firstPoll = true;

    // The switch's own sequence state: the step, the merge output being read, verified or
    // programmed, and the soft-patch block being sent.
    int m_switchStep = 0;
    int m_mergePosition = 0;
    int m_blockCounter = 0;
};
