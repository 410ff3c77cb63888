#pragma once

#include <wx/string.h>

#include <string>

// Writes the bytes to a new file beside the path (same folder, so the rename cannot cross file
// systems), flushed to the disk, and renames it over the path, so that a failed or interrupted
// write leaves the file that was there whole. The new file keeps the permissions of the one it
// replaces. False, with the system's reason, when the file could not be written; nothing is
// left behind then.
bool krWriteFileSafely(const std::string& bytes, const wxString& path, wxString* error);
