#include "FakeZyrDevice.h"
#include "MainFrameTestSupport.h"
#include "PrivateNetwork.h"
#include "VethLink.h"

#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch8TG.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrSwitchRecords.h"
#include "Log/krLog.h"
#include "Object/gxPool.h"
#include "Socket/krZyrnetSocket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using krTest::FakeZyrDevice;
using mainFrameTest::NetworkItems;

constexpr uint8_t kReplyStatus = 0x80;
// The status byte of an accepted password.
constexpr uint8_t kPasswordAccepted = 0x40;
constexpr int kSoftPatchedOutput = 1;
constexpr int kFirstBlock = 11;
constexpr int kLastBlock = 14;

Bytes Reply(size_t length, uint8_t status, uint8_t opcode)
{
    return krTest::ZyrReply(opcode, Bytes(length, 0), status);
}

void PutBlock(tZyrProgramSwitchV2& record, int port, uint8_t mode, uint8_t type, uint16_t word)
{
    uint8_t* block = record.Block(static_cast<size_t>(port));
    block[tZyrSwitchTGBlock::kMode] = mode;
    block[tZyrSwitchTGBlock::kPortType] = type;
    PutU16LE(block + tZyrSwitchTGBlock::kVlanOrPartner, word);
}

// What the switch holds: Port 1 Normal in VLAN 261 at 100 MBit, Ports 2 and 3 a loop pair,
// Port 4 IGMP in VLAN 7, Port 5 disabled, Port 7 Fiber; firmware 2.11.
Bytes RecordReply()
{
    tZyrProgramSwitchV2 record;
    std::copy_n(Reply(krZyrNet::kHeaderLength, kReplyStatus, 0x41).begin(), krZyrNet::kHeaderLength,
                record.bytes.begin());
    record.PutName("FOH Switch");
    record.bytes[tZyrProgramSwitchV2::kLock] = 1;
    record.bytes[tZyrProgramSwitchV2::kPortCount] = 8;
    PutU16LE(&record.bytes[tZyrProgramSwitchV2::kControlVlan], 1);
    const std::string version = "V2.11";
    std::copy(version.begin(), version.end(), &record.bytes[tZyrProgramSwitchV2::kVersion]);
    for (int port = 0; port < 8; ++port)
        PutBlock(record, port, 1, 0, 1);
    PutBlock(record, 0, 1, 1, 0x0105);
    PutBlock(record, 1, 2, 0, 3);
    PutBlock(record, 2, 2, 0, 2);
    PutBlock(record, 3, 3, 0, 7);
    PutBlock(record, 4, 0, 0, 0);
    PutBlock(record, 6, 1, 3, 1);
    return Bytes(record.bytes.begin(), record.bytes.end());
}

// The switch8 TG on the peer's host, 10.99.0.2: it sends its poll reply every 200 ms (the
// window's broadcast polls do not reach a socket bound to the device's own address), or only
// when told to, and answers the record, the merge outputs and the programming as the device
// does. Merge 2 is soft-patched.
class SwitchPeer
{
public:
    explicit SwitchPeer(bool announcesItself = true) : m_announcesItself(announcesItself) {}

    ::testing::AssertionResult Connect()
    {
        return m_host.Connect([this] { return Open(); }, [this] { Serve(); });
    }

    void Stop() { m_host.Stop(); }
    void Join() { m_host.Join(); }
    // The link state the next poll replies report for the port; any thread.
    void SetLink(int port, uint8_t state) { m_links[static_cast<size_t>(port)] = state; }
    // One more poll reply, from a switch that does not announce itself; any thread.
    void Announce() { ++m_announcements; }

    std::unique_ptr<FakeZyrDevice> device;

private:
    bool Open()
    {
        device = std::make_unique<FakeZyrDevice>(krTest::kVethPeer, FakeZyrDevice::kZyrNetPort);
        if (!device->IsOk())
            return false;
        device->SetReply(0x41, RecordReply());
        LoadOutputs();
        device->SetReply(
            krZyrNet::kOpAllowProgramming,
            Reply(krZyrNet::kHeaderLength, kPasswordAccepted, krZyrNet::kOpAllowProgramming));
        for (uint8_t opcode : {uint8_t{0x40}, uint8_t{krZyrNet::kOpProgramPort},
                               uint8_t{krZyrNet::kOpProgramSoftpatch}})
            device->SetReply(opcode, Reply(krZyrNet::kHeaderLength, kReplyStatus, opcode));
        return true;
    }

    // The port records and soft-patch blocks of the merge outputs as a switch holding them
    // would send them.
    void LoadOutputs()
    {
        krZYRSwitch8TG model;
        model.GetMergeOutput(kSoftPatchedOutput)->GetSettings().output.outputMode =
            krOUTPUT_SOFTPATCH;
        for (int index = 0; index < 4; ++index)
        {
            krOutputPortProperty* output = model.GetMergeOutput(index);
            Bytes record = Reply(krPortRecord::kMaxLength, kReplyStatus, krZyrNet::kOpReadPort);
            record.resize(static_cast<size_t>(output->FillProgramPortPacket(index, record.data())));
            record[krZyrNet::kStatusOffset] = kReplyStatus;
            record[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
            device->SetReply(krZyrNet::kOpReadPort, static_cast<uint8_t>(index), 0, record);
        }
        krOutputPortProperty* patched = model.GetMergeOutput(kSoftPatchedOutput);
        for (int block = kFirstBlock; block <= kLastBlock; ++block)
        {
            Bytes reply =
                Reply(krPortRecord::kSoftpatchLength, kReplyStatus, krZyrNet::kOpReadSoftpatch);
            patched->SetSoftPatchPartInPacket(block, reply.data(), patched->GetGeneration());
            reply[krZyrNet::kStatusOffset] = kReplyStatus;
            reply[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadSoftpatch;
            reply[krPortRecord::kPort] = kSoftPatchedOutput;
            device->SetReply(krZyrNet::kOpReadSoftpatch, kSoftPatchedOutput,
                             static_cast<uint8_t>(block), reply);
        }
    }

    void Serve()
    {
        int tick = 0;
        int announced = 0;
        while (!m_host.Stopped())
        {
            device->Serve();
            const bool due = m_announcesItself ? tick++ % 100 == 0 : announced < m_announcements;
            if (due)
            {
                ++announced;
                std::array<uint8_t, 8> links{};
                for (size_t port = 0; port < links.size(); ++port)
                    links[port] = m_links[port];
                device->SendTo(mainFrameTest::SwitchPollReply("FOH Switch", "Switch8TG", 8,
                                                              Bytes(links.begin(), links.end())),
                               krTest::kVethHost, FakeZyrDevice::kZyrNetPort);
            }
            wxMilliSleep(2);
        }
    }

    const bool m_announcesItself;
    std::atomic<int> m_announcements{0};
    std::array<std::atomic<uint8_t>, 8> m_links{};
    mainFrameTest::PeerHost m_host{"tg"};
};

// The requests the device heard from first on whose opcode lies from one to the other. A
// request heard again straight after itself is the program asking once more after its timeout,
// which a busy machine can make it do; it counts once.
std::vector<std::string> Heard(const FakeZyrDevice& device, size_t first, uint8_t from, uint8_t to)
{
    std::vector<std::string> heard;
    for (const std::string& request : device.HeardSince(first))
    {
        const auto opcode = static_cast<uint8_t>(std::stoi(request.substr(0, 2), nullptr, 16));
        if (opcode >= from && opcode <= to && (heard.empty() || heard.back() != request))
            heard.push_back(request);
    }
    return heard;
}

krZYRSwitch8TG* FindSwitch()
{
    krZYRSwitch8TG* found = nullptr;
    for (krNetworkItem* item : NetworkItems())
    {
        if (auto* sw = dynamic_cast<krZYRSwitch8TG*>(item))
        {
            if (found)
                return nullptr;
            found = sw;
        }
    }
    return found;
}

using MainFrameSwitch8TGTest = mainFrameTest::DeviceModelsTest;

// A switch8 TG on another host announces itself: its poll reply creates one switch, which
// reads its record and its merge outputs (the soft-patched one with its blocks) and holds the
// record's port settings. A port that gets a link is logged. After a port edit the window's
// "update modified" command programs the whole switch: the allow-programming packet without
// a password, the record, then every merge output with its blocks.
TEST_F(MainFrameSwitch8TGTest, ASwitchIsFoundReadReportsItsLinksAndIsProgrammedWhole)
{
    SwitchPeer peer;
    ASSERT_TRUE(peer.Connect());

    Start();
    int statusWhenAdded = -1;
    frame->Bind(krEVT_SWITCH_ADDED, [&](wxCommandEvent& event) {
        if (auto* item = dynamic_cast<krNetworkItem*>(event.GetEventObject()))
            statusWhenAdded = item->GetStatus();
        event.Skip();
    });
    krZYRSwitch8TG* sw = nullptr;
    ASSERT_TRUE(PumpLong([&] {
        sw = FindSwitch();
        return sw && sw->GetOperation() == krZYR_OP_IDLE && sw->GetStatus() == krITEM_ONLINE &&
               sw->GetMergeOutput(kSoftPatchedOutput)->IsSoftPatched();
    }));
    EXPECT_EQ(NetworkItems().size(), 1u);
    EXPECT_EQ(statusWhenAdded, krITEM_CREATED);
    EXPECT_EQ(sw->GetID(), 1285u);
    EXPECT_EQ(sw->NameProperty().GetValue(), "FOH Switch");
    EXPECT_EQ(sw->GetIPAddress(), krTest::kVethPeer);
    EXPECT_EQ(sw->IPAddressProperty().GetValue(), "10.99.0.2");
    EXPECT_FALSE(sw->IsModified());

    struct PortExpect
    {
        int mode, type, vlan, partner;
    };
    const PortExpect expected[] = {{0, 1, 261, -1}, {1, 0, 1, 2},  {1, 0, 1, 1},  {2, 0, 7, -1},
                                   {-1, 0, 1, -1},  {0, 0, 1, -1}, {0, 3, 1, -1}, {0, 0, 1, -1}};
    for (int port = 0; port < 8; ++port)
    {
        SCOPED_TRACE(port);
        krSwitchTGPortProperty* tg = sw->GetSwitchPort(port);
        EXPECT_EQ(tg->GetMode(), expected[port].mode);
        EXPECT_EQ(tg->GetPortType(), expected[port].type);
        EXPECT_EQ(tg->GetVLANNumber(), expected[port].vlan);
        EXPECT_EQ(tg->GetLoopPartner(), expected[port].partner);
    }

    // Port 4 gets a 1 GBit link.
    peer.SetLink(3, 3);
    ASSERT_TRUE(PumpLong([] { return mainFrameTest::LogCount("Port 4 Connected (1GB)") > 0; }));

    // A port edit, then the program command.
    krSwitchTGPortProperty* first = sw->GetSwitchPort(0);
    first->SetPortFromString("n,9");
    sw->PropertyChanged(first->GetName());
    ASSERT_TRUE(sw->IsModified());
    wxCommandEvent program(wxEVT_MENU, 6023);
    frame->GetEventHandler()->ProcessEvent(program);
    ASSERT_TRUE(PumpLong([&] { return sw->GetOperation() == krZYR_OP_IDLE && !sw->IsModified(); }));
    peer.Stop();
    peer.Join();

    const std::vector<std::string> read = {"41",      "31 0",    "31 1", "33 1 11", "33 1 12",
                                           "33 1 13", "33 1 14", "31 2", "31 3"};
    std::vector<std::string> heard = Heard(*peer.device, 0, 0x31, 0x41);
    ASSERT_GE(heard.size(), read.size());
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + read.size()), read);
    // The programming starts with the allow-programming request.
    const std::vector<Bytes>& requests = peer.device->GetRequests();
    const auto firstProgrammed = std::find_if(requests.begin(), requests.end(), [](const Bytes& r) {
        return r[krZyrNet::kOpcodeOffset] == krZyrNet::kOpAllowProgramming;
    });
    const auto before = static_cast<size_t>(firstProgrammed - requests.begin());
    const std::vector<Bytes> programming(firstProgrammed, requests.end());
    const std::vector<std::string> sent = {"30 0",    "30 1",    "32 1 11", "32 1 12",
                                           "32 1 13", "32 1 14", "30 2",    "30 3"};
    std::vector<std::string> programHeard = Heard(*peer.device, before, 0x30, 0x40);
    std::vector<std::string> expectedHeard = {"40"};
    expectedHeard.insert(expectedHeard.end(), sent.begin(), sent.end());
    EXPECT_EQ(programHeard, expectedHeard);
    const auto allow = std::find_if(programming.begin(), programming.end(), [](const Bytes& r) {
        return r[krZyrNet::kOpcodeOffset] == krZyrNet::kOpAllowProgramming;
    });
    ASSERT_NE(allow, programming.end());
    // The allow-programming packet: the password's length in byte 9.
    ASSERT_GT(allow->size(), 9u);
    EXPECT_EQ((*allow)[9], 0) << "no password";
    const auto record = std::find_if(programming.begin(), programming.end(), [](const Bytes& r) {
        return r[krZyrNet::kOpcodeOffset] == 0x40;
    });
    ASSERT_NE(record, programming.end());
    ASSERT_EQ(record->size(), tZyrProgramSwitchV2::kLength);
    const uint8_t* block = record->data() + tZyrProgramSwitchV2::kPortBlocks;
    EXPECT_EQ(block[tZyrSwitchTGBlock::kMode], 1);
    EXPECT_EQ(GetU16LE(block + tZyrSwitchTGBlock::kVlanOrPartner), 9);
}

// A switch8 TG found on the network is read once in its first ten seconds, its time stepped by
// hand and a poll reply arriving in the middle of each second. Once the read its creation
// started had ended, the next poll reply used to verify the switch and its detection to read
// it again: three record requests instead of one.
TEST_F(MainFrameSwitch8TGTest, AFoundSwitchIsReadOnceInItsFirstTenSeconds)
{
    SwitchPeer peer(false);
    ASSERT_TRUE(peer.Connect());

    StartWithoutTimer();
    peer.Announce();
    krZYRSwitch8TG* sw = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        sw = FindSwitch();
        return sw && sw->GetOperation() == krZYR_OP_IDLE;
    }));
    int replies = 1;
    for (int elapsed = 100; elapsed <= 10000; elapsed += 100)
    {
        SCOPED_TRACE(elapsed);
        Ticks(1, 100);
        if (elapsed % 1000 == 500)
        {
            // The switch is detected by the first reply after the one that made it; in each
            // later one port 1's link changes, so that the switch shows it has taken the reply.
            const bool first = replies == 1;
            const uint8_t link = !first && replies % 2 == 0 ? 3 : 0;
            ++replies;
            peer.SetLink(0, link);
            peer.Announce();
            ASSERT_TRUE(PumpUntil([&] {
                return sw->GetStatus() == krITEM_ONLINE && (first || sw->GetPortStatus(0) == link);
            }));
        }
        ASSERT_TRUE(PumpUntil([&] { return sw->GetOperation() == krZYR_OP_IDLE; }));
    }
    peer.Stop();
    peer.Join();

    EXPECT_EQ(Heard(*peer.device, 0, 0x41, 0x41), std::vector<std::string>{"41"});
    EXPECT_EQ(sw->GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(NetworkItems().size(), 1u);
}
} // namespace
