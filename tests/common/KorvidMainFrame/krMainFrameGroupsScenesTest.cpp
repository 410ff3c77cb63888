// Groups and scenes in the main window: made by Add Fixture and Add Scene, and kept by the show
// file.
#include "../KorvidObjects/Fixtures/FixtureLibraryText.h"
#include "../KorvidObjects/Fixtures/GroupSceneTestSupport.h"
#include "../../baselib/Wizard/WizardTestSupport.h"
#include "ShowFileFrameTestSupport.h"
#include "WashWizard.h"

#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krFixtureWizardRunner.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krScene.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Wizards/krAutoGroupWizard.h"

namespace mainFrameTest
{
namespace
{
// Makes groups and scenes through the window's commands or straight in g_Pool, then checks the
// pool's objects, their IDs and the order of their fixtures, also after a save and reopen. The
// wizards run without a user: a WashWizard is installed as the fixture wizard's runner, an
// InstalledSceneRunner answers for the scene wizard, and a queued callback presses the buttons of
// the auto-group wizard. Values copies a wxArrayInt into a vector so that it can be compared with
// a plain list.
std::vector<int> Values(const wxArrayInt& list)
{
    return std::vector<int>(list.begin(), list.end());
}

class MainFrameGroupsScenesTest : public ShowFileFrameTest
{
protected:
    void TearDown() override
    {
        // The runner is installed globally, so it is removed here to keep one test's wizard from
        // answering in the next.
        krSetFixtureWizardRunner(nullptr);
        ShowFileFrameTest::TearDown();
    }

    wxString SaveShow(const wxString& name)
    {
        const wxString path = files.File(name);
        // A gtest ASSERT can't be used in a function that returns a value, so a failed save is
        // reported and the test goes on.
        EXPECT_TRUE(frame->SaveFile(path, false));
        return path;
    }

    // Pools a scene holding one fixture's values. The returned reference lets a caller go on
    // changing the scene once it is in the pool.
    krScene& AddScene(unsigned int id, const wxString& name, int fixtureID,
                      const std::vector<int>& values)
    {
        auto* scene = new krScene(name);
        scene->IDProperty().SetValue(id);
        krTest::LoadSceneRecord(*scene, fixtureID, values);
        g_Pool->PushBack(scene, true, false);
        return *scene;
    }
};

TEST_F(MainFrameGroupsScenesTest, AddFixtureGroupsTheNewFixturesWhenTheWizardNamesAGroup)
{
    StartQuiet();
    PutLibrary();
    // A group that already has ID 6 makes the numbering visible: the wizard's group must get 7.
    auto* earlier = new krGroup("Earlier", wxArrayInt());
    earlier->IDProperty().SetValue(6);
    g_Pool->PushBack(earlier, true, false);

    krSetFixtureWizardRunner(std::make_unique<WashWizard>(4, "Washes"));
    wxCommandEvent none;
    frame->OnAddFixture(none);
    // The same IDs on the same channels again: the wizard's warning names them.
    krTest::ModalAnswers::Clear();
    krTest::ModalAnswers::Push(wxID_OK);
    // This wizard names no group, so the run must add three fixtures but leave the two groups as
    // they are.
    krSetFixtureWizardRunner(std::make_unique<WashWizard>(4));
    frame->OnAddFixture(none);
    EXPECT_EQ(krTest::ModalAnswers::Seen(),
              std::vector<wxString>{"Warning: Fixture 4 is double patched with Fixture 4\n"
                                    "Fixture 5 is double patched with Fixture 5\n"
                                    "Fixture 6 is double patched with Fixture 6"});
    krTest::ModalAnswers::Clear();

    EXPECT_EQ(Pooled<krFixture>().size(), 6u);
    const std::vector<krGroup*> groups = Pooled<krGroup>();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1]->NameProperty().GetValue(), "Washes");
    EXPECT_EQ(groups[1]->IDProperty().GetValue(), 7u);
    EXPECT_EQ(Values(groups[1]->m_FixtureIDs), (std::vector<int>{4, 5, 6}));
}

TEST_F(MainFrameGroupsScenesTest, AddScenePoolsTheWizardsScene)
{
    StartQuiet();
    krTest::InstalledSceneRunner runner;
    runner->make = [] {
        auto scene = std::make_unique<krScene>("Captured");
        scene->IDProperty().SetValue(3);
        return scene;
    };
    wxCommandEvent none;

    runner->answer = krSceneWizardResult::kCancelled;
    // The cancelled run comes first, while the pool has no scenes, so a scene pooled in spite of
    // the cancel would show at once.
    frame->OnAddScene(none);
    EXPECT_TRUE(Pooled<krScene>().empty());

    runner->answer = krSceneWizardResult::kOk;
    frame->OnAddScene(none);
    // The cancelled run is counted too, which makes index 1 the accepted one.
    ASSERT_EQ(runner->calls.size(), 2u);
    EXPECT_EQ(runner->calls[1].parent, frame);
    EXPECT_EQ(runner->calls[1].scene, nullptr);
    EXPECT_EQ(runner->calls[1].scope, krSCENE_SCOPE_ASK);
    const std::vector<krScene*> scenes = Pooled<krScene>();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]->NameProperty().GetValue(), "Captured");
}

// Two scenes sharing an ID used to come back with the later one renumbered.
TEST_F(MainFrameGroupsScenesTest, GroupsAndScenesSurviveSaveAndOpen)
{
    StartQuiet();
    auto* second = new krGroup("Back", wxArrayInt());
    second->IDProperty().SetValue(2);
    // The IDs are out of order on purpose: 12, 3, 7 must come back in this order, although the
    // groups themselves are sorted in the file.
    second->m_FixtureIDs.Add(12);
    second->m_FixtureIDs.Add(3);
    second->m_FixtureIDs.Add(7);
    g_Pool->PushBack(second, true, false);
    // Pooled after "Back" and given no ID here, yet its own ID must place it before "Back" in the
    // saved file.
    auto* first = new krGroup("Front", wxArrayInt());
    g_Pool->PushBack(first, true, false);
    AddScene(3, "Opening", 12, {10, -1, 255});
    krScene& shared = AddScene(3, "Finale", 3, {0});
    // The unique flag is lifted while the ID is set to 3 once more and then put back, which leaves
    // two scenes with the same ID. The assertion below makes sure the duplicate took hold before
    // the show is saved.
    shared.IDProperty().SetFlags(gxPROP_COLUMN);
    shared.IDProperty().SetValue(3);
    shared.IDProperty().SetFlags(gxPROP_COLUMN | gxPROP_UNIQUE);
    ASSERT_EQ(shared.IDProperty().GetValue(), 3u);

    const wxString path = SaveShow("Looks.krl");
    const std::string saved = ReadBytes(path);
    EXPECT_LT(saved.find("Front"), saved.find("Back")) << "groups are sorted by ID";

    // Emptying the show means that whatever the pool holds after OpenFile can only have come from
    // the file.
    frame->PauseApplication(true);
    frame->ClearShow();
    frame->PauseApplication(false);
    EXPECT_TRUE(Pooled<krGroup>().empty());
    EXPECT_TRUE(Pooled<krScene>().empty());

    ASSERT_TRUE(frame->OpenFile(path));
    const std::vector<krGroup*> groups = Pooled<krGroup>();
    ASSERT_EQ(groups.size(), 2u);
    // "Back" was pooled first but is now second, because the objects return in the file's order.
    EXPECT_EQ(groups[1]->NameProperty().GetValue(), "Back");
    EXPECT_EQ(Values(groups[1]->m_FixtureIDs), (std::vector<int>{12, 3, 7}));
    const std::vector<krScene*> scenes = Pooled<krScene>();
    ASSERT_EQ(scenes.size(), 2u);
    for (krScene* scene : scenes)
        EXPECT_EQ(scene->IDProperty().GetValue(), 3u) << scene->NameProperty().GetValue();
    // The -1 must come back as itself and not as 0 or 255.
    EXPECT_EQ(Values(scenes[0]->FindSceneFixtureByFixtureID(12)->m_Values),
              (std::vector<int>{10, -1, 255}));

    // Saving the reopened show must give the same bytes, which also covers whatever the checks
    // above don't look at.
    EXPECT_EQ(ReadBytes(SaveShow("Looks again.krl")), saved);
}

TEST_F(MainFrameGroupsScenesTest, AutoGenerateGroupsGroupsTheShowsFixturesByKind)
{
    StartQuiet();
    PutLibrary();
    // No group name is given, so the single group found at the end must come from the command.
    krSetFixtureWizardRunner(std::make_unique<WashWizard>(1));
    wxCommandEvent none;
    frame->OnAddFixture(none);

    // The wizard's own choices: kinds and kinds at a location, existing groups kept.
    krTest::ModalAnswers::Push(wxID_NONE);
    // Queued before the command is sent, because the wizard can only be found and pressed while it
    // is open.
    frame->CallAfter([] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* wizard = dynamic_cast<krAutoGroupWizard*>(window))
            {
                // In a wxWidgets wizard the forward button also serves as Finish on the last page,
                // so both presses use the same ID.
                wizardTest::Press(wizard, wxID_FORWARD);
                wizardTest::Press(wizard, wxID_FORWARD);
                // Leaves the callback once a wizard was handled; the failure after the loop is
                // reached only if none was open.
                return;
            }
        ADD_FAILURE() << "no auto-group wizard open";
    });
    wxCommandEvent command(wxEVT_MENU, 6055);
    frame->ProcessWindowEvent(command);
    // Lets events still waiting run before the pool is read.
    krTest::PumpEvents();

    // The washes have no location: no group of a kind at a location.
    const std::vector<krGroup*> groups = Pooled<krGroup>();
    ASSERT_EQ(groups.size(), 1u);
    // The name carries the type, the mode and the number of fixtures, here the three the wizard
    // added.
    EXPECT_EQ(groups[0]->NameProperty().GetValue(), "All Wash Basic (3x)");
    EXPECT_EQ(Values(groups[0]->m_FixtureIDs), (std::vector<int>{1, 2, 3}));
}
} // namespace
} // namespace mainFrameTest
