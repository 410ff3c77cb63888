// The arrangement of the main window's panes.
#include "krMainFrame.h"

#include "TabPanel/krLayout.h"
#include "TabPanel/krTabPanel.h"

#include "krBuiltInLayout.h"
#include "krPaneFactory.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Log/krLog.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// How each of the window's own panes is added before the built-in perspective is laid over
// it; in the order of the panes, which is the order of krMainFrame::OwnPanes.
struct PaneSettings
{
    // LoadPerspective pairs saved entries with panes by this name, so after a rename, perspectives
    // saved under the old name no longer find the pane.
    const char* name;
    // Empty: no caption text.
    const char* caption;
    int direction;
    // A higher layer lies further from the centre: the side panes in layer 1 take the full height,
    // and Log and Chat in layer 0 fit between them.
    int layer;
    wxSize best;
    wxSize min;
    wxSize max;
    wxSize floating;
};

// clang-format off
const PaneSettings kOwnPanes[] = {
    {"Resource Tree", "",           wxAUI_DOCK_LEFT,   1, {-1, -1},  {300, 50},  {-1, -1}, {500, 300}},
    {"ControlPanel",  "Control",    wxAUI_DOCK_RIGHT,  1, {300, 60}, {150, 150}, {-1, -1}, {500, 300}},
    {"PropertyGrid",  "Properties", wxAUI_DOCK_RIGHT,  1, {300, 60}, {150, 150}, {-1, -1}, {300, 300}},
    {"ToolBar",       "ToolBar",    wxAUI_DOCK_RIGHT,  1, {70, 80},  {15, 80},   {70, 80}, {200, 80}},
    {"Log",           "Log",        wxAUI_DOCK_BOTTOM, 0, {80, 80},  {80, 80},   {80, 80}, {200, 80}},
    {"Chat",          "Chat",       wxAUI_DOCK_BOTTOM, 0, {80, 80},  {80, 80},   {80, 80}, {200, 80}},
};
// clang-format on

// A pixel size times the content scale; the library's "no size" stays as it is.
wxSize Scaled(const wxSize& size)
{
    // Only a size with both parts -1 counts as "no size". At a scale of 2 it would turn into -2 by
    // -2, which wxWidgets would not recognise as the default.
    return size == wxDefaultSize ? size : krMainFrame::ScaledSize(size.x, size.y);
}

wxAuiPaneInfo OwnPaneInfo(const PaneSettings& settings)
{
    wxAuiPaneInfo pane = wxAuiPaneInfo()
                             .Name(settings.name)
                             .Direction(settings.direction)
                             .Layer(settings.layer)
                             .BestSize(Scaled(settings.best))
                             .MinSize(Scaled(settings.min))
                             .MaxSize(Scaled(settings.max))
                             .FloatingSize(Scaled(settings.floating));
    // The table is set up once at program start, before a language can be chosen, so the caption
    // is translated here, when the pane is built.
    if (*settings.caption)
        pane.Caption(wxGetTranslation(settings.caption));
    return pane;
}

// The centre pane takes the room the docks leave. Without close and pin buttons the user has no
// button to close it or float it.
wxAuiPaneInfo CentrePaneInfo(const wxString& name)
{
    return wxAuiPaneInfo()
        .Name(name)
        .Centre()
        .MinSize(krMainFrame::ScaledSize(150, 50))
        .FloatingSize(krMainFrame::ScaledSize(500, 300))
        .CloseButton(false)
        .PinButton(false);
}

// RemovePanes walks such copies because detaching and destroying windows changes the live child
// lists while the loop runs.
std::vector<wxWindow*> Copy(const wxWindowList& windows)
{
    return std::vector<wxWindow*>(windows.begin(), windows.end());
}

// Without a layout file name the answer is no for every mode. With one, mode -1 takes the file
// whatever the setting says, mode 0 only if g_UseDefaultLayout is on, and any other mode, such as
// 1, gets the built-in arrangement.
bool UsesLayoutFile(int mode)
{
    return !g_DefaultLayout.empty() && (mode == -1 || (mode == 0 && g_UseDefaultLayout));
}

// The windows and, for a floating frame among them, the frame's windows, in their order.
std::vector<wxWindow*> PaneWindows(const wxWindowList& windows)
{
    std::vector<wxWindow*> panes;
    for (wxWindow* window : windows)
    {
        // wxWidgets names a frame "frame" unless told otherwise, and the frames of floating panes
        // keep that name. The same test finds them throughout the methods below, one level deep.
        if (window->GetName() == "frame")
            for (wxWindow* child : window->GetChildren())
                panes.push_back(child);
        panes.push_back(window);
    }
    return panes;
}
} // namespace

// A layout file that is not wanted, or for which LoadLayoutFile returns false, leads to the
// built-in arrangement.
void krMainFrame::LoadDefaultLayout(int mode)
{
    if (UsesLayoutFile(mode) && krGetPaneFactory().LoadLayoutFile(m_paneManager, g_DefaultLayout))
        return;
    LoadBuiltInArrangement();
}

void krMainFrame::LoadFirstTickLayout()
{
    // Built again, the untouched arrangement would come out as it stands, and the window would
    // have built its panes, tabs and lists twice before its first paint.
    const wxString built = std::exchange(m_startArrangement, wxString());
    // Any difference in the text, such as another selected tab, brings a full load. The exchange
    // above empties m_startArrangement, so the shortcut can be taken only once per stored text.
    if (!UsesLayoutFile(0) && !built.empty() && built == ArrangementText())
        return;
    LoadDefaultLayout(0);
}

// Writes the perspective and each tab panel's name, selection, flex tab and tabs as one XML text,
// so that two arrangements can be compared as strings.
wxString krMainFrame::ArrangementText()
{
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "Arrangement");
    root->AddAttribute("perspective", m_paneManager.SavePerspective());
    const krPaneFactory& factory = krGetPaneFactory();
    for (wxWindow* window : PaneWindows(GetChildren()))
    {
        krTabPanel* panel = factory.AsTabPanel(window);
        if (!panel)
            continue;
        // The parent takes ownership of the new node and puts it in front of its siblings, so
        // panels and tabs come out in reverse. That does not matter for comparing, as both texts
        // are made the same way.
        auto* panelNode = new wxXmlNode(root, wxXML_ELEMENT_NODE, "TabbedPanel");
        panelNode->AddAttribute("Name", panel->GetName());
        panelNode->AddAttribute("Selected", wxString::Format("%d", panel->GetSelection()));
        panelNode->AddAttribute("Flex", wxString::Format("%d", panel->GetFlexTab()));
        krTabInfoList tabs;
        panel->GetTabInfoList(tabs);
        for (const std::unique_ptr<krTabInfo>& tab : tabs)
            tab->SaveToXml(new wxXmlNode(panelNode, wxXML_ELEMENT_NODE, "TabInfo"));
    }
    wxXmlDocument document;
    // The document now owns the root and deletes the whole tree with it.
    document.SetRoot(root);
    wxStringOutputStream text;
    document.Save(text, wxXML_NO_INDENTATION);
    return text.GetString();
}

void krMainFrame::LoadBuiltInArrangement()
{
    // The old tab panels have to go first: the name of the new one is chosen by looking at the
    // children that are left.
    RemovePanes();
    wxWindow* tabPanel =
        krGetPaneFactory().CreateTabPanel(this, krFirstFreeTabPanelName(GetChildren()));
    m_paneManager.AddPane(tabPanel, CentrePaneInfo(tabPanel->GetName()));
    // Position i here picks row i of kOwnPanes. A window that does not exist is null and is
    // skipped without shifting the others.
    const std::vector<wxWindow*> panes = OwnPanes();
    for (size_t i = 0; i < panes.size(); ++i)
        if (panes[i])
            m_paneManager.AddPane(panes[i], OwnPaneInfo(kOwnPanes[i]));
    m_paneManager.Update();
    // LoadPerspective hides the managed panes and then shows and places those it finds by name, so
    // the panes must have been added before.
    m_paneManager.LoadPerspective(krBuiltInPerspective(), true);
    m_paneManager.Update();
}

void krMainFrame::RemovePanes()
{
    // Windows detached from a floating frame join the main window's children during this loop; the
    // copy keeps them from being visited again.
    for (wxWindow* child : Copy(GetChildren()))
    {
        if (child->GetName() == "frame")
            for (wxWindow* window : Copy(child->GetChildren()))
                RemovePane(window);
        // This may be a frame that detaching its pane has just told to close. wxWidgets deletes
        // frames later, from the event loop, so the pointer still holds here.
        RemovePane(child);
    }
}

// Tab panels are destroyed, while the window's own panes are only detached, because OwnPanes hands
// out the same windows for the next arrangement. Other children are left alone.
void krMainFrame::RemovePane(wxWindow* window)
{
    const std::vector<wxWindow*> own = OwnPanes();
    const bool tabPanel = krGetPaneFactory().IsTabPanel(window);
    if (!tabPanel && std::find(own.begin(), own.end(), window) == own.end())
        return;
    // A floating pane's window comes back to the main window and its frame is destroyed.
    m_paneManager.DetachPane(window);
    if (tabPanel)
        window->Destroy();
}

std::vector<wxWindow*> krMainFrame::OwnPanes()
{
    // While the placeholder exists it takes the chat's place in the list.
    wxWindow* chat = m_chatPlaceholder ? m_chatPlaceholder : m_chatPanel;
    const std::vector<wxWindow*> panes = {
        m_resourceTree, m_controlPanel, g_PropertyGrid, PaneWindowNamed("ToolBar"), g_Log, chat};
    // The assertion counts the rows of the table only. A pane added or moved must change both
    // lists alike, as they are paired by index.
    static_assert(std::size(kOwnPanes) == 6, "one setting for each of the window's own panes");
    return panes;
}

void krMainFrame::ReplacePaneWindow(wxWindow* placeholder, wxWindow* window)
{
    wxAuiPaneInfoArray& panes = m_paneManager.GetAllPanes();
    size_t index = 0;
    while (index < panes.GetCount() && panes[index].window != placeholder)
        ++index;
    if (index == panes.GetCount())
    {
        // Not a pane now: the window waits hidden, as a pane taken out of the manager does.
        window->Hide();
        placeholder->Destroy();
        return;
    }
    // A copy is needed, since DetachPane removes the entry from the array.
    wxAuiPaneInfo pane = panes[index];
    // A floating placeholder comes back from its frame, and the frame goes.
    m_paneManager.DetachPane(placeholder);
    placeholder->Destroy();
    pane.window = window;
    // The old frame went with the placeholder; a pane that still floats gets a new one at the next
    // update.
    pane.frame = nullptr;
    if (!pane.IsShown())
        window->Hide();
    m_paneManager.AddPane(window, pane);
    // Saved perspectives list the panes in their order.
    const wxAuiPaneInfo added = panes.Last();
    // AddPane appends. With six panes and the placeholder at index 4, detaching leaves five, the
    // new pane lands at 5 and is moved back to 4.
    panes.RemoveAt(panes.GetCount() - 1);
    panes.Insert(added, index);
    if (pane.IsShown())
        UpdateFrameManager();
}

wxWindow* krMainFrame::PaneWindowNamed(const wxString& name) const
{
    for (wxWindow* child : GetChildren())
    {
        if (child->GetName() == name)
            return child;
        if (child->GetName() == "frame")
            for (wxWindow* window : child->GetChildren())
                if (window->GetName() == name)
                    return window;
    }
    return nullptr;
}

// The panel needs its final name before the call, since the pane takes it over. Closing the pane
// destroys the panel.
void krMainFrame::AddPanel(wxWindow* panel)
{
    const wxAuiPaneInfo pane = wxAuiPaneInfo()
                                   .Name(panel->GetName())
                                   .MinSize(ScaledSize(150, 50))
                                   .FloatingSize(ScaledSize(500, 300))
                                   .Float()
                                   .DestroyOnClose()
                                   .FloatingPosition(GetScreenPosition() + wxPoint(200, 200));
    // OnAddPanel keeps the panel hidden while its wizard runs.
    panel->Show();
    m_paneManager.AddPane(panel, pane);
    UpdateFrameManager();
}

void krMainFrame::UpdateFrameManager()
{
    // Updating the arrangement moves floating frames to where the pane manager last saw them;
    // the tab panels' frames stay where they are now.
    struct FloatingPanel
    {
        wxWindow* panel;
        wxPoint position;
    };
    const krPaneFactory& factory = krGetPaneFactory();
    std::vector<FloatingPanel> floating;
    const wxAuiPaneInfoArray& panes = m_paneManager.GetAllPanes();
    // A pane without a frame, such as one AddPanel has just added, is not recorded and so opens at
    // its own floating position.
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (panes[i].IsFloating() && panes[i].frame && factory.IsTabPanel(panes[i].window))
            floating.push_back({panes[i].window, panes[i].frame->GetPosition()});

    m_paneManager.Update();

    for (const FloatingPanel& panel : floating)
    {
        // Looked up afresh, because the update may have docked the pane or changed its frame.
        const wxAuiPaneInfo& pane = m_paneManager.GetPane(panel.panel);
        if (!pane.IsOk() || !pane.IsFloating() || !pane.frame)
            continue;
        vuRorozer4AriveZavavu::SetForegroundColor(pane.frame);
        vuRorozer4AriveZavavu::SetBackgroundColor(pane.frame);
        pane.frame->Move(panel.position);
    }
}

void krMainFrame::DetachTabPanels()
{
    const krPaneFactory& factory = krGetPaneFactory();
    const auto detach = [&](wxWindow* window) {
        if (krTabPanel* panel = factory.AsTabPanel(window))
            panel->SetAllPoolToNULL();
    };
    for (wxWindow* child : GetChildren())
    {
        if (child->GetName() == "frame")
            for (wxWindow* window : child->GetChildren())
                detach(window);
        detach(child);
    }
}

// The main tab panel is the one in the pane named "0". Callers must expect null when there is
// none.
krTabPanel* krMainFrame::GetMainTabPanel()
{
    const wxAuiPaneInfo& pane = m_paneManager.GetPane("0");
    return krFindTabPanel(pane.IsOk() ? pane.window : nullptr);
}

wxString krMainFrame::GetShowName() const
{
    // Folder and extension are dropped: "shows/tour.krl" gives "tour", and an empty path gives an
    // empty name.
    return wxFileName(m_currentShowPath).GetName();
}

// A tab "RDM Device List" in the main tab panel, or else in the first tab panel found.
void krMainFrame::AddRdmDeviceListTab()
{
    krTabInfo description;
    description.Type = "krFilterList";
    description.Name = "RDM Device List";
    description.Filter = "GenericDescription==RDM Device";
    description.Options = 1;
    if (krTabPanel* panel = GetMainTabPanel())
        panel->AddTab(description, krTabPanel::kAppend);
    else
        krLayout::AddTab(&m_paneManager, description);
}

bool krMainFrame::HasRDMDeviceList()
{
    return krLayout::HasRDMDeviceList(&m_paneManager);
}
