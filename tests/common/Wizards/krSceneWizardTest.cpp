// The scene wizard run for real through the program's runner, as Add Scene, Create Scene and
// Update Scene run it: pages shown, controls set by their ids, Next, Back, Finish and Cancel
// pressed, and judged by the scene it hands over or records.
#include "../../baselib/Wizard/WizardTestSupport.h"
#include "../KorvidObjects/Fixtures/FixtureTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krScene.h"
#include "Wizards/krSceneWizard.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

using namespace krTest;
using namespace wizardTest;

namespace
{
// Index into the fixture's parameters, and so also the place of its value in a recorded scene
// fixture: the second of six.
constexpr int kRed = 1;

// Copies into a vector so that a failed comparison prints the elements and the expected lists can
// be written in braces.
std::vector<int> Values(const wxArrayInt& list)
{
    return std::vector<int>(list.begin(), list.end());
}

// The cast is unchecked and relies on the scene wizard's pages being gxWizardPage objects.
gxWizardPage* Current(gxWizard& wizard)
{
    return static_cast<gxWizardPage*>(wizard.GetCurrentPage());
}

// Finds the box by its type, not by id. The result is null on a page without one, and tests that
// use it directly must stand on a scope or parameters page.
wxRadioBox* Radio(gxWizard& wizard)
{
    return FindChild<wxRadioBox>(Current(wizard));
}

// Setting the selection sends no event, so the wizard learns of the choice only from the command
// sent after it.
void ChooseRadio(gxWizard& wizard, int index)
{
    wxRadioBox* box = Radio(wizard);
    ASSERT_NE(box, nullptr);
    box->SetSelection(index);
    SendCommand(box, wxEVT_RADIOBOX, index);
}

// The choice and the name field share one control id on different pages, so the type check tells
// whether the expected page is showing.
wxChoice* Choice(gxWizard& wizard)
{
    return dynamic_cast<wxChoice*>(Current(wizard)->FindWindow(gxWIZARD_CONTROL_ID));
}

// As with the radio box, the event is sent by hand because SetSelection is silent. The index must
// lie within the entries of the list.
void Choose(gxWizard& wizard, int index)
{
    wxChoice* choice = Choice(wizard);
    ASSERT_NE(choice, nullptr);
    choice->SetSelection(index);
    SendCommand(choice, wxEVT_CHOICE, index);
}

// Replaces the whole text and sends one change event, so a second call overwrites the first
// instead of adding to it.
void Type(gxWizard& wizard, const wxString& text)
{
    auto* field = dynamic_cast<wxTextCtrl*>(Current(wizard)->FindWindow(gxWIZARD_CONTROL_ID));
    ASSERT_NE(field, nullptr);
    field->ChangeValue(text);
    SendCommand(field, wxEVT_TEXT);
}

// Next until the run ends, the ids of the pages shown on the way, the first page included.
std::vector<int> Finish(gxWizard& wizard)
{
    std::vector<int> shown;
    while (wizard.IsModal())
    {
        // Recorded before the press, because the last press ends the run. A full walk with all
        // fixtures gives 6001, 6002, 6004.
        shown.push_back(Current(wizard)->GetPageId());
        Press(&wizard, wxID_FORWARD);
    }
    return shown;
}

// The scene wizard that the runner shows modally, or null.
gxWizard* OpenWizard()
{
    // The runner creates the wizard itself and hands out no pointer, so it is looked up among the
    // top-level windows. The modal test passes over a wizard that has ended but is not deleted
    // yet.
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* wizard = dynamic_cast<krSceneWizard*>(window);
        if (wizard && wizard->IsModal())
            return wizard;
    }
    return nullptr;
}

// Drives the program's runner instead of a wizard of its own: Run queues the walk, starts the
// runner, and returns the answer together with a new scene, if there is one. The other helpers
// fill the pool with the scenes and groups that the wizard offers or counts.
class krSceneWizardTest : public UniverseFixtureShow
{
protected:
    void SetUp() override
    {
        UniverseFixtureShow::SetUp();
        // The answers and the titles seen are static, so what an earlier test left must go before
        // this one reads them.
        ModalAnswers::Clear();
    }

    void TearDown() override
    {
        ModalAnswers::Clear();
        UniverseFixtureShow::TearDown();
    }

    // Runs the program's runner; drive walks the wizard once it is shown. A wizard that drive
    // leaves open is cancelled and fails the test.
    krSceneWizardResult Run(krScene* scene, int scope, const std::function<void(gxWizard&)>& drive)
    {
        ModalAnswers::Push(wxID_NONE);
        // Queued before the runner starts, because Run on the runner blocks in its modal loop and
        // the walk has to happen inside that loop. The lambda holds its own copy of drive.
        wxTheApp->CallAfter([drive] {
            gxWizard* wizard = OpenWizard();
            if (!wizard)
            {
                ADD_FAILURE() << "no scene wizard shown";
                return;
            }
            drive(*wizard);
            // An ASSERT that fails in drive returns early and leaves the wizard open. Without
            // ending it here the runner would not return and the whole test program would hang.
            if (wizard->IsModal())
            {
                ADD_FAILURE() << "the wizard was left running";
                wizard->EndModal(wxID_CANCEL);
            }
        });
        krSceneWizardResult result = krMakeSceneWizardRunner()->Run(nullptr, scene, scope);
        // Idle handling is where wx deletes windows queued for destruction, so a closed wizard
        // does not linger into the next run.
        wxTheApp->ProcessIdle();
        return result;
    }

    // Adds a scene, choosing the scope on the first page and finishing on the defaults after.
    std::unique_ptr<krScene> AddWithScope(int scope)
    {
        krSceneWizardResult result = Run(nullptr, krSCENE_SCOPE_ASK, [scope](gxWizard& wizard) {
            ChooseRadio(wizard, scope);
            Finish(wizard);
        });
        EXPECT_EQ(result.answer, krSceneWizardResult::kOk);
        // The scene is a member of a local result, which the language does not move by itself. The
        // caller becomes the owner; the scene is not in the pool.
        return std::move(result.scene);
    }

    // The ID is given by the test, so it can set up gaps and orders at will. The reference is good
    // only while the scene stays in the pool.
    krScene& AddScene(unsigned int id, const wxString& name = "Scene")
    {
        auto* scene = new krScene(name);
        scene->IDProperty().SetValue(id);
        pool.PushBack(scene, true, false);
        return *scene;
    }

    // A group refers to fixtures by ID and not by pointer. Several groups may carry the same name,
    // which one test relies on.
    void AddGroup(unsigned int id, const wxString& name, const std::vector<int>& fixtureIDs)
    {
        wxArrayInt ids;
        for (int fixtureID : fixtureIDs)
            ids.Add(fixtureID);
        auto* group = new krGroup(name, ids);
        group->IDProperty().SetValue(id);
        pool.PushBack(group, true, false);
    }

    // The scenes are gathered in a list of their own first, because removing from the pool while
    // walking it would disturb the walk.
    void RemoveScenes()
    {
        gxObjectWithPropertiesPool scenes;
        pool.GetFilteredPool(&scenes, "GenericDescription==Scene");
        for (gxObjectWithProperties* scene : scenes)
            pool.Remove(scene, false, false, true);
    }

    // A pooled scene that recorded the fixtures, in this order.
    krScene& RecordedScene(const wxString& name, std::initializer_list<krFixture*> fixtures)
    {
        // The scene takes ID 1 each time, so a test that loops calls RemoveScenes before asking
        // for another.
        krScene& scene = AddScene(1, name);
        gxObjectWithPropertiesPool list(fixtures.begin(), fixtures.end());
        // Records the values the fixtures have at this moment, so the wanted level must be
        // received before the call.
        scene.SaveScene(&list);
        return scene;
    }
};

TEST_F(krSceneWizardTest, AddingOffersFourScopesAndUpdatingFiveWithTheOriginalChosen)
{
    krScene& existing = AddScene(3, "Existing");
    const struct
    {
        // Null asks for a new scene; a scene given is the one to update, which adds the fifth
        // entry and starts on it.
        krScene* scene;
        wxString title;
        std::vector<wxString> entries;
        int chosen;
    } cases[] = {
        {nullptr,
         "Add Scene",
         {"All Fixtures", "Fixture Group", "Single Fixture", "Selected Fixtures"},
         0},
        {&existing,
         "Update Scene",
         {"All Fixtures", "Fixture Group", "Single Fixture", "Selected Fixtures",
          "Same as original selection"},
         4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        // Drops the titles seen in the case before, so the first one read below belongs to this
        // run.
        ModalAnswers::Clear();
        std::vector<wxString> entries;
        // Start values that no page would give, so a walk that did not happen cannot pass the
        // comparisons.
        int chosen = -1;
        int page = 0;
        const krSceneWizardResult result =
            Run(c.scene, c.scene ? krSCENE_SCOPE_ORIGINAL : krSCENE_SCOPE_ASK, [&](gxWizard& w) {
                page = Current(w)->GetPageId();
                for (unsigned i = 0; i < Radio(w)->GetCount(); ++i)
                    entries.push_back(Radio(w)->GetString(i));
                chosen = Radio(w)->GetSelection();
                Press(&w, wxID_CANCEL);
            });
        // Leaving on the first page hands nothing over in either mode.
        EXPECT_EQ(result.answer, krSceneWizardResult::kCancelled);
        EXPECT_EQ(result.scene, nullptr);
        EXPECT_EQ(page, krSceneWizard::kScopePage);
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(chosen, c.chosen);
        ASSERT_FALSE(ModalAnswers::Seen().empty());
        EXPECT_TRUE(ModalAnswers::Seen().front().StartsWith(c.title + ": "))
            << ModalAnswers::Seen().front();
    }
}

TEST_F(krSceneWizardTest, ANewSceneIsNumberedAfterTheHighestSceneID)
{
    // The same two IDs in both orders give 10, so the highest counts and not the last one pushed.
    // Counting the scenes would give 3.
    const struct
    {
        std::vector<unsigned int> existing;
        unsigned int expected;
    } cases[] = {{{}, 1}, {{2, 9}, 10}, {{9, 2}, 10}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // Scenes left from the case before would stand beside the new ones and put IDs 2 and 9 in
        // the pool twice.
        RemoveScenes();
        for (unsigned int id : c.existing)
            AddScene(id);
        std::unique_ptr<krScene> scene = AddWithScope(krSCENE_SCOPE_ALL);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->IDProperty().GetValue(), c.expected);
        EXPECT_EQ(scene->NameProperty().GetValue(), "New Scene");
        EXPECT_FALSE(pool.HasObject(scene.get())) << "the caller pushes it";
    }
}

TEST_F(krSceneWizardTest, EachScopeWalksItsPagesAndRecordsItsFixtures)
{
    // Each fixture has six parameters, so the addresses 1.1, 1.7 and 1.13 follow each other
    // without overlap. Fixture 3 is both the only member of the group and the only one selected,
    // while the single scope starts at fixture 1.
    Receive(0);
    AddFixture(1, "1.1");
    AddFixture(2, "1.7");
    krFixture& third = AddFixture(3, "1.13");
    AddGroup(1, "Floor", {3});
    third.Select(true, false, 0);
    const struct
    {
        // The group and single scopes insert page 6003, where the group or fixture is picked. The
        // other two need no pick and skip it.
        int scope;
        std::vector<int> pages;
        std::vector<int> fixtures;
    } cases[] = {
        {krSCENE_SCOPE_ALL, {6001, 6002, 6004}, {1, 2, 3}},
        // Untouched, the choice stands on its first entry.
        {krSCENE_SCOPE_GROUP, {6001, 6003, 6002, 6004}, {3}},
        {krSCENE_SCOPE_SINGLE, {6001, 6003, 6002, 6004}, {1}},
        {krSCENE_SCOPE_SELECTED, {6001, 6002, 6004}, {3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scope);
        std::vector<int> pages;
        krSceneWizardResult result = Run(nullptr, krSCENE_SCOPE_ASK, [&](gxWizard& wizard) {
            ChooseRadio(wizard, c.scope);
            pages = Finish(wizard);
        });
        // Guards the reads below, as a cancelled or failed run hands over no scene.
        ASSERT_NE(result.scene, nullptr);
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(Values(result.scene->m_FixtureIDs), c.fixtures);
    }
}

// Create Scene presets "Selected Fixtures"; with nothing selected the scene holds no fixture.
TEST_F(krSceneWizardTest, APresetScopeIsChosenOnTheFirstPage)
{
    // One fixture exists but is not selected. An empty result therefore shows that the preset
    // scope was used; all fixtures would have given ID 1.
    AddFixture(1);
    int chosen = -1;
    krSceneWizardResult result = Run(nullptr, krSCENE_SCOPE_SELECTED, [&](gxWizard& wizard) {
        chosen = Radio(wizard)->GetSelection();
        Finish(wizard);
    });
    EXPECT_EQ(chosen, krSCENE_SCOPE_SELECTED);
    ASSERT_NE(result.scene, nullptr);
    EXPECT_TRUE(result.scene->m_FixtureIDs.empty());
}

TEST_F(krSceneWizardTest, EveryGroupOfTheChosenNameContributesAndAFixtureInTwoIsStoredTwice)
{
    for (unsigned int id = 1; id <= 5; ++id)
        AddFixture(id);
    // Groups 1 and 3 share a name, so their lists are taken together: {2, 1} and {4, 2} are
    // recorded as 1, 2, 2, 4. The IDs come out ascending and not in the groups' order, and fixture
    // 5 of the other group stays out.
    AddGroup(1, "Truss", {2, 1});
    AddGroup(2, "Floor", {5});
    AddGroup(3, "Truss", {4, 2});
    // Entries 0 and 2 are the two groups of the same name, and picking either must give the same
    // scene.
    for (int entry : {0, 2})
    {
        SCOPED_TRACE(entry);
        std::vector<wxString> entries;
        krSceneWizardResult result = Run(nullptr, krSCENE_SCOPE_ASK, [&](gxWizard& wizard) {
            ChooseRadio(wizard, krSCENE_SCOPE_GROUP);
            Press(&wizard, wxID_FORWARD);
            for (unsigned i = 0; i < Choice(wizard)->GetCount(); ++i)
                entries.push_back(Choice(wizard)->GetString(i));
            Choose(wizard, entry);
            Finish(wizard);
        });
        ASSERT_NE(result.scene, nullptr);
        EXPECT_EQ(entries, (std::vector<wxString>{"1: Truss", "2: Floor", "3: Truss"}));
        EXPECT_EQ(Values(result.scene->m_FixtureIDs), (std::vector<int>{1, 2, 2, 4}));
    }
}

// Going back from a group to "Single Fixture" puts the first fixture entry on the choice, so
// the group's number is never read as a fixture ID.
TEST_F(krSceneWizardTest, SwitchingFromAGroupToASingleFixtureStartsAtTheFirstFixture)
{
    AddFixture(4);
    AddFixture(7);
    // The group has the same number as a fixture on purpose. If its 7 were carried over as a
    // fixture ID, the page would open on fixture 7 instead of 4.
    AddGroup(7, "Seven", {4});
    wxString shown;
    krSceneWizardResult result = Run(nullptr, krSCENE_SCOPE_ASK, [&](gxWizard& wizard) {
        ChooseRadio(wizard, krSCENE_SCOPE_GROUP);
        Press(&wizard, wxID_FORWARD);
        Press(&wizard, wxID_BACKWARD);
        ChooseRadio(wizard, krSCENE_SCOPE_SINGLE);
        Press(&wizard, wxID_FORWARD);
        shown = Choice(wizard)->GetStringSelection();
        // Moves off the first entry, so the recorded ID 7 comes from this choice and not from the
        // starting one.
        Choose(wizard, 1);
        Finish(wizard);
    });
    EXPECT_EQ(shown, "4: New Fixture");
    ASSERT_NE(result.scene, nullptr);
    EXPECT_EQ(Values(result.scene->m_FixtureIDs), (std::vector<int>{7}));
}

// Without groups the group page offers nothing and the scene covers no fixture, also when a
// fixture was chosen on the way.
TEST_F(krSceneWizardTest, WithoutGroupsTheGroupScopeRecordsNoFixture)
{
    AddFixture(4);
    // Starts at 1 so that the expected 0 can only come from the page.
    unsigned int offered = 1;
    krSceneWizardResult result = Run(nullptr, krSCENE_SCOPE_ASK, [&](gxWizard& wizard) {
        // Showing the single page first makes fixture 4 the choice; it must not count once the
        // scope is the group.
        ChooseRadio(wizard, krSCENE_SCOPE_SINGLE);
        Press(&wizard, wxID_FORWARD);
        Press(&wizard, wxID_BACKWARD);
        ChooseRadio(wizard, krSCENE_SCOPE_GROUP);
        Press(&wizard, wxID_FORWARD);
        offered = Choice(wizard)->GetCount();
        Finish(wizard);
    });
    EXPECT_EQ(offered, 0u);
    ASSERT_NE(result.scene, nullptr);
    EXPECT_TRUE(result.scene->m_FixtureIDs.empty());
}

TEST_F(krSceneWizardTest, ControlledParametersStoreMinusOneForEveryUncontrolledParameter)
{
    // All channels receive 40 and only the second parameter is taken over at 200. Recording all
    // parameters stores 40 around the 200; recording the controlled ones stores -1 in those five
    // places.
    Receive(40);
    krFixture& fixture = AddFixture(1, "1.1");
    fixture.GetParameters()[kRed]->SetTakeOverValue(200, 0);
    const struct
    {
        int parameters;
        bool onlyControlled;
        std::vector<int> values;
    } cases[] = {
        {0, false, {40, 200, 40, 40, 40, 40}},
        {1, true, {-1, 200, -1, -1, -1, -1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.parameters);
        wxString label;
        krSceneWizardResult result = Run(nullptr, krSCENE_SCOPE_ASK, [&](gxWizard& wizard) {
            Press(&wizard, wxID_FORWARD);
            label = Radio(wizard)->GetString(static_cast<unsigned>(c.parameters));
            ChooseRadio(wizard, c.parameters);
            Finish(wizard);
        });
        ASSERT_NE(result.scene, nullptr);
        EXPECT_EQ(label, c.onlyControlled ? "Controlled Paramerers" : "All Parameters");
        EXPECT_EQ(result.scene->OnlyControlledProperty().GetValue(), c.onlyControlled);
        // The next line uses the scene fixture without a check, so it has to exist.
        ASSERT_NE(result.scene->FindSceneFixtureByFixtureID(1), nullptr);
        EXPECT_EQ(Values(result.scene->FindSceneFixtureByFixtureID(1)->m_Values), c.values);
    }
}

TEST_F(krSceneWizardTest, UpdatingKeepsTheFixturesThatStillExistInPoolOrder)
{
    // The scene is recorded at 10 and the level raised to 90 before the update, so the stored 90
    // shows that values are recorded anew and not kept.
    Receive(10);
    krFixture& first = AddFixture(1, "1.1");
    krFixture& second = AddFixture(2, "1.7");
    krFixture& third = AddFixture(3, "1.13");
    // Recorded in reverse order, so the result 1, 3 cannot be the old order with a gap in it.
    krScene& scene = RecordedScene("Look", {&third, &second, &first});
    scene.OnlyControlledProperty().SetValue(true);
    // Removed after the recording, which leaves the scene with an ID that no fixture in the pool
    // has. The update drops that ID.
    pool.Remove(&second, true, false, true);
    Receive(90);

    int controlled = -1;
    const krSceneWizardResult result = Run(&scene, krSCENE_SCOPE_ORIGINAL, [&](gxWizard& wizard) {
        Press(&wizard, wxID_FORWARD);
        // Read before the next choice changes it. The scene was set to controlled parameters only,
        // so the second entry is on.
        controlled = Radio(wizard)->GetSelection();
        ChooseRadio(wizard, 0);
        Finish(wizard);
    });
    EXPECT_EQ(result.answer, krSceneWizardResult::kOk);
    EXPECT_EQ(result.scene, nullptr) << "the updated scene stays the pool's";
    EXPECT_EQ(controlled, 1) << "the scene's own choice is offered";
    EXPECT_EQ(Values(scene.m_FixtureIDs), (std::vector<int>{1, 3}));
    EXPECT_EQ(Values(scene.FindSceneFixtureByFixtureID(3)->m_Values), std::vector<int>(6, 90));
    EXPECT_FALSE(scene.OnlyControlledProperty().GetValue());
}

// A name typed while updating used to go into the scene at once, so it stayed there when the
// run was cancelled. The wizard now keeps it until Finish.
TEST_F(krSceneWizardTest, ANameTypedWhileUpdatingReachesTheSceneOnlyAtFinish)
{
    Receive(10);
    krFixture& fixture = AddFixture(1, "1.1");
    const struct
    {
        // Both cases type the same name and differ only in the last button. Cancel must leave the
        // name "Look" and the value 10; Finish must bring "Sunset" and 90.
        int button;
        krSceneWizardResult::Answer answer;
        wxString name;
        int recorded;
    } cases[] = {
        {wxID_CANCEL, krSceneWizardResult::kCancelled, "Look", 10},
        {wxID_FORWARD, krSceneWizardResult::kOk, "Sunset", 90},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RemoveScenes();
        // The case before ended at level 90, so the level has to be put back before recording the
        // old look.
        Receive(10);
        krScene& scene = RecordedScene("Look", {&fixture});
        Receive(90);
        wxString nameBeforeLeaving;
        const krSceneWizardResult result =
            Run(&scene, krSCENE_SCOPE_ORIGINAL, [&](gxWizard& wizard) {
                Press(&wizard, wxID_FORWARD);
                Press(&wizard, wxID_FORWARD);
                EXPECT_EQ(Current(wizard)->GetPageId(), krSceneWizard::kNamePage);
                // Two changes in a row, as from a user who goes on typing; the last one counts.
                Type(wizard, "Sun");
                Type(wizard, "Sunset");
                // A name page built again shows the typed name.
                Press(&wizard, wxID_BACKWARD);
                ChooseRadio(wizard, 0);
                Press(&wizard, wxID_FORWARD);
                auto* field =
                    dynamic_cast<wxTextCtrl*>(Current(wizard)->FindWindow(gxWIZARD_CONTROL_ID));
                EXPECT_EQ(field->GetValue(), "Sunset");
                // Read while the wizard still runs, because after Finish the scene has the new
                // name and could no longer show when it arrived.
                nameBeforeLeaving = scene.NameProperty().GetValue();
                Press(&wizard, c.button);
            });
        EXPECT_EQ(result.answer, c.answer);
        EXPECT_EQ(nameBeforeLeaving, "Look");
        EXPECT_EQ(scene.NameProperty().GetValue(), c.name);
        // The first value tells whether the scene was recorded again or left alone.
        EXPECT_EQ(scene.FindSceneFixtureByFixtureID(1)->m_Values[0], c.recorded);
    }
}

// A new scene that is not handed over goes with the wizard (AddressSanitizer sees a leak
// otherwise); a typed name reaches the new scene.
TEST_F(krSceneWizardTest, ANewSceneGetsTheTypedNameAndCancelHandsNothingOver)
{
    for (int button : {wxID_CANCEL, wxID_FORWARD})
    {
        SCOPED_TRACE(button);
        const krSceneWizardResult result = Run(nullptr, krSCENE_SCOPE_ASK, [&](gxWizard& wizard) {
            // Two presses pass the scope and parameters pages on their defaults and reach the name
            // page, where Next finishes the run.
            Press(&wizard, wxID_FORWARD);
            Press(&wizard, wxID_FORWARD);
            Type(wizard, "Blue");
            Press(&wizard, button);
        });
        // The cancelled run has no scene to look into, so it ends its checks here.
        if (button == wxID_CANCEL)
        {
            EXPECT_EQ(result.answer, krSceneWizardResult::kCancelled);
            EXPECT_EQ(result.scene, nullptr);
            continue;
        }
        ASSERT_NE(result.scene, nullptr);
        EXPECT_EQ(result.scene->NameProperty().GetValue(), "Blue");
    }
}
} // namespace
