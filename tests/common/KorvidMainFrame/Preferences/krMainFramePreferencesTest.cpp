// The preferences as a technician uses them, with the display's keyboard and pointer: Ctrl-,
// opens them, the Paths page is picked from the page list, and a fixture library path typed
// into its field loads that library, parameter groups and all, when the dialog is closed or
// Enter is pressed.
#include "../MainFrameTestSupport.h"
#include "CloseBox.h"
#include "TestSupport.h"

#include "Dialogs/krSettingsDialog.h"
#include "Dialogs/krSettingsStore.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"

#include <wx/listbook.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

namespace mainFrameTest
{
namespace
{
const char* const kLibrary = R"(manufacturer = "Typed Works"
fixture = "Spot", "Basic"
parameter = "Intensity"
parameter = "Pan"
)";

const char* const kGroups = R"(basic = "Intensity"
basic = "Pan"
colour = "Red"
colour = "Green"
beam = "Gobo"
)";

std::vector<wxString> Strings(const wxArrayString& list)
{
    return std::vector<wxString>(list.begin(), list.end());
}

// The text field in the box of that title.
wxTextCtrl* FieldInBox(wxWindow* root, const wxString& title)
{
    for (wxWindow* child : root->GetChildren())
    {
        if (auto* box = dynamic_cast<wxStaticBox*>(child); box && box->GetLabel() == title)
            for (wxWindow* inBox : box->GetChildren())
                if (auto* field = dynamic_cast<wxTextCtrl*>(inBox))
                    return field;
        if (wxTextCtrl* found = FieldInBox(child, title))
            return found;
    }
    return nullptr;
}

// The control of that class and id inside the window; ids are shared between pages.
template <class T>
T* FindControl(wxWindow* root, wxWindowID id)
{
    for (wxWindow* child : root->GetChildren())
    {
        if (auto* control = dynamic_cast<T*>(child); control && control->GetId() == id)
            return control;
        if (T* found = FindControl<T>(child, id))
            return found;
    }
    return nullptr;
}

wxListbook* PageBook(wxWindow* root)
{
    for (wxWindow* child : root->GetChildren())
    {
        if (auto* book = dynamic_cast<wxListbook*>(child))
            return book;
        if (wxListbook* found = PageBook(child))
            return found;
    }
    return nullptr;
}

class MainFramePreferencesTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        ASSERT_TRUE(wxFileName::Mkdir(library.File("Typed Library"), wxS_DIR_DEFAULT));
        krTest::WriteBytes(library.File("Typed Library/fixture.txt"), kLibrary);
        krTest::WriteBytes(library.File("Typed Library/parameter.txt"), kGroups);
    }

    // The key on the display's keyboard, to the window with the focus.
    static void Press(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator().Char(key, modifiers);
        krTest::PumpEvents();
    }

    static void ClickAt(const wxPoint& screen)
    {
        wxUIActionSimulator pointer;
        pointer.MouseMove(screen);
        krTest::PumpEvents();
        pointer.MouseClick();
        krTest::PumpEvents();
    }

    // Opens the preferences with their key, picks the Paths page from the page list and types
    // the text over the fixture library field's; the field, or null when a step failed.
    wxTextCtrl* TypeLibraryPath(const wxString& text)
    {
        krSettingsDialog* preferences = frame->GetSettingsDialog();
        Press(',', wxMOD_CONTROL);
        if (!PumpUntil([preferences] { return preferences->IsShownOnScreen(); }))
            return Failed("the preferences did not open");
        wxListbook* book = PageBook(preferences);
        wxListView* pages = book->GetListView();
        wxRect paths;
        pages->GetItemRect(2, paths);
        ClickAt(pages->ClientToScreen(paths.GetPosition() + paths.GetSize() / 2));
        if (!PumpUntil([book] { return book->GetSelection() == 2; }))
            return Failed("the Paths page was not chosen");
        wxTextCtrl* field = FieldInBox(preferences, "Fixture Library Location");
        if (!field)
            return Failed("no library field");
        ClickAt(field->GetScreenRect().GetPosition() + wxPoint(10, field->GetSize().y / 2));
        if (!PumpUntil([field] { return field->HasFocus(); }))
            return Failed("the library field has no focus");
        Press('A', wxMOD_CONTROL);
        wxUIActionSimulator().Text(text.utf8_str());
        if (!PumpUntil([field, text] { return field->GetValue() == text; }))
            return Failed("the field reads " + field->GetValue());
        return field;
    }

    // Clicks the page's entry in the page list; false when it was not chosen.
    static bool ChoosePage(wxListbook* book, int page)
    {
        wxListView* pages = book->GetListView();
        wxRect entry;
        pages->GetItemRect(page, entry);
        ClickAt(pages->ClientToScreen(entry.GetPosition() + entry.GetSize() / 2));
        return PumpUntil([book, page] { return book->GetSelection() == page; });
    }

    static wxTextCtrl* Failed(const wxString& what)
    {
        ADD_FAILURE() << what;
        return nullptr;
    }

    krTest::TempDir library;
};

// A typed library path used to change only the setting: the library stayed as it had been
// loaded, so its fixture types and the fixture panel's Basic, Colour and Beam groups were
// missing until the next start.
TEST_F(MainFramePreferencesTest, ALibraryPathTypedOnThePathsPageLoadsThatLibraryAndItsGroups)
{
    const wxString folder = library.File("Typed Library");
    const wxString file = folder + "/fixture.txt";
    struct Case
    {
        const char* how;
        wxString typed;
        std::function<void(krSettingsDialog&)> apply;
    };
    const Case cases[] = {
        {"the folder, then the close box", folder,
         [](krSettingsDialog& preferences) { krTest::PressCloseBox(preferences); }},
        {"the file, then Enter", file, [](krSettingsDialog&) { Press(WXK_RETURN); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        // Each start reads no library path of an earlier one.
        if (wxFileExists(PreferencesFile()))
        {
            ASSERT_TRUE(wxRemoveFile(PreferencesFile()));
        }
        StartWithoutTimer();
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(PumpUntil([this] { return frame->IsActive(); }));
        ASSERT_NE(g_FixtureLibrary, nullptr);
        EXPECT_TRUE(g_FixtureLibrary->GetBasicGroup().empty());
        const wxString before = g_LibraryLocation;

        wxTextCtrl* field = TypeLibraryPath(c.typed);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(g_LibraryLocation, before) << "not before the path is applied";
        c.apply(*frame->GetSettingsDialog());

        EXPECT_TRUE(PumpUntil([] { return !g_FixtureLibrary->GetBasicGroup().empty(); }));
        EXPECT_EQ(g_LibraryLocation, file);
        EXPECT_EQ(field->GetValue(), file);
        EXPECT_EQ(g_FixtureLibrary->GetCurrentLibrary(), file);
        EXPECT_EQ(Strings(g_FixtureLibrary->GetBasicGroup()),
                  (std::vector<wxString>{"Intensity", "Pan"}));
        EXPECT_EQ(Strings(g_FixtureLibrary->GetColorGroup()),
                  (std::vector<wxString>{"Red", "Green"}));
        EXPECT_EQ(Strings(g_FixtureLibrary->GetBeamGroup()), std::vector<wxString>{"Gobo"});
        EXPECT_EQ(Strings(g_FixtureLibrary->GetLibraryStrings()),
                  std::vector<wxString>{"Typed Works~~~Spot~~~Basic~~~(2)"});
        DestroyFrame();
    }
}
// The preferences' pages are not built at start, where the window does not show them: the
// saved settings are read all the same, and the first Ctrl-, opens the dialog with all seven
// pages, each showing its saved values.
TEST_F(MainFramePreferencesTest, TheFirstOpeningBuildsEveryPageWithTheSavedValues)
{
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(PreferencesFile()).GetPath(), wxS_DIR_DEFAULT,
                                  wxPATH_MKDIR_FULL));
    krTest::WriteBytes(PreferencesFile(), "LogTime=45\nGridSize=80\nDefaultWebServerPort=8123\n"
                                          "UniverseEnumerateStyle=1\nEnablePSN=0\n");
    StartWithoutTimer();
    frame->Show();
    frame->Raise();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsActive(); }));
    krSettingsDialog* preferences = frame->GetSettingsDialog();
    EXPECT_FALSE(preferences->HasPages());
    EXPECT_EQ(PageBook(preferences), nullptr);
    EXPECT_EQ(g_LogTime, 45) << "the settings are read at start";
    EXPECT_EQ(g_PlanGridSize, 80);

    Press(',', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([preferences] { return preferences->IsShownOnScreen(); }));
    wxListbook* book = PageBook(preferences);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 7u);
    const std::vector<wxString> titles = {"Universe", "Node",      "Paths",  "Log",
                                          "Network",  "Plan View", "Fixture"};
    for (int page = 6; page >= 0; --page)
    {
        SCOPED_TRACE(titles[static_cast<size_t>(page)]);
        EXPECT_EQ(book->GetPageText(static_cast<size_t>(page)), titles[static_cast<size_t>(page)]);
        ASSERT_TRUE(ChoosePage(book, page));
        EXPECT_TRUE(book->GetPage(static_cast<size_t>(page))->IsShownOnScreen());
    }
    auto* logTime = FindControl<wxSpinCtrl>(preferences, krSettingsDialog::ID_LOG_TIME);
    auto* gridSize = FindControl<wxSpinCtrl>(preferences, krSettingsDialog::ID_GRID_SIZE);
    auto* port = FindControl<wxSpinCtrl>(preferences, krSettingsDialog::ID_WEB_SERVER_PORT);
    auto* style = FindControl<wxRadioBox>(preferences, krSettingsDialog::ID_ENUMERATE_STYLE);
    ASSERT_TRUE(logTime && gridSize && port && style);
    EXPECT_EQ(logTime->GetValue(), 45);
    EXPECT_EQ(gridSize->GetValue(), 80);
    EXPECT_EQ(port->GetValue(), 8123);
    EXPECT_EQ(style->GetSelection(), 1);

    krTest::PressCloseBox(*preferences);
    ASSERT_TRUE(PumpUntil([preferences] { return !preferences->IsShown(); }));
    krSettingsStore reader;
    EXPECT_EQ(reader.ReadInt("LogTime", 0), 45);
    EXPECT_EQ(reader.ReadInt("GridSize", 0), 80);
    EXPECT_EQ(reader.ReadInt("DefaultWebServerPort", 0), 8123);
}
} // namespace
} // namespace mainFrameTest
