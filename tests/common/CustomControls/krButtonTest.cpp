#include "../../baselib/CustomControls/ControlTestSupport.h"
#include "CustomControls/krButton.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <algorithm>
#include <cstdlib>

namespace
{
using controlTest::ColourAt;
using controlTest::Snapshot;

const int kId = 77;
const wxColour kGrey(112, 112, 112);
const wxColour kBlue(0, 0, 109);
const wxColour kDarkBlue(0, 0, 45);

struct StateLook
{
    int state;
    wxColour face;
    wxColour border;
    wxColour text;
};

const StateLook kStyledLooks[] = {
    {gxBUTTON_NORMAL, kBlue, kGrey, *wxWHITE},
    {gxBUTTON_PRESSED, gxButton::GetAccentColor(kBlue), *wxWHITE, *wxWHITE},
    {gxBUTTON_DISABLED, kDarkBlue, kGrey, kGrey},
    {gxBUTTON_ACTIVE, kBlue, kGrey, *wxWHITE},
};

void ExpectStyledLook(const gxButton& button)
{
    const gxButtonPalette& palette = button.GetPalette();
    for (const StateLook& look : kStyledLooks)
    {
        SCOPED_TRACE(look.state);
        EXPECT_EQ(palette.Look(look.state).face, look.face);
        EXPECT_EQ(palette.Look(look.state).border, look.border);
        EXPECT_EQ(palette.Look(look.state).text, look.text);
    }
    // The mouse-over look stays the base's: no overlay colours.
    EXPECT_FALSE(palette.Look(gxBUTTON_HOVER).face.IsOk());
    EXPECT_FALSE(palette.Look(gxBUTTON_HOVER).border.IsOk());
    EXPECT_EQ(button.GetSurroundColour(), wxColour(70, 70, 70));
    EXPECT_EQ(button.GetFont(), g_ColorScheme.GetScaledFont(-1));
}

// Where text whose red is `full` was drawn on a face whose red is 0: the columns from the
// leftmost to the rightmost pixel inside the area that the text covers at least half, and the
// most red seen.
struct Ink
{
    int span = 0;
    int brightest = 0;
};

Ink InkIn(const wxImage& image, const wxRect& area, int full)
{
    int left = area.GetRight() + 1;
    int right = -1;
    Ink ink;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
        {
            const int red = image.GetRed(x, y);
            ink.brightest = std::max(ink.brightest, red);
            if (2 * red < full)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    ink.span = right < 0 ? 0 : right - left + 1;
    return ink;
}

// The text in the font, white on black, as InkIn sees it.
Ink TextInk(const wxString& text, const wxFont& font)
{
    wxBitmap bitmap(300, 60, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(*wxWHITE);
        dc.DrawText(text, 10, 10);
    }
    return InkIn(bitmap.ConvertToImage(), wxRect(0, 0, 300, 60), 255);
}

using krButtonTest = controlTest::ControlFrame;

TEST_F(krButtonTest, ShowsWhiteTextOnDarkBlueInAGreyFrame)
{
    auto* button = new krButton(m_panel, kId, "Go", wxSize(60, 30));
    EXPECT_EQ(button->GetId(), kId);
    EXPECT_EQ(button->GetPalette().Look(gxBUTTON_NORMAL).label, "Go");
    ExpectStyledLook(*button);
}

TEST_F(krButtonTest, IsAtLeast40By25TimesTheContentScale)
{
    struct Case
    {
        float scale;
        wxSize created;
        wxSize minimum;
    };
    const Case cases[] = {
        {1, wxSize(10, 10), wxSize(40, 25)},
        // A larger button keeps its own minimum, or its label would be cut.
        {1, wxSize(100, 60), wxSize(100, 60)},
        {2, wxSize(10, 10), wxSize(80, 50)},
        {1.5f, wxSize(-1, -1), wxSize(60, 37)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        g_ContentScaleFactor = c.scale;
        EXPECT_EQ(krButton(m_panel, kId, "", c.created).GetMinSize(), c.minimum);
        gxButton plain(m_panel, kId, "", c.created);
        krButton::SetButtonStyle(&plain);
        EXPECT_EQ(plain.GetMinSize(), c.minimum);
        // The base button derives its minimum again at every size change.
        wxSizeEvent resized(wxSize(12, 12));
        plain.GetEventHandler()->ProcessEvent(resized);
        EXPECT_EQ(plain.GetMinSize(), c.minimum) << "after a size change";
    }
}

TEST_F(krButtonTest, StylesAPlainButtonLikeItsOwn)
{
    auto* plain = new gxButton(m_panel, kId, "Find", wxSize(80, 30));
    krButton::SetButtonStyle(plain);
    ExpectStyledLook(*plain);
    auto* own = new krButton(m_panel, kId, "Find", wxSize(80, 30));
    Add(plain);
    Add(own);
    plain->SetSize(80, 30);
    own->SetSize(80, 30);
    krTest::PumpEvents();
    EXPECT_TRUE(controlTest::SameImage(Snapshot(plain), Snapshot(own)));
}

TEST_F(krButtonTest, IgnoresNull)
{
    krButton::SetButtonStyle(nullptr);
}

TEST_F(krButtonTest, DrawsADisabledButtonGreyOnDarkBlue)
{
    const wxString label = "HHHHHHHHHH";
    auto* button = Add(new krButton(m_panel, kId, label, wxSize(200, 40)));
    button->SetSize(200, 40);
    button->Enable(false);
    krTest::PumpEvents();
    const wxImage image = Snapshot(button);

    EXPECT_EQ(ColourAt(image, 0, 0), wxColour(70, 70, 70)) << "outside the rounded corner";
    EXPECT_EQ(ColourAt(image, 0, 20), kGrey) << "the frame";
    EXPECT_EQ(ColourAt(image, 5, 20), kDarkBlue);

    // Inside the frame: grey label strokes, never brighter than the grey, in the interface
    // font, not in the 12-point font the base button starts with.
    const Ink drawn = InkIn(image, wxRect(3, 3, 194, 34), kGrey.Red());
    EXPECT_LE(drawn.brightest, int(kGrey.Red())) << "grey text while disabled";
    EXPECT_GT(drawn.span, 0);
    const int styled = TextInk(label, g_ColorScheme.GetScaledFont(-1)).span;
    const int base = TextInk(label, g_ColorScheme.GetScaledFont(12)).span;
    ASSERT_GT(std::abs(styled - base), 4);
    EXPECT_NEAR(drawn.span, styled, 2) << base << " in 12 points";
}
} // namespace
