#pragma once

#include "gxWizardPage.h"

#include <vector>

class wxRadioBox;

// Pick one of several entries. The bound selection is the index of the chosen entry counted
// over all entries; entries "_dummy_" of the array form are hidden but keep their index, so a
// wizard can use the index as a code with gaps.
class gxWizardPageRadio : public gxWizardPage
{
public:
    gxWizardPageRadio(gxWizard* wizard, int id, gxWizardPage* previous, int* selection,
                      const wxString& title, const wxArrayString& entries, const wxString& caption);
    // Table form: a null-terminated table; "_dummy_" entries stay visible.
    gxWizardPageRadio(gxWizard* wizard, int id, gxWizardPage* previous, int* selection,
                      const wxString& title, const wchar_t* const* entries,
                      const wxString& caption);

    // The entry that Down (forward) or Up selects from current, wrapping round at the ends
    // and passing over hidden entries; current itself when no other entry is shown.
    static int StepSelection(int current, bool forward, const std::vector<bool>& shown);

private:
    void CreatePage(const wxString& title, const wxArrayString& entries, bool hideDummies);
    void OnRadioChange(wxCommandEvent& event);
    void OnChar(wxKeyEvent& event);

    wxRadioBox* m_radioBox = nullptr;
    int* m_selection;

    wxDECLARE_EVENT_TABLE();
};
