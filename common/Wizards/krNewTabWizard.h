#pragma once

#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "TabPanel/krNewTabRunner.h"
#include "Wizard/gxWizard.h"

#include <wx/string.h>

#include <memory>

// Asks what a new workspace tab shows - a list of one kind of show object, a view or a web
// page - and builds its window. Each choice rebuilds the pages after it and proposes a tab
// name. User-interface thread only.
class krTabPanelWizard : public gxWizard
{
public:
    enum PageId
    {
        kTabTypePage = 6001,
        kListTypePage,
        kViewTypePage,
        kChoosePage = 6005,
        kFilterPage,
        kNamePage
    };
    enum TabType
    {
        kList,
        kView,
        kWebPage
    };
    enum ViewType
    {
        kPlanView,
        kUniverseView,
        kFixtureView,
        kNetworkItemView
    };

    explicit krTabPanelWizard(wxWindow* parent);

    gxWizardPage* GetNextPage(int id, gxWizardPage* page) override;

    // Proposes the name of a tab type and its list or view type; other pairs leave it.
    void SetDefaultName(int tabType, int kind);
    // The window for the choices made, under the wizard's parent; null when none fits. The
    // caller owns it.
    wxWindow* GetTab();

    const wxString& GetTabName() const { return m_tabName.GetValue(); }
    const wxString& GetChosenEntry() const { return m_chosenEntry; }

    // The filter a list of the list type gets for a default filter: the trimmed filter, ", "
    // and the kind's filter; the kind's filter alone for an empty one.
    static wxString PreDefinedFilter(int listType, const wxString& defaultFilter);
    // The name proposed for a chosen entry: "View " and the entry cut before its last "(" and
    // then before its last blank.
    static wxString NameForEntry(const wxString& entry);

private:
    gxWizardPage* MakeFilterPage(gxWizardPage* previous, const wxString& title,
                                 const wxString& help);
    gxWizardPage* MakeUniversePage(gxWizardPage* previous);
    gxWizardPage* MakeNetworkItemPage(gxWizardPage* previous);
    gxWizardPage* AfterViewType(gxWizardPage* previous);
    wxWindow* MakeList(const wxString& filter);
    wxWindow* MakeView(const wxString& filter);

    gxStringProperty m_tabName;
    gxStringProperty m_filter;
    int m_tabType = kList;
    int m_listType = 0;
    int m_viewType = kPlanView;
    wxString m_chosenEntry;
};

// The program's new-tab runner: runs krTabPanelWizard under the panel and, after Finish,
// hands over the tab it builds.
std::unique_ptr<krNewTabRunner> krMakeNewTabRunner();
