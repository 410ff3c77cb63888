// The control pane of the main window drives selected fixtures live on a node across the
// network: selecting two fixtures shows their panel, dragging the intensity slider puts the
// level on both fixtures' coarse and fine channels in the node's take-over packets, and Release
// fades the level out or drops it at once by the fade setting.
#include "../Control/ControlLibraryText.h"
#include "ButtonPress.h"
#include "ControlPaneSupport.h"
#include "Node8OnVeth.h"
#include "ShowFileFrameTestSupport.h"
#include "TakeOverRequests.h"

#include "Control/krControlPanel.h"
#include "Control/krControlPanelFixture.h"
#include "CustomControls/krSlider.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Platform/krKeyState.h"
#include "TabPanel/krAuiNotebook.h"

#include <wx/filename.h>

namespace mainFrameTest
{
namespace
{
using namespace node8;

// A mouse event of the slider at x along its middle, the left button held.
void SendMouse(krSlider& slider, wxEventType type, int x)
{
    wxMouseEvent event(type);
    event.SetEventObject(&slider);
    event.SetId(slider.GetId());
    event.m_x = x;
    event.m_y = slider.GetClientSize().y / 2;
    event.m_leftDown = type != wxEVT_LEFT_UP;
    slider.GetEventHandler()->ProcessEvent(event);
}

// Presses the slider and drags it until it reads the value; false when no position gives it.
bool DragTo(krSlider& slider, int value)
{
    int low = 0;
    int high = slider.GetClientSize().x - 1;
    SendMouse(slider, wxEVT_LEFT_DOWN, low);
    while (low < high)
    {
        const int middle = (low + high) / 2;
        SendMouse(slider, wxEVT_MOTION, middle);
        if (slider.GetValue() < value)
            low = middle + 1;
        else
            high = middle;
    }
    SendMouse(slider, wxEVT_MOTION, low);
    SendMouse(slider, wxEVT_LEFT_UP, low);
    return slider.GetValue() == value;
}

class MainFrameControlPanelTest : public ShowFileFrameTest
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
        g_AlwaysFade = false;
        g_ControlFadeTime = 1;
        ShowFileFrameTest::TearDown();
    }

    void Send(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }

    // The library of the control-panel tests where the preferences look for it.
    static void PutControlLibrary()
    {
        const wxFileName library(g_LibraryLocation);
        wxFileName::Mkdir(library.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteBytes(g_LibraryLocation, krTest::ControlLibraryText());
        WriteBytes(wxFileName(library.GetPath(), "parameter.txt").GetFullPath(),
                   krTest::kControlParameterGroups);
        g_FixtureLibrary->LoadParameterTypes();
    }

    krFixture* AddMover(unsigned int id, const wxString& patch)
    {
        auto* fixture = new krFixture;
        fixture->ManufacturerProperty().SetValue("Test");
        fixture->TypeProperty().SetValue("Mover");
        fixture->ModeProperty().SetValue("16 bit");
        fixture->IDProperty().SetValue(id);
        fixture->SetLibFixture(g_FixtureLibrary->GetLibFixture("Test", "Mover", "16 bit"));
        g_Pool->PushBack(fixture, true, false);
        EXPECT_TRUE(fixture->PatchInformation().SetPatchFromString(patch, nullptr, nullptr));
        fixture->SetSpecialParameterIndexes();
        return fixture;
    }
};

TEST_F(MainFrameControlPanelTest, SelectedFixturesAreDrivenFromTheirPanelOnANodeAcrossTheNetwork)
{
    Node8OnVeth far("kc");
    ASSERT_TRUE(far.Connect());
    StartSettled();
    ASSERT_TRUE(PumpLong([] { return TheOnlineNode() != nullptr; }));
    PutControlLibrary();
    // The node's first port outputs sACN universe 1.
    krFixture* first = AddMover(1, "s1.1");
    krFixture* second = AddMover(2, "s1.41");

    Send(6013);
    krControlPanel* host = ControlPane(*frame);
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->IsShownOnScreen());
    first->Select(true, true, 0);
    second->Select(true, true, 0);
    ASSERT_TRUE(PumpUntil([&] { return ShowsFixturePanelOf(*host, first); }));
    krControlPanelFixture* panel = host->GetFixturePanel();
    EXPECT_EQ(panel->GetNameLabel()->GetLabel(), "1 New Fixture");

    auto* slider = dynamic_cast<krSlider*>(panel->GetPagePanel(krControlPanelFixture::kBasicPage)
                                               ->FindWindow(krControlPanelParameter::kSliderId));
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(DragTo(*slider, 128));
    // Channels from 0: the first fixture's intensity is on 0 and 1, the second's on 40 and 41.
    ASSERT_TRUE(PumpLong([&] {
        const std::vector<uint8_t> request = LastTakeOver(*far.device);
        return Controlled(request, 0) == 128 && Controlled(request, 1) == 128 &&
               Controlled(request, 40) == 128 && Controlled(request, 41) == 128;
    }));
    EXPECT_EQ(Controlled(LastTakeOver(*far.device), 2), -1);

    // Release with AlwaysFade on fades over the control fade time, through levels between.
    // Three seconds, so that a loaded machine still catches a level on the way.
    g_AlwaysFade = true;
    g_ControlFadeTime = 3;
    krTest::PressButton(panel, krControlPanelFixture::kReleaseId);
    bool between = false;
    ASSERT_TRUE(PumpLong([&] {
        const std::vector<uint8_t> request = LastTakeOver(*far.device);
        const int level = Controlled(request, 0);
        between = between || (level > 0 && level < 128);
        return level == -1 && Controlled(request, 41) == -1;
    }));
    EXPECT_TRUE(between);

    // With AlwaysFade off it lets go at once.
    ASSERT_TRUE(DragTo(*slider, 200));
    ASSERT_TRUE(PumpLong([&] { return Controlled(LastTakeOver(*far.device), 40) == 200; }));
    g_AlwaysFade = false;
    krTest::PressButton(panel, krControlPanelFixture::kReleaseId);
    EXPECT_EQ(first->GetFixtureParameterByName("Intensity")->GetStatusMask(), 0);
    ASSERT_TRUE(PumpLong([&] {
        const std::vector<uint8_t> request = LastTakeOver(*far.device);
        return Controlled(request, 0) == -1 && Controlled(request, 40) == -1;
    }));
    far.stop.Stop();
    far.link.Join();
}
} // namespace
} // namespace mainFrameTest
