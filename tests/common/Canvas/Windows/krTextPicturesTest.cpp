/*
 * Checks that texts drawn through krTextPictures match, pixel for pixel, the same texts drawn by a
 * wxGraphicsContext. Painted gives both ways of drawing the same banded ground and returns the
 * result as an image, which the parameterised test compares once per text colour. The second test
 * discards the images and reads only the counters, to see when kept pictures are dropped. In both
 * tests SetFont comes first, then Prepare on each new context, then Draw.
 */
#include "PicturePixels.h"

#include "Canvas/krTextPictures.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace
{
const wxSize kPicture(240, 80);

struct Placed
{
    const char* text;
    wxRealPoint at;
};

// Texts at whole pixels and at fractions of one, on black, on a dark blue bar and on red, as
// a monitor's cells put them.
const std::vector<Placed> kPlaced = {
    {"1", {4, 4}},        {"255", {30.5, 4}},  {"FF", {70.25, 20.75}}, {"100", {100, 39}},
    {"512", {140.5, 39}}, {"A", {180.75, 27}}, {"0", {200, 55.5}},     {"47", {215.5, 60}},
};

// A picture with a black ground, a dark blue and a red band, on which draw adds its texts.
wxImage Painted(const std::function<void(wxGraphicsContext*)>& draw)
{
    wxBitmap bitmap(kPicture, 24);
    {
        // The inner scope ends the context first and then the DC, so the drawing is finished and
        // the bitmap is no longer selected when it is converted below.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(wxColour(0, 0, 109)));
        // The blue band covers y 30 to 50 and the red one y 55 to 80, so "100" at y 39 starts on
        // blue and "0" at y 55.5 on red.
        gc->DrawRectangle(0, 30, kPicture.x, 20);
        gc->SetBrush(wxBrush(wxColour(255, 0, 0)));
        gc->DrawRectangle(0, 55, kPicture.x, 25);
        draw(gc.get());
    }
    return bitmap.ConvertToImage();
}

// Lists at most the first eight differing pixels, row by row; shown is raised only where a colour
// differs, since && stops before it otherwise. The loops run over a's size, so b must be at least
// as large.
std::string Differences(const wxImage& a, const wxImage& b)
{
    std::ostringstream out;
    int shown = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if ((a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                 a.GetBlue(x, y) != b.GetBlue(x, y)) &&
                shown++ < 8)
                out << " (" << x << ", " << y << "): " << int(a.GetRed(x, y)) << ","
                    << int(a.GetGreen(x, y)) << "," << int(a.GetBlue(x, y)) << " against "
                    << int(b.GetRed(x, y)) << "," << int(b.GetGreen(x, y)) << ","
                    << int(b.GetBlue(x, y));
    return out.str();
}

class TextPicturesTest : public testing::TestWithParam<wxColour>
{
protected:
    wxFont font = vuRorozer4AriveZavavu::GetScaledFont(12);
};

// A text drawn from its picture covers the same pixels in the same colours as the text drawn
// by the context itself, wherever within a pixel it starts and whatever lies below it.
TEST_P(TextPicturesTest, DrawExactlyAsTheContextDrawsTheText)
{
    const wxColour colour = GetParam();
    const wxImage drawn = Painted([&](wxGraphicsContext* gc) {
        gc->SetFont(font, colour);
        for (const Placed& placed : kPlaced)
            gc->DrawText(placed.text, placed.at.x, placed.at.y);
    });
    krTextPictures pictures;
    pictures.SetFont(font);
    // The first pass has to make the pictures, the second can reuse them; the count stays at the
    // eight distinct texts, so a repeat adds none.
    for (int paint = 0; paint < 2; ++paint)
    {
        SCOPED_TRACE(paint == 0 ? "pictures made" : "pictures kept");
        const wxImage fromPictures = Painted([&](wxGraphicsContext* gc) {
            pictures.Prepare(gc);
            for (const Placed& placed : kPlaced)
                pictures.Draw(gc, placed.text, colour, placed.at.x, placed.at.y);
        });
        EXPECT_TRUE(krTest::SamePixels(drawn, fromPictures)) << Differences(drawn, fromPictures);
        EXPECT_EQ(pictures.GetPictureCount(), kPlaced.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, TextPicturesTest,
                         testing::Values(wxColour(150, 150, 150), wxColour(255, 255, 255)));

TEST(TextPictures, AreForgottenWhenTheFontOrTheScaleChanges)
{
    krTextPictures pictures;
    const wxFont font = vuRorozer4AriveZavavu::GetScaledFont(12);
    pictures.SetFont(font);
    // The lambda captures scale by reference, so setting it to 2 further down changes what the
    // next paint() does.
    double scale = 1;
    const auto paint = [&] {
        Painted([&](wxGraphicsContext* gc) {
            gc->Scale(scale, scale);
            pictures.Prepare(gc);
            pictures.Draw(gc, "128", *wxWHITE, 4, 4);
        });
    };
    paint();
    paint();
    EXPECT_EQ(pictures.GetPictureCount(), 1u);
    EXPECT_EQ(pictures.GetClears(), 0u);

    pictures.SetFont(font);
    EXPECT_EQ(pictures.GetClears(), 0u) << "the same font keeps its pictures";
    pictures.SetFont(vuRorozer4AriveZavavu::GetScaledFont(15));
    EXPECT_EQ(pictures.GetClears(), 1u);
    // The count is already 0 before another paint, so SetFont itself drops the pictures.
    EXPECT_EQ(pictures.GetPictureCount(), 0u);
    paint();
    EXPECT_EQ(pictures.GetPictureCount(), 1u);

    scale = 2;
    paint();
    EXPECT_EQ(pictures.GetClears(), 2u) << "pictures of scale 1 do not serve scale 2";
    // One picture, not two: that of scale 1 went with the second clear.
    EXPECT_EQ(pictures.GetPictureCount(), 1u);
}
} // namespace
