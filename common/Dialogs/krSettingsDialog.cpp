/*
 * Keeps the global settings, the preferences store and the dialog's controls in step. The
 * constructor registers rules and loads the globals from the store, so they can be used before a
 * page exists; the pages are built at the first show. From then on each setting has a pair of
 * functions, one showing the global in its control and one taking it back. Saving a page takes the
 * controls' values, or applies the rules while there are no pages, then writes and flushes the
 * store. Closing saves every page before the dialog hides.
 */
#include "krSettingsDialog.h"

#include "KorvidObjects/krSettings.h"
#include "krSettingsChooser.h"
#include "krSettingsIcons.h"
#include "krSettingsRules.h"
#include "krSettingsServices.h"
#include "krSettingsStore.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverseHistoryStore.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Dialog/gxGrowToContentOnShow.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Platform/krPlatform.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/listbook.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <utility>
#include <variant>

// May be null: each use in the dialog tests it and does without the service.
krSettingsServices* g_SettingsServices = nullptr;

wxIMPLEMENT_DYNAMIC_CLASS(krSettingsDialog, krBaseDialog);

// The two colour buttons share one handler, as do the two "Default" buttons; the handlers tell
// them apart by the event's id.
wxBEGIN_EVENT_TABLE(krSettingsDialog, krBaseDialog)
    EVT_CLOSE(krSettingsDialog::OnClose)
    EVT_BUTTON(krSettingsDialog::ID_BROWSE_FIXTURE_LIBRARY, krSettingsDialog::OnBrowseFixtureLib)
    EVT_BUTTON(krSettingsDialog::ID_BROWSE_CUSTOM_LIBRARY,
               krSettingsDialog::OnBrowseCustomFixtureLib)
    EVT_BUTTON(krSettingsDialog::ID_BROWSE_DEFAULT_LAYOUT, krSettingsDialog::OnBrowseDefaultLayout)
    EVT_BUTTON(krSettingsDialog::ID_RDM_PROFILES, krSettingsDialog::OnBrowseRdmProfiles)
    EVT_BUTTON(krSettingsDialog::ID_FIXTURE_NOTE_LOG, krSettingsDialog::OnBrowseFixtureNoteLog)
    EVT_BUTTON(krSettingsDialog::ID_SAVE_CURRENT_LAYOUT, krSettingsDialog::OnSaveCurrentLayout)
    EVT_BUTTON(krSettingsDialog::ID_GRID_COLOUR, krSettingsDialog::OnChooseColour)
    EVT_BUTTON(krSettingsDialog::ID_BACKGROUND_COLOUR, krSettingsDialog::OnChooseColour)
    EVT_BUTTON(krSettingsDialog::ID_GRID_COLOUR_DEFAULT, krSettingsDialog::OnDefaultColour)
    EVT_BUTTON(krSettingsDialog::ID_BACKGROUND_COLOUR_DEFAULT, krSettingsDialog::OnDefaultColour)
wxEND_EVENT_TABLE()

namespace
{
using namespace krSettingsRules;

const int kBorder = 5;
const int kSwatchSize = 32;
const int kIconSize = 32;

// The number of choices of the radio groups that store a position.
const int kUniverseTypes = 3;
const int kEnumerateStyles = 2;
const int kControlWindows = 2;
const int kRdmModes = 3;

// The limits of a spin control, both included.
struct SpinRange
{
    int minimum;
    int maximum;
};
// These ranges serve both the spin controls and the spin rules, so a value is held to the same
// limits whether or not the pages have been built.
const SpinRange kHighlightRange = {1, 100};
const SpinRange kLogTimeRange = {10, 1000};
const SpinRange kPortRange = {1, 64000};
const SpinRange kGridSizeRange = {10, 1000};
const SpinRange kFadeTimeRange = {0, 600};

// Sizes are given for a scale factor of 1: at 1.5, 600 by 450 becomes 900 by 675. Fractions are
// cut off.
wxSize Scaled(int width, int height)
{
    return wxSize(static_cast<int>(width * g_ContentScaleFactor),
                  static_cast<int>(height * g_ContentScaleFactor));
}

wxArrayString Texts(std::initializer_list<wxString> texts)
{
    wxArrayString list;
    for (const wxString& text : texts)
        list.Add(text);
    return list;
}

// A radio group on the dialog's grey; all choices in one row, or in one column.
wxRadioBox* NewRadio(wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxArrayString& choices, bool oneRow)
{
    // With wxRA_SPECIFY_COLS the number is a count of columns: as many columns as choices make one
    // row, and one column puts the choices below each other.
    auto* radio = new wxRadioBox(parent, id, title, wxDefaultPosition, wxDefaultSize, choices,
                                 oneRow ? static_cast<int>(choices.size()) : 1, wxRA_SPECIFY_COLS);
    radio->SetBackgroundColour(vuRorozer4AriveZavavu::GetForegroundColor());
    return radio;
}

wxSpinCtrl* NewSpin(wxWindow* parent, wxWindowID id, const SpinRange& range)
{
    // The control starts at its minimum as a placeholder; the real value arrives when ShowPage
    // runs at the end of the page's construction.
    return new wxSpinCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                          range.minimum, range.maximum, range.minimum);
}

wxCheckBox* NewCheck(wxWindow* parent, wxWindowID id, const wxString& label)
{
    return new wxCheckBox(parent, id, label);
}

// A text field and a "Browse" button side by side in the row; the field gets fieldId and
// fieldStyle.
wxTextCtrl* AddBrowseRow(wxWindow* parent, wxSizer* row, wxWindowID fieldId, wxWindowID buttonId,
                         long fieldStyle = 0)
{
    auto* field =
        new wxTextCtrl(parent, fieldId, wxString(), wxDefaultPosition, wxDefaultSize, fieldStyle);
    // The proportion of 1 gives the field the row's spare width, while the button keeps its own
    // size.
    row->Add(field, 1, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    row->Add(new wxButton(parent, buttonId, _("Browse")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
             kBorder);
    return field;
}

// A label and a spin control side by side.
wxBoxSizer* SpinRow(wxWindow* parent, const wxString& label, wxSpinCtrl* spin)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALL | wxALIGN_CENTER_VERTICAL,
             kBorder);
    row->Add(spin, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    return row;
}

void AddRestartNote(wxWindow* page, wxSizer* sizer)
{
    sizer->Add(
        new wxStaticText(page, wxID_ANY, _("Changes only have effect after restarting Korvid")), 0,
        wxALL, kBorder);
}

// Every page shows black text on the foreground grey.
void PaintPage(wxWindow* page)
{
    page->SetBackgroundColour(vuRorozer4AriveZavavu::GetForegroundColor());
    page->SetForegroundColour(*wxBLACK);
}

// Fills the whole square with one colour. SwatchColour depends on this, as it samples a single
// pixel.
wxBitmap SwatchBitmap(const wxColour& colour)
{
    wxImage image(kSwatchSize, kSwatchSize);
    image.SetRGB(wxRect(0, 0, kSwatchSize, kSwatchSize), colour.Red(), colour.Green(),
                 colour.Blue());
    return wxBitmap(image);
}

// The colour of the swatch image's top-left pixel.
wxColour SwatchColour(wxBitmapButton* swatch)
{
    const wxImage image = swatch->GetBitmapLabel().ConvertToImage();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

// Until the page is saved, a newly picked colour exists only in this bitmap: the swatch's take
// function reads it back from there into the global.
void SetSwatchColour(wxBitmapButton* swatch, const wxColour& colour)
{
    swatch->SetBitmapLabel(SwatchBitmap(colour));
}

// The swatch, its label and its "Default" button side by side in the row.
void AddSwatchRow(wxWindow* parent, wxSizer* row, wxBitmapButton* swatch, const wxString& label,
                  wxWindowID defaultId)
{
    row->Add(swatch, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALL | wxALIGN_CENTER_VERTICAL,
             kBorder);
    row->Add(new wxButton(parent, defaultId, _("Default")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
             kBorder);
}

// The setting the global mirrors.
template <class T>
const krSetting& Setting(T& global)
{
    // The lookup goes by the global's address, so callers must pass the global itself and not a
    // copy of it.
    const krSetting* setting = krSettingOf(&global);
    wxASSERT_MSG(setting, "a global that mirrors no setting");
    return *setting;
}

// Every network item may be a node that must stop its RDM traffic.
void DisableRdmOnNodes()
{
    // Settings can be saved before the services or the network item list exist; then there is no
    // node to reach.
    if (!g_SettingsServices || !g_NetworkItemList)
        return;
    for (gxObjectWithProperties* item : *g_NetworkItemList->GetPool())
        g_SettingsServices->DisableRdm(item);
}
} // namespace

// The default constructor that wx's dynamic class creation needs. It makes the chooser but adds no
// rules and reads no settings.
krSettingsDialog::krSettingsDialog() : m_chooser(std::make_unique<krSettingsChooser>())
{
}

krSettingsDialog::krSettingsDialog(wxWindow* parent, const wxString& title, krSettingsStore* store,
                                   krNetworkInterfaceList::Reader interfaces)
    : krBaseDialog(parent, wxID_ANY, title, wxDefaultPosition, Scaled(600, 450),
                   wxDEFAULT_DIALOG_STYLE, "dialogBox"),
      m_store(store),
      m_chooser(std::make_unique<krSettingsChooser>()),
      m_networkInterfaces(std::move(interfaces))
{
    // The rules must be in place first, because ReadSettings applies them to the values as it
    // loads them.
    AddRules();
    ReadSettings();
}

// Defined where krSettingsChooser is a complete type, which the unique_ptr holding it needs in
// order to delete it.
krSettingsDialog::~krSettingsDialog() = default;

// Takes ownership and destroys the previous chooser. It must not be null, since the browse and
// colour handlers call it without a test.
void krSettingsDialog::SetChooser(std::unique_ptr<krSettingsChooser> chooser)
{
    m_chooser = std::move(chooser);
}

// Brings the globals up to date without needing a window, so it can run in the constructor. The
// history budget and the interface choice come after the loop because they follow from settings it
// has loaded.
void krSettingsDialog::ReadSettings()
{
    for (krSettingsPage page : {krSettingsPage::Universe, krSettingsPage::Node,
                                krSettingsPage::Paths, krSettingsPage::Log, krSettingsPage::Network,
                                krSettingsPage::PlanView, krSettingsPage::Fixture})
        LoadPage(page);
    krUniverseHistoryStore::Get().SetBudget(krHistoryMemoryBytes());
    // The stored interface is chosen; the interface list keeps the choice from then on.
    m_networkInterfaces.UpdateNetworkInterfaces();
    m_networkInterfaces.StartChoice(m_networkInterfaces.PositionForName(g_NetworkInterfaceName));
    // Comes after StartChoice, so that the broadcast address is worked out for the chosen
    // interface and not for an earlier one.
    m_networkInterfaces.UpdateBroadcastAddress();
}

// Builds the pages once: m_book marks that they exist, and later calls return at once. Without a
// store there is nothing to edit, so no pages are made.
void krSettingsDialog::CreatePages()
{
    if (m_book || !m_store)
        return;
    wxPanel* content = GetContentPanel();
    m_book = new wxListbook(content, wxID_ANY);
    auto* icons = new wxImageList(kIconSize, kIconSize);
    // The order of the icons fixes their indices, 0 to 6, which the AddPage calls below pass on. A
    // new page needs its icon at the matching place.
    for (const char** xpm :
         {krSettingsIcons::Universe_xpm, krSettingsIcons::Node_xpm, krSettingsIcons::Folder_xpm,
          krSettingsIcons::Log_xpm, krSettingsIcons::RJ45_xpm, krSettingsIcons::Grid_xpm,
          krSettingsIcons::Fixture_xpm})
        icons->Add(wxBitmap(xpm));
    // AssignImageList hands the list over to the book, which deletes it; SetImageList would leave
    // that to the dialog.
    m_book->AssignImageList(icons);
    vuRorozer4AriveZavavu::SetBackgroundColor(m_book->GetListView());
    vuRorozer4AriveZavavu::SetForegroundColor(m_book->GetListView());

    // Each page is complete before it joins the book, with its controls attached and filled. The
    // first one is selected.
    m_book->AddPage(CreateUniverseSettings(), _("Universe"), true, 0);
    m_book->AddPage(CreateNodeSettings(), _("Node"), false, 1);
    m_book->AddPage(CreatePathSettings(), _("Paths"), false, 2);
    m_book->AddPage(CreateLogSettings(), _("Log"), false, 3);
    m_book->AddPage(CreateNetworkSettings(), _("Network"), false, 4);
    m_book->AddPage(CreatePlanViewSettings(), _("Plan View"), false, 5);
    m_book->AddPage(CreateFixtureSettings(), _("Fixture"), false, 6);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_book, 1, wxEXPAND | wxALL, kBorder);
    content->SetSizer(sizer);
    FinishLayout();
    SetSize(Scaled(600, 500));
    CentreOnParent();
    gxGrowToContentOnShow(*this);
}

wxPanel* krSettingsDialog::NewPage()
{
    // A page must be a child of the book it is added to, so m_book has to exist by now.
    auto* page = new wxPanel(m_book);
    PaintPage(page);
    return page;
}

// ---- The settings, their rules and their controls ----

template <class T>
void krSettingsDialog::AddRule(T& global, SettingRule rule)
{
    // Keyed by the setting's place in the settings table. A second rule for the same global
    // replaces the first.
    m_rules[&Setting(global)] = std::move(rule);
}

// The count must equal the number of choices of the radio group built for the setting, since the
// stored number is used as a position in it.
void krSettingsDialog::AddRadioRule(int& global, int count)
{
    // The fallback is read once, when the rule is made. std::get throws if the setting's default
    // is not an int, so the table entry must have the matching type.
    const int fallback = std::get<int>(Setting(global).fallback);
    AddRule(global, {[&global, count, fallback] {
                         global = RadioPositionFromStore(global, count, fallback);
                     },
                     {}});
}

// Acts only at saving without pages; a value just loaded stays as stored until then. For the log
// time, with its range of 10 to 1000, 5 is saved as 10 and 2000 as 1000. Once the pages exist, the
// spin control's own limits do this work.
void krSettingsDialog::AddSpinRule(int& global, int minimum, int maximum)
{
    AddRule(global,
            {{}, [&global, minimum, maximum] { global = std::clamp(global, minimum, maximum); }});
}

// Runs right after loading, so the global never keeps the raw stored text past LoadPage. Nothing
// is settled at saving: without pages the text is written as it stands.
void krSettingsDialog::AddTextRule(wxString& global, const TextRule& rule)
{
    const wxString fallback = std::get<wxString>(Setting(global).fallback);
    AddRule(global, {[&global, rule, fallback] { global = rule(global, fallback); }, {}});
}

// Converts the text to a colour and back, the same conversions the swatch applies when it shows
// and takes the setting. Thus the saved text has the same form with or without pages.
void krSettingsDialog::AddSwatchRule(wxString& global)
{
    AddRule(global, {{}, [&global] { global = krColourText(ColourFromText(global)); }});
}

// A rule has two halves. The first runs when the setting has been loaded; the second runs at
// saving while no pages exist and stands in for the control. Either may be empty, and a setting
// without a rule is loaded and saved as it is.
void krSettingsDialog::AddRules()
{
    // Universe page.
    AddRadioRule(g_StandardUniverseType, kUniverseTypes);
    AddRadioRule(g_EnumerateStyle, kEnumerateStyles);
    AddRadioRule(g_UniverseControlWindow, kControlWindows);
    AddSpinRule(g_DefaultHighlightValue, kHighlightRange.minimum, kHighlightRange.maximum);
    // Node page.
    AddRule(g_DefaultNodeChoice,
            {[] { g_DefaultNodeChoice = NodeChoiceFromStore(g_DefaultNodeChoice); }, {}});
    // Ticked stands for generation 3, unticked for 2.
    AddRule(g_SoftpatchGeneration,
            {{}, [] { g_SoftpatchGeneration = g_SoftpatchGeneration == 3 ? 3 : 2; }});
    AddRadioRule(g_RdmMode, kRdmModes);
    // Paths page.
    AddTextRule(g_LibraryLocation, [this](const wxString& stored, const wxString&) {
        return VerifyLibraryLocation(stored);
    });
    // A custom library file that is gone reads as the default: none.
    AddTextRule(g_CustomLibraryLocation, [](const wxString& stored, const wxString& fallback) {
        return LibraryFileExists(stored) ? stored : fallback;
    });
    // No server set reads as the starter library the program ships with.
    AddTextRule(g_FixtureLibraryServer, [](const wxString& stored, const wxString&) {
        // Trims a copy just to test for blank text: a server name with spaces around it is kept as
        // stored, while a text of spaces alone gives the starter library.
        return wxString(stored).Trim().Trim(false).empty()
                   ? krFixtureLibrary::StarterLibraryServer()
                   : stored;
    });
    // Log page.
    AddSpinRule(g_LogTime, kLogTimeRange.minimum, kLogTimeRange.maximum);
    // The limits come from krSettingsRules and are used again for the spin control on the Log
    // page.
    AddSpinRule(g_HistoryMemory, kMinHistoryMemory, kMaxHistoryMemory);
    // Network page.
    AddRule(g_NetworkInterfaceName,
            {{}, [this] { g_NetworkInterfaceName = m_networkInterfaces.StoredInterfaceName(); }});
    AddSpinRule(g_WebServerPort, kPortRange.minimum, kPortRange.maximum);
    // A text that is no multicast address would make the PSN viewer join nothing useful.
    AddTextRule(g_PSNIpAddress, PsnAddressFromStore);
    AddSpinRule(g_PSNPort, kPortRange.minimum, kPortRange.maximum);
    // Plan View page.
    AddSwatchRule(g_PlanGridColor);
    AddSpinRule(g_PlanGridSize, kGridSizeRange.minimum, kGridSizeRange.maximum);
    AddSwatchRule(g_PlanBackgroundColor);
    // Fixture page.
    AddSpinRule(g_ControlFadeTime, kFadeTimeRange.minimum, kFadeTimeRange.maximum);
}

// Every setting of a page has to be attached before ShowPage or SavePage handles that page,
// because both look up each one's control.
void krSettingsDialog::Attach(const krSetting& setting, SettingControl control)
{
    m_controls[&setting] = std::move(control);
}

// May be called only for a setting that has been attached. The assertion names the setting's key
// when a new table entry was given no control.
krSettingsDialog::SettingControl& krSettingsDialog::ControlOf(const krSetting& setting)
{
    const auto found = m_controls.find(&setting);
    wxASSERT_MSG(found != m_controls.end(), setting.key);
    return found->second;
}

// In this and the following overloads, the first function copies the global to the control and the
// second copies it back. They hold the control's bare pointer, so they may be used only while the
// page's windows exist.
void krSettingsDialog::Attach(int& global, wxSpinCtrl* spin)
{
    Attach(Setting(global), {[&global, spin] { spin->SetValue(global); },
                             [&global, spin] { global = spin->GetValue(); }});
}

// The global is used directly as a position, so it must name an existing choice. The settings
// attached this way have a radio rule for that reason.
void krSettingsDialog::Attach(int& global, wxRadioBox* radio)
{
    Attach(Setting(global), {[&global, radio] { radio->SetSelection(global); },
                             [&global, radio] { global = radio->GetSelection(); }});
}

// For a setting with two choices: position 0 stands for false and position 1 for true. On the
// Art-Net group, for example, the hexadecimal choice is second, so it sets g_ArtNetHex to true.
void krSettingsDialog::Attach(bool& global, wxRadioBox* radio)
{
    Attach(Setting(global), {[&global, radio] { radio->SetSelection(global ? 1 : 0); },
                             [&global, radio] { global = radio->GetSelection() == 1; }});
}

void krSettingsDialog::Attach(bool& global, wxCheckBox* check)
{
    Attach(Setting(global), {[&global, check] { check->SetValue(global); },
                             [&global, check] { global = check->GetValue(); }});
}

// ChangeValue sets the text without sending a text event, so filling the field does not look like
// typing.
void krSettingsDialog::Attach(wxString& global, wxTextCtrl* field)
{
    Attach(Setting(global), {[&global, field] { field->ChangeValue(global); },
                             [&global, field] { global = field->GetValue(); }});
}

// The setting is kept as text but the swatch holds a bitmap, so both directions convert through a
// colour.
void krSettingsDialog::Attach(wxString& global, wxBitmapButton* swatch)
{
    Attach(Setting(global), {[&global, swatch] { SetSwatchColour(swatch, ColourFromText(global)); },
                             [&global, swatch] { global = krColourText(SwatchColour(swatch)); }});
}

// Each global is loaded and then corrected by the first half of its rule, if it has one. The
// controls are not touched: pages that already exist would need ShowPage afterwards.
void krSettingsDialog::LoadPage(krSettingsPage page)
{
    for (const krSetting& setting : krSettingsTable())
    {
        if (setting.page != page)
            continue;
        m_store->Load(setting);
        const auto rule = m_rules.find(&setting);
        if (rule != m_rules.end() && rule->second.fromStore)
            rule->second.fromStore();
    }
}

// Called at the end of each page's construction, when the last control has been attached. From
// then on the controls hold the values that the next save will take.
void krSettingsDialog::ShowPage(krSettingsPage page)
{
    for (const krSetting& setting : krSettingsTable())
    {
        if (setting.page == page)
            ControlOf(setting).show();
    }
}

// Once the book exists, the controls are the source and their contents overwrite the globals;
// before that, the globals are the source and the rules settle them. As m_book is set before the
// pages are built, nothing may be saved while CreatePages is still running.
void krSettingsDialog::SavePage(krSettingsPage page, krSettingsStore& store)
{
    for (const krSetting& setting : krSettingsTable())
    {
        if (setting.page != page)
            continue;
        if (m_book)
            ControlOf(setting).take();
        else if (const auto rule = m_rules.find(&setting);
                 rule != m_rules.end() && rule->second.settle)
            rule->second.settle();
        store.Save(setting);
    }
    // Flushed once after the loop, so the page's settings go out together and not one at a time.
    store.Flush();
}

template <class T>
void krSettingsDialog::ShowSetting(T& global)
{
    // Refreshes a single control from its global, which discards whatever the user had entered
    // there.
    ControlOf(Setting(global)).show();
}

// ---- Universe ----

wxWindow* krSettingsDialog::CreateUniverseSettings()
{
    // The pages follow one pattern: make a control, attach it to its global, place it in a sizer,
    // and call ShowPage last. The controls therefore need no starting values of their own.
    wxPanel* page = NewPage();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_universeType = NewRadio(page, ID_UNIVERSE_TYPE, _("Standard Universe Type"),
                              Texts({_("sACN"), _("Art-Net"), _("Shownet")}), true);
    Attach(g_StandardUniverseType, m_universeType);
    sizer->Add(m_universeType, 0, wxALL | wxEXPAND, kBorder);
    m_artNetMode = NewRadio(page, ID_ARTNET_MODE, _("Art-Net ID mode"),
                            Texts({_("Art-Net ID in Decimal value (1 = Subnet 0, Universe 0)"),
                                   _("Art-Net ID in HEX value (1 = Subnet 0, Universe 1)")}),
                            false);
    Attach(g_ArtNetHex, m_artNetMode);
    sizer->Add(m_artNetMode, 0, wxALL | wxEXPAND, kBorder);
    m_enumerateStyle = NewRadio(page, ID_ENUMERATE_STYLE, _("Universe Enumerate Style"),
                                Texts({_("Numerical"), _("Alphabatical")}), true);
    Attach(g_EnumerateStyle, m_enumerateStyle);
    sizer->Add(m_enumerateStyle, 0, wxALL | wxEXPAND, kBorder);

    auto* control = new wxStaticBoxSizer(wxVERTICAL, page, _("Universe Control"));
    // Controls inside a static box sizer are made as children of the box window and not of the
    // page, which is how wx nests them.
    wxWindow* box = control->GetStaticBox();
    m_controlWindow = NewRadio(box, ID_CONTROL_WINDOW, _("Universe Control Window"),
                               Texts({_("1 Upper Left"), _("1 Lower Left")}), true);
    Attach(g_UniverseControlWindow, m_controlWindow);
    control->Add(m_controlWindow, 0, wxALL | wxEXPAND, kBorder);
    m_highlightLevel = NewSpin(box, ID_HIGHLIGHT_LEVEL, kHighlightRange);
    Attach(g_DefaultHighlightValue, m_highlightLevel);
    control->Add(SpinRow(box, _("Default Highlight Level (%)"), m_highlightLevel));
    sizer->Add(control, 0, wxALL | wxEXPAND, kBorder);

    AddRestartNote(page, sizer);
    page->SetSizer(sizer);
    ShowPage(krSettingsPage::Universe);
    return page;
}

void krSettingsDialog::SaveUniverseSettings(krSettingsStore& store)
{
    SavePage(krSettingsPage::Universe, store);
}

// ---- Node ----

wxWindow* krSettingsDialog::CreateNodeSettings()
{
    wxPanel* page = NewPage();
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* choiceBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Default Node Choice"));
    // Without wxCB_READONLY the box also accepts typed text, but the setting records only the
    // selected position in the list.
    m_nodeChoice = new wxComboBox(choiceBox->GetStaticBox(), ID_NODE_CHOICE, wxString(),
                                  wxDefaultPosition, wxDefaultSize, NodeModels(), wxCB_DROPDOWN);
    // -1 leaves the list without a selection.
    Attach(Setting(g_DefaultNodeChoice),
           {[this] {
                // A negative value leaves the box alone and does not clear it. That is enough
                // because this setting is shown once, right after the box was made with nothing
                // selected.
                if (g_DefaultNodeChoice >= 0)
                    m_nodeChoice->SetSelection(g_DefaultNodeChoice);
            },
            [this] { g_DefaultNodeChoice = m_nodeChoice->GetSelection(); }});
    choiceBox->Add(m_nodeChoice, 0, wxALL | wxEXPAND, kBorder);
    sizer->Add(choiceBox, 0, wxALL | wxEXPAND, kBorder);

    auto* softpatchBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Softpatch Settings"));
    m_softpatchGeneration3 = NewCheck(softpatchBox->GetStaticBox(), wxID_ANY,
                                      _("Use Softpatch Generation 3 (2.xx firmware)"));
    // Checked stands for generation 3, unchecked for 2.
    Attach(Setting(g_SoftpatchGeneration),
           {[this] { m_softpatchGeneration3->SetValue(g_SoftpatchGeneration == 3); },
            [this] { g_SoftpatchGeneration = m_softpatchGeneration3->GetValue() ? 3 : 2; }});
    softpatchBox->Add(m_softpatchGeneration3, 0, wxALL, kBorder);
    sizer->Add(softpatchBox, 0, wxALL | wxEXPAND, kBorder);

    m_rdmMode = NewRadio(page, ID_RDM_MODE, _("RDM Mode"),
                         Texts({_("RDM Disabled"), _("RDM Enabled, Load properties on Refresh"),
                                _("RDM Enabled, Load properties Automatically")}),
                         false);
    Attach(g_RdmMode, m_rdmMode);
    sizer->Add(m_rdmMode, 0, wxALL | wxEXPAND, kBorder);

    auto* passwordBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Password"));
    m_password = new wxTextCtrl(passwordBox->GetStaticBox(), wxID_ANY, wxString(),
                                wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    // Besides being filled here, this field is refreshed from the global each time the dialog is
    // shown or hidden.
    Attach(g_Password, m_password);
    passwordBox->Add(m_password, 0, wxALL | wxEXPAND, kBorder);
    sizer->Add(passwordBox, 0, wxALL | wxEXPAND, kBorder);

    page->SetSizer(sizer);
    ShowPage(krSettingsPage::Node);
    return page;
}

void krSettingsDialog::SaveNodeSettings(krSettingsStore& store)
{
    SavePage(krSettingsPage::Node, store);
    // Read after SavePage has taken the radio group's position; 0 is the first choice, "RDM
    // Disabled". The nodes are told at each save in this mode, not just when the mode changes.
    if (g_RdmMode == 0)
        DisableRdmOnNodes();
}

// ---- Paths ----

wxTextCtrl* krSettingsDialog::AddPathRow(wxWindow* page, wxBoxSizer* pageSizer,
                                         const wxString& title, wxWindowID fieldId,
                                         wxWindowID buttonId, long fieldStyle)
{
    // The static box sizer is itself the horizontal row, so the field and the button go straight
    // into it.
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, page, title);
    wxTextCtrl* field = AddBrowseRow(box->GetStaticBox(), box, fieldId, buttonId, fieldStyle);
    pageSizer->Add(box, 0, wxALL | wxEXPAND, kBorder);
    return field;
}

wxWindow* krSettingsDialog::CreatePathSettings()
{
    // Unlike the others, this page can scroll, so it does not come from NewPage and is painted
    // separately.
    auto* page =
        new wxScrolledWindow(m_book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    PaintPage(page);
    // A horizontal rate of 0 turns sideways scrolling off; vertically the page moves in steps of
    // 10 pixels.
    page->SetScrollRate(0, 10);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    m_libraryLocation = AddPathRow(page, sizer, _("Fixture Library Location"), wxID_ANY,
                                   ID_BROWSE_FIXTURE_LIBRARY, wxTE_PROCESS_ENTER);
    Attach(g_LibraryLocation, m_libraryLocation);
    m_customLibraryLocation = AddPathRow(page, sizer,
                                         _("Custom Fixture Library Location (Optional)"), wxID_ANY,
                                         ID_BROWSE_CUSTOM_LIBRARY, wxTE_PROCESS_ENTER);
    // Enter in either field applies both locations at once instead of waiting for the close. The
    // event arrives because the fields were made with wxTE_PROCESS_ENTER.
    for (wxTextCtrl* field : {m_libraryLocation, m_customLibraryLocation})
        field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { TakeLibraryLocations(); });
    Attach(g_CustomLibraryLocation, m_customLibraryLocation);

    auto* layoutBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Default Layout Location"));
    wxWindow* box = layoutBox->GetStaticBox();
    auto* firstRow = new wxBoxSizer(wxHORIZONTAL);
    m_defaultLayout = AddBrowseRow(box, firstRow, wxID_ANY, ID_BROWSE_DEFAULT_LAYOUT);
    Attach(g_DefaultLayout, m_defaultLayout);
    layoutBox->Add(firstRow, 0, wxEXPAND);
    auto* secondRow = new wxBoxSizer(wxHORIZONTAL);
    secondRow->Add(new wxButton(box, ID_SAVE_CURRENT_LAYOUT, _("Save Current")), 0,
                   wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    m_useDefaultLayout = NewCheck(box, ID_USE_DEFAULT_LAYOUT, _("Always use default Layout"));
    Attach(g_UseDefaultLayout, m_useDefaultLayout);
    secondRow->Add(m_useDefaultLayout, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    layoutBox->Add(secondRow, 0, wxEXPAND);
    sizer->Add(layoutBox, 0, wxALL | wxEXPAND, kBorder);

    // The field and its button share one id here. This works because the event table binds the id
    // to button events alone, which a text field does not send.
    m_rdmProfiles =
        AddPathRow(page, sizer, _("RDM Fixture Profiles"), ID_RDM_PROFILES, ID_RDM_PROFILES);
    Attach(g_RdmFixtureProfilePath, m_rdmProfiles);
    m_fixtureNoteLog =
        AddPathRow(page, sizer, _("Fixture Notes Log"), ID_FIXTURE_NOTE_LOG, ID_FIXTURE_NOTE_LOG);
    Attach(g_FixtureNotesLogFileLocation, m_fixtureNoteLog);

    auto* server = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Fixture Library Server"));
    // Needs no member: the functions attached to the setting hold the pointer, and nothing else
    // uses the field.
    auto* libraryServer = new wxTextCtrl(server->GetStaticBox(), wxID_ANY, wxString());
    Attach(g_FixtureLibraryServer, libraryServer);
    server->Add(libraryServer, 1, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    sizer->Add(server, 0, wxALL | wxEXPAND, kBorder);

    page->SetSizer(sizer);
    ShowPage(krSettingsPage::Paths);
    return page;
}

void krSettingsDialog::SavePathSettings(krSettingsStore& store)
{
    // Must come before SavePage. It finds a changed location by comparing the fields with the
    // globals, and SavePage copies the fields into the globals, after which no difference would be
    // left and the library would not be reloaded.
    TakeLibraryLocations();
    SavePage(krSettingsPage::Paths, store);
}

// Applies the two library fields and reloads the library if either differs from its global. Before
// the Paths page is built there are no fields, so the globals stay as they are.
void krSettingsDialog::TakeLibraryLocations()
{
    if (!m_libraryLocation)
        return;
    // The rule may change the typed text, so its result goes back into the field. The comparison
    // below and the later save then use the same path the user sees.
    m_libraryLocation->ChangeValue(TypedLibraryFile(m_libraryLocation->GetValue()));
    const wxString library = m_libraryLocation->GetValue();
    const wxString custom = m_customLibraryLocation->GetValue();
    // Closing, showing and hiding all pass through here, so without this test each of them would
    // reload the library.
    if (library == g_LibraryLocation && custom == g_CustomLibraryLocation)
        return;
    g_LibraryLocation = library;
    g_CustomLibraryLocation = custom;
    // After the close or the key that applied the paths, not inside it: the reload may ask
    // whether to download a library. A dialog deleted at shut-down meanwhile reloads nothing.
    CallAfter([] {
        if (g_SettingsServices)
            g_SettingsServices->ReloadFixtureLibrary();
    });
}

wxString krSettingsDialog::VerifyLibraryLocation(const wxString& path)
{
    // The qualified name is required: inside the class, the plain name would find this method and
    // not the rule. The folders are looked up here and handed to the rule as plain paths.
    return krSettingsRules::VerifyLibraryLocation(path, wxStandardPaths::Get().GetDocumentsDir(),
                                                  krPlatform::GetResourcesDir());
}

// Shows the globals first and saves afterwards, so for these three settings the global wins over
// unsaved text in the field. The other path settings are taken from their controls as they stand.
// Without pages the globals are saved directly.
void krSettingsDialog::UpdatePath()
{
    if (!m_store)
        return;
    if (m_book)
    {
        ShowSetting(g_LibraryLocation);
        ShowSetting(g_CustomLibraryLocation);
        ShowSetting(g_RdmFixtureProfilePath);
    }
    SavePathSettings(*m_store);
}

// File dialogs are opened through m_chooser, so one set with SetChooser answers for all of them.
bool krSettingsDialog::ChooseFile(const wxString& message, const wxString& wildcard, long style,
                                  wxString* path)
{
    return m_chooser->ChooseFile(this, message, wildcard, style, path);
}

// Applies the chosen file at once by setting both the field and the global. As the two then agree,
// the next TakeLibraryLocations does not reload the library again for this path. The store
// receives the path at the next save.
void krSettingsDialog::BrowseLibrary(const wxString& message, const wxString& wildcard,
                                     wxTextCtrl* field, wxString& location)
{
    wxString path;
    if (!ChooseFile(message, wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST, &path))
        return;
    field->ChangeValue(path);
    location = path;
    if (g_SettingsServices)
        g_SettingsServices->ReloadFixtureLibrary();
}

void krSettingsDialog::OnBrowseFixtureLib(wxCommandEvent& /*event*/)
{
    BrowseLibrary(_("Select a fixture.txt file"), "fixture.txt (fixture.txt)|*.txt",
                  m_libraryLocation, g_LibraryLocation);
}

void krSettingsDialog::OnBrowseCustomFixtureLib(wxCommandEvent& /*event*/)
{
    BrowseLibrary(_("Select a .txt file"), "* (*.txt)|*.txt", m_customLibraryLocation,
                  g_CustomLibraryLocation);
}

// Only the field changes here; the global follows when the Paths page is saved.
void krSettingsDialog::OnBrowseDefaultLayout(wxCommandEvent& /*event*/)
{
    wxString path;
    if (ChooseFile(_("Select file"), _("Default layout (*.krl)|*.krl"),
                   wxFD_OPEN | wxFD_FILE_MUST_EXIST, &path))
        m_defaultLayout->ChangeValue(path);
}

// Like the default layout, the choice stays in the field until a save. On closing, the save comes
// before the hide, at which UpdatePath shows this global in the field again.
void krSettingsDialog::OnBrowseRdmProfiles(wxCommandEvent& /*event*/)
{
    wxString path;
    if (ChooseFile(_("Select file"), _("RDM Fixture Profiles (*.rkl)|*.rkl"),
                   wxFD_OPEN | wxFD_FILE_MUST_EXIST, &path))
        m_rdmProfiles->ChangeValue(path);
}

void krSettingsDialog::OnBrowseFixtureNoteLog(wxCommandEvent& /*event*/)
{
    wxString folder;
    if (!m_chooser->ChooseFolder(this, _("Select the location for the Fixture Note Log file"),
                                 &folder))
        return;
    // The global is set together with the field, so the new folder counts at once and not only
    // after the dialog is saved.
    m_fixtureNoteLog->ChangeValue(folder);
    g_FixtureNotesLogFileLocation = folder;
}

// Writes a small XML file with the current layout and makes it the default layout in the field.
// The setting itself changes when the page is saved.
void krSettingsDialog::OnSaveCurrentLayout(wxCommandEvent& /*event*/)
{
    wxString path;
    if (!ChooseFile(_("Save current Layout"), _("Default layout (*.krl)|*.krl"), wxFD_SAVE, &path))
        return;
    wxXmlDocument document;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "Korvid");
    root->AddAttribute("version", "4.0");
    // The document takes ownership of the root, and the layout node adds itself to the root
    // through its constructor, so no node is deleted here.
    document.SetRoot(root);
    auto* layout = new wxXmlNode(root, wxXML_ELEMENT_NODE, "CurrentLayout");
    // Without the services, the file is still written, with an empty "CurrentLayout" element.
    if (g_SettingsServices)
        g_SettingsServices->SaveCurrentLayout(layout);
    // Done before saving, so that the file on disk and the name in the field are the same.
    path = WithLayoutExtension(path);
    // The result is not examined: the field names the file in any case.
    wxLogNull quiet;
    // Child elements are indented by two spaces. Until the method returns, wxLogNull holds back
    // the messages wx would log for a failed write.
    document.Save(path, 2);
    m_defaultLayout->ChangeValue(path);
}

// ---- Log ----

wxWindow* krSettingsDialog::CreateLogSettings()
{
    wxPanel* page = NewPage();
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* logging = new wxStaticBoxSizer(wxVERTICAL, page, _("Universe Logging"));
    wxWindow* loggingBox = logging->GetStaticBox();
    m_logEnable = NewCheck(loggingBox, wxID_ANY, _("Enable DMX Logging"));
    Attach(g_LogEnabled, m_logEnable);
    logging->Add(m_logEnable, 0, wxALL, kBorder);
    m_logTime = NewSpin(loggingBox, ID_LOG_TIME, kLogTimeRange);
    Attach(g_LogTime, m_logTime);
    logging->Add(SpinRow(loggingBox, _("Minimum Log Time (s) "), m_logTime));
    logging->Add(new wxStaticText(loggingBox, wxID_ANY, _("(For 44 Frames per second)")), 0, wxALL,
                 kBorder);
    // Takes its limits from krSettingsRules, the same pair the rule for this setting clamps to.
    m_historyMemory =
        NewSpin(loggingBox, ID_HISTORY_MEMORY, {kMinHistoryMemory, kMaxHistoryMemory});
    Attach(g_HistoryMemory, m_historyMemory);
    logging->Add(SpinRow(loggingBox, _("History Memory (MB) "), m_historyMemory));
    sizer->Add(logging, 0, wxALL | wxEXPAND, kBorder);

    auto* panel = new wxStaticBoxSizer(wxVERTICAL, page, _("Log Panel"));
    wxWindow* panelBox = panel->GetStaticBox();
    m_useLogSound =
        NewCheck(panelBox, wxID_ANY, _("Play sound if Network Items or Universes Fail"));
    Attach(g_UseLogSound, m_useLogSound);
    panel->Add(m_useLogSound, 0, wxALL, kBorder);
    m_ignoreFeedback = NewCheck(panelBox, wxID_ANY, _("Do not show DMX Feedback Messages"));
    Attach(g_IgnoreFeedbackMessages, m_ignoreFeedback);
    panel->Add(m_ignoreFeedback, 0, wxALL, kBorder);
    sizer->Add(panel, 0, wxALL | wxEXPAND, kBorder);

    page->SetSizer(sizer);
    ShowPage(krSettingsPage::Log);
    return page;
}

void krSettingsDialog::SaveLogSettings(krSettingsStore& store)
{
    // Saved first, because taking the spin control's value updates the global, and the budget
    // below should follow the new value.
    SavePage(krSettingsPage::Log, store);
    // A changed budget makes every universe's history afresh; an unchanged one touches none.
    krUniverseHistoryStore::Get().SetBudget(krHistoryMemoryBytes());
}

// ---- Network ----

wxWindow* krSettingsDialog::CreateNetworkSettings()
{
    wxPanel* page = NewPage();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The group is built with the interface chosen so far selected.
    sizer->Add(m_interfaceControl.Create(page, m_networkInterfaces.StoredInterfaceName()), 0,
               wxALL | wxEXPAND, kBorder);
    // Showing does nothing, since Create has already selected the interface. Taking asks the
    // interface list and not the radio group, because the list holds the choice and a position in
    // the group may have gone out of date.
    Attach(Setting(g_NetworkInterfaceName),
           {[] {}, [this] { g_NetworkInterfaceName = m_networkInterfaces.StoredInterfaceName(); }});

    auto* web = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Web Server"));
    wxWindow* webBox = web->GetStaticBox();
    m_webServerEnable = NewCheck(webBox, ID_WEB_SERVER_ENABLE, _("Enable"));
    Attach(g_WebServerEnable, m_webServerEnable);
    web->Add(m_webServerEnable, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    m_webServerPort = NewSpin(webBox, ID_WEB_SERVER_PORT, kPortRange);
    Attach(g_WebServerPort, m_webServerPort);
    web->Add(SpinRow(webBox, _("Web Server Port"), m_webServerPort));
    sizer->Add(web, 0, wxALL | wxEXPAND, kBorder);

    auto* ma = new wxStaticBoxSizer(wxHORIZONTAL, page, _("MA Viewer"));
    wxWindow* maBox = ma->GetStaticBox();
    m_ma2Enable = NewCheck(maBox, ID_MA2_ENABLE, _("MA 2 Enable"));
    Attach(g_MA2NetViewerEnable, m_ma2Enable);
    ma->Add(m_ma2Enable, 0, wxALL, kBorder);
    m_ma3Enable = NewCheck(maBox, ID_MA3_ENABLE, _("MA 3 Enable"));
    Attach(g_MA3NetViewerEnable, m_ma3Enable);
    ma->Add(m_ma3Enable, 0, wxALL, kBorder);
    sizer->Add(ma, 0, wxALL | wxEXPAND, kBorder);

    auto* psn = new wxStaticBoxSizer(wxHORIZONTAL, page, _("PSN Viewer"));
    wxWindow* psnBox = psn->GetStaticBox();
    m_psnEnable = NewCheck(psnBox, ID_PSN_ENABLE, _("Enable"));
    Attach(g_PSNViewerEnable, m_psnEnable);
    psn->Add(m_psnEnable, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    psn->Add(new wxStaticText(psnBox, wxID_ANY, _("PSN Multicast Address")), 0,
             wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    // The width is scaled with the content, 150 pixels at a factor of 1.5, and -1 keeps the
    // default height.
    m_psnAddress = new wxTextCtrl(psnBox, ID_PSN_ADDRESS, wxString(), wxDefaultPosition,
                                  wxSize(static_cast<int>(100 * g_ContentScaleFactor), -1));
    Attach(g_PSNIpAddress, m_psnAddress);
    psn->Add(m_psnAddress, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    m_psnPort = NewSpin(psnBox, ID_PSN_PORT, kPortRange);
    Attach(g_PSNPort, m_psnPort);
    psn->Add(SpinRow(psnBox, _("PSN Port"), m_psnPort));
    sizer->Add(psn, 0, wxALL | wxEXPAND, kBorder);

    auto* firmware = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Firmware Server"));
    auto* firmwareServer = new wxTextCtrl(firmware->GetStaticBox(), wxID_ANY, wxString());
    Attach(g_FirmwareServer, firmwareServer);
    firmware->Add(firmwareServer, 1, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    sizer->Add(firmware, 0, wxALL | wxEXPAND, kBorder);

    AddRestartNote(page, sizer);
    page->SetSizer(sizer);
    ShowPage(krSettingsPage::Network);
    // Waits until the page is complete, as Create has started the choice anew and the broadcast
    // address must follow it.
    m_networkInterfaces.UpdateBroadcastAddress();
    return page;
}

void krSettingsDialog::SaveNetworkSettings(krSettingsStore& store)
{
    // A click on the radio group only records the choice, so the broadcast address is brought up
    // to date here before the page is saved.
    m_networkInterfaces.UpdateBroadcastAddress();
    SavePage(krSettingsPage::Network, store);
}

bool krSettingsDialog::RefreshNetworkSettings()
{
    return m_networkInterfaces.RefreshNetworkSettings();
}

// Harmless before the Network page exists: the control does nothing while its group stands in no
// sizer.
void krSettingsDialog::UpdateNetworkControl()
{
    m_interfaceControl.UpdateNetworkControl();
}

// ---- Plan View ----

wxBitmapButton* krSettingsDialog::NewSwatch(wxWindow* parent, wxWindowID id)
{
    // Black is a placeholder until ShowPage paints the stored colour.
    return new wxBitmapButton(parent, id, SwatchBitmap(*wxBLACK));
}

wxWindow* krSettingsDialog::CreatePlanViewSettings()
{
    wxPanel* page = NewPage();
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* grid = new wxStaticBoxSizer(wxVERTICAL, page, _("Grid Settings"));
    wxWindow* gridBox = grid->GetStaticBox();
    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    m_gridColour = NewSwatch(gridBox, ID_GRID_COLOUR);
    Attach(g_PlanGridColor, m_gridColour);
    AddSwatchRow(gridBox, colourRow, m_gridColour, _("Grid Color"), ID_GRID_COLOUR_DEFAULT);
    grid->Add(colourRow);
    m_gridSize = NewSpin(gridBox, ID_GRID_SIZE, kGridSizeRange);
    Attach(g_PlanGridSize, m_gridSize);
    grid->Add(SpinRow(gridBox, _("Default Grid Spacing"), m_gridSize));
    sizer->Add(grid, 0, wxALL | wxEXPAND, kBorder);

    auto* plan = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Plan View"));
    wxWindow* planBox = plan->GetStaticBox();
    m_backgroundColour = NewSwatch(planBox, ID_BACKGROUND_COLOUR);
    Attach(g_PlanBackgroundColor, m_backgroundColour);
    AddSwatchRow(planBox, plan, m_backgroundColour, _("Background Color"),
                 ID_BACKGROUND_COLOUR_DEFAULT);
    sizer->Add(plan, 0, wxALL | wxEXPAND, kBorder);

    page->SetSizer(sizer);
    ShowPage(krSettingsPage::PlanView);
    return page;
}

void krSettingsDialog::SavePlanViewSettings(krSettingsStore& store)
{
    SavePage(krSettingsPage::PlanView, store);
}

// Opens the chooser with the swatch's present colour, which may be a choice not yet saved. On OK
// only the swatch changes; the global follows at saving, and on cancelling nothing happens.
void krSettingsDialog::OnChooseColour(wxCommandEvent& event)
{
    wxBitmapButton* swatch = event.GetId() == ID_GRID_COLOUR ? m_gridColour : m_backgroundColour;
    wxColour chosen;
    if (m_chooser->ChooseColour(this, SwatchColour(swatch), &chosen))
        SetSwatchColour(swatch, chosen);
}

// The grid's default is the program's foreground colour and the plan's is its background colour.
// As with a chosen colour, the swatch alone changes until the page is saved.
void krSettingsDialog::OnDefaultColour(wxCommandEvent& event)
{
    if (event.GetId() == ID_GRID_COLOUR_DEFAULT)
        SetSwatchColour(m_gridColour, vuRorozer4AriveZavavu::GetForegroundColor());
    else
        SetSwatchColour(m_backgroundColour, vuRorozer4AriveZavavu::GetBackgroundColor());
}

// ---- Fixture ----

wxWindow* krSettingsDialog::CreateFixtureSettings()
{
    wxPanel* page = NewPage();
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* takeOver = new wxStaticBoxSizer(wxVERTICAL, page, _("Take Over / Release"));
    wxWindow* takeOverBox = takeOver->GetStaticBox();
    m_alwaysFade = NewCheck(takeOverBox, ID_ALWAYS_FADE, _("Always Fade Take Over / Release"));
    Attach(g_AlwaysFade, m_alwaysFade);
    takeOver->Add(m_alwaysFade, 0, wxALL, kBorder);
    m_fadeTime = NewSpin(takeOverBox, ID_FADE_TIME, kFadeTimeRange);
    Attach(g_ControlFadeTime, m_fadeTime);
    takeOver->Add(SpinRow(takeOverBox, _("Default Fade Time (s) "), m_fadeTime));
    sizer->Add(takeOver, 0, wxALL | wxEXPAND, kBorder);

    auto* patch = new wxStaticBoxSizer(wxVERTICAL, page, _("Patch Options"));
    m_onlyValidPatch =
        NewCheck(patch->GetStaticBox(), ID_ONLY_VALID_PATCH, _("Only allow valid patch"));
    Attach(g_OnlyAllowValidPatch, m_onlyValidPatch);
    patch->Add(m_onlyValidPatch, 0, wxALL, kBorder);
    sizer->Add(patch, 0, wxALL | wxEXPAND, kBorder);

    auto* rdm = new wxStaticBoxSizer(wxVERTICAL, page, _("RDM"));
    wxWindow* rdmBox = rdm->GetStaticBox();
    m_saveRdmMatch = NewCheck(rdmBox, wxID_ANY, _("Save RDM Matches"));
    Attach(g_SaveRDMMatch, m_saveRdmMatch);
    rdm->Add(m_saveRdmMatch, 0, wxALL, kBorder);
    m_qrRdmAddress = NewCheck(rdmBox, wxID_ANY, _("Enable Korvid QR RDM Addressing"));
    Attach(g_UseQRRDMAddress, m_qrRdmAddress);
    rdm->Add(m_qrRdmAddress, 0, wxALL, kBorder);
    m_qrRdmNotes = NewCheck(rdmBox, wxID_ANY, _("Enable Korvid QR RDM Notes"));
    Attach(g_UseQRRDMNotes, m_qrRdmNotes);
    rdm->Add(m_qrRdmNotes, 0, wxALL, kBorder);
    // Not a setting, so it is not attached: UpdateKorvidQikStatus fills the text whenever the
    // dialog is shown or hidden.
    m_qikStatus = new wxStaticText(rdmBox, wxID_ANY, wxString());
    rdm->Add(m_qikStatus, 0, wxALL | wxEXPAND, kBorder);
    sizer->Add(rdm, 0, wxALL | wxEXPAND, kBorder);

    page->SetSizer(sizer);
    ShowPage(krSettingsPage::Fixture);
    return page;
}

void krSettingsDialog::SaveFixtureSettings(krSettingsStore& store)
{
    SavePage(krSettingsPage::Fixture, store);
}

// Without a Fixture page there is no label to fill. Without the services, the status text is made
// for address 0.
void krSettingsDialog::UpdateKorvidQikStatus()
{
    if (!m_qikStatus)
        return;
    const unsigned int address = g_SettingsServices ? g_SettingsServices->GetCompanionAddress() : 0;
    m_qikStatus->SetLabel(CompanionStatusText(address));
}

// ---- Showing and closing ----

bool krSettingsDialog::Show(bool show)
{
    // Building waits for the first show, so a dialog used only to load the settings makes no
    // pages. Hiding a dialog that was never shown does not build them either.
    if (show)
        CreatePages();
    if (m_book)
    {
        // Refreshed before the window changes, so that the user does not see the old interfaces or
        // status first. The same happens on hiding.
        UpdateNetworkControl();
        UpdateKorvidQikStatus();
        // Brings the field back to the global, so a password set elsewhere since the last time is
        // not overwritten by old text at the next save.
        ShowSetting(g_Password);
    }
    // Runs with or without pages, and on hiding too, so each call also saves the Paths settings.
    UpdatePath();
    // The result is kept because Raise has to come between showing the window and returning.
    const bool changed = krBaseDialog::Show(show);
    // Raising a hidden window would show it again.
    if (show)
        Raise();
    return changed;
}

// Saves before the event goes on to the default handling. The hide that follows runs Show(false),
// which puts the globals back into the library, RDM profile and password fields; text not taken by
// then would be lost. The RDM profile path and the password reach their globals in no other
// handler.
void krSettingsDialog::OnClose(wxCloseEvent& event)
{
    if (m_store)
    {
        SaveUniverseSettings(*m_store);
        SavePathSettings(*m_store);
        SaveNodeSettings(*m_store);
        SaveLogSettings(*m_store);
        SaveNetworkSettings(*m_store);
        SavePlanViewSettings(*m_store);
        SaveFixtureSettings(*m_store);
    }
    // The default handling of a modeless dialog hides it.
    event.Skip();
}
