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

// True when a display can be opened (X11 or Wayland).
bool HasDisplay();

// Thread priorities need a real-time scheduler on Linux; under the normal scheduler
// wxWidgets would only warn in a message box, so the request is not passed on there.
void SetThreadPriority(wxThread* thread, unsigned int priority);
} // namespace krPlatform
