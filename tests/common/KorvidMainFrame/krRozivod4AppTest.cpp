#include "TestSupport.h"

#include "KorvidMainFrame/krMainFrame.h"
#include "KorvidMainFrame/krRozivod4App.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "Platform/krThreadRegistry.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/sysopt.h>

#include <atomic>
#include <memory>

namespace
{
// A worker that ends when told to and takes itself out of the registry, as every worker
// thread of the program does.
class Worker : public wxThread
{
public:
    Worker(krRozivod4App& app) : wxThread(wxTHREAD_JOINABLE), m_app(app) {}
    std::atomic<bool> stop{false};

protected:
    ExitCode Entry() override
    {
        while (!stop)
            wxMilliSleep(1);
        return nullptr;
    }
    void OnExit() override { m_app.UnregisterThread(this); }

private:
    krRozivod4App& m_app;
};

// Builds a second application object for a test and puts the test program's back after.
class AppTest : public testing::Test
{
protected:
    AppTest() : m_testApp(wxApp::GetInstance()) { app = std::make_unique<krRozivod4App>(); }
    ~AppTest() override
    {
        app.reset();
        wxApp::SetInstance(m_testApp);
    }
    std::unique_ptr<krRozivod4App> app;

private:
    wxAppConsole* m_testApp;
};

TEST_F(AppTest, ThreadRegistryListsRunningWorkersUntilTheyEnd)
{
    EXPECT_EQ(app->GetThreadCount(), 0u);
    Worker first(*app), second(*app);
    ASSERT_TRUE(app->RegisterThread(&first));
    ASSERT_TRUE(app->RegisterThread(&second));
    EXPECT_EQ(app->GetThreadCount(), 2u);

    app->SetWaitingForThreads(true);
    first.stop = true;
    first.Wait();
    EXPECT_EQ(app->GetThreadCount(), 1u);
    EXPECT_EQ(app->GetThreadsDoneSemaphore().TryWait(), wxSEMA_BUSY);

    second.stop = true;
    second.Wait();
    EXPECT_EQ(app->GetThreadCount(), 0u);
    // The last worker to end while the application waits posts the semaphore once.
    EXPECT_EQ(app->GetThreadsDoneSemaphore().WaitTimeout(5000), wxSEMA_NO_ERROR);
}

// Start-up holds the list while it registers its workers, and registering takes the list again
// on the same thread: a mutex that is not recursive refuses the second lock.
TEST_F(AppTest, WorkersAreRegisteredWhileTheListIsHeld)
{
    ASSERT_TRUE(app->LockThreadList());
    EXPECT_TRUE(app->LockThreadList());
    app->UnlockThreadList();
    Worker worker(*app);
    EXPECT_TRUE(app->RegisterThread(&worker));
    EXPECT_EQ(app->GetThreadCount(), 1u);
    app->UnlockThreadList();

    worker.stop = true;
    worker.Wait();
    EXPECT_EQ(app->GetThreadCount(), 0u);
}

// The program's worker threads reach the list through the registry the application installs.
TEST_F(AppTest, TheApplicationListsTheProgramsWorkersWhileItLives)
{
    EXPECT_EQ(krThreadRegistry::GetInstalled(), app.get());
    {
        krUniverseTimer clock;
        ASSERT_TRUE(clock.Start());
        EXPECT_EQ(app->GetThreadCount(), 1u);
        EXPECT_TRUE(clock.Stop());
        EXPECT_EQ(app->GetThreadCount(), 0u);
    }
    app.reset();
    EXPECT_EQ(krThreadRegistry::GetInstalled(), nullptr);
}

TEST_F(AppTest, InitialisationPreparesTheProgramAndShowsTheMainWindow)
{
    const krTest::TempDir home;
    const krTest::ScopedEnv homeEnv("HOME", home.Path().utf8_str());
    const krTest::ScopedEnv configEnv("XDG_CONFIG_HOME", home.File(".config").utf8_str());
    krTest::PutDefaultFixtureLibrary();
    wxImage::RemoveHandler("PNG file");
    krTest::StdoutCapture out;
    ASSERT_TRUE(app->OnInit());
    const std::string console = out.Text();

    EXPECT_NE(wxImage::FindHandler("PNG file"), nullptr);
    EXPECT_EQ(wxSystemOptions::GetOptionInt("mac.listctrl.always_use_generic"), 1);
    // The main window's start-up names its interface font between the two.
    EXPECT_EQ(console.rfind("Trying to add Font\nAdded Private font!\n", 0), 0u) << console;
    EXPECT_NE(console.find("\nwxWidgets"), std::string::npos) << console;

    krMainFrame* frame = app->GetMainWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(g_MainFrame, frame);
    EXPECT_EQ(frame->GetTitle(), "Korvid v4 by ZYR lighting");
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(app->GetTopWindow(), frame);

    // A file handed over by the desktop goes to the main window, which opens it.
    krTest::ModalAnswers::Clear();
    krTest::ModalAnswers::Push(wxID_OK);
    app->MacOpenFile("/nonexistent/show.krl");
    EXPECT_EQ(
        krTest::ModalAnswers::Seen(),
        std::vector<wxString>{"Error: The show file '/nonexistent/show.krl' does not exist."});

    frame->Destroy();
    krTest::PumpEvents();
    EXPECT_EQ(g_MainFrame, nullptr);
    EXPECT_EQ(app->GetMainWindow(), nullptr);
}
} // namespace
