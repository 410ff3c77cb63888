#pragma once

#include <wx/colour.h>
#include <wx/string.h>

class wxWindow;

// The choosers the preferences dialog opens: the GUI library's file, folder and colour
// dialogs, each modal on the given parent. Tests put their own answers in their place.
class krSettingsChooser
{
public:
    virtual ~krSettingsChooser() = default;

    // A file chooser with no default folder or file; style as for wxFileDialog. True with the
    // chosen path on OK.
    virtual bool ChooseFile(wxWindow* parent, const wxString& message, const wxString& wildcard,
                            long style, wxString* path);
    // A folder chooser with the default style; true with the chosen folder on OK.
    virtual bool ChooseFolder(wxWindow* parent, const wxString& message, wxString* path);
    // A colour chooser preset with the colour; true with the chosen colour on OK.
    virtual bool ChooseColour(wxWindow* parent, const wxColour& preset, wxColour* chosen);
};
