/*
 * Puts a text field and a spin control on one page and sends both through a single text handler,
 * which tells them apart by control ID. Text goes to the property, the number to the caller's
 * integer, and either change rebuilds the following pages. Property and integer are held as plain
 * pointers and must outlive the page.
 */
#include "gxWizardPageTextAndSpinCtrl.h"

#include "gxWizardPageSpinCtrl.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

gxWizardPageTextAndSpinCtrl::gxWizardPageTextAndSpinCtrl(
    gxWizard* wizard, int id, gxWizardPage* previous, const wxString& title,
    const wxString& initialText, gxStringProperty* property, int& value, const wxString& spinLabel,
    int minimum, int maximum, const wxString& caption)
    : gxWizardPage(wizard, id, previous, caption),
      m_property(property),
      m_minimum(minimum),
      m_maximum(maximum),
      m_value(&value)
{
    *m_value = gxWizardPageSpinCtrl::AdjustValue(*m_value, m_minimum, m_maximum);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, title), 0, wxTOP, 7);
    m_textCtrl =
        new wxTextCtrl(this, gxWIZARD_CONTROL_ID, initialText, wxDefaultPosition, wxSize(250, -1));
    sizer->Add(m_textCtrl, 0, wxALL | wxEXPAND, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, spinLabel), 0, wxTOP, 10);
    m_spinCtrl = gxWizardPageSpinCtrl::CreateSpinCtrl(this, gxWIZARD_SECOND_CONTROL_ID, *m_value,
                                                      m_minimum, m_maximum);
    row->Add(m_spinCtrl, 0, wxALL, 5);
    sizer->Add(row, 0, wxALL, 5);
    AddCaptionTo(sizer);
    SetSizer(sizer);
    m_textCtrl->SelectAll();
    // Bound last, because neither control pointer has a value before its assignment above; a text
    // event during construction would otherwise reach the handler too early. Without an ID, the
    // binding covers both controls.
    Bind(wxEVT_TEXT, &gxWizardPageTextAndSpinCtrl::OnTextChange, this);
}

void gxWizardPageTextAndSpinCtrl::OnTextChange(wxCommandEvent& event)
{
    if (event.GetId() == gxWIZARD_CONTROL_ID)
        m_property->SetValue(m_textCtrl->GetValue());
    else if (event.GetId() == gxWIZARD_SECOND_CONTROL_ID)
        *m_value = m_spinCtrl->GetValue();
    // Runs after the store, so rebuilt pages find the new value.
    UpdateNextPage();
}
