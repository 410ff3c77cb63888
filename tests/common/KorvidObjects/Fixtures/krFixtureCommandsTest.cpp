// The fixture's context menu and its commands, each run as a menu runs it: through
// OnContextResult with a command event of the entry's id.
#include "FixtureTestSupport.h"
#include "GroupSceneTestSupport.h"
#include "RdmDeviceDouble.h"

#include "EventRecorder.h"
#include "KorvidObjects/krFixtureRdm.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krFixtureServices.h"
#include "KorvidObjects/krFixtureWizardRunner.h"
#include "KorvidObjects/krSceneWizardRunner.h"
#include "Object/gxEvents.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace krTest;

namespace
{
// The fixture wizard's answer, set by the test; the calls are kept where the test can read them
// after the runner has been installed.
struct FixtureWizardCalls
{
    struct Call
    {
        wxWindow* parent;
        bool editing;
        wxString title;
    };

    // The default is a confirmed wizard, so a test sets this only to try one of the other endings.
    krFixtureWizardResult::Answer answer = krFixtureWizardResult::kOk;
    // Run moves this out, so it serves one call: a second run without a new WizardChooses gets a
    // null fixture.
    std::unique_ptr<krFixture> fixture;
    std::vector<Call> calls;
};

// Keeps a reference to the record, not a copy, so the record has to live for as long as the runner
// is installed. The test class takes the runner out in TearDown, while its members still exist.
class FixtureWizardDouble : public krFixtureWizardRunner
{
public:
    explicit FixtureWizardDouble(FixtureWizardCalls& record) : m_record(record) {}

    krFixtureWizardResult Run(wxWindow* parent, bool editing, const wxString& title) override
    {
        m_record.calls.push_back({parent, editing, title});
        krFixtureWizardResult result;
        result.answer = m_record.answer;
        // Handed over whatever the answer is. A cancelled run can therefore still carry a fixture,
        // and a command that looked at the pointer instead of the answer would be caught.
        result.fixture = std::move(m_record.fixture);
        return result;
    }

private:
    FixtureWizardCalls& m_record;
};

// A scene that counts its deletion where the test can still read it once the scene is gone.
class CountedScene : public krScene
{
public:
    // The counter is shared with the record, so it stays readable after the scene that raised it
    // has been destroyed.
    explicit CountedScene(std::shared_ptr<int> deletions) : m_deletions(std::move(deletions)) {}
    ~CountedScene() override { ++*m_deletions; }

private:
    std::shared_ptr<int> m_deletions;
};

struct SceneWizardCalls
{
    struct Call
    {
        wxWindow* parent;
        krScene* scene;
        int scope;
    };

    krSceneWizardResult::Answer answer = krSceneWizardResult::kOk;
    std::vector<Call> calls;
    // Points to the last scene handed out without owning it. After a refused scene has been
    // deleted it may only be compared, not followed.
    krScene* made = nullptr;
    // How often the scenes made were deleted.
    std::shared_ptr<int> deletions = std::make_shared<int>(0);
};

class SceneWizardDouble : public krSceneWizardRunner
{
public:
    explicit SceneWizardDouble(SceneWizardCalls& record) : m_record(record) {}

    // Makes a scene for kOk alone. With another answer result.scene stays null and made keeps its
    // former value.
    krSceneWizardResult Run(wxWindow* parent, krScene* scene, int scope) override
    {
        m_record.calls.push_back({parent, scene, scope});
        krSceneWizardResult result;
        result.answer = m_record.answer;
        if (result.answer == krSceneWizardResult::kOk)
        {
            result.scene = std::make_unique<CountedScene>(m_record.deletions);
            m_record.made = result.scene.get();
        }
        return result;
    }

private:
    SceneWizardCalls& m_record;
};

// A matched device that is no object of the show.
class BareRdmDevice : public krFixtureRdmDevice
{
public:
    unsigned long long GetRdmUid() const override { return 7; }
    bool IsOnline() const override { return true; }
    bool HasReadAllInformation() const override { return true; }
    void SetFixtureMatchMark() override {}
    void MatchWithFixture(krFixture*, bool, bool, bool) override {}
    void RemoveMatchInfo(bool) override {}
    void ForgetMatchedFixture() override {}
};

// Compared with the whole message, line break included, so a change of wording in the command has
// to be made here too.
const char* const kMoreParametersWarning =
    "The new fixture has more parameters than the original fixture.\n"
    "Please check the patch for overlapping channels";

// The library text with one more parameter at the end of the wash.
std::string LibraryWithLargerWash()
{
    std::string text = FixtureLibraryText();
    // Inserting in front of the line that opens Bar puts the parameter at the end of what precedes
    // it, the wash. If that line were not found, find would return npos and insert would throw.
    text.insert(text.find("fixture = \"Bar\""), "parameter = \"Zoom\"\n");
    return text;
}

// The library text without the spot.
std::string LibraryWithoutSpot()
{
    const std::string text = FixtureLibraryText();
    // Cuts from the spot to the end of the text, so a type placed after the spot in the library
    // text would disappear along with it.
    return text.substr(0, text.find("fixture = \"Spot\""));
}

// Reads the patch as the user sees it, one text per part in part order. A wash at 1.1 gives one
// text, "1 sACN.1", and a three-part type gives three, with "Unpatched" for a part without an
// address.
std::vector<wxString> PartTexts(krFixture& fixture)
{
    std::vector<wxString> texts;
    krMultiPatchProperty& patch = fixture.PatchInformation();
    for (size_t n = 0; n < patch.GetPatchPartCount(); ++n)
        texts.push_back(patch.GetPatchPropertyForPatchPart(static_cast<int>(n))->GetValueString());
    return texts;
}

// Whether the fixture has one parameter per parameter of the definition, each bound to it.
void ExpectBoundTo(const krFixture& fixture, const gxLibFixture* definition)
{
    // Compares addresses, not contents: a fixture bound to an equal but different definition
    // object fails.
    EXPECT_EQ(fixture.GetLibFixture(), definition);
    const krFixtureParameterList& parameters = fixture.GetParameters();
    // Guards the indexing below. As ASSERT returns from this helper alone, the calling test goes
    // on after a failure.
    ASSERT_EQ(parameters.size(), static_cast<size_t>(definition->GetParameterCount()));
    for (size_t i = 0; i < parameters.size(); ++i)
        EXPECT_EQ(parameters[i]->GetLibParameter(), definition->GetParameter(static_cast<int>(i)))
            << i;
}

// Puts doubles in place of everything a command would ask the user or the application, then runs
// commands through Run and reads what the doubles recorded. The globals point into this object,
// which is why SetUp and TearDown mirror each other.
class krFixtureCommandsTest : public FixtureShow
{
protected:
    void SetUp() override
    {
        FixtureShow::SetUp();
        g_FixtureServices = &services;
        // The setters take ownership of the runners, so the test keeps hold of the records and
        // reaches the doubles through those.
        krSetFixtureWizardRunner(std::make_unique<FixtureWizardDouble>(fixtureWizard));
        krSetSceneWizardRunner(std::make_unique<SceneWizardDouble>(sceneWizard));
    }

    void TearDown() override
    {
        // The runners and the services refer to members of this object, so they are taken out
        // before those members are destroyed.
        krSetSceneWizardRunner(nullptr);
        krSetFixtureWizardRunner(nullptr);
        g_FixtureServices = nullptr;
        g_SaveRDMMatch = false;
        FixtureShow::TearDown();
    }

    void Run(krFixture& fixture, int id, wxWindow* window = nullptr)
    {
        // The event goes straight to the fixture without a menu being open, so a test can also
        // send an id that the menu would not have offered.
        wxCommandEvent event(wxEVT_MENU, id);
        fixture.OnContextResult(event, window);
    }

    // The commands for replacing, grouping and removing a match work on the selection and not just
    // on the clicked fixture, so choosing between this and AddFixture decides what a command may
    // touch.
    krFixture& AddSelected(unsigned int id, const wxString& patch, const wxString& type = "Wash",
                           const wxString& mode = "Basic")
    {
        krFixture& fixture = AddFixture(id, patch, type, mode);
        fixture.Select(true, false);
        return fixture;
    }

    // The wizard's answer: the type, named as the user named it.
    void WizardChooses(const wxString& type, const wxString& mode, const wxString& name)
    {
        // The id is 1 even when the show already has a fixture 1. The replace tests read back
        // type, mode and name, which are what the wizard's fixture is there to supply.
        fixtureWizard.fixture = MakeFixture(1, type, mode);
        fixtureWizard.fixture->NameProperty().SetValue(name);
    }

    // Keeps the order of the pool and drops groups, scenes and other objects through the cast.
    // Tests rely on that order: after a duplicate, index 1 is the copy. The pointers stay owned by
    // the pool.
    std::vector<krFixture*> PooledFixtures()
    {
        std::vector<krFixture*> fixtures;
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* fixture = dynamic_cast<krFixture*>(object))
                fixtures.push_back(fixture);
        return fixtures;
    }

    FixtureServicesDouble services;
    FixtureWizardCalls fixtureWizard;
    SceneWizardCalls sceneWizard;
    // Stands for the window a menu was opened in: only handed on, never used as a window.
    int windowStandIn = 0;
    wxWindow* const window = reinterpret_cast<wxWindow*>(&windowStandIn);
};

TEST_F(krFixtureCommandsTest, AnIdOfNoEntryDoesNothing)
{
    krFixture& fixture = AddSelected(1, "1.1");
    for (const int id : {6099, 6107, 6000})
        Run(fixture, id, window);
    // A duplicate would show in the pool count, a replace in the fixture wizard's calls and a new
    // scene in the scene wizard's calls.
    EXPECT_EQ(PooledFixtures().size(), 1u);
    EXPECT_TRUE(fixtureWizard.calls.empty());
    EXPECT_TRUE(sceneWizard.calls.empty());
    EXPECT_TRUE(services.notAvailable.empty());
}

TEST_F(krFixtureCommandsTest, DuplicateGivesTheNextIdBesideTheOriginalUnpatched)
{
    // Three parts, one of them on a node port, so the check for an unpatched copy covers both
    // kinds of address.
    krFixture& original = AddSelected(10, "1.1,2.1,3.B.10", "Bar", "Split");
    original.NameProperty().SetValue("Truss Bar");
    original.SetPosition(100, 40, false);

    Run(original, kDuplicate, window);

    const std::vector<krFixture*> fixtures = PooledFixtures();
    ASSERT_EQ(fixtures.size(), 2u);
    krFixture& copy = *fixtures[1];
    EXPECT_EQ(copy.GetFixtureID(), 11);
    // The copy is set off by 25 in both directions: 100 + 25 and 40 + 25. The original must stay
    // at 100, 40, which is checked below.
    EXPECT_EQ(copy.GetPosition(), wxRealPoint(125, 65));
    EXPECT_EQ(copy.NameProperty().GetValue(), "Truss Bar");
    EXPECT_EQ(copy.TypeProperty().GetValue(), "Bar");
    EXPECT_EQ(PartTexts(copy), (std::vector<wxString>{"Unpatched", "Unpatched", "Unpatched"}));
    ExpectBoundTo(copy, Definition("Bar", "Split"));
    // The latest notice names the copy by address, which shows that the pool announced this very
    // object.
    EXPECT_EQ(AddedNotices().back(), static_cast<void*>(&copy));
    EXPECT_EQ(original.GetPosition(), wxRealPoint(100, 40));
    EXPECT_EQ(original.GetFixtureID(), 10);
}

// The sanitizer's leak check sees that the refused copy is deleted.
TEST_F(krFixtureCommandsTest, ADuplicateThePoolRefusesIsDeleted)
{
    krFixture& original = AddSelected(10, "1.1");
    // A pool made with 0 has no room for an object. It replaces g_Pool, which the command uses,
    // while the original stays in the pool of the show.
    gxPool full(0);
    g_Pool = &full;
    Run(original, kDuplicate, window);
    // Put back before full goes out of scope, since g_Pool would otherwise point to a destroyed
    // pool during the rest of the test and the teardown.
    g_Pool = &pool;
    EXPECT_EQ(full.GetPool()->size(), 0u);
    EXPECT_EQ(PooledFixtures().size(), 1u);
}

// The patch used to go through its text with every "|" made a ",": a node patch reads back
// from "Node Id 3 Port A.10" as nothing and an unpatched part from "Unpatched" neither, so the
// whole text was refused and the replaced fixtures lost their patch.
TEST_F(krFixtureCommandsTest, ReplaceWarnsOnceAndKeepsEachPatchPartByPartIndex)
{
    // The three patches place the node address and the unpatched part at different indexes, so
    // parts that were shifted or packed together could not pass.
    krFixture& first = AddSelected(1, "1.1,3.A.10,-", "Cells", "Three");
    krFixture& second = AddSelected(2, "1.20,-,2.5", "Cells", "Three");
    krFixture& third = AddSelected(3, "3.B.1,1.30,1.40", "Cells", "Three");
    krFixture& unselected = AddFixture(4, "1.50", "Cells", "Three");
    // Taken now because the command changes the fixtures in place, and afterwards there would be
    // nothing left to compare with.
    std::vector<std::vector<wxString>> before;
    for (krFixture* fixture : {&first, &second, &third})
        before.push_back(PartTexts(*fixture));
    // Makes sure that the case really contains a node patch, since the comparison further down
    // would also pass with two equally wrong texts.
    ASSERT_EQ(before[0][1], "Node Id 3 Port A.10");
    EventRecorder events;
    // Listens to the second fixture, not the clicked one, so the single change event counted below
    // belongs to a fixture reached through the selection.
    second.AddReference(&events);
    WizardChooses("Bar", "Split", "Replaced");

    Run(first, kReplace, window);
    second.RemoveReference(&events);

    ASSERT_EQ(fixtureWizard.calls.size(), 1u);
    EXPECT_EQ(fixtureWizard.calls[0].parent, window);
    EXPECT_TRUE(fixtureWizard.calls[0].editing);
    // The title puts "Replace" in front of the manufacturer Test, the type Cells and the mode
    // Three.
    EXPECT_EQ(fixtureWizard.calls[0].title, "Replace Test Cells Three");
    // Three fixtures grow, yet the user is asked to check the patch once for the whole command.
    ASSERT_EQ(services.warnings.size(), 1u);
    EXPECT_EQ(services.warnings[0].parent, window);
    EXPECT_EQ(services.warnings[0].caption, "Warning");
    EXPECT_EQ(services.warnings[0].message, kMoreParametersWarning);
    gxLibFixture* bar = Definition("Bar", "Split");
    const krFixture* replaced[] = {&first, &second, &third};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        krFixture& fixture = *PooledFixtures()[i];
        // The pool still holds the same objects at the same places: a replace changes a fixture
        // and does not swap it, so pointers to it held elsewhere stay good.
        EXPECT_EQ(&fixture, replaced[i]);
        EXPECT_EQ(PartTexts(fixture), before[i]);
        EXPECT_EQ(fixture.NameProperty().GetValue(), "Replaced");
        EXPECT_EQ(fixture.ManufacturerProperty().GetValue(), "Test");
        EXPECT_EQ(fixture.TypeProperty().GetValue(), "Bar");
        EXPECT_EQ(fixture.ModeProperty().GetValue(), "Split");
        EXPECT_EQ(fixture.PatchInformation().GetPatchItem(0), "Dimmer");
        EXPECT_EQ(fixture.PatchInformation().GetDefaultAlign(0), 4);
        ExpectBoundTo(fixture, bar);
    }
    krUniverse* one = krUniverse::FindUniverse(1, krUNIVERSE_SACN);
    EXPECT_EQ(first.GetParameters()[0]->GetUniverse(), one);
    // Part 0 of the third fixture sits on node 3 and takes the first four parameters. Index 4
    // therefore belongs to part 1 at 1.30, which lies in universe 1.
    EXPECT_EQ(third.GetParameters()[4]->GetUniverse(), one);
    EXPECT_EQ(events.Count(gxEVT_OBJECT_CHANGED), 1u);
    // The fourth fixture has the same type but was not selected, so it must keep both its type and
    // its binding.
    EXPECT_EQ(unselected.TypeProperty().GetValue(), "Cells");
    ExpectBoundTo(unselected, Definition("Cells", "Three"));
}

TEST_F(krFixtureCommandsTest, ReplaceByATypeOfNoMoreParametersDoesNotWarn)
{
    krFixture& fixture = AddSelected(1, "1.1", "Wash", "Basic");
    WizardChooses("Cells", "Three", "Cells");

    Run(fixture, kReplace, window);

    EXPECT_TRUE(services.warnings.empty());
    // Going from one part to three, part 0 inherits 1.1 and the two parts without a predecessor
    // stay unpatched.
    EXPECT_EQ(PartTexts(fixture), (std::vector<wxString>{"1 sACN.1", "Unpatched", "Unpatched"}));
    ExpectBoundTo(fixture, Definition("Cells", "Three"));
}

TEST_F(krFixtureCommandsTest, AReplaceThatDoesNotEndWithOkChangesNothing)
{
    struct Case
    {
        const char* name;
        krFixtureWizardResult::Answer answer;
        std::vector<wxString> notAvailable;
    };
    // Both endings leave the fixture as it was. They differ in that a wizard that is not available
    // is reported by the name of the entry, while a cancelled one is passed over in silence.
    const Case cases[] = {
        {"cancelled", krFixtureWizardResult::kCancelled, {}},
        {"no wizard", krFixtureWizardResult::kNotAvailable, {"Replace Fixture(s)"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krFixture& fixture = AddSelected(1, "1.1");
        fixtureWizard.answer = c.answer;
        // Needed in each round, because the double gives its fixture away. It also means that a
        // cancelled wizard does return a fixture, which the command has to ignore.
        WizardChooses("Bar", "Split", "Replaced");
        services.notAvailable.clear();

        Run(fixture, kReplace, window);

        EXPECT_EQ(services.notAvailable, c.notAvailable);
        EXPECT_TRUE(services.warnings.empty());
        EXPECT_EQ(fixture.TypeProperty().GetValue(), "Wash");
        EXPECT_EQ(PartTexts(fixture), std::vector<wxString>{"1 sACN.1"});
        ExpectBoundTo(fixture, Definition("Wash", "Basic"));
        // The next round adds fixture 1 at 1.1 again, so this one has to go first.
        RemoveFixtures();
    }
}

TEST_F(krFixtureCommandsTest, AFixtureWithoutTypeOpensTheWizardWithItsOwnTitle)
{
    auto fixture = std::make_unique<krFixture>();
    // The reference is taken before release hands the object to the pool, and it stays valid for
    // as long as the pool keeps the fixture.
    krFixture& untyped = *fixture;
    pool.PushBack(fixture.release(), true, false);
    untyped.Select(true, false);
    fixtureWizard.answer = krFixtureWizardResult::kCancelled;

    Run(untyped, kReplace, window);

    ASSERT_EQ(fixtureWizard.calls.size(), 1u);
    EXPECT_EQ(fixtureWizard.calls[0].title, "");
}

// Reloading a type used to replace the parameters that every fixture of the type pointed into
// while those fixtures kept pointing there; a controlled parameter read its freed definition
// when it went.
TEST_F(krFixtureCommandsTest, UseLocalLibraryRebindsEveryFixtureOfTheTypeKeepingItsPatch)
{
    // One selected wash, one wash that is not selected and one bar: the command has to reach the
    // second through its type and leave the third alone.
    krFixture& selected = AddSelected(1, "1.1");
    krFixture& other = AddFixture(2, "3.B.10");
    krFixture& bar = AddFixture(3, "2.1", "Bar", "Split");
    // Leaves a parameter under control while its definition is about to be replaced. The Status of
    // 0 checked below shows that this control ends with the old parameters.
    other.GetParameters()[0]->SetTakeOverValue(100, 0);
    gxLibFixture* wash = Definition("Wash", "Basic");
    EventRecorder events;
    other.AddReference(&events);
    // Changes the file on disk only. The loaded definition keeps its six parameters until the
    // command reads the library again.
    WriteBytes(folder.File("fixture.txt"), LibraryWithLargerWash());

    Run(selected, kUseLocalLibrary, window);
    other.RemoveReference(&events);

    // Read through the pointer fetched before the command, so the reload has to refill the same
    // definition object and not put a new one in its place.
    EXPECT_EQ(wash->GetParameterCount(), 7);
    EXPECT_EQ(wash->GetParameter(6)->name, "Zoom");
    for (krFixture* fixture : {&selected, &other})
    {
        SCOPED_TRACE(fixture->GetFixtureID());
        ExpectBoundTo(*fixture, wash);
        EXPECT_EQ(fixture->PatchInformation().GetDefaultAlign(0), 7);
    }
    EXPECT_EQ(PartTexts(selected), std::vector<wxString>{"1 sACN.1"});
    EXPECT_EQ(PartTexts(other), std::vector<wxString>{"Node Id 3 Port B.10"});
    // The added seventh parameter must be tied to the universe as well, although it did not exist
    // when the fixture was patched.
    EXPECT_EQ(selected.GetParameters()[6]->GetUniverse(),
              krUniverse::FindUniverse(1, krUNIVERSE_SACN));
    EXPECT_EQ(other.StatusProperty().GetValue(), 0);
    EXPECT_EQ(events.Count(gxEVT_OBJECT_CHANGED), 1u);
    ExpectBoundTo(bar, Definition("Bar", "Split"));
    // The type grows from six to seven parameters here too, but unlike a replace this command does
    // not warn about it.
    EXPECT_TRUE(services.warnings.empty());
}

// A reload of the library and of a type while macros run: the test macros outlive the reload,
// the reloaded type's fixtures let go of their macros and tests before its definition changes,
// and every tick after reads nothing freed.
TEST_F(krFixtureCommandsTest, ReloadsWhileMacrosRunLeaveNothingDangling)
{
    // This macro ends in a loop step, so it cannot run out by itself: if it is gone later,
    // something stopped it.
    WriteBytes(folder.File("test.txt"), "macro = \"Blink\"\nstep = set, \"Intensity\", 255, 1\n"
                                        "step = delay, 1\nstep = set, \"Intensity\", 0\n"
                                        "step = delay, 1\nstep = loop\n");
    library->LoadTests();
    krFixture& macro = AddSelected(1, "1.1");
    krFixture& test = AddFixture(2, "1.7");
    krFixture& spot = AddFixture(3, "1.20", "Spot", "Two");
    macro.RunMacroNow("Colour", krLAYER_MACRO);
    test.StartTest(0, 10000, false);
    spot.StartTest(0, 10000, false);
    // Asks the pool again for each tick, so the list of fixtures is fresh after a command has run.
    const auto tick = [&](int count) {
        for (int i = 0; i < count; ++i)
            for (krFixture* fixture : PooledFixtures())
                fixture->HandleTimer(50);
    };
    tick(10);
    ASSERT_NE(macro.GetCurrentMacro(), nullptr);
    ASSERT_NE(test.GetCurrentMacro(), nullptr);

    library->ReloadFixtureLibrary();
    // With the ten ticks before, this makes 60 ticks or 3 s, so the wash's Colour macro is still
    // inside its six-second delay and has not ended by itself.
    tick(50);
    EXPECT_NE(macro.GetCurrentMacro(), nullptr);
    EXPECT_NE(spot.GetCurrentMacro(), nullptr);

    WriteBytes(folder.File("fixture.txt"), LibraryWithLargerWash());
    // Reloads the wash alone. The first two fixtures lose macro and test with it, while the spot,
    // being of another type, has to keep looping.
    Run(macro, kUseLocalLibrary, window);
    tick(100);
    EXPECT_EQ(macro.GetCurrentMacro(), nullptr);
    EXPECT_EQ(test.GetCurrentMacro(), nullptr);
    EXPECT_EQ(test.GetTestState(), krFixture::kTestStopped);
    ASSERT_NE(spot.GetCurrentMacro(), nullptr);
    EXPECT_EQ(spot.GetCurrentMacro()->name, "Blink");
    EXPECT_EQ(macro.GetParameters().size(), 7u);
}

// A type that failed to reload used to end the command for the rest of the selection.
TEST_F(krFixtureCommandsTest, UseLocalLibrarySkipsATypeNotFoundAndNamesIt)
{
    krFixture& spot = AddSelected(1, "1.1", "Spot", "Two");
    // A second spot in the selection: the warning below still names the type once, not once per
    // fixture.
    AddSelected(2, "1.20", "Spot", "Two");
    krFixture& wash = AddSelected(3, "2.1");
    gxLibFixture* spotType = Definition("Spot", "Two");
    std::string text = LibraryWithoutSpot();
    // The wash grows in the same file, so finding seven parameters on it proves that the command
    // went on past the missing type.
    text.insert(text.find("fixture = \"Bar\""), "parameter = \"Zoom\"\n");
    WriteBytes(folder.File("fixture.txt"), text);

    Run(spot, kUseLocalLibrary, window);

    ExpectBoundTo(wash, Definition("Wash", "Basic"));
    EXPECT_EQ(wash.GetParameters().size(), 7u);
    // A type the file lacks keeps its loaded definition, and its fixtures keep their binding and
    // their patch.
    ExpectBoundTo(spot, spotType);
    EXPECT_EQ(PartTexts(spot), (std::vector<wxString>{"1 sACN.1", "Unpatched"}));
    ASSERT_EQ(services.warnings.size(), 1u);
    EXPECT_EQ(services.warnings[0].parent, window);
    EXPECT_EQ(services.warnings[0].caption, "Warning");
    EXPECT_EQ(services.warnings[0].message,
              "These fixture types were not found in the local Fixture Library:\nTest Spot Two");
}

TEST_F(krFixtureCommandsTest, SelectMatchedDeviceMovesTheSelectionToTheDevice)
{
    krFixture& fixture = AddSelected(1, "1.1");
    RdmDeviceDouble device;
    device.Match(fixture);

    Run(fixture, kSelectRdmDevice, window);

    EXPECT_FALSE(fixture.IsSelected());
    EXPECT_TRUE(device.IsSelected());
    // The device is destroyed at the end of this test, before the fixture, so the match is taken
    // off while both still exist.
    fixture.SetMatchedRdmDevice(nullptr);
}

TEST_F(krFixtureCommandsTest, ADeviceThatIsNoObjectOfTheShowIsLeftAlone)
{
    krFixture& fixture = AddSelected(1, "1.1");
    BareRdmDevice device;
    fixture.SetMatchedRdmDevice(&device);

    Run(fixture, kSelectRdmDevice, window);

    // The selection must not be cleared when there is no object to move it to.
    EXPECT_TRUE(fixture.IsSelected());
    fixture.SetMatchedRdmDevice(nullptr);
}

TEST_F(krFixtureCommandsTest, RemoveMatchedDeviceEndsEachSelectedFixturesMatch)
{
    g_SaveRDMMatch = true;
    krFixture& matched = AddSelected(1, "1.1");
    krFixture& absent = AddSelected(2, "1.20");
    krFixture& unselected = AddFixture(3, "1.40");
    RdmDeviceDouble device;
    // The first fixture has a live device, the second just a saved UID and its text, and the third
    // a text but no selection. These are the situations the command has to tell apart.
    device.Match(matched);
    absent.SetRdmUid(0x0102030405FF);
    absent.SetRdmUidText("0102-030405FF*");
    unselected.SetRdmUidText("0102-03040501*");

    // Run on the fixture without a device, so ending the first fixture's match shows that the
    // whole selection is handled and not the clicked one alone.
    Run(absent, kRemoveRdmDevice, window);

    EXPECT_EQ(device.removals, std::vector<bool>{true});
    EXPECT_EQ(matched.GetMatchedRdmDevice(), nullptr);
    EXPECT_EQ(absent.RdmUidProperty().GetValue(), "");
    EXPECT_EQ(absent.GetRdmUid(), 0u);
    EXPECT_EQ(absent.GetMatchedRdmDevice(), nullptr);
    // With the match gone the property falls back to the flags of a fixture without a UID, which
    // include being hidden.
    EXPECT_EQ(absent.RdmUidProperty().GetFlags(), krFixture::RdmUidFlags(false));
    EXPECT_TRUE(absent.RdmUidProperty().HasFlag(gxPROP_HIDDEN));
    EXPECT_EQ(unselected.RdmUidProperty().GetValue(), "0102-03040501*");
}

TEST_F(krFixtureCommandsTest, CreateScenePoolsTheWizardsSceneOfTheSelectedFixtures)
{
    krFixture& fixture = AddSelected(1, "1.1");

    Run(fixture, kCreateScene, window);

    ASSERT_EQ(sceneWizard.calls.size(), 1u);
    EXPECT_EQ(sceneWizard.calls[0].parent, window);
    // A null scene asks the wizard for a new one. The scope limits it to the selected fixtures.
    EXPECT_EQ(sceneWizard.calls[0].scene, nullptr);
    EXPECT_EQ(sceneWizard.calls[0].scope, krSCENE_SCOPE_SELECTED);
    ASSERT_NE(sceneWizard.made, nullptr);
    EXPECT_TRUE(pool.HasObject(sceneWizard.made));
    EXPECT_EQ(AddedNotices().back(), static_cast<void*>(sceneWizard.made));
    // The scene passed from the wizard's result to the pool without being deleted on the way.
    EXPECT_EQ(*sceneWizard.deletions, 0);
}

TEST_F(krFixtureCommandsTest, ASceneWizardThatDoesNotEndWithOkPoolsNothing)
{
    struct Case
    {
        const char* name;
        krSceneWizardResult::Answer answer;
        std::vector<wxString> notAvailable;
    };
    const Case cases[] = {
        {"cancelled", krSceneWizardResult::kCancelled, {}},
        {"no wizard", krSceneWizardResult::kNotAvailable, {"Create Scene"}},
    };
    // One fixture serves both rounds, because neither ending is supposed to change the show.
    krFixture& fixture = AddSelected(1, "1.1");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sceneWizard.answer = c.answer;
        services.notAvailable.clear();
        const size_t objects = pool.GetPool()->size();

        Run(fixture, kCreateScene, window);

        EXPECT_EQ(services.notAvailable, c.notAvailable);
        EXPECT_EQ(pool.GetPool()->size(), objects);
    }
}

// The scene a full pool refuses is deleted at once, not left to leak.
TEST_F(krFixtureCommandsTest, ASceneThePoolRefusesIsDeleted)
{
    krFixture& fixture = AddSelected(1, "1.1");
    gxPool full(0);
    g_Pool = &full;
    Run(fixture, kCreateScene, window);
    g_Pool = &pool;
    EXPECT_EQ(full.GetPool()->size(), 0u);
    ASSERT_NE(sceneWizard.made, nullptr);
    // The count must be exactly one: 0 would be a leak. The pointer above is merely tested for
    // null, since its scene is gone.
    EXPECT_EQ(*sceneWizard.deletions, 1);
}

// Without anyone to ask for the name the question counts as cancelled, and the group goes.
TEST_F(krFixtureCommandsTest, CreateGroupGroupsTheSelectedFixturesUnderTheNameTyped)
{
    // Fixture 7 is added before 3, and 8 stays out of the selection. The group must hold 3 and 7
    // in ascending order, not in the order they were added.
    AddSelected(7, "1.1");
    AddFixture(8, "1.7");
    krFixture& clicked = AddSelected(3, "1.13");
    // The double replies with this text, which differs from the proposed "Wash (2x)", so the
    // group's name has to come from the reply.
    services.answers = {"Front"};

    Run(clicked, kCreateGroup, window);

    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0].parent, window);
    EXPECT_EQ(services.questions[0].title, "New Group Name");
    EXPECT_EQ(services.questions[0].proposed, "Wash (2x)");
    gxObjectWithPropertiesPool groups;
    pool.GetObjectsWithObjectName(&groups, "Group");
    ASSERT_EQ(groups.size(), 1u);
    auto* group = dynamic_cast<krGroup*>(groups[0]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->NameProperty().GetValue(), "Front");
    EXPECT_EQ(std::vector<int>(group->m_FixtureIDs.begin(), group->m_FixtureIDs.end()),
              (std::vector<int>{3, 7}));
}

TEST_F(krFixtureCommandsTest, CreateGroupWithoutServicesMakesNoGroup)
{
    krFixture& fixture = AddSelected(1, "1.1");
    g_FixtureServices = nullptr;
    const size_t objects = pool.GetPool()->size();

    Run(fixture, kCreateGroup, window);

    EXPECT_EQ(pool.GetPool()->size(), objects);
}

TEST_F(krFixtureCommandsTest, ActivateAsksForAPlanTabNamedAfterTheFixture)
{
    krFixture& fixture = AddFixture(10, "1.1");
    fixture.NameProperty().SetValue("Wash");

    fixture.Activate();
    g_FixtureServices = nullptr;
    // The second call finds no services and has to return quietly, which is why a single request
    // is expected below.
    fixture.Activate();

    ASSERT_EQ(services.shown.size(), 1u);
    EXPECT_EQ(services.shown[0].first, &fixture);
    EXPECT_EQ(services.shown[0].second, "#10 - Wash");
}
} // namespace
