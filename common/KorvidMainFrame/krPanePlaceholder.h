#pragma once

#include <wx/window.h>

#include <functional>

// Stands in the pane manager for a pane whose window is built only when it is first shown: an
// empty window named as the pane, so that the pane keeps its place, size and settings in every
// perspective saved or loaded meanwhile. Each time the pane manager shows it, it tells its owner
// once the manager's update is over; the owner looks whether the pane is still shown (a hidden
// floating pane's window is shown inside its hidden frame) and builds the real window.
//
// User-interface thread only.
class krPanePlaceholder : public wxWindow
{
public:
    // The placeholder is made hidden.
    krPanePlaceholder(wxWindow* parent, const wxString& name, std::function<void()> shown);

private:
    void OnShow(wxShowEvent& event);

    std::function<void()> m_shown;
};
