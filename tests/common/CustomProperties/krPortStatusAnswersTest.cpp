/*
 * Checks what a bidirectional node port answers about itself: whether it is configured, which
 * universes it uses or outputs, its status indicator and its status LED colour. The table-driven
 * tests write a row's type and mode into the port's settings and compare its answers with the row.
 * Where universe state matters, a Scene builds the node with two universes in the show, Send feeds
 * one of them a frame, and the test then sets status, takeover or naming before it asks the port.
 * The universe pool belongs to the fixture and is shared by the rows of a test, so rows use
 * separate universe numbers.
 */
#include "../KorvidObjects/ZyrNodeTestSupport.h"
#include "PortTestSupport.h"

#include "KorvidObjects/krZyrNetPacket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace
{
using krTest::TestZyrNode;

constexpr unsigned int kNodeAddress = 0x0A000005;
constexpr unsigned int kOtherAddress = 0x0A000009;
// Port types, short for the case tables.
constexpr int kNone = krPORT_TYPE_DISABLED;
constexpr int kIn = krPORT_TYPE_INPUT;
constexpr int kOut = krPORT_TYPE_OUTPUT;

// The bidirectional port of a test node at 10.0.0.5, of the given type and mode, with its input
// universe sACN base + 1 and its primary universe sACN base + 2, both in the show.
struct Scene
{
    Scene(int base, int type, int mode)
    {
        Set(type, mode);
        node.IPAddressProperty().SetValue(krNetworkItem::UInt32ToIPString(kNodeAddress));
        // With base 10 the input becomes sACN 11 and the primary sACN 12. Setting them from a
        // string also puts them in the show, which is why the lookups below can find them.
        port.SetUniverseValueFromString(wxString::Format("s%d", base + 1), settings.input);
        port.SetUniverseValueFromString(wxString::Format("s%d", base + 2), settings.primary);
        input = krUniverse::FindUniverse(base + 1, krUNIVERSE_SACN);
        primary = krUniverse::FindUniverse(base + 2, krUNIVERSE_SACN);
    }

    // The mode is the input mode of an input and the output mode of any other type.
    void Set(int type, int mode)
    {
        // Only the mode that belongs to the type is written; the other one keeps the value it had.
        settings.type = type;
        if (type == krPORT_TYPE_INPUT)
            settings.inputMode = mode;
        else
            settings.output.outputMode = mode;
    }

    // The input universe of an input, else the primary one; and the port's member naming it.
    krUniverse* Watched() { return settings.type == krPORT_TYPE_INPUT ? input : primary; }
    krPortUniverse& WatchedMember()
    {
        return settings.type == krPORT_TYPE_INPUT ? settings.input : settings.primary;
    }

    void SetLineAndBackup(uint8_t lineState, uint8_t backupState)
    {
        tZyrPortStatusEntry entry;
        entry.lineState = lineState;
        entry.backupState = backupState;
        port.UpdatePortInfo(entry);
    }

    // The node must stay declared before port and settings, since members are initialised in
    // declaration order and both references reach into it.
    TestZyrNode node;
    krBidirectionalPortProperty& port = node.bidirectional;
    krBidirectionalSettings& settings = port.GetSettings();
    krUniverse* input = nullptr;
    krUniverse* primary = nullptr;
};

// An sACN frame from the address, announced as a receive thread does.
void Send(krUniverse* universe, unsigned int address, const std::vector<uint8_t>& values)
{
    // The same variable goes to the announcement and to the release, so it has to live across the
    // frame between them. It starts at 0 for each call, so no sender is carried over from an
    // earlier Send.
    std::atomic<unsigned int> cachedSender{0};
    universe->UpdateSender(address, &cachedSender);
    universe->HandlesACNDmx(address, 0, 100, values.data(), static_cast<uint16_t>(values.size()),
                            0);
    universe->ReleaseSenderSlot(&cachedSender);
}

using krPortStatusAnswersTest = krTest::PortShow;

// Being an output depends on the type alone: an output whose mode is disabled still answers true.
// Being configured also needs an enabled mode for an input or output, while Vision.net is
// configured and Serial LED is not, whatever the modes say.
TEST_F(krPortStatusAnswersTest, ConfiguredAndOutputFollowTypeAndMode)
{
    struct Case
    {
        const char* name;
        int type;
        int inputMode;
        int outputMode;
        bool configured;
        bool output;
    };
    // The mode that should not count is set against the expected answer. An enabled input is
    // paired with a disabled output mode, for instance, so a port that reads the wrong mode fails
    // its row.
    const Case cases[] = {
        {"disabled", krPORT_TYPE_DISABLED, krINPUT_MODE_NORMAL, krOUTPUT_SINGLE, false, false},
        {"input disabled", krPORT_TYPE_INPUT, krINPUT_MODE_DISABLED, krOUTPUT_SINGLE, false, false},
        {"input normal", krPORT_TYPE_INPUT, krINPUT_MODE_NORMAL, krOUTPUT_DISABLED, true, false},
        {"input backup", krPORT_TYPE_INPUT, krINPUT_MODE_BACKUP, krOUTPUT_DISABLED, true, false},
        {"output disabled", krPORT_TYPE_OUTPUT, krINPUT_MODE_NORMAL, krOUTPUT_DISABLED, false,
         true},
        {"output Out Zero", krPORT_TYPE_OUTPUT, krINPUT_MODE_DISABLED, krOUTPUT_OUT_ZERO, true,
         true},
        {"output single", krPORT_TYPE_OUTPUT, krINPUT_MODE_DISABLED, krOUTPUT_SINGLE, true, true},
        {"output softpatch", krPORT_TYPE_OUTPUT, krINPUT_MODE_DISABLED, krOUTPUT_SOFTPATCH, true,
         true},
        {"Vision.net", krPORT_TYPE_VISION_NET, krINPUT_MODE_DISABLED, krOUTPUT_DISABLED, true,
         false},
        {"Serial LED", krPORT_TYPE_SERIAL_LED, krINPUT_MODE_NORMAL, krOUTPUT_SINGLE, false, false},
    };
    // One port serves all rows, so the loop writes the type and both modes each time and leaves
    // nothing over from the row before.
    TestZyrNode node;
    krBidirectionalPortProperty& port = node.bidirectional;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        port.GetSettings().type = c.type;
        port.GetSettings().inputMode = c.inputMode;
        port.GetSettings().output.outputMode = c.outputMode;
        EXPECT_EQ(port.IsConfigured(), c.configured);
        EXPECT_EQ(port.IsOutput(), c.output);
    }
}

TEST_F(krPortStatusAnswersTest, AliasTablesAndValueAreThePortsOwn)
{
    TestZyrNode node;
    krBidirectionalPortProperty& port = node.bidirectional;
    krOutputSettings& output = port.GetSettings().output;
    port.GetSettings().alias = "Stage left";
    EXPECT_EQ(port.GetPortAlias(), "Stage left");
    // Pointers are compared, not contents: the port must hand out its own tables, so a copy with
    // equal values would fail here.
    EXPECT_EQ(port.GetPrimaryPt(), output.primaryTable.data());
    EXPECT_EQ(port.GetSecondaryPt(), output.secondaryTable.data());
    EXPECT_EQ(port.GetTertiaryPt(), output.tertiaryTable.data());
    EXPECT_EQ(port.GetMergeModePt(), output.mergeTable.data());
    EXPECT_TRUE(port.GetValueAsVariant().IsNull());
}

// An input answers 1 in normal mode and 2 in backup mode. A single output gives 3 for its primary,
// while the priority, HTP and softpatch modes give 4 for primary, secondary and tertiary alike.
// The resend universe gives 1 in all rows, even on a disabled port, and flex gives 0.
TEST_F(krPortStatusAnswersTest, UsesUniverseByTypeAndMode)
{
    struct Case
    {
        const char* name;
        int type;
        int mode;
        // The use of sACN 1 to 6: input, primary, secondary, tertiary, resend and flex.
        std::vector<int> uses;
    };
    const Case cases[] = {
        {"output single", krPORT_TYPE_OUTPUT, krOUTPUT_SINGLE, {0, 3, 0, 0, 1, 0}},
        {"output priority", krPORT_TYPE_OUTPUT, krOUTPUT_PRIORITY, {0, 4, 4, 4, 1, 0}},
        {"output HTP", krPORT_TYPE_OUTPUT, krOUTPUT_HTP, {0, 4, 4, 4, 1, 0}},
        {"output softpatch", krPORT_TYPE_OUTPUT, krOUTPUT_SOFTPATCH, {0, 4, 4, 4, 1, 0}},
        {"output Out Zero", krPORT_TYPE_OUTPUT, krOUTPUT_OUT_ZERO, {0, 0, 0, 0, 1, 0}},
        {"output disabled", krPORT_TYPE_OUTPUT, krOUTPUT_DISABLED, {0, 0, 0, 0, 1, 0}},
        {"input normal", krPORT_TYPE_INPUT, krINPUT_MODE_NORMAL, {1, 0, 0, 0, 1, 0}},
        {"input backup", krPORT_TYPE_INPUT, krINPUT_MODE_BACKUP, {2, 0, 0, 0, 1, 0}},
        {"input disabled", krPORT_TYPE_INPUT, krINPUT_MODE_DISABLED, {0, 0, 0, 0, 1, 0}},
        {"disabled", krPORT_TYPE_DISABLED, 0, {0, 0, 0, 0, 1, 0}},
        {"Vision.net", krPORT_TYPE_VISION_NET, 0, {0, 0, 0, 0, 1, 0}},
    };
    TestZyrNode node;
    krBidirectionalPortProperty& port = node.bidirectional;
    krBidirectionalSettings& s = port.GetSettings();
    // The order here must match the columns of uses: member i is given sACN i + 1, and the check
    // reads uses[index - 1]. The secondary, for example, is sACN 3 and column 2.
    krPortUniverse* members[] = {&s.input,    &s.primary, &s.secondary,
                                 &s.tertiary, &s.resend,  &s.flex};
    for (int i = 0; i < 6; ++i)
        port.SetUniverseValueFromString(wxString::Format("s%d", i + 1), *members[i]);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s.type = c.type;
        // Both modes take the row's number, so one column can serve inputs and outputs; the type
        // decides which of them matters.
        s.inputMode = c.mode;
        s.output.outputMode = c.mode;
        for (int index = 1; index <= 6; ++index)
        {
            SCOPED_TRACE(index);
            EXPECT_EQ(port.UsesUniverse(index, krUNIVERSE_SACN), c.uses[index - 1]);
        }
        // Number and type must both match: universe 2 is in use as sACN but not as Art-Net, and
        // sACN 7 is named by no member.
        EXPECT_EQ(port.UsesUniverse(2, krUNIVERSE_ARTNET), 0);
        EXPECT_EQ(port.UsesUniverse(7, krUNIVERSE_SACN), 0);
    }

    // An output in Out Zero whose resend universe is its primary one.
    s.type = krPORT_TYPE_OUTPUT;
    s.output.outputMode = krOUTPUT_OUT_ZERO;
    // Universe 2 is now named twice. The primary counts for 0 in Out Zero, as its row above shows,
    // so the 1 has to come from the resend member: a match that counts for nothing must not end
    // the search.
    port.SetUniverseValueFromString("s2", s.resend);
    EXPECT_EQ(port.UsesUniverse(2, krUNIVERSE_SACN), 1);
    // The node has to report the use its port reports, including one that comes from the resend
    // universe alone.
    EXPECT_EQ(node.UsesUniverse(2, krUNIVERSE_SACN), 1);
}

// Index 0 is the primary, 1 the secondary and 2 the tertiary, and the port's type plays no part. A
// universe missing from the show gives null, as do the indexes 3 and -1 outside the range.
TEST_F(krPortStatusAnswersTest, OutputUniversesAreFoundAndNeverCreated)
{
    TestZyrNode node;
    krBidirectionalPortProperty& port = node.bidirectional;
    krBidirectionalSettings& s = port.GetSettings();
    port.SetUniverseValueFromString("s2", s.primary);
    // Named by the port, but not in the show.
    s.secondary = {3, krUNIVERSE_SACN};
    s.tertiary = {4, krUNIVERSE_ARTNET};
    // Counted after the members are set and before the lookups, so a universe added by a lookup
    // shows up in the comparison at the end.
    const size_t universes = pool.GetPool()->size();
    for (int type : {krPORT_TYPE_OUTPUT, krPORT_TYPE_INPUT, krPORT_TYPE_DISABLED})
    {
        SCOPED_TRACE(type);
        s.type = type;
        // Needed before the comparison below, which would also hold if both sides were null.
        ASSERT_NE(port.GetOutputUniverse(0), nullptr);
        EXPECT_EQ(port.GetOutputUniverse(0), krUniverse::FindUniverse(2, krUNIVERSE_SACN));
        EXPECT_EQ(port.GetOutputUniverse(1), nullptr);
        EXPECT_EQ(port.GetOutputUniverse(2), nullptr);
        EXPECT_EQ(port.GetOutputUniverse(3), nullptr);
        EXPECT_EQ(port.GetOutputUniverse(-1), nullptr);
    }
    EXPECT_EQ(pool.GetPool()->size(), universes);
}

// How a case's port holds its watched universe, or its primary one for the status LED.
enum class Named
{
    Yes,
    None,
    // The member is cleared and then given a type again, so it has a type but names no universe.
    TypeOnly,
};

// Whether a case's output runs a redundant DMX backup.
enum class Backup
{
    None,
    // The port's own setting is on, but the port is told that its node lacks redundant DMX.
    SettingOnly,
    OnNodeWithRedundantDMX,
};

// The rows fix an order of precedence. A line fault gives 3 even on a disabled port, Out Zero
// gives 4 even with a failed backup, and a running backup gives 1 or 6 without regard to the
// universe. After that an output answers 2 if taken over, 1 for valid data and 0 otherwise; an
// input answers 1 only if the node is the sender. With nothing to watch the answer is -1.
TEST_F(krPortStatusAnswersTest, StatusIndicatorByTypeAndState)
{
    constexpr int kOk = krUNIVERSE_STATUS_OK;
    constexpr int kLost = krUNIVERSE_STATUS_LOST;
    struct Case
    {
        const char* name;
        int type;
        int mode;
        uint8_t lineState;
        uint8_t backupState;
        Backup backup;
        // Of the watched universe.
        int universeStatus;
        // Zero means that no frame is sent, so the universe has no sender.
        unsigned int sender;
        bool controlled;
        Named named;
        int indicator;
    };
    // Several rows set the state that should not count against the result. The input sent by the
    // node has universe status 0 and still gives 1, while the one sent by another device has
    // status OK and gives 0. "Backup OK" names no universe at all and still gives 1.
    const Case cases[] = {
        {"disabled", kNone, 0, 0, 0, Backup::None, kOk, 0, false, Named::Yes, -1},
        {"Vision.net", krPORT_TYPE_VISION_NET, 0, 0, 0, Backup::None, kOk, 0, false, Named::Yes,
         -1},
        {"Serial LED", krPORT_TYPE_SERIAL_LED, krOUTPUT_SINGLE, 0, 0, Backup::None, kOk, 0, false,
         Named::Yes, -1},
        {"input without a universe", kIn, krINPUT_MODE_NORMAL, 0, 0, Backup::None, kOk,
         kNodeAddress, false, Named::None, -1},
        {"input, nothing received", kIn, krINPUT_MODE_NORMAL, 0, 0, Backup::None, kOk, 0, false,
         Named::Yes, 0},
        {"input sent by the node", kIn, krINPUT_MODE_NORMAL, 0, 0, Backup::None, 0, kNodeAddress,
         false, Named::Yes, 1},
        {"input sent by another device", kIn, krINPUT_MODE_BACKUP, 0, 0, Backup::None, kOk,
         kOtherAddress, false, Named::Yes, 0},
        {"output without a universe", kOut, krOUTPUT_SINGLE, 0, 0, Backup::None, kOk, 0, false,
         Named::None, -1},
        {"output, nothing received", kOut, krOUTPUT_SINGLE, 0, 0, Backup::None, 0, 0, false,
         Named::Yes, 0},
        {"output, data valid", kOut, krOUTPUT_HTP, 0, 0, Backup::None, kOk, 0, false, Named::Yes,
         1},
        {"output, data lost", kOut, krOUTPUT_SINGLE, 0, 0, Backup::None, kLost, 0, false,
         Named::Yes, 0},
        {"output taken over", kOut, krOUTPUT_SINGLE, 0, 0, Backup::None, kOk, 0, true, Named::Yes,
         2},
        {"terminated line is no fault", kOut, krOUTPUT_SINGLE, 2, 0, Backup::None, kOk, 0, false,
         Named::Yes, 1},
        {"short circuit", kOut, krOUTPUT_SINGLE, 3, 0, Backup::None, kOk, 0, false, Named::Yes, 3},
        {"error on an input sent by the node", kIn, krINPUT_MODE_NORMAL, 9, 0, Backup::None, kOk,
         kNodeAddress, false, Named::Yes, 3},
        {"low voltage on a disabled port", kNone, 0, 6, 0, Backup::None, kOk, 0, false, Named::None,
         3},
        {"Out Zero", kOut, krOUTPUT_OUT_ZERO, 0, 0, Backup::None, kOk, 0, false, Named::Yes, 4},
        {"Out Zero with a failed backup", kOut, krOUTPUT_OUT_ZERO, 2, 2,
         Backup::OnNodeWithRedundantDMX, kOk, 0, false, Named::Yes, 4},
        {"backup OK", kOut, krOUTPUT_SINGLE, 2, 1, Backup::OnNodeWithRedundantDMX, 0, 0, false,
         Named::None, 1},
        {"backup failed", kOut, krOUTPUT_SINGLE, 2, 2, Backup::OnNodeWithRedundantDMX, kOk, 0,
         false, Named::Yes, 6},
        {"backup not reported yet", kOut, krOUTPUT_SINGLE, 0, 0, Backup::OnNodeWithRedundantDMX,
         kOk, 0, false, Named::Yes, 6},
        // A node without redundant DMX is not programmed with the backup: its universe tells.
        {"backup setting on a node without redundant DMX", kOut, krOUTPUT_SINGLE, 2, 2,
         Backup::SettingOnly, kOk, 0, false, Named::Yes, 1},
    };
    const std::vector<uint8_t> values(512, 7);
    int base = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row gets universes no earlier row has touched, since they stay in the shared pool:
        // the first row uses sACN 11 and 12, the second 21 and 22.
        base += 10;
        Scene scene(base, c.type, c.mode);
        krUniverse* watched = scene.Watched();
        ASSERT_NE(watched, nullptr);
        if (c.sender)
            Send(watched, c.sender, values);
        // Set after the frame, so the row's status stands whatever the frame did to it.
        watched->SetStatus(c.universeStatus);
        if (c.controlled)
            watched->SetUniverseControlValue(4, 255);
        // Only the port's reference is dropped. The universe keeps its sender and status, so the
        // row shows that the port does not report a universe it no longer names.
        if (c.named != Named::Yes)
            scene.port.ClearUniverse(scene.WatchedMember());
        // The backup counts only when both of these are true. SettingOnly turns on the second
        // alone, and the port then falls back to its universe.
        scene.port.SetRedundantDMX(c.backup == Backup::OnNodeWithRedundantDMX);
        scene.settings.redundantBackup = c.backup != Backup::None;
        scene.SetLineAndBackup(c.lineState, c.backupState);
        EXPECT_EQ(scene.port.GetStatusIndicator(), c.indicator);
    }
}

// A disabled port is black in any LED mode. The universe colour and address modes apply to an
// output that plays its primary universe; Out Zero, inputs, Vision.net and ports without a primary
// universe show their own colour.
TEST_F(krPortStatusAnswersTest, StatusLEDColourByTypeAndLEDMode)
{
    constexpr int kColour = krSTATUS_LED_COLOUR;
    constexpr int kAddress = krSTATUS_LED_ADDRESS;
    constexpr int kUniverse = krSTATUS_LED_UNIVERSE_COLOUR;
    const wxColour own(1, 2, 3);
    const wxColour universeColour(10, 20, 30);
    struct Case
    {
        const char* name;
        int type;
        int mode;
        int ledMode;
        // The first of three consecutive channels for red, green and blue, counted from 1.
        int ledAddress;
        // Channel 11 of the primary universe taken over at 200.
        bool controlled;
        Named primary;
        wxColour colour;
    };
    const Case cases[] = {
        {"disabled", kNone, 0, kColour, 1, false, Named::Yes, *wxBLACK},
        {"disabled, universe colour", kNone, 0, kUniverse, 1, false, Named::Yes, *wxBLACK},
        {"output single, colour", kOut, krOUTPUT_SINGLE, kColour, 1, false, Named::Yes, own},
        {"output single, universe colour", kOut, krOUTPUT_SINGLE, kUniverse, 1, false, Named::Yes,
         universeColour},
        {"output softpatch, universe colour", kOut, krOUTPUT_SOFTPATCH, kUniverse, 1, false,
         Named::Yes, universeColour},
        {"output Out Zero, universe colour", kOut, krOUTPUT_OUT_ZERO, kUniverse, 1, false,
         Named::Yes, own},
        {"input, universe colour", kIn, krINPUT_MODE_NORMAL, kUniverse, 1, false, Named::Yes, own},
        {"Vision.net, address", krPORT_TYPE_VISION_NET, 0, kAddress, 10, false, Named::Yes, own},
        {"output single, address", kOut, krOUTPUT_SINGLE, kAddress, 10, false, Named::Yes,
         wxColour(40, 50, 60)},
        {"address with a channel taken over", kOut, krOUTPUT_PRIORITY, kAddress, 10, true,
         Named::Yes, wxColour(40, 200, 60)},
        {"address at the last channels", kOut, krOUTPUT_SINGLE, kAddress, 511, false, Named::Yes,
         wxColour(70, 80, 0)},
        // No universe can be fetched for these: the port's own colour, and nothing created.
        {"universe colour without a primary universe", kOut, krOUTPUT_SINGLE, kUniverse, 1, false,
         Named::None, own},
        {"address without a primary universe", kOut, krOUTPUT_SINGLE, kAddress, 10, false,
         Named::None, own},
        {"primary universe with a type only", kOut, krOUTPUT_SINGLE, kUniverse, 1, false,
         Named::TypeOnly, own},
    };
    // Address 10 reads values[9] to values[11], giving 40, 50, 60. Address 511 reads 70 and 80
    // from the last two channels; its blue would be channel 513, past the end, and counts as 0.
    std::vector<uint8_t> values(512, 0);
    values[9] = 40;
    values[10] = 50;
    values[11] = 60;
    values[510] = 70;
    values[511] = 80;
    int base = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        base += 10;
        Scene scene(base, c.type, c.mode);
        scene.settings.statusLedMode = c.ledMode;
        scene.settings.statusLedAddress = c.ledAddress;
        scene.settings.statusLedColour = own;
        scene.primary->UniverseColorProperty().SetValue(universeColour);
        Send(scene.primary, kOtherAddress, values);
        // The channel is counted from 0 here, so 10 is channel 11, the green of address 10. The
        // takeover wins over the received 50 and the colour becomes 40, 200, 60.
        if (c.controlled)
            scene.primary->SetUniverseControlValue(10, 200);
        if (c.primary != Named::Yes)
            scene.port.ClearUniverse(scene.settings.primary);
        // Has to follow the clearing, which would otherwise take the type away again.
        if (c.primary == Named::TypeOnly)
            scene.settings.primary.type = krUNIVERSE_SACN;
        // Taken after the scene has added its own universes, so the later comparison sees only
        // what asking for the colour does.
        const size_t universes = pool.GetPool()->size();
        const wxColour colour = scene.port.GetStatusLEDColour();
        EXPECT_EQ(colour, c.colour) << colour.GetAsString(wxC2S_HTML_SYNTAX);
        EXPECT_EQ(colour.Alpha(), wxALPHA_OPAQUE);
        EXPECT_EQ(pool.GetPool()->size(), universes);
    }
}

// Unlike GetOutputUniverse, asking for the LED colour does create a primary universe that has a
// type and a number but is not in the show. The LED mode is left as a new port has it.
TEST_F(krPortStatusAnswersTest, StatusLEDShowsAPrimaryUniverseTheShowLacked)
{
    Scene scene(0, kOut, krOUTPUT_SINGLE);
    scene.port.ClearUniverse(scene.settings.primary);
    // Named by the port, but not in the show.
    scene.settings.primary = {40, krUNIVERSE_SACN};
    const size_t universes = pool.GetPool()->size();
    const wxColour colour = scene.port.GetStatusLEDColour();
    // Checked before the lookup, so the growth by one can only come from the colour call above.
    ASSERT_EQ(pool.GetPool()->size(), universes + 1);
    krUniverse* created = krUniverse::FindUniverse(40, krUNIVERSE_SACN);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(colour, created->UniverseColorProperty().GetValue());
}
} // namespace
