#include "FakeZyrDevice.h"
#include "MainFrameTestSupport.h"
#include "PrivateNetwork.h"
#include "VethLink.h"
#include "../KorvidObjects/PollReplyTestSupport.h"

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/NetworkItems/krZYRNode8.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrProgramGlobal.h"
#include "Object/gxPool.h"
#include "Socket/krSocketEvents.h"
#include "ToolBar/krToolBar.h"

#include "CustomControls/gxButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using krTest::FakeZyrDevice;
using mainFrameTest::NetworkItems;

constexpr unsigned int kNodeId = 17;
constexpr uint16_t kNode8Oem = 0x0094;
constexpr int kGeneration = 3;
// The port the device holds soft-patched.
constexpr int kSoftPatchedPort = 2;
const char kDeviceName[] = "Truss Left";

Bytes Header(size_t length)
{
    Bytes bytes(length, 0);
    const uint8_t header[] = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    return bytes;
}

// The port's record as a device answers it (opcode 0x31, the port's index in byte 8).
Bytes PortRecord(krBasePortProperty& port, int index)
{
    Bytes record = Header(krPortRecord::kMaxLength);
    record.resize(static_cast<size_t>(port.FillProgramPortPacket(index, record.data())));
    record[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
    return record;
}

// One soft-patch block of the port (opcode 0x33, index and block in bytes 8 and 9).
Bytes BlockRecord(krBasePortProperty& port, int index, int block)
{
    Bytes record = Header(krPortRecord::kSoftpatchLength);
    port.SetSoftPatchPartInPacket(block, record.data(), kGeneration);
    record[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadSoftpatch;
    record[krPortRecord::kPort] = static_cast<uint8_t>(index);
    record[krPortRecord::kBlock] = static_cast<uint8_t>(block);
    return record;
}

// The node8 the fake device stands for: its name and what its ports hold.
class DeviceConfiguration
{
public:
    DeviceConfiguration()
    {
        const char* const shortcuts[] = {"o,s1", "i,s2", "o,s3", "-",  "o,s5",
                                         "i,s6", "o,s7", "i,s8", "s9", "-"};
        for (int i = 0; i < PortCount(); ++i)
        {
            Port(i)->SetGeneration(kGeneration);
            Port(i)->SetPortFromString(shortcuts[i]);
        }
        auto* patched = dynamic_cast<krBidirectionalPortProperty*>(Port(kSoftPatchedPort));
        krOutputSettings& output = patched->GetSettings().output;
        output.outputMode = krOUTPUT_SOFTPATCH;
        for (size_t i = 0; i < output.primaryTable.size(); ++i)
            output.primaryTable[i] = static_cast<int>(output.primaryTable.size() - 1 - i);
    }

    int PortCount() { return static_cast<int>(m_model.GetDMXPortList()->size()); }
    krBasePortProperty* Port(int index) { return m_model.GetDMXPortList()->at(index); }

    Bytes GlobalReply() const
    {
        tZyrProgramGlobal record;
        record.opcode = krZyrNet::kOpReadGlobal;
        record.name = kDeviceName;
        record.flags = tZyrProgramGlobal::kFlagGeneration3;
        record.lock = tZyrProgramGlobal::kLockOff;
        record.backlight = 4;
        record.version = "3.1.7";
        Bytes reply = Header(tZyrProgramGlobal::kLength);
        record.Pack(reply.data());
        return reply;
    }

    Bytes PortReply(int index) { return PortRecord(*Port(index), index); }
    Bytes BlockReply(int index, int block) { return BlockRecord(*Port(index), index, block); }

    // Gives the device every reply of a read, and the acknowledgements of a programming that
    // starts with the global settings and the first port.
    void Load(FakeZyrDevice& device)
    {
        device.SetReply(krZyrNet::kOpAllowProgramming,
                        Acknowledgement(krZyrNet::kOpAllowProgramming));
        device.SetReply(krZyrNet::kOpProgramGlobal, Acknowledgement(krZyrNet::kOpProgramGlobal));
        device.SetReply(krZyrNet::kOpProgramPort, Acknowledgement(krZyrNet::kOpProgramPort));
        device.SetReply(krZyrNet::kOpReadGlobal, GlobalReply());
        for (int index = 0; index < PortCount(); ++index)
        {
            const auto port = static_cast<uint8_t>(index);
            device.SetReply(krZyrNet::kOpReadPort, port, 0, PortReply(index));
            for (int block : SoftpatchBlocks(index))
                device.SetReply(krZyrNet::kOpReadSoftpatch, port, static_cast<uint8_t>(block),
                                BlockReply(index, block));
        }
    }

    // The device's answer to a request of the opcode for port 0; programming is allowed.
    static Bytes Acknowledgement(uint8_t opcode)
    {
        Bytes reply = Header(10);
        reply[krZyrNet::kOpcodeOffset] = opcode;
        if (opcode == krZyrNet::kOpAllowProgramming)
            reply[krZyrNet::kStatusOffset] = 0x40;
        return reply;
    }

    static std::vector<int> SoftpatchBlocks(int index)
    {
        std::vector<int> blocks;
        if (index != kSoftPatchedPort)
            return blocks;
        for (int block = krBasePortProperty::FirstSoftpatchBlock(kGeneration);
             block <= krBasePortProperty::LastSoftpatchBlock(kGeneration); ++block)
            blocks.push_back(block);
        return blocks;
    }

private:
    krZYRNode8 m_model;
};

Bytes Node8PollReply()
{
    krTest::PollReply reply;
    reply.oem = kNode8Oem;
    reply.shortName = "node8";
    reply.longName = "ZYR Korvid node8 ID:17";
    return krTest::PollReplyBytes(reply);
}

// The read requests of a node8 in order: the global settings, then each port by its position,
// the soft-patched port followed by its blocks.
std::vector<Bytes> ExpectedRequestKeys()
{
    std::vector<Bytes> keys = {{krZyrNet::kOpReadGlobal}};
    for (int index = 0; index < 10; ++index)
    {
        const auto port = static_cast<uint8_t>(index);
        keys.push_back({krZyrNet::kOpReadPort, port, 0});
        for (int block : DeviceConfiguration::SoftpatchBlocks(index))
            keys.push_back({krZyrNet::kOpReadSoftpatch, port, static_cast<uint8_t>(block)});
    }
    return keys;
}

// Opcode, then bytes 8 and 9 of a port or block request, of the read requests the device
// received. A request the node sent again after its time-out counts once.
std::vector<Bytes> ReadRequestKeys(const std::vector<Bytes>& requests)
{
    std::vector<Bytes> keys;
    for (const Bytes& request : requests)
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        Bytes key = {opcode};
        if (opcode == krZyrNet::kOpReadPort || opcode == krZyrNet::kOpReadSoftpatch)
            key.insert(key.end(), {request[krPortRecord::kPort], request[krPortRecord::kBlock]});
        else if (opcode != krZyrNet::kOpReadGlobal)
            continue;
        if (keys.empty() || keys.back() != key)
            keys.push_back(key);
    }
    return keys;
}

// Ends the device's serving when the test leaves, whatever happened, so that the peer's
// thread can be waited for.
class StopOnExit
{
public:
    explicit StopOnExit(std::unique_ptr<FakeZyrDevice>& device) : m_device(device) {}
    ~StopOnExit() { Stop(); }
    StopOnExit(const StopOnExit&) = delete;
    StopOnExit& operator=(const StopOnExit&) = delete;

    void Stop()
    {
        if (m_device)
            m_device->Stop();
    }

private:
    std::unique_ptr<FakeZyrDevice>& m_device;
};

// A node8 at the far end of a veth pair in a private network: it answers ArtPoll and every
// read request with the configuration.
struct Node8OnVeth
{
    explicit Node8OnVeth(const char* linkName) : link(linkName), stop(device) {}

    bool Connect()
    {
        return network.Result() &&
               link.Connect(
                   [this] {
                       device = std::make_unique<FakeZyrDevice>(krTest::kVethPeer,
                                                                FakeZyrDevice::kZyrNetPort);
                       configuration.Load(*device);
                       return device->IsOk() && device->AnswerArtPoll(Node8PollReply());
                   },
                   [this] { device->Run(); });
    }

    krTest::PrivateNetworkScope network;
    DeviceConfiguration configuration;
    std::unique_ptr<FakeZyrDevice> device;
    krTest::VethLink link;
    StopOnExit stop;
};

class MainFrameNodeDiscoveryTest : public mainFrameTest::MainFrameTest
{
protected:
    // The node the window made for the device, once it has been read; null when none was.
    krZYRNode8* WaitForTheReadNode()
    {
        krZYRNode8* node = nullptr;
        PumpUntil([&] {
            const std::vector<krNetworkItem*> items = NetworkItems();
            node = items.size() == 1 ? dynamic_cast<krZYRNode8*>(items[0]) : nullptr;
            return node && node->GetOperation() == krZYR_OP_IDLE &&
                   node->NameProperty().GetValue() == kDeviceName;
        });
        return node && node->NameProperty().GetValue() == kDeviceName ? node : nullptr;
    }

    void TearDown() override
    {
        MainFrameTest::TearDown();
        krNetworkItemFactory::Clear();
        krNetworkItem::ForgetUnavailableDevices();
    }
};

// The window's start registers every node and switch model with the factory, before any reply
// arrives.
TEST_F(MainFrameNodeDiscoveryTest, StartRegistersEveryNodeModel)
{
    krNetworkItemFactory::Clear();
    StartWithoutTimer();
    for (const char* model : mainFrameTest::kNodeAndSwitchModels)
        EXPECT_TRUE(krNetworkItemFactory::IsAvailable(model)) << model;
}

// A node8 on another host answers the window's ArtPoll: the window creates its model, reads
// it over ZYR-Net port by port and takes what the device holds; its later poll replies find
// the node again.
TEST_F(MainFrameNodeDiscoveryTest, ANode8AnsweringArtPollIsCreatedAndRead)
{
    Node8OnVeth far("kd");
    ASSERT_TRUE(far.Connect());
    DeviceConfiguration& configuration = far.configuration;
    std::unique_ptr<FakeZyrDevice>& device = far.device;
    krTest::VethLink& link = far.link;
    StopOnExit& stop = far.stop;

    Start();
    int pollReplies = 0;
    frame->Bind(krEVT_ARTPOLL_REPLY, [&](krArtPollReplyEvent& event) {
        ++pollReplies;
        event.Skip();
    });
    krZYRNode8* node = WaitForTheReadNode();
    ASSERT_NE(node, nullptr);

    EXPECT_EQ(node->ItemTypeProperty().GetValue(), "ZYR Korvid node8");
    EXPECT_EQ(node->GetDeviceCode(), kNode8Oem);
    EXPECT_EQ(node->GetID(), kNodeId);
    EXPECT_EQ(node->GetIPAddress(), krTest::kVethPeer);
    ASSERT_EQ(node->GetDMXPortList()->size(), 10u);
    EXPECT_FALSE(node->IsModified());
    for (int index = 0; index < configuration.PortCount(); ++index)
    {
        SCOPED_TRACE(index);
        krBasePortProperty& port = *node->GetDMXPortList()->at(index);
        EXPECT_EQ(PortRecord(port, index), configuration.PortReply(index));
        for (int block : DeviceConfiguration::SoftpatchBlocks(index))
            EXPECT_EQ(BlockRecord(port, index, block), configuration.BlockReply(index, block));
    }

    // The next reply of the device finds the node: nothing more is created or read.
    const int repliesAfterRead = pollReplies;
    ASSERT_TRUE(PumpUntil([&] { return pollReplies > repliesAfterRead; }));
    EXPECT_EQ(NetworkItems().size(), 1u);

    stop.Stop();
    link.Join();
    EXPECT_EQ(ReadRequestKeys(device->GetRequests()), ExpectedRequestKeys());
}

// A technician's evening: the node is found and read, the show saved and the program closed;
// the next start opens the show again, the node stands there as loaded, and the device's next
// poll reply has the node verified against it, which finds nothing to program.
TEST_F(MainFrameNodeDiscoveryTest, ANodeOfASavedShowIsVerifiedAgainstItsDeviceAfterOpening)
{
    Node8OnVeth far("ke");
    ASSERT_TRUE(far.Connect());
    krTest::TempDir files;
    const wxString show = files.File("Evening.krl");

    Start();
    ASSERT_NE(WaitForTheReadNode(), nullptr);
    ASSERT_TRUE(frame->SaveFile(show, false));
    DestroyFrame();

    Start();
    ASSERT_TRUE(frame->OpenFile(show));
    std::vector<krNetworkItem*> items = NetworkItems();
    ASSERT_EQ(items.size(), 1u);
    auto* node = dynamic_cast<krZYRNode8*>(items[0]);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetStatus(), krITEM_LOADED);
    EXPECT_EQ(node->GetIPAddress(), krTest::kVethPeer);
    ASSERT_TRUE(PumpUntil([&] { return node->GetOperation() == krZYR_OP_VERIFY; }));
    ASSERT_TRUE(PumpUntil([&] {
        return node->GetOperation() == krZYR_OP_IDLE && node->GetStatus() == krITEM_ONLINE;
    }));
    EXPECT_FALSE(node->IsModified());
    EXPECT_EQ(g_UpdatePropList->GetCount(), 0u);
    EXPECT_EQ(NetworkItems().size(), 1u);

    far.stop.Stop();
    far.link.Join();
    std::vector<Bytes> readAndVerify = ExpectedRequestKeys();
    const std::vector<Bytes> once = ExpectedRequestKeys();
    readAndVerify.insert(readAndVerify.end(), once.begin(), once.end());
    EXPECT_EQ(ReadRequestKeys(far.device->GetRequests()), readAndVerify);
}
// Later the technician renames the node in the property grid; the program tool lights up
// within a second and one press of it programs the node across the network.
TEST_F(MainFrameNodeDiscoveryTest, ARenamedNodeIsProgrammedWithOnePressOfTheProgramTool)
{
    Node8OnVeth far("kf");
    ASSERT_TRUE(far.Connect());
    Start();
    krZYRNode8* node = WaitForTheReadNode();
    ASSERT_NE(node, nullptr);
    auto* bar = dynamic_cast<krToolBar*>(wxWindow::FindWindowByName("ToolBar", frame));
    ASSERT_NE(bar, nullptr);
    krTool* program = bar->GetTool(6023);
    ASSERT_FALSE(program->enabled);

    node->NameProperty().SetValue("Truss Right");
    node->PropertyChanged(node->NameProperty().GetName());
    ASSERT_TRUE(PumpUntil([&] { return program->enabled && program->button; }));
    wxCommandEvent press(wxEVT_BUTTON, 6023);
    press.SetEventObject(program->button);
    program->button->GetEventHandler()->ProcessEvent(press);
    ASSERT_TRUE(
        PumpUntil([&] { return !node->IsModified() && node->GetOperation() == krZYR_OP_IDLE; }));

    far.stop.Stop();
    far.link.Join();
    std::vector<uint8_t> programming;
    tZyrProgramGlobal global;
    for (const Bytes& request : far.device->GetRequests())
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        if (opcode == krZyrNet::kOpProgramGlobal)
        {
            ASSERT_TRUE(tZyrProgramGlobal::Unpack(request.data(), request.size(), global));
        }
        if (opcode == krZyrNet::kOpAllowProgramming || opcode == krZyrNet::kOpProgramGlobal ||
            opcode == krZyrNet::kOpProgramPort || opcode == krZyrNet::kOpProgramSoftpatch)
            programming.push_back(opcode);
    }
    EXPECT_EQ(programming,
              (std::vector<uint8_t>{krZyrNet::kOpAllowProgramming, krZyrNet::kOpProgramGlobal,
                                    krZyrNet::kOpProgramPort}));
    EXPECT_EQ(global.name, "Truss Right");
}
} // namespace
