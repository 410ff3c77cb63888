/*
 * Builds the fixture test page and runs its tests from one state (idle, running or paused) and one
 * test kind. The address test is stepped here: Start copies the selected fixtures into a sorted
 * list, and OnTimer adds up milliseconds and homes one fixture of it at a time. The parameter test
 * and the library's named tests are only started, timed, paused and stopped here; the fixtures
 * carry them out, and the page polls their status text. The control pointers are cleared when the
 * page content is destroyed, while this object, its invert flag and its list outlast a rebuild.
 */
#include "krControlPanelFixtureTest.h"

#include "krCPButton.h"
#include "krControlPanelFixture.h"
#include "krControlPanelParameter.h"
#include "krControlPanelScale.h"

#include "CustomControls/krSlider.h"
#include "FixtureLibrary/gxLibFixture.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxSortedPool.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
const wxColour kRunningColour(255, 0, 0);

wxStaticText* MakeLabel(wxWindow* content, const wxString& text)
{
    auto* label = new wxStaticText(content, krControlPanelFixtureTest::kStaticTextId, text);
    label->SetFont(g_ColorScheme.GetScaledFont(-1));
    label->SetForegroundColour(g_ColorScheme.GetForegroundColor());
    return label;
}

// A library parameter's row label: its name, ", Fine" for a fine one and its limit when it
// has one.
wxString RowLabel(const gxLibParameter& parameter)
{
    wxString label = parameter.name;
    if (parameter.fine)
        label += _(", Fine");
    // A limit of 255 counts as none. A fine parameter named "Pan" with limit 200 gives "Pan, Fine
    // [Limit @ 200]".
    if (parameter.limit != 255)
        label += wxString::Format(_(" [Limit @ %d]"), parameter.limit);
    return label;
}

// Tolerates null because the button pointers are cleared whenever the page content is destroyed.
void Enable(wxWindow* window, bool enable)
{
    if (window)
        window->Enable(enable);
}
} // namespace

// The two sort properties fix the order in which the address test visits fixtures, so they are set
// before anything is inserted. The Release handler is bound once to the panel itself, not to the
// page content, and so stays in force when the pages are rebuilt. The reference taken on g_Pool is
// given back in the destructor.
krControlPanelFixtureTest::krControlPanelFixtureTest(krControlPanelFixture& panel)
    : m_panel(panel), m_homing(std::make_unique<gxSortedPool>(2147483647))
{
    m_homing->AddSortProperty("GenericDescription", -1);
    m_homing->AddSortProperty("GenericID", -1);
    m_panel.Bind(wxEVT_BUTTON, &krControlPanelFixtureTest::OnRelease, this,
                 krControlPanelFixture::kReleaseId);
    Bind(gxEVT_POOL_CHANGED, &krControlPanelFixtureTest::OnPoolChanged, this);
    if (g_Pool)
        g_Pool->AddReference(this);
}

krControlPanelFixtureTest::~krControlPanelFixtureTest()
{
    if (g_Pool)
        g_Pool->RemoveReference(this);
}

// The first kRowsInRange rows take consecutive ids from kFirstSkipId. Later rows use a second
// range in which skip and repeat ids alternate: the second row past the limit gets
// kFirstExtraRowId + 2 for skip and + 3 for repeat. RepeatId and RowOfId must change together with
// this.
int krControlPanelFixtureTest::SkipId(int row)
{
    return row < kRowsInRange ? kFirstSkipId + row : kFirstExtraRowId + 2 * (row - kRowsInRange);
}

int krControlPanelFixtureTest::RepeatId(int row)
{
    return row < kRowsInRange ? kFirstRepeatId + row
                              : kFirstExtraRowId + 2 * (row - kRowsInRange) + 1;
}

// Inverse of SkipId and RepeatId. The ranges are tested from the highest start down, so the order
// of the checks matters. In the extra range the integer division folds both ids of a row together:
// offsets 2 and 3 both give 1, hence row kRowsInRange + 1.
int krControlPanelFixtureTest::RowOfId(int id) const
{
    if (id >= kFirstExtraRowId)
        return kRowsInRange + (id - kFirstExtraRowId) / 2;
    if (id >= kFirstRepeatId)
        return id - kFirstRepeatId;
    return id - kFirstSkipId;
}

// Milliseconds each fixture stays homed: speed 1 gives 5000, speed 51 gives 2500 and speed 100
// gives 50. Speed 101 would give 0, so the slider's upper end of 100 keeps the time positive.
int krControlPanelFixtureTest::AddressStepTime(int speed)
{
    return 5050 - 50 * speed;
}

// Four times the address step at the same speed: 20000 at speed 1, 200 at speed 100. It too
// reaches 0 at speed 101.
int krControlPanelFixtureTest::ParameterStepTime(int speed)
{
    return 20200 - 200 * speed;
}

// Asked from the panel at each use and not stored, because the panel can switch to another library
// fixture or let go of it. Callers have to expect null.
gxLibFixture* krControlPanelFixtureTest::LibFixture() const
{
    return m_panel.GetLibFixture();
}

// Falls back to the start speed while there is no slider, so a step time can be worked out without
// a page.
int krControlPanelFixtureTest::Speed() const
{
    return m_speed ? m_speed->GetValue() : kStartSpeed;
}

wxWindow* krControlPanelFixtureTest::CreatePage(wxWindow* page)
{
    return CreateTestPanel(page);
}

// Creates the page content as a child of the given page, which therefore owns it and every control
// in it. The members keep plain pointers to some of those controls; OnContentDestroyed clears
// them.
wxWindow* krControlPanelFixtureTest::CreateTestPanel(wxWindow* page)
{
    auto* content = new wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxVSCROLL | wxTAB_TRAVERSAL | wxNO_BORDER);
    // A horizontal rate of 0 turns sideways scrolling off; only the list of rows scrolls,
    // vertically.
    content->SetScrollRate(0, 10);
    content->SetBackgroundColour(g_ColorScheme.GetControlBackgroundColor());
    content->SetForegroundColour(g_ColorScheme.GetForegroundColor());
    m_content = content;
    content->Bind(wxEVT_DESTROY, &krControlPanelFixtureTest::OnContentDestroyed, this);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(MakeLabel(content, _("Select Test")), 0, wxALL, krScaled(5));
    // The order of entries carries meaning: 0 is the address test, 1 the sweep over all
    // parameters, and the library's tests follow from 2. OnTestStart and StartParameterTest work
    // with these positions, so a new fixed entry would shift them.
    wxArrayString tests;
    tests.Add(_("Address Test"));
    tests.Add(_("All Parameters (Except Skipped)"));
    if (g_FixtureLibrary)
        for (const wxString& name : g_FixtureLibrary->GetTestNames())
            tests.Add(name);
    m_choice = new wxChoice(content, kTestChoiceId, wxDefaultPosition, wxDefaultSize, tests);
    m_choice->SetSelection(0);
    sizer->Add(m_choice, 0, wxEXPAND | wxLEFT | wxRIGHT, krScaled(4));

    AddSelectionRows(content, sizer);
    AddParameterRows(content, sizer);

    auto* invertRow = new wxBoxSizer(wxHORIZONTAL);
    auto* invert = new wxCheckBox(content, kInvertId, wxEmptyString);
    // Takes the kept flag, so the choice survives a rebuild. OnTestInvert merely flips m_invert
    // and relies on box and flag starting out equal.
    invert->SetValue(m_invert);
    invertRow->Add(invert, 0, wxLEFT, 3);
    invertRow->Add(MakeLabel(content, _("Invert All Parameters for the Parameter Test")), 0,
                   wxLEFT | wxALIGN_CENTER_VERTICAL, 15);
    sizer->Add(invertRow, 0, wxTOP | wxLEFT, 10);

    // Command events travel up from the buttons, slider and check box to the content. Binding
    // there lets the handlers vanish with the content, so a rebuild doesn't leave a second set
    // behind.
    content->Bind(wxEVT_BUTTON, &krControlPanelFixtureTest::OnTestStart, this, kStartId);
    content->Bind(wxEVT_BUTTON, &krControlPanelFixtureTest::OnTestStop, this, kStopId);
    content->Bind(wxEVT_BUTTON, &krControlPanelFixtureTest::OnTestPause, this, kPauseId);
    content->Bind(wxEVT_BUTTON, &krControlPanelFixtureTest::OnTestPrevious, this, kPreviousId);
    content->Bind(wxEVT_BUTTON, &krControlPanelFixtureTest::OnTestNext, this, kNextId);
    content->Bind(wxEVT_SLIDER, &krControlPanelFixtureTest::OnTestSpeed, this, kSpeedSliderId);
    content->Bind(wxEVT_CHECKBOX, &krControlPanelFixtureTest::OnTestInvert, this, kInvertId);

    content->SetSizer(sizer);
    // Works out the virtual size from the sizer, without which the window would not know how far
    // to scroll.
    content->FitInside();
    return content;
}

void krControlPanelFixtureTest::AddSelectionRows(wxWindow* content, wxSizer* sizer)
{
    const int border = krScaled(5);
    auto* controls = new wxBoxSizer(wxHORIZONTAL);
    m_start = new krCPButton(content, kStartId, _("Start"));
    m_stop = new krCPButton(content, kStopId, _("Stop"));
    m_pause = new krCPButton(content, kPauseId, _("Pause"));
    controls->Add(m_start, 1);
    controls->Add(m_stop, 1, wxLEFT, border);
    controls->Add(m_pause, 1, wxLEFT, border);
    sizer->Add(controls, 0, wxEXPAND | wxALL, 4);

    auto* stepping = new wxBoxSizer(wxHORIZONTAL);
    m_previous = new krCPButton(content, kPreviousId, _("Previous"));
    m_next = new krCPButton(content, kNextId, _("Next"));
    stepping->Add(m_previous, 1);
    stepping->Add(m_next, 1, wxLEFT, border);
    sizer->Add(stepping, 0, wxEXPAND | wxALL, 4);
    // Has to follow the creation of all five buttons, since a null one is silently passed over.
    EnableButtons(true, false, false);

    sizer->Add(MakeLabel(content, _("Speed")), 0, wxTOP | wxLEFT, 5);
    m_speed =
        new krSlider(content, kSpeedSliderId, kStartSpeed, 1, 100, wxSize(-1, krScaled(23)), false);
    sizer->Add(m_speed, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    // With a fixed size and no auto-resize, a new number stays centred in place and needs no new
    // layout.
    m_speedText = new wxStaticText(content, kStaticTextId, wxString::Format("%d", kStartSpeed),
                                   wxDefaultPosition, wxSize(krScaled(100), krScaled(15)),
                                   wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_speedText->SetFont(g_ColorScheme.GetScaledFont(-1));
    m_speedText->SetForegroundColour(g_ColorScheme.GetForegroundColor());
    sizer->Add(m_speedText, 0, wxALIGN_CENTER_HORIZONTAL | wxFIXED_MINSIZE);

    m_report = MakeLabel(content, _("No Test Running"));
    wxFont font = m_report->GetFont();
    font.SetFractionalPointSize(font.GetFractionalPointSize() + 2);
    m_report->SetFont(font);
    sizer->Add(m_report, 0, wxTOP, krScaled(4));
}

// Adds one line per library parameter. The boxes are stored in row order, so an index into
// m_skipBoxes or m_repeatBoxes is also the parameter's index; OnTestRepeat depends on that.
// Without a library fixture only the header appears.
void krControlPanelFixtureTest::AddParameterRows(wxWindow* content, wxSizer* sizer)
{
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(MakeLabel(content, _("Skip")));
    header->Add(MakeLabel(content, _("Repeat")), 0, wxLEFT, 7);
    sizer->Add(header, 0, wxTOP | wxLEFT, 10);

    m_skipBoxes.clear();
    m_repeatBoxes.clear();
    gxLibFixture* libFixture = LibFixture();
    const int count = libFixture ? libFixture->GetParameterCount() : 0;
    for (int row = 0; row < count; ++row)
    {
        const gxLibParameter& parameter = *libFixture->GetParameter(row);
        auto* skip = new wxCheckBox(content, SkipId(row), wxEmptyString);
        skip->SetValue(parameter.skip);
        auto* repeat = new wxCheckBox(content, RepeatId(row), wxEmptyString);
        repeat->SetValue(parameter.repeat);
        // Bound to each box and not to the content, because the ids differ per row; the handlers
        // find the row again from the event's id.
        skip->Bind(wxEVT_CHECKBOX, &krControlPanelFixtureTest::OnTestSkip, this);
        repeat->Bind(wxEVT_CHECKBOX, &krControlPanelFixtureTest::OnTestRepeat, this);
        m_skipBoxes.push_back(skip);
        m_repeatBoxes.push_back(repeat);

        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(skip, 0, wxLEFT, 3);
        line->Add(repeat, 0, wxLEFT, 14);
        line->Add(MakeLabel(content, RowLabel(parameter)), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 15);
        sizer->Add(line, 0, wxLEFT, 10);
    }
}

void krControlPanelFixtureTest::OnContentDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events also climb up from child windows. Without this check the first child to go
    // would clear the pointers and end the test.
    if (event.GetEventObject() != m_content)
        return;
    // The panel rebuilds its pages: an address test ends with its homed fixture released; the
    // fixtures' own tests go on.
    if (m_state != kIdle && m_kind == kAddressTest)
        ReleaseHomed();
    m_state = kIdle;
    m_content = nullptr;
    m_choice = nullptr;
    m_speed = nullptr;
    m_speedText = nullptr;
    m_report = nullptr;
    m_start = m_stop = m_pause = m_previous = m_next = nullptr;
    m_skipBoxes.clear();
    m_repeatBoxes.clear();
}

// Only the address test is advanced here, by at most one fixture per call; time beyond the step is
// dropped, not carried over. While paused nothing is added, so a 2500 ms step paused after 1000 ms
// still has 1500 ms to run once resumed.
void krControlPanelFixtureTest::OnTimer(int ms)
{
    if (m_state == kRunning && m_kind == kAddressTest)
    {
        m_accumulated += ms;
        if (m_accumulated >= m_stepTime)
        {
            HomeNextFixture(1);
            m_accumulated = 0;
        }
    }
    // Polls the status for every kind of running test; during an address test UpdateTestReport
    // itself decides whether the homing text stays.
    if (m_content && m_state == kRunning)
        UpdateTestReport(nullptr);
}

void krControlPanelFixtureTest::ShowFixture(krFixture* fixture)
{
    SetTestReport(fixture);
}

// Ends a running address test only; tests that the fixtures run themselves go on. Unlike EndTest,
// it changes neither the buttons nor the report.
void krControlPanelFixtureTest::StopTest()
{
    if (m_state != kRunning || m_kind != kAddressTest)
        return;
    m_state = kIdle;
    ReleaseHomed();
}

void krControlPanelFixtureTest::OnTestStart(wxCommandEvent& /*event*/)
{
    if (m_choice && m_choice->GetSelection() > 0)
        StartParameterTest();
    else
        StartAddressTest();
    // Previous and Next stay off until an address test is paused.
    EnableButtons(false, true, false);
    // The sweep over all parameters sets no text when it starts, so the label turns red here and
    // gets its words from the next OnTimer.
    if (m_report)
        m_report->SetForegroundColour(kRunningColour);
    if (m_content)
        m_content->Refresh();
}

// Takes a snapshot of the selection: fixtures selected later don't join a running test. The old
// list is released before it is emptied, as afterwards nothing would tell which fixtures it held.
// m_homed is cleared so that the first step starts at the front of the list.
void krControlPanelFixtureTest::StartAddressTest()
{
    m_state = kRunning;
    m_kind = kAddressTest;
    m_stepTime = AddressStepTime(Speed());
    m_accumulated = 0;
    ReleaseHomingList();
    m_homing->RemoveAll(false, false, false);
    m_homed = nullptr;
    for (krFixture* fixture : krFixture::SelectedFixtures())
        m_homing->InsertSorted(fixture, false, false, false);
    HomeNextFixture(0);
}

void krControlPanelFixtureTest::ReleaseHomingList()
{
    for (gxObjectWithProperties* object : *m_homing->GetPool())
        static_cast<krFixture*>(object)->SetTakeOverAction(krControlPanelParameter::kRelease, -1,
                                                           -1, 0);
}

// Direction 0 homes the first fixture, 1 the following one and -1 the one before. When m_homed is
// null, because its fixture has left the pool, any direction starts again at the front. In a
// normal step the old fixture is released before the new one is homed, so only one is held at a
// time. An empty list changes nothing.
void krControlPanelFixtureTest::HomeNextFixture(int direction)
{
    const gxObjectWithPropertiesPool& fixtures = *m_homing->GetPool();
    if (fixtures.empty())
        return;
    if (direction == 0 || !m_homed)
    {
        Home(static_cast<krFixture*>(fixtures.front()));
    }
    else
    {
        gxObjectWithProperties* next = direction > 0 ? m_homing->GetObjectAfter(m_homed, true)
                                                     : m_homing->GetObjectBefore(m_homed, true);
        ReleaseHomed();
        Home(static_cast<krFixture*>(next));
    }
    if (!m_homed)
        return;
    const wxString text = wxString::Format(_("Homing Fixture %d @ "), m_homed->GetFixtureID()) +
                          m_homed->PatchInformation().GetValueString();
    // Stepping while paused has to put the prefix back, because PauseAddressTest strips it again
    // on resuming.
    SetReport(m_state == kPaused ? _("[Paused] ") + text : text, true);
}

// Remembers the fixture and sends it to its defaults on the test layer. Null is accepted and
// leaves no fixture homed.
void krControlPanelFixtureTest::Home(krFixture* fixture)
{
    m_homed = fixture;
    if (fixture)
        fixture->SetTakeOverAction(krControlPanelParameter::kDefault, -1, krLAYER_TEST, 0);
}

// Releases on the same layer that Home uses. m_homed keeps its value; the callers overwrite it or
// leave it for the next StartAddressTest to clear.
void krControlPanelFixtureTest::ReleaseHomed()
{
    if (m_homed)
        m_homed->SetTakeOverAction(krControlPanelParameter::kRelease, -1, krLAYER_TEST, 0);
}

void krControlPanelFixtureTest::StartParameterTest()
{
    m_state = kRunning;
    m_accumulated = 0;
    const int selection = m_choice ? m_choice->GetSelection() : 1;
    const int time = ParameterStepTime(Speed());
    for (krFixture* fixture : krFixture::SelectedFixtures())
    {
        fixture->SetTestPeriod(time);
        // Turns the list position into a test number: "All Parameters" at 1 becomes -1, and the
        // library's first test at 2 becomes 0.
        fixture->StartTest(selection - 2, time, m_invert);
    }
    if (selection == 1)
    {
        m_kind = kParameterTest;
        // The widgets show where the sweep starts.
        for (const auto& widget : m_panel.GetWidgets())
        {
            // An inverted sweep sets every widget, whereas a normal one leaves widgets that are
            // already controlled at their value.
            if (m_invert)
                widget->SetDefaultInverted();
            else if (!widget->IsControlled())
                widget->SetDefault();
        }
        return;
    }
    SetReport(m_choice->GetString(static_cast<unsigned int>(selection)), true);
    m_kind = kTestMacro;
}

bool krControlPanelFixtureTest::IsAddressTestOn() const
{
    return m_kind == kAddressTest && m_state != kIdle;
}

// The fixtures pause their own tests, and the report is then read back from their status. The
// address test is paused by this object, through its state.
void krControlPanelFixtureTest::OnTestPause(wxCommandEvent& /*event*/)
{
    if (!IsAddressTestOn())
    {
        for (krFixture* fixture : krFixture::SelectedFixtures())
            fixture->PauseTest();
        UpdateTestReport(nullptr);
        return;
    }
    PauseAddressTest();
}

void krControlPanelFixtureTest::PauseAddressTest()
{
    const wxString text = m_report ? m_report->GetLabel() : wxString();
    if (m_state == kPaused)
    {
        m_state = kRunning;
        // Cuts off everything up to the first closing bracket and trims the blanks, so "[Paused]
        // Homing Fixture 3 @ ..." becomes "Homing Fixture 3 @ ..." again. The prefix must
        // therefore contain that bracket, in translations as well.
        SetReport(text.AfterFirst(']').Trim(false).Trim(true), true);
        Enable(m_previous, false);
        Enable(m_next, false);
    }
    else if (m_state == kRunning)
    {
        m_state = kPaused;
        SetReport(_("[Paused] ") + text, true);
        Enable(m_previous, true);
        Enable(m_next, true);
    }
}

void krControlPanelFixtureTest::OnTestPrevious(wxCommandEvent& /*event*/)
{
    if (m_kind == kAddressTest && m_state != kIdle)
        HomeNextFixture(-1);
}

void krControlPanelFixtureTest::OnTestNext(wxCommandEvent& /*event*/)
{
    if (m_kind == kAddressTest && m_state != kIdle)
        HomeNextFixture(1);
}

void krControlPanelFixtureTest::OnTestStop(wxCommandEvent& /*event*/)
{
    // Read before EndTest, which sets the state to idle and would make the answer false. Stopping
    // an address test releases just the homed fixture; any other test is followed by a full
    // release.
    const bool addressTest = IsAddressTestOn();
    EndTest();
    if (!addressTest)
        ReleaseAll();
}

// Shared by Stop and the panel's Release button. The kind of test is noted before the state
// changes, since the two are cleaned up differently: the homed fixture is released, or each
// selected fixture stops its own test.
void krControlPanelFixtureTest::EndTest()
{
    const bool addressTest = IsAddressTestOn();
    m_state = kIdle;
    SetReport(_("No Test Running"), false);
    EnableButtons(true, false, false);
    if (m_content)
        m_content->Refresh();
    if (addressTest)
    {
        ReleaseHomed();
        return;
    }
    for (krFixture* fixture : krFixture::SelectedFixtures())
        fixture->StopTest();
}

void krControlPanelFixtureTest::ReleaseAll()
{
    // Pages are built lazily, so the widgets of pages not yet opened must be created before the
    // loop can release them.
    m_panel.CreateAllPanels();
    const int fade = krControlPanelParameter::FadeTime();
    for (const auto& widget : m_panel.GetWidgets())
        widget->Release();
    for (krFixture* fixture : krFixture::SelectedFixtures())
        fixture->SetTakeOverAction(krControlPanelParameter::kRelease, -1, -1, fade);
}

void krControlPanelFixtureTest::OnRelease(wxCommandEvent& event)
{
    // The panel's own handler releases everything afterwards.
    event.Skip();
    if (m_state == kRunning)
        EndTest();
}

// The number is updated in any state, but a new time is applied only while a test runs. An address
// test keeps the time already counted, so a shorter step can fall due on the next tick.
void krControlPanelFixtureTest::OnTestSpeed(wxCommandEvent& /*event*/)
{
    const int speed = Speed();
    if (m_speedText)
        m_speedText->SetLabel(wxString::Format("%d", speed));
    if (m_state != kRunning)
        return;
    if (m_kind == kAddressTest)
    {
        m_stepTime = AddressStepTime(speed);
        return;
    }
    for (krFixture* fixture : krFixture::SelectedFixtures())
        fixture->SetTestPeriod(ParameterStepTime(speed));
}

void krControlPanelFixtureTest::OnTestInvert(wxCommandEvent& /*event*/)
{
    m_invert = !m_invert;
}

// Writes into the library parameter, not into a fixture, so the tick applies to the library
// fixture as a whole and is read back when the rows are rebuilt.
void krControlPanelFixtureTest::OnTestSkip(wxCommandEvent& event)
{
    gxLibFixture* libFixture = LibFixture();
    gxLibParameter* parameter = libFixture ? libFixture->GetParameter(RowOfId(event.GetId()))
                                           : nullptr;
    if (parameter)
        parameter->skip = event.IsChecked();
}

// Makes Repeat behave like a radio button that can also be switched off. The repeated row has its
// Skip box disabled; ticking row 2 while row 5 was repeated clears row 5, gives it its Skip box
// back and disables that of row 2.
void krControlPanelFixtureTest::OnTestRepeat(wxCommandEvent& event)
{
    gxLibFixture* libFixture = LibFixture();
    const int row = RowOfId(event.GetId());
    gxLibParameter* parameter = libFixture ? libFixture->GetParameter(row) : nullptr;
    if (!parameter || row >= static_cast<int>(m_skipBoxes.size()))
        return;
    if (!event.IsChecked())
    {
        parameter->repeat = false;
        m_skipBoxes[row]->Enable();
        return;
    }
    // At most one parameter is repeated.
    m_skipBoxes[row]->Disable();
    for (int other = 0; other < static_cast<int>(m_repeatBoxes.size()); ++other)
    {
        if (other == row)
            continue;
        // SetValue sends no check box event, so OnTestRepeat isn't entered again and the library
        // flag has to be cleared by hand below.
        m_repeatBoxes[other]->SetValue(false);
        m_skipBoxes[other]->Enable();
        libFixture->GetParameter(other)->repeat = false;
    }
    parameter->repeat = true;
}

// Null stands for the fixture the panel shows; if there is none, the report stays as it is.
void krControlPanelFixtureTest::UpdateTestReport(krFixture* fixture)
{
    if (!fixture)
        fixture = m_panel.GetFixture();
    if (!fixture)
        return;
    // Keeps the homing text for a fixture that is part of the address test. Otherwise its own
    // status would replace that text on the very tick that set it.
    if (m_state != kIdle && m_kind == kAddressTest && m_homing->HasObject(fixture))
        return;
    const wxString status = fixture->GetTestStatus();
    if (status.empty())
        SetReport(_("No Test Running"), false);
    else
        SetReport(status, true);
}

// Used when another fixture is shown: Start, or Stop and Pause, follow from whether that fixture
// has a test status. Does nothing while the page isn't built.
void krControlPanelFixtureTest::SetTestReport(krFixture* fixture)
{
    if (!m_content)
        return;
    const bool running = fixture && !fixture->GetTestStatus().empty();
    EnableButtons(!running, running, false);
    UpdateTestReport(fixture);
}

void krControlPanelFixtureTest::SetReport(const wxString& text, bool running)
{
    if (!m_report)
        return;
    m_report->SetLabel(text);
    m_report->SetForegroundColour(running ? kRunningColour : g_ColorScheme.GetForegroundColor());
}

void krControlPanelFixtureTest::EnableButtons(bool start, bool stopAndPause, bool previousAndNext)
{
    Enable(m_start, start);
    Enable(m_stop, stopAndPause);
    Enable(m_pause, stopAndPause);
    Enable(m_previous, previousAndNext);
    Enable(m_next, previousAndNext);
}

void krControlPanelFixtureTest::OnPoolChanged(wxCommandEvent& event)
{
    event.Skip();
    if (event.GetInt() == gxPOOL_ALL_REMOVED)
    {
        // The list holds plain pointers, so it and m_homed are emptied at once; a later step must
        // not call a fixture that has left the pool.
        m_homing->RemoveAll(false, false, false);
        m_homed = nullptr;
        return;
    }
    auto* object = static_cast<gxObjectWithProperties*>(event.GetClientData());
    if (event.GetInt() != gxPOOL_OBJECT_REMOVED || !object || !m_homing->HasObject(object))
        return;
    // A fixture that goes leaves the test; the next step homes the first fixture left.
    m_homing->RemoveSorted(object);
    if (object == m_homed)
        m_homed = nullptr;
}

// Lets the panel create the page through the krFixtureTestPage interface. The caller owns the
// result, which keeps a reference to the panel and so must not outlive it.
std::unique_ptr<krFixtureTestPage> krMakeFixtureTestPage(krControlPanelFixture& panel)
{
    return std::make_unique<krControlPanelFixtureTest>(panel);
}
