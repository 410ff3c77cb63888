// The main window's MA-Net listeners: made at start-up, started as the settings say, paused,
// fed, emptied with the show and stopped at close.
#include "MainFrameTestSupport.h"

#include "../Socket/MANetTestSupport.h"

#include "Dialogs/krSettingsStore.h"
#include "KorvidObjects/NetworkItems/krMANetworkItem.h"
#include "KorvidObjects/krSettings.h"
#include "Object/gxPool.h"
#include "PrivateNetwork.h"
#include "Socket/krMANetSocket.h"
#include "Socket/krNetworkServices.h"
#include "Socket/krStandardBaseSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mainFrameTest
{
namespace
{
using krTest::kConsoleA;
using krTest::MA2Info;
using krTest::MA3Info;

// Starts the window with chosen viewer settings and feeds it console datagrams, either as queued
// events or over a real socket. Consoles reads back what they left in the pool.
class MainFrameMANetTest : public MainFrameTest
{
protected:
    void TearDown() override
    {
        MainFrameTest::TearDown();
        // Both flags are globals that outlive the window, so they are put back to true; otherwise
        // a value from one test would carry over into the next.
        g_MA2NetViewerEnable = true;
        g_MA3NetViewerEnable = true;
    }

    // Call it before the window starts: the listeners are opened according to the stored settings
    // at start-up.
    static void StoreViewers(bool ma2, bool ma3)
    {
        krSettingsStore store;
        store.WriteBool("EnableMA2Net", ma2);
        store.WriteBool("EnableMA3Net", ma3);
    }

    // Valid only while the frame exists, since it follows the frame's pointer without a test.
    const krNetworkServices& Network() const { return *frame->GetNetworkServices(); }

    // Items come out in pool order, which the test of the created items relies on when it expects
    // the MA2 console first.
    std::vector<krMANetworkItem*> Consoles() const
    {
        std::vector<krMANetworkItem*> consoles;
        for (gxObjectWithProperties* object : *g_Pool->GetPool())
        {
            if (auto* console = dynamic_cast<krMANetworkItem*>(object))
                consoles.push_back(console);
        }
        return consoles;
    }

    // Takes the way of a received datagram from the event on, without a socket. Both events are
    // queued before either is handled, MA2 ahead of MA3, and are handled by the time this returns.
    void Post(const krTest::MABytes& ma2, const krTest::MABytes& ma3)
    {
        frame->GetEventHandler()->AddPendingEvent(
            krMA2DeviceEvent(ma2.data(), ma2.size(), kConsoleA));
        frame->GetEventHandler()->AddPendingEvent(
            krMA3DeviceEvent(ma3.data(), ma3.size(), kConsoleA));
        krTest::PumpEvents();
    }
};

TEST_F(MainFrameMANetTest, ViewersSwitchedOnRunBothListeners)
{
    StoreViewers(true, true);
    Start();
    ASSERT_NE(Network().GetMA2ReceiveThread(), nullptr);
    ASSERT_NE(Network().GetMA3ReceiveThread(), nullptr);
    EXPECT_TRUE(Network().GetMA2ReceiveThread()->IsStarted());
    EXPECT_TRUE(Network().GetMA3ReceiveThread()->IsStarted());
    ASSERT_NE(Network().GetMA2Socket()->GetSocket(), nullptr);
    EXPECT_EQ(Network().GetMA2Socket()->GetSocket()->GetLocalPort(), krMA2Socket::kPort);
    EXPECT_EQ(Network().GetMA3Socket()->GetSocket()->GetLocalPort(), krMA3Socket::kPort);
}

// The listeners are made either way, but opened and run only as the settings say.
TEST_F(MainFrameMANetTest, ViewersSwitchedOffOpenNothing)
{
    StoreViewers(false, true);
    Start();
    // Switched off, the listener object still exists, but has neither an open socket nor a thread.
    ASSERT_NE(Network().GetMA2Socket(), nullptr);
    EXPECT_EQ(Network().GetMA2Socket()->GetSocket(), nullptr);
    EXPECT_EQ(Network().GetMA2ReceiveThread(), nullptr);
    EXPECT_NE(Network().GetMA3ReceiveThread(), nullptr);
    // The count is zero before the pause and must stay so: there is no MA2 thread to pause, while
    // the MA3 step is logged once.
    EXPECT_EQ(CountStep("pause: MA-Net2 receive thread"), 0u);
    frame->PauseApplication(true);
    EXPECT_EQ(CountStep("pause: MA-Net2 receive thread"), 0u);
    EXPECT_EQ(CountStep("pause: MA-Net3 receive thread"), 1u);
    EXPECT_TRUE(Network().GetMA3ReceiveThread()->GetPaused());
    frame->PauseApplication(false);
    EXPECT_FALSE(Network().GetMA3ReceiveThread()->GetPaused());
}

// Console datagrams reach the listeners unless the application is paused; emptying the show
// empties the listeners' console lists; closing stops both threads.
TEST_F(MainFrameMANetTest, ConsoleDatagramsCreateItemsUntilTheShowIsCleared)
{
    Start();
    frame->GetMainTimer().Stop();
    frame->PauseApplication(true);
    Post(MA2Info(kConsoleA, 0, "Desk"), MA3Info());
    EXPECT_TRUE(Consoles().empty()) << "paused";
    frame->PauseApplication(false);
    // Stopped a second time, in case resuming the application started the timer again.
    frame->GetMainTimer().Stop();

    // The same two datagrams that left nothing while paused now give two items, so the pause alone
    // made the difference.
    Post(MA2Info(kConsoleA, 0, "Desk"), MA3Info());
    const std::vector<krMANetworkItem*> consoles = Consoles();
    ASSERT_EQ(consoles.size(), 2u);
    EXPECT_TRUE(consoles[0]->IsKindOf(wxCLASSINFO(krMA2NetworkItem)));
    EXPECT_TRUE(consoles[1]->IsKindOf(wxCLASSINFO(krMA3NetworkItem)));
    EXPECT_EQ(Network().GetMA2Socket()->GetConsoleList().size(), 1u);
    EXPECT_EQ(Network().GetMA3Socket()->GetConsoleList().size(), 1u);

    frame->ClearShow();
    EXPECT_TRUE(Network().GetMA2Socket()->GetConsoleList().empty());
    EXPECT_TRUE(Network().GetMA3Socket()->GetConsoleList().empty());

    // Close without force lets the window refuse, and true means that it did not. The frame can
    // still be read afterwards because wxWidgets deletes a closed top-level window later, not
    // inside the call.
    EXPECT_TRUE(frame->Close(false));
    EXPECT_EQ(frame->GetNetworkServices()->GetMA2ReceiveThread(), nullptr);
    EXPECT_EQ(frame->GetNetworkServices()->GetMA3ReceiveThread(), nullptr);
}

// A console on the network, at 127.0.0.5 in a network of the window's own, over multicast.
TEST_F(MainFrameMANetTest, ConsoleOnTheNetworkAppearsInTheShow)
{
    // Set up before the window starts, so that its sockets are opened inside this network. The
    // address must exist for the bind below, and loopback needs both the multicast flag and a
    // route for the group.
    krTest::PrivateNetworkScope network;
    ASSERT_TRUE(network.Result());
    ASSERT_TRUE(krTest::RunIp("addr add 127.0.0.5/32 dev lo"));
    ASSERT_TRUE(krTest::RunIp("link set lo multicast on"));
    ASSERT_TRUE(krTest::RunIp("route add 224.0.0.0/4 dev lo"));
    StartWithoutTimer();

    const int console = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    // The port is left at zero, so the system picks a free one; only the source address matters
    // here.
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(kConsoleA);
    ASSERT_EQ(bind(console, reinterpret_cast<const sockaddr*>(&from), sizeof from), 0);
    // Selects the interface by its address, so the datagrams leave through loopback.
    ASSERT_EQ(setsockopt(console, IPPROTO_IP, IP_MULTICAST_IF, &from.sin_addr, sizeof(in_addr)), 0);
    sockaddr_in group{};
    group.sin_family = AF_INET;
    group.sin_addr.s_addr = htonl(krMA2Socket::kGroup);
    group.sin_port = htons(krMA2Socket::kPort);
    const krTest::MABytes info = MA2Info(kConsoleA, 0, "Desk");
    // UDP gives no sign of a lost datagram, so one is sent at every poll until the item appears.
    // Repeats from the same console must not add items, as the wait asks for exactly one.
    EXPECT_TRUE(PumpUntil([&] {
        sendto(console, info.data(), info.size(), 0, reinterpret_cast<const sockaddr*>(&group),
               sizeof group);
        return Consoles().size() == 1;
    }));
    close(console);
    // The window goes while the private network still stands; the scope ends only when the test
    // body returns.
    DestroyFrame();
}
} // namespace
} // namespace mainFrameTest
