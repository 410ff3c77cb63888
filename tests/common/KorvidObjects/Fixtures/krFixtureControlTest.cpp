/*
 * Drives fixtures through simulated time and checks which value and which layer control their
 * parameters. A test patches a fixture, starts a take-over, highlight, lock, fade, sweep or macro
 * on it and then calls HandleTimer in steps of 50 ms, so the expected numbers follow from a count
 * of ticks. An output of -1 stands for a parameter that nothing controls, and Status gives the
 * layer in charge. Fixtures of one type share their library definition, and some tests write to
 * it, so a flag set for one case stays until it is cleared.
 */
#include "FixtureTestSupport.h"

#include "EventRecorder.h"
#include "FixtureLibrary/gxLibMacro.h"
#include "FixtureLibrary/gxLibParameter.h"
#include "KorvidObjects/krGlobals.h"
#include "Object/gxEvents.h"

#include <atomic>
#include <map>

using namespace krTest;

namespace
{
// Wash parameters.
constexpr int kIntensity = 0;
constexpr int kRed = 1;
constexpr int kGreen = 2;
constexpr int kBlue = 3;
constexpr int kPan = 4;
// Milliseconds per tick, so 20 ticks make a second in the sums below.
constexpr int kTick = 50;

// The library's test macros: "Fade" brings Intensity to 255 in 2 s, "Blink" switches Red on and
// off every second until stopped, "Hold" holds Red on for two delays of a second.
const char* const kTestMacros = R"(macro = "Fade"
step = set, "Intensity", 255, 2
macro = "Blink"
step = set, "Red", 255
step = delay, 1
step = set, "Red", 0
step = delay, 1
step = loop
macro = "Hold"
step = set, "Red", 255
step = delay, 1
step = delay, 1
step = set, "Red", 0
)";
// These are positions in the text above, as StartTest picks a test macro by its index. Moving a
// macro in the text means changing them.
constexpr int kFade = 0;
constexpr int kBlink = 1;
constexpr int kHold = 2;

class krFixtureControlTest : public UniverseFixtureShow
{
protected:
    void SetUp() override
    {
        // The base class has to come first, because it provides the folder and the library used in
        // the next two lines.
        UniverseFixtureShow::SetUp();
        WriteBytes(folder.File("test.txt"), kTestMacros);
        library->LoadTests();
    }

    // One number per parameter in fixture order, which lets a test compare the whole fixture with
    // a single list.
    std::vector<int> Outs(const krFixture& fixture) const
    {
        std::vector<int> outs;
        for (size_t n = 0; n < fixture.GetParameters().size(); ++n)
            outs.push_back(Controlled(fixture, static_cast<int>(n)));
        return outs;
    }

    // Returns the definition's own parameter, not a copy. Writing to its limit, skip, repeat or
    // fine acts on other fixtures of the same type too.
    static gxLibParameter& Library(const krFixture& fixture, int n)
    {
        return *fixture.GetParameters()[n]->GetLibParameter();
    }

    // Looks for the same object and not for an equal one, and answers -1 if the fixture does not
    // own it.
    static int IndexOf(const krFixture& fixture, const krFixtureParameter* parameter)
    {
        const krFixtureParameterList& parameters = fixture.GetParameters();
        for (size_t n = 0; n < parameters.size(); ++n)
            if (parameters[n].get() == parameter)
                return static_cast<int>(n);
        return -1;
    }

    // Time passes through these calls alone, so the results do not depend on how fast the test
    // runs.
    static void Ticks(krFixture& fixture, int count)
    {
        for (int i = 0; i < count; ++i)
            fixture.HandleTimer(kTick);
    }
};

struct ActionCase
{
    const char* what;
    int action;
    int parameterIndex;
    int layer;
    // Expected twice: as the answer of SetTakeOverAction and as the fixture's Status afterwards.
    // It is 0 when the action is refused.
    int result;
    std::vector<int> outs;
};

TEST_F(krFixtureControlTest, TakeOverActionsOnOneParameterOrAll)
{
    // Index -1 means all parameters, so -2 is the first negative index that is refused, and 6 is
    // the first past the six of the wash. Highlight on all reaches Intensity alone, because the
    // others have no highlight value.
    const ActionCase cases[] = {
        {"highlight on all",
         1,
         -1,
         krLAYER_HIGHLIGHT,
         krLAYER_HIGHLIGHT,
         {255, -1, -1, -1, -1, -1}},
        {"default on Pan",
         2,
         kPan,
         krLAYER_TAKE_OVER,
         krLAYER_TAKE_OVER,
         {-1, -1, -1, -1, 128, -1}},
        {"default on all", 2, -1, krLAYER_TAKE_OVER, krLAYER_TAKE_OVER, {0, 0, 0, 0, 128, 128}},
        {"an index past the end", 2, 6, krLAYER_TAKE_OVER, 0, {-1, -1, -1, -1, -1, -1}},
        {"a negative index", 2, -2, krLAYER_TAKE_OVER, 0, {-1, -1, -1, -1, -1, -1}},
        {"an unknown action", 7, -1, krLAYER_TAKE_OVER, 0, {-1, -1, -1, -1, -1, -1}},
    };
    unsigned int id = 1;
    for (const ActionCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Ids 1, 2 and 3 give 1.1, 1.11 and 1.21: ten channels apart for a fixture of six, so the
        // cases do not overlap although they stay in the show together.
        krFixture& fixture = AddFixture(id, wxString::Format("1.%u", 1 + 10 * (id - 1)));
        ++id;
        EXPECT_EQ(fixture.SetTakeOverAction(c.action, c.parameterIndex, c.layer, 0), c.result);
        EXPECT_EQ(fixture.StatusProperty().GetValue(), c.result);
        EXPECT_EQ(Outs(fixture), c.outs);
    }
}

// An index past the end answers 0 at once, whatever the fixture's Status.
TEST_F(krFixtureControlTest, AnActionPastTheLastParameterAnswersZeroAndChangesNothing)
{
    krFixture& spot = AddFixture(1, "1.1", "Spot", "Two");
    ASSERT_EQ(spot.GetParameters().size(), 4u);
    // Gives the fixture a Status other than 0 first, so the answer 0 below cannot simply be the
    // Status handed back.
    spot.GetParameters()[0]->SetTakeOverValue(10, 0);
    spot.UpdateStatus();
    EXPECT_EQ(spot.SetTakeOverAction(2, 4, krLAYER_TAKE_OVER, 0), 0);
    EXPECT_EQ(spot.StatusProperty().GetValue(), krLAYER_TAKE_OVER);
    EXPECT_EQ(spot.GetParameters()[0]->GetControlledValue(255), 10);
    for (size_t n = 1; n < spot.GetParameters().size(); ++n)
        EXPECT_EQ(spot.GetParameters()[n]->GetStatusMask(), 0) << n;
}

TEST_F(krFixtureControlTest, ReleasingAllFadesBackOverTheControlFadeTimeAndStopsTheTest)
{
    g_ControlFadeTime = 3;
    Receive(40);
    krFixture& fixture = AddFixture(1, "1.1");
    for (const auto& parameter : fixture.GetParameters())
        parameter->SetTakeOverValue(200, 0);
    fixture.StartTest(-1, 10000, false);
    ASSERT_EQ(fixture.GetTestState(), krFixture::kTestRunning);

    // Action 0 releases. The last argument of -1 takes the control fade time of 3 s instead of a
    // time of its own, and the answer is the test layer that remains on Intensity.
    EXPECT_EQ(fixture.SetTakeOverAction(0, -1, krLAYER_TAKE_OVER, -1), krLAYER_TEST);
    EXPECT_EQ(fixture.GetTestState(), krFixture::kTestStopped);
    EXPECT_GE(fixture.GetFadeCountdown(), 3000);
    // 30 ticks are 1.5 s, half of the fade. Red is then midway between the 200 it was held at and
    // the 40 received: 120.
    Ticks(fixture, 30);
    EXPECT_EQ(Controlled(fixture, kRed), 120);
    EXPECT_EQ(Controlled(fixture, kIntensity), 200)
        << "the test layer stays where the sweep left it";
    Ticks(fixture, 30);
    // After the full 3 s the released parameters are given up entirely and read -1, not held at
    // the received 40.
    EXPECT_EQ(Outs(fixture), (std::vector<int>{200, -1, -1, -1, -1, -1}));
    EXPECT_EQ(fixture.StatusProperty().GetValue(), krLAYER_TEST);
}

TEST_F(krFixtureControlTest, LockHoldsTheReceivedValues)
{
    Receive(40);
    krFixture& fixture = AddFixture(1, "1.1");
    // Locking takes the values arriving at that moment, so all six parameters hold 40 without a
    // take-over having been set.
    fixture.Lock();
    EXPECT_EQ(fixture.UpdateStatus(), krLAYER_LOCK);
    EXPECT_EQ(Outs(fixture), (std::vector<int>(6, 40)));
}

TEST_F(krFixtureControlTest, FadingIntensityOutAndBackIn)
{
    Receive(40);
    krFixture& fixture = AddFixture(1, "1.1");
    // Starts from the received 40 and ends at 0 after 20 ticks, so ten ticks leave 20. The
    // take-over then stays on to hold the 0.
    fixture.FadeIntensity(false, 1000, krLAYER_TAKE_OVER);
    EXPECT_EQ(fixture.GetFadeCountdown(), 1000);
    Ticks(fixture, 10);
    EXPECT_EQ(Controlled(fixture, kIntensity), 20);
    Ticks(fixture, 10);
    EXPECT_EQ(Controlled(fixture, kIntensity), 0);
    EXPECT_EQ(fixture.StatusProperty().GetValue(), krLAYER_TAKE_OVER);
    fixture.FadeIntensity(true, 1000, krLAYER_TAKE_OVER);
    Ticks(fixture, 10);
    EXPECT_EQ(Controlled(fixture, kIntensity), 20);
    Ticks(fixture, 10);
    // At the end of the fade-in Intensity is released, not held at 40, so the received value
    // counts again and Status returns to 0.
    EXPECT_EQ(Controlled(fixture, kIntensity), -1);
    EXPECT_EQ(fixture.StatusProperty().GetValue(), 0);
}

TEST_F(krFixtureControlTest, SelectionInHighlightModeFollowsTheHighlightLayer)
{
    krFixture& fixture = AddFixture(1, "1.1");
    fixture.Select(true);
    EXPECT_EQ(Controlled(fixture, kIntensity), -1) << "highlight mode is off";
    fixture.Select(false);

    g_HighlightOn = true;
    // The test is started before the selection, so the checks below show that highlight wins over
    // a running test.
    fixture.StartTest(-1, 10000, false);
    fixture.Select(true);
    EXPECT_TRUE(fixture.IsSelected());
    EXPECT_EQ(fixture.GetParameters()[kIntensity]->GetStatus(255), krLAYER_HIGHLIGHT);
    EXPECT_EQ(Controlled(fixture, kIntensity), 255);
    EXPECT_EQ(fixture.GetParameters()[kRed]->GetStatusMask() & krLAYER_HIGHLIGHT, 0)
        << "Red has no highlight value";
    EXPECT_EQ(fixture.StatusProperty().GetValue(), krLAYER_HIGHLIGHT);

    fixture.Select(false);
    EXPECT_FALSE(fixture.IsSelected());
    EXPECT_EQ(fixture.GetParameters()[kIntensity]->GetStatusMask() & krLAYER_HIGHLIGHT, 0);
    // Deselecting in highlight mode ends the test as well as the highlight.
    EXPECT_EQ(fixture.GetTestState(), krFixture::kTestStopped);
    EXPECT_EQ(fixture.StatusProperty().GetValue(), krLAYER_TEST)
        << "stopping leaves the test layer where the sweep left it";
}

TEST_F(krFixtureControlTest, HighlightModeOverTheSelectedFixtures)
{
    std::vector<krFixture*> fixtures;
    for (unsigned int id = 1; id <= 3; ++id)
        fixtures.push_back(&AddFixture(id, wxString::Format("1.%u", 1 + 10 * (id - 1))));
    fixtures[0]->Select(true);
    fixtures[2]->Select(true);
    // The third fixture is both selected and under test. Switching highlight off has to stop that
    // test, as the last check shows.
    fixtures[2]->StartTest(-1, 10000, false);

    krFixture::TurnHighlightOn();
    EXPECT_TRUE(g_HighlightOn);
    for (int n : {0, 1, 2})
    {
        SCOPED_TRACE(n);
        const bool selected = n != 1;
        EXPECT_EQ(Controlled(*fixtures[n], kIntensity), selected ? 255 : -1);
        EXPECT_EQ(fixtures[n]->StatusProperty().GetValue(), selected ? krLAYER_HIGHLIGHT : 0);
    }

    krFixture::TurnHighlightOff();
    EXPECT_FALSE(g_HighlightOn);
    EXPECT_EQ(Controlled(*fixtures[0], kIntensity), -1);
    EXPECT_EQ(fixtures[0]->StatusProperty().GetValue(), 0);
    EXPECT_EQ(fixtures[2]->GetTestState(), krFixture::kTestStopped);
}

// A fixture patched to the universe puts its highlight value into the universe's take-over
// state, which the universe hands on to the network.
TEST_F(krFixtureControlTest, HighlightReachesTheUniverseTakeOver)
{
    krFixture& fixture = AddFixture(1, "1.101");
    fixture.Select(true);
    krFixture::TurnHighlightOn();
    EXPECT_TRUE(universe->IsControlled());
    // The patch counts channels from 1 and the universe from 0, so 1.101 is index 100. Index 101
    // is Red, which has no highlight value and stays at -1.
    EXPECT_EQ(universe->GetControlledChannel(100), 255);
    EXPECT_EQ(universe->GetQuickValue(100), 255);
    EXPECT_EQ(universe->GetControlledChannel(101), -1);
    krFixture::TurnHighlightOff();
    EXPECT_FALSE(universe->IsControlled());
}

// Maps a time in milliseconds since the start to the value expected then. The times must be
// multiples of the tick, or the lookup finds nothing recorded.
struct SweepCase
{
    int limit;
    std::map<int, int> values;
};

TEST_F(krFixtureControlTest, ASweepRisesToTheTopAndFallsBackWithinAPeriod)
{
    // Half a period takes the value over 255 steps: at 150 ms it is 255 * 150 / 5000 = 7.65, read
    // as 7. A limit cuts the curve off and does not stretch it: with 200 the rise is the same,
    // reaches 201 at 3950 ms and is held at 200 until the fall drops below it at 6100 ms.
    const SweepCase cases[] = {
        {255, {{0, 0}, {50, 2}, {100, 5}, {150, 7}, {5000, 255}, {9950, 3}}},
        {200, {{3900, 198}, {3950, 200}, {5000, 200}, {6050, 200}, {6100, 199}}},
    };
    unsigned int id = 1;
    for (const SweepCase& c : cases)
    {
        SCOPED_TRACE(c.limit);
        krFixture& fixture = AddFixture(id, wxString::Format("1.%u", 1 + 10 * (id - 1)));
        ++id;
        // Set before the start, and in the shared definition. The earlier fixture is done with its
        // sweep by the time the second case changes the limit.
        Library(fixture, kIntensity).limit = c.limit;
        fixture.StartTest(-1, 10000, false);
        ASSERT_EQ(fixture.GetCurrentTestParameter(), fixture.GetParameters()[kIntensity].get());
        // The value at 0 ms is there as soon as the test starts, without a tick.
        std::map<int, int> seen{{0, Controlled(fixture, kIntensity)}};
        for (int t = kTick; t < 10000; t += kTick)
        {
            fixture.HandleTimer(kTick);
            seen[t] = Controlled(fixture, kIntensity);
        }
        for (const auto& [t, value] : c.values)
            EXPECT_EQ(seen[t], value) << t << " ms";

        // The 200th tick completes the period, which hands the sweep on from Intensity to Red.
        fixture.HandleTimer(kTick);
        EXPECT_EQ(fixture.GetCurrentTestParameter(), fixture.GetParameters()[kRed].get());
        EXPECT_EQ(Controlled(fixture, kIntensity), 0) << "back on the take-over start value";
        EXPECT_EQ(fixture.GetParameters()[kIntensity]->GetStatus(255), krLAYER_TAKE_OVER);
    }
}

struct OrderCase
{
    const char* what;
    std::vector<int> skipped;
    // Index of the parameter marked to repeat, or -1 for none.
    int repeated;
    std::vector<int> order;
};

TEST_F(krFixtureControlTest, TheSweepSkipsAndRepeatsParameters)
{
    // Pan and Tilt are skipped throughout, leaving A = Intensity, B = Red, C = Green, D = Blue.
    const OrderCase cases[] = {
        {"A and C skipped", {kIntensity, kGreen}, -1, {kRed, kBlue, kRed, kBlue, kRed}},
        {"C repeated", {kIntensity, kGreen}, kGreen, {kGreen, kGreen, kGreen, kGreen, kGreen}},
        {"none skipped", {}, -1, {kIntensity, kRed, kGreen, kBlue, kIntensity}},
        {"all skipped",
         {kIntensity, kRed, kGreen, kBlue},
         -1,
         {kIntensity, kIntensity, kIntensity, kIntensity, kIntensity}},
    };
    krFixture& fixture = AddFixture(1, "1.1");
    for (const OrderCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // One fixture runs through all cases, and the marks live in its definition, so those of
        // the case before have to be cleared.
        for (const auto& parameter : fixture.GetParameters())
        {
            parameter->GetLibParameter()->skip = false;
            parameter->GetLibParameter()->repeat = false;
        }
        Library(fixture, kPan).skip = true;
        Library(fixture, kPan + 1).skip = true;
        for (int n : c.skipped)
            Library(fixture, n).skip = true;
        if (c.repeated != -1)
            Library(fixture, c.repeated).repeat = true;

        fixture.StartTest(-1, 1000, false);
        std::vector<int> order{IndexOf(fixture, fixture.GetCurrentTestParameter())};
        while (order.size() < c.order.size())
        {
            // One period of 1000 ms, the time the sweep spends on one parameter.
            Ticks(fixture, 1000 / kTick);
            order.push_back(IndexOf(fixture, fixture.GetCurrentTestParameter()));
        }
        EXPECT_EQ(order, c.order);
        fixture.StopTest();
    }
}

TEST_F(krFixtureControlTest, TheSweepStartsFromTheDefaultsOrTheirInverse)
{
    struct
    {
        bool invert;
        std::vector<int> start;
    } const cases[] = {
        {false, {0, 10, 0, 0, 128, 128}},
        {true, {255, 255, 255, 255, 127, 127}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.invert ? "inverted" : "as given");
        krFixture& fixture = AddFixture(1, "1.1");
        // The existing take-over of 10 on Red is kept as its start value when the test is not
        // inverted. Inverted, Red starts at 255, the inverse of its default 0 and not of 10, while
        // Pan and Tilt go from 128 to 255 - 128 = 127.
        fixture.GetParameters()[kRed]->SetTakeOverValue(10, 0);
        fixture.StartTest(-1, 10000, c.invert);
        std::vector<int> start;
        for (const auto& parameter : fixture.GetParameters())
            start.push_back(parameter->GetControlledValue(krLAYER_TAKE_OVER));
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(Controlled(fixture, kIntensity), c.start[kIntensity]) << "the sweep starts there";
        RemoveFixtures();
    }
}

TEST_F(krFixtureControlTest, StopTestReleasesEveryLayer)
{
    Receive(40);
    krFixture& fixture = AddFixture(1, "1.1");
    // Lock, highlight and the test pile up several layers on the same parameters. A StopTest that
    // cleared just its own would leave some of them in the masks checked below.
    fixture.Lock();
    fixture.SetTakeOverAction(1, -1, krLAYER_HIGHLIGHT, 0);
    fixture.StartTest(-1, 10000, false);
    Ticks(fixture, 3);
    ASSERT_EQ(fixture.StatusProperty().GetValue(), krLAYER_HIGHLIGHT);

    fixture.StopTest();
    EXPECT_EQ(fixture.GetTestState(), krFixture::kTestStopped);
    EXPECT_EQ(fixture.GetTestIndex(), -1);
    EXPECT_EQ(fixture.GetTestStatus(), "");
    for (const auto& parameter : fixture.GetParameters())
        EXPECT_EQ(parameter->GetStatusMask(), 0);
    EXPECT_EQ(Outs(fixture), (std::vector<int>(6, -1)));
    EXPECT_EQ(fixture.StatusProperty().GetValue(), 0);
}

TEST_F(krFixtureControlTest, ThePausedSweepSaysWhatItTests)
{
    krFixture& fixture = AddFixture(1, "1.1");
    Library(fixture, kPan).fine = true;
    // Repeat makes the sweep begin at Pan, so the status text can be checked without first sitting
    // through the four parameters before it.
    Library(fixture, kPan).repeat = true;
    fixture.StartTest(-1, 10000, false);
    EXPECT_EQ(fixture.GetTestStatus(), "Testing Pan Fine @ 128");
    fixture.PauseTest();
    EXPECT_EQ(fixture.GetTestState(), krFixture::kTestPaused);
    Ticks(fixture, 10);
    EXPECT_EQ(fixture.GetTestStatus(), "[Paused] Testing Pan Fine @ 128");
    fixture.PauseTest();
    Ticks(fixture, 1);
    // One tick after the pause adds 255 * 50 / 5000 = 2.55 to the start value 128, which reads as
    // 130. The ten paused ticks add nothing.
    EXPECT_EQ(fixture.GetTestStatus(), "Testing Pan Fine @ 130");
}

TEST_F(krFixtureControlTest, ATestMacroIsNamedByTheLibrarysList)
{
    krFixture& fixture = AddFixture(1, "1.1");
    fixture.StartTest(kBlink, 10000, false);
    EXPECT_EQ(fixture.GetTestStatus(), "Blink");
    fixture.PauseTest();
    EXPECT_EQ(fixture.GetTestStatus(), "[Paused] Blink");
    fixture.StopTest();
    EXPECT_EQ(fixture.GetTestStatus(), "");
}

// The parameters' fades used to be advanced from the macro update, again from the test update
// and a third time while the fade countdown ran, so a test macro's fade finished two or three
// times too early.
TEST_F(krFixtureControlTest, ATestMacroFadeAdvancesOnceATick)
{
    for (const bool countdown : {false, true})
    {
        SCOPED_TRACE(countdown ? "with the fade countdown running" : "alone");
        Receive(0);
        g_ControlFadeTime = 3;
        krFixture& fixture = AddFixture(1, "1.1");
        // Starts the fade countdown, during which the fixture also advances fades. The expected
        // values are the same in both rounds, so a fade moved twice in a tick would show.
        if (countdown)
            fixture.ResetTakeOverFadeTime();
        // 2 s at period 5000 is 1 s.
        fixture.StartTest(kFade, 5000, false);
        EXPECT_EQ(fixture.StatusProperty().GetValue(), krLAYER_TEST);
        // The fade takes 20 ticks: after 10 it is at 127.5, read as 127, and after 19 at 242.25,
        // read as 242. The 20th brings it to 255.
        Ticks(fixture, 10);
        EXPECT_EQ(Controlled(fixture, kIntensity), 127);
        Ticks(fixture, 9);
        EXPECT_EQ(Controlled(fixture, kIntensity), 242);
        Ticks(fixture, 1);
        EXPECT_EQ(Controlled(fixture, kIntensity), 255);
        EXPECT_EQ(fixture.GetTestState(), krFixture::kTestRunning)
            << "the test runs on until stopped";
        EXPECT_EQ(fixture.GetCurrentMacro(), nullptr);
        RemoveFixtures();
    }
}

TEST_F(krFixtureControlTest, APausedTestMacroHoldsItsFade)
{
    Receive(0);
    krFixture& fixture = AddFixture(1, "1.1");
    fixture.StartTest(kFade, 5000, false);
    Ticks(fixture, 10);
    fixture.PauseTest();
    // Paused ticks do not count. Ten ticks before the pause and ten after it make up the 20 that
    // the fade needs.
    Ticks(fixture, 10);
    EXPECT_EQ(Controlled(fixture, kIntensity), 127);
    fixture.PauseTest();
    Ticks(fixture, 10);
    EXPECT_EQ(Controlled(fixture, kIntensity), 255);
}

TEST_F(krFixtureControlTest, ALoopingTestMacroRepeatsUntilStopped)
{
    krFixture& fixture = AddFixture(1, "1.1");
    fixture.StartTest(kBlink, 10000, false);
    EXPECT_EQ(Controlled(fixture, kRed), 255);
    // One round: the set step, a tick to the delay, 20 ticks of delay, the same again, and a
    // tick for the loop step.
    constexpr int kRound = 43;
    int ticks = 0;
    // Takes a tick number counted from the start of the test, so the checks below can name
    // absolute times.
    const auto tickTo = [&](int target) {
        Ticks(fixture, target - ticks);
        ticks = target;
    };
    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE(round);
        // Red goes off at tick 21 of a round: one tick to reach the delay and 20 to run it down.
        // It returns at tick 43, and five rounds would expose a drift of even one tick per loop.
        tickTo(kRound * round + 20);
        EXPECT_EQ(Controlled(fixture, kRed), 255);
        tickTo(kRound * round + 21);
        EXPECT_EQ(Controlled(fixture, kRed), 0);
        tickTo(kRound * round + 42);
        EXPECT_EQ(Controlled(fixture, kRed), 0);
        tickTo(kRound * round + 43);
        EXPECT_EQ(Controlled(fixture, kRed), 255);
    }
    ASSERT_NE(fixture.GetCurrentMacro(), nullptr);
    EXPECT_EQ(fixture.GetCurrentMacro()->name, "Blink");

    fixture.StopTest();
    EXPECT_EQ(fixture.GetCurrentMacro(), nullptr);
    // Two more rounds of ticks must not bring Red back, which shows that the macro is gone and not
    // just silenced.
    Ticks(fixture, 2 * kRound);
    EXPECT_EQ(Controlled(fixture, kRed), -1);
    EXPECT_EQ(fixture.StatusProperty().GetValue(), 0);
}

TEST_F(krFixtureControlTest, ATestMacroWaitsOnceForDelaysInARow)
{
    krFixture& fixture = AddFixture(1, "1.1");
    fixture.StartTest(kHold, 10000, false);
    // A tick to the first delay, 20 ticks of it, one for the second delay, which adds nothing.
    Ticks(fixture, 21);
    EXPECT_EQ(Controlled(fixture, kRed), 255);
    // This is tick 22, 1 + 20 + 1. Had the second delay run in full, Red would have stayed on for
    // about another second.
    Ticks(fixture, 1);
    EXPECT_EQ(Controlled(fixture, kRed), 0);
}

TEST_F(krFixtureControlTest, ASweepOverAReleasedTakeOverLeavesTheParameterAlone)
{
    krFixture& fixture = AddFixture(1, "1.1");
    fixture.StartTest(-1, 10000, false);
    Ticks(fixture, 2);
    ASSERT_EQ(Controlled(fixture, kIntensity), 5);
    // The sweep works on top of the take-over start value, which this removes. The answer is the
    // test layer, since the value last set by the test is still in force.
    EXPECT_EQ(fixture.SetTakeOverAction(0, kIntensity, krLAYER_TAKE_OVER, 0), krLAYER_TEST);
    EXPECT_EQ(fixture.GetTestState(), krFixture::kTestRunning);
    StdoutCapture capture;
    Ticks(fixture, 2);
    // Each tick without a start value reports once and moves nothing, so Intensity stays at the 5
    // it had reached.
    EXPECT_EQ(capture.Text(), "Value incorrect\nValue incorrect\n");
    EXPECT_EQ(Controlled(fixture, kIntensity), 5);
}

// A test fade stopped half way used to go on moving the test value of the next test.
TEST_F(krFixtureControlTest, StopTestEndsTheTestFades)
{
    Receive(0);
    g_ControlFadeTime = 3;
    krFixture& fixture = AddFixture(1, "1.1");
    fixture.StartTest(kFade, 5000, false);
    // Ten of the fade's 20 ticks, so it is stopped with half of its way still to go.
    Ticks(fixture, 10);
    fixture.StopTest();
    fixture.StartTest(-1, 10000, false);
    // The countdown has the fixture advance its fades. A test fade left over from the stopped
    // macro would then move Intensity away from the 2 of the first sweep step.
    fixture.ResetTakeOverFadeTime();
    Ticks(fixture, 1);
    EXPECT_EQ(Controlled(fixture, kIntensity), 2);
}

// A sweep without parameters read one that was not there, a test index without a test macro
// ran nothing but claimed a test, and a period of 0 divided by it.
TEST_F(krFixtureControlTest, ATestThatCannotRunStartsNothing)
{
    struct
    {
        const char* what;
        bool parameters;
        int testIndex;
        int period;
        int state;
        // A test that does not start holds a period of 0. Zero and negative periods are refused,
        // while a short positive one such as 10 is raised to 50 and runs.
        int heldPeriod;
    } const cases[] = {
        {"a sweep without parameters", false, -1, 5000, krFixture::kTestStopped, 0},
        {"no test macro at that index", true, 5, 5000, krFixture::kTestStopped, 0},
        {"a sweep of period 0", true, -1, 0, krFixture::kTestStopped, 0},
        {"a test macro of a negative period", true, kFade, -200, krFixture::kTestStopped, 0},
        {"a sweep of 10 ms", true, -1, 10, krFixture::kTestRunning, 50},
        {"a test macro of 10 ms", true, kBlink, 10, krFixture::kTestRunning, 50},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        krFixture* fixture = nullptr;
        if (c.parameters)
        {
            fixture = &AddFixture(1, "1.1");
        }
        else
        {
            // Built by hand because AddFixture gives a type and with it parameters. The pool takes
            // the raw pointer over, and RemoveFixtures clears it like the others.
            fixture = new krFixture;
            pool.PushBack(fixture, true, false);
        }
        fixture->StartTest(c.testIndex, c.period, false);
        EXPECT_EQ(fixture->GetTestState(), c.state);
        EXPECT_EQ(fixture->GetTestPeriod(), c.heldPeriod);
        // Enough ticks for a refused test to show itself if it ran after all, and for the shortest
        // period to go round many times.
        Ticks(*fixture, 100);
        EXPECT_EQ(fixture->GetTestState(), c.state);
        EXPECT_EQ(fixture->GetTestStatus().empty(), c.state == krFixture::kTestStopped);
        RemoveFixtures();
    }
}

TEST_F(krFixtureControlTest, TheTestPeriodIsHeldAtFiftyMilliseconds)
{
    krFixture& fixture = AddFixture(1, "1.1");
    fixture.StartTest(-1, 10000, false);
    // Changing the period of a running test raises anything below 50, zero and negative values
    // included, where StartTest would refuse those. 800 is taken as it is.
    for (const auto& [period, held] : std::map<int, int>{{-5, 50}, {0, 50}, {49, 50}, {800, 800}})
    {
        fixture.SetTestPeriod(period);
        EXPECT_EQ(fixture.GetTestPeriod(), held) << period;
        // The sweep goes on under each new period, so a change in the middle of a parameter is
        // tried as well.
        Ticks(fixture, 3);
    }
}

TEST_F(krFixtureControlTest, AMacroStartsWhenItsDelayHasRunDown)
{
    krFixture& fixture = AddFixture(1, "1.1");
    fixture.RunMacro("Flash", 5000, krLAYER_MACRO);
    // 99 ticks are 4950 ms of the 5000. The next tick starts the macro and carries out its first
    // step at once, so Intensity is at 200 without a further tick.
    Ticks(fixture, 99);
    EXPECT_EQ(fixture.GetCurrentMacro(), nullptr);
    EXPECT_EQ(Controlled(fixture, kIntensity), -1);
    Ticks(fixture, 1);
    ASSERT_NE(fixture.GetCurrentMacro(), nullptr);
    EXPECT_EQ(fixture.GetCurrentMacro()->name, "Flash");
    EXPECT_EQ(Controlled(fixture, kIntensity), 200);
    EXPECT_EQ(fixture.StatusProperty().GetValue(), krLAYER_MACRO);

    // A tick reaches the one-second delay, which runs down on the 20th tick after it; the
    // release follows at once and the macro ends on the next tick.
    Ticks(fixture, 20);
    EXPECT_EQ(Controlled(fixture, kIntensity), 200);
    Ticks(fixture, 1);
    EXPECT_EQ(Controlled(fixture, kIntensity), -1);
    EXPECT_NE(fixture.GetCurrentMacro(), nullptr);
    Ticks(fixture, 1);
    EXPECT_EQ(fixture.GetCurrentMacro(), nullptr);
    EXPECT_EQ(fixture.StatusProperty().GetValue(), 0);
}

TEST_F(krFixtureControlTest, AMacroThatIsNotThereStartsNothing)
{
    krFixture& fixture = AddFixture(1, "1.1");
    fixture.RunMacro("Nothing", 0, krLAYER_MACRO);
    EXPECT_EQ(fixture.GetCurrentMacro(), nullptr);
    fixture.RunMacro("Flash", 0, krLAYER_MACRO);
    EXPECT_NE(fixture.GetCurrentMacro(), nullptr);
    // An unknown name started at once still ends the macro that is running. The value that macro
    // had set is not taken back.
    fixture.RunMacroNow("Nothing", krLAYER_MACRO);
    EXPECT_EQ(fixture.GetCurrentMacro(), nullptr);
    Ticks(fixture, 50);
    EXPECT_EQ(Controlled(fixture, kIntensity), 200) << "what the macro set stays";
}

TEST_F(krFixtureControlTest, IntensityComesBackWhenTheMacroEnds)
{
    Receive(40);
    krFixture& fixture = AddFixture(1, "1.1");
    // Fades Intensity from the received 40 to 0 over 100 ticks and marks it to come back at the
    // end of the next macro.
    fixture.MacroFadeIntensity(false, 5000);
    fixture.RunMacroNow("Colour", krLAYER_MACRO);
    EXPECT_EQ(Controlled(fixture, kRed), 255);
    Ticks(fixture, 50);
    EXPECT_EQ(Controlled(fixture, kIntensity), 20);
    Ticks(fixture, 50);
    EXPECT_EQ(Controlled(fixture, kIntensity), 0);

    // The six-second delay runs from the first tick; the release of Red and the end follow.
    Ticks(fixture, 21);
    EXPECT_EQ(Controlled(fixture, kRed), -1);
    EXPECT_NE(fixture.GetCurrentMacro(), nullptr);
    Ticks(fixture, 1);
    EXPECT_EQ(fixture.GetCurrentMacro(), nullptr);
    EXPECT_EQ(Controlled(fixture, kIntensity), 0);
    // The tick that ended the macro was already the first of the 100 ticks of the fade-in. With
    // these 49 it is halfway at 20, and 50 more finish it and release Intensity.
    Ticks(fixture, 49);
    EXPECT_EQ(Controlled(fixture, kIntensity), 20);
    EXPECT_EQ(fixture.StatusProperty().GetValue(), krLAYER_TAKE_OVER);
    Ticks(fixture, 50);
    EXPECT_EQ(Controlled(fixture, kIntensity), -1);
    EXPECT_EQ(fixture.StatusProperty().GetValue(), 0);

    // The mark went with the macro: the next one leaves Intensity alone.
    fixture.RunMacroNow("Colour", krLAYER_MACRO);
    // Longer than the 122 ticks the macro needs, so its end is included.
    Ticks(fixture, 130);
    EXPECT_EQ(fixture.GetCurrentMacro(), nullptr);
    EXPECT_EQ(fixture.GetParameters()[kIntensity]->GetStatusMask(), 0);
}

TEST_F(krFixtureControlTest, StatusIsAnnouncedOnlyWhenItChanges)
{
    krFixture& fixture = AddFixture(1, "1.1");
    EventRecorder events;
    fixture.AddReference(&events);
    fixture.StartTest(-1, 1000, false);
    EXPECT_EQ(events.Count(gxEVT_OBJECT_STATUS_CHANGED), 1u);
    // Five periods of 20 ticks, in which the sweep moves from parameter to parameter. As the
    // fixture's layer stays the same, no event may follow.
    Ticks(fixture, 100);
    EXPECT_EQ(events.Count(gxEVT_OBJECT_STATUS_CHANGED), 1u) << "the test goes on";
    fixture.StopTest();
    EXPECT_EQ(events.Count(gxEVT_OBJECT_STATUS_CHANGED), 2u);
    fixture.RemoveReference(&events);
}

// A new type deletes the parameters that a test and a macro point at.
TEST_F(krFixtureControlTest, ANewTypeDropsTheRunningMacroAndTest)
{
    krFixture& sweeping = AddFixture(1, "1.1");
    sweeping.StartTest(-1, 1000, false);
    krFixture& testing = AddFixture(2, "1.11");
    testing.StartTest(kBlink, 1000, false);
    krFixture& running = AddFixture(3, "1.21");
    running.RunMacroNow("Colour", krLAYER_MACRO);
    // Adds a second macro that waits 500 ms behind the running one, so the change of type has
    // something pending to drop as well.
    running.RunMacro("Flash", 500, krLAYER_MACRO);
    Ticks(sweeping, 3);

    for (krFixture* fixture : {&sweeping, &testing, &running})
    {
        fixture->SetLibFixture(Definition("Spot", "Two"));
        EXPECT_EQ(fixture->GetTestState(), krFixture::kTestStopped);
        EXPECT_EQ(fixture->GetCurrentMacro(), nullptr);
        EXPECT_EQ(fixture->GetCurrentTestParameter(), nullptr);
        // 200 ticks are 10 s, far beyond the 500 ms the pending macro had to wait. They also give
        // a pointer to a deleted parameter the chance to be used.
        Ticks(*fixture, 200);
        EXPECT_EQ(fixture->GetCurrentMacro(), nullptr) << "the pending macro went too";
        // The spot has four parameters, and none of them may have inherited control from the six
        // they replaced.
        EXPECT_EQ(Outs(*fixture), (std::vector<int>(4, -1)));
    }
}
} // namespace
