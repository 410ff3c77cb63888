/*
 * Checks the pan/tilt pad widget by feeding it synthetic mouse, key, button and slider events,
 * then comparing three views of the result: the widget's own position and control flags, the
 * take-over values on the fixtures, and the pixels it draws. The fixture class selects two
 * fixtures of one type and shows the first on a fake host page. Input to the widget goes out to
 * the selection, while the grab and set-to-value calls are handed the page. Button labels lag
 * behind the control flags until OnUpdateUI runs, so tests call it before reading new labels.
 */
#include "ControlPanelTestSupport.h"

#include "Control/krCPButton.h"
#include "Control/krControlPanelPanTiltParameter.h"
#include "CustomControls/krSlider.h"
#include "FixtureLibrary/gxLibParameter.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/panel.h>

#include <memory>
#include <vector>

namespace
{
using Widget = krControlPanelPanTiltParameter;

// The "Mover" "16 bit" parameters by index.
enum
{
    // Zero-based indexes into GetParameters(). They also index a received universe directly for
    // the first fixture, because it is patched at address 1: index 2 is channel 3.
    kPan = 2,
    kPanFine = 3,
    kTilt = 4,
    kTiltFine = 5,
};

// Exact colours matter: the pixel checks compare with == or measure distance from the fill. Red
// marks lines under control, the brand colour the others.
const wxColour kRed(255, 0, 0);
const wxColour kFill(50, 50, 50);
// The side is 250 and not 255, so pixels and values differ and a mix-up shows. A pixel becomes
// value x * 255 / 250, cut to a whole number; a value goes back as v * 250 / 255.
const wxSize kPadSize(250, 250);

// The fixture panel as far as a widget sees it.
class FakeFixturePanel : public wxPanel, public krFixturePanelHost
{
public:
    explicit FakeFixturePanel(wxWindow* parent) : wxPanel(parent) {}

    // May return null, as SetToValue's test needs for a host that shows no fixture.
    krFixture* GetFixture() const override { return fixture; }
    void UpdateCPSizers() override {}

    // Not owned; the test sets it and may clear it in mid-test.
    krFixture* fixture = nullptr;
};

// Reads the text from the button's normal look, which is where the Default or Release wording is
// found.
wxString Label(const krCPButton* button)
{
    return button->GetPalette().Look(gxBUTTON_NORMAL).label;
}

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Whether a pixel of the row, columns from..to, shows the colour exactly.
bool RowShows(const wxImage& image, int row, int from, int to, const wxColour& colour)
{
    // Both ends count, so from 0 to width - 1 covers a whole row.
    for (int x = from; x <= to; ++x)
        if (Pixel(image, x, row) == colour)
            return true;
    return false;
}

bool ColumnShows(const wxImage& image, int column, int from, int to, const wxColour& colour)
{
    for (int y = from; y <= to; ++y)
        if (Pixel(image, column, y) == colour)
            return true;
    return false;
}

// The square of the distance in RGB space; no root is taken since results are only compared with
// each other.
int Distance(const wxColour& a, const wxColour& b)
{
    const int r = a.Red() - b.Red();
    const int g = a.Green() - b.Green();
    const int bl = a.Blue() - b.Blue();
    return r * r + g * g + bl * bl;
}

// Whether text of the colour was drawn in the area: some pixel is nearer the colour than the
// pad's fill.
bool HasTextIn(const wxImage& image, const wxRect& area, const wxColour& colour)
{
    // GetBottom and GetRight give the last row and column inside the rectangle, hence <=. Smoothed
    // glyph edges blend with the fill, so an exact match could miss thin text; a pixel of pure
    // fill has distance 0 to it and can never count.
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (Distance(Pixel(image, x, y), colour) < Distance(Pixel(image, x, y), kFill))
                return true;
    return false;
}

bool AnyPixelIs(const wxImage& image, const wxColour& colour)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        if (RowShows(image, y, 0, image.GetWidth() - 1, colour))
            return true;
    return false;
}

// Rows 5 to 16 for pan and 18 to 29 for tilt, both in columns 5 to 84. After a click in the centre
// the lines run near 124 and stay out of both areas.
const wxRect kPanTextArea(5, 5, 80, 12);
const wxRect kTiltTextArea(5, 18, 80, 12);

// Two "Mover" fixtures are selected but the page shows only the first, so a value found on the
// second proves that the widget sent to the selection and not just to the shown fixture.
class PanTiltPadTest : public krTest::ControlPanelShow
{
protected:
    void SetUp() override
    {
        // Comes first: the frame used below belongs to the base.
        ControlPanelShow::SetUp();
        first = &AddPatched(1, 1);
        second = &AddPatched(2, 101);
        SelectOnly({first, second});
        page = new FakeFixturePanel(frame);
        page->fixture = first;
        frame->GetSizer()->Add(page, 1, wxEXPAND);
        widget = std::make_unique<Widget>(page, first->GetLibFixture());
        // The pad is fetched only after CreatePanelSizer has built the panel's controls.
        page->SetSizer(widget->CreatePanelSizer(page));
        frame->Layout();
        pad = widget->GetPad();
        ASSERT_NE(pad, nullptr);
        // Set after Layout, which would otherwise give the pad the sizer's size. The expected
        // values hold only for a client area of exactly 250 by 250, so the next check stops the
        // test if a border takes some of it.
        pad->SetSize(kPadSize);
        ASSERT_EQ(pad->GetClientSize(), kPadSize);
        // The library text cannot give -1 ("-1" reads as a word, the default 0): Tilt is made a
        // parameter without a default here.
        first->GetLibFixture()->GetParameter("Tilt", false)->defaultValue = -1;
    }

    void TearDown() override
    {
        // The widget has a handler pushed on the pad, and its destructor gives the pad's own
        // handler back. Dropping it before the base tears down lets that happen while the pad is
        // still there.
        widget.reset();
        ControlPanelShow::TearDown();
    }

    // A mouse event on the pad, through the pad's handler chain as the window system sends it.
    void Mouse(wxEventType type, int x, int y, bool leftHeld = true)
    {
        // The event goes to GetEventHandler(), the top of the chain, because a handler pushed on
        // the pad would be bypassed by calling the pad itself. Processing is synchronous, so
        // results can be checked at once.
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        // For a motion event this flag is what tells a drag from a plain hover.
        event.SetLeftDown(leftHeld);
        event.SetEventObject(pad);
        event.SetId(pad->GetId());
        pad->GetEventHandler()->ProcessEvent(event);
    }

    // A key pressed on the pad, through the pad's handler chain; true when it was used.
    bool Key(int keyCode, int modifiers = wxMOD_NONE)
    {
        // Only Ctrl is carried over into the event; Alt or Shift given here would be lost. Those
        // modifiers are tried directly on PadKeyPosition instead.
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        event.SetEventObject(pad);
        event.SetId(pad->GetId());
        // False means that no handler took the key or that it was skipped, which leaves it free to
        // go on to the menus.
        return pad->GetEventHandler()->ProcessEvent(event);
    }

    void Press(krCPButton* button)
    {
        // Handled before the call returns, without the event loop, so no pumping is needed.
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    void MoveSlider(krSlider* slider, int value)
    {
        // The value is set before the event goes out, so that handlers find the new position.
        slider->SetValue(value);
        slider->SendUpdateValueEvent();
    }

    // The fixture's parameter n on the take-over layer, without a fade.
    void Hold(krFixture& fixture, int n, int value)
    {
        // Writes to the fixture behind the widget's back: the widget's position and control flags
        // do not follow until SetToValue or SetToCurrentValue reads them.
        fixture.GetParameters()[n]->SetTakeOverValue(value, 0);
    }

    // The pad as the widget draws it now, at the size.
    wxImage DrawnPad(wxSize size = kPadSize) const
    {
        // Draws off screen through the same DrawPad call, so the pixels do not depend on the
        // window being visible.
        wxBitmap bitmap(size, 24);
        {
            // The inner block ends the graphics context first and the memory DC second. That
            // flushes the drawing and frees the bitmap before it is converted to an image.
            wxMemoryDC dc(bitmap);
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            widget->DrawPad(*gc, size);
        }
        return bitmap.ConvertToImage();
    }

    // The take-over values of pan, pan fine, tilt and tilt fine of the fixture.
    std::vector<int> PanTilt(const krFixture& fixture) const
    {
        // Valid only for the "16 bit" mode, whose parameters have these four indexes. A value of
        // -1 means that the channel has no take-over value.
        return {Controlled(fixture, kPan), Controlled(fixture, kPanFine),
                Controlled(fixture, kTilt), Controlled(fixture, kTiltFine)};
    }

    // The order is both axes, pan, tilt; the expected lists below rely on it.
    std::vector<wxString> Labels() const
    {
        return {Label(widget->GetPanTiltButton()), Label(widget->GetPanButton()),
                Label(widget->GetTiltButton())};
    }

    krFixture* first = nullptr;
    krFixture* second = nullptr;
    FakeFixturePanel* page = nullptr;
    wxPanel* pad = nullptr;
    // Held by pointer so that TearDown can end it ahead of the window that holds its pad.
    std::unique_ptr<Widget> widget;
};

// A new widget stands at 127 on both axes, not at Pan's library default of 128, and controls
// nothing until it is used.
TEST_F(PanTiltPadTest, NamesItselfAndStandsForTheLibraryPan)
{
    EXPECT_EQ(widget->GetName(), "Pan / Tilt");
    ASSERT_NE(widget->GetCoarseParameter(), nullptr);
    EXPECT_EQ(widget->GetCoarseParameter()->name, "Pan");
    EXPECT_FALSE(widget->GetCoarseParameter()->fine);
    EXPECT_EQ(widget->GetTiltSlider()->GetId(), Widget::kTiltSliderId);
    EXPECT_EQ(widget->GetPanSlider()->GetId(), Widget::kPanSliderId);
    EXPECT_EQ(widget->GetPanSlider()->GetValue(), 127);
    EXPECT_EQ(widget->GetTiltSlider()->GetValue(), 127);
    EXPECT_EQ(Labels(), (std::vector<wxString>{"P/T Default", "Pan Default", "Tilt Default"}));
    EXPECT_FALSE(widget->IsControlled());
}

TEST_F(PanTiltPadTest, ClicksAndDragsSetPanAndTiltOnEverySelectedFixture)
{
    struct Case
    {
        wxEventType type;
        int x;
        int y;
        int pan;
        int tilt;
    };
    // On the 250 pixel pad, 125 gives 127.5 and so 127, and 249 gives 253.98 and so 253. A click
    // inside therefore cannot reach 255; only a drag past the edge does, where 300 is limited to
    // 255 and -20 to 0.
    const Case cases[] = {
        {wxEVT_LEFT_DOWN, 125, 125, 127, 127}, // the centre
        {wxEVT_LEFT_DOWN, 249, 0, 253, 0},     // the last column, the top row
        {wxEVT_MOTION, 300, 125, 255, 127},    // dragged beyond the right edge
        {wxEVT_MOTION, -20, 400, 0, 255},      // beyond the left and bottom edges
        {wxEVT_MOTION, 0, -3, 0, 0},           // above the top
        {wxEVT_LEFT_DOWN, 0, 249, 0, 253},     // the last row
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Mouse(c.type, c.x, c.y);
        EXPECT_EQ(widget->GetPan(), c.pan);
        EXPECT_EQ(widget->GetTilt(), c.tilt);
        EXPECT_EQ(widget->GetPanSlider()->GetValue(), c.pan);
        EXPECT_EQ(widget->GetTiltSlider()->GetValue(), c.tilt);
        EXPECT_TRUE(widget->IsPanControlled());
        EXPECT_TRUE(widget->IsTiltControlled());
        // The fine channel gets the same number as its coarse one, so 255 sends 255 and 255, the
        // very end of the 16 bit range, and 0 sends the very start.
        const std::vector<int> expected{c.pan, c.pan, c.tilt, c.tilt};
        EXPECT_EQ(PanTilt(*first), expected);
        EXPECT_EQ(PanTilt(*second), expected);
    }
}

TEST_F(PanTiltPadTest, MouseEventsWithoutTheLeftButtonSendNothing)
{
    const wxEventType types[] = {wxEVT_MOTION,     wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN,
                                 wxEVT_MOUSEWHEEL, wxEVT_LEFT_UP,    wxEVT_ENTER_WINDOW};
    for (wxEventType type : types)
    {
        SCOPED_TRACE(type);
        // Taken as a click, this position would send 61 (60 * 255 / 250 = 61.2), so -1 on the
        // channels shows that it was ignored.
        Mouse(type, 60, 60, false);
        EXPECT_FALSE(widget->IsControlled());
        EXPECT_EQ(PanTilt(*first), (std::vector<int>{-1, -1, -1, -1}));
    }
}

// PadKeyPosition is static and works on plain numbers, so the key rules are tried without a window
// or a fixture.
TEST(PanTiltPadKeysTest, ArrowsPagesHomeAndEndMoveThePositionAsAPairOfSlidersWould)
{
    // Left and Right move pan, Up, Down and the page keys move tilt, and Home and End move both.
    // Arrows step by 1 and pages by 10, held within 0 and 255: tilt 250 plus 10 stops at 255. A
    // key that cannot move any further, such as Left at pan 0, still counts as used and returns
    // the unchanged position.
    const struct
    {
        int key;
        int modifiers;
        wxPoint from;
        wxPoint to; // (-1, -1): the key is passed on
    } cases[] = {
        {WXK_RIGHT, wxMOD_NONE, {127, 127}, {128, 127}},
        {WXK_LEFT, wxMOD_NONE, {127, 127}, {126, 127}},
        {WXK_DOWN, wxMOD_NONE, {127, 127}, {127, 128}}, // tilt 0 is at the top
        {WXK_UP, wxMOD_NONE, {127, 127}, {127, 126}},
        {WXK_PAGEDOWN, wxMOD_NONE, {127, 127}, {127, 137}},
        {WXK_PAGEUP, wxMOD_NONE, {127, 127}, {127, 117}},
        {WXK_HOME, wxMOD_NONE, {40, 200}, {0, 0}},
        {WXK_END, wxMOD_NONE, {40, 200}, {255, 255}},
        {WXK_NUMPAD_LEFT, wxMOD_NONE, {40, 200}, {39, 200}},
        {WXK_LEFT, wxMOD_NONE, {0, 200}, {0, 200}},
        {WXK_PAGEDOWN, wxMOD_NONE, {0, 250}, {0, 255}},
        {WXK_RIGHT, wxMOD_CONTROL, {127, 127}, {-1, -1}},
        {WXK_PAGEUP, wxMOD_ALT, {127, 127}, {-1, -1}},
        {WXK_HOME, wxMOD_SHIFT, {127, 127}, {-1, -1}},
        {'S', wxMOD_CONTROL, {127, 127}, {-1, -1}},
        {'Z', wxMOD_NONE, {127, 127}, {-1, -1}},
        {WXK_TAB, wxMOD_NONE, {127, 127}, {-1, -1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << c.modifiers);
        const std::optional<wxPoint> to = Widget::PadKeyPosition(c.key, c.modifiers, c.from, 255);
        // An empty result is turned into (-1, -1), which no real position can equal because the
        // range starts at 0.
        EXPECT_EQ(to.value_or(wxPoint(-1, -1)), c.to);
    }
}

// The pad used to take no key: a technician could not nudge a position by one step.
TEST_F(PanTiltPadTest, KeysOnThePadSetPanAndTiltOnEverySelectedFixtureAsAClickDoes)
{
    // The steps build on one another from the starting 127, 127: Right gives 128, 127, Down 128,
    // 128, and Page Up takes 10 off tilt to give 118. Changing or moving a step shifts the values
    // expected after it.
    const struct
    {
        int key;
        int pan;
        int tilt;
    } steps[] = {
        {WXK_RIGHT, 128, 127}, {WXK_DOWN, 128, 128}, {WXK_PAGEUP, 128, 118},
        {WXK_LEFT, 127, 118},  {WXK_END, 255, 255},  {WXK_PAGEDOWN, 255, 255},
        {WXK_HOME, 0, 0},      {WXK_UP, 0, 0},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.key);
        // Page Down at 255 and Up at 0 change nothing, yet must be reported as used.
        EXPECT_TRUE(Key(step.key));
        EXPECT_EQ(widget->GetPan(), step.pan);
        EXPECT_EQ(widget->GetTilt(), step.tilt);
        EXPECT_EQ(widget->GetPanSlider()->GetValue(), step.pan);
        EXPECT_EQ(widget->GetTiltSlider()->GetValue(), step.tilt);
        EXPECT_TRUE(widget->IsPanControlled());
        EXPECT_TRUE(widget->IsTiltControlled());
        const std::vector<int> expected{step.pan, step.pan, step.tilt, step.tilt};
        EXPECT_EQ(PanTilt(*first), expected);
        EXPECT_EQ(PanTilt(*second), expected);
    }
    // Refreshes the labels from the control flags; without it they would still read Default.
    widget->OnUpdateUI(false);
    EXPECT_EQ(Labels(), (std::vector<wxString>{"P/T Release", "Pan Release", "Tilt Release"}));
}

TEST_F(PanTiltPadTest, KeysThePadDoesNotUseArePassedOnAndSendNothing)
{
    const int keys[] = {'S', 'Z', WXK_RETURN, WXK_F5};
    for (int modifiers : {wxMOD_NONE, wxMOD_CONTROL})
        for (int key : keys)
        {
            SCOPED_TRACE(testing::Message() << "key " << key << " modifiers " << modifiers);
            EXPECT_FALSE(Key(key, modifiers));
        }
    // Right alone moves pan, but with Ctrl held it belongs to others and must be passed on.
    EXPECT_FALSE(Key(WXK_RIGHT, wxMOD_CONTROL));
    EXPECT_FALSE(widget->IsControlled());
    EXPECT_EQ(PanTilt(*first), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(PanTiltPadTest, ClickDrawsRedLinesAndValuesAndTheButtonsOfferRelease)
{
    const wxImage before = DrawnPad();
    EXPECT_FALSE(AnyPixelIs(before, kRed));
    // A point away from the frame, the centre cross and the text, so only the fill can be there.
    EXPECT_EQ(Pixel(before, 60, 60), kFill);
    const wxColour brand = vuRorozer4AriveZavavu::GetZYRColor();
    EXPECT_EQ(Pixel(before, 0, 60), brand) << "the frame";
    EXPECT_TRUE(RowShows(before, 60, 124, 126, brand)) << "the centre cross";
    EXPECT_FALSE(HasTextIn(before, kPanTextArea, brand));

    Mouse(wxEVT_LEFT_DOWN, 125, 125);
    // The lines are placed from the value and not from the mouse: the click at 125 gives 127, and
    // 127 * 250 / 255 is 124.5. That is why x and y are half a pixel off the click.
    const Widget::PadAxes axes = widget->GetPadAxes(kPadSize);
    EXPECT_TRUE(axes.panLine);
    EXPECT_TRUE(axes.tiltLine);
    EXPECT_EQ(axes.colour, kRed);
    EXPECT_EQ(axes.panText, "Pan: 127");
    EXPECT_EQ(axes.tiltText, "Tilt: 127");
    EXPECT_NEAR(axes.x, 124.5, 0.1);
    EXPECT_NEAR(axes.y, 124.5, 0.1);

    const wxImage after = DrawnPad();
    // Row 230 is clear of the centre cross, the text and the tilt line, so red there can only come
    // from the pan line. Four columns around 124.5 are searched because the exact pixels depend on
    // how the line is drawn; column 230 does the same for tilt.
    EXPECT_TRUE(RowShows(after, 230, 123, 126, kRed)) << "the pan line";
    EXPECT_TRUE(ColumnShows(after, 230, 123, 126, kRed)) << "the tilt line";
    EXPECT_FALSE(RowShows(after, 230, 0, 120, kRed));
    EXPECT_TRUE(HasTextIn(after, kPanTextArea, kRed));
    EXPECT_TRUE(HasTextIn(after, kTiltTextArea, kRed));

    EXPECT_EQ(Labels(), (std::vector<wxString>{"P/T Default", "Pan Default", "Tilt Default"}))
        << "labels change at the next update";
    widget->OnUpdateUI(false);
    EXPECT_EQ(Labels(), (std::vector<wxString>{"P/T Release", "Pan Release", "Tilt Release"}));
    // The pad then paints itself on screen through the widget (a paint without its graphics
    // context would fail the test by its assertion).
    krTest::PumpEvents();
}

// Moving one slider used to send both sliders' positions, so touching only tilt swung the pan
// of every selected fixture to the pan slider's 127 (and the reverse).
TEST_F(PanTiltPadTest, ASliderSendsOnlyItsOwnAxis)
{
    struct Case
    {
        bool tiltSlider;
        std::vector<int> expected;
        std::vector<wxString> labels;
    };
    // Held values differ from the slider's 200 and from the 127 where the other slider starts.
    // With pan at 40 and tilt at 60, moving tilt must give 40, 40, 200, 200; a stray 127 would
    // mean that the other axis was sent too.
    const Case cases[] = {
        {true, {40, 40, 200, 200}, {"P/T Release", "Pan Default", "Tilt Release"}},
        {false, {200, 200, 60, 60}, {"P/T Release", "Pan Release", "Tilt Default"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tiltSlider ? "tilt slider" : "pan slider");
        // Clears the control flags left by the case before. Hold then overwrites the four channels
        // on both fixtures, so the cases do not depend on each other.
        widget->Release();
        for (krFixture* fixture : {first, second})
        {
            Hold(*fixture, kPan, 40);
            Hold(*fixture, kPanFine, 40);
            Hold(*fixture, kTilt, 60);
            Hold(*fixture, kTiltFine, 60);
        }
        MoveSlider(c.tiltSlider ? widget->GetTiltSlider() : widget->GetPanSlider(), 200);
        EXPECT_EQ(PanTilt(*first), c.expected);
        EXPECT_EQ(PanTilt(*second), c.expected);
        EXPECT_EQ(widget->IsTiltControlled(), c.tiltSlider);
        EXPECT_EQ(widget->IsPanControlled(), !c.tiltSlider);
        EXPECT_TRUE(widget->IsControlled());
        widget->OnUpdateUI(false);
        EXPECT_EQ(Labels(), c.labels);
    }
}

TEST_F(PanTiltPadTest, PanReleaseReleasesPanWithTheFadeRuleAndLeavesTilt)
{
    for (bool alwaysFade : {false, true})
    {
        SCOPED_TRACE(alwaysFade ? "fading" : "at once");
        // A global that decides whether a release fades or acts at once; it must be put back below
        // so that it does not leak into the next steps or tests.
        g_AlwaysFade = alwaysFade;
        Receive(0);
        Mouse(wxEVT_LEFT_DOWN, 125, 125);
        widget->OnUpdateUI(false);
        Press(widget->GetPanButton());
        for (krFixture* fixture : {first, second})
        {
            for (int n : {kPan, kPanFine})
            {
                // Right after the press a fading channel still holds 127 and is marked as fading,
                // while an immediate release already reads -1.
                EXPECT_EQ(fixture->GetParameters()[n]->IsFading(), alwaysFade);
                EXPECT_EQ(Controlled(*fixture, n), alwaysFade ? 127 : -1);
            }
            // Runs the timer far enough for the fade to finish, so from here both rounds expect
            // the same result.
            fixture->HandleTimer(1000);
            EXPECT_EQ(PanTilt(*fixture), (std::vector<int>{-1, -1, 127, 127}));
        }
        EXPECT_FALSE(widget->IsPanControlled());
        EXPECT_TRUE(widget->IsTiltControlled());
        // Releasing ends control but leaves the slider where it was.
        EXPECT_EQ(widget->GetPanSlider()->GetValue(), 127);
        widget->OnUpdateUI(false);
        EXPECT_EQ(Labels(), (std::vector<wxString>{"P/T Release", "Pan Default", "Tilt Release"}));

        // Without this, the tilt release in the second round would fade too, and the check for -1
        // straight after the press would fail.
        g_AlwaysFade = false;
        Press(widget->GetTiltButton());
        EXPECT_FALSE(widget->IsControlled());
        EXPECT_EQ(PanTilt(*first), (std::vector<int>{-1, -1, -1, -1}));
        widget->OnUpdateUI(false);
        EXPECT_EQ(Labels(), (std::vector<wxString>{"P/T Default", "Pan Default", "Tilt Default"}));
    }
}

TEST_F(PanTiltPadTest, PanTiltDefaultControlsOnlyTheAxisWithADefaultAndActsOnBoth)
{
    // Tilt held beforehand shows that the default action reaches tilt too: Tilt has no
    // library default, so its take-over value goes.
    for (krFixture* fixture : {first, second})
    {
        Hold(*fixture, kTilt, 77);
        Hold(*fixture, kTiltFine, 77);
    }
    Press(widget->GetPanTiltButton());
    EXPECT_EQ(widget->GetPan(), 128);
    EXPECT_EQ(widget->GetPanSlider()->GetValue(), 128);
    EXPECT_TRUE(widget->IsPanControlled());
    // SetUp gave Tilt a default of -1, meaning none, so there is nothing for the widget to take
    // control with.
    EXPECT_FALSE(widget->IsTiltControlled());
    EXPECT_TRUE(widget->IsControlled());
    // Each channel takes its own library default: the fine channels theirs of 0.
    for (krFixture* fixture : {first, second})
        EXPECT_EQ(PanTilt(*fixture), (std::vector<int>{128, 0, -1, 0}));
    widget->OnUpdateUI(false);
    EXPECT_EQ(Labels(), (std::vector<wxString>{"P/T Release", "Pan Release", "Tilt Default"}));

    // Pan is now controlled, so the same button releases instead of setting defaults, and it does
    // so for both axes, including the tilt fine channel's 0.
    Press(widget->GetPanTiltButton());
    EXPECT_FALSE(widget->IsControlled());
    EXPECT_EQ(PanTilt(*first), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(PanTiltPadTest, AfterGrabTheLinesStayInTheBrandColour)
{
    std::vector<uint8_t> received(512, 0);
    // Parameter indexes serve as channel offsets here because the first fixture starts at address
    // 1. The two values differ, so swapped axes would show.
    received[kPan] = 51;
    received[kTilt] = 204;
    Receive(received);
    // The position comes from the received values and not from the 0 passed in. The widget shows
    // them without taking control, which keeps the lines out of red.
    widget->DisplayValue(0, page);
    EXPECT_TRUE(widget->IsShowingReceived());
    EXPECT_FALSE(widget->IsControlled());
    EXPECT_EQ(widget->GetPanSlider()->GetValue(), 51);
    EXPECT_EQ(widget->GetTiltSlider()->GetValue(), 204);
    const wxColour brand = vuRorozer4AriveZavavu::GetZYRColor();
    const Widget::PadAxes shown = widget->GetPadAxes(kPadSize);
    EXPECT_EQ(shown.colour, brand);
    EXPECT_EQ(shown.panText, "Pan: 51");
    EXPECT_EQ(shown.tiltText, "Tilt: 204");
    const wxImage grabbed = DrawnPad();
    // 51 * 250 / 255 is 50 and 204 * 250 / 255 is 200, so the lines fall on whole pixels. Row and
    // column 230 are clear of the crossing line.
    EXPECT_TRUE(RowShows(grabbed, 230, 49, 51, brand)) << "the pan line at 50";
    EXPECT_TRUE(ColumnShows(grabbed, 230, 199, 201, brand)) << "the tilt line at 200";
    EXPECT_TRUE(HasTextIn(grabbed, kPanTextArea, brand));

    Mouse(wxEVT_LEFT_DOWN, 40, 40);
    EXPECT_EQ(widget->GetPadAxes(kPadSize).colour, kRed);
    // OnUpdateUI has not run since the click, yet the press releases: the button goes by the
    // control flags and not by its label.
    Press(widget->GetPanTiltButton());
    EXPECT_FALSE(widget->IsControlled());
    // Lines and texts stay after the release because the widget has grabbed received values; only
    // the colour goes back.
    const Widget::PadAxes released = widget->GetPadAxes(kPadSize);
    EXPECT_TRUE(released.panLine);
    EXPECT_TRUE(released.tiltLine);
    EXPECT_EQ(released.colour, brand);
    const wxImage after = DrawnPad();
    EXPECT_FALSE(AnyPixelIs(after, kRed));
    EXPECT_TRUE(HasTextIn(after, kPanTextArea, brand));
    EXPECT_TRUE(HasTextIn(after, kTiltTextArea, brand));
}

TEST_F(PanTiltPadTest, GrabWithoutReceivedValuesKeepsWhatThePadShows)
{
    // Universe 1 receives nothing: there are no received values.
    Mouse(wxEVT_LEFT_DOWN, 40, 200);
    // With nothing received the grab changes nothing. The click stays in place: 40 gives 40.8 and
    // so 40, 200 gives 204.
    widget->DisplayValue(0, page);
    EXPECT_EQ(widget->GetPan(), 40);
    EXPECT_EQ(widget->GetTilt(), 204);
    EXPECT_EQ(widget->GetPanSlider()->GetValue(), 40);
}

TEST_F(PanTiltPadTest, SetToValueShowsTheShownFixturesControlledPanAndTilt)
{
    Hold(*first, kPan, 40);
    // A null host is allowed and leaves the widget as it was, even though pan is held on the
    // fixture.
    widget->SetToValue(0, nullptr);
    EXPECT_FALSE(widget->IsControlled()) << "no host, no fixture";

    // With a host, the fixture's held pan of 40 is taken over as controlled. Tilt is not held, so
    // it stays at 127 and uncontrolled; one axis is enough for IsControlled.
    widget->SetToValue(0, page);
    EXPECT_EQ(widget->GetPan(), 40);
    EXPECT_EQ(widget->GetPanSlider()->GetValue(), 40);
    EXPECT_TRUE(widget->IsPanControlled());
    EXPECT_EQ(widget->GetTilt(), 127);
    EXPECT_FALSE(widget->IsTiltControlled());
    EXPECT_TRUE(widget->IsControlled());
    widget->OnUpdateUI(false);
    EXPECT_EQ(Labels(), (std::vector<wxString>{"P/T Release", "Pan Release", "Tilt Default"}));

    first->GetParameters()[kPan]->Release(-1, 0);
    // Takes the fixture directly and, unlike the mouse and keys, refreshes the labels itself: they
    // are checked below without OnUpdateUI.
    widget->SetToCurrentValue(first, page);
    EXPECT_FALSE(widget->IsControlled());
    EXPECT_EQ(widget->GetPan(), 127);
    EXPECT_EQ(Labels(), (std::vector<wxString>{"P/T Default", "Pan Default", "Tilt Default"}));

    page->fixture = nullptr;
    // Tilt is held so that there would be something to show if the widget read the fixture by
    // another way than the host.
    Hold(*first, kTilt, 9);
    widget->SetToValue(0, page);
    EXPECT_FALSE(widget->IsControlled()) << "a host that shows no fixture";
}

TEST_F(PanTiltPadTest, DisplayOperationsFollowTheLibraryValues)
{
    // "Mover" "16 bit": Pan default 128, Tilt none; neither has a highlight value.
    struct Case
    {
        const char* name;
        // A plain function pointer is enough since the lambdas capture nothing.
        void (*operation)(Widget&);
        int pan;
        bool panControlled;
    };
    // Inverted means 255 minus the default: 255 - 128 = 127. That equals the resting position, so
    // only the control flag tells it from the cases that do nothing, such as an axis without a
    // default or the unknown axis 7.
    const Case cases[] = {
        {"default", [](Widget& w) { w.SetDefault(); }, 128, true},
        {"inverted", [](Widget& w) { w.SetDefaultInverted(); }, 127, true},
        {"highlight", [](Widget& w) { w.SetHighlight(); }, 127, false},
        {"tilt default", [](Widget& w) { w.SetDefault(Widget::kTiltAxis); }, 127, false},
        {"other axes", [](Widget& w) { w.SetDefault(7); }, 127, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Ends the control left by the case before, or the cases that expect none would fail.
        widget->Release();
        c.operation(*widget);
        EXPECT_EQ(widget->GetPan(), c.pan);
        EXPECT_EQ(widget->IsPanControlled(), c.panControlled);
        EXPECT_FALSE(widget->IsTiltControlled());
        EXPECT_EQ(widget->IsControlled(), c.panControlled);
        EXPECT_EQ(PanTilt(*first), (std::vector<int>{-1, -1, -1, -1})) << "display only";
    }
}

TEST_F(PanTiltPadTest, ActionsOnOtherAxesOrOfOtherKindsChangeNoParameter)
{
    Mouse(wxEVT_LEFT_DOWN, 125, 125);
    // Neither -1 nor 3 names an axis or the pair, so even a release must leave the values alone.
    for (int axes : {-1, 3})
        widget->SetTakeOverActionPanTilt(krControlPanelParameter::kRelease, axes);
    for (int action :
         {int{krControlPanelParameter::kHighlight}, int{krControlPanelParameter::kFadeOut}, 9})
        widget->SetTakeOverActionPanTilt(action, Widget::kBothAxes);
    EXPECT_EQ(PanTilt(*first), (std::vector<int>{127, 127, 127, 127}));

    // The call without an axis acts on pan and tilt together, coarse and fine.
    widget->SetTakeOverAction(krControlPanelParameter::kRelease);
    EXPECT_EQ(PanTilt(*first), (std::vector<int>{-1, -1, -1, -1}));
    // One value for every pan and tilt channel, checked on the second fixture to show that it
    // reaches the selection.
    widget->SetTakeOverValue(33);
    EXPECT_EQ(PanTilt(*second), (std::vector<int>{33, 33, 33, 33}));
}

TEST_F(PanTiltPadTest, FixturesOfOtherTypesGetOnlyTheAxesTheyHave)
{
    // "Panner" has Pan only; "Mover" "8 bit" has Pan and Tilt without fine channels.
    krFixture& panner = AddPatched(3, 201, "Panner", "Std");
    krFixture& mover = AddPatched(4, 301, "Mover", "8 bit");
    // A mixed selection: the widget belongs to the first fixture's type, so its click must reach
    // that one and skip the others. The click at 50, 200 gives 51 and 204.
    SelectOnly({first, &panner, &mover});
    Mouse(wxEVT_LEFT_DOWN, 50, 200);
    EXPECT_EQ(PanTilt(*first), (std::vector<int>{51, 51, 204, 204}));
    EXPECT_EQ(Controlled(panner, 1), -1) << "matched by library parameter, not by name";
    EXPECT_EQ(Controlled(mover, 1), -1);

    // Its fixture pointer stays null, which does not hinder sending: that goes by the selection
    // made below.
    auto* pannerPage = new FakeFixturePanel(frame);
    // A local object, so it ends with the test body, before TearDown, and gives the handler back
    // to a pad that still exists.
    Widget pannerWidget(pannerPage, panner.GetLibFixture());
    pannerPage->SetSizer(pannerWidget.CreatePanelSizer(pannerPage));
    wxPanel* pannerPad = pannerWidget.GetPad();
    pannerPad->SetSize(kPadSize);
    SelectOnly({&panner});
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint(249, 249));
    click.SetEventObject(pannerPad);
    pannerPad->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(Controlled(panner, 1), 253);
    EXPECT_EQ(pannerWidget.GetTilt(), 253) << "shown, though there is no tilt to send to";
    // Acts on tilt alone, which this fixture lacks, so the 253 on pan must survive until the pan
    // button is pressed.
    Press(pannerWidget.GetTiltButton());
    EXPECT_EQ(Controlled(panner, 1), 253);
    Press(pannerWidget.GetPanButton());
    EXPECT_EQ(Controlled(panner, 1), -1);
}

// Whichever goes first, the widget or the page holding its pad, neither is left pointing at
// the other: the pad gets its own handler back and the widget stops reaching the pad.
TEST_F(PanTiltPadTest, ThePadGetsItsHandlerBackWhicheverGoesFirst)
{
    enum Order
    {
        kGiveBackThenPageThenWidget,
        kPageThenWidget,
        kWidgetThenPage,
    };
    // Every order uses its own page and widget, separate from those of SetUp.
    for (Order order : {kGiveBackThenPageThenWidget, kPageThenWidget, kWidgetThenPage})
    {
        SCOPED_TRACE(order);
        auto* host = new FakeFixturePanel(frame);
        auto padWidget = std::make_unique<Widget>(host, first->GetLibFixture());
        host->SetSizer(padWidget->CreatePanelSizer(host));
        wxPanel* hostPad = padWidget->GetPad();
        // Building the panel pushed a handler on the pad, so the top of its chain is no longer the
        // pad itself.
        ASSERT_NE(hostPad->GetEventHandler(), hostPad);

        if (order == kGiveBackThenPageThenWidget)
        {
            // Given back early, while both sides live; page and widget must then still go without
            // trouble, so a second give-back has to do no harm.
            padWidget->GivePadHandlerBack();
            EXPECT_EQ(hostPad->GetEventHandler(), hostPad);
        }
        if (order == kWidgetThenPage)
        {
            padWidget.reset();
            EXPECT_EQ(hostPad->GetEventHandler(), hostPad);
            // With the widget gone, a click must end at the pad: were the old handler still in the
            // chain, it would use a destroyed widget.
            wxMouseEvent click(wxEVT_LEFT_DOWN);
            click.SetPosition(wxPoint(10, 10));
            click.SetEventObject(hostPad);
            hostPad->GetEventHandler()->ProcessEvent(click);
            EXPECT_EQ(PanTilt(*first), (std::vector<int>{-1, -1, -1, -1}));
        }
        // A child window is deleted at once and takes the pad with it, so the widget's pointer can
        // be checked on the next lines.
        host->Destroy();
        if (padWidget)
        {
            // The widget outlives its pad here and must have dropped the pointer, or its
            // destructor would reach into a deleted window.
            EXPECT_EQ(padWidget->GetPad(), nullptr);
            padWidget.reset();
        }
    }
}
} // namespace
