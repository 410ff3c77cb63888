// Test main: starts one real wxApp for the whole run, as the program does, then runs the tests.
#include "TestSupport.h"
#include "Platform/krPlatform.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>

#include <cstdio>

namespace krTest
{
void InstallModalHook();
}

namespace
{
class krTestApp : public wxApp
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
        ADD_FAILURE() << "wxWidgets assertion failed at " << wxString(file) << ":" << line
                      << " in " << wxString(function) << ": " << wxString(condition) << " "
                      << wxString(message);
    }
};

// Clears what one test left behind for the next.
class GlobalReset : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override { krTest::ModalAnswers::Clear(); }
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!krPlatform::HasDisplay())
    {
        std::fputs("These tests need a display: run them through scripts/test.sh (Xvfb).\n", stderr);
        return 1;
    }
    wxApp::SetInstance(new krTestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fputs("The wxWidgets application could not start.\n", stderr);
        return 1;
    }
    krTest::InstallModalHook();
    testing::UnitTest::GetInstance()->listeners().Append(new GlobalReset);

    const int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
