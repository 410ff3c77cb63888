// The sACN universe detection: the dialog, the scan driven by timer ticks and the multicast
// memberships it leaves in the kernel's table of a private network namespace.
#include "AcnMemberships.h"
#include "BaseDialogsTestSupport.h"
#include "PrivateNetwork.h"
#include "TestSupport.h"

#include "Dialogs/krsACNDetection.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseServices.h"
#include "Object/gxPool.h"
#include "Socket/krAcnSocket.h"
#include "ToolBar/krToolBar.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using krTest::AddShowUniverse;
using krTest::JoinedAcnUniverses;
using krTest::UniverseRange;

const std::string kInterface = "kracn0";
// One step of simulated time. No real time passes in the tests: a window of four seconds is 80
// calls of each HandleTimer.
constexpr int kTickMs = 50;

// Universes join and leave their groups on the test's socket, as in the program.
class AcnServices : public krUniverseServices
{
public:
    // Keeps a reference only, so the socket must outlive this object; the fixture declares the
    // socket first for that.
    explicit AcnServices(krAcnSocket& socket) : m_socket(socket) {}
    void JoinAcnUniverse(unsigned int universe) override { m_socket.AddUniverse(universe); }
    void LeaveAcnUniverse(unsigned int universe) override { m_socket.RemoveUniverse(universe); }
    void PlaceNewObject(gxCanvasObjectWithProperties*) override {}
    void SendUniverseInfo() override {}
    void ForgetReceiveLookup(int, krUniverse*) override {}
    void ControlUniverseUsingString(krUniverse*, const wxString&) override {}

private:
    krAcnSocket& m_socket;
};

class AcnDetectionTest : public testing::Test
{
protected:
    // The order matters: the interface exists before the socket, the socket before the services
    // that refer to it, and the globals are set before a test adds a universe. A failed ASSERT
    // leaves at once, with the later pointers still null.
    void SetUp() override
    {
        ASSERT_TRUE(network.Result());
        ASSERT_TRUE(krTest::AddAcnInterface(kInterface, "10.97.0.1/24"));
        socket = std::make_unique<krAcnSocket>(nullptr, krAcnSocket::kEventId);
        services = std::make_unique<AcnServices>(*socket);
        g_Pool = &pool;
        g_UniverseList = &universes;
        g_UniverseServices = services.get();
        frame =
            new wxFrame(nullptr, wxID_ANY, "Detection test", wxDefaultPosition, wxSize(400, 300));
        // The frame would size a single child to its client area; the host leaves the bar be.
        auto* host = new wxPanel(frame);
        toolBar = new krToolBar(host, wxID_ANY);
        // Kept so that tests can read rotating and angle, which show whether a scan is running.
        tool = toolBar->AddBitmapTool(krsACNDetection::ID_DETECTION_TOOL, "Detect sACN Universes",
                                      "radar-line.svg", true, *wxGREEN, *wxGREEN, 1);
        toolBar->SetSize(100, 120);
        toolBar->BuildToolBar();
        frame->Show();
        // The dialog gets the bare socket pointer and does not own it: the fixture's unique_ptr
        // does, and it is released after TearDown has destroyed the frame.
        detection = new krsACNDetection(frame, socket.get(), toolBar);
    }

    void TearDown() override
    {
        // TearDown runs even when an ASSERT in SetUp failed, and then the frame may never have
        // been made.
        if (frame)
            frame->Destroy();
        // Carries out the deletion that Destroy only queued, so the windows are gone before the
        // universes and the globals.
        krTest::PumpEvents();
        // Emptied while the services are still set, so that a universe being removed can still
        // reach the socket to leave its group.
        pool.RemoveAll(false, true, false);
        g_UniverseServices = nullptr;
        g_UniverseList = nullptr;
        g_Pool = nullptr;
    }

    // Main timer ticks of 50 ms, the tool bar's and the detection's, for that long.
    void Run(int milliseconds)
    {
        // Rounds up to whole ticks: 120 ms would give three ticks, 150 ms.
        for (int elapsed = 0; elapsed < milliseconds; elapsed += kTickMs)
        {
            // The tool bar ticks before the detection. A rotation the detection starts therefore
            // first turns the tool one tick later, and the angle is still 0 when Run(kTickMs)
            // returns from the tick that started it.
            toolBar->HandleTimer(kTickMs);
            detection->HandleTimer(kTickMs);
        }
    }

    // A control changed by the user, with the event the control sends.
    static void Spin(wxSpinCtrl* control, int value)
    {
        // SetValue sends no event by itself, so the event is built by hand. ProcessEvent handles
        // it before returning, and the duration text can be read straight after.
        control->SetValue(value);
        wxSpinEvent changed(wxEVT_SPINCTRL, control->GetId());
        changed.SetEventObject(control);
        changed.SetPosition(value);
        control->GetEventHandler()->ProcessEvent(changed);
    }

    // Sends the event even if the value stays the same. Call it after ShowWithRange, because each
    // StartDetection builds the box anew and unchecked.
    void Check(bool on)
    {
        wxCheckBox* box = detection->GetExistingBox();
        box->SetValue(on);
        wxCommandEvent clicked(wxEVT_CHECKBOX, box->GetId());
        clicked.SetEventObject(box);
        clicked.SetInt(on);
        box->GetEventHandler()->ProcessEvent(clicked);
    }

    void ShowWithRange(int from, int to)
    {
        // Must come first: it creates the controls, and it replaces those of an earlier showing,
        // so they are fetched again here.
        detection->StartDetection();
        Spin(detection->GetFromControl(), from);
        Spin(detection->GetToControl(), to);
    }

    // The dialog closed with OK and its dismissal seen by the next tick.
    void StartScan(int from, int to)
    {
        ShowWithRange(from, to);
        baseDialogsTest::Press(detection, wxID_OK);
        // This tick starts the scan and already counts for its first window, which has 50 ms
        // behind it when StartScan returns.
        Run(kTickMs);
    }

    wxString Duration() const { return detection->GetDurationText()->GetLabel(); }

    // Members are destroyed from the last to the first: the services go before the socket, and the
    // socket before the network namespace it was opened in.
    krTest::PrivateNetworkScope network;
    std::unique_ptr<krAcnSocket> socket;
    std::unique_ptr<AcnServices> services;
    gxPool pool{2147483647};
    // Built with the pool's address, so the pool has to be declared above it.
    krSingleTypeList universes{"Universe", &pool};
    wxFrame* frame = nullptr;
    krToolBar* toolBar = nullptr;
    krTool* tool = nullptr;
    krsACNDetection* detection = nullptr;
};

TEST_F(AcnDetectionTest, TheDialogStartsHiddenWithItsTitle)
{
    EXPECT_FALSE(detection->IsShown());
    EXPECT_EQ(detection->GetTitle(), "Detect sACN Universes");
    // The controls do not exist until StartDetection has built them.
    EXPECT_EQ(detection->GetFromControl(), nullptr);
    EXPECT_FALSE(detection->IsRunning());
}

TEST_F(AcnDetectionTest, StartDetectionShowsTheRangeWithItsDefaults)
{
    detection->StartDetection();
    EXPECT_TRUE(detection->IsShown());
    ASSERT_NE(detection->GetFromControl(), nullptr);
    EXPECT_EQ(detection->FindWindow(krsACNDetection::ID_FROM), detection->GetFromControl());
    EXPECT_EQ(detection->FindWindow(krsACNDetection::ID_TO), detection->GetToControl());
    EXPECT_EQ(detection->GetFromControl()->GetValue(), 1);
    EXPECT_EQ(detection->GetToControl()->GetValue(), 30);
    EXPECT_EQ(detection->GetFromControl()->GetMin(), 1);
    EXPECT_EQ(detection->GetToControl()->GetMax(), 63999);
    EXPECT_EQ(detection->GetExistingBox()->GetLabel(), "Detect existing universes");
    EXPECT_FALSE(detection->GetExistingBox()->GetValue());
    // Thirty universes need two windows of up to 20, at four seconds each.
    EXPECT_EQ(Duration(), "This test will take 8 seconds.");
    EXPECT_TRUE(JoinedAcnUniverses(kInterface).empty()) << "showing it starts no scan";
}

struct DurationCase
{
    int from;
    int to;
    // The state of the box; when it is set, the show's universes are added to the size of the
    // range.
    bool existing;
    // sACN and Art-Net universes in the show, half each.
    int showUniverses;
    const char* text;
};

// The time is four seconds for each 20 universes begun, with both ends of the range counted. 50 to
// 10 is taken as 10 to 50: 41 universes, three windows, 12 seconds. With the box checked, 30 and
// 11 make 41 as well, while 30 and 10 make 40 and stay at 8 seconds.
TEST_F(AcnDetectionTest, TheDurationFollowsTheControls)
{
    const DurationCase cases[] = {
        {1, 30, false, 0, "This test will take 8 seconds."},
        {100, 130, false, 0, "This test will take 8 seconds."},
        {50, 10, false, 0, "This test will take 12 seconds."},
        {7, 7, false, 0, "This test will take 4 seconds."},
        {1, 20, false, 0, "This test will take 4 seconds."},
        {1, 21, false, 0, "This test will take 8 seconds."},
        // Universes of every type count.
        {1, 30, true, 11, "This test will take 12 seconds."},
        {1, 30, false, 11, "This test will take 8 seconds."},
        {1, 30, true, 10, "This test will take 8 seconds."},
    };
    for (const DurationCase& row : cases)
    {
        SCOPED_TRACE(testing::Message() << row.from << " to " << row.to << ", existing "
                                        << row.existing << ", " << row.showUniverses);
        // Without this the universes of earlier rows would count in the later ones.
        pool.RemoveAll(false, true, false);
        // Eleven give six sACN and five Art-Net universes. Counting sACN alone would make 36 and 8
        // seconds, so the expected 12 proves that both types count.
        for (int i = 0; i < row.showUniverses; ++i)
            AddShowUniverse(1000 + i, i % 2 ? krUNIVERSE_ARTNET : krUNIVERSE_SACN);
        ShowWithRange(row.from, row.to);
        Check(row.existing);
        EXPECT_EQ(Duration(), row.text);
    }
}

// Division by 20 rounds up: 20 fill one window, 21 begin a second, and 63999 begin 3200, which
// gives 12800 seconds.
TEST_F(AcnDetectionTest, TestSecondsCountsEveryWindowBegun)
{
    const std::pair<int, int> cases[] = {{1, 4}, {20, 4}, {21, 8}, {41, 12}, {63999, 12800}};
    for (const auto& [universes, seconds] : cases)
        EXPECT_EQ(krsACNDetection::TestSeconds(universes), seconds) << universes;
}

struct ScanCase
{
    int from;
    int to;
    // First and last universe of each window, both included, in the order they are scanned.
    std::vector<std::pair<unsigned int, unsigned int>> windows;
};

// The scans follow each other on the same dialog, socket and tool, so anything one leaves behind
// would disturb the next.
TEST_F(AcnDetectionTest, AScanJoinsEachWindowForFourSecondsAndLeavesItsGroups)
{
    const ScanCase cases[] = {
        {1, 30, {{1, 20}, {21, 30}}},
        {100, 130, {{100, 119}, {120, 130}}},
        {50, 10, {{10, 29}, {30, 49}, {50, 50}}},
        {7, 7, {{7, 7}}},
        {63990, 63999, {{63990, 63999}}},
    };
    for (const ScanCase& scan : cases)
    {
        SCOPED_TRACE(testing::Message() << scan.from << " to " << scan.to);
        StartScan(scan.from, scan.to);
        EXPECT_FALSE(detection->IsShown());
        ASSERT_TRUE(detection->IsRunning());
        EXPECT_EQ(detection->GetFromControl()->GetValue(), std::min(scan.from, scan.to))
            << "OK puts the lower number first";
        EXPECT_EQ(detection->GetToControl()->GetValue(), std::max(scan.from, scan.to));
        // The first window began with the tick that saw the dialog closed.
        int spent = kTickMs;
        for (const auto& [first, last] : scan.windows)
        {
            SCOPED_TRACE(testing::Message() << "window " << first << " to " << last);
            EXPECT_EQ(detection->GetWindowStart(), static_cast<int>(first));
            EXPECT_EQ(detection->GetWindowEnd(), static_cast<int>(last));
            // The whole set is compared, so the groups of the window before must be gone, not just
            // the new ones joined.
            EXPECT_EQ(JoinedAcnUniverses(kInterface), UniverseRange(first, last));
            EXPECT_TRUE(tool->rotating);
            // Stops one tick short of the window's end. In the first window that is 4000 - 50 - 50
            // = 3900 ms, in later ones 3950 ms; the single tick that follows has to close it.
            Run(krsACNDetection::kWindowMs - spent - kTickMs);
            EXPECT_EQ(detection->GetWindowStart(), static_cast<int>(first)) << "still in it";
            EXPECT_NE(tool->angle, 0) << "the tool turns";
            Run(kTickMs);
            // The next window opened within the tick that closed the last, and its own time starts
            // with the next tick.
            spent = 0;
        }
        EXPECT_FALSE(detection->IsRunning());
        // Zero stands for no scan, as universes are numbered from 1.
        EXPECT_EQ(detection->GetWindowStart(), 0);
        EXPECT_EQ(detection->GetRangeEnd(), 0);
        EXPECT_TRUE(JoinedAcnUniverses(kInterface).empty());
        EXPECT_FALSE(tool->rotating);
        EXPECT_EQ(tool->angle, 0);
        Run(1000);
        EXPECT_EQ(tool->angle, 0) << "the tool stays still";
    }
}

TEST_F(AcnDetectionTest, CancelStartsNoScan)
{
    // A complete scan comes first, so that an OK remembered from the earlier showing would wrongly
    // start a scan after Cancel.
    StartScan(3, 3);
    Run(krsACNDetection::kWindowMs);
    ASSERT_FALSE(detection->IsRunning());

    ShowWithRange(10, 40);
    baseDialogsTest::Press(detection, wxID_CANCEL);
    EXPECT_FALSE(detection->IsShown());
    Run(krsACNDetection::kWindowMs);
    EXPECT_FALSE(detection->IsRunning());
    EXPECT_FALSE(tool->rotating);
    EXPECT_TRUE(JoinedAcnUniverses(kInterface).empty());
}

TEST_F(AcnDetectionTest, StartingAgainWhileShownRebuildsWithTheDefaults)
{
    ShowWithRange(200, 300);
    Check(true);
    // Kept to compare addresses only; the rebuild replaces the control, so it must not be used
    // afterwards.
    wxSpinCtrl* formerFrom = detection->GetFromControl();
    detection->StartDetection();
    EXPECT_TRUE(detection->IsShown());
    EXPECT_NE(detection->GetFromControl(), formerFrom);
    EXPECT_EQ(detection->GetFromControl()->GetValue(), 1);
    EXPECT_EQ(detection->GetToControl()->GetValue(), 30);
    EXPECT_FALSE(detection->GetExistingBox()->GetValue());
    EXPECT_EQ(Duration(), "This test will take 8 seconds.");
    Run(kTickMs);
    EXPECT_FALSE(detection->IsRunning()) << "the first showing ended without OK";
}

// The dismissal is seen only at the next tick: pressing the tool before it still starts the
// scan the user asked for.
TEST_F(AcnDetectionTest, OkThenStartingAgainBeforeTheNextTickStartsTheScan)
{
    ShowWithRange(40, 45);
    baseDialogsTest::Press(detection, wxID_OK);
    // Acts on the pending OK before it rebuilds the controls. The scan takes 40 to 45 with no tick
    // run, while the new showing is back at the default of 1.
    detection->StartDetection();
    EXPECT_TRUE(detection->IsRunning());
    EXPECT_EQ(JoinedAcnUniverses(kInterface), UniverseRange(40, 45));
    EXPECT_TRUE(detection->IsShown());
    EXPECT_EQ(detection->GetFromControl()->GetValue(), 1);
}

TEST_F(AcnDetectionTest, ANewOkRestartsARunningScanWithItsRange)
{
    StartScan(1, 30);
    detection->StartDetection();
    // StartScan has used 50 ms of the first window, so this ends 50 ms into the second, which
    // begins at 21.
    Run(krsACNDetection::kWindowMs);
    EXPECT_EQ(detection->GetWindowStart(), 21) << "showing the dialog leaves the scan running";

    Spin(detection->GetFromControl(), 100);
    Spin(detection->GetToControl(), 105);
    baseDialogsTest::Press(detection, wxID_OK);
    // The tick that sees the OK leaves the groups of 21 to 30 and joins those of the new range.
    Run(kTickMs);
    EXPECT_EQ(JoinedAcnUniverses(kInterface), UniverseRange(100, 105));
    EXPECT_EQ(detection->GetRangeStart(), 100);
    EXPECT_TRUE(tool->rotating);
    EXPECT_EQ(tool->angle, 0) << "stopped and started again";
}

// The groups of the universes the show holds stay joined through a scan over them, whether
// they have had senders or not. A show universe without sender used to leave its group when
// its window closed, and then never received its sender.
TEST_F(AcnDetectionTest, AScanNeverLeavesTheGroupOfAShowUniverse)
{
    // The three sACN universes cover a status never set, OK and lost, and lie in both windows: 5
    // and 12 in the first, 25 in the second. Art-Net 7 is in the range too, but it must not keep
    // sACN group 7 joined.
    AddShowUniverse(5, krUNIVERSE_SACN);
    AddShowUniverse(25, krUNIVERSE_SACN)->SetStatus(krUNIVERSE_STATUS_OK);
    AddShowUniverse(12, krUNIVERSE_SACN)->SetStatus(krUNIVERSE_STATUS_LOST);
    AddShowUniverse(7, krUNIVERSE_ARTNET);
    ASSERT_EQ(JoinedAcnUniverses(kInterface), (std::set<unsigned int>{5, 12, 25}));

    StartScan(1, 30);
    Run(2 * krsACNDetection::kWindowMs);
    ASSERT_FALSE(detection->IsRunning());
    EXPECT_EQ(JoinedAcnUniverses(kInterface), (std::set<unsigned int>{5, 12, 25}));
}

TEST_F(AcnDetectionTest, ExistingUniversesWithoutSendersAreJoinedAtOnceAndKept)
{
    // Universes read from a show file before any socket existed: no group joined.
    g_UniverseServices = nullptr;
    AddShowUniverse(40, krUNIVERSE_SACN);
    AddShowUniverse(45, krUNIVERSE_SACN);
    // The number 45 exists in both types and is joined for its sACN universe; 42 is Art-Net only
    // and must stay out.
    AddShowUniverse(45, krUNIVERSE_ARTNET);
    AddShowUniverse(42, krUNIVERSE_ARTNET);
    ASSERT_TRUE(JoinedAcnUniverses(kInterface).empty());

    ShowWithRange(1, 30);
    Check(true);
    baseDialogsTest::Press(detection, wxID_OK);
    Run(kTickMs);
    std::set<unsigned int> expected = UniverseRange(1, 20);
    // Both lie outside 1 to 30, so they are joined because of the checked box, together with the
    // first window. The services are still null here, so the detection joins without them.
    expected.insert({40, 45});
    EXPECT_EQ(JoinedAcnUniverses(kInterface), expected);
    Run(2 * krsACNDetection::kWindowMs);
    ASSERT_FALSE(detection->IsRunning());
    // Only the scanned groups are left at the end; those of the show's universes remain.
    EXPECT_EQ(JoinedAcnUniverses(kInterface), (std::set<unsigned int>{40, 45}));
}

TEST_F(AcnDetectionTest, ShowAcnUniversesNamesEachSacnNumberOnce)
{
    AddShowUniverse(9, krUNIVERSE_SACN);
    AddShowUniverse(3, krUNIVERSE_ARTNET);
    AddShowUniverse(4, krUNIVERSE_SACN);
    AddShowUniverse(9, krUNIVERSE_SACN);
    // The order is that of first appearance, not sorted. Art-Net 3 is skipped and the second 9
    // dropped.
    EXPECT_EQ(krsACNDetection::ShowAcnUniverses(), (std::vector<int>{9, 4}));
}

// After the interfaces changed, every sACN universe of the show joins on the new interface,
// receiving or not, and no Art-Net or ShowNet number is joined as sACN.
TEST_F(AcnDetectionTest, JoinShowUniversesJoinsEverySacnUniverseOnANewInterface)
{
    AddShowUniverse(5, krUNIVERSE_SACN);
    AddShowUniverse(25, krUNIVERSE_SACN)->SetStatus(krUNIVERSE_STATUS_OK);
    AddShowUniverse(7, krUNIVERSE_ARTNET);
    AddShowUniverse(3, krUNIVERSE_SHOWNET);
    // Added after the universes have joined. Memberships belong to one interface, so the new one
    // starts with none.
    ASSERT_TRUE(krTest::AddAcnInterface("kracn1", "10.96.0.1/24"));
    ASSERT_TRUE(JoinedAcnUniverses("kracn1").empty());

    detection->JoinShowUniverses();
    EXPECT_EQ(JoinedAcnUniverses("kracn1"), (std::set<unsigned int>{5, 25}));
    // Joining again leaves the memberships of the first interface as they were.
    EXPECT_EQ(JoinedAcnUniverses(kInterface), (std::set<unsigned int>{5, 25}));
}
} // namespace
