#include "krSettingsDialog.h"

#include "KorvidObjects/krSettings.h"
#include "Log/krLogSettings.h"
#include "krSettingsChooser.h"
#include "krSettingsIcons.h"
#include "krSettingsRules.h"
#include "krSettingsServices.h"
#include "krSettingsStore.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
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

#include <utility>

krSettingsServices* g_SettingsServices = nullptr;

wxIMPLEMENT_DYNAMIC_CLASS(krSettingsDialog, krBaseDialog);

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
namespace key = krSettingsKey;

const int kBorder = 5;
const int kSwatchSize = 32;
const int kIconSize = 32;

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
                     const wxArrayString& choices, bool oneRow, int selection)
{
    auto* radio = new wxRadioBox(parent, id, title, wxDefaultPosition, wxDefaultSize, choices,
                                 oneRow ? static_cast<int>(choices.size()) : 1,
                                 wxRA_SPECIFY_COLS);
    radio->SetBackgroundColour(vuRorozer4AriveZavavu::GetForegroundColor());
    radio->SetSelection(selection);
    return radio;
}

wxSpinCtrl* NewSpin(wxWindow* parent, wxWindowID id, int minimum, int maximum, int value)
{
    return new wxSpinCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, minimum, maximum, value);
}

wxCheckBox* NewCheck(wxWindow* parent, wxWindowID id, const wxString& label, bool value)
{
    auto* check = new wxCheckBox(parent, id, label);
    check->SetValue(value);
    return check;
}

// A text field and a "Browse" button side by side in the row; the field gets fieldId.
wxTextCtrl* AddBrowseRow(wxWindow* parent, wxSizer* row, wxWindowID fieldId, wxWindowID buttonId)
{
    auto* field = new wxTextCtrl(parent, fieldId, wxString());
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
    sizer->Add(new wxStaticText(page, wxID_ANY,
                                _("Changes only have effect after restarting Korvid")),
               0, wxALL, kBorder);
}

// Every page shows black text on the foreground grey.
void PaintPage(wxWindow* page)
{
    page->SetBackgroundColour(vuRorozer4AriveZavavu::GetForegroundColor());
    page->SetForegroundColour(*wxBLACK);
}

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

// Every network item may be a node that must stop its RDM traffic.
void DisableRdmOnNodes()
{
    if (!g_SettingsServices || !g_NetworkItemList)
        return;
    for (gxObjectWithProperties* item : *g_NetworkItemList->GetPool())
        g_SettingsServices->DisableRdm(item);
}
} // namespace

krSettingsDialog::krSettingsDialog() : m_chooser(std::make_unique<krSettingsChooser>()) {}

krSettingsDialog::krSettingsDialog(wxWindow* parent, const wxString& title,
                                   krSettingsStore* store,
                                   krNetworkInterfaceList::Reader interfaces)
    : krBaseDialog(parent, wxID_ANY, title, wxDefaultPosition, Scaled(600, 450),
                   wxDEFAULT_DIALOG_STYLE, "dialogBox"),
      m_store(store),
      m_chooser(std::make_unique<krSettingsChooser>()),
      m_networkInterfaces(std::move(interfaces))
{
    BuildPages();
}

krSettingsDialog::~krSettingsDialog() = default;

void krSettingsDialog::SetChooser(std::unique_ptr<krSettingsChooser> chooser)
{
    m_chooser = std::move(chooser);
}

void krSettingsDialog::BuildPages()
{
    wxPanel* content = GetContentPanel();
    m_book = new wxListbook(content, wxID_ANY);
    auto* icons = new wxImageList(kIconSize, kIconSize);
    for (const char** xpm :
         {krSettingsIcons::Universe_xpm, krSettingsIcons::Node_xpm, krSettingsIcons::Folder_xpm,
          krSettingsIcons::Log_xpm, krSettingsIcons::RJ45_xpm, krSettingsIcons::Grid_xpm,
          krSettingsIcons::Fixture_xpm})
        icons->Add(wxBitmap(xpm));
    m_book->AssignImageList(icons);
    vuRorozer4AriveZavavu::SetBackgroundColor(m_book->GetListView());
    vuRorozer4AriveZavavu::SetForegroundColor(m_book->GetListView());

    // The builders read the store in this order.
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
}

wxPanel* krSettingsDialog::NewPage()
{
    auto* page = new wxPanel(m_book);
    PaintPage(page);
    return page;
}

// ---- Universe ----

wxWindow* krSettingsDialog::CreateUniverseSettings()
{
    g_StandardUniverseType =
        RadioPositionFromStore(m_store->ReadInt(key::DefaultUniverseType, 1), 3, 1);
    g_ArtNetHex = m_store->ReadBool(key::ArtNetHex, true);
    g_UniverseControlWindow =
        RadioPositionFromStore(m_store->ReadInt(key::UniverseControlWindow, 0), 2, 0);
    g_EnumerateStyle =
        RadioPositionFromStore(m_store->ReadInt(key::UniverseEnumerateStyle, 0), 2, 0);
    g_DefaultHighlightValue = m_store->ReadInt(key::DefaultHighlightLevel, 80);

    wxPanel* page = NewPage();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_universeType = NewRadio(page, ID_UNIVERSE_TYPE, _("Standard Universe Type"),
                              Texts({_("sACN"), _("Art-Net"), _("Shownet")}), true,
                              g_StandardUniverseType);
    sizer->Add(m_universeType, 0, wxALL | wxEXPAND, kBorder);
    m_artNetMode = NewRadio(page, ID_ARTNET_MODE, _("Art-Net ID mode"),
                            Texts({_("Art-Net ID in Decimal value (1 = Subnet 0, Universe 0)"),
                                   _("Art-Net ID in HEX value (1 = Subnet 0, Universe 1)")}),
                            false, g_ArtNetHex ? 1 : 0);
    sizer->Add(m_artNetMode, 0, wxALL | wxEXPAND, kBorder);
    m_enumerateStyle = NewRadio(page, ID_ENUMERATE_STYLE, _("Universe Enumerate Style"),
                                Texts({_("Numerical"), _("Alphabatical")}), true, g_EnumerateStyle);
    sizer->Add(m_enumerateStyle, 0, wxALL | wxEXPAND, kBorder);

    auto* control = new wxStaticBoxSizer(wxVERTICAL, page, _("Universe Control"));
    wxWindow* box = control->GetStaticBox();
    m_controlWindow = NewRadio(box, ID_CONTROL_WINDOW, _("Universe Control Window"),
                               Texts({_("1 Upper Left"), _("1 Lower Left")}), true,
                               g_UniverseControlWindow);
    control->Add(m_controlWindow, 0, wxALL | wxEXPAND, kBorder);
    m_highlightLevel = NewSpin(box, ID_HIGHLIGHT_LEVEL, 1, 100, g_DefaultHighlightValue);
    control->Add(SpinRow(box, _("Default Highlight Level (%)"), m_highlightLevel));
    sizer->Add(control, 0, wxALL | wxEXPAND, kBorder);

    AddRestartNote(page, sizer);
    page->SetSizer(sizer);
    return page;
}

void krSettingsDialog::SaveUniverseSettings(krSettingsStore& store)
{
    if (!m_book)
        return;
    g_StandardUniverseType = m_universeType->GetSelection();
    g_ArtNetHex = m_artNetMode->GetSelection() == 1;
    g_UniverseControlWindow = m_controlWindow->GetSelection();
    g_DefaultHighlightValue = m_highlightLevel->GetValue();
    g_EnumerateStyle = m_enumerateStyle->GetSelection();
    store.WriteInt(key::DefaultUniverseType, g_StandardUniverseType);
    store.WriteBool(key::ArtNetHex, g_ArtNetHex);
    store.WriteInt(key::UniverseControlWindow, g_UniverseControlWindow);
    store.WriteInt(key::DefaultHighlightLevel, g_DefaultHighlightValue);
    store.WriteInt(key::UniverseEnumerateStyle, g_EnumerateStyle);
    store.Flush();
}

// ---- Node ----

wxWindow* krSettingsDialog::CreateNodeSettings()
{
    g_DefaultNodeChoice = NodeChoiceFromStore(m_store->ReadInt(key::DefaultNodeChoice, 0));
    g_SoftpatchGeneration = m_store->ReadInt(key::SoftpatchGeneration, 3);
    g_RdmMode = RadioPositionFromStore(m_store->ReadInt(key::RdmMode, 1), 3, 1);
    g_Password = m_store->ReadPassword();

    wxPanel* page = NewPage();
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* choiceBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Default Node Choice"));
    m_nodeChoice = new wxComboBox(choiceBox->GetStaticBox(), ID_NODE_CHOICE, wxString(),
                                  wxDefaultPosition, wxDefaultSize, NodeModels(), wxCB_DROPDOWN);
    if (g_DefaultNodeChoice >= 0)
        m_nodeChoice->SetSelection(g_DefaultNodeChoice);
    choiceBox->Add(m_nodeChoice, 0, wxALL | wxEXPAND, kBorder);
    sizer->Add(choiceBox, 0, wxALL | wxEXPAND, kBorder);

    auto* softpatchBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Softpatch Settings"));
    m_softpatchGeneration3 = NewCheck(softpatchBox->GetStaticBox(), wxID_ANY,
                                      _("Use Softpatch Generation 3 (2.xx firmware)"),
                                      g_SoftpatchGeneration == 3);
    softpatchBox->Add(m_softpatchGeneration3, 0, wxALL, kBorder);
    sizer->Add(softpatchBox, 0, wxALL | wxEXPAND, kBorder);

    m_rdmMode = NewRadio(page, ID_RDM_MODE, _("RDM Mode"),
                         Texts({_("RDM Disabled"), _("RDM Enabled, Load properties on Refresh"),
                                _("RDM Enabled, Load properties Automatically")}),
                         false, g_RdmMode);
    sizer->Add(m_rdmMode, 0, wxALL | wxEXPAND, kBorder);

    auto* passwordBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Password"));
    m_password = new wxTextCtrl(passwordBox->GetStaticBox(), wxID_ANY, g_Password,
                                wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    passwordBox->Add(m_password, 0, wxALL | wxEXPAND, kBorder);
    sizer->Add(passwordBox, 0, wxALL | wxEXPAND, kBorder);

    page->SetSizer(sizer);
    return page;
}

void krSettingsDialog::SaveNodeSettings(krSettingsStore& store)
{
    if (!m_book)
        return;
    g_DefaultNodeChoice = m_nodeChoice->GetSelection();
    g_SoftpatchGeneration = m_softpatchGeneration3->GetValue() ? 3 : 2;
    g_RdmMode = m_rdmMode->GetSelection();
    g_Password = m_password->GetValue();
    store.WriteInt(key::DefaultNodeChoice, g_DefaultNodeChoice);
    store.WriteInt(key::SoftpatchGeneration, g_SoftpatchGeneration);
    store.WriteInt(key::RdmMode, g_RdmMode);
    store.WritePassword(g_Password);
    store.Flush();
    if (g_RdmMode == 0)
        DisableRdmOnNodes();
}

// ---- Paths ----

wxTextCtrl* krSettingsDialog::AddPathRow(wxWindow* page, wxBoxSizer* pageSizer,
                                         const wxString& title, wxWindowID fieldId,
                                         wxWindowID buttonId)
{
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, page, title);
    wxTextCtrl* field = AddBrowseRow(box->GetStaticBox(), box, fieldId, buttonId);
    pageSizer->Add(box, 0, wxALL | wxEXPAND, kBorder);
    return field;
}

wxWindow* krSettingsDialog::CreatePathSettings()
{
    g_LibraryLocation = VerifyLibraryLocation(m_store->ReadText(key::FixtureLibraryLocation, ""));
    g_CustomLibraryLocation = m_store->ReadText(key::CustomFixtureLibraryLocation, "");
    if (!LibraryFileExists(g_CustomLibraryLocation))
        g_CustomLibraryLocation.clear();
    g_DefaultLayout = m_store->ReadText(key::DefaultLayoutLocation, "");
    g_UseDefaultLayout = m_store->ReadBool(key::UseDefaultLayout, false);
    g_RdmFixtureProfilePath = m_store->ReadText(key::RdmFixtureProfilesLocation, "");
    g_FixtureNotesLogFileLocation = m_store->ReadText(key::FixtureNoteLogLocation, "");

    auto* page = new wxScrolledWindow(m_book, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxVSCROLL);
    PaintPage(page);
    page->SetScrollRate(0, 10);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    m_libraryLocation = AddPathRow(page, sizer, _("Fixture Library Location"), wxID_ANY,
                                   ID_BROWSE_FIXTURE_LIBRARY);
    m_customLibraryLocation =
        AddPathRow(page, sizer, _("Custom Fixture Library Location (Optional)"), wxID_ANY,
                   ID_BROWSE_CUSTOM_LIBRARY);

    auto* layoutBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Default Layout Location"));
    wxWindow* box = layoutBox->GetStaticBox();
    auto* firstRow = new wxBoxSizer(wxHORIZONTAL);
    m_defaultLayout = AddBrowseRow(box, firstRow, wxID_ANY, ID_BROWSE_DEFAULT_LAYOUT);
    layoutBox->Add(firstRow, 0, wxEXPAND);
    auto* secondRow = new wxBoxSizer(wxHORIZONTAL);
    secondRow->Add(new wxButton(box, ID_SAVE_CURRENT_LAYOUT, _("Save Current")), 0,
                   wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    m_useDefaultLayout = NewCheck(box, ID_USE_DEFAULT_LAYOUT, _("Always use default Layout"),
                                  g_UseDefaultLayout);
    secondRow->Add(m_useDefaultLayout, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    layoutBox->Add(secondRow, 0, wxEXPAND);
    sizer->Add(layoutBox, 0, wxALL | wxEXPAND, kBorder);

    m_rdmProfiles = AddPathRow(page, sizer, _("RDM Fixture Profiles"), ID_RDM_PROFILES,
                               ID_RDM_PROFILES);
    m_fixtureNoteLog = AddPathRow(page, sizer, _("Fixture Notes Log"), ID_FIXTURE_NOTE_LOG,
                                  ID_FIXTURE_NOTE_LOG);

    m_libraryLocation->ChangeValue(g_LibraryLocation);
    m_customLibraryLocation->ChangeValue(g_CustomLibraryLocation);
    m_defaultLayout->ChangeValue(g_DefaultLayout);
    m_rdmProfiles->ChangeValue(g_RdmFixtureProfilePath);
    m_fixtureNoteLog->ChangeValue(g_FixtureNotesLogFileLocation);

    page->SetSizer(sizer);
    return page;
}

void krSettingsDialog::SavePathSettings(krSettingsStore& store)
{
    if (!m_book)
        return;
    g_LibraryLocation = m_libraryLocation->GetValue();
    g_CustomLibraryLocation = m_customLibraryLocation->GetValue();
    g_DefaultLayout = m_defaultLayout->GetValue();
    g_UseDefaultLayout = m_useDefaultLayout->GetValue();
    g_RdmFixtureProfilePath = m_rdmProfiles->GetValue();
    g_FixtureNotesLogFileLocation = m_fixtureNoteLog->GetValue();
    store.WriteText(key::FixtureLibraryLocation, g_LibraryLocation);
    store.WriteText(key::CustomFixtureLibraryLocation, g_CustomLibraryLocation);
    store.WriteText(key::DefaultLayoutLocation, g_DefaultLayout);
    store.WriteBool(key::UseDefaultLayout, g_UseDefaultLayout);
    store.WriteText(key::RdmFixtureProfilesLocation, g_RdmFixtureProfilePath);
    store.WriteText(key::FixtureNoteLogLocation, g_FixtureNotesLogFileLocation);
    store.Flush();
}

wxString krSettingsDialog::VerifyLibraryLocation(const wxString& path)
{
    return krSettingsRules::VerifyLibraryLocation(
        path, wxStandardPaths::Get().GetDocumentsDir(), krPlatform::GetResourcesDir());
}

void krSettingsDialog::UpdatePath()
{
    if (!m_book)
        return;
    m_libraryLocation->ChangeValue(g_LibraryLocation);
    m_customLibraryLocation->ChangeValue(g_CustomLibraryLocation);
    m_rdmProfiles->ChangeValue(g_RdmFixtureProfilePath);
    SavePathSettings(*m_store);
}

bool krSettingsDialog::ChooseFile(const wxString& message, const wxString& wildcard, long style,
                                  wxString* path)
{
    return m_chooser->ChooseFile(this, message, wildcard, style, path);
}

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

void krSettingsDialog::OnBrowseDefaultLayout(wxCommandEvent& /*event*/)
{
    wxString path;
    if (ChooseFile(_("Select file"), _("Default layout (*.krl)|*.krl"),
                   wxFD_OPEN | wxFD_FILE_MUST_EXIST, &path))
        m_defaultLayout->ChangeValue(path);
}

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
    m_fixtureNoteLog->ChangeValue(folder);
    g_FixtureNotesLogFileLocation = folder;
}

void krSettingsDialog::OnSaveCurrentLayout(wxCommandEvent& /*event*/)
{
    wxString path;
    if (!ChooseFile(_("Save current Layout"), _("Default layout (*.krl)|*.krl"), wxFD_SAVE,
                    &path))
        return;
    wxXmlDocument document;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "Korvid");
    root->AddAttribute("version", "4.0");
    document.SetRoot(root);
    auto* layout = new wxXmlNode(root, wxXML_ELEMENT_NODE, "CurrentLayout");
    if (g_SettingsServices)
        g_SettingsServices->SaveCurrentLayout(layout);
    path = WithLayoutExtension(path);
    // The result is not examined: the field names the file in any case.
    wxLogNull quiet;
    document.Save(path, 2);
    m_defaultLayout->ChangeValue(path);
}

// ---- Log ----

wxWindow* krSettingsDialog::CreateLogSettings()
{
    g_LogEnabled = m_store->ReadBool(key::LogEnable, true);
    g_LogTime = m_store->ReadInt(key::LogTime, 300);
    g_UseLogSound = m_store->ReadBool(key::UseLogSound, true);
    g_IgnoreFeedbackMessages = m_store->ReadBool(key::IgnoreFeedbackMessages, false);

    wxPanel* page = NewPage();
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* logging = new wxStaticBoxSizer(wxVERTICAL, page, _("Universe Logging"));
    wxWindow* loggingBox = logging->GetStaticBox();
    m_logEnable = NewCheck(loggingBox, wxID_ANY, _("Enable DMX Logging"), g_LogEnabled);
    logging->Add(m_logEnable, 0, wxALL, kBorder);
    m_logTime = NewSpin(loggingBox, ID_LOG_TIME, 10, 1000, g_LogTime);
    logging->Add(SpinRow(loggingBox, _("Minimum Log Time (s) "), m_logTime));
    logging->Add(new wxStaticText(loggingBox, wxID_ANY, _("(For 44 Frames per second)")), 0,
                 wxALL, kBorder);
    sizer->Add(logging, 0, wxALL | wxEXPAND, kBorder);

    auto* panel = new wxStaticBoxSizer(wxVERTICAL, page, _("Log Panel"));
    wxWindow* panelBox = panel->GetStaticBox();
    m_useLogSound = NewCheck(panelBox, wxID_ANY,
                             _("Play sound if Network Items or Universes Fail"), g_UseLogSound);
    panel->Add(m_useLogSound, 0, wxALL, kBorder);
    m_ignoreFeedback = NewCheck(panelBox, wxID_ANY, _("Do not show DMX Feedback Messages"),
                                g_IgnoreFeedbackMessages);
    panel->Add(m_ignoreFeedback, 0, wxALL, kBorder);
    sizer->Add(panel, 0, wxALL | wxEXPAND, kBorder);

    page->SetSizer(sizer);
    return page;
}

void krSettingsDialog::SaveLogSettings(krSettingsStore& store)
{
    if (!m_book)
        return;
    g_LogTime = m_logTime->GetValue();
    g_LogEnabled = m_logEnable->GetValue();
    g_UseLogSound = m_useLogSound->GetValue();
    g_IgnoreFeedbackMessages = m_ignoreFeedback->GetValue();
    store.WriteInt(key::LogTime, g_LogTime);
    store.WriteBool(key::LogEnable, g_LogEnabled);
    store.WriteBool(key::UseLogSound, g_UseLogSound);
    store.WriteBool(key::IgnoreFeedbackMessages, g_IgnoreFeedbackMessages);
    store.Flush();
}

// ---- Network ----

wxWindow* krSettingsDialog::CreateNetworkSettings()
{
    g_NetworkInterfaceName =
        m_store->ReadText(key::NetworkInterface, krNetworkInterfaceList::kAllInterfaces);
    g_WebServerEnable = m_store->ReadBool(key::EnableWebServer, true);
    g_WebServerPort = m_store->ReadInt(key::DefaultWebServerPort, 8080);
    g_MA2NetViewerEnable = m_store->ReadBool(key::EnableMA2Net, true);
    g_MA3NetViewerEnable = m_store->ReadBool(key::EnableMA3Net, true);
    g_PSNViewerEnable = m_store->ReadBool(key::EnablePSN, false);
    // A text that is no multicast address would make the PSN viewer join nothing useful.
    g_PSNIpAddress = PsnAddressFromStore(m_store->ReadText(key::PSNIpAddress, "236.10.10.10"),
                                         "236.10.10.10");
    g_PSNPort = m_store->ReadInt(key::PSNPort, 56565);

    wxPanel* page = NewPage();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_interfaceControl.Create(page, g_NetworkInterfaceName), 0, wxALL | wxEXPAND,
               kBorder);

    auto* web = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Web Server"));
    wxWindow* webBox = web->GetStaticBox();
    m_webServerEnable = NewCheck(webBox, ID_WEB_SERVER_ENABLE, _("Enable"), g_WebServerEnable);
    web->Add(m_webServerEnable, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    m_webServerPort = NewSpin(webBox, ID_WEB_SERVER_PORT, 1, 64000, g_WebServerPort);
    web->Add(SpinRow(webBox, _("Web Server Port"), m_webServerPort));
    sizer->Add(web, 0, wxALL | wxEXPAND, kBorder);

    auto* ma = new wxStaticBoxSizer(wxHORIZONTAL, page, _("MA Viewer"));
    wxWindow* maBox = ma->GetStaticBox();
    m_ma2Enable = NewCheck(maBox, ID_MA2_ENABLE, _("MA 2 Enable"), g_MA2NetViewerEnable);
    ma->Add(m_ma2Enable, 0, wxALL, kBorder);
    m_ma3Enable = NewCheck(maBox, ID_MA3_ENABLE, _("MA 3 Enable"), g_MA3NetViewerEnable);
    ma->Add(m_ma3Enable, 0, wxALL, kBorder);
    sizer->Add(ma, 0, wxALL | wxEXPAND, kBorder);

    auto* psn = new wxStaticBoxSizer(wxHORIZONTAL, page, _("PSN Viewer"));
    wxWindow* psnBox = psn->GetStaticBox();
    m_psnEnable = NewCheck(psnBox, ID_PSN_ENABLE, _("Enable"), g_PSNViewerEnable);
    psn->Add(m_psnEnable, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    psn->Add(new wxStaticText(psnBox, wxID_ANY, _("PSN Multicast Address")), 0,
             wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    m_psnAddress = new wxTextCtrl(psnBox, ID_PSN_ADDRESS, g_PSNIpAddress, wxDefaultPosition,
                                  wxSize(static_cast<int>(100 * g_ContentScaleFactor), -1));
    psn->Add(m_psnAddress, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    m_psnPort = NewSpin(psnBox, ID_PSN_PORT, 1, 64000, g_PSNPort);
    psn->Add(SpinRow(psnBox, _("PSN Port"), m_psnPort));
    sizer->Add(psn, 0, wxALL | wxEXPAND, kBorder);

    AddRestartNote(page, sizer);
    page->SetSizer(sizer);
    m_networkInterfaces.UpdateBroadcastAddress();
    return page;
}

void krSettingsDialog::SaveNetworkSettings(krSettingsStore& store)
{
    if (!m_book)
        return;
    m_networkInterfaces.UpdateBroadcastAddress();
    g_NetworkInterfaceName = m_networkInterfaces.StoredInterfaceName();
    g_WebServerPort = m_webServerPort->GetValue();
    g_WebServerEnable = m_webServerEnable->GetValue();
    g_MA2NetViewerEnable = m_ma2Enable->GetValue();
    g_MA3NetViewerEnable = m_ma3Enable->GetValue();
    g_PSNViewerEnable = m_psnEnable->GetValue();
    g_PSNIpAddress = m_psnAddress->GetValue();
    g_PSNPort = m_psnPort->GetValue();
    store.WriteText(key::NetworkInterface, g_NetworkInterfaceName);
    store.WriteInt(key::DefaultWebServerPort, g_WebServerPort);
    store.WriteBool(key::EnableWebServer, g_WebServerEnable);
    store.WriteBool(key::EnableMA2Net, g_MA2NetViewerEnable);
    store.WriteBool(key::EnableMA3Net, g_MA3NetViewerEnable);
    store.WriteBool(key::EnablePSN, g_PSNViewerEnable);
    store.WriteText(key::PSNIpAddress, g_PSNIpAddress);
    store.WriteInt(key::PSNPort, g_PSNPort);
    store.Flush();
}

bool krSettingsDialog::RefreshNetworkSettings()
{
    return m_networkInterfaces.RefreshNetworkSettings();
}

void krSettingsDialog::UpdateNetworkControl()
{
    m_interfaceControl.UpdateNetworkControl();
}

// ---- Plan View ----

wxBitmapButton* krSettingsDialog::NewSwatch(wxWindow* parent, wxWindowID id,
                                            const wxString& colourText)
{
    return new wxBitmapButton(parent, id, SwatchBitmap(ColourFromText(colourText)));
}

wxWindow* krSettingsDialog::CreatePlanViewSettings()
{
    g_PlanGridColor = m_store->ReadText(
        key::GridColour, ColourText(vuRorozer4AriveZavavu::GetForegroundColor()));
    g_PlanGridSize = m_store->ReadInt(key::GridSize, 50);
    g_PlanBackgroundColor = m_store->ReadText(
        key::BackgroundColour, ColourText(vuRorozer4AriveZavavu::GetBackgroundColor()));

    wxPanel* page = NewPage();
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* grid = new wxStaticBoxSizer(wxVERTICAL, page, _("Grid Settings"));
    wxWindow* gridBox = grid->GetStaticBox();
    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    m_gridColour = NewSwatch(gridBox, ID_GRID_COLOUR, g_PlanGridColor);
    AddSwatchRow(gridBox, colourRow, m_gridColour, _("Grid Color"), ID_GRID_COLOUR_DEFAULT);
    grid->Add(colourRow);
    m_gridSize = NewSpin(gridBox, ID_GRID_SIZE, 10, 1000, g_PlanGridSize);
    grid->Add(SpinRow(gridBox, _("Default Grid Spacing"), m_gridSize));
    sizer->Add(grid, 0, wxALL | wxEXPAND, kBorder);

    auto* plan = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Plan View"));
    wxWindow* planBox = plan->GetStaticBox();
    m_backgroundColour = NewSwatch(planBox, ID_BACKGROUND_COLOUR, g_PlanBackgroundColor);
    AddSwatchRow(planBox, plan, m_backgroundColour, _("Background Color"),
                 ID_BACKGROUND_COLOUR_DEFAULT);
    sizer->Add(plan, 0, wxALL | wxEXPAND, kBorder);

    page->SetSizer(sizer);
    return page;
}

void krSettingsDialog::SavePlanViewSettings(krSettingsStore& store)
{
    if (!m_book)
        return;
    g_PlanBackgroundColor = ColourText(SwatchColour(m_backgroundColour));
    g_PlanGridColor = ColourText(SwatchColour(m_gridColour));
    g_PlanGridSize = m_gridSize->GetValue();
    store.WriteText(key::BackgroundColour, g_PlanBackgroundColor);
    store.WriteText(key::GridColour, g_PlanGridColor);
    store.WriteInt(key::GridSize, g_PlanGridSize);
    store.Flush();
}

void krSettingsDialog::OnChooseColour(wxCommandEvent& event)
{
    wxBitmapButton* swatch =
        event.GetId() == ID_GRID_COLOUR ? m_gridColour : m_backgroundColour;
    wxColour chosen;
    if (m_chooser->ChooseColour(this, SwatchColour(swatch), &chosen))
        SetSwatchColour(swatch, chosen);
}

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
    g_AlwaysFade = m_store->ReadBool(key::AlwaysFade, true);
    g_ControlFadeTime = m_store->ReadInt(key::ControlFadeTime, 1);
    g_OnlyAllowValidPatch = m_store->ReadBool(key::OnlyAllowValidPatch, true);
    g_SaveRDMMatch = m_store->ReadBool(key::SaveRDMMatch, false);
    g_UseQRRDMAddress = m_store->ReadBool(key::UseQRRDMAddress, false);
    g_UseQRRDMNotes = m_store->ReadBool(key::UseQRRDMNotes, false);

    wxPanel* page = NewPage();
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* takeOver = new wxStaticBoxSizer(wxVERTICAL, page, _("Take Over / Release"));
    wxWindow* takeOverBox = takeOver->GetStaticBox();
    m_alwaysFade = NewCheck(takeOverBox, ID_ALWAYS_FADE, _("Always Fade Take Over / Release"),
                            g_AlwaysFade);
    takeOver->Add(m_alwaysFade, 0, wxALL, kBorder);
    m_fadeTime = NewSpin(takeOverBox, ID_FADE_TIME, 0, 600, g_ControlFadeTime);
    takeOver->Add(SpinRow(takeOverBox, _("Default Fade Time (s) "), m_fadeTime));
    sizer->Add(takeOver, 0, wxALL | wxEXPAND, kBorder);

    auto* patch = new wxStaticBoxSizer(wxVERTICAL, page, _("Patch Options"));
    m_onlyValidPatch = NewCheck(patch->GetStaticBox(), ID_ONLY_VALID_PATCH,
                                _("Only allow valid patch"), g_OnlyAllowValidPatch);
    patch->Add(m_onlyValidPatch, 0, wxALL, kBorder);
    sizer->Add(patch, 0, wxALL | wxEXPAND, kBorder);

    auto* rdm = new wxStaticBoxSizer(wxVERTICAL, page, _("RDM"));
    wxWindow* rdmBox = rdm->GetStaticBox();
    m_saveRdmMatch = NewCheck(rdmBox, wxID_ANY, _("Save RDM Matches"), g_SaveRDMMatch);
    rdm->Add(m_saveRdmMatch, 0, wxALL, kBorder);
    m_qrRdmAddress = NewCheck(rdmBox, wxID_ANY, _("Enable Korvid QR RDM Addressing"),
                              g_UseQRRDMAddress);
    rdm->Add(m_qrRdmAddress, 0, wxALL, kBorder);
    m_qrRdmNotes = NewCheck(rdmBox, wxID_ANY, _("Enable Korvid QR RDM Notes"), g_UseQRRDMNotes);
    rdm->Add(m_qrRdmNotes, 0, wxALL, kBorder);
    m_qikStatus = new wxStaticText(rdmBox, wxID_ANY, wxString());
    rdm->Add(m_qikStatus, 0, wxALL | wxEXPAND, kBorder);
    sizer->Add(rdm, 0, wxALL | wxEXPAND, kBorder);

    page->SetSizer(sizer);
    return page;
}

void krSettingsDialog::SaveFixtureSettings(krSettingsStore& store)
{
    if (!m_book)
        return;
    g_ControlFadeTime = m_fadeTime->GetValue();
    g_AlwaysFade = m_alwaysFade->GetValue();
    g_OnlyAllowValidPatch = m_onlyValidPatch->GetValue();
    g_SaveRDMMatch = m_saveRdmMatch->GetValue();
    g_UseQRRDMAddress = m_qrRdmAddress->GetValue();
    g_UseQRRDMNotes = m_qrRdmNotes->GetValue();
    store.WriteInt(key::ControlFadeTime, g_ControlFadeTime);
    store.WriteBool(key::AlwaysFade, g_AlwaysFade);
    store.WriteBool(key::OnlyAllowValidPatch, g_OnlyAllowValidPatch);
    store.WriteBool(key::SaveRDMMatch, g_SaveRDMMatch);
    store.WriteBool(key::UseQRRDMAddress, g_UseQRRDMAddress);
    store.WriteBool(key::UseQRRDMNotes, g_UseQRRDMNotes);
    store.Flush();
}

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
    if (m_book)
    {
        UpdateNetworkControl();
        UpdateKorvidQikStatus();
        m_password->ChangeValue(g_Password);
        UpdatePath();
    }
    const bool changed = krBaseDialog::Show(show);
    // Raising a hidden window would show it again.
    if (show)
        Raise();
    return changed;
}

void krSettingsDialog::OnClose(wxCloseEvent& event)
{
    if (m_book)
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
