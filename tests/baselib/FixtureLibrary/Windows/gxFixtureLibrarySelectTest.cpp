#include "FixtureLibrary/gxFixtureLibrary.h"

#include "DialogScript.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/frame.h>

using krTest::DialogScript;

namespace
{
class TestLibrary : public gxFixtureLibrary
{
public:
    TestLibrary(wxString& main, wxString& custom, wxWindow* parent)
        : gxFixtureLibrary(main, custom, parent)
    {
    }
    void UpdateLibraryPath() override { ++pathUpdates; }

    int pathUpdates = 0;
};
} // namespace

TEST(gxFixtureLibrarySelect, AChosenFileBecomesTheMainLibraryAndThePathSettingsFollow)
{
    wxFrame parent(nullptr, wxID_ANY, "Library");
    wxString main = "/old/fixture.txt";
    wxString custom;
    TestLibrary library(main, custom, &parent);

    // The GTK chooser fills in its selection only while it really runs, so the test takes
    // whatever path the dialog reports as the user's choice.
    int answer = wxID_CANCEL;
    wxString reported = "not asked";
    DialogScript<wxFileDialog> dialogs([&](wxFileDialog& dialog) {
        EXPECT_EQ(dialog.GetMessage(), "Select a fixture.txt file");
        EXPECT_EQ(dialog.GetWildcard(), "fixture.txt (fixture.txt)|*.txt");
        EXPECT_TRUE(dialog.HasFlag(wxFD_OPEN | wxFD_FILE_MUST_EXIST));
        reported = dialog.GetPath();
        return answer;
    });
    EXPECT_FALSE(library.SelectLibrary());
    EXPECT_EQ(main, "/old/fixture.txt");
    EXPECT_EQ(library.pathUpdates, 0);

    answer = wxID_OK;
    EXPECT_TRUE(library.SelectLibrary());
    EXPECT_EQ(main, reported);
    EXPECT_EQ(library.pathUpdates, 1);
    EXPECT_EQ(dialogs.calls, 2);
}
