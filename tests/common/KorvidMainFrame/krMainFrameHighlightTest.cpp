// The highlight switch of the main window drives the selected fixtures.
#include "../KorvidObjects/Fixtures/FixtureLibraryText.h"
#include "ShowFileFrameTestSupport.h"

#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"

#include <wx/filename.h>

namespace mainFrameTest
{
namespace
{
// Turns highlight on and off with the window's command and reads the effect from the universe,
// where a channel that nothing controls reads -1. AddWash needs the library in place, since it
// looks its definition up there, and the universe is added before the fixtures are patched to it.
// SwitchHighlight sends the command, answers the question if one is open and lets the frame tick
// before the test looks at the channels.
class MainFrameHighlightTest : public ShowFileFrameTest
{
protected:
    void TearDown() override
    {
        ShowFileFrameTest::TearDown();
        // The flag is global and outlives the frame, so a test that stops while highlight is on
        // must not pass it to the next.
        g_HighlightOn = false;
    }

    // A six-channel wash of the test library, pooled and patched by the text.
    krFixture* AddWash(unsigned int id, const wxString& patch)
    {
        auto fixture = std::make_unique<krFixture>();
        fixture->ManufacturerProperty().SetValue("Test");
        fixture->TypeProperty().SetValue("Wash");
        fixture->ModeProperty().SetValue("Basic");
        fixture->IDProperty().SetValue(id);
        fixture->SetLibFixture(g_FixtureLibrary->GetLibFixture("Test", "Wash", "Basic"));
        krFixture* added = fixture.release();
        g_Pool->PushBack(added, true, false);
        EXPECT_TRUE(added->PatchInformation().SetPatchFromString(patch, nullptr, nullptr));
        added->SetSpecialParameterIndexes();
        return added;
    }

    void SwitchHighlight(int answer)
    {
        wxCommandEvent command(wxEVT_BUTTON, 6025);
        frame->ProcessWindowEvent(command);
        // The question is still open when ProcessWindowEvent returns, so it is answered by setting
        // its return code and hiding it. If there is none, the answer goes unused.
        if (wxDialog* question =
                frame->GetDialogHandler().GetDlgById(krMainFrame::ID_HIGHLIGHT_QUESTION))
        {
            question->SetReturnCode(answer);
            question->Hide();
        }
        Ticks(20, 50);
    }
};

TEST_F(MainFrameHighlightTest, TheHighlightSwitchDrivesTheSelectedFixtures)
{
    StartQuiet();
    wxFileName::Mkdir(wxFileName(g_LibraryLocation).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteBytes(g_LibraryLocation, krTest::FixtureLibraryText());
    ASSERT_NE(g_FixtureLibrary, nullptr);
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "Universe 1");
    krFixture* selected = AddWash(1, "1.1");
    // A wash takes six channels, so the first fills 1 to 6 and this one starts at 7, which is
    // index 6 in the checks below.
    krFixture* unselected = AddWash(2, "1.7");
    ASSERT_EQ(selected->GetParameters()[0]->GetUniverse(), universe);
    selected->Select(true, true);

    SwitchHighlight(wxYES);
    ASSERT_TRUE(g_HighlightOn);
    EXPECT_EQ(universe->GetControlledChannel(0), 255);
    EXPECT_EQ(universe->GetControlledChannel(6), -1);
    EXPECT_EQ(selected->StatusProperty().GetValue(), krLAYER_HIGHLIGHT);
    EXPECT_EQ(unselected->StatusProperty().GetValue(), 0);

    // While highlight is on, a fixture selected later follows.
    unselected->Select(true, true);
    // Read without ticks in between: selecting the fixture must be enough to raise its channel.
    EXPECT_EQ(universe->GetControlledChannel(6), 255);

    // The same command switches highlight off again, and both fixtures must let go of their
    // channels, including the one selected later.
    SwitchHighlight(wxYES);
    EXPECT_FALSE(g_HighlightOn);
    EXPECT_EQ(universe->GetControlledChannel(0), -1);
    EXPECT_EQ(universe->GetControlledChannel(6), -1);
    EXPECT_FALSE(universe->IsControlled());
}
} // namespace
} // namespace mainFrameTest
