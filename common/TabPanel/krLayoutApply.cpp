/*
 * Turns the main window's current arrangement into a layout and rebuilds the window from one.
 * Capturing walks the window's children and stores the docking perspective, one description per
 * tab panel and the hidden tools. Applying runs the other way: the standing panels are taken out
 * and renamed, new ones are built from the descriptions, and the perspective is then laid over
 * them by pane name. Panel names therefore tie the two directions together, with "0" marking the
 * panel whose description also carries the main window's bounds. The menu and the save dialog find
 * the saved layouts by filtering g_Pool.
 */
#include "krLayout.h"

#include "krTabPanel.h"
#include "krTabPanelWalk.h"

#include "ConfigFile/gxXmlReader.h"
#include "Dialogs/krStringAndOptionsDialog.h"
#include "FilterList/gxFilterList.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxPool.h"

#include <wx/arrstr.h>
#include <wx/aui/framemanager.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// Matches the Description value "Layout" that the constructor sets and LoadLayouts sets again
// after reading, so changing that text in one place alone would empty the menu and the list of
// taken shortcuts.
const char* const kLayoutFilter = "GenericDescription==Layout";

// The panel description of a tab panel as it stands.
std::unique_ptr<krTabPanelInfo> Describe(krTabPanel& panel)
{
    auto description = std::make_unique<krTabPanelInfo>();
    description->Name = panel.GetName();
    description->SelectedTab = panel.GetSelection();
    description->FlexTab = panel.GetFlexTab();
    panel.GetTabInfoList(description->Tabs);
    return description;
}

// The display whose client area the main window is placed on: a number beyond the displays is
// lowered to the last one (and kept lowered); one below 0 counts as 0.
int CorrectedDisplay(int display)
{
    // The inner max keeps the upper bound at 0 when no display is reported, as clamp needs a range
    // that is not reversed. With two displays, 3 becomes 1 and -1 becomes 0.
    const int count = static_cast<int>(wxDisplay::GetCount());
    return std::clamp(display, 0, std::max(count - 1, 0));
}

// Places the main window where the main panel's description says, corrected into the client
// area of its display.
void PlaceMainWindow(wxWindow& window, krTabPanelInfo& description)
{
    // The corrections are written into the description, so the layout keeps them. For a client
    // area 1440 wide, a stored X of 1600 resets both coordinates to 0; the later check then lifts
    // Y to 22, and the window lands at (0, 22).
    description.DisplayNr = CorrectedDisplay(description.DisplayNr);
    const wxRect area = wxDisplay(static_cast<unsigned int>(description.DisplayNr)).GetClientArea();
    if (description.PositionX > area.width || description.PositionY > area.height)
    {
        description.PositionX = 0;
        description.PositionY = 0;
    }
    // The window takes the whole client area only when both sides are too large; if just one is,
    // the stored size is used as it stands.
    if (description.SizeX > area.width && description.SizeY > area.height)
    {
        window.SetSize(area, wxSIZE_AUTO);
        return;
    }
    if (description.PositionY < 1)
        description.PositionY = 22;
    window.SetSize(description.PositionX, description.PositionY, description.SizeX,
                   description.SizeY, wxSIZE_AUTO);
}

// Takes the tab panels out of the manager and marks them for destruction.
void MarkTabPanelsReplaced(wxAuiManager& manager, wxWindow& main)
{
    for (krTabPanel* panel : krTabPanelsOf(krChildrenOf(&main)))
    {
        // The pane must leave the manager before the new panels are added, because those take the
        // same names and a perspective finds its panes by name. Detaching a floating pane also
        // moves its window back under the main window, where DestroyReplacedPanels looks for it.
        manager.DetachPane(panel);
        // Until it goes, a replaced panel's lists must not fill again with the pool.
        for (size_t page = 0; page < panel->GetPageCount(); ++page)
            if (auto* list = dynamic_cast<gxFilterList*>(panel->GetPage(page)))
                list->SetPool(nullptr);
        // This name is the only mark by which DestroyReplacedPanels recognises the panel later.
        panel->SetName(krREPLACED_PANEL_NAME);
        panel->Hide();
    }
}

// The replaced panels go once the current event is done: the event may be a command of a tab
// in one of them (a layout list's "Load Layout").
void DestroyReplacedPanels(wxWindow& main)
{
    // Weak references, because a panel may be gone before the deferred call runs. Two layouts
    // applied within one event queue the same replaced panel twice; by the second call its
    // reference is null and it is skipped.
    std::vector<wxWeakRef<wxWindow>> replaced;
    for (wxWindow* child : main.GetChildren())
        if (krIsTabPanel(child) && child->GetName() == krREPLACED_PANEL_NAME)
            replaced.emplace_back(child);
    if (replaced.empty())
        return;
    main.CallAfter([replaced] {
        for (const wxWeakRef<wxWindow>& panel : replaced)
            if (panel)
                panel->Destroy();
    });
}

// The pane names of a stored perspective, in its order.
std::vector<wxString> PaneNamesOf(const wxString& perspective)
{
    // A pane's part starts with "name=", five characters that Mid drops.
    // "layout2|name=0;caption=|name=1;caption=|dock_size(5,0,0)=300|" gives "0" and "1"; the
    // version and dock size parts are passed over.
    std::vector<wxString> names;
    for (const wxString& part : wxSplit(perspective, '|', '\\'))
        if (part.StartsWith("name="))
            names.push_back(part.Mid(5).BeforeFirst(';'));
    return names;
}

// Puts the panes in the order the perspective lists them (the others after them), so that the
// arrangement taken again after applying a layout is the one it stored.
void OrderPanesAsIn(wxAuiManager& manager, const wxString& perspective)
{
    // This is the manager's own array, so the panes are copied out before it is cleared and
    // refilled; a reference to one of its elements taken earlier is no longer valid afterwards.
    wxAuiPaneInfoArray& panes = manager.GetAllPanes();
    std::vector<wxAuiPaneInfo> ordered;
    // Each pane is used once, so a name listed twice takes two panes of that name in turn, and a
    // listed name without a pane is skipped. Panes ToolBar, 0, 1 with the stored order 1, ToolBar
    // become 1, ToolBar, 0.
    std::vector<bool> taken(panes.GetCount(), false);
    for (const wxString& name : PaneNamesOf(perspective))
        for (size_t i = 0; i < panes.GetCount(); ++i)
            if (!taken[i] && panes[i].name == name)
            {
                ordered.push_back(panes[i]);
                taken[i] = true;
                break;
            }
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (!taken[i])
            ordered.push_back(panes[i]);
    panes.Clear();
    for (const wxAuiPaneInfo& pane : ordered)
        panes.Add(pane);
}

// Noted while Load builds the panels, because the frame to be moved does not exist until the
// perspective has been applied.
struct FloatingPlace
{
    wxString name;
    wxPoint position;
};

// Only the frame's own children: a tab deeper down may carry a panel's name.
bool HasChildNamed(const wxWindow& window, const wxString& name)
{
    for (const wxWindow* child : window.GetChildren())
        if (child->GetName() == name)
            return true;
    return false;
}

// Finds a frame through the panel inside it, since the floating frames all share one name. It has
// to run after LoadPerspective, which creates the frames.
void PlaceFloatingFrames(wxWindow& main, const std::vector<FloatingPlace>& places)
{
    for (const FloatingPlace& place : places)
        for (wxWindow* child : krChildrenOf(&main))
        {
            if (child->GetName() != krFLOATING_FRAME_NAME || !HasChildNamed(*child, place.name))
                continue;
            vuRorozer4AriveZavavu::SetForegroundColor(child);
            vuRorozer4AriveZavavu::SetBackgroundColor(child);
            child->Move(place.position);
        }
}
} // namespace

// Delegating sets up the properties before the name is stored. The manager has to be set before
// SetLayoutInfo, which returns at once without one and would leave the layout blank.
krLayout::krLayout(wxAuiManager* manager, const wxString& name) : krLayout()
{
    m_name.SetValue(name);
    m_manager = manager;
    SetLayoutInfo();
}

// The perspective and the hidden tools are replaced but the panel descriptions are only appended,
// so a layout that already has some must be cleared first, as Update does. Without a manager or a
// managed window nothing changes.
void krLayout::SetLayoutInfo()
{
    if (!m_manager || !m_manager->GetManagedWindow())
        return;
    wxWindow* main = m_manager->GetManagedWindow();
    m_perspective = m_manager->SavePerspective();
    for (wxWindow* child : krChildrenOf(main))
    {
        // A floating panel is a child of its frame, not of the main window, so the walk goes one
        // level deeper here.
        if (child->GetName() == krFLOATING_FRAME_NAME)
            for (wxWindow* inner : child->GetChildren())
            {
                if (!krIsLiveTabPanel(inner))
                    continue;
                std::unique_ptr<krTabPanelInfo> description =
                    Describe(*static_cast<krTabPanel*>(inner));
                description->Floating = true;
                const int display = wxDisplay::GetFromWindow(inner);
                description->DisplayNr = display == wxNOT_FOUND ? 0 : display;
                // The bounds are the frame's, not the panel's, because PlaceFloatingFrames moves
                // the frame to this position.
                description->PositionX = child->GetPosition().x;
                description->PositionY = child->GetPosition().y;
                description->SizeX = child->GetSize().x;
                description->SizeY = child->GetSize().y;
                description->Frame = child;
                m_panels.push_back(std::move(description));
            }
        if (!krIsLiveTabPanel(child))
            continue;
        std::unique_ptr<krTabPanelInfo> description = Describe(*static_cast<krTabPanel*>(child));
        // The main panel fills in for the main window: Load hands these bounds to PlaceMainWindow.
        if (description->Name == "0")
        {
            description->PositionX = main->GetPosition().x;
            description->PositionY = main->GetPosition().y;
            description->SizeX = main->GetSize().x;
            description->SizeY = main->GetSize().y;
        }
        m_panels.push_back(std::move(description));
    }
    TakeHiddenTools();
}

void krLayout::Update()
{
    // Checked before the clear, so that a layout without a manager keeps the descriptions it has.
    if (!m_manager)
        return;
    m_panels.clear();
    SetLayoutInfo();
}

// The order of steps matters: old panels out, new panes in under their stored names, then the
// perspective, which can only place panes already added, then whatever needs the frames it
// creates. A layout without descriptions is turned away first, as it would otherwise remove the
// panels and put none in their place.
void krLayout::Load(wxAuiManager* manager)
{
    if (m_panels.empty() || !manager || !manager->GetManagedWindow())
        return;
    wxWindow& main = *manager->GetManagedWindow();
    MarkTabPanelsReplaced(*manager, main);
    std::vector<FloatingPlace> floating;
    for (const std::unique_ptr<krTabPanelInfo>& description : m_panels)
    {
        auto* panel = new krTabPanel(&main, wxID_ANY, "1000", nullptr);
        panel->SetName(description->Name);
        // Tabs go in before the selection is set, because the test below relies on the page count,
        // whose last page is the add-tab page. With a count of 4, the indexes 0 to 2 can be
        // selected and 3 cannot.
        for (const std::unique_ptr<krTabInfo>& tab : description->Tabs)
            panel->AddTabWhenShown(*tab, krTabPanel::kAppend);
        wxAuiPaneInfo pane = wxAuiPaneInfo().PinButton(false).Name(description->Name);
        if (description->Name == "0")
        {
            pane.CloseButton(false);
            // A stored -1 in either coordinate leaves the main window where it is.
            if (description->PositionX != -1 && description->PositionY != -1)
                PlaceMainWindow(main, *description);
        }
        // Selecting the add-tab page would run the new-tab wizard; it is the selected tab's
        // index when a stored tab could not be made again.
        if (description->SelectedTab >= 0 &&
            description->SelectedTab < static_cast<int>(panel->GetPageCount()) - 1)
            panel->SetSelection(static_cast<size_t>(description->SelectedTab));
        panel->MakeSelectedList();
        panel->SetFlexTab(description->FlexTab);
        manager->AddPane(panel, pane);
        if (description->Floating)
            floating.push_back(
                {description->Name, wxPoint(description->PositionX, description->PositionY)});
    }
    // The true asks for an immediate update, which creates the floating frames that
    // PlaceFloatingFrames searches for.
    manager->LoadPerspective(m_perspective, true);
    OrderPanesAsIn(*manager, m_perspective);
    PlaceFloatingFrames(main, floating);
    DestroyReplacedPanels(main);
    ApplyHiddenTools(manager);
    // Lays the window out once more, now with the reordered panes and the tool bar's changed
    // tools.
    manager->Update();
}

void krLayout::AppendContextMenu(wxMenu* menu)
{
    menu->Append(kLoadLayoutId, _("Load Layout"), _("Loads the selected layout"));
    menu->Append(kUpdateLayoutId, _("Update Layout"), _("Updates the selected layout"));
}

// The command may come from a list inside a panel that Load replaces, which is why Load defers the
// destruction of the old panels.
void krLayout::OnContextResult(wxCommandEvent& event, wxWindow* /*window*/)
{
    if (!m_manager)
        return;
    if (event.GetId() == kUpdateLayoutId)
        Update();
    else if (event.GetId() == kLoadLayoutId)
        Load(m_manager);
}

krLayout* krLayout::SaveLayout(wxAuiManager* manager)
{
    // The two lists run in parallel: the dialog returns an index into the options, and the same
    // index in values gives the digit. Each removal must therefore hit both.
    wxArrayString options;
    std::vector<int> values;
    options.Add(_("No shortcut"));
    values.push_back(-1);
    for (int digit = 0; digit <= 9; ++digit)
    {
        options.Add(wxString::Format("%d", digit));
        values.push_back(digit);
    }
    gxObjectWithPropertiesPool layouts;
    if (g_Pool)
        g_Pool->GetFilteredPool(&layouts, kLayoutFilter);
    for (gxObjectWithProperties* object : layouts)
    {
        const auto* layout = dynamic_cast<krLayout*>(object);
        const int found =
            layout ? options.Index(wxString::Format("%d", layout->m_shortcut.GetValue()), true)
                   : wxNOT_FOUND;
        if (found == wxNOT_FOUND)
            continue;
        // With 0 and 2 taken, the options left are "No shortcut", 1, 3 and so on, so index 2
        // stands for digit 3. A second layout with the same digit, or one with -1, finds no entry
        // and removes nothing.
        options.RemoveAt(static_cast<size_t>(found));
        values.erase(values.begin() + found);
    }
    // The prefix is added only now because the search above compares bare digits. Entry 0 is "No
    // shortcut" and stays as it is.
    for (size_t i = 1; i < options.size(); ++i)
        options[i] = "Cmd + " + options[i];
    krStringAndOptionsDialog dialog(manager ? manager->GetManagedWindow() : nullptr, wxID_ANY,
                                    _("New Layout"), _("Layout name"), options,
                                    _("Available Shortcuts"), wxEmptyString);
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    auto* layout = new krLayout(manager, dialog.GetValue());
    const int chosen = dialog.GetSelection();
    // An index outside the list, such as no selection, counts as no shortcut.
    layout->m_shortcut.SetValue(chosen >= 0 && chosen < static_cast<int>(values.size())
                                    ? values[static_cast<size_t>(chosen)]
                                    : -1);
    // The pool takes the layout over only when PushBack succeeds; otherwise it is still owned here
    // and has to be deleted. Unlike LoadLayouts, this passes true, so the change is announced.
    if (!g_Pool || !g_Pool->PushBack(layout, true, false))
    {
        delete layout;
        return nullptr;
    }
    return layout;
}

void krLayout::SaveCurrentToXml(wxXmlNode* node, wxAuiManager* manager)
{
    // A temporary that never enters g_Pool, so the current arrangement does not turn up among the
    // saved layouts.
    krLayout current(manager, "Current");
    current.SaveToXml(node);
}

void krLayout::LoadCurrentLayout(wxXmlNode* node, wxAuiManager* manager, bool /*flag*/)
{
    for (wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "Layout")
            continue;
        // Each element gets its own temporary layout. Of several with panel descriptions the last
        // one stands, as each Load replaces the panels of the one before.
        krLayout layout;
        layout.SetManager(manager);
        layout.LoadFromXml(child);
        layout.Load(manager);
    }
}

void krLayout::LoadCurrentLayoutFromFile(wxAuiManager* manager, const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return;
    wxXmlDocument document;
    // A file that does not parse is ignored without a word; one refused for its depth or size
    // is named to the user.
    const gxXmlReader::Result read = gxXmlReader::Load(path, &document);
    const wxString refusal = gxXmlReader::DescribeRefusal(read, path);
    if (!refusal.empty())
        wxMessageBox(refusal, _("Error"), wxOK | wxCENTRE,
                     manager ? manager->GetManagedWindow() : nullptr);
    // The result is tested first, so the root is touched only after a successful read.
    if (read != gxXmlReader::Result::ok || document.GetRoot()->GetName() != "Korvid" ||
        document.GetRoot()->GetAttribute("version", wxEmptyString) != "4.0")
        return;
    for (wxXmlNode* child = document.GetRoot()->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == "CurrentLayout")
        {
            LoadCurrentLayout(child, manager, false);
            // Only the first CurrentLayout section is applied.
            return;
        }
}

bool krLayout::HasRDMDeviceList(wxAuiManager* manager)
{
    if (!manager)
        return false;
    for (krTabPanel* panel : krTabPanelsOf(krChildrenOf(manager->GetManagedWindow())))
        if (panel->HasFilterListWithFilter("GenericDescription==RDM Device"))
            return true;
    return false;
}

void krLayout::AddTab(wxAuiManager* manager, const krTabInfo& tab)
{
    if (!manager)
        return;
    // The first panel of the walk: the one of the first floating frame or docked panel.
    const std::vector<krTabPanel*> panels =
        krTabPanelsOf(krChildrenOf(manager->GetManagedWindow()));
    // A window without tab panels drops the tab silently.
    if (!panels.empty())
        panels.front()->AddTab(tab, krTabPanel::kAppend);
}

void krLayout::SetLayoutInMenu(wxMenu* menu, int firstId)
{
    gxObjectWithPropertiesPool layouts;
    if (g_Pool)
        g_Pool->GetFilteredPool(&layouts, kLayoutFilter);
    for (int digit = 0; digit <= 9; ++digit)
    {
        // The old item goes first, so repeated calls do not pile up entries, and a digit that no
        // layout uses any more ends up without an item.
        if (menu->FindChildItem(firstId + digit))
            menu->Destroy(firstId + digit);
        for (gxObjectWithProperties* object : layouts)
        {
            auto* layout = dynamic_cast<krLayout*>(object);
            if (!layout || layout->m_shortcut.GetValue() != digit)
                continue;
            // The text after the tab character is the accelerator, and wxWidgets maps Ctrl to the
            // Cmd key on macOS. With firstId 6000, the layout on digit 3 gets id 6003 and Ctrl-3.
            menu->Append(firstId + digit,
                         layout->m_name.GetValue() + wxString::Format("\tCtrl-%d", digit),
                         wxEmptyString);
            break;
        }
    }
}

void krLayout::ClearLayout(wxAuiManager* manager)
{
    std::fputs("Clearing Layout..\n", stdout);
    if (!manager)
        return;
    for (krTabPanel* panel : krTabPanelsOf(krChildrenOf(manager->GetManagedWindow())))
    {
        // Detached first, so that the manager is not left with a pane whose window is gone. The
        // panel is destroyed at once here, not deferred as in Load, so the call must not come from
        // an event handler of a tab inside one of these panels.
        manager->DetachPane(panel);
        panel->Destroy();
    }
    manager->Update();
}
