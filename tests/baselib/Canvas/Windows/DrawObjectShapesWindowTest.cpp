// The line, rectangle and text draw objects on the display: what they paint (pixel probes on
// bitmaps), the bounds a fit of the view keeps in sight, the extent a text measures while drawing,
// their handles dragged with the mouse on a real canvas (one undo step per drag), and a line found
// by a view or a band that holds only part of it.
#include "DrawObjectTestSupport.h"
#include "EventRecorder.h"
#include "PicturePixels.h"
#include "TestCanvas.h"
#include "TestSupport.h"

#include "Canvas/DrawObjects/DrawObjectCircel.h"
#include "Canvas/DrawObjects/DrawObjectLine.h"
#include "Canvas/DrawObjects/DrawObjectRectangle.h"
#include "Canvas/DrawObjects/DrawObjectText.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using drawObjectTest::ColourDistance;
using drawObjectTest::Looks;
using drawObjectTest::Paint;

const wxColour kWhite(255, 255, 255);
const wxColour kBrand(255, 0, 0);
const wxColour kSelected(200, 200, 200);
const wxColour kGreen(0, 160, 0);
const wxColour kBlue(0, 0, 200);

// The smallest rectangle holding every pixel that is not white, and how many of them come
// close to the colour.
struct Ink
{
    wxRect box;
    int near = 0;
};

Ink InkOf(const wxImage& image, const wxColour& colour)
{
    Ink ink;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            if (ColourDistance(image, x, y, kWhite) <= 30)
                continue;
            ink.box = ink.box.IsEmpty() ? wxRect(x, y, 1, 1) : ink.box.Union(wxRect(x, y, 1, 1));
            ink.near += ColourDistance(image, x, y, colour) <= 60;
        }
    return ink;
}

// A line at (100, 100), 120 long, 4 wide and green.
class DrawObjectLineDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        line.SetPosition(100, 100, false);
        line.ColorProperty().SetValue(kGreen);
        line.LineWeightProperty().SetValue(4);
        Turn(0);
    }
    void Turn(float rotation)
    {
        line.LengthProperty().SetValue(120);
        line.RotationProperty().SetValue(rotation);
        line.UpdateSize();
    }

    gxDrawObjectLine line;
};

TEST_F(DrawObjectLineDrawing, TheLineRunsThroughItsCentreTurnedClockwise)
{
    struct Probe
    {
        int x;
        int y;
        wxColour colour;
    };
    struct Case
    {
        float rotation;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {0,
         {{100, 100, kGreen},
          {45, 100, kGreen},
          {155, 100, kGreen},
          {100, 95, kWhite},
          {35, 100, kWhite}}},
        // A positive rotation turns it clockwise on screen: +90 runs downwards.
        {90, {{100, 45, kGreen}, {100, 155, kGreen}, {45, 100, kWhite}, {100, 35, kWhite}}},
        {45, {{135, 135, kGreen}, {65, 65, kGreen}, {135, 65, kWhite}}},
        // Pointing left and up, it is still centred on its position.
        {225, {{135, 135, kGreen}, {65, 65, kGreen}, {65, 135, kWhite}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rotation);
        Turn(c.rotation);
        const wxImage image = Paint(line);
        for (const Probe& probe : c.probes)
            EXPECT_TRUE(Looks(image, probe.x, probe.y, probe.colour));
    }
}

TEST_F(DrawObjectLineDrawing, ASelectedLineIsGreyWithTheCrossAndAHandleOnEachEnd)
{
    line.Select(true, false);
    wxImage image = Paint(line);
    EXPECT_TRUE(Looks(image, 70, 100, kSelected));
    EXPECT_TRUE(Looks(image, 130, 100, kSelected));
    // The cross on the centre.
    EXPECT_TRUE(Looks(image, 100, 100, kBrand));
    EXPECT_TRUE(Looks(image, 96, 96, kBrand));
    EXPECT_TRUE(Looks(image, 104, 95, kBrand));
    // The rings around the ends (40, 100) and (160, 100).
    EXPECT_TRUE(Looks(image, 40, 95, kBrand));
    EXPECT_TRUE(Looks(image, 35, 100, kBrand));
    EXPECT_TRUE(Looks(image, 160, 105, kBrand));
    EXPECT_TRUE(Looks(image, 165, 100, kBrand));
    EXPECT_TRUE(Looks(image, 170, 100, kWhite));

    // Turned, the marks turn along: the first end is on top.
    Turn(90);
    image = Paint(line);
    EXPECT_TRUE(Looks(image, 100, 70, kSelected));
    EXPECT_TRUE(Looks(image, 105, 40, kBrand));
    EXPECT_TRUE(Looks(image, 100, 35, kBrand));
    EXPECT_TRUE(Looks(image, 95, 160, kBrand));
    EXPECT_TRUE(Looks(image, 100, 170, kWhite));
}

// A rectangle at (100, 100), 100 wide and 60 long, outlined 4 wide in green and filled blue.
class DrawObjectRectangleDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rectangle.SetPosition(100, 100, false);
        rectangle.ColorProperty().SetValue(kGreen);
        rectangle.FillColorProperty().SetValue(kBlue);
        rectangle.LineWeightProperty().SetValue(4);
        Shape(100, 60, 0);
    }
    void Shape(float width, float length, float rotation)
    {
        rectangle.WidthProperty().SetValue(width);
        rectangle.LengthProperty().SetValue(length);
        rectangle.RotationProperty().SetValue(rotation);
        rectangle.UpdateSize();
    }

    gxDrawObjectRectangle rectangle;
};

TEST_F(DrawObjectRectangleDrawing, ItIsFilledAndOutlinedAroundItsCentreTurnedClockwise)
{
    wxImage image = Paint(rectangle);
    EXPECT_TRUE(Looks(image, 100, 100, kBlue));
    EXPECT_TRUE(Looks(image, 60, 100, kBlue));
    EXPECT_TRUE(Looks(image, 54, 74, kBlue));
    EXPECT_TRUE(Looks(image, 50, 100, kGreen));
    EXPECT_TRUE(Looks(image, 100, 70, kGreen));
    EXPECT_TRUE(Looks(image, 100, 130, kGreen));
    EXPECT_TRUE(Looks(image, 44, 100, kWhite));
    EXPECT_TRUE(Looks(image, 100, 64, kWhite));

    // The corners rounded off.
    rectangle.RoundingRadiusProperty().SetValue(20);
    image = Paint(rectangle);
    EXPECT_TRUE(Looks(image, 53, 73, kWhite));
    EXPECT_TRUE(Looks(image, 60, 100, kBlue));
    EXPECT_TRUE(Looks(image, 50, 100, kGreen));

    rectangle.RoundingRadiusProperty().SetValue(0);
    Shape(100, 60, 90);
    image = Paint(rectangle);
    EXPECT_TRUE(Looks(image, 100, 60, kBlue));
    EXPECT_TRUE(Looks(image, 100, 145, kBlue));
    EXPECT_TRUE(Looks(image, 60, 100, kWhite));

    // Clockwise: the width runs from the top left to the bottom right.
    Shape(100, 20, 45);
    image = Paint(rectangle);
    EXPECT_TRUE(Looks(image, 130, 130, kBlue));
    EXPECT_TRUE(Looks(image, 70, 70, kBlue));
    EXPECT_TRUE(Looks(image, 130, 70, kWhite));
}

TEST_F(DrawObjectRectangleDrawing, ASelectedRectangleIsOutlinedGreyWithTheCrossAndHandles)
{
    rectangle.Select(true, false);
    const wxImage image = Paint(rectangle);
    EXPECT_TRUE(Looks(image, 50, 100, kSelected));
    EXPECT_TRUE(Looks(image, 100, 130, kSelected));
    EXPECT_TRUE(Looks(image, 60, 100, kBlue));
    EXPECT_TRUE(Looks(image, 100, 100, kBrand));
    EXPECT_TRUE(Looks(image, 104, 104, kBrand));
    // The resize handle around the top-right corner (150, 70), the rotate handle around the
    // top-left one (50, 70).
    EXPECT_TRUE(Looks(image, 155, 70, kBrand));
    EXPECT_TRUE(Looks(image, 150, 65, kBrand));
    EXPECT_TRUE(Looks(image, 45, 70, kBrand));
    EXPECT_TRUE(Looks(image, 50, 65, kBrand));
    EXPECT_TRUE(Looks(image, 160, 70, kWhite));
}

// The text "Stage" at (100, 100), 20 points, blue.
class DrawObjectTextDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        text.SetPosition(100, 100, false);
        text.NameProperty().SetValue("Stage");
        text.ColorProperty().SetValue(kBlue);
    }

    // The ink lies within the measured extent centred on the position.
    void ExpectCentred(const Ink& ink)
    {
        const wxRealPoint extent = text.GetMeasuredExtent();
        EXPECT_GE(ink.box.GetLeft(), 100 - extent.x / 2 - 1);
        EXPECT_LE(ink.box.GetRight(), 100 + extent.x / 2 + 1);
        EXPECT_GE(ink.box.GetTop(), 100 - extent.y / 2 - 1);
        EXPECT_LE(ink.box.GetBottom(), 100 + extent.y / 2 + 1);
        EXPECT_NEAR(ink.box.GetLeft() + ink.box.GetRight(), 200, 6);
    }

    gxDrawObjectText text;
};

// The first drawing used to place the text by the box it had before it was measured, so a new
// or loaded text appeared off its position until the next paint.
TEST_F(DrawObjectTextDrawing, DrawingMeasuresTheTextAndCentresItFromTheFirstPaint)
{
    const wxImage first = Paint(text);
    const wxRealPoint extent = text.GetMeasuredExtent();
    EXPECT_GT(extent.x, 40);
    EXPECT_GT(extent.y, 10);
    EXPECT_LT(extent.y, extent.x);
    EXPECT_DOUBLE_EQ(text.GetWidth(), static_cast<float>(extent.x));
    EXPECT_DOUBLE_EQ(text.GetHeight(), static_cast<float>(extent.y));
    EXPECT_FLOAT_EQ(text.SizeProperty().GetValue(0), static_cast<float>(extent.x));
    EXPECT_FLOAT_EQ(text.SizeProperty().GetValue(1), static_cast<float>(extent.y));
    const Ink ink = InkOf(first, kBlue);
    EXPECT_GT(ink.near, 40);
    ExpectCentred(ink);
    EXPECT_TRUE(krTest::SamePixels(Paint(text), first));

    // A larger font measures larger.
    text.FontSizeProperty().SetValue(40);
    Paint(text);
    EXPECT_GT(text.GetMeasuredExtent().x, 1.5 * extent.x);
    EXPECT_DOUBLE_EQ(text.GetWidth(), static_cast<float>(text.GetMeasuredExtent().x));
}

TEST_F(DrawObjectTextDrawing, ASelectedTextIsGreyAndATurnedOneStandsUpright)
{
    text.Select(true, false);
    Ink ink = InkOf(Paint(text), kSelected);
    EXPECT_GT(ink.near, 40);
    EXPECT_EQ(InkOf(Paint(text), kBlue).near, 0);

    text.Select(false, false);
    const wxRect level = InkOf(Paint(text), kBlue).box;
    text.RotationProperty().SetValue(90);
    ink = InkOf(Paint(text), kBlue);
    EXPECT_GT(ink.box.GetHeight(), ink.box.GetWidth());
    EXPECT_NEAR(ink.box.GetHeight(), level.GetWidth(), 3);
    EXPECT_NEAR(ink.box.GetTop() + ink.box.GetBottom(), 200, 6);
    EXPECT_NEAR(ink.box.GetLeft() + ink.box.GetRight(), 200, 8);
}

TEST_F(DrawObjectTextDrawing, TheFontWeightChangesNoPixel)
{
    const wxImage drawn = Paint(text);
    for (const unsigned int weight : {1u, 30u})
    {
        SCOPED_TRACE(weight);
        text.FontWeightProperty().SetValue(weight);
        EXPECT_TRUE(krTest::SamePixels(Paint(text), drawn));
    }
}

TEST_F(DrawObjectTextDrawing, AMeasuredTextIsHitAlongItsWidthWithinHalfItsFontSize)
{
    text.FontSizeProperty().SetValue(21);
    Paint(text);
    const int half = static_cast<int>(text.GetMeasuredExtent().x / 2);
    struct Case
    {
        wxRealPoint p;
        bool hit;
    };
    // 21 points give a reach of 10.
    const Case cases[] = {
        {{100, 100}, true},
        {{100.0 + half, 100}, true},
        {{100.0 + half + 10, 100}, true},
        {{100.0 + half + 10.5, 100}, false},
        {{100.0 - half - 10, 110}, true},
        {{100, 110}, true},
        {{100, 110.5}, false},
        {{100, 89}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.p.x << ", " << c.p.y);
        EXPECT_EQ(text.PointCheck(c.p), c.hit);
    }
}

class DrawObjectShapesMouseTest : public drawObjectTest::DrawObjectsOnCanvas
{
};

TEST_F(DrawObjectShapesMouseTest, DraggingALineEndIsOneUndoStep)
{
    auto& line = Show<gxDrawObjectLine>(true);
    Drag({-100, 0}, {{-60, 20}, {-20, 35}, {0, 40}});
    EXPECT_FALSE(line.IsHandleGrabbed());
    EXPECT_TRUE(line.IsSelected());
    EXPECT_NEAR(line.GetPosition().x, 50, 0.01);
    EXPECT_NEAR(line.GetPosition().y, 20, 0.01);
    EXPECT_NEAR(line.LengthProperty().GetValue(), 107.70, 0.01);
    EXPECT_NEAR(line.RotationProperty().GetValue(), -21.80, 0.01);
    ASSERT_EQ(undo.GetUndoList().size(), 1u);

    undo.Undo();
    EXPECT_EQ(line.LengthProperty().GetValue(), 200);
    EXPECT_EQ(line.RotationProperty().GetValue(), 0);
    EXPECT_EQ(line.GetPosition(), wxRealPoint(0, 0));
    EXPECT_DOUBLE_EQ(line.GetWidth(), 200);
    EXPECT_DOUBLE_EQ(line.GetHeight(), 6);
}

TEST_F(DrawObjectShapesMouseTest, DraggingTheRectanglesHandlesIsOneUndoStepEach)
{
    auto& rectangle = Show<gxDrawObjectRectangle>(true);
    Drag({100, -100}, {{80, -60}, {60, -30}, {50, -20}});
    EXPECT_NEAR(rectangle.WidthProperty().GetValue(), 100, 1e-3);
    EXPECT_NEAR(rectangle.LengthProperty().GetValue(), 40, 1e-3);
    EXPECT_NEAR(rectangle.GetHeight(), 40, 1e-3);
    ASSERT_EQ(undo.GetUndoList().size(), 1u);

    // The top-left corner, now at (-50, -20), turned to straight below the centre.
    Drag({-50, -20}, {{-60, 30}, {0, 100}});
    EXPECT_NEAR(rectangle.RotationProperty().GetValue(), 180 + std::atan(2.5) / M_PI * 180, 1e-3);
    ASSERT_EQ(undo.GetUndoList().size(), 2u);
    undo.Undo();
    EXPECT_EQ(rectangle.RotationProperty().GetValue(), 0);
    undo.Undo();
    EXPECT_EQ(rectangle.WidthProperty().GetValue(), 200);
    EXPECT_EQ(rectangle.LengthProperty().GetValue(), 200);
    EXPECT_DOUBLE_EQ(rectangle.GetHeight(), 200);
}

// A line pointing left or up used to get a box of 6 units on its centre in that direction, so
// a view over part of it but not its centre did not draw it.
TEST_F(DrawObjectShapesMouseTest, AViewHoldingPartOfALineButNotItsCentreShowsIt)
{
    auto& line = Show<gxDrawObjectLine>(false);
    for (const float rotation : {0.0f, 135.0f, 225.0f, 315.0f})
    {
        SCOPED_TRACE(rotation);
        line.RotationProperty().SetValue(rotation);
        line.UpdateSize();
        // A view 400 x 300 around a point beyond the second end: it holds that end and not
        // the centre.
        const wxRealPoint end = line.GetEnds().second;
        gxObjectWithPropertiesPool shown;
        canvas->GetVisibleObjectsPool(&shown, 1, static_cast<float>(2.2 * end.x),
                                      static_cast<float>(2.2 * end.y), true);
        EXPECT_EQ(shown, gxObjectWithPropertiesPool{&line});
        // Far beyond, nothing.
        canvas->GetVisibleObjectsPool(&shown, 1, static_cast<float>(5 * end.x),
                                      static_cast<float>(5 * end.y), true);
        EXPECT_TRUE(shown.empty());
    }
}

// The band used to miss a line pointing up and left unless it reached the line's centre.
TEST_F(DrawObjectShapesMouseTest, ABandOverPartOfALinePointingUpAndLeftSelectsIt)
{
    auto& line = Show<gxDrawObjectLine>(false);
    line.RotationProperty().SetValue(225);
    line.UpdateSize();
    // Drawn right to left, the band selects what it touches: here the line's stretch from
    // (40, 40) to (70, 70), far from its centre.
    Drag({90, 40}, {{60, 70}, {40, 90}});
    EXPECT_TRUE(line.IsSelected());
    EXPECT_EQ(undo.GetUndoList().size(), 0u);
}

// A fit of the view shows what the object paints: every pixel of its ink lies within its drawn
// bounds, and for the shapes the bounds hold little more. A fit used to take the size as it
// stands unturned, so the corners of a turned rectangle or line and the outer half of a wide
// outline were cut at the window's edge.
TEST(DrawObjectDrawnBounds, HoldEveryPixelTheObjectPaints)
{
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<gxDrawObject>()> make;
        bool tight;
    };
    const Case cases[] = {
        {"rectangle turned 30 degrees, outline 12 wide",
         [] {
             auto rectangle = std::make_unique<gxDrawObjectRectangle>();
             rectangle->WidthProperty().SetValue(100);
             rectangle->LengthProperty().SetValue(40);
             rectangle->RotationProperty().SetValue(30);
             rectangle->LineWeightProperty().SetValue(12);
             rectangle->ColorProperty().SetValue(kGreen);
             rectangle->FillColorProperty().SetValue(kBlue);
             return rectangle;
         },
         true},
        {"circle of radius 60, outline 12 wide",
         [] {
             auto circle = std::make_unique<gxDrawObjectCircel>();
             circle->RadiusProperty().SetValue(60);
             circle->LineWeightProperty().SetValue(12);
             circle->ColorProperty().SetValue(kGreen);
             circle->FillColorProperty().SetValue(kBlue);
             return circle;
         },
         true},
        {"line turned 30 degrees, 12 wide",
         [] {
             auto line = std::make_unique<gxDrawObjectLine>();
             line->LengthProperty().SetValue(120);
             line->RotationProperty().SetValue(30);
             line->LineWeightProperty().SetValue(12);
             line->ColorProperty().SetValue(kGreen);
             return line;
         },
         true},
        {"text turned 45 degrees",
         [] {
             auto text = std::make_unique<gxDrawObjectText>();
             text->NameProperty().SetValue("Stage");
             text->RotationProperty().SetValue(45);
             text->ColorProperty().SetValue(kBlue);
             return text;
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<gxDrawObject> object = c.make();
        object->SetPosition(100, 100, false);
        object->UpdateSize();
        // A text learns its extent at its first drawing.
        Paint(*object);
        const wxRect ink = InkOf(Paint(*object), kWhite).box;
        ASSERT_FALSE(ink.IsEmpty());
        const wxRect2DDouble bounds = object->GetDrawnBounds();
        // Smoothing reaches into the pixel the edge lies in.
        EXPECT_GE(ink.GetLeft(), std::floor(bounds.GetLeft()));
        EXPECT_LE(ink.GetRight() + 1, std::ceil(bounds.GetRight()));
        EXPECT_GE(ink.GetTop(), std::floor(bounds.GetTop()));
        EXPECT_LE(ink.GetBottom() + 1, std::ceil(bounds.GetBottom()));
        if (!c.tight)
            continue;
        EXPECT_LE(ink.GetLeft() - bounds.GetLeft(), 2);
        EXPECT_LE(bounds.GetRight() - ink.GetRight() - 1, 2);
        EXPECT_LE(ink.GetTop() - bounds.GetTop(), 2);
        EXPECT_LE(bounds.GetBottom() - ink.GetBottom() - 1, 2);
    }
}
} // namespace
