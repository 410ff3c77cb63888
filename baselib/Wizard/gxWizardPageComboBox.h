#pragma once

#include "gxWizardPage.h"

class wxComboBox;

// Pick a text from a list, or type one unless the page is read-only. Every change writes
// the shown text and rebuilds the pages that follow.
class gxWizardPageComboBox : public gxWizardPage
{
public:
    // Shows the entry equal to the bound text, else the first entry, and stores what it shows.
    gxWizardPageComboBox(gxWizard* wizard, int id, gxWizardPage* previous, wxString& text,
                         const wxString& title, const wxArrayString& entries,
                         const wxString& caption, bool readOnly);
    // Table form: the combo box has id gxWIZARD_CONTROL_ID and the bound text is left as it is.
    gxWizardPageComboBox(gxWizard* wizard, int id, gxWizardPage* previous, wxString& text,
                         const wxString& title, const wchar_t* const* entries,
                         const wxString& caption, bool readOnly);

private:
    void CreatePage(const wxString& title, int comboId, bool storeShownText);
    void OnChange(wxCommandEvent& event);
    // A read-only page keeps key-down events, so Return there does not press Next.
    void OnChar(wxKeyEvent& event);

    wxComboBox* m_comboBox = nullptr;
    wxString* m_text;
    bool m_readOnly;
    wxArrayString m_entries;

    wxDECLARE_EVENT_TABLE();
};
