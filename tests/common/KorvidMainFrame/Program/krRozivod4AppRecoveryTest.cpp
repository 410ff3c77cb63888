// The show kept when the desktop session ends, from the program's end to the next start's
// offer and the save that puts it back into the user's own file.
#include "../Node8OnVeth.h"
#include "../ProgramTest.h"
#include "TestSupport.h"

#include "Dialogs/krLoadLastShowDialog.h"
#include "Dialogs/krSettingsStore.h"
#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krUniverse.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/uiaction.h>

#include <chrono>
#include <vector>

namespace
{
using namespace mainFrameTest::node8;
using mainFrameTest::WaitUntil;
using namespace std::chrono_literals;

class RecoveryTest : public mainFrameTest::ProgramTest
{
protected:
    // A show of one universe saved to Tour.krl by the window, which stores it as the last
    // show.
    wxString SaveTour()
    {
        const wxString path = m_shows.File("Tour.krl");
        Start();
        krUniverse::GetUniverse(7, krUNIVERSE_SACN);
        EXPECT_TRUE(frame->SaveFile(path, false));
        DestroyFrame();
        return path;
    }

    // Starts the window with its timer and waits for the offer of the last show, on the screen.
    krLoadLastShowDialog* StartWithOffer()
    {
        StartSettled();
        auto* offer = dynamic_cast<krLoadLastShowDialog*>(
            frame->GetDialogHandler().GetDlgById(krMainFrame::ID_LAST_SHOW_OFFER));
        if (offer)
        {
            EXPECT_TRUE(krTest::PumpEventsUntil(
                [offer] { return offer->IsShownOnScreen() && offer->GetScreenRect().width > 0; }));
        }
        return offer;
    }

    // A click of the display's pointer on the offer's button.
    static void Click(krLoadLastShowDialog& offer, int id)
    {
        wxWindow* button = offer.FindWindow(id);
        ASSERT_NE(button, nullptr);
        const wxRect rect = button->GetScreenRect();
        wxUIActionSimulator pointer;
        pointer.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        krTest::PumpEvents();
        pointer.MouseClick();
        krTest::PumpEvents();
    }

    // The window shown, raised and given the display's keyboard.
    ::testing::AssertionResult Raised()
    {
        frame->Show();
        frame->Raise();
        if (krTest::PumpEventsUntil([this] { return frame->IsActive(); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the main window did not get the keyboard";
    }

    krTest::TempDir m_shows;
};

// Every show the session took down used to be copied to the state folder, "LastShow" named the
// copy, and after the next start's offer Ctrl-S saved into the state folder while the user's
// own file stayed as it was. A saved show is now kept nowhere else; a changed one is kept with
// the file it came from, which the offer opens it as and Ctrl-S saves, the copy then removed.
TEST_F(RecoveryTest, AKeptShowIsSavedIntoItsOwnFileAndThenRemoved)
{
    const wxString tour = SaveTour();

    {
        SCOPED_TRACE("saved show");
        krTest::PrivateNetworkScope network;
        ASSERT_TRUE(network.Result());
        ASSERT_TRUE(StartProgram({tour}));
        ASSERT_NO_FATAL_FAILURE(TerminateAndExpectAnEnd());
        EXPECT_TRUE(RecoveryFiles().empty());
        EXPECT_EQ(krSettingsStore().ReadLastShow(), tour);
    }

    wxArrayString kept;
    {
        SCOPED_TRACE("changed show");
        // The node the program finds on the network joins the show.
        Node8OnVeth far("kt");
        ASSERT_TRUE(far.Connect());
        ASSERT_TRUE(StartProgram({tour}));
        ASSERT_TRUE(WaitUntil([&] { return far.device->GetRequestCount() > 0; }, 20s))
            << "the program never read the device";
        ASSERT_NO_FATAL_FAILURE(TerminateAndExpectAnEnd());
        far.stop.Stop();
        far.link.Join();
        kept = RecoveryFiles();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(wxFileName(kept[0]).GetName().StartsWith("Tour (recovered "));
        EXPECT_EQ(krSettingsStore().ReadLastShow(), kept[0]);
    }

    SCOPED_TRACE("next start");
    krTest::PrivateNetworkScope network;
    ASSERT_TRUE(network.Result());
    krLoadLastShowDialog* offer = StartWithOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetPath(), kept[0]);
    ASSERT_NO_FATAL_FAILURE(Click(*offer, wxID_YES));
    ASSERT_TRUE(PumpUntil([&] { return frame->GetCurrentShowPath() == tour; }));
    EXPECT_TRUE(frame->GetTitle().EndsWith(" - Tour")) << frame->GetTitle();
    ASSERT_EQ(mainFrameTest::NetworkItems().size(), 1u);

    ASSERT_TRUE(Raised());
    wxUIActionSimulator().Char('s', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return RecoveryFiles().empty(); }))
        << "the recovery is still in the state folder";
    EXPECT_EQ(frame->GetCurrentShowPath(), tour);
    DestroyFrame();

    Start();
    ASSERT_TRUE(frame->OpenFile(tour));
    const std::vector<krNetworkItem*> items = mainFrameTest::NetworkItems();
    // The show as it was with the node that joined it; the node's name may not have been read
    // yet when the first program was ended.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NE(krUniverse::FindUniverse(7, krUNIVERSE_SACN), nullptr);
}

// A declined offer of a kept show removes it, and the start after that offers nothing.
TEST_F(RecoveryTest, ADeclinedRecoveryIsRemoved)
{
    const wxString tour = SaveTour();
    krTest::PrivateNetworkScope network;
    ASSERT_TRUE(network.Result());
    Start();
    ASSERT_TRUE(frame->OpenFile(tour));
    krUniverse::GetUniverse(8, krUNIVERSE_SACN);
    frame->CloseForSessionEnd();
    krTest::PumpEvents();
    ASSERT_EQ(RecoveryFiles().size(), 1u);

    krLoadLastShowDialog* offer = StartWithOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetPath(), RecoveryFiles()[0]);
    ASSERT_NO_FATAL_FAILURE(Click(*offer, wxID_NO));
    ASSERT_TRUE(PumpUntil([&] { return RecoveryFiles().empty(); }));
    EXPECT_TRUE(frame->GetCurrentShowPath().empty());
    DestroyFrame();
    EXPECT_EQ(krSettingsStore().ReadLastShow(), "");
}
} // namespace
