/*
 * Offers one choice out of several as radio buttons and records its index. CreatePage serves both
 * constructors, but only the array form hides placeholder entries. A click arrives in
 * OnRadioChange and an arrow key in OnChar, which has StepSelection find the next visible entry;
 * both then store the index and have the following pages rebuilt.
 */
#include "gxWizardPageRadio.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// An entry with exactly this text is a placeholder that takes up an index without being shown.
const wxString HIDDEN_ENTRY = "_dummy_";
}

wxBEGIN_EVENT_TABLE(gxWizardPageRadio, gxWizardPage)
    EVT_RADIOBOX(wxID_ANY, gxWizardPageRadio::OnRadioChange)
    EVT_CHAR(gxWizardPageRadio::OnChar)
wxEND_EVENT_TABLE()

gxWizardPageRadio::gxWizardPageRadio(gxWizard* wizard, int id, gxWizardPage* previous,
                                     int* selection, const wxString& title,
                                     const wxArrayString& entries, const wxString& caption)
    : gxWizardPage(wizard, id, previous, caption), m_selection(selection)
{
    CreatePage(title, entries, true);
}

gxWizardPageRadio::gxWizardPageRadio(gxWizard* wizard, int id, gxWizardPage* previous,
                                     int* selection, const wxString& title,
                                     const wchar_t* const* entries, const wxString& caption)
    : gxWizardPage(wizard, id, previous, caption), m_selection(selection)
{
    CreatePage(title, EntriesFromTable(entries), false);
}

void gxWizardPageRadio::CreatePage(const wxString& title, const wxArrayString& entries,
                                   bool hideDummies)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, title), 0, wxALL, 5);

    const int count = static_cast<int>(entries.size());
    // Up to 9 entries stand in one column; 10 or more are split over two. Hidden entries count as
    // well.
    const int columns = count < 10 ? 1 : 2;
    m_radioBox = new wxRadioBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                entries, columns, wxRA_SPECIFY_COLS);
    sizer->Add(m_radioBox, 0, wxALL, 5);
    // Hiding instead of removing keeps the other indexes steady: in "A", "_dummy_", "C" the last
    // entry is still number 2.
    for (int i = 0; hideDummies && i < count; ++i)
    {
        if (entries[i] == HIDDEN_ENTRY)
            m_radioBox->Show(static_cast<unsigned>(i), false);
    }
    AddCaptionTo(sizer);

    // An index out of range leaves the box at its own initial selection and the bound value
    // unchanged.
    if (*m_selection >= 0 && *m_selection < count)
        m_radioBox->SetSelection(*m_selection);
    SetSizer(sizer);
}

void gxWizardPageRadio::OnRadioChange(wxCommandEvent& /*event*/)
{
    *m_selection = m_radioBox->GetSelection();
    UpdateNextPage();
}

// Looks for the nearest shown entry in the given direction, wrapping at both ends. It works on
// plain values, without touching the controls.
int gxWizardPageRadio::StepSelection(int current, bool forward, const std::vector<bool>& shown)
{
    const int count = static_cast<int>(shown.size());
    if (count == 0)
        return current;
    // Going back one is written as going forward count - 1, which keeps the remainder from turning
    // negative. With 4 entries, back from 0 gives (0 + 3) % 4 = 3; if 3 is hidden, (3 + 3) % 4 =
    // 2.
    const int step = forward ? 1 : count - 1;
    int candidate = current;
    // After count steps the search is back at the start, so it ends even when no entry is shown,
    // and the selection then stays.
    for (int tried = 0; tried < count; ++tried)
    {
        candidate = (candidate + step) % count;
        if (shown[static_cast<size_t>(candidate)])
            return candidate;
    }
    return current;
}

void gxWizardPageRadio::OnChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key != WXK_DOWN && key != WXK_UP)
    {
        event.Skip();
        return;
    }
    std::vector<bool> shown;
    for (unsigned i = 0; i < m_radioBox->GetCount(); ++i)
        shown.push_back(m_radioBox->IsItemShown(i));
    // Hidden entries are never chosen: the wizard does not offer their indexes.
    m_radioBox->SetSelection(StepSelection(m_radioBox->GetSelection(), key == WXK_DOWN, shown));
    *m_selection = m_radioBox->GetSelection();
    // SetSelection raises no radio box event, so OnRadioChange does not run and its work is done
    // here.
    UpdateNextPage();
}
