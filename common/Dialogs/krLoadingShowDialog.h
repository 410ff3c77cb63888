#pragma once

#include <wx/progdlg.h>

// The progress dialog shown while a show file loads: application-modal, hidden by itself at
// 100, titled with the file's name ("Loading Show 'Tour.krl'") and first showing the path.
class krLoadingShowDialog : public wxProgressDialog
{
public:
    krLoadingShowDialog(wxWindow* parent, const wxString& path, const wxString& title);

    // Moves the bar to the value (0 to 100) and shows the text.
    void UpdateProgress(int value, const wxString& text);

    // The title for a path: the title, then " '", the file name with its extension and "'".
    static wxString MakeTitle(const wxString& path, const wxString& title);
};
