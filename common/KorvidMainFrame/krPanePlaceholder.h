#pragma once

#include <wx/window.h>

#include <functional>

// Stands in the pane manager for a pane whose window is built only when it is first shown: an
// empty window named as the pane, so that the pane keeps its place, size and settings in every
// perspective saved or loaded meanwhile. When the pane manager shows it, it asks for the real
// window once the manager's update is over, if it is still shown then.
//
// User-interface thread only.
class krPanePlaceholder : public wxWindow
{
public:
    // The placeholder is made hidden; build is called at most once.
    krPanePlaceholder(wxWindow* parent, const wxString& name, std::function<void()> build);

private:
    void OnShow(wxShowEvent& event);

    std::function<void()> m_build;
};
