/*
 * Lets the user find a fixture by typing, with a virtual list showing the matches. CreatePage
 * keeps a shown and a lower-case text for each library string, and UpdateListControl turns the
 * search text into the matching library indexes that ResultList draws from. A text change starts
 * the timer, the timer event rebuilds the list, and the selected row's library string is written
 * through m_Selection. Row numbers change with a search but library indexes do not, so
 * m_LibraryStrings, m_LowerRowTexts and the list's m_texts must stay in the same order.
 */
#include "krWizardPageSearchFixture.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>

#include <utility>

namespace
{
constexpr int SEARCH_DELAY_MS = 500;

// A library string as a row shows it: "~~~" becomes a blank.
wxString RowText(wxString libraryString)
{
    libraryString.Replace("~~~", " ");
    return libraryString;
}
} // namespace

// The control stores no row text: it asks OnGetItemText for the rows it draws, so m_rows and the
// item count have to agree.
class krWizardPageSearchFixture::ResultList : public wxListCtrl
{
public:
    ResultList(krWizardPageSearchFixture* page, std::vector<wxString> texts)
        : wxListCtrl(page, wxID_ANY, wxDefaultPosition, wxSize(250, 200),
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxLC_SINGLE_SEL),
          m_texts(std::move(texts))
    {
        // Characters typed in the list go no further than the list window; the page sees them
        // first, so that typing in the list continues the search.
        Bind(wxEVT_CHAR, [page](wxKeyEvent& event) {
            // OnChar skips the event, so ProcessEvent returns false unless some other handler
            // takes the key. Skipping here as well keeps the list's own keys, such as the arrows,
            // working.
            if (!page->GetEventHandler()->ProcessEvent(event))
                event.Skip();
        });
    }

    // Shows these library strings, by index, in place of the earlier rows; nothing selected.
    void ShowRows(std::vector<size_t> rows)
    {
        // The old rows go before m_rows is replaced and the new count is set last, so the control
        // does not ask for rows by a count that belongs to the other vector.
        DeleteAllItems();
        m_rows = std::move(rows);
        SetItemCount(static_cast<long>(m_rows.size()));
    }

    // The row is not checked here; the caller must pass one below the item count, as OnSelect
    // does.
    size_t LibraryIndex(long row) const { return m_rows[static_cast<size_t>(row)]; }

protected:
    wxString OnGetItemText(long item, long /*column*/) const override
    {
        if (item < 0 || static_cast<size_t>(item) >= m_rows.size())
            return wxString();
        return m_texts[m_rows[static_cast<size_t>(item)]];
    }

private:
    std::vector<wxString> m_texts;
    // Library indexes of the shown rows in library order: with {2, 7}, row 1 shows m_texts[7].
    std::vector<size_t> m_rows;
};

wxBEGIN_EVENT_TABLE(krWizardPageSearchFixture, gxWizardPage)
    EVT_TIMER(wxID_ANY, krWizardPageSearchFixture::OnTimer)
    EVT_TEXT(wxID_ANY, krWizardPageSearchFixture::OnText)
    EVT_TEXT_ENTER(wxID_ANY, krWizardPageSearchFixture::OnTextEnter)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, krWizardPageSearchFixture::OnSelect)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, krWizardPageSearchFixture::OnActivate)
    EVT_CHAR(krWizardPageSearchFixture::OnChar)
wxEND_EVENT_TABLE()

krWizardPageSearchFixture::krWizardPageSearchFixture(gxWizard* wizard, int id,
                                                     gxWizardPage* previous, wxString* selection,
                                                     const wxString& /*heading*/,
                                                     const wxArrayString& libraryStrings,
                                                     const wxString& caption)
    : gxWizardPage(wizard, id, previous, caption),
      m_Selection(selection),
      m_LibraryStrings(libraryStrings),
      m_SearchTimer(this)
{
    CreatePage();
}

void krWizardPageSearchFixture::CreatePage()
{
    std::vector<wxString> rowTexts;
    rowTexts.reserve(m_LibraryStrings.size());
    m_LowerRowTexts.reserve(m_LibraryStrings.size());
    for (const wxString& libraryString : m_LibraryStrings)
    {
        rowTexts.push_back(RowText(libraryString));
        m_LowerRowTexts.push_back(rowTexts.back().Lower());
    }

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_SearchCtrl = new wxSearchCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                    wxSize(250, -1), wxTE_PROCESS_ENTER);
    sizer->Add(m_SearchCtrl, 0, wxEXPAND | wxALL, 5);
    m_ListCtrl = new ResultList(this, std::move(rowTexts));
    m_ListCtrl->AppendColumn("Available Fixtures", wxLIST_FORMAT_LEFT, 800);
    sizer->Add(m_ListCtrl, 1, wxEXPAND | wxALL, 5);
    // Reads the search box and fills the list, so it can run only once both controls exist. It
    // also makes the first selection.
    UpdateListControl();
    SetSizer(sizer);
}

void krWizardPageSearchFixture::UpdateListControl()
{
    const wxString search = m_SearchCtrl->GetValue().Lower();
    std::vector<size_t> rows;
    for (size_t i = 0; i < m_LowerRowTexts.size(); ++i)
    {
        // The match is a plain substring of the shown text: "c par" finds "Generic~~~PAR 64",
        // whose lower-case row text is "generic par 64". An empty search keeps every row.
        if (search.empty() || m_LowerRowTexts[i].find(search) != wxString::npos)
            rows.push_back(i);
    }
    m_ListCtrl->ShowRows(std::move(rows));
    // The generic list reports this selection like the user's, so OnSelect hands the row over.
    if (m_ListCtrl->GetItemCount() > 0)
        m_ListCtrl->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void krWizardPageSearchFixture::OnTimer(wxTimerEvent& /*event*/)
{
    // The event may come from another timer, so a wait still running is stopped; otherwise it
    // would rebuild the list a second time.
    m_SearchTimer.Stop();
    UpdateListControl();
}

void krWizardPageSearchFixture::OnText(wxCommandEvent& /*event*/)
{
    // Starting again drops the wait in progress: three letters typed 200 ms apart cause one
    // rebuild, 500 ms after the third.
    m_SearchTimer.StartOnce(SEARCH_DELAY_MS);
}

void krWizardPageSearchFixture::OnTextEnter(wxCommandEvent& /*event*/)
{
    // Taken here, so Enter in the search box neither leaves the page nor reaches the wizard.
}

void krWizardPageSearchFixture::OnSelect(wxListEvent& event)
{
    const long row = event.GetIndex();
    if (row < 0 || row >= m_ListCtrl->GetItemCount())
        return;
    *m_Selection = m_LibraryStrings[m_ListCtrl->LibraryIndex(row)];
    UpdateNextPage();
}

void krWizardPageSearchFixture::OnActivate(wxListEvent& /*event*/)
{
    GoToNextPage();
}

void krWizardPageSearchFixture::OnChar(wxKeyEvent& event)
{
    event.Skip();
    const wxChar typed = event.GetUnicodeKey();
    // Arrows, Enter and other keys without a printable character leave the search text alone, as
    // do keys pressed with a modifier. With the focus in the search box, the box inserts the
    // character itself, and adding it here would double it.
    if (m_SearchCtrl->HasFocus() || typed == WXK_NONE || wxIscntrl(typed) ||
        event.HasAnyModifiers())
        return;
    // SetValue sends a text event like typing does, so OnText starts the delay and no direct
    // rebuild is needed.
    m_SearchCtrl->SetValue(m_SearchCtrl->GetValue() + typed);
    m_SearchCtrl->SetFocus();
    // The caret goes behind the new character so that the next one typed in the box follows it.
    m_SearchCtrl->SetInsertionPointEnd();
}
