/*
 * Drives sliders on a test frame with simulated mouse and key input and checks the value, the
 * gripper's position, the events sent and the drawn pixels. A press on the track or a drag turns
 * the pointer's position into a value, and a key steps the value; both then send a slider event.
 * SetValue changes the value silently. Event counts add up through a test unless it clears m_sent.
 * Expected numbers follow from a track two pixels shorter than the slider, with 10 pixels kept
 * free at either end for the gripper.
 */
#include "ControlTestSupport.h"
#include "CustomControls/gxSlider.h"

#include <wx/uiaction.h>

namespace
{
using controlTest::ColourAt;
using controlTest::Mouse;
using controlTest::Press;
using controlTest::Snapshot;

const int kId = 33;

class gxSliderTest : public controlTest::ControlFrame
{
protected:
    // 1 ... 100 on 220 × 22 pixels: a track of 218, the gripper's centre from 10 to 208.
    gxSlider* Horizontal(int value = 50)
    {
        // The height of -1 is left to the slider, which takes 22 pixels at scale 1.
        return Add(new gxSlider(m_panel, kId, value, 1, 100, wxSize(220, -1), false));
    }

    // Counts the sent events and checks type and id on the way, so a wrong event fails the test
    // even where the number is right.
    size_t SliderEvents() const
    {
        for (const Sent& sent : m_sent)
        {
            EXPECT_EQ(sent.type, wxEVT_SLIDER);
            EXPECT_EQ(sent.id, kId);
        }
        return m_sent.size();
    }
};

TEST_F(gxSliderTest, SizesFromTheRequest)
{
    gxSlider* horizontal = Horizontal();
    EXPECT_EQ(horizontal->GetName(), "panel");
    EXPECT_EQ(horizontal->GetMinSize(), wxSize(220, 22));
    EXPECT_EQ(horizontal->GetSize(), wxSize(220, 22));
    // The length less 2: 220 gives 218 here, and 150 gives 148 for the vertical slider.
    EXPECT_EQ(horizontal->GetTravelLength(), 218);
    EXPECT_EQ(horizontal->GetValue(), 50);

    auto* vertical = Add(new gxSlider(m_panel, kId, 0, 0, 10, wxSize(-1, 150), true));
    EXPECT_EQ(vertical->GetMinSize(), wxSize(22, 150));
    EXPECT_EQ(vertical->GetTravelLength(), 148);

    // The scale changes the thickness, not the length, so the travel stays at 218 until UpdateSize
    // brings a new length.
    horizontal->SetContentScaleFactor(2);
    EXPECT_EQ(horizontal->GetTravelLength(), 218);
    EXPECT_EQ(horizontal->GetMinSize(), wxSize(220, 22)) << "the minimum size stays";
    horizontal->UpdateSize(wxSize(300, 44));
    EXPECT_EQ(horizontal->GetTravelLength(), 298);
}

TEST_F(gxSliderTest, DraggedToTheEndsGivesMinimumAndMaximum)
{
    gxSlider* slider = Horizontal();
    EXPECT_EQ(slider->GetGripperX(), 108) << "50 lies 49/99 along the 198 pixels of room";

    // A press on the gripper only takes hold of it.
    Mouse(slider, wxEVT_LEFT_DOWN, {108, 11});
    // The press lands on the gripper at 108, so the drag starts without a change of value and
    // without an event.
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_EQ(slider->GetValue(), 50);
    EXPECT_EQ(SliderEvents(), 0u);

    // Far outside the track the value is held to the range. While dragging, the distance across
    // the track does not count either, as y = 60 in the next move shows.
    Mouse(slider, wxEVT_MOTION, {-400, 11});
    EXPECT_EQ(slider->GetValue(), 1);
    EXPECT_EQ(slider->GetGripperX(), 10);
    Mouse(slider, wxEVT_MOTION, {5000, 60});
    EXPECT_EQ(slider->GetValue(), 100);
    EXPECT_EQ(slider->GetGripperX(), 208);
    // One event for each of the two moves; the press added none.
    EXPECT_EQ(SliderEvents(), 2u);

    // The release sends the value again, changed or not.
    Mouse(slider, wxEVT_LEFT_UP, {210, 11});
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(SliderEvents(), 3u);
    EXPECT_EQ(m_sent.back().sender, slider);

    Mouse(slider, wxEVT_MOTION, {20, 11});
    EXPECT_EQ(slider->GetValue(), 100) << "no longer dragging";
    EXPECT_EQ(SliderEvents(), 3u);
}

// The value comes from the distance past 10 over the 198 pixels of room: x = 170 gives 160 / 198 ×
// 99 + 1 = 81. Across the track the press must fall within the 20 pixels from the top, so y = 21
// and y = -1 miss.
TEST_F(gxSliderTest, PressOnTheTrackJumpsThere)
{
    const struct
    {
        wxPoint at;
        int value; // 0: nothing happens
    } cases[] = {
        {{10, 11}, 1},   {{109, 0}, 50}, {{208, 20}, 100},
        {{170, 11}, 81}, {{170, 21}, 0}, // more than the gripper's 20 pixels below the top
        {{170, -1}, 0},
    };
    gxSlider* slider = Horizontal(30);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        // At 30 the gripper is centred on 10 + 198 × 29 / 99 = 68, away from all the presses, so
        // each accepted one is a jump and not a grip.
        slider->SetValue(30);
        m_sent.clear();
        Mouse(slider, wxEVT_LEFT_DOWN, c.at);
        EXPECT_EQ(slider->IsDragging(), c.value != 0);
        EXPECT_EQ(slider->GetValue(), c.value ? c.value : 30);
        EXPECT_EQ(SliderEvents(), c.value ? 1u : 0u);
        // Ends the drag, or the next case would begin with the slider already held. The event it
        // sends is cleared at the top of the loop.
        Mouse(slider, wxEVT_LEFT_UP, c.at);
    }
}

TEST_F(gxSliderTest, ReleaseThatNeverArrivesLeavesItDragging)
{
    gxSlider* slider = Horizontal();
    Mouse(slider, wxEVT_LEFT_DOWN, {30, 11});
    // (30 - 10) / 198 × 99 + 1 = 11.
    EXPECT_EQ(slider->GetValue(), 11);
    // The release happened over another window: moving back over the slider still drags.
    Mouse(slider, wxEVT_MOTION, {109, 11});
    EXPECT_EQ(slider->GetValue(), 50);
    EXPECT_TRUE(slider->IsDragging());
    Mouse(slider, wxEVT_LEFT_UP, {109, 11});
    EXPECT_FALSE(slider->IsDragging());
}

TEST_F(gxSliderTest, SetValueStoresAsItIsAndSendsNothing)
{
    gxSlider* slider = Horizontal();
    // The maximum is 100, yet 500 is kept. The gripper's position is held to the track separately,
    // so GetValue and the drawing can disagree.
    slider->SetValue(500);
    EXPECT_EQ(slider->GetValue(), 500);
    EXPECT_EQ(slider->GetGripperX(), 208) << "drawn at the end";
    // (60 - 10) / 198 × 99 + 1 = 26. This call changes the value without sending an event;
    // SendUpdateValueEvent does the sending.
    EXPECT_EQ(slider->UpdateValueFromMousePosition({60, 0}), 26);
    EXPECT_EQ(SliderEvents(), 0u);
    slider->SendUpdateValueEvent();
    EXPECT_EQ(SliderEvents(), 1u);
}

TEST_F(gxSliderTest, VerticalRunsDownwards)
{
    auto* slider = Add(new gxSlider(m_panel, kId, 0, 0, 10, wxSize(-1, 150), true));
    // The gripper's centre runs from y = 10 to y = 138, so 140 is already the maximum.
    Mouse(slider, wxEVT_LEFT_DOWN, {11, 140});
    EXPECT_EQ(slider->GetValue(), 10);
    // (74 - 10) / 128 × 10 = 5. The x of 300 has no effect during a drag.
    Mouse(slider, wxEVT_MOTION, {300, 74});
    EXPECT_EQ(slider->GetValue(), 5);
    Mouse(slider, wxEVT_LEFT_UP, {11, 74});
    // One event each for the press, the move and the release.
    EXPECT_EQ(SliderEvents(), 3u);
    // x = 25 is beyond the 20 pixels that take a press, so no drag starts.
    Mouse(slider, wxEVT_LEFT_DOWN, {25, 20});
    EXPECT_EQ(slider->GetValue(), 5) << "beside the track";
}

TEST_F(gxSliderTest, DisabledOrHiddenIgnoresTheMouse)
{
    gxSlider* slider = Horizontal();
    slider->Disable();
    Mouse(slider, wxEVT_LEFT_DOWN, {30, 11});
    Mouse(slider, wxEVT_LEFT_UP, {30, 11});
    // Enabled again before hiding, so the second pair of events tests the hidden state alone. Had
    // either press been taken, the value would be 11.
    slider->Enable();
    slider->Hide();
    Mouse(slider, wxEVT_LEFT_DOWN, {30, 11});
    Mouse(slider, wxEVT_LEFT_UP, {30, 11});
    EXPECT_EQ(slider->GetValue(), 50);
    EXPECT_EQ(SliderEvents(), 0u);
}

TEST_F(gxSliderTest, PassesOnOrConsumesEvents)
{
    gxSlider* slider = Horizontal();
    using controlTest::Key;
    // Motion is passed on because nothing is being dragged.
    EXPECT_FALSE(Mouse(slider, wxEVT_MOTION));
    EXPECT_FALSE(Mouse(slider, wxEVT_MOUSEWHEEL));
    // The slider keeps right presses and leave events although its value does not change.
    EXPECT_TRUE(Mouse(slider, wxEVT_RIGHT_DOWN));
    EXPECT_TRUE(Mouse(slider, wxEVT_LEAVE_WINDOW));
    EXPECT_FALSE(Key(slider, wxEVT_KEY_DOWN, 'S'));
    // The arrow moves the slider on key down; its key up is left to others.
    EXPECT_FALSE(Key(slider, wxEVT_KEY_UP, WXK_RIGHT));
    EXPECT_EQ(SliderEvents(), 0u);
}

// The slider used to swallow every key: it did not move with the keyboard, and while it had
// the focus the menus' keys (Ctrl-S and the others) never reached the menus.
TEST_F(gxSliderTest, KeysMoveTheValueAndSendItAsADragDoes)
{
    const struct
    {
        int key;
        int modifiers;
        // The steps build on each other from 50: 51, 61, 100, held at 100, 99, 1, held at 1. The
        // unused keys after them must leave the 1 alone.
        int value; // afterwards
        bool used;
    } steps[] = {
        {WXK_RIGHT, wxMOD_NONE, 51, true},   {WXK_PAGEUP, wxMOD_NONE, 61, true},
        {WXK_END, wxMOD_NONE, 100, true},    {WXK_RIGHT, wxMOD_NONE, 100, true},
        {WXK_DOWN, wxMOD_NONE, 99, true},    {WXK_HOME, wxMOD_NONE, 1, true},
        {WXK_PAGEDOWN, wxMOD_NONE, 1, true}, {'S', wxMOD_NONE, 1, false},
        {'S', wxMOD_CONTROL, 1, false},      {WXK_RIGHT, wxMOD_CONTROL, 1, false},
        {WXK_TAB, wxMOD_NONE, 1, false},
    };
    gxSlider* slider = Horizontal();
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "key " << step.key << " modifiers " << step.modifiers);
        m_sent.clear();
        EXPECT_EQ(controlTest::Key(slider, wxEVT_KEY_DOWN, step.key, step.modifiers), step.used);
        EXPECT_EQ(slider->GetValue(), step.value);
        // A used key sends its event even when the value stays at the end, as with the second step
        // at 100.
        EXPECT_EQ(SliderEvents(), step.used ? 1u : 0u);
        if (!m_sent.empty())
        {
            EXPECT_EQ(m_sent.back().sender, slider);
        }
        // The expected position comes from the geometry class with the same track and range, so
        // the gripper must have followed the key.
        EXPECT_EQ(slider->GetGripperX(),
                  gxSliderGeometry(218, 1, 1, 100).GripperPosition(step.value));
    }

    slider->Disable();
    m_sent.clear();
    // End would move the value to 100, so the 1 that stays proves the disabled slider ignored it.
    EXPECT_FALSE(controlTest::Key(slider, wxEVT_KEY_DOWN, WXK_END));
    EXPECT_EQ(slider->GetValue(), 1);
    EXPECT_EQ(SliderEvents(), 0u);
}

TEST_F(gxSliderTest, AVerticalSliderMovesTheWayItsArrowsPoint)
{
    auto* slider = Add(new gxSlider(m_panel, kId, 5, 0, 10, wxSize(-1, 150), true));
    controlTest::Key(slider, wxEVT_KEY_DOWN, WXK_DOWN);
    EXPECT_EQ(slider->GetValue(), 6) << "the minimum is at the top";
    // Page up goes towards the top, where the minimum is: 6 - 10 = -4 is held to 0.
    controlTest::Key(slider, wxEVT_KEY_DOWN, WXK_PAGEUP);
    EXPECT_EQ(slider->GetValue(), 0);
    controlTest::Key(slider, wxEVT_KEY_DOWN, WXK_END);
    EXPECT_EQ(slider->GetValue(), 10);
    EXPECT_EQ(SliderEvents(), 3u);
}

TEST_F(gxSliderTest, DrawsTrackPartsAndGripper)
{
    gxSlider* slider = Horizontal();
    // Outline and fill share a colour, so a pixel on the gripper reads the same wherever it falls.
    const wxColour fill(200, 0, 0), outline(200, 0, 0), track(0, 0, 200), valuePart(0, 200, 0);
    slider->SetColours(fill, outline, track, valuePart);
    const wxImage image = Snapshot(slider);
    // At value 50 the gripper is centred on x = 108: x = 50 lies in the value part, 180 in the
    // rest and 107 on the gripper. Only the middle rows of the 22 pixels belong to the track, so y
    // = 3 shows the background.
    EXPECT_EQ(ColourAt(image, 50, 11), valuePart);
    EXPECT_EQ(ColourAt(image, 180, 11), track);
    EXPECT_EQ(ColourAt(image, 107, 11), fill);
    EXPECT_EQ(ColourAt(image, 50, 3), slider->GetBackgroundColour());
    EXPECT_EQ(ColourAt(image, 219, 11), *wxBLACK) << "nothing past the track";

    auto* vertical = Add(new gxSlider(m_panel, kId, 0, 0, 10, wxSize(-1, 150), true));
    vertical->SetColours(fill, outline, track, valuePart);
    const wxImage upright = Snapshot(vertical);
    // Value 0 centres the gripper on y = 10, which covers the pixel at y = 5.
    EXPECT_EQ(ColourAt(upright, 11, 5), fill) << "the gripper at the top for the minimum";
    EXPECT_EQ(ColourAt(upright, 11, 100), track);
}

// A slider whose minimum equals its maximum, or which is shorter than its gripper, used to
// divide by zero or by a negative length when drawn and dragged.
TEST_F(gxSliderTest, DegenerateSlidersDrawAndDrag)
{
    // Three ways to leave no room: a range of one value, a track of 12 - 2 = 10 pixels under a
    // gripper of 20, and a slider with no length at all.
    auto* flat = Add(new gxSlider(m_panel, kId, 7, 7, 7, wxSize(120, -1), false));
    auto* stub = Add(new gxSlider(m_panel, kId, 3, 0, 10, wxSize(12, -1), false));
    auto* unsized = Add(new gxSlider(m_panel, kId, 3, 0, 10, wxSize(-1, -1), false));
    unsized->SetContentScaleFactor(1.5f);
    EXPECT_EQ(unsized->GetTravelLength(), 0);

    for (gxSlider* slider : {flat, stub, unsized})
    {
        SCOPED_TRACE(slider->GetTravelLength());
        // The image is not looked at; the drawing just has to get through with these sizes.
        Snapshot(slider);
        Mouse(slider, wxEVT_LEFT_DOWN, {2, 11});
        // Without room the pointer's side of the gripper's centre decides: far left gives the
        // minimum and far right the maximum. For the flat slider both are 7.
        Mouse(slider, wxEVT_MOTION, {-50, 11});
        const int low = slider->GetValue();
        Mouse(slider, wxEVT_MOTION, {500, 11});
        const int high = slider->GetValue();
        Mouse(slider, wxEVT_LEFT_UP, {500, 11});
        EXPECT_EQ(low, slider->GetMin());
        EXPECT_EQ(high, slider->GetMax());
        EXPECT_GE(slider->GetGripperX(), 0);
    }
}

// With the real pointer: GTK keeps sending the drag to the slider once the pointer has left
// it, so dragging past the end gives the maximum and the release outside ends the drag.
TEST_F(gxSliderTest, RealPointerDragsPastTheEnd)
{
    gxSlider* slider = Horizontal();
    m_frame->Raise();
    krTest::PumpEvents();
    wxUIActionSimulator pointer;
    // (108, 11) is the middle of the gripper at value 50, so the press takes hold without a jump.
    pointer.MouseMove(slider->ClientToScreen({108, 11}));
    krTest::PumpEvents();
    pointer.MouseDown();
    krTest::PumpEvents();
    EXPECT_TRUE(slider->IsDragging());
    // Outside the 220 × 22 slider both to the right and below, so the drag has to go on beyond the
    // window.
    pointer.MouseMove(slider->ClientToScreen({300, 40}));
    krTest::PumpEvents();
    EXPECT_EQ(slider->GetValue(), 100);
    pointer.MouseUp();
    krTest::PumpEvents();
    EXPECT_FALSE(slider->IsDragging());
}

// With the real pointer and keyboard: a click gives the slider the focus, the keys then move
// it, and a menu's key still reaches the menu while it has the focus.
TEST_F(gxSliderTest, AClickedSliderMovesWithTheKeyboardAndLeavesMenuKeysToTheMenus)
{
    AddSaveMenu();
    gxSlider* slider = Horizontal();
    m_frame->Raise();
    krTest::PumpEvents();

    wxUIActionSimulator pointer;
    pointer.MouseMove(slider->ClientToScreen({108, 11}));
    krTest::PumpEvents();
    pointer.MouseClick();
    // The keys below need the focus, so the test stops here if the click did not give it.
    ASSERT_TRUE(krTest::PumpEventsUntil([slider] { return slider->HasFocus(); }));
    EXPECT_EQ(slider->GetValue(), 50) << "a click on the gripper moves nothing";
    // The click's release sent an event of its own, which must not count among those of the keys.
    m_sent.clear();

    Press(WXK_RIGHT);
    // Waits for this value before the next key goes out, so a failure points to the key that was
    // not handled.
    EXPECT_TRUE(krTest::PumpEventsUntil([slider] { return slider->GetValue() == 51; }));
    Press(WXK_PAGEUP);
    EXPECT_TRUE(krTest::PumpEventsUntil([slider] { return slider->GetValue() == 61; }));
    Press(WXK_HOME);
    EXPECT_TRUE(krTest::PumpEventsUntil([slider] { return slider->GetValue() == 1; }));
    EXPECT_EQ(SliderEvents(), 3u);

    Press('S', wxMOD_CONTROL);
    // The key travels through the event loop to the menu. Value and event count are checked after
    // it arrived, so they show that the slider took no part.
    EXPECT_TRUE(krTest::PumpEventsUntil([this] { return m_saves == 1; }));
    EXPECT_EQ(slider->GetValue(), 1);
    EXPECT_EQ(SliderEvents(), 3u);
    EXPECT_TRUE(slider->HasFocus());
}
} // namespace
