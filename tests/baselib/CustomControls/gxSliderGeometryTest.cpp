#include "CustomControls/gxSliderGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace
{
TEST(gxSliderGeometry, SizingRule)
{
    const struct
    {
        wxSize size;
        float scale;
        bool vertical;
        wxSize minSize;
        int width, height, travel;
    } cases[] = {
        {{200, -1}, 1.0f, false, {-1, -1}, 200, 22, 198},
        {{200, -1}, 2.0f, false, {-1, -1}, 200, 42, 198},
        {{200, 10}, 1.0f, false, {-1, 22}, 200, 22, 198}, // raised to the minimum height
        {{200, 30}, 1.0f, false, {-1, 22}, 200, 30, 198},
        {{-1, 150}, 1.0f, true, {-1, -1}, 22, 150, 148},
        {{-1, 150}, 1.5f, true, {25, -1}, 32, 150, 148},
        {{8, 150}, 1.0f, true, {22, -1}, 22, 150, 148},
        // A length the window does not have yet gives no track rather than a negative one.
        {{-1, -1}, 1.0f, false, {-1, -1}, -1, 22, 0},
        {{1, 22}, 1.0f, false, {-1, -1}, 1, 22, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " scale " << c.scale
                                        << (c.vertical ? " vertical" : " horizontal"));
        const gxSliderExtent extent = gxGetSliderExtent(c.size, c.scale, c.vertical, c.minSize);
        EXPECT_EQ(extent.width, c.width);
        EXPECT_EQ(extent.height, c.height);
        EXPECT_EQ(extent.travel, c.travel);
    }
}

TEST(gxSliderGeometry, ShapesAtScaleOne)
{
    // Track 4 pixels thick at 9 across, gripper a circle of 18 at 2 across, centred on the
    // track at the gripper position.
    const gxSliderGeometry geometry(118, 1.0f, 0, 100);
    const gxSliderShapes atMin = geometry.Shapes(0);
    EXPECT_EQ(atMin.valuePart, wxRect(0, 9, 10, 4));
    EXPECT_EQ(atMin.rest, wxRect(10, 9, 118, 4));
    EXPECT_EQ(atMin.gripper, wxRect(0, 2, 18, 18));

    const gxSliderShapes atHalf = geometry.Shapes(50);
    EXPECT_EQ(atHalf.valuePart, wxRect(0, 9, 59, 4));
    EXPECT_EQ(atHalf.rest.GetX(), 59);
    EXPECT_EQ(atHalf.gripper, wxRect(49, 2, 18, 18));

    const gxSliderShapes atMax = geometry.Shapes(100);
    EXPECT_EQ(atMax.valuePart.GetWidth(), 108);
    EXPECT_EQ(atMax.gripper.GetRight(), 115) << "the gripper ends inside the track";

    const gxSliderShapes scaled = gxSliderGeometry(200, 2.0f, 0, 100).Shapes(0);
    EXPECT_EQ(scaled.valuePart, wxRect(0, 19, 20, 8));
    EXPECT_EQ(scaled.gripper, wxRect(0, 2, 38, 38));
}

TEST(gxSliderGeometry, GripperPositionFromValue)
{
    // 1 ... 100 on a track of 218: 198 pixels of room from the first centre at 10.
    const gxSliderGeometry geometry(218, 1.0f, 1, 100);
    EXPECT_EQ(geometry.GripperPosition(1), 10);
    EXPECT_EQ(geometry.GripperPosition(50), static_cast<int>(10 + 198.0 * 49 / 99));
    EXPECT_EQ(geometry.GripperPosition(100), 208);
    EXPECT_DOUBLE_EQ(geometry.Fraction(50), 49.0 / 99);
    EXPECT_EQ(geometry.GripperBox(50), wxRect(98, 0, 20, 20));
    // Values outside the range are drawn at the ends.
    EXPECT_EQ(geometry.GripperPosition(-500), 10);
    EXPECT_EQ(geometry.GripperPosition(INT_MAX), 208);
}

TEST(gxSliderGeometry, ValueFromPointer)
{
    const gxSliderGeometry geometry(218, 1.0f, 1, 100);
    const struct
    {
        int along;
        int value;
    } cases[] = {
        {-1000, 1}, {0, 1}, {10, 1}, {11, 1}, {12, 2}, {109, 50}, {208, 100}, {1000, 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.along);
        EXPECT_EQ(geometry.ValueAt(c.along), c.value);
    }
    // Moving right never lowers the value, and every value can be reached.
    std::set<int> reached;
    int previous = geometry.ValueAt(-10);
    for (int along = -10; along <= 230; ++along)
    {
        const int value = geometry.ValueAt(along);
        EXPECT_GE(value, previous) << along;
        previous = value;
        reached.insert(value);
    }
    EXPECT_EQ(reached.size(), 100u);

    const gxSliderGeometry reversed(218, 1.0f, 100, 0);
    EXPECT_EQ(reversed.ValueAt(0), 100);
    EXPECT_EQ(reversed.ValueAt(1000), 0);
    const gxSliderGeometry wide(218, 1.0f, INT_MIN, INT_MAX);
    EXPECT_EQ(wide.ValueAt(0), INT_MIN);
    EXPECT_EQ(wide.ValueAt(1000), INT_MAX);
}

// These used to divide by zero (min equal to max, or a track exactly as long as the gripper:
// NaN turned into an int) or by a negative room (a track shorter than the gripper, so that the
// value ran backwards against the pointer and the gripper was drawn before the track's start).
TEST(gxSliderGeometry, DegenerateRangesAndShortTracks)
{
    const gxSliderGeometry flat(118, 1.0f, 5, 5);
    EXPECT_EQ(flat.Fraction(5), 0.0);
    EXPECT_EQ(flat.GripperPosition(5), 10);
    EXPECT_EQ(flat.ValueAt(0), 5);
    EXPECT_EQ(flat.ValueAt(500), 5);

    for (int travel : {20, 12, 0})
    {
        SCOPED_TRACE(travel);
        const gxSliderGeometry tiny(travel, 1.0f, 0, 10);
        EXPECT_EQ(tiny.ValueAt(-5), 0);
        EXPECT_EQ(tiny.ValueAt(10), 0);
        EXPECT_EQ(tiny.ValueAt(11), 10);
        EXPECT_EQ(tiny.ValueAt(100), 10);
        for (int value : {0, 5, 10})
        {
            EXPECT_EQ(tiny.GripperPosition(value), 10);
            const gxSliderShapes shapes = tiny.Shapes(value);
            EXPECT_GE(shapes.valuePart.GetWidth(), 0);
            EXPECT_GE(shapes.rest.GetWidth(), 0);
            EXPECT_GE(shapes.gripper.GetX(), 0);
        }
    }
}
} // namespace
