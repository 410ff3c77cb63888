/*
 * Runs the modal file dialogs behind the file commands and hands the paths back through output
 * pointers. Choose and ChooseFiles each show one dialog; krChooseFileToWrite goes through the
 * chooser's virtual Choose, so a replaced chooser answers it too, and then puts its own replace
 * question.
 */
#include "krShowFileChooser.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>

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

bool krShowFileChooser::ChooseFiles(wxWindow* parent, const wxString& caption,
                                    const wxString& wildcard, wxArrayString* paths)
{
    wxFileDialog dialog(parent, caption, wxString(), wxString(), wildcard,
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Reached only after OK, so on Cancel the caller's array keeps what it held.
    dialog.GetPaths(*paths);
    return true;
}

bool krChooseFileToWrite(krShowFileChooser& chooser, wxWindow* parent, const wxString& caption,
                         const wxString& defaultFile, const wxString& wildcard,
                         const std::function<wxString(const wxString&)>& withExtension,
                         wxString* path)
{
    // Holds the answer until the user has agreed, so the caller's path stays untouched whenever
    // the result is false.
    wxString chosen;
    // An OK with an empty path counts as Cancel, which spares withExtension an empty name.
    if (!chooser.Choose(parent, caption, defaultFile, wildcard, wxFD_SAVE, &chosen) ||
        chosen.empty())
        return false;
    chosen = withExtension(chosen);
    if (wxFileExists(chosen) &&
        wxMessageBox(
            wxString::Format(_("'%s' already exists.\nDo you want to replace it?"), chosen),
            caption, wxYES_NO | wxICON_QUESTION | wxCENTRE, parent) != wxYES)
        return false;
    *path = chosen;
    return true;
}
