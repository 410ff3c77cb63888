/*
 * Exercises undo and redo of port edits on a test node: settings come back, universe subscriptions
 * follow them, and snapshots are freed. An edit opens a step with AddNewUndoMark(), records the
 * snapshot from GetPropertyUndoStruct(), and only then changes the port, so the step holds the
 * state before the change. Undo() and Redo() then move that state in and out of the live settings,
 * which the tests watch through references from GetSettings(). The fixture shares one controller
 * among its nodes, and a node must be deleted while that controller still exists.
 */
#include "../KorvidObjects/ZyrNodeTestSupport.h"
#include "PortSettingsExpect.h"
#include "PortSubscriptions.h"
#include "PortTestSupport.h"

#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using krTest::Subscribed;
using krTest::TestZyrNode;

class krPortUndoTest : public krTest::PortShow
{
protected:
    void SetUp() override
    {
        PortShow::SetUp();
        // The expected numbers rely on this setting: "a3" is read below as Art-Net universe 2.
        g_ArtNetHex = false;
        g_StandardUniverseType = krUNIVERSE_SACN;
        node = std::make_unique<TestZyrNode>();
        node->SetUndoController(&undo);
    }

    void TearDown() override
    {
        // The node goes first, while the controller can still drop the records that point at its
        // ports; Clear() then discards what is left.
        node.reset();
        undo.Clear();
        PortShow::TearDown();
    }

    // One user action on the port, recorded as the grid records an edit: a new step holding
    // the port's snapshot, then the change.
    void Edit(gxProperty& port, const std::function<void()>& change)
    {
        undo.AddNewUndoMark();
        // The snapshot must be taken before change() runs, otherwise Undo() would restore the
        // edited state.
        undo.AddUndoProperty(&port, port.GetPropertyUndoStruct());
        change();
    }

    // Counts the records for one port over all steps of a list. Passing nullptr counts records
    // that have lost their port.
    size_t RecordsOf(const gxUndoList& steps, const gxProperty* property) const
    {
        size_t records = 0;
        for (const gxUndoProperyList& step : steps)
            for (const gxUndoProperyList::Record& record : step.GetRecords())
                records += record.property == property ? 1 : 0;
        return records;
    }

    // Declared before the node, so it is destroyed after it: the node keeps a pointer to this
    // controller.
    gxUndoController undo;
    std::unique_ptr<TestZyrNode> node;
};

TEST_F(krPortUndoTest, BidirectionalStepTakesBackTablesOffsetsAndFlexTogether)
{
    krBidirectionalPortProperty& port = node->bidirectional;
    krBidirectionalSettings& s = port.GetSettings();
    s.type = krPORT_TYPE_OUTPUT;
    s.output.outputMode = krOUTPUT_SOFTPATCH;
    port.SetUniverseValueFromString("s1", s.primary);
    port.SetUniverseValueFromString("s2", s.secondary);
    // A copy is needed because s refers to the live settings and changes with the edit.
    const krBidirectionalSettings before = s;

    // What one opening of the soft-patch editor may change, then a grid edit of its own.
    Edit(port, [&] {
        // Each table gets its own index and value, so a snapshot that swaps or skips a table shows
        // up in the comparison.
        s.output.primaryTable[0] = 7;
        s.output.secondaryTable[1] = 512 + 255;
        s.output.tertiaryTable[2] = 3;
        s.output.mergeTable[3] = krMERGE_HTP;
        s.output.primaryOffset = 10;
        s.output.secondaryOffset = 20;
        s.output.flexMode = 2;
        s.output.flexChannel = 9;
        // Set through the port rather than assigned, since this call also subscribes the node to
        // universe 9, as checked after the redo.
        port.SetUniverseValueFromString("s9", s.flex);
        s.alias = "Truss";
        s.unicastIp = "10.0.0.5";
        s.statusLedColour = *wxRED;
        port.SetRdmMode(2);
    });
    const krBidirectionalSettings edited = s;

    undo.Undo();
    krTest::ExpectSame(s, before);
    EXPECT_EQ(port.GetRdmMode(), 0);
    EXPECT_FALSE(Subscribed(node.get(), 9, krUNIVERSE_SACN));

    // The recorded snapshot predates the edit, so the state restored here must have been captured
    // during Undo().
    undo.Redo();
    krTest::ExpectSame(s, edited);
    EXPECT_EQ(port.GetRdmMode(), 2);
    EXPECT_TRUE(Subscribed(node.get(), 9, krUNIVERSE_SACN));
}

TEST_F(krPortUndoTest, OutputPortBackFromSingleIsSoftpatchedWithItsTables)
{
    krOutputPortProperty& port = node->output;
    krOutputPortSettings& s = port.GetSettings();
    s.output.outputMode = krOUTPUT_SOFTPATCH;
    s.output.primaryTable.fill(512 + 100);
    s.output.mergeTable.fill(krMERGE_SECONDARY);
    const krOutputPortSettings before = s;

    Edit(port, [&] {
        s.output.outputMode = krOUTPUT_SINGLE;
        s.output.primaryTable = krIdentitySoftpatch();
        s.output.mergeTable.fill(krMERGE_PRIMARY);
        // The generation is set on the port, not in its settings, yet it must come back with the
        // same step.
        port.SetGeneration(3);
    });
    undo.Undo();

    EXPECT_EQ(s.output.outputMode, krOUTPUT_SOFTPATCH);
    EXPECT_EQ(s.output.primaryTable, before.output.primaryTable);
    EXPECT_EQ(s.output.mergeTable, before.output.mergeTable);
    EXPECT_EQ(port.GetGeneration(), TestZyrNode::kGeneration);
}

TEST_F(krPortUndoTest, SoftpatchNameAndPendingUpdatesStayWhatTheyAre)
{
    krBidirectionalSettings& b = node->bidirectional.GetSettings();
    krOutputPortSettings& o = node->output.GetSettings();
    Edit(node->bidirectional, [&] {
        b.softpatchName = "Stage left";
        b.updatesPending = true;
    });
    Edit(node->output, [&] { o.softpatchName = "Stage right"; });

    // Steps come back newest first: the output edit, then the bidirectional one. Neither undo may
    // touch the names or the pending flag.
    undo.Undo();
    undo.Undo();

    EXPECT_EQ(b.softpatchName, "Stage left");
    EXPECT_TRUE(b.updatesPending);
    EXPECT_EQ(o.softpatchName, "Stage right");
}

TEST_F(krPortUndoTest, InputPortUniverseComesBackAndTheSubscriptionsFollow)
{
    krInputPortProperty& port = node->input;
    krInputPortSettings& s = port.GetSettings();
    s.inputMode = krINPUT_PORT_NORMAL;
    port.SetUniverseValueFromString("a3", s.universe);

    Edit(port, [&] { port.SetUniverseValueFromString("s7", s.universe); });
    // The port goes from Art-Net 2 to sACN 7 and back, so the undo has to drop one subscription
    // and renew the other.
    undo.Undo();

    EXPECT_TRUE(s.universe.Is(2, krUNIVERSE_ARTNET));
    EXPECT_TRUE(Subscribed(node.get(), 2, krUNIVERSE_ARTNET));
    EXPECT_FALSE(Subscribed(node.get(), 7, krUNIVERSE_SACN));

    undo.Redo();
    EXPECT_TRUE(s.universe.Is(7, krUNIVERSE_SACN));
    EXPECT_TRUE(Subscribed(node.get(), 7, krUNIVERSE_SACN));
    EXPECT_FALSE(Subscribed(node.get(), 2, krUNIVERSE_ARTNET));
}

TEST_F(krPortUndoTest, RestoreKeepsUniversesAnotherPortStillNames)
{
    krBidirectionalPortProperty& port = node->bidirectional;
    krBidirectionalSettings& s = port.GetSettings();
    port.SetUniverseValueFromString("s1", s.primary);
    node->output.SetUniverseValueFromString("s2", node->output.GetSettings().primary);

    Edit(port, [&] { port.SetUniverseValueFromString("s2", s.primary); });
    // The port returns from universe 2 to 1, but the output still names 2. Dropping the node from
    // 2 here would cut off the output.
    undo.Undo();

    EXPECT_TRUE(Subscribed(node.get(), 1, krUNIVERSE_SACN));
    EXPECT_TRUE(Subscribed(node.get(), 2, krUNIVERSE_SACN));
}

// For every port kind: a universe change undone, then the node deleted, leaves no universe
// holding the deleted node.
TEST_F(krPortUndoTest, UndoneUniverseChangeLeavesNoSubscriberBehindTheNode)
{
    using Change = std::function<void(TestZyrNode&)>;
    const std::vector<std::pair<const char*, Change>> kinds = {
        {"bidirectional",
         [](TestZyrNode& n) {
             n.bidirectional.SetUniverseValueFromString("s4", n.bidirectional.GetSettings().input);
         }},
        {"output",
         [](TestZyrNode& n) {
             n.output.SetUniverseValueFromString("s4", n.output.GetSettings().resend);
         }},
        {"input",
         [](TestZyrNode& n) {
             n.input.SetUniverseValueFromString("s4", n.input.GetSettings().universe);
         }},
    };
    for (const auto& [kind, change] : kinds)
    {
        SCOPED_TRACE(kind);
        // A node of its own, so it can be deleted inside the loop while the controller still holds
        // its step.
        auto edited = std::make_unique<TestZyrNode>();
        edited->SetUndoController(&undo);
        // Kept only for comparison, as it is still used after the node is gone.
        const void* address = edited.get();
        undo.AddNewUndoMark();
        // All three ports join one step though one changes, so restoring the unchanged ones must
        // not add or drop a universe.
        for (gxProperty* port : std::initializer_list<gxProperty*>{&edited->bidirectional,
                                                                   &edited->output, &edited->input})
            undo.AddUndoProperty(port, port->GetPropertyUndoStruct());
        change(*edited);
        ASSERT_EQ(UniversesHolding(address), 1u);

        undo.Undo();
        EXPECT_EQ(UniversesHolding(address), 0u);
        // Redo subscribes the node again, so the deletion below has a real subscription to remove.
        undo.Redo();
        EXPECT_EQ(UniversesHolding(address), 1u);

        edited.reset();
        EXPECT_EQ(UniversesHolding(address), 0u);
    }
}

// Steps beyond the thirtieth, and the steps of a deleted node, free their snapshots; the
// leak checker finds any that are not.
TEST_F(krPortUndoTest, DiscardedStepsAndDeletedPortsFreeTheirSnapshots)
{
    krBidirectionalSettings& s = node->bidirectional.GetSettings();
    // The 31st step exceeds the limit of 30 and pushes out the oldest, with its three snapshots.
    for (int step = 0; step < 31; ++step)
    {
        undo.AddNewUndoMark();
        for (gxProperty* port :
             std::initializer_list<gxProperty*>{&node->bidirectional, &node->output, &node->input})
            undo.AddUndoProperty(port, port->GetPropertyUndoStruct());
        s.output.primaryTable[0] = step;
    }
    ASSERT_EQ(undo.GetUndoList().size(), gxUndoController::kMaxSteps);
    // Moves one step to the redo list, so deleting the node has to clean both lists.
    undo.Undo();
    ASSERT_EQ(RecordsOf(undo.GetRedoList(), &node->output), 1u);

    node.reset();
    // Records must be removed, not merely have their port set to null. The steps themselves may
    // stay, but empty.
    EXPECT_EQ(RecordsOf(undo.GetUndoList(), nullptr), 0u);
    for (const gxUndoProperyList& step : undo.GetUndoList())
        EXPECT_TRUE(step.IsEmpty());
    for (const gxUndoProperyList& step : undo.GetRedoList())
        EXPECT_TRUE(step.IsEmpty());
}

TEST_F(krPortUndoTest, NullOrForeignSnapshotsAreIgnored)
{
    krBidirectionalSettings& s = node->bidirectional.GetSettings();
    s.alias = "Kept";
    gxProperty* ports[] = {&node->bidirectional, &node->output, &node->input};
    for (gxProperty* port : ports)
    {
        port->DeleteUndoProperty(nullptr);
        port->UndoProperty(nullptr);
    }
    // Snapshots travel as void*, so a port has to recognise its own kind at run time. This one was
    // never handed to the controller, so the input port that made it must delete it at the end.
    void* foreign = node->input.GetPropertyUndoStruct();
    node->bidirectional.UndoProperty(foreign);
    node->output.UndoProperty(foreign);
    node->input.DeleteUndoProperty(foreign);
    EXPECT_EQ(s.alias, "Kept");
}
} // namespace
