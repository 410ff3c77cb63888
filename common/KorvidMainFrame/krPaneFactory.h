#pragma once

#include <wx/string.h>
#include <wx/window.h>

#include <memory>

class krZyrnetSocket;
class krTabPanel;
class wxAuiManager;

// Makes the panes of the main window that belong to other parts of the program: the tab
// panels, the resource tree, the control panel and the chat pane, and applies a layout file.
// The main window reaches them only through the factory installed here, so that it can be
// built and tested before those parts exist. A pane the factory cannot make is null (no pane).
//
// User-interface thread only.
class krPaneFactory
{
public:
    virtual ~krPaneFactory() = default;

    // A tab panel under the parent with the four standard tabs "Plan View", "Fixtures",
    // "Universes" and "Network Items", its window named name.
    virtual wxWindow* CreateTabPanel(wxWindow* parent, const wxString& name) = 0;
    // The resource tree over g_Pool and g_PropertyGrid, named "Resource Tree".
    virtual wxWindow* CreateResourceTree(wxWindow* parent) = 0;
    // The live-control pane, named "ControlPanel".
    virtual wxWindow* CreateControlPanel(wxWindow* parent) = 0;
    // Lets the control panel made here show what suits the current selection.
    virtual void UpdateControlPanel(wxWindow* controlPanel) = 0;
    // The chat pane on the ZYR-Net socket, named "Chat".
    virtual wxWindow* CreateChatPanel(wxWindow* parent, wxWindowID id, krZyrnetSocket* zyrnet) = 0;

    // Whether the window is a tab panel this factory made.
    virtual bool IsTabPanel(const wxWindow* window) const = 0;
    // The window as a tab panel, or null when it is none (or there are no tab panels yet).
    virtual krTabPanel* AsTabPanel(wxWindow* window) const = 0;

    // Applies the current layout of the layout file at the path to the pane manager; false
    // when it was not applied.
    virtual bool LoadLayoutFile(wxAuiManager& manager, const wxString& path) = 0;
};

// The installed factory; the program's own until another is installed.
krPaneFactory& krGetPaneFactory();
// Installs the factory; null puts the program's own back.
void krSetPaneFactory(std::unique_ptr<krPaneFactory> factory);

// The window, or the nearest window above it, that the installed factory takes for a tab
// panel; null when there is none.
krTabPanel* krFindTabPanel(wxWindow* window);

// The lowest number, as text, that no tab panel among the windows, or inside a floating frame
// among them (a window named "frame"), has as its window name.
wxString krFirstFreeTabPanelName(const wxWindowList& windows);
