#pragma once

#include "krBaseDialog.h"
#include "krNetworkInterfaceControl.h"
#include "Socket/krNetworkInterfaceList.h"

#include <functional>
#include <map>
#include <memory>

class krSettingsChooser;
class krSettingsStore;
enum class krSettingsPage;
struct krSetting;
class wxBitmapButton;
class wxBoxSizer;
class wxCheckBox;
class wxCloseEvent;
class wxComboBox;
class wxCommandEvent;
class wxListbook;
class wxPanel;
class wxRadioBox;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// The preferences window. The main window builds it once, hidden, with the store; building
// it reads every setting of the settings table (krSettingsTable) from the store into its g_
// global. Its pages and their controls are built when it is first shown, each control then
// showing its global; until then every page is written from the globals as its controls
// would show them.
// The Preferences command shows it modeless; it has no OK or Cancel button: closing it writes
// every page back to the store and the globals and hides it. Showing or hiding it, and
// UpdatePath, write the Paths page. Each page writes its keys and then the file (a crash
// keeps what was written). A library path chosen with Browse reloads the fixture library at
// once; one typed into its field does when the Paths page is written or Enter is pressed.
//
// It also keeps the network interfaces and the interface choice from which the broadcast
// list g_BroadcastAddress is computed, and shows whether the companion application is
// connected. User-interface thread only.
class krSettingsDialog : public krBaseDialog
{
    wxDECLARE_DYNAMIC_CLASS(krSettingsDialog);

public:
    // Window ids; the pages use some of the same numbers for their own controls.
    enum
    {
        ID_UNIVERSE_TYPE = 6000,
        ID_ARTNET_MODE = 6001,
        ID_CONTROL_WINDOW = 6002,
        ID_HIGHLIGHT_LEVEL = 6003,
        ID_ENUMERATE_STYLE = 6004,
        ID_BROWSE_FIXTURE_LIBRARY = 6005,
        ID_BROWSE_CUSTOM_LIBRARY = 6006,
        ID_FIXTURE_NOTE_LOG = 6008,
        ID_BROWSE_DEFAULT_LAYOUT = 6010,
        ID_SAVE_CURRENT_LAYOUT = 6011,
        ID_USE_DEFAULT_LAYOUT = 6012,
        ID_RDM_PROFILES = 6013,
        ID_WEB_SERVER_PORT = 6014,
        ID_WEB_SERVER_ENABLE = 6015,
        ID_NODE_CHOICE = 6016,
        ID_LOG_TIME = 6016,
        ID_RDM_MODE = 6017,
        ID_GRID_COLOUR = 6020,
        ID_GRID_COLOUR_DEFAULT = 6021,
        ID_BACKGROUND_COLOUR = 6022,
        ID_BACKGROUND_COLOUR_DEFAULT = 6023,
        ID_GRID_SIZE = 6024,
        ID_NETWORK_INTERFACE = 6026,
        ID_PSN_ADDRESS = 6027,
        ID_PSN_PORT = 6028,
        ID_PSN_ENABLE = 6029,
        ID_MA2_ENABLE = 6030,
        ID_MA3_ENABLE = 6031,
        ID_HISTORY_MEMORY = 6032,
        ID_ALWAYS_FADE = 6033,
        ID_FADE_TIME = 6034,
        ID_ONLY_VALID_PATCH = 6035
    };

    // For creation by class name: no window and no pages.
    krSettingsDialog();
    // Builds the hidden dialog, without its pages, reading every setting from the store. The
    // store is not owned and must outlive the dialog: hiding the dialog, also as part of
    // Destroy, writes the Paths page. interfaces lists the host's interfaces.
    krSettingsDialog(
        wxWindow* parent, const wxString& title, krSettingsStore* store,
        krNetworkInterfaceList::Reader interfaces = krNetworkInterfaceList::ReadLocalInterfaces);
    ~krSettingsDialog() override;
    krSettingsDialog(const krSettingsDialog&) = delete;
    krSettingsDialog& operator=(const krSettingsDialog&) = delete;

    // Showing or hiding: builds the pages when they are not built yet, raises the window,
    // rebuilds the interface choice, refreshes the
    // companion line, puts the password and the library and RDM profile paths (which other
    // parts may have changed) into their fields and writes the Paths page.
    bool Show(bool show = true) override;
    // Puts g_LibraryLocation, g_CustomLibraryLocation and g_RdmFixtureProfilePath into their
    // fields and writes the Paths page; for the parts that change those globals.
    void UpdatePath();
    // Sets the companion status line from the companion's address.
    void UpdateKorvidQikStatus();

    // The network interfaces and the broadcast list: both rebuilt; true when either changed.
    // Called once after construction and then every second by the main window.
    bool RefreshNetworkSettings();
    // Rebuilds the interface choice from a fresh interface list, keeping the chosen position
    // when the new choice has it, else choosing all interfaces.
    void UpdateNetworkControl();
    const krNetworkInterfaceList& GetNetworkInterfaces() const { return m_networkInterfaces; }

    // The library file to use for a stored location (krSettingsRules::VerifyLibraryLocation
    // with the user's documents folder and the program's resources folder).
    wxString VerifyLibraryLocation(const wxString& path);

    // Builds the pages and their controls, each showing its global, once; the first Show does.
    void CreatePages();
    bool HasPages() const { return m_book != nullptr; }

    // Page builders, in the order CreatePages calls them; each shows its settings.
    wxWindow* CreateUniverseSettings();
    wxWindow* CreateNodeSettings();
    wxWindow* CreatePathSettings();
    wxWindow* CreateLogSettings();
    wxWindow* CreateNetworkSettings();
    wxWindow* CreatePlanViewSettings();
    wxWindow* CreateFixtureSettings();

    // Page writers: each writes its keys from the controls (before the pages are built, from
    // the globals as the controls would show them), sets the globals to the same values and
    // writes the file.
    void SaveUniverseSettings(krSettingsStore& store);
    void SavePathSettings(krSettingsStore& store);
    void SaveNodeSettings(krSettingsStore& store);
    void SaveLogSettings(krSettingsStore& store);
    void SaveNetworkSettings(krSettingsStore& store);
    void SavePlanViewSettings(krSettingsStore& store);
    void SaveFixtureSettings(krSettingsStore& store);

    // Replaces the file, folder and colour choosers.
    void SetChooser(std::unique_ptr<krSettingsChooser> chooser);

private:
    void OnClose(wxCloseEvent& event);
    void OnBrowseFixtureLib(wxCommandEvent& event);
    void OnBrowseCustomFixtureLib(wxCommandEvent& event);
    void OnBrowseDefaultLayout(wxCommandEvent& event);
    void OnBrowseRdmProfiles(wxCommandEvent& event);
    void OnBrowseFixtureNoteLog(wxCommandEvent& event);
    void OnSaveCurrentLayout(wxCommandEvent& event);
    void OnChooseColour(wxCommandEvent& event);
    void OnDefaultColour(wxCommandEvent& event);

    // Reads every page's settings from the store, as the pages are ordered, and takes each
    // stored value by its setting's rule; then the history budget and the interface choice.
    void ReadSettings();
    wxPanel* NewPage();
    wxBitmapButton* NewSwatch(wxWindow* parent, wxWindowID id);
    // A boxed text field with a "Browse" button; the field gets fieldId and fieldStyle.
    wxTextCtrl* AddPathRow(wxWindow* page, wxBoxSizer* pageSizer, const wxString& title,
                           wxWindowID fieldId, wxWindowID buttonId, long fieldStyle = 0);
    bool ChooseFile(const wxString& message, const wxString& wildcard, long style, wxString* path);
    // Takes the typed library paths into their globals (a folder as the "fixture.txt" in it,
    // krSettingsRules::TypedLibraryFile); when either changed, the fixture library reloads once
    // the current event is done. Run when the Paths page is written and on Enter in either
    // field.
    void TakeLibraryLocations();
    // Lets the user pick an existing library file; a picked file goes into the field and the
    // location global, and the library is reloaded.
    void BrowseLibrary(const wxString& message, const wxString& wildcard, wxTextCtrl* field,
                       wxString& location);

    // How a setting's value is taken, apart from any control; either may be empty.
    struct SettingRule
    {
        // Applied to the global once, after the store was read.
        std::function<void()> fromStore;
        // Gives the global the value its control would take after showing it (a spin
        // control's range, a colour text as the swatch gives it back).
        std::function<void()> settle;
    };
    // The value a stored text stands for, given the setting's default.
    using TextRule = std::function<wxString(const wxString& stored, const wxString& fallback)>;

    // The rules of every setting that has one; set once, by the constructor.
    void AddRules();
    template <class T>
    void AddRule(T& global, SettingRule rule);
    // A stored position beyond the count of the group's choices reads as the default.
    void AddRadioRule(int& global, int count);
    void AddSpinRule(int& global, int minimum, int maximum);
    void AddTextRule(wxString& global, const TextRule& rule);
    void AddSwatchRule(wxString& global);

    // The control part of the settings table: how the page shows one setting. The page
    // builder attaches a control to every setting of its page.
    struct SettingControl
    {
        // Puts the global into the control.
        std::function<void()> show;
        // Takes the control's value into the global.
        std::function<void()> take;
    };

    void Attach(const krSetting& setting, SettingControl control);
    void Attach(int& global, wxSpinCtrl* spin);
    void Attach(int& global, wxRadioBox* radio);
    // A group of two: the second choice stands for true.
    void Attach(bool& global, wxRadioBox* radio);
    void Attach(bool& global, wxCheckBox* check);
    void Attach(wxString& global, wxTextCtrl* field);
    // The swatch shows the colour of a "(r,g,b)" text.
    void Attach(wxString& global, wxBitmapButton* swatch);
    SettingControl& ControlOf(const krSetting& setting);
    // Puts the global into its control.
    template <class T>
    void ShowSetting(T& global);
    // Reads the page's settings from the store into their globals, in table order, and takes
    // each stored value by its rule.
    void LoadPage(krSettingsPage page);
    // Shows each setting of the page in its control.
    void ShowPage(krSettingsPage page);
    // Takes every control of the page (or, without pages, settles every global) into its
    // global, writes the page's keys from the globals and then the file.
    void SavePage(krSettingsPage page, krSettingsStore& store);

    krSettingsStore* m_store = nullptr;
    std::map<const krSetting*, SettingRule> m_rules;
    std::map<const krSetting*, SettingControl> m_controls;
    std::unique_ptr<krSettingsChooser> m_chooser;
    krNetworkInterfaceList m_networkInterfaces;
    // The Network page's interface choice, which keeps m_networkInterfaces' choice.
    krNetworkInterfaceControl m_interfaceControl{m_networkInterfaces};
    wxListbook* m_book = nullptr;

    // Universe page.
    wxRadioBox* m_universeType = nullptr;
    wxRadioBox* m_artNetMode = nullptr;
    wxRadioBox* m_enumerateStyle = nullptr;
    wxRadioBox* m_controlWindow = nullptr;
    wxSpinCtrl* m_highlightLevel = nullptr;
    // Node page.
    wxComboBox* m_nodeChoice = nullptr;
    wxCheckBox* m_softpatchGeneration3 = nullptr;
    wxRadioBox* m_rdmMode = nullptr;
    wxTextCtrl* m_password = nullptr;
    // Paths page.
    wxTextCtrl* m_libraryLocation = nullptr;
    wxTextCtrl* m_customLibraryLocation = nullptr;
    wxTextCtrl* m_defaultLayout = nullptr;
    wxCheckBox* m_useDefaultLayout = nullptr;
    wxTextCtrl* m_rdmProfiles = nullptr;
    wxTextCtrl* m_fixtureNoteLog = nullptr;
    // Log page.
    wxCheckBox* m_logEnable = nullptr;
    wxSpinCtrl* m_logTime = nullptr;
    wxSpinCtrl* m_historyMemory = nullptr;
    wxCheckBox* m_useLogSound = nullptr;
    wxCheckBox* m_ignoreFeedback = nullptr;
    // Network page.
    wxCheckBox* m_webServerEnable = nullptr;
    wxSpinCtrl* m_webServerPort = nullptr;
    wxCheckBox* m_ma2Enable = nullptr;
    wxCheckBox* m_ma3Enable = nullptr;
    wxCheckBox* m_psnEnable = nullptr;
    wxTextCtrl* m_psnAddress = nullptr;
    wxSpinCtrl* m_psnPort = nullptr;
    // Plan View page.
    wxBitmapButton* m_gridColour = nullptr;
    wxSpinCtrl* m_gridSize = nullptr;
    wxBitmapButton* m_backgroundColour = nullptr;
    // Fixture page.
    wxCheckBox* m_alwaysFade = nullptr;
    wxSpinCtrl* m_fadeTime = nullptr;
    wxCheckBox* m_onlyValidPatch = nullptr;
    wxCheckBox* m_saveRdmMatch = nullptr;
    wxCheckBox* m_qrRdmAddress = nullptr;
    wxCheckBox* m_qrRdmNotes = nullptr;
    wxStaticText* m_qikStatus = nullptr;

    wxDECLARE_EVENT_TABLE();
};
