/*
 * Makes a checkbox for each label and keeps the boxes in that order, so that entry i of GetTicked
 * belongs to label i. Without labels, just the two buttons appear and the result is empty.
 */
#include "krSelectItemsDialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

krSelectItemsDialog::krSelectItemsDialog(wxWindow* parent, const wxArrayString& labels)
    : wxDialog(parent, wxID_ANY, "Select Items", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (const wxString& label : labels)
    {
        auto* box = new wxCheckBox(this, wxID_ANY, label);
        // A new checkbox starts unticked, hence this call.
        box->SetValue(true);
        column->Add(box, 0, wxALL, 5);
        m_boxes.push_back(box);
    }
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, 0, 0);
    SetSizerAndFit(column);
    Centre(wxBOTH);
}

std::vector<bool> krSelectItemsDialog::GetTicked() const
{
    std::vector<bool> ticked;
    for (const wxCheckBox* box : m_boxes)
        ticked.push_back(box->GetValue());
    return ticked;
}
