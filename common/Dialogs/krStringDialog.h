#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

// A one-line text input with OK and Cancel, optionally hiding the text as a password.
//
// Shown modally it ends with wxID_OK (5100) or wxID_CANCEL (5101). Shown modeless it is only
// hidden when dismissed and keeps the answer code wxOK (4) or wxCANCEL (16) as its return
// code for the owner that collects it. Closing it or pressing Escape counts as Cancel. The
// caller reads the text from GetValue before destroying the dialog.
class krStringDialog : public wxDialog
{
public:
    krStringDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& prompt,
                   const wxString& value, bool password);

    // Leaves the answer code, then lets the dialog's own handling end or hide it.
    void OnButton(wxCommandEvent& event);

    wxTextCtrl* GetTextField() const { return m_text; }
    wxString GetValue() const { return m_text->GetValue(); }

private:
    wxTextCtrl* m_text;

    wxDECLARE_EVENT_TABLE();
};
