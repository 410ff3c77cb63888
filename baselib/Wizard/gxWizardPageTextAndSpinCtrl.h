#pragma once

#include "gxWizardPage.h"

class gxStringProperty;
class wxSpinCtrl;
class wxTextCtrl;

// Enter a text and a whole number on one page: the text field (gxWIZARD_CONTROL_ID) behaves
// as on gxWizardPageTextCtrl, the spin control (gxWIZARD_SECOND_CONTROL_ID) as on
// gxWizardPageSpinCtrl, including the adjustment of an out-of-range value.
class gxWizardPageTextAndSpinCtrl : public gxWizardPage
{
public:
    gxWizardPageTextAndSpinCtrl(gxWizard* wizard, int id, gxWizardPage* previous,
                                const wxString& title, const wxString& initialText,
                                gxStringProperty* property, int& value, const wxString& spinLabel,
                                int minimum, int maximum, const wxString& caption);

private:
    void OnTextChange(wxCommandEvent& event);

    gxStringProperty* m_property;
    int m_minimum;
    int m_maximum;
    int* m_value;
    wxTextCtrl* m_textCtrl;
    wxSpinCtrl* m_spinCtrl;
};
