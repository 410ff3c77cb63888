/*
 * Drives a krUniverseCanvas, the monitor window for a universe's channels, through its buttons,
 * menus, timer, tab records and painting, and checks what it reports and draws. The test class
 * keeps a shown frame; a test adds universes, feeds them levels, opens a monitor on one of them or
 * on none, and then acts on it by direct calls or by mouse events. State tests read getters and
 * button texts, while picture tests compare bitmaps painted off screen or pixels copied from the
 * window. Sizes, paints and the monitor's own ticks come through the event loop, so events are
 * pumped between steps. Some tests also set the globals for log time, clock and content scale, so
 * it matters whether these change before or after a monitor is made.
 */
#include "../../KorvidObjects/UniverseTestSupport.h"
#include "PicturePixels.h"
#include "PopupMenuWatch.h"
#include "RealFixtures.h"
#include "TestSupport.h"

#include "Canvas/krUniverseCanvas.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "TabPanel/krTabInfo.h"
#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/region.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
using krTest::Checks;
using krTest::Labels;
using krTest::ShownItem;

// Gives each test a shown frame to hold its monitors, on top of the universe set-up of
// UniverseShow. The helpers build on one another: ClickMenu calls Click, which calls Paint, since
// a button must have been placed by a paint before a position inside it means anything.
class UniverseCanvasTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the frame and the monitors in it live
        // wholly within the time the base's universes are there.
        UniverseShow::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "monitor", wxPoint(0, 0), wxSize(900, 600));
        m_frame->Show();
        // Showing a window queues its first size and paint messages; handling them here keeps them
        // out of what a test later counts.
        krTest::PumpEvents();
    }

    void TearDown() override
    {
        // Destroying a frame is put off until the event loop is idle, so the pump after it is what
        // really deletes the frame with its monitors. That has to happen before the base is torn
        // down, while the universes those monitors refer to still exist.
        m_frame->Destroy();
        krTest::PumpEvents();
        // PauseFreezesTheHistoryAndRunDiscardsIt points this global at a clock on its own stack;
        // clearing it keeps that pointer from reaching the next test.
        g_UniverseTimer = nullptr;
        UniverseShow::TearDown();
    }

    // The frame owns the monitor returned, so a caller needn't delete it. A test that makes
    // several in turn destroys each one first, because of how the frame lays out its child.
    krUniverseCanvas* Monitor(krUniverse* universe, const wxString& name = "View")
    {
        auto* monitor = new krUniverseCanvas(m_frame, -1, name, universe);
        // A wxFrame without a sizer stretches its child over the client area on a size event, but
        // only while it has exactly one. With a second monitor left in the frame, the new one
        // would keep its default size.
        m_frame->SendSizeEvent();
        krTest::PumpEvents();
        return monitor;
    }

    // Paints the monitor on a bitmap of its client size, as its paint handler would, which
    // also places its buttons.
    static wxBitmap Paint(krUniverseCanvas& monitor)
    {
        wxBitmap bitmap(monitor.GetClientSize());
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        monitor.Paint(gc.get());
        // The context has to go before the bitmap is taken out of the DC: it may hold drawing back
        // until it is destroyed, and it draws on that DC. The bitmap in turn must be deselected
        // before a caller converts or copies it.
        gc.reset();
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    }

    // A left click in the middle of the button where it was last drawn, delivered as the
    // display delivers one: the pointer enters, presses and lets go.
    static void Click(krUniverseCanvas& monitor, int button)
    {
        // Painting first gives the button the place and visibility that fit the monitor's present
        // state; the click is then aimed at these.
        Paint(monitor);
        const gxCanvasButton& drawn =
            *monitor.GetButtons().GetButtons()[static_cast<size_t>(button)];
        // A fatal assertion in a helper returns from the helper alone. With a hidden button no
        // mouse event is sent, the test is marked failed, and the caller goes on with its next
        // line.
        ASSERT_TRUE(drawn.IsShown()) << button;
        const wxPoint at =
            drawn.GetPosition() + wxPoint(drawn.GetWidth() / 2, drawn.GetHeight() / 2);
        // The events go straight to the handler and are processed before ProcessEvent returns, so
        // the click doesn't depend on the real pointer or on which window has the focus.
        for (wxEventType type : {wxEVT_ENTER_WINDOW, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        {
            wxMouseEvent event(type);
            event.SetPosition(at);
            event.SetEventObject(&monitor);
            monitor.GetEventHandler()->ProcessEvent(event);
        }
    }

    // Clicks the button and, in the menu it opens, the item at pick (-1: none).
    static std::vector<ShownItem> ClickMenu(krUniverseCanvas& monitor, int button, int pick)
    {
        // The watch must exist before the click, since the menu opens while the click is handled.
        // The items returned show the menu as it opened, so their check marks tell the state
        // before the pick took effect.
        krTest::PopupMenuWatch watch(pick);
        Click(monitor, button);
        krTest::PumpEvents();
        EXPECT_EQ(watch.menus, 1);
        return watch.items;
    }

    static wxString Text(const krUniverseCanvas& monitor, int button)
    {
        return monitor.GetButtons().GetButtons()[static_cast<size_t>(button)]->GetText();
    }

    // Lists the indices of the shown buttons in rising order, so a test can compare them with a
    // plain list such as {0, 1, 2, 6}. Visibility may be settled by a paint, so the answer is as
    // of the last one.
    static std::vector<int> ShownButtons(const krUniverseCanvas& monitor)
    {
        std::vector<int> shown;
        const gxCanvasButtonList& buttons = monitor.GetButtons().GetButtons();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->IsShown())
                shown.push_back(static_cast<int>(i));
        return shown;
    }

    // A frame of the sender, announced as a receive thread announces a new source.
    void FeedAcn(krUniverse* universe, unsigned int address, int priority,
                 const std::vector<uint8_t>& values)
    {
        // The sender is announced before its data, in the order a receive thread would do it. Two
        // calls with different addresses give the universe two senders, the later one being the
        // newer.
        universe->UpdateSender(address, &m_slot);
        universe->HandlesACNDmx(address, 0, static_cast<uint8_t>(priority), values.data(),
                                static_cast<uint16_t>(values.size()), 0);
    }

    // Copies the 512 activity values out, so the result stays valid after the view is gone and
    // doesn't follow later frames. Index 0 belongs to channel 1.
    static std::vector<uint8_t> Activity(krUniverse* universe)
    {
        const krUniverseReceiver::View view = universe->ViewReceivedData();
        return std::vector<uint8_t>(view.GetActivity(), view.GetActivity() + 512);
    }

    wxFrame* m_frame = nullptr;
    std::atomic<unsigned int> m_slot{0};
};

TEST_F(UniverseCanvasTest, WithoutAUniverseItShowsOnlyItsButtonsAndDoesNothing)
{
    // Without a universe to ask, the history length comes from this global, in seconds, and the
    // window opens on its full length in milliseconds: 120 gives 120000.
    g_LogTime = 120;
    krUniverseCanvas* monitor = Monitor(nullptr);
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kSourceButton), "Source: -");
    EXPECT_EQ(monitor->GetHistoryLength(), 120);
    EXPECT_EQ(monitor->GetHistoryWindow(), 120000);
    EXPECT_EQ(monitor->GetMode(), krUniverseCanvas::kChannelMode);
    EXPECT_EQ(ShownButtons(*monitor), (std::vector<int>{0, 1, 2, 6}));

    const unsigned long repaints = monitor->GetTimerRepaints();
    wxTimerEvent tick;
    monitor->OnTimer(tick);
    EXPECT_EQ(monitor->GetTimerRepaints(), repaints);
    // HandleButton is called directly because Click insists on a shown button, and the monitor
    // here shows just 0, 1, 2 and 6. The calls must leave both the pause and the activity state
    // off.
    for (int button : {krUniverseCanvas::kPauseButton, krUniverseCanvas::kActivityButton,
                       krUniverseCanvas::kResetButton})
        monitor->HandleButton(button);
    EXPECT_FALSE(monitor->IsPaused());
    EXPECT_FALSE(monitor->IsActivityShown());
    EXPECT_EQ(monitor->CreateButtonMenu(krUniverseCanvas::kSourceButton), nullptr)
        << "no source menu without a universe";
}

TEST_F(UniverseCanvasTest, AHistoryLengthBelowTenSecondsIsHeld)
{
    // A length of 0 would leave the history without a time span; the monitor raises it to its
    // minimum, and the window in milliseconds follows the raised value rather than the global.
    g_LogTime = 0;
    krUniverseCanvas* monitor = Monitor(nullptr);
    EXPECT_EQ(monitor->GetHistoryLength(), krUniverseCanvas::kMinHistorySeconds);
    EXPECT_EQ(monitor->GetHistoryWindow(), krUniverseCanvas::kMinHistorySeconds * 1000);
}

TEST_F(UniverseCanvasTest, EachModeNamesItselfAndItsViewAndShowsItsButtons)
{
    struct Case
    {
        int mode;
        int stored;
        const char* modeText;
        std::vector<int> shown;
    };
    // The order of the cases matters. Mode 7 comes right after History, so the 0 stored for it
    // shows that SetMode falls back to Channel instead of keeping the mode before. A tab record
    // with an unusable mode is treated the other way: there the mode is kept.
    const Case cases[] = {
        {0, 0, "Mode: Channel", {0, 1, 2, 6}},       {1, 1, "Mode: Fixture", {0, 1, 2, 6}},
        {2, 2, "Mode: History", {0, 1, 2, 3, 4, 5}}, {7, 0, "Mode: Channel", {0, 1, 2, 6}},
        {-1, 0, "Mode: Channel", {0, 1, 2, 6}},
    };
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "Stage");
    krUniverseCanvas* monitor = Monitor(universe);
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kSourceButton), "Source: Stage");
    for (const Case& c : cases)
    {
        monitor->SetMode(c.mode);
        EXPECT_EQ(monitor->GetMode(), c.stored) << c.mode;
        EXPECT_EQ(Text(*monitor, krUniverseCanvas::kModeButton), c.modeText) << c.mode;
        EXPECT_EQ(Text(*monitor, krUniverseCanvas::kViewButton), "View: Dec") << c.mode;
        EXPECT_EQ(ShownButtons(*monitor), c.shown) << c.mode;
    }
}

TEST_F(UniverseCanvasTest, EveryPaintShowsTheActivityButtonOnlyWhileTheUniverseReceives)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "Stage");
    krUniverseCanvas* monitor = Monitor(universe);
    for (int status : {krUNIVERSE_STATUS_NONE, krUNIVERSE_STATUS_OK, krUNIVERSE_STATUS_LOST,
                       krUNIVERSE_STATUS_MULTIPLE_SENDERS})
    {
        universe->SetStatus(status);
        Paint(*monitor);
        // The test relies on the numeric order of the status constants: a status of 2 or more
        // counts as receiving. The button is looked up by its index 6, and Paint has to run first
        // because it is the paint that brings the visibility up to date.
        EXPECT_EQ(monitor->GetButtons().GetButtons()[6]->IsShown(), status >= 2) << status;
    }
}

TEST_F(UniverseCanvasTest, TheModeMenuSwitchesModesAndEachModeKeepsItsOwnView)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "Stage");
    krUniverseCanvas* monitor = Monitor(universe);

    // Pick 1 is Fixture, yet the check mark is still on Channel, because the items are recorded as
    // the menu opens. The new mode shows in the getter and in the button text.
    std::vector<ShownItem> items = ClickMenu(*monitor, krUniverseCanvas::kModeButton, 1);
    EXPECT_EQ(Labels(items), (std::vector<wxString>{"Channel", "Fixture", "History"}));
    EXPECT_EQ(Checks(items), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(monitor->GetMode(), krUniverseCanvas::kFixtureMode);
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kModeButton), "Mode: Fixture");

    items = ClickMenu(*monitor, krUniverseCanvas::kViewButton, 1);
    EXPECT_EQ(Labels(items),
              (std::vector<wxString>{"View Decimal", "View Hex", "View Percentage"}));
    EXPECT_EQ(Checks(items), (std::vector<bool>{true, false, false}));
    // The choice goes to the view of the current mode alone: Fixture now holds 1 (Hex) while
    // Channel still holds 0. That is why switching back to Channel below brings the button back to
    // Dec.
    EXPECT_EQ(monitor->GetView(krUniverseCanvas::kFixtureMode), 1);
    EXPECT_EQ(monitor->GetView(krUniverseCanvas::kChannelMode), 0);
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kViewButton), "View: Hex");

    ClickMenu(*monitor, krUniverseCanvas::kModeButton, 0);
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kViewButton), "View: Dec");
    // With -1 nothing is picked; the menu is opened just to read its check marks, which must again
    // be those of the Channel mode.
    items = ClickMenu(*monitor, krUniverseCanvas::kViewButton, -1);
    EXPECT_EQ(Checks(items), (std::vector<bool>{true, false, false}));

    // CreateButtonMenu builds the menu without opening it and hands it to the caller. The entries
    // read below belong to that menu, so it has to stay alive while they are used.
    const std::unique_ptr<wxMenu> view = monitor->CreateButtonMenu(krUniverseCanvas::kViewButton);
    const wxMenuItemList& entries = view->GetMenuItems();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->GetHelp(), "View the paramereters as a decimal value");
    EXPECT_EQ(entries[1]->GetHelp(), "View the paramereters as a hexadecimal value");
    EXPECT_EQ(entries[2]->GetHelp(), "View the paramereters as a percentage");
}

TEST_F(UniverseCanvasTest, TheSourceMenuListsUniversesAndTheSendersOfBusyOnes)
{
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    krUniverse* front = AddUniverse(1, krUNIVERSE_SACN, "Front");
    krUniverse* empty = AddUniverse(2, krUNIVERSE_SACN, "Empty");
    const std::vector<uint8_t> values(512, 10);
    // The front universe gets two senders and so takes two menu rows, one for each. Stage with its
    // single sender and Empty with none take one row apiece, without an address. Addresses hold
    // their first part in the highest byte: 0x0A000002 is 10.0.0.2.
    FeedAcn(front, 0x0A000002, 100, values);
    FeedAcn(front, 0x0A000003, 50, values);
    std::atomic<unsigned int> artSlot{0};
    krTest::FeedArtNet(stage, artSlot, 0x0A000005, values);
    krUniverseCanvas* monitor = Monitor(stage);
    const wxString stageId = krUniverseHelper::GetUniverseID(krUNIVERSE_ARTNET, 5);
    const wxString frontId = krUniverseHelper::GetUniverseID(krUNIVERSE_SACN, 1);
    const wxString emptyId = krUniverseHelper::GetUniverseID(krUNIVERSE_SACN, 2);

    // Newest sender first: 10.0.0.3 joined last.
    std::vector<ShownItem> items = ClickMenu(*monitor, krUniverseCanvas::kSourceButton, 2);
    EXPECT_EQ(Labels(items), (std::vector<wxString>{stageId + ": Stage",
                                                    frontId + "-50: Front, 10.0.0.3, Priority 50",
                                                    frontId + "-100: Front, 10.0.0.2, Priority 100",
                                                    emptyId + ": Empty"}));
    EXPECT_EQ(Checks(items), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(monitor->GetUniverse(), front);
    EXPECT_EQ(monitor->GetChosenSender(), 0x0A000002u);
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kSourceButton), "Source: Front, 100");

    items = ClickMenu(*monitor, krUniverseCanvas::kSourceButton, 3);
    // The mark now sits on row 2, the sender's own row, and not on the other row of the same
    // universe. Picking Empty then sets the chosen sender to 0, which stands for no particular
    // sender.
    EXPECT_EQ(Checks(items), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(monitor->GetUniverse(), empty);
    EXPECT_EQ(monitor->GetChosenSender(), 0u);
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kSourceButton), "Source: Empty");
}

TEST_F(UniverseCanvasTest, AnArtNetSenderIsNamedByItsAddress)
{
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    const std::vector<uint8_t> values(512, 10);
    std::atomic<unsigned int> first{0};
    std::atomic<unsigned int> second{0};
    krTest::FeedArtNet(stage, first, 0x0A000005, values);
    krTest::FeedArtNet(stage, second, 0x0A000006, values);
    krUniverseCanvas* monitor = Monitor(stage);
    ClickMenu(*monitor, krUniverseCanvas::kSourceButton, 1);
    EXPECT_EQ(monitor->GetChosenSender(), 0x0A000005u);
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kSourceButton), "Source: Stage, 10.0.0.5");
}

// A sender that stops is freed by its universe: the monitor keeps only its address, so the
// next paint falls back to the universe's own sender instead of reading a freed record.
TEST_F(UniverseCanvasTest, AChosenSenderThatAgesOutIsNotReadAgain)
{
    krUniverse* front = AddUniverse(1, krUNIVERSE_SACN, "Front");
    FeedAcn(front, 0x0A000002, 100, std::vector<uint8_t>(512, 10));
    FeedAcn(front, 0x0A000003, 50, std::vector<uint8_t>(512, 20));
    krUniverseCanvas* monitor = Monitor(front);
    // Row 0 is the newest sender, 10.0.0.3. The assertion is fatal because the rest of the test
    // means nothing unless that very sender is the chosen one when it is removed.
    ClickMenu(*monitor, krUniverseCanvas::kSourceButton, 0);
    ASSERT_EQ(monitor->GetChosenSender(), 0x0A000003u);
    front->RemoveSender(0x0A000003);
    // The paint itself is the main check, as it has to get through with the chosen address no
    // longer known to the universe. Losing the sender must not make the monitor drop the universe
    // as well.
    Paint(*monitor);
    EXPECT_EQ(monitor->GetUniverse(), front);
}

TEST_F(UniverseCanvasTest, TheActivityButtonsTrackAndResetTheUniversesChanges)
{
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    std::atomic<unsigned int> slot{0};
    krTest::FeedArtNet(stage, slot, 0x0A000005, std::vector<uint8_t>(512, 0));
    // Click needs the activity button on show, and the monitor shows it only for a universe that
    // receives.
    stage->SetStatus(krUNIVERSE_STATUS_OK);
    krUniverseCanvas* monitor = Monitor(stage);

    Click(*monitor, krUniverseCanvas::kActivityButton);
    EXPECT_TRUE(monitor->IsActivityShown());
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kActivityButton), "Hide Activity");
    EXPECT_EQ(ShownButtons(*monitor), (std::vector<int>{0, 1, 2, 6, 7}));
    std::vector<uint8_t> changed(512, 0);
    // Index 3 is channel 4. Tracking has been switched on by the button by now, so the step from 0
    // to 200 leaves a mark in the universe's activity, which the Reset button must then bring back
    // to 0.
    changed[3] = 200;
    krTest::FeedArtNet(stage, slot, 0x0A000005, changed);
    EXPECT_EQ(Activity(stage)[3], 20);

    Click(*monitor, krUniverseCanvas::kResetButton);
    EXPECT_EQ(Activity(stage)[3], 0);

    Click(*monitor, krUniverseCanvas::kActivityButton);
    EXPECT_FALSE(monitor->IsActivityShown());
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kActivityButton), "Show Activity");
    EXPECT_EQ(ShownButtons(*monitor), (std::vector<int>{0, 1, 2, 6}));
    // Channel 4 falls from 200 back to 0 here, a change that would have been marked while tracking
    // was on. Activity staying at 0 shows that hiding the display also stops the tracking in the
    // universe.
    krTest::FeedArtNet(stage, slot, 0x0A000005, std::vector<uint8_t>(512, 0));
    EXPECT_EQ(Activity(stage)[3], 0) << "tracking stopped with the display";
}

TEST_F(UniverseCanvasTest, ZoomKeepsTheWindowBetweenOneSecondAndTheHistory)
{
    struct Case
    {
        float start;
        int button;
        int expected;
    };
    // Zooming in halves the window and zooming out doubles it, then the result is held between
    // 1000 ms and the history. So 1500 gives 750, raised to 1000, and 200000 gives 400000, lowered
    // to 300000. The cases starting at 1000 and 300000 check that a window already at its limit
    // stays there.
    const Case cases[] = {
        {1500, krUniverseCanvas::kZoomInButton, 1000},
        {3000, krUniverseCanvas::kZoomInButton, 1500},
        {1000, krUniverseCanvas::kZoomInButton, 1000},
        {1000, krUniverseCanvas::kZoomOutButton, 2000},
        {200000, krUniverseCanvas::kZoomOutButton, 300000},
        {300000, krUniverseCanvas::kZoomOutButton, 300000},
    };
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    // The history length is taken from the universe, in seconds: 300 makes 300000 ms the upper
    // limit for the cases.
    stage->MinimumLogTimeProperty().SetValue(300);
    krUniverseCanvas* monitor = Monitor(stage);
    ASSERT_EQ(monitor->GetHistoryLength(), 300);
    monitor->SetMode(krUniverseCanvas::kHistoryMode);
    for (const Case& c : cases)
    {
        krTabInfo info;
        info.Zoom = c.start;
        // Loading a record also loads a mode from bits 4 and 5. Left at 0 it would put the monitor
        // back in Channel mode, where the zoom buttons are hidden and Click would fail.
        info.Options = krUniverseCanvas::kHistoryMode << 4;
        monitor->LoadTabInfo(&info);
        ASSERT_EQ(monitor->GetHistoryWindow(), static_cast<int>(c.start));
        Click(*monitor, c.button);
        EXPECT_EQ(monitor->GetHistoryWindow(), c.expected) << c.start << " " << c.button;
    }
}

TEST_F(UniverseCanvasTest, TheTabRecordRestoresViewsModeAndWindow)
{
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    stage->MinimumLogTimeProperty().SetValue(300);
    krUniverseCanvas* monitor = Monitor(stage, "View Stage");

    krTabInfo loaded;
    // Options packs three fields of two bits: the Channel view in bits 0 and 1, the Fixture view
    // in bits 2 and 3, the mode in bits 4 and 5. 22 is 2 + (1 << 2) + (1 << 4), that is percentage
    // for Channel, hexadecimal for Fixture, and Fixture mode.
    loaded.Options = 22;
    // The window is kept in whole milliseconds, so the fraction is cut off, not rounded: 2500.7
    // becomes 2500 and is written back as 2500.0.
    loaded.Zoom = 2500.7f;
    monitor->LoadTabInfo(&loaded);
    EXPECT_EQ(monitor->GetView(krUniverseCanvas::kChannelMode), 2);
    EXPECT_EQ(monitor->GetView(krUniverseCanvas::kFixtureMode), 1);
    EXPECT_EQ(monitor->GetMode(), krUniverseCanvas::kFixtureMode);
    EXPECT_EQ(monitor->GetHistoryWindow(), 2500);
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kViewButton), "View: Hex");

    krTabInfo written;
    monitor->GetTabInfo(&written);
    EXPECT_EQ(written.Type, "krUniverseCanvas");
    EXPECT_EQ(written.Name, "View Stage");
    EXPECT_EQ(written.Universe_ID, 5);
    EXPECT_EQ(written.Universe_Type, krUNIVERSE_ARTNET);
    EXPECT_EQ(written.Zoom, 2500.0f);
    EXPECT_EQ(written.Options, 22);

    krTabInfo history;
    // 32 is 2 << 4: History mode with both views at 0. Getting exactly 32 back shows that the
    // views loaded before, 2 and 1, were overwritten and left no bits behind.
    history.Options = 32;
    history.Zoom = 1000;
    monitor->LoadTabInfo(&history);
    monitor->GetTabInfo(&written);
    EXPECT_EQ(written.Options, 32);
}

// A view of 3, a mode of 3 or a window outside 1 s .. the history would break the drawing: the
// monitor keeps what it had.
TEST_F(UniverseCanvasTest, OutOfRangeTabRecordValuesAreHeld)
{
    struct Case
    {
        int options;
        float zoom;
    };
    // Each case puts a 3 in one field or, with 63, in all three. The zooms 0, -5, 1e9 and 0.5 all
    // lie outside the range of 1000 to 60000 ms that a history of 60 s allows.
    const Case cases[] = {{3, 0}, {3 << 2, -5}, {3 << 4, 1e9f}, {63, 0.5f}};
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    stage->MinimumLogTimeProperty().SetValue(60);
    krUniverseCanvas* monitor = Monitor(stage);
    krTabInfo start;
    // Shifts bind tighter than the bitwise or, so this is 1 + 8 + 32 = 41: Channel view 1, Fixture
    // view 2, mode 2. It is loaded again before each case, so that a kept value can be told from a
    // loaded one.
    start.Options = 1 | 2 << 2 | 2 << 4;
    start.Zoom = 4000;
    for (const Case& c : cases)
    {
        monitor->LoadTabInfo(&start);
        krTabInfo info;
        info.Options = c.options;
        info.Zoom = c.zoom;
        monitor->LoadTabInfo(&info);
        krTabInfo written;
        monitor->GetTabInfo(&written);
        // The fields are judged one by one; a bad one doesn't turn away the others. With options
        // 12 (3 << 2) the Channel view and the mode both become 0 as asked, while the Fixture view
        // stays at the 2 of the start record.
        EXPECT_EQ(written.Options & 3, (c.options & 3) == 3 ? 1 : c.options & 3) << c.options;
        EXPECT_EQ(written.Options >> 2 & 3, (c.options >> 2 & 3) == 3 ? 2 : c.options >> 2 & 3)
            << c.options;
        EXPECT_EQ(written.Options >> 4 & 3, (c.options >> 4 & 3) == 3 ? 2 : c.options >> 4 & 3)
            << c.options;
        EXPECT_EQ(monitor->GetHistoryWindow(), 4000) << c.zoom;
    }
}

TEST_F(UniverseCanvasTest, TheTimerRepaintsChannelsOnlyOnChangesAndHistoryAlways)
{
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    std::atomic<unsigned int> slot{0};
    krTest::FeedArtNet(stage, slot, 0x0A000005, std::vector<uint8_t>(512, 0));
    krUniverseCanvas* monitor = Monitor(stage);
    wxTimerEvent tick;
    // This first tick takes in whatever is new since the monitor was made, so the counts below
    // start from a settled state.
    monitor->OnTimer(tick);
    // Gives the number of repaints that one tick asks for after the change. No events are pumped
    // between the two readings, so a tick of the monitor's own timer can't slip into the count.
    const auto repaintsAfter = [&](const std::function<void()>& change) {
        const unsigned long before = monitor->GetTimerRepaints();
        change();
        monitor->OnTimer(tick);
        return monitor->GetTimerRepaints() - before;
    };

    EXPECT_EQ(repaintsAfter([] {}), 0u);
    EXPECT_EQ(repaintsAfter([&] {
                  krTest::FeedArtNet(stage, slot, 0x0A000005, std::vector<uint8_t>(512, 9));
              }),
              1u);
    EXPECT_EQ(repaintsAfter([] {}), 0u);
    EXPECT_EQ(repaintsAfter([&] { stage->SetUniverseControlValue(4, 0); }), 1u)
        << "a channel taken over at 0 is a change";
    // Setting the same value again changes neither the level nor the fact that the channel is
    // taken over, so the tick finds nothing new.
    EXPECT_EQ(repaintsAfter([&] { stage->SetUniverseControlValue(4, 0); }), 0u);
    monitor->HandleButton(krUniverseCanvas::kActivityButton);
    EXPECT_EQ(repaintsAfter([&] {
                  krTest::FeedArtNet(stage, slot, 0x0A000005, std::vector<uint8_t>(512, 9));
                  stage->ResetActivity();
                  // Channel 1 goes from 9 to 1 and back to 9 between two ticks. Comparing levels
                  // alone would find no difference; the repaint has to come from the activity
                  // gathered on the way.
                  std::vector<uint8_t> moved(512, 9);
                  moved[0] = 1;
                  krTest::FeedArtNet(stage, slot, 0x0A000005, moved);
                  krTest::FeedArtNet(stage, slot, 0x0A000005, std::vector<uint8_t>(512, 9));
              }),
              1u)
        << "the meters moved while the values came back";

    monitor->SetMode(krUniverseCanvas::kHistoryMode);
    // Time moves on in a history even when the levels stand still, so each tick must repaint it,
    // with no change needed.
    EXPECT_EQ(repaintsAfter([] {}), 1u);
    EXPECT_EQ(repaintsAfter([] {}), 1u);
}

TEST_F(UniverseCanvasTest, PauseFreezesTheHistoryAndRunDiscardsIt)
{
    // The test moves this clock by hand, from 1000 to 4000 ms, so the three seconds between the
    // two pictures don't depend on how fast the machine is.
    krUniverseTimer clock;
    clock.Update(clock.GetStart() + std::chrono::milliseconds(1000));
    g_UniverseTimer = &clock;
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    stage->MinimumLogTimeProperty().SetValue(10);
    std::atomic<unsigned int> slot{0};
    krTest::FeedArtNet(stage, slot, 0x0A000005, std::vector<uint8_t>(512, 0));
    krUniverseCanvas* monitor = Monitor(stage);
    monitor->SetMode(krUniverseCanvas::kHistoryMode);
    monitor->Resize();
    ASSERT_EQ(ShownButtons(*monitor), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    Click(*monitor, krUniverseCanvas::kPauseButton);
    EXPECT_TRUE(monitor->IsPaused());
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kPauseButton), "Run");
    const wxImage frozen = Paint(*monitor).ConvertToImage();
    clock.Update(clock.GetStart() + std::chrono::milliseconds(4000));
    // All levels jump from 0 to 255 and three seconds pass, which would alter a running chart. The
    // second picture can match the first only if neither the new levels nor the new time reach the
    // drawing.
    krTest::FeedArtNet(stage, slot, 0x0A000005, std::vector<uint8_t>(512, 255));
    const wxImage later = Paint(*monitor).ConvertToImage();
    // The sizes must agree before the bytes are compared, as the length is worked out from the
    // first picture alone. wxImage keeps three bytes, red, green and blue, for each pixel.
    ASSERT_EQ(frozen.GetSize(), later.GetSize());
    EXPECT_EQ(0, memcmp(frozen.GetData(), later.GetData(),
                        static_cast<size_t>(frozen.GetWidth() * frozen.GetHeight() * 3)))
        << "the charts and their labels stand still while paused";

    Click(*monitor, krUniverseCanvas::kPauseButton);
    EXPECT_FALSE(monitor->IsPaused());
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kPauseButton), "Pause");
}

TEST_F(UniverseCanvasTest, PauseWithoutTheUniverseClockFreezesAnEmptyHistory)
{
    // Pausing has no time to freeze at when there is no clock. The monitor must still become
    // paused, and the paint at the end has to cope with a history that holds nothing.
    g_UniverseTimer = nullptr;
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    krUniverseCanvas* monitor = Monitor(stage);
    monitor->SetMode(krUniverseCanvas::kHistoryMode);
    monitor->HandleButton(krUniverseCanvas::kPauseButton);
    EXPECT_TRUE(monitor->IsPaused());
    Paint(*monitor);
}

TEST_F(UniverseCanvasTest, ADeletedUniverseLeavesTheButtonsOnly)
{
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    krUniverseCanvas* monitor = Monitor(stage);
    // Taking the universe out of the pool has to reach the monitor by itself, as the test doesn't
    // tell it. From here on stage must not be used, and the monitor should behave as one opened
    // without a universe: tick, paint and the pause button do nothing harmful and change no state.
    pool.Remove(stage, true, true, true);
    EXPECT_EQ(monitor->GetUniverse(), nullptr);
    wxTimerEvent tick;
    monitor->OnTimer(tick);
    Paint(*monitor);
    monitor->HandleButton(krUniverseCanvas::kPauseButton);
    EXPECT_FALSE(monitor->IsPaused());
}

TEST_F(UniverseCanvasTest, ClosingTheApplicationLetsTheUniverseGo)
{
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    krUniverseCanvas* monitor = Monitor(stage);
    monitor->ClosingApplication();
    EXPECT_EQ(monitor->GetUniverse(), nullptr);
    EXPECT_TRUE(monitor->GetPatchedParts().empty());
    // The monitor has to be gone from the universe's references too, not just forget its own
    // pointer; otherwise the universe would still count it among those to notify. The cast gives
    // std::find the base pointer to compare with.
    EXPECT_TRUE(std::find(stage->GetReferences().begin(), stage->GetReferences().end(),
                          static_cast<wxEvtHandler*>(monitor)) == stage->GetReferences().end());
}
// The tab kept the name of the universe the monitor was opened on after another source was
// chosen from its Source button.
TEST_F(UniverseCanvasTest, TheTabCaptionFollowsTheChosenSource)
{
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    AddUniverse(2, krUNIVERSE_SACN, "Front Truss");
    auto* panel = new krTabPanel(m_frame, wxID_ANY, "0", nullptr);
    m_frame->SendSizeEvent();
    auto* monitor = new krUniverseCanvas(panel, -1, "View Stage", stage);
    // The monitor is a child of the tab panel here, not of the frame, so the Monitor helper isn't
    // used. The tab is added with an empty caption, and the caption check below shows that it then
    // reads the monitor's name.
    panel->AddTab(monitor, wxString(), krTabPanel::kAppend);
    krTest::PumpEvents();
    // Looks the page up anew on each call, so the text read is the one the tab shows at that
    // moment.
    const auto caption = [&] {
        return panel->GetPageText(static_cast<size_t>(panel->GetPageIndex(monitor)));
    };
    ASSERT_EQ(caption(), "View Stage");

    // Row 1 is Front Truss, which has no sender and so takes a single row. The new name has to
    // arrive in three places: the window's name, the tab's caption and the record written for the
    // tab.
    ClickMenu(*monitor, krUniverseCanvas::kSourceButton, 1);
    EXPECT_EQ(Text(*monitor, krUniverseCanvas::kSourceButton), "Source: Front Truss");
    EXPECT_EQ(monitor->GetName(), "View Front Truss");
    EXPECT_EQ(caption(), "View Front Truss");
    krTabInfo info;
    monitor->GetTabInfo(&info);
    EXPECT_EQ(info.Name, "View Front Truss");

    ClickMenu(*monitor, krUniverseCanvas::kSourceButton, 0);
    EXPECT_EQ(caption(), "View Stage");
}

// Every text a button of the monitor takes fits the button, at content scales 1 and 2: the
// buttons kept the widths they were made with and read "Mode: Chann" and "Show Activit".
TEST_F(UniverseCanvasTest, EveryButtonTextFitsItsButtonAtScalesOneAndTwo)
{
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage Left Truss Universe");
    const std::vector<uint8_t> values(512, 10);
    std::atomic<unsigned int> artSlot{0};
    krTest::FeedArtNet(stage, artSlot, 0x0A000005, values);
    // The steps run in order on one monitor and build on each other. Together they bring up the
    // longer texts: the activity button switched over, Fixture mode with hexadecimal, and History
    // mode with percentage while paused.
    const std::vector<std::function<void(krUniverseCanvas&)>> steps = {
        [](krUniverseCanvas&) {},
        [](krUniverseCanvas& m) { m.HandleButton(krUniverseCanvas::kActivityButton); },
        [](krUniverseCanvas& m) {
            m.SetMode(krUniverseCanvas::kFixtureMode);
            wxCommandEvent hex(wxEVT_MENU, krUniverseCanvas::kViewHex);
            m.OnContextResult(hex);
        },
        [](krUniverseCanvas& m) {
            m.SetMode(krUniverseCanvas::kHistoryMode);
            wxCommandEvent percent(wxEVT_MENU, krUniverseCanvas::kViewPercent);
            m.OnContextResult(percent);
            m.HandleButton(krUniverseCanvas::kPauseButton);
        },
    };
    for (const float scale : {1.0f, 2.0f})
    {
        // Set before the monitor is made, so that its buttons and their font are made for this
        // scale.
        g_ContentScaleFactor = scale;
        krUniverseCanvas* monitor = Monitor(stage);
        for (size_t step = 0; step < steps.size(); ++step)
        {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", step " << step);
            steps[step](*monitor);
            Paint(*monitor);
            // The bitmap is never drawn on; it only gives the context something to measure with,
            // so its size doesn't matter. The text is measured in the font the buttons use, as
            // another font would give other widths.
            wxBitmap measure(10, 10);
            wxMemoryDC dc(measure);
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            gc->SetFont(monitor->GetButtons().GetFont(), *wxWHITE);
            for (const auto& button : monitor->GetButtons().GetButtons())
            {
                if (!button->IsShown() || button->GetText().empty())
                    continue;
                SCOPED_TRACE(button->GetText());
                double width = 0;
                double height = 0;
                gc->GetTextExtent(button->GetText(), &width, &height);
                // The text starts 3 pixels (times the scale) inside the button.
                EXPECT_LE(3 * scale + width, button->GetWidth());
            }
        }
        // Leaves the frame without a child, so that the monitor for the next scale is again the
        // only one and gets the full client area.
        monitor->Destroy();
    }
}

// A level change repaints the monitor alone: its window's parent used to be painted with it,
// which in the main window repainted the frame's whole dock art on every change.
TEST_F(UniverseCanvasTest, ALevelChangeRepaintsTheMonitorOnlyNotItsParent)
{
    auto* parent = new wxPanel(m_frame);
    m_frame->SendSizeEvent();
    int parentPaints = 0;
    parent->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        // A paint handler on Windows has to create a wxPaintDC even when it draws nothing.
        // Otherwise the region stays invalid, paint messages keep coming, and the count would mean
        // nothing.
        wxPaintDC dc(parent);
        ++parentPaints;
    });
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "Stage");
    universe->SetStatus(2);
    auto* monitor = new krUniverseCanvas(parent, -1, "View", universe);
    // A plain panel doesn't lay out its child, so the monitor is given the panel's size by hand.
    monitor->SetSize(parent->GetClientSize());
    int monitorPaints = 0;
    monitor->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++monitorPaints;
        // Skipping passes the event on to the monitor's own paint handler; this one just counts.
        event.Skip();
    });
    // The condition is never true, so this runs the event loop for its full time limit and lets
    // the paints of the first showing pass before the counting begins.
    krTest::PumpEventsUntil([] { return false; }, 300);
    for (int level = 1; level <= 3; ++level)
    {
        SCOPED_TRACE(level);
        const int before = monitorPaints;
        parentPaints = 0;
        // The levels are 40, 80 and 120 in turn, so each round differs from the one before and
        // gives the tick a change to act on.
        const std::vector<uint8_t> levels(512, static_cast<uint8_t>(level * 40));
        universe->UpdateSender(0x0A000001, &m_slot);
        universe->ReceiveDmx(levels.data(), 512, 0x0A000001, 7, 0, -1);
        wxTimerEvent tick;
        monitor->OnTimer(tick);
        EXPECT_TRUE(krTest::PumpEventsUntil([&] { return monitorPaints > before; }));
        // A paint of the parent could come later than the monitor's; running the loop a little
        // longer gives it the time to show up before the count is checked.
        krTest::PumpEventsUntil([] { return false; }, 100);
        EXPECT_EQ(parentPaints, 0);
    }
}

// The value texts' pictures are made for one font and scale: a change of the display's scale or
// of the desktop's looks makes them anew from the value font of then.
TEST_F(UniverseCanvasTest, AChangeOfScaleOrLooksMakesTheValuePicturesAnew)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "Stage");
    krUniverseCanvas* monitor = Monitor(universe);
    Paint(*monitor);
    // Makes sure there are pictures to lose. With none made, the check for 0 after each event
    // would pass without proving anything.
    ASSERT_GT(monitor->GetValuePictures().GetPictureCount(), 0u);
    wxDPIChangedEvent scale(wxSize(96, 96), wxSize(192, 192));
    wxSysColourChangedEvent looks;
    // The two events are of different classes, so the element type has to be spelled out for the
    // list. Each one must clear the pictures exactly once and leave them empty, already with the
    // new value font, until the next paint fills them again.
    for (wxEvent* event : std::initializer_list<wxEvent*>{&scale, &looks})
    {
        const unsigned int clears = monitor->GetValuePictures().GetClears();
        monitor->GetEventHandler()->ProcessEvent(*event);
        EXPECT_EQ(monitor->GetValuePictures().GetClears(), clears + 1);
        EXPECT_EQ(monitor->GetValuePictures().GetPictureCount(), 0u);
        EXPECT_EQ(monitor->GetValuePictures().GetFont(), monitor->GetValueFont());
        Paint(*monitor);
        EXPECT_GT(monitor->GetValuePictures().GetPictureCount(), 0u);
    }
}

// The two pictures are alike pixel for pixel; else where they first differ.
testing::AssertionResult SamePicture(const wxImage& a, const wxImage& b)
{
    // The quick comparison settles the usual case. The pixel by pixel search runs only for
    // pictures found unlike, to name the place in the failure message, going row by row from the
    // top left.
    if (krTest::SamePixels(a, b))
        return testing::AssertionSuccess();
    if (a.GetSize() != b.GetSize())
        return testing::AssertionFailure() << a.GetWidth() << " x " << a.GetHeight() << " against "
                                           << b.GetWidth() << " x " << b.GetHeight();
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is (" << int(a.GetRed(x, y)) << ", "
                       << int(a.GetGreen(x, y)) << ", " << int(a.GetBlue(x, y)) << ") against ("
                       << int(b.GetRed(x, y)) << ", " << int(b.GetGreen(x, y)) << ", "
                       << int(b.GetBlue(x, y)) << ")";
    return testing::AssertionSuccess();
}

// What the monitor's window shows on the display.
wxImage Shown(krUniverseCanvas& monitor)
{
    const wxSize size = monitor.GetClientSize();
    wxBitmap shown(size, 24);
    {
        wxClientDC window(&monitor);
        // The inner block ends the life of the memory DC, and with it the selection of the bitmap,
        // before the bitmap is converted.
        wxMemoryDC copy(shown);
        copy.Blit(0, 0, size.x, size.y, &window, 0, 0);
    }
    return shown.ConvertToImage();
}

// What the monitor's window shows once it has painted itself anew: its scroll bars settled, the
// change made.
wxImage Repainted(krUniverseCanvas& monitor,
                  const std::function<void(krUniverseCanvas&)>& change = nullptr)
{
    int paints = 0;
    // The handler has a name because Unbind has to be given the very same function object as Bind.
    // It must be unbound before the return, since it refers to a local counter while the monitor
    // lives on.
    const auto count = [&](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    };
    monitor.Bind(wxEVT_PAINT, count);
    krTest::PumpEventsUntil([] { return false; }, 200);
    if (change)
        change(monitor);
    monitor.Refresh();
    EXPECT_TRUE(krTest::PumpEventsUntil([&] { return paints > 0; }));
    monitor.Unbind(wxEVT_PAINT, count);
    return Shown(monitor);
}

// The part of the picture in the rectangle.
wxImage Part(const wxImage& image, const wxRect& rect)
{
    return image.GetSubImage(rect);
}

// A monitor's picture below its buttons, which are made for the content scale of their time.
wxImage Grid(const wxImage& image)
{
    // Cuts 40 pixels off the top: a picture 400 high leaves the rows 40 to 399. The image has to
    // be higher than 40 pixels for this.
    return Part(image, wxRect(0, 40, image.GetWidth(), image.GetHeight() - 40));
}

// A monitor that painted its grid before a change paints after it the same picture as a monitor
// made after the change: the grid's kept picture of frames, channel numbers, outlines and cells
// is made anew, or its cells drawn anew, for whatever the change shows otherwise.
TEST_F(UniverseCanvasTest, AChangeAfterAPaintShowsAsOnAMonitorMadeAfterIt)
{
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    krUniverse* front = AddUniverse(6, krUNIVERSE_ARTNET, "Front");
    std::vector<uint8_t> levels(512);
    // The cast wraps at 256, so neighbouring cells differ and the pattern runs on through all
    // rows: index 36 gives 252, index 37 gives 259 - 256 = 3.
    for (size_t c = 0; c < levels.size(); ++c)
        levels[c] = static_cast<uint8_t>(c * 7);
    std::atomic<unsigned int> stageSlot{0};
    std::atomic<unsigned int> frontSlot{0};
    for (krUniverse* universe : {stage, front})
        universe->SetStatus(2);
    krTest::FeedArtNet(stage, stageSlot, 0x0A000005, levels);
    // Front gets one even level, unlike the pattern of Stage, so choosing it from the menu is sure
    // to change the picture.
    krTest::FeedArtNet(front, frontSlot, 0x0A000006, std::vector<uint8_t>(512, 200));
    krTest::RealFixtures fixtures;
    const auto event = [](krUniverseCanvas& monitor, wxEvent& e) {
        monitor.GetEventHandler()->ProcessEvent(e);
    };
    // A change comes in two halves. What belongs to the frame, the universes or the globals is
    // changed once and seen by both monitors; what belongs to a monitor must be repeated on the
    // second one, as that starts out fresh.
    struct Change
    {
        const char* name;
        // Changes the show, once.
        std::function<void()> show;
        // Changes the monitor: the one that painted before, and the one made after.
        std::function<void(krUniverseCanvas&)> monitor;
        // Checks the picture after the change against the one before it.
        std::function<void(const wxImage& first, const wxImage& kept)> check = nullptr;
    };
    const Change changes[] = {
        {"the window narrows to fewer columns",
         [&] {
             // The last test finds cells 33 pixels wide and more than 20 columns in the wide
             // frame; at 500 pixels at most 15 fit, so nearly every channel moves to another
             // place.
             m_frame->SetClientSize(500, 400);
             krTest::PumpEventsUntil([&] { return m_frame->GetClientSize().x == 500; });
         },
         [](krUniverseCanvas&) {}},
        {"the grid scrolls on by 20 channels", [] {}, [](krUniverseCanvas& m) { m.Scroll(0, 20); }},
        {"a fixture is patched and the universe tells its monitors",
         [&] {
             fixtures.Add(pool, fixtures.Define(krTest::PartsBody({{"All", 6}})), 1, "Stage.3");
         },
         [&](krUniverseCanvas& m) {
             wxCommandEvent changed(gxEVT_UNIVERSE_CHANGED);
             event(m, changed);
         }},
        {"the content scale doubles with the display's", [] { g_ContentScaleFactor = 2; },
         [&](krUniverseCanvas& m) {
             wxDPIChangedEvent scale(wxSize(96, 96), wxSize(192, 192));
             event(m, scale);
         }},
        {"the desktop's looks change", [] {},
         [&](krUniverseCanvas& m) {
             wxSysColourChangedEvent looks;
             event(m, looks);
         }},
        {"another universe is chosen from the source menu", [] {},
         [](krUniverseCanvas& m) { ClickMenu(m, krUniverseCanvas::kSourceButton, 1); }},
        {"the view turns hexadecimal", [] {},
         [](krUniverseCanvas& m) { ClickMenu(m, krUniverseCanvas::kViewButton, 1); }},
        {"levels change and the monitor ticks",
         [&] {
             levels[3] = 255;
             levels[40] = 1;
             krTest::FeedArtNet(stage, stageSlot, 0x0A000005, levels);
         },
         [](krUniverseCanvas& m) {
             wxTimerEvent tick;
             m.OnTimer(tick);
         }},
        {"the activity display goes on", [] {},
         [](krUniverseCanvas& m) { m.HandleButton(krUniverseCanvas::kActivityButton); }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        // Painted before the change, so this monitor holds a kept picture that the change has to
        // make out of date. That kept picture is what the comparison with the second monitor puts
        // to the test.
        krUniverseCanvas* before = Monitor(stage);
        const wxImage first = Repainted(*before);
        change.show();
        const wxImage kept = Repainted(*before, change.monitor);
        if (change.check)
            change.check(first, kept);
        // The desktop's looks are the same again.
        if (change.name != std::string("the desktop's looks change"))
            EXPECT_FALSE(SamePicture(Grid(first), Grid(kept))) << "the change shows nothing";
        before->Destroy();
        krTest::PumpEvents();
        // Frozen, the window is not painted before the change.
        m_frame->Freeze();
        // The frame must be frozen by now, because Monitor pumps events and would let the new
        // window paint the state before the change. It would then have a kept picture of its own
        // and be no independent measure.
        krUniverseCanvas* after = Monitor(stage);
        krTest::PumpEventsUntil([] { return false; }, 200);
        change.monitor(*after);
        m_frame->Thaw();
        EXPECT_TRUE(SamePicture(Grid(kept), Grid(Repainted(*after))));
        after->Destroy();
        krTest::PumpEvents();
        // Takes back the changes to the patch, the scale and the frame, so the next case starts
        // from the same show. Changed levels stay as they are, which does no harm, as both
        // monitors of a case see the same ones.
        krTest::RemoveFixtures(pool);
        g_ContentScaleFactor = 1;
        m_frame->SetSize(900, 600);
        krTest::PumpEvents();
    }
}

// Two levels change: the monitor's own tick has its window repainted, which then shows the two
// new bars, while the other cells keep their pixels. The grid is kept as a picture between
// paints, in which only the cells whose looks changed are drawn anew.
TEST_F(UniverseCanvasTest, ChangedLevelsShowInTheWindowAtTheNextTick)
{
    krUniverse* stage = AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
    stage->SetStatus(2);
    std::vector<uint8_t> levels(512, 50);
    std::atomic<unsigned int> slot{0};
    krTest::FeedArtNet(stage, slot, 0x0A000005, levels);
    krUniverseCanvas* monitor = Monitor(stage);
    int paints = 0;
    monitor->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    });
    monitor->Refresh();
    ASSERT_TRUE(krTest::PumpEventsUntil([&] { return paints > 0; }));
    krTest::PumpEventsUntil([] { return false; }, 300);
    const wxImage before = Shown(*monitor);

    // Channel 5 in the first row, channel 40 in the second.
    const int columns = monitor->GetClientSize().x / 33;
    // With more than 20 columns, channels 4 to 6 share the first row; a frame 900 wide holds at
    // most 27, so channel 40 falls into the second.
    ASSERT_GT(columns, 20);
    // Gives the cell's rectangle at content scale 1, the grid starting 20 pixels below the top.
    // With 26 columns, channel 40 has n = 39, column 13 and row 1, so its cell starts at x = 429,
    // y = 79.
    const auto cell = [&](int channel) {
        const int n = channel - 1;
        return wxRect(33 * (n % columns), 20 + 59 * (n / columns), 33, 59);
    };
    levels[4] = 255;
    levels[39] = 120;
    krTest::FeedArtNet(stage, slot, 0x0A000005, levels);
    // The count restarts after the new levels are in, and the test neither ticks nor refreshes the
    // monitor itself. The paint waited for has to come from the monitor's own timer finding the
    // change.
    paints = 0;
    ASSERT_TRUE(krTest::PumpEventsUntil([&] { return paints > 0; }));
    krTest::PumpEventsUntil([] { return false; }, 300);

    // The bars of 50 grew to 255 and 120: 50 and 23 pixels high, from 5 above the cell's foot.
    const wxImage after = Shown(*monitor);
    const wxColour brand = vuRorozer4AriveZavavu::GetZYRColor();
    const auto isBrand = [&](const wxImage& image, int x, int y) {
        return image.GetRed(x, y) == brand.Red() && image.GetGreen(x, y) == brand.Green() &&
               image.GetBlue(x, y) == brand.Blue();
    };
    for (const auto& [channel, height] : {std::pair(5, 45), std::pair(40, 20)})
    {
        SCOPED_TRACE(channel);
        // The probes lie 45 and 20 pixels up the bar. The old bar of level 50 is about 10 high (50
        // * 50 / 255), so both points were above it, and they are below the new tops of 50 and 23.
        // For channel 5 that is x = 138, y = 78 - 4 - 45 = 29.
        const wxPoint at(cell(channel).x + 6, cell(channel).GetBottom() - 4 - height);
        EXPECT_FALSE(isBrand(before, at.x, at.y));
        EXPECT_TRUE(isBrand(after, at.x, at.y));
        EXPECT_FALSE(SamePicture(Part(before, cell(channel)), Part(after, cell(channel))));
    }
    // These are the neighbours on both sides of the changed cells, where drawing that spills over
    // a cell's edge would show first.
    for (const int channel : {4, 6, 39, 41})
        EXPECT_TRUE(SamePicture(Part(before, cell(channel)), Part(after, cell(channel))))
            << channel;
}
} // namespace
