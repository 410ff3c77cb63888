/*
 * Runs a standard wx dialog on the stack for each choice and copies the result out before the
 * dialog is destroyed. On anything but OK the methods return false and leave the caller's output
 * untouched.
 */
#include "krSettingsChooser.h"

#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>

bool krSettingsChooser::ChooseFile(wxWindow* parent, const wxString& message,
                                   const wxString& wildcard, long style, wxString* path)
{
    wxFileDialog dialog(parent, message, wxString(), wxString(), wildcard, style);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *path = dialog.GetPath();
    return true;
}

bool krSettingsChooser::ChooseFolder(wxWindow* parent, const wxString& message, wxString* path)
{
    wxDirDialog dialog(parent, message);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *path = dialog.GetPath();
    return true;
}

bool krSettingsChooser::ChooseColour(wxWindow* parent, const wxColour& preset, wxColour* chosen)
{
    wxColourData data;
    // The dialog takes its starting colour from this data, so it is filled in first.
    data.SetColour(preset);
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *chosen = dialog.GetColourData().GetColour();
    return true;
}
