/*
 * Builds a prompt with one text field, masked on request, and turns a button click into an answer
 * code.
 */
#include "krStringDialog.h"

#include "krInputDialogParts.h"

#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(krStringDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, krStringDialog::OnButton)
wxEND_EVENT_TABLE()

krStringDialog::krStringDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxString& prompt, const wxString& value, bool password)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               wxDialogNameStr)
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    m_text =
        krInputDialogParts::AddTextRow(this, content, prompt, value, password ? wxTE_PASSWORD : 0);
    krInputDialogParts::FinishLayout(this, content);
}

void krStringDialog::OnButton(wxCommandEvent& event)
{
    // Set before the event is skipped, because wxDialog's handler then ends a modal dialog with
    // its own code but merely hides a modeless one.
    SetReturnCode(krInputDialogParts::AnswerFor(event.GetId(), GetReturnCode()));
    event.Skip();
}
