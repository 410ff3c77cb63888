#pragma once

#include <wx/dialog.h>

#include <vector>

class krAcnSocket;
class krToolBar;
class wxCheckBox;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

// The modeless "Detect sACN Universes" dialog and the scan it starts. sACN data reaches the
// program only for the universes whose multicast groups it has joined, so the scan joins the
// groups of a range of universe numbers, 20 at a time, and keeps each window of 20 joined for
// 4 seconds: a sender active in the window reaches the sACN receive thread, which has its
// universe created. The main timer drives the scan through HandleTimer; while it runs, the
// icon of the detection tool rotates.
//
// The groups of the universes the show holds are never left, whatever their status: a show
// universe without a sender keeps its membership, so that its sender is received when it
// starts.
//
// User-interface thread only.
class krsACNDetection : public wxDialog
{
public:
    enum
    {
        ID_FROM = 6000,
        ID_TO = 6001,
        // The tool bar's detection tool.
        ID_DETECTION_TOOL = 6020
    };
    static constexpr int kFirstUniverse = 1;
    static constexpr int kLastUniverse = 63999;
    static constexpr int kDefaultFrom = 1;
    static constexpr int kDefaultTo = 30;
    // Universes per window and how long each window stays joined.
    static constexpr int kWindowSize = 20;
    static constexpr int kWindowMs = 4000;

    // The hidden dialog; the socket and the tool bar are not owned, the tool bar may be null.
    krsACNDetection(wxWindow* parent, krAcnSocket* socket, krToolBar* toolBar);

    // Builds the content anew with its default values and shows the dialog; a dialog still
    // shown is handled as dismissed first. A scan that runs goes on.
    void StartDetection();
    // The main timer's tick: a dialog dismissed since it was shown is handled, and a running
    // scan moves to its next window after 4 seconds in the current one.
    void HandleTimer(int elapsedMs);
    // A dialog closed with OK starts a scan of its range and sets the tool rotating.
    void HandleDismissDialog();
    // Starts a scan of first to last, with the show's sACN universes joined at once when
    // withExisting; a running scan leaves its window first.
    void Detect(int first, int last, bool withExisting);
    // The next window: the previous one left, the new one joined; the scan ends after the
    // window that reaches the range's end.
    void UpdateDetectStatus();
    // Ends a running scan: its window left, the tool stopped; all state cleared.
    void ResetDetectStatus();
    // "This test will take %d seconds." for the controls' range.
    void UpdateTestTime();
    // first, first + 1, ..., last (none when last < first) to HandleMemberships.
    void HandleMemberships(int first, int last, bool leave);
    // Joins (leave false) or leaves the groups of the universe numbers. Never leaves the group
    // of a universe the show holds, and joins none of a show universe that has had senders
    // (it is a member already).
    void HandleMemberships(std::vector<int> universes, bool leave);
    // Joins the groups of every sACN universe of the show, receiving or not, on every current
    // interface: after the network interfaces changed.
    void JoinShowUniverses();

    // The numbers of the show's sACN universes, each once, in list order.
    static std::vector<int> ShowAcnUniverses();
    // The seconds a scan of that many universes takes: 4 per window of 20 begun.
    static int TestSeconds(int universes);

    bool IsRunning() const { return m_running; }
    // The current window; both 0 when none is open.
    int GetWindowStart() const { return m_windowStart; }
    int GetWindowEnd() const { return m_windowEnd; }
    int GetRangeStart() const { return m_rangeStart; }
    int GetRangeEnd() const { return m_rangeEnd; }
    int GetElapsed() const { return m_elapsed; }
    // The controls of the current content; null before the first StartDetection.
    wxSpinCtrl* GetFromControl() const { return m_from; }
    wxSpinCtrl* GetToControl() const { return m_to; }
    wxCheckBox* GetExistingBox() const { return m_existingBox; }
    wxStaticText* GetDurationText() const { return m_duration; }

private:
    void OnOk(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnCheck(wxCommandEvent& event);

    void BuildContent();
    wxSpinCtrl* AddRangeRow(wxWindow* panel, wxSizer* column, const wxString& label, int id,
                            int value);
    // A running scan leaves its window and the tool stops rotating.
    void LeaveRunningWindow();
    void SetToolRotating(bool rotating);

    int m_windowStart = 0;
    int m_windowEnd = 0;
    int m_rangeStart = 0;
    int m_rangeEnd = 0;
    bool m_running = false;
    int m_elapsed = 0;
    std::vector<int> m_existing;
    bool m_shown = false;
    bool m_okMark = false;
    krAcnSocket* m_socket;
    krToolBar* m_toolBar;
    wxSpinCtrl* m_from = nullptr;
    wxSpinCtrl* m_to = nullptr;
    wxStaticText* m_duration = nullptr;
    wxCheckBox* m_existingBox = nullptr;

    wxDECLARE_EVENT_TABLE();
};
