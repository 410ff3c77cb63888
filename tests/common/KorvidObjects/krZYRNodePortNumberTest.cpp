#include "ZyrNodeProgramTestSupport.h"
#include "TestSupport.h"

#include "CustomProperties/krInputPortProperty.h"
#include "CustomProperties/krOutputPortProperty.h"
#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxEvents.h"

#include <wx/propgrid/propgriddefs.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace programTest;

// Inputs without a packet port number ahead of outputs bound to numbers of their own, as the
// show-storage box has them: "Input 1" and "Input 2" at positions 0 and 1, "Output 1" (packet
// port 0) and "Output 2" (packet port 1) at positions 2 and 3.
class InputsFirstNode : public krZYRNode
{
public:
    InputsFirstNode()
    {
        for (size_t i = 0; i < inputs.size(); ++i)
        {
            inputs[i].Init(this, wxString::Format("Input %zu", i + 1), wxPG_LABEL, 2,
                           gxPROP_TELL_OWNER);
            AddProperty(&inputs[i]);
        }
        for (size_t i = 0; i < outputs.size(); ++i)
        {
            outputs[i].Init(this, wxString::Format("Output %zu", i + 1), wxPG_LABEL, 2,
                            gxPROP_TELL_OWNER, true, static_cast<int>(i));
            AddProperty(&outputs[i]);
        }
        FillPortList("");
        NodeGenerationProperty().SetValue(2);
    }

    krBasePortProperty* Port(size_t position) { return GetDMXPortList()->at(position); }

    std::array<krInputPortProperty, 2> inputs;
    std::array<krOutputPortProperty, 2> outputs;
};

// A model that numbers its ports itself by replacing the port fill alone: the port at position
// p goes out as p + 1.
class OneBasedNode : public InputsFirstNode
{
public:
    int FillProgramPortPacket(krBasePortProperty* port, int position, uint8_t* buffer) override
    {
        return position < 0 ? 0 : port->FillProgramPortPacket(position + 1, buffer);
    }
};

// A model that has nothing to send for "Input 2" and no soft-patch blocks for "Output 1".
class RefusingNode : public InputsFirstNode
{
public:
    int FillProgramPortPacket(krBasePortProperty* port, int position, uint8_t* buffer) override
    {
        if (port == &inputs[1])
            return 0;
        return InputsFirstNode::FillProgramPortPacket(port, position, buffer);
    }

    int FillProgramSoftpatchPacket(krBasePortProperty* port, int packetPortNr,
                                   uint8_t* packet) override
    {
        if (port == &outputs[0])
            return 0;
        return InputsFirstNode::FillProgramSoftpatchPacket(port, packetPortNr, packet);
    }
};

using krZYRNodePortNumberTest = krZYRNodeProgramTest;

// Queued ports used to go out under the port's stored number, so ports without one were never
// programmed while the run ended as done; and the soft-patch blocks followed the port at the
// position equal to the packet number, so the blocks of "Output 1" (packet port 0) were those
// of "Input 1", which has none. Each port now goes out under the number the model's port fill
// gives it, and its blocks are its own.
TEST_F(krZYRNodePortNumberTest, QueuedPortsGoOutUnderTheNumberTheModelGives)
{
    struct Row
    {
        const char* what;
        std::function<std::unique_ptr<InputsFirstNode>()> make;
        int generation;
        bool all;
        int queued;      // position of the queued port; -1: none
        int softPatched; // position of the soft-patched output; -1: none
        Heard heard;
    };
    const auto plain = [] { return std::make_unique<InputsFirstNode>(); };
    const auto oneBased = [] { return std::make_unique<OneBasedNode>(); };
    // The first port packet after the password goes out twice: its answer arrives in the
    // global step, which sends the port at the port index once more.
    const Row rows[] = {
        {"input without number: its position", plain, 2, false, 1, -1, {"90", "30 1", "30 1"}},
        {"output: its bound number", plain, 2, false, 2, -1, {"90", "30 0", "30 0"}},
        {"soft-patched output, generation 2: its blocks, then the port after it",
         plain,
         2,
         false,
         2,
         2,
         {"90", "30 0", "30 0", "32 0 0", "32 0 1", "32 0 2", "30 1"}},
        {"soft-patched output, generation 3",
         plain,
         3,
         false,
         3,
         3,
         {"90", "30 1", "30 1", "32 1 11", "32 1 12", "32 1 13", "32 1 14"}},
        {"every port of program-all",
         plain,
         2,
         true,
         -1,
         -1,
         {"90", "20", "30 0", "30 0", "30 1", "30 0", "30 1"}},
        {"own numbering: input", oneBased, 2, false, 0, -1, {"90", "30 1", "30 1"}},
        {"own numbering: soft-patched output",
         oneBased,
         2,
         false,
         2,
         2,
         {"90", "30 3", "30 3", "32 3 0", "32 3 1", "32 3 2", "30 4"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const std::unique_ptr<InputsFirstNode> programmed = row.make();
        const DialogGuard guard{*programmed};
        Connect(*programmed);
        SetGeneration(*programmed, row.generation);
        krOutputPortProperty* patched = nullptr;
        if (row.softPatched >= 0)
        {
            patched = &programmed->outputs[static_cast<size_t>(row.softPatched - 2)];
            krOutputSettings& output = patched->GetSettings().output;
            SoftPatch(output);
            for (size_t i = 0; i < output.primaryTable.size(); ++i)
                output.primaryTable[i] = static_cast<int>(output.primaryTable.size() - 1 - i);
        }
        if (row.queued >= 0)
            programmed->PropertyChanged(
                programmed->Port(static_cast<size_t>(row.queued))->GetName());
        const size_t first = device.GetRequests().size();
        ProgramAndExchange(*programmed, row.all);
        EXPECT_EQ(HeardSince(first), row.heard);
        EXPECT_EQ(programmed->GetOperation(), krZYR_OP_IDLE);
        EXPECT_FALSE(programmed->IsModified());
        EXPECT_TRUE(EntriesOf(*programmed).empty());

        for (size_t i = first; patched && i < device.GetRequests().size(); ++i)
        {
            const Bytes& block = RequestAt(i);
            if (block[krZyrNet::kOpcodeOffset] != krZyrNet::kOpProgramSoftpatch)
                continue;
            Bytes expected(krPortRecord::kSoftpatchLength, 0);
            ASSERT_TRUE(patched->SetSoftPatchPartInPacket(block[krPortRecord::kBlock],
                                                          expected.data(), row.generation));
            EXPECT_TRUE(std::equal(block.begin() + krPortRecord::kBlock, block.end(),
                                   expected.begin() + krPortRecord::kBlock))
                << "block " << int(block[krPortRecord::kBlock]);
        }
    }
}

// A queued port that the model gives nothing to send used to be dropped while the run ended as
// done, the node no longer modified. Now the rest of the queue goes out, the port stays queued
// and the node modified; the same for a soft-patched port whose blocks cannot be sent.
TEST_F(krZYRNodePortNumberTest, RunWithAnUnsentPortDoesNotEndAsDone)
{
    struct Row
    {
        const char* what;
        int queued; // position of the port queued before the name
        Heard heard;
    };
    const Row rows[] = {
        {"port packet", 1, {"90", "20", "30 0"}},
        {"soft-patch block", 2, {"90", "30 0", "30 0", "20", "30 0"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        RefusingNode programmed;
        const DialogGuard guard{programmed};
        Connect(programmed);
        SoftPatch(programmed.outputs[0].GetSettings().output);
        programmed.AddReference(&observer);
        const wxString unsent = programmed.Port(static_cast<size_t>(row.queued))->GetName();
        programmed.PropertyChanged(unsent);
        RenameInGrid(programmed, "Stage Right");
        krTest::PumpEvents();
        observer.events.clear();

        const size_t first = device.GetRequests().size();
        const std::string console = ProgramAndExchange(programmed, false);
        EXPECT_EQ(HeardSince(first), row.heard);
        EXPECT_NE(console.find("Port not programmed: " + unsent.ToStdString() + "\n"),
                  std::string::npos);
        EXPECT_EQ(programmed.GetOperation(), krZYR_OP_IDLE);
        EXPECT_TRUE(programmed.IsModified());
        EXPECT_EQ(EntriesOf(programmed), (std::vector<wxString>{unsent}));
        krTest::PumpEvents();
        EXPECT_EQ(observer.Count(gxEVT_OBJECT_STATUS_CHANGED), 1u);
        programmed.RemoveReference(&observer);
        programmed.ClearUpdatePropList();
    }
}
} // namespace
