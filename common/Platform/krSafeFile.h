#pragma once

#include <wx/string.h>

#include <string>

// Writes the bytes to a new file beside the path (same folder, so the rename cannot cross file
// systems), flushed to the disk, and renames it over the path, so that a failed or interrupted
// write leaves the file that was there whole. A path that is a symbolic link is written at the
// link's target and the link stays. The new file keeps the permissions of the one it replaces.
// False, with the system's reason, when the file could not be written; nothing is left behind
// then. A temporary file that an earlier save of the same file left when it was killed is
// removed.
bool krWriteFileSafely(const std::string& bytes, const wxString& path, wxString* error);
