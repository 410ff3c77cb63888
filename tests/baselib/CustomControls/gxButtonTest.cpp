/*
 * Drives buttons on a test frame with simulated mouse and key input, then checks their state, the
 * events they sent and the pixels they drew. The fixture supplies a plain black button and writes
 * icon files for the tests that need them. Sent events are read from m_sent, which the tests
 * compare by count and, for a click, by type, id and sender. Drawing is checked by taking an image
 * of the button and reading single pixels, so the positions used depend on the plain button's 40 ×
 * 40 size.
 */
#include "ControlTestSupport.h"
#include "CustomControls/gxButton.h"

#include <wx/ffile.h>
#include <wx/uiaction.h>

namespace
{
using controlTest::ColourAt;
using controlTest::Mouse;
using controlTest::Snapshot;

// Differs from the automatic ids, which are negative, so an event carrying it must have taken it
// from the button.
const int kId = 77;

class gxButtonTest : public controlTest::ControlFrame
{
protected:
    // A 40 × 40 button with square corners, black faces and borders and no label.
    gxButton* PlainButton()
    {
        auto* button = Add(new gxButton(m_panel, kId, "", wxSize(40, 40)));
        // Radius 0 lets a test read the face colour close to the corner. The mask 0xF leaves the
        // hover and icon colours unset, and the overlay and icon tests count on both being unset.
        button->SetCornerRadius(0);
        button->SetButtonColor(*wxBLACK, 0xF);
        button->SetBorderColor(*wxBLACK, 0xF);
        return button;
    }

    // Gives each call a new file name, so a second icon does not overwrite the first. The file is
    // closed when the function returns, before the caller hands the path to the button.
    wxString WriteIcon(const char* text)
    {
        const wxString path = m_dir.File(wxString::Format("icon%d.svg", m_icons++));
        wxFFile file(path, "wb");
        file.Write(wxString(text));
        return path;
    }

    krTest::TempDir m_dir;
    // Google Test builds a new fixture for each test, so the numbering starts again at 0 with a
    // directory of its own.
    int m_icons = 0;
};

TEST_F(gxButtonTest, StartsFromTheParentsColours)
{
    auto* button = Add(new gxButton(m_panel, kId, "Go", wxSize(60, 30)));
    // This is the default name of a wxPanel.
    EXPECT_EQ(button->GetName(), "panel");
    EXPECT_EQ(button->GetMinSize(), wxSize(60, 30));
    EXPECT_EQ(button->GetExtent(), wxSize(60, 30));
    EXPECT_FALSE(button->HasIcon());

    // Has to be a reference to the button's own palette: it is read again after SetLabel without
    // another GetPalette, and a copy would still say "Go".
    const gxButtonPalette& palette = button->GetPalette();
    // The colours are swapped against the parent: its foreground becomes the face and border, its
    // background the text.
    for (int state : {gxBUTTON_NORMAL, gxBUTTON_DISABLED, gxBUTTON_ACTIVE})
    {
        SCOPED_TRACE(state);
        EXPECT_EQ(palette.Look(state).face, controlTest::kForeground);
        EXPECT_EQ(palette.Look(state).border, controlTest::kForeground);
        EXPECT_EQ(palette.Look(state).text, controlTest::kBackground);
        EXPECT_EQ(palette.Look(state).label, "Go");
    }
    // The accent again: (35, 45, 55) is (10, 20, 30) with 25 added to each component. The border
    // gets no accent when pressed.
    EXPECT_EQ(palette.Look(gxBUTTON_PRESSED).face, wxColour(35, 45, 55));
    EXPECT_EQ(palette.Look(gxBUTTON_PRESSED).border, controlTest::kForeground);
    EXPECT_EQ(palette.Look(gxBUTTON_PRESSED).label, "Go");
    EXPECT_FALSE(palette.Look(gxBUTTON_HOVER).face.IsOk());
    EXPECT_FALSE(palette.Look(gxBUTTON_HOVER).border.IsOk());
    EXPECT_FALSE(palette.Look(gxBUTTON_HOVER).text.IsOk());
    EXPECT_FALSE(palette.FaceColour(gxBUTTON_ICON).IsOk());
    EXPECT_EQ(button->GetSurroundColour(), controlTest::kBackground);

    // The surround colour is the button's own; the window's background stays.
    const wxColour windowBackground = button->GetBackgroundColour();
    // The button's version of this call stores the colour drawn around the face and does not pass
    // it on to the window.
    EXPECT_TRUE(button->SetBackgroundColour(*wxRED));
    EXPECT_EQ(button->GetSurroundColour(), *wxRED);
    EXPECT_EQ(button->GetBackgroundColour(), windowBackground);

    // Without a mask the label goes to the states a button can be drawn in; hover is an overlay
    // and keeps its empty label.
    button->SetLabel("Stop");
    EXPECT_EQ(palette.Look(gxBUTTON_ACTIVE).label, "Stop");
    EXPECT_EQ(palette.Look(gxBUTTON_HOVER).label, "");
}

// The release decides: it has to fall inside the client area, whether or not the button saw the
// press before it.
TEST_F(gxButtonTest, SendsTheButtonEventOnAReleaseOverTheEnabledButton)
{
    struct Step
    {
        wxEventType type;
        // In client coordinates. The button is 40 pixels wide, so x runs from 0 to 39 and {40, 39}
        // is the first column outside.
        wxPoint at;
    };
    const struct
    {
        const char* name;
        // A quick second press arrives as a double click in place of a button-down event, so it
        // has to count as a press too.
        std::vector<Step> steps;
        size_t events;
    } cases[] = {
        {"press and release", {{wxEVT_LEFT_DOWN, {10, 10}}, {wxEVT_LEFT_UP, {12, 30}}}, 1},
        {"double click", {{wxEVT_LEFT_DCLICK, {10, 10}}, {wxEVT_LEFT_UP, {10, 10}}}, 1},
        {"press elsewhere, release over it", {{wxEVT_LEFT_UP, {20, 20}}}, 1},
        {"press, leave, release elsewhere",
         {{wxEVT_LEFT_DOWN, {10, 10}}, {wxEVT_LEAVE_WINDOW, {45, 10}}},
         0},
        // GTK hands the release to the pressed window even when the pointer is outside it.
        {"press, release outside", {{wxEVT_LEFT_DOWN, {10, 10}}, {wxEVT_LEFT_UP, {-5, 60}}}, 0},
        {"press, release just past the edge",
         {{wxEVT_LEFT_DOWN, {10, 10}}, {wxEVT_LEFT_UP, {40, 39}}},
         0},
    };
    gxButton* button = PlainButton();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The same button serves all cases, so the record is emptied to count one case at a time.
        m_sent.clear();
        for (const Step& step : c.steps)
            Mouse(button, step.type, step.at);
        // Holds after the case without a release as well, since leaving ends the press; the next
        // case thus starts from an unpressed button.
        EXPECT_FALSE(button->IsPressed());
        // Stops the test on a wrong count, because m_sent[0] below must exist.
        ASSERT_EQ(m_sent.size(), c.events);
        if (c.events)
        {
            EXPECT_EQ(m_sent[0].type, wxEVT_BUTTON);
            EXPECT_EQ(m_sent[0].id, kId);
            EXPECT_EQ(m_sent[0].sender, button);
        }
    }
}

TEST_F(gxButtonTest, DisabledOrHiddenButtonsIgnoreTheMouse)
{
    gxButton* button = PlainButton();
    EXPECT_TRUE(button->Enable(false));
    // Enable reports whether the state changed, so the second identical call gives false.
    EXPECT_FALSE(button->Enable(false)) << "returns what the window's Enable returned";
    Mouse(button, wxEVT_LEFT_DOWN, {10, 10});
    EXPECT_FALSE(button->IsPressed());
    Mouse(button, wxEVT_LEFT_UP, {10, 10});
    EXPECT_TRUE(m_sent.empty());

    // Enabled again before hiding, so that being hidden is the one reason left to ignore the
    // mouse.
    button->Enable(true);
    button->Hide();
    Mouse(button, wxEVT_LEFT_DOWN, {10, 10});
    Mouse(button, wxEVT_LEFT_UP, {10, 10});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(gxButtonTest, PressedHoverAndLeave)
{
    gxButton* button = PlainButton();
    Mouse(button, wxEVT_ENTER_WINDOW);
    EXPECT_TRUE(button->IsHovered());
    Mouse(button, wxEVT_LEFT_DOWN);
    EXPECT_TRUE(button->IsPressed());
    // x = 50 lies beyond the 40 pixels of the button. Leaving has to clear the pressed state along
    // with the hover, or the button would stay drawn as pressed.
    Mouse(button, wxEVT_LEAVE_WINDOW, {50, 5});
    EXPECT_FALSE(button->IsHovered());
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(gxButtonTest, PassesOnOrConsumesEvents)
{
    gxButton* button = PlainButton();
    using controlTest::Key;
    // The result tells whether the button kept the event; false means it was passed on to other
    // handlers.
    EXPECT_FALSE(Mouse(button, wxEVT_MOTION));
    EXPECT_FALSE(Mouse(button, wxEVT_RIGHT_DOWN));
    EXPECT_FALSE(Mouse(button, wxEVT_MOUSEWHEEL));
    EXPECT_FALSE(Key(button, wxEVT_KEY_DOWN, 'S', wxMOD_CONTROL));
    EXPECT_FALSE(Key(button, wxEVT_KEY_UP, 'S', wxMOD_CONTROL));
    EXPECT_TRUE(m_sent.empty());
}

// The button used to swallow every key. A window's first button takes the focus when the
// window is shown (the main window's tool bar did), and then no menu key worked until the user
// clicked elsewhere.
TEST_F(gxButtonTest, WithTheFocusItLeavesTheKeysToTheMenus)
{
    // Adds the menu command whose calls m_saves counts.
    AddSaveMenu();
    gxButton* button = PlainButton();
    // Simulated keys go to the active window, so the frame has to be in front.
    m_frame->Raise();
    button->SetFocus();
    // Focus arrives through the event loop. Without it the key press would prove nothing about the
    // button, so the test stops here.
    ASSERT_TRUE(krTest::PumpEventsUntil([button] { return button->HasFocus(); }));
    controlTest::Press('S', wxMOD_CONTROL);
    EXPECT_TRUE(krTest::PumpEventsUntil([this] { return m_saves == 1; }));
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(gxButtonTest, FollowsItsSizerWhereNoSizeWasGiven)
{
    auto* button = Add(new gxButton(m_panel, kId, "", wxSize(-1, -1)), wxEXPAND);
    // With no size requested the minimum is 25 pixels each way at scale 1, and 50 at scale 2
    // below.
    EXPECT_EQ(button->GetMinSize(), wxSize(25, 25));
    const wxSize size = button->GetSize();
    EXPECT_GT(size.x, 100) << "expanded across the panel";
    EXPECT_EQ(button->GetExtent(), size);

    button->SetContentScaleFactor(2);
    EXPECT_EQ(button->GetMinSize(), wxSize(50, 50));
    // Changing the scale does not tell the button its new window size; UpdateSize supplies it, and
    // with no request the extent takes over both sides.
    button->UpdateSize(wxSize(130, 60));
    EXPECT_EQ(button->GetExtent(), wxSize(130, 60));

    auto* fixedWidth = Add(new gxButton(m_panel, kId, "", wxSize(70, -1)));
    EXPECT_EQ(fixedWidth->GetMinSize(), wxSize(70, 25));
    // Of the offered 30 × 33 the height alone is used: the requested width of 70 stays.
    fixedWidth->UpdateSize(wxSize(30, 33));
    EXPECT_EQ(fixedWidth->GetExtent(), wxSize(70, 33));
}

TEST_F(gxButtonTest, DrawsTheColoursOfItsState)
{
    gxButton* button = PlainButton();
    const wxColour normal(200, 0, 0), disabled(0, 0, 200), active(0, 200, 0);
    button->SetButtonColor(normal, gxBUTTON_NORMAL | gxBUTTON_PRESSED);
    button->SetButtonColor(disabled, gxBUTTON_DISABLED);
    button->SetButtonColor(active, gxBUTTON_ACTIVE);
    // The accent of the normal colour, because the pressed bit was set in the same call: 200 + 25,
    // 0 + 25, 0 + 25.
    const wxColour pressed(225, 25, 25);

    const struct
    {
        bool press, enable, activate;
        wxColour face;
    } cases[] = {
        {false, true, false, normal}, {false, true, true, active},  {false, false, true, disabled},
        {true, true, true, pressed},  {true, false, true, pressed}, // pressed, then disabled
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.press << c.enable << c.activate);
        // The order matters. A disabled button ignores the mouse, so it is enabled first, then the
        // leave event drops a press left from the previous case, and the new press comes before
        // Enable(c.enable). That is how the last row gets a button both pressed and disabled.
        button->Enable(true);
        Mouse(button, wxEVT_LEAVE_WINDOW, {50, 5});
        if (c.press)
            Mouse(button, wxEVT_LEFT_DOWN);
        button->Enable(c.enable);
        button->SetActive(c.activate);
        const wxImage image = Snapshot(button);
        EXPECT_EQ(ColourAt(image, 20, 20), c.face);
        EXPECT_EQ(ColourAt(image, 2, 2), c.face) << "square corners: the face reaches the corner";
    }
}

TEST_F(gxButtonTest, RoundedFaceOnItsSurroundAndHoverOverlay)
{
    gxButton* button = PlainButton();
    // With a radius of 8 the pixel at (0, 0) falls outside the arc and shows the surround colour.
    button->SetCornerRadius(8);
    button->SetButtonColor(wxColour(200, 0, 0), gxBUTTON_NORMAL);
    button->SetBackgroundColour(wxColour(0, 0, 120));
    wxImage image = Snapshot(button);
    EXPECT_EQ(ColourAt(image, 0, 0), wxColour(0, 0, 120)) << "outside the rounded corner";
    EXPECT_EQ(ColourAt(image, 20, 20), wxColour(200, 0, 0));

    // Without hover colours the overlay leaves the face as it is.
    Mouse(button, wxEVT_ENTER_WINDOW);
    EXPECT_EQ(ColourAt(Snapshot(button), 20, 20), wxColour(200, 0, 0));

    // The pointer is still over the button, so the new hover colour covers the normal face in the
    // next image.
    button->SetButtonColor(wxColour(0, 150, 0), gxBUTTON_HOVER);
    EXPECT_EQ(ColourAt(Snapshot(button), 20, 20), wxColour(0, 150, 0));
    // The hover state is not cleared here; being disabled is enough to leave the overlay out, and
    // the black disabled face shows.
    button->Enable(false);
    EXPECT_EQ(ColourAt(Snapshot(button), 20, 20), *wxBLACK) << "no overlay on a disabled button";
    button->Enable(true);
    Mouse(button, wxEVT_LEAVE_WINDOW, {50, 5});
    EXPECT_EQ(ColourAt(Snapshot(button), 20, 20), wxColour(200, 0, 0));
}

// 20 × 20: an opaque bar over the top half of the left half, a half-transparent square at
// the bottom left. Neither path has a fill of its own, so both are black as written.
const char kIcon[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                     "<path d=\"M0 0 H10 V5 H0 Z\"/>"
                     "<path opacity=\"0.5\" d=\"M0 15 H5 V20 H0 Z\"/></svg>";

TEST_F(gxButtonTest, IconIsPaintedInTheIconColour)
{
    gxButton* button = PlainButton();
    // The 20 units of the drawing become 32 pixels, a factor of 1.6, so the bar of 10 × 5 is drawn
    // as 16 × 8.
    button->SetSVGImage(WriteIcon(kIcon));
    ASSERT_TRUE(button->HasIcon());
    // The icon is 32 × 32 at (4, 4): the bar covers x 4..20, y 4..12, the square x 4..12,
    // y 28..36.
    wxImage image = Snapshot(button);
    EXPECT_EQ(ColourAt(image, 12, 8), *wxWHITE) << "white while no icon colour is set";
    EXPECT_EQ(ColourAt(image, 30, 8), *wxBLACK);

    button->SetButtonColor(wxColour(200, 100, 50), gxBUTTON_ICON);
    image = Snapshot(button);
    EXPECT_EQ(ColourAt(image, 12, 8), wxColour(200, 100, 50));
    // Half the coverage over the black face: half the tint.
    const wxColour half = ColourAt(image, 8, 32);
    // Blending and rounding may shift a component slightly, hence the tolerance of 2 around half
    // of (200, 100, 50).
    EXPECT_NEAR(half.Red(), 100, 2);
    EXPECT_NEAR(half.Green(), 50, 2);
    EXPECT_NEAR(half.Blue(), 25, 2);
}

// The icon bitmap used to be rebuilt only when its size changed, so an icon colour set after
// the first drawing, or a second icon of the same size, never showed.
TEST_F(gxButtonTest, NewIconColourOrIconShowsAtOnce)
{
    gxButton* button = PlainButton();
    button->SetSVGImage(WriteIcon(kIcon));
    // Drawing once before the change matters: it makes the button build its bitmap, which the new
    // colour then has to replace.
    EXPECT_EQ(ColourAt(Snapshot(button), 12, 8), *wxWHITE);
    button->SetButtonColor(wxColour(0, 200, 0), gxBUTTON_ICON);
    EXPECT_EQ(ColourAt(Snapshot(button), 12, 8), wxColour(0, 200, 0));

    // This square fills the lower right quarter, x and y 20 to 36 in the button, so the two icons
    // share no pixel. The icon colour set before stays in force for the new icon.
    button->SetSVGImage(
        WriteIcon("<svg width=\"20\" height=\"20\"><path d=\"M10 10 H20 V20 H10 Z\"/></svg>"));
    const wxImage image = Snapshot(button);
    EXPECT_EQ(ColourAt(image, 12, 8), *wxBLACK);
    EXPECT_EQ(ColourAt(image, 30, 30), wxColour(0, 200, 0));
}

TEST_F(gxButtonTest, MissingAndBrokenIconFiles)
{
    gxButton* button = PlainButton();
    button->SetSVGImage(WriteIcon(kIcon));
    button->SetSVGImage(m_dir.File("missing.svg"));
    EXPECT_TRUE(button->HasIcon()) << "a missing file leaves the icon in place";
    EXPECT_EQ(ColourAt(Snapshot(button), 12, 8), *wxWHITE);

    // Unlike a missing file, a file that exists but holds no SVG takes the old icon away.
    button->SetSVGImage(WriteIcon("this is not an SVG"));
    EXPECT_FALSE(button->HasIcon());
    EXPECT_EQ(ColourAt(Snapshot(button), 12, 8), *wxBLACK) << "no icon drawn";
}

TEST_F(gxButtonTest, RotationTurnsTheIconAboutTheCentreButNotTheLabel)
{
    gxButton* button = PlainButton();
    button->SetSVGImage(WriteIcon(kIcon));
    button->SetRotation(90);
    // A quarter turn clockwise about (20, 20) takes (x, y) to (40 - y, x): the bar moves to
    // x 28..36, y 4..20.
    wxImage image = Snapshot(button);
    // The point (12, 8) in the bar turns to (40 - 8, 12) = (32, 12).
    EXPECT_EQ(ColourAt(image, 32, 12), *wxWHITE);
    EXPECT_EQ(ColourAt(image, 12, 8), *wxBLACK);
    // 450 - 360 = 90, so the image must match the one above.
    button->SetRotation(450);
    EXPECT_TRUE(controlTest::SameImage(Snapshot(button), image)) << "turns modulo 360";
    button->SetRotation(0);
    image = Snapshot(button);
    EXPECT_EQ(ColourAt(image, 32, 12), *wxBLACK);
    EXPECT_EQ(ColourAt(image, 12, 8), *wxWHITE);

    auto* labelled = Add(new gxButton(m_panel, kId, "Go", wxSize(60, 30)));
    labelled->SetTextColor(*wxWHITE, 0xF);
    const wxImage upright = Snapshot(labelled);
    labelled->SetRotation(90);
    EXPECT_TRUE(controlTest::SameImage(Snapshot(labelled), upright));
    EXPECT_FALSE(controlTest::SameImage(Snapshot(button), upright)) << "the label is drawn";
}

// With the real pointer: GTK gives the release to the button that had the press even after
// the pointer left it; only a release over the button clicks.
TEST_F(gxButtonTest, RealPointerReleasedOutsideDoesNotClick)
{
    gxButton* button = PlainButton();
    m_frame->Raise();
    // Simulated input arrives as ordinary events, so the loop has to run after each action before
    // the state is read.
    krTest::PumpEvents();
    wxUIActionSimulator pointer;
    // The simulator works in screen coordinates, while the tests think in those of the button.
    const auto moveTo = [&](wxPoint at) {
        pointer.MouseMove(button->ClientToScreen(at));
        krTest::PumpEvents();
    };

    moveTo({20, 20});
    pointer.MouseDown();
    krTest::PumpEvents();
    EXPECT_TRUE(button->IsPressed());
    moveTo({150, 100});
    pointer.MouseUp();
    krTest::PumpEvents();
    EXPECT_TRUE(m_sent.empty());

    moveTo({20, 20});
    pointer.MouseClick();
    krTest::PumpEvents();
    // The record was not cleared in between, so a count of 1 also confirms that the release
    // outside added nothing.
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].id, kId);
}
} // namespace
