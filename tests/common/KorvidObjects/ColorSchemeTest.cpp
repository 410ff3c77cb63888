/*
 * Pins down what vuRorozer4AriveZavavu hands to the interface: fixed colours, fonts, XPM pictures
 * and images drawn from SVG. Pixels are read through PixelAt and compared as Rgba values, with
 * Opaque turning a wxColour into the same form. GetImage keeps its images in the scheme object and
 * gives the same pointer again, while the static functions that make an image hand it to the
 * caller, so the tests hold those in unique_ptr. When an SVG cannot be used the result is null and
 * a line on standard output, which StdoutCapture collects.
 */
#include "ColorSchemeTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/image.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{
using Scheme = vuRorozer4AriveZavavu;
using krTest::Opaque;
using krTest::Rgba;

// The tests compare the entire output with this line, line break included, so nothing else may be
// printed.
const char kOpenFailedLine[] = "Could not open SVG image.\n";

// An image without an alpha channel counts as opaque. GetAlpha may be called only when there is
// one, hence the check.
Rgba PixelAt(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
            image.HasAlpha() ? image.GetAlpha(x, y) : 255};
}

// The image must have an alpha channel. For a 32 by 32 picture the far corner is pixel 31, 31.
void ExpectTransparentCorners(const wxImage& image)
{
    const int right = image.GetWidth() - 1;
    const int bottom = image.GetHeight() - 1;
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    EXPECT_EQ(image.GetAlpha(right, 0), 0);
    EXPECT_EQ(image.GetAlpha(0, bottom), 0);
    EXPECT_EQ(image.GetAlpha(right, bottom), 0);
}

// The text is taken by value, so data() gives writable characters and a change made while parsing
// cannot reach the caller's string. The returned image is owned from here on; a null result stays
// null.
std::unique_ptr<wxImage> FromSvgText(std::string text)
{
    return std::unique_ptr<wxImage>(Scheme::ImageFromSvgData(text.data()));
}

TEST(ColorSchemeTest, InterfaceColoursAreFixedAndOpaque)
{
    const struct
    {
        const char* name;
        wxColour colour;
        Rgba expected;
    } cases[] = {
        {"text", Scheme::GetTextColor(), {150, 150, 150, 255}},
        {"foreground", Scheme::GetForegroundColor(), {150, 150, 150, 255}},
        {"background", Scheme::GetBackgroundColor(), {0, 0, 0, 255}},
        {"control background", Scheme::GetControlBackgroundColor(), {30, 30, 30, 255}},
        {"brand", Scheme::GetZYRColor(), {0, 0, 109, 255}},
        {"brand secondary", Scheme::GetZYRSecondaryColor(), {0, 0, 45, 255}},
        {"accent", Scheme::GetAccentColor(), {255, 128, 0, 255}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The outer parentheses are needed: commas inside braces would otherwise split the macro's
        // arguments.
        EXPECT_EQ((Rgba{c.colour.Red(), c.colour.Green(), c.colour.Blue(), c.colour.Alpha()}),
                  c.expected);
    }
}

TEST(ColorSchemeTest, StatusColoursByIndexWithBlackForOthers)
{
    const struct
    {
        int index;
        Rgba colour;
        // The same colour as one number, red in the highest of three bytes: 180 is 0xB4, so index
        // 0 gives 0xB40000.
        unsigned int value;
    } cases[] = {
        {0, {180, 0, 0, 255}, 0xB40000u}, {1, {255, 128, 0, 255}, 0xFF8000u},
        {2, {0, 180, 0, 255}, 0x00B400u}, {3, {80, 80, 80, 255}, 0x505050u},
        {4, {0, 0, 180, 255}, 0x0000B4u}, {5, {180, 180, 0, 255}, 0xB4B400u},
        {6, {0, 0, 0, 255}, 0u},          {7, {0, 0, 0, 255}, 0u},
        {-1, {0, 0, 0, 255}, 0u},
    };
    // Indexes outside 0 to 5 give black and no error. Index 6 is among them, although GetImage has
    // a picture for it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Opaque(Scheme::GetColor(c.index)), c.colour);
        EXPECT_EQ(Scheme::GetColorValue(c.index), c.value);
    }
}

TEST(ColorSchemeTest, FontsAreLatoInTheGivenPointSizeWithElevenForMinusOne)
{
    const struct
    {
        int size;
        int points;
    } cases[] = {{-1, 11}, {15, 15}, {8, 8}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        // Both functions must give the same font for the same size.
        const wxFont fonts[] = {Scheme::GetScaledFont(c.size), Scheme::GetFont(c.size)};
        for (const wxFont& font : fonts)
        {
            ASSERT_TRUE(font.IsOk());
            EXPECT_EQ(font.GetFaceName(), "Lato");
            EXPECT_EQ(font.GetPointSize(), c.points);
            EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
            EXPECT_EQ(font.GetNumericWeight(), 400);
            EXPECT_FALSE(font.GetUnderlined());
        }
        // The size is passed through unchanged here: -1 stays -1 and does not become 11.
        EXPECT_EQ(Scheme::GetFontSize(c.size), static_cast<float>(c.size));
    }
}

TEST(ColorSchemeTest, IconAndLogosAreValidPicturesOfTheirSizes)
{
    const struct
    {
        const char* name;
        const char** xpm;
        wxSize size;
    } cases[] = {
        {"icon", Scheme::GetIcon(), {32, 32}},
        {"logo 64", Scheme::GetLogo(64), {64, 38}},
        {"logo 218", Scheme::GetLogo(218), {218, 130}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.xpm, nullptr);
        const wxBitmap bitmap(c.xpm);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(bitmap.GetSize(), c.size);
        // The background is the transparent colour.
        const wxImage image(c.xpm);
        // The transparent colour of an XPM becomes a mask in wxImage and not an alpha channel, so
        // the corner is checked with IsTransparent.
        ASSERT_TRUE(image.HasMask());
        EXPECT_TRUE(image.IsTransparent(0, 0));
    }
    // These compare pointers: the call with a size must give the very same picture data, not a
    // copy.
    EXPECT_EQ(Scheme::GetLogo(64), Scheme::GetLogo64());
    EXPECT_EQ(Scheme::GetLogo(218), Scheme::GetLogo218());
    // A width without a logo of its own gives null and not the nearest size.
    for (int size : {0, 32, 100, -1})
    {
        SCOPED_TRACE(size);
        EXPECT_EQ(Scheme::GetLogo(size), nullptr);
    }
}

TEST(ColorSchemeTest, StatusImagesAreDotsOfRadiusTwelveInTheStatusColour)
{
    Scheme scheme;
    for (int index = 0; index <= 5; ++index)
    {
        SCOPED_TRACE(index);
        const wxImage* image = scheme.GetImage(index);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->GetSize(), wxSize(32, 32));
        ASSERT_TRUE(image->HasAlpha());
        const Rgba colour = Opaque(Scheme::GetColor(index));
        // Two more points inside the radius of 12 follow the centre, 11 above and 10 to the right.
        // The points 14 above and 13 to the right lie outside and must be fully transparent.
        EXPECT_EQ(PixelAt(*image, 16, 16), colour);
        EXPECT_EQ(PixelAt(*image, 16, 5), colour);
        EXPECT_EQ(PixelAt(*image, 26, 16), colour);
        EXPECT_EQ(image->GetAlpha(16, 2), 0);
        EXPECT_EQ(image->GetAlpha(29, 16), 0);
        ExpectTransparentCorners(*image);
        // The second call gives the same pointer. The image stays with the scheme, so the test
        // must not delete it.
        EXPECT_EQ(scheme.GetImage(index), image);
    }
}

// The SVG bitmaps came with colours premultiplied by alpha, which darkened every
// anti-aliased edge. Dividing back cannot restore the bits lost, hence the margin.
TEST(ColorSchemeTest, EdgePixelsKeepTheirColourUnderPartialAlpha)
{
    Scheme scheme;
    // Index 2 is pure green, 0, 180, 0. Red and blue must stay exactly 0 at any alpha, so only
    // green needs a margin.
    const wxImage* image = scheme.GetImage(2);
    ASSERT_NE(image, nullptr);
    int edges = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const Rgba pixel = PixelAt(*image, x, y);
            // Fully opaque pixels are no edge, and below half alpha the rounding is too coarse. At
            // alpha 128, 180 is stored as 90 and comes back as about 179, with steps of 2; at
            // alpha 20 one step would be almost 13, far beyond the margin of 4.
            if (pixel.alpha < 128 || pixel.alpha == 255)
                continue;
            ++edges;
            SCOPED_TRACE(testing::Message() << x << ", " << y << " alpha " << pixel.alpha);
            EXPECT_NEAR(pixel.green, 180, 4);
            EXPECT_EQ(pixel.red, 0);
            EXPECT_EQ(pixel.blue, 0);
        }
    // Without a single edge pixel the loop would pass having checked nothing.
    EXPECT_GT(edges, 0);
}

TEST(ColorSchemeTest, WarningSignIsAnOrangeTriangleWithABlackExclamationMark)
{
    Scheme scheme;
    const wxImage* image = scheme.GetImage(6);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetSize(), wxSize(32, 32));
    ASSERT_TRUE(image->HasAlpha());
    // Two points in the body of the triangle, then two on the middle column, where the mark
    // stands.
    EXPECT_EQ(PixelAt(*image, 8, 24), (Rgba{255, 128, 0, 255}));
    EXPECT_EQ(PixelAt(*image, 22, 22), (Rgba{255, 128, 0, 255}));
    EXPECT_EQ(PixelAt(*image, 16, 16), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(*image, 16, 24), (Rgba{0, 0, 0, 255}));
    ExpectTransparentCorners(*image);
    EXPECT_EQ(scheme.GetImage(6), image);
}

TEST(ColorSchemeTest, NoStatusImageOutsideTheIndexes)
{
    Scheme scheme;
    // 7 is the first index after the warning sign. Unlike GetColor, which falls back to black,
    // GetImage has no substitute picture.
    EXPECT_EQ(scheme.GetImage(7), nullptr);
    EXPECT_EQ(scheme.GetImage(-1), nullptr);
}

TEST(ColorSchemeTest, CreatedStatusImagesAreNewEachTime)
{
    // Both images are held at the same time, so different addresses prove two objects and not
    // memory used again.
    const std::unique_ptr<wxImage> first(Scheme::CreateImageFromSvgString(4));
    const std::unique_ptr<wxImage> second(Scheme::CreateImageFromSvgString(4));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(PixelAt(*first, 16, 16), (Rgba{0, 0, 180, 255}));
}

TEST(ColorSchemeTest, ColourDotHasTheGivenColourAtItsCentre)
{
    for (const wxColour& colour :
         {wxColour(18, 52, 86), wxColour(255, 255, 255), wxColour(0, 0, 0)})
    {
        SCOPED_TRACE(colour.GetAsString(wxC2S_HTML_SYNTAX));
        const std::unique_ptr<wxImage> dot(Scheme::GetColourDot(colour));
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->GetSize(), wxSize(32, 32));
        // For black all three colour bytes are 0, so only the alpha of 255 tells the dot from the
        // empty corners.
        EXPECT_EQ(PixelAt(*dot, 16, 16), Opaque(colour));
        ExpectTransparentCorners(*dot);
    }
}

TEST(ColorSchemeTest, SvgTextRendersAtThePicturesOwnSize)
{
    // The rectangle is larger than any picture below, so the centre is covered whatever size
    // results.
    const char* const fill = "<rect width=\"1000\" height=\"1000\" fill=\"#123456\"/>";
    const struct
    {
        const char* name;
        std::string root;
        // At 96 dots per inch 0.5in is 48 pixels and 30pt is 30 * 96 / 72 = 40. A missing height
        // is taken from the view box as it is: width 10 with a 40 by 20 box gives 10 by 20, not 10
        // by 5.
        wxSize size;
    } cases[] = {
        {"view box only", "viewBox=\"0 0 40 20\"", {40, 20}},
        {"view box with commas", "viewBox=\"0,0,24,12\"", {24, 12}},
        {"width and height win over the view box",
         "width=\"50\" height=\"30\" viewBox=\"0 0 5 3\"",
         {50, 30}},
        {"missing height from the view box", "width=\"10px\" viewBox=\"0 0 40 20\"", {10, 20}},
        {"units at 96 dots per inch", "width=\"0.5in\" height=\"30pt\"", {48, 40}},
        {"fractions truncated", "width=\"12.9\" height=\"7.2\"", {12, 7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<wxImage> image =
            FromSvgText("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " +
                        c.root + ">" + fill + "</svg>");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetSize(), c.size);
        EXPECT_EQ(PixelAt(*image, c.size.x / 2, c.size.y / 2), (Rgba{0x12, 0x34, 0x56, 255}));
    }
}

TEST(ColorSchemeTest, UnusableSvgTextGivesNullAndSaysWhy)
{
    const struct
    {
        const char* name;
        std::string text;
        // The size 0.5 is cut to 0, so it fails like a missing one. The picture that is too large
        // has a readable size and gets a line of its own.
        const char* line;
    } cases[] = {
        {"empty", "", kOpenFailedLine},
        {"garbage", "this is not a picture", kOpenFailedLine},
        {"no size at all", "<svg xmlns=\"http://www.w3.org/2000/svg\"><circle r=\"4\"/></svg>",
         kOpenFailedLine},
        {"zero size", "<svg width=\"0.5\" height=\"10\"><circle r=\"4\"/></svg>", kOpenFailedLine},
        {"size but no svg content", "<svgx width=\"10\" height=\"10\"></svgx>", kOpenFailedLine},
        {"too large", "<svg width=\"40000\" height=\"10\"><circle r=\"4\"/></svg>",
         "Could not alloc image buffer.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new capture for each case, begun before the call, so that the text holds this case's
        // output alone.
        krTest::StdoutCapture output;
        EXPECT_EQ(FromSvgText(c.text), nullptr);
        EXPECT_EQ(output.Text(), c.line);
    }
    krTest::StdoutCapture output;
    // A null pointer is treated like text that cannot be read, with the same line.
    EXPECT_EQ(Scheme::ImageFromSvgData(nullptr), nullptr);
    EXPECT_EQ(output.Text(), kOpenFailedLine);
}

TEST(ColorSchemeTest, ImageFromFileReadsTheFileAtAUtf8Path)
{
    krTest::TempDir dir;
    // The two escaped bytes are one UTF-8 letter. FromUTF8 decodes them the same way whatever the
    // locale is.
    const wxString path = dir.File(wxString::FromUTF8("zw\xC3\xB6lf.svg"));
    {
        // The inner block closes the file before it is read; otherwise the text could still sit in
        // the stream's buffer.
        std::ofstream file(path.utf8_string(), std::ios::binary);
        file << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                "<rect width=\"20\" height=\"10\" fill=\"#ff8000\"/></svg>";
    }
    const std::unique_ptr<wxImage> image(Scheme::ImageFromFile(path));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSize(), wxSize(20, 10));
    EXPECT_EQ(PixelAt(*image, 10, 5), (Rgba{255, 128, 0, 255}));
}

TEST(ColorSchemeTest, ImageFromFileGivesNullForWhatCannotBeRead)
{
    krTest::TempDir dir;
    // The second path exists but is a folder, so being there is not enough: it must be readable as
    // a file.
    for (const wxString& path : {dir.File("missing.svg"), dir.Path()})
    {
        SCOPED_TRACE(path);
        krTest::StdoutCapture output;
        EXPECT_EQ(Scheme::ImageFromFile(path), nullptr);
        EXPECT_EQ(output.Text(), kOpenFailedLine);
    }
}
} // namespace
