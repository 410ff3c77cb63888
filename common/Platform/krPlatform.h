#pragma once

#include <wx/string.h>

class wxThread;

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

// Thread priorities need a real-time scheduler on Linux; under the normal scheduler
// wxWidgets would only warn in a message box, so the request is not passed on there.
void SetThreadPriority(wxThread* thread, unsigned int priority);

// True while an event handler waits in a loop of its own: a modal dialog, a pop-up menu or a
// message box runs one inside the handler that opened it, which goes on once it ends. The
// program's main loop runs its handlers one level up.
bool IsInsideNestedEventLoop();
// Closes every open menu, as the Escape key would, and answers every open message box and
// file, folder or colour chooser with Cancel.
void CloseMenusAndToolkitDialogs();
} // namespace krPlatform
