/*
 * Runs a connection test against the node by sending 500 numbered echoes and timing the answers,
 * and sends a separate identify request. Starting the test takes the operation slot and sends the
 * first echo; each later step sends one more until all are out, then counts down a wait. Answers
 * are matched by sequence number, and the test ends at the 500th answer or when the wait runs out.
 */
#include "krZYRNode.h"

#include "krZyrNetPacket.h"

#include <wx/intl.h>
#include <wx/time.h>

namespace
{
constexpr int kEchoes = 500;
// The echo request: the sequence number, big-endian, and the local time in milliseconds,
// little-endian; the device returns the packet with status 0x80.
constexpr int kEchoLength = 602;
constexpr int kEchoSequence = 26;
constexpr int kEchoTime = 28;
constexpr uint8_t kEchoReplyStatus = 0x80;
// How long the test waits for answers after the last echo.
constexpr int kEchoWaitMs = 1000;

// Identify: the header, then the value 10000.
constexpr int kIdentifyLength = 12;
constexpr uint32_t kIdentifyValue = 10000;

long long LocalMillis()
{
    return wxGetLocalTimeMillis().GetValue();
}
} // namespace

void krZYRNode::TestConnection()
{
    if (!IsOnline() || m_operation != krZYR_OP_IDLE)
    {
        ShowMessage(_("Message"), _("Test not available right now"));
        return;
    }
    m_operation = krZYR_OP_TEST;
    m_test = TestCounters{};
    m_test.startMs = LocalMillis();
    SendEcho();
}

// The send time is stored before the packet goes out, so the echo with sequence n has its time at
// index n - 1 of sentAt. Each echo also resets the wait, so the countdown runs from the last one.
void krZYRNode::SendEcho()
{
    ++m_test.sent;
    m_test.sentAt.push_back(m_echoClock());
    uint8_t echo[kEchoLength] = {};
    echo[krZyrNet::kOpcodeOffset] = krZyrNet::kOpEcho;
    PutU16BE(echo + kEchoSequence, static_cast<unsigned int>(m_test.sent));
    PutU64LE(echo + kEchoTime, static_cast<unsigned long long>(LocalMillis()));
    SendZyrNet(echo, kEchoLength, kRequestTimeOutMs);
    m_test.remainingMs = kEchoWaitMs;
}

void krZYRNode::TestConnectionStep(int elapsedMs)
{
    if (m_test.sent < kEchoes)
    {
        SendEcho();
        return;
    }
    m_test.remainingMs -= elapsedMs;
    if (m_test.remainingMs <= 0)
        TestConnectionDone();
}

void krZYRNode::HandleTestConnectionPacket(const uint8_t* packet, int length)
{
    // The minimum length of 32 also covers the sequence bytes at 26 and 27.
    if (length < kEchoTime + 4 || packet[krZyrNet::kStatusOffset] != kEchoReplyStatus ||
        packet[krZyrNet::kOpcodeOffset] != krZyrNet::kOpEcho)
        return;
    // An answer to an echo that was never sent has no round trip.
    const size_t sequence = GetU16BE(packet + kEchoSequence);
    if (sequence == 0 || sequence > m_test.sentAt.size())
        return;
    ++m_test.received;
    // An answer with sequence 3 is timed against sentAt[2]; the time carried in the packet is not
    // used. Each trip is cut to whole milliseconds, so 2.9 ms adds 2.
    const auto roundTrip = m_echoClock() - m_test.sentAt[sequence - 1];
    m_test.roundTripSum +=
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(roundTrip).count());
    if (m_test.received >= kEchoes)
        TestConnectionDone();
}

void krZYRNode::TestConnectionDone()
{
    m_operation = krZYR_OP_IDLE;
    // Without this exit the average below would divide by zero.
    if (m_test.received == 0)
    {
        ShowMessage(_("Connection Test results"), "This fuction is not supported right now");
        return;
    }
    ShowMessage(_("Connection Test results"),
                wxString::Format("%d Packets Sent\n%d Packets Received\nAverage RTT: %d ms",
                                 m_test.sent, m_test.received,
                                 m_test.roundTripSum / m_test.received));
}

void krZYRNode::Identify()
{
    uint8_t request[kIdentifyLength] = {};
    krZyrNet::PutHeader(request, krZyrNet::kOpIdentify);
    PutU32BE(request + krZyrNet::kHeaderLength, kIdentifyValue);
    Transmit(request, kIdentifyLength);
}
