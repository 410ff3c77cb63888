#pragma once

#include <wx/arrstr.h>
#include <wx/wizard.h>

class gxWizard;
class wxBoxSizer;
class wxSizer;

// Ids of the controls on the ready-made pages that handlers and callers look up.
constexpr int gxWIZARD_CONTROL_ID = 6000;
constexpr int gxWIZARD_SECOND_CONTROL_ID = 6001;

// A page of a gxWizard. Its constructor asks the wizard for the successor before anything
// else, so creating the first page creates the whole chain. A page type builds its controls
// afterwards, writes its bound variable on every change and then calls UpdateNextPage.
// Every page is a child window of its wizard and is destroyed with it.
class gxWizardPage : public wxWizardPage
{
public:
    gxWizardPage(gxWizard* wizard, int id, gxWizardPage* previous, const wxString& caption);
    ~gxWizardPage() override;

    gxWizardPage* GetPrev() const override { return m_previousPage; }
    // Null on the last page, which makes the wizard's Next button Finish.
    gxWizardPage* GetNext() const override { return m_nextPage; }

    // Return presses Next (or Finish); every other key is passed on.
    virtual void OnKeyDown(wxKeyEvent& event);

    int GetPageId() const { return m_pageId; }

    // Presses the wizard's Next/Finish button for the user; nothing when it has none.
    void GoToNextPage();
    // Destroys the pages beyond the current successor and asks the wizard again; the answer
    // (null included) becomes the successor. The replaced successor stays a hidden child of
    // the wizard until the wizard goes.
    void UpdateNextPage();

    // The number of entries before the terminating null of a table.
    static int GetEntryCount(const wchar_t* const* table);

protected:
    // Adds the caption as the last item of a page type's vertical sizer, which then owns it.
    void AddCaptionTo(wxSizer* sizer);

    static wxArrayString EntriesFromTable(const wchar_t* const* table);

private:
    // Destroys every page after this one, front first; this page keeps no successor.
    void DestroyFollowingPages();

    int m_pageId;
    gxWizardPage* m_previousPage;
    gxWizardPage* m_nextPage;
    wxBoxSizer* m_captionSizer;
    bool m_captionAdded = false;

    wxDECLARE_EVENT_TABLE();
};
