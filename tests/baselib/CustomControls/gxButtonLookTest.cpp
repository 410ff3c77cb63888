/*
 * Checks the functions and the palette that decide how a button looks, without creating a window.
 * Tables of inputs and expected results cover the accent colour, the drawing state, the extent and
 * the icon's place, while one test fills a palette through its setters and reads it back state by
 * state. The loops put the row's input into the trace, so a failure names the case behind it.
 */
#include "CustomControls/gxButtonLook.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Leaves the alpha out, so that a wrong alpha is reported on its own and not as a wrong colour.
struct Rgb
{
    int red, green, blue;
    bool operator==(const Rgb& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of Rgb;
// otherwise failures and traces would show raw bytes.
void PrintTo(const Rgb& c, std::ostream* os)
{
    *os << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

Rgb RgbOf(const wxColour& colour)
{
    return {colour.Red(), colour.Green(), colour.Blue()};
}

TEST(gxButtonLook, AccentIsLighterUnlessAllComponentsAreNearWhite)
{
    // The step is 25: up as soon as one component is 230 or less, down when all three are above.
    // So (255, 255, 0) becomes (255, 255, 25), but (240, 255, 231) becomes (215, 230, 206).
    const struct
    {
        Rgb colour;
        Rgb accent;
    } cases[] = {
        {{0, 0, 0}, {25, 25, 25}},          {{100, 150, 200}, {125, 175, 225}},
        {{230, 240, 250}, {255, 255, 255}}, // one component at 230: lighter, clamped
        {{231, 231, 231}, {206, 206, 206}}, {{255, 255, 255}, {230, 230, 230}},
        {{240, 255, 231}, {215, 230, 206}}, {{255, 255, 0}, {255, 255, 25}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.colour));
        // An alpha of 40 goes in and 255 is expected back: the accent must not copy the alpha of
        // its input.
        const wxColour accent =
            gxGetAccentColor(wxColour(c.colour.red, c.colour.green, c.colour.blue, 40));
        EXPECT_EQ(RgbOf(accent), c.accent);
        EXPECT_EQ(accent.Alpha(), 255);
    }
}

// A button that is disabled while held down still draws as pressed, as the last row has it.
TEST(gxButtonLook, PressedWinsOverDisabledWhichWinsOverActive)
{
    const struct
    {
        bool pressed, enabled, active;
        int state;
    } cases[] = {
        {false, true, false, gxBUTTON_NORMAL},   {false, true, true, gxBUTTON_ACTIVE},
        {false, false, true, gxBUTTON_DISABLED}, {false, false, false, gxBUTTON_DISABLED},
        {true, true, true, gxBUTTON_PRESSED},    {true, false, true, gxBUTTON_PRESSED},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pressed << c.enabled << c.active);
        EXPECT_EQ(gxButtonDrawState(c.pressed, c.enabled, c.active), c.state);
    }
}

TEST(gxButtonLook, SettersFillOnlyTheGivenStateBits)
{
    // A fresh palette holds no colours: a state that was not set gives an invalid wxColour and an
    // empty label.
    gxButtonPalette palette;
    const wxColour red(200, 0, 0), blue(0, 0, 200), grey(90, 90, 90);
    // The pressed bit stores the accent instead of the colour itself: (200, 0, 0) plus 25 is (225,
    // 25, 25).
    palette.SetButtonColor(red, gxBUTTON_NORMAL | gxBUTTON_PRESSED | gxBUTTON_ACTIVE);
    palette.SetButtonColor(blue, gxBUTTON_ICON);
    palette.SetBorderColor(grey, gxBUTTON_DISABLED | gxBUTTON_HOVER);
    palette.SetTextColor(*wxWHITE, gxBUTTON_NORMAL);
    palette.SetLabel("Go", gxBUTTON_NORMAL | gxBUTTON_ACTIVE);
    palette.SetLabel("Wait", gxBUTTON_DISABLED);

    EXPECT_EQ(palette.Look(gxBUTTON_NORMAL).face, red);
    EXPECT_EQ(RgbOf(palette.Look(gxBUTTON_PRESSED).face), (Rgb{225, 25, 25}))
        << "the pressed face is the accent";
    EXPECT_EQ(palette.Look(gxBUTTON_ACTIVE).face, red);
    EXPECT_FALSE(palette.Look(gxBUTTON_DISABLED).face.IsOk());
    EXPECT_FALSE(palette.Look(gxBUTTON_HOVER).face.IsOk());
    EXPECT_EQ(palette.FaceColour(gxBUTTON_ICON), blue);

    EXPECT_EQ(palette.Look(gxBUTTON_DISABLED).border, grey);
    EXPECT_EQ(palette.Look(gxBUTTON_HOVER).border, grey);
    EXPECT_FALSE(palette.Look(gxBUTTON_NORMAL).border.IsOk());
    EXPECT_EQ(palette.Look(gxBUTTON_NORMAL).text, *wxWHITE);
    EXPECT_FALSE(palette.Look(gxBUTTON_PRESSED).text.IsOk());

    EXPECT_EQ(palette.Look(gxBUTTON_NORMAL).label, "Go");
    EXPECT_EQ(palette.Look(gxBUTTON_ACTIVE).label, "Go");
    EXPECT_EQ(palette.Look(gxBUTTON_DISABLED).label, "Wait");
    EXPECT_EQ(palette.Look(gxBUTTON_PRESSED).label, "");
}

TEST(gxButtonLook, ExtentFollowsTheWindowOnlyWhereNoSizeWasRequested)
{
    const struct
    {
        // A -1 in the request lets the window decide that side: {60, -1} offered {90, 35} gives
        // {60, 35}.
        wxSize extent, requested, newSize, expected;
    } cases[] = {
        {{-1, -1}, {-1, -1}, {80, 30}, {80, 30}},
        {{40, 20}, {40, 20}, {80, 30}, {40, 20}}, // fixed: keeps its size
        {{40, 20}, {40, 20}, {10, 10}, {40, 20}}, // never below the request
        {{60, -1}, {60, -1}, {90, 35}, {60, 35}}, // follows the height only
        {{60, 35}, {60, -1}, {-1, -1}, {60, -1}}, // as a new content scale leaves it
        {{-1, 28}, {-1, 28}, {12, 40}, {12, 28}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.requested.x << "x" << c.requested.y << " <- "
                                        << c.newSize.x << "x" << c.newSize.y);
        EXPECT_EQ(gxButtonExtent(c.extent, c.requested, c.newSize), c.expected);
    }
    // A side without a request gets 25 pixels times the scale, cut to whole pixels: 25 × 1.5 =
    // 37.5 gives 37. The requested 70 is not scaled.
    EXPECT_EQ(gxButtonMinSize(wxSize(-1, -1), 1.0f), wxSize(25, 25));
    EXPECT_EQ(gxButtonMinSize(wxSize(-1, -1), 2.0f), wxSize(50, 50));
    EXPECT_EQ(gxButtonMinSize(wxSize(70, -1), 1.5f), wxSize(70, 37));
}

TEST(gxButtonLook, IconPlacement)
{
    const struct
    {
        double aspect;
        wxSize client;
        int width;
        // The side is 0.8 of the client height times the aspect, held to the client width: 2.0 ×
        // 32 = 64 becomes 40. The offset is a tenth of the width, so 100 gives 10.
        int side, offset;
    } cases[] = {
        {1.0, {40, 40}, 40, 32, 4}, // square icon, square button: 0.8 of the height
        {2.0, {40, 40}, 40, 40, 4}, // wide icon: the client width
        {0.5, {40, 40}, 40, 16, 4}, // tall icon
        {1.0, {100, 25}, 100, 20, 10}, {1.0, {30, 0}, 30, 0, 3}, // no client height yet: no icon
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.aspect << " in " << c.client.x << "x" << c.client.y);
        const gxButtonIconPlace place = gxButtonIconPlacement(c.aspect, c.client, c.width);
        EXPECT_EQ(place.side, c.side);
        EXPECT_EQ(place.offset, c.offset);
    }
}
} // namespace
