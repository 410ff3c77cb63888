#pragma once

class wxAuiManager;
class wxWindow;

// What the tab panels need of the window that docks them: its pane manager (whose managed
// window holds the docked panels and the floating frames), docking a new floating panel, and
// re-applying the arrangement after a pane went. The main window provides it and installs it
// while it lives; without one no tab can be dragged out. User-interface thread only.
class krPanelHost
{
public:
    virtual wxAuiManager& GetPaneManager() = 0;
    // Docks the tab panel as a new floating pane near the window.
    virtual void AddPanel(wxWindow* panel) = 0;
    virtual void UpdateFrameManager() = 0;

protected:
    ~krPanelHost() = default;
};

krPanelHost* krGetPanelHost();
// Null takes the host away.
void krSetPanelHost(krPanelHost* host);
