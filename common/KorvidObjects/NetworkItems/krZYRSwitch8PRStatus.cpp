// Link and loop status from the switch's poll replies, and the cable test.
#include "krZYRSwitch8PR.h"

#include "KorvidObjects/krZyrNetDatagram.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrSwitchRecords.h"

#include <wx/intl.h>

#include <algorithm>

namespace
{
constexpr uint8_t kOpCableTest = 0x42;

// The switch status in a poll reply: one link byte per port, then two bytes per loop pair.
constexpr size_t kLinkBytes = 44;
constexpr size_t kLoopBytes = 52;
// 52 + 2 * 4 = 60: the link bytes fill 44 to 51 and the loop bytes 52 to 59, so a reply needs at
// least 60 bytes.
constexpr size_t kStatusEnd = kLoopBytes + 2 * krZYRSwitch8PR::kLoopPairs;

// The first byte of a loop pair.
constexpr uint8_t kLoopFirstFailed = 0x01;
constexpr uint8_t kLoopSecondFailed = 0x02;
// Tested before the two failure bits; when it is set, they are not reported.
constexpr uint8_t kLoopBack = 0x10;

// A cable pair: its distance count and its status in bits 5 and 6. A fibre-optic port
// answers 00 27 for both pairs.
constexpr uint8_t kPairGood = 0xFF;
constexpr uint8_t kFibreCount = 0x00;
constexpr uint8_t kFibreStatus = 0x27;

// Moves bits 5 and 6 down to give 0 to 3: 0x40 gives 2, an open cable, and 0x60 gives 3.
int PairStatus(uint8_t statusByte)
{
    return (statusByte >> 5) & 0x03;
}

// Both values are needed: a count of 0xFF with a nonzero status is still a fault.
bool IsPairGood(uint8_t count, uint8_t statusByte)
{
    return count == kPairGood && PairStatus(statusByte) == 0;
}

// Called only for a pair that is not good, so status 0 here means a count other than 0xFF. A count
// of 100 gives 78.61 - 18.862, shown as 59.7m.
wxString PairText(uint8_t count, uint8_t statusByte)
{
    // The fault distance in metres, as the switch's counts are scaled.
    const float distance = static_cast<float>(count) * 0.7861f - 18.862f;
    switch (PairStatus(statusByte))
    {
    case 0:
        return wxString::Format("Impedance mismatch at %1.1fm", distance);
    case 1:
        return wxString::Format("Short circuit at %1.1fm", distance);
    case 2:
        return wxString::Format("Open cable at %1.1fm", distance);
    default:
        return "Unable to Test";
    }
}

// The text of a cable-test answer of at least tZyrSwitch8PR_CableTest::kLength bytes.
wxString CableTestText(const uint8_t* answer)
{
    using Test = tZyrSwitch8PR_CableTest;
    const int port = answer[Test::kPosition] + 1;
    const uint8_t txCount = answer[Test::kTxDistance];
    const uint8_t txStatus = answer[Test::kTxStatus];
    const uint8_t rxCount = answer[Test::kRxDistance];
    const uint8_t rxStatus = answer[Test::kRxStatus];
    // This test has to come first: status 0x27 has 1 in bits 5 and 6 and would otherwise be
    // reported as a short circuit on both pairs.
    if (txCount == kFibreCount && txStatus == kFibreStatus && rxCount == kFibreCount &&
        rxStatus == kFibreStatus)
        return wxString::Format(_("Cannot Test Fiber Optic Port %d"), port);
    const bool txGood = IsPairGood(txCount, txStatus);
    const bool rxGood = IsPairGood(rxCount, rxStatus);
    if (txGood && rxGood)
        return wxString::Format(_("UTP Cable on port %d is OK"), port);
    wxString text = wxString::Format("UTP cable has a problem on port %d", port);
    if (!txGood)
        text += "\n  TX Pair: " + PairText(txCount, txStatus);
    if (!rxGood)
        text += "\n  RX Pair: " + PairText(rxCount, rxStatus);
    return text;
}
} // namespace

// The first reply sets the baseline, so states that existed before it are not logged as changes.
// Link bytes are stored last because LogLinkChanges compares them with the previous ones. They are
// stored after a loop change too, so link changes in that same reply are not logged later.
void krZYRSwitch8PR::UpdatePortAndLoopStatus(const tZyrDatagram& reply)
{
    if (GetStatus() != krITEM_ONLINE || !reply.IsPollReply() || !reply.bytes ||
        reply.length < static_cast<int>(kStatusEnd))
        return;
    const uint8_t* link = reply.bytes + kLinkBytes;
    const uint8_t* loop = reply.bytes + kLoopBytes;
    if (m_firstPoll)
    {
        m_firstPoll = false;
        std::copy_n(loop, m_loopState.size(), m_loopState.begin());
    }
    else if (!std::equal(m_loopState.begin(), m_loopState.end(), loop))
        LogLoopChanges(loop);
    else
        LogLinkChanges(link);
    std::copy_n(link, m_linkState.size(), m_linkState.begin());
}

void krZYRSwitch8PR::LogLoopChanges(const uint8_t* loopBytes)
{
    for (int pair = 0; pair < kLoopPairs; ++pair)
    {
        const auto first = static_cast<size_t>(2 * pair);
        if (m_loopState[first] == loopBytes[first] &&
            m_loopState[first + 1] == loopBytes[first + 1])
            continue;
        // Stored pair by pair, so that the next poll reply with the same bytes logs nothing. A
        // change in either byte counts, but only the first one decides the text.
        m_loopState[first] = loopBytes[first];
        m_loopState[first + 1] = loopBytes[first + 1];
        const std::array<int, 2> ports = GetLoopPairPositions(pair);
        const uint8_t state = loopBytes[first];
        if (state & kLoopBack)
        {
            Log(wxString::Format("Loop is Back (Port %d & %d)", ports[0] + 1, ports[1] + 1), false);
            continue;
        }
        if (state & kLoopFirstFailed)
            Log(wxString::Format("Loop Failed (Port %d)", ports[0] + 1), false);
        if (state & kLoopSecondFailed)
            Log(wxString::Format("Loop Failed (Port %d)", ports[1] + 1), false);
    }
}

// Loop-mode ports are paired in port order, two at a time. With such ports at positions 1, 4 and
// 6, pair 0 is {1, 4} and pair 1 is {6, -1}.
std::array<int, 2> krZYRSwitch8PR::GetLoopPairPositions(int pair) const
{
    std::array<int, 2> positions{-1, -1};
    int loopPorts = 0;
    for (int i = 0; i < kPortCount; ++i)
    {
        if (m_ports[static_cast<size_t>(i)].GetMode() != krSwitchPortProperty::kModeLoop)
            continue;
        if (loopPorts / 2 == pair)
            positions[static_cast<size_t>(loopPorts % 2)] = i;
        ++loopPorts;
    }
    return positions;
}

// Compares whole bytes with those of the previous reply, so a change from one nonzero value to
// another is logged as connected as well.
void krZYRSwitch8PR::LogLinkChanges(const uint8_t* linkBytes)
{
    for (int i = 0; i < kPortCount; ++i)
    {
        const uint8_t link = linkBytes[i];
        if (link == m_linkState[static_cast<size_t>(i)])
            continue;
        Log(GetLinkPortText(i) + (link != 0 ? " is connected" : " is disconnected"), false);
    }
}

wxString krZYRSwitch8PR::GetLinkPortText(int position)
{
    const wxString alias = m_ports.at(static_cast<size_t>(position)).GetPortAlias();
    return alias.empty() ? wxString::Format("Port %d", position + 1) : alias;
}

// No operation is begun, so the object stays idle and the answer arrives in HandleIdle.
void krZYRSwitch8PR::TestPort(int position)
{
    if (GetOperation() != krZYR_OP_IDLE)
        return;
    std::array<uint8_t, tZyrSwitch8PR_CableTest::kLength> request{};
    request[krZyrNet::kOpcodeOffset] = kOpCableTest;
    request[tZyrSwitch8PR_CableTest::kPosition] = static_cast<uint8_t>(position);
    SendZyrNet(request.data(), static_cast<int>(request.size()), kRequestTimeOutMs);
}

void krZYRSwitch8PR::HandleIdle(const uint8_t* packet, int length, unsigned int senderIp)
{
    if (packet[krZyrNet::kOpcodeOffset] == kOpCableTest)
        HandleTestResult(packet, length);
    else
        krZYRNodeV2::HandleIdle(packet, length, senderIp);
}

// The length is checked before CableTestText reads at fixed offsets. An answer that is too short
// leaves the request pending, as only a complete one clears it.
void krZYRSwitch8PR::HandleTestResult(const uint8_t* answer, int length)
{
    if (length < static_cast<int>(tZyrSwitch8PR_CableTest::kLength))
        return;
    // The test is answered: nothing is left to send again.
    ClearPendingRequest();
    ShowMessage(_("Test Result"), CableTestText(answer));
}
