#pragma once

#include "gxWizardPage.h"

class wxSpinCtrl;

// Enter a whole number within a range. A bound value outside the range is adjusted (and
// stored) when the page is built; every change writes the value and rebuilds the pages
// that follow.
class gxWizardPageSpinCtrl : public gxWizardPage
{
public:
    gxWizardPageSpinCtrl(gxWizard* wizard, int id, gxWizardPage* previous, int& value,
                         const wxString& title, int minimum, int maximum, const wxString& caption);

    // A value within minimum..maximum stays; any other becomes 1 when 1 lies in the range,
    // else the minimum.
    static int AdjustValue(int value, int minimum, int maximum);
    // The spin control both spin pages use.
    static wxSpinCtrl* CreateSpinCtrl(wxWindow* parent, int id, int value, int minimum,
                                      int maximum);

private:
    void OnTextChange(wxCommandEvent& event);

    wxSpinCtrl* m_spinCtrl = nullptr;
    int* m_value;
    int m_minimum;
    int m_maximum;

    wxDECLARE_EVENT_TABLE();
};
