/*
 * Checks how SVG text becomes a tinted bitmap, first through the free functions that work on the
 * text and on single pixels, then through gxSvgIcon itself. The icon tests share one drawing that
 * is twice as high as it is wide, so that a scale taken from the width can be told from one taken
 * from the height. Text without a usable size and target sizes of zero must both end in a bitmap
 * that is not OK.
 */
#include "CustomControls/gxSvgIcon.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/image.h>

namespace
{
// The fill goes in after the path tag's name and in front of a class attribute, so a path with a
// class gets it twice. The tag's name must be followed by a space: a bare path tag and the longer
// name "pathology" stay as they are.
TEST(gxSvgIcon, WhitensEveryPathAndEveryClassOnce)
{
    const struct
    {
        const char* text;
        const char* whitened;
    } cases[] = {
        {"<path d=\"M0 0\"/>", "<path fill=\"white\" d=\"M0 0\"/>"},
        {"<g class=\"a\"><path d=\"\"/><path class=\"b\"/></g>",
         "<g fill=\"white\" class=\"a\"><path fill=\"white\" d=\"\"/>"
         "<path fill=\"white\" fill=\"white\" class=\"b\"/></g>"},
        {"<rect class=\"x\" class=\"y\"/>",
         "<rect fill=\"white\" class=\"x\" fill=\"white\" class=\"y\"/>"},
        {"<path/><pathology x=\"1\"/>", "<path/><pathology x=\"1\"/>"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gxWhitenSvg(c.text), c.whitened);
    }
}

TEST(gxSvgIcon, OwnSizeFromWidthHeightOrViewBox)
{
    // Lengths end up in pixels at 96 to the inch: 1in gives 96, and so does 72pt. A side that is
    // missing or a percentage comes from the viewBox, without keeping proportions: width 40 with a
    // viewBox of 10 by 20 gives 40 by 20. With no viewBox, one side alone is no size.
    const struct
    {
        const char* text;
        double width, height; // 0: no size
    } cases[] = {
        {"<svg width=\"24\" height=\"16\">", 24, 16},
        {"<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width='30px' "
         "height = '12px' viewBox='0 0 3 1'>",
         30, 12},
        {"<svg viewBox=\"0 0 48 32\">", 48, 32},
        {"<svg viewBox=\"-5,-5,10,20\" width=\"40\">", 40, 20},
        {"<svg width=\"1in\" height=\"72pt\">", 96, 96},
        {"<svg width=\"100%\" height=\"100%\" viewBox=\"0 0 8 4\">", 8, 4},
        {"<svg stroke-width=\"3\" viewBox=\"0 0 5 6\">", 5, 6},
        {"<svgx width=\"3\" height=\"3\"/><svg width=\"7\" height=\"9\">", 7, 9},
        {"<svg width=\"10\">", 0, 0},
        {"<svg width=\"0\" height=\"10\">", 0, 0},
        {"<html></html>", 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::optional<gxSvgSize> size = gxGetSvgSize(c.text);
        // A mismatch ends the whole test here, so the values below are read only when a size is
        // both expected and present.
        ASSERT_EQ(size.has_value(), c.width > 0);
        if (!size)
            continue;
        EXPECT_DOUBLE_EQ(size->width, c.width);
        EXPECT_DOUBLE_EQ(size->height, c.height);
    }
}

TEST(gxSvgIcon, TintScalesTheRasterisedColourAndKeepsTheCoverage)
{
    // Each channel is scaled by the tint's channel over 255: 255 becomes 200 under a red of 200, 0
    // stays 0, and a white tint changes nothing.
    const wxColour tint(200, 100, 50);
    const gxIconPixel white = gxTintIconPixel({255, 255, 255, 128}, tint);
    EXPECT_EQ(white.red, 200);
    EXPECT_EQ(white.green, 100);
    EXPECT_EQ(white.blue, 50);
    EXPECT_EQ(white.alpha, 128);
    const gxIconPixel black = gxTintIconPixel({0, 0, 0, 255}, tint);
    EXPECT_EQ(black.red + black.green + black.blue, 0);
    const gxIconPixel grey = gxTintIconPixel({51, 102, 255, 255}, *wxWHITE);
    EXPECT_EQ(grey.red, 51);
    EXPECT_EQ(grey.green, 102);
    EXPECT_EQ(grey.blue, 255);
}

// 20 × 40: a black top-left square, a half-transparent top-right square, a black bar along
// the bottom; nothing in between.
const char kTallIcon[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"40\">"
                         "<path d=\"M0 0 H10 V10 H0 Z\"/>"
                         "<path opacity=\"0.5\" d=\"M10 0 H20 V10 H10 Z\"/>"
                         "<path d=\"M0 30 H20 V40 H0 Z\"/></svg>";

TEST(gxSvgIcon, RasterisesTintedAtTheWidthFromTheTopLeft)
{
    const gxSvgIcon icon(kTallIcon);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_DOUBLE_EQ(icon.GetSize().width, 20);
    EXPECT_DOUBLE_EQ(icon.GetSize().height, 40);

    // A square bitmap of a tall icon shows its top at full width; the bottom bar is cut off.
    const wxBitmap bitmap = icon.Rasterise(40, 40, wxColour(200, 100, 50));
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetSize(), wxSize(40, 40));
    const wxImage image = bitmap.ConvertToImage();
    // wxImage::GetAlpha needs an alpha channel, so the test stops here without one.
    ASSERT_TRUE(image.HasAlpha());
    // The scale is 40 / 20 = 2: the top-left square covers 0 to 20 both ways. The points (5, 30)
    // and (35, 39) lie at heights 15 and 19.5 of the drawing, in its empty part; the bar would
    // start at 60.
    EXPECT_EQ(image.GetAlpha(5, 5), 255);
    // The paths name no fill, which SVG draws in black, and black would stay black under a tint.
    // The full tint colour appears only if they were made white before.
    EXPECT_EQ(image.GetRed(5, 5), 200);
    EXPECT_EQ(image.GetGreen(5, 5), 100);
    EXPECT_EQ(image.GetBlue(5, 5), 50);
    EXPECT_NEAR(image.GetAlpha(30, 5), 128, 2);
    EXPECT_NEAR(image.GetRed(30, 5), 200, 2) << "straight alpha: the colour is the full tint";
    EXPECT_EQ(image.GetAlpha(5, 30), 0);
    EXPECT_EQ(image.GetAlpha(35, 39), 0);

    // At a scale of 10 / 20 = 0.5 the bar runs from 15 to 20, inside the picture.
    const wxImage whole = icon.Rasterise(10, 20, *wxWHITE).ConvertToImage();
    EXPECT_EQ(whole.GetAlpha(2, 18), 255) << "the bottom bar at half size";
    EXPECT_EQ(whole.GetRed(2, 18), 255);
}

TEST(gxSvgIcon, RasterisesEachSizeAndTintOnce)
{
    const gxSvgIcon icon(kTallIcon);
    const wxBitmap first = icon.Rasterise(40, 40, *wxWHITE);
    // IsSameAs compares the shared data, not the pixels, so it tells a bitmap handed out again
    // from an equal one drawn anew.
    EXPECT_TRUE(icon.Rasterise(40, 40, *wxWHITE).IsSameAs(first));
    EXPECT_FALSE(icon.Rasterise(40, 40, *wxRED).IsSameAs(first));
    EXPECT_FALSE(icon.Rasterise(20, 20, *wxWHITE).IsSameAs(first));
}

TEST(gxSvgIcon, NothingToRasterise)
{
    const gxSvgIcon icon(kTallIcon);
    EXPECT_FALSE(icon.Rasterise(0, 10, *wxWHITE).IsOk());
    EXPECT_FALSE(icon.Rasterise(10, 0, *wxWHITE).IsOk());

    // A viewBox needs four numbers, and a width alone gives no height; both fail like text that
    // has no svg tag.
    for (const char* text :
         {"", "not an svg at all", "<svg viewBox=\"0 0 10\">", "<svg width=\"4\">"})
    {
        SCOPED_TRACE(text);
        const gxSvgIcon broken(text);
        EXPECT_FALSE(broken.IsOk());
        EXPECT_FALSE(broken.Rasterise(10, 10, *wxWHITE).IsOk());
    }
}

TEST(gxSvgIcon, ReadsFilesThatExist)
{
    krTest::TempDir dir;
    EXPECT_FALSE(gxSvgIcon::ReadFile(dir.File("missing.svg")).has_value());
    {
        // The block closes the file, and so writes out its buffer, before ReadFile opens it.
        wxFFile file(dir.File("icon.svg"), "wb");
        file.Write(wxString(kTallIcon));
    }
    EXPECT_EQ(gxSvgIcon::ReadFile(dir.File("icon.svg")), std::string(kTallIcon));
    EXPECT_FALSE(gxSvgIcon::ReadFile(dir.Path()).has_value()) << "a folder is no file";
}
} // namespace
