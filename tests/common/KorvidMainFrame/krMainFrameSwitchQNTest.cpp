#include "FakeZyrDevice.h"
#include "MainFrameTestSupport.h"
#include "PrivateNetwork.h"
#include "VethLink.h"

#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch10q.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrSwitchRecords.h"
#include "Log/krLog.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using krTest::FakeZyrDevice;
using mainFrameTest::NetworkItems;

constexpr uint8_t kReplyStatus = 0x80;
// The status byte of an accepted password.
constexpr uint8_t kPasswordAccepted = 0x40;
constexpr uint8_t kOpReadSwitch = 0x41;
constexpr uint8_t kOpDeviceInfo = 0x18;
constexpr size_t kDeviceInfoLength = 56;
constexpr size_t kDeviceInfoUnit = 18;
constexpr size_t kDeviceInfoVersion = 24;
constexpr int kFixtureLayer = 3;
// The port macro that makes every port an output.
constexpr int kAllPortsOutput = 2;

Bytes Reply(size_t length, uint8_t opcode)
{
    return krTest::ZyrReply(opcode, Bytes(length, 0), kReplyStatus);
}

// The record of a switchQN 10 named "Truss Switch" whose unit map gives slot 0 the ports.
Bytes RecordReply(uint8_t unitPorts)
{
    tZyrProgramSwitchV3 record;
    const Bytes header = Reply(krZyrNet::kHeaderLength, kOpReadSwitch);
    std::copy(header.begin(), header.end(), record.bytes.begin());
    record.PutName("Truss Switch");
    record.bytes[tZyrProgramSwitchV3::kLock] = 1;
    record.bytes[tZyrProgramSwitchV3::kPortCount] = 10;
    PutU16LE(&record.bytes[tZyrProgramSwitchV3::kControlVlan], 1);
    const std::string version = "3.0.4";
    std::copy(version.begin(), version.end(), &record.bytes[tZyrProgramSwitchV3::kVersion]);
    for (size_t port = 0; port < 10; ++port)
    {
        uint8_t* block = record.Block(port);
        block[tZyrSwitchTGBlock::kMode] = 1;
        PutU16LE(block + tZyrSwitchTGBlock::kVlanOrPartner, 1);
        block[tZyrSwitchTGBlock::kAutoTrunk] = 1;
    }
    std::fill(record.bytes.begin() + static_cast<long>(record.Block(32) - record.data()),
              record.bytes.begin() + tZyrProgramSwitchV3::kUnitMap, 0xFF);
    record.bytes[tZyrProgramSwitchV3::kUnitMap] = unitPorts;
    return Bytes(record.bytes.begin(), record.bytes.end());
}

// The reply to a port request for the packet port number, holding the port's settings.
Bytes PortReply(krBasePortProperty& port, uint8_t number)
{
    Bytes reply = Reply(krPortRecord::kMaxLength, krZyrNet::kOpReadPort);
    reply.resize(static_cast<size_t>(port.FillProgramPortPacket(number, reply.data())));
    reply[krZyrNet::kStatusOffset] = kReplyStatus;
    reply[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
    reply[krPortRecord::kPort] = number;
    return reply;
}

// What the switch on the peer's host answers: its record and the records of its units' ports,
// keyed by packet port number.
struct SwitchReplies
{
    Bytes record;
    std::vector<std::pair<uint8_t, Bytes>> ports;
};

// The record of RecordReply with a nodeQN 8 in slot A whose ports are outputs, which take
// channels over.
SwitchReplies UnitAReplies()
{
    SwitchReplies replies{RecordReply(8), {}};
    krZYRNode8q unit;
    unit.SetMacro(kAllPortsOutput, 1, krUNIVERSE_ARTNET);
    for (size_t port = 0; port < 8; ++port)
    {
        const auto number = static_cast<uint8_t>(16 + port);
        replies.ports.emplace_back(number, PortReply(*unit.GetDMXPortList()->at(port), number));
    }
    return replies;
}

// The switchQN 10 on the peer's host, 10.99.0.2: once it announces itself it sends its poll
// reply every 200 ms. It answers the record, the units' ports and the device-info request as
// the device does, takes programming, and answers a unit port with what it was last
// programmed with.
class SwitchPeer
{
public:
    explicit SwitchPeer(SwitchReplies replies) : m_replies(std::move(replies)) {}

    ::testing::AssertionResult Connect()
    {
        return m_host.Connect([this] { return Open(); }, [this] { Serve(); });
    }

    void Stop() { m_host.Stop(); }
    void Join() { m_host.Join(); }
    // Poll replies from now on; any thread.
    void Announce() { m_announcing = true; }
    // Whether the switch reports its unit in slot A in the next records; any thread.
    void SetUnitPresent(bool present) { m_unitAPresent = present; }
    // Datagrams the device has received so far; any thread.
    size_t TakeOvers(uint8_t port) const { return m_takeOvers[port]; }
    size_t DeviceInfoRequests() const { return m_deviceInfo; }
    size_t RecordRequests() const { return m_records; }
    size_t PortReads() const { return m_portReads; }
    size_t PortPrograms() const { return m_portPrograms; }

    std::unique_ptr<FakeZyrDevice> device;

private:
    bool Open()
    {
        device = std::make_unique<FakeZyrDevice>(krTest::kVethPeer, FakeZyrDevice::kZyrNetPort);
        if (!device->IsOk())
            return false;
        device->SetReply(kOpReadSwitch, m_replies.record);
        for (const auto& [number, reply] : m_replies.ports)
            device->SetReply(krZyrNet::kOpReadPort, number, 0, reply);
        Bytes info = Reply(kDeviceInfoLength, kOpDeviceInfo);
        info[kDeviceInfoUnit] = 1;
        const std::string version = "4.1.0";
        std::copy(version.begin(), version.end(), info.begin() + kDeviceInfoVersion);
        device->SetReply(kOpDeviceInfo, info);
        device->SetReply(krZyrNet::kOpAllowProgramming,
                         krTest::ZyrReply(krZyrNet::kOpAllowProgramming,
                                          Bytes(krZyrNet::kHeaderLength, 0), kPasswordAccepted));
        for (uint8_t opcode : {uint8_t{0x40}, uint8_t{krZyrNet::kOpProgramPort},
                               uint8_t{krZyrNet::kOpProgramSoftpatch}})
            device->SetReply(opcode, Reply(krZyrNet::kHeaderLength, opcode));
        return true;
    }

    // The record with slot A's entry of the unit map cleared while that unit is away.
    Bytes Record(bool unitAPresent) const
    {
        Bytes record = m_replies.record;
        if (!unitAPresent)
            record[tZyrProgramSwitchV3::kUnitMap] &= 0xF0;
        return record;
    }

    void Serve()
    {
        int tick = 0;
        bool reported = true;
        size_t counted = 0;
        while (!m_host.Stopped())
        {
            if (m_unitAPresent != reported)
            {
                reported = m_unitAPresent;
                device->SetReply(kOpReadSwitch, Record(reported));
            }
            device->Serve();
            Count(counted);
            if (m_announcing && tick++ % 100 == 0)
                device->SendTo(mainFrameTest::SwitchPollReply("Truss Switch", "SwitchQN", 10, {}),
                               krTest::kVethHost, FakeZyrDevice::kZyrNetPort);
            wxMilliSleep(2);
        }
    }

    void Count(size_t& counted)
    {
        const std::vector<Bytes>& requests = device->GetRequests();
        for (; counted < requests.size(); ++counted)
        {
            const Bytes& request = requests[counted];
            const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
            if (opcode == krZyrNet::kOpTakeOver && request.size() > tZyrTakeOver::kPort)
                ++m_takeOvers[request[tZyrTakeOver::kPort]];
            else if (opcode == kOpDeviceInfo && request.size() == kDeviceInfoLength &&
                     request[kDeviceInfoUnit] == 1)
                ++m_deviceInfo;
            else if (opcode == kOpReadSwitch)
                ++m_records;
            else if (opcode == krZyrNet::kOpReadPort)
                ++m_portReads;
            else if (opcode == krZyrNet::kOpProgramPort && request.size() > krPortRecord::kPort)
                TakeProgrammedPort(request);
        }
    }

    // The port is answered from now on with the record it was programmed with.
    void TakeProgrammedPort(const Bytes& request)
    {
        Bytes reply = request;
        reply[krZyrNet::kStatusOffset] = kReplyStatus;
        reply[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
        device->SetReply(krZyrNet::kOpReadPort, request[krPortRecord::kPort], 0, reply);
        ++m_portPrograms;
    }

    const SwitchReplies m_replies;
    std::atomic<bool> m_announcing{false};
    std::atomic<bool> m_unitAPresent{true};
    std::array<std::atomic<size_t>, 256> m_takeOvers{};
    std::atomic<size_t> m_deviceInfo{0};
    std::atomic<size_t> m_records{0};
    std::atomic<size_t> m_portReads{0};
    std::atomic<size_t> m_portPrograms{0};
    mainFrameTest::PeerHost m_host{"qn"};
};

krZYRSwitch10q* FindSwitch()
{
    std::vector<krNetworkItem*> items = NetworkItems();
    if (items.size() != 1)
        return nullptr;
    return dynamic_cast<krZYRSwitch10q*>(items.front());
}

using MainFrameSwitchQNTest = mainFrameTest::DeviceModelsTest;

// A switchQN 10 on another host announces itself: its poll reply makes one switch, whose first
// idle record poll finds a unit in slot A. The switch attaches a nodeQN 8 there, reads it (its
// ports under 16 to 23 and its version) and takes a channel of its third port over live under
// port number 18. When the switch stops reporting the unit it is lost (the switch online with
// a unit missing); when it reports it again the unit is back after a verify.
TEST_F(MainFrameSwitchQNTest, AUnitBehindASwitchIsFoundReadTakenOverLostAndFoundAgain)
{
    SwitchPeer peer(UnitAReplies());
    ASSERT_TRUE(peer.Connect());
    peer.Announce();

    Start();
    krZYRSwitch10q* sw = nullptr;
    ASSERT_TRUE(PumpLong([&] {
        sw = FindSwitch();
        return sw && sw->GetSlaveCount() == 1 && sw->GetOperation() == krZYR_OP_IDLE &&
               sw->GetStatus() == krITEM_ONLINE && sw->GetSlaveProperty(0) &&
               sw->GetSlaveProperty(0)->GetVersion() == "4.1.0";
    }));
    EXPECT_EQ(sw->GetID(), 1285u);
    EXPECT_EQ(sw->NameProperty().GetValue(), "Truss Switch");
    EXPECT_EQ(sw->GetIPAddress(), krTest::kVethPeer);
    EXPECT_NE(dynamic_cast<krZYRNode8q*>(sw->GetSlave(0)), nullptr);
    EXPECT_EQ(sw->GetSlave(0)->GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(mainFrameTest::LogCount("Detected Slave"), 1u);
    EXPECT_GE(peer.DeviceInfoRequests(), 1u);

    // A channel of unit A's third port goes out live under port number 18.
    krBasePortProperty* third = sw->GetSlavePort(0, 2);
    ASSERT_NE(third, nullptr);
    third->SetChannel(0, 255, kFixtureLayer);
    ASSERT_TRUE(PumpUntil([&] { return peer.TakeOvers(18) > 0; }));

    // The unit leaves the switch's unit map.
    peer.SetUnitPresent(false);
    ASSERT_TRUE(PumpLong([&] {
        return sw->GetSlave(0)->GetStatus() == krITEM_LOST &&
               sw->GetStatus() == krZYRSwitchV3::kStatusSlaveMissing;
    }));
    EXPECT_EQ(sw->GetSlaveCategory(0)->GetLabel(), "Unit A - LOST -");
    EXPECT_EQ(mainFrameTest::LogCount("Lost Slave"), 1u);
    EXPECT_EQ(sw->GetSlaveCount(), 1);

    // And comes back: a verify, then the switch is online again.
    const size_t recordsBefore = peer.RecordRequests();
    peer.SetUnitPresent(true);
    ASSERT_TRUE(PumpLong([&] {
        return sw->GetSlave(0)->GetStatus() == krITEM_ONLINE && sw->GetStatus() == krITEM_ONLINE &&
               sw->GetOperation() == krZYR_OP_IDLE && peer.RecordRequests() >= recordsBefore + 2;
    }));
    EXPECT_EQ(sw->GetSlaveCategory(0)->GetLabel(), "Unit A");
    EXPECT_EQ(mainFrameTest::LogCount("Detected Slave"), 2u);
    EXPECT_EQ(sw->GetSlaveCount(), 1);
    peer.Stop();
    peer.Join();

    // The unit's ports were read under 16 to 23.
    std::vector<int> asked;
    for (const Bytes& request : peer.device->GetRequests())
        if (request[krZyrNet::kOpcodeOffset] == krZyrNet::kOpReadPort)
            asked.push_back(request[krPortRecord::kPort]);
    const std::vector<int> unitPorts = {16, 17, 18, 19, 20, 21, 22, 23};
    ASSERT_GE(asked.size(), unitPorts.size());
    EXPECT_EQ(std::vector<int>(asked.begin(), asked.begin() + 8), unitPorts);
}

// The show's switchQN 10 "Truss Switch", ID 1285 at 10.99.0.2, with a nodeQN 8 in slots A and B.
void BuildTrussSwitch(krZYRSwitch10q& sw)
{
    sw.IDProperty().SetValue(1285);
    sw.NameProperty().SetValue("Truss Switch");
    sw.IPAddressProperty().SetValue("10.99.0.2");
    sw.SetIPAddress(krTest::kVethPeer);
    for (int slot = 0; slot < 2; ++slot)
        sw.AddSlaveNode(new krZYRNode8q, wxString());
}

// What a device holding the settings of a freshly built show switch answers.
SwitchReplies TrussSwitchReplies()
{
    krZYRSwitch10q model;
    BuildTrussSwitch(model);
    tZyrProgramSwitchV3 record = model.BuildRecord();
    const Bytes header = Reply(krZyrNet::kHeaderLength, kOpReadSwitch);
    std::copy(header.begin(), header.end(), record.bytes.begin());
    PutU16LE(&record.bytes[tZyrProgramSwitchV3::kControlVlan], 1);
    SwitchReplies replies{Bytes(record.bytes.begin(), record.bytes.end()), {}};
    for (int slot = 0; slot < model.GetSlaveCount(); ++slot)
        for (int port = 0; port < model.GetSlavePortCount(slot); ++port)
        {
            const auto number = static_cast<uint8_t>(16 * (slot + 1) + port);
            replies.ports.emplace_back(number, PortReply(*model.GetSlavePort(slot, port), number));
        }
    return replies;
}

// A show opened from a file holds unit A's first port as an sACN 42 output, which the switch's
// unit does not. The verify that follows the switch's poll reply used to file nothing for it,
// as the port's name found its unit property, so [Program] sent nothing and every verify
// differed again. It is filed under its own name, programmed under packet port number 16, and
// the next verify is equal.
TEST_F(MainFrameSwitchQNTest, AUnitPortOfAnOpenedShowIsProgrammedAndThenVerifiesEqual)
{
    SwitchPeer peer(TrussSwitchReplies());
    ASSERT_TRUE(peer.Connect());

    Start();
    auto* built = new krZYRSwitch10q;
    BuildTrussSwitch(*built);
    ASSERT_TRUE(g_Pool->PushBack(built, true, false));
    built->GetSlavePort(0, 0)->SetPortFromString("o,s42");
    krTest::TempDir files;
    const wxString path = files.File("Truss.krl");
    ASSERT_TRUE(frame->SaveFile(path, false));
    ASSERT_TRUE(frame->OpenFile(path));
    krZYRSwitch10q* sw = FindSwitch();
    ASSERT_NE(sw, nullptr);
    ASSERT_EQ(sw->GetSlaveCount(), 2);
    krBasePortProperty* shown = sw->GetSlavePort(0, 0);
    EXPECT_EQ(sw->GetStatus(), krITEM_LOADED);

    peer.Announce();
    ASSERT_TRUE(PumpLong([&] {
        return sw->GetStatus() == krITEM_ONLINE && sw->GetOperation() == krZYR_OP_IDLE &&
               sw->IsPopUpOpen();
    }));
    EXPECT_EQ(mainFrameTest::QueuedNames(sw), std::vector<wxString>{"Unit APort 1"});
    EXPECT_EQ(FindSwitch(), sw);

    ASSERT_TRUE(mainFrameTest::AnswerProgram(*sw));
    ASSERT_TRUE(PumpLong([&] {
        return peer.PortPrograms() > 0 && sw->GetOperation() == krZYR_OP_IDLE && !sw->IsModified();
    }));

    const size_t reads = peer.PortReads();
    sw->Verify();
    ASSERT_TRUE(PumpLong(
        [&] { return sw->GetOperation() == krZYR_OP_IDLE && peer.PortReads() >= reads + 16; }));
    EXPECT_TRUE(mainFrameTest::QueuedNames(sw).empty());
    EXPECT_FALSE(sw->IsModified());
    EXPECT_FALSE(sw->IsPopUpPending());
    peer.Stop();
    peer.Join();

    std::vector<Bytes> programmed;
    for (const Bytes& request : peer.device->GetRequests())
        if (request[krZyrNet::kOpcodeOffset] == krZyrNet::kOpProgramPort)
            programmed.push_back(request);
    ASSERT_EQ(programmed.size(), 1u);
    EXPECT_EQ(programmed[0][krPortRecord::kPort], 16);
    krZYRNode8q unit;
    ASSERT_TRUE(unit.GetPort(0)->ReadPort(programmed[0].data(), programmed[0].size()));
    EXPECT_EQ(unit.GetPort(0)->GetPortConfig(), shown->GetPortConfig());
}
} // namespace
