/*
 * Carries a tab out of its panel by way of the shared g_TabInfo. Dragging records the page's
 * description, index and panel there; OnEndDrag decides between reordering and leaving, and
 * DragOut has the source give up the page before a sink or a new floating panel builds a new
 * window from the description. The window itself does not move between panels, so the description
 * must be recorded before the page goes. The Dragging flag guards the sequence: it is set once at
 * the start and cleared at the end of the drag.
 */
#include "krTabPanel.h"

#include "krPanelHost.h"
#include "krTabPanelWalk.h"

#include "KorvidObjects/krGlobals.h"
#include "Platform/krKeyState.h"

#include <wx/aui/framemanager.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <set>

namespace
{
// The host window's children.
wxWindowList HostWindows()
{
    krPanelHost* host = krGetPanelHost();
    return krChildrenOf(host ? host->GetPaneManager().GetManagedWindow() : nullptr);
}

bool IsPaneName(wxAuiManager& manager, const wxString& name)
{
    const wxAuiPaneInfoArray& panes = manager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (panes[i].name == name)
            return true;
    return false;
}
} // namespace

void krTabPanel::OnBeginDrag(wxAuiNotebookEvent& event)
{
    const int index = event.GetSelection();
    // The flex tab is only reordered.
    if (g_TabInfo.Dragging || (m_flexWindow && index >= 0 && GetPage(index) == m_flexWindow))
        return;
    Dragging(index, false);
}

void krTabPanel::Dragging(int index, bool keep)
{
    if (g_TabInfo.Dragging || index == -1)
        return;
    m_dragStart = wxGetMousePosition();
    g_TabInfo.Dragging = true;
    g_TabInfo.DragIndex = index;
    g_TabInfo.DragPanel = this;
    SetTabInfo(index);
    g_TabInfo.MoveTab = !keep;
}

void krTabPanel::OnEndDrag(wxAuiNotebookEvent& event)
{
    const int index = event.GetSelection();
    // Putting a tab back comes first and rules out dragging it out. Otherwise the pointer must
    // have moved more than 30 scaled pixels up or down, 60 at a scale of 2; sideways movement
    // counts as reordering.
    if (!PutBackDroppedTab(index) && g_TabInfo.Dragging &&
        std::abs(wxGetMousePosition().y - m_dragStart.y) >
            static_cast<int>(30 * g_ContentScaleFactor))
    {
        // The notebook moves the dragged tab along its row as the pointer passes other tabs.
        if (g_TabInfo.DragPanel == this && index >= 0)
            g_TabInfo.DragIndex = index;
        DragOut(krKeyState::IsControlDown());
    }
    // Cleared on every path, or the next drag would be refused.
    g_TabInfo.Dragging = false;
}

// Returns true when it moved a page, and the drop is then finished.
bool krTabPanel::PutBackDroppedTab(int index)
{
    if (index >= 0 && index == PageCount() - 1 && index >= 1)
    {
        wxWindow* window = GetPage(index);
        RemovePage(index);
        // With 4 pages and the tab at 3, the tab re-enters at 2 and pushes the page there, "+",
        // back to 3.
        InsertPage(index - 1, window, window->GetName(), true);
        return true;
    }
    const int flexPage = m_flexWindow ? GetPageIndex(m_flexWindow) : wxNOT_FOUND;
    // Directly before the add-tab page is where the flex tab belongs, so there is nothing to do.
    if (flexPage == wxNOT_FOUND || flexPage == PageCount() - 2)
        return false;
    m_ignorePageChanges = true;
    // Selecting and reinserting would otherwise run OnPageChanging for pages the user did not
    // choose.
    SetSelection(0);
    RemovePage(static_cast<size_t>(flexPage));
    InsertPage(static_cast<size_t>(m_flexTab), m_flexWindow, m_flexWindow->GetName(), true);
    m_ignorePageChanges = false;
    return true;
}

void krTabPanel::DragOut(bool keepCopy)
{
    if (!g_TabInfo.Dragging)
        return;
    g_TabInfo.Dragging = false;
    krTabPanel* source = g_TabInfo.DragPanel;
    // A copy leaves the source untouched. For a move, a refusal stops everything here, so the tab
    // is not doubled.
    if (!keepCopy && source && !source->GiveUpDraggedTab())
        return;
    krTabPanel* sink = GetSink();
    // A drop on this panel's own tabs is treated like one outside any tab row.
    if (sink && sink != this)
    {
        sink->AddTab(g_TabInfo, kAppend);
        return;
    }
    OpenInNewFloatingPanel();
}

bool krTabPanel::GiveUpDraggedTab()
{
    // More than two pages means another real tab remains beside "+".
    if (PageCount() > 2)
    {
        ChangeSelection(0);
        TakeOutPage(g_TabInfo.DragIndex);
        AfterRemoval(g_TabInfo.DragIndex);
        SetTabNames();
        return true;
    }
    krPanelHost* host = krGetPanelHost();
    if (!host)
        return false;
    wxAuiManager& manager = host->GetPaneManager();
    const wxAuiPaneInfo& pane = manager.GetPane(this);
    // The last tab can leave only together with its panel, which needs a pane that can be closed.
    if (!pane.IsOk() || !pane.HasCloseButton())
        return false;
    // Detached before it is destroyed, so that the frame manager keeps no pointer to a dead
    // window.
    manager.DetachPane(this);
    host->UpdateFrameManager();
    // The drag's own event is still being handled by this panel.
    wxWeakRef<wxWindow> self(this);
    CallAfter([self] {
        if (self)
            self->Destroy();
    });
    return true;
}

void krTabPanel::OpenInNewFloatingPanel()
{
    krPanelHost* host = krGetPanelHost();
    if (!host)
        return;
    wxAuiManager& manager = host->GetPaneManager();
    // Listed before the new panel exists, so its temporary name "1000" does not count as used.
    const wxWindowList windows = HostWindows();
    auto* panel = new krTabPanel(manager.GetManagedWindow(), wxID_ANY, "1000", &g_TabInfo);
    panel->SetName(GetFirstFreeWindowName(windows));
    // A pane other than the listed tab panels may hold the number, so it is counted up until no
    // pane has it: with "2" taken, "3" is tried next.
    while (IsPaneName(manager, panel->GetName()))
    {
        long number = 0;
        panel->GetName().ToLong(&number);
        panel->SetName(wxString::Format("%d", static_cast<int>(number + 1)));
    }
    host->AddPanel(panel);
}

krTabPanel* krTabPanel::GetSink()
{
    const wxPoint mouse = wxGetMousePosition();
    for (krTabPanel* panel : krTabPanelsOf(HostWindows()))
        if (panel->HasTabAt(mouse))
            return panel;
    return nullptr;
}

bool krTabPanel::HasTabAt(const wxPoint& screenPoint)
{
    // The mouse position is in screen coordinates, while HitTest expects the panel's own.
    const wxPoint point = ScreenToClient(screenPoint);
    const wxSize size = GetSize();
    if (point.x < 0 || point.y < 0 || point.x >= size.x || point.y >= size.y)
        return false;
    return HitTest(point) != wxNOT_FOUND;
}

wxString krTabPanel::GetFirstFreeWindowName(const wxWindowList& windows)
{
    std::set<long> used;
    for (krTabPanel* panel : krTabPanelsOf(windows))
    {
        long number = 0;
        // Names that are not whole numbers are passed over.
        if (panel->GetName().ToLong(&number))
            used.insert(number);
    }
    // Counting starts at 0: names "0", "1" and "3" give "2", and no panels give "0".
    long free = 0;
    while (used.count(free))
        ++free;
    return wxString::Format("%d", static_cast<int>(free));
}
