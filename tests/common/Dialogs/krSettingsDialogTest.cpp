/*
 * Drives the preferences dialog and follows each setting through the places its value lives in:
 * the settings file, the global variable, the control, and the file again after closing. A test
 * usually presets keys, lets Dialog() create the dialog, edits controls by key, calls Close() and
 * compares. Presets and interfaces have to be in place before that first Dialog() call, because
 * creating the dialog reads them. One table of defaults serves as the reference for an empty
 * store, and one table of awkward stored values is run twice, with the pages built and without.
 * Choosers, services and secrets are replaced by scripted objects that record what the dialog
 * asked of them.
 */
#include "../Socket/NetworkInterfacesTestSupport.h"
#include "SettingsTestSupport.h"

#include "Dialogs/krSettingsRules.h"
#include "KorvidObjects/krUniverseHistoryStore.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/listbook.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>
#include <map>

namespace
{
using netifTest::Ip;
using settingsTest::ControlText;
using settingsTest::GlobalText;
using settingsTest::ReadFile;
using settingsTest::ScriptedChooser;
using settingsTest::SetControlText;
using settingsTest::SettingsTest;
using settingsTest::WriteFile;
using D = krSettingsDialog;
using krTest::Strings;

const std::vector<krReportedInterface> kBridge = {{"br0", Ip("10.99.0.1"), Ip("255.255.255.0")}};

// Every setting with its default, as the global holds it and as its control shows it. The
// fixture library's default is the library file in the documents folder ("$LIBRARY"), the
// library server's the starter library in the resources folder ("$STARTER").
struct DefaultRow
{
    // Also the handle by which GlobalText, ControlText and Stored find the setting.
    const char* key;
    // The same text is expected in the file after the first close, except for Password, which is
    // not written there.
    const char* value;
    // Differs from the value where the control holds an index: SoftpatchGeneration 3 is entry 1,
    // and NetworkInterface "All" is entry 0.
    const char* control;
};
// Needs exactly one row for each entry of krSettingsTable. A setting added there without a row
// here fails the comparison of the two key lists.
const DefaultRow kDefaults[] = {
    {"DefaultUniverseType", "1", "1"},
    {"ArtNetHex", "1", "1"},
    {"UniverseControlWindow", "0", "0"},
    {"UniverseEnumerateStyle", "0", "0"},
    {"Default Highlight Level", "80", "80"},
    {"DefaultNodeChoice", "0", "0"},
    {"SoftpatchGeneration", "3", "1"},
    {"RdmMode2", "1", "1"},
    {"Password", "", ""},
    {"FixtureLibraryLocation", "$LIBRARY", "$LIBRARY"},
    {"CustomFixtureLibraryLocation", "", ""},
    {"DefaultLayoutLocation", "", ""},
    {"UseDefaultLayout", "0", "0"},
    {"RdmFixtureProfilesLocation", "", ""},
    {"FixtureNoteLogLocation", "", ""},
    {"FixtureLibraryServer", "$STARTER", "$STARTER"},
    {"LogEnable", "1", "1"},
    {"LogTime", "300", "300"},
    {"HistoryMemory", "256", "256"},
    {"UseLogSound", "1", "1"},
    {"IgnoreFeedbackMessages", "0", "0"},
    {"NetworkInterface", "All", "0"},
    {"EnableWebServer", "1", "1"},
    {"DefaultWebServerPort", "8080", "8080"},
    {"EnableMA2Net", "1", "1"},
    {"EnableMA3Net", "1", "1"},
    {"EnablePSN", "0", "0"},
    {"PSNIpAddress", "236.10.10.10", "236.10.10.10"},
    {"PSNPort", "56565", "56565"},
    {"FirmwareServer", "", ""},
    {"GridColour", "(150,150,150)", "(150,150,150)"},
    {"GridSize", "50", "50"},
    {"BackgroundColour440", "(0,0,0)", "(0,0,0)"},
    {"AlwaysFade", "1", "1"},
    {"ControlFadeTime", "1", "1"},
    {"OnlyAllowValidPatch", "1", "1"},
    {"SaveRDMMatch", "0", "0"},
    {"UseQRRDMAddress", "0", "0"},
    {"UseQRRDMNotes", "0", "0"},
};

// Adds ways to reach the dialog's widgets by type and id. The searches go depth first through the
// children, so lists come back in the order the widgets were created, and the label comparisons in
// the tests rely on that.
class SettingsDialogTest : public SettingsTest
{
protected:
    // Replaces the two markers when a test asks, since the paths depend on the folders set up for
    // the test and cannot stand in a constant table. Other text comes back unchanged, the empty
    // text included.
    wxString Expand(const char* text) const
    {
        if (wxString(text) == "$STARTER")
            return krFixtureLibrary::StarterLibraryServer();
        return wxString(text) == "$LIBRARY" ? DefaultLibrary() : wxString(text);
    }

    // Hands the event straight to the button's handler, so the handler has finished when this
    // returns and no event loop is needed. The assertion leaves only this helper: with a missing
    // button the test is marked as failed, but its body runs on.
    void Click(wxWindowID id)
    {
        auto* button = dynamic_cast<wxButton*>(FindButton(&Dialog(), id));
        ASSERT_NE(button, nullptr) << "no button " << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    // Checks the type as well as the id, so another kind of window with the same id is passed
    // over. Gives null when nothing below the root matches.
    static wxWindow* FindButton(wxWindow* root, wxWindowID id)
    {
        for (wxWindow* child : root->GetChildren())
        {
            if (dynamic_cast<wxButton*>(child) && child->GetId() == id)
                return child;
            if (wxWindow* found = FindButton(child, id))
                return found;
        }
        return nullptr;
    }

    // Null as long as the pages have not been built; the tests that switch m_withPages off use
    // this as their evidence.
    wxListbook* Book() { return FindTyped<wxListbook>(&Dialog()); }

    // Gives the first match below the root, which is not examined itself. Where a page has several
    // widgets of the type, the result depends on the order in which they were created.
    template <class T>
    static T* FindTyped(wxWindow* root)
    {
        for (wxWindow* child : root->GetChildren())
        {
            if (auto* typed = dynamic_cast<T*>(child))
                return typed;
            if (T* found = FindTyped<T>(child))
                return found;
        }
        return nullptr;
    }

    // Lists a window before the matches below it, and siblings in child order. dynamic_cast
    // accepts derived classes too, so asking for wxButton also gives bitmap buttons.
    template <class T>
    static std::vector<T*> AllOf(wxWindow* root)
    {
        std::vector<T*> found;
        for (wxWindow* child : root->GetChildren())
        {
            if (auto* typed = dynamic_cast<T*>(child))
                found.push_back(typed);
            const std::vector<T*> below = AllOf<T>(child);
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }

    static std::vector<wxString> Labels(const std::vector<wxWindow*>& windows)
    {
        std::vector<wxString> labels;
        for (wxWindow* window : windows)
            labels.push_back(window->GetLabel());
        return labels;
    }

    // Comparing the result with a fixed list checks wording, number and order of the widgets in
    // one step, so adding a label to a page means extending the list in the test.
    template <class T>
    static std::vector<wxString> LabelsOf(wxWindow* page)
    {
        std::vector<wxString> labels;
        for (T* window : AllOf<T>(page))
            labels.push_back(window->GetLabel());
        return labels;
    }

    static std::vector<wxString> Choices(wxRadioBox* radio)
    {
        std::vector<wxString> choices;
        for (unsigned int i = 0; i < radio->GetCount(); ++i)
            choices.push_back(radio->GetString(i));
        return choices;
    }

    // The tests pass the page, not the whole dialog, so a radio box that was moved to another page
    // counts as missing and gives null.
    static wxRadioBox* Radio(wxWindow* root, wxWindowID id)
    {
        for (wxRadioBox* radio : AllOf<wxRadioBox>(root))
        {
            if (radio->GetId() == id)
                return radio;
        }
        return nullptr;
    }

    // Works like Radio: the id has to match on the page that is passed in, otherwise the result is
    // null.
    static wxSpinCtrl* Spin(wxWindow* root, wxWindowID id)
    {
        for (wxSpinCtrl* spin : AllOf<wxSpinCtrl>(root))
        {
            if (spin->GetId() == id)
                return spin;
        }
        return nullptr;
    }
};

TEST_F(SettingsDialogTest, AnEmptyStoreGivesTheDefaultsAndClosingWritesEveryKey)
{
    interfaces = kBridge;
    // Without this, a global that already held its default would pass even if the dialog never set
    // it.
    settingsTest::ScrambleGlobals();
    Dialog();
    for (const DefaultRow& row : kDefaults)
    {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(GlobalText(row.key), Expand(row.value));
        EXPECT_EQ(ControlText(Dialog(), row.key), Expand(row.control));
    }
    EXPECT_FALSE(wxFileExists(krSettingsStore::GetFilePath())) << "building writes nothing";

    Close();
    std::vector<wxString> expectedKeys;
    for (const DefaultRow& row : kDefaults)
    {
        SCOPED_TRACE(row.key);
        if (wxString(row.key) == "Password")
        {
            EXPECT_EQ(Stored(row.key), "<absent>") << "the password never enters the file";
            continue;
        }
        expectedKeys.push_back(row.key);
        EXPECT_EQ(Stored(row.key), Expand(row.value));
        EXPECT_EQ(GlobalText(row.key), Expand(row.value));
    }
    // Sorting both lists leaves the order in the file open, while the comparison still catches a
    // missing key as well as one that is written but has no default row.
    std::vector<wxString> keys = StoredKeys();
    std::sort(keys.begin(), keys.end());
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(keys, expectedKeys);
}

TEST_F(SettingsDialogTest, EverySettingOfTheTableHasADefaultRowAndItsControlOnItsPage)
{
    std::vector<wxString> tableKeys;
    for (const krSetting& setting : krSettingsTable())
        tableKeys.push_back(setting.key);
    std::vector<wxString> defaultKeys;
    for (const DefaultRow& row : kDefaults)
        defaultKeys.push_back(row.key);
    // Sorted lists keep duplicates, so a row entered twice fails just like a missing or outdated
    // one.
    std::sort(tableKeys.begin(), tableKeys.end());
    std::sort(defaultKeys.begin(), defaultKeys.end());
    EXPECT_EQ(tableKeys, defaultKeys);

    for (const krSetting& setting : krSettingsTable())
    {
        SCOPED_TRACE(setting.key);
        // The setting's page value is used directly as the index in the book, so the values in the
        // settings table have to follow the order in which the pages are added.
        wxWindow* page = Book()->GetPage(static_cast<size_t>(setting.page));
        wxWindow* control = settingsTest::ControlOf(Dialog(), setting.key);
        ASSERT_NE(control, nullptr);
        // Accepts any depth, as a control may be the child of a static box and not of the page
        // itself.
        EXPECT_TRUE(page->IsDescendant(control));
    }
}

// A stored value, what it reads as and what the next close writes; the store holds nothing
// else.
struct StoredValueRow
{
    wxString key;
    // Put into the file before the dialog is created, as raw text that may be out of range or no
    // number at all.
    wxString stored;
    // Expected as soon as the dialog has been created, before anything is shown or written.
    wxString global;
    // Compared only in the run with pages; without them there is no control to ask.
    wxString control;
    // What the next close writes.
    wxString written;
};

// Shares its rows between two tests, which holds the dialog to the same reading and writing
// whether or not its controls exist.
class StoredValuesTest : public SettingsDialogTest
{
protected:
    std::vector<StoredValueRow> Rows();
};

// Builds the rows at run time because some depend on real files: a stored library path is kept
// only if the file exists, so custom.txt and library.txt are written here while gone.txt is not.
// The rows must be fetched before the dialog is created, since this also sets the interfaces.
std::vector<StoredValueRow> StoredValuesTest::Rows()
{
    // Makes br0 a known name and eth9 an unknown one. The unknown name stays in the global, but
    // its control shows entry 0, so the close writes "All" and the stored choice is lost.
    interfaces = kBridge;
    const wxString custom = m_home.File("custom.txt");
    const wxString library = m_home.File("library.txt");
    for (const wxString& path : {custom, library})
        WriteFile(path, "library");
    const wxString starter = krFixtureLibrary::StarterLibraryServer();
    // Bad values are corrected in different ways. A choice out of range falls back at once:
    // DefaultNodeChoice 17 is past the last index 16 and reads as 0. A number out of range is
    // corrected by its control: LogTime 5 stays 5 in the global, shows as 10 and is written as 10.
    // Text that is no number gives the default: HistoryMemory "lots" reads as 256, and so does
    // "512MB", because trailing letters spoil the whole number.
    return {
        {"DefaultNodeChoice", "17", "0", "0", "0"},
        {"DefaultNodeChoice", "16", "16", "16", "16"},
        {"DefaultNodeChoice", "-1", "-1", "-1", "-1"},
        {"DefaultNodeChoice", "-5", "0", "0", "0"},
        {"SoftpatchGeneration", "2", "2", "0", "2"},
        {"SoftpatchGeneration", "5", "5", "0", "2"},
        {"SoftpatchGeneration", "3", "3", "1", "3"},
        // A spin control shows its range; the global keeps the stored value until the write.
        {"LogTime", "5", "5", "10", "10"},
        {"LogTime", "2000", "2000", "1000", "1000"},
        {"HistoryMemory", "31", "31", "32", "32"},
        {"HistoryMemory", "32", "32", "32", "32"},
        {"HistoryMemory", "4096", "4096", "4096", "4096"},
        {"HistoryMemory", "4097", "4097", "4096", "4096"},
        {"HistoryMemory", "-1", "-1", "32", "32"},
        {"HistoryMemory", "lots", "256", "256", "256"},
        {"HistoryMemory", "512MB", "256", "256", "256"},
        {"Default Highlight Level", "0", "0", "1", "1"},
        {"GridSize", "5", "5", "10", "10"},
        {"ControlFadeTime", "601", "601", "600", "600"},
        {"DefaultWebServerPort", "70000", "70000", "64000", "64000"},
        {"GridColour", "(10,20,30)", "(10,20,30)", "(10,20,30)", "(10,20,30)"},
        {"GridColour", "no colour", "no colour", "(0,0,0)", "(0,0,0)"},
        {"BackgroundColour440", "(1,2,3)", "(1,2,3)", "(1,2,3)", "(1,2,3)"},
        {"CustomFixtureLibraryLocation", m_home.File("gone.txt"), "", "", ""},
        {"CustomFixtureLibraryLocation", custom, custom, custom, custom},
        {"FixtureLibraryLocation", m_home.File("gone.txt"), DefaultLibrary(), DefaultLibrary(),
         DefaultLibrary()},
        {"FixtureLibraryLocation", library, library, library, library},
        {"ArtNetHex", "2", "1", "1", "1"},
        {"ArtNetHex", "0", "0", "0", "0"},
        {"UseLogSound", "abc", "1", "1", "1"},
        {"EnablePSN", "7", "1", "1", "1"},
        {"PSNIpAddress", "239.1.2.3", "239.1.2.3", "239.1.2.3", "239.1.2.3"},
        {"PSNIpAddress", "10.0.0.1", "236.10.10.10", "236.10.10.10", "236.10.10.10"},
        {"PSNIpAddress", "236.10.10", "236.10.10.10", "236.10.10.10", "236.10.10.10"},
        {"PSNIpAddress", "not an address", "236.10.10.10", "236.10.10.10", "236.10.10.10"},
        {"DefaultUniverseType", "2", "2", "2", "2"},
        {"DefaultUniverseType", "7", "1", "1", "1"},
        {"UniverseControlWindow", "1", "1", "1", "1"},
        {"UniverseControlWindow", "-1", "0", "0", "0"},
        {"RdmMode2", "0", "0", "0", "0"},
        {"RdmMode2", "9", "1", "1", "1"},
        {"NetworkInterface", "br0", "br0", "1", "br0"},
        {"NetworkInterface", "eth9", "eth9", "0", "All"},
        {"UseDefaultLayout", "1", "1", "1", "1"},
        {"FixtureNoteLogLocation", "/notes", "/notes", "/notes", "/notes"},
        // No server reads as the starter library (in the test's resources folder).
        {"FixtureLibraryServer", "", starter, starter, starter},
        {"FixtureLibraryServer", "  ", starter, starter, starter},
        {"FixtureLibraryServer", "library.example.test", "library.example.test",
         "library.example.test", "library.example.test"},
        {"Password", "clear-text", "clear-text", "clear-text", "<absent>"},
    };
}

TEST_F(StoredValuesTest, StoredValuesAreReadByTheirRules)
{
    for (const StoredValueRow& row : Rows())
    {
        SCOPED_TRACE(row.key + "=" + row.stored);
        // Drops what the previous row left behind, so that the next Dialog() call reads the file
        // preset for this row alone.
        ForgetStore();
        Preset({{row.key, row.stored}});
        Dialog();
        EXPECT_EQ(GlobalText(row.key), row.global);
        EXPECT_EQ(ControlText(Dialog(), row.key), row.control);
        Close();
        EXPECT_EQ(Stored(row.key), row.written);
    }
}

// The pages are built only when the dialog is first shown; a dialog closed before that (at
// every shut-down of a run that never opened the preferences) writes what its controls would
// have written.
TEST_F(StoredValuesTest, BeforeThePagesAreBuiltTheSameRulesReadAndWriteEveryValue)
{
    // Has to come before the first Dialog() call, which otherwise builds the pages as well.
    m_withPages = false;
    for (const StoredValueRow& row : Rows())
    {
        SCOPED_TRACE(row.key + "=" + row.stored);
        ForgetStore();
        Preset({{row.key, row.stored}});
        Dialog();
        EXPECT_EQ(GlobalText(row.key), row.global);
        EXPECT_FALSE(Dialog().HasPages());
        EXPECT_EQ(Book(), nullptr);
        Close();
        EXPECT_FALSE(Dialog().HasPages()) << "closing builds no pages";
        // The expected text is that of the run with pages, so the limits must also be applied
        // without controls: LogTime 5 has to be written as 10 although no spin control ever
        // corrected it.
        EXPECT_EQ(Stored(row.key), row.written);
    }
}

TEST_F(StoredValuesTest, TheFirstShowingBuildsEveryPageWithTheValuesRead)
{
    m_withPages = false;
    // LogTime 5 is below the control's minimum of 10. That makes it possible to tell the control's
    // value from the global's once the pages exist.
    Preset({{"LogTime", "5"},
            {"GridColour", "(10,20,30)"},
            {"RdmMode2", "2"},
            {"UniverseEnumerateStyle", "1"},
            {"EnablePSN", "1"}});
    Dialog();
    ASSERT_EQ(Book(), nullptr);

    Dialog().Show(true);
    ASSERT_NE(Book(), nullptr);
    EXPECT_EQ(Book()->GetPageCount(), 7u);
    EXPECT_EQ(Book()->GetSelection(), 0);
    // PSNPort is not among the presets; its 56565 shows that defaults reach the late-built
    // controls too.
    const std::map<wxString, wxString> shown = {{"LogTime", "10"},  {"GridColour", "(10,20,30)"},
                                                {"RdmMode2", "2"},  {"UniverseEnumerateStyle", "1"},
                                                {"EnablePSN", "1"}, {"PSNPort", "56565"}};
    for (const auto& [key, control] : shown)
    {
        SCOPED_TRACE(key);
        EXPECT_EQ(ControlText(Dialog(), key), control);
    }
    EXPECT_EQ(GlobalText("LogTime"), "5") << "the global keeps the stored value until written";
    wxListbook* book = Book();
    Dialog().Show(false);
    Dialog().Show(true);
    EXPECT_EQ(Book(), book) << "the pages are built once";
    Close();
    EXPECT_EQ(Stored("LogTime"), "10");
}

TEST_F(SettingsDialogTest, BeforeThePagesAreBuiltClosingWithRdmDisabledTellsTheNetworkItems)
{
    gxObjectWithProperties item;
    krSingleTypeList items("Network Item", nullptr);
    items.AddObject(&item);
    g_NetworkItemList = &items;
    m_withPages = false;
    // Mode 0 is the choice "RDM Disabled". Closing has to act on the value that was read, since no
    // radio box exists to ask.
    Preset({{"RdmMode2", "0"}});

    Dialog();
    Close();
    EXPECT_EQ(m_services.rdmDisabled, (std::vector<gxObjectWithProperties*>{&item}));
    // The list and its item are locals of this test, and tear-down runs after they are gone, so
    // the global must not keep pointing at them.
    g_NetworkItemList = nullptr;
}

TEST_F(SettingsDialogTest, ClosingTakesEveryControlIntoTheStoreAndTheGlobals)
{
    interfaces = kBridge;
    Dialog();
    // New control values and what they store.
    struct Change
    {
        const char* key;
        // Given in the form the control uses: an index for a choice, 0 or 1 for a check box,
        // otherwise the text.
        const char* control;
        // Expected in the file and in the global alike. Entry 0 of SoftpatchGeneration is stored
        // as 2, and entry 1 of NetworkInterface as the name br0.
        const char* stored;
    };
    // Each stored value differs from the default in kDefaults, so a control that closing forgets
    // cannot pass by chance. A new row should keep to this.
    const Change changes[] = {
        {"DefaultUniverseType", "0", "0"},
        {"ArtNetHex", "0", "0"},
        {"UniverseControlWindow", "1", "1"},
        {"UniverseEnumerateStyle", "1", "1"},
        {"Default Highlight Level", "42", "42"},
        {"DefaultNodeChoice", "16", "16"},
        {"SoftpatchGeneration", "0", "2"},
        {"RdmMode2", "2", "2"},
        {"FixtureLibraryLocation", "/lib/fixture.txt", "/lib/fixture.txt"},
        {"CustomFixtureLibraryLocation", "/lib/custom.txt", "/lib/custom.txt"},
        {"DefaultLayoutLocation", "/layouts/Stage.krl", "/layouts/Stage.krl"},
        {"UseDefaultLayout", "1", "1"},
        {"RdmFixtureProfilesLocation", "/rdm/profiles.rkl", "/rdm/profiles.rkl"},
        {"FixtureNoteLogLocation", "/notes", "/notes"},
        {"FixtureLibraryServer", "library.example.test:8080", "library.example.test:8080"},
        {"LogEnable", "0", "0"},
        {"LogTime", "600", "600"},
        {"HistoryMemory", "1024", "1024"},
        {"UseLogSound", "0", "0"},
        {"IgnoreFeedbackMessages", "1", "1"},
        {"NetworkInterface", "1", "br0"},
        {"EnableWebServer", "0", "0"},
        {"DefaultWebServerPort", "8081", "8081"},
        {"EnableMA2Net", "0", "0"},
        {"EnableMA3Net", "0", "0"},
        {"EnablePSN", "1", "1"},
        {"PSNIpAddress", "239.9.9.9", "239.9.9.9"},
        {"PSNPort", "5000", "5000"},
        {"FirmwareServer", "downloads.example.test:8080", "downloads.example.test:8080"},
        {"GridColour", "(1,2,3)", "(1,2,3)"},
        {"GridSize", "75", "75"},
        {"BackgroundColour440", "(4,5,6)", "(4,5,6)"},
        {"AlwaysFade", "0", "0"},
        {"ControlFadeTime", "9", "9"},
        {"OnlyAllowValidPatch", "0", "0"},
        {"SaveRDMMatch", "1", "1"},
        {"UseQRRDMAddress", "1", "1"},
        {"UseQRRDMNotes", "1", "1"},
    };
    for (const Change& change : changes)
        SetControlText(Dialog(), change.key, change.control);
    // Set apart from the table because it takes another route: closing puts it into the global and
    // the secret store, and the file must not contain it.
    SetControlText(Dialog(), "Password", "node-pw");
    EXPECT_EQ(g_LogTime, 300) << "edits reach the globals only when the dialog closes";
    EXPECT_EQ(g_PlanGridSize, 50);

    Close();
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.key);
        EXPECT_EQ(Stored(change.key), change.stored);
        EXPECT_EQ(GlobalText(change.key), change.stored);
    }
    EXPECT_EQ(g_Password, "node-pw");
    EXPECT_EQ(m_secrets->secrets["Password"], "node-pw");
    EXPECT_FALSE(FileText().Contains("node-pw"));
    EXPECT_EQ(Stored("Password"), "<absent>");
    // With br0 chosen, only its own broadcast address remains; the two general addresses belong to
    // the choice of all interfaces.
    EXPECT_EQ(g_BroadcastAddress.Get(), Strings({"10.99.0.255"}));

    // Nothing selected in the model list is stored as -1.
    auto* models = FindTyped<wxComboBox>(&Dialog());
    models->SetSelection(wxNOT_FOUND);
    // Removes the leftover text without sending a text event, which SetValue would do.
    models->ChangeValue(wxString());
    Close();
    EXPECT_EQ(Stored("DefaultNodeChoice"), "-1");
}

TEST_F(SettingsDialogTest, ItHasSevenPagesWithTheirControls)
{
    Dialog();
    EXPECT_EQ(Dialog().GetTitle(), "Preferences");
    EXPECT_EQ(Dialog().GetName(), "dialogBox");
    EXPECT_FALSE(Dialog().IsShown()) << "built hidden";
    EXPECT_EQ(Dialog().FindWindow(wxID_OK), nullptr) << "no OK button";
    EXPECT_EQ(Dialog().FindWindow(wxID_CANCEL), nullptr) << "no Cancel button";

    wxListbook* book = Book();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 7u);
    const char* pageNames[] = {"Universe", "Node",      "Paths",  "Log",
                               "Network",  "Plan View", "Fixture"};
    for (size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(book->GetPageText(i), pageNames[i]);
        // The image index equals the page index, so images have to be added to the list in page
        // order.
        EXPECT_EQ(book->GetPageImage(i), static_cast<int>(i));
        EXPECT_EQ(book->GetPage(i)->GetBackgroundColour(), wxColour(150, 150, 150));
    }
    EXPECT_EQ(book->GetSelection(), 0);
    ASSERT_NE(book->GetImageList(), nullptr);
    EXPECT_EQ(book->GetImageList()->GetImageCount(), 7);
    EXPECT_EQ(book->GetImageList()->GetSize(), wxSize(32, 32));
    EXPECT_NE(dynamic_cast<wxScrolledWindow*>(book->GetPage(2)), nullptr) << "Paths scrolls";

    wxWindow* universe = book->GetPage(0);
    EXPECT_EQ(Choices(Radio(universe, D::ID_UNIVERSE_TYPE)),
              (std::vector<wxString>{"sACN", "Art-Net", "Shownet"}));
    EXPECT_EQ(Radio(universe, D::ID_UNIVERSE_TYPE)->GetLabel(), "Standard Universe Type");
    EXPECT_EQ(Choices(Radio(universe, D::ID_ARTNET_MODE)),
              (std::vector<wxString>{"Art-Net ID in Decimal value (1 = Subnet 0, Universe 0)",
                                     "Art-Net ID in HEX value (1 = Subnet 0, Universe 1)"}));
    EXPECT_EQ(Choices(Radio(universe, D::ID_ENUMERATE_STYLE)),
              (std::vector<wxString>{"Numerical", "Alphabatical"}));
    EXPECT_EQ(Choices(Radio(universe, D::ID_CONTROL_WINDOW)),
              (std::vector<wxString>{"1 Upper Left", "1 Lower Left"}));
    EXPECT_EQ(LabelsOf<wxStaticText>(universe),
              (std::vector<wxString>{"Default Highlight Level (%)",
                                     "Changes only have effect after restarting Korvid"}));
    EXPECT_EQ(LabelsOf<wxStaticBox>(universe), std::vector<wxString>{"Universe Control"});

    wxWindow* node = book->GetPage(1);
    auto* models = FindTyped<wxComboBox>(node);
    ASSERT_NE(models, nullptr);
    EXPECT_EQ(models->GetId(), D::ID_NODE_CHOICE);
    // Valid indices run from 0 to 16. A change in the number of models also moves the limit that
    // the DefaultNodeChoice rows of StoredValuesTest check with 16 and 17.
    EXPECT_EQ(models->GetCount(), 17u);
    EXPECT_EQ(models->GetString(16), "ZYR Cuevault Korvid");
    EXPECT_EQ(Choices(Radio(node, D::ID_RDM_MODE)),
              (std::vector<wxString>{"RDM Disabled", "RDM Enabled, Load properties on Refresh",
                                     "RDM Enabled, Load properties Automatically"}));
    EXPECT_EQ(LabelsOf<wxStaticBox>(node),
              (std::vector<wxString>{"Default Node Choice", "Softpatch Settings", "Password"}));
    // Takes the first text control on the page, so another one created ahead of the password field
    // would be checked in its place.
    auto* password = FindTyped<wxTextCtrl>(node);
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->HasFlag(wxTE_PASSWORD));

    wxWindow* paths = book->GetPage(2);
    EXPECT_EQ(LabelsOf<wxStaticBox>(paths),
              (std::vector<wxString>{"Fixture Library Location",
                                     "Custom Fixture Library Location (Optional)",
                                     "Default Layout Location", "RDM Fixture Profiles",
                                     "Fixture Notes Log", "Fixture Library Server"}));
    // The ids are compared as plain numbers, so renumbering the dialog's ids fails here even
    // though the tests that use the names would still pass.
    std::vector<std::pair<int, wxString>> buttons;
    for (wxButton* button : AllOf<wxButton>(paths))
        buttons.emplace_back(button->GetId(), button->GetLabel());
    EXPECT_EQ(buttons, (std::vector<std::pair<int, wxString>>{{6005, "Browse"},
                                                              {6006, "Browse"},
                                                              {6010, "Browse"},
                                                              {6011, "Save Current"},
                                                              {6013, "Browse"},
                                                              {6008, "Browse"}}));
    EXPECT_EQ(LabelsOf<wxCheckBox>(paths), std::vector<wxString>{"Always use default Layout"});

    wxWindow* log = book->GetPage(3);
    EXPECT_EQ(LabelsOf<wxCheckBox>(log),
              (std::vector<wxString>{"Enable DMX Logging",
                                     "Play sound if Network Items or Universes Fail",
                                     "Do not show DMX Feedback Messages"}));
    EXPECT_EQ(LabelsOf<wxStaticText>(log),
              (std::vector<wxString>{"Minimum Log Time (s) ", "(For 44 Frames per second)",
                                     "History Memory (MB) "}));

    wxWindow* network = book->GetPage(4);
    EXPECT_EQ(Radio(network, D::ID_NETWORK_INTERFACE)->GetLabel(), "Network Interface Options");
    EXPECT_EQ(LabelsOf<wxStaticBox>(network),
              (std::vector<wxString>{"Web Server", "MA Viewer", "PSN Viewer", "Firmware Server"}));
    // Two boxes carry the label "Enable"; only their position in the list tells the one for the
    // web server from the one for PSN.
    EXPECT_EQ(LabelsOf<wxCheckBox>(network),
              (std::vector<wxString>{"Enable", "MA 2 Enable", "MA 3 Enable", "Enable"}));
    EXPECT_EQ(LabelsOf<wxStaticText>(network),
              (std::vector<wxString>{"Web Server Port", "PSN Multicast Address", "PSN Port",
                                     "Changes only have effect after restarting Korvid"}));
    auto* address = dynamic_cast<wxTextCtrl*>(network->FindWindow(D::ID_PSN_ADDRESS));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->GetSize().GetWidth(), 100);

    wxWindow* plan = book->GetPage(5);
    EXPECT_EQ(LabelsOf<wxStaticBox>(plan), (std::vector<wxString>{"Grid Settings", "Plan View"}));
    EXPECT_EQ(LabelsOf<wxStaticText>(plan),
              (std::vector<wxString>{"Grid Color", "Default Grid Spacing", "Background Color"}));
    for (wxBitmapButton* swatch : AllOf<wxBitmapButton>(plan))
        EXPECT_EQ(swatch->GetBitmapLabel().GetSize(), wxSize(32, 32));

    wxWindow* fixture = book->GetPage(6);
    EXPECT_EQ(LabelsOf<wxStaticBox>(fixture),
              (std::vector<wxString>{"Take Over / Release", "Patch Options", "RDM"}));
    EXPECT_EQ(LabelsOf<wxCheckBox>(fixture),
              (std::vector<wxString>{"Always Fade Take Over / Release", "Only allow valid patch",
                                     "Save RDM Matches", "Enable Korvid QR RDM Addressing",
                                     "Enable Korvid QR RDM Notes"}));
    EXPECT_EQ(LabelsOf<wxStaticText>(fixture),
              (std::vector<wxString>{"Default Fade Time (s) ", ""}))
        << "the companion line is empty until the dialog is shown";

    struct Range
    {
        wxWindow* page;
        wxWindowID id;
        int minimum;
        int maximum;
    };
    // These limits produce the corrected values in StoredValuesTest: a web server port of 70000 is
    // written as 64000, a highlight level of 0 as 1 and a fade time of 601 as 600.
    const Range ranges[] = {
        {universe, D::ID_HIGHLIGHT_LEVEL, 1, 100}, {log, D::ID_LOG_TIME, 10, 1000},
        {log, D::ID_HISTORY_MEMORY, 32, 4096},     {network, D::ID_WEB_SERVER_PORT, 1, 64000},
        {network, D::ID_PSN_PORT, 1, 64000},       {plan, D::ID_GRID_SIZE, 10, 1000},
        {fixture, D::ID_FADE_TIME, 0, 600}};
    for (const Range& range : ranges)
    {
        wxSpinCtrl* spin = Spin(range.page, range.id);
        ASSERT_NE(spin, nullptr) << range.id;
        EXPECT_EQ(spin->GetMin(), range.minimum) << range.id;
        EXPECT_EQ(spin->GetMax(), range.maximum) << range.id;
        EXPECT_TRUE(spin->HasFlag(wxSP_ARROW_KEYS));
    }
}

TEST_F(SettingsDialogTest, TheHistoryMemoryRowSitsUnderTheLogTimeNote)
{
    // Positions mean something only after a layout, and the Log page is not the one selected at
    // the start.
    Book()->SetSelection(3);
    wxWindow* log = Book()->GetPage(3);
    log->Layout();
    wxSpinCtrl* spin = Spin(log, D::ID_HISTORY_MEMORY);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetParent()->GetLabel(), "Universe Logging");
    EXPECT_EQ(Dialog().FindWindow(D::ID_HISTORY_MEMORY), spin) << "its id is its own";
    std::map<wxString, wxStaticText*> texts;
    // Window positions are relative to the parent, so the label and the note are taken from the
    // spin control's own parent to make the comparisons below valid.
    for (wxStaticText* text : AllOf<wxStaticText>(spin->GetParent()))
        texts[text->GetLabel()] = text;
    // The map's index operator adds a null entry for an unknown label, so a changed text ends in
    // the assertions below and not in a crash.
    wxStaticText* label = texts["History Memory (MB) "];
    wxStaticText* note = texts["(For 44 Frames per second)"];
    ASSERT_NE(label, nullptr);
    ASSERT_NE(note, nullptr);
    EXPECT_GT(label->GetPosition().y, note->GetPosition().y);
    EXPECT_GT(note->GetPosition().y, Spin(log, D::ID_LOG_TIME)->GetPosition().y);
    EXPECT_GT(spin->GetPosition().x, label->GetPosition().x) << "the spin follows its label";
    // This check and the next one together mean that the two overlap vertically, which allows for
    // different heights: the spin control starts above the label's bottom edge and ends below its
    // top edge.
    EXPECT_LT(spin->GetPosition().y, label->GetRect().GetBottom());
    EXPECT_GT(spin->GetRect().GetBottom(), label->GetPosition().y) << "in the label's row";
}

TEST_F(SettingsDialogTest, WritingTheLogPageSetsTheHistoryMemoryAndItsKey)
{
    // The type matters: 4096 megabytes are 4294967296 bytes, which does not fit into a 32-bit int.
    const size_t megabyte = 1024 * 1024;
    struct Row
    {
        const char* stored; // nullptr: no key
        const char* typed;  // nullptr: the spin is left as shown
        // The budget in bytes after the stored value was read and before the page is written. It
        // is already held to the range, so a stored 5 gives 32 megabytes.
        size_t budgetBefore;
        // In megabytes, the unit of both the global and the key.
        int written;
    };
    // In the third row, for example, a stored 9000 gives a budget of 4096 megabytes as soon as it
    // is read, while the key becomes 4096 only when the page is written. In the last row the typed
    // 4096 leaves the budget at 64 megabytes until then.
    const Row rows[] = {
        {nullptr, "1024", 256 * megabyte, 1024},
        {"5", nullptr, 32 * megabyte, 32},
        {"9000", nullptr, 4096 * megabyte, 4096},
        {"64", "4096", 64 * megabyte, 4096},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << (row.stored ? row.stored : "absent") << ", typed "
                                        << (row.typed ? row.typed : "nothing"));
        ForgetStore();
        if (row.stored)
            Preset({{"HistoryMemory", row.stored}});
        Dialog();
        if (row.typed)
            SetControlText(Dialog(), "HistoryMemory", row.typed);
        EXPECT_EQ(krHistoryMemoryBytes(), row.budgetBefore)
            << "a typed value takes effect only when the page is written";
        EXPECT_EQ(krUniverseHistoryStore::Get().GetBudget(), row.budgetBefore)
            << "the store takes the budget as the page is read";

        Dialog().SaveLogSettings(Store());
        EXPECT_EQ(g_HistoryMemory, row.written);
        EXPECT_EQ(Stored("HistoryMemory"), wxString::Format("%d", row.written));
        EXPECT_EQ(krHistoryMemoryBytes(), static_cast<size_t>(row.written) * megabyte);
        EXPECT_EQ(krUniverseHistoryStore::Get().GetBudget(),
                  static_cast<size_t>(row.written) * megabyte);
        EXPECT_EQ(Stored("GridSize"), "<absent>") << "only the Log page is written";
    }
}

TEST(HistoryMemoryBudgetTest, IsTheSettingHeldToItsRangeInBytes)
{
    const size_t megabyte = 1024 * 1024;
    struct Case
    {
        int setting;
        size_t bytes;
    };
    // The range is 32 to 4096 megabytes with both ends included: 31 gives 32 megabytes, or
    // 33554432 bytes, and 4097 gives 4096. Negative settings matter because a plain conversion to
    // size_t would turn them into an enormous budget.
    const Case cases[] = {
        {256, 256 * megabyte},   {32, 32 * megabyte},      {4096, 4096 * megabyte},
        {31, 32 * megabyte},     {4097, 4096 * megabyte},  {0, 32 * megabyte},
        {-300, 32 * megabyte},   {INT_MIN, 32 * megabyte}, {INT_MAX, 4096 * megabyte},
        {1000, 1000 * megabyte},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setting);
        g_HistoryMemory = c.setting;
        EXPECT_EQ(krHistoryMemoryBytes(), c.bytes);
    }
}

TEST_F(SettingsDialogTest, ItIsShownModelessAndHiddenByItsCloseBox)
{
    Dialog().Show(true);
    krTest::PumpEvents();
    EXPECT_TRUE(Dialog().IsShown());
    EXPECT_FALSE(Dialog().IsModal());
    SetControlText(Dialog(), "GridSize", "90");
    EXPECT_EQ(g_PlanGridSize, 50);
    Close();
    EXPECT_FALSE(Dialog().IsShown());
    EXPECT_EQ(g_PlanGridSize, 90);
    EXPECT_EQ(Stored("GridSize"), "90");
    // Closing with an edited field must not raise a modal question; the edit is simply taken over.
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
}

TEST_F(SettingsDialogTest, ShowingAndHidingRefreshTheFieldsOthersChangeAndWriteThePaths)
{
    Dialog();
    for (bool show : {true, false})
    {
        SCOPED_TRACE(show ? "shown" : "hidden");
        // Gives each pass its own values, so that text left in a field by the showing cannot
        // satisfy the check after the hiding.
        const wxString suffix = show ? "1" : "2";
        // These assignments play the part of other code that changes the globals while the dialog
        // exists. Here values go from the globals to the fields, the opposite of what Close()
        // does.
        g_Password = "from-command-" + suffix;
        g_LibraryLocation = "/elsewhere/fixture" + suffix + ".txt";
        g_CustomLibraryLocation = "/elsewhere/custom" + suffix + ".txt";
        g_RdmFixtureProfilePath = "/elsewhere/profiles" + suffix + ".rkl";
        Dialog().Show(show);
        EXPECT_EQ(ControlText(Dialog(), "Password"), g_Password);
        for (const char* key : {"FixtureLibraryLocation", "CustomFixtureLibraryLocation",
                                "RdmFixtureProfilesLocation"})
        {
            EXPECT_EQ(ControlText(Dialog(), key), GlobalText(key)) << key;
            EXPECT_EQ(Stored(key), GlobalText(key)) << key;
        }
        EXPECT_EQ(Stored("LogTime"), "<absent>") << "only the paths are written";
    }

    g_CustomLibraryLocation = "/library/updated.txt";
    // Does the same for the paths at once, without the dialog being shown or hidden.
    Dialog().UpdatePath();
    EXPECT_EQ(ControlText(Dialog(), "CustomFixtureLibraryLocation"), "/library/updated.txt");
    EXPECT_EQ(Stored("CustomFixtureLibraryLocation"), "/library/updated.txt");
}

TEST_F(SettingsDialogTest, BrowsingSetsTheFieldAndForLibrariesAndNotesTheGlobalAtOnce)
{
    struct Case
    {
        wxWindowID button;
        const char* key;
        wxString message;
        wxString wildcard;
        long style;
        // True where the choice takes effect with the click; the other paths reach their global
        // only when the dialog closes.
        bool globalAtOnce;
        // Library loads expected from one successful choice; a cancelled one must cause none.
        int reloads;
    };
    const long open = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const Case cases[] = {
        {D::ID_BROWSE_FIXTURE_LIBRARY, "FixtureLibraryLocation", "Select a fixture.txt file",
         "fixture.txt (fixture.txt)|*.txt", open, true, 1},
        {D::ID_BROWSE_CUSTOM_LIBRARY, "CustomFixtureLibraryLocation", "Select a .txt file",
         "* (*.txt)|*.txt", open, true, 1},
        {D::ID_BROWSE_DEFAULT_LAYOUT, "DefaultLayoutLocation", "Select file",
         "Default layout (*.krl)|*.krl", open, false, 0},
        {D::ID_RDM_PROFILES, "RdmFixtureProfilesLocation", "Select file",
         "RDM Fixture Profiles (*.rkl)|*.rkl", open, false, 0},
        {D::ID_FIXTURE_NOTE_LOG, "FixtureNoteLogLocation",
         "Select the location for the Fixture Note Log file", "", 0, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        ForgetStore();
        // Counts from zero for each row, so the number checked below belongs to this row's clicks
        // alone.
        m_services.reloads = 0;
        Dialog();
        const wxString before = GlobalText(c.key);

        Click(c.button); // cancelled: no answer queued
        EXPECT_EQ(ControlText(Dialog(), c.key), before);
        EXPECT_EQ(GlobalText(c.key), before);

        const wxString chosen = m_home.File("chosen");
        // A queued path answers the next click. With an empty queue the chooser counts as
        // cancelled, so the path may be queued only after the first click.
        m_chooser->paths.push_back(chosen);
        Click(c.button);
        EXPECT_EQ(ControlText(Dialog(), c.key), chosen);
        EXPECT_EQ(GlobalText(c.key), c.globalAtOnce ? chosen : before);
        EXPECT_EQ(m_services.reloads, c.reloads);
        EXPECT_EQ(Stored(c.key), "<absent>") << "the store waits for the paths to be written";

        // The cancelled click is recorded as well, so the successful one is the second call, at
        // index 1.
        ASSERT_EQ(m_chooser->calls.size(), 2u);
        EXPECT_EQ(m_chooser->calls[1].message, c.message);
        EXPECT_EQ(m_chooser->calls[1].wildcard, c.wildcard);
        EXPECT_EQ(m_chooser->calls[1].style, c.style);

        Close();
        EXPECT_EQ(Stored(c.key), chosen);
        EXPECT_EQ(GlobalText(c.key), chosen);
    }
}

// A typed library path used to change only the location: the library was not reloaded, so its
// types and parameter groups stayed missing until the next start.
TEST_F(SettingsDialogTest, ATypedLibraryPathTakesEffectAndReloadsTheLibraryWhenTheDialogCloses)
{
    const wxString folder = m_home.File("Typed");
    ASSERT_TRUE(wxMkdir(folder));
    struct Case
    {
        const char* key;
        // None of the typed files is created. A missing file is replaced by the default only when
        // the path is read from the store, as the gone.txt rows of StoredValuesTest show; a typed
        // path is kept as it is.
        wxString typed;
        wxString library; // afterwards
        wxString custom;
        // Whether this close must load the library again. The test adds these up, because the
        // counter in m_services runs on over all rows.
        bool reloads;
    };
    // The order of the rows matters, since one dialog serves them all: the custom path typed in
    // the second row is still expected in the third and fourth, and the fourth is no change only
    // because the third has already set the same file.
    const Case cases[] = {
        {"FixtureLibraryLocation", "/typed/fixture.txt", "/typed/fixture.txt", "", true},
        {"CustomFixtureLibraryLocation", "/typed/custom.txt", "/typed/fixture.txt",
         "/typed/custom.txt", true},
        // A folder stands for the library file in it; the same file again is no change.
        {"FixtureLibraryLocation", folder, folder + "/fixture.txt", "/typed/custom.txt", true},
        {"FixtureLibraryLocation", folder + "/", folder + "/fixture.txt", "/typed/custom.txt",
         false},
    };
    Dialog();
    int reloads = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        SetControlText(Dialog(), c.key, c.typed);
        EXPECT_EQ(m_services.reloads, reloads) << "not before the dialog closes";
        Close();
        EXPECT_EQ(g_LibraryLocation, c.library);
        EXPECT_EQ(g_CustomLibraryLocation, c.custom);
        EXPECT_EQ(ControlText(Dialog(), "FixtureLibraryLocation"), c.library);
        EXPECT_EQ(Stored("FixtureLibraryLocation"), c.library);
        reloads += c.reloads ? 1 : 0;
        EXPECT_EQ(m_services.reloads, reloads);
        EXPECT_EQ(m_services.reloadedLibrary, c.library) << "reloaded from the new path";
        // Shown and closed again without an edit: no reload.
        Dialog().Show(true);
        Close();
        EXPECT_EQ(m_services.reloads, reloads);
    }
}

// Destroyed at the end of a run with a path typed, the dialog writes it but loads nothing.
TEST_F(SettingsDialogTest, ATypedLibraryPathIsNotLoadedWhenTheDialogIsDeleted)
{
    SetControlText(Dialog(), "FixtureLibraryLocation", "/typed/fixture.txt");
    auto* dialog = &Dialog();
    dialog->Close(false);
    delete dialog;
    // Makes the fixture let go of the dialog that was just deleted, so that it is not used again
    // at tear-down.
    ForgetDialog();
    // Gives a reload that closing may have queued the chance to run; otherwise the count of zero
    // could be a mere matter of timing.
    krTest::PumpEvents();
    EXPECT_EQ(m_services.reloads, 0);
    EXPECT_EQ(Stored("FixtureLibraryLocation"), "/typed/fixture.txt");
}

TEST_F(SettingsDialogTest, SaveCurrentWritesTheLayoutAsTheDefaultLayoutFile)
{
    Dialog();
    SetControlText(Dialog(), "UseDefaultLayout", "0");
    struct Case
    {
        wxString chosen;
        wxString saved;
    };
    // The extension is recognised in lower case only: "Stage" becomes "Stage.krl", "Stage.KRL"
    // gets a second extension and becomes "Stage.KRL.krl", and "Tour.krl" stays as it is.
    const Case cases[] = {{m_home.File("Stage"), m_home.File("Stage.krl")},
                          {m_home.File("Stage.KRL"), m_home.File("Stage.KRL.krl")},
                          {m_home.File("Tour.krl"), m_home.File("Tour.krl")}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        m_chooser->paths.push_back(c.chosen);
        Click(D::ID_SAVE_CURRENT_LAYOUT);
        EXPECT_EQ(ControlText(Dialog(), "DefaultLayoutLocation"), c.saved);
        wxXmlDocument layout;
        ASSERT_TRUE(layout.Load(c.saved));
        EXPECT_EQ(layout.GetRoot()->GetName(), "Korvid");
        EXPECT_EQ(layout.GetRoot()->GetAttribute("version"), "4.0");
        // GetChildren gives the first child and GetNext its sibling, so the checks below demand
        // that CurrentLayout is the only node under the root.
        wxXmlNode* current = layout.GetRoot()->GetChildren();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->GetName(), "CurrentLayout");
        EXPECT_EQ(current->GetNext(), nullptr);
        ASSERT_NE(current->GetChildren(), nullptr);
        EXPECT_EQ(current->GetChildren()->GetAttribute("name"), "Log");
        EXPECT_TRUE(ReadFile(c.saved).Contains("\n  <CurrentLayout>")) << "indented by 2";
    }
    // Refers to an element of the list of calls, so it must not be used after the next click:
    // recording another call can move the elements.
    const ScriptedChooser::Call& call = m_chooser->calls.back();
    EXPECT_EQ(call.message, "Save current Layout");
    EXPECT_EQ(call.wildcard, "Default layout (*.krl)|*.krl");
    EXPECT_EQ(call.style, wxFD_SAVE) << "no overwrite question";
    EXPECT_EQ(ControlText(Dialog(), "UseDefaultLayout"), "0") << "the box is left alone";
    EXPECT_EQ(g_DefaultLayout, "") << "stored when the paths are written";

    Click(D::ID_SAVE_CURRENT_LAYOUT); // cancelled
    EXPECT_EQ(ControlText(Dialog(), "DefaultLayoutLocation"), m_home.File("Tour.krl"));
    Close();
    EXPECT_EQ(Stored("DefaultLayoutLocation"), m_home.File("Tour.krl"));
}

TEST_F(SettingsDialogTest, SwatchesTakeChosenAndDefaultColours)
{
    Preset({{"GridColour", "(10,20,30)"}, {"BackgroundColour440", "(40,50,60)"}});
    Dialog();
    // One colour is queued for two clicks, so the second one is cancelled. The presets still
    // record both, each with the colour its swatch had.
    m_chooser->colours.push_back(wxColour(200, 100, 0));
    Click(D::ID_GRID_COLOUR);
    Click(D::ID_BACKGROUND_COLOUR); // cancelled
    EXPECT_EQ(m_chooser->presets,
              (std::vector<wxColour>{wxColour(10, 20, 30), wxColour(40, 50, 60)}));
    EXPECT_EQ(ControlText(Dialog(), "GridColour"), "(200,100,0)");
    EXPECT_EQ(ControlText(Dialog(), "BackgroundColour440"), "(40,50,60)");
    EXPECT_EQ(g_PlanGridColor, "(10,20,30)") << "colours are taken when the dialog closes";
    Close();
    EXPECT_EQ(Stored("GridColour"), "(200,100,0)");
    EXPECT_EQ(Stored("BackgroundColour440"), "(40,50,60)");

    // No colour is queued for these two clicks. The defaults appear all the same, so the buttons
    // set them without asking the chooser; a cancelled choice would have kept (200,100,0).
    Click(D::ID_GRID_COLOUR_DEFAULT);
    Click(D::ID_BACKGROUND_COLOUR_DEFAULT);
    Close();
    EXPECT_EQ(Stored("GridColour"), "(150,150,150)");
    EXPECT_EQ(Stored("BackgroundColour440"), "(0,0,0)");
    EXPECT_EQ(g_PlanBackgroundColor, "(0,0,0)");
}

TEST_F(SettingsDialogTest, RdmDisabledIsSentToTheNetworkItemsAtEveryClose)
{
    gxObjectWithProperties first;
    gxObjectWithProperties second;
    krSingleTypeList items("Network Item", nullptr);
    items.AddObject(&first);
    items.AddObject(&second);
    g_NetworkItemList = &items;

    Dialog();
    Close();
    EXPECT_TRUE(m_services.rdmDisabled.empty()) << "RDM is enabled by default";

    SetControlText(Dialog(), "RdmMode2", "0");
    // Two closes without an edit in between give two rounds, each in list order. The items are
    // told whenever the dialog closes with RDM disabled, not only when the mode changes.
    Close();
    Close();
    EXPECT_EQ(m_services.rdmDisabled,
              (std::vector<gxObjectWithProperties*>{&first, &second, &first, &second}));
    g_NetworkItemList = nullptr;
}

TEST_F(SettingsDialogTest, TheCompanionLineChangesOnlyWhenShownOrHidden)
{
    Dialog();
    m_services.companion = Ip("192.168.1.5");
    Dialog().Show(true);
    // Fetches the text anew on each call and takes the last static text of the Fixture page, so
    // the companion line has to remain the last one created there.
    auto status = [&] { return LabelsOf<wxStaticText>(Book()->GetPage(6)).back(); };
    EXPECT_EQ(status(), "Connected Korvid Q!K Application: 192.168.1.5");
    // Zero means that no companion is connected. The line keeps the old address until the dialog
    // is hidden.
    m_services.companion = 0;
    EXPECT_EQ(status(), "Connected Korvid Q!K Application: 192.168.1.5");
    Close();
    EXPECT_EQ(status(), "Korvid Q!K not connected");
}

TEST_F(SettingsDialogTest, TheNetworkPageChoosesTheInterfacesForTheBroadcastList)
{
    interfaces = kBridge;
    Dialog();
    wxRadioBox* choice = Radio(Book()->GetPage(4), D::ID_NETWORK_INTERFACE);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(Choices(choice),
              (std::vector<wxString>{"Use all network interfaces",
                                     "br0 (IP: 10.99.0.1, Broadcast Addr.: 10.99.0.255)"}));
    // All interfaces means the broadcast address of each interface, here just br0's, followed by
    // two general ones that are there even without an interface.
    EXPECT_EQ(g_BroadcastAddress.Get(),
              Strings({"10.99.0.255", "2.255.255.255", "255.255.255.255"}));
    EXPECT_FALSE(Dialog().RefreshNetworkSettings()) << "nothing changed";

    SetControlText(Dialog(), "NetworkInterface", "1");
    EXPECT_TRUE(Dialog().RefreshNetworkSettings());
    EXPECT_EQ(g_BroadcastAddress.Get(), Strings({"10.99.0.255"}));
    Close();
    EXPECT_EQ(Stored("NetworkInterface"), "br0");

    interfaces.clear();
    EXPECT_TRUE(Dialog().RefreshNetworkSettings()) << "the interface went away";
    // The chosen br0 no longer exists, so the list falls back to the two general addresses instead
    // of becoming empty.
    EXPECT_EQ(g_BroadcastAddress.Get(), Strings({"2.255.255.255", "255.255.255.255"}));
    Dialog().Show(true);
    // Looked up again because showing the dialog rebuilds the choice from the current interfaces,
    // and the earlier pointer may no longer be valid.
    choice = Radio(Book()->GetPage(4), D::ID_NETWORK_INTERFACE);
    EXPECT_EQ(Choices(choice), std::vector<wxString>{"Use all network interfaces"});
    EXPECT_EQ(choice->GetSelection(), 0);
}

// Showing or closing the dialog rebuilt the interface list (and closing the broadcast list)
// and so took a change away from the main window's next refresh, which then neither redrew
// the network items nor joined the sACN groups again.
TEST_F(SettingsDialogTest, AChangeFoundWhileTheDialogIsShownOrClosedStillReachesTheRefresh)
{
    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        // The broadcast address stays the same.
        {"another address in the same subnet",
         [this] {
             interfaces = {{"br0", Ip("10.99.0.7"), Ip("255.255.255.0")}};
         }},
        {"a second interface",
         [this] {
             interfaces.push_back({"br1", Ip("10.98.0.1"), 0});
         }},
        {"the interface chosen", [this] { SetControlText(Dialog(), "NetworkInterface", "1"); }},
    };
    struct Rebuild
    {
        const char* what;
        std::function<void()> run;
    };
    const Rebuild rebuilds[] = {
        {"shown", [this] { Dialog().Show(true); }},
        {"closed", [this] { Close(); }},
        {"shown and closed",
         [this] {
             Dialog().Show(true);
             Close();
         }},
    };
    // Combines each change with each way of rebuilding the list, which makes nine runs, each with
    // a store and dialog of its own.
    for (const Change& change : changes)
    {
        for (const Rebuild& rebuild : rebuilds)
        {
            SCOPED_TRACE(std::string(change.what) + ", then the dialog " + rebuild.what);
            ForgetStore();
            // Undoes the previous run's change. It has to happen before the dialog is created, or
            // that change would be part of the starting point.
            interfaces = kBridge;
            Dialog();
            // Confirms that nothing is waiting to be reported, so the true result below can come
            // only from the change made in between.
            ASSERT_FALSE(Dialog().RefreshNetworkSettings());
            change.make();
            rebuild.run();
            EXPECT_TRUE(Dialog().RefreshNetworkSettings());
            EXPECT_FALSE(Dialog().RefreshNetworkSettings()) << "reported once";
        }
    }
}

TEST_F(SettingsDialogTest, AFirstStartCopiesTheDeliveredLibraryIntoTheDocumentsFolder)
{
    ASSERT_TRUE(wxMkdir(m_resources.File("Fixture Library")));
    WriteFile(m_resources.File("Fixture Library/fixture.txt"), "delivered");
    // A name with a leading dot is easily skipped when a folder is listed; the copy has to include
    // it.
    WriteFile(m_resources.File("Fixture Library/.index"), "hidden");
    // Creating the dialog makes the copy, so the delivered files have to be in the resources
    // folder by now.
    Dialog();
    EXPECT_EQ(g_LibraryLocation, DefaultLibrary());
    EXPECT_EQ(ReadFile(DefaultLibrary()), "delivered");
    EXPECT_EQ(ReadFile(m_home.Path() + "/Korvid Files/Fixture Library/.index"), "hidden");
    EXPECT_EQ(ControlText(Dialog(), "FixtureLibraryLocation"), DefaultLibrary());
}

TEST_F(SettingsDialogTest, ThePasswordReachesTheSecretStoreThroughTheDialog)
{
    // Has to be there before the dialog is created, which is when the password is read into the
    // global.
    m_secrets->secrets["Password"] = "kept-pw";
    Dialog();
    EXPECT_EQ(g_Password, "kept-pw");
    EXPECT_EQ(ControlText(Dialog(), "Password"), "kept-pw");
    SetControlText(Dialog(), "Password", "new-pw");
    Close();
    EXPECT_EQ(m_secrets->secrets["Password"], "new-pw");
    // The file holds paths under a temporary folder of a random name: look for the secrets
    // whole.
    EXPECT_FALSE(FileText().Contains("new-pw"));
    EXPECT_FALSE(FileText().Contains("kept-pw"));
    EXPECT_TRUE(m_logLines.empty());
}

TEST_F(SettingsDialogTest, WithoutASecretServiceTheLogSaysSoOnceAndNeverShowsThePassword)
{
    m_secrets->available = false;
    Dialog();
    SetControlText(Dialog(), "Password", "session-pw");
    Close();
    // A second showing and closing gives the dialog another occasion to complain; the single log
    // line expected below shows that it does not.
    Dialog().Show(true);
    Close();
    EXPECT_EQ(g_Password, "session-pw");
    ASSERT_EQ(m_logLines.size(), 1u);
    EXPECT_FALSE(m_logLines[0].Contains("session-pw"));
    EXPECT_FALSE(FileText().Contains("session-pw"));
    // Ends the session. Only the global held the password, so the dialog created next has nowhere
    // to read it from and starts with an empty one.
    ShutDown();
    Dialog();
    EXPECT_EQ(g_Password, "") << "a new session starts without it";
}

TEST_F(SettingsDialogTest, ItCanBeCreatedByClassNameWithoutPages)
{
    // Uses the run-time class information of wxWidgets, which calls the default constructor: the
    // dialog gets neither a parent nor a store.
    wxObject* object = wxCreateDynamicObject("krSettingsDialog");
    ASSERT_NE(object, nullptr);
    auto* dialog = dynamic_cast<krSettingsDialog*>(object);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsKindOf(wxCLASSINFO(krBaseDialog)));
    // This call and the two after it have no pages or store to work on. They must return without a
    // crash, report no change and create no settings file.
    EXPECT_FALSE(dialog->RefreshNetworkSettings());
    dialog->UpdatePath();
    dialog->UpdateKorvidQikStatus();
    EXPECT_FALSE(wxFileExists(krSettingsStore::GetFilePath()));
    // This dialog was made outside the fixture, so the test owns it and has to delete it.
    delete dialog;
}
} // namespace
