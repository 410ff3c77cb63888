/*
 * Tests a row of canvas buttons by its geometry and by its pixels. The row cases are plain data:
 * each one fills a handler, draws it once into an off-screen white picture and then compares the
 * positions, hits and captions the handler reports. The other drawing tests look at single pixels
 * of such a picture and sort them into background, fill and outline, or search them for the
 * caption. Pen, brush, colour and scale are set before drawing, because the pixels depend on them.
 */
#include "Canvas/gxCanvasButtonHandler.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Paints into a white picture of the given size through a graphics context on a memory DC.
wxImage Paint(const wxSize& size, const std::function<void(wxGraphicsContext*)>& draw)
{
    // A depth of 24 leaves out an alpha channel, so the pixels read back are plain red, green and
    // blue.
    wxBitmap bitmap(size, 24);
    {
        // The inner block ends the context first and the DC after it, so that all drawing has
        // reached the bitmap and the bitmap is no longer selected when it is converted.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
        draw(context.get());
    }
    return bitmap.ConvertToImage();
}

// What a single pixel is taken for. The ranges in Looks do not overlap, so a pixel fits one of the
// three at most, and a blend between them fits none.
enum class Look
{
    Background, // untouched white
    Fill,       // the black of a picture button
    Outline,    // the handler's red, fully or nearly fully covered
};

::testing::AssertionResult Looks(const wxImage& image, const wxPoint& p, Look look)
{
    const int r = image.GetRed(p.x, p.y);
    const int g = image.GetGreen(p.x, p.y);
    const int b = image.GetBlue(p.x, p.y);
    // Stays false for a value without a case, so such a check fails instead of passing unseen.
    bool ok = false;
    switch (look)
    {
    case Look::Background:
        ok = r == 255 && g == 255 && b == 255;
        break;
    case Look::Fill:
        ok = r < 40 && g < 40 && b < 40;
        break;
    case Look::Outline:
        // The limits leave room for smoothed edges, but not equally on both grounds. Red covering
        // half a black pixel gives about (127, 0, 0) and passes; over white it gives about (255,
        // 127, 127) and fails, as green and blue drop below 60 only from about 77 percent cover.
        ok = r > 100 && g < 60 && b < 60;
        break;
    }
    if (ok)
        return ::testing::AssertionSuccess();
    // The message carries the colour found, since a bare false would not tell a shifted line from
    // a wrong colour.
    return ::testing::AssertionFailure()
           << "pixel (" << p.x << ", " << p.y << ") is (" << r << ", " << g << ", " << b << ")";
}

// One button as data, which lets the cases be constants; AddButtons makes a new gxCanvasButton
// from it for each run.
struct ButtonSpec
{
    // In pixels, not multiplied by the scale. A height of -1 means the default of 16.
    wxSize size;
    // -1 makes a text button, 0 and above choose a picture.
    int pictureType;
    wxString text;
    bool shown;
};

// A pixel and the index the handler has to report for it, -1 where no button is hit.
struct Probe
{
    wxPoint at;
    int index;
};

struct RowCase
{
    const char* name;
    float scale;
    wxRealPoint origin;
    std::vector<ButtonSpec> buttons;
    // Applied after the buttons are added and scaled, before the row is placed.
    std::function<void(gxCanvasButtonHandler&)> change;
    // Index and expected top left corner. Not every button has to be listed, and indexes outside
    // the row are allowed.
    std::vector<std::pair<int, wxPoint>> locations;
    std::vector<Probe> probes;
    std::vector<wxString> texts; // not checked when empty
};

const ButtonSpec kText30{{30, 16}, -1, "Zoom", true};
const ButtonSpec kText20{{20, 16}, -1, "Fit", true};

// A button starts where the previous one started, plus that one's width, plus a gap of 3 pixels
// times the scale. From x = 10 a text button of 30 puts the next at 43 at scale 1 and at 46 at
// scale 2. A picture counts as 16 times the scale instead of its own width: at scale 2 the one at
// 46 puts the next at 46 + 32 + 6 = 84. Hits include both edges, so a button of 30 at 10 is hit
// from 10 through 40.
const std::vector<RowCase> kRowCases = {
    {"a hidden button closes its gap and the next one is hit there",
     1,
     {10, 5},
     {kText30, {{40, 16}, -1, "All", true}, kText20},
     [](gxCanvasButtonHandler& h) {
         // The hidden button takes neither width nor gap: the third starts at 10 + 30 + 3 = 43,
         // and the hidden one is located at (0, 0).
         h.ShowButton(1, false);
         // A longer caption does not widen the button: with its width of 20 it is still hit at 63
         // and missed at 64.
         h.SetButtonText(2, "Fit all");
     },
     {{0, {10, 5}}, {1, {0, 0}}, {2, {43, 5}}},
     {{{43, 5}, 2}, {{63, 21}, 2}, {{64, 10}, -1}, {{70, 10}, -1}, {{41, 10}, -1}},
     {"Zoom", "All", "Fit all"}},
    {"both edges of a button are inside it",
     1,
     {10, 5},
     {kText30, kText20},
     nullptr,
     {{0, {10, 5}}, {1, {43, 5}}},
     {{{10, 5}, 0},
      {{40, 21}, 0},
      {{40, 5}, 0},
      {{10, 21}, 0},
      {{9, 10}, -1},
      {{30, 4}, -1},
      {{30, 22}, -1},
      {{63, 21}, 1}},
     {}},
    {"the gap between buttons hits nothing",
     1,
     {10, 5},
     {kText30, kText20},
     nullptr,
     {{1, {43, 5}}},
     {{{41, 10}, -1}, {{42, 10}, -1}, {{43, 10}, 1}},
     {}},
    {"at scale 2 the gap is 6 pixels",
     2,
     {10, 5},
     {kText30, {{32, 32}, 1, "", true}, kText20},
     nullptr,
     {{0, {10, 5}}, {1, {46, 5}}, {2, {84, 5}}},
     {{{41, 10}, -1}, {{45, 10}, -1}, {{46, 10}, 1}, {{78, 37}, 1}, {{79, 10}, -1}, {{84, 10}, 2}},
     {}},
    {"out-of-range indexes change nothing and locate at (0, 0)",
     1,
     {10, 5},
     {kText30, kText20},
     [](gxCanvasButtonHandler& h) {
         // With two buttons, 2 is the first index past the end and -1 the first before the start.
         // The captions and positions checked afterwards show that neither button was touched.
         h.ShowButton(2, false);
         h.ShowButton(-1, false);
         h.SetButtonText(2, "X");
         h.SetButtonText(-1, "X");
     },
     {{0, {10, 5}}, {1, {43, 5}}, {2, {0, 0}}, {-1, {0, 0}}, {99, {0, 0}}},
     {{{10, 5}, 0}, {{43, 5}, 1}},
     {"Zoom", "Fit"}},
    {"a height of -1 is 16 pixels at every scale",
     2,
     {10, 5},
     {{{30, -1}, -1, "Zoom", true}},
     nullptr,
     {{0, {10, 5}}},
     {{{40, 21}, 0}, {{10, 22}, -1}},
     {}},
    {"a picture button advances 16 + 3 whatever its width",
     1,
     {10, 5},
     {{{50, 16}, 0, "", true}, kText20},
     nullptr,
     {{0, {10, 5}}, {1, {29, 5}}},
     {},
     {}},
    {"at scale 2 a picture button advances 32 + 6",
     2,
     {10, 5},
     {{{50, 32}, 3, "", true}, kText20},
     nullptr,
     {{0, {10, 5}}, {1, {48, 5}}},
     {},
     {}},
    {"positions and widths are truncated toward zero, the row keeps the gaps' fractions",
     1.1f,
     {-10.7, 5.9},
     {kText30, {{17, 17}, 2, "", true}, kText20},
     nullptr,
     // -10.7 + 30 + 3.3 = 22.6; the picture's 17.6 counts as 17: 22.6 + 17 + 3.3 = 42.9
     {{0, {-10, 5}}, {1, {22, 5}}, {2, {42, 5}}},
     {{{-10, 5}, 0}, {{-11, 5}, -1}, {{39, 10}, 1}, {{41, 10}, -1}, {{42, 21}, 2}},
     {}},
};

void AddButtons(gxCanvasButtonHandler& handler, const RowCase& c)
{
    for (const ButtonSpec& spec : c.buttons)
    {
        // The tests hand buttons over as raw pointers and do not delete them, leaving them to the
        // handler.
        auto* button = new gxCanvasButton(spec.size, spec.text, spec.shown);
        button->SetPictureType(spec.pictureType);
        handler.AddButton(button);
    }
    // Set after the buttons are in the row, so the scale has to reach buttons already added.
    handler.SetContentScaleFactor(c.scale);
    if (c.change)
        c.change(handler);
}

void CheckRow(const gxCanvasButtonHandler& handler, const RowCase& c)
{
    // The origin comes back with its fraction: -10.7 stays -10.7, although the first button is
    // located at -10.
    EXPECT_EQ(handler.GetOriginX(), c.origin.x);
    EXPECT_EQ(handler.GetOriginY(), c.origin.y);
    for (const auto& [index, location] : c.locations)
        EXPECT_EQ(handler.GetButtonLocation(index), location) << "button " << index;
    for (const Probe& probe : c.probes)
        EXPECT_EQ(handler.GetButtonAtPoint(probe.at), probe.index)
            << "at (" << probe.at.x << ", " << probe.at.y << ")";
    if (c.texts.empty())
        return;
    // Must stop here on a mismatch, because the loop below indexes the buttons by the number of
    // captions.
    ASSERT_EQ(handler.GetButtons().size(), c.texts.size());
    for (size_t i = 0; i < c.texts.size(); ++i)
        EXPECT_EQ(handler.GetButtons()[i]->GetText(), c.texts[i]) << "button " << i;
}

TEST(gxCanvasButtonHandler, LaysOutAndHitTestsTheRowWhereItIsDrawn)
{
    for (const RowCase& c : kRowCases)
    {
        SCOPED_TRACE(c.name);
        gxCanvasButtonHandler handler;
        AddButtons(handler, c);
        handler.SetColour(*wxRED);
        // The picture is dropped, but the drawing is needed: DrawButtons is where the row gets its
        // origin, so positions can be asked for only afterwards.
        Paint({200, 60}, [&](wxGraphicsContext* context) {
            handler.DrawButtons(c.origin.x, c.origin.y, context);
        });
        CheckRow(handler, c);
    }
}

TEST(gxCanvasButtonHandler, GivesEveryButtonItsScale)
{
    gxCanvasButtonHandler handler;
    EXPECT_EQ(handler.GetContentScaleFactor(), 1.0f);
    handler.AddButton(new gxCanvasButton(16, "", true));
    handler.SetContentScaleFactor(2);
    handler.AddButton(new gxCanvasButton(16, "", true));
    // A null button is not added, so the count below stays at two.
    handler.AddButton(nullptr);
    ASSERT_EQ(handler.GetButtons().size(), 2u);
    EXPECT_EQ(handler.GetButtons()[0]->GetScale(), 2.0f);
    EXPECT_EQ(handler.GetButtons()[1]->GetScale(), 2.0f);
    handler.SetContentScaleFactor(1.5);
    EXPECT_EQ(handler.GetButtons()[0]->GetScale(), 1.5f);
    EXPECT_EQ(handler.GetButtons()[1]->GetScale(), 1.5f);
}

TEST(gxCanvasButton, IsSquareOrSizedAndStartsAsAnUndrawnTextButton)
{
    const gxCanvasButton square(20, "Zoom", false);
    EXPECT_EQ(square.GetWidth(), 20);
    EXPECT_EQ(square.GetHeight(), 20);
    EXPECT_EQ(square.GetText(), "Zoom");
    EXPECT_FALSE(square.IsShown());
    EXPECT_EQ(square.GetPictureType(), -1);
    // The same (0, 0) that the row cases expect for hidden buttons and for bad indexes.
    EXPECT_EQ(square.GetPosition(), wxPoint(0, 0));
    const gxCanvasButton sized(wxSize(40, -1), "", true);
    EXPECT_EQ(sized.GetWidth(), 40);
    EXPECT_EQ(sized.GetHeight(), 16);
    EXPECT_TRUE(sized.IsShown());
}

// A picture type with pixels its lines have to cover and pixels they have to leave black. Pixel
// (20, 24), for instance, is the picture's point (6, 8). Type 8 lists no outline points, so inside
// the frame it is checked for black alone.
struct PictureCase
{
    int type;
    std::vector<wxPoint> outline;
    std::vector<wxPoint> fill;
};

// At scale 2 from (8, 8): the picture's point (a, b) is the pixel (8 + 2a, 8 + 2b); the pixels
// chosen lie on a line's middle or well away from every line.
const std::vector<PictureCase> kPictureCases = {
    {0, {{14, 21}, {30, 30}}, {{21, 21}, {30, 18}}},
    {1, {{20, 24}, {24, 18}}, {{12, 12}, {28, 18}}},
    {2, {{20, 24}}, {{24, 18}}},
    {3, {{28, 16}, {28, 24}, {28, 32}, {15, 24}}, {{28, 20}, {19, 24}}},
    {4, {{24, 24}, {16, 22}, {16, 25}, {31, 22}, {31, 25}}, {{24, 16}}},
    {5, {{20, 20}, {25, 19}, {24, 25}, {26, 30}}, {{32, 14}}},
    // (25, 22) is the circle inside the square: the square does not cover it.
    {6, {{11, 27}, {35, 20}, {25, 22}}, {{20, 28}, {30, 34}}},
    {7, {{18, 24}, {24, 18}, {28, 18}}, {{27, 27}}},
    {8, {}, {{24, 24}, {20, 24}}},
};

TEST(gxCanvasButtonHandler, DrawsEveryPictureInAFilledFrame)
{
    for (const PictureCase& c : kPictureCases)
    {
        SCOPED_TRACE(c.type);
        gxCanvasButtonHandler handler;
        handler.SetColour(*wxRED);
        handler.SetContentScaleFactor(2);
        auto* button = new gxCanvasButton(32, "", true);
        button->SetPictureType(c.type);
        handler.AddButton(button);
        double returned = 0;
        const wxImage image = Paint({48, 48}, [&](wxGraphicsContext* context) {
            // Draws one button at a given place, without the row around it.
            returned = handler.DrawCustomButton(8, 8, button, context);
        });
        // 16 times the scale, without the gap of 6 that the row adds.
        EXPECT_EQ(returned, 32);
        // The frame: a 2-pixel pen over 7 and 8, corner radius 2, black inside.
        EXPECT_TRUE(Looks(image, {3, 3}, Look::Background));
        // Columns 6, 8 and 9 close in on the left edge: white before the pen, red on it, black
        // right after it.
        EXPECT_TRUE(Looks(image, {6, 24}, Look::Background));
        EXPECT_TRUE(Looks(image, {8, 24}, Look::Outline));
        EXPECT_TRUE(Looks(image, {8, 8}, Look::Outline));
        EXPECT_TRUE(Looks(image, {9, 24}, Look::Fill));
        EXPECT_TRUE(Looks(image, {44, 44}, Look::Background));
        for (const wxPoint& p : c.outline)
            EXPECT_TRUE(Looks(image, p, Look::Outline));
        for (const wxPoint& p : c.fill)
            EXPECT_TRUE(Looks(image, p, Look::Fill));
    }
}

TEST(gxCanvasButtonHandler, KeepsThePictureFramesPenAndCornerAtScale4)
{
    gxCanvasButtonHandler handler;
    handler.SetColour(*wxRED);
    handler.SetContentScaleFactor(4);
    // The picture type stays at -1, so the frame is drawn and checked with no picture chosen.
    auto* button = new gxCanvasButton(64, "", true);
    handler.AddButton(button);
    const wxImage image = Paint({80, 80}, [&](wxGraphicsContext* context) {
        EXPECT_EQ(handler.DrawCustomButton(8, 8, button, context), 64);
    });
    EXPECT_TRUE(Looks(image, {8, 8}, Look::Outline));
    // A pen that grew to 4 pixels would cover columns 6 to 9, and both this check and the next
    // would fail.
    EXPECT_TRUE(Looks(image, {6, 40}, Look::Background));
    EXPECT_TRUE(Looks(image, {9, 40}, Look::Fill));
}

// The first column, right of the frame, where the blue caption shows on the white button.
int FirstCaptionColumn(const wxImage& image, const wxRect& button)
{
    for (int x = button.x + 2; x < button.GetRight() - 1; ++x)
    {
        for (int y = button.y + 2; y < button.GetBottom() - 1; ++y)
        {
            // White gives a difference of 0 and the red frame a negative one, so only blue counts.
            // The limit of 60 accepts a smoothed edge pixel about a quarter covered.
            if (image.GetBlue(x, y) - image.GetRed(x, y) > 60)
                return x;
        }
    }
    return -1;
}

wxImage PaintTextButton(float scale, const wxRect& rect, const wxPen& pen)
{
    gxCanvasButtonHandler handler;
    handler.SetColour(*wxBLUE);
    handler.SetFont(wxFont(wxFontInfo(12)));
    handler.SetContentScaleFactor(scale);
    handler.AddButton(new gxCanvasButton(rect.GetSize(), "H", true));
    return Paint({rect.GetRight() + 10, rect.GetBottom() + 10}, [&](wxGraphicsContext* context) {
        // The text button is outlined and filled with the pen and brush it finds on the context,
        // so they are set before the row is drawn; the handler's colour serves the caption.
        context->SetPen(pen);
        context->SetBrush(*wxWHITE_BRUSH);
        handler.DrawButtons(rect.x, rect.y, context);
    });
}

TEST(gxCanvasButton, ScalesTheCaptionsInsetAndTheCornerRadius)
{
    const wxRect rect(10, 10, 60, 30);
    const int atOne = FirstCaptionColumn(PaintTextButton(1, rect, *wxRED_PEN), rect);
    const int atTwo = FirstCaptionColumn(PaintTextButton(2, rect, *wxRED_PEN), rect);
    ASSERT_NE(atOne, -1);
    // Font and letter are the same in both pictures, so the difference is the inset alone: 3 more
    // pixels for one more unit of scale. A missing second caption would give a negative number and
    // fail here too.
    EXPECT_EQ(atTwo - atOne, 3);
    // Radius 2 runs the 2-pixel outline through the corner pixel; radius 6 passes it by.
    const wxPen wide(*wxRED, 2);
    EXPECT_TRUE(Looks(PaintTextButton(1, rect, wide), {10, 10}, Look::Outline));
    EXPECT_TRUE(Looks(PaintTextButton(3, rect, wide), {10, 10}, Look::Background));
}

TEST(gxCanvasButtonHandler, ATextButtonAfterAPictureTakesItsPenAndBrush)
{
    for (const auto& [type, inside] :
         {std::pair{0, Look::Fill}, std::pair{6, Look::Background}, std::pair{7, Look::Background}})
    {
        SCOPED_TRACE(type);
        gxCanvasButtonHandler handler;
        handler.SetColour(*wxRED);
        handler.SetContentScaleFactor(2);
        auto* picture = new gxCanvasButton(32, "", true);
        picture->SetPictureType(type);
        handler.AddButton(picture);
        handler.AddButton(new gxCanvasButton(wxSize(40, 30), "", true));
        const wxImage image = Paint({100, 40}, [&](wxGraphicsContext* context) {
            // Green is neither red, black nor white, so both checks would fail if the text button
            // were drawn with the caller's pen and brush instead of those the picture left behind.
            context->SetPen(*wxGREEN_PEN);
            context->SetBrush(*wxGREEN_BRUSH);
            handler.DrawButtons(4, 4, context);
        });
        // 4 + 32 + 6: the text button's frame is red and 2 pixels wide over 41 and 42.
        EXPECT_EQ(handler.GetButtonLocation(1), wxPoint(42, 4));
        EXPECT_TRUE(Looks(image, {42, 20}, Look::Outline));
        // Well inside the text button, which runs from 42 to 82 and has no caption to get in the
        // way.
        EXPECT_TRUE(Looks(image, {70, 20}, inside));
    }
}
} // namespace
