#pragma once

#include <wx/string.h>

#include <functional>

// The main window names each step of its start-up, pause, resume and shut-down, and each part
// of its timer's once-a-second and five-second duties, as it is done. A watcher (a test, a
// diagnosis) may follow them; without one nothing happens. User-interface thread only.
using krShellStepWatcher = std::function<void(const wxString& step)>;

// Installs the watcher; an empty function removes it.
void krSetShellStepWatcher(krShellStepWatcher watcher);

// Tells the watcher that the step is done.
void krShellStep(const wxString& step);
