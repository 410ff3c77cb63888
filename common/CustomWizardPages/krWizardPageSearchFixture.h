#pragma once

#include "Wizard/gxWizardPage.h"

#include <wx/arrstr.h>
#include <wx/timer.h>

#include <vector>

class wxListEvent;
class wxSearchCtrl;

// A wizard page on which the user finds one fixture type of the library by typing part of its
// name. The list shows every library string with its "~~~" separators as blanks, narrowed to
// the rows that contain the search text in any case; the library string of the selected row goes
// to the caller's string. The fixture wizard shows it as page 6005.
class krWizardPageSearchFixture : public gxWizardPage
{
public:
    // The heading is not shown, and the caption is not part of the layout. The caller's string
    // is written with the first library string at once, unless there is none.
    krWizardPageSearchFixture(gxWizard* wizard, int id, gxWizardPage* previous, wxString* selection,
                              const wxString& heading, const wxArrayString& libraryStrings,
                              const wxString& caption);

    // Rebuilds the list from all library strings and the search text, and selects its first
    // row, which hands that row's library string over.
    void UpdateListControl();

    // A change of the search text restarts this one-shot timer; the list follows when it fires
    // (any timer event that reaches the page counts as firing).
    const wxTimer& GetSearchTimer() const { return m_SearchTimer; }

private:
    // The virtual result list: shows the rows it is given as indexes into the library strings.
    class ResultList;

    void CreatePage();

    void OnTimer(wxTimerEvent& event);
    void OnText(wxCommandEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnSelect(wxListEvent& event);
    void OnActivate(wxListEvent& event);
    void OnChar(wxKeyEvent& event);

    ResultList* m_ListCtrl = nullptr;
    wxSearchCtrl* m_SearchCtrl = nullptr;
    wxString* m_Selection;
    wxArrayString m_LibraryStrings;
    wxTimer m_SearchTimer;
    // The shown text of each library string in lower case, which the search text is sought in.
    std::vector<wxString> m_LowerRowTexts;

    wxDECLARE_EVENT_TABLE();
};
