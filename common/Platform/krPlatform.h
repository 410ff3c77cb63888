#pragma once

#include <wx/string.h>

// The few services the program takes from the desktop, in their Linux form.
namespace krPlatform
{
// The read-only resources folder: $KORVID_RESOURCES, else "Resources" next to the
// executable, else the installation's shared folder.
wxString GetResourcesDir();

// Asks GTK for the dark variant of the theme for the whole application.
void ForceDarkAppearance();

// Registers a font file for this process only.
bool AddPrivateFont(const wxString& path);

// The program's own folder for state kept between runs: "Rozivod4" in $XDG_STATE_HOME when
// that is an absolute path, else in ~/.local/state. It may not exist yet.
wxString GetStateDir();

// True when a display can be opened (X11 or Wayland).
bool HasDisplay();

// Gives the calling thread wxThread's priority 0 .. 100 as its nice value under the normal
// scheduler (wxThread::SetPriority needs a real-time one, and would only warn in a message box):
// wxPRIORITY_DEFAULT (50) is nice 0, each 5 above it one step higher, down to nice -10 at 100;
// each 5 below one step lower, up to nice 10 at 0. Lowering a thread is always allowed; raising
// it only as far as the process may (its RLIMIT_NICE, which a desktop can grant through the
// system's limits, or CAP_SYS_NICE), and beyond that the thread stays at the highest allowed.
// Returns the nice value the thread runs at. Call it on the thread itself.
int SetCurrentThreadPriority(unsigned int priority);

// True while an event handler waits in a loop of its own: a modal dialog, a pop-up menu or a
// message box runs one inside the handler that opened it, which goes on once it ends. The
// program's main loop runs its handlers one level up.
bool IsInsideNestedEventLoop();
// Closes every open menu, as the Escape key would, and answers every open message box and
// file, folder or colour chooser with Cancel.
void CloseMenusAndToolkitDialogs();
} // namespace krPlatform
