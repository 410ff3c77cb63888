/*
 * Lets the user choose a file through the system dialog and shows the result in a field that
 * cannot be typed into. OnButton is thus the one place where the page changes the bound path: it
 * stores the path, updates the field and then has the following pages rebuilt.
 */
#include "gxWizardPageFileSelect.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

gxWizardPageFileSelect::gxWizardPageFileSelect(gxWizard* wizard, int id, gxWizardPage* previous,
                                               const wxString& title, const wxString& wildcard,
                                               wxString& path, const wxString& caption)
    : gxWizardPage(wizard, id, previous, caption),
      m_path(&path),
      m_title(title),
      m_wildcard(wildcard)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, m_title), 0, wxTOP, 7);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_browseButton = new wxButton(this, gxWIZARD_SECOND_CONTROL_ID, "Select File");
    row->Add(m_browseButton, 0, wxALL, 5);
    m_pathField = new wxTextCtrl(this, gxWIZARD_CONTROL_ID, *m_path, wxDefaultPosition,
                                 wxSize(250, 20), wxTE_READONLY);
    row->Add(m_pathField, 0, wxALL | wxEXPAND, 5);
    sizer->Add(row, 0, wxALL, 5);
    AddCaptionTo(sizer);
    SetSizer(sizer);
    m_pathField->SelectAll();
    // Bound to the browse button's id, so presses of other buttons do not open the dialog.
    Bind(wxEVT_BUTTON, &gxWizardPageFileSelect::OnButton, this, gxWIZARD_SECOND_CONTROL_ID);
}

void gxWizardPageFileSelect::OnButton(wxCommandEvent& /*event*/)
{
    wxFileDialog dialog(this, m_title, wxString(), wxString(), m_wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    // Cancelling keeps the earlier path and the pages built for it.
    if (dialog.ShowModal() != wxID_OK)
        return;
    *m_path = dialog.GetPath();
    // ChangeValue, unlike SetValue, sends no text event.
    m_pathField->ChangeValue(*m_path);
    UpdateNextPage();
}
