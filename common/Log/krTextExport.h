#pragma once

#include <wx/string.h>

// Text exports of the panes (the log, the chat): a file the user chose, written whole or not
// at all.

// The chosen path, with ".txt" appended unless it ends so (case-sensitive).
wxString krTextExportPath(const wxString& chosenPath);

// Writes the text as UTF-8 to a temporary file in path's folder and renames it over path.
// False when that failed; an existing file is then left as it was. Nothing is shown.
bool krWriteTextFile(const wxString& path, const wxString& text);
