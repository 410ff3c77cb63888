/*
 * Tests the texts that configure and display a node's ports. SetPortFromString parses a
 * comma-separated text into a port's settings, GetPortConfig writes such a text, and
 * GetValueString and its relatives build the display forms. Reader tests prepare a port with known
 * values, apply a text and compare a snapshot of the settings, then check that the universes named
 * in the settings are the ones that list the node as a subscriber. MoveUniverse keeps settings and
 * subscriptions in step, whereas plain assignment changes the settings alone, which the tests of
 * written texts rely on.
 */
#include "../KorvidObjects/ZyrNodeTestSupport.h"
#include "PortTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krUniverseHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{
using krTest::TestZyrNode;

// The number in a text is the index itself: "s12" is Sacn(12). ShowNet works the same way with
// "n3".
krPortUniverse Sacn(int index)
{
    return {index, krUNIVERSE_SACN};
}

// The index counts from 0 while the decimal text counts from 1, so "a1" and "1 Art-Net" both mean
// ArtNet(0). In hexadecimal the text is the index: "a10" is ArtNet(16).
krPortUniverse ArtNet(int index)
{
    return {index, krUNIVERSE_ARTNET};
}

krPortUniverse ShowNet(int index)
{
    return {index, krUNIVERSE_SHOWNET};
}

// No universe, which a text writes as "-". Rows also use it for a slot that a read has to clear.
const krPortUniverse kNone;

// Snapshots are compared as texts, so a failed comparison prints the whole state in one line.
wxString Describe(const krPortUniverse& universe)
{
    return wxString::Format("(%d,%d)", universe.index, universe.type);
}

// What the bidirectional port's texts read and write.
struct BidirectionalState
{
    int type;
    int inputMode;
    krPortUniverse input;
    int outputMode;
    krPortUniverse primary;
    krPortUniverse secondary;
    krPortUniverse tertiary;
    int rate;
    int group;
    bool rdmActive;

    // The snapshot is a copy, so one taken before a read keeps the old values when the read
    // changes the port.
    static BidirectionalState Of(krBidirectionalPortProperty& port)
    {
        const krBidirectionalSettings& s = port.GetSettings();
        // The values follow the order in which the members are declared. Swapping two ints, such
        // as rate and group, would still compile and make the tests compare the wrong things.
        return {s.type,      s.inputMode, s.input,       s.output.outputMode, s.primary,
                s.secondary, s.tertiary,  s.output.rate, s.visionNetGroup,    port.IsRdmActive()};
    }

    wxString Describe() const
    {
        // The leading :: is needed because inside the struct the plain name finds the member
        // function, which takes no universe.
        return wxString::Format("type %d, input %d %s, output %d %s %s %s, rate %d, group %d, "
                                "RDM active %d",
                                type, inputMode, ::Describe(input), outputMode, ::Describe(primary),
                                ::Describe(secondary), ::Describe(tertiary), rate, group,
                                rdmActive);
    }
};

// A smaller snapshot for the output port. Settings outside it, such as the resend universe, are
// not compared.
struct OutputState
{
    int outputMode;
    krPortUniverse primary;
    krPortUniverse secondary;
    krPortUniverse tertiary;
    int rate;

    static OutputState Of(krOutputPortProperty& port)
    {
        const krOutputPortSettings& s = port.GetSettings();
        return {s.output.outputMode, s.primary, s.secondary, s.tertiary, s.output.rate};
    }

    wxString Describe() const
    {
        return wxString::Format("output %d %s %s %s, rate %d", outputMode, ::Describe(primary),
                                ::Describe(secondary), ::Describe(tertiary), rate);
    }
};

struct InputState
{
    int inputMode;
    krPortUniverse universe;

    static InputState Of(krInputPortProperty& port)
    {
        const krInputPortSettings& s = port.GetSettings();
        return {s.inputMode, s.universe};
    }

    wxString Describe() const
    {
        return wxString::Format("input %d %s", inputMode, ::Describe(universe));
    }
};

// A show whose only named universe is "Stage" (sACN 5), with Art-Net numbers one-based
// decimal and sACN the standard type.
class krPortTextTest : public krTest::PortShow
{
protected:
    void SetUp() override
    {
        PortShow::SetUp();
        // Both globals change how texts are read or written, and some tests switch g_ArtNetHex, so
        // they are set again for each test.
        g_ArtNetHex = false;
        g_StandardUniverseType = krUNIVERSE_SACN;
        // The name makes the texts show "Stage" for sACN 5 and lets a reader find that universe by
        // name.
        AddUniverse(5, krUNIVERSE_SACN, "Stage");
        node = std::make_unique<TestZyrNode>();
    }

    void TearDown() override
    {
        // The node is deleted while the show still exists, so the universes it has to leave are
        // still there.
        node.reset();
        PortShow::TearDown();
    }

    // The (type, index) pairs of the show's universes that hold the node.
    std::set<std::pair<int, int>> UniversesHoldingNode()
    {
        // Reads the subscriptions from the side of the universes, the opposite direction to
        // UniversesNamed. A set cannot show a node that one universe lists twice.
        std::set<std::pair<int, int>> held;
        for (gxObjectWithProperties* item : *pool.GetPool())
            if (auto* universe = wxDynamicCast(item, krUniverse))
                for (gxObjectWithProperties* subscriber : *universe->GetSubscribers()->GetPool())
                    if (subscriber == node.get())
                        held.insert({universe->GetType(), universe->GetIndex()});
        return held;
    }

    // The (type, index) pairs that the node's ports name.
    std::set<std::pair<int, int>> UniversesNamed()
    {
        // Collects from the side of the ports. A slot without an index or a type names no universe
        // and is left out, and two slots with the same universe give one entry.
        std::set<std::pair<int, int>> named;
        for (krBasePortProperty* port :
             std::vector<krBasePortProperty*>{&node->bidirectional, &node->output, &node->input})
            for (const krPortUniverse* member : port->GetUniverseMembers())
                if (member->index != krUNIVERSE_NONE && member->type != krUNIVERSE_NONE)
                    named.insert({member->type, member->index});
        return named;
    }

    void ExpectSubscribedToNamedUniverses()
    {
        // The sets must match in both directions: a universe that is named but not subscribed
        // fails here, and so does one that is subscribed but no longer named.
        const std::set<std::pair<int, int>> named = UniversesNamed();
        EXPECT_EQ(UniversesHoldingNode(), named);
        // One subscription per universe, however many members name it.
        EXPECT_EQ(UniversesHolding(node.get()), named.size());
    }

    // Every member that the texts touch set to a value that no row produces.
    BidirectionalState PrepareBidirectional(int type)
    {
        // Rows share one node, so its slots may still name what the previous row read.
        // MoveUniverse subscribes to the new universe and gives up the old one, which a plain
        // assignment would leave subscribed.
        krBidirectionalPortProperty& port = node->bidirectional;
        krBidirectionalSettings& s = port.GetSettings();
        s.type = type;
        s.inputMode = krINPUT_MODE_BACKUP;
        s.output.outputMode = krOUTPUT_LTP;
        s.output.rate = 40;
        s.visionNetGroup = 42;
        port.MoveUniverse(s.input, Sacn(9));
        port.MoveUniverse(s.primary, Sacn(8));
        port.MoveUniverse(s.secondary, Sacn(7));
        port.MoveUniverse(s.tertiary, Sacn(6));
        // Turned on whatever the type, so that a read that ends in a type other than output has
        // something to switch off.
        port.SetRdmActive(true);
        return BidirectionalState::Of(port);
    }

    // The numbers 8, 7 and 6 tell the slots apart, so a universe that lands in the wrong slot or
    // is not cleared can be seen.
    OutputState PrepareOutput()
    {
        krOutputPortProperty& port = node->output;
        krOutputPortSettings& s = port.GetSettings();
        s.output.outputMode = krOUTPUT_LTP;
        s.output.rate = 40;
        port.MoveUniverse(s.primary, Sacn(8));
        port.MoveUniverse(s.secondary, Sacn(7));
        port.MoveUniverse(s.tertiary, Sacn(6));
        return OutputState::Of(port);
    }

    // Backup with sACN 9 is the state that a row expects back when its text is refused.
    InputState PrepareInput()
    {
        krInputPortProperty& port = node->input;
        port.GetSettings().inputMode = krINPUT_PORT_BACKUP;
        port.MoveUniverse(port.GetSettings().universe, Sacn(9));
        return InputState::Of(port);
    }

    // The bidirectional and the output port take the same output universes: a universe of the
    // show, by its name, then Art-Net and ShowNet.
    void NameOutputSources()
    {
        // Each source takes another path through the texts: "Stage" by name, "1 Art-Net" in
        // decimal or "00 Art-Net" in hexadecimal, and "3 Shownet" by number.
        const krPortUniverse sources[] = {Sacn(5), ArtNet(0), ShowNet(3)};
        krBidirectionalSettings& b = node->bidirectional.GetSettings();
        krOutputPortSettings& o = node->output.GetSettings();
        krPortUniverse* const bidirectional[] = {&b.primary, &b.secondary, &b.tertiary};
        krPortUniverse* const output[] = {&o.primary, &o.secondary, &o.tertiary};
        for (size_t i = 0; i < 3; ++i)
        {
            // MoveUniverse also subscribes the node, so these universes exist as objects of the
            // show while the texts are written and read.
            node->bidirectional.MoveUniverse(*bidirectional[i], sources[i]);
            node->output.MoveUniverse(*output[i], sources[i]);
        }
    }

    std::unique_ptr<TestZyrNode> node;
};

struct BidirectionalRow
{
    const char* text;
    // What the read changes; what it leaves is as the port was prepared.
    std::function<void(BidirectionalState&)> change;
    // The generation decides what a text may contain: Dual Custom is accepted on 1, and three
    // universes are accepted on 3.
    int generation = 3;
    bool serialLeds = true;
    bool artNetHex = false;
    // The type before the read. A refused text has to leave it in place, and a row such as "v"
    // starts from input so that the switch to Vision.net can be seen.
    int startType = krPORT_TYPE_VISION_NET;
};

// For texts that are refused as a whole, such as an empty one or "v,1,2,3". RDM must still read as
// inactive afterwards, because the start type is not output.
void Nothing(BidirectionalState&)
{
}

// Changes the type alone. Modes and universes stay as prepared, and so do the subscriptions.
void Disabled(BidirectionalState& s)
{
    s.type = krPORT_TYPE_DISABLED;
}

void OutputType(BidirectionalState& s)
{
    s.type = krPORT_TYPE_OUTPUT;
}

// For texts that leave the secondary and tertiary slots alone: after "o,s2" they are still sACN 7
// and 6.
std::function<void(BidirectionalState&)> Output(int mode, krPortUniverse primary)
{
    // Captured by copy, because the returned function runs after the parameters are gone.
    return [=](BidirectionalState& s) {
        s.type = krPORT_TYPE_OUTPUT;
        s.outputMode = mode;
        s.primary = primary;
    };
}

// For texts that write all three slots. One that the text does not name is cleared, so "o,h,s1,s2"
// expects kNone as tertiary instead of the prepared sACN 6.
std::function<void(BidirectionalState&)> Output(int mode, krPortUniverse primary,
                                                krPortUniverse secondary, krPortUniverse tertiary)
{
    return [=](BidirectionalState& s) {
        Output(mode, primary)(s);
        s.secondary = secondary;
        s.tertiary = tertiary;
    };
}

std::function<void(BidirectionalState&)> Input(int mode, krPortUniverse universe)
{
    return [=](BidirectionalState& s) {
        s.type = krPORT_TYPE_INPUT;
        s.inputMode = mode;
        s.input = universe;
    };
}

// The row for "v" alone passes the prepared group 42, as a text without a number leaves the group
// unchanged, whereas "v,x" sets it to 0.
std::function<void(BidirectionalState&)> VisionNet(int group)
{
    return [=](BidirectionalState& s) {
        s.type = krPORT_TYPE_VISION_NET;
        s.group = group;
    };
}

// Three universes need generation 3. Below that, a text of five items turns the output mode off
// and leaves type and universes alone, whether it starts with "o" or "x".
void OutputModeDisabledOnly(BidirectionalState& s)
{
    s.outputMode = krOUTPUT_DISABLED;
}

TEST_F(krPortTextTest, BidirectionalReaderFollowsTheItems)
{
    const auto serialLed = [](BidirectionalState& s) { s.type = krPORT_TYPE_SERIAL_LED; };
    const auto outZero = [](BidirectionalState& s) {
        // Out Zero keeps the prepared primary, sACN 8, but moves the rate from 40 to 30.
        Output(krOUTPUT_OUT_ZERO, Sacn(8))(s);
        s.rate = 30;
    };
    // The text writes the primary and secondary slots, while the tertiary stays the prepared sACN
    // 6.
    const auto serialLedArtNet = [](BidirectionalState& s) {
        s.type = krPORT_TYPE_SERIAL_LED;
        s.primary = ArtNet(0);
        s.secondary = ArtNet(1);
    };
    // clang-format off
    const BidirectionalRow rows[] = {
        {"-", Disabled},
        {"i", Input(krINPUT_MODE_BACKUP, Sacn(9))},
        {"O", OutputType},
        {"v", VisionNet(42), 3, true, false, krPORT_TYPE_INPUT},
        {"s", serialLed},
        {"s", Disabled, 3, false},
        {"12", Output(krOUTPUT_SINGLE, Sacn(12))},
        {"a1", Output(krOUTPUT_SINGLE, ArtNet(0))},
        {"n3", Output(krOUTPUT_SINGLE, ShowNet(3))},
        {"A1", Disabled},
        {"Stage", Disabled},
        {"5 sACN", Disabled},
        {"", Nothing},
        {" ", OutputType},
        {"i,s7", Input(krINPUT_MODE_NORMAL, Sacn(7))},
        {"i,b,Stage", Input(krINPUT_MODE_BACKUP, Sacn(5))},
        {"i,x,s7", Input(krINPUT_MODE_DISABLED, Sacn(7))},
        {"i,-", Input(krINPUT_MODE_NORMAL, kNone)},
        {"o,z", outZero},
        {"o,Z", outZero},
        {"o,s2", Output(krOUTPUT_SINGLE, Sacn(2))},
        {"o,-", Output(krOUTPUT_SINGLE, kNone)},
        // The port records cannot carry Art-Net 256: the universe is refused.
        {"o,a257", Output(krOUTPUT_SINGLE, Sacn(8))},
        {"o,h,s1,s2", Output(krOUTPUT_HTP, Sacn(1), Sacn(2), kNone)},
        {"o,H,s1,s2", Output(krOUTPUT_HTP, Sacn(1), Sacn(2), kNone)},
        {"o,x,s1", Output(krOUTPUT_DISABLED, Sacn(1), kNone, kNone)},
        {"o,sP,s1", Output(krOUTPUT_DISABLED, Sacn(1), kNone, kNone)},
        {"o,hh,s1", Output(krOUTPUT_DISABLED, Sacn(1), kNone, kNone)},
        {"o, sp, s1, s2, s3", Output(krOUTPUT_SOFTPATCH, Sacn(1), Sacn(2), Sacn(3))},
        {"o, sp, s1, s2, s3", OutputModeDisabledOnly, 2},
        {"o, sp, s1, s2, s3", OutputModeDisabledOnly, 1},
        {"x, sp, s1, s2, s3", OutputModeDisabledOnly, 2},
        {"x, sp, s1, s2, s3", Nothing},
        {"o,d,s1,s2", Output(krOUTPUT_DUAL_CUSTOM, Sacn(1), Sacn(2), kNone), 1},
        {"o,D,s1", Output(krOUTPUT_DUAL_CUSTOM, Sacn(1), kNone, kNone), 1},
        {"o,d,s1,s2", Output(krOUTPUT_DISABLED, Sacn(1), Sacn(2), kNone), 2},
        {"o,d,s1,s2", Output(krOUTPUT_DISABLED, Sacn(1), Sacn(2), kNone)},
        {"o,d,s1,s2,s3", Output(krOUTPUT_DISABLED, Sacn(1), Sacn(2), Sacn(3))},
        {"o,l,s1,s2,s3", Output(krOUTPUT_LTP, Sacn(1), Sacn(2), Sacn(3))},
        {"s,a1,a2", serialLedArtNet},
        {"s,a1,a2", Disabled, 3, false},
        {"v,12", VisionNet(12)},
        {"v, 12", VisionNet(12), 3, true, false, krPORT_TYPE_INPUT},
        {"v,-7x", VisionNet(-7)},
        {"v,x", VisionNet(0)},
        {"x,1", Disabled},
        {"v,1,2", Disabled},
        {"x,1,2,3", Nothing},
        {"v,1,2,3", Nothing},
        {"o,s,1,2,3,4", Nothing},
        {"a10", Output(krOUTPUT_SINGLE, ArtNet(16)), 3, true, true},
        {"a1A", Disabled, 3, true, true},
        {"o,a1A", Output(krOUTPUT_SINGLE, ArtNet(26)), 3, true, true},
        {"o,a1a", Output(krOUTPUT_SINGLE, ArtNet(26)), 3, true, true},
    };
    // clang-format on
    for (const BidirectionalRow& row : rows)
    {
        SCOPED_TRACE(wxString::Format("\"%s\" on generation %d", row.text, row.generation));
        // Set before the read, since it decides what the digits mean: "a10" is index 16 in
        // hexadecimal and index 9 in decimal.
        g_ArtNetHex = row.artNetHex;
        krBidirectionalPortProperty& port = node->bidirectional;
        port.SetGeneration(row.generation);
        port.SetSerialLEDs(row.serialLeds);
        // Replaces what the previous row left on the shared node. The row then turns this snapshot
        // into the expected state, so a member that the read should not touch is compared as well.
        BidirectionalState expected = PrepareBidirectional(row.startType);
        row.change(expected);
        // Only an output keeps its RDM state.
        expected.rdmActive = expected.type == krPORT_TYPE_OUTPUT;

        port.SetPortFromString(row.text);

        EXPECT_EQ(BidirectionalState::Of(port).Describe(), expected.Describe());
        // A replaced or cleared slot must have given up its subscription, and a refused text must
        // have kept the prepared ones.
        ExpectSubscribedToNamedUniverses();
    }
}

struct OutputRow
{
    const char* text;
    std::function<void(OutputState&)> change;
    // Generation 2 takes two universes. A third turns the mode off and leaves the slots alone, so
    // rows that read three universes ask for generation 3.
    int generation = 2;
};

// On the output port a second item is enough to rewrite all three slots: "z,s1" sets the primary
// and clears the secondary and tertiary. In rows, kNone marks such a cleared slot.
std::function<void(OutputState&)> Sources(int mode, krPortUniverse primary,
                                          krPortUniverse secondary, krPortUniverse tertiary)
{
    return [=](OutputState& s) {
        s.outputMode = mode;
        s.primary = primary;
        s.secondary = secondary;
        s.tertiary = tertiary;
    };
}

// For texts that leave the universes alone. With krOUTPUT_LTP, the prepared mode, it describes a
// text that changes nothing.
std::function<void(OutputState&)> ModeOnly(int mode)
{
    return [=](OutputState& s) { s.outputMode = mode; };
}

TEST_F(krPortTextTest, OutputReaderFollowsTheItems)
{
    // A lone item that is neither "-" nor "z" selects Single. "d" names no universe, so its row
    // passes sACN 8, the prepared primary, and only the mode changes.
    const auto single = [](krPortUniverse primary) {
        return [=](OutputState& s) {
            s.outputMode = krOUTPUT_SINGLE;
            s.primary = primary;
        };
    };
    // clang-format off
    const OutputRow rows[] = {
        {"-", ModeOnly(krOUTPUT_DISABLED)},
        {"Z", ModeOnly(krOUTPUT_OUT_ZERO)},
        {"z", ModeOnly(krOUTPUT_OUT_ZERO)},
        {"s5", single(Sacn(5))},
        {"Stage", single(Sacn(5))},
        {"d", single(Sacn(8))},
        {"p,s1,s2", Sources(krOUTPUT_PRIORITY, Sacn(1), Sacn(2), kNone)},
        {"sp,Stage", Sources(krOUTPUT_SOFTPATCH, Sacn(5), kNone, kNone)},
        {"SP,Stage", Sources(krOUTPUT_SOFTPATCH, Sacn(5), kNone, kNone)},
        {"Sp,Stage", Sources(krOUTPUT_DISABLED, Sacn(5), kNone, kNone)},
        {"z,s1", Sources(krOUTPUT_DISABLED, Sacn(1), kNone, kNone)},
        {"S,-", Sources(krOUTPUT_SINGLE, kNone, kNone, kNone)},
        {"l,a1,n2", Sources(krOUTPUT_LTP, ArtNet(0), ShowNet(2), kNone)},
        {"h,s1,s2,s3", ModeOnly(krOUTPUT_DISABLED)},
        {"h,s1,s2,s3", Sources(krOUTPUT_HTP, Sacn(1), Sacn(2), Sacn(3)), 3},
        {"d,s1,s2,s3", Sources(krOUTPUT_DISABLED, Sacn(1), Sacn(2), Sacn(3)), 3},
        {"d,s1", Sources(krOUTPUT_DUAL_CUSTOM, Sacn(1), kNone, kNone), 1},
        {"D,s1,s2", Sources(krOUTPUT_DUAL_CUSTOM, Sacn(1), Sacn(2), kNone), 1},
        {"d,s1", Sources(krOUTPUT_DISABLED, Sacn(1), kNone, kNone)},
        {"", ModeOnly(krOUTPUT_LTP)},
        {"h,s1,s2,s3,s4", ModeOnly(krOUTPUT_LTP), 3},
    };
    // clang-format on
    for (const OutputRow& row : rows)
    {
        SCOPED_TRACE(wxString::Format("\"%s\" on generation %d", row.text, row.generation));
        krOutputPortProperty& port = node->output;
        // The generation is set before the read because the same text can mean different things:
        // "d,s1" is Dual Custom on 1 and Disabled on 2.
        port.SetGeneration(row.generation);
        OutputState expected = PrepareOutput();
        row.change(expected);

        port.SetPortFromString(row.text);

        EXPECT_EQ(OutputState::Of(port).Describe(), expected.Describe());
        ExpectSubscribedToNamedUniverses();
    }
}

TEST_F(krPortTextTest, InputReaderFollowsTheItems)
{
    // The rows give the whole state instead of a change. The empty text and the one with three
    // items leave the prepared Backup and sACN 9, while "-" changes the mode alone. An unknown
    // mode such as "x" disables the port but still takes the universe.
    const struct
    {
        const char* text;
        InputState expected;
    } rows[] = {
        {"-", {krINPUT_PORT_DISABLED, Sacn(9)}},     {"s3", {krINPUT_PORT_NORMAL, Sacn(3)}},
        {"Stage", {krINPUT_PORT_NORMAL, Sacn(5)}},   {"b,a2", {krINPUT_PORT_BACKUP, ArtNet(1)}},
        {"B,-", {krINPUT_PORT_BACKUP, kNone}},       {"N,Stage", {krINPUT_PORT_NORMAL, Sacn(5)}},
        {"x,s3", {krINPUT_PORT_DISABLED, Sacn(3)}},  {"bb,s3", {krINPUT_PORT_DISABLED, Sacn(3)}},
        {"n,s3,s4", {krINPUT_PORT_BACKUP, Sacn(9)}}, {"", {krINPUT_PORT_BACKUP, Sacn(9)}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(wxString::Format("\"%s\"", row.text));
        // Called for its effect on the port. The snapshot it returns is not needed, since the rows
        // hold complete states.
        PrepareInput();

        node->input.SetPortFromString(row.text);

        EXPECT_EQ(InputState::Of(node->input).Describe(), row.expected.Describe());
        ExpectSubscribedToNamedUniverses();
    }
}

// The primary, secondary, tertiary and resend universe of a port's settings, set without
// subscribing.
template <class Settings>
void SetOutputUniverses(Settings& s, const krPortUniverse (&universes)[3],
                        const krPortUniverse& resend)
{
    // One template serves both settings types because they name these four members alike. The
    // array reference accepts exactly three universes, so a shorter array does not compile.
    s.primary = universes[0];
    s.secondary = universes[1];
    s.tertiary = universes[2];
    s.resend = resend;
}

// The display texts read the members only. They are set here without subscribing, which would
// add the universes to the show as objects named with their texts: the show holds no
// universe object but "Stage".
TEST_F(krPortTextTest, BidirectionalTextsAreWritten)
{
    const struct
    {
        int generation;
        int type;
        // The input mode of an input, else the output mode.
        int mode;
        // The input universe of an input, else the primary, secondary and tertiary universe.
        krPortUniverse universes[3];
        // Shown on generation 3 but not on 2, and not for Out Zero or Disabled, although those
        // rows set one. The flag below adds "Backup" after it.
        krPortUniverse resend;
        bool redundantBackup;
        bool artNetHex;
        // The two forms differ in more than the separator. On generation 3 the config writes "-"
        // for an empty tertiary in both Priority and HTP, while the display text of Priority
        // leaves it out.
        const char* config;
        const char* value;
    } rows[] = {
        // clang-format off
        {2, krPORT_TYPE_DISABLED, 0, {}, kNone, false, false, "-", "Disabled"},
        {2, krPORT_TYPE_INPUT, krINPUT_MODE_BACKUP, {ShowNet(3)}, kNone, false, false,
         "i,b,3 Shownet", "Input | Backup | 3 Shownet"},
        {2, krPORT_TYPE_INPUT, krINPUT_MODE_NORMAL, {Sacn(5)}, kNone, false, false,
         "i,n,Stage", "Input | Normal | Stage"},
        {2, krPORT_TYPE_INPUT, krINPUT_MODE_DISABLED, {ShowNet(3)}, kNone, false, false,
         "i,-", "Input | Disabled"},
        {3, krPORT_TYPE_OUTPUT, krOUTPUT_PRIORITY, {Sacn(5), Sacn(6)}, kNone, false, false,
         "o,p,Stage,6 sACN,-", "Output | Priority | Stage | 6 sACN"},
        {3, krPORT_TYPE_OUTPUT, krOUTPUT_HTP, {Sacn(5), Sacn(6)}, kNone, false, false,
         "o,h,Stage,6 sACN,-", "Output | HTP | Stage | 6 sACN | -"},
        {2, krPORT_TYPE_OUTPUT, krOUTPUT_HTP, {Sacn(5), Sacn(6)}, kNone, false, false,
         "o,h,Stage,6 sACN", "Output | HTP | Stage | 6 sACN"},
        {3, krPORT_TYPE_OUTPUT, krOUTPUT_SOFTPATCH, {Sacn(1), Sacn(2), Sacn(3)}, kNone, false,
         false, "o,sp,1 sACN,2 sACN,3 sACN", "Output | Softpatch | 1 sACN | 2 sACN | 3 sACN"},
        {1, krPORT_TYPE_OUTPUT, krOUTPUT_DUAL_CUSTOM, {Sacn(1), Sacn(2)}, kNone, false, false,
         "o,d,1 sACN,2 sACN", "Output | Dual Custom | 1 sACN | 2 sACN"},
        {2, krPORT_TYPE_OUTPUT, krOUTPUT_SINGLE, {ArtNet(0)}, kNone, false, false,
         "o,s,1 Art-Net", "Output | Single | 1 Art-Net"},
        {2, krPORT_TYPE_OUTPUT, krOUTPUT_SINGLE, {ArtNet(0)}, kNone, false, true,
         "o,s,00 Art-Net", "Output | Single | 00 Art-Net"},
        {3, krPORT_TYPE_OUTPUT, krOUTPUT_SINGLE, {Sacn(1)}, Sacn(9), true, false,
         "o,s,1 sACN", "Output | Single | 1 sACN | Resend as 9 sACN Backup"},
        {2, krPORT_TYPE_OUTPUT, krOUTPUT_SINGLE, {Sacn(1)}, Sacn(9), false, false,
         "o,s,1 sACN", "Output | Single | 1 sACN"},
        {3, krPORT_TYPE_OUTPUT, krOUTPUT_OUT_ZERO, {Sacn(1)}, Sacn(9), true, false,
         "o,z", "Output | Out Zero"},
        {3, krPORT_TYPE_OUTPUT, krOUTPUT_DISABLED, {Sacn(1)}, Sacn(9), true, false,
         "o,-", "Output | Disabled"},
        {2, krPORT_TYPE_VISION_NET, 0, {}, kNone, false, false, "v, 12", "Vision.net | 12"},
        {2, krPORT_TYPE_SERIAL_LED, 0, {Sacn(1), Sacn(2)}, kNone, false, false,
         "s", "Serial LED"},
        // clang-format on
    };
    krBidirectionalPortProperty& port = node->bidirectional;
    krBidirectionalSettings& s = port.GetSettings();
    // Shown in the Vision.net row. The disabled and Serial LED rows show neither a group nor a
    // universe.
    s.visionNetGroup = 12;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.config);
        port.SetGeneration(row.generation);
        g_ArtNetHex = row.artNetHex;
        s.type = row.type;
        // The mode goes into both mode members, and the first universe into both the input and the
        // primary slot. The type decides which of them the texts use, so the row does not need
        // separate columns.
        s.inputMode = row.mode;
        s.input = row.universes[0];
        s.output.outputMode = row.mode;
        SetOutputUniverses(s, row.universes, row.resend);
        s.redundantBackup = row.redundantBackup;

        EXPECT_EQ(port.GetPortConfig(), row.config);
        EXPECT_EQ(port.GetValueString(nullptr), row.value);
    }
}

TEST_F(krPortTextTest, OutputPortTextsAreWritten)
{
    // Unlike on the bidirectional port, the display text of Priority keeps the "-" of an empty
    // tertiary on generation 3.
    const struct
    {
        int generation;
        int mode;
        krPortUniverse universes[3];
        krPortUniverse resend;
        const char* config;
        const char* value;
    } rows[] = {
        // clang-format off
        {2, krOUTPUT_HTP, {Sacn(1), Sacn(2)}, kNone, "h,1 sACN,2 sACN", "HTP | 1 sACN | 2 sACN"},
        {3, krOUTPUT_PRIORITY, {Sacn(1), Sacn(2)}, Sacn(9),
         "p,1 sACN,2 sACN,-", "Priority | 1 sACN | 2 sACN | - | Resend as 9 sACN"},
        {2, krOUTPUT_SINGLE, {Sacn(5)}, Sacn(9), "s,Stage", "Single | Stage"},
        {1, krOUTPUT_DUAL_CUSTOM, {Sacn(1), Sacn(2)}, kNone,
         "d,1 sACN,2 sACN", "Dual Custom | 1 sACN | 2 sACN"},
        {3, krOUTPUT_LTP, {Sacn(1), Sacn(2), Sacn(3)}, kNone,
         "l,1 sACN,2 sACN,3 sACN", "LTP | 1 sACN | 2 sACN | 3 sACN"},
        {3, krOUTPUT_OUT_ZERO, {Sacn(1)}, Sacn(9), "z", "Out Zero"},
        {3, krOUTPUT_DISABLED, {Sacn(1)}, Sacn(9), "-", "Disabled"},
        // clang-format on
    };
    krOutputPortProperty& port = node->output;
    krOutputPortSettings& s = port.GetSettings();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.config);
        // Generation 2 writes neither the tertiary slot nor the resend part, even where a resend
        // universe is set.
        port.SetGeneration(row.generation);
        s.output.outputMode = row.mode;
        SetOutputUniverses(s, row.universes, row.resend);

        EXPECT_EQ(port.GetPortConfig(), row.config);
        EXPECT_EQ(port.GetValueString(nullptr), row.value);
    }
}

TEST_F(krPortTextTest, InputPortTextsAreWritten)
{
    // An enabled port without a universe shows "-" in its place. A disabled port hides the
    // universe that it still holds.
    const struct
    {
        int mode;
        krPortUniverse universe;
        const char* config;
        const char* value;
    } rows[] = {
        {krINPUT_PORT_NORMAL, kNone, "n,-", "Normal | -"},
        {krINPUT_PORT_BACKUP, Sacn(5), "b,Stage", "Backup | Stage"},
        {krINPUT_PORT_BACKUP, ArtNet(1), "b,2 Art-Net", "Backup | 2 Art-Net"},
        {krINPUT_PORT_DISABLED, Sacn(5), "-", "Disabled"},
    };
    krInputPortProperty& port = node->input;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.config);
        port.GetSettings().inputMode = row.mode;
        port.GetSettings().universe = row.universe;

        EXPECT_EQ(port.GetPortConfig(), row.config);
        EXPECT_EQ(port.GetValueString(nullptr), row.value);
    }
}

// Universes set without subscribing, as for the written texts.
TEST_F(krPortTextTest, ExtendedAndColumnTexts)
{
    // The forms differ in how they show a named universe: the extended text adds the number, as in
    // "Stage (5 sACN)", while the column and value texts give the name alone. For sACN 1 and 2,
    // which have no object in the show, all of them give the number.
    krOutputPortProperty& output = node->output;
    krOutputPortSettings& o = output.GetSettings();
    o.output.outputMode = krOUTPUT_HTP;
    o.primary = Sacn(1);
    o.secondary = Sacn(2);
    EXPECT_EQ(output.GetExtendedValueString(nullptr), "HTP | 1 sACN | 2 sACN");
    EXPECT_EQ(output.GetColumnString(), "HTP | 1 sACN | 2 sACN");

    o.primary = Sacn(5);
    EXPECT_EQ(output.GetExtendedValueString(nullptr), "HTP | Stage (5 sACN) | 2 sACN");
    EXPECT_EQ(output.GetColumnString(), "HTP | Stage | 2 sACN");

    // Generation 3 brings the tertiary slot and the resend part into the text, so the empty
    // tertiary now appears as "-".
    output.SetGeneration(3);
    o.resend = Sacn(5);
    EXPECT_EQ(output.GetExtendedValueString(nullptr),
              "HTP | Stage (5 sACN) | 2 sACN | - | Resend as Stage (5 sACN)");
    EXPECT_EQ(output.GetValueString(nullptr), "HTP | Stage | 2 sACN | - | Resend as Stage");

    krBidirectionalPortProperty& bidirectional = node->bidirectional;
    krBidirectionalSettings& b = bidirectional.GetSettings();
    b.type = krPORT_TYPE_OUTPUT;
    b.output.outputMode = krOUTPUT_SINGLE;
    b.primary = Sacn(5);
    // The extended text of the bidirectional port gives the name without the number, and its
    // column text is empty.
    EXPECT_EQ(bidirectional.GetExtendedValueString(nullptr), "Output | Single | Stage");
    EXPECT_EQ(bidirectional.GetColumnString(), "");
}

// Universes set without subscribing, as for the written texts.
TEST_F(krPortTextTest, ShortUniverseCodeOfThePrimaryUniverse)
{
    // An Art-Net index is split by 16: 18 is 1 * 16 + 2, hence "1-2", and 255 is 15 * 16 + 15,
    // hence "15-15". The other kinds show the plain index, and an empty slot gives "-1".
    const struct
    {
        krPortUniverse primary;
        const char* code;
    } rows[] = {
        {ArtNet(18), "1-2"}, {ArtNet(255), "15-15"}, {ArtNet(5), "0-5"},
        {Sacn(12), "12"},    {ShowNet(3), "3"},      {kNone, "-1"},
    };
    krBidirectionalPortProperty& port = node->bidirectional;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.code);
        port.GetSettings().primary = row.primary;
        EXPECT_EQ(port.GetShortUniverseName(), row.code);
    }
    // The output and input ports answer with an empty text whatever they hold here.
    EXPECT_EQ(node->output.GetShortUniverseName(), "");
    EXPECT_EQ(node->input.GetShortUniverseName(), "");
}

// Every output mode and generation with the universes a text can show: a named one, Art-Net
// and ShowNet. Dual Custom exists on generation 1 only.
struct OutputCase
{
    int generation;
    int mode;
};

std::vector<OutputCase> OutputCases()
{
    std::vector<OutputCase> cases;
    // The inner loop counts through the mode values, so it relies on krOUTPUT_DISABLED being the
    // lowest and krOUTPUT_SOFTPATCH the highest. A mode outside that range would not be covered.
    for (int generation = 1; generation <= 3; ++generation)
        for (int mode = krOUTPUT_DISABLED; mode <= krOUTPUT_SOFTPATCH; ++mode)
            if (mode != krOUTPUT_DUAL_CUSTOM || generation == 1)
                cases.push_back({generation, mode});
    return cases;
}

TEST_F(krPortTextTest, BidirectionalTextIsTheInputOrOutputPortsTextAfterTheKind)
{
    krBidirectionalPortProperty& bidirectional = node->bidirectional;
    krBidirectionalSettings& b = bidirectional.GetSettings();
    krOutputPortProperty& output = node->output;
    krOutputPortSettings& o = output.GetSettings();
    // The texts are compared in full after the prefix, so both ports have to hold the same
    // universes, and below also the same input universe.
    NameOutputSources();
    bidirectional.MoveUniverse(b.input, ArtNet(7));
    node->input.MoveUniverse(node->input.GetSettings().universe, ArtNet(7));
    for (bool hex : {false, true})
    {
        g_ArtNetHex = hex;
        b.type = krPORT_TYPE_OUTPUT;
        for (const OutputCase& c : OutputCases())
        {
            SCOPED_TRACE(
                wxString::Format("generation %d, mode %d, hex %d", c.generation, c.mode, hex));
            // Both ports need the same generation, since it decides whether the tertiary slot is
            // written.
            bidirectional.SetGeneration(c.generation);
            output.SetGeneration(c.generation);
            b.output.outputMode = c.mode;
            o.output.outputMode = c.mode;
            EXPECT_EQ(bidirectional.GetPortConfig(), "o," + output.GetPortConfig());
        }
        b.type = krPORT_TYPE_INPUT;
        for (int mode : {krINPUT_MODE_DISABLED, krINPUT_MODE_NORMAL, krINPUT_MODE_BACKUP})
        {
            SCOPED_TRACE(wxString::Format("input mode %d", mode));
            b.inputMode = mode;
            // The input port's mode values lie one below those of the bidirectional port, so
            // Disabled, Normal and Backup are converted by subtracting 1.
            node->input.GetSettings().inputMode = mode - 1;
            EXPECT_EQ(bidirectional.GetPortConfig(), "i," + node->input.GetPortConfig());
        }
    }
}

// A second node of the same model in the same show reads the texts back.
class krPortTextRoundTripTest : public krPortTextTest
{
protected:
    void SetUp() override
    {
        krPortTextTest::SetUp();
        // Built after the base class has set up the show, and for the same reason released before
        // the base class takes it down.
        reader = std::make_unique<TestZyrNode>();
    }

    void TearDown() override
    {
        reader.reset();
        krPortTextTest::TearDown();
    }

    // The port is written, the text read into the reader's port of that kind, and the reader
    // writes and shows the same.
    void ExpectReadBack(krBasePortProperty& written, krBasePortProperty& read)
    {
        const wxString text = written.GetPortConfig();
        SCOPED_TRACE(text);
        // The generation has to match before the read. A bidirectional text with three universes,
        // written on generation 3, would turn the output mode off on generation 2.
        read.SetGeneration(written.GetGeneration());
        read.SetPortFromString(text);
        // Comparing texts covers what they show. Members that a text leaves out, such as the
        // universes of an Out Zero output, may differ between the two nodes.
        EXPECT_EQ(read.GetPortConfig(), text);
        EXPECT_EQ(read.GetValueString(nullptr), written.GetValueString(nullptr));
    }

    std::unique_ptr<TestZyrNode> reader;
};

TEST_F(krPortTextRoundTripTest, ReadingAWrittenTextBackRestoresWhatItShows)
{
    krBidirectionalPortProperty& bidirectional = node->bidirectional;
    krBidirectionalSettings& b = bidirectional.GetSettings();
    krOutputPortProperty& output = node->output;
    krOutputPortSettings& o = output.GetSettings();
    krInputPortProperty& input = node->input;
    krInputPortSettings& i = input.GetSettings();
    NameOutputSources();
    bidirectional.MoveUniverse(b.input, ShowNet(3));
    input.MoveUniverse(i.universe, Sacn(5));
    // A port without serial LEDs reads "s" as Disabled, so the reader needs them for the Serial
    // LED text to come back.
    reader->bidirectional.SetSerialLEDs(true);
    bidirectional.SetSerialLEDs(true);
    for (bool hex : {false, true})
    {
        g_ArtNetHex = hex;
        SCOPED_TRACE(hex ? "hexadecimal Art-Net" : "decimal Art-Net");
        for (const OutputCase& c : OutputCases())
        {
            SCOPED_TRACE(wxString::Format("generation %d, mode %d", c.generation, c.mode));
            output.SetGeneration(c.generation);
            o.output.outputMode = c.mode;
            // The reader keeps its state from case to case, so a read also has to replace what the
            // previous text left there.
            ExpectReadBack(output, reader->output);
            // "o,-" reads as a Single without a primary universe.
            if (c.mode == krOUTPUT_DISABLED)
                continue;
            bidirectional.SetGeneration(c.generation);
            b.type = krPORT_TYPE_OUTPUT;
            b.output.outputMode = c.mode;
            ExpectReadBack(bidirectional, reader->bidirectional);
        }
        // Disabled can take part here, because the input port writes it as "-" alone and reads
        // that back as Disabled.
        for (int mode : {krINPUT_PORT_DISABLED, krINPUT_PORT_NORMAL, krINPUT_PORT_BACKUP})
        {
            i.inputMode = mode;
            ExpectReadBack(input, reader->input);
        }
        // "i,-" reads as Normal without an input universe.
        for (int mode : {krINPUT_MODE_NORMAL, krINPUT_MODE_BACKUP})
        {
            b.type = krPORT_TYPE_INPUT;
            b.inputMode = mode;
            ExpectReadBack(bidirectional, reader->bidirectional);
        }
        // Written as "v, 12", with a space after the comma that the reader has to accept.
        b.visionNetGroup = 12;
        for (int type : {krPORT_TYPE_DISABLED, krPORT_TYPE_VISION_NET, krPORT_TYPE_SERIAL_LED})
        {
            b.type = type;
            ExpectReadBack(bidirectional, reader->bidirectional);
        }
    }
}

// What a sequence of reads leaves: the node subscribed to exactly the universes its ports
// name, and no universe holding it once it is deleted. A universe that a shorter text cleared
// used to keep the node among its subscribers, so it held the deleted node's address.
TEST_F(krPortTextTest, SubscriptionsFollowTheUniversesTheTextsName)
{
    struct Step
    {
        // Picks the port: b for the bidirectional port, o for the output port, and i for the input
        // port.
        char port;
        const char* text;
    };
    // Steps build on the ones before. In the third sequence the output port gives up sACN 1 for 3
    // while the bidirectional port still names 1, so the node must stay subscribed to it.
    const std::vector<std::vector<Step>> sequences = {
        {{'b', "o,h,s1,s2"}, {'b', "o,x,s4"}},
        {{'b', "o,p,s1,s2,s3"}, {'b', "o,s,s2"}, {'b', "i,s2"}, {'b', "-"}, {'b', "i,-"}},
        {{'o', "p,s1,s2"}, {'b', "o,s,s1"}, {'o', "h,s3"}, {'b', "o,s,s2"}, {'o', "s5"}},
        {{'o', "sp,s1,s2,s3"}, {'o', "z"}, {'o', "h,s1"}, {'o', "-"}, {'o', "Stage"}},
        {{'i', "n,s1"}, {'b', "i,s1"}, {'i', "b,s2"}, {'b', "i,x,-"}, {'i', "-"}},
        {{'b', "s,s1,s2,s3"}, {'b', "12"}, {'b', "o,d,s7,s8"}, {'o', "d,s8"}, {'b', "o,-"}},
    };
    for (const std::vector<Step>& sequence : sequences)
    {
        // Set again for each sequence, because the one before ended by replacing the node. Reading
        // three universes needs generation 3.
        node->bidirectional.SetGeneration(3);
        node->bidirectional.SetSerialLEDs(true);
        node->output.SetGeneration(3);
        for (const Step& step : sequence)
        {
            SCOPED_TRACE(wxString::Format("%c \"%s\"", step.port, step.text));
            krBasePortProperty* port = &node->input;
            if (step.port == 'b')
                port = &node->bidirectional;
            else if (step.port == 'o')
                port = &node->output;
            port->SetPortFromString(step.text);
            // Checked after each step, since a later text could hide a leftover subscription by
            // naming the same universe again.
            ExpectSubscribedToNamedUniverses();
        }
        // A bare address is enough to look for the node among the subscribers once it is gone.
        const void* address = node.get();
        // The new node is built before the assignment deletes the old one. Both exist for a
        // moment, so their addresses differ, and a match below can only mean the deleted node.
        node = std::make_unique<TestZyrNode>();
        EXPECT_EQ(UniversesHolding(address), 0u);
    }
}

TEST_F(krPortTextTest, ShorterTextLeavesOnlyTheUniverseItNames)
{
    // The first text subscribes to sACN 1 and 2. The second names 4 alone, which replaces the
    // primary and clears the secondary. Its "x" is no mode, so the output is disabled, yet the
    // universe is still taken.
    node->bidirectional.SetPortFromString("o,h,s1,s2");
    node->bidirectional.SetPortFromString("o,x,s4");

    EXPECT_EQ(UniversesHoldingNode(), (std::set<std::pair<int, int>>{{krUNIVERSE_SACN, 4}}));
    const void* address = node.get();
    // Nothing replaces the node here. The reset in TearDown then finds an empty pointer and does
    // nothing.
    node.reset();
    EXPECT_EQ(UniversesHolding(address), 0u);
}
} // namespace
