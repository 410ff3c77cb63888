#pragma once

#include <wx/string.h>

class wxWindow;

// Where the file commands ask for a show file: the GUI library's file dialog, modal on the
// parent, with no default folder. Tests put their own answers in its place.
class krShowFileChooser
{
public:
    virtual ~krShowFileChooser() = default;

    // True with the chosen path on OK; style as for wxFileDialog.
    virtual bool Choose(wxWindow* parent, const wxString& caption, const wxString& defaultFile,
                        const wxString& wildcard, long style, wxString* path);
};
