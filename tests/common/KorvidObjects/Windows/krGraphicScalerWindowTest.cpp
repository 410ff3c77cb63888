// The scaled drawing wrapper: coordinates, sizes and pen widths times the interface scale.
#include "../PlanDrawingTestSupport.h"

#include "KorvidObjects/krGraphicScaler.h"

#include <gtest/gtest.h>

namespace
{
using planDrawing::ContentScale;
using planDrawing::RenderOnBlack;

bool IsWhite(const wxImage& image, int x, int y)
{
    // A pixel half covered by white on black comes to about 128 and does not count.
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200 && image.GetBlue(x, y) > 200;
}

// The white pixels of the row within [from, to).
int WhiteInRow(const wxImage& image, int y, int from, int to)
{
    int count = 0;
    for (int x = from; x < to; ++x)
        count += IsWhite(image, x, y);
    return count;
}

TEST(krGraphicScalerTest, RectanglesAndTranslationsAreScaled)
{
    ContentScale scale(2);
    const wxImage image = RenderOnBlack(200, 200, [](wxGraphicsContext* gc) {
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(*wxWHITE_BRUSH);
        krGraphicScaler scaler(gc);
        scaler.DrawRectangle(10, 20, 30, 40);
        // A translation of (5, 5) is (10, 10) pixels.
        scaler.Translate(5, 5);
        // The context keeps the translation, so x becomes 60 * 2 + 10 = 130.
        krGraphicScaler::DrawRectangle(gc, 60, 0, 10, 10);
    });
    // (20, 40, 60, 80).
    EXPECT_TRUE(IsWhite(image, 21, 41));
    // The far corner is at (20 + 60, 40 + 80) = (80, 120), so the probes lie just inside and just
    // outside it.
    EXPECT_TRUE(IsWhite(image, 78, 118));
    EXPECT_FALSE(IsWhite(image, 19, 60));
    EXPECT_FALSE(IsWhite(image, 81, 60));
    EXPECT_FALSE(IsWhite(image, 50, 121));
    // (130, 10, 20, 20).
    EXPECT_TRUE(IsWhite(image, 131, 11));
    EXPECT_TRUE(IsWhite(image, 148, 28));
    EXPECT_FALSE(IsWhite(image, 128, 20));
}

TEST(krGraphicScalerTest, PenWidthsAreScaledAndTruncated)
{
    struct Case
    {
        float factor;
        int width;
    };
    // A pen 3 wide gives 3 * 2 = 6 pixels, and 3 * 1.5 = 4.5 is cut to 4.
    for (const Case& c : {Case{2, 6}, Case{1.5f, 4}})
    {
        SCOPED_TRACE(c.factor);
        ContentScale scale(c.factor);
        const wxImage image = RenderOnBlack(100, 100, [&c](wxGraphicsContext* gc) {
            // Without antialiasing the edge pixels are fully white or black, so counting them
            // gives the whole width.
            gc->SetAntialiasMode(wxANTIALIAS_NONE);
            krGraphicScaler scaler(gc);
            scaler.SetPen(wxPen(*wxWHITE, 3));
            // A vertical line through x = 20 pixels.
            scaler.StrokeLine(20 / c.factor, 2, 20 / c.factor, 40);
        });
        // Row 30 crosses the line at both factors: it spans y 3 to 60 at 1.5 and 4 to 80 at 2.
        EXPECT_EQ(WhiteInRow(image, 30, 0, 100), c.width);
    }
}
} // namespace
