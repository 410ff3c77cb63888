/*
 * Checks the colours and gripper geometry of a slider styled in two ways: built as krSlider, or
 * built as gxSlider and passed to SetSliderStyle. One helper compares the stored colours for both.
 * The drawing test also samples pixels of a snapshot, and the scale test compares gripper centres
 * at two content scales.
 */
#include "../../baselib/CustomControls/ControlTestSupport.h"
#include "CustomControls/krSlider.h"
#include "KorvidObjects/krGlobals.h"

namespace
{
using controlTest::ColourAt;
using controlTest::Snapshot;

const int kId = 78;
const wxColour kGrey(112, 112, 112);
const wxColour kBlue(0, 0, 109);

// The slider's colours as its base holds them.
struct SliderColours : gxSlider
{
    // The member pointer is formed through the derived struct, which protected access requires,
    // yet it has the base's type, so it applies to any gxSlider without a cast.
    static wxColour Fill(const gxSlider& s) { return s.*(&SliderColours::m_gripperFill); }
    static wxColour Outline(const gxSlider& s) { return s.*(&SliderColours::m_gripperOutline); }
    static wxColour Track(const gxSlider& s) { return s.*(&SliderColours::m_trackColour); }
    static wxColour Value(const gxSlider& s) { return s.*(&SliderColours::m_valueColour); }
};

void ExpectStyledSlider(const gxSlider& slider)
{
    EXPECT_EQ(SliderColours::Value(slider), wxColour(150, 150, 150));
    EXPECT_EQ(SliderColours::Track(slider), wxColour(80, 80, 80));
    EXPECT_EQ(SliderColours::Outline(slider), kGrey);
    EXPECT_EQ(SliderColours::Fill(slider), kBlue);
    EXPECT_EQ(slider.GetBackgroundColour(), wxColour(30, 30, 30));
}

using krSliderTest = controlTest::ControlFrame;

TEST_F(krSliderTest, IgnoresNull)
{
    // There is nothing to expect afterwards: the test passes if the call returns.
    krSlider::SetSliderStyle(nullptr);
}

TEST_F(krSliderTest, DrawsAGreyValuePartADarkTrackAndABlueGripper)
{
    // 1 ... 100 on 220 pixels: the gripper's centre from 10 to 208.
    auto* slider = Add(new krSlider(m_panel, kId, 50, 1, 100, wxSize(220, -1), false));
    ExpectStyledSlider(*slider);
    const wxImage image = Snapshot(slider);
    EXPECT_EQ(ColourAt(image, 50, 11), wxColour(150, 150, 150));
    EXPECT_EQ(ColourAt(image, 180, 11), wxColour(80, 80, 80));
    // Value 50 lies 49/99 along the 198-pixel travel, so the centre is near 10 + 98 = 108 and x =
    // 107 hits the gripper, while 50 and 180 fall clear of it on either side.
    EXPECT_EQ(ColourAt(image, 107, 11), kBlue);
    EXPECT_EQ(ColourAt(image, 50, 3), wxColour(30, 30, 30));

    gxSlider plain(m_panel, kId, 50, 1, 100, wxSize(220, -1), false);
    krSlider::SetSliderStyle(&plain);
    ExpectStyledSlider(plain);
}

TEST_F(krSliderTest, TakesTheContentScale)
{
    struct Case
    {
        float scale;
        int first;
        int last;
    };
    // The gripper is 20 × scale across; its centre stays half of that inside the track.
    for (const Case c : {Case{1, 10, 208}, Case{2, 20, 198}})
    {
        SCOPED_TRACE(c.scale);
        // Set before either slider is built, so that construction and styling both run under this
        // scale.
        g_ContentScaleFactor = c.scale;
        krSlider slider(m_panel, kId, 1, 1, 100, wxSize(220, -1), false);
        EXPECT_EQ(slider.GetGripperX(), c.first);
        slider.SetValue(100);
        EXPECT_EQ(slider.GetGripperX(), c.last);

        gxSlider plain(m_panel, kId, 100, 1, 100, wxSize(220, -1), false);
        krSlider::SetSliderStyle(&plain);
        EXPECT_EQ(plain.GetGripperX(), c.last);
    }
}
} // namespace
