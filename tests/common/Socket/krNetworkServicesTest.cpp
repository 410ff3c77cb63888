/*
 * Checks krNetworkServices with real sockets and threads, fake devices on loopback standing in for
 * the network's nodes. A protocol comes up in two steps, opening its socket and then starting a
 * thread on it; the tests take the steps in order and, for some protocols, also with the opening
 * failed or left out. Pausing and stopping go through the services and are read back from the
 * thread objects or their getters. Stopping a thread is expected to leave its socket in place,
 * while destroying the services ends the threads that still run.
 */
#include "../KorvidObjects/UniverseTestSupport.h"
#include "SocketTestSupport.h"
#include "TakeOverTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krArtNetSender.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Socket/krACNReceiveThread.h"
#include "Socket/krAcnSocket.h"
#include "Socket/krArtNetReceiveThread.h"
#include "Socket/krArtNetSocket.h"
#include "Socket/krShownetReceiveThread.h"
#include "Socket/krShownetSocket.h"
#include "Socket/krNetworkServices.h"
#include "Socket/krZYRNetTakeOverThread.h"
#include "Socket/krZyrnetSocket.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using krTest::FakeDevice;
using krTest::kFakeDevice;

constexpr uint16_t kArtNetPort = 6454;
// Where the ZYR-Net socket sends to in these tests, on the wire and as the socket takes it
// (its two bytes exchanged).
constexpr uint16_t kCapturePort = 7517;
// 7517 is 0x1D5D: the high byte 0x1D moves down and the low byte 0x5D moves up, which gives
// 0x5D1D, or 23837. Capture devices bind the plain 7517, so mixing up the two constants means that
// nothing arrives.
constexpr uint16_t kCapturePortValue =
    static_cast<uint16_t>((kCapturePort >> 8) | ((kCapturePort & 0xFF) << 8));
constexpr int kFixtureLayer = 3;
constexpr int kZyrnetEventId = 6000;

class NetworkServicesTest : public krTest::TakeOverShow
{
protected:
    // The sockets come first because a start on an unopened one leaves no thread. A failed ASSERT
    // returns from this helper only, not from the calling test, so callers check for themselves
    // what they need.
    void OpenAndStart()
    {
        ASSERT_TRUE(services.OpenZyrnetSocket(kCapturePortValue));
        ASSERT_TRUE(services.OpenArtNetSocket());
        services.StartArtNetReceiveThread();
        // The worker is handed a pointer, so networkItems has to outlive it.
        services.StartTakeOverThread(&networkItems);
    }

    krTest::EventSink events;
    // Declared after events, so it is destroyed first: the sink is still there while the services
    // shut down their threads.
    krNetworkServices services{&events, kZyrnetEventId};
};

TEST_F(NetworkServicesTest, BothSocketsAreMadeUnopenedWithZyrnetInputBlocked)
{
    ASSERT_NE(services.GetZyrnetSocket(), nullptr);
    ASSERT_NE(services.GetArtNetSocket(), nullptr);
    EXPECT_FALSE(services.GetZyrnetSocket()->IsOk());
    EXPECT_FALSE(services.GetArtNetSocket()->IsOk());
    EXPECT_TRUE(services.IsZyrnetInputBlocked());
    services.SetZyrnetInputBlocked(false);
    EXPECT_FALSE(services.IsZyrnetInputBlocked());

    // No thread runs yet: there is nothing to pause or stop.
    EXPECT_EQ(services.GetArtNetReceiveThread(), nullptr);
    EXPECT_EQ(services.GetTakeOverThread(), nullptr);
    // With no thread, pausing answers false because nothing took the request, whereas stopping
    // answers true because nothing is left running.
    EXPECT_FALSE(services.PauseArtNetReceiveThread(true));
    EXPECT_FALSE(services.PauseTakeOverThread(true));
    EXPECT_TRUE(services.StopArtNetReceiveThread(krTest::kGuardMs));
    EXPECT_TRUE(services.StopTakeOverThread(krTest::kGuardMs));
}

TEST_F(NetworkServicesTest, ThreadsStartOverTheOpenedSocketsPauseAndStop)
{
    OpenAndStart();
    krArtNetReceiveThread* receive = services.GetArtNetReceiveThread();
    krZYRNetTakeOverThread* takeOver = services.GetTakeOverThread();
    ASSERT_NE(receive, nullptr);
    ASSERT_NE(takeOver, nullptr);
    EXPECT_TRUE(receive->IsStarted());
    EXPECT_TRUE(takeOver->IsStarted());

    EXPECT_TRUE(services.PauseArtNetReceiveThread(true));
    EXPECT_TRUE(services.PauseTakeOverThread(true));
    EXPECT_TRUE(receive->GetPaused());
    EXPECT_TRUE(takeOver->GetPaused());
    EXPECT_TRUE(services.PauseArtNetReceiveThread(false));
    EXPECT_TRUE(services.PauseTakeOverThread(false));
    EXPECT_FALSE(receive->GetPaused());
    EXPECT_FALSE(takeOver->GetPaused());

    // From here on the getter gives null, so the receive pointer taken above is not used again;
    // the same goes for takeOver below.
    EXPECT_TRUE(services.StopArtNetReceiveThread(krTest::kGuardMs));
    EXPECT_EQ(services.GetArtNetReceiveThread(), nullptr);
    EXPECT_TRUE(services.StopTakeOverThread(krTest::kGuardMs));
    EXPECT_EQ(services.GetTakeOverThread(), nullptr);
    // The sockets stay until the services go.
    EXPECT_TRUE(services.GetZyrnetSocket()->IsOk());
    EXPECT_TRUE(services.GetArtNetSocket()->IsOk());
}

TEST_F(NetworkServicesTest, NoReceiveThreadOnAnArtNetSocketThatDidNotOpen)
{
    // Holds the Art-Net port on all addresses without sharing it, so that the bind inside
    // OpenArtNetSocket has to fail.
    FakeDevice holder(0, kArtNetPort);
    ASSERT_TRUE(holder.IsBound());
    {
        // Keeps the socket's message about the failed bind out of the test's output.
        krTest::StdoutCapture out;
        EXPECT_FALSE(services.OpenArtNetSocket());
    }
    services.StartArtNetReceiveThread();
    EXPECT_EQ(services.GetArtNetReceiveThread(), nullptr);
}

// The network items' Art-Net requests go out through the opened Art-Net socket as long as the
// services live.
TEST_F(NetworkServicesTest, OpenedArtNetSocketSendsTheItemsRequests)
{
    // The last argument shares the port: the services' own socket binds 6454 as well, right after
    // this.
    FakeDevice node(kFakeDevice, kArtNetPort, true);
    ASSERT_TRUE(node.IsBound());
    {
        // An inner scope, so that the effect of the destructor on g_ArtNetSender can be checked
        // after it. The fixture's services exist too, but the pointer is still null: construction
        // alone does not set it, only the opening does.
        krNetworkServices owned(&events, kZyrnetEventId);
        EXPECT_EQ(g_ArtNetSender, nullptr);
        ASSERT_TRUE(owned.OpenArtNetSocket());
        EXPECT_EQ(g_ArtNetSender, owned.GetArtNetSocket());

        krNetworkItem item;
        item.IPAddressProperty().SetValue("127.0.0.5");
        // Port address 0x0203 splits into its high byte 0x02, expected at offset 21 of the
        // request, and its low byte 0x03, expected at offset 24.
        item.SetOutputPortAddress(0, 0x0203);
        item.RequestArtTod();
        std::vector<uint8_t> request;
        ASSERT_TRUE(node.Receive(request));
        // An ArtTodRequest has 24 bytes before its address list and always carries room for 32
        // addresses: 24 + 32 = 56. The opcode is sent low byte first, so 0x8000 shows its 0x80 at
        // offset 9.
        ASSERT_EQ(request.size(), 56u);
        EXPECT_EQ(request[9], 0x80); // OpTodRequest
        EXPECT_EQ(request[21], 0x02);
        EXPECT_EQ(request[24], 0x03);
    }
    EXPECT_EQ(g_ArtNetSender, nullptr);
}

TEST_F(NetworkServicesTest, ShownetReceiveThreadStartsOnItsOpenedSocketPausesAndStops)
{
    EXPECT_FALSE(services.PauseShownetReceiveThread(true)) << "no thread yet";
    {
        // The holder lives only in this block: its port is free again when the block ends.
        FakeDevice holder(0, krShownetSocket::kPort);
        ASSERT_TRUE(holder.IsBound());
        krTest::StdoutCapture out;
        EXPECT_FALSE(services.OpenShownetSocket());
        services.StartShownetReceiveThread();
        EXPECT_EQ(services.GetShownetReceiveThread(), nullptr);
    }
    // The same services open the socket now, so a failed opening does not rule out a later one.
    ASSERT_TRUE(services.OpenShownetSocket());
    services.StartShownetReceiveThread();
    krShownetReceiveThread* receive = services.GetShownetReceiveThread();
    ASSERT_NE(receive, nullptr);
    EXPECT_TRUE(receive->IsStarted());
    EXPECT_TRUE(services.PauseShownetReceiveThread(true));
    EXPECT_TRUE(receive->GetPaused());
    EXPECT_TRUE(services.PauseShownetReceiveThread(false));
    EXPECT_FALSE(receive->GetPaused());
    EXPECT_TRUE(services.StopShownetReceiveThread(krTest::kGuardMs));
    EXPECT_EQ(services.GetShownetReceiveThread(), nullptr);
    // A second stop finds no thread and still succeeds.
    EXPECT_TRUE(services.StopShownetReceiveThread(krTest::kGuardMs));
}

TEST_F(NetworkServicesTest, AcnReceiveThreadStartsOnTheSocketItsOpeningMadePausesAndStops)
{
    // Unlike the ZYR-Net and Art-Net sockets, which exist from construction, this one is made by
    // OpenAcnSocket; before that, start, pause and stop all have to cope with a null socket.
    EXPECT_EQ(services.GetAcnSocket(), nullptr);
    services.StartAcnReceiveThread();
    EXPECT_EQ(services.GetAcnReceiveThread(), nullptr) << "no socket yet";
    EXPECT_FALSE(services.PauseAcnReceiveThread(true));
    EXPECT_TRUE(services.StopAcnReceiveThread(krTest::kGuardMs));

    ASSERT_TRUE(services.OpenAcnSocket());
    ASSERT_NE(services.GetAcnSocket(), nullptr);
    EXPECT_EQ(services.GetAcnSocket()->GetOwner(), &events);
    // Expected of services that were built with event id 6000; change the two numbers together.
    EXPECT_EQ(services.GetAcnSocket()->GetEventId(), 6002);
    services.StartAcnReceiveThread();
    krACNReceiveThread* receive = services.GetAcnReceiveThread();
    ASSERT_NE(receive, nullptr);
    EXPECT_TRUE(receive->IsStarted());
    EXPECT_TRUE(services.PauseAcnReceiveThread(true));
    EXPECT_TRUE(receive->GetPaused());
    EXPECT_TRUE(services.PauseAcnReceiveThread(false));
    EXPECT_FALSE(receive->GetPaused());
    // Without traffic the stop wakes the thread from its receive: it ends within the bound.
    EXPECT_TRUE(services.StopAcnReceiveThread(200));
    EXPECT_EQ(services.GetAcnReceiveThread(), nullptr);
    EXPECT_NE(services.GetAcnSocket(), nullptr);
}

TEST_F(NetworkServicesTest, TheTakeOverWorkerSendsThroughTheZyrnetSocket)
{
    // Bound before the worker starts, since a datagram sent to a port without a listener is lost.
    FakeDevice capture(kFakeDevice, kCapturePort);
    ASSERT_TRUE(capture.IsBound());
    auto* node = new krTest::TakeOverNode(kFakeDevice, 1);
    pool.PushBack(node, true, false);
    // The node is complete before OpenAndStart, so the worker never runs while the test is still
    // changing it.
    node->Port(0).SetChannel(0, 9, kFixtureLayer);
    OpenAndStart();

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(capture.Receive(bytes));
    ASSERT_EQ(bytes.size(), static_cast<size_t>(tZyrTakeOver::kLength));
    EXPECT_EQ(bytes[krZyrNet::kOpcodeOffset], krZyrNet::kOpTakeOver);
    // Ends the worker while the capture device still exists. If an ASSERT above leaves the test
    // early, the destructor of the services has to do it.
    ASSERT_TRUE(services.StopTakeOverThread(krTest::kGuardMs));
}

// The owner may go without stopping the threads: the services stop them before their sockets
// go.
TEST_F(NetworkServicesTest, DestructionStopsTheThreadsThatStillRun)
{
    auto owned = std::make_unique<krNetworkServices>(&events, kZyrnetEventId);
    ASSERT_TRUE(owned->OpenZyrnetSocket(kCapturePortValue));
    ASSERT_TRUE(owned->OpenArtNetSocket());
    owned->StartArtNetReceiveThread();
    ASSERT_TRUE(owned->OpenAcnSocket());
    owned->StartAcnReceiveThread();
    owned->StartTakeOverThread(&networkItems);
    ASSERT_NE(owned->GetArtNetReceiveThread(), nullptr);
    ASSERT_NE(owned->GetAcnReceiveThread(), nullptr);
    ASSERT_NE(owned->GetTakeOverThread(), nullptr);
    // Nothing is checked afterwards: the test passes by getting past this line. A thread that is
    // not woken would hang here, and one that outlives its socket could crash.
    owned.reset();
}
} // namespace
