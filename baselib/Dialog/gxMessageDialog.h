#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>

// A message dialog that is shown modeless and polled by its owner. Pressing a button stores
// the button's flag value (wxYES, wxOK, wxNO, wxCANCEL, ...) as the return code and hides the
// dialog; the owner reads the answer and destroys the dialog.
class gxMessageDialog : public wxDialog
{
public:
    // flags: wxNO, wxCANCEL, wxYES and wxOK choose the buttons; wxNO_DEFAULT and
    // wxCANCEL_DEFAULT make No or Cancel the default button. icon is an XPM image or null.
    // The dialog is created hidden.
    gxMessageDialog(wxWindow* parent, int id, const wxString& caption, const wxString& message,
                    int flags, const char* const* icon);

    void OnYes(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnNo(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnApply(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    wxSizer* CreateButtonRow(int flags);
    void Answer(int answer);
    void OnCloseBox(wxCloseEvent& event);

    wxPanel* m_panel;
    wxBoxSizer* m_topSizer;

    wxDECLARE_EVENT_TABLE();
};
