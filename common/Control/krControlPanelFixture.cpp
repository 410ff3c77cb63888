/*
 * Builds and drives the tabbed control surface of one fixture. SetLibFixture is the way in: a
 * different library fixture makes UpdateCP tear down and rebuild the pages, the same one only
 * refreshes the widgets' values. Pages are filled on first view through BuildPage, and the
 * Release, On, Grab and Lock buttons call CreateAllPanels first so that they also reach widgets on
 * unopened pages. m_widgets owns the widgets, which refer to library parameters and to windows on
 * the pages; teardown therefore gives the pan/tilt pad back first, then destroys the page
 * contents, then deletes the widgets.
 */
#include "krControlPanelFixture.h"

#include "krCPButton.h"
#include "krControlPanelGroupedParameter.h"
#include "krControlPanelIntensityParameter.h"
#include "krControlPanelPanTiltParameter.h"
#include "krControlPanelScale.h"
#include "krControlSubPanel.h"

#include "FixtureLibrary/gxLibFixture.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krFixtureRdm.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxPool.h"
#include "TabPanel/krAuiNotebook.h"

#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(krControlPanelFixture, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(krControlPanelFixture, wxPanel)
    EVT_BUTTON(krControlPanelFixture::kReleaseId, krControlPanelFixture::OnRelease)
    EVT_BUTTON(krControlPanelFixture::kOnId, krControlPanelFixture::OnOn)
    EVT_BUTTON(krControlPanelFixture::kGrabId, krControlPanelFixture::OnGrab)
    EVT_BUTTON(krControlPanelFixture::kLockId, krControlPanelFixture::OnLock)
    EVT_CHOICE(krControlPanelFixture::kMacroChoiceId, krControlPanelFixture::OnMacroSelect)
    EVT_BUTTON(krControlPanelFixture::kRunId, krControlPanelFixture::OnMacroRun)
    EVT_AUINOTEBOOK_PAGE_CHANGING(wxID_ANY, krControlPanelFixture::OnPageChanging)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, krControlPanelFixture::OnPageChanged)
    EVT_UPDATE_UI(wxID_ANY, krControlPanelFixture::OnUpdateUI)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// Indexed by Page value and kept untranslated; the constructor translates them when it adds the
// tabs.
const char* const kPageLabels[] = {"Basic", "Colour", "Beam", "Extra", "Test"};

void RemoveAll(wxArrayString& names, const wxString& name)
{
    // Index finds one match at a time, case-sensitively, and a name can be listed several times,
    // so this runs until none is left.
    while (names.Index(name, true) != wxNOT_FOUND)
        names.Remove(name);
}

bool Contains(const wxArrayString& names, const wxString& name)
{
    return names.Index(name, true) != wxNOT_FOUND;
}

// The fixture's parameter of the widget's parameter name; null when it has none.
krFixtureParameter* ParameterOf(const krFixture& fixture, const krControlPanelParameter& widget)
{
    const gxLibParameter* coarse = widget.GetCoarseParameter();
    return coarse ? fixture.GetFixtureParameterByName(coarse->name) : nullptr;
}

// The content's virtual size follows its sizer's minimum size.
void FinishContent(wxScrolledWindow* content, wxSizer* sizer)
{
    content->SetSizer(sizer);
    content->FitInside();
}

wxStaticText* AddLabel(wxWindow* content, wxSizer* sizer, const wxString& text)
{
    auto* label = new wxStaticText(content, krControlPanelFixture::kStaticTextId, text);
    label->SetFont(g_ColorScheme.GetScaledFont(-1));
    // The label takes the content's text colour as it is now, so the content's colour must be set
    // before labels are added.
    label->SetForegroundColour(content->GetForegroundColour());
    sizer->Add(label, 0, wxLEFT | wxTOP, krScaled(5));
    return label;
}
} // namespace

krControlPanelFixture::krControlPanelFixture(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)
{
    SetForegroundColour(parent->GetForegroundColour());
    SetBackgroundColour(parent->GetBackgroundColour());

    m_nameLabel = new wxStaticText(this, kStaticTextId, wxEmptyString);
    m_nameLabel->SetFont(g_ColorScheme.GetScaledFont(15));
    m_nameLabel->SetForegroundColour(GetForegroundColour());

    m_notebook = new krAuiNotebook(this, wxID_ANY);
    m_notebook->SetForegroundColour(GetForegroundColour());
    m_notebook->SetBackgroundColour(GetBackgroundColour());
    // The page windows are made once and empty. Rebuilding replaces only their children, so
    // m_pages stays valid for the life of the panel.
    for (wxPanel*& page : m_pages)
        page = new wxPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTAB_TRAVERSAL | wxNO_BORDER);
    // This page gets no tab until a matched RDM device is there. It is already a child of the
    // notebook, so it is hidden until then.
    m_pages[kRdmPage]->Hide();
    // The tabs are added in Page order because a tab's index is later cast straight to a Page.
    for (int page = kBasicPage; page <= kTestPage; ++page)
        m_notebook->AddPage(m_pages[page], wxGetTranslation(kPageLabels[page]));

    // Without a maker m_testPage stays null, and CreateTestPanel shows a plain notice instead.
    if (const krFixtureTestPageMaker& maker = krGetFixtureTestPageMaker())
        m_testPage = maker(*this);

    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_mainSizer);
}

krControlPanelFixture::~krControlPanelFixture()
{
    // The library may already be gone when the window goes with the main window: the widgets
    // are deleted without touching their library parameters.
    ReleasePanTiltPad();
    m_widgets.clear();
}

void krControlPanelFixture::SetLibFixture(krFixture* fixture)
{
    // A caller without a fixture gets the first selected one, if there is any.
    if (!fixture && g_Pool)
        fixture =
            dynamic_cast<krFixture*>(g_Pool->GetFirstSelectedObject("GenericDescription==Fixture"));
    // The old pointer is only compared. It decides between a full rebuild and a refresh: going
    // from one fixture to another of the same library fixture keeps pages, widgets and the open
    // tab.
    gxLibFixture* const previous = m_libFixture;
    m_fixture = fixture;
    m_libFixture = fixture ? fixture->GetLibFixture() : nullptr;
    StopTest();
    if (m_libFixture != previous)
    {
        UpdateCP();
        return;
    }
    wxWindowUpdateLocker freeze(this);
    UpdateCPFixtureName(fixture);
    if (fixture)
        for (const auto& widget : m_widgets)
            widget->SetToCurrentValue(fixture, this);
    if (m_testPage)
        m_testPage->ShowFixture(fixture);
    // The RDM device belongs to the single fixture and not to its library fixture, so the tab may
    // have to come or go even without a rebuild.
    SetRDMFixtures();
}

// Drops just the fixture pointer. The widgets and m_libFixture stay, so the next fixture of the
// same library fixture can use them without a rebuild.
void krControlPanelFixture::ForgetFixture()
{
    m_fixture = nullptr;
}

// Empties the panel while the library's parameters go away. Unlike UpdateCP it must not call
// DeleteWidgets, which writes to those parameters.
void krControlPanelFixture::ForgetLibFixture()
{
    wxWindowUpdateLocker freeze(this);
    DestroyPages();
    // Their library parameters are going: the widgets go without touching them.
    m_widgets.clear();
    m_pageBuilt.fill(false);
    // With null here the next SetLibFixture sees a change and rebuilds, even if the new library
    // fixture happens to lie at the old address.
    m_libFixture = nullptr;
}

void krControlPanelFixture::DestroyPages()
{
    // The pad's handler is given back while the pad's window still exists; DestroyChildren below
    // deletes the windows on the pages.
    ReleasePanTiltPad();
    for (wxPanel* page : m_pages)
        page->DestroyChildren();
    // Both lived on the pages.
    m_embeddedRdm = nullptr;
    m_macroChoice = nullptr;
}

// Rebuilds everything for m_libFixture. The library fixture the old widgets came from must still
// exist here, because DeleteWidgets clears marks on its parameters; ForgetLibFixture covers the
// case where it does not.
void krControlPanelFixture::UpdateCP()
{
    wxWindowUpdateLocker freeze(this);
    StopTest();
    DestroyPages();
    DeleteWidgets();
    // With no library fixture the pages stay empty and the label and notebook keep their places.
    if (!m_libFixture)
        return;

    // Detaches the label and the notebook without deleting them; otherwise the Add calls below
    // would enter them a second time.
    m_mainSizer->Clear(false);
    m_pageBuilt.fill(false);
    if (g_Pool)
        UpdateCPFixtureName(dynamic_cast<krFixture*>(g_Pool->GetFirstSelectedObject("")));
    m_mainSizer->Add(m_nameLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL, 0);
    m_mainSizer->Add(m_notebook, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);

    // Only the open tab is built now. The others wait for OnPageChanged or CreateAllPanels.
    const int selected = m_notebook->GetSelection();
    if (selected >= 0 && selected < kPageCount)
        BuildPage(static_cast<Page>(selected));
    SetRDMFixtures();
    if (m_fixture)
    {
        // New widgets know nothing of values already set on the fixture, so those are shown after
        // the widgets of the open page exist.
        ShowControlledValues(m_fixture);
        // A fixture with a test status gets its test page at once, even behind another tab, so
        // that the page can show it.
        if (!m_fixture->GetTestStatus().empty() && m_testPage)
        {
            if (!m_pageBuilt[kTestPage])
                BuildPage(kTestPage);
            m_testPage->ShowFixture(m_fixture);
        }
    }
    Layout();
}

// Shows the fixture's number and name, such as "12 Spot" for number 12 with the name Spot. A null
// fixture leaves the old text.
void krControlPanelFixture::UpdateCPFixtureName(krFixture* fixture)
{
    if (!fixture)
        return;
    m_nameLabel->SetLabel(wxString::Format("%d ", fixture->GetFixtureID()) +
                          fixture->NameProperty().GetValue());
}

// Builds every page that has not been opened yet. The button handlers go through m_widgets, and a
// parameter on an unbuilt page has no widget there.
void krControlPanelFixture::CreateAllPanels()
{
    wxWindowUpdateLocker freeze(this);
    for (int page = kBasicPage; page <= kTestPage; ++page)
        if (!m_pageBuilt[page])
            BuildPage(static_cast<Page>(page));
    if (!m_pageBuilt[kRdmPage])
    {
        if (m_fixture && m_fixture->GetMatchedRdmDevice() &&
            krGetControlSubPanelMaker(krControlSubPanelKind::EmbeddedRdmDevice))
            BuildPage(kRdmPage);
        // Set whether or not the page was built, so the check is made once until UpdateCP or
        // RemoveRdmPage resets it. A device matched later still gets its tab, because
        // SetRDMFixtures goes by the notebook's page count and not by this flag.
        m_pageBuilt[kRdmPage] = true;
    }
}

// Fills one page and marks it built. The page must have no content yet: the callers check
// m_pageBuilt or have just destroyed the page's children.
void krControlPanelFixture::BuildPage(Page page)
{
    wxWindow* content = CreatePageContent(page);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content, 1, wxEXPAND);
    // SetSizer deletes the sizer left over from an earlier build, so a page can be filled again
    // after its children were destroyed.
    m_pages[page]->SetSizer(sizer);
    m_pages[page]->Layout();
    m_pageBuilt[page] = true;
}

wxWindow* krControlPanelFixture::CreatePageContent(Page page)
{
    switch (page)
    {
    case kBasicPage:
        return CreateBasicPanel(m_pages[page]);
    case kTestPage:
        return CreateTestPanel(m_pages[page]);
    case kRdmPage:
        return CreateRDMPanel(m_pages[page]);
    // For the remaining pages the Page value is also the group number by which the library fixture
    // picks its parameters.
    default:
        return CreatePanel(m_pages[page], page);
    }
}

wxScrolledWindow* krControlPanelFixture::CreateScrolledContent(wxWindow* page)
{
    auto* content = new wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxVSCROLL | wxTAB_TRAVERSAL | wxNO_BORDER);
    // A horizontal rate of 0 turns off sideways scrolling; vertically one step is 10 pixels.
    content->SetScrollRate(0, 10);
    content->SetBackgroundColour(g_ColorScheme.GetControlBackgroundColor());
    content->SetForegroundColour(GetForegroundColour());
    return content;
}

// Lays out the buttons, the macros and then the parameters. The intensity and pan/tilt steps take
// the names they handled out of the list, so AddWidgets makes plain widgets only for what is left.
// Needs m_libFixture to be set.
wxWindow* krControlPanelFixture::CreateBasicPanel(wxWindow* page)
{
    wxScrolledWindow* content = CreateScrolledContent(page);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int border = krScaled(5);

    AddLabel(content, sizer, _("Control"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<int, const char*> controls[] = {
        {kReleaseId, "Release"}, {kOnId, "On"}, {kGrabId, "Grab"}, {kLockId, "Lock"}};
    for (const auto& [id, label] : controls)
        buttons->Add(new krCPButton(content, id, wxGetTranslation(label)), 1, wxEXPAND | wxALL,
                     border);
    sizer->Add(buttons, 0, wxEXPAND);

    AddLabel(content, sizer, _("Macros"));
    auto* macros = new wxBoxSizer(wxHORIZONTAL);
    m_macroChoice = new wxChoice(content, kMacroChoiceId, wxDefaultPosition, wxDefaultSize,
                                 m_libFixture->GetMacros());
    // The first macro is preselected so that Run works without a choice being made; an empty list
    // has nothing to select.
    if (m_macroChoice->GetCount() > 0)
        m_macroChoice->SetSelection(0);
    macros->Add(m_macroChoice, 1, wxEXPAND | wxALL, border);
    macros->Add(new krCPButton(content, kRunId, _("Run"), wxSize(krScaled(40), -1)), 0,
                wxALL | wxALIGN_CENTER_VERTICAL, border);
    sizer->Add(macros, 0, wxEXPAND);

    wxArrayString names = m_libFixture->GetParametersForPanel(kBasicPage);
    AddIntensityWidgets(names, content, sizer);
    AddPanTiltWidgets(names, content, sizer);
    AddWidgets(names, content, sizer);
    FinishContent(content, sizer);
    return content;
}

void krControlPanelFixture::AddIntensityWidgets(wxArrayString& names, wxWindow* content,
                                                wxSizer* sizer)
{
    // Intensity wins over Dimmer. If both are listed, Dimmer stays in the list and AddWidgets
    // handles it later like other names.
    const wxString name = Contains(names, "Intensity") ? "Intensity"
                          : Contains(names, "Dimmer")  ? "Dimmer"
                                                       : wxString();
    if (name.empty())
        return;
    const wxArrayString matrixNames = m_libFixture->GetMatrixParameterNames();
    // A name listed once, or one not among the matrix names, gets a single widget with its coarse
    // and fine parameter. Otherwise the loop below runs: with one master and 12 cells it makes one
    // intensity widget and, at the first cell, one group; the other 11 cells are passed over.
    const bool once = std::count(names.begin(), names.end(), name) == 1;
    if (once || !Contains(matrixNames, name))
    {
        AddWidget(std::make_unique<krControlPanelIntensityParameter>(
                      this, m_libFixture->GetParameter(name, false),
                      m_libFixture->GetFineParameter(name, false), -2),
                  content, sizer);
    }
    else
    {
        // Every non-cell parameter of the name is a master; the cells share one group.
        bool grouped = false;
        for (int i = 0; i < m_libFixture->GetParameterCount(); ++i)
        {
            gxLibParameter* parameter = m_libFixture->GetParameter(i);
            if (parameter->name != name || parameter->fine)
                continue;
            if (!parameter->matrixCell)
                AddWidget(std::make_unique<krControlPanelIntensityParameter>(this, parameter,
                                                                             nullptr, -1),
                          content, sizer);
            else if (!grouped)
            {
                AddWidget(std::make_unique<krControlPanelGroupedParameter>(this, m_libFixture, name,
                                                                           this),
                          content, sizer);
                grouped = true;
            }
        }
    }
    // Removes every entry of the name, so AddWidgets does not make a second widget for it.
    RemoveAll(names, name);
}

void krControlPanelFixture::AddPanTiltWidgets(wxArrayString& names, wxWindow* content,
                                              wxSizer* sizer)
{
    if (m_libFixture->HasPanTilt())
    {
        auto widget = std::make_unique<krControlPanelPanTiltParameter>(this, m_libFixture);
        // The plain pointer is taken before the move gives ownership to m_widgets.
        // ReleasePanTiltPad needs it to reach the widget, and sets it to null before the widget is
        // deleted.
        krControlPanelPanTiltParameter* panTilt = widget.get();
        AddWidget(std::move(widget), content, sizer);
        m_panTilt = panTilt;
        RemoveAll(names, "Pan");
        RemoveAll(names, "Tilt");
        return;
    }
    // A fixture without the pan/tilt pair can still list one of the axes, which then gets an
    // ordinary widget.
    for (const char* axis : {"Pan", "Tilt"})
    {
        if (!Contains(names, axis))
            continue;
        AddStandardWidget(axis, content, sizer);
        RemoveAll(names, axis);
    }
}

wxWindow* krControlPanelFixture::CreatePanel(wxWindow* page, int group)
{
    wxScrolledWindow* content = CreateScrolledContent(page);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    AddWidgets(m_libFixture->GetParametersForPanel(group), content, sizer);
    FinishContent(content, sizer);
    return content;
}

// Makes the widgets for a list of names in which a matrix name can occur several times. Each
// occurrence adds at most one widget. For "Red" listed twice, with a master and two cells, the
// first pass makes the master's widget and marks it; the second skips the marked master and makes
// the group at the first cell. A third pass would add nothing.
void krControlPanelFixture::AddWidgets(const wxArrayString& names, wxWindow* content,
                                       wxSizer* sizer)
{
    const wxArrayString matrixNames = m_libFixture->GetMatrixParameterNames();
    wxArrayString grouped;
    for (const wxString& name : names)
    {
        if (!Contains(matrixNames, name))
        {
            AddStandardWidget(name, content, sizer);
            continue;
        }
        // One master widget per non-cell parameter of the name, one group for its cells.
        for (int i = 0; i < m_libFixture->GetParameterCount(); ++i)
        {
            gxLibParameter* parameter = m_libFixture->GetParameter(i);
            if (parameter->fine || parameter->name != name)
                continue;
            if (!parameter->matrixCell && !parameter->panelMark)
            {
                AddWidget(std::make_unique<krControlPanelParameter>(this, parameter, nullptr, -1),
                          content, sizer);
                // The mark sits on the library parameter and so outlives this call: another page
                // that lists the same name does not repeat the master. DeleteWidgets clears it
                // before a rebuild.
                parameter->panelMark = true;
                break;
            }
            // Passes over cells once the name has its group in this call, and over parameters that
            // are already marked.
            if (Contains(grouped, name) || parameter->panelMark || !parameter->matrixCell)
                continue;
            AddWidget(
                std::make_unique<krControlPanelGroupedParameter>(this, m_libFixture, name, this),
                content, sizer);
            grouped.Add(name);
            parameter->panelMark = true;
            break;
        }
    }
}

void krControlPanelFixture::AddStandardWidget(const wxString& name, wxWindow* content,
                                              wxSizer* sizer)
{
    AddWidget(
        std::make_unique<krControlPanelParameter>(this, m_libFixture->GetParameter(name, false),
                                                  m_libFixture->GetFineParameter(name, false), -2),
        content, sizer);
}

// Takes ownership of the widget. One that yields no sizer is still kept, so the button handlers
// and value updates reach it.
void krControlPanelFixture::AddWidget(std::unique_ptr<krControlPanelParameter> widget,
                                      wxWindow* content, wxSizer* sizer)
{
    if (wxSizer* own = widget->CreatePanelSizer(static_cast<wxPanel*>(content)))
        sizer->Add(own, 0, wxEXPAND);
    m_widgets.push_back(std::move(widget));
}

wxWindow* krControlPanelFixture::CreateTestPanel(wxWindow* page)
{
    // The test page object builds its own content.
    if (m_testPage)
        return m_testPage->CreatePage(page);
    wxScrolledWindow* content = CreateScrolledContent(page);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    AddLabel(content, sizer, _("Fixture tests are not available in this version"));
    FinishContent(content, sizer);
    return content;
}

wxWindow* krControlPanelFixture::CreateRDMPanel(wxWindow* page)
{
    // An embedded panel from an earlier build is destroyed first, so that only one is ever
    // reachable through m_embeddedRdm.
    if (m_embeddedRdm)
        m_embeddedRdm->GetWindow()->Destroy();
    m_embeddedRdm = nullptr;
    wxScrolledWindow* content = CreateScrolledContent(page);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (const krControlSubPanelMaker& maker =
            krGetControlSubPanelMaker(krControlSubPanelKind::EmbeddedRdmDevice))
    {
        m_embeddedRdm = maker(content);
        krFixtureRdmDevice* device = m_fixture ? m_fixture->GetMatchedRdmDevice() : nullptr;
        // A null device stays null through the cast, and the panel is then given no object.
        m_embeddedRdm->SetObject(dynamic_cast<gxObjectWithProperties*>(device));
        sizer->Add(m_embeddedRdm->GetWindow(), 1, wxEXPAND);
    }
    FinishContent(content, sizer);
    return content;
}

// Makes the RDM tab match the current fixture: it is there only when the fixture has a matched
// device and a panel for it can be made. The notebook holds kPageCount pages exactly when the tab
// is in it.
void krControlPanelFixture::SetRDMFixtures()
{
    krFixtureRdmDevice* device = m_fixture ? m_fixture->GetMatchedRdmDevice() : nullptr;
    if (device && krGetControlSubPanelMaker(krControlSubPanelKind::EmbeddedRdmDevice))
    {
        if (m_notebook->GetPageCount() != kPageCount)
        {
            // CreateAllPanels may have filled this page before it had a tab, and RemoveRdmPage
            // leaves its old content in place, so it is cleared before being built anew.
            m_pages[kRdmPage]->DestroyChildren();
            m_embeddedRdm = nullptr;
            m_notebook->InsertPage(kRdmPage, m_pages[kRdmPage], _("RDM"));
            BuildPage(kRdmPage);
        }
        // An existing tab is kept and only given the new fixture's device.
        if (m_embeddedRdm)
            m_embeddedRdm->SetObject(dynamic_cast<gxObjectWithProperties*>(device));
    }
    else if (m_notebook->GetPageCount() == kPageCount)
        RemoveRdmPage();
}

void krControlPanelFixture::RemoveRdmPage()
{
    // The selection moves away before the page is removed, so the RDM page is not the open one
    // when it goes.
    m_notebook->ChangeSelection(kBasicPage);
    m_notebook->RemovePage(kRdmPage);
    // RemovePage takes out the tab but does not delete the window, which must be hidden again as
    // in the constructor.
    m_pages[kRdmPage]->Hide();
    m_embeddedRdm = nullptr;
    m_pageBuilt[kRdmPage] = false;
}

void krControlPanelFixture::HandleRdmResponse(gxObjectWithReference* device,
                                              const tRdmBasePacket* reply)
{
    // Replies of other devices are dropped: only the device matched to this fixture counts, and
    // both sides are compared as the same pointer type.
    if (!m_fixture || !m_embeddedRdm || !m_fixture->GetMatchedRdmDevice() ||
        dynamic_cast<krFixtureRdmDevice*>(device) != m_fixture->GetMatchedRdmDevice())
        return;
    // The embedded panel gets a reply only while its tab is open. The page count is tested as well
    // because the tab is not always there.
    if (m_notebook->GetPageCount() == kPageCount && m_notebook->GetSelection() == kRdmPage)
        m_embeddedRdm->HandleRdmResponse(device, reply);
}

void krControlPanelFixture::OnTimer(int ms)
{
    if (m_testPage)
        m_testPage->OnTimer(ms);
}

// Lays out each page from the outside in. FitInside comes after the content's own layout and sets
// its scroll range from the sizer's size.
void krControlPanelFixture::UpdateCPSizers()
{
    for (wxPanel* page : m_pages)
    {
        page->Layout();
        for (wxWindow* child : page->GetChildren())
            if (auto* content = dynamic_cast<wxScrolledWindow*>(child))
            {
                content->Layout();
                content->FitInside();
            }
    }
    Layout();
}

// May be called repeatedly. It has to run before the page windows or the widgets are deleted,
// since it calls into the widget.
void krControlPanelFixture::ReleasePanTiltPad()
{
    if (m_panTilt)
        m_panTilt->GivePadHandlerBack();
    m_panTilt = nullptr;
}

// Clears the marks AddWidgets left on the library parameters before the widgets go; a mark that
// stayed would keep the next build from making that widget.
void krControlPanelFixture::DeleteWidgets()
{
    for (const auto& widget : m_widgets)
        if (gxLibParameter* coarse = widget->GetCoarseParameter())
            coarse->panelMark = false;
    m_widgets.clear();
}

// Shows on the widgets what is set on the fixture's take-over and lock layers. A value of -1 means
// neither layer holds one, so the widget is released.
void krControlPanelFixture::ShowControlledValues(krFixture* fixture)
{
    for (const auto& widget : m_widgets)
    {
        krFixtureParameter* parameter = ParameterOf(*fixture, *widget);
        if (!parameter)
            continue;
        const int value = parameter->GetControlledValue(krLAYER_TAKE_OVER | krLAYER_LOCK);
        if (value == -1)
            widget->Release();
        else
            widget->SetToValue(value, this);
    }
}

void krControlPanelFixture::StopTest()
{
    if (m_testPage)
        m_testPage->StopTest();
}

// Releases the widgets and then every selected fixture, not just the one shown. The fade is read
// once, so all of them get the same time even if the key changes meanwhile.
void krControlPanelFixture::OnRelease(wxCommandEvent& /*event*/)
{
    CreateAllPanels();
    StopTest();
    const int fade = krControlPanelParameter::FadeTime();
    for (const auto& widget : m_widgets)
        widget->Release();
    for (krFixture* fixture : krFixture::SelectedFixtures())
        fixture->SetTakeOverAction(krControlPanelParameter::kRelease, -1, -1, fade);
}

// Works like OnRelease, but sets the defaults on the take-over layer.
void krControlPanelFixture::OnOn(wxCommandEvent& /*event*/)
{
    CreateAllPanels();
    const int fade = krControlPanelParameter::FadeTime();
    for (const auto& widget : m_widgets)
        widget->SetDefault();
    for (krFixture* fixture : krFixture::SelectedFixtures())
        fixture->SetTakeOverAction(krControlPanelParameter::kDefault, -1, krLAYER_TAKE_OVER, fade);
}

// Brings the received values of the first selected fixture onto the widgets. It uses DisplayValue,
// where OnLock uses SetToValue.
void krControlPanelFixture::OnGrab(wxCommandEvent& /*event*/)
{
    CreateAllPanels();
    const std::vector<krFixture*> selected = krFixture::SelectedFixtures();
    if (selected.empty())
        return;
    for (const auto& widget : m_widgets)
    {
        krFixtureParameter* parameter = ParameterOf(*selected.front(), *widget);
        // A widget that already controls its parameter keeps its value, and one whose parameter
        // this fixture lacks is passed over.
        if (widget->IsControlled() || !parameter)
            continue;
        const int value = parameter->GetReceivedValue();
        if (value != -1)
            widget->DisplayValue(value, this);
    }
}

// Locks every selected fixture, then sets the widgets to the received values of the first one,
// which stands for the whole selection.
void krControlPanelFixture::OnLock(wxCommandEvent& /*event*/)
{
    CreateAllPanels();
    const std::vector<krFixture*> selected = krFixture::SelectedFixtures();
    for (krFixture* fixture : selected)
    {
        fixture->Lock();
        fixture->UpdateStatus();
    }
    if (selected.empty())
        return;
    for (const auto& widget : m_widgets)
    {
        krFixtureParameter* parameter = ParameterOf(*selected.front(), *widget);
        // A missing parameter is treated like a missing value: both give -1 and leave the widget
        // alone.
        const int value = parameter ? parameter->GetReceivedValue() : -1;
        if (value != -1)
            widget->SetToValue(value, this);
    }
}

// Choosing a macro does nothing yet; OnMacroRun reads the choice when Run is pressed.
void krControlPanelFixture::OnMacroSelect(wxCommandEvent& /*event*/)
{
}

void krControlPanelFixture::OnMacroRun(wxCommandEvent& /*event*/)
{
    // The choice is null after DestroyPages, and a fixture without macros leaves it empty.
    if (!m_macroChoice || m_macroChoice->GetCount() == 0 ||
        m_macroChoice->GetSelection() == wxNOT_FOUND)
        return;
    const wxString name = m_macroChoice->GetStringSelection();
    // Counts the fixtures to stagger their starts: the first ten get delays of 0, 500, 1000 and so
    // on up to 4500, and the eleventh gets 0 again and starts with the first.
    int k = 0;
    // Ten fixtures start together, each ten 500 ms after the ten before.
    for (krFixture* fixture : krFixture::SelectedFixtures())
        fixture->RunMacro(name, (k++ % 10) * 500, krLAYER_MACRO);
}

void krControlPanelFixture::OnPageChanging(wxAuiNotebookEvent& event)
{
    // Freeze calls add up, so the flag allows just one until OnPageChanged thaws it, even if
    // several changing events come before that.
    if (!m_frozenForPageChange)
    {
        Freeze();
        m_frozenForPageChange = true;
    }
    event.Skip();
}

void krControlPanelFixture::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    const int selected = m_notebook->GetSelection();
    // A page is built on its first visit, while the panel is still frozen, so its widgets do not
    // appear one by one.
    if (m_libFixture && selected >= 0 && selected < kPageCount && !m_pageBuilt[selected])
        BuildPage(static_cast<Page>(selected));
    // Thaws only what OnPageChanging froze; a changed event that comes alone must not call Thaw.
    if (m_frozenForPageChange)
    {
        m_frozenForPageChange = false;
        Thaw();
    }
}

void krControlPanelFixture::OnUpdateUI(wxUpdateUIEvent& event)
{
    // Every child's update event climbs to here; the panel's own is enough.
    if (event.GetEventObject() != this)
    {
        event.Skip();
        return;
    }
    for (const auto& widget : m_widgets)
        widget->OnUpdateUI(false);
}
