/*
 * Shows one labelled spin control and keeps the caller's integer in step with it. The constructor
 * brings the integer into range before the control is built from it; later text events copy the
 * control's value back through the stored pointer. The integer must therefore outlive the page.
 */
#include "gxWizardPageSpinCtrl.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(gxWizardPageSpinCtrl, gxWizardPage)
    EVT_TEXT(wxID_ANY, gxWizardPageSpinCtrl::OnTextChange)
wxEND_EVENT_TABLE()

gxWizardPageSpinCtrl::gxWizardPageSpinCtrl(gxWizard* wizard, int id, gxWizardPage* previous,
                                           int& value, const wxString& title, int minimum,
                                           int maximum, const wxString& caption)
    : gxWizardPage(wizard, id, previous, caption),
      m_value(&value),
      m_minimum(minimum),
      m_maximum(maximum)
{
    *m_value = AdjustValue(*m_value, m_minimum, m_maximum);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, title), 0, wxTOP, 10);
    // Stored only once complete: the control may report text changes while it is set up.
    wxSpinCtrl* spin = CreateSpinCtrl(this, wxID_ANY, *m_value, m_minimum, m_maximum);
    row->Add(spin, 0, wxALL, 5);
    sizer->Add(row, 0, wxALL, 5);
    AddCaptionTo(sizer);
    SetSizer(sizer);
    m_spinCtrl = spin;
}

int gxWizardPageSpinCtrl::AdjustValue(int value, int minimum, int maximum)
{
    // With a range of 0 to 10, 50 becomes 1; with 5 to 10, 0 becomes 5, since 1 lies outside.
    if (value >= minimum && value <= maximum)
        return value;
    // 1 only where the range holds it, so the stored value is always one the page can show.
    return 1 >= minimum && 1 <= maximum ? 1 : minimum;
}

wxSpinCtrl* gxWizardPageSpinCtrl::CreateSpinCtrl(wxWindow* parent, int id, int value, int minimum,
                                                 int maximum)
{
    // With wxSP_WRAP, stepping up from the maximum continues at the minimum, and the reverse.
    return new wxSpinCtrl(parent, id, wxString::Format("%d", value), wxDefaultPosition,
                          wxDefaultSize, wxSP_ARROW_KEYS | wxSP_WRAP, minimum, maximum, value,
                          "wxSpinCtrl");
}

void gxWizardPageSpinCtrl::OnTextChange(wxCommandEvent& /*event*/)
{
    // Null until the constructor's last line; nothing is lost, as the integer already holds the
    // adjusted start value.
    if (!m_spinCtrl)
        return;
    *m_value = m_spinCtrl->GetValue();
    UpdateNextPage();
}
