#include "../ZyrNodeProgramTestSupport.h"

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "CustomProperties/krOutputPortProperty.h"
#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krZyrProgramGlobal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using namespace programTest;

std::unique_ptr<krZYRNode> MakeModel(const char* itemType)
{
    std::unique_ptr<krNetworkItem> item = krNetworkItem::GetNewNetworkItemForString(itemType);
    auto* node = dynamic_cast<krZYRNode*>(item.get());
    if (node)
        item.release();
    return std::unique_ptr<krZYRNode>(node);
}

krOutputSettings* OutputSettingsOf(krBasePortProperty* port)
{
    if (auto* output = dynamic_cast<krOutputPortProperty*>(port))
        return &output->GetSettings().output;
    if (auto* both = dynamic_cast<krBidirectionalPortProperty*>(port))
        return &both->GetSettings().output;
    return nullptr;
}

// Soft-patches the output with a reversed table, which no other port holds.
void SoftPatchReversed(krBasePortProperty* port)
{
    krOutputSettings* output = OutputSettingsOf(port);
    ASSERT_TRUE(output);
    SoftPatch(*output);
    for (size_t i = 0; i < output->primaryTable.size(); ++i)
        output->primaryTable[i] = static_cast<int>(output->primaryTable.size() - 1 - i);
}

krBasePortProperty* PortNamed(krZYRNode& node, const char* label)
{
    for (krBasePortProperty* port : *node.GetDMXPortList())
    {
        if (port->GetLabel() == label)
            return port;
    }
    return nullptr;
}

// The bytes of a record from its status byte on; the sender writes the bytes before it.
Bytes FromStatus(const Bytes& record)
{
    return Bytes(record.begin() + krZyrNet::kStatusOffset, record.end());
}

class NodeModelPortNumbers : public krZYRNodeProgramTest
{
protected:
    void SetUp() override
    {
        krZYRNodeProgramTest::SetUp();
        krRegisterNodeModels();
    }

    void TearDown() override
    {
        krNetworkItemFactory::Clear();
        krZYRNodeProgramTest::TearDown();
    }
};

// A queued port used to go out under its stored number: node1's port as 0 while the device
// numbers it 1, and the ports without a number (node4's inputs, node8's "Port 9") not at all
// while the run ended as done. The soft-patch blocks followed the port at the position equal
// to the packet number, so those of the Cuevault box's "Output 1" (packet port 0) went with
// "Input 1". Every port now goes out under its model's number, followed by its own blocks.
TEST_F(NodeModelPortNumbers, AQueuedPortGoesOutUnderItsModelsNumberWithItsOwnBlocks)
{
    struct Row
    {
        const char* itemType;
        int generation;
        const char* port;
        const char* shortcut;
        bool softPatched;
        // The packet port number of the port.
        int number;
        Heard heard;
    };
    // The first generation starts with the global packet and the port at index 0; the second
    // with the password, whose first port packet goes out twice (its answer arrives in the
    // global step, which sends the port at the port index once more). After the blocks of
    // generations 1 and 2 the port at the next index follows.
    const Row rows[] = {
        {"ZYR Korvid node1", 1, "Port 1", "o,a1", false, 1, {"20", "30 1", "30 1"}},
        {"ZYR Korvid node4", 1, "Input 3", "a3", false, 2, {"20", "30 0", "30 2"}},
        {"ZYR Korvid node4", 1, "Output 3", "a3", false, 2, {"20", "30 0", "30 2"}},
        {"ZYR Korvid node4",
         1,
         "Output 3",
         "a3",
         true,
         2,
         {"20", "30 0", "30 2", "32 2 0", "32 2 1", "32 2 2", "30 3"}},
        {"ZYR Korvid node8", 3, "Port 9", "s9", false, 8, {"90", "30 8", "30 8"}},
        {"ZYR Korvid Cuevault Korvid",
         3,
         "Output 1",
         "s1",
         true,
         0,
         {"90", "30 0", "30 0", "32 0 11", "32 0 12", "32 0 13", "32 0 14"}},
        {"ZYR Korvid Cuevault Korvid",
         2,
         "Output 1",
         "s1",
         true,
         0,
         {"90", "30 0", "30 0", "32 0 0", "32 0 1", "32 0 2", "30 1"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.itemType) + " generation " + std::to_string(row.generation) +
                     " " + row.port + (row.softPatched ? " soft-patched" : ""));
        const std::unique_ptr<krZYRNode> model = MakeModel(row.itemType);
        ASSERT_TRUE(model);
        const DialogGuard guard{*model};
        Connect(*model);
        SetGeneration(*model, row.generation);
        krBasePortProperty* port = PortNamed(*model, row.port);
        ASSERT_TRUE(port);
        port->SetPortFromString(row.shortcut);
        if (row.softPatched)
            SoftPatchReversed(port);
        model->PropertyChanged(port->GetName());

        const size_t first = device.GetRequests().size();
        ProgramAndExchange(*model, false);
        EXPECT_EQ(HeardSince(first), row.heard);
        EXPECT_EQ(model->GetOperation(), krZYR_OP_IDLE);
        EXPECT_FALSE(model->IsModified());
        EXPECT_TRUE(EntriesOf(*model).empty());

        // The port's packet is its own record, its blocks its own table.
        Bytes record(krPortRecord::kMaxLength, 0);
        record.resize(static_cast<size_t>(port->FillProgramPortPacket(row.number, record.data())));
        bool recordSeen = false;
        for (size_t i = first; i < device.GetRequests().size(); ++i)
        {
            const Bytes& sent = RequestAt(i);
            const uint8_t opcode = sent[krZyrNet::kOpcodeOffset];
            if (opcode == krZyrNet::kOpProgramPort)
                recordSeen = recordSeen || FromStatus(sent) == FromStatus(record);
            if (opcode != krZyrNet::kOpProgramSoftpatch)
                continue;
            Bytes block(krPortRecord::kSoftpatchLength, 0);
            ASSERT_TRUE(port->SetSoftPatchPartInPacket(sent[krPortRecord::kBlock], block.data(),
                                                       row.generation));
            EXPECT_TRUE(std::equal(sent.begin() + krPortRecord::kBlockData, sent.end(),
                                   block.begin() + krPortRecord::kBlockData))
                << "block " << int(sent[krPortRecord::kBlock]);
        }
        EXPECT_TRUE(recordSeen);
    }
}

// The read addresses ports by position: the Cuevault box's "Output 1" (packet port 0) is asked
// for at position 2, node8's "Port 9" at 8, and each takes the record of its position.
TEST_F(NodeModelPortNumbers, AReadTakesEachPortAtItsPosition)
{
    struct Row
    {
        const char* itemType;
        const char* port;
        const char* shortcut;
        int position;
    };
    const Row rows[] = {
        {"ZYR Korvid Cuevault Korvid", "Output 1", "s1", 2},
        {"ZYR Korvid node8", "Port 9", "s9", 8},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.itemType) + " " + row.port);
        const std::unique_ptr<krZYRNode> held = MakeModel(row.itemType);
        const std::unique_ptr<krZYRNode> model = MakeModel(row.itemType);
        ASSERT_TRUE(held && model);
        const DialogGuard guard{*model};
        Connect(*model);
        SetGeneration(*held, 3);
        ASSERT_TRUE(PortNamed(*held, row.port));
        PortNamed(*held, row.port)->SetPortFromString(row.shortcut);

        // The device holds what "held" holds, and answers each request by its port byte.
        tZyrProgramGlobal global;
        global.opcode = krZyrNet::kOpReadGlobal;
        global.name = "Box";
        global.flags = tZyrProgramGlobal::kFlagGeneration3;
        Bytes globalReply(tZyrProgramGlobal::kLength, 0);
        global.Pack(globalReply.data());
        device.SetReply(krZyrNet::kOpReadGlobal, globalReply);
        const krBasePortPropertyList& ports = *held->GetDMXPortList();
        for (size_t position = 0; position < ports.size(); ++position)
        {
            Bytes reply(krPortRecord::kMaxLength, 0);
            reply.resize(static_cast<size_t>(
                ports[position]->FillProgramPortPacket(static_cast<int>(position), reply.data())));
            reply[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
            device.SetReply(krZyrNet::kOpReadPort, static_cast<uint8_t>(position), 0, reply);
        }
        link.prepare = [](const Bytes&) { return true; };

        const size_t first = device.GetRequests().size();
        model->Read();
        link.Exchange(*model);
        EXPECT_EQ(model->GetOperation(), krZYR_OP_IDLE);
        const std::vector<Bytes> sent(device.GetRequests().begin() + static_cast<long>(first),
                                      device.GetRequests().end());
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const Bytes& request) {
            return request[krZyrNet::kOpcodeOffset] == krZyrNet::kOpReadPort &&
                   request[krPortRecord::kPort] == row.position;
        }));
        Bytes read(krPortRecord::kMaxLength, 0);
        Bytes expected(krPortRecord::kMaxLength, 0);
        read.resize(static_cast<size_t>(
            PortNamed(*model, row.port)->FillProgramPortPacket(row.position, read.data())));
        expected.resize(static_cast<size_t>(
            PortNamed(*held, row.port)->FillProgramPortPacket(row.position, expected.data())));
        EXPECT_EQ(read, expected);
    }
}
} // namespace
