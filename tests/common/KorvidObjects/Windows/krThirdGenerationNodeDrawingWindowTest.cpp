/*
 * Draws what a node adds to its picture into an off-screen image and checks the pixels, for the
 * pass before the picture and the pass after it. The fixture prepares one node whose first port
 * has a coloured status LED and a reported fault, and collects the node's click regions. Each test
 * passes one region to AddOns, which renders a single pass, and then measures the image or
 * compares it with a reference. A port region gets its LED square in the first pass and its state
 * glyph in the second, while the device region gets neither.
 */
#include "../PlanDrawingTestSupport.h"
#include "../UniverseTestSupport.h"
#include "../ZyrNodeTestSupport.h"

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/krClickRegion.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <wx/graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace
{
using planDrawing::ColourDistance;
using planDrawing::RenderOnBlack;

constexpr float kScale = 1.25f;
constexpr int kWidth = 360;
constexpr int kHeight = 160;
const wxColour kLedColour(40, 90, 255);

// The extent of the pixels near the colour, as {left, top} and {right, bottom}; {-1, -1} for
// none.
std::pair<wxPoint, wxPoint> Extent(const wxImage& image, const wxColour& colour)
{
    wxPoint low(-1, -1);
    wxPoint high(-1, -1);
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            // A distance of up to 30 still counts, so slightly blended pixels belong to the
            // extent.
            if (ColourDistance(image, x, y, colour) > 30)
                continue;
            // The first match sets both corners, and later ones only widen them. Matches at (5, 2)
            // and (3, 4) give (3, 2) and (5, 4).
            if (low.x < 0)
                low = high = wxPoint(x, y);
            low = wxPoint(std::min(low.x, x), std::min(low.y, y));
            high = wxPoint(std::max(high.x, x), std::max(high.y, y));
        }
    return {low, high};
}

bool SameImages(const wxImage& a, const wxImage& b)
{
    // The size is compared first, as the byte comparison would otherwise read past the end of a
    // smaller second image.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

bool IsBlack(const wxImage& image)
{
    return std::all_of(image.GetData(), image.GetData() + image.GetWidth() * image.GetHeight() * 3,
                       [](unsigned char byte) { return byte == 0; });
}

class krThirdGenerationNodeDrawing : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        krTest::UniverseShow::SetUp();
        node.SetStatus(krITEM_ONLINE);
        node.FillClickRegionList(&regions);
        port = wxDynamicCast(node.GetPort(0), krBidirectionalPortProperty);
        ASSERT_NE(port, nullptr);
        port->SetPortFromString("o,s1");
        port->GetSettings().statusLedMode = krSTATUS_LED_COLOUR;
        port->GetSettings().statusLedColour = kLedColour;
        tZyrPortStatusEntry fault;
        // The glyph test relies on this being reported as a line fault and asserts that before it
        // draws.
        fault.lineState = 0xFF;
        port->UpdatePortInfo(fault);
    }

    wxImage AddOns(krClickRegion& region, bool foreground)
    {
        return RenderOnBlack(kWidth, kHeight, [&](wxGraphicsContext* context) {
            node.DrawNodeAddOns(context, kScale, &region, *wxNORMAL_FONT, foreground);
        });
    }

    krZYRNode8q node;
    krClickRegionList regions;
    krBidirectionalPortProperty* port = nullptr;
};

TEST_F(krThirdGenerationNodeDrawing, BeforeThePictureTheLedSquareOfPort1InItsStatusColour)
{
    ASSERT_EQ(regions[0].text, "Port 1");
    const wxImage image = AddOns(regions[0], false);
    const auto [low, high] = Extent(image, kLedColour);
    EXPECT_EQ(low, wxPoint(231, 66));
    // Side 42; the outline of the one-pixel pen may add a pixel right and below.
    for (const int edge : {high.x - 231, high.y - 66})
    {
        EXPECT_GE(edge, 41);
        EXPECT_LE(edge, 42);
    }
    // The exact colour at (272, 107) shows that the fill reaches the far corner.
    EXPECT_EQ(ColourDistance(image, 231 + 41, 66 + 41, kLedColour), 0);
}

TEST_F(krThirdGenerationNodeDrawing, AfterThePictureTheGlyphOfThePortStateAt240And85)
{
    ASSERT_EQ(port->GetStatusIndicator(), krPORT_STATUS_LINE_FAULT);
    const wxImage image = AddOns(regions[0], true);
    // Without this check, two empty images would also pass the comparison below.
    EXPECT_FALSE(IsBlack(image));
    const wxImage expected = RenderOnBlack(kWidth, kHeight, [&](wxGraphicsContext* context) {
        node.DrawDMXPortState(context, krPORT_STATUS_LINE_FAULT, wxPoint(240, 85), kScale);
    });
    EXPECT_TRUE(SameImages(image, expected));
    // The LED square must not be drawn again over the picture.
    EXPECT_EQ(Extent(image, kLedColour).first, wxPoint(-1, -1));
}

TEST_F(krThirdGenerationNodeDrawing, TheBodyRegionGetsNothing)
{
    // The device region is expected last in the list; the assertion guards that order.
    krClickRegion& body = regions[regions.size() - 1];
    ASSERT_EQ(body.kind, krREGION_DEVICE);
    EXPECT_TRUE(IsBlack(AddOns(body, false)));
    EXPECT_TRUE(IsBlack(AddOns(body, true)));
}
} // namespace
