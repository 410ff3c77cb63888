// Running a tool: what each tool type and action does to the show's universes, scenes, groups,
// fixtures and the main window's partial files, and which fixtures a fixture tool reaches.
#include "ToolTestSupport.h"

#include "EventRecorder.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "Object/gxEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace krTest;

namespace
{
// Wash parameters.
constexpr int kIntensity = 0;
// Indexes into the fixture's parameter list, as are kIntensity and kPan. Each of these three has a
// different default or role in the cases: intensity fades, red shows what a fade leaves alone, pan
// has a default other than 0.
constexpr int kRed = 1;
constexpr int kPan = 4;
// One timer step in the unit of the fade countdown, so a countdown of 1000 is over after 1000 / 50
// = 20 ticks. The tick counts in the cases below are worked out from this value.
constexpr int kTick = 50;
// Expected values by parameter index. Pan is at index 4, so its default is 128, which can be told
// from the held 200, the received 40 and the released -1.
const std::vector<int> kWashDefaults = {0, 0, 0, 0, 128, 128};

// Moves the fixture's time on by hand, so fades end at an exact tick and no test waits for a real
// timer. Other fixtures stand still meanwhile.
void Ticks(krFixture& fixture, int count)
{
    for (int i = 0; i < count; ++i)
        fixture.HandleTimer(kTick);
}

// Reads one layer rather than the resulting output, so a value on the lock or macro layer does not
// hide here. The cases expect -1 once the layer is released. The index is not checked and must be
// below the fixture's parameter count.
int TakeOver(const krFixture& fixture, int n)
{
    return fixture.GetParameters()[n]->GetControlledValue(krLAYER_TAKE_OVER);
}

class ToolRunTest : public ToolShow
{
protected:
    void SetUp() override
    {
        ToolShow::SetUp();
        // In seconds: the actions that use the control fade time are expected to start a countdown
        // of 3000. It differs from the 5000 of the intensity fades, so the cases can tell which of
        // the two times an action took.
        g_ControlFadeTime = 3;
        // The incoming value that the lock case expects on the lock layer and that the release
        // fade out stays above until its last tick.
        Receive(40);
    }

    // Every parameter of the fixture held at 200 on the take-over layer.
    static void HoldAt200(krFixture& fixture)
    {
        for (const auto& parameter : fixture.GetParameters())
            parameter->SetTakeOverValue(200, 0);
        // Once, after all parameters are set, so that Status already shows the take-over layer
        // before a tool runs.
        fixture.UpdateStatus();
    }

    // Fixtures 3, 1, 2 and 5 in that pool order, none selected, held at 200 when asked.
    std::vector<krFixture*> FreshFixtures(bool held)
    {
        // Every call starts from new fixtures, so no fade, macro or selection is carried over from
        // the combination before. Pointers from an earlier call must not be used after this.
        RemoveFixtures();
        std::vector<krFixture*> fixtures;
        // Neither ascending nor descending, so pool order cannot be mistaken for ID order. IDs 4
        // and 99 are left out because the selections below use them as missing fixtures.
        for (unsigned int id : {3u, 1u, 2u, 5u})
        {
            fixtures.push_back(&AddWash(id));
            if (held)
                HoldAt200(*fixtures.back());
        }
        return fixtures;
    }

    // Gives null for an ID that is not in the pool. The test dereferences the result unchecked, so
    // a live selection may name just the IDs that FreshFixtures adds.
    krFixture* Pooled(unsigned int id)
    {
        for (krFixture* fixture : krFixture::PooledFixtures())
            if (fixture->IDProperty().GetValue() == id)
                return fixture;
        return nullptr;
    }
};

// One run of a tool: set prepares the tool and whatever it acts on, result is the expected answer
// of ExecuteTool, and check looks at what the run left behind. The loop resets the show before
// set, so a case must not count on the one before it.
struct RunCase
{
    const char* what;
    int toolType;
    std::function<void(krToolObject&)> set;
    bool result;
    std::function<void()> check;
};

TEST_F(ToolRunTest, EachToolTypeAndActionActsOnItsCollaborator)
{
    krFixture& first = AddWash(1);
    krFixture& second = AddWash(2);
    // Gives fixture 1 an intensity of 200 and a red of 150, and -1 elsewhere. Fixture 2 is not
    // part of it and must stay untouched when the scene plays.
    krScene& scene = AddScene(4, 1, {200, 150, -1, -1, -1, -1});
    // Holds just the second fixture, so selecting the group must both select that one and drop the
    // first.
    AddGroup(7, {2});
    // Puts one value on all 512 channels. The cases use 100 as a mark: it is still there if the
    // tool did nothing and gone after a release, while -1 stands for a channel that is not
    // controlled.
    const auto controlAll = [this](int value) {
        for (int channel = 0; channel < 512; ++channel)
            universe->SetUniverseControlValue(channel, value);
    };
    const auto allControlled = [this](int value) {
        for (int channel = 0; channel < 512; ++channel)
            if (universe->GetControlledChannel(channel) != value)
                return false;
        return true;
    };
    // Returns the function that prepares the tool. The inner function copies its values, since it
    // is called long after this one has returned. Its controlAll(100) therefore runs inside the
    // case, after the loop has reset the channels to -1; done while the table is built, it would
    // be lost.
    const auto universeTool = [controlAll](int type, unsigned int id, int action) {
        return [=](krToolObject& tool) {
            controlAll(100);
            tool.UniverseTypeProperty().SetValue(type);
            tool.UniverseIDProperty().SetValue(id);
            tool.UniverseActionProperty().SetValue(action);
            tool.UniverseControlStringProperty().SetValue("1 > 5 @ 50");
        };
    };
    // The fade is in the unit of the countdown, not in seconds: 1000 is expected to end after 20
    // ticks.
    const auto sceneTool = [](unsigned int id, int action, unsigned int fade) {
        return [=](krToolObject& tool) {
            tool.SceneIDProperty().SetValue(id);
            tool.SceneActionProperty().SetValue(action);
            tool.FadeTimeProperty().SetValue(fade);
        };
    };
    // Shared by the cases in which the run must leave no trace on fixtures, selection or recorded
    // calls. It does not look at the universe's channels; the universe cases check those
    // themselves.
    const auto untouched = [&] {
        EXPECT_EQ(first.StatusProperty().GetValue(), 0);
        EXPECT_EQ(second.StatusProperty().GetValue(), 0);
        EXPECT_FALSE(first.IsSelected());
        EXPECT_TRUE(services.controlled.empty());
        EXPECT_TRUE(nodeServices.commands.empty());
    };
    using Tool = krToolObject;
    // The answer does not simply mean that something happened. A missing universe and a type or
    // action out of range give false, whereas a scene or group that does not exist gives true and
    // changes nothing.
    const RunCase cases[] = {
        {"universe tool of a universe number that is missing", Tool::kUniverseTool,
         universeTool(krUNIVERSE_SACN, 2, Tool::kReleaseUniverse), false,
         [&] { EXPECT_TRUE(allControlled(100)); }},
        {"universe tool of a universe type that is missing", Tool::kUniverseTool,
         universeTool(krUNIVERSE_ARTNET, 1, Tool::kReleaseUniverse), false,
         [&] { EXPECT_TRUE(allControlled(100)); }},
        {"universe release", Tool::kUniverseTool,
         universeTool(krUNIVERSE_SACN, 1, Tool::kReleaseUniverse), true,
         [&] { EXPECT_TRUE(allControlled(-1)); }},
        {"universe control", Tool::kUniverseTool,
         universeTool(krUNIVERSE_SACN, 1, Tool::kControlUniverse), true,
         [&] {
             // An assertion, because the next lines index the first entry. It leaves just this
             // check function; the loop goes on and still removes the tool.
             ASSERT_EQ(services.controlled.size(), 1u);
             EXPECT_EQ(services.controlled[0].first, universe);
             EXPECT_EQ(services.controlled[0].second, "1 > 5 @ 50");
             // The control string is handed on to the service, which here records it, so the
             // channels keep their mark of 100.
             EXPECT_TRUE(allControlled(100));
         }},
        {"universe action out of range", Tool::kUniverseTool, universeTool(krUNIVERSE_SACN, 1, 2),
         false,
         [&] {
             EXPECT_TRUE(services.controlled.empty());
             EXPECT_TRUE(allControlled(100));
         }},
        {"scene played at once", Tool::kSceneTool, sceneTool(4, Tool::kPlayScene, 0), true,
         [&] {
             EXPECT_EQ(TakeOver(first, kIntensity), 200);
             EXPECT_EQ(TakeOver(first, kRed), 150);
             EXPECT_EQ(second.StatusProperty().GetValue(), 0);
         }},
        {"scene played with its fade time", Tool::kSceneTool, sceneTool(4, Tool::kPlayScene, 1000),
         true,
         [&] {
             // The first two checks come before time moves: the countdown has the tool's fade time
             // and the target is the scene's value. After 20 ticks of 50 the value itself must
             // have arrived.
             EXPECT_EQ(first.GetFadeCountdown(), 1000);
             EXPECT_EQ(first.GetParameters()[kIntensity]->GetTakeOverFadeTarget(), 200);
             Ticks(first, 20);
             EXPECT_EQ(TakeOver(first, kIntensity), 200);
         }},
        {"scene released with its fade time", Tool::kSceneTool,
         [&](krToolObject& tool) {
             // The reset has emptied the take-over layer, so the scene is played at once first;
             // otherwise there would be nothing to release. The release then takes 2000 / 50 = 40
             // ticks to reach -1.
             scene.PlayScene(0);
             sceneTool(4, Tool::kReleaseScene, 2000)(tool);
         },
         true,
         [&] {
             EXPECT_EQ(first.GetFadeCountdown(), 2000);
             EXPECT_TRUE(first.GetParameters()[kIntensity]->IsFading());
             Ticks(first, 40);
             EXPECT_EQ(TakeOver(first, kIntensity), -1);
         }},
        {"scene ID that no scene has", Tool::kSceneTool, sceneTool(9, Tool::kPlayScene, 0), true,
         untouched},
        {"scene action out of range", Tool::kSceneTool, sceneTool(4, 2, 0), false, untouched},
        {"group select", Tool::kGroupSelectTool,
         [&](krToolObject& tool) {
             // Selected beforehand to show that the group replaces the selection instead of adding
             // to it.
             first.Select(true, true, 0);
             tool.SelectNrProperty().SetValue(7);
         },
         true,
         [&] {
             EXPECT_FALSE(first.IsSelected());
             EXPECT_TRUE(second.IsSelected());
         }},
        {"group select of a group that is missing", Tool::kGroupSelectTool,
         [&](krToolObject& tool) {
             // A missing group must leave the selection as it is, not clear it.
             second.Select(true, true, 0);
             tool.SelectNrProperty().SetValue(8);
         },
         true, [&] { EXPECT_TRUE(second.IsSelected()); }},
        {"switch node config", Tool::kSwitchNodeConfigTool,
         [](krToolObject& tool) { tool.PartialFileProperty().SetValue("/shows/part.krl"); }, true,
         [&] {
             EXPECT_EQ(nodeServices.commands,
                       std::vector<wxString>{"PartiallyLoad /shows/part.krl"});
         }},
        {"tool type out of range", 5, [](krToolObject&) {}, false, untouched},
        {"select type out of range", Tool::kFixtureTool,
         [&](krToolObject& tool) {
             // Held at 200 so that a wrongly run Default would show: pan would go to 128. The
             // select type 5 is one past the last, the live selection at 4.
             HoldAt200(first);
             tool.FixtureActionProperty().SetValue(Tool::kDefaultFixtures);
             tool.SelectTypeProperty().SetValue(5);
         },
         false, [&] { EXPECT_EQ(TakeOver(first, kPan), 200); }},
        {"fixture action out of range", Tool::kFixtureTool,
         [&](krToolObject& tool) {
             // The select type stays at its initial 0, which is all fixtures, so the unknown
             // action alone keeps pan at 200. The actions end at 5.
             HoldAt200(first);
             tool.FixtureActionProperty().SetValue(6);
         },
         false, [&] { EXPECT_EQ(TakeOver(first, kPan), 200); }},
    };
    for (const RunCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears both fixtures in three steps: drop what the take-over layer holds, run 100 ticks
        // (5000, longer than any fade in the table) so that nothing is still counting down, then
        // deselect.
        for (krFixture* fixture : {&first, &second})
        {
            fixture->SetTakeOverAction(0, -1, -1, 0);
            Ticks(*fixture, 100);
            fixture->Select(false, true, 0);
        }
        controlAll(-1);
        services.Clear();
        nodeServices.commands.clear();
        // A new tool for each case, so properties that a case does not set have their initial
        // values.
        krToolObject& tool = AddTool(c.toolType);
        c.set(tool);
        EXPECT_EQ(tool.ExecuteTool(nullptr), c.result);
        c.check();
        // Taken out again so that the pool does not fill up over the cases; the reference must not
        // be used after this.
        pool.Remove(&tool, false, true, true);
    }
}

// What a fixture action leaves on a fixture (held at 200 on every parameter before, when held is
// set), with a control fade time of 3 s and the received value 40; false for a fixture the
// action did not reach.
struct ActionCase
{
    const char* what;
    int action;
    bool useFade;
    int fadeType;
    bool held;
    // May move the fixture's time on to see a fade end, so it is called once per fixture and after
    // everything else has been checked. It must also give false for a fixture left as it was
    // prepared, or the test would count that one as reached.
    std::function<bool(krFixture&)> acted;
};

bool AllFading(const krFixture& fixture)
{
    for (const auto& parameter : fixture.GetParameters())
        if (!parameter->IsFading())
            return false;
    return true;
}

bool HoldsDefaults(const krFixture& fixture)
{
    // Goes by the expected list, so the fixture needs at least six parameters.
    for (size_t n = 0; n < kWashDefaults.size(); ++n)
        if (TakeOver(fixture, static_cast<int>(n)) != kWashDefaults[n])
            return false;
    return true;
}

// Locked at what it receives, and its Status says so.
bool AllLockedAt40(krFixture& fixture)
{
    for (const auto& parameter : fixture.GetParameters())
        if (parameter->GetControlledValue(krLAYER_LOCK) != 40)
            return false;
    return fixture.StatusProperty().GetValue() == krLAYER_LOCK;
}

bool MacroRunning(const krFixture& fixture)
{
    // Reads the macro layer on purpose: the fixture may also be held at 200 on the take-over
    // layer, which says nothing about the macro.
    return fixture.GetCurrentMacro() != nullptr &&
           fixture.GetParameters()[kIntensity]->GetControlledValue(krLAYER_MACRO) == 200;
}

// Intensity fades out over 5 s first; the macro starts on the macro layer once they are over.
bool FadedOutThenMacro(krFixture& fixture)
{
    // Checked before any tick, so a fixture that was not reached returns here with its time
    // unchanged.
    if (fixture.GetFadeCountdown() != 5000 ||
        fixture.GetParameters()[kIntensity]->GetTakeOverFadeTarget() != 0 ||
        fixture.GetCurrentMacro() != nullptr)
        return false;
    // 5000 / 50 = 100 ticks in all. After 99 the intensity must still be above 0 and no macro set;
    // the last tick must end the fade and start the macro.
    Ticks(fixture, 99);
    const bool waited = fixture.GetCurrentMacro() == nullptr && TakeOver(fixture, kIntensity) > 0;
    Ticks(fixture, 1);
    return waited && TakeOver(fixture, kIntensity) == 0 && MacroRunning(fixture);
}

// Each action with and without its fade, where it has one. The lock case starts from fixtures that
// are not held, and a macro gives the same result for fading in as for fading out.
const ActionCase kActions[] = {
    {"release", krToolObject::kReleaseFixtures, false, krToolObject::kNoFade, true,
     [](krFixture& f) {
         return f.StatusProperty().GetValue() == 0 && f.GetFadeCountdown() == 0 &&
                TakeOver(f, kPan) == -1;
     }},
    {"release with the control fade time", krToolObject::kReleaseFixtures, true,
     krToolObject::kNoFade, true,
     [](krFixture& f) {
         return f.GetFadeCountdown() == 3000 && AllFading(f) &&
                f.GetParameters()[kPan]->GetTakeOverFadeTarget() == -1;
     }},
    {"default", krToolObject::kDefaultFixtures, false, krToolObject::kNoFade, true,
     [](krFixture& f) { return HoldsDefaults(f) && f.GetFadeCountdown() == 0; }},
    {"default with the control fade time", krToolObject::kDefaultFixtures, true,
     krToolObject::kNoFade, true,
     [](krFixture& f) {
         // The comma runs the 60 ticks (60 x 50 = 3000) and then compares. The order matters:
         // countdown and target are read before time moves, and a fixture that fails them is not
         // ticked at all.
         return f.GetFadeCountdown() == 3000 &&
                f.GetParameters()[kPan]->GetTakeOverFadeTarget() == 128 &&
                (Ticks(f, 60), HoldsDefaults(f));
     }},
    {"lock", krToolObject::kLockFixtures, false, krToolObject::kNoFade, false, AllLockedAt40},
    {"macro at once", krToolObject::kRunMacro, false, krToolObject::kNoFade, true,
     [](krFixture& f) { return MacroRunning(f) && f.GetFadeCountdown() == 0; }},
    {"macro after fading out", krToolObject::kRunMacro, false, krToolObject::kFadeIntensityOut,
     true, FadedOutThenMacro},
    {"macro after fading in (alike)", krToolObject::kRunMacro, false,
     krToolObject::kFadeIntensityIn, true, FadedOutThenMacro},
    {"fade out", krToolObject::kFadeOut, false, krToolObject::kNoFade, true,
     [](krFixture& f) {
         // The 5 s belong to this action: neither the tool's fade flag nor the control fade time
         // of 3 s plays a part. Red must still be at 200 afterwards, since just the intensity
         // fades.
         if (f.GetFadeCountdown() != 5000 ||
             f.GetParameters()[kIntensity]->GetTakeOverFadeTarget() != 0 ||
             f.StatusProperty().GetValue() != krLAYER_TAKE_OVER)
             return false;
         Ticks(f, 99);
         const bool fading = TakeOver(f, kIntensity) > 0;
         Ticks(f, 1);
         return fading && TakeOver(f, kIntensity) == 0 && TakeOver(f, kRed) == 200;
     }},
    {"release fade out", krToolObject::kReleaseFadeOut, false, krToolObject::kNoFade, true,
     [](krFixture& f) {
         if (f.GetFadeCountdown() != 5000 || !f.GetParameters()[kIntensity]->IsFading() ||
             f.GetParameters()[kIntensity]->GetTakeOverFadeTarget() != -1)
             return false;
         Ticks(f, 99);
         // Compared with the received 40, not with 0: the intensity stays above that value until
         // the last tick and is then released to -1, while red remains held at 200.
         const bool fading = TakeOver(f, kIntensity) > 40;
         Ticks(f, 1);
         return fading && TakeOver(f, kIntensity) == -1 && TakeOver(f, kRed) == 200;
     }},
};

// One choice of fixtures. selectNr is a group ID or a fixture ID depending on selectType; custom
// goes into the tool's own list, and liveSelection is selected on the fixtures before the run.
struct SelectCase
{
    const char* what;
    int selectType;
    unsigned int selectNr;
    std::vector<uint32_t> custom;
    std::vector<unsigned int> liveSelection;
    // The fixtures reached, in the order the action reaches them.
    std::vector<unsigned int> reached;
};

// Every selection with every action: the action reaches exactly the selected fixtures, in pool
// order, and the tool answers true also when there are none.
TEST_F(ToolRunTest, AFixtureToolActsOnItsSelectionInPoolOrder)
{
    // Listed as 5, 1 but expected as 1, 5, because the pool holds the fixtures as 3, 1, 2, 5. The
    // custom and live selections are given in reverse for the same reason.
    AddGroup(7, {5, 1});
    AddGroup(8, {2, 99});
    using Tool = krToolObject;
    const SelectCase selections[] = {
        {"all", Tool::kSelectAll, 0, {}, {}, {3, 1, 2, 5}},
        {"a group", Tool::kSelectGroup, 7, {}, {}, {1, 5}},
        {"a group naming a missing fixture", Tool::kSelectGroup, 8, {}, {}, {2}},
        {"a group that is missing", Tool::kSelectGroup, 9, {}, {}, {}},
        {"a fixture", Tool::kSelectFixture, 2, {}, {}, {2}},
        {"a fixture that is missing", Tool::kSelectFixture, 4, {}, {}, {}},
        {"a custom selection", Tool::kSelectCustom, 0, {5, 3, 99}, {}, {3, 5}},
        {"an empty custom selection", Tool::kSelectCustom, 0, {}, {}, {}},
        {"the live selection", Tool::kSelectLive, 0, {}, {5, 3}, {3, 5}},
    };
    for (const SelectCase& selection : selections)
    {
        for (const ActionCase& action : kActions)
        {
            SCOPED_TRACE(wxString(selection.what) + ", " + action.what);
            // New fixtures for each pair of selection and action; the checks at the end move time
            // on and would otherwise disturb the next pair.
            const std::vector<krFixture*> fixtures = FreshFixtures(action.held);
            for (unsigned int id : selection.liveSelection)
                Pooled(id)->Select(true, true, 0);
            // Attached after the fixtures were held and selected, so that it records what the tool
            // causes and not the preparation.
            EventRecorder statusNotices;
            for (krFixture* fixture : fixtures)
                fixture->AddReference(&statusNotices);

            krToolObject& tool = AddTool(Tool::kFixtureTool);
            tool.SelectTypeProperty().SetValue(selection.selectType);
            tool.SelectNrProperty().SetValue(selection.selectNr);
            tool.FixtureIDs() = selection.custom;
            tool.FixtureActionProperty().SetValue(action.action);
            tool.UseFadeProperty().SetValue(action.useFade);
            tool.FadeIntensityTypeProperty().SetValue(action.fadeType);
            tool.MacroProperty().SetValue("Flash");
            EXPECT_TRUE(tool.ExecuteTool(nullptr));

            std::vector<unsigned int> noticed;
            for (const EventRecorder::Record& record : statusNotices.events)
                if (record.type == gxEVT_OBJECT_STATUS_CHANGED)
                    noticed.push_back(dynamic_cast<krFixture*>(record.sender)->GetFixtureID());
            // Detached before the checks below tick the fixtures and before the recorder goes out
            // of scope.
            for (krFixture* fixture : fixtures)
                fixture->RemoveReference(&statusNotices);
            // An immediate release changes the Status of each reached fixture once, so the notices
            // give the order of reach. The list of acted fixtures cannot show it, as it is
            // gathered in pool order anyway.
            if (action.action == Tool::kReleaseFixtures && !action.useFade)
            {
                EXPECT_EQ(noticed, selection.reached) << "the order the fixtures were reached";
            }
            std::vector<unsigned int> acted;
            for (krFixture* fixture : fixtures)
                if (action.acted(*fixture))
                    acted.push_back(fixture->IDProperty().GetValue());
            // Built by walking the fixtures, so both lists have pool order and the comparison is
            // about which fixtures were reached. It fails just as well for a fixture reached by
            // mistake as for one left out.
            std::vector<unsigned int> expected;
            for (krFixture* fixture : fixtures)
                if (std::count(selection.reached.begin(), selection.reached.end(),
                               fixture->IDProperty().GetValue()) != 0)
                    expected.push_back(fixture->IDProperty().GetValue());
            EXPECT_EQ(acted, expected);
            pool.Remove(&tool, false, true, true);
        }
    }
}

} // namespace
