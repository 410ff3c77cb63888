// The take-over worker at full speed while the user-interface thread adds, edits and removes
// nodes, sets their take-over values and changes their ports' settings by hand and by reading
// them from a device. Built and run under ThreadSanitizer by scripts/test.sh as well: it must
// report nothing.

#include "../../KorvidObjects/UniverseTestSupport.h"
#include "../../KorvidObjects/ZyrDeviceLink.h"
#include "../../KorvidObjects/ZyrNodeTestSupport.h"
#include "../TakeOverTestSupport.h"

#include "CustomProperties/krPortRecord.h"
#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch8PR.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/NetworkItems/krZYRSwitchV2.h"
#include "KorvidObjects/NetworkItems/krZYRSwitchQNUnits.h"
#include "KorvidObjects/NetworkItems/krZYRSwitchV3.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrProgramGlobal.h"
#include "Socket/krZYRNetTakeOverThread.h"
#include "KorvidObjects/krZyrNetSender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using krTest::TakeOverNode;
using krTest::TestZyrNode;

constexpr unsigned int kFirstAddress = 0x0A000100; // 10.0.1.0
constexpr unsigned int kSubnetMask = 0xFFFFFF00;
constexpr int kFixtureLayer = 3;
// The port macro that makes every port an output.
constexpr int kAllPortsOutput = 2;
constexpr size_t kMostNodes = 12;
constexpr int kBidirectionalTypes[] = {krPORT_TYPE_DISABLED, krPORT_TYPE_INPUT, krPORT_TYPE_OUTPUT,
                                       krPORT_TYPE_VISION_NET, krPORT_TYPE_SERIAL_LED};
constexpr int kOutputModes[] = {krOUTPUT_SINGLE, krOUTPUT_DISABLED, krOUTPUT_HTP, krOUTPUT_OUT_ZERO,
                                krOUTPUT_PRIORITY};

// Counts what the worker sends and checks that each datagram is one it may send, to an
// address of the subnet it was given.
class CheckingSender : public krZyrNetSender
{
public:
    explicit CheckingSender(unsigned int subnet = kFirstAddress) : m_subnet(subnet) {}

    bool Send(const void* data, int length, unsigned int ip) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        const bool framed = length >= krZyrNet::kHeaderLength &&
                            std::memcmp(bytes, krZyrNet::kMagic, sizeof krZyrNet::kMagic) == 0;
        const int opcode = framed ? bytes[krZyrNet::kOpcodeOffset] : -1;
        const bool known =
            (opcode == krZyrNet::kOpTakeOver && length == tZyrTakeOver::kLength) ||
            (opcode == krZyrNet::kOpViewOutput && length == krZyrNet::kViewOutputRequestLength);
        if (!known || (ip & kSubnetMask) != m_subnet)
            ++malformed;
        if (opcode == krZyrNet::kOpTakeOver)
            ++takeOvers;
        else if (opcode == krZyrNet::kOpViewOutput)
            ++viewRequests;
        return true;
    }

    std::atomic<long> takeOvers{0};
    std::atomic<long> viewRequests{0};
    std::atomic<long> malformed{0};

private:
    const unsigned int m_subnet;
};

class TakeOverRaceTest : public krTest::TakeOverShow
{
protected:
    // One round of what the user-interface thread does to the network items.
    void WorkTheNodes(int round)
    {
        std::vector<TakeOverNode*> nodes = Nodes();
        if (nodes.size() < kMostNodes && round % 3 == 0)
            AddNode(round);
        if (!nodes.empty() && round % 7 == 0)
            pool.Remove(nodes.front(), true, true, true);
        if (round % 40 == 0)
            AddNodesInBulk(round);
        if (round % 53 == 0)
            networkItems.ReCreateList();

        for (TakeOverNode* node : Nodes())
            EditNode(*node, round);
        if (round % 25 == 0)
            worker->SetPaused(!worker->GetPaused());
    }

    void EditNode(TakeOverNode& node, int round)
    {
        const int index = round % 8;
        const unsigned short channel = static_cast<unsigned short>(round % 512);
        node.Port(index).SetChannel(channel, round % 5 == 0 ? -1 : round % 256, kFixtureLayer);
        node.Port((index + 3) % 8).SetChannel(channel, round % 256, 0);
        node.Port(index).SetViewingOutput(round % 4 == 0);
        node.Port(index).rdmSends = round % 3;
        if (node.GetSlaveCount() > 0)
            node.SlavePort(round % node.GetSlaveCount(), index)
                .SetChannel(channel, round % 256, kFixtureLayer);
        node.SetStatus(round % 11 == 0 ? krITEM_LOST : krITEM_ONLINE);
        node.refuseTakeOver = round % 13 == 0;
        node.SetIPAddress(kFirstAddress + static_cast<unsigned int>(round % 200));
        node.IPAddressProperty().SetValue(wxString::Format("10.0.1.%d", round % 200));
    }

    void AddNode(int round)
    {
        pool.PushBack(new TakeOverNode(kFirstAddress + static_cast<unsigned int>(round % 200), 8,
                                       round % 3, 8),
                      true, false);
    }

    // As a show file loads: the list is rebuilt once the bulk change ends.
    void AddNodesInBulk(int round)
    {
        pool.GeneratePoolMultiChangeEvent();
        AddNode(round);
        AddNode(round + 1);
        pool.GeneratePoolMultiChangeEndEvent(false);
    }

    std::vector<TakeOverNode*> Nodes()
    {
        std::vector<TakeOverNode*> nodes;
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* node = dynamic_cast<TakeOverNode*>(object))
                nodes.push_back(node);
        return nodes;
    }

    CheckingSender sender;
    std::unique_ptr<krZYRNetTakeOverThread> worker;
};

TEST_F(TakeOverRaceTest, WorkerAgainstTheUserInterfaceThread)
{
    worker = std::make_unique<krZYRNetTakeOverThread>(&sender, &networkItems);
    ASSERT_TRUE(worker->Start());

    const auto end = std::chrono::steady_clock::now() + 3s;
    int rounds = 0;
    for (; std::chrono::steady_clock::now() < end; ++rounds)
        WorkTheNodes(rounds);
    worker->SetPaused(false);
    ASSERT_TRUE(worker->Stop());
    worker.reset();

    RecordProperty("rounds", rounds);
    RecordProperty("take-overs", static_cast<int>(sender.takeOvers.load()));
    RecordProperty("view requests", static_cast<int>(sender.viewRequests.load()));
    EXPECT_EQ(sender.malformed.load(), 0);
    EXPECT_GT(sender.takeOvers.load(), 0);
    EXPECT_GT(sender.viewRequests.load(), 0);
}

// Every node model online under the worker, while the user-interface thread switches its
// ports between the macros "All Ports Disabled" and "All Ports Output" and sets their take-over
// values: each model's own take-over numbering and port kinds run on the worker.
TEST_F(TakeOverRaceTest, EveryNodeModelUnderTheWorker)
{
    krRegisterNodeModels();
    const char* const kModels[] = {
        "krZYRNode1", "krZYRNode2",  "krZYRNode4", "krZYRNode1r", "krZYRNode2r",
        "krZYRNode3", "krZYRNode6q", "krZYRNode8", "krZYRNode8r", "krZYRCuevaultKorvid"};
    std::vector<krZYRNode*> models;
    for (const char* className : kModels)
    {
        std::unique_ptr<krNetworkItem> item = krNetworkItemFactory::Create(className);
        auto* node = dynamic_cast<krZYRNode*>(item.get());
        ASSERT_NE(node, nullptr) << className;
        item.release();
        node->SetIPAddress(kFirstAddress + static_cast<unsigned int>(models.size()));
        node->SetStatus(krITEM_ONLINE);
        pool.PushBack(node, true, false);
        models.push_back(node);
    }
    worker = std::make_unique<krZYRNetTakeOverThread>(&sender, &networkItems);
    ASSERT_TRUE(worker->Start());

    const auto end = std::chrono::steady_clock::now() + 2s;
    int rounds = 0;
    for (; std::chrono::steady_clock::now() < end; ++rounds)
    {
        const auto channel = static_cast<unsigned short>(rounds % 512);
        for (krZYRNode* node : models)
        {
            // Art-Net: the first generation takes no other universe type.
            node->SetMacro(rounds % 4 == 0 ? 0 : kAllPortsOutput, 1, krUNIVERSE_ARTNET);
            for (krBasePortProperty* port : *node->GetDMXPortList())
                port->SetChannel(channel, rounds % 256, kFixtureLayer);
        }
    }
    ASSERT_TRUE(worker->Stop());
    worker.reset();
    krNetworkItemFactory::Clear();

    RecordProperty("rounds", rounds);
    RecordProperty("take-overs", static_cast<int>(sender.takeOvers.load()));
    EXPECT_EQ(sender.malformed.load(), 0);
    EXPECT_GT(sender.takeOvers.load(), 0);
}

// The merge outputs of a switch of any of the eight-port models.
std::vector<krOutputPortProperty*> MergeOutputs(krZYRNode* node)
{
    std::vector<krOutputPortProperty*> outputs;
    for (int index = 0; index < 4; ++index)
    {
        if (auto* v2 = dynamic_cast<krZYRSwitchV2*>(node))
            outputs.push_back(v2->GetMergeOutput(index));
        else if (auto* pr = dynamic_cast<krZYRSwitch8PR*>(node))
            outputs.push_back(&pr->GetMergeOutput(index));
    }
    return outputs;
}

// Every switch model online under the worker, while the user-interface thread sets the
// take-over values of their merge outputs, edits their Ethernet ports, loses and finds them
// and takes them out of the pool and back: the worker asks each for its DMX ports and sends
// the take-overs of those that list their merge outputs among them.
TEST_F(TakeOverRaceTest, EverySwitchModelUnderTheWorker)
{
    krRegisterNodeModels();
    // Every loop-partner warning is answered OK.
    krSwitchTGPortProperty::SetWarningAsker([](wxWindow*, const wxString&) { return true; });
    const char* const kModels[] = {"krZYRSwitch8PR", "krZYRSwitch8TG", "krZYRSwitch8PR2"};
    std::vector<krZYRNode*> switches;
    for (const char* className : kModels)
    {
        std::unique_ptr<krNetworkItem> item = krNetworkItemFactory::Create(className);
        auto* node = dynamic_cast<krZYRNode*>(item.get());
        ASSERT_NE(node, nullptr) << className;
        ASSERT_EQ(MergeOutputs(node).size(), 4u) << className;
        item.release();
        node->SetIPAddress(kFirstAddress + static_cast<unsigned int>(switches.size()));
        node->SetStatus(krITEM_ONLINE);
        pool.PushBack(node, true, false);
        switches.push_back(node);
    }
    worker = std::make_unique<krZYRNetTakeOverThread>(&sender, &networkItems);
    ASSERT_TRUE(worker->Start());

    const char* const kPortTexts[] = {"n", "l", "d", "f,m", "n,7", "t"};
    const auto end = std::chrono::steady_clock::now() + 2s;
    int rounds = 0;
    for (; std::chrono::steady_clock::now() < end; ++rounds)
    {
        const auto channel = static_cast<unsigned short>(rounds % 512);
        for (krZYRNode* node : switches)
        {
            for (krOutputPortProperty* output : MergeOutputs(node))
                output->SetChannel(channel, rounds % 256, kFixtureLayer);
            if (auto* v2 = dynamic_cast<krZYRSwitchV2*>(node))
                v2->GetSwitchPort(rounds % 8)->SetPortFromString(kPortTexts[rounds % 6]);
            node->SetStatus(rounds % 11 == 0 ? krITEM_LOST : krITEM_ONLINE);
        }
        if (rounds % 17 == 0)
        {
            krZYRNode* moved = switches[static_cast<size_t>(rounds) % switches.size()];
            pool.Remove(moved, true, false, false);
            pool.PushBack(moved, true, false);
        }
    }
    ASSERT_TRUE(worker->Stop());
    worker.reset();
    krNetworkItemFactory::Clear();
    krSwitchTGPortProperty::SetWarningAsker({});

    RecordProperty("rounds", rounds);
    RecordProperty("take-overs", static_cast<int>(sender.takeOvers.load()));
    EXPECT_EQ(sender.malformed.load(), 0);
    EXPECT_GT(sender.takeOvers.load(), 0);
}

// A record whose unit map gives the first units eight ports each.
tZyrProgramSwitchV3 UnitMapRecord(int units)
{
    tZyrProgramSwitchV3 record;
    for (int slot = 0; slot < units; ++slot)
    {
        uint8_t& entry =
            record.bytes[tZyrProgramSwitchV3::kUnitMap + static_cast<size_t>(slot) / 2];
        entry = static_cast<uint8_t>(entry | (slot % 2 == 0 ? 0x08 : 0x80));
    }
    return record;
}

// The QN switch models of both families online under the worker, while the user-interface
// thread attaches and removes their units by hand and (the V3 family) through unit maps, sets
// the take-over values of the units' ports, and deletes switches and makes new ones: the
// worker reads the units' ports only while the unit set holds still, and never a port of a
// unit that is gone.
TEST_F(TakeOverRaceTest, QNSwitchUnitsComeAndGoUnderTheWorker)
{
    krRegisterNodeModels();
    const char* const kModels[] = {"krZYRSwitch10q", "krZYRSwitch18q",   "krZYRSwitchQN8V",
                                   "krZYRNodeQN4V",  "krZYRSwitch10qV2", "krZYRSwitch18qV2"};
    std::vector<krZYRSwitchQNUnits*> switches;
    const auto makeSwitch = [&](size_t model) {
        std::unique_ptr<krNetworkItem> item = krNetworkItemFactory::Create(kModels[model]);
        auto* sw = dynamic_cast<krZYRSwitchQNUnits*>(item.get());
        if (!sw)
            return false;
        item.release();
        sw->SetIPAddress(kFirstAddress + static_cast<unsigned int>(model));
        sw->SetStatus(krITEM_ONLINE);
        pool.PushBack(sw, true, false);
        switches[model] = sw;
        return true;
    };
    switches.resize(std::size(kModels));
    for (size_t model = 0; model < std::size(kModels); ++model)
        ASSERT_TRUE(makeSwitch(model)) << kModels[model];
    worker = std::make_unique<krZYRNetTakeOverThread>(&sender, &networkItems);
    ASSERT_TRUE(worker->Start());

    const auto end = std::chrono::steady_clock::now() + 2s;
    int rounds = 0;
    for (; std::chrono::steady_clock::now() < end; ++rounds)
    {
        const auto channel = static_cast<unsigned short>(rounds % 512);
        for (size_t model = 0; model < switches.size(); ++model)
        {
            krZYRSwitchQNUnits* sw = switches[model];
            switch ((rounds + static_cast<int>(model)) % 4)
            {
            case 0:
            {
                auto* unit = new krZYRNode8q;
                unit->SetStatus(krITEM_ONLINE);
                if (sw->AddSlaveNode(unit, wxString()))
                    unit->SetMacro(kAllPortsOutput, 1, krUNIVERSE_ARTNET);
                break;
            }
            case 1:
                if (auto* v3 = dynamic_cast<krZYRSwitchV3*>(sw))
                    v3->CheckSlaves(UnitMapRecord(rounds % 4));
                break;
            case 2:
                sw->RemoveLastSlave();
                break;
            default:
                break;
            }
            // A unit map that loses a unit leaves the switch at status 6, which the worker
            // passes over; it comes back online for the next round.
            sw->SetStatus(krITEM_ONLINE);
            for (krBasePortProperty* port : *sw->GetDMXPortList())
                port->SetChannel(channel, rounds % 256, kFixtureLayer);
        }
        if (rounds % 25 == 0)
        {
            const size_t model = static_cast<size_t>(rounds / 25) % switches.size();
            pool.Remove(switches[model], true, false, true);
            ASSERT_TRUE(makeSwitch(model));
        }
    }
    ASSERT_TRUE(worker->Stop());
    worker.reset();
    krNetworkItemFactory::Clear();

    RecordProperty("rounds", rounds);
    RecordProperty("take-overs", static_cast<int>(sender.takeOvers.load()));
    EXPECT_EQ(sender.malformed.load(), 0);
    EXPECT_GT(sender.takeOvers.load(), 0);
}

// A ZYR device on loop-back holding the configuration of model: it answers a node's read
// with model's global record and ports.
class ModelDevice
{
public:
    ModelDevice()
    {
        link.prepare = [this](const Bytes& request) { return Answer(request); };
        for (krBasePortProperty* port : *model.GetDMXPortList())
            port->SetGeneration(TestZyrNode::kGeneration);
    }

    // A node that reads from this device; online, so that the worker drives it.
    TestZyrNode* MakeNode()
    {
        auto* node = new TestZyrNode;
        node->SetZyrNetSender(&link);
        node->SetIPAddress(device.GetAddress());
        node->SetStatus(krITEM_ONLINE);
        return node;
    }

    // The node reads the whole configuration; false when the read did not end.
    bool Read(TestZyrNode& node)
    {
        node.Read();
        link.Exchange(node);
        return node.GetOperation() == krZYR_OP_IDLE;
    }

    krTest::FakeZyrDevice device;
    krTest::ZyrDeviceLink link{device};
    TestZyrNode model;

private:
    static Bytes Reply(uint8_t opcode, size_t length)
    {
        Bytes reply(length, 0);
        krZyrNet::PutHeader(reply.data(), opcode);
        return reply;
    }

    bool Answer(const Bytes& request)
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        if (opcode == krZyrNet::kOpReadGlobal)
        {
            Bytes reply = Reply(opcode, tZyrProgramGlobal::kLength);
            tZyrProgramGlobal global;
            global.opcode = opcode;
            global.name = "Device";
            global.flags = tZyrProgramGlobal::kFlagRdm;
            global.version = "2.0";
            global.Pack(reply.data());
            device.SetReply(opcode, reply);
            return true;
        }
        if (opcode != krZyrNet::kOpReadPort)
            return false;
        const int index = request[krPortRecord::kPort];
        krBasePortProperty* port = model.GetPort(index);
        if (!port)
            return false;
        Bytes reply = Reply(opcode, krPortRecord::kMaxLength);
        reply.resize(static_cast<size_t>(port->FillProgramPortPacket(index, reply.data())));
        reply[krZyrNet::kOpcodeOffset] = opcode;
        device.SetReply(opcode, reply);
        return true;
    }
};

class PortSettingsRaceTest : public krTest::TakeOverShow
{
protected:
    void SetUp() override
    {
        krTest::TakeOverShow::SetUp();
        krNetworkInterfaces::Set({krTest::ZyrDeviceLink::kProgramIp}, {0xFF000000});
        g_UpdatePropList = &updateList;
    }

    void TearDown() override
    {
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* node = dynamic_cast<krZYRNode*>(object))
                node->ClearUpdatePropList();
        g_UpdatePropList = nullptr;
        krNetworkInterfaces::Clear();
        krTest::TakeOverShow::TearDown();
    }

    // Every port kind of the node gets take-over values in one of its layers.
    static void SetChannels(TestZyrNode& node, int round)
    {
        const auto channel = static_cast<unsigned short>(round % 512);
        const int value = round % 5 == 0 ? -1 : round % 256;
        node.bidirectional.SetChannel(channel, value, round % 4);
        node.output.SetChannel(channel, value, kFixtureLayer);
        node.input.SetChannel(channel, value, 0);
        node.output.SetViewingOutput(round % 4 == 0);
    }

    krUpdatePropList updateList;
};

// The bidirectional port's type decides whether the worker may drive the port; the
// user-interface thread sets it from the grid and again from every read of the device, and
// the worker used to read it while those writes went on, without a lock or an atomic copy.
TEST_F(PortSettingsRaceTest, PortTypesChangeAndAreReadFromTheDeviceWhileTheWorkerRuns)
{
    ModelDevice device;
    ASSERT_TRUE(device.device.IsOk());
    ASSERT_TRUE(device.link.IsBound());
    TestZyrNode* node = device.MakeNode();
    pool.PushBack(node, true, false);
    CheckingSender sender(krTest::FakeZyrDevice::kAddress & kSubnetMask);
    krZYRNetTakeOverThread worker(&sender, &networkItems);
    ASSERT_TRUE(worker.Start());

    const auto end = std::chrono::steady_clock::now() + 2s;
    int rounds = 0;
    int reads = 0;
    for (; std::chrono::steady_clock::now() < end; ++rounds)
    {
        const size_t kinds = std::size(kBidirectionalTypes);
        // As an edit in the grid sets it.
        node->bidirectional.GetSettings().type = kBidirectionalTypes[rounds % kinds];
        SetChannels(*node, rounds);
        if (rounds % 2 == 0)
            continue;
        device.model.bidirectional.GetSettings().type = kBidirectionalTypes[(rounds / 2) % kinds];
        device.model.output.GetSettings().output.outputMode =
            kOutputModes[(rounds / 2) % std::size(kOutputModes)];
        device.model.input.GetSettings().inputMode = rounds % 3 - 1;
        ASSERT_TRUE(device.Read(*node));
        ++reads;
        EXPECT_EQ(node->bidirectional.GetSettings().type,
                  device.model.bidirectional.GetSettings().type);
    }
    ASSERT_TRUE(worker.Stop());

    RecordProperty("rounds", rounds);
    RecordProperty("reads", reads);
    RecordProperty("take-overs", static_cast<int>(sender.takeOvers.load()));
    EXPECT_EQ(sender.malformed.load(), 0);
    EXPECT_GT(sender.takeOvers.load(), 0);
    EXPECT_GT(reads, 0);
}

// A "remove all" of the pool used to delete the nodes before it announced the removal, so a
// node left the worker's list only in the network item's destructor, after the node's own
// parts, its ports among them, were destroyed: the worker could visit ports being torn down.
TEST_F(TakeOverRaceTest, NodesTheShowDeletesLeaveTheListBeforeAnyPartIsDestroyed)
{
    worker = std::make_unique<krZYRNetTakeOverThread>(&sender, &networkItems);
    ASSERT_TRUE(worker->Start());

    const auto end = std::chrono::steady_clock::now() + 2s;
    int rounds = 0;
    for (; std::chrono::steady_clock::now() < end; ++rounds)
    {
        for (int added = 0; added < 4; ++added)
            AddNode(rounds * 4 + added);
        for (TakeOverNode* node : Nodes())
            EditNode(*node, rounds);
        pool.RemoveAll(true, true, false);
        EXPECT_TRUE(networkItems.GetPool()->empty());
    }
    ASSERT_TRUE(worker->Stop());
    worker.reset();

    RecordProperty("rounds", rounds);
    EXPECT_EQ(sender.malformed.load(), 0);
}
} // namespace
