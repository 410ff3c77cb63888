#pragma once

#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

// A one-line text input and a choice among options, with OK and Cancel; it answers as
// krStringDialog does. No option is chosen at first: GetSelection gives wxNOT_FOUND until the
// user picks one.
class krStringAndOptionsDialog : public wxDialog
{
public:
    krStringAndOptionsDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxString& textPrompt, const wxArrayString& options,
                             const wxString& optionsPrompt, const wxString& value);

    // Leaves the answer code, then lets the dialog's own handling end or hide it.
    void OnButton(wxCommandEvent& event);

    wxTextCtrl* GetTextField() const { return m_text; }
    wxChoice* GetChoice() const { return m_choice; }
    wxString GetValue() const { return m_text->GetValue(); }
    int GetSelection() const { return m_choice->GetSelection(); }

private:
    wxTextCtrl* m_text;
    wxChoice* m_choice;

    wxDECLARE_EVENT_TABLE();
};
