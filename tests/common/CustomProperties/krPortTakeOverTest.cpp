/*
 * Checks how a node's ports merge layered channel values and write them into a take-over record,
 * and which layer a universe's values reach under a given output mode. SetChannel and TakeOverPort
 * write the layers, IsChanged merges them, and FillTakeOverPacket copies the merged result, so a
 * layer write shows in a record after IsChanged has run. MergeAndFill keeps that order for the
 * tests, while RecordChannel and ControlledCount decode the record. The last test makes the same
 * calls on a worker thread while the main thread writes the layers.
 */
#include "../KorvidObjects/UniverseTestSupport.h"
#include "../KorvidObjects/ZyrNodeTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krTakeOverPortValues.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using krTest::TestZyrNode;

// Stands for a clear mask bit in expected values. It lies outside the byte range 0 to 255, so it
// cannot be mistaken for a channel controlled at 0.
constexpr int kUncontrolled = -1;

// One SetChannel call. Layers 0, 1 and 2 belong to the primary, secondary and tertiary universe
// and layer 3 to the fixtures, while layer -1 writes the merged output directly. A value of -1
// releases the channel in that layer.
struct Step
{
    int channel;
    int value;
    int layer;
};

// What a record carries for channel c: its value, or kUncontrolled when its mask bit is clear
// (the value must then be 0).
int RecordChannel(const tZyrTakeOver& record, int c)
{
    // The mask packs eight channels into a byte, lowest bit first: channel 21 is bit 5 of mask
    // byte 2.
    const bool controlled = (record.data[tZyrTakeOver::kMask + c / 8] >> (c % 8)) & 1;
    const int value = record.data[tZyrTakeOver::kValues + c];
    if (!controlled)
    {
        // A non-fatal check, because gtest's ASSERT macros can only be used in functions that
        // return void.
        EXPECT_EQ(value, 0) << "uncontrolled channel " << c << " carries a value";
        return kUncontrolled;
    }
    return value;
}

int ControlledCount(const tZyrTakeOver& record)
{
    // Going through RecordChannel for the whole record also checks that no uncontrolled channel
    // carries a value.
    int count = 0;
    for (int c = 0; c < krBasePortProperty::kChannels; ++c)
        count += RecordChannel(record, c) == kUncontrolled ? 0 : 1;
    return count;
}

// Merges the layers and sends them, as the take-over worker does.
tZyrTakeOver MergeAndFill(krBasePortProperty& port)
{
    // Called for its side effect: it merges the layers into the output that FillTakeOverPacket
    // copies. Without it the record would show the result of the previous merge.
    port.IsChanged();
    tZyrTakeOver record;
    port.FillTakeOverPacket(&record);
    return record;
}

class krPortTakeOverTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        krTest::UniverseShow::SetUp();
        node = std::make_unique<TestZyrNode>();
        node->bidirectional.GetSettings().type = krPORT_TYPE_OUTPUT;
    }

    void TearDown() override
    {
        // The node goes before the show in which it was built, the reverse of SetUp.
        node.reset();
        krTest::UniverseShow::TearDown();
    }

    std::unique_ptr<TestZyrNode> node;
};

// Priority from high to low is layer 3, 0, 1, 2, so the layer number is not the rank. An invalid
// value is dropped and leaves the earlier one in force: 40 followed by 256 stays 40. A release
// with -1 uncovers the next layer that holds the channel.
TEST_F(krPortTakeOverTest, LayersMergeByPriority)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        // Channel 5 after the steps.
        int expected;
    };
    const Case cases[] = {
        {"nothing set", {}, kUncontrolled},
        {"fixtures win over the primary universe", {{5, 200, 0}, {5, 10, 3}}, 10},
        {"released fixtures uncover the primary", {{5, 200, 0}, {5, 10, 3}, {5, -1, 3}}, 200},
        {"primary wins over secondary", {{5, 7, 1}, {5, 5, 0}}, 5},
        {"secondary wins over tertiary", {{5, 9, 2}, {5, 7, 1}}, 7},
        {"tertiary alone, value 0, is still controlled", {{5, 0, 2}}, 0},
        {"released in its only layer", {{5, 200, 0}, {5, -1, 0}}, kUncontrolled},
        {"value 256 ignored", {{5, 40, 0}, {5, 256, 0}}, 40},
        {"value -2 ignored", {{5, 40, 0}, {5, -2, 0}}, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new node for each case, since the layers would keep the values of the case before.
        TestZyrNode fresh;
        krOutputPortProperty& port = fresh.output;
        for (const Step& step : c.steps)
            port.SetChannel(static_cast<unsigned short>(step.channel), step.value, step.layer);
        const tZyrTakeOver record = MergeAndFill(port);
        EXPECT_EQ(RecordChannel(record, 5), c.expected);
        // The count shows that the steps touched no channel other than 5.
        EXPECT_EQ(ControlledCount(record), c.expected == kUncontrolled ? 0 : 1);
    }
}

// A channel past 511 used to be able to reach into the next layer's mask.
TEST_F(krPortTakeOverTest, OutOfRangeChannelsAndLayersChangeNothing)
{
    // Channel 512 is the first past the end and 65535 the largest that an unsigned short can pass.
    // The last three steps use a valid channel with a layer above 3, a layer below -1 and a value
    // above 255.
    const Step steps[] = {
        {512, 9, 0}, {520, 9, 2}, {65535, 9, 3}, {5, 9, 4}, {5, 9, -2}, {5, 300, 1},
    };
    krOutputPortProperty& port = node->output;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(testing::Message() << step.channel << " / " << step.layer);
        port.SetChannel(static_cast<unsigned short>(step.channel), step.value, step.layer);
        EXPECT_FALSE(port.IsControlled());
        EXPECT_FALSE(port.IsChanged());
    }
}

// A change stays pending until FillTakeOverPacket takes it, so asking twice answers true twice.
// What counts is a difference in the merged values or mask: writing 10 over 10 reports nothing,
// while controlling channel 7 at 0 does, because its mask bit turns on.
TEST_F(krPortTakeOverTest, ChangeIsReportedOnceUntilSent)
{
    krOutputPortProperty& port = node->output;
    EXPECT_FALSE(port.IsControlled());
    EXPECT_FALSE(port.IsChanged());

    port.SetChannel(0, 10, 3);
    EXPECT_TRUE(port.IsControlled());
    EXPECT_TRUE(port.IsChanged());
    EXPECT_TRUE(port.IsChanged()) << "asking again before sending";
    MergeAndFill(port);
    EXPECT_FALSE(port.IsChanged());

    port.SetChannel(0, 10, 3);
    EXPECT_FALSE(port.IsChanged()) << "the same value again";
    port.SetChannel(0, 11, 3);
    EXPECT_TRUE(port.IsChanged());
    MergeAndFill(port);

    // Controlling a channel at 0 changes only the mask.
    port.SetChannel(7, 0, 2);
    EXPECT_TRUE(port.IsChanged());
    MergeAndFill(port);
    EXPECT_FALSE(port.IsChanged());

    // Channel 7 is still held in layer 2, so the port counts as controlled until that is released
    // too. IsControlled follows the layers at once, without a merge in between.
    port.SetChannel(0, -1, 3);
    EXPECT_TRUE(port.IsControlled());
    port.SetChannel(7, -1, 2);
    EXPECT_FALSE(port.IsControlled());
    EXPECT_TRUE(port.IsChanged()) << "the cleared mask is sent once";
    const tZyrTakeOver cleared = MergeAndFill(port);
    EXPECT_EQ(ControlledCount(cleared), 0);
    EXPECT_FALSE(port.IsChanged());
}

TEST_F(krPortTakeOverTest, DirectLayerWritesTheOutputUntilTheNextMerge)
{
    krOutputPortProperty& port = node->output;
    port.SetChannel(5, 42, -1);
    tZyrTakeOver record;
    // FillTakeOverPacket is called on its own here. MergeAndFill would merge first and wipe the
    // 42, since no layer holds channel 5.
    port.FillTakeOverPacket(&record);
    EXPECT_EQ(RecordChannel(record, 5), 42);
    EXPECT_FALSE(port.IsControlled());
    EXPECT_TRUE(port.IsChanged()) << "the merge clears what no layer holds";
    EXPECT_EQ(RecordChannel(MergeAndFill(port), 5), kUncontrolled);
}

TEST_F(krPortTakeOverTest, RecordCarriesValuesAndMaskAfterTheSendersBytes)
{
    struct Case
    {
        const char* name;
        krBasePortProperty* port;
        // False for the input port, which accepts layer values and reports the change but writes
        // no record, so its change stays pending.
        bool fills;
    };
    const Case cases[] = {
        {"bidirectional", &node->bidirectional, true},
        {"output", &node->output, true},
        {"input", &node->input, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.port->SetChannel(0, 0x11, 0);
        c.port->SetChannel(9, 0x22, 3);
        c.port->SetChannel(511, 0x33, 2);
        EXPECT_TRUE(c.port->IsChanged());
        tZyrTakeOver record;
        // A pattern other than 0 shows which bytes FillTakeOverPacket writes. Those before kValues
        // must still be 0xEE, and those from there on must be overwritten even where they become
        // 0.
        std::memset(record.data, 0xEE, sizeof(record.data));
        c.port->FillTakeOverPacket(&record);

        std::vector<uint8_t> expected(tZyrTakeOver::kLength, 0xEE);
        if (c.fills)
        {
            std::fill(expected.begin() + tZyrTakeOver::kValues, expected.end(), 0);
            expected[tZyrTakeOver::kValues + 0] = 0x11;
            expected[tZyrTakeOver::kValues + 9] = 0x22;
            expected[tZyrTakeOver::kValues + 511] = 0x33;
            // Channel 0 is bit 0 of mask byte 0, channel 9 is bit 1 of byte 1 (0x02), and channel
            // 511 is bit 7 of byte 63 (0x80).
            expected[tZyrTakeOver::kMask + 0] = 0x01;
            expected[tZyrTakeOver::kMask + 1] = 0x02;
            expected[tZyrTakeOver::kMask + 63] = 0x80;
        }
        EXPECT_EQ(std::vector<uint8_t>(record.data, record.data + tZyrTakeOver::kLength), expected);
        EXPECT_EQ(c.port->IsChanged(), !c.fills);
    }
}

// The take-over state of a universe: the listed source channels controlled at their values.
T_TakeOverPortValues UniverseValues(const krPortUniverse& universe,
                                    const std::vector<std::pair<int, int>>& controlled)
{
    // The channels are those of the universe, before an offset or a softpatch table moves them to
    // an output channel.
    T_TakeOverPortValues values;
    values.universeIndex = universe.index;
    values.universeType = universe.type;
    for (const auto& [channel, value] : controlled)
    {
        values.controlled[channel] = 1;
        values.values[channel] = static_cast<uint8_t>(value);
    }
    return values;
}

// The first three fill the universe slots of the ports in the mode cases, and kOther is in none of
// them.
const krPortUniverse kPrimary{1, krUNIVERSE_SACN};
const krPortUniverse kSecondary{2, krUNIVERSE_SACN};
const krPortUniverse kTertiary{3, krUNIVERSE_SACN};
const krPortUniverse kOther{9, krUNIVERSE_SACN};
// A held value that the universe must leave alone (or release, where it drives the channel).
constexpr int kHeld = 99;

// One row of kModeCases: a port is configured, given held layer values and then handed the state
// of one universe. Its merged record is compared with the expected channels.
struct ModeCase
{
    const char* name;
    int mode;
    int generation;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*setup)(krOutputSettings&);
    krPortUniverse fed;
    // Source channels the universe controls, with their values.
    std::vector<std::pair<int, int>> sources;
    // Set before the universe is handed over.
    std::vector<Step> held;
    // Output channels after it, with kUncontrolled for a clear mask bit.
    std::vector<std::pair<int, int>> expected;
    // Controlled channels in the whole record, held ones included. It catches outputs that a row
    // does not list: with offset 10, source 505 would land on 515, which is past the end and must
    // be dropped.
    int controlledCount;
    // Defaulted for the rows that keep three different universes. The last row sets it to
    // kPrimary, so that one universe sits in two slots.
    krPortUniverse secondary = kSecondary;
};

void NoSetup(krOutputSettings&)
{
}

// One case a row.
// clang-format off
const ModeCase kModeCases[] = {
    {"Single, primary", krOUTPUT_SINGLE, 2, NoSetup, kPrimary, {{5, 50}}, {{7, kHeld, 0}},
     {{5, 50}, {7, kUncontrolled}}, 1},
    {"Single ignores the secondary", krOUTPUT_SINGLE, 2, NoSetup, kSecondary, {{5, 50}},
     {{7, kHeld, 1}}, {{5, kUncontrolled}, {7, kHeld}}, 1},
    {"Priority, tertiary", krOUTPUT_PRIORITY, 3, NoSetup, kTertiary, {{5, 50}}, {},
     {{5, 50}}, 1},
    {"HTP, secondary", krOUTPUT_HTP, 3, NoSetup, kSecondary, {{5, 50}}, {}, {{5, 50}}, 1},
    {"LTP, primary", krOUTPUT_LTP, 1, NoSetup, kPrimary, {{0, 1}, {511, 2}}, {},
     {{0, 1}, {511, 2}}, 2},
    {"Dual Custom, primary offset", krOUTPUT_DUAL_CUSTOM, 1,
     [](krOutputSettings& o) { o.primaryOffset = 10; }, kPrimary, {{0, 60}, {5, 50}, {505, 7}},
     {{3, kHeld, 0}}, {{10, 60}, {15, 50}, {3, kHeld}, {5, kUncontrolled}}, 3},
    {"Dual Custom, secondary offset", krOUTPUT_DUAL_CUSTOM, 1,
     [](krOutputSettings& o) {
         // Both offsets are set to show that the secondary universe uses its own: source 5 lands
         // on 25, and 15, where the primary offset would put it, stays clear.
         o.primaryOffset = 10;
         o.secondaryOffset = 20;
     },
     kSecondary, {{5, 50}}, {}, {{25, 50}, {15, kUncontrolled}}, 1},
    {"Dual Custom, tertiary supplies nothing", krOUTPUT_DUAL_CUSTOM, 1, NoSetup, kTertiary,
     {{5, 50}}, {{3, kHeld, 2}}, {{5, kUncontrolled}, {3, kHeld}}, 1},
    {"Softpatch gen 3, primary table", krOUTPUT_SOFTPATCH, 3,
     [](krOutputSettings& o) { o.primaryTable[4] = 100; }, kPrimary, {{100, 50}}, {},
     {{4, 50}, {100, 50}}, 2},
    {"Softpatch gen 3, secondary table whatever the merge", krOUTPUT_SOFTPATCH, 3,
     [](krOutputSettings& o) {
         // Source 100 reaches output 4 although the merge entry for it is 0. Output 100 stays
         // clear, so the count is 1.
         o.secondaryTable[4] = 100;
         o.mergeTable[4] = 0;
     },
     kSecondary, {{100, 50}}, {}, {{4, 50}}, 1},
    {"Softpatch gen 3, tertiary only for Tertiary and HTP", krOUTPUT_SOFTPATCH, 3,
     [](krOutputSettings& o) {
         // The three outputs read tertiary source 100, which the universe does not control, so an
         // output that it drives is released. Outputs 4 and 6, with merge entries 2 and 3, lose
         // their held 99, while 8 with entry 0 keeps it.
         for (size_t c : {4, 6, 8})
             o.tertiaryTable[c] = 100;
         o.mergeTable[4] = 2;
         o.mergeTable[6] = 3;
         o.mergeTable[8] = 0;
     },
     kTertiary, {}, {{4, kHeld, 2}, {6, kHeld, 2}, {8, kHeld, 2}},
     {{4, kUncontrolled}, {6, kUncontrolled}, {8, kHeld}}, 1},
    {"Softpatch gen 3, a fixed value drives nothing", krOUTPUT_SOFTPATCH, 3,
     [](krOutputSettings& o) { o.primaryTable[4] = krSOFTPATCH_NONE + 7; }, kPrimary,
     {{4, 50}}, {{4, kHeld, 0}}, {{4, kHeld}}, 1},
    {"Softpatch gen 2, primary unless Secondary", krOUTPUT_SOFTPATCH, 2,
     [](krOutputSettings& o) { o.mergeTable[4] = 1; }, kPrimary, {{4, 50}, {5, 51}},
     {{4, kHeld, 0}}, {{4, kHeld}, {5, 51}}, 2},
    {"Softpatch gen 1, secondary unless Primary", krOUTPUT_SOFTPATCH, 1,
     [](krOutputSettings& o) {
         // Each output takes the same channel of the secondary universe, so the merge entry alone
         // decides: 4 and 6, with entries 1 and 2, follow the universe, while 5 with entry 0 keeps
         // its held 99.
         for (size_t c : {4, 5, 6})
             o.secondaryTable[c] = static_cast<int>(c);
         o.mergeTable[4] = 1;
         o.mergeTable[5] = 0;
         o.mergeTable[6] = 2;
     },
     kSecondary, {{4, 40}, {5, 50}, {6, 60}}, {{5, kHeld, 1}}, {{4, 40}, {5, kHeld}, {6, 60}},
     3},
    {"Softpatch gen 2, tertiary supplies nothing", krOUTPUT_SOFTPATCH, 2,
     [](krOutputSettings& o) {
         // On generation 3 this table and merge entry would let the tertiary universe drive output
         // 4. On generation 2 it stays clear.
         o.tertiaryTable[4] = 4;
         o.mergeTable[4] = 2;
     },
     kTertiary, {{4, 50}}, {}, {{4, kUncontrolled}}, 0},
    {"Disabled", krOUTPUT_DISABLED, 2, NoSetup, kPrimary, {{5, 50}}, {{4, kHeld, 0}},
     {{4, kHeld}, {5, kUncontrolled}}, 1},
    {"Out Zero", krOUTPUT_OUT_ZERO, 2, NoSetup, kPrimary, {{5, 50}}, {{4, kHeld, 0}},
     {{4, kHeld}, {5, kUncontrolled}}, 1},
    {"another universe", krOUTPUT_PRIORITY, 2, NoSetup, kOther, {{5, 50}}, {}, {{5, kUncontrolled}},
     0},
    {"a universe named twice feeds the first layer", krOUTPUT_PRIORITY, 2, NoSetup, kPrimary, {},
     {{5, kHeld, 1}, {5, 1, 0}}, {{5, kHeld}}, 1, kPrimary},
};
// clang-format on

// The ports under test, seen through the settings they share.
struct OutputPortView
{
    const char* name;
    krBasePortProperty* port;
    // These point into the port's own settings, so a view is valid for as long as its node lives.
    krOutputSettings* output;
    krPortUniverse* primary;
    krPortUniverse* secondary;
    krPortUniverse* tertiary;
};

// Lets one loop run a case on both ports, although their settings are of different types.
std::vector<OutputPortView> OutputPorts(TestZyrNode& node)
{
    krBidirectionalSettings& b = node.bidirectional.GetSettings();
    krOutputPortSettings& o = node.output.GetSettings();
    return {
        {"bidirectional", &node.bidirectional, &b.output, &b.primary, &b.secondary, &b.tertiary},
        {"output", &node.output, &o.output, &o.primary, &o.secondary, &o.tertiary},
    };
}

TEST_F(krPortTakeOverTest, OutputModesMapUniverseChannelsToTheirLayer)
{
    for (const ModeCase& c : kModeCases)
    {
        // Held values of an earlier case would count as controlled, so both ports start afresh.
        TestZyrNode fresh;
        fresh.bidirectional.GetSettings().type = krPORT_TYPE_OUTPUT;
        for (const OutputPortView& view : OutputPorts(fresh))
        {
            SCOPED_TRACE(testing::Message() << c.name << " / " << view.name);
            view.output->outputMode = c.mode;
            c.setup(*view.output);
            view.port->SetGeneration(c.generation);
            *view.primary = kPrimary;
            *view.secondary = c.secondary;
            *view.tertiary = kTertiary;
            for (const Step& step : c.held)
                view.port->SetChannel(static_cast<unsigned short>(step.channel), step.value,
                                      step.layer);

            const T_TakeOverPortValues values = UniverseValues(c.fed, c.sources);
            // Mode, tables, generation and universes have to be in place by now, because they
            // decide where the call puts the values. The held values come earlier so that the call
            // can release or keep them.
            view.port->TakeOverPort(&values);

            const tZyrTakeOver record = MergeAndFill(*view.port);
            for (const auto& [channel, value] : c.expected)
                EXPECT_EQ(RecordChannel(record, channel), value) << "channel " << channel;
            EXPECT_EQ(ControlledCount(record), c.controlledCount);
        }
    }
}

TEST_F(krPortTakeOverTest, BidirectionalPortIsTakenOverOnlyAsOutputOrVisionNet)
{
    struct Case
    {
        int type;
        bool allowed;
        bool takesOver;
    };
    const Case cases[] = {
        {krPORT_TYPE_OUTPUT, true, true},       {krPORT_TYPE_VISION_NET, true, true},
        {krPORT_TYPE_INPUT, true, false},       {krPORT_TYPE_SERIAL_LED, true, false},
        {krPORT_TYPE_DISABLED, true, false},    {krPORT_TYPE_OUTPUT, false, false},
        {krPORT_TYPE_VISION_NET, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", allowed " << c.allowed);
        TestZyrNode fresh;
        krBidirectionalPortProperty& port = fresh.bidirectional;
        // Init runs again on the node's own port so that the permission, its second-last argument,
        // can vary by case.
        port.Init(&fresh, "Port 1", wxPG_LABEL, 2, gxPROP_TELL_OWNER, c.allowed, 0);
        krBidirectionalSettings& s = port.GetSettings();
        s.type = c.type;
        // Vision.net follows the output mode and universes as they are.
        s.output.outputMode = krOUTPUT_SINGLE;
        // Mode and primary universe match the fed values in every case, so type and permission
        // alone decide the outcome.
        s.primary = kPrimary;
        EXPECT_EQ(port.CanTakeOver(), c.takesOver);

        const T_TakeOverPortValues values = UniverseValues(kPrimary, {{5, 50}});
        port.TakeOverPort(&values);
        EXPECT_EQ(port.IsControlled(), c.takesOver);
    }
}

TEST_F(krPortTakeOverTest, OutputPortWithoutPermissionIsNotTakenOver)
{
    TestZyrNode fresh;
    krOutputPortProperty& port = fresh.output;
    // Apart from the refused permission the port is ready to take the values: its mode is Single
    // and the fed universe is its primary.
    port.Init(&fresh, "Output 1", wxPG_LABEL, 2, gxPROP_TELL_OWNER, false, 1);
    port.GetSettings().output.outputMode = krOUTPUT_SINGLE;
    port.GetSettings().primary = kPrimary;
    const T_TakeOverPortValues values = UniverseValues(kPrimary, {{5, 50}});
    port.TakeOverPort(&values);
    EXPECT_FALSE(port.IsControlled());
}

// The layers used to be written on the user-interface thread while the take-over worker
// merged and copied them without a lock, so a record could carry a channel's mask bit without
// its value. Every record must show each channel either uncontrolled at 0 or controlled at the
// non-zero value the writer uses.
TEST_F(krPortTakeOverTest, RecordsStayWholeWhileLayersAreWritten)
{
    krOutputPortProperty& port = node->output;
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread worker([&] {
        tZyrTakeOver record;
        while (!done)
        {
            port.IsControlled();
            port.IsChanged();
            port.FillTakeOverPacket(&record);
            for (int c = 0; c < krBasePortProperty::kChannels; ++c)
            {
                // Decoded here instead of through RecordChannel, so that mismatches are counted
                // and judged once after the join.
                const bool controlled = (record.data[tZyrTakeOver::kMask + c / 8] >> (c % 8)) & 1;
                if (controlled != (record.data[tZyrTakeOver::kValues + c] != 0))
                    ++torn;
            }
        }
    });
    // Rounds 0 to 49 write the values 1 to 50, so a 0 in a record can only mean uncontrolled.
    // round % 4 steps through layers 0 to 3, and the pass with -1 empties the layer before the
    // next round fills another.
    for (int round = 0; round < 50; ++round)
        for (int value : {round % 255 + 1, -1})
            for (unsigned short c = 0; c < krBasePortProperty::kChannels; ++c)
                port.SetChannel(c, value, round % 4);
    // The flag must be set before the join, or the worker would loop forever. The join must come
    // before torn is judged and before the locals that the worker captured by reference go out of
    // scope.
    done = true;
    worker.join();
    EXPECT_EQ(torn, 0);
}
} // namespace
