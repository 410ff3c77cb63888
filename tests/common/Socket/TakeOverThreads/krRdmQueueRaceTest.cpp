// RDM devices behind the ports of every node model and switch family, their requests served by the
// take-over worker at full speed, while the user-interface thread merges device lists, queues
// requests, hands replies to the ports, removes lost devices, flushes the ports and deletes devices
// and whole nodes. Built and run under ThreadSanitizer by scripts/test.sh as well: it must report
// nothing.

#include "../../KorvidObjects/UniverseTestSupport.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/NetworkItems/krZYRSwitchQNUnits.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrNetSender.h"
#include "Socket/krZYRNetTakeOverThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

constexpr unsigned int kFirstAddress = 0x0A000100; // 10.0.1.0
// The port macro that makes every port an output.
constexpr int kAllPortsOutput = 2;
constexpr int kRdmMessageLength = 270;
constexpr int kDeviceInfo = 0x0060;
// Every node model, the eight-port switches with their merge outputs, and a QN switch whose
// units' ports the worker reaches through the switch.
const char* const kModels[] = {
    "krZYRNode1",     "krZYRNode2",     "krZYRNode4",      "krZYRNode1r",   "krZYRNode2r",
    "krZYRNode3",     "krZYRNode6q",    "krZYRNode8",      "krZYRNode8r",   "krZYRCuevaultKorvid",
    "krZYRSwitch8PR", "krZYRSwitch8TG", "krZYRSwitch8PR2", "krZYRSwitch10q"};
constexpr int kUnitsPerSwitch = 2;
constexpr int kUnitPorts = 8;

// Counts the RDM messages the worker sends and every datagram that is not a take-over, a
// view-output request or a whole RDM message.
class RdmCountingSender : public krZyrNetSender
{
public:
    bool Send(const void* data, int length, unsigned int /*ip*/) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        const int opcode = length > krZyrNet::kOpcodeOffset ? bytes[krZyrNet::kOpcodeOffset] : -1;
        if (opcode == krZyrNet::kOpRdmMessage)
        {
            if (length == kRdmMessageLength)
                ++rdmMessages;
            else
                ++malformed;
        }
        else if (opcode != krZyrNet::kOpTakeOver && opcode != krZyrNet::kOpViewOutput &&
                 opcode != krZyrNet::kOpRdmControl && opcode != krZyrNet::kOpRdmDeviceList)
            ++malformed;
        return true;
    }

    std::atomic<long> rdmMessages{0};
    std::atomic<long> malformed{0};
};

// A node's device-list reply for the port byte: count UIDs from the first device number on.
Bytes DeviceList(int portByte, unsigned int firstDevice, int count)
{
    Bytes list(10 + 8 * static_cast<size_t>(count), 0);
    list[krZyrNet::kOpcodeOffset] = krZyrNet::kOpRdmDeviceList;
    list[8] = static_cast<uint8_t>(portByte);
    list[9] = static_cast<uint8_t>(count);
    for (int k = 0; k < count; ++k)
    {
        uint8_t* entry = &list[10 + 8 * static_cast<size_t>(k)];
        entry[0] = 0x7A;
        entry[1] = 0x70;
        PutU32BE(entry + 2, firstDevice + static_cast<unsigned int>(k));
    }
    return list;
}

// A node's RDM reply from the device: GET DEVICE_INFO acknowledged.
Bytes Reply(const krRdmDevice& device, int portByte)
{
    Bytes packet(kRdmMessageLength, 0);
    packet[krZyrNet::kOpcodeOffset] = krZyrNet::kOpRdmMessage;
    packet[8] = static_cast<uint8_t>(portByte);
    uint8_t* message = &packet[10];
    message[0] = 0x01;
    message[1] = 24;
    std::memcpy(message + 8, device.GetUID(), 6);
    message[19] = 0x21;
    PutU16BE(message + 20, kDeviceInfo);
    return packet;
}

class RdmQueueRaceTest : public krTest::TakeOverShow
{
protected:
    void SetUp() override
    {
        TakeOverShow::SetUp();
        g_GlobalRDMEnabled = true;
        g_RdmMode = 1;
        krRegisterNodeModels();
    }

    void TearDown() override
    {
        pool.RemoveAll(false, true, false);
        krNetworkItemFactory::Clear();
        TakeOverShow::TearDown();
    }

    krZYRNode* AddNode(const char* className)
    {
        std::unique_ptr<krNetworkItem> item = krNetworkItemFactory::Create(className);
        auto* node = dynamic_cast<krZYRNode*>(item.get());
        if (!node)
            return nullptr;
        item.release();
        node->SetMacro(kAllPortsOutput, 1, krUNIVERSE_ARTNET);
        node->SetIPAddress(kFirstAddress + m_nextAddress++ % 200);
        node->SetStatus(krITEM_ONLINE);
        node->SetZyrNetSender(&sender);
        if (auto* qn = dynamic_cast<krZYRSwitchQNUnits*>(node))
            for (int unit = 0; unit < kUnitsPerSwitch; ++unit)
                AddUnit(*qn);
        // As the node's answers to RDM on say: the ports' hold-offs count down.
        for (krBasePortProperty* port : RdmPorts(*node))
            port->SetRdmActive(true);
        pool.PushBack(node, true, false);
        return node;
    }

    void AddUnit(krZYRSwitchQNUnits& qn)
    {
        auto* unit = new krZYRNode8q;
        unit->SetStatus(krITEM_ONLINE);
        unit->SetZyrNetSender(&sender);
        if (qn.AddSlaveNode(unit, wxString()))
            unit->SetMacro(kAllPortsOutput, 1, krUNIVERSE_ARTNET);
    }

    // The node's own DMX ports and those of its units.
    static std::vector<krBasePortProperty*> RdmPorts(krZYRNode& node)
    {
        std::vector<krBasePortProperty*> ports(node.GetDMXPortList()->begin(),
                                               node.GetDMXPortList()->end());
        for (int unit = 0; unit < node.GetSlaveCount(); ++unit)
            for (int index = 0; index < kUnitPorts; ++index)
                if (krBasePortProperty* port = node.GetSlavePort(unit, index))
                    ports.push_back(port);
        return ports;
    }

    std::vector<krZYRNode*> Nodes()
    {
        std::vector<krZYRNode*> nodes;
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* node = dynamic_cast<krZYRNode*>(object))
                nodes.push_back(node);
        return nodes;
    }

    std::vector<krRdmDevice*> Devices()
    {
        std::vector<krRdmDevice*> devices;
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* device = dynamic_cast<krRdmDevice*>(object))
                devices.push_back(device);
        return devices;
    }

    // The node's ports list between one and four devices, new ones every other list.
    void MergeLists(krZYRNode& node, int round)
    {
        const std::vector<krBasePortProperty*> ports = RdmPorts(node);
        for (size_t index = 0; index < ports.size(); ++index)
        {
            const Bytes list = DeviceList(static_cast<int>(index),
                                          static_cast<unsigned int>(index * 100 + round / 60 % 20),
                                          1 + round / 30 % 4);
            ports[index]->CompareRDMDeviceList(list.data(), static_cast<int>(list.size()));
        }
    }

    // Requests queued through the devices' own timers, and some queued straight to the port,
    // each timed; replies for every other device.
    void Request(int round)
    {
        for (krRdmDevice* device : Devices())
        {
            device->SendGetCommand(kDeviceInfo, nullptr, 0);
            device->HandleTimer(50);
            krBasePortProperty* port = device->GetPort();
            if (!port)
                continue;
            if (round % 2 == 0)
            {
                const Bytes reply = Reply(*device, device->GetPacketPortNr());
                port->HandleRDMPacket(reply.data(), static_cast<int>(reply.size()));
            }
            const auto start = std::chrono::steady_clock::now();
            port->AddRDMPacketToFiFo(device);
            longestQueueing = std::max(longestQueueing, std::chrono::steady_clock::now() - start);
        }
    }

    // As the lost-device removal does: the ports let go first, then the pool deletes them.
    void RemoveLost(krZYRNode& node)
    {
        std::vector<krRdmDevice*> lost;
        for (krRdmDevice* device : Devices())
            if (device->GetNode() == &node && device->GetUIDNumber() % 3 == 0)
            {
                device->SetResponseTimer(0);
                lost.push_back(device);
            }
        node.RemoveLostRDMDevices();
        for (krRdmDevice* device : lost)
            pool.Remove(device, true, true, true);
    }

    // As a discovery with flush does: every device leaves the pool, then the ports forget them.
    void Flush()
    {
        for (krRdmDevice* device : Devices())
            pool.Remove(device, true, true, true);
        for (krZYRNode* node : Nodes())
            node->FlushRDMDevices();
    }

    void WorkTheDevices(int round)
    {
        // A list with a new device holds the port's requests back for a second: the lists
        // come less often than the timer's steps of 100 ms.
        for (krZYRNode* node : Nodes())
        {
            if (round % 30 == 0)
                MergeLists(*node, round);
            for (krBasePortProperty* port : RdmPorts(*node))
                port->HandleTimer(100);
        }
        Request(round);
        std::vector<krZYRNode*> nodes = Nodes();
        if (round % 7 == 0)
            RemoveLost(*nodes[static_cast<size_t>(round) % nodes.size()]);
        if (round % 11 == 0)
            for (krRdmDevice* device : Devices())
                if (device->GetUIDNumber() % 4 == 1)
                    pool.Remove(device, true, true, true);
        if (round % 29 == 0)
            Flush();
        // A node goes with its devices still in the pool, and comes back.
        if (round % 17 == 0)
        {
            const size_t index = static_cast<size_t>(round / 17) % nodes.size();
            const wxString className = nodes[index]->GetClassInfo()->GetClassName();
            pool.Remove(nodes[index], true, true, true);
            AddNode(className.c_str());
        }
    }

    RdmCountingSender sender;
    std::chrono::steady_clock::duration longestQueueing{};

private:
    unsigned int m_nextAddress = 0;
};

TEST_F(RdmQueueRaceTest, WorkerServesEveryModelsPortsWhileDevicesComeAndGo)
{
    for (const char* className : kModels)
        ASSERT_NE(AddNode(className), nullptr) << className;
    krZYRNetTakeOverThread worker(&sender, &networkItems);
    ASSERT_TRUE(worker.Start());

    // Three seconds, and at least enough rounds for the held-back requests to go out on a
    // machine slow enough to take longer.
    const auto end = std::chrono::steady_clock::now() + 3s;
    int rounds = 0;
    for (; rounds < 120 || std::chrono::steady_clock::now() < end; ++rounds)
        WorkTheDevices(rounds);
    ASSERT_TRUE(worker.Stop());

    RecordProperty("rounds", rounds);
    RecordProperty("rdm messages", static_cast<int>(sender.rdmMessages.load()));
    EXPECT_EQ(sender.malformed.load(), 0);
    EXPECT_GT(sender.rdmMessages.load(), 0);
    // The user-interface thread gives up on a port after 50 ms; it never waits longer.
    EXPECT_LT(longestQueueing, 60ms);
}
} // namespace
