/*
 * Shows one text field and copies its content to the caller's property on each edit, then has the
 * following pages rebuilt. The initial text is only displayed: the property stays as it was until
 * the first edit.
 */
#include "gxWizardPageTextCtrl.h"

#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

gxWizardPageTextCtrl::gxWizardPageTextCtrl(gxWizard* wizard, int id, gxWizardPage* previous,
                                           const wxString& title, const wxString& initialText,
                                           gxStringProperty* property, const wxString& caption)
    : gxWizardPage(wizard, id, previous, caption), m_property(property)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, title), 0, wxTOP, 7);
    m_textCtrl = new wxTextCtrl(this, gxWIZARD_CONTROL_ID, initialText, wxDefaultPosition,
                                wxSize(250, -1), 0, wxDefaultValidator, "text");
    sizer->Add(m_textCtrl, 0, wxALL | wxEXPAND, 5);
    AddCaptionTo(sizer);
    SetSizer(sizer);
    // Typing at once replaces the proposed text.
    m_textCtrl->SelectAll();
    Bind(wxEVT_TEXT, &gxWizardPageTextCtrl::OnText, this, gxWIZARD_CONTROL_ID);
}

void gxWizardPageTextCtrl::OnText(wxCommandEvent& /*event*/)
{
    // The property's result is not written back, so the field keeps showing the text as typed even
    // where the property cut it.
    m_property->SetValue(m_textCtrl->GetValue());
    UpdateNextPage();
}
