// The node's RDM side against the fake device over UDP on loop-back: control and device-list
// chains, the periodic refresh, and the ports' RDM messages beside the pending request.
#include "../RdmTestSupport.h"

#include "TestSupport.h"

#include "Object/gxEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace krTest::rdm;
using Packets = std::vector<std::string>;

// Both UIDs share their first two bytes, which in RDM hold the manufacturer ID, and differ only in
// the four device bytes.
const Uid kUidA = {0x4C, 0x41, 0x12, 0x34, 0x56, 0x78};
const Uid kUidB = {0x4C, 0x41, 0x00, 0x00, 0x00, 0x02};

// Replies are scripted before the node speaks. The device then answers by opcode, port and
// command, so a chain moves on only where a reply for its next port has been set.
class krZYRNodeRdmTest : public RdmNodeShow
{
protected:
    // The device answers every control request with the status, for the port and command.
    void AnswerControl(int port, int command, uint8_t status = krZyrRdm::kStatusRdmOn)
    {
        Bytes reply(krZyrRdm::kControlLength, 0);
        // Apart from the port byte the control reply stays zero, so what a test varies is the
        // port, the command and the status.
        reply[krZyrRdm::kPort] = static_cast<uint8_t>(port);
        device.SetReply(krZyrNet::kOpRdmControl, static_cast<uint8_t>(port),
                        static_cast<uint8_t>(command),
                        krTest::ZyrReply(krZyrNet::kOpRdmControl, reply, status));
    }

    void AnswerList(int port, const std::vector<Uid>& uids = {})
    {
        // A list request carries no command, hence the 0 in the command's place. Called without
        // UIDs, the port reports an empty list, which still counts as a reply and lets the chain
        // go on.
        device.SetReply(krZyrNet::kOpRdmDeviceList, static_cast<uint8_t>(port), 0,
                        DeviceList(static_cast<uint8_t>(port), uids));
    }
};

// One call on the node and the whole datagram it must produce, compared byte for byte.
struct RequestCase
{
    const char* what;
    std::function<void(krZYRNode&)> send;
    Bytes expected;
};

class krZYRNodeRdmRequestTest : public krZYRNodeRdmTest,
                                public testing::WithParamInterface<RequestCase>
{
};

Bytes ListRequest(uint8_t port)
{
    // Everything behind the nine header bytes must be zero, since the test compares the full
    // length. The opcode is the eighth byte and the port the ninth.
    Bytes request(krZyrRdm::kListLength, 0);
    const Bytes header = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0xB1, port};
    std::copy(header.begin(), header.end(), request.begin());
    return request;
}

TEST_P(krZYRNodeRdmRequestTest, DeviceHearsTheRequest)
{
    const RequestCase& c = GetParam();
    // Covers every port the cases below address.
    node.SetRdmPorts({1, 2, 4});
    c.send(node);
    device.Serve();
    // Asserted before the index below is used, and it also shows that one call makes one datagram,
    // not a chain over the three ports.
    ASSERT_EQ(device.GetRequests().size(), 1u);
    EXPECT_EQ(device.GetRequests()[0], c.expected);
}

// ControlRDMPort takes the command first and the port second, while the packet has them the other
// way round: ControlRDMPort(3, 2) must give 0x02, 0x03 behind the opcode 0xB0.
INSTANTIATE_TEST_SUITE_P(
    Requests, krZYRNodeRdmRequestTest,
    testing::Values(
        RequestCase{"control",
                    [](krZYRNode& n) { n.ControlRDMPort(3, 2); },
                    {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0xB0, 0x02, 0x03, 0, 0, 0, 0}},
        RequestCase{"off",
                    [](krZYRNode& n) { n.ControlRDMPort(0, 4); },
                    {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0xB0, 0x04, 0x00, 0, 0, 0, 0}},
        RequestCase{"list", [](krZYRNode& n) { n.GetRDMDeviceList(1); }, ListRequest(1)},
        RequestCase{"list of port 4", [](krZYRNode& n) { n.GetRDMDeviceList(4); },
                    ListRequest(4)}));

TEST_F(krZYRNodeRdmTest, EnableRdmGoesPortByPortAndEnds)
{
    node.SetRdmPorts({0, 2, 5});
    for (int port : {0, 2, 5})
        AnswerControl(port, 1);
    node.EnableRDM();
    // The first request is out but unanswered here. Port 0 is a real port, so it is -1, not 0,
    // that says no chain is running.
    EXPECT_EQ(node.GetCurrentRdmPort(), 0);
    // Each reply triggers the request for the next RDM port, so the whole chain runs within this
    // exchange.
    Converse();
    EXPECT_EQ(Heard(), (Packets{"B0 0 1", "B0 2 1", "B0 5 1"}));
    EXPECT_EQ(node.GetCurrentRdmPort(), -1);
    for (int port = 0; port < RdmNode::kPorts; ++port)
    {
        SCOPED_TRACE(port);
        const bool rdm = port == 0 || port == 2 || port == 5;
        EXPECT_EQ(node.Port(port).GetRdmControlState(), rdm ? 1 : 0);
        EXPECT_EQ(node.Port(port).IsRdmActive(), rdm);
    }
    // An answered control request shortens the wait for the next device-list refresh to 500 ms.
    EXPECT_EQ(node.GetRdmRefreshCountdown(), 500);
}

TEST_F(krZYRNodeRdmTest, SinglePortCommandSendsOneRequest)
{
    // Port 5 comes after port 2 among the RDM ports, so a command that went on as a chain would
    // show as an extra "B0 5 3".
    node.SetRdmPorts({0, 2, 5});
    AnswerControl(2, 3);
    AnswerControl(5, 3);
    node.ControlRDMPort(3, 2);
    Converse();
    EXPECT_EQ(Heard(), (Packets{"B0 2 3"}));
    EXPECT_EQ(node.GetCurrentRdmPort(), -1);
    EXPECT_EQ(node.Port(2).GetRdmControlState(), 3);
}

// The flag's value before is part of the case because some replies leave it alone, which can only
// be told from setting it by starting from both values.
struct ActiveCase
{
    bool before;
    int command;
    uint8_t status;
    bool after;
};

class krZYRNodeRdmActiveTest : public krZYRNodeRdmTest,
                               public testing::WithParamInterface<ActiveCase>
{
};

// With command 1, status 0x80 sets the flag, 0x40 clears it and 0x00 keeps it: an active port
// stays active and an inactive one stays inactive.
TEST_P(krZYRNodeRdmActiveTest, ControlReplySetsRdmActive)
{
    const ActiveCase& c = GetParam();
    node.SetRdmPorts({1});
    node.Port(1).SetRdmActive(c.before);
    AnswerControl(1, c.command, c.status);
    node.ControlRDMPort(c.command, 1);
    Converse();
    EXPECT_EQ(node.Port(1).IsRdmActive(), c.after);
}

// The refusal bit is read first: 0xC0 clears. Command 0 clears whatever the node answers.
INSTANTIATE_TEST_SUITE_P(
    Replies, krZYRNodeRdmActiveTest,
    testing::Values(ActiveCase{true, 1, 0xC0, false}, ActiveCase{false, 1, 0x80, true},
                    ActiveCase{true, 1, 0x40, false}, ActiveCase{true, 1, 0x00, true},
                    ActiveCase{false, 1, 0x00, false}, ActiveCase{true, 0, 0x80, false}));

TEST_F(krZYRNodeRdmTest, DiscoverOnlyEnabledLooksAtTheFirstPortAlone)
{
    PutOnline();
    node.SetRdmPorts({0, 2, 5});
    // Port 0 is left at control state 0. As it is the first RDM port, nothing is sent although
    // ports 2 and 5 are enabled.
    node.Port(2).SetRdmControlState(1);
    node.Port(5).SetRdmControlState(1);
    node.Discover(true, true);
    device.Serve();
    EXPECT_TRUE(Heard().empty());

    // Without the test the chain runs over every RDM port, whatever its state.
    for (int port : {0, 2, 5})
        AnswerControl(port, 4);
    node.Discover(false, false);
    Converse();
    EXPECT_EQ(Heard(), (Packets{"B0 0 4", "B0 2 4", "B0 5 4"}));
}

TEST_F(krZYRNodeRdmTest, GlobalSwitchOffStillSwitchesPortsOff)
{
    g_GlobalRDMEnabled = false;
    node.SetRdmPorts({0, 2, 5});
    for (int port : {0, 2, 5})
    {
        // Replies for both commands are set, so if enabling were let through below, its chain
        // would run and be heard in full.
        node.Port(port).SetRdmControlState(1);
        AnswerControl(port, 0);
        AnswerControl(port, 1);
    }
    node.DisableRDM();
    Converse();
    EXPECT_EQ(Heard(), (Packets{"B0 0 0", "B0 2 0", "B0 5 0"}));
    for (int port : {0, 2, 5})
        EXPECT_EQ(node.Port(port).GetRdmControlState(), 0);

    // Marks how many requests have been received, so that Heard(before) returns only those that
    // EnableRDM causes. Disabling is let through with the global switch off, enabling is not.
    const size_t before = device.GetRequests().size();
    node.EnableRDM();
    Converse();
    EXPECT_TRUE(Heard(before).empty());
}

TEST_F(krZYRNodeRdmTest, UnreachableNodeIsNotSwitched)
{
    // Leaves one interface on a /24 network that does not contain the loop-back address the device
    // is reached at. Unlike the global switch, this stops disabling as well as enabling.
    krNetworkInterfaces::Set({0xC0000201}, {0xFFFFFF00});
    node.SetRdmPorts({0});
    node.EnableRDM();
    node.DisableRDM();
    device.Serve();
    EXPECT_TRUE(Heard().empty());
}

// The lists are fetched every 5 s (the tick after the countdown has run out) and 500 ms after
// an answered control request; each list reply asks for the next enabled port's.
TEST_F(krZYRNodeRdmTest, ListsEveryFiveSecondsAndAfterControl)
{
    PutOnline();
    node.SetRdmPorts({1, 3});
    node.Port(1).SetRdmControlState(1);
    node.Port(3).SetRdmControlState(1);
    AnswerList(1, {kUidA});
    AnswerList(3);
    AnswerControl(3, 1);
    std::vector<int> lists;
    int ms = 0;
    // Advances time tick by tick and notes when port 1 is asked. Port 1 is first in the chain, so
    // its request marks the start of a round; port 3's follows from the reply and is not noted.
    const auto run = [&](int until) {
        for (; ms < until;)
        {
            const size_t before = device.GetRequests().size();
            ms += kTick;
            Tick();
            for (const std::string& packet : Heard(before))
                if (packet == "B1 1")
                    lists.push_back(ms);
        }
    };
    run(10200);
    // Rounds are 5050 ms apart: the 5000 ms countdown plus the one 50 ms tick that finds it run
    // out. Three rounds over two ports make the six packets checked next.
    EXPECT_EQ(lists, (std::vector<int>{50, 5100, 10150}));
    EXPECT_EQ(Heard().size(), 6u);
    ASSERT_EQ(node.Port(1).GetRDMDevices().size(), 1u);

    // Time stands at 10200 ms when the control is answered. The 500 ms countdown has run out at
    // 10700 and the next tick, at 10750, fetches the lists; without the control the next round
    // would be due at 15200.
    node.ControlRDMPort(1, 3);
    Converse();
    run(10800);
    EXPECT_EQ(lists, (std::vector<int>{50, 5100, 10150, 10750}));
}

TEST_F(krZYRNodeRdmTest, BusyListHoldsThePortAndStopsTheChain)
{
    PutOnline();
    node.SetRdmPorts({1, 3});
    node.Port(1).SetRdmControlState(1);
    node.Port(3).SetRdmControlState(1);
    node.Port(1).SetRdmActive(true);
    // The busy reply does carry a UID, so the empty device list checked below shows that the
    // contents of such a reply are not taken over. Port 3 is enabled too, yet must not be asked.
    device.SetReply(krZyrNet::kOpRdmDeviceList, 1, 0,
                    DeviceList(1, {kUidA}, -1, krZyrRdm::kStatusBusy));
    node.RefreshRDMDeviceList();
    Converse();
    EXPECT_EQ(Heard(), (Packets{"B1 1"}));
    EXPECT_TRUE(node.Port(1).GetRDMDevices().empty());
    EXPECT_EQ(node.Port(1).GetHoldOff(), krBasePortProperty::kBusyHoldOffMs);
    EXPECT_EQ(node.GetCurrentRdmPort(), -1);
}

// A port's RDM message used to go through the request engine and take the place of the pending
// device-list request: the list's reply then no longer matched and was dropped, and the
// message's reply answered the list request in its stead.
TEST_F(krZYRNodeRdmTest, MessageGoesBesideThePendingListRequest)
{
    node.SetRdmPorts({1});
    krBasePortProperty& port = node.Port(1);
    const Bytes first = DeviceList(1, {kUidA});
    // Feeds a list reply straight into the port to give it a device to send from, without any
    // traffic. The hold-off is then cleared so that the queued message can go out at once.
    port.CompareRDMDeviceList(first.data(), static_cast<int>(first.size()));
    port.SetHoldOff(0);
    krRdmDevice* a = DeviceAt(port, 0);
    const unsigned char sensor = 0;
    ASSERT_TRUE(a->SendGetCommand(0x0201, &sensor, 1));
    ASSERT_TRUE(port.AddRDMPacketToFiFo(a));
    AnswerList(1, {kUidA, kUidB});
    device.SetReply(krZyrNet::kOpRdmMessage, RdmReply(1, kUidA, 0));
    // Replies are now kept back until SendHeld, so the list request is still pending when the
    // message is sent.
    device.SetMode(krTest::FakeZyrDevice::Mode::Late);

    node.GetRDMDeviceList(1);
    ASSERT_TRUE(port.ProcessPendingRDMPackets());
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpRdmDeviceList);
    device.Serve();
    EXPECT_EQ(Heard(), (Packets{"B1 1", "B2 1 01"}));

    // Both replies come back: the list's still answers the list request, the message's reaches
    // the device.
    ASSERT_EQ(device.SendHeld(), 2);
    ASSERT_EQ(link.Deliver(node), 2);
    EXPECT_FALSE(port.IsRDMRequestOutstanding());
    // Two devices show that the list reply, which adds the second UID, was accepted; the countdown
    // of 0 shows that no request is left waiting.
    EXPECT_EQ(port.GetRDMDevices().size(), 2u);
    EXPECT_EQ(node.GetCountdown(), 0);
}

TEST_F(krZYRNodeRdmTest, MessageReplyIsRoutedWhileAnOperationRuns)
{
    PutOnline();
    node.SetRdmPorts({1});
    krBasePortProperty& port = node.Port(1);
    const Bytes list = DeviceList(1, {kUidA});
    port.CompareRDMDeviceList(list.data(), static_cast<int>(list.size()));
    port.SetHoldOff(0);
    krRdmDevice* a = DeviceAt(port, 0);
    const unsigned char sensor = 0;
    ASSERT_TRUE(a->SendGetCommand(0x0201, &sensor, 1));
    ASSERT_TRUE(port.AddRDMPacketToFiFo(a));
    node.TestConnection();
    ASSERT_EQ(node.GetOperation(), krZYR_OP_TEST);
    ASSERT_TRUE(port.ProcessPendingRDMPackets());
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpEcho);
    // Only the message reply is sent. The echo stays unanswered, so its opcode and running
    // countdown must survive the delivery.
    ASSERT_TRUE(link.DeviceSends(RdmReply(1, kUidA, 0)));
    link.Deliver(node);
    EXPECT_FALSE(port.IsRDMRequestOutstanding());
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpEcho);
    EXPECT_NE(node.GetCountdown(), 0);
    node.TestConnectionDone();
}

// A control request or a list refresh used to replace the pending request of a running
// operation, which then never saw its answer.
TEST_F(krZYRNodeRdmTest, ControlWaitsForTheOperationAndTheRefreshSkips)
{
    PutOnline();
    node.SetRdmPorts({1});
    node.Port(1).SetRdmControlState(1);
    node.TestConnection();
    ASSERT_EQ(node.GetOperation(), krZYR_OP_TEST);
    // The new control state is stored at once, although the request itself waits. The refresh is
    // not queued: it only restarts its countdown.
    node.ControlRDMPort(3, 1);
    node.RefreshRDMDeviceList();
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpEcho);
    EXPECT_EQ(node.Port(1).GetRdmControlState(), 3);
    EXPECT_EQ(node.GetRdmRefreshCountdown(), krZYRNode::kRdmRefreshMs);
    // Heard lists RDM packets only, so it stays empty even though the operation has sent its echo
    // request.
    device.Serve();
    EXPECT_TRUE(Heard().empty());

    node.TestConnectionDone();
    const size_t before = device.GetRequests().size();
    // The first tick after the operation sends the held request. No reply was scripted for it, so
    // it remains the pending one.
    Tick();
    EXPECT_EQ(Heard(before), (Packets{"B0 1 3"}));
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpRdmControl);
}

// The control requests held back during an operation used to go out all in the same tick, each
// taking the place of the one before as the pending request: only the last answer was taken,
// and the other ports lost their RDM-active flag and their chain.
TEST_F(krZYRNodeRdmTest, HeldControlsGoOneAtATimeEachAfterTheAnswerOfTheOneBefore)
{
    PutOnline();
    node.SetRdmPorts({1, 2});
    AnswerControl(1, 1);
    AnswerControl(2, 1);
    node.TestConnection();
    ASSERT_EQ(node.GetOperation(), krZYR_OP_TEST);
    node.ControlRDMPort(1, 1);
    node.ControlRDMPort(1, 2);
    // Restarts the refresh countdown while the operation blocks it, so that no list request mixes
    // with the controls in the ticks below.
    node.RefreshRDMDeviceList();
    node.TestConnectionDone();
    // Takes in what the operation sent before the mark is set, so that only the held controls
    // count.
    device.Serve();
    const size_t before = device.GetRequests().size();

    device.SetMode(krTest::FakeZyrDevice::Mode::Late);
    Tick();
    EXPECT_EQ(Heard(before), (Packets{"B0 1 1"}));
    // Its answer is awaited.
    Tick();
    EXPECT_EQ(Heard(before), (Packets{"B0 1 1"}));
    // The single held reply belongs to port 1. It frees the node for port 2, whose request still
    // has to wait for the next tick.
    ASSERT_EQ(device.SendHeld(), 1);
    link.Deliver(node);
    EXPECT_TRUE(node.Port(1).IsRdmActive());
    EXPECT_FALSE(node.Port(2).IsRdmActive());

    device.SetMode(krTest::FakeZyrDevice::Mode::Answer);
    Tick();
    EXPECT_EQ(Heard(before), (Packets{"B0 1 1", "B0 2 1"}));
    EXPECT_TRUE(node.Port(1).IsRdmActive());
    EXPECT_TRUE(node.Port(2).IsRdmActive());
    EXPECT_EQ(node.GetCountdown(), 0);
}

// A held request for a single port went out without its own command and chain position: the
// answer of the last one was taken with the command given last, and it walked every RDM port.
TEST_F(krZYRNodeRdmTest, EachHeldControlIsAnsweredWithItsOwnCommandAndEndsItsChain)
{
    PutOnline();
    node.SetRdmPorts({1, 2});
    node.Port(1).SetRdmActive(true);
    // Status 0x00 would leave the flag alone under command 1, so port 1 can only be cleared if its
    // reply is read with command 0. Port 2 in turn would be cleared if its reply were read with
    // command 0, the one given last.
    AnswerControl(1, 0, 0x00);
    AnswerControl(2, 1);
    node.TestConnection();
    node.ControlRDMPort(1, 2);
    node.ControlRDMPort(0, 1);
    node.RefreshRDMDeviceList();
    node.TestConnectionDone();
    device.Serve();
    const size_t before = device.GetRequests().size();

    Tick();
    Tick();
    // Held requests go out by port number, not in the order of the calls: port 1 comes first
    // although port 2 was commanded before it.
    EXPECT_EQ(Heard(before), (Packets{"B0 1 0", "B0 2 1"}));
    EXPECT_FALSE(node.Port(1).IsRdmActive());
    EXPECT_TRUE(node.Port(2).IsRdmActive());
}

TEST_F(krZYRNodeRdmTest, RepliesNamingNoPortAreDropped)
{
    node.SetRdmPorts({1});
    node.ControlRDMPort(1, 1);
    Bytes reply(krZyrRdm::kControlLength, 0);
    reply[krZyrRdm::kPort] = 9;
    // This reply matches the pending opcode and its status would set the active flag, so only the
    // port number 9 keeps it from taking effect. The last reply has no payload at all, and thus no
    // port byte to read.
    ASSERT_TRUE(link.DeviceSends(krTest::ZyrReply(krZyrNet::kOpRdmControl, reply, 0x80)));
    ASSERT_TRUE(link.DeviceSends(RdmReply(9, kUidA, 0)));
    ASSERT_TRUE(link.DeviceSends(krTest::ZyrReply(krZyrNet::kOpRdmMessage, {}, 0)));
    link.Deliver(node);
    EXPECT_EQ(node.GetCurrentRdmPort(), -1);
    EXPECT_FALSE(node.Port(1).IsRdmActive());
}

TEST_F(krZYRNodeRdmTest, SubscribersComeOnceAndLeaveUndeleted)
{
    krTest::EventRecorder events;
    // Attached before the first Subscribe so that the recorder sees every change the test makes.
    node.GetSubscriberPool()->AddReference(&events);
    auto* a = new krRdmDevice;
    pool.PushBack(a, false, false);
    node.Subscribe(a);
    node.Subscribe(a);
    EXPECT_EQ(node.GetSubscriberPool()->GetPool()->size(), 1u);
    node.UnSubscribe(a);
    EXPECT_TRUE(node.GetSubscriberPool()->GetPool()->empty());
    // UnSubscribe only takes the device out of the subscriber pool. The fixture's pool must still
    // hold it afterwards.
    EXPECT_TRUE(pool.HasObject(a));
    std::vector<int> codes;
    for (const krTest::EventRecorder::Record& record : events.events)
        codes.push_back(record.value);
    EXPECT_EQ(codes,
              (std::vector<int>{gxPOOL_OBJECT_ADDED, gxPOOL_OBJECT_ADDED, gxPOOL_OBJECT_REMOVED}));
    // The recorder is a local object, so the pool must drop its reference before the test returns.
    node.GetSubscriberPool()->RemoveReference(&events);
}

TEST_F(krZYRNodeRdmTest, FlushAndRemoveLostReachEveryPort)
{
    node.SetRdmPorts({1, 4});
    for (int port : {1, 4})
    {
        const Bytes list = DeviceList(static_cast<uint8_t>(port), {kUidA, kUidB});
        node.Port(port).CompareRDMDeviceList(list.data(), static_cast<int>(list.size()));
    }
    // A response timer of 0 marks the second device of port 4 as lost. It sits on the later port,
    // so the removal must get past port 1, whose two devices stay.
    DeviceAt(node.Port(4), 1)->SetResponseTimer(0);
    node.RemoveLostRDMDevices();
    EXPECT_EQ(node.Port(1).GetRDMDevices().size(), 2u);
    EXPECT_EQ(node.Port(4).GetRDMDevices().size(), 1u);
    node.FlushRDMDevices();
    EXPECT_TRUE(node.Port(1).GetRDMDevices().empty());
    EXPECT_TRUE(node.Port(4).GetRDMDevices().empty());
}
} // namespace
