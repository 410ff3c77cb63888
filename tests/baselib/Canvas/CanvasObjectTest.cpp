/*
 * Checks the geometry of gxCanvasObjectWithProperties: size, position, point and band hits, border
 * distance and drawing origin. The cases rest on one model: an object has a full size with a
 * border of 2.5 on each side, and the inner box, 5 smaller each way, is centred on Position plus
 * the drawing offset. SetSize fixes size and offset, so the tests call it before they check hits
 * or drawing. DrawnObject captures where the drawing starts, which the last test compares with the
 * box used for hits.
 */
#include "PlanObject.h"

#include "Canvas/CanvasObjectWithProperties.h"

#include <gtest/gtest.h>

#include <wx/graphics.h>
#include <wx/image.h>

#include <cmath>
#include <memory>

namespace
{
constexpr double kPi = 3.14159265358979323846;

TEST(gxCanvasObjectWithProperties, IsCreatedByClassNameAsAPropertyObject)
{
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("gxCanvasObjectWithProperties"));
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->IsKindOf(wxCLASSINFO(gxObjectWithProperties)));
    EXPECT_STREQ(object->GetClassInfo()->GetBaseClassName1(), L"gxObjectWithProperties");
    auto* canvas = dynamic_cast<gxCanvasObjectWithProperties*>(object.get());
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->GetPropertyGrid(), nullptr);
    EXPECT_EQ(canvas->GetPositionProperty()->GetChildrenCount(), 0u) << "left to the class";
    EXPECT_EQ(canvas->GetWidth(), 50);
    EXPECT_EQ(canvas->GetHeight(), 50);
    EXPECT_EQ(canvas->GetDrawingOffset(), wxRealPoint(0, 0));
    EXPECT_EQ(canvas->GetBorder(), 2.5f);
    EXPECT_EQ(canvas->GetObjectSize(), wxRealPoint(45, 45));
    EXPECT_FALSE(canvas->IsDragged());
    EXPECT_FALSE(canvas->IsHandleGrabbed());
    EXPECT_EQ(canvas->GetGrabbedHandle(), 0);

    PlanObject plan;
    EXPECT_TRUE(plan.IsKindOf(wxCLASSINFO(gxCanvasObjectWithProperties)));
}

TEST(gxCanvasObjectWithProperties, SizeKeepsRoomForTheBorder)
{
    struct Case
    {
        float width, height;
        bool centre;
        double fullWidth, fullHeight;
        wxRealPoint offset;
    };
    // A side of 5 or less would leave nothing between the two borders of 2.5 and becomes 6, an
    // inner side of 1; 5.5 still leaves 0.5 and is kept. The centring offset is minus half the
    // requested side, so 4 gives -2 although the width is 6, and -10 gives 5.
    const Case cases[] = {
        {4, 100, false, 6, 100, {0, 0}},
        {4, 100, true, 6, 100, {-2, -50}}, // the offset comes from the requested size
        {5, 5, false, 6, 6, {0, 0}},
        {5.5f, 7, true, 5.5, 7, {-2.75, -3.5}},
        {-10, 0, true, 6, 6, {5, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " " << c.centre);
        PlanObject object;
        object.SetSize(c.width, c.height, c.centre);
        EXPECT_EQ(object.GetWidth(), c.fullWidth);
        EXPECT_EQ(object.GetHeight(), c.fullHeight);
        EXPECT_EQ(object.GetDrawingOffset(), c.offset);
        EXPECT_EQ(object.GetObjectSize(),
                  wxRealPoint(float(c.fullWidth - 5), float(c.fullHeight - 5)));
    }
}

TEST(gxCanvasObjectWithProperties, PositionIsTheCentreWrittenThroughTheProperty)
{
    PlanObject object(1, 2);
    EXPECT_EQ(object.GetPosition(), wxRealPoint(1, 2));
    object.SetSize(4, 100, true);
    // With true the point is the offset corner, so the offset (-2, -50) is taken off it: 10 + 2 =
    // 12 and 20 + 50 = 70.
    object.SetPosition(10, 20, true);
    EXPECT_EQ(object.GetPosition(), wxRealPoint(12, 70)) << "the offset corner's point";
    EXPECT_TRUE(object.Position().IsChanged());

    object.Position().SetChanged(false);
    // With false the point is Position itself. It already holds (12, 70), so this shows that
    // writing an equal value leaves the changed flag clear.
    object.SetPosition(12, 70, false);
    EXPECT_FALSE(object.Position().IsChanged());
    object.MoveObject(wxRealPoint(2.5, -1));
    EXPECT_EQ(object.GetPosition(), wxRealPoint(14.5, 69));
    EXPECT_TRUE(object.Position().IsChanged());

    // A duplicate is shifted by (50, 50) from its own place, with or without a source object: 14.5
    // + 50 = 64.5 here, and the copy below goes from (100, 100) to (150, 150) wherever its source
    // stands.
    object.PostProcessDuplicate(nullptr);
    EXPECT_EQ(object.GetPosition(), wxRealPoint(64.5, 119));
    PlanObject copy(100, 100);
    copy.PostProcessDuplicate(&object);
    EXPECT_EQ(copy.GetPosition(), wxRealPoint(150, 150));
}

TEST(gxCanvasObjectWithProperties, HooksOfTheBaseChangeNothing)
{
    PlanObject object(100, 40);
    // Unequal sides and a nonzero offset, so a rotation that swapped them would show.
    object.SetSize(30, 20, true);
    object.Position().SetChanged(false);
    object.Rotate90Degrees();
    object.Drag(wxRealPoint(5, 5));
    object.WillBeDragged();
    object.DragEnded();
    object.EditObject(wxRealPoint(5, 5));
    EXPECT_EQ(object.GetPosition(), wxRealPoint(100, 40));
    EXPECT_EQ(object.GetWidth(), 30);
    EXPECT_EQ(object.GetHeight(), 20);
    EXPECT_EQ(object.GetDrawingOffset(), wxRealPoint(-15, -10));
    EXPECT_FALSE(object.Position().IsChanged());
}

TEST(gxCanvasObjectWithProperties, PointsHitTheInnerBoxEdgesIncluded)
{
    struct Case
    {
        float width, height;
        wxRealPoint point;
        bool hit;
    };
    // Centre (0, 0); the default inner box reaches 22.5 from it.
    const Case cases[] = {
        {50, 50, {22.5, 0}, true},   {50, 50, {22.6, 0}, false},  {50, 50, {-22.5, -22.5}, true},
        {50, 50, {-22.6, 0}, false}, {50, 50, {0, 22.6}, false},  {50, 50, {0, -22.6}, false},
        {50, 50, {0, 0}, true},      {4, 100, {0.5, 47.5}, true}, {4, 100, {0.6, 0}, false},
        {4, 100, {0, -47.6}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at (" << c.point.x
                                        << ", " << c.point.y << ")");
        PlanObject object;
        object.SetSize(c.width, c.height, false);
        EXPECT_EQ(object.PointCheck(c.point), c.hit);
    }
}

TEST(gxCanvasObjectWithProperties, BandsThatHoldTheWholeInnerBox)
{
    // Inner box from 10 to 19 on both axes.
    PlanObject object(14.5f, 14.5f);
    // 14 less the two borders is 9, which puts 4.5 on each side of 14.5.
    object.SetSize(14, 14, false);
    struct Case
    {
        wxRect band;
        bool found;
    };
    // A band runs between x and x + width - 1, whichever is smaller. Width 10 at 10 gives 10 to
    // 19, width -10 at 20 gives 9 to 20, and width 0 at 19 gives 18 to 19. The same holds for y
    // and height. To hold the box, the band must reach both 10 and 19 on each axis.
    const Case cases[] = {
        {{10, 10, 10, 10}, true},    // 10 .. 19
        {{10, 10, 9, 10}, false},    // 10 .. 18
        {{11, 10, 10, 10}, false},   // 11 .. 20
        {{20, 20, -10, -10}, true},  // 9 .. 20
        {{19, 19, -10, -10}, true},  // 8 .. 19
        {{18, 19, -10, -10}, false}, // 7 .. 18
        {{19, 19, -9, -9}, true},    // 9 .. 19
        {{19, 0, 0, 100}, false},    // 18 .. 19
        {{0, 0, 100, 100}, true},    {{10, 10, 10, 9}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.band.x << "," << c.band.y << " " << c.band.width
                                        << " x " << c.band.height);
        EXPECT_EQ(object.RectCheck(c.band, false), c.found);
    }
}

// With true, RectCheck asks for an overlap instead of the whole box. The overlap works on whole
// units, so a band that starts at 19 misses although the inner box ends at 19, while a zero width
// at 19 covers 18 to 19 and touches.
TEST(gxCanvasObjectWithProperties, BandsThatTouchTheInnerBox)
{
    struct Case
    {
        wxRealPoint centre;
        float size;
        wxRect band;
        bool found;
    };
    const Case cases[] = {
        // Inner box 10 .. 19, as the integer rectangle (10, 10, 9, 9): units 10 .. 18.
        {{14.5, 14.5}, 14, {18, 0, 1, 100}, true},
        {{14.5, 14.5}, 14, {19, 0, 1, 100}, false},
        {{14.5, 14.5}, 14, {5, 0, 5, 100}, false},   // 5 .. 9
        {{14.5, 14.5}, 14, {5, 0, 6, 100}, true},    // 5 .. 10
        {{14.5, 14.5}, 14, {9, 0, -5, 100}, false},  // 3 .. 9
        {{14.5, 14.5}, 14, {10, 0, -5, 100}, true},  // 4 .. 10
        {{14.5, 14.5}, 14, {18, 30, 1, -11}, true},  // y 18 .. 30
        {{14.5, 14.5}, 14, {18, 30, 1, -10}, false}, // y 19 .. 30
        {{14.5, 14.5}, 14, {19, 0, 0, 100}, true},   // 18 .. 19
        // Inner width 0.5 from 30.35: truncated to the unit at 30, still one unit wide.
        {{30.6, 30.6}, 5.5f, {30, 0, 1, 100}, true},
        {{30.6, 30.6}, 5.5f, {31, 0, 1, 100}, false},
        {{30.6, 30.6}, 5.5f, {29, 0, 1, 100}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.centre.x << " size " << c.size << ": " << c.band.x << "," << c.band.y
                     << " " << c.band.width << " x " << c.band.height);
        PlanObject object(float(c.centre.x), float(c.centre.y));
        object.SetSize(c.size, c.size, false);
        EXPECT_EQ(object.RectCheck(c.band, true), c.found);
    }
}

TEST(gxCanvasObjectWithProperties, DistanceFromTheCentreToTheBorder)
{
    PlanObject object;
    object.SetSize(100, 50, false);
    // Angle at which the ray meets the corner (50, 25). Below it the ray meets the vertical side
    // at 50 / cos(angle); above it, up to the mirrored corner, the horizontal side at 25 /
    // sin(angle), so 45 degrees gives about 35.36.
    const double corner = std::atan(0.5);
    struct Case
    {
        double angle;
        double distance;
    };
    // Distances are to the full size, border included. Angles outside one turn count as their
    // equal within it: 7 pi / 2 is 3 pi / 2 and gives 25, -5 pi is pi and gives 50.
    const Case cases[] = {
        {0, 50},
        {kPi / 2, 25},
        {kPi, 50},
        {3 * kPi / 2, 25},
        {-kPi / 2, 25},
        {7 * kPi / 2, 25},
        {2 * kPi, 50},
        {-2 * kPi, 50},
        {-5 * kPi, 50},
        {corner, std::hypot(50, 25)},
        {kPi / 4, 25 / std::cos(kPi / 4)},
        {kPi - corner, std::hypot(50, 25)},
        {kPi + 0.1, 50 / std::cos(0.1)},
        {2 * kPi - 0.1, 50 / std::cos(0.1)},
        {3 * kPi / 2 + 0.2, 25 / std::cos(0.2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(object.GetDistanceFromCenterToBorderForAngle(float(c.angle)), c.distance, 1e-3);
    }
    // Far beyond the range where a float can tell single radians apart, so only a finite result is
    // required.
    EXPECT_TRUE(std::isfinite(object.GetDistanceFromCenterToBorderForAngle(1e30f)));

    // SetSize would raise the 0 to 6, so SetRawSize is used to reach the case of no width.
    object.SetRawSize(0, 50);
    EXPECT_EQ(object.GetDistanceFromCenterToBorderForAngle(1), 0.0f);
}

TEST(gxCanvasObjectWithProperties, ColourDistanceIgnoresAlpha)
{
    struct Case
    {
        wxColour a, b;
        int distance;
    };
    // The distance is the sum of the absolute differences of red, green and blue: (1, 2, 3) to (4,
    // 0, 3) is 3 + 2 + 0 = 5, and black to white is 3 * 255 = 765.
    const Case cases[] = {
        {*wxBLACK, *wxWHITE, 765},
        {wxColour(10, 20, 30, 255), wxColour(10, 20, 30, 0), 0},
        {wxColour(255, 0, 0), wxColour(0, 0, 255), 510},
        {wxColour(1, 2, 3), wxColour(4, 0, 3), 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(gxCanvasObjectWithProperties::GetColorDistance(c.a, c.b), c.distance);
        EXPECT_EQ(gxCanvasObjectWithProperties::GetColorDistance(c.b, c.a), c.distance);
    }
}

// Records the context's translation when its drawing is called.
class DrawnObject : public PlanObject
{
public:
    using PlanObject::PlanObject;

    // Passes -1 in place of a detail level, so a test can tell which of the two drawing methods
    // ran; -2 in the field means neither did.
    void DrawObject(wxGraphicsContext* gc, float scale) override { Record(gc, scale, -1); }
    void DrawObjectDetails(wxGraphicsContext* gc, float scale, int details) override
    {
        Record(gc, scale, details);
    }

    wxRealPoint origin{-1, -1};
    float scale = 0;
    int details = -2;

private:
    void Record(wxGraphicsContext* gc, float drawScale, int drawDetails)
    {
        double a, b, c, d, tx, ty;
        gc->GetTransform().Get(&a, &b, &c, &d, &tx, &ty);
        origin = wxRealPoint(tx, ty);
        scale = drawScale;
        details = drawDetails;
    }
};

TEST(gxCanvasObjectWithProperties, DrawingStartsAtTheInnerTopLeftCorner)
{
    struct Case
    {
        wxSize size;
        bool centre;
        bool translate;
        wxRealPoint origin;
    };
    // The object's centre is (100, 60).
    const Case cases[] = {
        {{50, 50}, false, true, {77.5, 37.5}},
        {{20, 10}, true, true, {82.5, 52.5}}, // offset (-10, -5)
        {{50, 50}, false, false, {0, 0}},
    };
    // The context draws into the image, so the image is declared first and outlives it.
    wxImage image(200, 200);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    ASSERT_TRUE(gc);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.size.x << " x " << c.size.y << " " << c.centre << " " << c.translate);
        DrawnObject object(100, 60);
        object.SetSize(c.size.x, c.size.y, c.centre);
        // Without the saved state, a shift left in the context's matrix would add to the origin of
        // the next drawing.
        gc->PushState();
        object.Draw(gc.get(), 0.5f, c.translate);
        gc->PopState();
        EXPECT_EQ(object.origin, c.origin);
        EXPECT_EQ(object.scale, 0.5f);
        EXPECT_EQ(object.details, -1);

        gc->PushState();
        object.DrawDetails(gc.get(), 2.0f, c.translate, 3);
        gc->PopState();
        EXPECT_EQ(object.origin, c.origin);
        EXPECT_EQ(object.scale, 2.0f);
        EXPECT_EQ(object.details, 3);
    }
}
} // namespace

// One box for the drawing and the hit tests: the drawing starts at the inner box's top-left
// corner, and points on the inner box's middle and corners hit while points just outside it do
// not, whatever the size and the drawing offset. An object with a drawing offset used to be
// drawn away from where it was hit: the offset moved the drawing only.
TEST(gxCanvasObjectWithProperties, TheDrawingAndTheHitTestsShareOneBox)
{
    struct Case
    {
        wxSize size;
        bool centre;
        wxRect2DDouble box;
    };
    // The object's Position is (100, 60).
    const Case cases[] = {
        {{50, 50}, false, {77.5, 37.5, 45, 45}},
        {{50, 50}, true, {52.5, 12.5, 45, 45}}, // offset (-25, -25)
        {{20, 10}, true, {82.5, 52.5, 15, 5}},  // offset (-10, -5)
        {{4, 100}, false, {99.5, 12.5, 1, 95}},
    };
    wxImage image(200, 200);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    ASSERT_TRUE(gc);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y << " " << c.centre);
        DrawnObject object(100, 60);
        object.SetSize(c.size.x, c.size.y, c.centre);
        // For 20 x 10 with centring the inner size is 15 x 5 and its centre (100 - 10, 60 - 5) =
        // (90, 55), which puts the top left at (82.5, 52.5). For 4 x 100 the width is raised to 6
        // first, so the box is 1 wide from 99.5.
        const wxRect2DDouble box = object.GetInnerBox();
        EXPECT_EQ(box, c.box);
        gc->PushState();
        object.Draw(gc.get(), 1, true);
        gc->PopState();
        EXPECT_EQ(object.origin, wxRealPoint(box.m_x, box.m_y));

        const double left = box.GetLeft();
        const double right = box.GetRight();
        const double top = box.GetTop();
        const double bottom = box.GetBottom();
        for (const wxRealPoint& inside :
             {wxRealPoint((left + right) / 2, (top + bottom) / 2), wxRealPoint(left, top),
              wxRealPoint(right, top), wxRealPoint(left, bottom), wxRealPoint(right, bottom)})
            EXPECT_TRUE(object.PointCheck(inside)) << inside.x << ", " << inside.y;
        for (const wxRealPoint& outside :
             {wxRealPoint(left - 0.1, top), wxRealPoint(right + 0.1, top),
              wxRealPoint(left, top - 0.1), wxRealPoint(right, bottom + 0.1)})
            EXPECT_FALSE(object.PointCheck(outside)) << outside.x << ", " << outside.y;

        // A band round the box holds it; one a unit smaller on any side does not.
        const wxRect around(
            wxPoint(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top))),
            wxPoint(static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))));
        // A wxRect built from two points includes both, so a box from 77.5 to 122.5 gets the band
        // 77 to 123.
        EXPECT_TRUE(object.RectCheck(around, false));
        // Deflate takes a unit off both sides: 78 to 122 no longer reaches 77.5 or 122.5. It works
        // on a copy, so the band stays whole for the next check.
        EXPECT_FALSE(object.RectCheck(wxRect(around).Deflate(1, 0), false));
        EXPECT_FALSE(object.RectCheck(wxRect(around).Deflate(0, 1), false));

        wxRect2DDouble bounds = box;
        // A negative inset widens the box by the border on each side, so 45 grows back to 50.
        bounds.Inset(-2.5, -2.5);
        EXPECT_EQ(object.GetDrawnBounds(), bounds) << "what a fit shows: the border round it";
    }
}
