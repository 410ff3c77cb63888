/*
 * Offers to load a file and accepts by itself when the time runs out. Timer events lead to
 * CountDown, which keeps the time left in the gauge alone; the buttons, the close event and the
 * end of the countdown all pass through Accept or Decline into Finish.
 */
#include "krLoadLastShowDialog.h"

#include "krInputDialogParts.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(krLoadLastShowDialog, wxDialog)
    EVT_TIMER(krLoadLastShowDialog::ID_COUNTDOWN_TIMER, krLoadLastShowDialog::OnTimer)
    EVT_BUTTON(wxID_YES, krLoadLastShowDialog::OnYes)
    EVT_BUTTON(wxID_NO, krLoadLastShowDialog::OnNo)
    EVT_CLOSE(krLoadLastShowDialog::OnClose)
wxEND_EVENT_TABLE()

krLoadLastShowDialog::krLoadLastShowDialog(wxWindow* parent, wxWindowID id, const wxString& path)
    : wxDialog(parent, id, path, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP, wxDialogNameStr),
      m_path(path),
      m_timer(this, ID_COUNTDOWN_TIMER)
{
    SetBackgroundColour(vuRorozer4AriveZavavu::GetForegroundColor());
    SetForegroundColour(vuRorozer4AriveZavavu::GetBackgroundColor());

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, _("Load ") + path + "?"), 0, wxALL, 5);
    // The range is the countdown in milliseconds, so the gauge value is the time left.
    m_gauge = new wxGauge(this, ID_COUNTDOWN_GAUGE, kCountdownMs, wxDefaultPosition,
                          wxSize(400, 20), wxGA_HORIZONTAL);
    content->Add(m_gauge, 0, wxEXPAND | wxALL, 5);
    m_gauge->SetValue(kCountdownMs);
    content->Add(CreateStdDialogButtonSizer(wxYES | wxNO), 0, 0, 0);
    // Escape then acts as the No button and ends in Decline.
    SetEscapeId(wxID_NO);
    krInputDialogParts::FrameWithIcon(this, content);
    SetReturnCode(0);

    // The timer runs before the dialog is shown, but CountDown ignores events until then, so no
    // time is lost.
    m_timer.Start(kStepMs, wxTIMER_CONTINUOUS);
}

void krLoadLastShowDialog::CountDown()
{
    // Hidden, it has been answered: the answer stays.
    if (!IsShown())
        return;
    // From 7000 in steps of 50, the 139th step leaves 50 and the 140th reaches 0 and accepts.
    const int remaining = m_gauge->GetValue() - m_timer.GetInterval();
    if (remaining > 0)
        m_gauge->SetValue(remaining);
    else
        Accept();
}

void krLoadLastShowDialog::Accept()
{
    Finish(wxID_YES, wxYES);
}

void krLoadLastShowDialog::Decline()
{
    Finish(wxID_NO, wxNO);
}

void krLoadLastShowDialog::OnTimer(wxTimerEvent& /*event*/)
{
    CountDown();
}

void krLoadLastShowDialog::OnYes(wxCommandEvent& /*event*/)
{
    Accept();
}

void krLoadLastShowDialog::OnNo(wxCommandEvent& /*event*/)
{
    Decline();
}

void krLoadLastShowDialog::OnClose(wxCloseEvent& /*event*/)
{
    // The event is not skipped, so wxDialog's own close handling does not run and closing counts
    // as No.
    Decline();
}

void krLoadLastShowDialog::Finish(int buttonId, int answerCode)
{
    m_timer.Stop();
    if (IsModal())
    {
        // EndModal makes the button id the result of ShowModal; the answer code is used only for a
        // modeless dialog.
        EndModal(buttonId);
        return;
    }
    // Set before hiding, so an owner that finds the dialog hidden can read the answer.
    SetReturnCode(answerCode);
    Hide();
}
