// The RDM queue of a node port: its transmissions as the device hears them over UDP on
// loop-back, the replies the node hands back, the device lists and the devices' removal.
#include "../../KorvidObjects/RdmTestSupport.h"

#include "TestSupport.h"

#include "KorvidObjects/tRdmBasePacket.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace krTest::rdm;

constexpr uint8_t kPortByte = 1;
const Uid kUidA = {0x4C, 0x41, 0x12, 0x34, 0x56, 0x78};
const Uid kUidB = {0x4C, 0x41, 0x00, 0x00, 0x00, 0x02};
const Uid kUidC = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
// GET SENSOR_VALUE with one data byte: a message of 25 bytes.
constexpr int kSensorValue = 0x0201;
// The transaction number the port gives the first request of the send cases.
constexpr uint8_t kTransaction = 0x20;
// Byte 14 of the message: its transaction number.
constexpr size_t kPacketTransaction = krZyrRdm::kMessage + 14;

// The node hands on a reply of the device under the transaction number of the first request.
Bytes Answer(const Uid& source, int subDevice, uint8_t transaction = kTransaction)
{
    return RdmReply(kPortByte, source, subDevice, 0x00, transaction);
}

// Public, so that the case tables reach it.
class RdmPortTest : public RdmNodeShow
{
public:
    void SetUp() override
    {
        RdmNodeShow::SetUp();
        node.SetRdmPorts({kPortByte});
        port.SetRdmActive(true);
        device.SetMode(krTest::FakeZyrDevice::Mode::Silent);
    }

    // The device of the UID, found through a list from the node; the hold-off the new device
    // brought is lifted.
    krRdmDevice* AddDevice(const Uid& uid)
    {
        const Bytes list = DeviceList(kPortByte, {uid});
        port.CompareRDMDeviceList(list.data(), static_cast<int>(list.size()));
        port.SetHoldOff(0);
        const int index = port.GetRDMDeviceIndex(uid.data());
        return index < 0 ? nullptr : DeviceAt(port, static_cast<size_t>(index));
    }

    // A request of the device (a 25-byte message), and the device queued for its turn.
    static bool Queue(krBasePortProperty& target, krRdmDevice* rdmDevice)
    {
        const unsigned char sensor = 0;
        return rdmDevice->SendGetCommand(kSensorValue, &sensor, 1) &&
               target.AddRDMPacketToFiFo(rdmDevice);
    }

    // The node hands the port a reply that the device sent.
    void DeviceReplies(const Bytes& reply)
    {
        ASSERT_TRUE(link.DeviceSends(reply));
        link.Deliver(node);
    }

    // The RDM messages the device has heard since the last call, each "<ms> <counter>".
    void Collect(int ms)
    {
        device.Serve();
        const std::vector<std::string> heard = Heard(m_heard);
        m_heard = device.GetRequests().size();
        for (const std::string& packet : heard)
            sent.push_back(std::to_string(ms) + packet.substr(packet.rfind(' ')));
    }

    krBasePortProperty& port = node.Port(kPortByte);
    std::vector<std::string> sent;

private:
    size_t m_heard = 0;
};

// One run of the port's queue: a visit of the take-over worker at 0 ms and after every 50 ms
// tick of the port's timer up to until.
struct SendCase
{
    const char* what;
    // Before the visit at ms, after the tick.
    std::function<void(RdmPortTest&, int ms)> at;
    int until;
    std::vector<std::string> sent;
    std::string console;
    bool outstanding;
    int failures;
    std::function<void(RdmPortTest&)> check;
};

void PrintTo(const SendCase& c, std::ostream* os)
{
    *os << c.what;
}

class RdmPortSendTest : public RdmPortTest, public testing::WithParamInterface<SendCase>
{
public:
    void SetUp() override
    {
        RdmPortTest::SetUp();
        a = AddDevice(kUidA);
        b = AddDevice(kUidB);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        port.SetRDMPacketCounter(0x10);
        port.SetRDMTransactionNumber(kTransaction);
        ASSERT_TRUE(Queue(port, a));
    }

    krRdmDevice* a = nullptr;
    krRdmDevice* b = nullptr;
};

const SendCase kSendCases[] = {
    {"an unanswered request goes out three times, 200 ms apart, and counts one failure",
     nullptr,
     1200,
     {"0 11", "200 12", "400 13"},
     "Retry++\nRetry++\nBlacklisted: 4C41-12345678\n",
     false,
     1,
     nullptr},
    {"a list with a new device holds new requests back for 1000 ms, not the resends",
     [](RdmPortTest& t, int ms) {
         if (ms != 50)
             return;
         auto& test = static_cast<RdmPortSendTest&>(t);
         ASSERT_TRUE(RdmPortTest::Queue(test.port, test.a));
         const Bytes list = DeviceList(kPortByte, {kUidC});
         test.port.CompareRDMDeviceList(list.data(), static_cast<int>(list.size()));
     },
     1200,
     {"0 11", "200 12", "400 13", "1050 15"},
     "Retry++\nRetry++\nBlacklisted: 4C41-12345678\n",
     true,
     1,
     nullptr},
    {"a busy reply holds the request back for 100 ms",
     [](RdmPortTest& t, int ms) {
         if (ms == 0)
             t.DeviceReplies(RdmReply(kPortByte, kUidA, 0, krZyrRdm::kStatusBusy, kTransaction));
     },
     150,
     {"100 11"},
     "",
     true,
     0,
     nullptr},
    {"a reply from no device of the port is dropped; the request stays outstanding",
     [](RdmPortTest& t, int ms) {
         if (ms == 50)
             t.DeviceReplies(Answer(kUidC, 0));
     },
     450,
     {"0 11", "200 12", "400 13"},
     "Retry++\nRetry++\n",
     true,
     0,
     nullptr},
    {"a reply from the device's UID under another sub-device is dropped",
     [](RdmPortTest& t, int ms) {
         if (ms == 50)
             t.DeviceReplies(Answer(kUidA, 1));
     },
     450,
     {"0 11", "200 12", "400 13"},
     "Retry++\nRetry++\n",
     true,
     0,
     nullptr},
    // Before requests carried a transaction number, a reply was matched by its UID alone, so
    // that a late reply to an earlier request ended the wait for the next one.
    {"a reply under another transaction number is dropped",
     [](RdmPortTest& t, int ms) {
         if (ms == 50)
             t.DeviceReplies(Answer(kUidA, 0, kTransaction - 1));
         if (ms == 250)
             t.DeviceReplies(Answer(kUidA, 0, kTransaction + 1));
     },
     450,
     {"0 11", "200 12", "400 13"},
     "Retry++\nRetry++\n",
     true,
     0,
     nullptr},
    {"the reply of the device ends the wait",
     [](RdmPortTest& t, int ms) {
         if (ms == 50)
             t.DeviceReplies(Answer(kUidA, 0));
     },
     450,
     {"0 11"},
     "",
     false,
     0,
     nullptr},
    // The failures used to add up over the device's whole life.
    {"a reply to a resend ends the wait and starts the device's count of failures again",
     [](RdmPortTest& t, int ms) {
         auto& test = static_cast<RdmPortSendTest&>(t);
         if (ms == 0)
         {
             test.port.GetRDMQueue().AddToBlackList(test.a);
             test.port.GetRDMQueue().AddToBlackList(test.a);
         }
         if (ms == 250)
             t.DeviceReplies(Answer(kUidA, 0));
     },
     450,
     {"0 11", "200 12"},
     "Retry++\n",
     false,
     0,
     nullptr},
    // A reply used to reach any device of the port by its UID and end the wait.
    {"a reply from another device of the port is dropped; the request stays outstanding",
     [](RdmPortTest& t, int ms) {
         auto& test = static_cast<RdmPortSendTest&>(t);
         if (ms == 0)
             test.b->SetResponseTimer(1000);
         if (ms == 50)
             t.DeviceReplies(Answer(kUidB, 0));
     },
     450,
     {"0 11", "200 12", "400 13"},
     "Retry++\nRetry++\n",
     true,
     0,
     [](RdmPortTest& t) {
         EXPECT_EQ(static_cast<RdmPortSendTest&>(t).b->GetResponseTimer(), 1000);
     }},
    // Switching RDM off used to let the queue take requests it could not send and count
    // each as unanswered, until every device of the port was blacklisted.
    {"with RDM off in the preferences nothing is taken and nothing counted",
     [](RdmPortTest&, int ms) {
         if (ms == 0)
             g_RdmMode = 0;
     },
     1200,
     {},
     "",
     false,
     0,
     [](RdmPortTest& t) {
         EXPECT_EQ(t.port.GetRDMQueue().GetCount(), 1);
         g_RdmMode = 1;
         EXPECT_TRUE(t.port.ProcessPendingRDMPackets());
     }},
    {"switching RDM off while a request is outstanding counts no failure",
     [](RdmPortTest&, int ms) {
         if (ms == 50)
             g_RdmMode = 0;
     },
     1200,
     {"0 11"},
     "",
     true,
     0,
     nullptr},
};

TEST_P(RdmPortSendTest, Visits)
{
    const SendCase& c = GetParam();
    krTest::StdoutCapture console;
    for (int ms = 0; ms <= c.until; ms += kTick)
    {
        if (ms > 0)
            port.HandleTimer(kTick);
        if (c.at)
            c.at(*this, ms);
        port.ProcessPendingRDMPackets();
        Collect(ms);
    }
    EXPECT_EQ(console.Text(), c.console);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(port.IsRDMRequestOutstanding(), c.outstanding);
    EXPECT_EQ(port.GetRDMQueue().GetFailures(a), c.failures);
    if (c.check)
        c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, RdmPortSendTest, testing::ValuesIn(kSendCases),
                         [](const testing::TestParamInfo<SendCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(RdmPortTest, PacketCarriesTheMessageAndZerosAfterIt)
{
    krRdmDevice* a = AddDevice(kUidA);
    ASSERT_TRUE(Queue(port, a));
    const tRdmBasePacket message = a->GetPendingPackets().front();
    ASSERT_EQ(message.messageLength, 25);
    port.SetRDMPacketCounter(0x7F);
    EXPECT_TRUE(port.ProcessPendingRDMPackets());
    EXPECT_TRUE(g_ResetRDMTimer);
    EXPECT_EQ(port.GetWaitTime(), 0);
    device.Serve();
    ASSERT_EQ(device.GetRequests().size(), 1u);
    const Bytes& packet = device.GetRequests()[0];
    ASSERT_EQ(packet.size(), 270u);
    EXPECT_EQ(Bytes(packet.begin(), packet.begin() + 10),
              (Bytes{0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0xB2, kPortByte, 0x80}));
    const auto* bytes = reinterpret_cast<const uint8_t*>(&message);
    EXPECT_EQ(Bytes(packet.begin() + 10, packet.begin() + 35), Bytes(bytes, bytes + 25));
    EXPECT_EQ(Bytes(packet.begin() + 35, packet.end()), Bytes(235, 0));
}

// Every request takes the port's next transaction number, whichever device it is for, and its
// resends keep it; the number wraps after 0xFF. It used to stay 0 in every request.
TEST_F(RdmPortTest, EachRequestTakesTheNextTransactionNumberAndItsResendsKeepIt)
{
    krRdmDevice* a = AddDevice(kUidA);
    krRdmDevice* b = AddDevice(kUidB);
    port.SetRDMTransactionNumber(0xFE);
    ASSERT_TRUE(Queue(port, a));
    ASSERT_TRUE(Queue(port, b));
    ASSERT_TRUE(Queue(port, a));
    std::vector<int> numbers;
    const auto sendAll = [&] {
        device.Serve();
        for (size_t i = numbers.size(); i < device.GetRequests().size(); ++i)
            numbers.push_back(device.GetRequests()[i].at(kPacketTransaction));
    };
    // The first request goes out three times, unanswered.
    krTest::StdoutCapture console;
    for (int visit = 0; visit < 4; ++visit)
    {
        port.ProcessPendingRDMPackets();
        port.SetWaitTime(krBasePortProperty::kWaitTimeLimit);
    }
    sendAll();
    // The next two are answered under their numbers.
    DeviceReplies(Answer(kUidB, 0, 0xFF));
    EXPECT_FALSE(port.IsRDMRequestOutstanding());
    ASSERT_TRUE(port.ProcessPendingRDMPackets());
    sendAll();
    DeviceReplies(Answer(kUidA, 0, 0x00));
    EXPECT_FALSE(port.IsRDMRequestOutstanding());
    EXPECT_EQ(numbers, (std::vector<int>{0xFE, 0xFE, 0xFE, 0xFF, 0x00}));
    EXPECT_EQ(port.GetRDMTransactionNumber(), 0x01);
}

TEST_F(RdmPortTest, SixthFailureBlacklistsTheDevice)
{
    krRdmDevice* a = AddDevice(kUidA);
    krTest::StdoutCapture console;
    for (int failure = 1; failure <= 6; ++failure)
    {
        ASSERT_TRUE(Queue(port, a)) << failure;
        for (int visit = 0; visit < 4; ++visit)
        {
            port.ProcessPendingRDMPackets();
            port.SetWaitTime(krBasePortProperty::kWaitTimeLimit);
        }
        EXPECT_EQ(port.GetRDMQueue().GetFailures(a), failure);
    }
    EXPECT_TRUE(port.GetRDMQueue().IsBlackListed(a));
    EXPECT_FALSE(Queue(port, a));
}

TEST_F(RdmPortTest, QueueingGivesUpWhileTheWorkerHoldsThePort)
{
    krRdmDevice* a = AddDevice(kUidA);
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool release = false;
    std::thread worker([&] {
        wxMutexLocker lock(port.GetPortMutex());
        std::unique_lock<std::mutex> state(mutex);
        held = true;
        changed.notify_all();
        changed.wait(state, [&] { return release; });
    });
    {
        std::unique_lock<std::mutex> state(mutex);
        changed.wait(state, [&] { return held; });
    }
    EXPECT_FALSE(Queue(port, a));
    {
        std::lock_guard<std::mutex> state(mutex);
        release = true;
    }
    changed.notify_all();
    worker.join();
    EXPECT_EQ(port.GetRDMQueue().GetCount(), 0);
    EXPECT_TRUE(port.AddRDMPacketToFiFo(a));
}

// Device lists.

struct PortTextCase
{
    uint8_t portByte;
    const char* text;
};

class RdmPortTextTest : public RdmPortTest, public testing::WithParamInterface<PortTextCase>
{
};

TEST_P(RdmPortTextTest, NewDeviceTakesUidPortAndNode)
{
    const PortTextCase& c = GetParam();
    const Bytes list = DeviceList(c.portByte, {kUidA});
    port.CompareRDMDeviceList(list.data(), static_cast<int>(list.size()));
    ASSERT_EQ(port.GetRDMDevices().size(), 1u);
    krRdmDevice* created = DeviceAt(port, 0);
    EXPECT_EQ(created->GetPropertyStringByName("GenericUID"), "4C41-12345678");
    EXPECT_EQ(created->GetUIDNumber(), 0x4C4112345678ULL);
    EXPECT_EQ(created->GetPropertyStringByName("InfoPort"), c.text);
    EXPECT_EQ(created->GetPacketPortNr(), c.portByte);
    EXPECT_EQ(created->GetPropertyStringByName("InfoNode"), "Stage");
    EXPECT_EQ(created->GetNode(), &node);
    EXPECT_EQ(created->GetPort(), &port);
    EXPECT_TRUE(node.GetSubscriberPool()->HasObject(created));
    EXPECT_TRUE(pool.HasObject(created));
    EXPECT_EQ(port.GetHoldOff(), krBasePortProperty::kNewDeviceHoldOffMs);
    EXPECT_TRUE(g_NewRDMDevicesDetected);
    // Added without the ordinary notice, then announced once as an addition.
    std::vector<int> codes;
    for (const krTest::EventRecorder::Record& record : poolEvents.events)
        if (record.type == gxEVT_POOL_CHANGED)
            codes.push_back(record.value);
    EXPECT_EQ(codes, std::vector<int>{gxPOOL_ADDED_SILENTLY});
}

INSTANTIATE_TEST_SUITE_P(Ports, RdmPortTextTest,
                         testing::Values(PortTextCase{0x12, "A-3"}, PortTextCase{4, "5"},
                                         PortTextCase{0, "1"}, PortTextCase{0x0F, "16"},
                                         PortTextCase{0x10, "A-1"}, PortTextCase{0x2F, "B-16"}));

TEST_F(RdmPortTest, AllZeroUidMakesNothingAndHoldsNothingBack)
{
    const Bytes list = DeviceList(kPortByte, {Uid{}});
    port.CompareRDMDeviceList(list.data(), static_cast<int>(list.size()));
    EXPECT_TRUE(port.GetRDMDevices().empty());
    EXPECT_EQ(port.GetHoldOff(), 0);
    EXPECT_FALSE(g_NewRDMDevicesDetected);
    EXPECT_EQ(poolEvents.Count(gxEVT_POOL_CHANGED), 0u);
}

TEST_F(RdmPortTest, UidTwiceMakesOneDevice)
{
    const Bytes list = DeviceList(kPortByte, {kUidA, kUidB, kUidA});
    port.CompareRDMDeviceList(list.data(), static_cast<int>(list.size()));
    ASSERT_EQ(port.GetRDMDevices().size(), 2u);
    EXPECT_EQ(port.GetRDMDeviceIndex(kUidA.data()), 0);
    EXPECT_EQ(port.GetRDMDeviceIndex(kUidB.data()), 1);
    EXPECT_EQ(port.GetRDMDeviceIndex(kUidC.data()), -1);
}

TEST_F(RdmPortTest, KnownUidIsKeptAlive)
{
    krRdmDevice* a = AddDevice(kUidA);
    a->SetResponseTimer(50);
    poolEvents.events.clear();
    const Bytes list = DeviceList(kPortByte, {kUidA});
    port.CompareRDMDeviceList(list.data(), static_cast<int>(list.size()));
    EXPECT_EQ(a->GetResponseTimer(), krRdmDevice::kResponseTimeMs);
    EXPECT_EQ(port.GetRDMDevices().size(), 1u);
    EXPECT_EQ(port.GetHoldOff(), 0);
    EXPECT_EQ(poolEvents.Count(gxEVT_POOL_CHANGED), 0u);
}

struct CountCase
{
    int count;
    int entries;
    size_t devices;
};

class RdmPortCountTest : public RdmPortTest, public testing::WithParamInterface<CountCase>
{
};

// A count beyond the entries received, or beyond the 180 the record holds, used to be read
// as it stood, past the end of what arrived.
TEST_P(RdmPortCountTest, OnlyWholeEntriesReceivedAreRead)
{
    const CountCase& c = GetParam();
    std::vector<Uid> uids;
    for (int k = 0; k < c.entries; ++k)
        uids.push_back({0x01, 0x02, 0x00, 0x00, 0x00, static_cast<uint8_t>(k + 1)});
    Bytes list = DeviceList(kPortByte, uids, c.count);
    // Half an entry more arrived: it is not read.
    list.insert(list.end(), {0x01, 0x02, 0x00, 0x00});
    port.CompareRDMDeviceList(list.data(), static_cast<int>(list.size()));
    EXPECT_EQ(port.GetRDMDevices().size(), c.devices);
}

INSTANTIATE_TEST_SUITE_P(Counts, RdmPortCountTest,
                         testing::Values(CountCase{200, 3, 3}, CountCase{2, 3, 2},
                                         CountCase{255, 200, 180}, CountCase{180, 180, 180},
                                         CountCase{0, 3, 0}));

TEST_F(RdmPortTest, ShortListsAndRepliesAreDropped)
{
    const Bytes list = DeviceList(kPortByte, {kUidA});
    port.CompareRDMDeviceList(list.data(), 9);
    EXPECT_TRUE(port.GetRDMDevices().empty());

    krRdmDevice* a = AddDevice(kUidA);
    a->SetResponseTimer(50);
    ASSERT_TRUE(Queue(port, a));
    ASSERT_TRUE(port.ProcessPendingRDMPackets());

    // One reply after the other; the request stays outstanding until one is delivered. A data
    // length beyond the message used to be handed on, and a parser trusting it read past the
    // 256-byte entry; the first check of it then read the first data byte instead (the message
    // lacks its start code, so the data length is its byte 22).
    struct Row
    {
        const char* what;
        uint8_t messageLength;
        uint8_t dataLength;
        int arrived;
        bool delivered;
    };
    const Row rows[] = {
        {"the message says 25 bytes; 24 arrived", 25, 1, 24, false},
        {"a message shorter than its header", 12, 1, krZyrRdm::kMessageField, false},
        {"2 data bytes in a message of 24", 24, 2, krZyrRdm::kMessageField, false},
        {"2 data bytes in a message of 26, all of it arrived", 26, 2, 26, true},
    };
    Bytes reply = RdmReply(kPortByte, kUidA, 0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        reply[krZyrRdm::kMessage + 1] = row.messageLength;
        reply[krZyrRdm::kMessage + offsetof(tRdmBasePacket, parameterDataLength)] = row.dataLength;
        port.HandleRDMPacket(reply.data(), krZyrRdm::kMessage + row.arrived);
        EXPECT_EQ(port.IsRDMRequestOutstanding(), !row.delivered);
        EXPECT_EQ(a->GetResponseTimer() != 50, row.delivered);
    }
}

TEST_F(RdmPortTest, RemoveLostTakesEveryLostDeviceWhereverItStands)
{
    krRdmDevice* a = AddDevice(kUidA);
    krRdmDevice* b = AddDevice(kUidB);
    krRdmDevice* c = AddDevice(kUidC);
    a->SetResponseTimer(0);
    c->SetResponseTimer(-50);
    port.RemoveLost();
    ASSERT_EQ(port.GetRDMDevices(), std::vector<krRdmDevice*>{b});
    EXPECT_EQ(port.GetRDMDeviceIndex(kUidB.data()), 0);
    EXPECT_EQ(port.GetRDMDeviceIndex(kUidA.data()), -1);
    EXPECT_EQ(port.GetRDMDeviceIndex(kUidC.data()), -1);
    // Deleting is the caller's.
    EXPECT_TRUE(pool.HasObject(a));
    EXPECT_TRUE(pool.HasObject(c));
}

TEST_F(RdmPortTest, FlushForgetsDevicesQueueAndRequest)
{
    krRdmDevice* a = AddDevice(kUidA);
    krRdmDevice* b = AddDevice(kUidB);
    ASSERT_TRUE(Queue(port, a));
    ASSERT_TRUE(Queue(port, b));
    ASSERT_TRUE(port.ProcessPendingRDMPackets());
    port.FlushRDMDevices();
    EXPECT_TRUE(port.GetRDMDevices().empty());
    EXPECT_EQ(port.GetRDMDeviceIndex(kUidB.data()), -1);
    EXPECT_FALSE(port.IsRDMRequestOutstanding());
    EXPECT_EQ(port.GetRDMQueue().GetCount(), 0);
    port.SetWaitTime(krBasePortProperty::kWaitTimeLimit);
    EXPECT_FALSE(port.ProcessPendingRDMPackets());
    // The devices stay in the pool, no longer reaching the port.
    EXPECT_TRUE(pool.HasObject(a));
    EXPECT_EQ(a->GetPort(), nullptr);
}

// Removal. Under the address sanitizer a list, queue or subscriber entry left behind shows as
// a use after free.

TEST_F(RdmPortTest, DeletedDeviceLeavesListQueueRequestAndNode)
{
    krRdmDevice* a = AddDevice(kUidA);
    krRdmDevice* b = AddDevice(kUidB);
    ASSERT_TRUE(Queue(port, a));
    ASSERT_TRUE(Queue(port, b));
    ASSERT_TRUE(Queue(port, a));
    ASSERT_TRUE(port.ProcessPendingRDMPackets());
    pool.Remove(a, true, false, true);
    EXPECT_EQ(port.GetRDMDevices(), std::vector<krRdmDevice*>{b});
    EXPECT_EQ(port.GetRDMDeviceIndex(kUidA.data()), -1);
    EXPECT_EQ(port.GetRDMDeviceIndex(kUidB.data()), 0);
    EXPECT_FALSE(port.IsRDMRequestOutstanding());
    EXPECT_EQ(node.GetSubscriberPool()->GetPool()->size(), 1u);
    // The next visit takes the other device's request at once, and the replies of the deleted
    // device find nobody.
    EXPECT_TRUE(port.ProcessPendingRDMPackets());
    DeviceReplies(RdmReply(kPortByte, kUidA, 0));
    EXPECT_TRUE(port.IsRDMRequestOutstanding());
    port.SetWaitTime(krBasePortProperty::kWaitTimeLimit);
    krTest::StdoutCapture console;
    for (int visit = 0; visit < 3; ++visit)
    {
        port.ProcessPendingRDMPackets();
        port.SetWaitTime(krBasePortProperty::kWaitTimeLimit);
    }
    EXPECT_EQ(port.GetRDMQueue().GetCount(), 0);
}

TEST_F(RdmPortTest, NodeDeletedFirstUnlinksItsDevices)
{
    auto other = std::make_unique<RdmNode>();
    Attach(*other);
    other->SetRdmPorts({2});
    const Bytes list = DeviceList(2, {kUidA, kUidB});
    other->Port(2).CompareRDMDeviceList(list.data(), static_cast<int>(list.size()));
    krRdmDevice* a = DeviceAt(other->Port(2), 0);
    krRdmDevice* b = DeviceAt(other->Port(2), 1);
    ASSERT_TRUE(Queue(other->Port(2), a));
    other.reset();
    EXPECT_EQ(a->GetNode(), nullptr);
    EXPECT_EQ(a->GetPort(), nullptr);
    EXPECT_EQ(b->GetNode(), nullptr);
    pool.Remove(a, true, false, true);
    pool.Remove(b, true, false, true);
    EXPECT_FALSE(pool.HasObject(b));
}
} // namespace
