#pragma once

#include "krControlPanelParameter.h"

#include <wx/panel.h>

#include <array>
#include <memory>

class gxLibFixture;
class gxObjectWithReference;
class krAuiNotebook;
class krControlPanelPanTiltParameter;
class krControlSubPanel;
class krFixture;
class krFixtureTestPage;
class wxAuiNotebookEvent;
class wxBoxSizer;
class wxChoice;
class wxScrolledWindow;
class wxStaticText;
class wxUpdateUIEvent;
struct tRdmBasePacket;

// The control surface of the first selected fixture: built for one library fixture (type and
// mode), a notebook of the pages "Basic", "Colour", "Beam", "Extra" and "Test", and "RDM" while
// the shown fixture is matched to an RDM device. The Basic page holds Release, On, Grab and
// Lock, the macros and the intensity and pan/tilt widgets; the other pages one widget per
// parameter of their group. Every button acts on all selected fixtures; the widgets send to
// them themselves.
//
// Pages are built when first shown, or all at once before a button acts. Another fixture of the
// same library fixture only moves the widgets to its state; another library fixture rebuilds.
// User-interface thread only.
class krControlPanelFixture : public wxPanel, public krFixturePanelHost
{
    wxDECLARE_DYNAMIC_CLASS(krControlPanelFixture);

public:
    enum Page
    {
        kBasicPage,
        kColourPage,
        kBeamPage,
        kExtraPage,
        kTestPage,
        kRdmPage,
        kPageCount
    };
    enum
    {
        kReleaseId = 6999,
        kOnId = 7000,
        kGrabId = 7001,
        kLockId = 7002,
        kMacroChoiceId = 7003,
        kRunId = 7004,
        kStaticTextId = 5105,
    };

    krControlPanelFixture() = default;
    explicit krControlPanelFixture(wxWindow* parent);
    ~krControlPanelFixture() override;

    // Shows the fixture; null takes the first selected fixture of g_Pool.
    void SetLibFixture(krFixture* fixture);
    // The fixture shown is being deleted: the panel lets go of it.
    void ForgetFixture();
    // The library is about to free or fill anew its definitions: the panel lets go of its
    // library fixture and every widget, and is empty until the next fixture is shown.
    void ForgetLibFixture();
    // Rebuilds the pages for the current library fixture.
    void UpdateCP();
    void UpdateCPFixtureName(krFixture* fixture);
    void CreateAllPanels();
    wxWindow* CreateBasicPanel(wxWindow* page);
    // The Colour (1), Beam (2) or Extra (3) page.
    wxWindow* CreatePanel(wxWindow* page, int group);
    wxWindow* CreateTestPanel(wxWindow* page);
    wxWindow* CreateRDMPanel(wxWindow* page);
    // Adds or removes the RDM page for the shown fixture.
    void SetRDMFixtures();
    void HandleRdmResponse(gxObjectWithReference* device, const tRdmBasePacket* reply);
    void OnTimer(int ms);
    void UpdateCPSizers() override;

    krFixture* GetFixture() const override { return m_fixture; }
    gxLibFixture* GetLibFixture() const { return m_libFixture; }
    const krControlPanelParameterList& GetWidgets() const { return m_widgets; }
    krAuiNotebook* GetNotebook() const { return m_notebook; }
    wxWindow* GetPagePanel(Page page) const { return m_pages[page]; }
    bool IsPageBuilt(Page page) const { return m_pageBuilt[page]; }
    wxChoice* GetMacroChoice() const { return m_macroChoice; }
    wxStaticText* GetNameLabel() const { return m_nameLabel; }
    krControlSubPanel* GetEmbeddedRdmPanel() const { return m_embeddedRdm; }

private:
    void OnRelease(wxCommandEvent& event);
    void OnOn(wxCommandEvent& event);
    void OnGrab(wxCommandEvent& event);
    void OnLock(wxCommandEvent& event);
    void OnMacroSelect(wxCommandEvent& event);
    void OnMacroRun(wxCommandEvent& event);
    void OnPageChanging(wxAuiNotebookEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

    // Builds the page's content into its page panel and marks it built.
    void BuildPage(Page page);
    wxWindow* CreatePageContent(Page page);
    // A vertically scrolling page content in the control background.
    wxScrolledWindow* CreateScrolledContent(wxWindow* page);
    // The widgets of names by the widget rule, added to the sizer of the page content.
    void AddWidgets(const wxArrayString& names, wxWindow* content, wxSizer* sizer);
    void AddIntensityWidgets(wxArrayString& basicNames, wxWindow* content, wxSizer* sizer);
    void AddPanTiltWidgets(wxArrayString& basicNames, wxWindow* content, wxSizer* sizer);
    void AddWidget(std::unique_ptr<krControlPanelParameter> widget, wxWindow* content,
                   wxSizer* sizer);
    // A standard widget for the named, non-cell parameter and its fine parameter.
    void AddStandardWidget(const wxString& name, wxWindow* content, wxSizer* sizer);
    // Destroys the content of every page, the controls of the widgets with it.
    void DestroyPages();
    void DeleteWidgets();
    // Gives the pad its own event handler back and forgets the pan/tilt widget.
    void ReleasePanTiltPad();
    // Moves every widget to the fixture's take-over or lock value.
    void ShowControlledValues(krFixture* fixture);
    void StopTest();
    void RemoveRdmPage();

    gxLibFixture* m_libFixture = nullptr;
    krFixture* m_fixture = nullptr;
    krControlPanelParameterList m_widgets;
    wxStaticText* m_nameLabel = nullptr;
    krAuiNotebook* m_notebook = nullptr;
    std::array<wxPanel*, kPageCount> m_pages{};
    std::array<bool, kPageCount> m_pageBuilt{};
    wxChoice* m_macroChoice = nullptr;
    krControlPanelPanTiltParameter* m_panTilt = nullptr;
    krControlSubPanel* m_embeddedRdm = nullptr;
    std::unique_ptr<krFixtureTestPage> m_testPage;
    wxBoxSizer* m_mainSizer = nullptr;
    bool m_frozenForPageChange = false;

    wxDECLARE_EVENT_TABLE();
};
