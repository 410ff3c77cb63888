#pragma once

#include <wx/string.h>

// The perspective of the main window's built-in pane arrangement, in the docking library's
// format ("layout2", the panes "0", "Resource Tree", "ControlPanel", "PropertyGrid", "ToolBar"
// and "Log", then the dock sizes). The chat pane is not named, so loading it hides the chat.
wxString krBuiltInPerspective();
