#pragma once

#include "krControlSubPanel.h"

#include <wx/event.h>

#include <memory>
#include <vector>

class gxLibFixture;
class gxSortedPool;
class krCPButton;
class krControlPanelFixture;
class krFixture;
class krSlider;
class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxWindowDestroyEvent;

// The Test page of a fixture panel. Three kinds of test run over the selected fixtures:
// - the address test: the page homes one fixture at a time in ID order (its library defaults on
//   the test layer), stepping on the main timer at the set speed; it can be paused and stepped
//   by hand;
// - the parameter test: every fixture sweeps its parameters itself, honouring the Skip and
//   Repeat marks that the page edits in the library fixture;
// - a test macro of the library, run by every fixture.
// The page starts, paces, pauses and stops them and shows a report line. Its controls live in
// the content it builds for the panel; they die with the panel's pages, and a test the page
// drives ends with them. User-interface thread only.
class krControlPanelFixtureTest : public wxEvtHandler, public krFixtureTestPage
{
public:
    enum
    {
        kTestChoiceId = 7005,
        kStartId = 7006,
        kStopId = 7007,
        kPauseId = 7008,
        kPreviousId = 7009,
        kNextId = 7010,
        kSpeedSliderId = 7011,
        kInvertId = 7014,
        kFirstSkipId = 7015,
        kFirstRepeatId = 7527,
        // Rows past the two ranges take ids from here, Skip and Repeat in turn.
        kFirstExtraRowId = 8039,
        kRowsInRange = 512,
        kStaticTextId = 5105,
    };
    enum TestState
    {
        kIdle,
        kRunning,
        kPaused
    };
    enum TestKind
    {
        kAddressTest,
        kParameterTest,
        kTestMacro
    };
    static constexpr int kStartSpeed = 50;

    explicit krControlPanelFixtureTest(krControlPanelFixture& panel);
    ~krControlPanelFixtureTest() override;
    krControlPanelFixtureTest(const krControlPanelFixtureTest&) = delete;
    krControlPanelFixtureTest& operator=(const krControlPanelFixtureTest&) = delete;

    // The check-box ids of library parameter row.
    static int SkipId(int row);
    static int RepeatId(int row);
    // Milliseconds per step at the speed (1 to 100).
    static int AddressStepTime(int speed);
    static int ParameterStepTime(int speed);

    // krFixtureTestPage.
    wxWindow* CreatePage(wxWindow* page) override;
    void OnTimer(int ms) override;
    void ShowFixture(krFixture* fixture) override;
    // Stops an address test that runs unpaused: its homed fixture is released at once.
    void StopTest() override;

    wxWindow* CreateTestPanel(wxWindow* page);
    void StartAddressTest();
    void StartParameterTest();
    // 0 homes the first fixture, 1 the next, -1 the one before, wrapping round.
    void HomeNextFixture(int direction);
    // The report line for the fixture, null meaning the shown one.
    void UpdateTestReport(krFixture* fixture);
    // The buttons and report line for a fixture just shown.
    void SetTestReport(krFixture* fixture);

    int GetTestState() const { return m_state; }
    int GetTestKind() const { return m_kind; }
    int GetStepTime() const { return m_stepTime; }
    krFixture* GetHomedFixture() const { return m_homed; }
    bool IsInverted() const { return m_invert; }
    // The page's content; null while the page is not built.
    wxWindow* GetContent() const { return m_content; }
    wxStaticText* GetReportText() const { return m_report; }

private:
    void OnTestStart(wxCommandEvent& event);
    void OnTestStop(wxCommandEvent& event);
    void OnTestPause(wxCommandEvent& event);
    void OnTestPrevious(wxCommandEvent& event);
    void OnTestNext(wxCommandEvent& event);
    void OnTestSpeed(wxCommandEvent& event);
    void OnTestInvert(wxCommandEvent& event);
    void OnTestSkip(wxCommandEvent& event);
    void OnTestRepeat(wxCommandEvent& event);
    // The Release button stops a running test before the panel releases.
    void OnRelease(wxCommandEvent& event);
    void OnPoolChanged(wxCommandEvent& event);
    void OnContentDestroyed(wxWindowDestroyEvent& event);

    void AddParameterRows(wxWindow* content, wxSizer* sizer);
    void AddSelectionRows(wxWindow* content, wxSizer* sizer);
    // Idle, the report and buttons back to no test, and the fixtures' tests stopped (the
    // address test's homed fixture released at once).
    void EndTest();
    // What the Release button does to the selected fixtures and the panel's widgets.
    void ReleaseAll();
    // An address test runs or is paused. Otherwise Stop and Pause act on the fixtures' own
    // tests: a shown fixture that runs one enables them whatever test the page ran last.
    bool IsAddressTestOn() const;
    void PauseAddressTest();
    // Releases every layer of the fixtures of the last address test at once.
    void ReleaseHomingList();
    void Home(krFixture* fixture);
    void ReleaseHomed();
    void SetReport(const wxString& text, bool running);
    void EnableButtons(bool start, bool stopAndPause, bool previousAndNext);
    int Speed() const;
    int RowOfId(int id) const;
    gxLibFixture* LibFixture() const;

    krControlPanelFixture& m_panel;
    wxWindow* m_content = nullptr;
    wxChoice* m_choice = nullptr;
    krSlider* m_speed = nullptr;
    wxStaticText* m_speedText = nullptr;
    wxStaticText* m_report = nullptr;
    krCPButton* m_start = nullptr;
    krCPButton* m_stop = nullptr;
    krCPButton* m_pause = nullptr;
    krCPButton* m_previous = nullptr;
    krCPButton* m_next = nullptr;
    // Row i's check boxes.
    std::vector<wxCheckBox*> m_skipBoxes;
    std::vector<wxCheckBox*> m_repeatBoxes;
    int m_state = kIdle;
    int m_kind = kAddressTest;
    int m_stepTime = 0;
    int m_accumulated = 0;
    krFixture* m_homed = nullptr;
    std::unique_ptr<gxSortedPool> m_homing;
    bool m_invert = false;
};

// The maker the program installs with krSetFixtureTestPageMaker.
std::unique_ptr<krFixtureTestPage> krMakeFixtureTestPage(krControlPanelFixture& panel);
