/*
 * Lets the settings tests compare, by setting key, the three places a value lives in: the control
 * in the dialog, the global variable and the settings file. All three are read as text through the
 * StoredText overloads, so equal values give equal strings. The fixture points the environment at
 * a temporary home before anything else, and then creates the store and the dialog on first use,
 * so a test can prepare the file before either exists. ShutDown takes them down again, the dialog
 * before the store it points to.
 */
#include "SettingsTestSupport.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <variant>

namespace settingsTest
{
using krTest::ScopedEnv;

// Of these three overloads a plain char pointer would select the bool one and give "1", so pass
// text as a wxString.
wxString StoredText(int value)
{
    return wxString::Format("%d", value);
}

wxString StoredText(bool value)
{
    return value ? "1" : "0";
}

wxString StoredText(const wxString& value)
{
    return value;
}

namespace
{
// Searches depth first in creation order: a child is tested before its own descendants, and the
// root itself is not tested. The first match wins; without one the result is null. Callers name T
// explicitly, because it cannot be deduced from a lambda.
template <class T>
T* FindTyped(wxWindow* root, const std::function<bool(T*)>& matches)
{
    for (wxWindow* child : root->GetChildren())
    {
        if (auto* typed = dynamic_cast<T*>(child); typed && matches(typed))
            return typed;
        if (T* found = FindTyped<T>(child, matches))
            return found;
    }
    return nullptr;
}

// The class must match as well as the id, so a control that changes its class is no longer found
// and its finder has to change too.
template <class T>
T* ById(wxWindow* root, wxWindowID id)
{
    return FindTyped<T>(root, [id](T* window) { return window->GetId() == id; });
}

// The whole label must match, case included, so rewording a check box in the dialog means changing
// its finder as well.
wxCheckBox* CheckByLabel(wxWindow* root, const wxString& label)
{
    return FindTyped<wxCheckBox>(root,
                                 [&](wxCheckBox* check) { return check->GetLabel() == label; });
}

// The text field in the boxed group of that title.
wxTextCtrl* FieldInBox(wxWindow* root, const wxString& title)
{
    wxStaticBox* box =
        FindTyped<wxStaticBox>(root, [&](wxStaticBox* b) { return b->GetLabel() == title; });
    // Finds the field only if it is a descendant of the static box, not a sibling laid out inside
    // it. With several fields the first one is taken. A missing box gives null, which ControlOf
    // reports.
    return box ? FindTyped<wxTextCtrl>(box, [](wxTextCtrl*) { return true; }) : nullptr;
}

using D = krSettingsDialog;
} // namespace

// Looks the key up in a table of finders and runs the one found on the dialog. An unknown key or a
// missing control fails the test without stopping it and gives null, which ControlText and
// SetControlText accept.
wxWindow* ControlOf(krSettingsDialog& dialog, const wxString& key)
{
    // Controls are found by id, by label or by the title of their box. A setting added to the
    // dialog needs an entry here before its key can be used.
    const std::map<wxString, std::function<wxWindow*(wxWindow*)>> finders = {
        {"DefaultUniverseType",
         [](wxWindow* w) { return ById<wxRadioBox>(w, D::ID_UNIVERSE_TYPE); }},
        {"ArtNetHex", [](wxWindow* w) { return ById<wxRadioBox>(w, D::ID_ARTNET_MODE); }},
        {"UniverseControlWindow",
         [](wxWindow* w) { return ById<wxRadioBox>(w, D::ID_CONTROL_WINDOW); }},
        {"UniverseEnumerateStyle",
         [](wxWindow* w) { return ById<wxRadioBox>(w, D::ID_ENUMERATE_STYLE); }},
        {"Default Highlight Level",
         [](wxWindow* w) { return ById<wxSpinCtrl>(w, D::ID_HIGHLIGHT_LEVEL); }},
        {"DefaultNodeChoice", [](wxWindow* w) { return ById<wxComboBox>(w, D::ID_NODE_CHOICE); }},
        {"SoftpatchGeneration",
         [](wxWindow* w) { return CheckByLabel(w, "Use Softpatch Generation 3 (2.xx firmware)"); }},
        {"RdmMode2", [](wxWindow* w) { return ById<wxRadioBox>(w, D::ID_RDM_MODE); }},
        {"Password", [](wxWindow* w) { return FieldInBox(w, "Password"); }},
        {"FixtureLibraryLocation",
         [](wxWindow* w) { return FieldInBox(w, "Fixture Library Location"); }},
        {"CustomFixtureLibraryLocation",
         [](wxWindow* w) { return FieldInBox(w, "Custom Fixture Library Location (Optional)"); }},
        {"DefaultLayoutLocation",
         [](wxWindow* w) { return FieldInBox(w, "Default Layout Location"); }},
        {"UseDefaultLayout",
         [](wxWindow* w) { return ById<wxCheckBox>(w, D::ID_USE_DEFAULT_LAYOUT); }},
        {"RdmFixtureProfilesLocation",
         [](wxWindow* w) { return ById<wxTextCtrl>(w, D::ID_RDM_PROFILES); }},
        {"FixtureNoteLogLocation",
         [](wxWindow* w) { return ById<wxTextCtrl>(w, D::ID_FIXTURE_NOTE_LOG); }},
        {"FixtureLibraryServer",
         [](wxWindow* w) { return FieldInBox(w, "Fixture Library Server"); }},
        {"LogEnable", [](wxWindow* w) { return CheckByLabel(w, "Enable DMX Logging"); }},
        {"LogTime", [](wxWindow* w) { return ById<wxSpinCtrl>(w, D::ID_LOG_TIME); }},
        {"HistoryMemory", [](wxWindow* w) { return ById<wxSpinCtrl>(w, D::ID_HISTORY_MEMORY); }},
        {"UseLogSound",
         [](wxWindow* w) {
             return CheckByLabel(w, "Play sound if Network Items or Universes Fail");
         }},
        {"IgnoreFeedbackMessages",
         [](wxWindow* w) { return CheckByLabel(w, "Do not show DMX Feedback Messages"); }},
        {"NetworkInterface",
         [](wxWindow* w) { return ById<wxRadioBox>(w, D::ID_NETWORK_INTERFACE); }},
        {"EnableWebServer",
         [](wxWindow* w) { return ById<wxCheckBox>(w, D::ID_WEB_SERVER_ENABLE); }},
        {"DefaultWebServerPort",
         [](wxWindow* w) { return ById<wxSpinCtrl>(w, D::ID_WEB_SERVER_PORT); }},
        {"EnableMA2Net", [](wxWindow* w) { return ById<wxCheckBox>(w, D::ID_MA2_ENABLE); }},
        {"EnableMA3Net", [](wxWindow* w) { return ById<wxCheckBox>(w, D::ID_MA3_ENABLE); }},
        {"EnablePSN", [](wxWindow* w) { return ById<wxCheckBox>(w, D::ID_PSN_ENABLE); }},
        {"PSNIpAddress", [](wxWindow* w) { return ById<wxTextCtrl>(w, D::ID_PSN_ADDRESS); }},
        {"PSNPort", [](wxWindow* w) { return ById<wxSpinCtrl>(w, D::ID_PSN_PORT); }},
        {"FirmwareServer", [](wxWindow* w) { return FieldInBox(w, "Firmware Server"); }},
        {"GridColour", [](wxWindow* w) { return ById<wxBitmapButton>(w, D::ID_GRID_COLOUR); }},
        {"GridSize", [](wxWindow* w) { return ById<wxSpinCtrl>(w, D::ID_GRID_SIZE); }},
        {"BackgroundColour440",
         [](wxWindow* w) { return ById<wxBitmapButton>(w, D::ID_BACKGROUND_COLOUR); }},
        {"AlwaysFade", [](wxWindow* w) { return ById<wxCheckBox>(w, D::ID_ALWAYS_FADE); }},
        {"ControlFadeTime", [](wxWindow* w) { return ById<wxSpinCtrl>(w, D::ID_FADE_TIME); }},
        {"OnlyAllowValidPatch",
         [](wxWindow* w) { return ById<wxCheckBox>(w, D::ID_ONLY_VALID_PATCH); }},
        {"SaveRDMMatch", [](wxWindow* w) { return CheckByLabel(w, "Save RDM Matches"); }},
        {"UseQRRDMAddress",
         [](wxWindow* w) { return CheckByLabel(w, "Enable Korvid QR RDM Addressing"); }},
        {"UseQRRDMNotes",
         [](wxWindow* w) { return CheckByLabel(w, "Enable Korvid QR RDM Notes"); }},
    };
    const auto finder = finders.find(key);
    EXPECT_NE(finder, finders.end()) << "no control for " << key;
    if (finder == finders.end())
        return nullptr;
    wxWindow* control = finder->second(&dialog);
    EXPECT_NE(control, nullptr) << "the control of " << key << " is missing";
    return control;
}

namespace
{
// Reads only the top left pixel, so it relies on the swatch being filled with a single colour.
wxColour SwatchColour(wxBitmapButton* swatch)
{
    const wxImage image = swatch->GetBitmapLabel().ConvertToImage();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

wxString ColourText(const wxColour& colour)
{
    return wxString::Format("(%d,%d,%d)", colour.Red(), colour.Green(), colour.Blue());
}

// Reads the form ColourText writes, such as "(10,20,30)". For "(10,20)" only two numbers are read:
// the test fails, and the colour returned has blue 0.
wxColour ParseColour(const wxString& text)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    EXPECT_EQ(sscanf(text.utf8_str(), "(%d,%d,%d)", &red, &green, &blue), 3) << text;
    return wxColour(red, green, blue);
}

// Opens the file afresh on each call, so callers see what is on disk now and not what a store
// holds in memory. Only the local file is used, and expansion is off so that a value with a dollar
// sign comes back as written.
std::unique_ptr<wxFileConfig> OpenFile()
{
    wxLogNull quiet;
    auto file = std::make_unique<wxFileConfig>("Rozivod4", wxString(),
                                               krSettingsStore::GetFilePath(), wxString(),
                                               wxCONFIG_USE_LOCAL_FILE);
    file->SetExpandEnvVars(false);
    return file;
}
} // namespace

wxString GlobalText(const wxString& key)
{
    const krSetting* setting = krFindSetting(key);
    EXPECT_NE(setting, nullptr) << "no global for " << key;
    if (!setting)
        return wxString();
    // The variant holds a pointer to the global, and its type picks the StoredText overload: a
    // true bool gives "1", the int 5 gives "5".
    return std::visit([](const auto* global) { return StoredText(*global); }, setting->global);
}

wxString ControlText(krSettingsDialog& dialog, const wxString& key)
{
    // For a null control all the casts below fail, and the last line answers with a text that no
    // control gives.
    wxWindow* control = ControlOf(dialog, key);
    if (auto* radio = dynamic_cast<wxRadioBox*>(control))
        return StoredText(radio->GetSelection());
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(control))
        return StoredText(spin->GetValue());
    if (auto* check = dynamic_cast<wxCheckBox*>(control))
        return StoredText(check->GetValue());
    if (auto* combo = dynamic_cast<wxComboBox*>(control))
        return StoredText(combo->GetSelection());
    if (auto* field = dynamic_cast<wxTextCtrl*>(control))
        return field->GetValue();
    if (auto* swatch = dynamic_cast<wxBitmapButton*>(control))
        return ColourText(SwatchColour(swatch));
    return "<no control>";
}

void SetControlText(krSettingsDialog& dialog, const wxString& key, const wxString& text)
{
    wxWindow* control = ControlOf(dialog, key);
    long number = 0;
    // The result is not checked, because paths and colours come through here too. The number is
    // used only for radio boxes, spin controls, check boxes and combo boxes.
    text.ToLong(&number);
    if (auto* radio = dynamic_cast<wxRadioBox*>(control))
    {
        // As a click does: the interface choice follows the group's own event.
        radio->SetSelection(number);
        // SetSelection sends no event by itself, so the dialog's handlers would not run without
        // this one. The other controls are changed silently, ChangeValue included, so whatever
        // depends on them must read them later.
        wxCommandEvent click(wxEVT_RADIOBOX, radio->GetId());
        click.SetInt(number);
        click.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(click);
    }
    else if (auto* spin = dynamic_cast<wxSpinCtrl*>(control))
        spin->SetValue(number);
    else if (auto* check = dynamic_cast<wxCheckBox*>(control))
        check->SetValue(number != 0);
    else if (auto* combo = dynamic_cast<wxComboBox*>(control))
        combo->SetSelection(number);
    else if (auto* field = dynamic_cast<wxTextCtrl*>(control))
        field->ChangeValue(text);
    else if (auto* swatch = dynamic_cast<wxBitmapButton*>(control))
    {
        wxImage image(32, 32);
        const wxColour colour = ParseColour(text);
        // Fills the whole image, so that the one pixel SwatchColour reads gives this colour back.
        image.SetRGB(wxRect(0, 0, 32, 32), colour.Red(), colour.Green(), colour.Blue());
        swatch->SetBitmapLabel(wxBitmap(image));
    }
}

// Replaces the old content. The file is closed when the function returns, so it can be read right
// after.
void WriteFile(const wxString& path, const wxString& text)
{
    wxFFile file(path, "w");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(text);
}

// A missing file gives an empty text, the same as an empty file. Checking first avoids the error
// wxWidgets logs on opening a file that is not there.
wxString ReadFile(const wxString& path)
{
    wxString text;
    if (wxFileExists(path))
        wxFFile(path).ReadAll(&text);
    return text;
}

namespace
{
// Sets a global to a value that is no setting's default.
struct Scramble
{
    // Needed for the bool case: a bool has no value that is foreign to all settings, so it must be
    // the opposite of this setting's own default.
    const krSetting& setting;

    void operator()(int* global) const { *global = -7; }
    // A default of true gives false. std::get throws if the default is not a bool, so a setting's
    // global and fallback must be of the same type.
    void operator()(bool* global) const { *global = !std::get<bool>(setting.fallback); }
    void operator()(wxString* global) const { *global = "scrambled"; }
};
} // namespace

// Run before loading, this lets a test tell a global that was loaded from one that was merely left
// at its default.
void ScrambleGlobals()
{
    for (const krSetting& setting : krSettingsTable())
        std::visit(Scramble{setting}, setting.global);
}

void SettingsTest::SetUp()
{
    // With an empty path the settings would end up under "/config", so the test stops before
    // touching the environment.
    ASSERT_FALSE(m_home.Path().empty());
    // Names a socket that nothing here creates, so a connection to the session bus fails instead
    // of reaching the user's own.
    const wxString noBus = "unix:path=" + m_home.Path() + "/no-session-bus";
    const wxString config = m_home.Path() + "/config";
    m_env.push_back(std::make_unique<ScopedEnv>("HOME", m_home.Path().utf8_str()));
    m_env.push_back(std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", config.utf8_str()));
    m_env.push_back(std::make_unique<ScopedEnv>("KORVID_RESOURCES", m_resources.Path().utf8_str()));
    m_env.push_back(std::make_unique<ScopedEnv>("DBUS_SESSION_BUS_ADDRESS", noBus.utf8_str()));
    // The observer captures this fixture, so TearDown must remove it. That happens after ShutDown,
    // so lines logged while the dialog goes away are still collected.
    krSetLogObserver([this](const wxString& text, gxObjectWithProperties*, bool) {
        m_logLines.push_back(text);
    });
    g_SettingsServices = &m_services;
    // These are shared by the whole process. They are cleared here and in TearDown, so no test
    // starts with values left by another.
    g_BroadcastAddress.Clear();
    krNetworkInterfaces::Clear();
}

void SettingsTest::TearDown()
{
    ShutDown();
    krSetLogObserver({});
    g_BroadcastAddress.Clear();
    krNetworkInterfaces::Clear();
    // Removes the entries last first, an order that clear() does not promise, so that settings of
    // the same variable unwind correctly.
    while (!m_env.empty())
        m_env.pop_back();
}

// Created on first use, so that Preset can write the file beforehand. After ShutDown the next call
// makes a new store over the same m_secrets, as a restart of the program would.
krSettingsStore& SettingsTest::Store()
{
    if (!m_store)
        m_store = std::make_unique<krSettingsStore>(std::make_unique<FakeSecretStore>(m_secrets));
    return *m_store;
}

krSettingsDialog& SettingsTest::Dialog()
{
    if (!m_dialog)
    {
        // The lambda reads interfaces when the dialog asks, so a test can change the list after
        // the dialog exists.
        m_dialog =
            new krSettingsDialog(nullptr, "Preferences", &Store(), [this] { return interfaces; });
        auto chooser = std::make_unique<ScriptedChooser>();
        // The dialog takes over the chooser, so this plain pointer is valid only as long as the
        // dialog is. ShutDown and ForgetDialog clear both together.
        m_chooser = chooser.get();
        m_dialog->SetChooser(std::move(chooser));
        // Looked at only when the dialog is created, so a test must set m_withPages before its
        // first call of Dialog.
        if (m_withPages)
            m_dialog->CreatePages();
    }
    return *m_dialog;
}

// Goes through Dialog, so it creates one if there is none. Pumping events lets work that closing
// put off take place before the test looks at the outcome.
void SettingsTest::Close()
{
    Dialog().Close();
    krTest::PumpEvents();
}

void SettingsTest::ShutDown()
{
    if (m_dialog)
    {
        m_dialog->Destroy();
        // Destroy only marks a top level window for deletion, and idle processing deletes it. This
        // must happen before the store is reset, because the dialog holds a pointer to it.
        wxTheApp->ProcessIdle();
        m_dialog = nullptr;
        m_chooser = nullptr;
    }
    m_store.reset();
}

// For a dialog that has already been destroyed elsewhere: drops the pointers without touching the
// window, so that ShutDown does not destroy it a second time.
void SettingsTest::ForgetDialog()
{
    m_dialog = nullptr;
    m_chooser = nullptr;
}

void SettingsTest::ForgetStore()
{
    // Comes first so that anything the dialog or the store writes on its way out is removed with
    // the file. m_secrets is kept.
    ShutDown();
    if (wxFileExists(krSettingsStore::GetFilePath()))
        wxRemoveFile(krSettingsStore::GetFilePath());
}

void SettingsTest::Preset(const std::map<wxString, wxString>& values)
{
    const wxFileName path(krSettingsStore::GetFilePath());
    // The directory does not exist in a fresh home, and the file could not be written without it;
    // missing parents are created as well.
    ASSERT_TRUE(path.DirExists() || wxFileName::Mkdir(path.GetPath(), 0700, wxPATH_MKDIR_FULL));
    std::unique_ptr<wxFileConfig> file = OpenFile();
    for (const auto& [key, value] : values)
        file->Write(key, value);
    // The destructor would write the file too, but without telling whether it worked. Entries
    // already in the file that are not in values stay.
    ASSERT_TRUE(file->Flush());
}

wxString SettingsTest::Stored(const wxString& key) const
{
    wxString value;
    // The marker keeps a key that is not in the file apart from one stored with an empty value.
    return OpenFile()->Read(key, &value) ? value : wxString("<absent>");
}

// Lists the entries at the top level of the file; entries inside groups are not included.
std::vector<wxString> SettingsTest::StoredKeys() const
{
    std::unique_ptr<wxFileConfig> file = OpenFile();
    std::vector<wxString> keys;
    wxString key;
    long cookie = 0;
    for (bool more = file->GetFirstEntry(key, cookie); more; more = file->GetNextEntry(key, cookie))
        keys.push_back(key);
    return keys;
}

wxString SettingsTest::FileText() const
{
    return ReadFile(krSettingsStore::GetFilePath());
}
} // namespace settingsTest
