/*
 * Links wizard pages into a chain and keeps it in step with the user's answers. Constructing a
 * page fetches its successor through the wizard; when an answer changes, UpdateNextPage drops the
 * pages behind the old successor and fetches a new one.
 */
#include "gxWizardPage.h"

#include "gxWizard.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(gxWizardPage, wxWizardPage)
    EVT_KEY_DOWN(gxWizardPage::OnKeyDown)
wxEND_EVENT_TABLE()

gxWizardPage::gxWizardPage(gxWizard* wizard, int id, gxWizardPage* previous,
                           const wxString& caption)
    : wxWizardPage(wizard, wxNullBitmap),
      m_pageId(id),
      m_previousPage(previous),
      m_nextPage(wizard->GetNextPage(id, this))
{
    m_captionSizer = new wxBoxSizer(wxHORIZONTAL);
    m_captionSizer->Add(new wxStaticText(this, wxID_ANY, caption), 0, wxTOP, 10);
}

gxWizardPage::~gxWizardPage()
{
    // A sizer owns the sizers added to it, so the caption is deleted here only if AddCaptionTo
    // never handed it over; otherwise it would be freed twice.
    if (!m_captionAdded)
        delete m_captionSizer;
}

void gxWizardPage::AddCaptionTo(wxSizer* sizer)
{
    sizer->Add(m_captionSizer, 0, wxALL, 5);
    m_captionAdded = true;
}

void gxWizardPage::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_RETURN)
    {
        event.Skip();
        return;
    }
    GoToNextPage();
}

void gxWizardPage::GoToNextPage()
{
    wxWindow* next = wxWindow::FindWindowById(wxID_FORWARD, GetParent());
    if (!next)
        return;
    // Command events climb from child to parent, so a press processed by this page travels on to
    // the wizard.
    wxCommandEvent press(wxEVT_BUTTON, wxID_FORWARD);
    press.SetEventObject(next);
    press.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    ProcessEvent(press);
}

void gxWizardPage::DestroyFollowingPages()
{
    // The link moves on before Destroy, while the page can still be read. In a chain A, B, C, D a
    // call on B destroys C, then D.
    while (gxWizardPage* following = m_nextPage)
    {
        m_nextPage = following->m_nextPage;
        following->Destroy();
    }
}

void gxWizardPage::UpdateNextPage()
{
    if (m_nextPage)
        m_nextPage->DestroyFollowingPages();
    // A null answer is kept too: the flow then ends here, not at a successor the wizard no
    // longer wants.
    m_nextPage = static_cast<gxWizard*>(GetParent())->GetNextPage(m_pageId, this);
}

int gxWizardPage::GetEntryCount(const wchar_t* const* table)
{
    int count = 0;
    while (table[count])
        ++count;
    return count;
}

wxArrayString gxWizardPage::EntriesFromTable(const wchar_t* const* table)
{
    wxArrayString entries;
    for (int i = 0; table[i]; ++i)
        entries.Add(table[i]);
    return entries;
}
