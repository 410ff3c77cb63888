// The MA-Net2 and MA-Net3 listeners: console datagrams over multicast, the console lists and
// the receive threads.
#include "../KorvidObjects/NetworkItemTestSupport.h"
#include "MANetTestSupport.h"
#include "SocketTestSupport.h"

#include "EventRecorder.h"
#include "KorvidObjects/NetworkItems/krMANetworkItem.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "Socket/krMANetSocket.h"
#include "Socket/krStandardBaseSocket.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/listbase.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace
{
using krTest::kConsoleA;
using krTest::kConsoleB;
using krTest::MA2Info;
using krTest::MA2SessionNames;
using krTest::MA3Fields;
using krTest::MA3Info;
using krTest::MABytes;

// Base for the listener tests. The receive threads put console events into the sink, and Deliver
// runs the handlers bound in SetUp, which keep a copy and then pass the event to the socket of
// that protocol. The sockets in turn create and update items in the pool. Nothing reaches a socket
// until a test delivers, so a test decides when the pool changes.
class MANetListeners : public krTest::NetworkItemShow
{
protected:
    void SetUp() override
    {
        NetworkItemShow::SetUp();
        // The window's routing of console events, each kept.
        events.Bind(krEVT_MA2DEVICE, [this](krMA2DeviceEvent& event) {
            // The copy is taken before processing, so a test can still look at the sender, length
            // and bytes of an event after the socket has dealt with it.
            ma2Events.push_back(event);
            ma2.ProcessMAPacket(event);
        });
        events.Bind(krEVT_MA3DEVICE, [this](krMA3DeviceEvent& event) {
            ma3Events.push_back(event);
            ma3.ProcessMAPacket(event);
        });
    }

    void TearDown() override
    {
        // The threads are stopped before the base class takes down the show they feed. Stop must
        // also return true for a thread that was never started, as in the tests without multicast,
        // and for one already stopped.
        EXPECT_TRUE(ma2Thread.Stop());
        EXPECT_TRUE(ma3Thread.Stop());
        NetworkItemShow::TearDown();
    }

    // Puts a console of either protocol into the pool as if it were already known. The address is
    // set both as property text and as number. With notify false the pool keeps quiet about the
    // new item, so a list can only find it when it is next filled from the pool.
    template <class Item>
    Item* AddConsole(unsigned int address, unsigned int session, bool notify)
    {
        auto* item = new Item;
        item->IPAddressProperty().SetValue(krNetworkItem::UInt32ToIPString(address));
        item->SetIPAddress(address);
        item->SessionNumberProperty().SetValue(session);
        pool.PushBack(item, notify, false);
        return item;
    }

    // Picks the items of one protocol by their real type, in pool order, so a plain krNetworkItem
    // or a console of the other protocol is passed over.
    template <class Item>
    std::vector<Item*> ItemsOf()
    {
        std::vector<Item*> items;
        for (gxObjectWithProperties* object : *pool.GetPool())
        {
            if (auto* item = dynamic_cast<Item*>(object))
                items.push_back(item);
        }
        return items;
    }

    static gxObjectWithPropertiesPool List(std::initializer_list<gxObjectWithProperties*> items)
    {
        return gxObjectWithPropertiesPool(items);
    }

    // Waits until count events have been queued in all, then handles them.
    bool DeliverWhenQueued(size_t count)
    {
        if (!events.WaitForQueued(count))
            return false;
        events.Deliver();
        return true;
    }

    // The sink has to stay declared before the sockets and threads: they receive its address when
    // constructed, and as members are destroyed in reverse order it also outlives them. The same
    // holds for each socket and its thread.
    krTest::EventSink events;
    std::vector<krMA2DeviceEvent> ma2Events;
    std::vector<krMA3DeviceEvent> ma3Events;
    krMA2Socket ma2{&events};
    krMA3Socket ma3{&events};
    krMA2ReceiveThread ma2Thread{&events, &ma2};
    krMA3ReceiveThread ma3Thread{&events, &ma3};
};

// ---- Console lists -----------------------------------------------------------------------------

// Between bulk changes an added item joins only the list of its own protocol; after a bulk
// change each list holds the console items of both.
TEST_F(MANetListeners, ConsoleListsFollowThePool)
{
    // Added without notice and before Init, so it can get into the lists only through the filling
    // done by Init, which takes consoles of both protocols into each list.
    krMA2NetworkItem* before = AddConsole<krMA2NetworkItem>(kConsoleB, 1, false);
    // A plain item that only says it is a console, as a show file may leave one.
    auto* described = new krNetworkItem;
    described->DescriptionProperty().SetValue("GrandMA Item");
    pool.PushBack(described, false, false);
    EXPECT_TRUE(ma2.Init());
    EXPECT_TRUE(ma3.Init());
    EXPECT_EQ(ma2.GetEventId(), 6007);
    EXPECT_EQ(ma3.GetEventId(), 6008);
    EXPECT_EQ(ma2.GetConsoleList(), List({before}));
    EXPECT_EQ(ma3.GetConsoleList(), List({before}));

    auto* plain = new krNetworkItem;
    pool.PushBack(plain, true, false);
    auto* added3 = AddConsole<krMA3NetworkItem>(kConsoleA, 0, true);
    auto* added2 = AddConsole<krMA2NetworkItem>(0x0A000108, 0, true);
    EXPECT_EQ(ma2.GetConsoleList(), List({before, added2}));
    EXPECT_EQ(ma3.GetConsoleList(), List({before, added3}));
    // Each socket searches its own list and not the pool: kConsoleA is in the pool by now, yet the
    // MA-Net2 socket does not find it, because the item joined the MA-Net3 list alone.
    EXPECT_EQ(ma3.FindMANetworkItem(kConsoleA), added3);
    EXPECT_EQ(ma2.FindMANetworkItem(kConsoleA), nullptr);

    pool.GeneratePoolMultiChangeEvent();
    // While the bulk change is open, additions wait for its end but removals do not. The item is
    // in the pool from here on and turns up in both lists only after the end event.
    auto* bulk3 = AddConsole<krMA3NetworkItem>(0x0A000109, 0, true);
    EXPECT_EQ(ma3.GetConsoleList(), List({before, added3})) << "nothing joins during the change";
    pool.Remove(added2, true, true, true);
    EXPECT_EQ(ma2.GetConsoleList(), List({before})) << "a removed item leaves at once";
    pool.GeneratePoolMultiChangeEndEvent(false);
    // The end event refills both lists from the pool, so the MA-Net3 items now show up in the
    // MA-Net2 list too. The two plain items are still in the pool and still left out, whatever
    // their description says.
    const gxObjectWithPropertiesPool both = List({before, added3, bulk3});
    EXPECT_EQ(ma2.GetConsoleList(), both);
    EXPECT_EQ(ma3.GetConsoleList(), both);

    pool.RemoveAll(true, true, false);
    EXPECT_TRUE(ma2.GetConsoleList().empty());
    EXPECT_TRUE(ma3.GetConsoleList().empty());
}

// ---- Receive threads ---------------------------------------------------------------------------

TEST_F(MANetListeners, ThreadsCheckTheirDatagramsAndDropEverythingWhilePaused)
{
    const MABytes info2 = MA2Info(kConsoleA, 0, "Desk");
    const MABytes info3 = MA3Info();
    // Four datagrams that must not become events: one whose contained address, kConsoleA, differs
    // from its sender, one of 3 bytes, one of 11 bytes that ends just before the address in bytes
    // 8-11 is complete, and an empty one.
    ma2Thread.OnDatagram(kConsoleB, info2.data(), info2.size());
    ma2Thread.OnDatagram(kConsoleA, info2.data(), 3);
    ma3Thread.OnDatagram(kConsoleB, info3.data(), 11);
    ma2Thread.OnDatagram(kConsoleA, info2.data(), 0);
    // The same good datagrams are handed over twice, first paused and then running. Only the
    // second round may queue, which makes two events in all, one for each protocol; a datagram
    // held back during the pause would show as a third.
    for (bool paused : {true, false})
    {
        ma2Thread.SetPaused(paused);
        ma3Thread.SetPaused(paused);
        EXPECT_EQ(ma2Thread.GetPaused(), paused);
        ma2Thread.OnDatagram(kConsoleA, info2.data(), info2.size());
        ma3Thread.OnDatagram(kConsoleB, info3.data(), info3.size());
    }
    ASSERT_TRUE(DeliverWhenQueued(2));
    ASSERT_EQ(ma2Events.size(), 1u);
    EXPECT_EQ(ma2Events[0].GetSender(), kConsoleA);
    EXPECT_EQ(ma2Events[0].GetId(), 0);
    ASSERT_EQ(ma3Events.size(), 1u);
    EXPECT_EQ(ma3Events[0].GetSender(), kConsoleA) << "bytes 8-11, not the UDP sender";
}

// The copy holds at most 1034 (MA-Net3: 1040) bytes; the length stays what arrived.
TEST_F(MANetListeners, LongDatagramsAreCutInTheEvent)
{
    MABytes long2 = MA2Info(kConsoleA, 0, "Desk");
    // One byte less than the receive buffer, 1535 bytes in all. The filler 0x5A makes the last
    // copied byte recognisable: index 1033 of 1034 for MA-Net2 and index 1039 of 1040 for MA-Net3.
    long2.resize(krMAReceiveThread::kBufferSize - 1, 0x5A);
    MABytes long3 = MA3Info();
    long3.resize(krMAReceiveThread::kBufferSize - 1, 0x5A);
    ma2Thread.OnDatagram(kConsoleA, long2.data(), long2.size());
    ma3Thread.OnDatagram(kConsoleB, long3.data(), long3.size());
    ASSERT_TRUE(DeliverWhenQueued(2));
    ASSERT_EQ(ma2Events.size(), 1u);
    ASSERT_EQ(ma3Events.size(), 1u);
    EXPECT_EQ(ma2Events[0].GetLength(), 1535u);
    EXPECT_EQ(ma2Events[0].GetDataLength(), 1034u);
    EXPECT_EQ(ma2Events[0].GetData()[1033], 0x5A);
    EXPECT_EQ(ma3Events[0].GetLength(), 1535u);
    EXPECT_EQ(ma3Events[0].GetDataLength(), 1040u);
    EXPECT_EQ(ma3Events[0].GetData()[1039], 0x5A);
}

TEST_F(MANetListeners, ThreadsStartOnlyOnAnOpenSocketAndSayWhenDestroyed)
{
    EXPECT_FALSE(ma2Thread.Start()) << "not opened";
    krTest::StdoutCapture out;
    {
        // Locals are destroyed in reverse order of declaration, so the MA-Net3 line is expected
        // first. The inner block ends their lives while the output is still being captured.
        krMA2ReceiveThread ma2Doomed(&events, &ma2);
        krMA3ReceiveThread ma3Doomed(&events, &ma3);
    }
    EXPECT_EQ(out.Text(),
              "krMA3ReceiveThread Thread Distructed\nkrMA2ReceiveThread Thread Distructed\n");
}

// ---- Over multicast ----------------------------------------------------------------------------

// A console at 127.0.0.5 on this host, sending to the groups over loop-back.
class MulticastConsole
{
public:
    // The outcome is kept in m_ok, which has to be asked through IsOk before sending. If no socket
    // could be made, bind fails on the invalid descriptor and m_ok becomes false through the same
    // chain.
    MulticastConsole() : m_descriptor(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        // Binding to kConsoleA makes it the source address of what is sent, and the MA-Net2 thread
        // drops a datagram whose contained address is not that of its sender. Port 0 leaves the
        // choice of port to the system.
        const sockaddr_in local = krTest::FakeDevice::Address(kConsoleA, 0);
        in_addr interface {
        };
        // Multicast leaves through the interface that owns this address. The socket option wants
        // wire order, while kConsoleA is in host order.
        interface.s_addr = htonl(kConsoleA);
        const unsigned char loop = 1;
        m_ok = bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
               setsockopt(m_descriptor, IPPROTO_IP, IP_MULTICAST_IF, &interface,
                          sizeof interface) == 0 &&
               setsockopt(m_descriptor, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop) == 0;
    }
    ~MulticastConsole() { close(m_descriptor); }
    // The destructor closes the descriptor, so a copy would close it a second time.
    MulticastConsole(const MulticastConsole&) = delete;
    MulticastConsole& operator=(const MulticastConsole&) = delete;

    bool IsOk() const { return m_ok; }

    bool Send(unsigned int group, uint16_t port, const MABytes& bytes) const
    {
        const sockaddr_in target = krTest::FakeDevice::Address(group, port);
        // True only if the whole datagram was taken. The size is cast to the signed type so that
        // an error result of -1 compares as unequal.
        return sendto(m_descriptor, bytes.data(), bytes.size(), 0,
                      reinterpret_cast<const sockaddr*>(&target),
                      sizeof target) == static_cast<ssize_t>(bytes.size());
    }

private:
    int m_descriptor;
    bool m_ok = false;
};

// The listeners opened in a network of their own where loop-back also carries 127.0.0.5, the
// only address they find to join their groups on, and multicast.
class MANetOnMulticast : public MANetListeners
{
protected:
    void SetUp() override
    {
        // The order matters. The address, the multicast flag and the route have to be there before
        // Init joins the groups, and a thread starts only once Init has opened its socket. A
        // failed step ends the set-up, and the test body does not run.
        ASSERT_TRUE(network.Result());
        ASSERT_TRUE(krTest::RunIp("addr add 127.0.0.5/32 dev lo"));
        ASSERT_TRUE(krTest::RunIp("link set lo multicast on"));
        ASSERT_TRUE(krTest::RunIp("route add 224.0.0.0/4 dev lo"));
        MANetListeners::SetUp();
        ASSERT_TRUE(ma2.Init());
        ASSERT_TRUE(ma3.Init());
        ASSERT_TRUE(ma2Thread.Start());
        ASSERT_TRUE(ma3Thread.Start());
        ASSERT_TRUE(console.IsOk());
    }

    // Sends the datagrams to the group of MA-Net2 and waits until the listener has handled
    // accepted of them in all.
    bool SendMA2(const std::vector<MABytes>& datagrams, size_t accepted)
    {
        return Send(krMA2Socket::kGroup, krMA2Socket::kPort, datagrams, accepted);
    }
    bool SendMA3(const std::vector<MABytes>& datagrams, size_t accepted)
    {
        return Send(krMA3Socket::kGroup, krMA3Socket::kPort, datagrams, accepted);
    }

    // The network comes before the console, whose constructor already opens a socket that has to
    // belong to the private network. The members of the base class are constructed earlier still,
    // which is why their sockets are opened only by Init in SetUp.
    krTest::PrivateNetworkScope network;
    MulticastConsole console;

private:
    // The number accepted may be smaller than the number sent, because the threads drop some
    // datagrams. A failed send returns false at once instead of waiting for events that cannot
    // come.
    bool Send(unsigned int group, uint16_t port, const std::vector<MABytes>& datagrams,
              size_t accepted)
    {
        for (const MABytes& datagram : datagrams)
        {
            if (!console.Send(group, port, datagram))
                return false;
        }
        // The sink counts events since its creation, so the sum is what to wait for: two calls
        // that each accept one datagram wait for 1 and then for 2.
        m_accepted += accepted;
        return DeliverWhenQueued(m_accepted);
    }

    size_t m_accepted = 0;
};

// The first datagram makes the item and the second, from the same address, updates it: byte 13 = 2
// turns session 1 into session 3, without a second item or a second sender.
TEST_F(MANetOnMulticast, FirstDatagramOfAConsoleCreatesItsItem)
{
    ASSERT_TRUE(SendMA2({MA2Info(kConsoleA, 0, "Desk")}, 1));
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    std::vector<krMA2NetworkItem*> consoles = ItemsOf<krMA2NetworkItem>();
    ASSERT_EQ(consoles.size(), 1u);
    krMA2NetworkItem* console = consoles[0];
    EXPECT_EQ(console->GetIPAddress(), kConsoleA);
    EXPECT_EQ(console->IPAddressProperty().GetValue(), "127.0.0.5");
    EXPECT_EQ(console->NameProperty().GetValue(), "Desk");
    EXPECT_EQ(console->SessionNumberProperty().GetValue(), 1u) << "byte 13 = 0 is session 1";
    EXPECT_EQ(console->GetStatus(), krITEM_LOADED);
    EXPECT_EQ(ma2.GetConsoleList(), List({console}));
    EXPECT_TRUE(ma3.GetConsoleList().empty());

    ASSERT_TRUE(SendMA2({MA2Info(kConsoleA, 2, "Desk")}, 1));
    EXPECT_EQ(pool.GetPool()->size(), 1u);
    EXPECT_EQ(console->SessionNumberProperty().GetValue(), 3u);
    EXPECT_EQ(console->GetSenders().GetCount(), 1u);
}

TEST_F(MANetOnMulticast, DatagramWhoseAddressIsNotItsSendersIsDropped)
{
    // The datagram to be dropped goes first. Both pass through the same socket in order, so once
    // the event for Desk has arrived the other has already been judged, and its absence is certain
    // without an extra wait.
    ASSERT_TRUE(SendMA2({MA2Info(kConsoleB, 0, "Impostor"), MA2Info(kConsoleA, 0, "Desk")}, 1));
    ASSERT_EQ(ma2Events.size(), 1u);
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    EXPECT_EQ(ItemsOf<krMA2NetworkItem>().at(0)->NameProperty().GetValue(), "Desk");
}

TEST_F(MANetOnMulticast, NoSessionClearsTheSessionOnce)
{
    // Byte 13 = 4 puts the console into session 5, and the names datagram then names that session.
    // In the other order the console would not yet be in the session when its name arrives.
    ASSERT_TRUE(
        SendMA2({MA2Info(kConsoleA, 4, "Desk"), MA2SessionNames(kConsoleA, 4, "Arena")}, 2));
    krMA2NetworkItem* console = ItemsOf<krMA2NetworkItem>().at(0);
    EXPECT_EQ(console->SessionNameProperty().GetValue(), "Arena");
    krTest::EventRecorder recorder;
    // Attached only now, so the changes made by the first two datagrams are not counted.
    console->AddReference(&recorder);

    // 0x3F stands for no session here and gives session number 0. Number and name are cleared
    // under a single change event, and the repeated datagram changes nothing, so the count stays
    // at 1.
    ASSERT_TRUE(SendMA2({MA2Info(kConsoleA, 0x3F, "Desk"), MA2Info(kConsoleA, 0x3F, "Desk")}, 2));
    EXPECT_EQ(console->SessionNumberProperty().GetValue(), 0u);
    EXPECT_EQ(console->SessionNameProperty().GetValue(), "");
    EXPECT_EQ(recorder.Count(gxEVT_OBJECT_CHANGED), 1u);
    wxListItem cell;
    console->GetPropertyListItemByName(console->SessionNumberProperty().GetName(), cell);
    EXPECT_EQ(cell.GetText(), "-");
    // The recorder is a local object and the console stays in the pool until the tear-down, so the
    // reference has to go before the recorder does.
    console->RemoveReference(&recorder);
}

// Byte 13 = 63 names session 64; a console's first datagram of that kind makes its item too.
TEST_F(MANetOnMulticast, SessionNamesReachOnlyTheirSession)
{
    // Adding inside a bulk change brings the MA-Net3 item into the MA-Net2 list as well. Added
    // singly it would join only the list of its own protocol, and the MA-Net2 socket would not
    // pass the session name on to it.
    pool.GeneratePoolMultiChangeEvent();
    auto* in64 = AddConsole<krMA2NetworkItem>(kConsoleB, 64, true);
    auto* in63 = AddConsole<krMA2NetworkItem>(0x0A000108, 63, true);
    auto* ma3In64 = AddConsole<krMA3NetworkItem>(0x0A000109, 64, true);
    pool.GeneratePoolMultiChangeEndEvent(false);

    // In a names datagram 63 is an ordinary value, one less than session 64, whereas the same
    // value in an info datagram means no session.
    ASSERT_TRUE(SendMA2({MA2SessionNames(kConsoleA, 63, "Late Show")}, 1));
    EXPECT_EQ(in64->SessionNameProperty().GetValue(), "Late Show");
    EXPECT_EQ(ma3In64->SessionNameProperty().GetValue(), "Late Show");
    EXPECT_EQ(in63->SessionNameProperty().GetValue(), "");
    const std::vector<krMA2NetworkItem*> consoles = ItemsOf<krMA2NetworkItem>();
    ASSERT_EQ(consoles.size(), 3u);
    // The sender had no item, so one is added at the end of the pool. The names datagram does not
    // put it into session 64, so it gets no session name.
    EXPECT_EQ(consoles[2]->GetIPAddress(), kConsoleA);
    EXPECT_EQ(consoles[2]->SessionNameProperty().GetValue(), "");
}

TEST_F(MANetOnMulticast, MA3ConsoleNotInSessionShowsBlueAndGoesLost)
{
    MA3Fields other;
    other.kind = 0x8109;
    // One event is expected although the kind is a different one: the thread lets it through, and
    // it is the socket that ignores it when the event is handled.
    ASSERT_TRUE(SendMA3({MA3Info(other)}, 1));
    EXPECT_TRUE(pool.GetPool()->empty()) << "another kind creates nothing";

    MA3Fields outside;
    outside.inSession = false;
    // Both datagrams come from the same console, so the second changes the status of the item that
    // the first one made.
    ASSERT_TRUE(SendMA3({MA3Info(), MA3Info(outside)}, 2));
    const std::vector<krMA3NetworkItem*> consoles = ItemsOf<krMA3NetworkItem>();
    ASSERT_EQ(consoles.size(), 1u);
    krMA3NetworkItem* console = consoles[0];
    EXPECT_EQ(console->NameProperty().GetValue(), "grandMA3 light");
    EXPECT_EQ(console->GetStatus(), krITEM_NOT_IN_SESSION);
    EXPECT_EQ(console->GetImageNrForColumn(0), 5);
    EXPECT_EQ(krMANetworkItem::GetMAStatusColour(console->GetStatus()),
              vuRorozer4AriveZavavu::GetColor(4));
    EXPECT_EQ(krMANetworkItem::GetMAStatusText(console->GetStatus()), "Not in session");

    Seconds(7);
    EXPECT_EQ(console->GetStatus(), krITEM_LOST) << "its sender expired";
}

// The receive buffer still holds the longer datagram before; a 40-byte datagram takes nothing
// of it and nothing past its own end.
TEST_F(MANetOnMulticast, ShortDatagramTakesNothingOfAnEarlierOne)
{
    MA3Fields second;
    // The contained address differs from the sender on purpose: MA-Net3 goes by the contained one,
    // so the short datagram gets an item of its own, apart from that of the full datagram before
    // it.
    second.address = kConsoleB;
    MABytes shortOne = MA3Info(second);
    shortOne.resize(40);
    ASSERT_TRUE(SendMA3({MA3Info(), shortOne}, 2));
    ASSERT_EQ(ma3Events.size(), 2u);
    EXPECT_EQ(ma3Events[1].GetLength(), 40u);
    const uint8_t* copy = ma3Events[1].GetData();
    EXPECT_TRUE(std::all_of(copy + 40, copy + krMA3DeviceEvent::kSize,
                            [](uint8_t byte) { return byte == 0; }));

    krMA3NetworkItem* console = static_cast<krMA3NetworkItem*>(ma3.FindMANetworkItem(kConsoleB));
    ASSERT_NE(console, nullptr);
    // The name keeps its default and the other texts stay empty. Bytes left over from the earlier,
    // longer datagram would show up here as its texts.
    EXPECT_EQ(console->NameProperty().GetValue(), "New Network Item");
    EXPECT_EQ(console->SessionNameProperty().GetValue(), "");
    EXPECT_EQ(console->ShowNameProperty().GetValue(), "");
    EXPECT_EQ(console->MACAddressProperty().GetValue(), "");
    EXPECT_EQ(console->SessionSlotProperty().GetValue(), 2u);

    // Cut to 40 bytes, the datagram still holds byte 13 = 5, so the session becomes 6, but its
    // name does not take effect and Desk stays.
    MABytes shortInfo = MA2Info(kConsoleA, 5, "Other");
    shortInfo.resize(40);
    ASSERT_TRUE(SendMA2({MA2Info(kConsoleA, 0, "Desk"), shortInfo}, 2));
    krMANetworkItem* desk = ma2.FindMANetworkItem(kConsoleA);
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->NameProperty().GetValue(), "Desk");
    EXPECT_EQ(desk->SessionNumberProperty().GetValue(), 6u);
}

TEST_F(MANetOnMulticast, ThreadsStopWithoutWaitingForADatagram)
{
    // No datagram is sent, so both threads are waiting when they are told to stop. They have to
    // end within 200 ms on their own, not when the next datagram happens to arrive.
    constexpr unsigned int kStopBoundMs = 200;
    EXPECT_TRUE(ma2Thread.Stop(kStopBoundMs));
    EXPECT_TRUE(ma3Thread.Stop(kStopBoundMs));
    EXPECT_FALSE(ma2Thread.IsStarted());
    EXPECT_FALSE(ma3Thread.IsStarted());
}
} // namespace
