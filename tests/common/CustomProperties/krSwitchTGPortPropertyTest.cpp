// The Ethernet port of the V2 and V3 switches without a grid: its options, the loop-partner
// rule with its warnings on every port involved, the shortcut text, the summary text, its
// show-file element and its blocks of the whole-switch records.
#include "PortTestSupport.h"
#include "SwitchTGPortTestSupport.h"

#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krVLAN.h"
#include "KorvidObjects/krZyrSwitchRecords.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using krTest::TGPortState;
using krTest::TGPortSwitch;
using krTest::WarningAnswers;
using Port = krSwitchTGPortProperty;

constexpr int kNormal = Port::Normal;
constexpr int kLoop = Port::TrunkLoop;
constexpr int kIgmp = Port::IGMP;
constexpr int kDisabled = Port::Disabled;

// The state a released port goes back to: Normal mode, no partner, VLAN 1. The fields run mode,
// partner, VLAN, and the partner is a port index counted from 0 with -1 for none, so {kLoop, 3, 1}
// is a port looped with "Port 4".
const TGPortState kPlain{kNormal, -1, 1};

// Gives one state for each port, so a comparison with StatesOf also catches a change on a port the
// test never names. The count has to match the switch's port count, otherwise the two vectors
// already differ in size.
std::vector<TGPortState> AllPlain(int count = 8)
{
    return std::vector<TGPortState>(static_cast<size_t>(count), kPlain);
}

// Sets ports a and b to a pair without asking.
void Pair(TGPortSwitch& owner, int a, int b)
{
    // The last argument, false, leaves out the question, so pairing in a setup step adds no text
    // to the warnings a test compares. A failing ASSERT_TRUE leaves just this helper; the calling
    // test carries on with its own checks.
    ASSERT_TRUE(owner.Port(a).ConfigureLoopPartner(kLoop, b, false));
}

class krSwitchTGPortPropertyTest : public krTest::PortShow
{
protected:
    // The defaults fit AllPlain(): eight ports with the option word 0x40. A further call adds a
    // switch and keeps the earlier ones, which the tests that copy from one switch to another rely
    // on.
    TGPortSwitch& MakeSwitch(int options = 0x40, int count = 8)
    {
        switches.push_back(std::make_unique<TGPortSwitch>(options, count));
        return *switches.back();
    }

    // Held by pointer so that a switch or port reference taken earlier stays valid when the vector
    // grows. As a member of the derived fixture it is destroyed before the members of
    // krTest::PortShow.
    std::vector<std::unique_ptr<TGPortSwitch>> switches;
};

// --- options ---------------------------------------------------------------------------------

TEST_F(krSwitchTGPortPropertyTest, OptionsWordSetsTheFlagsAndTheSubLabels)
{
    struct Case
    {
        int options;
        // The word as the port gives it back: bits 0x02 and 0x20 are dropped and 0x40 is forced
        // on. So 0x46 comes back as 0x44, 0x00 as 0x40 and 0xFF as 0xDD.
        int reported;
        bool fiber, noVLAN, autoOnly, igmp;
        std::vector<wxString> labels;
    };
    const std::vector<wxString> all = {"Mode",      "VLAN",           "Loop Partner",
                                       "Port Type", "Art-Net Filter", "Enable Auto Trunking",
                                       "Alias"};
    // The no-VLAN flag takes only "VLAN" out and keeps the order of the rest. The other flags
    // leave the labels alone: the 0x98 row has auto-only and IGMP on and still expects the full
    // list.
    const std::vector<wxString> noVLAN = {"Mode",           "Loop Partner",         "Port Type",
                                          "Art-Net Filter", "Enable Auto Trunking", "Alias"};
    // LAG allowed stays off and auto trunking hidden stays on, whatever the word holds.
    const Case cases[] = {
        {0x46, 0x44, false, true, false, false, noVLAN}, // switch8 PR2
        {0x41, 0x41, true, false, false, false, all},    // switch8 TG Port 7 and 8
        {0x40, 0x40, false, false, false, false, all},   // switch8 TG Port 1 to 6
        {0x00, 0x40, false, false, false, false, all},
        {0xFF, 0xDD, true, true, true, true, noVLAN},
        {0x98, 0xD8, false, false, true, true, all},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options);
        // Built without a switch: flags and labels come from the option word alone.
        Port port(nullptr, "Port 1", c.options, 0, 8);
        EXPECT_EQ(port.GetOptions(), c.reported);
        EXPECT_EQ(port.IsFiberAllowed(), c.fiber);
        EXPECT_EQ(port.HasNoVLAN(), c.noVLAN);
        EXPECT_EQ(port.IsAutoOnly(), c.autoOnly);
        EXPECT_EQ(port.IsIgmpAllowed(), c.igmp);
        EXPECT_FALSE(port.IsLagAllowed());
        EXPECT_TRUE(port.IsAutoTrunkHidden());
        std::vector<wxString> labels;
        for (const wxString& label : port.GetLabels())
            labels.push_back(label);
        EXPECT_EQ(labels, c.labels);

        // A new word replaces the old one instead of being merged into it. After 0xFF the port
        // reported 0xDD, yet 0x01 now gives 0x41, the fiber bit plus the forced 0x40.
        port.SetOptions(0x01);
        EXPECT_EQ(port.GetOptions(), 0x41);
    }
}

TEST_F(krSwitchTGPortPropertyTest, DefaultsAndBinding)
{
    // A port with no switch still answers: it falls back to eight port labels and reports index -1
    // and a null owner.
    Port unbound;
    EXPECT_EQ(unbound.GetPortLabels().size(), 8u);
    EXPECT_EQ(unbound.GetPortLabels()[7], "Port 8");
    EXPECT_EQ(unbound.GetPortIndex(), -1);
    EXPECT_EQ(unbound.GetOptions(), 0x40);
    EXPECT_EQ(unbound.GetOwner(), nullptr);

    // Ten ports, because eight would not tell a label list taken from the switch from the built-in
    // default. Labels count from 1 and indexes from 0, hence "Port 4" for index 3.
    TGPortSwitch& owner = MakeSwitch(0x40, 10);
    Port& port = owner.Port(3);
    EXPECT_EQ(port.GetLabel(), "Port 4");
    EXPECT_EQ(port.GetPortName(), "Port 4");
    EXPECT_EQ(port.GetPortIndex(), 3);
    EXPECT_EQ(port.GetPortLabels().size(), 10u);
    EXPECT_EQ(port.GetFlags(), gxPROP_TELL_OWNER);
    EXPECT_EQ(StatesOf(owner)[3], kPlain);
    EXPECT_EQ(port.GetPortType(), Port::TypeAuto);
    EXPECT_TRUE(port.GetAutoTrunking());
    EXPECT_TRUE(port.GetArtNetFilter().empty());
}

TEST_F(krSwitchTGPortPropertyTest, LagNameBondsWithThePreviousPort)
{
    // The label number of the previous port equals the port's own index, so index 7, itself "Port
    // 8", bonds with "Port 7". Index 0 has no port before it and gets the "-X-" text instead of a
    // "Port 0".
    TGPortSwitch& owner = MakeSwitch();
    EXPECT_EQ(owner.Port(0).GetLagName(), "LAG -X-");
    EXPECT_EQ(owner.Port(1).GetLagName(), "Link Aggregation, bond with Port 1");
    EXPECT_EQ(owner.Port(7).GetLagName(), "Link Aggregation, bond with Port 7");
}

// --- loop-partner rule -----------------------------------------------------------------------

struct LoopCase
{
    const char* what;
    // Brings the switch into its starting state. A nullptr in the table becomes an empty
    // std::function, which has to be tested before the call because calling it throws.
    std::function<void(TGPortSwitch&)> before;
    int port, mode, partner;
    // The answer given to the warning, while result is what ConfigureLoopPartner returns. Rows
    // that expect no warning still return true: with nothing to ask, the change simply goes ahead.
    bool ok;
    bool result;
    std::vector<wxString> warnings;
    std::vector<TGPortState> after;
};

// Works on its own copy of the list and applies the changes in order, so a later entry for the
// same port wins. The indexes are not checked against the size of the list.
std::vector<TGPortState> With(std::vector<TGPortState> states,
                              std::initializer_list<std::pair<int, TGPortState>> changes)
{
    for (const auto& change : changes)
        states[static_cast<size_t>(change.first)] = change.second;
    return states;
}

TEST_F(krSwitchTGPortPropertyTest, LoopPartnerRuleWarnsReleasesAndBindsOnEveryPortInvolved)
{
    const wxString toTrunk = "This will change the Loop Partner Port to Trunk, Loop Partner '";
    const wxString andNormal = "' and it's current partner to Normal\n, VLAN: 1";
    // Port 4 gets VLAN 9 so that the table can show what happens to a partner's VLAN: it stays 9
    // through pairing and through a cancel, and goes back to 1 only when the port is released.
    const auto trunkAlone = [](TGPortSwitch& s) {
        ASSERT_TRUE(s.Port(0).ConfigureLoopPartner(kLoop, -1, false));
        s.Port(3).SetVLANNumber(9);
    };
    const auto paired03 = [](TGPortSwitch& s) {
        s.Port(3).SetVLANNumber(9);
        Pair(s, 0, 3);
    };
    // Two pairs, each with one side on a VLAN other than 1, so that moving port 0 over to port 5
    // shows both abandoned ports, 3 and 6, reset in mode, partner and VLAN.
    const auto paired03and56 = [](TGPortSwitch& s) {
        s.Port(6).SetVLANNumber(4);
        Pair(s, 0, 3);
        Pair(s, 5, 6);
    };
    // The partner argument counts only for Trunk/Loop: with kNormal and partner 3 the port ends
    // without a partner. A partner equal to the port's own index, or 8 on a switch with indexes 0
    // to 7, turns into -1 and the port still enters Trunk/Loop. The warning names the new partner
    // when the port is already in Trunk/Loop, but the port itself when it enters from Normal.
    // Swapping one existing partner for another asks nothing.
    const LoopCase cases[] = {
        {"trunk without partner picks Port 4",
         trunkAlone,
         0,
         kLoop,
         3,
         true,
         true,
         {toTrunk + "Port 4" + andNormal},
         With(AllPlain(), {{0, {kLoop, 3, 1}}, {3, {kLoop, 0, 9}}})},
        {"cancel leaves every port",
         trunkAlone,
         0,
         kLoop,
         3,
         false,
         false,
         {toTrunk + "Port 4" + andNormal},
         With(AllPlain(), {{0, {kLoop, -1, 1}}, {3, {kNormal, -1, 9}}})},
        {"partner None releases the old partner",
         paired03,
         0,
         kLoop,
         -1,
         true,
         true,
         {"This will change the current Loop Partner to Normal\n, VLAN: 1"},
         With(AllPlain(), {{0, {kLoop, -1, 1}}})},
        {"cancel keeps the pair",
         paired03,
         0,
         kLoop,
         -1,
         false,
         false,
         {"This will change the current Loop Partner to Normal\n, VLAN: 1"},
         With(AllPlain(), {{0, {kLoop, 3, 1}}, {3, {kLoop, 0, 9}}})},
        {"Normal port into Trunk/Loop names itself",
         nullptr,
         2,
         kLoop,
         5,
         true,
         true,
         {toTrunk + "Port 3" + andNormal},
         With(AllPlain(), {{2, {kLoop, 5, 1}}, {5, {kLoop, 2, 1}}})},
        {"Trunk without partner warns nothing",
         nullptr,
         2,
         kLoop,
         -1,
         true,
         true,
         {},
         With(AllPlain(), {{2, {kLoop, -1, 1}}})},
        {"leaving Trunk/Loop releases the partner",
         paired03,
         0,
         kNormal,
         3,
         true,
         true,
         {"This will also change the current Loop Partner to Normal\n, VLAN: 1"},
         With(AllPlain(), {{0, {kNormal, -1, 1}}})},
        {"cancel on leaving",
         paired03,
         3,
         kDisabled,
         0,
         false,
         false,
         {"This will also change the current Loop Partner to Normal\n, VLAN: 1"},
         With(AllPlain(), {{0, {kLoop, 3, 1}}, {3, {kLoop, 0, 9}}})},
        {"a new partner of another pair: both old partners released",
         paired03and56,
         0,
         kLoop,
         5,
         true,
         true,
         {},
         With(AllPlain(), {{0, {kLoop, 5, 1}}, {5, {kLoop, 0, 1}}})},
        {"the partner chosen is the own port: none",
         nullptr,
         4,
         kLoop,
         4,
         true,
         true,
         {},
         With(AllPlain(), {{4, {kLoop, -1, 1}}})},
        {"a partner that names no port: none",
         nullptr,
         4,
         kLoop,
         8,
         true,
         true,
         {},
         With(AllPlain(), {{4, {kLoop, -1, 1}}})},
        {"same mode, no loop: nothing moves",
         paired03,
         1,
         kNormal,
         3,
         true,
         true,
         {},
         With(AllPlain(), {{0, {kLoop, 3, 1}}, {3, {kLoop, 0, 9}}})},
    };
    for (const LoopCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new switch for each row, since the rows change ports for good and each expected list
        // starts from AllPlain().
        TGPortSwitch& owner = MakeSwitch();
        if (c.before)
            c.before(owner);
        WarningAnswers answers(c.ok);
        EXPECT_EQ(owner.Port(c.port).ConfigureLoopPartner(c.mode, c.partner, true), c.result);
        EXPECT_EQ(answers.texts, c.warnings);
        // Compares every port of the switch, so a partner that should have been released, or a
        // bystander that should not have moved, fails the row as well.
        EXPECT_EQ(StatesOf(owner), c.after);
    }
}

TEST_F(krSwitchTGPortPropertyTest, WarningOfAPortWithoutVLANHasNoVLANPart)
{
    // The option word 0x46 has the no-VLAN flag, which takes the ", VLAN: 1" tail off both
    // warnings; the line break before it remains.
    TGPortSwitch& owner = MakeSwitch(0x46);
    WarningAnswers answers;
    ASSERT_TRUE(owner.Port(1).ConfigureLoopPartner(kLoop, 2, true));
    // Leaving Trunk/Loop releases port 2 too, so the two calls together bring the switch back to
    // all plain ports.
    ASSERT_TRUE(owner.Port(1).ConfigureLoopPartner(kNormal, 2, true));
    const std::vector<wxString> expected = {
        "This will change the Loop Partner Port to Trunk, Loop Partner 'Port 2' and it's "
        "current partner to Normal\n",
        "This will also change the current Loop Partner to Normal\n"};
    EXPECT_EQ(answers.texts, expected);
    EXPECT_EQ(StatesOf(owner), AllPlain());
}

TEST_F(krSwitchTGPortPropertyTest, ChangesAreToldToTheSwitch)
{
    TGPortSwitch& owner = MakeSwitch();
    // Clears the changed flag first, so that what is read afterwards comes from the call under
    // test and not from building the switch.
    owner.SetObjectChanged(nullptr, false);
    ASSERT_TRUE(owner.Port(0).ConfigureLoopPartner(kLoop, 1, false));
    EXPECT_TRUE(owner.IsObjectChanged());

    owner.SetObjectChanged(nullptr, false);
    WarningAnswers cancel(false);
    // A cancelled change must not mark the switch as changed, or the user would be told of unsaved
    // changes after answering no.
    EXPECT_FALSE(owner.Port(0).ConfigureLoopPartner(kNormal, 1, true));
    EXPECT_FALSE(owner.IsObjectChanged());
}

TEST_F(krSwitchTGPortPropertyTest, SetToPartnerAndSetToNormal)
{
    TGPortSwitch& owner = MakeSwitch();
    Pair(owner, 1, 2);
    // SetToPartner works on one side only: it releases the old partner, port 1, and points port 2
    // at index 6, but port 6 stays plain. Making the pair mutual is the work of
    // ConfigureLoopPartner.
    owner.Port(2).SetToPartner(6);
    EXPECT_EQ(StatesOf(owner), With(AllPlain(), {{1, {kNormal, -1, 1}}, {2, {kLoop, 6, 1}}}));
    owner.Port(2).SetVLANNumber(5);
    // Resets the VLAN as well as the mode and the partner, so the 5 set just before becomes 1
    // again.
    owner.Port(2).SetToNormal();
    EXPECT_EQ(StatesOf(owner)[2], kPlain);
}

// --- shortcut text ---------------------------------------------------------------------------

struct TextCase
{
    const char* text;
    int port;
    std::function<void(TGPortSwitch&)> before;
    // Compared as a whole list, so an empty one asserts that the text raised no question at all.
    std::vector<wxString> warnings;
    std::vector<TGPortState> after;
    // A row that sets another port count also needs an expected list of that length, as AllPlain()
    // without an argument makes eight states.
    int count = 8;
};

TEST_F(krSwitchTGPortPropertyTest, ShortcutTextSetsModePartnerAndVLAN)
{
    const wxString toTrunk = "This will change the Loop Partner Port to Trunk, Loop Partner '";
    const wxString andNormal = "' and it's current partner to Normal\n, VLAN: 1";
    const wxString leaving = "This will also change the current Loop Partner to Normal\n, VLAN: 1";
    const auto paired03 = [](TGPortSwitch& s) { Pair(s, 0, 3); };
    const auto vlan7 = [](TGPortSwitch& s) { s.Port(0).SetVLANNumber(7); };
    // Letters work in either case. Port numbers in the text count from 1: "l,7" gives partner
    // index 6. "l" alone takes the next port. "l" with the own number or one outside the switch
    // changes nothing, unlike ConfigureLoopPartner, which would enter Trunk/Loop without a
    // partner. "n" alone resets the VLAN to 1. An empty text, an unknown letter and "t,5" all end
    // in Disabled. On a looped port "n" and "n,5" lead to the same release but ask with different
    // words.
    const TextCase cases[] = {
        {"l",
         7,
         nullptr,
         {toTrunk + "Port 8" + andNormal},
         With(AllPlain(), {{7, {kLoop, 0, 1}}, {0, {kLoop, 7, 1}}})},
        {"L",
         2,
         nullptr,
         {toTrunk + "Port 3" + andNormal},
         With(AllPlain(), {{2, {kLoop, 3, 1}}, {3, {kLoop, 2, 1}}})},
        {"l,3", 2, nullptr, {}, AllPlain()},
        {"l,port 5",
         2,
         nullptr,
         {toTrunk + "Port 3" + andNormal},
         With(AllPlain(), {{2, {kLoop, 4, 1}}, {4, {kLoop, 2, 1}}})},
        {"l,7",
         2,
         nullptr,
         {toTrunk + "Port 3" + andNormal},
         With(AllPlain(), {{2, {kLoop, 6, 1}}, {6, {kLoop, 2, 1}}})},
        {"l,9", 2, nullptr, {}, AllPlain()},
        {"l,0", 2, nullptr, {}, AllPlain()},
        {"l,Port 3", 2, nullptr, {}, AllPlain()},
        {"l,port 12", 2, nullptr, {}, AllPlain()},
        {"t", 2, nullptr, {}, With(AllPlain(), {{2, {kLoop, -1, 1}}})},
        {"t",
         0,
         paired03,
         {"This will change the current Loop Partner to Normal\n, VLAN: 1"},
         With(AllPlain(), {{0, {kLoop, -1, 1}}})},
        {"n", 0, paired03, {leaving}, AllPlain()},
        {"N", 0, vlan7, {}, AllPlain()},
        {"n,5", 1, nullptr, {}, With(AllPlain(), {{1, {kNormal, -1, 5}}})},
        {"n,5",
         0,
         paired03,
         {"This will change the current Loop Partner to Normal\n, VLAN: 1"},
         With(AllPlain(), {{0, {kNormal, -1, 5}}})},
        {"n,x", 1, vlan7, {}, With(AllPlain(), {{0, {kNormal, -1, 7}}})},
        {"i", 1, nullptr, {}, With(AllPlain(), {{1, {kIgmp, -1, 1}}})},
        {"I,7", 1, nullptr, {}, With(AllPlain(), {{1, {kIgmp, -1, 7}}})},
        {"", 1, nullptr, {}, With(AllPlain(), {{1, {kDisabled, -1, 1}}})},
        {"x", 1, nullptr, {}, With(AllPlain(), {{1, {kDisabled, -1, 1}}})},
        {"t,5", 1, nullptr, {}, With(AllPlain(), {{1, {kDisabled, -1, 1}}})},
        {"q", 3, paired03, {leaving}, With(AllPlain(), {{3, {kDisabled, -1, 1}}})},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(wxString::Format("\"%s\" on %d", c.text, c.port));
        TGPortSwitch& owner = MakeSwitch(0x40, c.count);
        if (c.before)
            c.before(owner);
        // Created after the setup step, in time to record and accept what SetPortFromString asks.
        WarningAnswers answers;
        owner.Port(c.port).SetPortFromString(c.text);
        EXPECT_EQ(answers.texts, c.warnings);
        EXPECT_EQ(StatesOf(owner), c.after);
    }
}

TEST_F(krSwitchTGPortPropertyTest, ShortcutTextCancelledChangesNothing)
{
    // Each of these texts takes port 0 out of its pair, so each has to ask.
    for (const char* text : {"n", "n,5", "i", "i,5", "t", "x", ""})
    {
        SCOPED_TRACE(text);
        TGPortSwitch& owner = MakeSwitch();
        Pair(owner, 0, 3);
        // VLAN 9 makes a half-done cancel visible: "n,5" must not write its 5, nor "n" its 1, once
        // the question was answered no.
        owner.Port(0).SetVLANNumber(9);
        const std::vector<TGPortState> before = StatesOf(owner);
        WarningAnswers cancel(false);
        owner.Port(0).SetPortFromString(text);
        // Exactly one question for each text: after a refusal the remaining steps must neither ask
        // again nor go on.
        EXPECT_EQ(cancel.texts.size(), 1u);
        EXPECT_EQ(StatesOf(owner), before);
    }
}

TEST_F(krSwitchTGPortPropertyTest, IgmpShortcutReleasesTheLoopPartner)
{
    TGPortSwitch& owner = MakeSwitch();
    Pair(owner, 0, 3);
    WarningAnswers answers;
    // A text that carries a VLAN still goes through the release of the pair first: port 3 returns
    // to plain, and only port 0 takes the 12.
    owner.Port(0).SetPortFromString("i,12");
    EXPECT_EQ(answers.texts, std::vector<wxString>{"This will also change the current Loop "
                                                   "Partner to Normal\n, VLAN: 1"});
    EXPECT_EQ(StatesOf(owner), With(AllPlain(), {{0, {kIgmp, -1, 12}}}));
}

TEST_F(krSwitchTGPortPropertyTest, LoopShortcutOnTheLastPortWrapsToTheFirstOnAnySwitch)
{
    // Sizes other than eight show that the wrap follows the switch's real port count.
    for (int count : {8, 9, 12})
    {
        SCOPED_TRACE(count);
        TGPortSwitch& owner = MakeSwitch(0x40, count);
        WarningAnswers answers;
        owner.Port(count - 1).SetPortFromString("l");
        EXPECT_EQ(StatesOf(owner),
                  With(AllPlain(count), {{count - 1, {kLoop, 0, 1}}, {0, {kLoop, count - 1, 1}}}));
    }
    // The counterpart to the wrap: on nine ports index 7 is not the last one, so it pairs with
    // index 8. A limit fixed at eight ports would send it to index 0.
    TGPortSwitch& nine = MakeSwitch(0x40, 9);
    WarningAnswers answers;
    nine.Port(7).SetPortFromString("l");
    EXPECT_EQ(StatesOf(nine), With(AllPlain(9), {{7, {kLoop, 8, 1}}, {8, {kLoop, 7, 1}}}));
}

TEST_F(krSwitchTGPortPropertyTest, DraggedVLANSetsTheNormalMode)
{
    TGPortSwitch& owner = MakeSwitch();
    auto* stage = new krVLAN;
    stage->NumberProperty().SetValue(12);
    pool.PushBack(stage, false, false);
    Pair(owner, 0, 3);
    WarningAnswers answers;
    // The switch stands in front of the VLAN in the list, so the port has to pass over objects of
    // another type to find the one it can use.
    gxObjectWithPropertiesPool dragged = {&owner, stage};
    EXPECT_TRUE(owner.Port(0).ObjectsDraggedToPort(&dragged));
    // Port 0 was looped with port 3; the drop releases that partner in the same way as a typed
    // "n,12" would.
    EXPECT_EQ(StatesOf(owner), With(AllPlain(), {{0, {kNormal, -1, 12}}}));
    EXPECT_EQ(owner.Port(0).GetSelectedVlan(), stage);

    // With no VLAN among the objects, or no list at all, the port reports that it took nothing.
    gxObjectWithPropertiesPool others = {&owner};
    EXPECT_FALSE(owner.Port(1).ObjectsDraggedToPort(&others));
    EXPECT_FALSE(owner.Port(1).ObjectsDraggedToPort(nullptr));
}

// --- summary text ----------------------------------------------------------------------------

TEST_F(krSwitchTGPortPropertyTest, SummaryTexts)
{
    struct Case
    {
        int options, index, mode, partner, vlan, type;
        const char* text;
    };
    // The parts are mode, then VLAN or partner where the mode has one, then port type. A no-VLAN
    // port leaves the number out in Normal but still shows it in IGMP. Types 3 and 4 both read
    // "Fiber". An unknown type 5 or mode 9 gives an empty part and keeps the separator, while the
    // auto-only word 0x50 drops the type part together with its separator.
    const Case cases[] = {
        {0x40, 0, kNormal, -1, 5, 0, "Normal | 5 | Auto"},
        {0x46, 0, kNormal, -1, 5, 0, "Normal | Auto"},
        {0x41, 0, kLoop, 1, 1, 3, "Trunk/Loop | Partner: Port 2 | Fiber"},
        {0x40, 0, kLoop, -1, 1, 1, "Trunk/Loop | Partner: None | 100MB"},
        {0x40, 0, kIgmp, -1, 7, 2, "IGMP enabled | 7 | 10MB"},
        {0x46, 0, kIgmp, -1, 7, 2, "IGMP enabled | 7 | 10MB"},
        {0x40, 0, kDisabled, -1, 1, 0, "Disabled | Auto"},
        {0x40, 0, Port::Monitor, -1, 1, 4, "Monitor | Fiber"},
        {0x40, 2, Port::LAG, -1, 1, 0, "Link Aggregation, bond with Port 2 | Auto"},
        {0x40, 0, Port::LAG, -1, 1, 0, "LAG -X- | Auto"},
        {0x40, 0, kNormal, -1, 1, 5, "Normal | 1 | "},
        {0x50, 0, kNormal, -1, 1, 0, "Normal | 1"},
        {0x40, 0, 9, -1, 1, 0, " | Auto"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        TGPortSwitch& owner = MakeSwitch(c.options);
        Port& port = owner.Port(c.index);
        port.SetMode(c.mode);
        // Only rows in Trunk/Loop may name a partner, because Pair puts the port into that mode
        // whatever SetMode chose before.
        if (c.partner != -1)
            Pair(owner, c.index, c.partner);
        port.SetVLANNumber(c.vlan);
        port.SetPortType(c.type);
        EXPECT_EQ(port.GetValueString(), c.text);
    }
}

// --- show file -------------------------------------------------------------------------------

std::vector<std::pair<wxString, wxString>> Attributes(const wxXmlNode* element)
{
    // Keeps the order in which the attributes were written, so the comparison fixes their order in
    // the show file as well as their values.
    std::vector<std::pair<wxString, wxString>> attributes;
    for (const wxXmlAttribute* a = element->GetAttributes(); a; a = a->GetNext())
        attributes.emplace_back(a->GetName(), a->GetValue());
    return attributes;
}

TEST_F(krSwitchTGPortPropertyTest, SavedElementPerMode)
{
    using Attrs = std::vector<std::pair<wxString, wxString>>;
    struct Case
    {
        int options, mode, partner, vlan, type;
        const char* alias;
        Attrs attributes;
    };
    // Partner is written as the index from 0, "5" for "Port 6", whereas the element name counts
    // from 1. An empty alias is left out. Disabled writes neither VLAN nor type, and the unknown
    // mode 7 writes nothing but the alias. A no-VLAN port drops the VLAN in IGMP too, although its
    // summary text shows the number.
    const Case cases[] = {
        {0x40, kLoop, -1, 1, 0, "", {{"Mode", "Loop"}, {"Partner", "-1"}, {"Type", "0"}}},
        {0x40,
         kLoop,
         5,
         1,
         3,
         "Desk",
         {{"Alias", "Desk"}, {"Mode", "Loop"}, {"Partner", "5"}, {"Type", "3"}}},
        {0x40, kNormal, -1, 12, 1, "", {{"Mode", "Normal"}, {"VLAN", "12"}, {"Type", "1"}}},
        {0x46, kNormal, -1, 12, 1, "", {{"Mode", "Normal"}, {"Type", "1"}}},
        {0x40, kIgmp, -1, 3, 2, "", {{"Mode", "IGMP"}, {"VLAN", "3"}, {"Type", "2"}}},
        {0x46, kIgmp, -1, 3, 2, "", {{"Mode", "IGMP"}, {"Type", "2"}}},
        {0x40, kDisabled, -1, 3, 2, "", {{"Mode", "Disabled"}}},
        {0x40, Port::Monitor, -1, 3, 2, "", {{"Mode", "Monitor"}, {"Type", "2"}}},
        {0x40, Port::LAG, -1, 3, 0, "", {{"Mode", "Link Aggregation"}, {"Type", "0"}}},
        {0x40, 7, -1, 3, 0, "A", {{"Alias", "A"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        TGPortSwitch& owner = MakeSwitch(c.options);
        Port& port = owner.Port(1);
        port.SetMode(c.mode);
        if (c.partner != -1)
            Pair(owner, 1, c.partner);
        port.SetVLANNumber(c.vlan);
        port.SetPortType(c.type);
        port.SetPortAlias(c.alias);
        // Puts a universe into the filter so that the later check for child nodes means something:
        // the filter is not written to the element.
        port.GetArtNetFilter().push_back(krUniverse::GetUniverse(3, 1));
        wxXmlNode category(wxXML_ELEMENT_NODE, "Port");
        port.SaveToXml(&category);
        const wxXmlNode* element = category.GetChildren();
        ASSERT_TRUE(element);
        EXPECT_EQ(element->GetName(), "Port_2");
        EXPECT_EQ(Attributes(element), c.attributes);
        EXPECT_EQ(element->GetChildren(), nullptr);
        // One call adds one element, with no second node for the partner or the filter.
        EXPECT_EQ(element->GetNext(), nullptr);
    }
}

// The port element under a category element, from its text.
std::unique_ptr<wxXmlNode> Category(const wxString& portElements)
{
    wxXmlDocument document;
    wxStringInputStream in("<Port>" + portElements + "</Port>");
    if (!document.Load(in))
        return nullptr;
    // Detaching hands the root over to the caller; without it the local document would delete the
    // node on return. Text that does not parse gives a null pointer, which the callers test first.
    return std::unique_ptr<wxXmlNode>(document.DetachRoot());
}

TEST_F(krSwitchTGPortPropertyTest, LoadedElementPerMode)
{
    struct Case
    {
        const char* element;
        int port;
        TGPortState state;
        int type;
        const char* alias;
    };
    // The port looks for the element named after its own number, so Port_2 leaves port index 0
    // plain. A Partner that is the port itself or lies outside the switch, such as 1, 8 or 40000
    // for Port_2, loads as none. VLAN is ignored for Disabled and ends as 1. A type that is not a
    // number counts as 0. An unknown mode leaves the port Normal, yet its Type is still taken.
    const Case cases[] = {
        {"<Port_2 Mode=\"Loop\" Partner=\"-1\" Type=\"3\"/>", 1, {kLoop, -1, 1}, 3, ""},
        {"<Port_2 Mode=\"Loop\" Partner=\"4\"/>", 1, {kLoop, 4, 1}, 0, ""},
        {"<Port_2 Mode=\"Loop\"/>", 0, kPlain, 0, ""},
        {"<Port_1 Mode=\"Loop\"/>", 0, {kLoop, 1, 1}, 0, ""},
        {"<Port_2 Mode=\"Loop\" Partner=\"1\"/>", 1, {kLoop, -1, 1}, 0, ""},
        {"<Port_2 Mode=\"Loop\" Partner=\"8\"/>", 1, {kLoop, -1, 1}, 0, ""},
        {"<Port_2 Mode=\"Loop\" Partner=\"40000\"/>", 1, {kLoop, -1, 1}, 0, ""},
        {"<Port_2 Mode=\"Normal\" VLAN=\"12\" Type=\"1\" Alias=\"Desk\"/>",
         1,
         {kNormal, -1, 12},
         1,
         "Desk"},
        {"<Port_2 Mode=\"Normal\"/>", 1, kPlain, 0, ""},
        {"<Port_2 Mode=\"IGMP\" VLAN=\"7\" Type=\"x\"/>", 1, {kIgmp, -1, 7}, 0, ""},
        {"<Port_2 Mode=\"Disabled\" VLAN=\"7\"/>", 1, {kDisabled, -1, 1}, 0, ""},
        {"<Port_2 Mode=\"Monitor\"/>", 1, {Port::Monitor, -1, 1}, 0, ""},
        {"<Port_2 Mode=\"Link Aggregation\"/>", 1, {Port::LAG, -1, 1}, 0, ""},
        {"<Port_2 Mode=\"Other\" Type=\"2\"/>", 1, kPlain, 2, ""},
        {"<Port_3 Mode=\"Disabled\"/>", 1, kPlain, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        TGPortSwitch& owner = MakeSwitch();
        // Index 4 is the partner named in the second row. Its VLAN 6 would be lost if loading
        // released or paired the other side.
        owner.Port(4).SetVLANNumber(6);
        std::unique_ptr<wxXmlNode> category = Category(c.element);
        ASSERT_TRUE(category);
        // True even for the rows where no element belongs to this port, so the return value does
        // not tell whether something was loaded.
        EXPECT_TRUE(owner.Port(c.port).HandleXmlNode(category.get()));
        // The partner port keeps what its own element says.
        EXPECT_EQ(StatesOf(owner), With(AllPlain(), {{4, {kNormal, -1, 6}}, {c.port, c.state}}));
        EXPECT_EQ(owner.Port(c.port).GetPortType(), c.type);
        EXPECT_EQ(owner.Port(c.port).GetPortAlias(), c.alias);
    }
}

TEST_F(krSwitchTGPortPropertyTest, FilterModeLoadsAsIgmpWithItsArtNetUniverses)
{
    TGPortSwitch& owner = MakeSwitch();
    std::unique_ptr<wxXmlNode> category =
        Category("<Port_1 Mode=\"Filter\" VLAN=\"9\">"
                 "<Art-NetFilter>"
                 "<Universe UniverseType=\"Art-Net\" ID=\"7\"/>"
                 "<Universe UniverseType=\"sACN\" ID=\"300\"/>"
                 "<Universe UniverseType=\"Shownet\" ID=\"2\"/>"
                 "<Universe UniverseType=\"Art-Net\"/>"
                 "</Art-NetFilter>"
                 "<Other><Universe UniverseType=\"Art-Net\" ID=\"5\"/></Other>"
                 "<Art-NetFilter><Universe UniverseType=\"Art-Net\" ID=\"1\"/></Art-NetFilter>"
                 "</Port_1>");
    ASSERT_TRUE(category);
    Port& port = owner.Port(0);
    EXPECT_TRUE(port.HandleXmlNode(category.get()));
    EXPECT_EQ(port.GetMode(), kIgmp);
    // The VLAN attribute of the old "Filter" mode is not taken over: 9 is in the element, but the
    // port stays at 1.
    EXPECT_EQ(port.GetVLANNumber(), 1);
    std::vector<std::pair<int, int>> filter;
    for (gxObjectWithProperties* object : port.GetArtNetFilter())
    {
        auto* universe = dynamic_cast<krUniverse*>(object);
        ASSERT_TRUE(universe);
        filter.emplace_back(universe->GetIndex(), universe->GetType());
    }
    // Pairs of universe number and type, with 1 for Art-Net and 0 for sACN, in document order. The
    // Shownet entry and the one under another element are passed over, an entry without ID counts
    // as 0, and a second filter element adds to the first.
    const std::vector<std::pair<int, int>> expected = {{7, 1}, {300, 0}, {0, 1}, {1, 1}};
    EXPECT_EQ(filter, expected);
}

TEST_F(krSwitchTGPortPropertyTest, ShowFileRoundTrip)
{
    TGPortSwitch& saved = MakeSwitch();
    WarningAnswers answers;
    // Pairs ports 0 and 3, so the remaining settings go to other ports; a shortcut on either of
    // these two would undo the loop.
    saved.Port(0).SetPortFromString("l,port 4");
    saved.Port(1).SetPortFromString("n,12");
    saved.Port(2).SetPortFromString("i,3");
    saved.Port(4).SetPortFromString("x");
    saved.Port(5).SetPortFromString("t");
    saved.Port(6).SetMode(Port::Monitor);
    saved.Port(7).SetPortAlias("Stage <left>");
    saved.Port(7).SetPortType(Port::Type10MBit);
    // All eight elements end up side by side under one node, as each port later picks its own by
    // name.
    wxXmlNode category(wxXML_ELEMENT_NODE, "Port");
    for (int i = 0; i < 8; ++i)
        saved.Port(i).SaveToXml(&category);

    TGPortSwitch& loaded = MakeSwitch();
    // Ports load one after another without asking about partners. The pair of ports 0 and 3 comes
    // back complete because each side's own element names the other.
    for (int i = 0; i < 8; ++i)
        loaded.Port(i).HandleXmlNode(&category);
    EXPECT_EQ(StatesOf(loaded), StatesOf(saved));
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(loaded.Port(i).GetValueString(), saved.Port(i).GetValueString());
        EXPECT_EQ(loaded.Port(i).GetPortAlias(), saved.Port(i).GetPortAlias());
    }
}

// --- record blocks ---------------------------------------------------------------------------

struct BlockCase
{
    const char* what;
    std::function<void(TGPortSwitch&)> set;
    // Mode, port type, a 16-bit word with the low byte first, then auto trunking, which only the
    // V3 block holds.
    std::array<uint8_t, 5> bytes;
};

std::vector<BlockCase> BlockCases()
{
    // The word carries the VLAN for Normal and IGMP and the partner's number from 1 for
    // Trunk/Loop: VLAN 300 is 0x012C, so 0x2C, 0x01, and partner index 5 becomes 6. An 0xAA stands
    // for a byte the port must leave as it found it, which holds for the word of Disabled, Monitor
    // and a loop without a partner.
    return {
        {"Normal VLAN 300 100 MBit",
         [](TGPortSwitch& s) {
             s.Port(2).SetPortFromString("n,300");
             s.Port(2).SetPortType(1);
         },
         {1, 1, 0x2C, 0x01, 1}},
        {"Trunk/Loop with Port 6", [](TGPortSwitch& s) { Pair(s, 2, 5); }, {2, 0, 6, 0, 1}},
        {"Trunk/Loop without partner",
         [](TGPortSwitch& s) { s.Port(2).SetPortFromString("t"); },
         {2, 0, 0xAA, 0xAA, 1}},
        {"IGMP VLAN 7 Fiber",
         [](TGPortSwitch& s) {
             s.Port(2).SetPortFromString("i,7");
             s.Port(2).SetPortType(3);
         },
         {3, 3, 7, 0, 1}},
        {"Disabled",
         [](TGPortSwitch& s) { s.Port(2).SetPortFromString("x"); },
         {0, 0, 0xAA, 0xAA, 1}},
        {"Monitor, auto trunking off",
         [](TGPortSwitch& s) {
             s.Port(2).SetMode(Port::Monitor);
             s.Port(2).SetAutoTrunking(false);
         },
         {4, 0, 0xAA, 0xAA, 0}},
    };
}

TEST_F(krSwitchTGPortPropertyTest, V2BlockWrittenByteForByte)
{
    for (const BlockCase& c : BlockCases())
    {
        SCOPED_TRACE(c.what);
        TGPortSwitch& owner = MakeSwitch();
        WarningAnswers answers;
        c.set(owner);
        tZyrProgramSwitchV2 record;
        // A filler other than zero, so that a zero written where nothing should be written is
        // noticed.
        record.bytes.fill(0xAA);
        owner.Port(2).FillProgramSwitchPacket(&record, 2);
        std::array<uint8_t, tZyrProgramSwitchV2::kLength> expected;
        expected.fill(0xAA);
        // V2 blocks are 16 bytes apart after 66 bytes, so index 2 starts at 98. Only four bytes
        // are copied: the V2 block has no auto trunking byte, and the fifth must keep its filler.
        std::copy(c.bytes.begin(), c.bytes.begin() + 4, expected.begin() + 66 + 32);
        EXPECT_EQ(record.bytes, expected);
    }
}

TEST_F(krSwitchTGPortPropertyTest, V3BlockWrittenByteForByte)
{
    for (const BlockCase& c : BlockCases())
    {
        SCOPED_TRACE(c.what);
        TGPortSwitch& owner = MakeSwitch();
        WarningAnswers answers;
        c.set(owner);
        tZyrProgramSwitchV3 record;
        record.bytes.fill(0xAA);
        owner.Port(2).FillProgramSwitchPacket(&record, 2);
        std::array<uint8_t, tZyrProgramSwitchV3::kLength> expected;
        expected.fill(0xAA);
        // V3 blocks are 8 bytes apart, so index 2 starts at 66 + 16 = 82, and the fifth byte is
        // part of the block.
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + 66 + 16);
        EXPECT_EQ(record.bytes, expected);
    }
}

TEST_F(krSwitchTGPortPropertyTest, RecordIndexOutsideTheBlocksWritesNothing)
{
    TGPortSwitch& owner = MakeSwitch();
    tZyrProgramSwitchV2 v2;
    // The block index is a separate argument and need not be the port's own. V2 ends at index 7,
    // so 8 and -1 are refused, as is 160 for V3.
    owner.Port(0).FillProgramSwitchPacket(&v2, 8);
    owner.Port(0).FillProgramSwitchPacket(&v2, -1);
    EXPECT_EQ(v2.bytes, tZyrProgramSwitchV2().bytes);
    tZyrProgramSwitchV3 v3;
    owner.Port(0).FillProgramSwitchPacket(&v3, 160);
    EXPECT_EQ(v3.bytes, tZyrProgramSwitchV3().bytes);
}

struct ReadCase
{
    std::array<uint8_t, 5> bytes;
    // Kept apart because V2 and V3 treat a partner word of 0 differently.
    TGPortState v2, v3;
    int type;
};

TEST_F(krSwitchTGPortPropertyTest, BlocksReadFromTheSwitch)
{
    // The port read is index 2, which starts paired with Port 6 (index 5).
    const ReadCase cases[] = {
        {{1, 1, 0x2C, 0x01, 0}, {kNormal, 5, 300}, {kNormal, 5, 300}, 1},
        {{3, 2, 7, 0, 1}, {kIgmp, 5, 7}, {kIgmp, 5, 7}, 2},
        {{2, 0, 4, 0, 1}, {kLoop, 3, 1}, {kLoop, 3, 1}, 0},
        {{2, 3, 0, 0, 1}, {kLoop, -1, 1}, {kLoop, 5, 1}, 3},
        // A partner word naming no port of the switch, or the port itself: none.
        {{2, 0, 9, 0, 1}, {kLoop, -1, 1}, {kLoop, -1, 1}, 0},
        {{2, 0, 0xFF, 0xFF, 1}, {kLoop, -1, 1}, {kLoop, -1, 1}, 0},
        {{2, 0, 3, 0, 1}, {kLoop, -1, 1}, {kLoop, -1, 1}, 0},
        {{0, 0, 9, 0, 1}, {kDisabled, 5, 1}, {kDisabled, 5, 1}, 0},
        {{5, 4, 9, 0, 1}, {Port::LAG, 5, 1}, {Port::LAG, 5, 1}, 4},
        {{9, 7, 9, 0, 1}, {8, 5, 1}, {8, 5, 1}, 7},
    };
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(c.bytes.begin(), c.bytes.end())));
        TGPortSwitch& owner = MakeSwitch();
        // Starting from a pair shows which reads replace the partner and which leave it alone;
        // from a plain port, both would show -1.
        Pair(owner, 2, 5);
        tZyrProgramSwitchV2 v2;
        std::copy(c.bytes.begin(), c.bytes.begin() + 4, v2.Block(2));
        owner.Port(2).ReadTgPort(&v2, 2, tZyrProgramSwitchV2::kReadLength);
        EXPECT_EQ(StatesOf(owner)[2], c.v2);
        EXPECT_EQ(owner.Port(2).GetPortType(), c.type);
        // The other side of the pair is left as it was: its own block carries it.
        EXPECT_EQ(StatesOf(owner)[5], (TGPortState{kLoop, 2, 1}));

        TGPortSwitch& other = MakeSwitch();
        Pair(other, 2, 5);
        tZyrProgramSwitchV3 v3;
        std::copy(c.bytes.begin(), c.bytes.end(), v3.Block(2));
        other.Port(2).ReadTgPort(&v3, 2, tZyrProgramSwitchV3::kLength);
        EXPECT_EQ(StatesOf(other)[2], c.v3);
        EXPECT_EQ(other.Port(2).GetPortType(), c.type);
        // Checked for V3 alone, as the V2 rows copy only four bytes and carry no such setting.
        EXPECT_EQ(other.Port(2).GetAutoTrunking(), c.bytes[4] == 1);
    }
}

TEST_F(krSwitchTGPortPropertyTest, V3ReadOfAnAutoOnlyPortKeepsOnlyFiberTypes)
{
    // Pairs of the type byte in the block and the type expected from V3. On an auto-only port the
    // types 0, 1 and 2 become 0, and 3 and 4 are kept.
    for (const auto& c :
         std::vector<std::pair<uint8_t, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 3}, {4, 4}})
    {
        TGPortSwitch& owner = MakeSwitch(0x50);
        tZyrProgramSwitchV3 v3;
        v3.Block(0)[0] = 1;
        v3.Block(0)[1] = c.first;
        owner.Port(0).ReadTgPort(&v3, 0, tZyrProgramSwitchV3::kLength);
        EXPECT_EQ(owner.Port(0).GetPortType(), c.second);

        tZyrProgramSwitchV2 v2;
        v2.Block(0)[0] = 1;
        v2.Block(0)[1] = c.first;
        owner.Port(0).ReadTgPort(&v2, 0, tZyrProgramSwitchV2::kReadLength);
        // V2 has no such rule: the same port takes the type byte over unchanged.
        EXPECT_EQ(owner.Port(0).GetPortType(), c.first);
    }
}

TEST_F(krSwitchTGPortPropertyTest, ShortRecordsAreNotRead)
{
    TGPortSwitch& owner = MakeSwitch();
    tZyrProgramSwitchV2 v2;
    // Mode byte 3 would turn the port to IGMP, so a read that should have been refused shows in
    // the state.
    v2.Block(7)[0] = 3;
    // Block 7 of V2 ends at 66 + 16 * 8 = 194 bytes; 193 is one too few, so nothing may be taken
    // from it, not even the mode byte that did arrive.
    owner.Port(7).ReadTgPort(&v2, 7, 66 + 16 * 8 - 1);
    EXPECT_FALSE(owner.Port(7).VerifyTgPort(&v2, 7, 66 + 16 * 8 - 1));
    // The length is sufficient here, but index 9 lies beyond the last block.
    owner.Port(7).ReadTgPort(&v2, 9, tZyrProgramSwitchV2::kLength);
    tZyrProgramSwitchV3 v3;
    v3.Block(7)[0] = 3;
    owner.Port(7).ReadTgPort(&v3, 7, 66 + 8 * 8 - 1);
    EXPECT_FALSE(owner.Port(7).VerifyTgPort(&v3, 7, 66 + 8 * 8 - 1));
    EXPECT_EQ(StatesOf(owner)[7], kPlain);

    // The shortest length that works for block 7, 130 bytes; the full V3 record is not needed. The
    // untouched word is read as VLAN 0, without being raised to 1.
    owner.Port(7).ReadTgPort(&v3, 7, 66 + 8 * 8);
    EXPECT_EQ(StatesOf(owner)[7], (TGPortState{kIgmp, -1, 0}));
}

struct VerifyCase
{
    const char* what;
    std::array<uint8_t, 4> bytes;
    bool same;
    // Names reported to the switch, in the order in which the fields are compared. They are
    // expected from the V3 check only; V2 just returns false.
    std::vector<wxString> failed;
};

TEST_F(krSwitchTGPortPropertyTest, BlocksVerified)
{
    // Port 3 (index 2) set by each text, against each block.
    struct Group
    {
        const char* text;
        int options;
        std::vector<VerifyCase> cases;
    };
    // The word is compared only where it means something: not for Disabled, nor for Normal on a
    // no-VLAN port, while IGMP compares it even there. For a loop, a partner word of 0 matches
    // both a port without a partner and one looped with Port 6; any other number must match. A
    // mismatch in one field does not stop the others, so mode and type can both be reported.
    const Group groups[] = {
        {"n,300",
         0x40,
         {{"same", {1, 0, 0x2C, 0x01}, true, {}},
          {"VLAN", {1, 0, 0x2D, 0x01}, false, {"Port 3 VLAN"}},
          {"mode and type", {3, 1, 0x2C, 0x01}, false, {"Port 3 Mode", "Port 3 Type (Speed & "}},
          {"type", {1, 2, 0x2C, 0x01}, false, {"Port 3 Type (Speed & "}}}},
        {"n,300", 0x46, {{"VLAN of a port without", {1, 0, 0, 0}, true, {}}}},
        {"i,7",
         0x46,
         {{"same", {3, 0, 7, 0}, true, {}}, {"IGMP", {3, 0, 8, 0}, false, {"Port 3 IGMP"}}}},
        {"l,6",
         0x40,
         {{"same", {2, 0, 6, 0}, true, {}},
          {"partner word 0", {2, 0, 0, 0}, true, {}},
          {"other partner", {2, 0, 5, 0}, false, {"Port 3 Loop Partner"}}}},
        {"t",
         0x40,
         {{"word 0", {2, 0, 0, 0}, true, {}},
          {"a partner", {2, 0, 1, 0}, false, {"Port 3 Loop Partner"}}}},
        {"x", 0x40, {{"Disabled", {0, 0, 9, 9}, true, {}}}},
    };
    for (const Group& g : groups)
        for (const VerifyCase& c : g.cases)
        {
            SCOPED_TRACE(wxString(g.text) + " " + c.what);
            TGPortSwitch& owner = MakeSwitch(g.options);
            WarningAnswers answers;
            owner.Port(2).SetPortFromString(g.text);
            tZyrProgramSwitchV2 v2;
            std::copy(c.bytes.begin(), c.bytes.end(), v2.Block(2));
            EXPECT_EQ(owner.Port(2).VerifyTgPort(&v2, 2, tZyrProgramSwitchV2::kReadLength), c.same);
            // Has to come before the V3 check, which adds to the same list.
            EXPECT_TRUE(owner.failed.empty());
            tZyrProgramSwitchV3 v3;
            // Four bytes only: the auto trunking byte is not filled, so these rows say nothing
            // about how it is compared.
            std::copy(c.bytes.begin(), c.bytes.end(), v3.Block(2));
            EXPECT_EQ(owner.Port(2).VerifyTgPort(&v3, 2, tZyrProgramSwitchV3::kLength), c.same);
            EXPECT_EQ(owner.failed, c.failed);
        }
}

TEST_F(krSwitchTGPortPropertyTest, BlocksWrittenAreReadAndVerifiedBack)
{
    for (const BlockCase& c : BlockCases())
    {
        SCOPED_TRACE(c.what);
        TGPortSwitch& owner = MakeSwitch();
        WarningAnswers answers;
        c.set(owner);
        tZyrProgramSwitchV2 v2;
        tZyrProgramSwitchV3 v3;
        owner.Port(2).FillProgramSwitchPacket(&v2, 2);
        owner.Port(2).FillProgramSwitchPacket(&v3, 2);
        // The row of a loop without a partner passes because its word was never written and still
        // reads 0 here, which the check accepts.
        EXPECT_TRUE(owner.Port(2).VerifyTgPort(&v2, 2, tZyrProgramSwitchV2::kReadLength));
        EXPECT_TRUE(owner.Port(2).VerifyTgPort(&v3, 2, tZyrProgramSwitchV3::kLength));
        EXPECT_TRUE(owner.failed.empty());

        TGPortSwitch& copy = MakeSwitch();
        // Read into a port that never had these settings, so matching texts can only come from the
        // record.
        copy.Port(2).ReadTgPort(&v3, 2, tZyrProgramSwitchV3::kLength);
        EXPECT_EQ(copy.Port(2).GetValueString(), owner.Port(2).GetValueString());
        EXPECT_EQ(copy.Port(2).GetAutoTrunking(), owner.Port(2).GetAutoTrunking());
    }
}

// --- links and VLANs -------------------------------------------------------------------------

TEST_F(krSwitchTGPortPropertyTest, LinkSpeedFromTheSwitchStatus)
{
    TGPortSwitch& owner = MakeSwitch();
    // One status code for each port. 1, 2 and 3 stand for 10, 100 and 1000; 0 and 4 both give
    // speed 0.
    owner.status = {0, 1, 2, 3, 4, 0, 0, 0};
    const int speeds[] = {0, 10, 100, 1000, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(owner.Port(i).GetCurrentLinkSpeed(), speeds[i]);
    Port unbound;
    EXPECT_EQ(unbound.GetCurrentLinkSpeed(), 0);
}

TEST_F(krSwitchTGPortPropertyTest, VLANFollowedAndItsColours)
{
    TGPortSwitch& owner = MakeSwitch();
    auto* first = new krVLAN;
    first->NumberProperty().SetValue(5);
    first->ColorProperty().SetValue(wxColour(10, 20, 30));
    auto* second = new krVLAN;
    second->NumberProperty().SetValue(6);
    second->ColorProperty().SetValue(wxColour(200, 0, 0));
    pool.PushBack(first, false, false);
    pool.PushBack(second, false, false);
    // The pool keeps numbers unique: set them again after adding.
    first->NumberProperty().SetValue(5);
    second->NumberProperty().SetValue(6);

    Port& port = owner.Port(0);
    const wxColour fallback(1, 2, 3);
    // The port is on VLAN 1 and no such VLAN exists, so it follows none: the colour falls back to
    // the one passed in, the LED to black.
    EXPECT_EQ(port.GetVLANColor(fallback), fallback);
    EXPECT_EQ(port.GetStatusLEDColour(), *wxBLACK);

    WarningAnswers answers;
    port.SetPortFromString("n,6");
    EXPECT_EQ(port.GetSelectedVlan(), second);
    // Following a VLAN means being subscribed to it, which is how the port learns of its deletion.
    EXPECT_EQ(second->GetSubscribers()->GetPool()->size(), 1u);
    EXPECT_EQ(port.GetVLANColor(fallback), wxColour(200, 0, 0));
    EXPECT_EQ(port.GetStatusLEDColour(), wxColour(200, 0, 0));

    port.SetPortFromString("n,5");
    EXPECT_EQ(port.GetSelectedVlan(), first);
    // The old subscription has to end when the port moves on, or the port would keep hearing from
    // a VLAN it no longer shows.
    EXPECT_TRUE(second->GetSubscribers()->GetPool()->empty());
    EXPECT_EQ(port.GetVLANColor(fallback), wxColour(10, 20, 30));

    // In reverse order, so that picking the first entry instead of comparing numbers would fail.
    gxObjectWithPropertiesPool vlans = {second, first};
    EXPECT_EQ(port.GetVLAN(&vlans), first);
    port.SetVLANNumber(6);
    EXPECT_EQ(port.GetVLAN(&vlans), second);
    port.SetSelectedVlan(&vlans);
    EXPECT_EQ(port.GetSelectedVlan(), second);
    port.SetVLANNumber(99);
    EXPECT_EQ(port.GetVLAN(&vlans), nullptr);
    EXPECT_EQ(port.GetStatusLEDColour(), *wxBLACK);
    // Choosing a VLAN object directly does not write its number to the port: the selection is VLAN
    // 5 while the number stays 99.
    port.SetSelectedVlan(first);
    EXPECT_EQ(port.GetSelectedVlan(), first);
    EXPECT_EQ(port.GetVLANNumber(), 99);

    port.SetPortFromString("t");
    // In Trunk/Loop both colours are white, whatever VLAN the port has.
    EXPECT_EQ(port.GetVLANColor(fallback), *wxWHITE);
    EXPECT_EQ(port.GetStatusLEDColour(), *wxWHITE);
    port.SetPortFromString("i,5");
    // In IGMP the LED stays black although VLAN 5 exists and has a colour.
    EXPECT_EQ(port.GetStatusLEDColour(), *wxBLACK);

    owner.Port(1).SetVLANNumber(5);
    owner.SetVLANs({first, second});
    EXPECT_EQ(owner.Port(1).GetSelectedVlan(), first);
    // Port 2 still has number 1, which neither of the VLANs in the list carries, so it stays
    // without one.
    EXPECT_EQ(owner.Port(2).GetSelectedVlan(), nullptr);

    // A VLAN that is deleted is forgotten by the ports that follow it.
    pool.Remove(first, false, true, true);
    EXPECT_EQ(port.GetSelectedVlan(), nullptr);
    EXPECT_EQ(owner.Port(1).GetSelectedVlan(), nullptr);
    // Only the link to the object goes; the number remains.
    EXPECT_EQ(owner.Port(1).GetVLANNumber(), 5);
}

TEST_F(krSwitchTGPortPropertyTest, ReleasedPartnerFollowsVLAN1)
{
    auto* one = new krVLAN;
    auto* six = new krVLAN;
    pool.PushBack(one, false, false);
    pool.PushBack(six, false, false);
    // The pool keeps numbers unique: the second leaves 1 first.
    six->NumberProperty().SetValue(6);
    one->NumberProperty().SetValue(1);
    one->ColorProperty().SetValue(wxColour(0, 0, 200));
    TGPortSwitch& owner = MakeSwitch();
    WarningAnswers answers;
    owner.Port(3).SetPortFromString("n,6");
    owner.Port(0).SetPortFromString("l,port 4");
    // While looped, port 3 shows white instead of the colour of VLAN 6.
    EXPECT_EQ(owner.Port(3).GetVLANColor(*wxBLACK), *wxWHITE);

    owner.Port(0).SetPortFromString("n");
    EXPECT_EQ(StatesOf(owner)[3], kPlain);
    // Releasing a partner has to move its selection along with its number. If only the number went
    // back to 1, port 3 would still be subscribed to VLAN 6 and show its colour.
    EXPECT_EQ(owner.Port(3).GetSelectedVlan(), one);
    EXPECT_EQ(owner.Port(3).GetVLANColor(*wxBLACK), wxColour(0, 0, 200));
    EXPECT_TRUE(six->GetSubscribers()->GetPool()->empty());
}

TEST_F(krSwitchTGPortPropertyTest, PortWithoutVLANFollowsNoVLAN)
{
    auto* five = new krVLAN;
    pool.PushBack(five, false, false);
    five->NumberProperty().SetValue(5);
    TGPortSwitch& owner = MakeSwitch(0x46);
    Port& port = owner.Port(0);
    port.SetPortFromString("n,5");
    // The number is kept even though the port cannot follow a VLAN, and choosing the object
    // directly is refused too.
    EXPECT_EQ(port.GetVLANNumber(), 5);
    port.SetSelectedVlan(five);
    EXPECT_EQ(port.GetSelectedVlan(), nullptr);
    EXPECT_TRUE(five->GetSubscribers()->GetPool()->empty());
    EXPECT_EQ(port.GetVLANColor(*wxRED), *wxRED);

    Port& other = MakeSwitch().Port(0);
    other.SetPortFromString("n,5");
    EXPECT_EQ(other.GetSelectedVlan(), five);
    // Bit 0x04 is the no-VLAN flag. Setting it on a port that already follows a VLAN drops the
    // selection and ends the subscription at once.
    other.SetOptions(0x04);
    EXPECT_EQ(other.GetSelectedVlan(), nullptr);
    EXPECT_TRUE(five->GetSubscribers()->GetPool()->empty());
}

TEST_F(krSwitchTGPortPropertyTest, ColourDistance)
{
    // The distance is the sum of the differences in red, green and blue: three times 255 is 765,
    // and the next pair gives 10 + 100 + 5 = 115. The order of the colours makes no difference.
    EXPECT_EQ(Port::GetColorDistance(*wxBLACK, *wxWHITE), 765);
    EXPECT_EQ(Port::GetColorDistance(wxColour(10, 200, 30), wxColour(20, 100, 35)), 115);
    EXPECT_EQ(Port::GetColorDistance(wxColour(20, 100, 35), wxColour(10, 200, 30)), 115);
}

TEST_F(krSwitchTGPortPropertyTest, UndoRestoresTheSettingsAndTheFilter)
{
    TGPortSwitch& owner = MakeSwitch();
    Port& port = owner.Port(1);
    WarningAnswers answers;
    port.SetPortFromString("i,7");
    port.SetPortAlias("Desk");
    port.SetPortType(2);
    port.GetArtNetFilter().push_back(krUniverse::GetUniverse(4, 1));
    // Taken after the settings and before the changes. The pointer is untyped and belongs to the
    // caller, who returns it to DeleteUndoProperty.
    void* snapshot = port.GetPropertyUndoStruct();

    port.SetPortFromString("l,5");
    port.SetPortAlias("");
    port.SetPortType(0);
    port.SetAutoTrunking(false);
    // Emptied in place, so the snapshot must hold its own copy of the filter list to bring the
    // universe back.
    port.GetArtNetFilter().clear();
    port.UndoProperty(snapshot);
    EXPECT_EQ(StatesOf(owner)[1], (TGPortState{kIgmp, -1, 7}));
    EXPECT_EQ(port.GetPortAlias(), "Desk");
    EXPECT_EQ(port.GetPortType(), 2);
    EXPECT_TRUE(port.GetAutoTrunking());
    ASSERT_EQ(port.GetArtNetFilter().size(), 1u);
    EXPECT_EQ(port.GetArtNetFilter()[0], krUniverse::GetUniverse(4, 1));
    // Still needed after the undo, because UndoProperty only reads the snapshot and does not free
    // it.
    port.DeleteUndoProperty(snapshot);
}
} // namespace
