/*
 * Turns tab descriptions into windows and keeps them as notebook pages in front of the add-tab
 * page. A description goes through krFindTabKind to the kind's create function, and the resulting
 * window to the window overload of AddTab, which picks its place and refits the captions. Removal
 * runs through TakeOutPage, after which AfterRemoval or the caller brings the flex tab's index up
 * to date. m_flexTab and m_flexWindow name the same tab by index and by window, so code that moves
 * pages must keep both right. While m_ignorePageChanges is set, OnPageChanging leaves the panel's
 * own page swaps alone.
 */
#include "krTabPanel.h"

#include "Dialogs/krStringDialog.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "List/krFilterList.h"
#include "Object/gxEvents.h"
#include "TabPanel/krListTabPlaceholder.h"
#include "TabPanel/krNewTabRunner.h"
#include "TabPanel/krTabKinds.h"
#include "Webview/krWebview.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(krTabPanel, krAuiNotebook);

// gxEVT_FILTER_STRING arrives as a command event, which climbs from a child window to its parents,
// so a list inside a tab can reach the panel without knowing it.
wxBEGIN_EVENT_TABLE(krTabPanel, krAuiNotebook)
    EVT_AUINOTEBOOK_PAGE_CHANGING(wxID_ANY, krTabPanel::OnPageChanging)
    EVT_AUINOTEBOOK_TAB_RIGHT_UP(wxID_ANY, krTabPanel::OnContextMenu)
    EVT_AUINOTEBOOK_BG_DCLICK(wxID_ANY, krTabPanel::OnTabBGDoubleClick)
    EVT_AUINOTEBOOK_BEGIN_DRAG(wxID_ANY, krTabPanel::OnBeginDrag)
    EVT_AUINOTEBOOK_END_DRAG(wxID_ANY, krTabPanel::OnEndDrag)
    EVT_SIZE(krTabPanel::OnSize)
    EVT_COMMAND(wxID_ANY, gxEVT_FILTER_STRING, krTabPanel::OnNewTabWithFilter)
wxEND_EVENT_TABLE()

krTabPanel::krTabPanel(wxWindow* parent, wxWindowID /*id*/, const wxString& name, krTabInfo* first)
    : krAuiNotebook(parent, kPanelId)
{
    SetWindowStyleFlag(GetWindowStyleFlag() | wxBORDER_NONE | wxAUI_NB_TAB_MOVE);
    m_addTabPage = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxBORDER_NONE | wxTAB_TRAVERSAL);
    vuRorozer4AriveZavavu::SetBackgroundColor(m_addTabPage);
    vuRorozer4AriveZavavu::SetForegroundColor(m_addTabPage);
    SetName(name);
    // The add-tab page has to be in before the first tab: AddTab counts back from the end, so with
    // one page present the first tab goes to 1 - 1 = 0, in front of "+".
    AddPage(m_addTabPage, "+", false);
    if (first)
        AddTab(*first, kAppend);
}

wxWindowList krTabPanel::GetTabWindows() const
{
    wxWindowList windows;
    // Written as i + 1 < count because the count is unsigned: count - 1 would wrap round for a
    // notebook without pages.
    for (size_t i = 0; i + 1 < GetPageCount(); ++i)
        windows.push_back(GetPage(i));
    return windows;
}

// Adding tabs

void krTabPanel::AddTab(const krTabInfo& description, int index)
{
    const krTabKind* kind = krFindTabKind(description.Type);
    if (!kind)
        return;
    if (wxWindow* window = kind->create(this, description))
        AddTab(window, wxString(), index);
}

void krTabPanel::AddTabWhenShown(const krTabInfo& description, int index)
{
    if (description.Type != "krFilterList" || !krFindListKind(description.Filter))
    {
        AddTab(description, index);
        return;
    }
    AddTab(new krListTabPlaceholder(this, description,
                                    [this](krListTabPlaceholder& shown) { MakeList(shown); }),
           wxString(), index);
}

void krTabPanel::MakeSelectedList()
{
    const int selected = GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    // The cast fails for a tab that is already made, so calling this again does nothing.
    if (auto* placeholder = dynamic_cast<krListTabPlaceholder*>(GetPage(selected)))
        MakeList(*placeholder);
}

void krTabPanel::MakeList(krListTabPlaceholder& placeholder)
{
    const int page = GetPageIndex(&placeholder);
    if (page == wxNOT_FOUND)
        return;
    wxWindow* list = krCreateListTab(this, placeholder.GetDescription());
    if (!list)
        return;
    wxAuiTabCtrl* row = nullptr;
    int place = 0;
    const bool onRow = FindTab(&placeholder, &row, &place);
    const bool ignoring = m_ignorePageChanges;
    m_ignorePageChanges = true;
    InsertPage(page, list, GetPageText(page), GetSelection() == page);
    RemovePage(page + 1);
    m_ignorePageChanges = ignoring;
    // The notebook puts a new page on its active tab row at the page's index; the user may
    // have moved the tab along its row.
    wxAuiTabCtrl* listRow = nullptr;
    int listPlace = 0;
    if (onRow && FindTab(list, &listRow, &listPlace) && listRow == row && listPlace != place)
    {
        row->MovePage(list, static_cast<size_t>(place));
        row->Refresh();
    }
    if (m_flexWindow == &placeholder)
        m_flexWindow = list;
    placeholder.Destroy();
    list->Layout();
}

// Resolves kFlex and kAppend to a real page index, inserts the window there and selects it. Any
// other index is used as given, except that PageCount() counts as kAppend.
void krTabPanel::AddTab(wxWindow* window, const wxString& name, int index)
{
    if (!window)
        return;
    if (index == kFlex)
    {
        // An existing flex tab is taken out and the new one gets its index. Page changes stay
        // ignored until after InsertPage, so the page selected for a moment in between is not
        // treated as shown.
        if (m_flexTab >= 1 && m_flexTab < PageCount() - 1)
        {
            m_ignorePageChanges = true;
            index = m_flexTab;
            RetireFlexTab();
        }
        else
        {
            // The index of the add-tab page: inserting there pushes "+" one further and leaves the
            // new flex tab directly before it.
            m_flexTab = PageCount() - 1;
            index = m_flexTab;
        }
        m_flexWindow = window;
    }
    const wxString caption = name.empty() ? window->GetName() : name;
    int position = index;
    if (PageCount() == 0)
        position = 0;
    else if (index == kAppend || index == PageCount())
    {
        // An appended tab goes in front of the flex tab, whose index then grows by one. With pages
        // A, B, flex, "+" and m_flexTab 2, the new tab goes to 4 - 2 = 2, the flex tab to 3 and
        // "+" to 4.
        position = m_flexTab == -1 ? PageCount() - 1 : PageCount() - 2;
        if (m_flexTab != -1)
            ++m_flexTab;
    }
    InsertPage(position, window, caption, true);
    m_ignorePageChanges = false;
    // One more tab leaves less room for each, so all captions are fitted again.
    SetTabNames();
    window->Layout();
}

void krTabPanel::RetireFlexTab()
{
    // A weak reference, because the window may be destroyed before the deferred call runs; it then
    // reads as null and nothing is deleted twice. m_flexTab is left alone, as AddTab puts the new
    // window at that index.
    wxWeakRef<wxWindow> retired(GetPage(m_flexTab));
    TakeOutPage(m_flexTab);
    CallAfter([retired] {
        if (retired)
            retired->Destroy();
    });
}

void krTabPanel::TakeOutPage(int index)
{
    wxWindow* window = GetPage(index);
    // The notebook selects another page for a selected one: never the add-tab page.
    const bool ignoring = m_ignorePageChanges;
    // The old value is put back rather than false, since AddTab may already have set the flag for
    // a longer swap.
    m_ignorePageChanges = true;
    RemovePage(index);
    m_ignorePageChanges = ignoring;
    // RemovePage leaves the window a child of the panel, so it must be hidden or it could still
    // show over the remaining pages.
    window->Hide();
    // Falls back to the last real tab. With A, B, "+" and B removed, "+" has index 1 of 2 pages;
    // if it became selected, page 0 is chosen. ChangeSelection sends no page events, so the
    // new-tab wizard does not start.
    if (GetSelection() == PageCount() - 1 && PageCount() >= 2)
        ChangeSelection(PageCount() - 2);
}

void krTabPanel::CreateNewTab()
{
    if (wxWindow* window = krGetNewTabRunner().Run(this))
        AddTab(window, wxString(), kAppend);
}

// Captions

int krTabPanel::GetLongestStringIndex(const wxArrayString& texts)
{
    // The first of several equally long texts wins. Below three characters the answer is -1, which
    // ends the shortening in SetTabNames.
    int longest = -1;
    size_t length = 0;
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i].length() > length)
        {
            length = texts[i].length();
            longest = static_cast<int>(i);
        }
    return length >= 3 ? longest : -1;
}

wxString krTabPanel::GetShortenedString(const wxString& text)
{
    // Three characters go and two dots come, so each round makes the text one shorter: "Fixtures"
    // becomes "Fixtu..", then "Fixt..". A text of three characters ends as "..", too short to be
    // picked again.
    return text.Left(text.length() >= 3 ? text.length() - 3 : 0) + "..";
}

// Starts from the full window names each time, not from the captions shown, so shortened captions
// grow back when the panel widens or a tab goes.
void krTabPanel::SetTabNames()
{
    // Guarantees at least one real tab, and so a count that can be divided by.
    if (PageCount() < 2)
        return;
    wxArrayString names;
    for (wxWindow* window : GetTabWindows())
        names.Add(window->GetName());
    const int count = static_cast<int>(names.size());
    // Keeps 60 pixels of the row and 22 of each tab free of text. A client width of 660 with 4
    // tabs gives 150 per tab and a budget of 128 * 4 = 512 for all texts together, so a short
    // caption leaves its spare room to a long one.
    const int perTab = (GetClientSize().GetWidth() - 60) / count;
    const int budget = (perTab - 22) * count;
    // Every size change comes here: the text that measures is made once.
    if (!m_measure)
    {
        m_measure = new wxStaticText;
        // Hidden before it is created, so it never appears on the panel.
        m_measure->Hide();
        m_measure->Create(this, wxID_ANY, "Name");
    }
    const auto sum = [&] {
        int width = 0;
        for (const wxString& name : names)
            width += m_measure->GetTextExtent(name).GetWidth();
        return width;
    };
    // A narrow panel can make the budget negative; the loop then ends when no caption has three
    // characters left.
    while (sum() > budget)
    {
        const int longest = GetLongestStringIndex(names);
        if (longest == -1)
            break;
        names[longest] = GetShortenedString(names[longest]);
    }
    for (int i = 0; i < count; ++i)
        if (GetPageText(i) != names[i])
            SetPageText(i, names[i]);
}

// The flex tab and removal

void krTabPanel::SetFlexTab(int index)
{
    m_flexTab = index;
    if (index == -1)
        return;
    if (index < PageCount())
        m_flexWindow = GetPage(index);
    else
        m_flexTab = -1;
}

bool krTabPanel::DeletePage(size_t index)
{
    if (index >= GetPageCount())
        return false;
    TakeOutPage(static_cast<int>(index));
    AfterRemoval(static_cast<int>(index));
    return true;
}

// Corrects the flex index after the page at index is gone. With m_flexTab 3, removing page 1 makes
// it 2, and removing page 3 itself leaves no flex tab.
void krTabPanel::AfterRemoval(int index)
{
    if (m_flexTab == -1)
        return;
    if (m_flexTab == index)
    {
        m_flexTab = -1;
        m_flexWindow = nullptr;
    }
    else if (m_flexTab > index)
        --m_flexTab;
}

bool krTabPanel::RemovePageWithName(const wxString& caption)
{
    // Compares captions as shown, which SetTabNames may have shortened, and takes out the first
    // match.
    for (int i = 0; i < PageCount(); ++i)
    {
        if (GetPageText(i) != caption)
            continue;
        DeletePage(i);
        if (m_flexTab == i)
        {
            m_flexTab = -1;
            m_flexWindow = nullptr;
        }
        return true;
    }
    return false;
}

// Needs a selected page; OnContextMenuResult checks that before calling.
void krTabPanel::RemoveSelectedTab()
{
    const int selected = GetSelection();
    wxWindow* page = GetPage(selected);
    // Moves to the left neighbour first, so the page is normally no longer selected when it goes.
    // For page 0 nothing changes here, and TakeOutPage sees to the selection.
    SetSelection(selected > 0 ? selected - 1 : 0);
    DeletePage(selected);
    SetTabNames();
    const krTabKind* kind = page ? krFindTabKind(*page) : nullptr;
    // Destroyed last, once neither the notebook nor the flex tab refers to it.
    if (kind && kind->destroyWhenRemoved)
        page->Destroy();
}

// Descriptions

void krTabPanel::GetTabInfoForPage(int index, krTabInfo& description)
{
    wxWindow* page = GetPage(index);
    // A window of an unknown kind is still described by its class name, but by nothing else.
    description.Type = page->GetClassInfo()->GetClassName();
    if (const krTabKind* kind = krFindTabKind(*page))
        kind->describe(*page, description);
}

void krTabPanel::SetTabInfo(int index)
{
    if (index == -1)
        index = GetSelection();
    // An index out of range leaves g_TabInfo as it was.
    if (index < 0 || index >= PageCount())
        return;
    g_TabInfo.Name = GetPageText(index);
    wxWindow* page = GetPage(index);
    if (const krTabKind* kind = krFindTabKind(*page))
        kind->describe(*page, g_TabInfo);
}

void krTabPanel::GetTabInfoList(krTabInfoList& list)
{
    if (PageCount() < 2)
        return;
    for (int i = 0; i + 1 < PageCount(); ++i)
    {
        auto description = std::make_unique<krTabInfo>();
        GetTabInfoForPage(i, *description);
        list.push_back(std::move(description));
    }
}

bool krTabPanel::HasFilterListWithFilter(const wxString& filter)
{
    // Goes through the child windows rather than the pages, so a list taken out of the notebook
    // but still alive counts too.
    for (wxWindow* child : GetChildren())
    {
        if (auto* list = dynamic_cast<krFilterList*>(child))
            if (list->GetClassInfo()->GetClassName() == wxString("krFilterList") &&
                list->GetFilterBar()->GetPreDefinedFilter() == filter)
                return true;
        if (auto* placeholder = dynamic_cast<krListTabPlaceholder*>(child))
            if (placeholder->GetFilter() == filter)
                return true;
    }
    return false;
}

void krTabPanel::SetAllPoolToNULL()
{
    // Children, not pages: a closed tab's window lives on as a hidden child and must let go of the
    // pool as well.
    for (wxWindow* child : GetChildren())
        if (const krTabKind* kind = krFindTabKind(*child))
            kind->detach(*child);
}

// Events

void krTabPanel::OnPageChanging(wxAuiNotebookEvent& event)
{
    // A click on a tab reaches the panel first as the tab row's notice of the same type: the
    // notebook changes the page only when that notice goes on to it, and then sends its own.
    if (event.GetEventObject() != this)
    {
        OpenClickedWebPage(event);
        event.Skip();
        return;
    }
    if (m_ignorePageChanges)
        return;
    if (event.GetSelection() != PageCount() - 1)
    {
        wxWindow* page = GetPage(event.GetSelection());
        // Such a list does not follow changes while hidden, so it catches up just before it is
        // shown.
        if (auto* list = dynamic_cast<krFilterList*>(page))
            if (list->IsUpdateOnlyWhileShown())
                list->UpdateAllItems();
        return;
    }
    // With the add-tab page alone there is no other page to stay on, so its selection is let
    // through and no wizard starts.
    if (PageCount() < 2)
        return;
    // The add-tab page is never shown: the wizard's tab, or the page shown before, stays.
    event.Veto();
    // A mouse still captured by the panel would keep the clicks meant for the wizard's windows.
    if (HasCapture())
        ReleaseMouse();
    CreateNewTab();
}

void krTabPanel::OpenClickedWebPage(const wxAuiNotebookEvent& click)
{
    auto* row = dynamic_cast<wxAuiTabCtrl*>(click.GetEventObject());
    if (!row || click.GetSelection() < 0)
        return;
    // The tab row counts its own tabs, which a tab moved along it puts in another order.
    auto* page = dynamic_cast<krWebview*>(row->GetWindowFromIdx(click.GetSelection()));
    // Loaded once the click is done: a question about its host is asked outside the tab row's
    // mouse handling.
    if (page && page->IsWaiting())
        page->CallAfter(&krWebview::OnTabClicked);
}

// Builds the menu for the selected tab; the caller owns it.
wxMenu* krTabPanel::CreateContextMenu()
{
    auto* menu = new wxMenu;
    const int selected = GetSelection();
    wxWindow* page = selected >= 0 ? GetPage(selected) : nullptr;
    // Three pages are two real tabs and "+", so the menu does not offer to close or move the only
    // tab.
    const bool severalTabs = PageCount() >= 3;
    if (severalTabs)
        menu->Append(kCloseTab, _("Close active tab"));
    if (page && wxString(page->GetClassInfo()->GetClassName()).Contains("Filter"))
        menu->Append(kChangeFilter, _("Change filter"));
    menu->Append(kChangeName, _("Change name"));
    menu->Append(kCreateCopy, _("Create copy"));
    if (severalTabs)
        menu->Append(kMoveToOtherPanel, _("Move to other panel"));
    if (selected >= 0 && selected == m_flexTab)
        menu->Append(kPinFlexTab, _("Pin Flex Tab"));
    return menu;
}

void krTabPanel::OnContextMenu(wxAuiNotebookEvent& /*event*/)
{
    std::unique_ptr<wxMenu> menu(CreateContextMenu());
    const int id = GetPopupMenuSelectionFromUser(*menu);
    if (id != wxID_NONE)
        OnContextMenuResult(id);
}

void krTabPanel::OnContextMenuResult(int id)
{
    const int selected = GetSelection();
    // Also turns away the add-tab page, which has no description and must not be removed.
    if (selected < 0 || selected >= PageCount() - 1)
        return;
    switch (id)
    {
    case kCloseTab:
        RemoveSelectedTab();
        break;
    case kChangeFilter:
        ChangeFilter();
        break;
    case kChangeName:
        ChangeName();
        break;
    case kCreateCopy:
        // Adds no tab itself: the description and the pending flag are left in g_TabInfo, and
        // MoveTab tells a copy from a move.
        SetTabInfo(-1);
        g_TabInfo.TabPending = true;
        g_TabInfo.MoveTab = false;
        break;
    case kMoveToOtherPanel:
        SetTabInfo(-1);
        g_TabInfo.TabPending = true;
        g_TabInfo.MoveTab = true;
        if (selected > 0)
            RemoveSelectedTab();
        break;
    case kPinFlexTab:
        // Pinning only forgets the tab as the flex tab; the page stays where it is, and the next
        // flex tab gets a place of its own.
        m_flexTab = -1;
        m_flexWindow = nullptr;
        break;
    default:
        break;
    }
}

// The text is the dialog's starting value as well as its result, and is unchanged after a cancel.
bool krTabPanel::AskText(const wxString& title, const wxString& label, wxString* text)
{
    krStringDialog dialog(this, wxID_ANY, title, label, *text, false);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *text = dialog.GetValue();
    return true;
}

void krTabPanel::ChangeFilter()
{
    wxWindow* page = GetPage(GetSelection());
    const krTabKind* kind = krFindTabKind(*page);
    // The menu offers this command by class name alone, so the kind is asked here whether it
    // really has a filter.
    if (!kind || !kind->getFilter)
        return;
    wxString filter = kind->getFilter(*page);
    if (AskText(_("Change the default filter"), _("Filter"), &filter))
        kind->setFilter(*page, filter);
}

void krTabPanel::ChangeName()
{
    wxWindow* page = GetPage(GetSelection());
    wxString name = page->GetName();
    if (!AskText(_("Change the name"), _("Name"), &name))
        return;
    // The name goes to the window, since SetTabNames derives the caption from it.
    page->SetName(name);
    SetTabNames();
}

void krTabPanel::OnTabBGDoubleClick(wxAuiNotebookEvent& /*event*/)
{
    const int selected = GetSelection();
    if (selected < 0)
        return;
    if (auto* list = dynamic_cast<krFilterList*>(GetPage(selected)))
        list->SelectAll();
}

void krTabPanel::OnSize(wxSizeEvent& event)
{
    // Lets the notebook handle the size change too and lay out its pages.
    event.Skip();
    SetTabNames();
}

void krTabPanel::OnNewTabWithFilter(wxCommandEvent& event)
{
    // The event hands over the description: it is owned here from now on, and freed also when the
    // dialog is cancelled. The event's pointer is cleared so that no later handler uses it.
    std::unique_ptr<krTabInfo> description(static_cast<krTabInfo*>(event.GetClientData()));
    event.SetClientData(nullptr);
    if (!description)
        return;
    wxString name = event.GetString() + " " + description->Name;
    if (!AskText(_("New Tab Name"), _("Name"), &name))
        return;
    description->Name = name;
    // The typed text is added as a further term: "Lamp" with "front" typed becomes "Lamp,front".
    description->Filter += "," + event.GetString();
    AddTab(*description, kAppend);
}
