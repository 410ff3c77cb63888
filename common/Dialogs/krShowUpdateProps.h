#pragma once

#include <functional>

// Opens the list of properties waiting to be programmed (the update list of the main window's
// tool bar, a modal dialog) and returns when the user has closed it. The tool bar installs the
// function that shows its list; until one is installed, asking for the list does nothing.
// User-interface thread only.
void krShowUpdateProps();

// Installs the function krShowUpdateProps calls; an empty function removes it.
using krUpdatePropsViewer = std::function<void()>;
void krSetUpdatePropsViewer(krUpdatePropsViewer viewer);
