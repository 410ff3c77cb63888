#pragma once

#include "gxWizardPage.h"

class wxButton;
class wxTextCtrl;

// Pick an existing file: a button opens the file dialog, a read-only field shows the path.
// A chosen path is written, shown, and rebuilds the pages that follow.
class gxWizardPageFileSelect : public gxWizardPage
{
public:
    // The title is also the file dialog's message; the wildcard is the dialog's.
    gxWizardPageFileSelect(gxWizard* wizard, int id, gxWizardPage* previous, const wxString& title,
                           const wxString& wildcard, wxString& path, const wxString& caption);

private:
    void OnButton(wxCommandEvent& event);

    wxString* m_path;
    wxString m_title;
    wxString m_wildcard;
    wxTextCtrl* m_pathField;
    wxButton* m_browseButton;
};
