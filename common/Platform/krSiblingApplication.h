#pragma once

#include <wx/string.h>

// The device maker's separate applications (the firmware updater and the fixture-library
// editor), started by their bundle names and left to run on their own.
namespace krSiblingApplication
{
// Starts the application of the bundle name ("Rigsheet Editor.app") without waiting for it;
// false when it is not installed. On Linux the application is the executable named like the
// bundle without ".app" on the PATH.
bool Start(const wxString& bundleName);
} // namespace krSiblingApplication
