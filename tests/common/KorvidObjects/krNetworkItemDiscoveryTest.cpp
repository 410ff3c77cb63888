/*
 * Feeds made-up Art-Net poll replies to the network items and checks which items appear in the
 * pool, which existing item a reply goes to, and what status and log lines follow. A test
 * registers the models it needs, sends replies from an address with Reply, then lets time pass
 * with Seconds or Tick. The order matters, because a reply updates items and senders at once while
 * the status and the conflict warnings come with the next one-second period. Pool, log and pool
 * recorder are shared within a test, so loops over several cases empty the pool before each case.
 */
#include "DiscoveryTestSupport.h"
#include "NetworkItemTestSupport.h"
#include "PollReplyTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krNetworkItemFactory.h"
#include "Object/gxEvents.h"

#include <vector>

namespace
{
using krTest::Discovery;
using krTest::kNode8Mac;
using krTest::kNodeA;
using krTest::kNodeB;
using krTest::LogLine;
using krTest::PollReply;
using krTest::TestModel;

// The two warnings keep two conflicts apart: this one is logged for items whose devices answer
// from the same address, the next one for a single item whose ID is heard from two addresses.
const char kDoubleIp[] = "Warning! Double IP addresses detected on the network!";
const char kDoubleId[] = "Warning! Double ID's detected on the network!";

// Starts from the node8 reply and swaps just the long name and the OEM code. The MAC address stays
// that of node8, which is why tests can expect the key kNode8Mac whatever model the name and code
// stand for.
PollReply MakerReply(const char* longName, uint16_t oem)
{
    PollReply reply = krTest::Node8();
    reply.longName = longName;
    reply.oem = oem;
    return reply;
}

// A device that moved kept its record at the old address until it aged, so for seven seconds
// the item had two senders at two addresses and reported "Double ID's".
TEST_F(Discovery, MakerDeviceMovingToAnotherAddressIsNoConflict)
{
    RegisterModel("krZYRNode8");
    Reply(kNodeA, krTest::Node8());
    Seconds(1);
    krNetworkItem* item = Items().front();
    ASSERT_EQ(item->GetStatus(), krITEM_ONLINE);
    // Nine rounds outlast the seven seconds the old record could live, so the move itself, the
    // time both records might exist and the time after are all checked.
    for (int second = 0; second < 9; ++second)
    {
        SCOPED_TRACE(second);
        Reply(kNodeB, krTest::Node8());
        Seconds(1);
        EXPECT_EQ(item->GetStatus(), krITEM_ONLINE);
        // Already true in the first round: the sender record follows the device to its new address
        // at once and does not wait for the old one to run out.
        EXPECT_EQ(item->GetSenders().GetCount(), 1u);
    }
    EXPECT_EQ(item->GetIPAddress(), kNodeB);
    // One detection line for the whole run: the move adds neither a warning nor a second
    // detection. Tests that call ConnectTo10001 first get the plain "Detected" instead.
    EXPECT_EQ(log, (std::vector<LogLine>{{"Detected, but unreachable", item, false}}));
}

// A ZYR device's name is a setting programmed into it; when one of two devices with its ID
// fell silent, the name used to be rebuilt from the sender left, and the next verify found
// the device's name changed.
TEST_F(Discovery, ZyrDeviceKeepsItsNameWhenASenderExpires)
{
    RegisterModel("krZYRNode8");
    Reply(kNodeA, krTest::Node8());
    // The long name is unchanged, so the twin has ID 17 too, but its MAC address differs. That
    // makes it a second device; the same MAC address at a new address would count as a move and
    // leave one sender.
    PollReply twin = krTest::Node8();
    twin.shortName = "Twin";
    twin.mac = {0x01, 0x02, 0x03, 0x04, 0x05, 0x99};
    Reply(kNodeB, twin);
    krNetworkItem* item = Items().front();
    item->NameProperty().SetValue("Truss Left");
    // The first device keeps its record fresh by answering each round, while the twin stays silent
    // for eight seconds and its record runs out. The sender count after the loop confirms that the
    // expiry took place before the name is checked.
    for (int second = 0; second < 8; ++second)
    {
        Reply(kNodeA, krTest::Node8());
        Seconds(1);
    }
    ASSERT_EQ(item->GetSenders().GetCount(), 1u);
    EXPECT_EQ(item->GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(item->NameProperty().GetValue(), "Truss Left");
}

// The start of the long name, matched with its case, decides whether a reply takes the maker path;
// "korvid" and "Tarvel" do not. The number after "ID:" may have spaces before it and ends at the
// first other character, so "ID:  3" gives 3 and "ID:4x" gives 4. No number or no "ID:" gives 0,
// but "ID:-1" makes the device generic.
TEST_F(Discovery, LongNameDecidesMakerPathAndId)
{
    const struct
    {
        const char* longName;
        uint16_t oem;
        const char* className;
        unsigned int id;
        // The OEM code read as a signed 16-bit number: 0x8094 - 0x10000 = -0x7F6C. A generic item
        // keeps 0 whatever code the reply carries.
        int deviceCode;
        bool generic;
    } cases[] = {
        {"Korvid node8 ID:17", 0x0094, "krZYRNode8", 17, 0x0094, false},
        {"TARVEL Net Node 1 ID:  3", 0x12E0, "krTarvelNode1", 3, 0x12E0, false},
        {"OKV n ORS1 ID:4x", 0x0B10, "krOKVNode1", 4, 0x0B10, false},
        {"cuevaultQN ID:5", 0x0093, "krZYRCuevoultQN", 5, 0x0093, false},
        {"Korvid node8 ID:abc", 0x0094, "krZYRNode8", 0, 0x0094, false},
        {"Korvid node8", 0x0094, "krZYRNode8", 0, 0x0094, false},
        {"Korvid ID:6", 0x0001, "krNetworkItem", 6, 0x0001, false},
        {"Korvid ID:7", 0x8094, "krNetworkItem", 7, -0x7F6C, false},
        {"Korvid node8 ID:-1", 0x0094, "krNetworkItem", 0, 0, true},
        {"korvid node8 ID:17", 0x0094, "krNetworkItem", 0, 0, true},
        {"OKV N ORS1 ID:4", 0x0B10, "krNetworkItem", 0, 0, true},
        {"Tarvel ID:3", 0x12E0, "krNetworkItem", 0, 0, true},
    };
    // All four models have to be registered, since a maker device whose model is not available
    // gets no item and the pool size check would fail.
    for (const char* model : {"krZYRNode8", "krTarvelNode1", "krOKVNode1", "krZYRCuevoultQN"})
        RegisterModel(model);

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.longName);
        // The cases share one address and one MAC address, so an item left from the case before
        // could be taken for the sender of the next reply.
        pool.RemoveAll(false, true, false);
        PollReply fields = MakerReply(c.longName, c.oem);
        // Tells the two paths apart: a generic item takes its port address from the reply and
        // shows 5, an item from the maker path ignores it and stays at -1.
        fields.swOut = {5, 0, 0, 0};
        Reply(kNodeA, fields);

        ASSERT_EQ(pool.GetPool()->size(), 1u);
        krNetworkItem* item = Items().front();
        auto* model = dynamic_cast<TestModel*>(item);
        // The cast fails for a plain item, which has no modelClass, so its name is filled in here
        // to compare it with the table.
        EXPECT_EQ(model ? model->modelClass : wxString("krNetworkItem"), c.className);
        EXPECT_EQ(item->GetID(), c.id);
        EXPECT_EQ(item->GetDeviceCode(), c.deviceCode);
        EXPECT_EQ(item->GetOutputPortAddress(0), c.generic ? 5 : -1) << "generic items only";
        EXPECT_EQ(item->GetSenders().GetCount(), 1u);
        EXPECT_EQ(item->GetKey(), kNode8Mac);
    }
}

// OEM code 0x009F belongs to no class. Unlike a known model that is not registered, it is passed
// over without a log line, yet the reply still reaches an item that is already in the show.
TEST_F(Discovery, IgnoredOemCodeMakesNothingButFeedsAKnownItem)
{
    Reply(kNodeA, MakerReply("Korvid ID:9", 0x009F));
    EXPECT_TRUE(pool.GetPool()->empty());
    EXPECT_EQ(Added(), 0u);
    EXPECT_TRUE(log.empty());

    krNetworkItem* loaded = AddItem();
    loaded->SetStatus(krITEM_LOADED);
    loaded->IDProperty().SetValue(9);
    loaded->SetDeviceCode(0x009F);
    Reply(kNodeA, MakerReply("Korvid ID:9", 0x009F));
    EXPECT_EQ(pool.GetPool()->size(), 1u);
    EXPECT_EQ(loaded->GetSenders().GetCount(), 1u);
    EXPECT_EQ(loaded->IPAddressProperty().GetValue(), "10.0.1.5");
}

// Without an ID the device is matched through its address, and the key settles which item there is
// meant. The item with a foreign key belongs to another device and gets no sender; the loaded one
// without key is taken over and receives the MAC address as its key.
TEST_F(Discovery, MakerDeviceWithoutIdTakesOverALoadedItemWithoutKey)
{
    ConnectTo10001();
    RegisterModel("krZYRNode8");
    // Added first, so a search that stopped at the first item with the right address would pick
    // the wrong one and fail the test.
    krNetworkItem* otherDevice = AddItem();
    otherDevice->SetIPAddress(kNodeA);
    otherDevice->SetKey(0xDEADBEEF);
    krNetworkItem* loaded = AddItem();
    loaded->SetStatus(krITEM_LOADED);
    loaded->SetIPAddress(kNodeA);

    Reply(kNodeA, MakerReply("Korvid node8", 0x0094));
    EXPECT_EQ(pool.GetPool()->size(), 2u);
    EXPECT_EQ(Added(), 0u);
    EXPECT_EQ(otherDevice->GetSenders().GetCount(), 0u);
    ASSERT_EQ(loaded->GetSenders().GetCount(), 1u);
    EXPECT_EQ(loaded->GetKey(), kNode8Mac);

    Seconds(1);
    EXPECT_EQ(loaded->GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(log, (std::vector<LogLine>{{"Detected", loaded, false}}));
}

// Maker devices are told apart by model and ID, not by MAC address, so the twin becomes a second
// sender of the existing item. The conflict is logged once for the item, not once per sender.
TEST_F(Discovery, SameIdAtTwoAddressesIsOneItemInConflict)
{
    RegisterModel("krZYRNode8");
    Reply(kNodeA, krTest::Node8());
    PollReply twin = krTest::Node8();
    twin.mac = {0x01, 0x02, 0x03, 0x04, 0x05, 0x99};
    Reply(kNodeB, twin);

    ASSERT_EQ(pool.GetPool()->size(), 1u);
    krNetworkItem* item = Items().front();
    EXPECT_EQ(item->GetSenders().GetCount(), 2u);
    Seconds(1);
    EXPECT_EQ(item->GetStatus(), krITEM_CONFLICT);
    EXPECT_EQ(log, (std::vector<LogLine>{{kDoubleId, item, false}}));
}

// A port address is put together as Net, Sub-Net and universe. In the second case Net 0x81 keeps 1
// and gives 0x100, Sub-Net 0xF3 keeps 3 and gives 0x30, and output 0x1C keeps 0xC, together 0x13C.
TEST_F(Discovery, OtherMakersDeviceIsAPlainItemWithPortAddresses)
{
    const struct
    {
        uint8_t netSwitch;
        uint8_t subSwitch;
        std::array<uint8_t, 4> swIn;
        std::array<uint8_t, 4> swOut;
        std::array<int, 4> inputs;
        std::array<int, 4> outputs;
    } cases[] = {
        {0, 2, {3, 0, 0, 0}, {5, 6, 7, 8}, {0x23, 0x20, 0x20, 0x20}, {0x25, 0x26, 0x27, 0x28}},
        // Net keeps bits 0-6, Sub-Net bits 0-3, a universe its low 4 bits.
        {0x81,
         0xF3,
         {0xFF, 0x10, 1, 2},
         {0x1C, 0, 0, 0},
         {0x13F, 0x130, 0x131, 0x132},
         {0x13C, 0x130, 0x130, 0x130}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.netSwitch));
        pool.RemoveAll(false, true, false);
        // The pool recorder would otherwise still hold the events of the case before, and Added()
        // could not be compared with 1.
        poolRecorder.events.clear();
        PollReply fields = krTest::OtherMakersNode();
        fields.netSwitch = c.netSwitch;
        fields.subSwitch = c.subSwitch;
        fields.swIn = c.swIn;
        fields.swOut = c.swOut;
        Reply(kNodeA, fields);

        ASSERT_EQ(pool.GetPool()->size(), 1u);
        krNetworkItem* item = Items().front();
        EXPECT_EQ(item->GetClassInfo(), wxCLASSINFO(krNetworkItem));
        for (int port = 0; port < 4; ++port)
        {
            EXPECT_EQ(item->GetInputPortAddress(port), c.inputs[port]) << port;
            EXPECT_EQ(item->GetOutputPortAddress(port), c.outputs[port]) << port;
        }
        EXPECT_EQ(item->NameProperty().GetValue(), "Gate A");
        EXPECT_EQ(item->IPAddressProperty().GetValue(), "10.0.1.5");
        // The MAC address read as one number, first byte highest.
        EXPECT_EQ(item->GetKey(), 0x0A0B0C0D0E0FULL);
        EXPECT_EQ(item->GetID(), 0u);
        EXPECT_EQ(item->GetDeviceCode(), 0);
        EXPECT_EQ(item->GetStatus(), krITEM_CREATED);
        ASSERT_EQ(item->GetSenders().GetCount(), 1u);
        EXPECT_FALSE(item->GetLastSender()->duplicateIp);
        EXPECT_EQ(Added(), 1u);
    }

    krNetworkItem* item = Items().front();
    // The device answers again after two silent seconds: its record is renewed to the full time to
    // live, with no second record or item beside it.
    Seconds(2);
    Reply(kNodeA, krTest::OtherMakersNode());
    EXPECT_EQ(pool.GetPool()->size(), 1u);
    ASSERT_EQ(item->GetSenders().GetCount(), 1u);
    EXPECT_EQ(item->GetLastSender()->timeToLive, krNetworkItemSender::kTimeToLive);
}

// Devices of other makers are told apart by their MAC address, so two of them at one address stay
// two items. Both go into conflict, and each logs the warning itself, in pool order.
TEST_F(Discovery, TwoDevicesAtOneAddressAreTwoItemsInConflict)
{
    PollReply first = krTest::OtherMakersNode();
    PollReply second = krTest::OtherMakersNode();
    second.shortName = "Gate B";
    second.mac = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x10};
    Reply(kNodeA, first);
    Reply(kNodeA, second);

    ASSERT_EQ(pool.GetPool()->size(), 2u);
    EXPECT_EQ(Added(), 2u);
    const std::vector<krNetworkItem*> items = Items();
    EXPECT_EQ(items[0]->NameProperty().GetValue(), "Gate A");
    EXPECT_EQ(items[1]->NameProperty().GetValue(), "Gate B");
    EXPECT_EQ(items[1]->GetKey(), 0x0A0B0C0D0E10ULL);
    EXPECT_EQ(items[0]->GetStatus(), krITEM_CREATED) << "no status before the period";
    EXPECT_TRUE(log.empty());

    Tick(kTicksPerSecond);
    EXPECT_EQ(items[0]->GetStatus(), krITEM_CONFLICT);
    EXPECT_EQ(items[1]->GetStatus(), krITEM_CONFLICT);
    EXPECT_EQ(log,
              (std::vector<LogLine>{{kDoubleIp, items[0], false}, {kDoubleIp, items[1], false}}));
}

// Used to go wrong: a renamed device got a second sender record; the search for the address
// marked the first record and gave the new one the duplicate-address flag, so the item went
// into conflict and stayed there while the device kept answering under its new name.
TEST_F(Discovery, GenericDeviceThatRenamesItselfKeepsOneSender)
{
    ConnectTo10001();
    Reply(kNodeA, krTest::OtherMakersNode());
    Seconds(1);
    krNetworkItem* item = Items().front();
    ASSERT_EQ(item->GetStatus(), krITEM_ONLINE);

    PollReply renamed = krTest::OtherMakersNode();
    renamed.shortName = "Gate North";
    for (int second = 0; second < 10; ++second)
    {
        Reply(kNodeA, renamed);
        Seconds(1);
    }
    ASSERT_EQ(item->GetSenders().GetCount(), 1u);
    EXPECT_EQ(item->GetLastSender()->name, "Gate North");
    EXPECT_FALSE(item->GetLastSender()->duplicateIp);
    // A generic item follows the name in the replies, whereas a ZYR item keeps the name set in its
    // property.
    EXPECT_EQ(item->NameProperty().GetValue(), "Gate North");
    EXPECT_EQ(item->GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(log, (std::vector<LogLine>{{"Detected", item, false}}));
    EXPECT_EQ(pool.GetPool()->size(), 1u);
}

// A known model without a registered maker is reported once for each ID, with the address it was
// first heard from. The third reply comes from another address but has ID 17 again and logs
// nothing; ID 18 gets its own line. A device without ID is named by its address alone, and its
// repeat is silent too.
TEST_F(Discovery, MakerDeviceOfAModelNotAvailableGetsNoItemAndOneLogLine)
{
    const wxString node8 = "ZYR Korvid node8 is not available in this version ";
    Reply(kNodeA, krTest::Node8());
    Reply(kNodeA, krTest::Node8());
    Reply(kNodeB, krTest::Node8());
    PollReply otherId = krTest::Node8();
    otherId.longName = "Korvid node8 ID:18";
    Reply(kNodeB, otherId);
    const PollReply withoutId = MakerReply("Korvid node8", 0x0094);
    Reply(kNodeA, withoutId);
    Reply(kNodeA, withoutId);

    EXPECT_TRUE(pool.GetPool()->empty());
    EXPECT_EQ(Added(), 0u);
    EXPECT_EQ(log, (std::vector<LogLine>{{node8 + "(ID 17, 10.0.1.5)", nullptr, false},
                                         {node8 + "(ID 18, 10.0.1.6)", nullptr, false},
                                         {node8 + "(10.0.1.5)", nullptr, false}}));

    // Forgetting empties the memory of reported devices, so the next reply from ID 17 logs again
    // and brings the log to four lines.
    krNetworkItem::ForgetUnavailableDevices();
    Reply(kNodeA, krTest::Node8());
    EXPECT_EQ(log.size(), 4u);

    // Having been reported does not shut a device out: once its model is registered, the next
    // reply makes the item.
    RegisterModel("krZYRNode8");
    Reply(kNodeA, krTest::Node8());
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    EXPECT_TRUE(dynamic_cast<TestModel*>(Items().front()));
}

TEST_F(Discovery, BytesThatAreNoPollReplyChangeNothing)
{
    RegisterModel("krZYRNode8");
    std::vector<uint8_t> bytes = krTest::PollReplyBytes(krTest::Node8());
    // The high byte of the opcode, which Art-Net sends low byte first after the eight-byte packet
    // ID. The rest is still a valid node8 reply, so the opcode alone must get it turned away.
    bytes[9] = 0x20; // OpPoll
    const S_ArtPollReply poll = krTest::ToReply(bytes);
    krNetworkItem::UpdateNetworkItem(kNodeA, &poll);
    krNetworkItem::UpdateNetworkItem(kNodeA, nullptr);
    EXPECT_TRUE(pool.GetPool()->empty());

    // The pool pointer is global, so it is set back straight after the reply that has to cope
    // without a pool.
    g_Pool = nullptr;
    Reply(kNodeA, krTest::Node8());
    g_Pool = &pool;
    EXPECT_TRUE(pool.GetPool()->empty());
    EXPECT_TRUE(log.empty());
}
} // namespace
