/*
 * Packets built by hand go into the static handlers of krNetworkItem, and the tests check the
 * devices, pool events and outgoing packets that follow. A table packet creates krRdmDevice
 * objects, which go into the pool and into the item's list. Their requests pass through the item,
 * which sends them on a timer tick through the global g_ArtNetSender; replies find their device by
 * sender address, UID and sub-device. SetUp points that global at a recorder for as long as the
 * show exists. Tests of requests and replies deliver a table first, as the item has no devices
 * before that.
 */
#include "../UniverseTestSupport.h"

#include "KorvidObjects/krArtNetPacket.h"
#include "KorvidObjects/krArtNetSender.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krRdmDevice.h"
#include "Object/gxWireFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The RDM devices behind another maker's Art-Net node: the table request, the tables of
// devices, the ArtRdm requests of the devices and the replies, on an item of the show with a
// recorder in place of the Art-Net socket.
namespace
{
using Bytes = std::vector<uint8_t>;
using Uid = std::array<uint8_t, 6>;

// The first octet is the highest byte. SetUp gives the item the same address as text, and the two
// must agree.
constexpr unsigned int kNodeIp = 0x0A000005; // 10.0.0.5
// No item has this address, so packets from it must change nothing.
constexpr unsigned int kStrangerIp = 0x0A000009;
// Milliseconds per tick. The tests that wait for a timeout count in these steps.
constexpr int kTick = 50;
constexpr int kPortAddress = 0x0123; // Net 1, Sub-Net 2, Universe 3

// kFirst and kSecond differ only in the last byte, so a comparison that stopped one byte short
// would take them for the same device.
const Uid kFirst = {0x7A, 0x70, 0xFF, 0xFF, 0xFF, 0x00};
const Uid kSecond = {0x7A, 0x70, 0xFF, 0xFF, 0xFF, 0x01};
const Uid kThird = {0x4B, 0x56, 0x00, 0x00, 0x00, 0x07};

// Stands in for the socket. Each call is reported as a success, so the item goes on as if the
// packet had left.
class SenderRecorder : public krArtNetSender
{
public:
    bool SendArtNet(const void* data, int length, const wxString& host) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        // The bytes are copied, as the sender's buffer need not outlive the call.
        sent.emplace_back(bytes, bytes + length);
        hosts.push_back(host);
        return true;
    }

    std::vector<Bytes> sent;
    // hosts[i] is the destination of sent[i] as long as neither list is cleared alone.
    std::vector<wxString> hosts;
};

// Gives a packet of the full size with zeros behind the common header, so callers set only the
// bytes that differ. The operation code goes in low byte first: 0x8000 becomes 00 80. The size
// must be at least 12.
Bytes ArtNetHeader(uint16_t opCode, size_t size)
{
    Bytes packet(size, 0);
    const char id[] = "Art-Net";
    // Eight bytes are copied: the seven characters and the terminating zero, which belongs to the
    // ID.
    std::copy(id, id + 8, packet.begin());
    PutU16LE(packet.data() + 8, opCode);
    // The protocol version 14 stands high byte first in bytes 10 and 11, and byte 10 stays 0.
    packet[11] = 14;
    return packet;
}

// An ArtTodData naming the UIDs, UidCount the number of UIDs unless given.
Bytes TodData(const std::vector<Uid>& uids, int count = -1)
{
    // The UIDs begin at byte 28, six bytes each, so UID number i starts at 28 + 6 * i.
    Bytes packet = ArtNetHeader(krArtNet::kOpTodData, 28);
    packet[12] = 1; // RdmVer
    // A count given by the test may contradict the UIDs that follow, which is how wrong tables are
    // made. It must fit in one byte.
    packet[27] = static_cast<uint8_t>(count < 0 ? uids.size() : count);
    for (const Uid& uid : uids)
        packet.insert(packet.end(), uid.begin(), uid.end());
    return packet;
}

// An ArtRdm with a GET_COMMAND_RESPONSE ACK from the UID and sub-device: the PID with data
// bytes, the transaction number, the checksum after the data.
Bytes ArtRdmReply(const Uid& source, int subDevice, uint8_t transaction, int pid = 0x1000,
                  const Bytes& data = {1})
{
    // The RDM message begins at byte 24 without its start code 0xCC. Byte n of the message is
    // therefore packet byte 24 + n, an offset the tests use to change single bytes.
    Bytes packet = ArtNetHeader(krArtNet::kOpRdm, 24);
    packet[12] = 1;
    Bytes message(23, 0);
    message[0] = 0x01;
    // The length counts the start code that Art-Net leaves out, but not the checksum. With one
    // data byte it is 25, although only 24 bytes stand here.
    message[1] = static_cast<uint8_t>(24 + data.size());
    // Bytes 8 to 13 hold the source, which in a reply is the device. The destination in bytes 2 to
    // 7 stays zero.
    std::copy(source.begin(), source.end(), message.begin() + 8);
    message[14] = transaction;
    PutU16BE(message.data() + 17, static_cast<unsigned int>(subDevice));
    message[19] = 0x21;
    PutU16BE(message.data() + 20, static_cast<unsigned int>(pid));
    message[22] = static_cast<uint8_t>(data.size());
    message.insert(message.end(), data.begin(), data.end());
    // The start code is not in the message but counts in the checksum, so the sum begins with it.
    unsigned int sum = 0xCC;
    for (const uint8_t byte : message)
        sum += byte;
    message.push_back(static_cast<uint8_t>(sum >> 8));
    message.push_back(static_cast<uint8_t>(sum));
    packet.insert(packet.end(), message.begin(), message.end());
    return packet;
}

// An item with one output port address in the pool of a test show. It has no devices until a test
// delivers a table.
class ArtNetRdmTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        g_ArtNetSender = &recorder;
        item = new krNetworkItem();
        // Packets are matched to the item by the numeric sender address, while the recorder's
        // hosts are compared as text, so both forms are set.
        item->SetIPAddress(kNodeIp);
        item->IPAddressProperty().SetValue("10.0.0.5");
        item->SetOutputPortAddress(0, kPortAddress);
        // The tests rely on no pool event being recorded here, as some compare the whole list of
        // codes without clearing it first.
        pool.PushBack(item, false, false);
    }

    void TearDown() override
    {
        // The show goes first and the sender after it, so a packet sent during the teardown would
        // still find the recorder.
        UniverseShow::TearDown();
        g_ArtNetSender = nullptr;
    }

    void Table(const std::vector<Uid>& uids, unsigned int sender = kNodeIp)
    {
        // The handler is static and finds the item by the sender address, so a table reaches it
        // the way a received packet would.
        const Bytes packet = TodData(uids);
        krNetworkItem::HandleArtTodData(packet.data(), packet.size(), sender);
    }

    krRdmDevice* Device(const Uid& uid) const
    {
        // The index is -1 for a UID that is not in the list, which becomes null here. Tests that
        // use the result directly have put the UID in a table before.
        const int index = item->GetRDMDeviceIndex(uid.data());
        return index < 0 ? nullptr : item->GetRDMDevices().at(static_cast<size_t>(index));
    }

    size_t PoolDevices() const
    {
        // Counts in the pool and not in the item's list; the two differ once a device is lost or
        // its item is gone.
        return static_cast<size_t>(
            std::count_if(pool.GetPool()->begin(), pool.GetPool()->end(), [](auto* object) {
                return dynamic_cast<krRdmDevice*>(object) != nullptr;
            }));
    }

    std::vector<int> PoolCodes() const { return poolEvents.Values(gxEVT_POOL_CHANGED); }

    // One main-timer tick of the devices, then of the item.
    void Tick()
    {
        // The devices run before the item, so a request that one of them queues in its tick can
        // leave within the same Tick.
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* device = dynamic_cast<krRdmDevice*>(object))
                device->HandleTimer(kTick);
        item->HandleTimer(kTick);
    }

    void Deliver(const Bytes& packet, unsigned int sender = kNodeIp)
    {
        krNetworkItem::HandleArtRdm(packet.data(), packet.size(), sender);
    }

    SenderRecorder recorder;
    krNetworkItem* item = nullptr;
};

TEST_F(ArtNetRdmTest, TableRequestCarriesTheFirstOutputPortAddress)
{
    // The request used to carry Net 0 whatever the port address's bits 8-14 were.
    struct Case
    {
        int portAddress;
        uint8_t net;
        uint8_t address;
    };
    // Bits 8 to 14 go into Net and the low 8 bits into the address: 0x0123 gives 0x01 and 0x23.
    // The value -1 is a case of its own, as masking it like the others would give Net 0x7F and not
    // 0.
    for (const Case& c :
         {Case{0x0123, 0x01, 0x23}, Case{0x7FFF, 0x7F, 0xFF}, Case{5, 0, 5}, Case{-1, 0, 0xFF}})
    {
        SCOPED_TRACE(c.portAddress);
        // Cleared before the port address is set, so the count of 1 also shows that setting it
        // sends nothing.
        recorder.sent.clear();
        item->SetOutputPortAddress(0, c.portAddress);
        item->RequestArtTod();
        ASSERT_EQ(recorder.sent.size(), 1u);
        Bytes expected = ArtNetHeader(0x8000, 56); // ID, OpTodRequest low byte first, 0 14
        expected[21] = c.net;                      // Net
        expected[22] = 0;                          // Command: TodFull
        expected[23] = 1;                          // AdCount
        expected[24] = c.address;                  // Address[0]
        // The whole packet is compared, so the bytes not set above must be 0.
        EXPECT_EQ(recorder.sent[0], expected);
        EXPECT_EQ(recorder.hosts[0], "10.0.0.5");
    }
}

TEST_F(ArtNetRdmTest, TableMakesOneDevicePerUidInOneBulkChange)
{
    Table({kFirst, kThird});

    ASSERT_EQ(item->GetRDMDevices().size(), 2u);
    EXPECT_EQ(PoolDevices(), 2u);
    // The exact list shows that no code per device comes between the two.
    EXPECT_EQ(PoolCodes(), (std::vector<int>{gxPOOL_BULK_CHANGE_BEGINS, gxPOOL_BULK_CHANGE_ENDS}));
    const std::pair<Uid, const char*> expected[] = {{kFirst, "7A70-FFFFFF00"},
                                                    {kThird, "4B56-00000007"}};
    for (const auto& [uid, text] : expected)
    {
        SCOPED_TRACE(text);
        krRdmDevice* device = Device(uid);
        ASSERT_NE(device, nullptr);
        EXPECT_TRUE(pool.HasObject(device));
        // The first two bytes of the UID, a dash, then the other four, all in hexadecimal.
        EXPECT_EQ(device->GetPropertyStringByName("GenericUID"), text);
        EXPECT_EQ(device->GetPropertyStringByName("InfoPort"), "Ethernet");
        EXPECT_EQ(device->GetPropertyStringByName("InfoNode"), "Networked Devices");
        EXPECT_EQ(device->GetPropertyStringByName("GenericIp Address"), "10.0.0.5");
        EXPECT_EQ(device->FindPropertyByName("GenericIp Address")->GetFlags(), 0x1);
        EXPECT_TRUE(device->IsArtNet());
        EXPECT_EQ(device->GetNode(), item);
        // A device found over the network has the item as its node and no port.
        EXPECT_EQ(device->GetPort(), nullptr);
    }
}

TEST_F(ArtNetRdmTest, SameTableAgainMakesNoneAndRestartsTheTimers)
{
    Table({kFirst, kSecond});
    for (krRdmDevice* device : item->GetRDMDevices())
        device->SetResponseTimer(100);
    // Drops the codes of the first table, so that the check below sees only the second.
    poolEvents.events.clear();

    // The reversed order shows that devices are matched by UID and not by their place in the
    // table.
    Table({kSecond, kFirst});

    EXPECT_EQ(item->GetRDMDevices().size(), 2u);
    EXPECT_EQ(PoolDevices(), 2u);
    EXPECT_TRUE(PoolCodes().empty());
    for (krRdmDevice* device : item->GetRDMDevices())
        EXPECT_EQ(device->GetResponseTimer(), krRdmDevice::kResponseTimeMs);
}

TEST_F(ArtNetRdmTest, TablesThatChangeNothing)
{
    // The packet has 28 + 6 = 34 bytes. Cut to 27 it ends just before UidCount at byte 27; cut to
    // 33 it holds five of the UID's six bytes.
    const Bytes header = TodData({kFirst});
    struct Case
    {
        const char* name;
        Bytes packet;
        unsigned int sender;
    };
    const Case cases[] = {
        {"UidCount 0", TodData({kFirst}, 0), kNodeIp},
        {"a sender without network item", TodData({kFirst}), kStrangerIp},
        {"cut before UidCount", Bytes(header.begin(), header.begin() + 27), kNodeIp},
        {"UidCount 1 but no whole UID", Bytes(header.begin(), header.begin() + 33), kNodeIp},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krNetworkItem::HandleArtTodData(c.packet.data(), c.packet.size(), c.sender);
        EXPECT_TRUE(item->GetRDMDevices().empty());
        EXPECT_EQ(PoolDevices(), 0u);
        EXPECT_TRUE(PoolCodes().empty());
    }
}

TEST_F(ArtNetRdmTest, UidCountIsBoundedByWhatArrivedAndByTwoHundred)
{
    // UidCount was bounded only by the bytes that arrived; Art-Net lists at most 200 UIDs.
    std::vector<Uid> many;
    // The last byte runs from 0 to 209, so all UIDs differ and none is dropped as already known.
    for (int i = 0; i < 210; ++i)
        many.push_back({0x12, 0x34, 0, 0, 0, static_cast<uint8_t>(i)});
    // 255 is more than the 210 UIDs that follow, and those are more than the limit of 200.
    const Bytes tooMany = TodData(many, 255);
    krNetworkItem::HandleArtTodData(tooMany.data(), tooMany.size(), kNodeIp);
    EXPECT_EQ(item->GetRDMDevices().size(), 200u);

    // The list must be empty again, or the 200 devices would be counted with the next table's.
    item->FlushRDMDevices();
    // Five UIDs are announced but only two arrive, so two devices are made.
    const Bytes short5 = TodData({kFirst, kSecond}, 5);
    krNetworkItem::HandleArtTodData(short5.data(), short5.size(), kNodeIp);
    EXPECT_EQ(item->GetRDMDevices().size(), 2u);
}

TEST_F(ArtNetRdmTest, UidDifferingOnlyInItsLastByteIsAnotherDevice)
{
    Table({kFirst});
    EXPECT_EQ(item->GetRDMDeviceIndex(kFirst.data()), 0);
    EXPECT_EQ(item->GetRDMDeviceIndex(kSecond.data()), -1);

    // This table does not name kFirst, yet that device keeps index 0 and the new one is added
    // behind it: a table adds devices and removes none.
    Table({kSecond});
    EXPECT_EQ(item->GetRDMDeviceIndex(kSecond.data()), 1);
    EXPECT_NE(Device(kFirst), Device(kSecond));
}

TEST_F(ArtNetRdmTest, DestroyedDeviceLeavesListArraysAndQueue)
{
    Table({kFirst, kSecond, kThird});
    krRdmDevice* second = Device(kSecond);
    krRdmDevice* third = Device(kThird);
    // The second device is queued twice, around the third. Both of its places must go, so the
    // queue then gives the third and after it null.
    item->GetRDMQueue().WriteObject(second);
    item->GetRDMQueue().WriteObject(third);
    item->GetRDMQueue().WriteObject(second);

    pool.Remove(second, true, false, true);

    ASSERT_EQ(item->GetRDMDevices().size(), 2u);
    EXPECT_EQ(item->GetRDMDeviceIndex(kSecond.data()), -1);
    EXPECT_EQ(item->GetRDMDeviceIndex(kFirst.data()), 0);
    // The devices behind the removed one move up: the third goes from index 2 to 1.
    EXPECT_EQ(item->GetRDMDeviceIndex(kThird.data()), 1);
    EXPECT_EQ(item->GetRDMQueue().ReadObject(), third);
    EXPECT_EQ(item->GetRDMQueue().ReadObject(), nullptr);
}

TEST_F(ArtNetRdmTest, DeletedItemLeavesItsDevicesWithoutNode)
{
    Table({kFirst, kSecond});
    // The pointers are fetched now because Device() asks the item, which is deleted below.
    krRdmDevice* first = Device(kFirst);
    krRdmDevice* second = Device(kSecond);
    item->GetRDMQueue().WriteObject(first);

    pool.Remove(item, true, false, true);
    // Keeps the fixture from holding a pointer to the deleted item.
    item = nullptr;

    EXPECT_EQ(first->GetNode(), nullptr);
    EXPECT_EQ(second->GetNode(), nullptr);
    // Deleting them afterwards reaches no item (AddressSanitizer watches).
    pool.Remove(first, true, false, true);
    EXPECT_EQ(PoolDevices(), 1u);
}

TEST_F(ArtNetRdmTest, LostDevicesLeaveTheListButStayInThePool)
{
    Table({kFirst, kSecond, kThird});
    Device(kFirst)->SetResponseTimer(0);
    // Only a timer at exactly 0 counts as lost here. This device at -50 stays in the list and
    // moves from index 2 to 1.
    Device(kThird)->SetResponseTimer(-50);

    item->RemoveLostArtRdmDevices();

    ASSERT_EQ(item->GetRDMDevices().size(), 2u);
    EXPECT_EQ(item->GetRDMDeviceIndex(kFirst.data()), -1);
    EXPECT_EQ(item->GetRDMDeviceIndex(kSecond.data()), 0);
    EXPECT_EQ(item->GetRDMDeviceIndex(kThird.data()), 1);
    // The lost device leaves the item's list, but its object stays in the pool.
    EXPECT_EQ(PoolDevices(), 3u);
}

TEST_F(ArtNetRdmTest, ReplyReachesItsDeviceAmongSeveral)
{
    // A reply for an item with several devices used to be dropped.
    Table({kFirst, kSecond, kThird});
    // 100 is a mark unlike the full response time, so a restarted timer shows which device got the
    // reply.
    for (krRdmDevice* device : item->GetRDMDevices())
        device->SetResponseTimer(100);

    Deliver(ArtRdmReply(kSecond, 0, 0));

    EXPECT_EQ(Device(kFirst)->GetResponseTimer(), 100);
    EXPECT_EQ(Device(kSecond)->GetResponseTimer(), krRdmDevice::kResponseTimeMs);
    EXPECT_EQ(Device(kThird)->GetResponseTimer(), 100);
}

TEST_F(ArtNetRdmTest, ReplyForASubDeviceReachesThatSubDevice)
{
    Table({kFirst});
    // DEVICE_INFO of a device with two sub-devices (count at bytes 16-17).
    Bytes info(19, 0);
    // The count stands high byte first, so 2 goes into the second of its two bytes.
    info[17] = 2;
    Deliver(ArtRdmReply(kFirst, 0, 0, 0x0060, info));
    krRdmDevice* root = Device(kFirst);
    ASSERT_NE(root, nullptr);
    const std::vector<krRdmDevice*> subDevices(root->GetSubDevices().begin(),
                                               root->GetSubDevices().end());
    ASSERT_EQ(subDevices.size(), 2u);
    // The DEVICE_INFO reply has itself restarted a timer, so the marks are set only after it.
    root->SetResponseTimer(100);
    for (krRdmDevice* subDevice : subDevices)
        subDevice->SetResponseTimer(100);

    // The number comes from the sub-device itself, so the test assumes nothing about how they are
    // numbered.
    Deliver(ArtRdmReply(kFirst, subDevices[1]->GetSubDevice(), 0));

    EXPECT_EQ(root->GetResponseTimer(), 100);
    EXPECT_EQ(subDevices[0]->GetResponseTimer(), 100);
    EXPECT_EQ(subDevices[1]->GetResponseTimer(), krRdmDevice::kResponseTimeMs);
}

TEST_F(ArtNetRdmTest, RepliesThatReachNoDevice)
{
    Table({kFirst});
    // Three data bytes give a message length of 27 and a packet of 24 + 23 + 3 + 2 = 52 bytes.
    const Bytes good = ArtRdmReply(kFirst, 0, 0, 0x1000, {1, 2, 3});
    const auto with = [&good](size_t offset, uint8_t value) {
        Bytes changed = good;
        changed[offset] = value;
        return changed;
    };
    struct Case
    {
        const char* name;
        Bytes packet;
        unsigned int sender;
    };
    // The message header has 23 bytes without the start code; cut at 46 the packet holds 22 of
    // them and lacks the PDL. A PDL of 4 would need a message length of 28 where 27 is given. A
    // length of 23 is below the least of 24, and 40 is more than arrived.
    const Case cases[] = {
        {"a sender without network item", good, kStrangerIp},
        {"an unknown UID", ArtRdmReply(kSecond, 0, 0), kNodeIp},
        {"a sub-device the device does not have", ArtRdmReply(kFirst, 2, 0), kNodeIp},
        {"header only", Bytes(good.begin(), good.begin() + 24), kNodeIp},
        {"cut inside the message header", Bytes(good.begin(), good.begin() + 46), kNodeIp},
        {"PDL beyond the message length", with(24 + 22, 4), kNodeIp},
        {"message length below its header", with(24 + 1, 23), kNodeIp},
        {"message longer than what arrived", with(24 + 1, 40), kNodeIp},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Device(kFirst)->SetResponseTimer(100);
        Deliver(c.packet, c.sender);
        EXPECT_EQ(Device(kFirst)->GetResponseTimer(), 100);
    }
    // The unchanged packet does reach the device, so the cases above fail through what was changed
    // in them or through their sender.
    Deliver(good);
    EXPECT_EQ(Device(kFirst)->GetResponseTimer(), krRdmDevice::kResponseTimeMs);
}

TEST_F(ArtNetRdmTest, RequestGoesOutAsArtRdm)
{
    // The devices' requests used to wait in the item's queue for ever.
    Table({kFirst});
    krRdmDevice* device = Device(kFirst);
    const uint8_t data[] = {0x01, 0x2C};
    ASSERT_TRUE(device->SendSetCommand(0x00F0, data, 2));
    // Only what the tick sends is to be counted.
    recorder.sent.clear();

    Tick();

    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(recorder.hosts[0], "10.0.0.5");
    Bytes expected = ArtNetHeader(0x8300, 24); // ID, OpRdm low byte first, 0 14
    expected[12] = 1;                          // RdmVer
    expected[21] = 0x01;                       // Net: port address bits 8-14
    expected[22] = 0;                          // Command: ArProcess
    expected[23] = 0x23;                       // Address: the low 8 bits
    // The 25 bytes listed and the left-out start code make the length of 26, or 0x1A.
    const Bytes message = {
        0x01, 0x1A,                         // sub-start code, message length 24 + 2
        0x7A, 0x70, 0xFF, 0xFF, 0xFF, 0x00, // destination UID
        0,    0,    0,    0,    0,    0,    // source UID
        0x01, 0,    0,                      // transaction number, port ID, message count
        0x00, 0x00,                         // sub-device
        0x30, 0x00, 0xF0, 0x02,             // SET_COMMAND, DMX_START_ADDRESS, PDL
        0x01, 0x2C,                         // 300
    };
    expected.insert(expected.end(), message.begin(), message.end());
    // Here the sum is 1566, or 0x061E, so the packet ends with 06 1E.
    unsigned int sum = 0xCC;
    for (const uint8_t byte : message)
        sum += byte;
    expected.push_back(static_cast<uint8_t>(sum >> 8));
    expected.push_back(static_cast<uint8_t>(sum));
    EXPECT_EQ(recorder.sent[0], expected);
    EXPECT_EQ(device->GetRequestState(), krRdmDevice::kWaiting);
}

TEST_F(ArtNetRdmTest, OneRequestOutstandingPerItemUntilAnsweredOrGivenUp)
{
    Table({kFirst, kSecond, kThird});
    const uint8_t on = 1;
    for (krRdmDevice* device : item->GetRDMDevices())
        device->SendSetCommand(0x1000, &on, 1);
    recorder.sent.clear();
    // The destination UID is in message bytes 2 to 7, so in packet bytes 26 to 31. at() throws if
    // that packet was never sent.
    const auto destination = [this](size_t i) {
        return Uid{recorder.sent.at(i)[26], recorder.sent.at(i)[27], recorder.sent.at(i)[28],
                   recorder.sent.at(i)[29], recorder.sent.at(i)[30], recorder.sent.at(i)[31]};
    };

    // The second tick must send nothing, as the first device has not answered yet.
    Tick();
    Tick();
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(destination(0), kFirst);

    // The answer frees the item for the next device at its next tick.
    Deliver(ArtRdmReply(kFirst, 0, recorder.sent[0][24 + 14]));
    Tick();
    ASSERT_EQ(recorder.sent.size(), 2u);
    EXPECT_EQ(destination(1), kSecond);

    // Unanswered, the item waits the device's 3000 ms before it asks the next one.
    for (int elapsed = kTick; elapsed < krRdmDevice::kReplyWaitMs; elapsed += kTick)
        Tick();
    // The loop made 59 ticks, 2950 ms since the second request, and nothing may have gone out. The
    // next tick completes the 3000 ms.
    EXPECT_EQ(recorder.sent.size(), 2u);
    Tick();
    ASSERT_EQ(recorder.sent.size(), 3u);
    EXPECT_EQ(destination(2), kThird);
}

TEST_F(ArtNetRdmTest, OutstandingDeviceDestroyedFreesTheItem)
{
    Table({kFirst, kSecond});
    const uint8_t on = 1;
    for (krRdmDevice* device : item->GetRDMDevices())
        device->SendSetCommand(0x1000, &on, 1);
    Tick();
    ASSERT_EQ(recorder.sent.size(), 1u);

    // The device goes while its request is unanswered. Unless that frees the item, the next tick
    // would send nothing and the second device would have to wait.
    pool.Remove(Device(kFirst), true, false, true);
    Tick();

    EXPECT_EQ(recorder.sent.size(), 2u);
}
} // namespace
