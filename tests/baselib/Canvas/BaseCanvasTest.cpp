/*
 * Checks the gxBaseCanvas helpers that centre, scale and mirror plan objects, read a colour from
 * text and find a point on a circle. They are called without a canvas. The layout tests build a
 * PlanObjects from points, pass its pool to the helper and compare the result with worked-out
 * points.
 */
#include "PlanObject.h"

#include "Canvas/gxBaseCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct Point
{
    float x, y;
};

// Plan objects at the given places, and their list as the canvas takes it.
class PlanObjects
{
public:
    explicit PlanObjects(const std::vector<Point>& points)
    {
        for (const Point& p : points)
            objects.push_back(std::make_unique<PlanObject>(p.x, p.y));
        for (auto& object : objects)
            pool.push_back(object.get());
    }

    // Owns the objects; pool only points at them, in the same order, so objects[i] stands for the
    // i-th point.
    std::vector<std::unique_ptr<PlanObject>> objects;
    gxObjectWithPropertiesPool pool;
};

TEST(gxBaseCanvas, CentreIsTheMiddleOfTheBoundingBoxOfTheCanvasObjects)
{
    // The box spans x -20 to 100 and y 0 to 40, hence (40, 20). The average of the points would be
    // (27.5, 20), so the two cannot be confused.
    PlanObjects plan({{0, 0}, {100, 10}, {-20, 40}, {30, 30}});
    gxObjectWithProperties notOnThePlan;
    plan.pool.insert(plan.pool.begin() + 1, &notOnThePlan);
    gxObjectWithPropertiesPool out{&notOnThePlan};

    EXPECT_EQ(gxBaseCanvas::GetObjectsCenterAndScalePool(&plan.pool, &out), wxRealPoint(40, 20));
    const gxObjectWithPropertiesPool canvasObjects{plan.objects[0].get(), plan.objects[1].get(),
                                                   plan.objects[2].get(), plan.objects[3].get()};
    EXPECT_EQ(out, canvasObjects) << "emptied first, objects off the plan left out";
}

TEST(gxBaseCanvas, CentreOfNoCanvasObjectIsTheOrigin)
{
    gxObjectWithProperties notOnThePlan;
    gxObjectWithPropertiesPool in{&notOnThePlan};
    gxObjectWithPropertiesPool out{&notOnThePlan};
    EXPECT_EQ(gxBaseCanvas::GetObjectsCenterAndScalePool(&in, &out), wxRealPoint(0, 0));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(gxBaseCanvas::GetObjectsCenterAndScalePool(nullptr, &out), wxRealPoint(0, 0));
    // Nothing to compare: the test asks only that a null list is accepted.
    gxBaseCanvas::ScalePlanView(nullptr, 2);
}

TEST(gxBaseCanvas, ScalingMovesThePositionsAboutTheirCentre)
{
    struct Case
    {
        std::vector<Point> before;
        double factor;
        std::vector<Point> after;
    };
    // Each coordinate becomes centre + (old - centre) * factor: with centre 50 and factor 0.5, 75
    // becomes 62.5. A lone object is its own centre and stays. The last case repeats the rounding,
    // product to float and then sum to float, because the comparison is exact.
    const Case cases[] = {
        {{{0, 0}, {100, 100}}, 2, {{-50, -50}, {150, 150}}},
        {{{0, 0}, {100, 100}, {75, 50}}, 0.5, {{25, 25}, {75, 75}, {62.5f, 50}}},
        {{{-10, 20}}, 3, {{-10, 20}}},
        {{{0, 0}, {10, 0}},
         1.0 / 3,
         {{float(float(-5 * (1.0 / 3)) + 5.0), 0}, {float(float(5 * (1.0 / 3)) + 5.0), 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "factor " << c.factor);
        PlanObjects plan(c.before);
        gxBaseCanvas::ScalePlanView(&plan.pool, c.factor);
        for (size_t i = 0; i < c.after.size(); ++i)
        {
            EXPECT_EQ(plan.objects[i]->Position().GetValue(0), c.after[i].x) << "object " << i;
            EXPECT_EQ(plan.objects[i]->Position().GetValue(1), c.after[i].y) << "object " << i;
        }
    }
}

TEST(gxBaseCanvas, ScalingMarksMovedPositionsChanged)
{
    PlanObjects plan({{0, 0}, {100, 100}});
    gxBaseCanvas::ScalePlanView(&plan.pool, 2);
    EXPECT_TRUE(plan.objects[0]->Position().IsChanged());
    EXPECT_TRUE(plan.objects[1]->Position().IsChanged());
}
TEST(BaseCanvasColourTest, ColoursAreReadFromTheirTextAsTheSettingsWriteThem)
{
    struct Case
    {
        const char* text;
        wxColour colour;
    };
    // Values wrap modulo 256, so 300 gives 44 and -1 gives 255. Red needs the opening bracket, so
    // "10,20,30" has red 0; with two numbers the second is blue and green is 0. Text that is no
    // number counts as 0.
    const Case cases[] = {
        {"(255,128,0)", wxColour(255, 128, 0, 255)}, {"(300,0,0)", wxColour(44, 0, 0, 255)},
        {"(-1, 256, 7)", wxColour(255, 0, 7, 255)},  {"(1,2)", wxColour(1, 0, 2, 255)},
        {"10,20,30", wxColour(0, 20, 30, 255)},      {"", wxColour(0, 0, 0, 255)},
        {"(x,y,z)", wxColour(0, 0, 0, 255)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const wxColour read = gxBaseCanvas::GetColourFromString(c.text);
        EXPECT_EQ(read, c.colour);
        EXPECT_EQ(read.Alpha(), 255);
    }
}
} // namespace

namespace
{
TEST(gxBaseCanvas, MirroringSwapsThePositionsOnOneAxisOnly)
{
    struct Case
    {
        int axis;
        std::vector<Point> after;
    };
    // Mirroring is about the middle of the box, (50, 20): axis 0 turns x into 100 - x, axis 1
    // turns y into 40 - y. The other axis values tried here move nothing.
    const Case cases[] = {
        {0, {{100, 10}, {0, 30}, {50, 20}}},
        {1, {{0, 30}, {100, 10}, {50, 20}}},
        {2, {{0, 10}, {100, 30}, {50, 20}}},
        {-1, {{0, 10}, {100, 30}, {50, 20}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis);
        PlanObjects plan({{0, 10}, {100, 30}, {50, 20}});
        gxBaseCanvas::MirrorPlanView(c.axis, &plan.pool);
        for (size_t i = 0; i < c.after.size(); ++i)
        {
            EXPECT_EQ(plan.objects[i]->Position().GetValue(0), c.after[i].x) << "object " << i;
            EXPECT_EQ(plan.objects[i]->Position().GetValue(1), c.after[i].y) << "object " << i;
        }
    }
}

TEST(gxBaseCanvas, NearestPointOnCircleLiesTowardThePoint)
{
    // The circle has radius 10 about (100, 10). The diagonal point (110, 20) gives 10 / sqrt(2) =
    // 7.071 on each axis. The centre itself has no direction and gets (100, 20).
    const struct
    {
        wxRealPoint p;
        wxRealPoint expected;
    } cases[] = {
        {{300, 10}, {110, 10}}, {{-5, 10}, {90, 10}},   {{100, 50}, {100, 20}},
        {{100, -50}, {100, 0}}, {{100, 10}, {100, 20}}, {{110, 20}, {107.071, 17.071}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        const wxRealPoint q = gxBaseCanvas::GetNearestPointOnCircle(wxRealPoint(100, 10), c.p, 10);
        EXPECT_NEAR(q.x, c.expected.x, 1e-3);
        EXPECT_NEAR(q.y, c.expected.y, 1e-3);
    }
}
} // namespace
