/*
 * Tests how one fixture parameter puts values on a channel: the layers it holds, the fades that
 * timer ticks advance, and the patch that turns an address into a universe or node channel. A test
 * sets layers with calls such as SetTakeOverValue, Highlight or Release, then reads the result
 * from the universe with Controlled or from the packets that SentTakeOver records from a node. An
 * expected value of -1 stands for a channel that nothing controls. Fades move with the ticks a
 * test sends, so the expected numbers are exact.
 */
#include "FixtureTestSupport.h"

#include "../ZyrNodeTakeOverTestSupport.h"

#include "FixtureLibrary/gxLibParameter.h"

#include <gmock/gmock.h>

#include <climits>
#include <functional>
#include <utility>
#include <vector>

using namespace krTest;

namespace
{
// Indexes into GetParameters() of the fixture that AddFixture makes by default. For kPan the index
// 4 is also the channel offset, which the node patch test checks before it relies on it.
constexpr int kIntensity = 0;
constexpr int kRed = 1;
constexpr int kPan = 4;

// What the node sends of its take-over now.
std::vector<ZyrNetRecorder::Datagram> SentTakeOver(krZYRNode& node)
{
    ZyrNetRecorder recorder;
    node.SetZyrNetSender(&recorder);
    StdoutCapture capture;
    node.ZYRTakeOver(false);
    // The recorder is a local, so the node has to let go of it before the return; a sender left in
    // place would dangle at the next send.
    node.SetZyrNetSender(nullptr);
    return recorder.Sent();
}

class krFixtureParameterTest : public UniverseFixtureShow
{
protected:
    // Advances the parameter directly in steps of 50 ms, so 30 ticks are 1500 ms. The fixture's
    // own HandleTimer, which stops passing ticks on when its countdown is over, is not involved.
    static void Ticks(krFixtureParameter& parameter, int count)
    {
        for (int i = 0; i < count; ++i)
            parameter.HandleTimer(50);
    }
};

// One call on the parameter, with the channel value and the status expected after it. The steps
// run on the same parameter and build on each other, so the order of the rows matters.
struct LayerStep
{
    const char* what;
    std::function<void(krFixtureParameter&)> apply;
    int output;
    int status;
};

// The highest layer decides what the universe channel carries; the lock layer is the lowest
// although its bit is 2.
TEST_F(krFixtureParameterTest, TheHighestLayerDecidesTheOutput)
{
    // Lock freezes a received value, so 40 has to arrive before the first step. It comes back once
    // every layer above the lock is released.
    Receive(40);
    krFixture& fixture = AddFixture(1, "1.1");
    krFixtureParameter& intensity = *fixture.GetParameters()[kIntensity];
    // The rows stack the layers from the lowest to the highest and then take them off from the
    // top, so each release must uncover the value below: 120 gives way to 255, then 90, 10 and 40.
    // The rejected 300 must leave the 120 in force and not clear the layer as -1 does.
    const LayerStep steps[] = {
        {"lock", [](krFixtureParameter& p) { p.Lock(); }, 40, krLAYER_LOCK},
        {"take-over over lock", [](krFixtureParameter& p) { p.SetTakeOverValue(10, 0); }, 10,
         krLAYER_TAKE_OVER},
        {"test over take-over", [](krFixtureParameter& p) { p.SetTestValue(90, 0); }, 90,
         krLAYER_TEST},
        {"highlight over test", [](krFixtureParameter& p) { p.Highlight(krLAYER_HIGHLIGHT, 0); },
         255, krLAYER_HIGHLIGHT},
        {"macro over highlight", [](krFixtureParameter& p) { p.SetMacroValue(120); }, 120,
         krLAYER_MACRO},
        {"a value out of range changes nothing",
         [](krFixtureParameter& p) { p.SetMacroValue(300); }, 120, krLAYER_MACRO},
        {"macro released", [](krFixtureParameter& p) { p.SetMacroValue(-1); }, 255,
         krLAYER_HIGHLIGHT},
        {"highlight released", [](krFixtureParameter& p) { p.Release(krLAYER_HIGHLIGHT, 0); }, 90,
         krLAYER_TEST},
        {"test released", [](krFixtureParameter& p) { p.Release(krLAYER_TEST, 0); }, 10,
         krLAYER_TAKE_OVER},
        {"take-over released", [](krFixtureParameter& p) { p.Release(krLAYER_TAKE_OVER, 0); }, 40,
         krLAYER_LOCK},
        {"everything released", [](krFixtureParameter& p) { p.Release(-1, 0); }, -1, 0},
        {"default on take-over", [](krFixtureParameter& p) { p.Default(krLAYER_TAKE_OVER, 0); }, 0,
         krLAYER_TAKE_OVER},
    };
    for (const LayerStep& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.apply(intensity);
        // The value is checked at both ends: Controlled reads the universe channel and
        // GetOutputLayerValue asks the parameter, so a change that is not passed on to the
        // universe fails here.
        EXPECT_EQ(Controlled(fixture, kIntensity), step.output);
        EXPECT_EQ(intensity.GetStatus(255), step.status);
        EXPECT_EQ(intensity.GetOutputLayerValue(), step.output);
    }
}

TEST_F(krFixtureParameterTest, ReleasingTheTakeOverWithAFadeFollowsTheReceivedValue)
{
    Receive(0);
    krFixture& fixture = AddFixture(1, "1.1");
    krFixtureParameter& intensity = *fixture.GetParameters()[kIntensity];
    intensity.SetTakeOverValue(200, 0);
    intensity.Release(krLAYER_TAKE_OVER, 3000);
    // 1500 of 3000 ms is halfway from 200 to the received 0, which gives 100.
    Ticks(intensity, 30);
    EXPECT_EQ(Controlled(fixture, kIntensity), 100);

    // From the next tick the fade aims at the new received value.
    Receive(100);
    Ticks(intensity, 1);
    // The fade keeps its start value and elapsed time and swaps only its target. 31 ticks are 1550
    // ms, and (100 - 200) * 1550 / 3000 is -51 in integer division, so 149 is expected. A fade
    // started afresh from the current 100 would stay at 100.
    EXPECT_EQ(Controlled(fixture, kIntensity), 200 + (100 - 200) * 1550 / 3000);

    // A layer that is fading out still counts in the status until its last tick.
    fixture.UpdateStatus();
    EXPECT_EQ(fixture.StatusProperty().GetValue(), krLAYER_TAKE_OVER);
    // 31 + 29 ticks make the full 3000 ms. The layer is then dropped, not held at the received
    // value, so the channel reads -1. The fixture's Status has followed without another
    // UpdateStatus call from here.
    Ticks(intensity, 29);
    EXPECT_EQ(Controlled(fixture, kIntensity), -1);
    EXPECT_EQ(intensity.GetStatus(255), 0);
    EXPECT_EQ(fixture.StatusProperty().GetValue(), 0);
}

TEST_F(krFixtureParameterTest, AFadeFromTheLastReceivedValueRunsOnTheFixtureTicks)
{
    Receive(0);
    krFixture& fixture = AddFixture(1, "1.1");
    krFixtureParameter& intensity = *fixture.GetParameters()[kIntensity];
    intensity.SetTakeOverValue(255, 1000);
    // The parameter hands its fade time to the fixture, whose HandleTimer passes ticks on while
    // this countdown lasts. 20 ticks of 50 ms use it up exactly.
    EXPECT_EQ(fixture.GetFadeCountdown(), 1000);
    std::vector<int> seen;
    for (int tick = 0; tick < 20; ++tick)
    {
        fixture.HandleTimer(50);
        seen.push_back(Controlled(fixture, kIntensity));
    }
    // Values are cut down, not rounded: 255 * 50 / 1000 is 12.75 and gives 12, 100 ms gives 25
    // from 25.5, and 150 ms gives 38 from 38.25.
    const std::vector<int> first = {seen[0], seen[1], seen[2]};
    EXPECT_EQ(first, (std::vector<int>{12, 25, 38}));
    EXPECT_EQ(seen.back(), 255);
    EXPECT_EQ(intensity.GetStatus(255), krLAYER_TAKE_OVER);
    // The countdown has run out: later ticks leave the parameters alone.
    intensity.SetTestValue(10, 500);
    // Had this tick reached the parameter, the fade from 255 to 10 would be halfway, near 133. The
    // 255 shows that it has not left its start.
    fixture.HandleTimer(250);
    EXPECT_EQ(intensity.GetControlledValue(krLAYER_TEST), 255);
}

// A call on a new parameter with the given received value, and what the channel must carry
// afterwards. A row that fades back and then releases ends in -1, not in the received value.
struct ReleaseCase
{
    const char* what;
    int received;
    std::function<void(krFixtureParameter&)> apply;
    // The channel right after the call and after 1000 ms more.
    int now;
    int later;
};

TEST_F(krFixtureParameterTest, ReleasesAndDefaults)
{
    // The fade time alone does not decide the outcome. The first row asks for 2000 ms but releases
    // at once, as there is no way to go from 50 to 50. Releasing everything in 500 ms takes the
    // macro's 30 away at once and leaves the highlight's 255, while the same call with 0 ms drops
    // the highlight as well.
    const ReleaseCase cases[] = {
        {"released at once when the output already is the received value", 50,
         [](krFixtureParameter& p) {
             p.SetTakeOverValue(50, 0);
             p.Release(krLAYER_TAKE_OVER, 2000);
         },
         -1, -1},
        {"a fade to -1 runs to the received value, then releases", 100,
         [](krFixtureParameter& p) {
             p.SetTakeOverValue(200, 0);
             p.SetTakeOverValue(-1, 1000);
         },
         200, -1},
        {"releasing everything at once drops the highlight too", 0,
         [](krFixtureParameter& p) {
             p.Highlight(krLAYER_HIGHLIGHT, 0);
             p.Release(-1, 0);
         },
         -1, -1},
        {"releasing everything with a fade keeps the highlight", 0,
         [](krFixtureParameter& p) {
             p.Highlight(krLAYER_HIGHLIGHT, 0);
             p.SetMacroValue(30);
             p.Release(-1, 500);
         },
         255, 255},
        {"a default with a fade starts from the received value", 100,
         [](krFixtureParameter& p) { p.Default(krLAYER_TAKE_OVER, 1000); }, 100, 0},
    };
    for (const ReleaseCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Receive(static_cast<uint8_t>(c.received));
        krFixture& fixture = AddFixture(1, "1.1");
        krFixtureParameter& intensity = *fixture.GetParameters()[kIntensity];
        c.apply(intensity);
        EXPECT_EQ(Controlled(fixture, kIntensity), c.now);
        // 20 ticks are 1000 ms, the length of the longest fade that a row has to see finished.
        Ticks(intensity, 20);
        EXPECT_EQ(Controlled(fixture, kIntensity), c.later);
        // The next row uses the same ID and address again and needs a channel that no earlier
        // fixture still controls.
        RemoveFixtures();
    }
}

TEST_F(krFixtureParameterTest, HighlightWithoutALibraryValueDoesNothing)
{
    Receive(0);
    krFixture& fixture = AddFixture(1, "1.1");
    krFixtureParameter& red = *fixture.GetParameters()[kRed];
    // Red has no highlight value in the library, unlike the intensity, which goes to 255. No layer
    // may be set then, whichever of the two is passed, so the channel stays uncontrolled and does
    // not go to 0.
    red.Highlight(krLAYER_HIGHLIGHT, 0);
    red.Highlight(krLAYER_TAKE_OVER, 0);
    EXPECT_EQ(red.GetStatusMask(), 0);
    EXPECT_EQ(Controlled(fixture, kRed), -1);
}

TEST_F(krFixtureParameterTest, LockNeedsAReceivedValue)
{
    krFixture& lost = AddFixture(1, "1.1");
    // A lost universe has no received value to freeze, so Lock must set no layer.
    universe->SetStatus(krUNIVERSE_STATUS_LOST);
    lost.GetParameters()[kIntensity]->Lock();
    EXPECT_EQ(lost.GetParameters()[kIntensity]->GetStatusMask(), 0);
    EXPECT_EQ(Controlled(lost, kIntensity), -1);

    Receive(60);
    // The universe does receive this time, so only the patch to a node port explains why the lock
    // does not take hold.
    AddNode<takeOverTest::OutputNode>(3, "Node");
    krFixture& onNode = AddFixture(2, "3.A.10");
    onNode.GetParameters()[kIntensity]->Lock();
    EXPECT_EQ(onNode.GetParameters()[kIntensity]->GetStatusMask(), 0);
}

// A part patched to a node port reaches every network item of the node's ID that can take
// over, at the part's address plus the parameter's offset.
TEST_F(krFixtureParameterTest, ANodePatchReachesEveryNodeOfItsIDThatCanTakeOver)
{
    auto& first = AddNode<takeOverTest::OutputNode>(3, "First");
    auto& second = AddNode<takeOverTest::OutputNode>(3, "Second");
    auto& other = AddNode<takeOverTest::OutputNode>(4, "Other");
    krFixture& fixture = AddFixture(1, "3.A.10");
    krFixtureParameter& pan = *fixture.GetParameters()[kPan];
    EXPECT_EQ(pan.GetLibParameter()->offset, 4);
    // Address 10 is index 9 counted from 0, and the offset 4 makes it 13, the channel expected in
    // the packets of both nodes with ID 3.
    pan.SetTakeOverValue(77, 0);

    for (takeOverTest::OutputNode* node : {&first, &second})
    {
        const auto sent = SentTakeOver(*node);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].bytes, takeOverTest::TakeOverPacket(0, {{13, 77}}));
    }
    EXPECT_TRUE(SentTakeOver(other).empty());

    pan.Release(krLAYER_TAKE_OVER, 0);
    // After the release the node still sends one packet, now without channels; silence would fail
    // the test.
    const auto released = SentTakeOver(first);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].bytes, takeOverTest::TakeOverPacket(0, {}));
}

// Deleting a fixture releases every channel it controlled, on universes and on nodes.
TEST_F(krFixtureParameterTest, ADeletedFixtureReleasesWhatItControlled)
{
    Receive(5);
    auto& node = AddNode<takeOverTest::OutputNode>(3, "Node");
    krFixture& onUniverse = AddFixture(1, "1.1");
    krFixture& onNode = AddFixture(2, "3.A.1");
    onUniverse.GetParameters()[kIntensity]->Lock();
    onUniverse.GetParameters()[kRed]->SetTakeOverValue(9, 0);
    onNode.GetParameters()[kRed]->SetTakeOverValue(9, 0);
    // Both controls must be in place before the fixtures go, otherwise the checks after the
    // removal would pass without proving anything.
    ASSERT_FALSE(SentTakeOver(node).empty());
    ASSERT_TRUE(universe->IsControlled());

    RemoveFixtures();
    EXPECT_FALSE(universe->IsControlled());
    const auto sent = SentTakeOver(node);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, takeOverTest::TakeOverPacket(0, {}));
}

// The channels of the universe a take-over controls, 0-based.
std::vector<int> ControlledChannels(const krUniverse* universe)
{
    std::vector<int> channels;
    // Callers pass on what GetUniverse returns, which can be null; the list is then empty.
    for (int channel = 0; universe && channel < 512; ++channel)
        if (universe->GetControlledChannel(channel) != -1)
            channels.push_back(channel);
    return channels;
}

// Patch numbers of a show file at the ends of their range, read as a show is read and then
// driven: every sum of address and offset stays in range and a channel outside the universe or
// port reaches none. An address near INT_MAX used to overflow while the parameters were bound
// (UBSan), and a node address beyond 16 bits landed on a channel of the port.
TEST_F(krFixtureParameterTest, PatchNumbersOfAShowFileNeverOverflowNorReachAnotherChannel)
{
    auto& node = AddNode<takeOverTest::OutputNode>(3, "Node");
    struct Case
    {
        const char* name;
        int mode;
        const char* universe;
        int type;
        const char* address;
        // Of the first parameter (offset 0) and the last (offset 5).
        int firstIndex;
        // The index is the address less 1 plus the offset, held within int only after the whole
        // sum. For INT_MIN the last index is INT_MIN - 1 + 5 = INT_MIN + 4, whereas clamping
        // before the offset is added would give INT_MIN + 5. For INT_MAX the last index stops at
        // INT_MAX.
        int lastIndex;
        std::vector<int> controlled;
        // Of the show's sACN universe 1 for another fixture, -1 for none.
        int firstFree;
        std::vector<std::pair<int, uint8_t>> onPort;
    };
    // Address 0 is the partial case: the first parameter has index -1 and reaches nothing, the
    // other five take channels 0 to 4, so the first free address, counted from 1, is 6. Address
    // 507 fills 506 to 511 up to the end of the universe, so -1 is expected although the addresses
    // before it are unused.
    const Case cases[] = {
        {"INT_MAX",
         krPATCH_UNIVERSE,
         "1",
         krUNIVERSE_SACN,
         "2147483647",
         INT_MAX - 1,
         INT_MAX,
         {},
         -1,
         {}},
        {"INT_MIN",
         krPATCH_UNIVERSE,
         "1",
         krUNIVERSE_SACN,
         "-2147483648",
         INT_MIN,
         INT_MIN + 4,
         {},
         1,
         {}},
        {"0", krPATCH_UNIVERSE, "1", krUNIVERSE_SACN, "0", -1, 4, {0, 1, 2, 3, 4}, 6, {}},
        {"513", krPATCH_UNIVERSE, "1", krUNIVERSE_SACN, "513", 512, 517, {}, -1, {}},
        {"-5", krPATCH_UNIVERSE, "1", krUNIVERSE_SACN, "-5", -6, -1, {}, 1, {}},
        {"507",
         krPATCH_UNIVERSE,
         "1",
         krUNIVERSE_SACN,
         "507",
         506,
         511,
         {506, 507, 508, 509, 510, 511},
         -1,
         {}},
        {"sACN universe 40000",
         krPATCH_UNIVERSE,
         "40000",
         krUNIVERSE_SACN,
         "1",
         0,
         5,
         {0, 1, 2, 3, 4, 5},
         1,
         {}},
        {"Art-Net universe 40000",
         krPATCH_UNIVERSE,
         "40000",
         krUNIVERSE_ARTNET,
         "1",
         0,
         5,
         {},
         1,
         {}},
        {"sACN universe INT_MAX",
         krPATCH_UNIVERSE,
         "2147483647",
         krUNIVERSE_SACN,
         "1",
         0,
         5,
         {},
         1,
         {}},
        {"Art-Net universe INT_MAX",
         krPATCH_UNIVERSE,
         "2147483647",
         krUNIVERSE_ARTNET,
         "1",
         0,
         5,
         {},
         1,
         {}},
        {"node INT_MAX", krPATCH_NODE, "-1", 0, "2147483647", INT_MAX - 1, INT_MAX, {}, 1, {}},
        {"node INT_MIN", krPATCH_NODE, "-1", 0, "-2147483648", INT_MIN, INT_MIN + 4, {}, 1, {}},
        {"node 65537", krPATCH_NODE, "-1", 0, "65537", 65536, 65541, {}, 1, {}},
        {"node 507",
         krPATCH_NODE,
         "-1",
         0,
         "507",
         506,
         511,
         {},
         1,
         {{506, 200}, {507, 200}, {508, 200}, {509, 200}, {510, 200}, {511, 200}}},
    };
    // A real fixture is saved to get a section in the program's own format. The cases then replace
    // only the patch attributes, so loading takes the same path as for a show file.
    AddFixture(1, "3.A.1");
    wxXmlNode section(wxXML_ELEMENT_NODE, "Fixtures");
    krFixture::SaveFixtures(&section);
    RemoveFixtures();
    // Fixtures > Fixture > Patch_Information > Patch > the one part.
    wxXmlNode* fixture = section.GetChildren();
    wxXmlNode* patch = fixture->GetChildren();
    while (patch && patch->GetName() != "Patch_Information")
        patch = patch->GetNext();
    ASSERT_NE(patch, nullptr);
    wxXmlNode* part = patch->GetChildren()->GetChildren();
    ASSERT_NE(part, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::pair<const char*, wxString> values[] = {
            {"Patch_Mode", wxString::Format("%d", c.mode)},
            {"Universe", c.universe},
            {"Universe_Type", wxString::Format("%d", c.type)},
            {"Node_ID", "3"},
            {"Port", "0"},
            {"Address", c.address}};
        for (const auto& [name, value] : values)
        {
            // AddAttribute appends without looking for the same name, and a reader takes the first
            // match, so the old value has to go first.
            part->DeleteAttribute(name);
            part->AddAttribute(name, value);
        }
        Receive(40);
        krFixture::LoadFixtures(&section);
        gxObjectWithPropertiesPool loaded;
        pool.GetFilteredPool(&loaded, "GenericDescription==Fixture");
        ASSERT_EQ(loaded.size(), 1u);
        const krFixtureParameterList& parameters =
            dynamic_cast<krFixture&>(*loaded.front()).GetParameters();
        ASSERT_EQ(parameters.size(), 6u);

        // The patch as the grid and the lists print it, Art-Net counted from 0 and from 1.
        for (const bool hex : {true, false})
        {
            // The text is not compared. The call is there so that the formatting runs on the
            // extreme numbers too, once for each way of counting.
            g_ArtNetHex = hex;
            dynamic_cast<krFixture&>(*loaded.front()).PatchInformation().GetValueString();
        }
        EXPECT_EQ(parameters.front()->GetChannelIndex(), c.firstIndex);
        EXPECT_EQ(parameters.back()->GetChannelIndex(), c.lastIndex);
        for (const auto& parameter : parameters)
        {
            parameter->SetTakeOverValue(200, 0);
            // These getters are called only so that they run on the extreme patch under the
            // sanitizer; their results are not checked.
            parameter->GetOuputValue();
            parameter->GetReceivedValue();
            parameter->GetLastReceivedValue();
        }
        // Fetched while the fixture lives: the parameters go with RemoveFixtures, but the universe
        // is looked at once more after it.
        const krUniverse* patched = parameters.front()->GetUniverse();
        EXPECT_EQ(ControlledChannels(patched), c.controlled);
        EXPECT_EQ(universe->GetFirstFreeChannel(nullptr, 0), c.firstFree);
        const auto sent = SentTakeOver(node);
        // A node with nothing to control may send nothing or a packet without channels, and both
        // pass. Where channels are expected, exactly one packet must hold them all.
        if (c.onPort.empty())
            for (const auto& datagram : sent)
                EXPECT_EQ(datagram.bytes, takeOverTest::TakeOverPacket(0, {}));
        else
            EXPECT_THAT(sent, testing::ElementsAre(
                                  testing::Field(&ZyrNetRecorder::Datagram::bytes,
                                                 takeOverTest::TakeOverPacket(0, c.onPort))));

        RemoveFixtures();
        ASSERT_TRUE(ControlledChannels(patched).empty());
        // The result is dropped on purpose: a packet that ends this case's control belongs here
        // and not in the list the next case checks.
        SentTakeOver(node);
    }
}
} // namespace
