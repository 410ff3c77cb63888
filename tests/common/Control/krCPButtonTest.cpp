/*
 * Checks how a krCPButton is painted and sized. The painting tests take a picture of the 120 by 40
 * button made in SetUp and compare single pixels of row 20: column 0 is the outline, column 2 the
 * border and column 6 the face. The text is judged over an area by LabelRed, as letters have no
 * fixed pixel to look at. The size test makes its own buttons, after setting the content scale.
 */
#include "../../baselib/CustomControls/ControlTestSupport.h"

#include "Control/krCPButton.h"
#include "KorvidObjects/krGlobals.h"

#include <algorithm>

namespace
{
using controlTest::ColourAt;
using controlTest::Mouse;
using controlTest::Snapshot;

const wxColour kFace(0, 0, 109);
const wxColour kDisabledFace(0, 0, 45);
const wxColour kGrey(112, 112, 112);
const wxColour kOutline(70, 70, 70);

class krCPButtonTest : public controlTest::ControlFrame
{
protected:
    void SetUp() override
    {
        ControlFrame::SetUp();
        button = Add(new krCPButton(m_panel, 6499, "Release", wxSize(120, 40)));
    }

    // The brightest red over the middle of the face, where only the label has red.
    static int LabelRed(const wxImage& image)
    {
        // The 8 pixels left out along each edge keep the grey border and outline, which have red
        // of their own, from counting as text.
        int brightest = 0;
        for (int y = 8; y < image.GetHeight() - 8; ++y)
            for (int x = 8; x < image.GetWidth() - 8; ++x)
                brightest = std::max<int>(brightest, image.GetRed(x, y));
        return brightest;
    }

    krCPButton* button = nullptr;
};

TEST_F(krCPButtonTest, DarkBlueFaceWithWhiteText)
{
    const wxImage picture = Snapshot(button);
    EXPECT_EQ(ColourAt(picture, 6, 20), kFace);
    EXPECT_EQ(ColourAt(picture, 2, 20), kGrey) << "the border";
    EXPECT_EQ(ColourAt(picture, 0, 20), kOutline) << "the outline";
    EXPECT_GE(LabelRed(picture), 230) << "white text";
}

TEST_F(krCPButtonTest, DisabledDarkerWithGreyTextAndBackAgain)
{
    button->Enable(false);
    wxImage picture = Snapshot(button);
    EXPECT_EQ(ColourAt(picture, 6, 20), kDisabledFace);
    // The upper bound is the red of kGrey; the lower one proves that the label is still drawn.
    EXPECT_LE(LabelRed(picture), 112) << "grey text";
    EXPECT_GE(LabelRed(picture), 80);

    button->Enable(true);
    picture = Snapshot(button);
    EXPECT_EQ(ColourAt(picture, 6, 20), kFace);
    EXPECT_GE(LabelRed(picture), 230);
}

TEST_F(krCPButtonTest, PressedButtonHasAWhiteBorder)
{
    Mouse(button, wxEVT_LEFT_DOWN, {10, 10});
    ASSERT_TRUE(button->IsPressed());
    const wxImage picture = Snapshot(button);
    EXPECT_EQ(ColourAt(picture, 2, 20), *wxWHITE);
    EXPECT_GE(LabelRed(picture), 230);

    Mouse(button, wxEVT_LEAVE_WINDOW, {200, 10});
    EXPECT_EQ(ColourAt(Snapshot(button), 2, 20), kGrey);
}

// Without a size given, a button is 25 pixels (times the scale) each way, or as much as its
// label needs with its margins where that is more.
TEST_F(krCPButtonTest, TakesTheContentScaleForItsDefaultSize)
{
    for (const int scale : {1, 2})
    {
        SCOPED_TRACE(scale);
        g_ContentScaleFactor = static_cast<float>(scale);
        auto* button = new krCPButton(m_panel, wxID_ANY, "On");
        const wxSize label = button->GetLabelExtent();
        EXPECT_EQ(button->GetMinSize(),
                  wxSize(std::max(25 * scale, label.x + 2 * gxBUTTON_LABEL_MARGIN_X * scale),
                         std::max(25 * scale, label.y + 2 * gxBUTTON_LABEL_MARGIN_Y * scale)));
    }
    // The scale is still 2 here, so this also shows that a given size is not multiplied by it.
    EXPECT_EQ((new krCPButton(m_panel, wxID_ANY, "On", wxSize(50, 20)))->GetMinSize(),
              wxSize(50, 20));
}
} // namespace
