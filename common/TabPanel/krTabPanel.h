#pragma once

#include "TabPanel/krAuiNotebook.h"
#include "TabPanel/krTabInfo.h"

#include <wx/arrstr.h>

class krListTabPlaceholder;
class wxMenu;
class wxPanel;
class wxStaticText;

// The workspace's tab panel: a notebook of tab windows (lists, plan views, fixture views,
// universe monitors, device views, web pages) whose last page is always the add-tab page "+".
// It may hold one flex tab, a temporary tab that the next object activation replaces until the
// user pins it. It keeps its captions short enough to fit, makes tabs from descriptions and
// describes them for layouts, and opens a new filtered list when a list asks for one.
//
// A closed or moved tab is only taken out of the notebook: its window stays a hidden child of
// the panel and goes with it. User-interface thread only.
class krTabPanel : public krAuiNotebook
{
    wxDECLARE_DYNAMIC_CLASS(krTabPanel);

public:
    // Ids of the tab menu.
    enum MenuId : int
    {
        kCloseTab = 6001,
        kChangeFilter = 6002,
        kChangeName = 6003,
        kPinFlexTab = 6004,
        kCreateCopy = 6005,
        kMoveToOtherPanel = 6006,
    };
    static constexpr int kPanelId = 6000;
    // AddTab positions: the end (before the flex tab), and the flex tab.
    static constexpr int kAppend = -1;
    static constexpr int kFlex = -2;

    krTabPanel() = default;
    // The id is ignored: every tab panel has the id 6000.
    krTabPanel(wxWindow* parent, wxWindowID id, const wxString& name, krTabInfo* first);

    // Makes the window the description names and inserts it; nothing for an unknown type.
    void AddTab(const krTabInfo& description, int index);
    // As AddTab, but a list tab's list is made only when its tab is first shown; until then a
    // stand-in holds the tab's place, name and description.
    void AddTabWhenShown(const krTabInfo& description, int index);
    // Makes the selected tab's list now when it waits: for a caller done adding tabs, whose
    // selected tab is about to be shown.
    void MakeSelectedList();
    // An empty name means the window's name.
    void AddTab(wxWindow* window, const wxString& name, int index);
    void CreateNewTab();
    void SetTabNames();
    static int GetLongestStringIndex(const wxArrayString& texts);
    static wxString GetShortenedString(const wxString& text);

    void SetFlexTab(int index);
    int GetFlexTab() const { return m_flexTab; }
    wxWindow* GetFlexWindow() const { return m_flexWindow; }
    // Takes the page out of the notebook without destroying its window.
    bool DeletePage(size_t index) override;
    bool RemovePageWithName(const wxString& caption);

    // Describes a page (-1: the selected one) into g_TabInfo.
    void SetTabInfo(int index);
    void GetTabInfoForPage(int index, krTabInfo& description);
    void GetTabInfoList(krTabInfoList& list);
    bool HasFilterListWithFilter(const wxString& filter);
    // Lets every window of the panel go of the object pool, before the show is cleared.
    void SetAllPoolToNULL();

    // The tab menu as it would pop up now, and its commands.
    wxMenu* CreateContextMenu();
    void OnContextMenuResult(int id);
    // The tabs' windows, without the add-tab page.
    wxWindowList GetTabWindows() const;

    // A list or view passes a typed filter up: a new tab filtered by both.
    void OnNewTabWithFilter(wxCommandEvent& event);

    // Dragging a tab out of its panel: dropped on another panel's tab row it moves there,
    // elsewhere it opens in a new floating panel; with the Command key held it is copied.
    void OnBeginDrag(wxAuiNotebookEvent& event);
    void OnEndDrag(wxAuiNotebookEvent& event);
    // Records the drag of a page in g_TabInfo; keep makes it a copy.
    void Dragging(int index, bool keep);
    void DragOut(bool keepCopy);
    // The tab panel of the host whose tab row lies under the mouse pointer, or null.
    static krTabPanel* GetSink();
    // The smallest panel number not used by the tab panels among the windows (docked, or in a
    // floating frame).
    static wxString GetFirstFreeWindowName(const wxWindowList& windows);

private:
    void OnPageChanging(wxAuiNotebookEvent& event);
    // A click on the tab of a web page that waits for the user loads it.
    void OpenClickedWebPage(const wxAuiNotebookEvent& click);
    void OnContextMenu(wxAuiNotebookEvent& event);
    void OnTabBGDoubleClick(wxAuiNotebookEvent& event);
    void OnSize(wxSizeEvent& event);

    int PageCount() const { return static_cast<int>(GetPageCount()); }
    // Takes the flex tab's page out and destroys its window once the current event is done:
    // the window may be the one whose event made the new flex tab.
    void RetireFlexTab();
    // Makes the stand-in's list and puts it in the stand-in's place, on the tab row too.
    void MakeList(krListTabPlaceholder& placeholder);
    void TakeOutPage(int index);
    void AfterRemoval(int index);
    void RemoveSelectedTab();
    // Runs the one-line text dialog; false when cancelled.
    bool AskText(const wxString& title, const wxString& label, wxString* text);
    void ChangeFilter();
    void ChangeName();
    // A tab dropped behind the add-tab page, or moved past the flex tab, goes back in front.
    bool PutBackDroppedTab(int index);
    // Takes the dragged page out of this panel; false when it must stay (the main panel's
    // only tab).
    bool GiveUpDraggedTab();
    void OpenInNewFloatingPanel();
    bool HasTabAt(const wxPoint& screenPoint);

    wxPanel* m_addTabPage = nullptr;
    // Measures the captions in a static text's font; hidden.
    wxStaticText* m_measure = nullptr;
    wxPoint m_dragStart;
    int m_flexTab = -1;
    bool m_ignorePageChanges = false;
    wxWindow* m_flexWindow = nullptr;

    wxDECLARE_EVENT_TABLE();
};
