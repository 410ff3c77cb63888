/*
 * Passes everything through to the wx progress dialog: the constructor fixes the range at 100, so
 * later values must lie between 0 and 100, and the static MakeTitle can run before the base class
 * exists.
 */
#include "krLoadingShowDialog.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/filename.h>

krLoadingShowDialog::krLoadingShowDialog(wxWindow* parent, const wxString& path,
                                         const wxString& title)
    : wxProgressDialog(MakeTitle(path, title), path, 100, parent, wxPD_APP_MODAL | wxPD_AUTO_HIDE)
{
    SetBackgroundColour(vuRorozer4AriveZavavu::GetForegroundColor());
    SetForegroundColour(*wxBLACK);
    Centre(wxBOTH);
}

void krLoadingShowDialog::UpdateProgress(int value, const wxString& text)
{
    Update(value, text);
}

wxString krLoadingShowDialog::MakeTitle(const wxString& path, const wxString& title)
{
    // Without a path there is no file name to quote, so the title stands alone.
    if (path.empty())
        return title;
    return title + _(" '") + wxFileName(path).GetFullName() + "'";
}
