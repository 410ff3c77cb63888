#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrNetRecorder.h"
#include "ZyrNodeTestSupport.h"
#include "../Socket/SocketTestSupport.h"

#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Socket/krBaseSocket.h"
#include "Socket/krZyrNetSocketSender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using krTest::ZyrNetRecorder;

constexpr int kTick = 50;
const unsigned int kDeviceIp = krNetworkItem::IPStringToUInt32("127.0.0.5");
const unsigned int kLocalHostIp = krNetworkItem::IPStringToUInt32("127.0.0.1");

// A reply from the device: the header with the device's status byte, then body.
Bytes Reply(uint8_t opcode, const Bytes& body = {})
{
    Bytes packet = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, opcode};
    packet.insert(packet.end(), body.begin(), body.end());
    return packet;
}

// A TLV fragment of a datagram of length bytes (at least the 24-byte header) that declares
// count data bytes; the data bytes are fill.
Bytes TlvFragment(uint16_t transferId, uint16_t count, size_t length, uint8_t fill)
{
    Bytes packet = Reply(krZyrNet::kOpTlv, Bytes(16, 0));
    PutU16BE(&packet[krZyrNet::kTlvTransferId], transferId);
    PutU16BE(&packet[krZyrNet::kTlvDataCount], count);
    packet.resize(length, fill);
    return packet;
}

// A node whose operation handlers record what reaches them. Its read goes on the way the
// device's read does: the answer to the global request asks for port 0, whose answer ends the
// read.
class EngineNode : public krTest::TestZyrNode
{
public:
    // "handler opcode", in order.
    std::vector<std::string> handled;

protected:
    void Record(const char* handler, const uint8_t* packet)
    {
        handled.push_back(std::string(handler) + " " +
                          std::to_string(packet[krZyrNet::kOpcodeOffset]));
    }

    void HandleUnknownOpCode(const uint8_t* packet, int) override { Record("Unknown", packet); }
    void HandleRDM(const uint8_t* packet, int) override { Record("RDM", packet); }
    void HandleDmxPortStatus(const uint8_t* packet, int) override { Record("Status", packet); }
    void HandleVerify(const uint8_t* packet, int) override { Record("Verify", packet); }
    void HandleProgram(const uint8_t* packet, int) override { Record("Program", packet); }
    void HandleTestConnectionPacket(const uint8_t* packet, int) override { Record("Test", packet); }
    void HandlePollReply(const uint8_t* packet, int) override { Record("Poll", packet); }
    void HandleDmxOutput(const uint8_t* packet, int, unsigned int) override
    {
        Record("Output", packet);
    }
    void HandleRead(const uint8_t* packet, int length) override
    {
        Record("Read", packet);
        if (packet[krZyrNet::kOpcodeOffset] == krZyrNet::kOpReadGlobal)
        {
            Bytes request(10, 0);
            request[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
            SendZyrNet(request.data(), static_cast<int>(request.size()), kRequestTimeOutMs);
        }
        else
            ReadDone();
    }
};

class krZYRNodeEngineTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        krTest::UniverseShow::SetUp();
        krNetworkInterfaces::Set({kLocalHostIp}, {0xFF000000});
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties*, bool alert) {
            log.push_back(text + (alert ? " (alert)" : ""));
        });
        node.SetZyrNetSender(&device);
        node.SetIPAddress(kDeviceIp);
        node.SetRequestClock(clock.Function());
    }

    void TearDown() override
    {
        krSetLogObserver({});
        krNetworkInterfaces::Clear();
        krTest::UniverseShow::TearDown();
    }

    // The request the read sends first (global settings, 8 bytes), as a caller fills it.
    void SendReadGlobal()
    {
        Bytes request(8, 0xEE);
        request[krZyrNet::kStatusOffset] = 0;
        request[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadGlobal;
        ASSERT_TRUE(node.SendZyrNet(request.data(), 8, EngineNode::kRequestTimeOutMs));
    }

    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            device.nowMs += kTick;
            clock.Advance(kTick);
            node.HandleTimer(kTick);
        }
    }

    void Receive(const Bytes& packet, unsigned int from = kDeviceIp)
    {
        node.ReceiveZYRNet(packet.data(), static_cast<int>(packet.size()), from);
    }

    std::vector<int> SendMoments(int opcode) const
    {
        std::vector<int> moments;
        for (const ZyrNetRecorder::Datagram& datagram : device.Sent())
            if (datagram.Opcode() == opcode)
                moments.push_back(datagram.atMs);
        return moments;
    }

    krTest::SteppedClock clock;
    ZyrNetRecorder device;
    EngineNode node;
    std::vector<wxString> log;
};

TEST_F(krZYRNodeEngineTest, RequestIsStampedHeldAndSentToTheDevice)
{
    SendReadGlobal();
    const std::vector<ZyrNetRecorder::Datagram> sent = device.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, (Bytes{0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x21}));
    EXPECT_EQ(sent[0].ip, kDeviceIp);
    EXPECT_EQ(node.GetPendingLength(), 8);
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpReadGlobal);
    EXPECT_EQ(node.GetCountdown(), 500);
    EXPECT_EQ(node.GetResendsLeft(), 5);
}

// The pending copy holds 1536 bytes; a longer request used to be copied into it regardless.
TEST_F(krZYRNodeEngineTest, SendRefusesWhatThePendingCopyCannotHold)
{
    struct Case
    {
        int length;
        bool taken;
    };
    const Case cases[] = {{0, false}, {7, false}, {8, true}, {1536, true}, {1537, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        EngineNode fresh;
        ZyrNetRecorder recorder;
        fresh.SetZyrNetSender(&recorder);
        Bytes request(static_cast<size_t>(c.length) + 1, 0);
        if (c.length > krZyrNet::kOpcodeOffset)
            request[krZyrNet::kOpcodeOffset] = 0x20;
        EXPECT_EQ(fresh.SendZyrNet(request.data(), c.length, 500), c.taken);
        EXPECT_EQ(fresh.GetPendingLength(), c.taken ? c.length : 0);
        EXPECT_EQ(recorder.Sent().size(), c.taken ? 1u : 0u);
    }
}

TEST_F(krZYRNodeEngineTest, SilentDeviceGetsSixTransmissionsAndIsLost)
{
    node.UpdateSender(kDeviceIp, "Node", 1);
    node.SetStatus(krITEM_ONLINE);
    node.Read();
    krTest::StdoutCapture capture;
    Tick(39);
    EXPECT_EQ(SendMoments(krZyrNet::kOpReadGlobal),
              (std::vector<int>{0, 500, 800, 1100, 1400, 1700}));
    EXPECT_NE(node.GetStatus(), krITEM_LOST);
    Tick();
    EXPECT_EQ(node.GetStatus(), krITEM_LOST);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Lost (alert)");
    std::string timedOut;
    for (int i = 0; i < 6; ++i)
        timedOut += "Timed Out\n";
    EXPECT_EQ(capture.Text(), timedOut);
    EXPECT_EQ(node.GetPendingLength(), 0);
    // The operation stays as it was; nothing more goes out until the device is heard again
    // and the status check verifies it.
    EXPECT_EQ(node.GetOperation(), krZYR_OP_READ);
    Tick(19);
    EXPECT_EQ(device.Sent().size(), 6u);
    for (const ZyrNetRecorder::Datagram& datagram : device.Sent())
        EXPECT_EQ(datagram.bytes, device.Sent().front().bytes);
}

// The main timer's first tick after the user interface was busy hands the nodes the whole
// stall. A request sent at the end of the stall used to be charged with it at that tick and
// sent again at once; now it waits its 500 ms from the send, each resend its 300 ms.
TEST_F(krZYRNodeEngineTest, RequestSentAfterAStallGetsItsWholeTime)
{
    node.UpdateSender(kDeviceIp, "Node", 1);
    node.SetStatus(krITEM_ONLINE);
    krTest::StdoutCapture capture;
    constexpr int kStallMs = 3000;
    clock.Advance(kStallMs);
    device.nowMs += kStallMs;
    node.UpdateSender(kDeviceIp, "Node", 1);
    node.Read();
    node.HandleTimer(kStallMs);
    Tick(9);
    EXPECT_EQ(SendMoments(krZyrNet::kOpReadGlobal), (std::vector<int>{kStallMs}));
    EXPECT_EQ(capture.Text(), "");
    Tick();
    Tick(6);
    EXPECT_EQ(SendMoments(krZyrNet::kOpReadGlobal),
              (std::vector<int>{kStallMs, kStallMs + 500, kStallMs + 800}));
    EXPECT_EQ(node.GetResendsLeft(), krZYRNode::kResends - 2);
}

// A reply of another opcode leaves the pending request timed; the reply that ends the
// operation answers it, so its time-out is over.
TEST_F(krZYRNodeEngineTest, OnlyTheMatchingReplyAnswersTheRequest)
{
    node.UpdateSender(kDeviceIp, "Node", 1);
    node.SetStatus(krITEM_ONLINE);
    node.Read();
    Receive(Reply(krZyrNet::kOpReadGlobal));
    krTest::StdoutCapture capture;
    Receive(Reply(krZyrNet::kOpUniverseList));
    Tick(10);
    EXPECT_EQ(capture.Text(), "Timed Out\n");
    EXPECT_EQ(SendMoments(krZyrNet::kOpReadPort), (std::vector<int>{0, 500}));
    Receive(Reply(krZyrNet::kOpReadPort));
    ASSERT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpReadPort);
    EXPECT_EQ(node.GetCountdown(), 0);
}

// An RDM message sent while a read runs used to take the read's place as the pending request,
// so the read never saw its answer. It goes beside the read now: the read keeps its request, and
// the message's reply reaches the RDM code without answering the read's request.
TEST_F(krZYRNodeEngineTest, RdmMessageGoesBesideTheRead)
{
    node.UpdateSender(kDeviceIp, "Node", 1);
    node.SetStatus(krITEM_ONLINE);
    node.Read();
    Bytes rdm(270, 0);
    rdm[krZyrNet::kOpcodeOffset] = krZyrNet::kOpRdmMessage;
    node.SendRDMPacket(rdm.data());
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpReadGlobal);
    Receive(Reply(krZyrNet::kOpRdmMessage));
    EXPECT_EQ(node.handled, (std::vector<std::string>{"RDM 178"}));
    EXPECT_EQ(node.GetCountdown(), EngineNode::kRequestTimeOutMs);
    Receive(Reply(krZyrNet::kOpReadGlobal));
    EXPECT_EQ(node.handled, (std::vector<std::string>{"RDM 178", "Read 33"}));
    EXPECT_EQ(SendMoments(krZyrNet::kOpRdmMessage), (std::vector<int>{0}));
}

// The same over the network: the device is a socket on 127.0.0.5 at the ZYR-Net port, and
// the node sends through a socket of its own as it does through the main window's.
TEST_F(krZYRNodeEngineTest, SilentDeviceOnTheNetworkHearsSixTransmissions)
{
    constexpr uint16_t kZyrNetPortValue = 29977;
    constexpr uint16_t kZyrNetWirePort = 6517;
    constexpr uint16_t kNodeSocketPortValue = 0x1234;
    krTest::FakeDevice silent(kDeviceIp, kZyrNetWirePort);
    ASSERT_TRUE(silent.IsBound());
    wxEvtHandler owner;
    krBaseSocket socket(&owner, 6000);
    ASSERT_TRUE(socket.Init(kNodeSocketPortValue, kZyrNetPortValue));
    krZyrNetSocketSender sender(socket);
    node.SetZyrNetSender(&sender);

    node.UpdateSender(kDeviceIp, "Node", 1);
    node.SetStatus(krITEM_ONLINE);
    node.Read();
    krTest::StdoutCapture capture;
    Tick(40);
    EXPECT_EQ(node.GetStatus(), krITEM_LOST);
    const Bytes& marker = krTest::Marker();
    ASSERT_TRUE(socket.Send(marker.data(), static_cast<int>(marker.size()), "127.0.0.5", 0));
    const std::vector<Bytes> heard = krTest::ReceiveUntil(silent, marker);
    ASSERT_EQ(heard.size(), 6u);
    for (const Bytes& datagram : heard)
        EXPECT_EQ(datagram, (Bytes{0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x21}));
}

TEST_F(krZYRNodeEngineTest, DeviceAnsweringTheThirdTransmissionContinues)
{
    node.UpdateSender(kDeviceIp, "Node", 1);
    node.SetStatus(krITEM_ONLINE);
    node.Read();
    krTest::StdoutCapture capture;
    Tick(16);
    ASSERT_EQ(SendMoments(krZyrNet::kOpReadGlobal), (std::vector<int>{0, 500, 800}));
    Receive(Reply(krZyrNet::kOpReadGlobal));
    EXPECT_EQ(SendMoments(krZyrNet::kOpReadPort), (std::vector<int>{800}));
    EXPECT_EQ(node.GetResendsLeft(), 5);
    Tick(9);
    Receive(Reply(krZyrNet::kOpReadPort));
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    Tick(60);
    EXPECT_EQ(SendMoments(krZyrNet::kOpReadGlobal).size(), 3u);
    EXPECT_EQ(SendMoments(krZyrNet::kOpReadPort).size(), 1u);
    EXPECT_EQ(node.handled, (std::vector<std::string>{"Read 33", "Read 49"}));
    EXPECT_EQ(node.GetStatus(), krITEM_ONLINE);
}

TEST_F(krZYRNodeEngineTest, EachRequestReplacesThePendingOne)
{
    node.Read();
    Bytes next(10, 0);
    next[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
    node.SendZyrNet(next.data(), 10, 500);
    // The answer to the earlier request no longer matches.
    Receive(Reply(krZyrNet::kOpReadGlobal));
    EXPECT_TRUE(node.handled.empty());
    krTest::StdoutCapture capture;
    Tick(10);
    EXPECT_EQ(SendMoments(krZyrNet::kOpReadPort), (std::vector<int>{0, 500}));
    EXPECT_EQ(SendMoments(krZyrNet::kOpReadGlobal), (std::vector<int>{0}));
}

TEST_F(krZYRNodeEngineTest, IdleNodeTimesNothingOut)
{
    SendReadGlobal();
    Tick(60);
    EXPECT_EQ(device.Sent().size(), 1u);
    EXPECT_EQ(node.GetPendingLength(), 8);
}

TEST_F(krZYRNodeEngineTest, DispatchOrder)
{
    // The state a row starts from: an operation and the opcode of the pending request (0:
    // none).
    struct Case
    {
        const char* name;
        int operation;
        uint8_t pending;
        uint8_t reply;
        unsigned int from;
        const char* handled;
    };
    const unsigned int device = kDeviceIp;
    const Case cases[] = {
        {"local host, matching", krZYR_OP_READ, 0x21, 0x21, kLocalHostIp, nullptr},
        {"read reply", krZYR_OP_READ, 0x21, 0x21, device, "Read 33"},
        {"mismatch while busy", krZYR_OP_READ, 0x21, 0x31, device, nullptr},
        {"status while reading", krZYR_OP_READ, 0x31, 0x1F, device, nullptr},
        {"status while idle", krZYR_OP_IDLE, 0x31, 0x1F, device, "Status 31"},
        {"status, nothing pending", krZYR_OP_IDLE, 0, 0x1F, device, "Status 31"},
        {"RDM during a read", krZYR_OP_READ, 0xB1, 0xB1, device, "RDM 177"},
        {"RDM during a program", krZYR_OP_PROGRAM, 0xB0, 0xB0, device, "RDM 176"},
        {"RDM after a later request", krZYR_OP_PROGRAM, 0x20, 0xB1, device, nullptr},
        {"RDM message beside a read", krZYR_OP_READ, 0x21, 0xB2, device, "RDM 178"},
        {"RDM message, nothing pending", krZYR_OP_IDLE, 0, 0xB2, device, "RDM 178"},
        {"RDM message from the local host", krZYR_OP_IDLE, 0, 0xB2, kLocalHostIp, nullptr},
        {"old opcode while idle", krZYR_OP_IDLE, 0x21, 0x21, device, "Unknown 33"},
        {"verify", krZYR_OP_VERIFY, 0x21, 0x21, device, "Verify 33"},
        {"program", krZYR_OP_PROGRAM, 0x20, 0x20, device, "Program 32"},
        {"test", krZYR_OP_TEST, 0x01, 0x01, device, "Test 1"},
        {"poll reply while idle", krZYR_OP_IDLE, 0, 0x11, device, "Poll 17"},
        {"view output while idle", krZYR_OP_IDLE, 0, 0x80, device, "Output 128"},
        {"poll reply while busy", krZYR_OP_READ, 0x21, 0x11, device, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EngineNode fresh;
        ZyrNetRecorder recorder;
        fresh.SetZyrNetSender(&recorder);
        if (c.operation == krZYR_OP_READ)
            fresh.Read();
        else if (c.operation == krZYR_OP_VERIFY)
            fresh.Verify();
        else if (c.operation == krZYR_OP_PROGRAM)
            fresh.Program(false);
        else if (c.operation == krZYR_OP_TEST)
        {
            // The test runs only while the node is online.
            fresh.SetStatus(krITEM_ONLINE);
            fresh.TestConnection();
        }
        ASSERT_EQ(fresh.GetOperation(), c.operation);
        if (c.pending != 0)
        {
            Bytes request(8, 0);
            request[krZyrNet::kOpcodeOffset] = c.pending;
            fresh.SendZyrNet(request.data(), 8, 500);
        }
        krTest::StdoutCapture capture;
        const Bytes reply = Reply(c.reply, Bytes(4, 0));
        fresh.ReceiveZYRNet(reply.data(), static_cast<int>(reply.size()), c.from);
        EXPECT_EQ(capture.Text(),
                  c.from == kLocalHostIp ? "Message From Local Host! Ignore!\n" : "");
        EXPECT_EQ(fresh.handled,
                  c.handled ? std::vector<std::string>{c.handled} : std::vector<std::string>{});
    }
}

TEST_F(krZYRNodeEngineTest, ShortDatagramsAreDropped)
{
    for (size_t length : {0u, 1u, 7u})
    {
        SCOPED_TRACE(length);
        const Bytes packet = Reply(krZyrNet::kOpPortStatus);
        node.ReceiveZYRNet(packet.data(), static_cast<int>(length), kDeviceIp);
    }
    EXPECT_TRUE(node.handled.empty());
}

TEST_F(krZYRNodeEngineTest, DeviceAskingToBeVerifiedStartsAVerify)
{
    Receive(Reply(krZyrNet::kOpVerifyMe));
    EXPECT_EQ(node.GetOperation(), krZYR_OP_VERIFY);
    EXPECT_EQ(SendMoments(krZyrNet::kOpReadGlobal), (std::vector<int>{0}));
    // Busy: the same request from the device is now a reply that matches nothing.
    Receive(Reply(krZyrNet::kOpVerifyMe));
    EXPECT_EQ(device.Sent().size(), 1u);
}

TEST_F(krZYRNodeEngineTest, DeviceAskingToBeSelectedIsTheOnlySelection)
{
    auto* asking = new EngineNode;
    auto* other = new EngineNode;
    pool.PushBack(asking, false, false);
    pool.PushBack(other, false, false);
    other->Select(true, false);
    const Bytes packet = Reply(krZyrNet::kOpSelectMe);
    asking->ReceiveZYRNet(packet.data(), static_cast<int>(packet.size()), kDeviceIp);
    EXPECT_TRUE(asking->IsSelected());
    EXPECT_FALSE(other->IsSelected());
}

TEST_F(krZYRNodeEngineTest, TlvFragmentsOfOneTransferAreJoined)
{
    EngineNode::t_TlvPacketBuffer buffer;
    Bytes first = TlvFragment(7, 3, 27, 0xA1);
    Bytes second = TlvFragment(7, 2, 26, 0xB2);
    ASSERT_NE(EngineNode::ProcessTLVPacket(buffer, first.data(), 27), nullptr);
    const uint8_t* data = EngineNode::ProcessTLVPacket(buffer, second.data(), 26);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(buffer.Capacity(), EngineNode::kTlvGrowth);
    EXPECT_EQ(buffer.received, 5);
    EXPECT_EQ(Bytes(data, data + 6), (Bytes{0xA1, 0xA1, 0xA1, 0xB2, 0xB2, 0x00}));

    // A new transfer starts again from a zeroed buffer.
    Bytes third = TlvFragment(8, 1, 25, 0xC3);
    data = EngineNode::ProcessTLVPacket(buffer, third.data(), 25);
    EXPECT_EQ(buffer.transferId, 8);
    EXPECT_EQ(buffer.received, 1);
    EXPECT_EQ(Bytes(data, data + 4), (Bytes{0xC3, 0x00, 0x00, 0x00}));
}

// The count a fragment declares used to be copied as it stood: 60000 bytes from a 100-byte
// datagram wrote far past the 1200-byte buffer and read past the datagram.
TEST_F(krZYRNodeEngineTest, TlvCountsAreBoundedByTheDatagramAndTheBuffer)
{
    struct Case
    {
        const char* name;
        uint16_t count;
        size_t length;
        int received;
        int capacity;
    };
    const Case cases[] = {
        {"claims more than arrived", 60000, 100, 76, 1200},
        {"header only", 10, 24, 0, 0},
        {"count below what arrived", 4, 100, 4, 1200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EngineNode::t_TlvPacketBuffer buffer;
        const Bytes fragment = TlvFragment(1, c.count, c.length, 0x5A);
        const uint8_t* data =
            EngineNode::ProcessTLVPacket(buffer, fragment.data(), static_cast<int>(c.length));
        EXPECT_EQ(data != nullptr, c.capacity > 0);
        EXPECT_EQ(buffer.received, c.received);
        EXPECT_EQ(buffer.Capacity(), c.capacity);
    }

    EngineNode::t_TlvPacketBuffer buffer;
    const Bytes header = TlvFragment(1, 0, 23, 0);
    EXPECT_EQ(EngineNode::ProcessTLVPacket(buffer, header.data(), 23), nullptr);

    // One transfer cannot grow the buffer past its limit; what does not fit is dropped.
    const Bytes full = TlvFragment(1, 1400, 1424, 0x11);
    for (int i = 0; i < 40; ++i)
        ASSERT_NE(EngineNode::ProcessTLVPacket(buffer, full.data(), 1424), nullptr);
    EXPECT_EQ(buffer.Capacity(), EngineNode::kTlvBufferLimit);
    EXPECT_EQ(buffer.received, EngineNode::kTlvBufferLimit);
}

TEST_F(krZYRNodeEngineTest, TlvFragmentGoesOnToTheOperation)
{
    node.Read();
    Bytes request(24, 0);
    request[krZyrNet::kOpcodeOffset] = krZyrNet::kOpTlv;
    node.SendZyrNet(request.data(), 24, 500);
    Receive(TlvFragment(3, 2, 26, 0x44));
    EXPECT_EQ(node.handled, (std::vector<std::string>{"Read 192"}));
    EXPECT_EQ(node.GetTlvBuffer().received, 2);
    // A fragment with no data on an empty buffer leaves nothing to read: dropped.
    EngineNode fresh;
    fresh.Read();
    fresh.SendZyrNet(request.data(), 24, 500);
    const Bytes empty = TlvFragment(3, 0, 24, 0);
    fresh.ReceiveZYRNet(empty.data(), 24, kDeviceIp);
    EXPECT_TRUE(fresh.handled.empty());
}

// Requests may be submitted from two threads at once (the engine's own lock allows it) while
// the user-interface thread times them out; the pending copy used to be written by both
// unguarded, so a request could be resent half one and half the other.
TEST_F(krZYRNodeEngineTest, PendingRequestStaysWholeUnderTwoThreads)
{
    node.Program(false);
    // Past the allow-programming packet the program sends first.
    const size_t first = device.Sent().size();
    std::atomic<bool> stop{false};
    std::thread worker([this, &stop] {
        Bytes rdm(270, 0xB2);
        while (!stop)
            node.SendZyrNet(rdm.data(), 270, 500);
    });
    Bytes program(90, 0x20);
    krTest::StdoutCapture capture;
    for (int i = 0; i < 10000; ++i)
    {
        node.SendZyrNet(program.data(), 90, 0);
        node.HandleTimer(kTick);
    }
    stop = true;
    worker.join();
    const std::vector<ZyrNetRecorder::Datagram> sent = device.Sent();
    for (auto datagram = sent.begin() + static_cast<long>(first); datagram != sent.end();
         ++datagram)
    {
        ASSERT_TRUE(datagram->bytes.size() == 270 || datagram->bytes.size() == 90);
        const uint8_t fill = datagram->bytes.size() == 270 ? 0xB2 : 0x20;
        ASSERT_EQ(datagram->bytes.back(), fill);
        ASSERT_EQ(datagram->bytes[krZyrNet::kOpcodeOffset], fill);
    }
}
} // namespace
