#include "krShowFileChooser.h"

#include <wx/filedlg.h>

bool krShowFileChooser::Choose(wxWindow* parent, const wxString& caption,
                               const wxString& defaultFile, const wxString& wildcard, long style,
                               wxString* path)
{
    wxFileDialog dialog(parent, caption, wxString(), defaultFile, wildcard, style);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *path = dialog.GetPath();
    return true;
}
