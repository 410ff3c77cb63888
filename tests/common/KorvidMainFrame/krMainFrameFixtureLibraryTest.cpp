// The main window's fixture library: made at start-up, pointed at another library from the
// preferences' Paths page or by opening a zip bundle, and let go when the window closes.
#include "ShowFileFrameTestSupport.h"
#include "ZipBundleTestSupport.h"

#include "Dialogs/krSettingsChooser.h"
#include "Dialogs/krSettingsDialog.h"
#include "Dialogs/krSettingsStore.h"
#include "KorvidObjects/krSettings.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"

#include <gtest/gtest.h>

#include <wx/button.h>

namespace
{
using namespace mainFrameTest;
using namespace zipBundleTest;

// Answers the preferences' file choosers with one path.
class OnePathChooser : public krSettingsChooser
{
public:
    explicit OnePathChooser(const wxString& path) : m_path(path) {}
    // Returning true reports that a file was chosen; the window, texts and style passed in are
    // ignored.
    bool ChooseFile(wxWindow*, const wxString&, const wxString&, long, wxString* path) override
    {
        *path = m_path;
        return true;
    }

private:
    wxString m_path;
};

// Searches depth first, testing each child before its descendants. The root's own id is not
// tested, and null means no match.
wxWindow* FindById(wxWindow* root, wxWindowID id)
{
    for (wxWindow* child : root->GetChildren())
    {
        if (child->GetId() == id)
            return child;
        if (wxWindow* found = FindById(child, id))
            return found;
    }
    return nullptr;
}

std::vector<wxString> Strings(const wxArrayString& list)
{
    return std::vector<wxString>(list.begin(), list.end());
}

// Builds a library of one fixture, Spot in mode Basic, with two parameters. For the maker "Other
// Co" it is listed as "Other Co~~~Spot~~~Basic~~~(2)", where the 2 matches the parameter count.
std::string Library(const std::string& maker)
{
    return "manufacturer = \"" + maker +
           "\"\n"
           "fixture = \"Spot\", \"Basic\"\n"
           "parameter = \"Intensity\"\n"
           "parameter = \"Pan\"\n";
}

class MainFrameFixtureLibraryTest : public ShowFileFrameTest
{
};

TEST_F(MainFrameFixtureLibraryTest, TheLibraryIsMadeAtStartUpWithTheWindowsDialogHandler)
{
    StartQuiet();
    ASSERT_NE(g_FixtureLibrary, nullptr);
    EXPECT_EQ(g_FixtureLibrary->GetDialogHandler(), &frame->GetDialogHandler());
    EXPECT_EQ(g_FixtureLibrary->GetParent(), frame);
    EXPECT_EQ(g_FixtureLibrary->GetCurrentLibrary(), g_LibraryLocation);
    EXPECT_FALSE(g_LibraryLocation.empty());

    // The window has already made its library by now, so text written at this point is only seen
    // after the explicit reload.
    PutFile(g_LibraryLocation, Library("Example Works"));
    g_FixtureLibrary->ReloadFixtureLibrary();
    gxLibFixture* spot = g_FixtureLibrary->GetLibFixture("Example Works", "Spot", "Basic");
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->GetColor(), wxColour(150, 150, 150)) << "the colour scheme's foreground";

    // The library keeps the preferences' path keys in step with its location.
    g_LibraryLocation = files.File("Moved/fixture.txt");
    // Assigning the global does not touch the store; this call carries the new location into the
    // FixtureLibraryLocation key.
    g_FixtureLibrary->UpdateLibraryPath();
    EXPECT_EQ(frame->GetSettingsStore()->ReadText("FixtureLibraryLocation", wxString()),
              g_LibraryLocation);

    // The library belongs to the window's lifetime: once the frame is gone the global must be
    // null, so code running after that has to test it before use.
    DestroyFrame();
    EXPECT_EQ(g_FixtureLibrary, nullptr);
}

TEST_F(MainFrameFixtureLibraryTest, AnotherLibraryChosenOnThePathsPageIsListed)
{
    StartQuiet();
    PutFile(files.File("Other/fixture.txt"), Library("Other Co"));
    krSettingsDialog* preferences = frame->GetSettingsDialog();
    // The chooser is replaced before the button is clicked, so the click gets the prepared path at
    // once and no real file dialog waits for a user.
    preferences->SetChooser(std::make_unique<OnePathChooser>(files.File("Other/fixture.txt")));
    // Its pages are built when the preferences are first shown.
    preferences->Show(true);
    // The search by id works only after Show has built the pages; the cast also makes sure that
    // the window found is a button.
    auto* browse =
        dynamic_cast<wxButton*>(FindById(preferences, krSettingsDialog::ID_BROWSE_FIXTURE_LIBRARY));
    ASSERT_NE(browse, nullptr);
    // The click is made by hand with the button's id and itself as event object. As a command
    // event it travels up from the button to its parents until a handler takes it.
    wxCommandEvent click(wxEVT_BUTTON, browse->GetId());
    click.SetEventObject(browse);
    browse->GetEventHandler()->ProcessEvent(click);

    // The library has changed straight after the browse click, with no further button of the
    // preferences pressed.
    EXPECT_EQ(g_FixtureLibrary->GetCurrentLibrary(), files.File("Other/fixture.txt"));
    EXPECT_EQ(Strings(g_FixtureLibrary->GetLibraryStrings()),
              std::vector<wxString>{"Other Co~~~Spot~~~Basic~~~(2)"});
}

TEST_F(MainFrameFixtureLibraryTest, ABundlesLibraryIsListedOnceItsShowIsOpen)
{
    StartQuiet();
    const wxString show = files.File("Tour.krl");
    // Saving from the running window gives the bundle a show file that the program itself wrote,
    // so opening it does not depend on handmade content.
    ASSERT_TRUE(frame->SaveFile(show, false));
    const wxString zip = files.File("Tour.zip");
    WriteZip(zip, {{"Tour.krl", krTest::ReadBytes(show)},
                   {"Fixture Library/fixture.txt", Library("Bundled Maker")}});
    ASSERT_TRUE(frame->OpenFile(zip));
    // The bundle is unpacked into a folder beside the zip that carries its name without the
    // extension, so Tour.zip gives Tour/, and the library inside it becomes the current one.
    EXPECT_EQ(g_FixtureLibrary->GetCurrentLibrary(),
              files.File("Tour/Fixture Library/fixture.txt"));
    EXPECT_EQ(Strings(g_FixtureLibrary->GetLibraryStrings()),
              std::vector<wxString>{"Bundled Maker~~~Spot~~~Basic~~~(2)"});
}
} // namespace
