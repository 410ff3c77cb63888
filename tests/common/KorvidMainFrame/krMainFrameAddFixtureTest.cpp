// Fixtures added through the real fixture wizard of the main window, walked page by page: they
// are numbered on from the show's fixtures, patched one after the other, placed and grouped in
// one bulk change; the Test page's address test then homes them one by one on a node across
// the network, and a scene played from its panel reaches the node too.
#include "../KorvidObjects/Fixtures/GroupSceneTestSupport.h"
#include "../Wizards/FixtureWizardDriver.h"
#include "ButtonPress.h"
#include "ControlPaneSupport.h"
#include "EventRecorder.h"
#include "Node8OnVeth.h"
#include "ShowFileFrameTestSupport.h"
#include "TakeOverRequests.h"
#include "WashWizard.h"

#include "Control/krControlPanel.h"
#include "Control/krControlPanelFixture.h"
#include "Control/krControlPanelFixtureTest.h"
#include "Control/krControlPanelScene.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krScene.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krZYRNode.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Platform/krKeyState.h"
#include "TabPanel/krAuiNotebook.h"

#include <wx/filename.h>
#include <wx/spinctrl.h>

#include <set>

namespace mainFrameTest
{
namespace
{
using namespace node8;
using fixtureWizardTest::FixtureWizardDriver;

// A one-part spot of four channels whose defaults tell its channels apart, and a wash.
const char* const kLibrary = R"(manufacturer = "Test"
fixture = "Spot", "Four"
parameter = "Intensity"
default = 10
parameter = "Pan"
default = 128
parameter = "Tilt"
default = 129
parameter = "Gobo"
default = 20
fixture = "Wash", "Basic"
parameter = "Intensity"
)";
const int kSpotDefaults[] = {10, 128, 129, 20};
constexpr int kSpotChannels = 4;

class MainFrameAddFixtureTest : public ShowFileFrameTest
{
protected:
    void SetUp() override
    {
        ShowFileFrameTest::SetUp();
        krKeyState::SetControlQuery([] { return false; });
    }

    void TearDown() override
    {
        krKeyState::SetControlQuery({});
        krTest::ModalAnswers::Clear();
        g_StandardUniverseType = krUNIVERSE_ARTNET;
        ShowFileFrameTest::TearDown();
    }

    void Send(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }

    static void PutSpotLibrary()
    {
        wxFileName::Mkdir(wxFileName(g_LibraryLocation).GetPath(), wxS_DIR_DEFAULT,
                          wxPATH_MKDIR_FULL);
        WriteBytes(g_LibraryLocation, kLibrary);
    }

    // Washes with IDs 1 to 5, unpatched.
    static void AddWashes()
    {
        for (unsigned int id = 1; id <= 5; ++id)
        {
            auto* wash = new krFixture;
            wash->IDProperty().SetValue(id);
            wash->SetLibFixture(g_FixtureLibrary->GetLibFixture("Test", "Wash", "Basic"));
            g_Pool->PushBack(wash, false, false);
        }
    }

    // Add Fixture with the wizard worked by drive once it shows.
    void AddFixtureThroughWizard(const std::function<void(FixtureWizardDriver&)>& drive)
    {
        fixtureWizardTest::DriveFixtureWizardWhenShown(drive);
        Send(6047);
        krTest::PumpEvents();
    }

    // Search "spot", name the fixtures, take the proposed ID (checked), patch and group.
    static std::function<void(FixtureWizardDriver&)> SpotWalk(int count, const wxString& patch,
                                                              const wxString& group)
    {
        return [=](FixtureWizardDriver& wizard) {
            ASSERT_EQ(wizard.PageId(), 6001);
            wizard.Next();
            ASSERT_EQ(wizard.PageId(), 6005);
            wizard.Search("spot", 0);
            wizard.Next();
            ASSERT_EQ(wizard.PageId(), 6006);
            wizard.Text("Spot");
            wizard.Spin(count);
            wizard.Next();
            ASSERT_EQ(wizard.PageId(), 6008);
            EXPECT_EQ(wizard.SpinShown(), 11);
            wizard.Next();
            ASSERT_EQ(wizard.PageId(), 6007);
            wizard.Text(patch);
            wizard.Next();
            ASSERT_EQ(wizard.PageId(), 6009);
            wizard.Text(group);
            wizard.Next();
        };
    }

    static std::vector<krFixture*> Spots()
    {
        std::vector<krFixture*> spots;
        for (krFixture* fixture : Pooled<krFixture>())
            if (fixture->TypeProperty().GetValue() == "Spot")
                spots.push_back(fixture);
        return spots;
    }

    // The newest take-over of the device controls exactly the channels of the spot with the
    // index, at the spot's defaults.
    static bool HomesOnly(const std::vector<uint8_t>& request, int spot, int spots)
    {
        for (int channel = 0; channel < spots * kSpotChannels; ++channel)
        {
            const int own = channel - spot * kSpotChannels;
            const int expected = own >= 0 && own < kSpotChannels ? kSpotDefaults[own] : -1;
            if (Controlled(request, channel) != expected)
                return false;
        }
        return true;
    }
};

TEST_F(MainFrameAddFixtureTest, AddedSpotsAreGroupedAndHomedOneByOneOnANodeAndASceneReachesIt)
{
    Node8OnVeth far("kf");
    ASSERT_TRUE(far.Connect());
    StartSettled();
    ASSERT_TRUE(PumpLong([] { return TheOnlineNode() != nullptr; }));
    PutSpotLibrary();
    AddWashes();
    // The node's first port outputs sACN universe 1.
    g_StandardUniverseType = krUNIVERSE_SACN;
    krTest::EventRecorder poolEvents;
    g_Pool->AddReference(&poolEvents);

    AddFixtureThroughWizard(SpotWalk(10, "s1.1", "Truss"));
    g_Pool->RemoveReference(&poolEvents);

    // Ten spots numbered on from 11, each patched after the one before in sACN universe 1,
    // placed apart and selected.
    const std::vector<krFixture*> spots = Spots();
    ASSERT_EQ(spots.size(), 10u);
    std::set<std::pair<double, double>> places;
    for (size_t i = 0; i < spots.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(spots[i]->GetFixtureID(), static_cast<int>(11 + i));
        EXPECT_EQ(spots[i]->NameProperty().GetValue(), "Spot");
        krUniverse* universe = spots[i]->PatchInformation().GetUniverse(0);
        ASSERT_NE(universe, nullptr);
        EXPECT_EQ(universe->GetType(), krUNIVERSE_SACN);
        EXPECT_EQ(universe->IDProperty().GetValue(), 1u);
        EXPECT_EQ(spots[i]->PatchInformation().GetAddress(0), static_cast<int>(1 + 4 * i));
        EXPECT_TRUE(spots[i]->IsSelected());
        places.insert({spots[i]->GetPosition().x, spots[i]->GetPosition().y});
    }
    EXPECT_EQ(places.size(), spots.size());
    const std::vector<krGroup*> groups = Pooled<krGroup>();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->NameProperty().GetValue(), "Truss");
    EXPECT_EQ(std::vector<int>(groups[0]->m_FixtureIDs.begin(), groups[0]->m_FixtureIDs.end()),
              (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    // One bulk change holds every addition, the group's too.
    std::vector<int> codes;
    for (const krTest::EventRecorder::Record& event : poolEvents.events)
        if (event.type == gxEVT_POOL_CHANGED &&
            (event.value == gxPOOL_BULK_CHANGE_BEGINS || event.value == gxPOOL_BULK_CHANGE_ENDS ||
             event.value == gxPOOL_OBJECT_ADDED))
            codes.push_back(event.value);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), gxPOOL_BULK_CHANGE_BEGINS);
    EXPECT_EQ(codes.back(), gxPOOL_BULK_CHANGE_ENDS);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), gxPOOL_BULK_CHANGE_BEGINS), 1);

    // The address test of the Test page homes them in ID order, one every 2550 ms.
    Send(6013);
    krControlPanel* host = ControlPane(*frame);
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return ShowsFixturePanelOf(*host, spots[0]); }));
    krControlPanelFixture* panel = host->GetFixturePanel();
    panel->GetNotebook()->SetSelection(krControlPanelFixture::kTestPage);
    krTest::PumpEvents();
    krTest::PressButton(panel, krControlPanelFixtureTest::kStartId);
    for (int spot = 0; spot < 3; ++spot)
    {
        SCOPED_TRACE(spot);
        ASSERT_TRUE(PumpLong([&] { return HomesOnly(LastTakeOver(*far.device), spot, 10); }));
    }
    krTest::PressButton(panel, krControlPanelFixtureTest::kStopId);
    ASSERT_TRUE(PumpLong([&] { return HomesOnly(LastTakeOver(*far.device), -1, 10); }));

    // A scene of the first spot's intensity at 200, played at once from its panel.
    auto* scene = new krScene("Look");
    krTest::LoadSceneRecord(*scene, 11, {200, 128, 128, 0});
    g_Pool->PushBack(scene, true, false);
    g_Pool->DeselectAll(true);
    scene->Select(true, true, 0);
    ASSERT_TRUE(PumpUntil([&] {
        krControlSubPanel* shown = host->GetSubPanel(krControlSubPanelKind::Scene);
        return shown && host->GetCurrentPanel() == shown->GetWindow();
    }));
    wxWindow* scenePanel = host->GetCurrentPanel();
    auto* fade =
        dynamic_cast<wxSpinCtrl*>(scenePanel->FindWindow(krControlPanelScene::kFadeTimeId));
    ASSERT_NE(fade, nullptr);
    fade->SetValue(0);
    krTest::PressButton(scenePanel, krControlPanelScene::kPlayId);
    ASSERT_TRUE(PumpLong([&] { return Controlled(LastTakeOver(*far.device), 0) == 200; }));
    krTest::PressButton(scenePanel, krControlPanelScene::kReleaseId);
    ASSERT_TRUE(PumpLong([&] { return Controlled(LastTakeOver(*far.device), 0) == -1; }));
    far.stop.Stop();
    far.link.Join();
}

TEST_F(MainFrameAddFixtureTest, FixturesPastTheLastChannelWarnOnceAndACancelledWizardAddsNothing)
{
    StartWithoutTimer();
    PutSpotLibrary();
    AddWashes();
    g_StandardUniverseType = krUNIVERSE_SACN;

    // Cancelled on its last page.
    AddFixtureThroughWizard([](FixtureWizardDriver& wizard) {
        for (int page = 0; page < 5; ++page)
        {
            if (wizard.PageId() == 6005)
                wizard.Search("spot", 0);
            wizard.Next();
        }
        ASSERT_EQ(wizard.PageId(), 6009);
        wizard.Cancel();
    });
    EXPECT_TRUE(Spots().empty());
    EXPECT_TRUE(Pooled<krGroup>().empty());

    // 130 spots of four channels from address 1: the 129th no longer fits.
    AddFixtureThroughWizard([walk = SpotWalk(130, "s1.1", "")](FixtureWizardDriver& wizard) {
        // The warning comes once the wizard has ended.
        krTest::ModalAnswers::Push(wxID_OK);
        walk(wizard);
    });
    EXPECT_EQ(Spots().size(), 130u);
    const std::vector<wxString>& seen = krTest::ModalAnswers::Seen();
    EXPECT_EQ(std::count(seen.begin(), seen.end(),
                         "Warning: Could not patch all fixtures.\nThe last fixture is patched "
                         "eventhough there is not enough space for the complete fixture."),
              1);
    EXPECT_TRUE(Pooled<krGroup>().empty());
}

// Spots patched over a wash once went in without a word. The box names both fixtures; the
// patch stays, as a double patch may be meant.
TEST_F(MainFrameAddFixtureTest, SpotsPatchedOverAFixtureAreKeptWithAWarning)
{
    StartWithoutTimer();
    PutSpotLibrary();
    AddWashes();
    g_StandardUniverseType = krUNIVERSE_SACN;
    krFixture* wash = Pooled<krFixture>().front();
    ASSERT_TRUE(wash->PatchInformation().SetPatchFromString("s1.7", nullptr, nullptr));
    krTest::ModalAnswers::Clear();

    AddFixtureThroughWizard([walk = SpotWalk(3, "s1.1", "")](FixtureWizardDriver& wizard) {
        krTest::ModalAnswers::Push(wxID_OK);
        walk(wizard);
    });
    const std::vector<krFixture*> spots = Spots();
    ASSERT_EQ(spots.size(), 3u);
    for (size_t i = 0; i < spots.size(); ++i)
        EXPECT_EQ(spots[i]->PatchInformation().GetAddress(0), static_cast<int>(1 + 4 * i)) << i;
    // The wizard itself, then the warning.
    ASSERT_EQ(krTest::ModalAnswers::Seen().size(), 2u);
    EXPECT_EQ(krTest::ModalAnswers::Seen().back(),
              wxString::Format("Warning: Fixture 12 is double patched with Fixture %d",
                               wash->GetFixtureID()));
}

// A count of 0, which the wizard takes, used to add the template itself as if one fixture had
// been asked for.
TEST_F(MainFrameAddFixtureTest, NoFixturesAskedForAddNoneAndTheGroupAskedForIsEmpty)
{
    StartWithoutTimer();
    PutSpotLibrary();
    AddWashes();
    g_StandardUniverseType = krUNIVERSE_SACN;

    AddFixtureThroughWizard(SpotWalk(0, "s1.1", "Truss"));

    EXPECT_TRUE(Spots().empty());
    EXPECT_EQ(Pooled<krFixture>().size(), 5u);
    const std::vector<krGroup*> groups = Pooled<krGroup>();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->NameProperty().GetValue(), "Truss");
    EXPECT_TRUE(groups[0]->m_FixtureIDs.empty());
}
} // namespace
} // namespace mainFrameTest
