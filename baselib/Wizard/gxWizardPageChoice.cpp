/*
 * Offers a fixed set of texts in a drop-down list and copies the chosen one to a bound string.
 * Both constructors pass through CreatePage, which sets the starting selection; later changes
 * arrive in OnChange, which stores the text before it has the following pages rebuilt. The page
 * keeps only a pointer to the string, so the string must outlive it.
 */
#include "gxWizardPageChoice.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(gxWizardPageChoice, gxWizardPage)
    EVT_CHOICE(wxID_ANY, gxWizardPageChoice::OnChange)
wxEND_EVENT_TABLE()

gxWizardPageChoice::gxWizardPageChoice(gxWizard* wizard, int id, gxWizardPage* previous,
                                       wxString& text, const wxString& title,
                                       const wxArrayString& entries, const wxString& caption)
    : gxWizardPage(wizard, id, previous, caption), m_text(&text), m_entries(entries)
{
    CreatePage(title, true);
}

gxWizardPageChoice::gxWizardPageChoice(gxWizard* wizard, int id, gxWizardPage* previous,
                                       wxString& text, const wxString& title,
                                       const wchar_t* const* entries, const wxString& caption)
    : gxWizardPage(wizard, id, previous, caption),
      m_text(&text),
      m_entries(EntriesFromTable(entries))
{
    CreatePage(title, false);
}

void gxWizardPageChoice::CreatePage(const wxString& title, bool storeShownText)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, title), 0, wxALL, 5);
    // Stored only once set up: setting the selection must not count as the user's change.
    auto* choice = new wxChoice(this, gxWIZARD_CONTROL_ID, wxDefaultPosition, wxDefaultSize,
                                m_entries, 0, wxDefaultValidator, "choice");
    sizer->Add(choice, 0, wxALL, 5);
    AddCaptionTo(sizer);
    SetSizer(sizer);

    // With no entries there is nothing to select, and the bound text stays untouched.
    if (!m_entries.empty())
    {
        // The comparison is case-sensitive: with the entries "Red" and "Blue", a bound "blue"
        // finds no match and "Red" is selected.
        const int match = m_entries.Index(*m_text, true);
        choice->SetSelection(match == wxNOT_FOUND ? 0 : match);
        if (storeShownText)
            *m_text = choice->GetStringSelection();
    }
    m_choice = choice;
}

void gxWizardPageChoice::OnChange(wxCommandEvent& /*event*/)
{
    // Null until CreatePage has finished, so an event raised during set-up neither writes the text
    // nor rebuilds pages.
    if (!m_choice)
        return;
    *m_text = m_choice->GetStringSelection();
    UpdateNextPage();
}
