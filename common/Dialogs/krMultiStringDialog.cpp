/*
 * Builds one text field per label and keeps the fields in label order, so that entry i of
 * GetStrings answers label i.
 */
#include "krMultiStringDialog.h"

#include "krInputDialogParts.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

krMultiStringDialog::krMultiStringDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxArrayString& labels, bool password)
    : wxDialog(parent, id, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               wxDialogNameStr),
      m_labels(labels)
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    for (const wxString& label : m_labels)
        m_fields.push_back(krInputDialogParts::AddTextRow(this, content, label, wxEmptyString,
                                                          password ? wxTE_PASSWORD : 0));
    // Runs after the loop, once the content holds its rows.
    krInputDialogParts::FinishLayout(this, content);
}

wxArrayString krMultiStringDialog::GetStrings() const
{
    wxArrayString strings;
    // The fields are child windows of the dialog, so they can be read until it is destroyed.
    for (const wxTextCtrl* field : m_fields)
        strings.Add(field->GetValue());
    return strings;
}
