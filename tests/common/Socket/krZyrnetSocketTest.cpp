/*
 * Drives a ZYR-Net socket with hand-built datagrams and checks what becomes of them: unpacked into
 * header and poll-reply fields, matched to a network item by sender, turned into a new item
 * through the factory, passed to a handler, or dropped. Datagrams take one of two routes.
 * SendFromDevice sends real bytes over loopback and DeliverInput then makes the socket read one; a
 * direct call of OnDatagram skips the wire and lets the test name the sender. Recording items in
 * the pool keep copies of what reached them for comparison. The pool pointer, log observer and
 * factory registrations are global, so SetUp and TearDown put them in place and take them away
 * again.
 */
#include "../KorvidObjects/ZyrGoldenPackets.h"
#include "FakeZyrDevice.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krObjectWithPropertiesDV.h"
#include "EventRecorder.h"
#include "Object/gxPool.h"
#include "PrivateNetwork.h"
#include "Socket/krNetworkInterfaceList.h"
#include "Socket/krNetworkInterfaces.h"
#include "Socket/krSocketEvents.h"
#include "Socket/krZyrnetSocket.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

constexpr unsigned int kLocalHost = 0x7F000001;
constexpr unsigned int kDevice = krTest::FakeZyrDevice::kAddress; // 127.0.0.5
constexpr uint16_t kZyrnetWirePort = 6517;

// A universe-list request: the header alone.
const Bytes kGoldenUniverseListRequest = {
    0x00, 0x36, 0x93, 0x16, // magic
    0x00, 0x01,             // protocol version
    0x00, 0x45,             // opcode 0x0045
};

const Bytes& kGoldenPollReply = krTest::kGoldenZyrPollReply;

// A node's answer to a request: status byte 0x00, opcode 0x31, then data.
const Bytes kNodeReply = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x31, 0xAA, 0xBB};

// Varies a copy of the golden reply: bytes 26 to 40 hold the model, 41 and 42 the ID word with its
// low byte first, 43 the port count. The default bytes 0x85 and 0x12 form the word 0x1285, which
// reads as device ID 1285. The name and the total length stay those of the golden reply.
Bytes PollReply(const std::string& model, uint8_t portCount, uint8_t idLow = 0x85,
                uint8_t idHigh = 0x12)
{
    Bytes reply = kGoldenPollReply;
    // The whole 15-byte model field is cleared first. Otherwise a model shorter than the golden
    // "SwitchQN", such as "Switch8", would keep the old last letter. The model passed in must fit
    // these 15 bytes.
    std::fill(reply.begin() + 26, reply.begin() + 41, 0);
    std::copy(model.begin(), model.end(), reply.begin() + 26);
    reply[41] = idLow;
    reply[42] = idHigh;
    reply[43] = portCount;
    return reply;
}

// The opcode is big-endian, unlike the ID word of a poll reply: 0x0202 becomes the bytes 0x02,
// 0x02 and 0x0045 becomes 0x00, 0x45. The packet is taken by value, so the caller's golden bytes
// stay unchanged.
Bytes WithOpcode(Bytes packet, uint16_t opcode)
{
    packet[6] = static_cast<uint8_t>(opcode >> 8);
    packet[7] = static_cast<uint8_t>(opcode & 0xFF);
    return packet;
}

// A network item that records what the socket hands it.
class TestZyrItem : public krNetworkItem
{
public:
    // The class name records which factory entry made the item; it stays empty for items a test
    // adds itself. With takeOver false the item stands for one that refuses datagrams.
    explicit TestZyrItem(const wxString& className = wxString(), bool takeOver = true)
        : createdAs(className), m_takeOver(takeOver)
    {
    }

    bool CanTakeOver() override { return m_takeOver; }
    // This is the bytes-only entry point. The item does not override ReceiveZYRNetDatagram, so
    // what is recorded here has come through the base class's handling of the parsed datagram.
    void ReceiveZYRNet(const uint8_t* packet, int length, unsigned int senderIp) override
    {
        received.emplace_back(packet, packet + length);
        senders.push_back(senderIp);
    }

    wxString createdAs;
    std::vector<Bytes> received;
    std::vector<unsigned int> senders;

private:
    bool m_takeOver;
};

// A network item that records the parsed datagrams the socket hands it.
class ParsedRecordingItem : public krNetworkItem
{
public:
    // What arrived, copied: the datagram's bytes live only while it is dispatched.
    struct Arrival
    {
        Bytes bytes;
        unsigned int sender;
        uint16_t opcode;
        bool pollReply;
        unsigned int deviceId;
        std::string model;
        // Signed, because a datagram that is no poll reply is expected to carry a port count of
        // -1.
        int portCount;

        // Compares the fields as one tuple, so a field added to Arrival has to be added on both
        // sides here or a difference in it goes unnoticed.
        bool operator==(const Arrival& o) const
        {
            return std::tie(bytes, sender, opcode, pollReply, deviceId, model, portCount) ==
                   std::tie(o.bytes, o.sender, o.opcode, o.pollReply, o.deviceId, o.model,
                            o.portCount);
        }
    };

    bool CanTakeOver() override { return true; }
    void ReceiveZYRNetDatagram(const tZyrDatagram& datagram) override
    {
        arrivals.push_back({Bytes(datagram.bytes, datagram.bytes + datagram.length),
                            datagram.sender, datagram.opcode, datagram.IsPollReply(),
                            datagram.deviceId, datagram.reply.model, datagram.reply.portCount});
        names.push_back(datagram.reply.name);
    }
    // Counts calls instead of storing bytes: the override of ReceiveZYRNetDatagram does not pass
    // the datagram on, so a count above 0 would mean the socket bypassed the parsed route.
    void ReceiveZYRNet(const uint8_t*, int, unsigned int) override { ++byteCalls; }

    std::vector<Arrival> arrivals;
    std::vector<wxString> names;
    int byteCalls = 0;
};

// A show object that is no network item.
class PlainShowObject : public krObjectWithPropertiesDV
{
};

// Stand-ins for the kind tests: a base, a model deriving from it and one a level further down.
class TestSwitchBase : public krNetworkItem
{
    wxDECLARE_DYNAMIC_CLASS(TestSwitchBase);
};
class TestSwitchModel : public TestSwitchBase
{
    wxDECLARE_DYNAMIC_CLASS(TestSwitchModel);
};
class TestSwitchVariant : public TestSwitchModel
{
    wxDECLARE_DYNAMIC_CLASS(TestSwitchVariant);
};
// The kind tests look classes up by name, which needs the wxWidgets class records these macros
// create. Each record also names the direct base, giving the chain TestSwitchVariant,
// TestSwitchModel, TestSwitchBase, krNetworkItem.
wxIMPLEMENT_DYNAMIC_CLASS(TestSwitchBase, krNetworkItem);
wxIMPLEMENT_DYNAMIC_CLASS(TestSwitchModel, TestSwitchBase);
wxIMPLEMENT_DYNAMIC_CLASS(TestSwitchVariant, TestSwitchModel);

const char* const kSwitchClasses[] = {"krZYRSwitch8PR",   "krZYRSwitch8TG",   "krZYRSwitch8PR2",
                                      "krZYRSwitch18qV2", "krZYRSwitch10qV2", "krZYRSwitchQN8V",
                                      "krZYRSwitch18q",   "krZYRSwitch10q"};

// A show pool as g_Pool and the opened ZYR-Net socket observing it; log lines collected.
class ZyrnetDispatch : public testing::Test
{
protected:
    void SetUp() override
    {
        // The global pool is set before the socket opens, and the log observer too, so lines
        // logged from Init onwards are collected.
        g_Pool = &pool;
        krSetLogObserver(
            [this](const wxString& text, gxObjectWithProperties*, bool) { log.push_back(text); });
        ASSERT_TRUE(device.IsOk());
        ASSERT_TRUE(socket.Init());
    }

    void TearDown() override
    {
        // The factory's registrations are static and would outlast this test. The test of a
        // missing model depends on starting with none.
        krNetworkItemFactory::Clear();
        // The observer captures this fixture, so it has to go before the fixture does. Removing it
        // ahead of RemoveAll also keeps lines logged during the clean-up out of the list.
        krSetLogObserver({});
        // The pool is emptied while g_Pool still points at it, and the pointer is cleared before
        // the pool is destroyed with the fixture.
        pool.RemoveAll(false, true, false);
        g_Pool = nullptr;
    }

    static void RegisterSwitches()
    {
        for (const char* className : kSwitchClasses)
        {
            krNetworkItemFactory::Register(
                className, [className] { return std::make_unique<TestZyrItem>(className); });
        }
    }

    // An item in the pool (announced, so in the socket's list).
    TestZyrItem* AddItem(unsigned int address, unsigned int id, bool takeOver = true)
    {
        // Address and ID are set before PushBack announces the item, so the socket already finds
        // both in place when it learns of it.
        auto* item = new TestZyrItem(wxString(), takeOver);
        item->SetIPAddress(address);
        item->IDProperty().SetValue(id);
        pool.PushBack(item, true, false);
        return item;
    }

    // What the socket's input notice does: reads one datagram and dispatches it.
    void DeliverInput()
    {
        // The event is built by hand with the socket's own event ID and given straight to
        // HandleEvent, so no event loop has to run and a test decides exactly when a datagram is
        // read.
        wxCommandEvent event(krEVT_SOCKET_INPUT, socket.GetEventId());
        event.SetEventObject(&socket);
        socket.HandleEvent(event);
    }

    void SendFromDevice(const Bytes& datagram)
    {
        // A failed ASSERT leaves this helper alone, not the calling test; the input is then not
        // delivered and the test goes on to its own checks.
        ASSERT_TRUE(device.SendTo(datagram, kLocalHost, kZyrnetWirePort));
        DeliverInput();
    }

    // Whether a datagram still waits in the socket.
    bool DatagramWaits()
    {
        // This receives instead of peeking, so a datagram that is found is also used up. It goes
        // around HandleEvent, which means nothing is dispatched.
        Bytes buffer(krZyrnetSocket::kBufferSize);
        unsigned int sender = 0;
        return socket.Receive(buffer.data(), static_cast<int>(buffer.size()), sender) > 0;
    }

    std::vector<TestZyrItem*> PoolItems()
    {
        std::vector<TestZyrItem*> items;
        // The cast is unchecked. Call this just in tests whose pool holds TestZyrItem objects, not
        // with the real node models or a PlainShowObject in it.
        for (gxObjectWithProperties* object : *pool.GetPool())
            items.push_back(static_cast<TestZyrItem*>(object));
        return items;
    }

    // Members are destroyed in reverse order, so the socket goes before the owner it points to and
    // before the pool. Keep the pool and the owner declared ahead of it.
    gxPool pool{1000};
    krTest::EventRecorder owner;
    krZyrnetSocket socket{&owner, 6000};
    krTest::FakeZyrDevice device;
    std::vector<wxString> log;
};

// A default header already carries the magic and the version; setting the opcode completes the
// eight golden bytes. Unpack accepts a buffer longer than the header, and CheckPacket answers the
// opcode of a valid packet.
TEST(tZyrSmall, GoldenHeaderPacksAndUnpacks)
{
    tZyrSmall header;
    header.opcode = 0x0045;
    Bytes packed(tZyrSmall::kSize);
    header.Pack(packed.data());
    EXPECT_EQ(packed, kGoldenUniverseListRequest);

    tZyrSmall read;
    ASSERT_TRUE(tZyrSmall::Unpack(kGoldenPollReply.data(), kGoldenPollReply.size(), read));
    EXPECT_EQ(read.GetOpcode(), 0x0011);
    EXPECT_EQ(krZyrnetSocket::CheckPacket(kGoldenUniverseListRequest.data(), 8), 0x0045);
    EXPECT_EQ(krZyrnetSocket::CheckPacket(kNodeReply.data(), kNodeReply.size()), 0x0031);
}

TEST(tZyrPollReply, GoldenReplyUnpacks)
{
    tZyrPollReply reply;
    ASSERT_TRUE(tZyrPollReply::Unpack(kGoldenPollReply.data(), kGoldenPollReply.size(), reply));
    EXPECT_TRUE(reply.pollReply);
    EXPECT_EQ(reply.name, "Stage Left");
    // The model has to match as a whole: neither a longer name nor a mere prefix of the field
    // counts.
    EXPECT_TRUE(reply.IsModel("SwitchQN"));
    EXPECT_FALSE(reply.IsModel("SwitchQNV2"));
    EXPECT_FALSE(reply.IsModel("Switch"));
    EXPECT_EQ(reply.idWord, 0x1285);
    EXPECT_EQ(reply.portCount, 18);
    EXPECT_EQ(reply.GetDeviceId(), 1285u);
}

// The ID word is written as hexadecimal digits and read back as a decimal number.
TEST(tZyrPollReply, DeviceIdReadsTheBcdWord)
{
    struct Case
    {
        uint8_t low;
        uint8_t high;
        unsigned int id;
    };
    // The bytes 0x85 and 0x12 give the word 0x1285, its digits "1285" and so the ID 1285. Reading
    // stops at the first digit that is not decimal: 0x12AB gives "12" and the ID 12, while 0xA000
    // starts with a letter and gives 0.
    const Case cases[] = {
        {0x85, 0x12, 1285}, {0x12, 0x90, 9012}, {0x34, 0x12, 1234},
        {0xAB, 0x12, 12},   {0x00, 0xA0, 0},    {0x00, 0x00, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.high) << ' ' << int(c.low));
        const Bytes packet = PollReply("SwitchQN", 18, c.low, c.high);
        tZyrPollReply reply;
        ASSERT_TRUE(tZyrPollReply::Unpack(packet.data(), packet.size(), reply));
        EXPECT_EQ(reply.GetDeviceId(), c.id);
    }
}

TEST(krZyrnetSocket, KindTestsCountTheClassAndItsDirectBaseOnly)
{
    TestSwitchVariant variant;
    TestSwitchModel model;
    krNetworkItem plain;
    EXPECT_TRUE(krZyrnetSocket::IsKindOfByString(&model, "TestSwitchModel"));
    EXPECT_TRUE(krZyrnetSocket::IsKindOfByString(&model, "TestSwitchBase"));
    EXPECT_TRUE(krZyrnetSocket::IsKindOfByString(&variant, "TestSwitchModel"));
    // TestSwitchBase lies two levels above the variant, so it no longer counts, although
    // wxWidgets' own IsKindOf would accept it. A null object is answered with false.
    EXPECT_FALSE(krZyrnetSocket::IsKindOfByString(&variant, "TestSwitchBase"));
    EXPECT_FALSE(krZyrnetSocket::IsKindOfByString(&plain, "TestSwitchBase"));
    EXPECT_FALSE(krZyrnetSocket::IsKindOfByString(nullptr, "krNetworkItem"));
    EXPECT_FALSE(krZyrnetSocket::IsKindOfSwitchV2(&plain));
    EXPECT_FALSE(krZyrnetSocket::IsKindOfSwitchV3(&model));
    EXPECT_FALSE(krZyrnetSocket::IsKindOfSwitchQNV2Base(&variant));
}

TEST(krZyrnetSocket, TypeTestUsesTheDeviceCodeForSwitch8Models)
{
    krNetworkItem item;
    const Bytes pr = PollReply("Switch8PR", 8);
    const Bytes tg = PollReply("Switch8TG", 8);
    const Bytes pr2 = PollReply("Switch8PR2", 8);
    tZyrPollReply prReply;
    tZyrPollReply tgReply;
    tZyrPollReply pr2Reply;
    tZyrPollReply::Unpack(pr.data(), pr.size(), prReply);
    tZyrPollReply::Unpack(tg.data(), tg.size(), tgReply);
    tZyrPollReply::Unpack(pr2.data(), pr2.size(), pr2Reply);

    // The item is a plain krNetworkItem, so its class says nothing about the model and the device
    // code has to decide. Code 8 accepts "Switch8PR" but not "Switch8PR2", which merely starts the
    // same way; code 0xF1 accepts "Switch8TG".
    item.SetDeviceCode(8);
    EXPECT_TRUE(krZyrnetSocket::IsCorrectType(prReply, &item));
    EXPECT_FALSE(krZyrnetSocket::IsCorrectType(tgReply, &item));
    EXPECT_FALSE(krZyrnetSocket::IsCorrectType(pr2Reply, &item));
    item.SetDeviceCode(0xF1);
    EXPECT_TRUE(krZyrnetSocket::IsCorrectType(tgReply, &item));
    EXPECT_FALSE(krZyrnetSocket::IsCorrectType(prReply, &item));
}

// Acceptance: the first poll reply creates the switch through the factory, later datagrams
// from it reach that switch and create nothing more.
TEST_F(ZyrnetDispatch, PollReplyCreatesOneSwitchAndLaterPacketsReachIt)
{
    RegisterSwitches();
    SendFromDevice(kGoldenPollReply);
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    TestZyrItem* created = PoolItems().front();
    EXPECT_EQ(created->createdAs, "krZYRSwitch18q");
    EXPECT_EQ(created->GetID(), 1285u);
    EXPECT_EQ(created->NameProperty().GetValue(), "Stage Left");
    EXPECT_EQ(created->IPAddressProperty().GetValue(), "127.0.0.5");
    EXPECT_EQ(created->GetIPAddress(), kDevice);
    EXPECT_EQ(created->GetStatus(), krITEM_CREATED);
    ASSERT_NE(created->GetLastSender(), nullptr);
    EXPECT_EQ(created->GetLastSender()->ip, kDevice);
    // The reply that creates the switch supplies its ID, name and address but is not also handed
    // to it as a received datagram.
    EXPECT_TRUE(created->received.empty());
    EXPECT_EQ(socket.GetItems(), gxObjectWithPropertiesPool{created});

    // The notice to the owner is queued, so the recorder sees it once the pending events have been
    // processed.
    krTest::PumpEvents();
    ASSERT_EQ(owner.Count(krEVT_SWITCH_ADDED), 1u);
    for (const krTest::EventRecorder::Record& record : owner.events)
    {
        if (record.type == krEVT_SWITCH_ADDED)
        {
            EXPECT_EQ(record.sender, created);
        }
    }

    // The second reply has the same sender and ID as the switch just created, so it is delivered
    // there instead of creating another one.
    SendFromDevice(kGoldenPollReply);
    SendFromDevice(kNodeReply);
    EXPECT_EQ(pool.GetPool()->size(), 1u);
    EXPECT_EQ(created->received, (std::vector<Bytes>{kGoldenPollReply, kNodeReply}));
    EXPECT_EQ(created->senders, (std::vector<unsigned int>{kDevice, kDevice}));
}

// Until the switch models are registered the reply creates nothing and says so once.
TEST_F(ZyrnetDispatch, PollReplyOfAMissingModelCreatesNothingAndIsReportedOnce)
{
    SendFromDevice(kGoldenPollReply);
    SendFromDevice(kGoldenPollReply);
    EXPECT_TRUE(pool.GetPool()->empty());
    // Two replies leave one line. The message names model, port count, ID and address, so the user
    // can tell which device was passed over.
    EXPECT_EQ(log, std::vector<wxString>{
                       "ZYR Korvid switchQN 18 is not available in this version (ID 1285, "
                       "127.0.0.5)"});
}

// A poll reply of an eight-port switch of the model: its link bytes, then the loop bytes of
// the PR switch.
Bytes SwitchPollReply(const std::string& model, uint8_t ports, const std::array<uint8_t, 8>& links)
{
    Bytes reply = PollReply(model, ports);
    // The length becomes 60 whatever the golden reply's was: links in bytes 44 to 51, loop bytes
    // in 52 to 59. Both ranges are overwritten afterwards, so no golden bytes remain in them.
    reply.resize(60, 0);
    std::copy(links.begin(), links.end(), reply.begin() + 44);
    std::fill(reply.begin() + 52, reply.end(), 0);
    return reply;
}

// The switches the models make take their link states from the poll replies the dispatcher
// hands them, once they are online: a new switch logs nothing, the PR switch's first online
// reply sets where its links start, and a port that gets a link is logged. The switches
// configured by TLV take none.
TEST_F(ZyrnetDispatch, SwitchesTakeTheirLinkStatesFromTheirPollReplies)
{
    struct Case
    {
        const char* model;
        uint8_t ports;
        uint8_t link;
        const char* logged;
    };
    // The link values 1, 2 and 3 stand for 10 MBit, 100 MBit and 1 GB in the logged text; the PR
    // switch reports a connection without its speed.
    const Case cases[] = {{"Switch8PR", 8, 2, "Port 4 is connected"},
                          {"Switch8TG", 8, 3, "Port 4 Connected (1GB)"},
                          {"Switch8PR2", 8, 2, "Port 4 Connected (100MBit)"},
                          {"SwitchQN", 10, 1, "Port 4 Connected (10MBit)"},
                          // Found again by its class record; its poll replies carry no link
                          // states it takes.
                          {"SwitchQNV2", 10, 3, nullptr},
                          {"SwitchQNV2", 0, 3, nullptr}};
    krRegisterNodeModels();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.model);
        // The rows share one sender address, so the switch of the row before must go or it would
        // be a candidate for the next reply. The log is cleared for the same reason.
        pool.RemoveAll(true, true, false);
        log.clear();
        std::array<uint8_t, 8> links{};
        SendFromDevice(SwitchPollReply(c.model, c.ports, links));
        ASSERT_EQ(pool.GetPool()->size(), 1u);
        auto* item = dynamic_cast<krNetworkItem*>(pool.GetPool()->front());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetStatus(), krITEM_CREATED);
        // The first reply leaves the switch merely created. It is set online by hand, the next
        // reply with zero links gives the starting state, and the third, with a link at index 3,
        // is the change logged for port 4, as ports count from 1.
        item->SetStatus(krITEM_ONLINE);
        SendFromDevice(SwitchPollReply(c.model, c.ports, links));
        links[3] = c.link;
        SendFromDevice(SwitchPollReply(c.model, c.ports, links));
        EXPECT_EQ(pool.GetPool()->size(), 1u);
        EXPECT_EQ(log, c.logged ? std::vector<wxString>{c.logged} : std::vector<wxString>{});
    }
}

TEST_F(ZyrnetDispatch, PollReplyModelAndPortCountChooseTheClass)
{
    struct Case
    {
        const char* model;
        uint8_t ports;
        const char* className; // empty: nothing created
        unsigned int id;
    };
    // The port count matters per model: "SwitchQNV2" with 0 ports becomes the 18-port class, while
    // "SwitchQN" with 0 creates nothing. Model names are case-sensitive, and a count outside the
    // known ones, such as 12, is refused.
    const Case cases[] = {
        {"Switch8PR", 8, "krZYRSwitch8PR", 0}, // the reply's ID is not taken
        {"Switch8TG", 8, "krZYRSwitch8TG", 1285},
        {"Switch8PR2", 8, "krZYRSwitch8PR2", 1285},
        {"SwitchQNV2", 0, "krZYRSwitch18qV2", 1285},
        {"SwitchQNV2", 18, "krZYRSwitch18qV2", 1285},
        {"SwitchQNV2", 10, "krZYRSwitch10qV2", 1285},
        {"SwitchQNV2", 12, "", 0},
        {"SwitchQN", 8, "krZYRSwitchQN8V", 1285},
        {"SwitchQN", 18, "krZYRSwitch18q", 1285},
        {"SwitchQN", 10, "krZYRSwitch10q", 1285},
        {"SwitchQN", 0, "", 0},
        {"switchqn", 18, "", 0},
        {"Switch8", 8, "", 0},
    };
    RegisterSwitches();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.ports));
        pool.RemoveAll(true, true, false);
        // The temporary packet lives until the end of this statement, so its data stays valid for
        // the call. PollReply keeps the golden length, which is why that size can be passed.
        socket.OnDatagram(PollReply(c.model, c.ports).data(),
                          static_cast<int>(kGoldenPollReply.size()), kDevice);
        if (std::string(c.className).empty())
        {
            EXPECT_TRUE(pool.GetPool()->empty());
            continue;
        }
        ASSERT_EQ(pool.GetPool()->size(), 1u);
        EXPECT_EQ(PoolItems().front()->createdAs, c.className);
        EXPECT_EQ(PoolItems().front()->GetID(), c.id);
    }
}

// Each row spoils the golden poll reply in one way; none may create a switch or read past
// the datagram (the copy is exactly as long as the row says).
TEST_F(ZyrnetDispatch, MalformedPollRepliesCreateNothing)
{
    struct Row
    {
        const char* defect;
        size_t length;
        size_t index; // byte changed, when below length
        uint8_t value;
        uint16_t opcode; // CheckPacket
        bool unpacks;
    };
    // This index lies beyond every packet, so such a row changes no byte and is spoiled by its
    // length alone.
    const size_t none = SIZE_MAX;
    // Unpack and CheckPacket judge different things. Unpack asks for a complete header, so 7 bytes
    // fail and 8 pass, even with a wrong magic. CheckPacket tests magic and version and answers 0
    // if they do not fit. A status byte of 0x01 becomes the opcode's high byte, giving 0x0111,
    // which is no poll reply.
    const Row rows[] = {
        {"zero length", 0, none, 0, 0, false},
        {"shorter than the header", 7, none, 0, 0, false},
        {"header only", 8, none, 0, 0x0011, true},
        {"cut inside the name", 12, none, 0, 0x0011, true},
        {"cut inside the model", 30, none, 0, 0x0011, true},
        {"cut before the port count", 43, none, 0, 0x0011, true},
        {"model without terminator", 34, none, 0, 0x0011, true},
        {"wrong magic", kGoldenPollReply.size(), 2, 0x94, 0, true},
        {"wrong version", kGoldenPollReply.size(), 5, 0x02, 0, true},
        {"status byte set", kGoldenPollReply.size(), 6, 0x01, 0x0111, true},
    };
    // With the classes registered, an empty pool shows that the reply itself was refused, not that
    // its model was missing.
    RegisterSwitches();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.defect);
        Bytes packet(kGoldenPollReply.begin(), kGoldenPollReply.begin() + row.length);
        if (row.index < packet.size())
            packet[row.index] = row.value;
        tZyrPollReply reply;
        EXPECT_EQ(krZyrnetSocket::CheckPacket(packet.data(), packet.size()), row.opcode);
        EXPECT_EQ(tZyrPollReply::Unpack(packet.data(), packet.size(), reply), row.unpacks);
        socket.OnDatagram(packet.data(), static_cast<int>(packet.size()), kDevice);
        EXPECT_TRUE(pool.GetPool()->empty());
    }
}

// A node's answer is not a poll reply, so the address alone finds the node.
TEST_F(ZyrnetDispatch, ReplyFromANodesAddressReachesItWhateverTheId)
{
    // Both items have the same ID, so the address is what tells them apart.
    TestZyrItem* node = AddItem(kDevice, 77);
    TestZyrItem* other = AddItem(0x7F000006, 77);
    SendFromDevice(kNodeReply);
    EXPECT_EQ(node->received, std::vector<Bytes>{kNodeReply});
    EXPECT_TRUE(other->received.empty());
}

// The node gets the datagram as the socket parsed it, header and poll-reply fields read once,
// not the bare bytes.
TEST_F(ZyrnetDispatch, TheNodeGetsTheParsedDatagram)
{
    auto* node = new ParsedRecordingItem;
    node->SetIPAddress(kDevice);
    // The ID matches the golden reply's, so the poll reply finds this node instead of creating a
    // new one.
    node->IDProperty().SetValue(1285);
    pool.PushBack(node, true, false);

    SendFromDevice(kGoldenPollReply);
    SendFromDevice(kNodeReply);
    EXPECT_EQ(node->byteCalls, 0);
    // A datagram that is no poll reply keeps the neutral values: ID 0, an empty model and port
    // count -1.
    const std::vector<ParsedRecordingItem::Arrival> expected = {
        {kGoldenPollReply, kDevice, 0x0011, true, 1285, "SwitchQN", 18},
        {kNodeReply, kDevice, 0x0031, false, 0, "", -1},
    };
    EXPECT_TRUE(node->arrivals == expected);
    ASSERT_FALSE(node->names.empty());
    EXPECT_EQ(node->names.front(), "Stage Left");
}

TEST_F(ZyrnetDispatch, ALongDatagramIsCutToTheReceiveBuffer)
{
    TestZyrItem* node = AddItem(kDevice, 0);
    Bytes longReply = kNodeReply;
    // The filler makes the datagram longer than the buffer. A datagram is read in one piece, so
    // the bytes that do not fit are lost and do not turn up as a second datagram.
    longReply.resize(2000, 0x5A);
    SendFromDevice(longReply);
    ASSERT_EQ(node->received.size(), 1u);
    EXPECT_EQ(node->received.front(),
              Bytes(longReply.begin(), longReply.begin() + krZyrnetSocket::kBufferSize));
    EXPECT_FALSE(DatagramWaits());
}

TEST_F(ZyrnetDispatch, OfTwoItemsOnOneAddressTheOnlineOneWins)
{
    struct Case
    {
        int firstStatus;
        int secondStatus;
        int receiver; // index, -1: none
    };
    // If both are online, the first in the pool gets the datagram; if neither is, no item does,
    // since nothing tells which one is meant. A receiver of -1 matches no index, so both items are
    // then expected to stay empty.
    const Case cases[] = {
        {krITEM_CREATED, krITEM_ONLINE, 1},
        {krITEM_ONLINE, krITEM_LOST, 0},
        {krITEM_ONLINE, krITEM_ONLINE, 0},
        {krITEM_LOST, krITEM_CREATED, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.firstStatus << " " << c.secondStatus);
        pool.RemoveAll(true, true, false);
        TestZyrItem* items[] = {AddItem(kDevice, 1), AddItem(kDevice, 2)};
        items[0]->SetStatus(c.firstStatus);
        items[1]->SetStatus(c.secondStatus);
        socket.OnDatagram(kNodeReply.data(), static_cast<int>(kNodeReply.size()), kDevice);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(items[i]->received.size(), i == c.receiver ? 1u : 0u) << "item " << i;
    }
}

// A datagram reaches no item when its header is not valid, when the item cannot take it
// over, or when it is a poll of another copy of the program.
TEST_F(ZyrnetDispatch, DatagramsThatReachNoItem)
{
    RegisterSwitches();
    TestZyrItem* node = AddItem(kDevice, 77);
    TestZyrItem* passive = AddItem(0x7F000006, 0, false);
    Bytes badMagic = kNodeReply;
    badMagic[0] = 0x01;
    socket.OnDatagram(badMagic.data(), static_cast<int>(badMagic.size()), kDevice);
    socket.OnDatagram(kNodeReply.data(), static_cast<int>(kNodeReply.size()), 0x7F000006);
    // The poll comes from an address no item has, with the switch classes registered, so the
    // unchanged pool size below shows that it created nothing either.
    const Bytes poll = WithOpcode(kNodeReply, krZyrNet::kOpPoll);
    socket.OnDatagram(poll.data(), static_cast<int>(poll.size()), 0x7F000007);
    EXPECT_TRUE(node->received.empty());
    EXPECT_TRUE(passive->received.empty());
    EXPECT_EQ(pool.GetPool()->size(), 2u);
}

TEST_F(ZyrnetDispatch, SocketOpcodesGoToTheirHandlersNotToTheItem)
{
    int calls = 0;
    std::vector<Bytes> chats;
    std::vector<unsigned int> chatSenders;
    krZyrnetSocket::Handlers handlers;
    handlers.call = [&] { ++calls; };
    handlers.chatPacket = [&](const uint8_t* packet, int length, unsigned int sender) {
        chats.emplace_back(packet, packet + length);
        chatSenders.push_back(sender);
    };
    socket.SetHandlers(handlers);
    // The node sits on the sender's address and would get an ordinary answer from there, so its
    // empty list shows that the opcode is looked at before the item is.
    TestZyrItem* node = AddItem(kDevice, 0);

    const Bytes chat = WithOpcode(kNodeReply, krZyrNet::kOpChat);
    SendFromDevice(kGoldenUniverseListRequest);
    SendFromDevice(chat);
    SendFromDevice(WithOpcode(kNodeReply, krZyrNet::kOpCall));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(chats, std::vector<Bytes>{chat});
    EXPECT_EQ(chatSenders, std::vector<unsigned int>{kDevice});
    EXPECT_TRUE(node->received.empty());
}

// Acceptance: datagrams from 127.0.0.1 are read and dropped, a chat packet too.
TEST_F(ZyrnetDispatch, DatagramsFromLocalHostAreReadAndDropped)
{
    int chats = 0;
    krZyrnetSocket::Handlers handlers;
    handlers.chatPacket = [&](const uint8_t*, int, unsigned int) { ++chats; };
    socket.SetHandlers(handlers);
    RegisterSwitches();
    krTest::FakeZyrDevice localHost(kLocalHost);
    ASSERT_TRUE(localHost.IsOk());
    // One datagram would create a switch and the other would reach the chat handler, so both
    // outcomes of dispatching are covered. The wait check after each shows it was taken out of the
    // socket and not left to block the next.
    for (const Bytes& datagram : {kGoldenPollReply, WithOpcode(kNodeReply, krZyrNet::kOpChat)})
    {
        ASSERT_TRUE(localHost.SendTo(datagram, kLocalHost, kZyrnetWirePort));
        DeliverInput();
        EXPECT_FALSE(DatagramWaits());
    }
    EXPECT_EQ(chats, 0);
    EXPECT_TRUE(pool.GetPool()->empty());
}

// Acceptance: the host's own interface addresses are dropped; another address on the same
// network is not.
TEST_F(ZyrnetDispatch, DatagramsFromTheHostsOwnAddressesAreDropped)
{
    const unsigned int own = 0x0A630001;
    const unsigned int neighbour = 0x0A630002;
    TestZyrItem* ownItem = AddItem(own, 0);
    TestZyrItem* neighbourItem = AddItem(neighbour, 0);
    const auto body = [&] {
        ASSERT_TRUE(krTest::RunIp("link add kr0 type bridge"));
        ASSERT_TRUE(krTest::RunIp("addr add 10.99.0.1/24 dev kr0"));
        ASSERT_TRUE(krTest::RunIp("link set kr0 up"));
        // The program refreshes its kept interface list once a second; here at once.
        krNetworkInterfaceList interfaces;
        // The socket compares senders with the kept interface list, so the list has to be
        // refreshed after the bridge has its address and before the datagrams are handed in.
        interfaces.RefreshNetworkSettings();
        socket.OnDatagram(kNodeReply.data(), static_cast<int>(kNodeReply.size()), own);
        socket.OnDatagram(kNodeReply.data(), static_cast<int>(kNodeReply.size()), neighbour);
        EXPECT_TRUE(ownItem->received.empty());
        EXPECT_EQ(neighbourItem->received.size(), 1u);
        // The kept list is static. Clearing it stops the private network's addresses from counting
        // as this host's own in later tests.
        krNetworkInterfaces::Clear();
    };
    EXPECT_TRUE(krTest::RunInPrivateNetwork(body));
}

// Acceptance: blocked input creates nothing and leaves nothing waiting in the socket.
TEST_F(ZyrnetDispatch, BlockedInputIsReadAndThrownAway)
{
    RegisterSwitches();
    {
        krTest::StdoutCapture output;
        socket.SetSocketBlock(true);
        EXPECT_EQ(output.Text(), "Socket Block On!\n");
    }
    EXPECT_TRUE(socket.IsSocketBlocked());
    // Blocking drops input after it has been read. If it stayed unread, the old datagram would be
    // waiting when the block ends.
    SendFromDevice(kGoldenPollReply);
    EXPECT_FALSE(DatagramWaits());
    EXPECT_TRUE(pool.GetPool()->empty());

    {
        krTest::StdoutCapture output;
        socket.SetSocketBlock(false);
        EXPECT_EQ(output.Text(), "Socket Block Off!\n");
    }
    // The same reply now creates a switch, so it was the block that stopped it before and not the
    // reply.
    SendFromDevice(kGoldenPollReply);
    EXPECT_EQ(pool.GetPool()->size(), 1u);
}

TEST_F(ZyrnetDispatch, ItemListFollowsThePool)
{
    TestZyrItem* first = AddItem(kDevice, 1);
    // A pool also holds objects that are no network items; the socket's list leaves them out.
    pool.PushBack(new PlainShowObject, true, false);
    EXPECT_EQ(socket.GetItems(), gxObjectWithPropertiesPool{first});

    // Between this event and its end event the socket ignores additions. The loaded item is in the
    // pool but not yet in the list, so a datagram from its address does not reach it. The end
    // event brings the list up to date with both items.
    pool.GeneratePoolMultiChangeEvent();
    TestZyrItem* loaded = AddItem(0x7F000006, 2);
    EXPECT_EQ(socket.GetItems(), gxObjectWithPropertiesPool{first});
    socket.OnDatagram(kNodeReply.data(), static_cast<int>(kNodeReply.size()), 0x7F000006);
    EXPECT_TRUE(loaded->received.empty());
    pool.GeneratePoolMultiChangeEndEvent(false);
    EXPECT_EQ(socket.GetItems(), (gxObjectWithPropertiesPool{first, loaded}));

    pool.Remove(first, true, true, true);
    EXPECT_EQ(socket.GetItems(), gxObjectWithPropertiesPool{loaded});
    pool.RemoveAll(true, true, false);
    EXPECT_TRUE(socket.GetItems().empty());
}

// The device answers requests from its canned replies, as its mode says.
TEST_F(ZyrnetDispatch, FakeDeviceAnswersAsItsModeSays)
{
    TestZyrItem* node = AddItem(kDevice, 5);
    const Bytes request = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x31};
    device.SetReply(0x31, kNodeReply);

    const auto requestAndServe = [&] {
        ASSERT_TRUE(socket.Send(request.data(), static_cast<int>(request.size()), "127.0.0.5",
                                device.GetPortValue()));
        // Serve counts the requests it took in, not the replies it sent, so it answers 1 in the
        // silent and late modes too.
        EXPECT_EQ(device.Serve(), 1);
    };
    requestAndServe();
    DeliverInput();
    EXPECT_EQ(node->received, std::vector<Bytes>{kNodeReply});

    device.SetMode(krTest::FakeZyrDevice::Mode::Silent);
    requestAndServe();
    EXPECT_FALSE(DatagramWaits());

    // In this mode the reply is prepared but kept back. Nothing waits in the socket until SendHeld
    // releases it, and it then reaches the node like a prompt one.
    device.SetMode(krTest::FakeZyrDevice::Mode::Late);
    requestAndServe();
    EXPECT_FALSE(DatagramWaits());
    EXPECT_EQ(device.SendHeld(), 1);
    DeliverInput();
    EXPECT_EQ(node->received.size(), 2u);

    device.SetMode(krTest::FakeZyrDevice::Mode::WrongOpcode);
    requestAndServe();
    DeliverInput();
    ASSERT_EQ(node->received.size(), 3u);
    // The low opcode byte comes back inverted, 0x31 as 0xCE. The node still gets the datagram,
    // because the socket finds it by address and does not compare the reply with a request.
    EXPECT_EQ(node->received.back()[7], 0x31 ^ 0xFF);
    // Four rounds, one per mode, and the silent and late ones recorded their request as well.
    EXPECT_EQ(device.GetRequests(), std::vector<Bytes>(4, request));
}
} // namespace
