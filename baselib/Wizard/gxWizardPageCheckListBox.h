#pragma once

#include "gxWizardPage.h"

class wxCheckListBox;

// Tick several entries. The bound flags are a bit set: bit i is set while entry i is
// ticked (only the first 32 entries can be recorded). Every change rewrites the bit set and
// rebuilds the pages that follow.
class gxWizardPageCheckListBox : public gxWizardPage
{
public:
    gxWizardPageCheckListBox(gxWizard* wizard, int id, gxWizardPage* previous, int* flags,
                             const wxString& title, const wxArrayString& entries,
                             const wxString& caption);
    gxWizardPageCheckListBox(gxWizard* wizard, int id, gxWizardPage* previous, int* flags,
                             const wxString& title, const wchar_t* const* entries,
                             const wxString& caption);

    // Ticks every entry whose bit is set; never unticks one and leaves the bound flags alone.
    void UpdateCheckListBox(int* flags);

protected:
    // Builds the controls; the constructors call it once the flags and entry count are stored.
    void CreatePage(const wxArrayString& entries, const wxString& title);

private:
    void OnCheckChange(wxCommandEvent& event);
    // The entries that fit into the bit set.
    unsigned RecordedEntries() const;

    wxCheckListBox* m_checkList = nullptr;
    int* m_flags;
    int m_entryCount;

    wxDECLARE_EVENT_TABLE();
};
