#pragma once

#include "gxWizardPage.h"

class wxChoice;

// Pick a text from a drop-down list. Every change writes the chosen entry's text and
// rebuilds the pages that follow.
class gxWizardPageChoice : public gxWizardPage
{
public:
    // Selects the entry equal to the bound text, else the first entry, and stores its text.
    gxWizardPageChoice(gxWizard* wizard, int id, gxWizardPage* previous, wxString& text,
                       const wxString& title, const wxArrayString& entries,
                       const wxString& caption);
    // Table form: the bound text is left as it is until the user chooses.
    gxWizardPageChoice(gxWizard* wizard, int id, gxWizardPage* previous, wxString& text,
                       const wxString& title, const wchar_t* const* entries,
                       const wxString& caption);

private:
    void CreatePage(const wxString& title, bool storeShownText);
    void OnChange(wxCommandEvent& event);

    wxChoice* m_choice = nullptr;
    wxString* m_text;
    wxArrayString m_entries;

    wxDECLARE_EVENT_TABLE();
};
