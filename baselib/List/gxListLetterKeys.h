#pragma once

#include <wx/event.h>

class wxListCtrl;
class wxWindow;

// Lets a letter key held with Control go past a list's rows, on to the menus' accelerators.
// The library hands such a key to the rows as its ASCII control code, and the rows take Ctrl-I
// for Tab (moving the focus on) and Ctrl-M for Return (activating the row). Pushed onto the
// rows window of the list for the life of the object, which must end before the list's. User-
// interface thread only.
class gxListLetterKeys : public wxEvtHandler
{
public:
    explicit gxListLetterKeys(wxListCtrl& list);
    ~gxListLetterKeys() override;
    gxListLetterKeys(const gxListLetterKeys&) = delete;
    gxListLetterKeys& operator=(const gxListLetterKeys&) = delete;

protected:
    bool TryBefore(wxEvent& event) override;

private:
    wxWindow* m_rows;
};
