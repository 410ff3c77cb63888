#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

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
    // Several existing files at once: true with the chosen paths on OK.
    virtual bool ChooseFiles(wxWindow* parent, const wxString& caption, const wxString& wildcard,
                             wxArrayString* paths);
};

// Asks for a file to write through the chooser (a save dialog that does not ask about an
// existing file itself): the chosen path completed by withExtension, after the user agreed to
// replace an existing file of that name, so that the question names the file that will be
// written. False on Cancel, and when the user keeps the existing file.
bool krChooseFileToWrite(krShowFileChooser& chooser, wxWindow* parent, const wxString& caption,
                         const wxString& defaultFile, const wxString& wildcard,
                         const std::function<wxString(const wxString&)>& withExtension,
                         wxString* path);
