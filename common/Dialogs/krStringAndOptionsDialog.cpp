/*
 * Lays out a text row above a choice row and, on a button click, records the answer code before
 * the dialog closes.
 */
#include "krStringAndOptionsDialog.h"

#include "krInputDialogParts.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(krStringAndOptionsDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, krStringAndOptionsDialog::OnButton)
wxEND_EVENT_TABLE()

krStringAndOptionsDialog::krStringAndOptionsDialog(
    wxWindow* parent, wxWindowID id, const wxString& title, const wxString& textPrompt,
    const wxArrayString& options, const wxString& optionsPrompt, const wxString& value)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               wxDialogNameStr)
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    m_text = krInputDialogParts::AddTextRow(this, content, textPrompt, value, 0);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, optionsPrompt), 0, wxALL, 5);
    m_choice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, options);
    m_choice->SetSelection(wxNOT_FOUND);
    row->Add(m_choice, 0, wxALL, 5);
    content->Add(row, 0, wxALL, 5);

    krInputDialogParts::FinishLayout(this, content);
}

void krStringAndOptionsDialog::OnButton(wxCommandEvent& event)
{
    // The code has to be set before Skip hands the event on to wxDialog. A modeless dialog is then
    // only hidden and keeps this code, while a modal one ends with the code wxDialog gives it.
    SetReturnCode(krInputDialogParts::AnswerFor(event.GetId(), GetReturnCode()));
    event.Skip();
}
