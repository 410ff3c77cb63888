// The offer to reopen the last show, driven by test ticks: the main window's ticks and the
// offer's countdown steps both come from the test, 50 ms each.
#include "MainFrameTestSupport.h"

#include "Dialogs/krLoadLastShowDialog.h"
#include "Dialogs/krSettingsStore.h"
#include "KorvidMainFrame/krRozivod4App.h"
#include "KorvidObjects/krUniverse.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/display.h>
#include <wx/ffile.h>

#include <memory>

namespace mainFrameTest
{
namespace
{
const char* const kDefaultLayoutOnFirstTick = "first tick: default layout";
const char* const kDefaultLayoutAfterAnswer = "last show answer: default layout";
const char* const kOpened = "open: 100 Loading Done";

class LastShowTest : public MainFrameTest
{
protected:
    // A show file holding no objects.
    wxString WriteShow(const wxString& name)
    {
        const wxString path = m_files.File(name);
        wxFFile(path, "w").Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<Korvid version=\"4.0\">\n  <Universes/>\n</Korvid>\n");
        return path;
    }

    wxString FilePath(const wxString& name) const { return m_files.File(name); }

    static void StoreLastShow(const wxString& path) { krSettingsStore().WriteLastShow(path); }

    // The first tick of a window started without its timer; the offer it made, if any, counts
    // down only when the test says so.
    krLoadLastShowDialog* FirstTick()
    {
        Ticks(1, krLoadLastShowDialog::kStepMs);
        offer = Offer();
        if (!offer)
            return nullptr;
        offer->GetCountdownTimer().Stop();
        // The toolkit marks a window shown again when its first mapping arrives after it was
        // hidden; the offer is on the screen before anything can answer it.
        EXPECT_TRUE(
            krTest::PumpEventsUntil([this] { return gtk_widget_get_mapped(offer->GetHandle()); }));
        return offer;
    }

    krLoadLastShowDialog* Offer() const
    {
        return dynamic_cast<krLoadLastShowDialog*>(
            frame->GetDialogHandler().GetDlgById(krMainFrame::ID_LAST_SHOW_OFFER));
    }

    // Ticks of 50 ms; while the offer is shown, each tick also takes one step of its countdown.
    void TicksWithCountdown(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            if (offer && offer->IsShown())
                offer->CountDown();
            Ticks(1, krLoadLastShowDialog::kStepMs);
        }
    }

    // One second of ticks: the once-a-second upkeep collects an answered offer.
    void CollectAnswer()
    {
        Ticks(1000 / krLoadLastShowDialog::kStepMs, krLoadLastShowDialog::kStepMs);
    }

    wxWeakRef<krLoadLastShowDialog> offer;

private:
    krTest::TempDir m_files;
};

TEST_F(LastShowTest, TheLastShowIsOfferedAndOpensWhenTheCountdownRunsOut)
{
    Start();
    krUniverse::GetUniverse(7, krUNIVERSE_SACN);
    const wxString path = FilePath("Tour.krl");
    ASSERT_TRUE(frame->SaveFile(path, false));
    DestroyFrame();

    StartWithoutTimer();
    ASSERT_EQ(frame->GetLastShow(), path);
    ASSERT_TRUE(g_Pool->GetPool()->empty());
    ASSERT_NE(FirstTick(), nullptr);
    EXPECT_EQ(offer->GetId(), 6100);
    EXPECT_EQ(offer->GetPath(), path);
    EXPECT_TRUE(offer->IsShown());
    EXPECT_EQ(CountStep(kDefaultLayoutOnFirstTick), 0u);

    // Seven seconds: the 140th step accepts; the next upkeep opens the show.
    TicksWithCountdown(139);
    EXPECT_TRUE(offer->IsShown());
    EXPECT_EQ(offer->GetReturnCode(), 0);
    EXPECT_TRUE(frame->GetCurrentShowPath().empty());
    TicksWithCountdown(1);
    EXPECT_FALSE(offer->IsShown());
    EXPECT_EQ(offer->GetReturnCode(), wxYES);
    CollectAnswer();

    EXPECT_EQ(frame->GetCurrentShowPath(), path);
    EXPECT_EQ(CountStep(kOpened), 1u);
    EXPECT_NE(krUniverse::FindUniverse(7, krUNIVERSE_SACN), nullptr);
    EXPECT_EQ(frame->GetDialogHandler().GetDlgById(krMainFrame::ID_LAST_SHOW_OFFER), nullptr);
    krTest::PumpEvents();
    EXPECT_FALSE(offer);
}

TEST_F(LastShowTest, WhatIsOfferedAndWhatIsNot)
{
    struct Case
    {
        const char* lastShow; // null: no "LastShow" in the store
        bool offered;
    };
    const Case cases[] = {
        {nullptr, false}, {"", false},           {"/shows/Tour", false},
        {".krl", false},  {"/shows/.krl", true}, {"/shows/Tour.krl", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lastShow ? c.lastShow : "no LastShow");
        steps.clear();
        if (c.lastShow)
            StoreLastShow(c.lastShow);
        StartWithoutTimer();
        FirstTick();
        ASSERT_EQ(offer != nullptr, c.offered);
        EXPECT_EQ(CountStep(kDefaultLayoutOnFirstTick), c.offered ? 0u : 1u);
        if (c.offered)
        {
            EXPECT_EQ(offer->GetTitle(), c.lastShow);
            EXPECT_TRUE(offer->IsShown());
            // Centred in the primary display's usable area, measured from its origin.
            const wxRect area = wxDisplay().GetClientArea();
            const wxSize size = offer->GetSize();
            EXPECT_EQ(offer->GetPosition(),
                      wxPoint(area.width / 2 - size.x / 2, area.height / 2 - size.y / 2));
        }
        // Only the first tick offers.
        Ticks(200, krLoadLastShowDialog::kStepMs);
        EXPECT_EQ(CountStep(kDefaultLayoutOnFirstTick), c.offered ? 0u : 1u);
        DestroyFrame();
    }
}

TEST_F(LastShowTest, NoOpensNothingAndTheDefaultLayoutFollowsWhenItIsUsed)
{
    const wxString path = WriteShow("Tour.krl");
    for (bool useDefaultLayout : {false, true})
    {
        SCOPED_TRACE(useDefaultLayout ? "UseDefaultLayout" : "no default layout");
        steps.clear();
        StoreLastShow(path);
        StartWithoutTimer();
        g_UseDefaultLayout = useDefaultLayout;
        ASSERT_NE(FirstTick(), nullptr);
        TicksWithCountdown(10);

        wxCommandEvent no(wxEVT_BUTTON, wxID_NO);
        offer->ProcessWindowEvent(no);
        EXPECT_FALSE(offer->IsShown());
        EXPECT_EQ(offer->GetReturnCode(), wxNO);
        // The countdown has stopped: however long the upkeep takes, the answer stays.
        EXPECT_FALSE(offer->GetCountdownTimer().IsRunning());
        CollectAnswer();

        EXPECT_TRUE(frame->GetCurrentShowPath().empty());
        EXPECT_TRUE(frame->GetLastShow().empty());
        EXPECT_EQ(CountStep(kOpened), 0u);
        EXPECT_EQ(CountStep(kDefaultLayoutAfterAnswer), useDefaultLayout ? 1u : 0u);
        // Declining does not forget the stored last show; saving and closing change it.
        EXPECT_EQ(krSettingsStore().ReadLastShow(), path);
        DestroyFrame();
    }
}

// The offered file used to become the current show's path although it had not opened, so the
// next save wrote a show of nothing under its name.
TEST_F(LastShowTest, AnOfferedFileThatIsGoneIsReportedAndLeavesThePathEmpty)
{
    const wxString path = FilePath("Gone.krl");
    StoreLastShow(path);
    StartWithoutTimer();
    g_UseDefaultLayout = true;
    ASSERT_NE(FirstTick(), nullptr);
    offer->Accept();
    krTest::ModalAnswers::Push(wxID_OK);
    CollectAnswer();

    EXPECT_EQ(krTest::ModalAnswers::Seen(),
              std::vector<wxString>{"Error: The show file '" + path + "' does not exist."});
    EXPECT_TRUE(frame->GetCurrentShowPath().empty());
    EXPECT_EQ(CountStep(kDefaultLayoutAfterAnswer), 1u);
    EXPECT_FALSE(g_ApplicationPaused);
}

// A show opened while the offer counts down (from the File menu, which does not decline it)
// is not replaced when the countdown runs out.
TEST_F(LastShowTest, AShowOpenedWhileTheOfferIsPendingStaysWhenTheCountdownAccepts)
{
    StoreLastShow(WriteShow("Tour.krl"));
    const wxString other = WriteShow("Other.krl");
    StartWithoutTimer();
    g_UseDefaultLayout = true;
    ASSERT_NE(FirstTick(), nullptr);
    ASSERT_TRUE(frame->OpenFile(other));
    TicksWithCountdown(140);
    EXPECT_EQ(offer->GetReturnCode(), wxYES);
    CollectAnswer();

    EXPECT_EQ(frame->GetCurrentShowPath(), other);
    EXPECT_EQ(CountStep(kOpened), 1u);
    EXPECT_EQ(CountStep(kDefaultLayoutAfterAnswer), 0u);
}

// A show named on the command line is opened before the first tick.
TEST_F(LastShowTest, AShowOpenedBeforeTheFirstTickIsNotOffered)
{
    StoreLastShow(WriteShow("Tour.krl"));
    const wxString other = WriteShow("Other.krl");
    StartWithoutTimer();
    ASSERT_TRUE(frame->OpenFile(other));
    EXPECT_EQ(FirstTick(), nullptr);
    EXPECT_EQ(CountStep(kDefaultLayoutOnFirstTick), 0u);
    EXPECT_EQ(frame->GetCurrentShowPath(), other);
}

TEST_F(LastShowTest, ThePendingOfferGoesWithTheWindow)
{
    StoreLastShow(WriteShow("Tour.krl"));
    StartWithoutTimer();
    ASSERT_NE(FirstTick(), nullptr);
    DestroyFrame();
    EXPECT_FALSE(offer);
}

// The main window of the application, started as the program starts it, so that files reach
// it the way the desktop hands them over.
class LastShowAppTest : public LastShowTest
{
protected:
    LastShowAppTest() : m_testApp(wxApp::GetInstance()) {}
    ~LastShowAppTest() override
    {
        m_app.reset();
        wxApp::SetInstance(m_testApp);
    }

    krRozivod4App& StartApp()
    {
        m_app = std::make_unique<krRozivod4App>();
        krTest::StdoutCapture console;
        EXPECT_TRUE(m_app->OnInit());
        frame = m_app->GetMainWindow();
        frame->GetMainTimer().Stop();
        return *m_app;
    }

private:
    wxAppConsole* m_testApp;
    std::unique_ptr<krRozivod4App> m_app;
};

// The declined offer used to be collected after the desktop's file had opened, emptying that
// show's path and laying the default layout over it.
TEST_F(LastShowAppTest, AFileFromTheDesktopDeclinesTheOfferAndStaysOpen)
{
    StoreLastShow(WriteShow("Tour.krl"));
    const wxString desktop = WriteShow("Desktop.krl");
    krRozivod4App& app = StartApp();
    g_UseDefaultLayout = true;
    ASSERT_NE(FirstTick(), nullptr);
    TicksWithCountdown(60);

    app.MacOpenFile(desktop);
    EXPECT_FALSE(offer->IsShown());
    EXPECT_EQ(offer->GetReturnCode(), wxNO);
    EXPECT_EQ(frame->GetCurrentShowPath(), desktop);
    TicksWithCountdown(140);
    CollectAnswer();

    EXPECT_EQ(frame->GetCurrentShowPath(), desktop);
    EXPECT_EQ(CountStep(kOpened), 1u);
    EXPECT_EQ(CountStep(kDefaultLayoutAfterAnswer), 0u);
    EXPECT_TRUE(frame->GetLastShow().empty());
    EXPECT_EQ(frame->GetDialogHandler().GetDlgById(krMainFrame::ID_LAST_SHOW_OFFER), nullptr);
}

TEST_F(LastShowAppTest, AFileFromTheDesktopWithNoOfferOnlyOpens)
{
    const wxString desktop = WriteShow("Desktop.krl");
    krRozivod4App& app = StartApp();
    EXPECT_EQ(FirstTick(), nullptr);
    app.MacOpenFile(desktop);
    EXPECT_EQ(frame->GetCurrentShowPath(), desktop);
    EXPECT_EQ(CountStep(kOpened), 1u);
}
} // namespace
} // namespace mainFrameTest
