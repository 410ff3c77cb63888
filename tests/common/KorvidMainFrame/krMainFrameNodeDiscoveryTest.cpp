#include "MainFrameTestSupport.h"
#include "Node8OnVeth.h"

#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krUpdatePropList.h"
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
using krTest::FakeZyrDevice;
using mainFrameTest::NetworkItems;
using namespace mainFrameTest::node8;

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

class MainFrameNodeDiscoveryTest : public mainFrameTest::MainFrameTest
{
protected:
    // The node the window made for the device, once it has been read; null when none was.
    krZYRNode8* WaitForTheReadNode()
    {
        krZYRNode8* node = nullptr;
        PumpUntil([&] { return (node = TheReadNode8()) != nullptr; });
        return node;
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
