// How a patched fixture draws itself on the plan view and in the fixture view.
#include "../../PlanDrawingTestSupport.h"
#include "../FixtureTestSupport.h"
#include "RealFixtures.h"
#include "TestSupport.h"

#include "ConfigFile/krConfigFile.h"
#include "FixtureLibrary/gxLibParameter.h"
#include "KorvidObjects/krGraphicScaler.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace
{
using Scheme = vuRorozer4AriveZavavu;
using planDrawing::ContentScale;

// Far from red, white and the greys below, so that one pixel tells whether the fill, the edge or
// something drawn on top is seen.
const wxColour kBoxColour(20, 60, 90);
const wxColour kRed(255, 0, 0);
const wxColour kLightGrey(200, 200, 200);
const wxColour kDarkGrey(30, 30, 30);
const wxColour kMidGrey(100, 100, 100);

// Plan units are drawn 8 pixels large (16 for the parameter table), with the fixture's box
// corner at unit (2, 4) of the picture so that the ID at y = -1 and the box's edge stay inside.
constexpr double kOriginX = 2;
constexpr double kOriginY = 4;
constexpr double kPlanPixels = 8;
constexpr double kTablePixels = 16;

// A rendered picture read in plan units counted from the fixture's box corner. Nothing checks the
// range: with RenderPlan's 52 units a side, x must lie from -2 to below 50 and y from -4 to below
// 48.
struct PlanPicture
{
    wxImage image;
    double pixels = kPlanPixels;

    // The pixel at a point in plan units.
    wxColour At(double x, double y) const
    {
        // The cast cuts down to the pixel that contains the point: At(22, 22) at 8 pixels a unit
        // reads pixel (24 x 8, 26 x 8) = (192, 208).
        const int px = static_cast<int>((x + kOriginX) * pixels);
        const int py = static_cast<int>((y + kOriginY) * pixels);
        return wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py));
    }

    // Whether a pixel of the area (plan units) passes the test.
    bool AnyIn(double left, double top, double right, double bottom,
               const std::function<bool(const wxColour&)>& test) const
    {
        // The steps are one pixel long, an eighth of a unit at 8 pixels, so no pixel of the area
        // is skipped. The right and bottom limits are left out, and an empty area gives false.
        for (double y = top; y < bottom; y += 1 / pixels)
            for (double x = left; x < right; x += 1 / pixels)
                if (test(At(x, y)))
                    return true;
        return false;
    }

    // Small letters are smoothed into what lies below them, so a pixel near the colour is
    // enough.
    bool HasWhiteIn(double left, double top, double right, double bottom) const
    {
        return AnyIn(left, top, right, bottom, [](const wxColour& c) {
            return c.Red() >= 230 && c.Green() >= 230 && c.Blue() >= 230;
        });
    }
    bool HasRedIn(double left, double top, double right, double bottom) const
    {
        return AnyIn(left, top, right, bottom, [](const wxColour& c) {
            return c.Red() >= 200 && c.Green() <= 60 && c.Blue() <= 60;
        });
    }
};

// Gives draw a context whose unit (0, 0) is the fixture's box corner. The side of 52 units is 416
// pixels at the usual 8 and 832 at the table's 16. The unit size is kept in the picture, so that
// At maps points the same way as the drawing did.
PlanPicture RenderPlan(const std::function<void(wxGraphicsContext*)>& draw,
                       double pixels = kPlanPixels)
{
    const int side = static_cast<int>(52 * pixels);
    PlanPicture picture;
    picture.pixels = pixels;
    picture.image = planDrawing::RenderOnBlack(side, side, [&](wxGraphicsContext* context) {
        context->Scale(pixels, pixels);
        // Translating after the scale moves the origin by plan units: (2, 4) becomes pixel (16,
        // 32) at 8 pixels each. In the other order the shift would be 2 and 4 pixels, and At would
        // read beside the drawing.
        context->Translate(kOriginX, kOriginY);
        draw(context);
    });
    return picture;
}

// As the plan view paints a fixture: the box, then the details.
PlanPicture RenderFixture(krFixture& fixture, float scale, int showMatrixPixels = 1)
{
    return RenderPlan([&](wxGraphicsContext* context) {
        fixture.DrawObject(context, scale);
        fixture.DrawObjectDetails(context, scale, showMatrixPixels);
    });
}

// Without the box below them, the details lie on black, so a point that no detail covers reads as
// black and not as the fixture's colour.
PlanPicture RenderDetails(krFixture& fixture, float scale, double pixels = kPlanPixels)
{
    return RenderPlan(
        [&](wxGraphicsContext* context) { fixture.DrawObjectDetails(context, scale, 1); }, pixels);
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // wxImage keeps three bytes for each pixel, red, green and blue. The length comes from the
    // first image, so the sizes must be compared before the bytes, or a smaller second image would
    // be read past its end.
    const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
    return a.GetSize() == b.GetSize() && std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}

// The tests take an all-black picture as a sign that nothing was drawn, which holds only as long
// as the drawing itself would use another colour.
bool IsBlack(const wxImage& image)
{
    const size_t bytes = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3;
    return std::all_of(image.GetData(), image.GetData() + bytes,
                       [](unsigned char c) { return !c; });
}

// One "parameter" line per name.
wxString Body(std::initializer_list<const char*> names)
{
    wxString lines;
    for (const char* name : names)
        lines << "parameter = \"" << name << "\"\n";
    return lines;
}

// The definition grows by a parameter after its fixtures were made, as a library read again
// while a show is open does.
void Grow(gxLibFixture& definition, const char* name)
{
    krConfigFile line(krConfigFileText{}, "grown", wxString::Format("parameter = \"%s\"\n", name));
    // An ASSERT here leaves Grow alone and the calling test runs on, with the failure recorded.
    ASSERT_TRUE(line.ProcessNextLine());
    auto parameter = std::make_unique<gxLibParameter>(&line, &definition);
    // The index is the count before the addition, so it is the next free place. With Intensity,
    // Red and Green at 0 to 2, a grown Blue gets 3, one past the parameter list of a fixture made
    // earlier.
    parameter->index = definition.GetParameterCount();
    krTest::StdoutCapture quiet;
    ASSERT_TRUE(definition.AddParameterAtCorrectPosition(std::move(parameter)));
}

// Draws fixtures made from a parameter text given in the test. They belong to made and not to the
// pool, so the base's RemoveFixtures, which walks the pool, does not free them.
class krFixtureDrawingTest : public krTest::UniverseFixtureShow
{
protected:
    void TearDown() override
    {
        // The fixtures go first, while the universes and the library of the show they are patched
        // into are still there.
        made.clear();
        UniverseFixtureShow::TearDown();
    }

    // A fixture of the body, ID 7, named "Wash" and coloured, patched by the text (to sACN
    // universe 1 for "1.x").
    krFixture& Make(const wxString& body, const wxString& patch = "1.1")
    {
        // The definition is remembered so that a test can grow it or look at its cells and
        // parameters. Each call replaces the pointer, so it belongs to the fixture made last.
        definition = &definitions.Define(body);
        // Fixtures of earlier cases stay alive until TearDown, all with ID 7. With the same patch
        // they listen to the same channels, so a test draws the one returned here.
        made.push_back(definitions.Make(*definition, 7, patch));
        krFixture& fixture = *made.back();
        fixture.ColorProperty().SetValue(kBoxColour);
        fixture.NameProperty().SetValue("Wash");
        return fixture;
    }

    // The order of the members counts: made is declared after definitions and so is destroyed
    // before it, which keeps each definition alive for as long as a fixture may use it.
    krTest::RealFixtures definitions;
    gxLibFixture* definition = nullptr;
    std::vector<std::unique_ptr<krFixture>> made;
};

// The box and the ID as the plan view shows them, drawn step by step.
void DrawReferenceBox(wxGraphicsContext* context, const wxColour& edge, const wxColour& id,
                      bool redOutline)
{
    context->SetBrush(wxBrush(kBoxColour));
    context->SetPen(wxPen(edge, 2));
    context->DrawRoundedRectangle(0, 0, 45, 45, 2);
    context->SetFont(Scheme::GetFont(-1), *wxWHITE);
    context->DrawText("7", 2, -1);
    // The coloured ID goes over the white one and does not replace it. Smoothed letter edges mix
    // with what lies below, so leaving out the white pass would change pixels that SamePixels
    // compares.
    if (id != *wxWHITE)
    {
        context->SetFont(Scheme::GetFont(-1), id);
        context->DrawText("7", 2, -1);
    }
    if (redOutline)
    {
        // The transparent brush leaves the fill as it is, and drawing the outline last puts it
        // above the ID where the two meet.
        context->SetBrush(*wxTRANSPARENT_BRUSH);
        context->SetPen(wxPen(kRed, 2));
        context->DrawRoundedRectangle(0, 0, 45, 45, 2);
    }
}

TEST_F(krFixtureDrawingTest, BoxShowsSelectionAndControl)
{
    struct Case
    {
        const char* what;
        bool selected;
        int status;
        wxColour edge;
        wxColour id;
    };
    // Selection decides the edge: it is light grey whether or not the fixture is controlled.
    // Control then moves to the ID, which turns red. Unselected, control shows as a red edge and
    // the ID stays white.
    const Case cases[] = {
        {"idle", false, 0, kBoxColour, *wxWHITE},
        {"idle and selected", true, 0, kLightGrey, *wxWHITE},
        {"controlled", false, krLAYER_TAKE_OVER, kRed, *wxWHITE},
        {"controlled and selected", true, krLAYER_TAKE_OVER, kLightGrey, kRed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        krFixture& fixture = Make(Body({"Dimmer"}), "");
        fixture.Select(c.selected, false);
        fixture.StatusProperty().SetValue(c.status);
        // Zoomed out this far, the details add nothing but the control mark.
        const PlanPicture drawn = RenderFixture(fixture, 10);
        EXPECT_EQ(drawn.At(0, 25), c.edge) << "left edge";
        EXPECT_EQ(drawn.At(25, 45), c.edge) << "bottom edge";
        EXPECT_EQ(drawn.At(30, 30), kBoxColour) << "inside";
        // The 2-wide edge pen reaches from -1 to 1, so starting at 1.5 keeps a red outline out of
        // the search and only the letter can count.
        EXPECT_EQ(drawn.HasRedIn(1.5, 1.5, 12, 10), c.id == kRed) << "a red ID";
        EXPECT_TRUE(SamePixels(drawn.image, RenderPlan([&](wxGraphicsContext* context) {
                                                DrawReferenceBox(
                                                    context, c.selected ? kLightGrey : kBoxColour,
                                                    c.id, c.status && !c.selected);
                                            }).image));
    }
}

// The plan view draws a fixture where it picks it: the box drawn round the fixture's Position
// is the box its hit test takes. The box used to be drawn half its size up and to the left of
// where it was hit, so a click on the middle of a fixture picked nothing and one below and to
// the right of it picked it.
TEST_F(krFixtureDrawingTest, TheBoxIsDrawnWhereItIsHit)
{
    krFixture& fixture = Make(Body({"Dimmer"}), "");
    const wxRealPoint position(40, 35);
    // A place off the origin with unequal x and y, so that a box drawn without the offset, or with
    // its axes exchanged, misses the limits below.
    fixture.SetPosition(static_cast<float>(position.x), static_cast<float>(position.y), false);
    // Plan units from (0, 0) at 8 pixels each, the fixture drawn as the plan view draws it.
    constexpr int kPixels = 8;
    // There is no shift of the origin here, so a pixel divided by 8 is the plan coordinate itself.
    // The picture spans 80 units, and the box, which ends near 63.5 and 58.5, fits in it.
    const wxImage image =
        planDrawing::RenderOnBlack(80 * kPixels, 80 * kPixels, [&](wxGraphicsContext* context) {
            context->Scale(kPixels, kPixels);
            fixture.Draw(context, 10, true);
        });
    // Grows round each pixel close to the box colour. Union with an empty rectangle gives the
    // other one, so the first hit starts the area and (0, 0) is not drawn in. The outline of an
    // idle fixture has the box colour too and is counted.
    wxRect drawn;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (planDrawing::ColourDistance(image, x, y, kBoxColour) < 30)
                drawn.Union(wxRect(x, y, 1, 1));
    ASSERT_FALSE(drawn.IsEmpty());
    // The outline, 2 wide, reaches one unit beyond the 45-unit box round the Position.
    const double left = static_cast<double>(drawn.GetLeft()) / kPixels;
    const double top = static_cast<double>(drawn.GetTop()) / kPixels;
    // GetRight and GetBottom name the last pixel inside, so one is added to get the far edge.
    const double right = static_cast<double>(drawn.GetRight() + 1) / kPixels;
    const double bottom = static_cast<double>(drawn.GetBottom() + 1) / kPixels;
    // Half of 45 is 22.5, and the pen adds 1, hence 23.5. For the Position (40, 35) the box should
    // reach from 16.5 to 63.5 across and from 11.5 to 58.5 down. The tolerance of 0.25 is two
    // pixels.
    EXPECT_NEAR(left, position.x - 23.5, 0.25);
    EXPECT_NEAR(right, position.x + 23.5, 0.25);
    EXPECT_NEAR(top, position.y - 23.5, 0.25);
    EXPECT_NEAR(bottom, position.y + 23.5, 0.25);

    // Within the drawn box, two units in from its edges, every point hits; a unit outside it
    // none does.
    const double middleX = (left + right) / 2;
    const double middleY = (top + bottom) / 2;
    // The hit box without its outline runs from 17.5 to 62.5 across, so left + 2 = 18.5 lies one
    // unit inside it. The points below at left - 1 = 15.5 and the like lie two units outside.
    for (const wxRealPoint& inside :
         {wxRealPoint(middleX, middleY), wxRealPoint(left + 2, top + 2),
          wxRealPoint(right - 2, top + 2), wxRealPoint(left + 2, bottom - 2),
          wxRealPoint(right - 2, bottom - 2)})
        EXPECT_TRUE(fixture.PointCheck(inside)) << inside.x << ", " << inside.y;
    for (const wxRealPoint& outside :
         {wxRealPoint(left - 1, middleY), wxRealPoint(right + 1, middleY),
          wxRealPoint(middleX, top - 1), wxRealPoint(middleX, bottom + 1)})
        EXPECT_FALSE(fixture.PointCheck(outside)) << outside.x << ", " << outside.y;
}

TEST_F(krFixtureDrawingTest, ZoomDecidesBetweenSheetNameAndDisc)
{
    struct Case
    {
        float contentScale;
        float zoom;
        bool name;
        bool disc;
        bool sheet;
    };
    // The last four cases repeat the first four with the content scale doubled and the zoom
    // halved. The products are equal, as in 1 x 0.25 and 2 x 0.125, and so are the expected
    // details: it is the product that decides what is shown.
    const Case cases[] = {
        {1, 0.25f, true, true, false},  {1, 1, false, true, false},
        {1, 5, false, false, false},    {1, 0.08f, false, false, true},
        {2, 0.125f, true, true, false}, {2, 0.5f, false, true, false},
        {2, 2.5f, false, false, false}, {2, 0.04f, false, false, true},
    };
    const wxColour blue(0, 0, 255);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("content scale %g, zoom %g", c.contentScale, c.zoom));
        ContentScale contentScale(c.contentScale);
        krFixture& fixture = Make(Body({"Red", "Green", "Blue"}));
        Receive({0, 0, 255});
        const PlanPicture drawn = RenderDetails(fixture, c.zoom);
        // The name is looked for in a strip at the lower left, away from the middle, where the
        // blue disc holds no white anyway.
        EXPECT_EQ(drawn.HasWhiteIn(2, 38, 20, 44.5), c.name) << "name";
        EXPECT_EQ(drawn.At(22, 22) == blue, c.disc) << "disc";
        // The sheet's panel covers (2, 11) to (43, 43), and the three parameter rows end at 14.5,
        // so (30, 40) shows its bare background.
        EXPECT_EQ(drawn.At(30, 40) == Scheme::GetForegroundColor(), c.sheet) << "sheet";
    }
}

TEST_F(krFixtureDrawingTest, DiscMixesTheColourOfTheFixturesColourSpaces)
{
    // Cyan, Magenta and Yellow with a highlight of 255 have their meaning turned round: the value
    // 0 then stands for a filter fully in. The same values give white in the case without
    // highlights and black in this one.
    const wxString fullCmy = "parameter = \"Intensity\"\nparameter = \"Cyan\"\nhighlight = 255\n"
                             "parameter = \"Magenta\"\nhighlight = 255\n"
                             "parameter = \"Yellow\"\nhighlight = 255\n";
    struct Case
    {
        const char* what;
        wxString body;
        std::vector<uint8_t> values;
        wxColour expected;
    };
    // Whole-number halves explain the RGBW result: 255 / 2 is 127, so red gets 127 + 127 = 254,
    // while green and blue get 127 from white alone. With an intensity of 128, full red becomes
    // 255 x 128 / 255 = 128.
    const Case cases[] = {
        {"RGBW: half of red and half of white",
         Body({"Intensity", "Red", "Green", "Blue", "White"}),
         {255, 255, 0, 0, 255},
         wxColour(254, 127, 127)},
        {"RGB dimmed by the intensity",
         Body({"Intensity", "Red", "Green", "Blue"}),
         {128, 255, 0, 0},
         wxColour(128, 0, 0)},
        {"RGB without intensity",
         Body({"Red", "Green", "Blue"}),
         {10, 20, 30},
         wxColour(10, 20, 30)},
        {"CMY filters out are white",
         Body({"Intensity", "Cyan", "Magenta", "Yellow"}),
         {255, 0, 0, 0},
         *wxWHITE},
        {"CMY whose highlight is full, at 0, are black", fullCmy, {255, 0, 0, 0}, *wxBLACK},
        {"intensity alone is grey", Body({"Intensity"}), {200}, wxColour(200, 200, 200)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        krFixture& fixture = Make(c.body);
        Receive(c.values);
        // None of these bodies has pan or tilt, so the disc rests in the middle and (22, 22) is
        // inside it.
        EXPECT_EQ(RenderFixture(fixture, 1).At(22, 22), c.expected);
    }
}

TEST_F(krFixtureDrawingTest, DiscMovesWithPanAndTilt)
{
    struct Case
    {
        uint8_t pan;
        uint8_t tilt;
        double centreX;
        double centreY;
    };
    // A tenth of a unit per step away from 127, which leaves the disc in the box's middle.
    const Case cases[] = {{127, 127, 22, 22}, {227, 27, 32, 12}, {27, 227, 12, 32}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("pan %d, tilt %d", c.pan, c.tilt));
        krFixture& fixture = Make(Body({"Red", "Green", "Blue", "Pan", "Tilt"}));
        Receive({255, 0, 0, c.pan, c.tilt});
        const PlanPicture drawn = RenderFixture(fixture, 1);
        EXPECT_EQ(drawn.At(c.centreX, c.centreY), kRed);
        // The two points bracket the disc's edge, which must lie between 9 and 11 units from the
        // centre. Even for the centre at 32 the outer one, at 43, is still within the box and
        // reads its colour.
        EXPECT_EQ(drawn.At(c.centreX + 9, c.centreY), kRed);
        EXPECT_NE(drawn.At(c.centreX + 11, c.centreY), kRed);
    }
}

// The disc took the pan, tilt, colour and intensity parameters at the indexes the library
// names, also when the fixture's parameter list, made before the library grew, ends before
// them: it read past the list's end.
TEST_F(krFixtureDrawingTest, DiscLeavesOutWhatTheFixtureLacks)
{
    struct Case
    {
        const char* what;
        wxString body;
        std::vector<const char*> grown;
        std::vector<uint8_t> values;
        wxColour expected;
    };
    // Where the box colour is expected, no disc was drawn and the box shows through at the middle.
    // The values cover the fixture's own parameters; Receive fills the channels after them with 0.
    const Case cases[] = {
        {"without pan and tilt the disc stays in the middle",
         Body({"Intensity", "Red", "Green", "Blue"}),
         {"Pan", "Tilt"},
         {255, 255, 0, 0},
         kRed},
        {"without blue there is no disc",
         Body({"Intensity", "Red", "Green"}),
         {"Blue"},
         {255, 255, 0},
         kBoxColour},
        {"without white there is no disc",
         Body({"Intensity", "Red", "Green", "Blue"}),
         {"White"},
         {255, 255, 0, 0},
         kBoxColour},
        {"without yellow there is no disc",
         Body({"Intensity", "Cyan", "Magenta"}),
         {"Yellow"},
         {255, 0, 0},
         kBoxColour},
        {"without intensity the colour is full",
         Body({"Red", "Green", "Blue"}),
         {"Intensity"},
         {255, 0, 0},
         kRed},
        {"without intensity and colour there is no disc",
         Body({"Pan"}),
         {"Intensity"},
         {255},
         kBoxColour},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        krFixture& fixture = Make(c.body);
        // The fixture must exist before the definition grows. Given Intensity, Red, Green and
        // Blue, its list ends at index 3, and Pan and Tilt join the definition at 4 and 5.
        for (const char* name : c.grown)
            Grow(*definition, name);
        // The colour spaces are worked out again first, then the fixture looks up its special
        // parameters. Without both calls it would go on with what it found before the growth, and
        // the indexes past its list would not be put to the test.
        definition->SetAvailableColorSpaces();
        fixture.SetSpecialParameterIndexes();
        Receive(c.values);
        EXPECT_EQ(RenderFixture(fixture, 1).At(22, 22), c.expected);
    }
}

TEST_F(krFixtureDrawingTest, MatrixPixelsShowEachCellsColour)
{
    // A point in plan units and the colour expected there. Probes in the gaps between cells expect
    // the box colour and so limit the size of the cells, not only their place.
    struct Probe
    {
        double x;
        double y;
        wxColour colour;
    };
    struct Case
    {
        const char* what;
        wxString body;
        wxString patch;
        std::vector<uint8_t> values;
        int showMatrixPixels;
        std::vector<Probe> probes;
    };
    const wxString rgbTwice = Body({"Red", "Green", "Blue", "Red", "Green", "Blue"});
    // Each matrixpos line follows the first parameter of its cell, and the rest of the cell comes
    // after it. The cell at (0.9, 0.1) is centred on 40 x 0.9 + 2.5 = 38.5 and 40 x 0.1 + 2.5 =
    // 6.5, where the first probe of the explicit RGB cases looks.
    const wxString explicitRgb = "matrix = 2, 1, ul, h, x\n" + Body({"Red"}) +
                                 "matrixpos = 0.9, 0.1\n" + Body({"Green", "Blue", "Red"}) +
                                 "matrixpos = 0.1, 0.9\n" + Body({"Green", "Blue"});
    // Automatic cells of a grid of Q columns or rows are (4050 - 50 Q) / Q hundredths wide
    // around 40 x + 2.5: 19.75 units at 12.5 and 32.5 for two. Explicit ones are 5 units wide.
    const Case cases[] = {
        {"automatic RGB cells",
         "matrix = 2, 1, ul, h\n" + rgbTwice,
         "1.1",
         {255, 0, 0, 0, 0, 255},
         1,
         {{12.5, 22.5, kRed}, {32.5, 22.5, wxColour(0, 0, 255)}, {12.5, 11, kBoxColour}}},
        {"explicit intensity cells",
         "matrix = 2, 1, ul, h, x\n" + Body({"Intensity"}) + "matrixpos = 0.25, 0.25\n" +
             Body({"Intensity"}) + "matrixpos = 0.75, 0.75\n",
         "1.1",
         {255, 100},
         1,
         {{12.5, 12.5, *wxWHITE},
          {32.5, 32.5, wxColour(100, 100, 100)},
          {12.5, 16, kBoxColour},
          {22.5, 22.5, kBoxColour}}},
        {"RGBW cells",
         "matrix = 2, 1, ul, h\n" + Body({"Red", "Green", "Blue", "White"}) +
             Body({"Red", "Green", "Blue", "White"}),
         "1.1",
         {255, 0, 0, 255, 0, 0, 0, 0},
         1,
         {{12.5, 22.5, wxColour(254, 127, 127)}, {32.5, 22.5, *wxBLACK}}},
        {"cells dimmed by the fixture's intensity",
         Body({"Intensity"}) + "matrix = 2, 1, ul, h\n" + rgbTwice,
         "1.1",
         {128, 255, 0, 0, 0, 0, 255},
         1,
         {{12.5, 22.5, wxColour(128, 0, 0)}, {32.5, 22.5, wxColour(0, 0, 128)}}},
        {"a short last cell counts what it lacks as 0",
         "matrix = 2, 1, ul, h\n" + Body({"Red", "Green", "Blue", "Red", "Green"}),
         "1.1",
         {0, 0, 255, 0, 255},
         1,
         {{12.5, 22.5, wxColour(0, 0, 255)}, {32.5, 22.5, wxColour(0, 255, 0)}}},
        {"cells without values",
         "matrix = 2, 1, ul, h\n" + rgbTwice,
         "",
         {255, 0, 0, 0, 0, 255},
         1,
         {{12.5, 22.5, kBoxColour}, {32.5, 22.5, kBoxColour}}},
        {"pixels shown",
         explicitRgb,
         "1.1",
         {255, 0, 0, 0, 255, 0},
         1,
         {{38.5, 6.5, kRed}, {6.5, 38.5, wxColour(0, 255, 0)}, {22, 22, kBoxColour}}},
        {"pixels not shown: the disc of the first cell's colour",
         explicitRgb,
         "1.1",
         {255, 0, 0, 0, 255, 0},
         0,
         {{38.5, 6.5, kBoxColour}, {6.5, 38.5, kBoxColour}, {22, 22, kRed}}},
        // The pixel size divided by the larger of the grid's column and row counts, also when
        // both were 0.
        {"a grid of no columns and rows has no pixels",
         "matrix = 0, 0, ul, h\n" + Body({"Intensity", "Intensity"}),
         "1.1",
         {255, 255},
         1,
         {{12.5, 22.5, kBoxColour}, {22.5, 22.5, kBoxColour}, {32.5, 22.5, kBoxColour}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        krFixture& fixture = Make(c.body, c.patch);
        Receive(c.values);
        // The box is drawn under the cells, so a cell that is left out reads as the box colour,
        // while a cell with all values at 0 reads as black. The probes can tell the two apart.
        const PlanPicture drawn = RenderFixture(fixture, 1, c.showMatrixPixels);
        for (const Probe& probe : c.probes)
            EXPECT_EQ(drawn.At(probe.x, probe.y), probe.colour) << probe.x << ", " << probe.y;
    }
}

// Each cell's library parameters were taken to have fixture parameters; a cell the library
// gained after the fixture was made dereferenced none.
TEST_F(krFixtureDrawingTest, MatrixCellWithoutFixtureParameterIsLeftOut)
{
    // The 2 by 2 grid has room for four cells but the fixture is made with three, so the grown
    // parameter fills the last place in the definition only.
    krFixture& fixture =
        Make("matrix = 2, 2, ul, h\n" + Body({"Intensity", "Intensity", "Intensity"}));
    Grow(*definition, "Intensity");
    // Proves that the growth made a fourth cell. Without it the last check would pass just because
    // there was no such cell to draw.
    ASSERT_EQ(definition->GetCells().size(), 4u);
    // Channel 4 gets 255 as well, so a fourth cell drawn by mistake would be white and stand out
    // against the box.
    Receive({255, 255, 255, 255});
    const PlanPicture drawn = RenderFixture(fixture, 1);
    EXPECT_EQ(drawn.At(12.5, 12.5), *wxWHITE);
    EXPECT_EQ(drawn.At(32.5, 12.5), *wxWHITE);
    EXPECT_EQ(drawn.At(12.5, 32.5), *wxWHITE);
    EXPECT_EQ(drawn.At(32.5, 32.5), kBoxColour) << "the grown cell";
}

// One row of the detail sheet's table: its label and, when there is one, its value.
struct SheetRow
{
    wxString label;
    wxString value;
    wxColour colour;
};

// The detail sheet as it should look, drawn step by step.
void DrawReferenceSheet(wxGraphicsContext* context, const wxString& name, const wxString& patch,
                        const wxString& status, const std::vector<SheetRow>& rows)
{
    context->SetFont(Scheme::GetFont(2), *wxWHITE);
    context->DrawText(name, 24, 2);
    context->DrawText(patch, 24, 5);
    context->DrawText("Status: " + status, 24, 8);
    context->SetPen(*wxTRANSPARENT_PEN);
    context->SetBrush(wxBrush(Scheme::GetForegroundColor()));
    context->DrawRoundedRectangle(2, 11, 41, 32, 1);
    context->PushState();
    // The table is laid out in eighths of a unit: 92 becomes 11.5 units from the top, a row of 8
    // becomes 1 unit and the column step of 150 becomes 18.75. PopState takes the scale back at
    // the end.
    context->Scale(1.0 / 8, 1.0 / 8);
    context->SetBrush(*wxTRANSPARENT_BRUSH);
    context->SetPen(wxPen(kMidGrey, 1));
    for (size_t k = 0; k < rows.size(); ++k)
    {
        // Whole-number division gives the column and the remainder gives the row, so a table fills
        // downwards: k = 30 is the last row of the first column, and k = 31 starts the second at x
        // = 150, y = 0.
        const double x = 150.0 * static_cast<double>(k / 31);
        const double y = 8.0 * static_cast<double>(k % 31);
        context->DrawRectangle(x + 32, y + 92, 146, 8);
        context->SetFont(Scheme::GetFont(7), *wxWHITE);
        context->DrawText(rows[k].label, x + 34, y + 91.2);
        // A row without a value, as for an unpatched fixture, gets its label only. Its colour is
        // not set in that case and must not be used.
        if (!rows[k].value.empty())
        {
            context->SetFont(Scheme::GetFont(7), rows[k].colour);
            context->DrawText(rows[k].value, x + 164, y + 91.2);
        }
    }
    context->PopState();
}

TEST_F(krFixtureDrawingTest, SheetShowsNamePatchStatusAndEachParametersValue)
{
    const wxString body = Body({"Dimmer"}) + "parameter = \"Zoom\", fine\n";
    struct Case
    {
        const char* what;
        wxString patch;
        std::function<void(krUniverse&)> universeState;
        std::vector<SheetRow> rows;
    };
    // A universe that is not OK shows a dash for each value, but a take-over still shows, in red
    // and on its own channel only. Control index 0 is channel 1, which drives the Dimmer, so Zoom
    // keeps its dash.
    const Case cases[] = {
        {"received values",
         "1.1",
         [](krUniverse&) {},
         {{"1 Dimmer", "17", *wxWHITE}, {"2 Zoom Fine", "42", *wxWHITE}}},
        {"a universe not OK",
         "1.1",
         [](krUniverse& u) { u.SetStatus(krUNIVERSE_STATUS_LOST); },
         {{"1 Dimmer", "-", *wxWHITE}, {"2 Zoom Fine", "-", *wxWHITE}}},
        {"a channel taken over",
         "1.1",
         [](krUniverse& u) {
             u.SetStatus(krUNIVERSE_STATUS_LOST);
             u.SetUniverseControlValue(0, 99);
         },
         {{"1 Dimmer", "99", kRed}, {"2 Zoom Fine", "-", *wxWHITE}}},
        {"no universe", "", [](krUniverse&) {}, {{"1 Dimmer", "", {}}, {"2 Zoom Fine", "", {}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        krFixture& fixture = Make(body, c.patch);
        // Receive sets the universe to OK, so it has to come before universeState, which would
        // otherwise have its lost status overwritten.
        Receive({17, 42});
        c.universeState(*universe);
        const PlanPicture drawn = RenderDetails(fixture, 0.05f, kTablePixels);
        // The patch text is taken from the fixture, so the comparison tests where and how it is
        // drawn and not how a patch is spelled.
        const wxString patchText = fixture.PatchInformation().GetValueString();
        EXPECT_TRUE(SamePixels(drawn.image, RenderPlan(
                                                [&](wxGraphicsContext* context) {
                                                    DrawReferenceSheet(context, "Wash", patchText,
                                                                       "Idle", c.rows);
                                                },
                                                kTablePixels)
                                                .image));
        // The search starts at 20.5 because values stand at 164 eighths of a unit. The text is
        // checked first, since a row without a value has no colour to compare.
        const bool red = !c.rows[0].value.empty() && c.rows[0].colour == kRed;
        EXPECT_EQ(drawn.HasRedIn(20.5, 11.5, 25, 12.5), red) << "the take-over value";
        // The universe is shared by all the cases, so the take-over is released with -1 before the
        // next one draws.
        universe->SetUniverseControlValue(0, -1);
    }
}

TEST_F(krFixtureDrawingTest, SheetStatusIsThePartnersNetworkStatus)
{
    struct Case
    {
        int status;
        const char* text;
    };
    const Case cases[] = {{krITEM_LOADED, "Loaded form File"},
                          {krITEM_CREATED, "Offline"},
                          {krITEM_LOST, "Lost"},
                          {krITEM_ONLINE, "Online"},
                          {krITEM_CONFLICT, "Multiple senders"},
                          {krITEM_SCANNED, ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        krFixture& fixture = Make(Body({"Dimmer"}), "");
        krNetworkItem item;
        item.SetStatus(c.status);
        // The two are linked in both directions, the fixture to the item and the item back to the
        // fixture.
        fixture.SetHybridPartner(&item);
        item.SetHybridPartner(&fixture);
        const wxString patchText = fixture.PatchInformation().GetValueString();
        EXPECT_TRUE(SamePixels(
            RenderDetails(fixture, 0.05f).image,
            RenderPlan([&](wxGraphicsContext* context) {
                DrawReferenceSheet(context, "Wash", patchText, c.text, {{"1 Dimmer", "", {}}});
            }).image));
        // The item dies at the end of this pass while the fixture lives on in made until TearDown,
        // so the link must be cut here or the fixture would keep a pointer to a dead item.
        fixture.ClearHybridPartner();
    }
}

TEST_F(krFixtureDrawingTest, SheetCutsALongNameAndPatchText)
{
    // Eight parts with an address each make the patch text too wide for its line, as the long name
    // below does for the name.
    krFixture& fixture =
        Make(krTest::PartsBody(
                 {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}, {"E", 1}, {"F", 1}, {"G", 1}, {"H", 1}}),
             "1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8");
    const wxString name = "Moving head number twelve on the left truss";
    fixture.NameProperty().SetValue(name);
    const wxString patch = fixture.PatchInformation().GetValueString();
    // n = length x 20 / width characters and "..", for a text wider than 23 units.
    std::vector<wxString> cut;
    // This picture is thrown away; the call is made for its context, which measures the texts in
    // the same font and at the same scale as the sheet uses.
    RenderPlan([&](wxGraphicsContext* context) {
        context->SetFont(Scheme::GetFont(2), *wxWHITE);
        for (const wxString& text : {name, patch})
        {
            double width = 0;
            fixture.GetTextExtent(context, text, &width, nullptr, nullptr, nullptr);
            ASSERT_GT(width, 23) << text;
            // The 43 characters of the name, if they measured 40 units, would give 43 x 20 / 40 =
            // 21.5, so 21 are kept. At least one character stays however wide the text is.
            const int n = std::max(1, static_cast<int>(std::floor(text.length() * 20 / width)));
            cut.push_back(text.Left(static_cast<size_t>(n)) + "..");
        }
    });
    // A failed ASSERT_GT above leaves only the lambda, so the count is checked before cut[0] and
    // cut[1] are used.
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_LT(cut[0].length(), name.length());
    EXPECT_LT(cut[1].length(), patch.length());
    // The universe has received nothing in this test and is not OK, hence the dash in each row.
    std::vector<SheetRow> rows;
    for (const char* label : {"1 A", "2 B", "3 C", "4 D", "5 E", "6 F", "7 G", "8 H"})
        rows.push_back({label, "-", *wxWHITE});
    EXPECT_TRUE(SamePixels(RenderDetails(fixture, 0.05f).image,
                           RenderPlan([&](wxGraphicsContext* context) {
                               DrawReferenceSheet(context, cut[0], cut[1], "Idle", rows);
                           }).image));
}

TEST_F(krFixtureDrawingTest, SheetTableFillsColumnsOfThirtyOneRows)
{
    krFixture& fixture = Make(krTest::PartsBody({{"P", 40}}));
    Receive(std::vector<uint8_t>(40, 5));
    const PlanPicture drawn = RenderDetails(fixture, 0.05f, kTablePixels);
    // Labels start 4.25 units from the left, 18.75 apart, rows 1 unit high from 11.5.
    const auto labelShown = [&](int column, int row) {
        const double left = 4.25 + 18.75 * column;
        const double top = 11.5 + row;
        return drawn.HasWhiteIn(left, top + 0.15, left + 4, top + 0.85);
    };
    for (int row = 0; row < 31; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_TRUE(labelShown(0, row));
        // Forty parameters fill the 31 rows of the first column and leave 9 for the second.
        EXPECT_EQ(labelShown(1, row), row < 9);
    }
    std::vector<SheetRow> rows;
    // A label is the parameter's number followed by its name. The first name is plain "P" and the
    // later ones carry a number of their own, so the second label reads "2 P 2".
    rows.push_back({"1 P", "5", *wxWHITE});
    for (int n = 2; n <= 40; ++n)
        rows.push_back({wxString::Format("%d P %d", n, n), "5", *wxWHITE});
    const wxString patchText = fixture.PatchInformation().GetValueString();
    EXPECT_TRUE(SamePixels(drawn.image, RenderPlan(
                                            [&](wxGraphicsContext* context) {
                                                DrawReferenceSheet(context, "Wash", patchText,
                                                                   "Idle", rows);
                                            },
                                            kTablePixels)
                                            .image));
}

// Fixture view pictures: one row of 17 (or a header of 34) under the content scale.
wxImage RenderView(int height, const std::function<void(krGraphicScaler&)>& draw)
{
    // The ID cell and three parameter columns end at 351, so 420 holds what these tests draw. The
    // picture grows with the content scale, to 840 at scale 2, because the scaler enlarges the
    // drawing likewise.
    const int width = static_cast<int>(420 * g_ContentScaleFactor);
    return planDrawing::RenderOnBlack(width, static_cast<int>(height * g_ContentScaleFactor),
                                      [&](wxGraphicsContext* context) {
                                          krGraphicScaler scaler(context);
                                          draw(scaler);
                                      });
}

// A text of a row with its place and colour.
struct RowText
{
    wxString text;
    double x;
    double y;
    wxColour colour;
};

// A one-parameter row of fixture 7 as it should look, drawn step by step.
void DrawReferenceRow(krGraphicScaler& scaler, const std::vector<RowText>& texts)
{
    wxGraphicsContext* context = scaler.GetContext();
    const wxFont font = Scheme::GetScaledFont(-1);
    scaler.SetPen(wxPen(kDarkGrey, 2));
    context->SetBrush(wxBrush(kDarkGrey));
    context->SetFont(font, *wxWHITE);
    // The ID cell runs from 1 to 51 and the parameter's cell from 51 to 151. Both are filled
    // before the texts that belong in them, since a fill drawn later would cover the letters.
    scaler.DrawRectangle(1, 0, 50, 17);
    scaler.DrawText("7", 3, 2);
    scaler.SetPen(wxPen(kBoxColour, 2));
    context->SetBrush(wxBrush(kBoxColour));
    scaler.DrawRoundedRectangle(40, 4, 7, 7, 4);
    scaler.SetPen(wxPen(kDarkGrey, 2));
    context->SetBrush(wxBrush(Scheme::GetBackgroundColor()));
    scaler.DrawRectangle(51, 0, 100, 17);
    for (const RowText& text : texts)
    {
        context->SetFont(font, text.colour);
        scaler.DrawText(text.text, text.x, text.y);
    }
}

TEST_F(krFixtureDrawingTest, RowShowsEachParametersValueInTheViewsMode)
{
    const wxString shutter = "parameter = \"Shutter\"\nrange = 0, 127, \"Closed\"\n"
                             "range = 128, 255, \"Open\"\n";
    const wxColour grey = Scheme::GetForegroundColor();
    struct Case
    {
        const char* what;
        float contentScale;
        wxString body;
        wxString patch;
        std::optional<uint8_t> received;
        int takeOver;
        int mode;
        std::vector<RowText> texts;
    };
    // The mode is 0 for decimal, 1 for hexadecimal, 2 for percent and 3 for range names, which
    // falls back to decimal without ranges. Percentages are cut, not rounded: 10 of 255 is 3.9 and
    // shows as 3%. A take-over stands 50 to the right of the received value, at 103, in the same
    // mode.
    const Case cases[] = {
        {"unpatched", 1, shutter, "", 10, -1, 0, {{"Unpatched", 53, 2, grey}}},
        {"a universe not OK", 1, shutter, "1.1", std::nullopt, -1, 0, {{"N/A", 53, 3, grey}}},
        {"a universe not OK, taken over",
         1,
         shutter,
         "1.1",
         std::nullopt,
         50,
         0,
         {{"N/A", 53, 3, grey}, {"50", 103, 2, kRed}}},
        {"decimal", 1, shutter, "1.1", 128, -1, 0, {{"128", 53, 2, grey}}},
        {"hexadecimal", 1, shutter, "1.1", 10, -1, 1, {{"A", 53, 2, grey}}},
        {"percent", 1, shutter, "1.1", 128, -1, 2, {{"50%", 53, 2, grey}}},
        {"range names", 1, shutter, "1.1", 200, -1, 3, {{"Open", 53, 2, grey}}},
        {"range mode without ranges", 1, Body({"Dimmer"}), "1.1", 10, -1, 3, {{"10", 53, 2, grey}}},
        {"received and taken over",
         1,
         shutter,
         "1.1",
         10,
         200,
         0,
         {{"10", 53, 2, grey}, {"200", 103, 2, kRed}}},
        {"at content scale 2",
         2,
         shutter,
         "1.1",
         10,
         200,
         2,
         {{"3%", 53, 2, grey}, {"78%", 103, 2, kRed}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ContentScale contentScale(c.contentScale);
        krFixture& fixture = Make(c.body, c.patch);
        if (c.received)
            Receive(*c.received);
        if (c.takeOver != -1)
            universe->SetUniverseControlValue(0, c.takeOver);
        const wxImage drawn = RenderView(
            17, [&](krGraphicScaler& s) { fixture.DrawOnFixtureCanvas(&s, 0, 0, c.mode); });
        EXPECT_TRUE(SamePixels(
            drawn, RenderView(17, [&](krGraphicScaler& s) { DrawReferenceRow(s, c.texts); })));
        universe->SetUniverseControlValue(0, -1);
        // A case without a received value relies on the universe not being OK, so the status that
        // Receive set must not last into the next case.
        universe->SetStatus(krUNIVERSE_STATUS_NONE);
    }
}

TEST_F(krFixtureDrawingTest, ValueTextOfEachMode)
{
    // The fixture itself is not drawn here. It is made for its definition, whose first parameter
    // has the ranges that mode 3 looks up.
    Make("parameter = \"Shutter\"\nrange = 0, 127, \"Closed\"\nrange = 128, 255, \"Open\"\n");
    gxLibParameter* withRanges = definition->GetParameter(0);
    struct Case
    {
        int value;
        int mode;
        gxLibParameter* parameter;
        int column;
        int offset;
        const char* text;
    };
    // Column and offset only move the text: column 2 puts it at 200 + 53 = 253, and an offset of
    // 50 in column 0 at 103. Mode 3 without a parameter writes the number, and a mode beyond 3
    // writes nothing.
    const Case cases[] = {
        {255, 0, nullptr, 0, 0, "255"},      {255, 1, nullptr, 0, 0, "FF"},
        {255, 2, nullptr, 0, 0, "100%"},     {128, 2, nullptr, 1, 0, "50%"},
        {10, 3, withRanges, 2, 0, "Closed"}, {10, 3, nullptr, 0, 50, "10"},
        {10, 4, nullptr, 0, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%d in mode %d", c.value, c.mode));
        const wxImage drawn = RenderView(17, [&](krGraphicScaler& s) {
            s.GetContext()->SetFont(Scheme::GetScaledFont(-1), *wxWHITE);
            krFixture::DrawValue(&s, c.value, c.mode, c.parameter, c.column, c.offset);
        });
        if (!c.text)
        {
            EXPECT_TRUE(IsBlack(drawn));
            continue;
        }
        // Guards the comparison below, which two empty pictures would also pass.
        EXPECT_FALSE(IsBlack(drawn));
        EXPECT_TRUE(SamePixels(drawn, RenderView(17, [&](krGraphicScaler& s) {
                                   s.GetContext()->SetFont(Scheme::GetScaledFont(-1), *wxWHITE);
                                   s.DrawText(c.text, c.offset + 100 * c.column + 53, 2);
                               })));
    }
}

// The header of the fixture's type as it should look from the given parameter on.
void DrawReferenceHeader(krGraphicScaler& scaler, double titleWidth,
                         const std::vector<wxString>& names)
{
    wxGraphicsContext* context = scaler.GetContext();
    const wxFont font = Scheme::GetScaledFont(-1);
    scaler.SetPen(wxPen(Scheme::GetZYRColor(), 2));
    context->SetBrush(wxBrush(Scheme::GetZYRColor()));
    context->SetFont(font, *wxWHITE);
    scaler.DrawRectangle(1, 0, titleWidth, 17);
    scaler.DrawText("Test Type Mode", 3, 1);
    scaler.SetPen(wxPen(Scheme::GetForegroundColor(), 2));
    context->SetBrush(wxBrush(Scheme::GetForegroundColor()));
    context->SetFont(font, Scheme::GetBackgroundColor());
    scaler.DrawRectangle(1, 17, 50, 17);
    scaler.DrawText("ID", 3, 18);
    context->SetBrush(wxBrush(Scheme::GetBackgroundColor()));
    context->SetFont(font, Scheme::GetForegroundColor());
    for (size_t c = 0; c < names.size(); ++c)
    {
        // Names stand in steps of 100 from 51, so the third cell starts at 251 and its text at
        // 253, in line with the values of the rows under the header.
        scaler.DrawRectangle(100.0 * c + 51, 17, 100, 17);
        scaler.DrawText(names[c], 100.0 * c + 53, 18);
    }
}

TEST_F(krFixtureDrawingTest, HeaderNamesTheTypeAndTheParametersFromTheFirstShown)
{
    krFixture& fixture = Make(Body({"Dimmer"}) + "parameter = \"Dimmer\", fine\n" + Body({"Zoom"}));
    Receive(5);
    struct Case
    {
        int firstParameter;
        double titleWidth;
        std::vector<wxString> names;
        bool row;
    };
    // The title is 50 wide for the ID column plus 100 for each parameter shown: three give 350 and
    // one gives 150. A first parameter at or past the count of 3 leaves the title and ID without
    // names, and the row then draws nothing at all.
    const Case cases[] = {
        {0, 350, {"Dimmer", "Dimmer (Fine)", "Zoom"}, true},
        {2, 150, {"Zoom"}, true},
        {3, 50, {}, false},
        {5, 50, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.firstParameter);
        const wxImage header = RenderView(34, [&](krGraphicScaler& s) {
            fixture.DrawFixtureHeaderOnCanvas(&s, c.firstParameter);
        });
        EXPECT_TRUE(SamePixels(header, RenderView(34, [&](krGraphicScaler& s) {
                                   DrawReferenceHeader(s, c.titleWidth, c.names);
                               })));
        // The title bar's top edge ends at 1 + its width.
        const int right = static_cast<int>(c.titleWidth);
        // Reads the top pixel line, where the title bar lies. For a width of 350 the bar ends at
        // 351 and its pen reaches 352, so 349 must show the bar and 354 the black behind it.
        const auto at = [&](int x) {
            return wxColour(header.GetRed(x, 0), header.GetGreen(x, 0), header.GetBlue(x, 0));
        };
        EXPECT_EQ(at(right - 1), Scheme::GetZYRColor());
        EXPECT_EQ(at(right + 4), *wxBLACK);
        const wxImage row = RenderView(17, [&](krGraphicScaler& s) {
            fixture.DrawOnFixtureCanvas(&s, c.firstParameter, 0, 0);
        });
        EXPECT_EQ(!IsBlack(row), c.row);
    }
}
} // namespace
