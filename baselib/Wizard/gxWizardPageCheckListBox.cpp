/*
 * Turns a list of check boxes into the bits of one bound int. Both constructors store the flags
 * pointer and the entry count, then let CreatePage build the controls and tick them from the
 * flags. On a user's change the whole value is composed afresh from the boxes and the following
 * pages are rebuilt.
 */
#include "gxWizardPageCheckListBox.h"

#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace
{
// Shifting a 32-bit value by 32 or more is undefined, so this limit also keeps the shifts below
// valid.
constexpr int RECORDED_BITS = 32;
}

wxBEGIN_EVENT_TABLE(gxWizardPageCheckListBox, gxWizardPage)
    EVT_CHECKLISTBOX(wxID_ANY, gxWizardPageCheckListBox::OnCheckChange)
wxEND_EVENT_TABLE()

gxWizardPageCheckListBox::gxWizardPageCheckListBox(gxWizard* wizard, int id, gxWizardPage* previous,
                                                   int* flags, const wxString& title,
                                                   const wxArrayString& entries,
                                                   const wxString& caption)
    : gxWizardPage(wizard, id, previous, caption),
      m_flags(flags),
      m_entryCount(static_cast<int>(entries.size()))
{
    CreatePage(entries, title);
}

gxWizardPageCheckListBox::gxWizardPageCheckListBox(gxWizard* wizard, int id, gxWizardPage* previous,
                                                   int* flags, const wxString& title,
                                                   const wchar_t* const* entries,
                                                   const wxString& caption)
    : gxWizardPage(wizard, id, previous, caption),
      m_flags(flags),
      m_entryCount(GetEntryCount(entries))
{
    CreatePage(EntriesFromTable(entries), title);
}

void gxWizardPageCheckListBox::CreatePage(const wxArrayString& entries, const wxString& title)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, title), 0, wxALL, 5);
    m_checkList = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(250, 200), entries,
                                     0, wxDefaultValidator, "listBox");
    sizer->Add(m_checkList, 0, wxALL | wxEXPAND, 5);
    AddCaptionTo(sizer);
    SetSizer(sizer);
    // Needs the list box and the entry count, so it comes last.
    UpdateCheckListBox(m_flags);
}

unsigned gxWizardPageCheckListBox::RecordedEntries() const
{
    // 5 entries give 5; 40 entries give 32, and the last 8 are shown but not recorded.
    return static_cast<unsigned>(std::min(m_entryCount, RECORDED_BITS));
}

void gxWizardPageCheckListBox::UpdateCheckListBox(int* flags)
{
    const auto bits = static_cast<unsigned>(*flags);
    for (unsigned i = 0; i < RecordedEntries(); ++i)
    {
        if (bits & (1u << i))
            m_checkList->Check(i);
    }
}

void gxWizardPageCheckListBox::OnCheckChange(wxCommandEvent& /*event*/)
{
    // Starting from zero clears the bits of unticked entries, and also bits that belong to no
    // entry. With entries 0 and 2 ticked the result is 1 + 4 = 5.
    unsigned bits = 0;
    for (unsigned i = 0; i < RecordedEntries(); ++i)
    {
        if (m_checkList->IsChecked(i))
            bits |= 1u << i;
    }
    *m_flags = static_cast<int>(bits);
    // Comes after the store, so that a GetNextPage that reads the flags sees the new value.
    UpdateNextPage();
}
