/*
 * Wraps one wxWidgets application around a whole GoogleTest run and returns its exit code, or 1
 * when the display is missing or the start fails. The application object must be set before
 * wxEntryStart, and the dialog hook and listeners must be in place before the tests run.
 */
#include "TestApp.h"

#include "GlobalsRestorer.h"
#include "HeadlessApp.h"
#include "TestSupport.h"
#include "Platform/krPlatform.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>

#include <cstdio>

namespace krTest
{
void InstallModalHook();

namespace
{
// The base class decides whether GTK is started; the overrides are the same for both.
template <class App>
class TestApp : public App
{
public:
    bool OnInit() override
    {
        wxImage::AddHandler(new wxPNGHandler);
        return true;
    }

    // A failed wxWidgets assertion fails the test instead of opening a dialog.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* function,
                         const wxChar* condition, const wxChar* message) override
    {
        ADD_FAILURE() << "wxWidgets assertion failed at " << wxString(file) << ":" << line << " in "
                      << wxString(function) << ": " << wxString(condition) << " "
                      << wxString(message);
    }
};

// Clears what one test left behind for the next.
class GlobalReset : public testing::EmptyTestEventListener
{
    // An answer left in the queue would otherwise be given to a dialog of the next test.
    void OnTestEnd(const testing::TestInfo&) override { ModalAnswers::Clear(); }
};

wxApp* NewApp(Display display)
{
    if (display == Display::None)
        return new TestApp<krHeadlessApp>;
    return new TestApp<wxApp>;
}
} // namespace

int RunAllTests(int argc, char** argv, Display display)
{
    // Takes GoogleTest's own flags out of argv, so wxWidgets sees only the rest.
    testing::InitGoogleTest(&argc, argv);
    if (display == Display::Needed && !krPlatform::HasDisplay())
    {
        std::fputs("These tests need a display: run them through scripts/test.sh (Xvfb).\n",
                   stderr);
        return 1;
    }
    wxApp::SetInstance(NewApp(display));
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fputs("The wxWidgets application could not start.\n", stderr);
        return 1;
    }
    InstallModalHook();
    // GoogleTest owns an appended listener and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new GlobalReset);
    AddGlobalsRestorer();

    const int result = RUN_ALL_TESTS();

    // Called by hand, because the run goes through neither wxEntry nor a main loop.
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
} // namespace krTest
