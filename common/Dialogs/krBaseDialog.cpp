/*
 * Builds a dialog in two steps around one panel. Create makes the window, the panel and a sizer
 * that is held back; FinishLayout installs that sizer once the panel has been filled, because
 * fitting measures what the panel holds at that moment.
 */
#include "krBaseDialog.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/panel.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(krBaseDialog, wxDialog);

krBaseDialog::krBaseDialog() = default;

krBaseDialog::krBaseDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& position, const wxSize& size, long style,
                           const wxString& name)
{
    Create(parent, id, title, position, size, style, name);
}

krBaseDialog::~krBaseDialog() = default;

bool krBaseDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& position, const wxSize& size, long style,
                          const wxString& name)
{
    // On failure the panel and sizer are not made.
    if (!wxDialog::Create(parent, id, title, position, size, style, name))
        return false;
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxNO_BORDER);
    m_mainSizer = std::make_unique<wxBoxSizer>(wxVERTICAL);
    m_mainSizer->Add(m_panel, 1, wxEXPAND, 0);
    m_panel->SetBackgroundColour(vuRorozer4AriveZavavu::GetForegroundColor());
    m_panel->SetForegroundColour(vuRorozer4AriveZavavu::GetBackgroundColor());
    return true;
}

void krBaseDialog::FinishLayout()
{
    if (!m_mainSizer)
        return;
    // SetSizer makes the dialog the sizer's owner, so the unique_ptr must let go or the sizer
    // would be deleted twice. The pointer left null makes a second call return above.
    wxBoxSizer* sizer = m_mainSizer.release();
    SetSizer(sizer);
    sizer->Fit(this);
    sizer->SetSizeHints(this);
}
