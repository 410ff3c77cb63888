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
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using krTest::FakeZyrDevice;
using mainFrameTest::NetworkItems;

constexpr uint8_t kReplyStatus = 0x80;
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

// The switchQN 10 on the peer's host, 10.99.0.2, with a nodeQN 8 as unit A while the unit is
// there: it sends its poll reply every 200 ms and answers the record, the unit's ports and the
// device-info request as the device does.
class SwitchPeer
{
public:
    ::testing::AssertionResult Connect()
    {
        return m_host.Connect([this] { return Open(); }, [this] { Serve(); });
    }

    void Stop() { m_host.Stop(); }
    void Join() { m_host.Join(); }
    // Whether the switch reports its unit in the next records; any thread.
    void SetUnitPresent(bool present) { m_unitPorts = present ? 8 : 0; }
    // Datagrams the device has received so far; any thread.
    size_t TakeOvers(uint8_t port) const { return m_takeOvers[port]; }
    size_t DeviceInfoRequests() const { return m_deviceInfo; }
    size_t RecordRequests() const { return m_records; }

    std::unique_ptr<FakeZyrDevice> device;

private:
    bool Open()
    {
        device = std::make_unique<FakeZyrDevice>(krTest::kVethPeer, FakeZyrDevice::kZyrNetPort);
        if (!device->IsOk())
            return false;
        device->SetReply(kOpReadSwitch, RecordReply(8));
        // The unit's ports are outputs, which take channels over.
        krZYRNode8q unit;
        unit.SetMacro(kAllPortsOutput, 1, krUNIVERSE_ARTNET);
        for (uint8_t port = 0; port < 8; ++port)
        {
            const uint8_t number = static_cast<uint8_t>(16 + port);
            Bytes record = Reply(krPortRecord::kMaxLength, krZyrNet::kOpReadPort);
            record.resize(static_cast<size_t>(
                unit.GetDMXPortList()->at(port)->FillProgramPortPacket(number, record.data())));
            record[krZyrNet::kStatusOffset] = kReplyStatus;
            record[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
            record[krPortRecord::kPort] = number;
            device->SetReply(krZyrNet::kOpReadPort, number, 0, record);
        }
        Bytes info = Reply(kDeviceInfoLength, kOpDeviceInfo);
        info[kDeviceInfoUnit] = 1;
        const std::string version = "4.1.0";
        std::copy(version.begin(), version.end(), info.begin() + kDeviceInfoVersion);
        device->SetReply(kOpDeviceInfo, info);
        return true;
    }

    void Serve()
    {
        int tick = 0;
        uint8_t reported = 8;
        size_t counted = 0;
        while (!m_host.Stopped())
        {
            if (m_unitPorts != reported)
            {
                reported = m_unitPorts;
                device->SetReply(kOpReadSwitch, RecordReply(reported));
            }
            device->Serve();
            Count(counted);
            if (tick++ % 100 == 0)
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
        }
    }

    std::atomic<uint8_t> m_unitPorts{8};
    std::array<std::atomic<size_t>, 256> m_takeOvers{};
    std::atomic<size_t> m_deviceInfo{0};
    std::atomic<size_t> m_records{0};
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
    SwitchPeer peer;
    ASSERT_TRUE(peer.Connect());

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
} // namespace
