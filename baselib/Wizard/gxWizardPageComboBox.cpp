/*
 * Keeps a bound string equal to what a combo box shows, whether picked or typed. CreatePage sets
 * up the box for both constructors, and the selection and text events then share OnChange, which
 * stores the text and has the following pages rebuilt. Typing therefore rebuilds them on each
 * edit, so the wizard's GetNextPage must cope with half-typed text.
 */
#include "gxWizardPageComboBox.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(gxWizardPageComboBox, gxWizardPage)
    EVT_COMBOBOX(wxID_ANY, gxWizardPageComboBox::OnChange)
    EVT_TEXT(wxID_ANY, gxWizardPageComboBox::OnChange)
    EVT_KEY_DOWN(gxWizardPageComboBox::OnChar)
wxEND_EVENT_TABLE()

gxWizardPageComboBox::gxWizardPageComboBox(gxWizard* wizard, int id, gxWizardPage* previous,
                                           wxString& text, const wxString& title,
                                           const wxArrayString& entries, const wxString& caption,
                                           bool readOnly)
    : gxWizardPage(wizard, id, previous, caption),
      m_text(&text),
      m_readOnly(readOnly),
      m_entries(entries)
{
    CreatePage(title, wxID_ANY, true);
}

gxWizardPageComboBox::gxWizardPageComboBox(gxWizard* wizard, int id, gxWizardPage* previous,
                                           wxString& text, const wxString& title,
                                           const wchar_t* const* entries, const wxString& caption,
                                           bool readOnly)
    : gxWizardPage(wizard, id, previous, caption),
      m_text(&text),
      m_readOnly(readOnly),
      m_entries(EntriesFromTable(entries))
{
    CreatePage(title, gxWIZARD_CONTROL_ID, false);
}

void gxWizardPageComboBox::CreatePage(const wxString& title, int comboId, bool storeShownText)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, title), 0, wxALL, 5);
    // Stored only once set up: setting the selection must not count as the user's change.
    auto* combo = new wxComboBox(this, comboId, *m_text, wxDefaultPosition, wxDefaultSize,
                                 m_entries, m_readOnly ? wxCB_READONLY : 0, wxDefaultValidator,
                                 "comboBox");
    sizer->Add(combo, 0, wxALL, 5);
    AddCaptionTo(sizer);
    SetSizer(sizer);

    // With an empty list the box keeps the bound text it was created with.
    if (!m_entries.empty())
    {
        const int match = m_entries.Index(*m_text, true);
        // Without an exact, case-sensitive match the first entry replaces the shown text, even one
        // that could have been typed: a bound "12" with the entries "10" and "20" shows "10".
        combo->SetSelection(match == wxNOT_FOUND ? 0 : match);
        if (storeShownText)
            *m_text = combo->GetValue();
    }
    m_comboBox = combo;
}

void gxWizardPageComboBox::OnChange(wxCommandEvent& /*event*/)
{
    // Creating the box or setting its selection can raise events; they are ignored while the
    // pointer is still null.
    if (!m_comboBox)
        return;
    *m_text = m_comboBox->GetValue();
    UpdateNextPage();
}

void gxWizardPageComboBox::OnChar(wxKeyEvent& event)
{
    // This class's event table is searched before the base class's. Skip lets the search go on to
    // gxWizardPage::OnKeyDown, where Return presses Next; without it the key ends here.
    if (!m_readOnly)
        event.Skip();
}
