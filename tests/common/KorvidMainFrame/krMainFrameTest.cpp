/*
 * Runs the main window for real and checks its start-up, timer duties, pausing, network input and
 * shut-down. The fixture's Start() brings the window up with its 50 ms timer, and
 * StartWithoutTimer() leaves time to Ticks() and HandleTick(), so elapsed milliseconds can be
 * given exactly. The window reports its work as named steps, which the tests compare in order or
 * count. Message boxes are answered from a queue that has to be filled before the call that opens
 * them. Requests from the receive threads reach the window as pending events, so tests pump
 * events, and often tick as well, before they look at the pool. Closing also ends in pumped
 * events: the frame pointer turns null after the pump, not when Close() returns.
 */
#include "MainFrameTestSupport.h"

#include "../KorvidObjects/PollReplyTestSupport.h"
#include "../Socket/AcnGoldenPackets.h"
#include "../Socket/ShownetTestSupport.h"
#include "../Socket/SocketTestSupport.h"
#include "DialogScript.h"

#include "Dialog/gxMessageDialog.h"
#include "Dialogs/krSettingsDialog.h"
#include "Dialogs/krSettingsStore.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "Log/krLog.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "Platform/krThreadRegistry.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "Socket/krACNReceiveThread.h"
#include "Socket/krAcnSocket.h"
#include "Socket/krArtNetReceiveThread.h"
#include "Socket/krShownetReceiveThread.h"
#include "Socket/krShownetSocket.h"
#include "Socket/krZYRNetTakeOverThread.h"
#include "Socket/krBaseSocket.h"
#include "Socket/krSocketEvents.h"

#include <wx/file.h>
#include <wx/msgdlg.h>
#include <wx/regex.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace mainFrameTest
{
namespace
{
// Compared whole with the single entry in ModalAnswers::Seen(), caption first and then the text. A
// change of wording or line break in the window's message has to be made here as well.
const wxString kZyrnetMessage =
    "Message: Error initializing ZYR-Net socket.\nThere might be another Korvid application "
    "running.\nAnother solution might be to switch of your Firewall and restart your computer.";

// The complete list a successful start-up reports, compared as a whole, so a missing, extra or
// swapped step fails. The step callback of the start-up test picks its checks by these same
// strings, so a renamed step has to be changed in both places. If the ZYR-Net port is taken, the
// list ends at step 30 and no 31.x step is reported.
const std::vector<wxString> kStartUpSteps = {
    "1 frame",
    "2 members",
    "3 sleep blocker",
    "4 font",
    "5 globals",
    "6 vendor and icon",
    "7 update list",
    "8 sockets",
    "9 preferences store",
    "10 title",
    "11 undo controller",
    "12 menu bar",
    "13 pool and type lists",
    "14 property grid",
    "15 pane manager",
    "16 log",
    "17 preferences dialog",
    "18 fixture library",
    "19 control panel",
    "20 tool bar",
    "21 chat panel",
    "22 resource tree",
    "23 network settings",
    "24 colours",
    "25 pane look",
    "26 geometry",
    "27 web server and PosiStageNet",
    "28 default layout",
    "29 last show",
    "30 ZYR-Net socket",
    "31.1 Art-Net socket",
    "31.2 ShowNet socket",
    "31.3 companion-link socket",
    "31.4 threads",
    "31.5 file sharing",
    "31.6 sACN detection",
    "31.7 main timer",
    "31.8 ZYR-Net input",
    "31.9 thread list released",
};

// A show object that records the elapsed times its timer work is given.
class TickProbe : public gxObjectWithProperties
{
public:
    // The vector is held by reference and belongs to the test, so it has to outlive the last tick
    // this object is given.
    explicit TickProbe(std::vector<int>& seen) : m_seen(seen) {}
    void HandleTimer(int elapsedMs) override { m_seen.push_back(elapsedMs); }

private:
    std::vector<int>& m_seen;
};

// A plan object of a kind that has no row of its own.
class OtherPlanObject : public gxCanvasObjectWithProperties
{
public:
    // m_position is inherited, and this kind sets it up in its own constructor. It is neither a
    // network item nor a universe, which makes it the "any other kind" for SetObjectPosition().
    OtherPlanObject() { m_position.Init(this, "Position", false, 0); }
};

// Devices sending ArtDmx for 40 universes and ZYR-Net polls as fast as they can, until
// stopped.
class FloodingDevices
{
public:
    // Sending starts during construction. The thread is the last member, so both atomics are
    // initialised before Run() can read them.
    FloodingDevices() : m_thread([this] { Run(); }) {}
    // A std::thread destroyed while still joinable ends the program, so the thread is joined here
    // too when a failed assertion leaves the test before it calls Stop().
    ~FloodingDevices() { Stop(); }
    // The thread's lambda holds this object's address, so a copy could not take over the running
    // thread.
    FloodingDevices(const FloodingDevices&) = delete;
    FloodingDevices& operator=(const FloodingDevices&) = delete;

    // Returns how many rounds were sent.
    int Stop()
    {
        // Has to come before the join, because Run() leaves its loop only when it sees this flag
        // cleared.
        m_sending = false;
        // Makes a second call harmless: after an explicit Stop() the destructor calls it again,
        // finds nothing to join and the count is unchanged.
        if (m_thread.joinable())
            m_thread.join();
        return m_sent;
    }

private:
    void Run()
    {
        // Created on the sending thread and used by that thread alone, so it needs no lock.
        UdpSender device;
        while (m_sending)
        {
            // The remainder gives universes 0 to 39 in turn; round 40 starts again at universe 0.
            device.Send(ArtDmx(static_cast<uint16_t>(m_sent % 40), {1, 2, 3}), kArtNetPort);
            device.Send({0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x10}, kZyrnetWirePort);
            // Counts rounds whatever Send() returned, so the number shows that the loop ran, not
            // how many datagrams arrived.
            ++m_sent;
        }
    }

    // Written by the test's thread and read by the sending thread, hence atomic.
    std::atomic<bool> m_sending{true};
    std::atomic<int> m_sent{0};
    // Keep this member last: it starts running in the constructor and uses the two members above.
    std::thread m_thread;
};

bool PaneIsDocked(wxAuiManager& panes, const wxString& name, wxWindow* window)
{
    // An unknown name yields wxWidgets' null pane rather than an error. Its IsOk() is false, so
    // the next line stops there and returns false.
    const wxAuiPaneInfo& pane = panes.GetPane(name);
    return pane.IsOk() && pane.window == window && pane.IsDocked() && pane.IsShown();
}

// ---- Start-up -------------------------------------------------------------------------------

TEST_F(MainFrameTest, StartUpRunsItsStepsInOrderAndEndsWithTheNetworkOn)
{
    // What each step must have found done before it.
    // The window is g_MainFrame from step 5 on.
    onStep = [](const wxString& step) {
        // Adds the step's name to a failure message, as the same callback runs for each step.
        SCOPED_TRACE(step.utf8_string());
        if (step == "8 sockets")
        {
            // A negative value means that no yes-to-all period is running; the countdown test
            // below shows that ticks leave such a value alone.
            EXPECT_EQ(g_YesToAllActive, -1);
            // The pool is not made until step 13.
            EXPECT_EQ(g_Pool, nullptr);
            EXPECT_TRUE(g_MainFrame->IsZyrnetInputBlocked());
        }
        if (step == "16 log")
        {
            // A step is reported once its work is done: g_Log already exists at "16 log", while
            // the preferences dialog of step 17 does not.
            EXPECT_NE(g_Pool, nullptr);
            EXPECT_NE(g_UniverseList, nullptr);
            EXPECT_NE(g_NetworkItemList, nullptr);
            EXPECT_NE(g_PropertyGrid, nullptr);
            EXPECT_NE(g_Log, nullptr);
            EXPECT_EQ(g_MainFrame->GetSettingsDialog(), nullptr);
        }
        if (step == "30 ZYR-Net socket")
        {
            // From here to the end of this block the window is complete but nothing runs yet: no
            // universe clock, no worker thread, no timer. A taken ZYR-Net port leaves the program
            // in this state.
            EXPECT_NE(g_MainFrame->GetSettingsDialog(), nullptr);
            EXPECT_FALSE(g_MainFrame->GetSettingsDialog()->IsShown());
            EXPECT_EQ(g_UniverseTimer, nullptr);
            EXPECT_EQ(g_MainFrame->GetArtNetReceiveThread(), nullptr);
            EXPECT_EQ(g_MainFrame->GetAcnReceiveThread(), nullptr);
            EXPECT_EQ(g_MainFrame->GetTakeOverThread(), nullptr);
            EXPECT_FALSE(g_MainFrame->GetMainTimer().IsRunning());
        }
        if (step == "31.4 threads")
        {
            EXPECT_NE(g_UniverseTimer, nullptr);
            // A failed ASSERT here returns from the callback, not from the test. It keeps the next
            // line from calling through a null pointer.
            ASSERT_NE(g_MainFrame->GetArtNetReceiveThread(), nullptr);
            EXPECT_TRUE(g_MainFrame->GetArtNetReceiveThread()->IsStarted());
            ASSERT_NE(g_MainFrame->GetAcnReceiveThread(), nullptr);
            EXPECT_TRUE(g_MainFrame->GetAcnReceiveThread()->IsStarted());
            ASSERT_NE(g_MainFrame->GetShownetReceiveThread(), nullptr);
            EXPECT_TRUE(g_MainFrame->GetShownetReceiveThread()->IsStarted());
            ASSERT_NE(g_MainFrame->GetTakeOverThread(), nullptr);
            EXPECT_TRUE(g_MainFrame->GetTakeOverThread()->IsStarted());
            EXPECT_FALSE(g_MainFrame->GetTakeOverThread()->GetPaused());
            EXPECT_FALSE(g_MainFrame->GetMainTimer().IsRunning());
            // The workers are already running, but ZYR-Net input stays blocked until step 31.8,
            // after the main timer has started.
            EXPECT_TRUE(g_MainFrame->IsZyrnetInputBlocked());
        }
        if (step == "31.7 main timer")
        {
            EXPECT_TRUE(g_MainFrame->GetMainTimer().IsRunning());
            EXPECT_TRUE(g_MainFrame->IsZyrnetInputBlocked());
        }
        if (step == "31.8 ZYR-Net input")
        {
            EXPECT_FALSE(g_MainFrame->IsZyrnetInputBlocked());
        }
    };
    // The steps are reported from inside this call, so the callback has to be set before it.
    Start();
    onStep = nullptr;

    EXPECT_EQ(steps, kStartUpSteps);
    // A normal start-up opens no message box.
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
    EXPECT_EQ(frame->GetTitle(), "Korvid v4 by ZYR lighting");
    // Start() leaves the window hidden; a test that needs it on screen calls Show() itself.
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(frame->GetMinSize(), wxSize(800, 350));
    EXPECT_EQ(frame->GetSize(), wxSize(1200, 700));
    EXPECT_EQ(frame->GetIcon().IsOk(), true);
    EXPECT_TRUE(PaneIsDocked(frame->GetPaneManager(), "PropertyGrid", g_PropertyGrid));
    EXPECT_TRUE(PaneIsDocked(frame->GetPaneManager(), "Log", g_Log));
    EXPECT_EQ(g_Log->GetId(), 6058);
    EXPECT_EQ(g_PropertyGrid->GetName(), "PropertyGrid");
    EXPECT_EQ(g_PropertyGrid->GetUndoController(), g_UndoController);

    EXPECT_TRUE(frame->GetMainTimer().IsRunning());
    EXPECT_EQ(frame->GetMainTimer().GetInterval(), 50);
    EXPECT_EQ(frame->GetMainTimer().GetId(), 6056);
    EXPECT_FALSE(g_UniverseTimer->IsPaused());
    EXPECT_FALSE(g_ApplicationPaused);
    // Both ports are held: nobody else can bind them alone.
    EXPECT_FALSE(BoundUdpSocket(kZyrnetWirePort, true).IsBound());
    EXPECT_FALSE(BoundUdpSocket(kArtNetPort, false).IsBound());
    EXPECT_EQ(frame->GetZyrnetSocket()->GetLocalPort(), krMainFrame::kZyrnetPort);
    ASSERT_NE(frame->GetAcnSocket(), nullptr);
    EXPECT_TRUE(frame->GetAcnSocket()->IsOk());
    EXPECT_EQ(frame->GetAcnSocket()->GetOwner(), frame);
    EXPECT_EQ(frame->GetAcnSocket()->GetEventId(), 6002);
}

TEST_F(MainFrameTest, StartUpReadsTheLastShowAndTheFileHistoryFromTheStore)
{
    // A history entry stays only while its file exists.
    krTest::TempDir shows;
    // The file is created in a temporary directory, so the entry survives the check for existing
    // files.
    const wxString old = shows.File("Old.krl");
    wxFile().Create(old);
    {
        // The block destroys this store and history before Start() reads the settings, so the
        // values checked below come from what was stored, not from these objects.
        krSettingsStore store;
        // This file is not created. Start-up just remembers the path: GetLastShow() returns it,
        // while the current show path stays empty.
        store.WriteLastShow("/shows/Tour.krl");
        wxFileHistory history;
        history.AddFileToHistory(old);
        store.SaveFileHistory(history);
    }
    Start();
    EXPECT_EQ(frame->GetLastShow(), "/shows/Tour.krl");
    EXPECT_TRUE(frame->GetCurrentShowPath().empty());
    ASSERT_EQ(frame->GetFileHistory().GetCount(), 1u);
    EXPECT_EQ(frame->GetFileHistory().GetHistoryFile(0), old);
    EXPECT_EQ(frame->GetFileHistory().GetBaseId(), 6027);
}

// Records the order in which the worker threads are entered while it is installed.
class StartOrderRegistry : public krThreadRegistry
{
public:
    // Construct it before the window starts, or the threads are entered somewhere else and the
    // list stays empty.
    StartOrderRegistry() { Install(this); }
    ~StartOrderRegistry() { Uninstall(this); }
    StartOrderRegistry(const StartOrderRegistry&) = delete;
    StartOrderRegistry& operator=(const StartOrderRegistry&) = delete;

    bool RegisterThread(wxThread* thread) override
    {
        // Recorded before the thread runs, so the list gives the order of entry whatever the
        // scheduler does afterwards.
        entered.push_back(thread);
        // The registry is what starts the thread, so Run() has to be called here; a result other
        // than wxTHREAD_NO_ERROR is passed on as false.
        return thread->Run() == wxTHREAD_NO_ERROR;
    }
    // Entries stay after a thread has ended, so places do not shift. The stored pointers are
    // compared and not followed.
    void UnregisterThread(wxThread* /*thread*/) override {}

    size_t PlaceOf(wxThread* thread) const
    {
        // A thread that was never entered, or a null pointer, gives entered.size(), one past the
        // last valid place.
        return static_cast<size_t>(std::find(entered.begin(), entered.end(), thread) -
                                   entered.begin());
    }

    // Written by the user-interface thread only.
    std::vector<wxThread*> entered;
};

TEST_F(MainFrameTest, TheSacnReceiveThreadStartsAfterTheArtNetOneAndBeforeTheShownetOne)
{
    StartOrderRegistry registry;
    StartWithoutTimer();
    const size_t artNet = registry.PlaceOf(frame->GetArtNetReceiveThread());
    const size_t acn = registry.PlaceOf(frame->GetAcnReceiveThread());
    const size_t shownet = registry.PlaceOf(frame->GetShownetReceiveThread());
    EXPECT_LT(artNet, acn);
    EXPECT_LT(acn, shownet);
    // Proves that the threads were found at all. With three entries the places could be 0, 1 and
    // 2, below the size 3; a missing ShowNet thread would give 3 and fail here.
    EXPECT_LT(shownet, registry.entered.size());
}

// Another program holding the ShowNet port costs only ShowNet receive.
TEST_F(MainFrameTest, ShownetPortTakenIsToldAndStartUpGoesOn)
{
    // Has to be bound before Start() and kept for the whole test, so that the window finds the
    // port occupied.
    BoundUdpSocket other(krShownetSocket::kPort, false);
    ASSERT_TRUE(other.IsBound());
    // Queued beforehand because the message box opens inside Start() and waits for its answer.
    krTest::ModalAnswers::Push(wxID_OK);
    Start();

    EXPECT_EQ(krTest::ModalAnswers::Seen(),
              std::vector<wxString>{"Message: Error initializing Shownet socket"});
    // The last step is still reached, so the sockets and threads after ShowNet were set up.
    EXPECT_EQ(steps.back(), "31.9 thread list released");
    EXPECT_EQ(frame->GetShownetReceiveThread(), nullptr);
    EXPECT_NE(frame->GetArtNetReceiveThread(), nullptr);
    EXPECT_TRUE(frame->GetMainTimer().IsRunning());
    // Pausing has to cope with the null ShowNet thread: it is skipped and reports no step, while
    // the rest is paused as usual.
    frame->PauseApplication(true);
    EXPECT_EQ(CountStep("pause: ShowNet receive thread"), 0u);
    frame->PauseApplication(false);
}

// A second running copy cannot have the ZYR-Net port.
TEST_F(MainFrameTest, ZyrnetPortTakenStartsNoThreadNoTimerAndLeavesTheWindowUsable)
{
    BoundUdpSocket other(kZyrnetWirePort, false);
    ASSERT_TRUE(other.IsBound());
    krTest::ModalAnswers::Push(wxID_OK);
    Start();

    EXPECT_EQ(krTest::ModalAnswers::Seen(), std::vector<wxString>{kZyrnetMessage});
    // Unlike a lost ShowNet port, this failure ends start-up at step 30, so the other sockets are
    // never opened.
    EXPECT_EQ(steps.back(), "30 ZYR-Net socket");
    EXPECT_TRUE(StepsStartingWith("31").empty());
    EXPECT_EQ(g_UniverseTimer, nullptr);
    EXPECT_EQ(frame->GetArtNetReceiveThread(), nullptr);
    EXPECT_EQ(frame->GetTakeOverThread(), nullptr);
    EXPECT_FALSE(frame->GetMainTimer().IsRunning());
    EXPECT_TRUE(frame->IsZyrnetInputBlocked());
    // No other socket was opened.
    EXPECT_TRUE(BoundUdpSocket(kArtNetPort, false).IsBound());

    // The window is there for editing.
    frame->Show();
    EXPECT_TRUE(PaneIsDocked(frame->GetPaneManager(), "PropertyGrid", g_PropertyGrid));
    // GetUniverse() makes the universe if the show lacks it, so this shows that editing works
    // without any network. FindUniverse(), used further down, just looks.
    auto* universe = krUniverse::GetUniverse(3, krUNIVERSE_SACN);
    ASSERT_NE(universe, nullptr);
    krTest::PumpEvents();
    EXPECT_EQ(g_UniverseList->GetPool()->size(), 1u);

    // Opening a show resumes the application, which starts the timer; threads never come.
    frame->PauseApplication(true);
    frame->PauseApplication(false);
    EXPECT_TRUE(frame->GetMainTimer().IsRunning());
    EXPECT_FALSE(frame->IsZyrnetInputBlocked());
    EXPECT_EQ(g_UniverseTimer, nullptr);
    // Twenty ticks of 50 ms make the 1000 ms of one one-second duty, so the timer work runs
    // although no worker thread exists.
    Ticks(20, 50);
    EXPECT_EQ(CountStep("one-second duty"), 1u);
}

TEST_F(MainFrameTest, TitleNamesTheShowAndTheRdmState)
{
    // An empty path gives the bare program name, while a path that ends in a slash gives "New
    // File". Only the last extension is dropped, so "Tour.v2.krl" becomes "Tour.v2". The RDM mark
    // follows the show's name.
    const struct
    {
        const char* path;
        bool rdm;
        const char* title;
    } cases[] = {
        {"", false, "Korvid v4 by ZYR lighting"},
        {"/shows/Show.krl", false, "Korvid v4 by ZYR lighting - Show"},
        {"Show.krl", false, "Korvid v4 by ZYR lighting - Show"},
        {"/shows/Tour.v2.krl", false, "Korvid v4 by ZYR lighting - Tour.v2"},
        {"/shows/", false, "Korvid v4 by ZYR lighting - New File"},
        {"", true, "Korvid v4 by ZYR lighting [RDM Enabled]"},
        {"/shows/Show.krl", true, "Korvid v4 by ZYR lighting - Show [RDM Enabled]"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(krMainFrame::MakeFrameTitle(c.path, c.rdm), c.title);
    }
}

// ---- Timer ----------------------------------------------------------------------------------

TEST_F(MainFrameTest, TimerDutiesFollowTheElapsedTimeTheyAreGiven)
{
    // Without the real timer, the only elapsed times counted are those passed to Ticks(), which
    // makes the sums below exact.
    StartWithoutTimer();
    std::vector<int> seen;
    g_Pool->PushBack(new TickProbe(seen), false, false);

    steps.clear();
    // 19 x 50 = 950 ms, just short of a second; the next tick brings it to 1000 and triggers the
    // duty.
    Ticks(19, 50);
    EXPECT_EQ(CountStep("one-second duty"), 0u);
    Ticks(1, 50);
    EXPECT_EQ(CountStep("one-second duty"), 1u);
    // Show objects get their timer work on each tick with that tick's own time, not once a second:
    // 20 entries of 50.
    EXPECT_EQ(seen, std::vector<int>(20, 50));

    // A tick delayed by 3 s runs the one-second duty once; the five-second sum keeps it.
    steps.clear();
    seen.clear();
    // The duty is not repeated for the seconds that were missed. The five-second sum takes the
    // whole delay: 1000 + 3000 = 4000, still below 5000.
    Ticks(1, 3000);
    EXPECT_EQ(CountStep("one-second duty"), 1u);
    EXPECT_EQ(CountStep("five-second duty"), 0u);
    EXPECT_EQ(frame->GetTick().GetFiveSecondSum(), 4000);
    EXPECT_EQ(seen, std::vector<int>{3000});

    steps.clear();
    // Brings the five-second sum to 4000 + 1000 = 5000, so both duties fall into this one tick,
    // the one-second duty first.
    Ticks(1, 1000);
    const std::vector<wxString> expected = {"one-second duty",
                                            "1s polls",
                                            "1s program tool",
                                            "1s RDM activity",
                                            "1s dialogs",
                                            "1s tool bar",
                                            "1s network settings",
                                            "five-second duty",
                                            "5s VLAN list",
                                            "5s universe list",
                                            "5s node port status",
                                            "5s RDM matches",
                                            "5s QR match controller"};
    EXPECT_EQ(steps, expected);
}

TEST_F(MainFrameTest, TheFirstTickIsMarkedAndTheYesToAllPeriodCountsDown)
{
    StartWithoutTimer();
    EXPECT_TRUE(frame->IsFirstTickPending());
    // One tick of 50 ms takes 30 to -20. The period is then over, so the second tick leaves -20
    // and does not go on to -70.
    g_YesToAllActive = 30;
    frame->HandleTick(50);
    EXPECT_FALSE(frame->IsFirstTickPending());
    EXPECT_EQ(g_YesToAllActive, -20);
    frame->HandleTick(50);
    EXPECT_EQ(g_YesToAllActive, -20);
}

TEST_F(MainFrameTest, RealTicksMeasureTheirTimeAndRunTheDuties)
{
    // Here the window's own timer runs, so the test waits for a result and does not count ticks.
    Start();
    // The timer's own ticks, whatever their spacing, add up to a second of duties.
    EXPECT_TRUE(PumpUntil([this] { return CountStep("one-second duty") > 0; }));
}

TEST_F(MainFrameTest, RdmTrafficIsShownForTwoSecondsAfterItWasLastSeen)
{
    StartWithoutTimer();
    Ticks(20, 50);
    EXPECT_FALSE(frame->IsRdmActivityShown());

    // The flag waits for the next one-second duty, which clears it, shows the activity and sets
    // the countdown to 2000 ms.
    g_ResetRDMTimer = true;
    Ticks(20, 50);
    EXPECT_TRUE(frame->IsRdmActivityShown());
    EXPECT_FALSE(g_ResetRDMTimer);
    EXPECT_EQ(frame->GetRdmActivityCountdown(), 2000);
    // One second later the activity still shows; the second after that ends it, as no new traffic
    // has set the flag.
    Ticks(20, 50);
    EXPECT_TRUE(frame->IsRdmActivityShown());
    Ticks(20, 50);
    EXPECT_FALSE(frame->IsRdmActivityShown());
}

TEST_F(MainFrameTest, DismissedModelessDialogsAreCollectedOnePerSecond)
{
    StartWithoutTimer();
    auto* first = new gxMessageDialog(frame, 7001, "First", "first", wxOK, nullptr);
    auto* second = new gxMessageDialog(frame, 7002, "Second", "second", wxOK, nullptr);
    frame->GetDialogHandler().AddDialog(first, false);
    frame->GetDialogHandler().AddDialog(second, false);

    // Twenty ticks reach one one-second duty, which removes one dialog, the one added first. The
    // second has to wait for the next duty. Don't use the pointer "first" after this line.
    Ticks(20, 50);
    EXPECT_EQ(frame->GetDialogHandler().GetDlgById(7001), nullptr);
    EXPECT_EQ(frame->GetDialogHandler().GetDlgById(7002), second);
    Ticks(20, 50);
    EXPECT_EQ(frame->GetDialogHandler().GetDlgById(7002), nullptr);
}

TEST_F(MainFrameTest, SwitchingRdmOnAsksForTheDeviceListAndShowsInTheTitle)
{
    StartWithoutTimer();
    // The call toggles RDM, and the argument does not name the new state: the same call with true
    // switches RDM off further down, and a call with false switches it on. The argument decides
    // whether the question is asked when RDM goes on.
    frame->GlobalRDMEnable(true);
    EXPECT_TRUE(g_GlobalRDMEnabled);
    // A weak reference turns null when the dialog is destroyed, which the check after the answer
    // relies on.
    wxWeakRef<wxDialog> question = frame->GetDialogHandler().GetDlgById(6101);
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->IsShown());
    EXPECT_EQ(question->GetTitle(), "Hmmm..");
    // The title follows at the next one-second duty.
    EXPECT_EQ(frame->GetTitle(), "Korvid v4 by ZYR lighting");
    Ticks(20, 50);
    EXPECT_EQ(frame->GetTitle(), "Korvid v4 by ZYR lighting [RDM Enabled]");

    // The answer is collected and the question destroyed.
    question->SetReturnCode(wxYES);
    question->Hide();
    Ticks(20, 50);
    // The dialog is removed by the tick but destroyed through pending events, so the weak
    // reference is checked after the pump.
    krTest::PumpEvents();
    EXPECT_FALSE(question);

    // Switching off asks nothing; switching on from a node's context asks nothing either.
    frame->GlobalRDMEnable(true);
    EXPECT_FALSE(g_GlobalRDMEnabled);
    Ticks(20, 50);
    EXPECT_EQ(frame->GetTitle(), "Korvid v4 by ZYR lighting");
    frame->GlobalRDMEnable(false);
    EXPECT_TRUE(g_GlobalRDMEnabled);
    EXPECT_EQ(frame->GetDialogHandler().GetDlgById(6101), nullptr);
}

// ---- Pause and the workers' events ----------------------------------------------------------

TEST_F(MainFrameTest, PauseAndResumeSetAndClearEveryPausedFlagInOrder)
{
    Start();
    g_PSNViewerEnable = true;
    krArtNetReceiveThread* artNet = frame->GetArtNetReceiveThread();
    ASSERT_NE(artNet, nullptr);
    krACNReceiveThread* acn = frame->GetAcnReceiveThread();
    ASSERT_NE(acn, nullptr);
    krShownetReceiveThread* shownet = frame->GetShownetReceiveThread();
    ASSERT_NE(shownet, nullptr);
    krZYRNetTakeOverThread* takeOver = frame->GetTakeOverThread();
    ASSERT_NE(takeOver, nullptr);

    // Drops the start-up steps, so that the comparison covers the pause alone.
    steps.clear();
    frame->PauseApplication(true);
    // The application is marked as paused before the first worker is, and ZYR-Net input is blocked
    // last.
    EXPECT_EQ(steps, (std::vector<wxString>{
                         "pause: application", "pause: main timer", "pause: Art-Net receive thread",
                         "pause: sACN receive thread", "pause: ShowNet receive thread",
                         "pause: take-over worker", "pause: MA-Net2 receive thread",
                         "pause: MA-Net3 receive thread", "pause: PosiStageNet",
                         "pause: universe clock", "pause: ZYR-Net input"}));
    EXPECT_TRUE(g_ApplicationPaused);
    EXPECT_FALSE(frame->GetMainTimer().IsRunning());
    EXPECT_TRUE(artNet->GetPaused());
    EXPECT_TRUE(acn->GetPaused());
    EXPECT_TRUE(shownet->GetPaused());
    EXPECT_TRUE(takeOver->GetPaused());
    EXPECT_TRUE(g_UniverseTimer->IsPaused());
    EXPECT_TRUE(frame->IsZyrnetInputBlocked());

    // Pauses are not counted: one resume undoes two.
    frame->PauseApplication(true);
    steps.clear();
    frame->PauseApplication(false);
    // The workers resume in the order in which they were paused. The main timer and the
    // application flag, first in the pause, come last, so no tick is started before the workers
    // are back.
    EXPECT_EQ(steps, (std::vector<wxString>{
                         "resume: Art-Net receive thread", "resume: sACN receive thread",
                         "resume: ShowNet receive thread", "resume: take-over worker",
                         "resume: MA-Net2 receive thread", "resume: MA-Net3 receive thread",
                         "resume: PosiStageNet", "resume: universe clock", "resume: ZYR-Net input",
                         "resume: main timer", "resume: application"}));
    EXPECT_FALSE(g_ApplicationPaused);
    EXPECT_TRUE(frame->GetMainTimer().IsRunning());
    EXPECT_EQ(frame->GetMainTimer().GetInterval(), 50);
    EXPECT_FALSE(artNet->GetPaused());
    EXPECT_FALSE(acn->GetPaused());
    EXPECT_FALSE(shownet->GetPaused());
    EXPECT_FALSE(takeOver->GetPaused());
    EXPECT_FALSE(g_UniverseTimer->IsPaused());
    EXPECT_FALSE(frame->IsZyrnetInputBlocked());
}

TEST_F(MainFrameTest, UniverseRequestsCreateNothingWhilePausedAndOnceAfterResume)
{
    StartWithoutTimer();
    frame->PauseApplication(true);
    frame->GetEventHandler()->AddPendingEvent(krRequestUniverseEvent(5, krUNIVERSE_ARTNET));
    krTest::PumpEvents();
    EXPECT_TRUE(g_Pool->GetPool()->empty());

    frame->PauseApplication(false);
    // Resuming has started the real timer. Left running, it could tick during the pump and make
    // the universes before the check that they are still held.
    frame->GetMainTimer().Stop();
    frame->GetEventHandler()->AddPendingEvent(krRequestUniverseEvent(5, krUNIVERSE_ARTNET));
    // A second request queued before the first was handled finds the universe.
    frame->GetEventHandler()->AddPendingEvent(krRequestUniverseEvent(5, krUNIVERSE_ARTNET));
    frame->GetEventHandler()->AddPendingEvent(krRequestUniverseEvent(7, krUNIVERSE_SACN));
    krTest::PumpEvents();
    EXPECT_TRUE(g_Pool->GetPool()->empty()) << "held until the next tick";
    // The events only note the requests; the tick makes the universes. Three requests give two
    // universes, as the repeated one for 5 finds the first.
    frame->HandleTick(50);

    ASSERT_EQ(g_Pool->GetPool()->size(), 2u);
    auto* artNet = krUniverse::FindUniverse(5, krUNIVERSE_ARTNET);
    ASSERT_NE(artNet, nullptr);
    EXPECT_EQ(artNet->GetName(), krUniverseHelper::ToString(krUNIVERSE_ARTNET, 5));
    EXPECT_EQ(artNet->GetPosition(), wxRealPoint(50, 50));
    auto* acn = krUniverse::FindUniverse(7, krUNIVERSE_SACN);
    ASSERT_NE(acn, nullptr);
    EXPECT_EQ(acn->GetName(), "7 sACN");
    // The second universe made goes one place, 50 units, to the right of the first.
    EXPECT_EQ(acn->GetPosition(), wxRealPoint(100, 50));
    EXPECT_EQ(g_UniverseList->GetPool()->size(), 2u);
}

TEST_F(MainFrameTest, ArtDmxFromTheNetworkCreatesItsUniverseAndFillsIt)
{
    StartWithoutTimer();
    UdpSender device;
    ASSERT_TRUE(device.Send(ArtDmx(0x23, {10, 20, 30}), kArtNetPort));
    // No timer runs, so the test itself has the requested universes made on each turn until the
    // receive thread's request has come through.
    ASSERT_TRUE(PumpUntil([&] {
        frame->MakeRequestedUniverses();
        return krUniverse::FindUniverse(0x23, krUNIVERSE_ARTNET);
    }));
    krUniverse* universe = krUniverse::FindUniverse(0x23, krUNIVERSE_ARTNET);
    EXPECT_TRUE(PumpUntil([&] {
        // Sent again on each turn, since the first frame served to request the universe. Level 77
        // differs from the 10 sent before, so it can only come from a frame that reached the
        // finished universe.
        device.Send(ArtDmx(0x23, {77, 20, 30}), kArtNetPort);
        return universe->GetReceivedValue(1) == 77;
    }));
}

// A deleted ShowNet or sACN universe leaves its thread's table: its next frame asks for it
// again instead of landing in the freed universe.
TEST_F(MainFrameTest, ShownetAndSacnFromTheNetworkCreateTheirUniverseAgainAfterItsDeletion)
{
    StartWithoutTimer();
    UdpSender device;
    const struct
    {
        const char* kind;
        int type;
        uint16_t port;
        std::function<std::vector<uint8_t>(uint8_t)> packet;
    } kinds[] = {
        {"ShowNet", krUNIVERSE_SHOWNET, krShownetSocket::kPort,
         [](uint8_t level) {
             // Slot 4 x 512 + 1 = 2049 is the first slot of the fifth block of 512, which is why
             // the test looks for universe 5.
             return krTest::ShownetPacket(4 * 512 + 1, 1, {0x81, level});
         }},
        {"sACN", krUNIVERSE_SACN, krAcnSocket::kPort,
         [](uint8_t level) { return krTest::AcnPacket(5, {level}); }},
    };
    for (const auto& kind : kinds)
    {
        const auto send = [&](uint8_t level) { return device.Send(kind.packet(level), kind.port); };
        const auto found = [&] {
            frame->MakeRequestedUniverses();
            return krUniverse::FindUniverse(5, kind.type);
        };
        // The first round creates the universe and deletes it; the second shows that the next
        // frame makes a new one.
        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE(testing::Message() << kind.kind << " round " << round);
            ASSERT_TRUE(send(1));
            ASSERT_TRUE(PumpUntil(found));
            // Fetched anew in each round, because the universe of the round before has been
            // deleted.
            krUniverse* universe = found();
            // The universe was requested with level 1, so reading 77 shows that later frames land
            // in the new object.
            EXPECT_TRUE(PumpUntil([&] { return send(77) && universe->GetReceivedValue(1) == 77; }));
            // "universe" must not be used after this line; the pump below finishes the removal
            // before the next frame is sent.
            g_Pool->Remove(universe, true, false, true);
            krTest::PumpEvents();
        }
    }
}

// The window's universes join and leave their sACN groups on the host's interfaces.
TEST_F(MainFrameTest, SacnUniversesJoinTheirGroupWhileTheShowHoldsThem)
{
    krTest::PrivateNetworkScope network;
    ASSERT_TRUE(network.Result());
    // The bridge has its address and is up before the window starts, so the group can be joined on
    // it.
    ASSERT_TRUE(krTest::RunIp("link add acnwin type bridge"));
    ASSERT_TRUE(krTest::RunIp("addr add 10.96.0.1/24 dev acnwin"));
    ASSERT_TRUE(krTest::RunIp("link set acnwin up"));
    StartWithoutTimer();
    const unsigned int group = krAcnSocket::GroupOf(7);
    krUniverse* universe = krUniverse::GetUniverse(7, krUNIVERSE_SACN);
    ASSERT_NE(universe, nullptr);
    // Creating the universe is enough to join its group; no frame has to arrive first.
    EXPECT_EQ(krTest::MembershipsOf(group), 1);
    g_Pool->Remove(universe, true, false, true);
    krTest::PumpEvents();
    // Removing the universe from the show gives the membership back once the pending events have
    // run.
    EXPECT_EQ(krTest::MembershipsOf(group), 0);
}

TEST_F(MainFrameTest, PollRepliesDiscoverDevicesUnlessPausedOrTooShort)
{
    StartWithoutTimer();
    const std::vector<uint8_t> reply = krTest::PollReplyBytes(krTest::OtherMakersNode());
    const unsigned int sender = 0x0A000105;

    // A reply that is handled while the application is paused adds no device.
    frame->PauseApplication(true);
    frame->GetEventHandler()->AddPendingEvent(
        krArtPollReplyEvent(reply.data(), reply.size(), sender));
    krTest::PumpEvents();
    frame->PauseApplication(false);
    // Resuming started the timer; it is stopped again so that no real tick interferes with the
    // checks.
    frame->GetMainTimer().Stop();
    // The same bytes with a stated length of 200, which is too short for a poll reply and is
    // ignored.
    frame->GetEventHandler()->AddPendingEvent(krArtPollReplyEvent(reply.data(), 200, sender));
    krTest::PumpEvents();
    EXPECT_TRUE(g_Pool->GetPool()->empty());

    frame->GetEventHandler()->AddPendingEvent(
        krArtPollReplyEvent(reply.data(), reply.size(), sender));
    krTest::PumpEvents();
    ASSERT_EQ(g_Pool->GetPool()->size(), 1u);
    auto* item = dynamic_cast<krNetworkItem*>(g_Pool->GetPool()->front());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetIPAddress(), sender);
    // The first place of the network items' row; universes have their own row starting at (50,
    // 50).
    EXPECT_EQ(item->GetPosition(), wxRealPoint(50, -250));
}

TEST_F(MainFrameTest, NewObjectsArePlacedInRowsOfTenByKind)
{
    StartWithoutTimer();
    std::vector<wxRealPoint> items;
    for (int i = 0; i < 11; ++i)
    {
        // Each item is gone at the end of its turn, yet the next one still moves on, so places are
        // counted by calls and not by what the pool holds.
        krNetworkItem item;
        frame->SetObjectPosition(&item);
        items.push_back(item.GetPosition());
    }
    EXPECT_EQ(items.front(), wxRealPoint(50, -250));
    EXPECT_EQ(items[9], wxRealPoint(500, -250));
    // Places are 50 apart: the first is at x = 50 and the tenth at x = 500. The eleventh starts a
    // new row at x = 50, with y going from -250 to -200.
    EXPECT_EQ(items[10], wxRealPoint(50, -200));

    krUniverse universe;
    frame->SetObjectPosition(&universe);
    EXPECT_EQ(universe.GetPosition(), wxRealPoint(50, 50));

    // Any other kind sits at the origin and counts in no row.
    OtherPlanObject other;
    // Moved away from the origin first, so that (0, 0) below shows that the call placed it.
    other.SetPosition(30, 30, false);
    frame->SetObjectPosition(&other);
    EXPECT_EQ(other.GetPosition(), wxRealPoint(0, 0));
    krNetworkItem next;
    frame->SetObjectPosition(&next);
    // The twelfth network item takes the second place of the second row, so neither the universe
    // nor the other object used up a place in this count.
    EXPECT_EQ(next.GetPosition(), wxRealPoint(100, -200));
}

// ---- Shut-down ------------------------------------------------------------------------------

TEST_F(MainFrameTest, ClosingAnEmptyShowAsksNothingStoresTheLastShowAndStopsTheWorkers)
{
    Start();
    // With false the window may refuse to close; a true result means that it did not.
    EXPECT_TRUE(frame->Close(false));
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
    EXPECT_EQ(g_UniverseTimer, nullptr);
    EXPECT_EQ(frame->GetArtNetReceiveThread(), nullptr);
    EXPECT_EQ(frame->GetAcnReceiveThread(), nullptr);
    EXPECT_EQ(frame->GetShownetReceiveThread(), nullptr);
    EXPECT_EQ(frame->GetTakeOverThread(), nullptr);
    EXPECT_EQ(StepsStartingWith("close").back(), "close 13: pane manager released");
    // The frame still exists here and can be asked. It is destroyed during the pump on the next
    // line, and the global pointers are null after that.
    EXPECT_FALSE(frame->GetPaneManager().GetManagedWindow());
    krTest::PumpEvents();
    EXPECT_FALSE(frame);
    EXPECT_EQ(g_MainFrame, nullptr);
    EXPECT_EQ(g_Pool, nullptr);
    EXPECT_EQ(g_PropertyGrid, nullptr);

    krSettingsStore store;
    // Tells a stored empty path from a key that was never written; a cancelled close leaves the
    // key absent.
    EXPECT_TRUE(store.HasKey("LastShow"));
    EXPECT_EQ(store.ReadLastShow(), "");
}

TEST_F(MainFrameTest, CancellingTheSaveQuestionKeepsTheProgramRunning)
{
    Start();
    // One object is enough to make closing ask whether to save.
    krUniverse::GetUniverse(1, krUNIVERSE_SACN);
    krTest::ModalAnswers::Push(wxID_CANCEL);
    EXPECT_FALSE(frame->Close(false));

    EXPECT_EQ(krTest::ModalAnswers::Seen(), std::vector<wxString>{"Exit: Save Changes?"});
    krTest::PumpEvents();
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->IsClosing());
    EXPECT_TRUE(frame->GetMainTimer().IsRunning());
    EXPECT_FALSE(g_ApplicationPaused);
    EXPECT_NE(g_UniverseTimer, nullptr);
    EXPECT_EQ(g_Pool->GetPool()->size(), 1u);
    // The close stopped before its fourth step, so nothing had been taken down and the program
    // goes on with its timer, clock and objects.
    EXPECT_TRUE(StepsStartingWith("close 4").empty());
    EXPECT_FALSE(krSettingsStore().HasKey("LastShow"));

    // Answering No now closes; the show's objects are deleted.
    krTest::ModalAnswers::Push(wxID_NO);
    EXPECT_TRUE(frame->Close(false));
    krTest::PumpEvents();
    EXPECT_FALSE(frame);
}

// Answering Yes used to close the program although nothing had been saved, losing the show.
TEST_F(MainFrameTest, AShowThatWasNotSavedKeepsTheProgramOpen)
{
    Start();
    // The chooser notes its calls in this script, which is read after the close, so the script has
    // to outlive the chooser's use. Left at its defaults, it acts as a cancelled file dialog.
    ScriptedShowFileChooser::Script cancelled;
    frame->SetShowFileChooser(std::make_unique<ScriptedShowFileChooser>(cancelled));
    krUniverse::GetUniverse(1, krUNIVERSE_SACN);
    // The show has no file yet, so Yes leads on to the file chooser. Cancelling there refuses the
    // close just as cancelling the question does.
    krTest::ModalAnswers::Push(wxID_YES);
    EXPECT_FALSE(frame->Close(false));
    krTest::PumpEvents();
    ASSERT_TRUE(frame);
    EXPECT_EQ(cancelled.asked.size(), 1u) << "Save file as, cancelled";
    EXPECT_EQ(g_Pool->GetPool()->size(), 1u);
    EXPECT_TRUE(frame->GetMainTimer().IsRunning());

    krTest::ModalAnswers::Push(wxID_NO);
    EXPECT_TRUE(frame->Close(false));
    krTest::PumpEvents();
    EXPECT_FALSE(frame);
}

TEST_F(MainFrameTest, ASecondCloseWhileTheQuestionIsOpenIsIgnored)
{
    Start();
    krUniverse::GetUniverse(1, krUNIVERSE_SACN);
    krTest::DialogScript<wxMessageDialog> answer([this](wxMessageDialog&) {
        // Runs while the first Close() is still waiting for its answer. The inner call is not
        // refused, but it opens no second question and starts no second shut-down, as the counts
        // below show.
        EXPECT_TRUE(frame->Close(false));
        return wxID_NO;
    });
    frame->Close(false);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(CountStep("close 13: pane manager released"), 1u);
    krTest::PumpEvents();
    EXPECT_FALSE(frame);
}

// Shut-down used to free the receive threads' sockets while the threads still read them.
TEST_F(MainFrameTest, ClosingWhileDatagramsFlowStopsTheThreadsBeforeTheirSockets)
{
    Start();
    FloodingDevices devices;
    // Five universes in the pool prove that frames are being received and handled before the close
    // begins.
    ASSERT_TRUE(PumpUntil([&] { return g_Pool->GetPool()->size() >= 5; }));

    krTest::ModalAnswers::Push(wxID_NO);
    EXPECT_TRUE(frame->Close(false));
    krTest::PumpEvents();
    EXPECT_FALSE(frame);
    // The devices are stopped only now, so datagrams kept coming through the whole shut-down.
    EXPECT_GT(devices.Stop(), 0);
}

TEST_F(MainFrameTest, DestroyingTheWindowWithoutClosingStopsTheWorkersToo)
{
    Start();
    krUniverse::GetUniverse(2, krUNIVERSE_ARTNET);
    // Skips Close() and with it the save question, although the show holds a universe. The
    // window's destruction has to stop the workers and release the sockets by itself.
    DestroyFrame();
    EXPECT_EQ(g_MainFrame, nullptr);
    EXPECT_EQ(g_UniverseTimer, nullptr);
    EXPECT_EQ(g_Pool, nullptr);
    // The ports are free again.
    EXPECT_TRUE(BoundUdpSocket(kZyrnetWirePort, false).IsBound());
    EXPECT_TRUE(BoundUdpSocket(kArtNetPort, false).IsBound());
}

TEST(MainFrameAbout, AboutBoxNamesTheProgramAndItsBuildDate)
{
    // A static call, so this test needs neither the fixture nor a window.
    const wxAboutDialogInfo info = krMainFrame::GetAboutInfo();
    EXPECT_EQ(info.GetName(), "Korvid v4");
    // The version is the build date in the form of the compiler's __DATE__: month, day, year. That
    // form pads a one-digit day with a blank, which is why the pattern allows a blank as the day's
    // first character.
    EXPECT_TRUE(wxRegEx("^[A-Z][a-z]{2} [ 123][0-9] [0-9]{4}$").Matches(info.GetVersion()))
        << info.GetVersion();
    EXPECT_TRUE(info.GetIcon().IsOk());
    EXPECT_FALSE(info.GetDescription().empty());
}
} // namespace
} // namespace mainFrameTest
