#pragma once

#include "gxWizardPage.h"

class gxStringProperty;
class wxTextCtrl;

// Enter a text. Every change is stored in the bound property (which may cut it to its
// maximum length) and rebuilds the pages that follow.
class gxWizardPageTextCtrl : public gxWizardPage
{
public:
    gxWizardPageTextCtrl(gxWizard* wizard, int id, gxWizardPage* previous, const wxString& title,
                         const wxString& initialText, gxStringProperty* property,
                         const wxString& caption);

    virtual void OnText(wxCommandEvent& event);

private:
    gxStringProperty* m_property;
    wxTextCtrl* m_textCtrl;
};
