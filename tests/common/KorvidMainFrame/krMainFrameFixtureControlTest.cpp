// Fixtures driven live from the main window: the highlight switch puts the selected fixtures'
// highlight values onto a node across the network and takes them off again, and Record Group
// keeps the selection as a group through a save and an open.
#include "../KorvidObjects/Fixtures/FixtureLibraryText.h"
#include "Node8OnVeth.h"
#include "ShowFileFrameTestSupport.h"
#include "TakeOverRequests.h"
#include "WashWizard.h"

#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krFixtureWizardRunner.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"

#include <wx/filename.h>

namespace mainFrameTest
{
namespace
{
using namespace node8;

std::vector<int> Members(const krGroup& group)
{
    return std::vector<int>(group.m_FixtureIDs.begin(), group.m_FixtureIDs.end());
}

class MainFrameFixtureControlTest : public ShowFileFrameTest
{
protected:
    void TearDown() override
    {
        krSetFixtureWizardRunner(nullptr);
        krTest::ModalAnswers::Clear();
        g_HighlightOn = false;
        ShowFileFrameTest::TearDown();
    }

    void Send(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }

    // The highlight switch asks first; the answer is collected by the window's timer.
    void SwitchHighlightOn()
    {
        Send(6025);
        wxDialog* question =
            frame->GetDialogHandler().GetDlgById(krMainFrame::ID_HIGHLIGHT_QUESTION);
        ASSERT_NE(question, nullptr);
        question->SetReturnCode(wxYES);
        question->Hide();
        Ticks(20, 50);
        ASSERT_TRUE(g_HighlightOn);
    }
};

TEST_F(MainFrameFixtureControlTest, HighlightDrivesTheSelectedFixturesOnANodeAndAGroupKeepsThem)
{
    Node8OnVeth far("kh");
    ASSERT_TRUE(far.Connect());
    StartSettled();
    frame->SetShowFileChooser(std::make_unique<ScriptedShowFileChooser>(chooser));
    wxFileName::Mkdir(wxFileName(g_LibraryLocation).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteBytes(g_LibraryLocation, krTest::FixtureLibraryText());
    // Read, the node shows what its ports output.
    ASSERT_TRUE(PumpLong([] { return TheOnlineNode() != nullptr; }));

    // The node outputs sACN universe 1 on its first port.
    g_StandardUniverseType = krUNIVERSE_SACN;
    krSetFixtureWizardRunner(std::make_unique<WashWizard>());
    wxCommandEvent none;
    frame->OnAddFixture(none);
    const std::vector<krFixture*> fixtures = Pooled<krFixture>();
    ASSERT_EQ(fixtures.size(), 3u);
    EXPECT_EQ(fixtures[2]->PatchInformation().GetUniverse(0)->GetType(), krUNIVERSE_SACN);
    fixtures[2]->Select(false, true);

    SwitchHighlightOn();
    // Intensity of the first two fixtures (channels 1 and 7) at their highlight value; the
    // third fixture and the other parameters stay as received.
    ASSERT_TRUE(PumpLong([&] {
        const std::vector<uint8_t> request = LastTakeOver(*far.device);
        return Controlled(request, 0) == 255 && Controlled(request, 6) == 255;
    }));
    const std::vector<uint8_t> lit = LastTakeOver(*far.device);
    EXPECT_EQ(Controlled(lit, 12), -1);
    EXPECT_EQ(Controlled(lit, 1), -1);
    EXPECT_EQ(fixtures[0]->StatusProperty().GetValue(), krLAYER_HIGHLIGHT);

    Send(6025);
    EXPECT_FALSE(g_HighlightOn);
    ASSERT_TRUE(PumpLong([&] {
        const std::vector<uint8_t> request = LastTakeOver(*far.device);
        return Controlled(request, 0) == -1 && Controlled(request, 6) == -1;
    }));
    EXPECT_EQ(fixtures[0]->StatusProperty().GetValue(), 0);
    far.stop.Stop();
    far.link.Join();

    // Record Group names the group after the type and the count; OK keeps that name.
    krTest::ModalAnswers::Push(wxID_OK);
    Send(6054);
    std::vector<krGroup*> groups = Pooled<krGroup>();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->NameProperty().GetValue(), "Wash (2x)");
    EXPECT_EQ(groups[0]->IDProperty().GetValue(), 1u);
    EXPECT_EQ(Members(*groups[0]), (std::vector<int>{1, 2}));

    const wxString path = files.File("Rig.krl");
    ASSERT_TRUE(frame->SaveFile(path, false));
    frame->PauseApplication(true);
    frame->ClearShow();
    frame->PauseApplication(false);
    EXPECT_TRUE(Pooled<krGroup>().empty());
    ASSERT_TRUE(frame->OpenFile(path));
    groups = Pooled<krGroup>();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->NameProperty().GetValue(), "Wash (2x)");
    EXPECT_EQ(Members(*groups[0]), (std::vector<int>{1, 2}));

    // Selecting the group selects its fixtures alone.
    groups[0]->Select(true, true, 0);
    const std::vector<krFixture*> opened = Pooled<krFixture>();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_TRUE(opened[0]->IsSelected());
    EXPECT_TRUE(opened[1]->IsSelected());
    EXPECT_FALSE(opened[2]->IsSelected());
}
} // namespace
} // namespace mainFrameTest
