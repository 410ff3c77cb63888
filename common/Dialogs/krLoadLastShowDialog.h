#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

class wxGauge;

// The offer to reopen the last show: names the file and counts down for seven seconds, after
// which it accepts by itself. Yes accepts, No, Escape and closing it decline.
//
// Shown modally it ends with wxID_YES or wxID_NO. Shown modeless it only hides itself and
// leaves the answer in its return code for the owner that collects it: 0 while none is given,
// wxYES (2) accepted, wxNO (8) declined. Once given, an answer is not changed by the countdown.
class krLoadLastShowDialog : public wxDialog
{
public:
    enum
    {
        ID_COUNTDOWN_TIMER = 6000,
        ID_COUNTDOWN_GAUGE = 6001
    };
    // The countdown in milliseconds and the timer's step.
    static constexpr int kCountdownMs = 7000;
    static constexpr int kStepMs = 50;

    krLoadLastShowDialog(wxWindow* parent, wxWindowID id, const wxString& path);

    // One step of the countdown, run by the timer while the offer is shown: the gauge loses
    // the timer's interval, and the offer accepts itself when nothing is left.
    void CountDown();
    void Accept();
    void Decline();

    const wxString& GetPath() const { return m_path; }
    wxTimer& GetCountdownTimer() { return m_timer; }
    wxGauge* GetGauge() const { return m_gauge; }

private:
    void OnTimer(wxTimerEvent& event);
    void OnYes(wxCommandEvent& event);
    void OnNo(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // Stops the countdown and ends (modal) or hides (modeless) the dialog with the answer.
    void Finish(int buttonId, int answerCode);

    wxString m_path;
    wxTimer m_timer;
    wxGauge* m_gauge;

    wxDECLARE_EVENT_TABLE();
};
