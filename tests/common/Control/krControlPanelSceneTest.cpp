// The scene panel plays and releases its scene over the panel's fade time; it is judged by the
// take-over layers and fade countdowns of the scene's fixtures.
#include "ControlPanelTestSupport.h"
#include "../KorvidObjects/Fixtures/GroupSceneTestSupport.h"

#include "Control/krCPButton.h"
#include "Control/krControlPanel.h"
#include "Control/krControlPanelScene.h"
#include "KorvidObjects/krScene.h"

#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>

namespace
{
using namespace krTest;

constexpr int kIntensity = 0;
constexpr int kStored = 200;
constexpr int kStoredHalfWay = 100;

class ControlPanelSceneTest : public ControlPanelShow
{
protected:
    void SetUp() override
    {
        ControlPanelShow::SetUp();
        Receive(0);
        panel = new krControlPanelScene(frame);
        frame->GetSizer()->Add(panel, 1, wxEXPAND);
        frame->Layout();
    }

    // A pooled scene that stores Intensity at 200 for the fixture.
    krScene& SceneOf(const krFixture& fixture, const wxString& name = "Look")
    {
        auto* scene = new krScene(name);
        LoadSceneRecord(*scene, fixture.GetFixtureID(), {kStored});
        pool.PushBack(scene, true, false);
        return *scene;
    }

    void Press(int id)
    {
        wxWindow* button = panel->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    wxSpinCtrl* FadeTime() const
    {
        return dynamic_cast<wxSpinCtrl*>(panel->FindWindow(krControlPanelScene::kFadeTimeId));
    }

    wxString Name() const
    {
        for (wxWindow* child : panel->GetChildren())
            if (child->GetId() == krControlPanelScene::kStaticTextId &&
                child->GetLabel() != "Fade time (in seconds)")
                return child->GetLabel();
        return "(no name label)";
    }

    static int Intensity(const krFixture& fixture)
    {
        return fixture.GetParameters()[kIntensity]->GetControlledValue(krLAYER_TAKE_OVER);
    }

    krControlPanelScene* panel = nullptr;
};

TEST_F(ControlPanelSceneTest, BuildsTheNameReleasePlayAndFadeTimeControls)
{
    wxSpinCtrl* fade = FadeTime();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->GetValue(), 5);
    EXPECT_EQ(fade->GetMin(), 0);
    EXPECT_EQ(fade->GetMax(), 60000);
    EXPECT_TRUE(fade->HasFlag(wxSP_ARROW_KEYS));
    // The buttons draw their own labels.
    for (int id : {krControlPanelScene::kReleaseId, krControlPanelScene::kPlayId})
        EXPECT_NE(dynamic_cast<krCPButton*>(panel->FindWindow(id)), nullptr) << id;
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_EQ(Name(), "");

    krFixture& fixture = AddPatched(1, 1);
    krScene& scene = SceneOf(fixture, "Sunset");
    panel->SetScene(&scene);
    scene.NameProperty().SetValue("Dawn");
    EXPECT_EQ(Name(), "Sunset") << "the label follows SetScene only";
    panel->SetScene(&scene);
    EXPECT_EQ(Name(), "Dawn");
}

// The fade time is read at each press, in seconds: 5 at first, 0 at once, and the longest,
// 60000 seconds, as 60000000 ms.
TEST_F(ControlPanelSceneTest, PlaysAndReleasesOverTheFadeTime)
{
    const struct
    {
        int button;
        int seconds; // -1: as the panel opens
        int countdown;
        int before;
        int after;
    } cases[] = {
        {krControlPanelScene::kPlayId, -1, 5000, 0, kStored},
        {krControlPanelScene::kPlayId, 0, 0, kStored, kStored},
        {krControlPanelScene::kPlayId, 60000, 60000000, 0, kStored},
        {krControlPanelScene::kReleaseId, -1, 5000, kStored, -1},
        {krControlPanelScene::kReleaseId, 0, 0, -1, -1},
        {krControlPanelScene::kReleaseId, 60000, 60000000, kStored, -1},
    };
    unsigned int id = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.button << " after " << c.seconds << " s");
        ++id;
        krFixture& fixture = AddPatched(id, static_cast<int>(id) * 40);
        krScene& scene = SceneOf(fixture);
        if (c.button == krControlPanelScene::kReleaseId)
            scene.PlayScene(0);
        panel->SetScene(&scene);
        FadeTime()->SetValue(c.seconds == -1 ? 5 : c.seconds);

        Press(c.button);

        EXPECT_EQ(fixture.GetFadeCountdown(), c.countdown);
        EXPECT_EQ(Intensity(fixture), c.before);
        if (c.countdown == 0)
            continue;
        fixture.HandleTimer(c.countdown / 2);
        EXPECT_EQ(Intensity(fixture), kStoredHalfWay);
        fixture.HandleTimer(c.countdown / 2);
        EXPECT_EQ(Intensity(fixture), c.after);
    }
}

TEST_F(ControlPanelSceneTest, WithoutASceneTheButtonsDoNothing)
{
    krFixture& fixture = AddPatched(1, 1);
    SceneOf(fixture).PlayScene(0);
    for (int button : {krControlPanelScene::kReleaseId, krControlPanelScene::kPlayId})
    {
        SCOPED_TRACE(button);
        Press(button);
        EXPECT_EQ(Intensity(fixture), kStored);
        EXPECT_EQ(fixture.GetFadeCountdown(), 0);
    }
}

TEST_F(ControlPanelSceneTest, ANullSceneKeepsTheSceneShownBefore)
{
    krFixture& fixture = AddPatched(1, 1);
    krScene& scene = SceneOf(fixture, "Sunset");
    panel->SetScene(&scene);
    panel->SetScene(nullptr);
    FadeTime()->SetValue(0);
    Press(krControlPanelScene::kPlayId);
    EXPECT_EQ(panel->GetScene(), &scene);
    EXPECT_EQ(Name(), "Sunset");
    EXPECT_EQ(Intensity(fixture), kStored);
}

// The panel used to keep a deleted scene and played it on the next press. It now watches its
// scene and forgets it when it goes, and a panel that goes first leaves no watch behind.
TEST_F(ControlPanelSceneTest, ADeletedSceneIsForgottenAndNeverPlayed)
{
    krFixture& fixture = AddPatched(1, 1);
    krScene& first = SceneOf(fixture, "First");
    krScene& second = SceneOf(fixture, "Second");
    const size_t observers = second.GetReferences().size();
    panel->SetScene(&first);
    panel->SetScene(&second);
    EXPECT_EQ(first.GetReferences().size(), observers) << "the scene shown before is let go";
    pool.Remove(&second, true, false, true);
    EXPECT_EQ(panel->GetScene(), nullptr);
    EXPECT_EQ(Name(), "");
    FadeTime()->SetValue(0);
    for (int button : {krControlPanelScene::kPlayId, krControlPanelScene::kReleaseId})
        Press(button);
    EXPECT_EQ(Intensity(fixture), -1);

    panel->SetScene(&first);
    EXPECT_GT(first.GetReferences().size(), observers);
    panel->Destroy();
    panel = nullptr;
    wxTheApp->ProcessIdle();
    EXPECT_EQ(first.GetReferences().size(), observers);
    pool.Remove(&first, true, false, true);
}

// The panel made by dynamic creation used to watch its scene without hearing of its deletion:
// it kept the deleted scene and, when it went itself, reached into it to let go of it.
TEST_F(ControlPanelSceneTest, ADynamicallyCreatedPanelForgetsADeletedSceneToo)
{
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("krControlPanelScene"));
    auto* empty = dynamic_cast<krControlPanelScene*>(made.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->GetChildren().empty());
    krScene& scene = SceneOf(AddPatched(1, 1));
    empty->SetScene(&scene);
    EXPECT_EQ(empty->GetScene(), &scene);
    pool.Remove(&scene, true, false, true);
    EXPECT_EQ(empty->GetScene(), nullptr);
}

// The control panel makes the scene panel with the maker the program installs, shows the first
// selected scene on it and lets go of the scene when it is deleted.
TEST_F(ControlPanelSceneTest, TheControlPanelShowsTheSelectedSceneOnIt)
{
    krSetControlSubPanelMaker(krControlSubPanelKind::Scene, krMakeControlPanelScene);
    auto* host = new krControlPanel(frame, wxID_ANY);
    frame->GetSizer()->Add(host, 1, wxEXPAND);
    krFixture& fixture = AddPatched(1, 1);
    krScene& scene = SceneOf(fixture, "Sunset");
    scene.Select(true, true, 0);
    host->OnTimer(100);

    auto* shown = dynamic_cast<krControlPanelScene*>(host->GetCurrentPanel());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetScene(), &scene);
    pool.Remove(&scene, true, false, true);
    EXPECT_EQ(shown->GetScene(), nullptr);
    krSetControlSubPanelMaker(krControlSubPanelKind::Scene, {});
}
} // namespace
