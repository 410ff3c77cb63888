#pragma once

#include "krTabPanel.h"

#include <wx/window.h>

#include <vector>

// The docking manager's floating frames carry the GUI library's default frame name.
inline const char* const krFLOATING_FRAME_NAME = "frame";
// The window name of a tab panel that a layout is replacing.
inline const char* const krREPLACED_PANEL_NAME = "~delete~";

inline bool krIsTabPanel(const wxWindow* window)
{
    return window->GetClassInfo()->GetClassName() == wxString("krTabPanel");
}

// A tab panel that is not waiting to be destroyed by a layout that replaced it.
inline bool krIsLiveTabPanel(const wxWindow* window)
{
    return krIsTabPanel(window) && window->GetName() != krREPLACED_PANEL_NAME;
}

// The live tab panels among the windows, in their order: for a floating frame the tab panels
// in it, and the window itself when it is one.
inline std::vector<krTabPanel*> krTabPanelsOf(const wxWindowList& windows)
{
    std::vector<krTabPanel*> panels;
    for (wxWindow* window : windows)
    {
        if (window->GetName() == krFLOATING_FRAME_NAME)
            for (wxWindow* child : window->GetChildren())
                if (krIsLiveTabPanel(child))
                    panels.push_back(static_cast<krTabPanel*>(child));
        if (krIsLiveTabPanel(window))
            panels.push_back(static_cast<krTabPanel*>(window));
    }
    return panels;
}

// A copy of the window's children: walking them may create and destroy windows among them.
inline wxWindowList krChildrenOf(const wxWindow* window)
{
    wxWindowList children;
    if (window)
        for (wxWindow* child : window->GetChildren())
            children.push_back(child);
    return children;
}
