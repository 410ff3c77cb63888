// The rectangle draw object without a display: its properties and their stored names, the size
// it takes from them, the quarter turn, the hit test of the turned rectangle, its resize and
// rotate handles and the undo step each grab opens.
#include "DrawObjectKindSupport.h"
#include "EventRecorder.h"
#include "TestSupport.h"

#include "Canvas/DrawObjects/DrawObjectKinds.h"
#include "Canvas/DrawObjects/DrawObjectRectangle.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>

namespace
{
using Handle = gxTurnedBox::Handle;

// A rectangle at (0, 0); 200 x 200, its top-right corner is (100, -100) and its top-left corner
// (-100, -100).
class DrawObjectRectangleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As the program's objects, built after the controller, use it.
        g_UndoController = &undo;
        // The global set above comes too late for this member, which already exists, so the
        // controller is passed to it directly.
        rectangle.SetUndoController(&undo);
        rectangle.AddReference(&recorder);
    }
    void TearDown() override
    {
        // The recorder goes out of existence before the rectangle, so the rectangle has to drop
        // its reference here. The global is reset since the controller it points to is part of the
        // fixture.
        rectangle.RemoveReference(&recorder);
        g_UndoController = nullptr;
    }

    // The box keeps its old size until UpdateSize is called, whatever the properties say.
    void Shape(float width, float length, float rotation)
    {
        rectangle.WidthProperty().SetValue(width);
        rectangle.LengthProperty().SetValue(length);
        rectangle.RotationProperty().SetValue(rotation);
        rectangle.UpdateSize();
    }

    // Selects the rectangle and grabs the handle at p.
    void Grab(wxRealPoint p, Handle handle)
    {
        // Selecting makes the corners grabbable, and dropping an old grab keeps it from claiming
        // the point. PointCheck then decides afresh which handle it is.
        rectangle.Select(true, false);
        rectangle.SetHandleGrabbed(false);
        ASSERT_TRUE(rectangle.PointCheck(p));
        ASSERT_TRUE(rectangle.IsHandleGrabbed());
        ASSERT_EQ(rectangle.GetGrabbedHandle(), handle);
    }

    // The order matters: the controller is built before the rectangle that points to it and
    // destroyed after it.
    gxUndoController undo;
    gxDrawObjectRectangle rectangle;
    krTest::EventRecorder recorder;
};

TEST_F(DrawObjectRectangleTest, ANewRectangleIsNamedTypedAndTwoHundredUnitsSquare)
{
    EXPECT_EQ(rectangle.TypeProperty().GetValue(), "Rectangle");
    EXPECT_EQ(rectangle.NameProperty().GetValue(), "New Rectangle");
    EXPECT_EQ(rectangle.ColorProperty().GetValue(), *wxBLACK);
    EXPECT_EQ(rectangle.FillColorProperty().GetValue(), *wxBLACK);
    EXPECT_EQ(rectangle.LineWeightProperty().GetValue(), 1u);
    EXPECT_EQ(rectangle.WidthProperty().GetValue(), 200);
    EXPECT_EQ(rectangle.LengthProperty().GetValue(), 200);
    EXPECT_EQ(rectangle.RotationProperty().GetValue(), 0);
    EXPECT_EQ(rectangle.RoundingRadiusProperty().GetValue(), 0u);
    // The box agrees with the default width and length from the start, with no call of UpdateSize.
    EXPECT_DOUBLE_EQ(rectangle.GetWidth(), 200);
    EXPECT_DOUBLE_EQ(rectangle.GetHeight(), 200);
    EXPECT_EQ(rectangle.GetDrawingOffset(), wxRealPoint(0, 0));
    EXPECT_EQ(rectangle.GetPropertyGrid(), nullptr);
    EXPECT_TRUE(rectangle.IsKindOf(wxCLASSINFO(gxDrawObject)));
    EXPECT_STREQ(rectangle.GetClassInfo()->GetClassName(), L"gxDrawObjectRectangle");
}

// The names are stored in users' files.
TEST_F(DrawObjectRectangleTest, ItsPropertiesFollowTheBasesUnderObjectInformation)
{
    // Color, Fill Color, Line Weigth, Rotation and Rounding Radius leave the size of the box alone
    // and have no flag; Width and Length determine it and tell their owner. The spelling Weigth
    // and the underscores in the XML names are part of the stored form.
    drawObjectTest::ExpectKindProperties(
        rectangle,
        {
            {"Color", "Object_InformationColor", "Color", 0},
            {"Fill Color", "Object_InformationFill Color", "Fill_Color", 0},
            {"Line Weigth", "Object_InformationLine Weigth", "Line_Weigth", 0},
            {"Width", "Object_InformationWidth", "Width", gxPROP_TELL_OWNER},
            {"Length", "Object_InformationLength", "Length", gxPROP_TELL_OWNER},
            {"Rotation", "Object_InformationRotation", "Rotation", 0},
            {"Rounding Radius", "Object_InformationRounding Radius", "Rounding_Radius", 0},
        });
    EXPECT_EQ(rectangle.LineWeightProperty().GetMin(), 1u);
    EXPECT_EQ(rectangle.LineWeightProperty().GetMax(), 30u);
    // Zero is allowed here, unlike for the line weight, and is also the default.
    EXPECT_EQ(rectangle.RoundingRadiusProperty().GetMin(), 0u);
    EXPECT_EQ(rectangle.RoundingRadiusProperty().GetMax(), 1000u);
}

TEST_F(DrawObjectRectangleTest, ItIsSavedUnderObjectInformationAndLoadedAtItsSize)
{
    rectangle.SetPosition(-30, 75, false);
    rectangle.ColorProperty().SetValue(wxColour(10, 20, 30));
    rectangle.FillColorProperty().SetValue(wxColour(200, 100, 0));
    rectangle.LineWeightProperty().SetValue(4);
    rectangle.RoundingRadiusProperty().SetValue(12);
    // Last of the changes, and through Shape, so that the saved rectangle has a matching box as
    // well.
    Shape(120, 45.5f, 30);
    wxXmlNode section(wxXML_ELEMENT_NODE, "DrawObjects");
    rectangle.SaveToXml(&section);
    // The loop looks through the categories below the saved rectangle and stops on the wanted one
    // or on null, which the ASSERT turns into a failure.
    const wxXmlNode* information = section.GetChildren()->GetChildren();
    while (information && information->GetName() != "Object_Information")
        information = information->GetNext();
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(information->GetAttribute("Color"), "(10,20,30)");
    EXPECT_EQ(information->GetAttribute("Fill_Color"), "(200,100,0)");
    EXPECT_EQ(information->GetAttribute("Line_Weigth"), "4");
    EXPECT_EQ(information->GetAttribute("Width"), "120.000000");
    EXPECT_EQ(information->GetAttribute("Length"), "45.500000");
    EXPECT_EQ(information->GetAttribute("Rotation"), "30.000000");
    EXPECT_EQ(information->GetAttribute("Rounding_Radius"), "12");

    // Loading needs the kinds registered first. The path plays no part for a rectangle, so a
    // folder that is not there will do.
    gxRegisterDrawObjectKinds("/nowhere");
    gxPool pool(10);
    gxDrawObject::LoadDrawObjects(&section, &pool, nullptr);
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    auto* loaded = dynamic_cast<gxDrawObjectRectangle*>(pool.GetPool()->at(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->FillColorProperty().GetValue(), wxColour(200, 100, 0));
    EXPECT_EQ(loaded->RotationProperty().GetValue(), 30);
    EXPECT_EQ(loaded->RoundingRadiusProperty().GetValue(), 12u);
    EXPECT_EQ(loaded->GetPosition(), wxRealPoint(-30, 75));
    // The size properties were read from XML without any call from the test, so the loader must
    // have recomputed the box.
    EXPECT_DOUBLE_EQ(loaded->GetWidth(), 120);
    EXPECT_DOUBLE_EQ(loaded->GetHeight(), 45.5);
    pool.RemoveAll(false, true, false);
}

TEST_F(DrawObjectRectangleTest, WidthAndLengthChangeTheSize)
{
    rectangle.WidthProperty().SetValue(80);
    rectangle.LengthProperty().SetValue(30);
    // The rectangle acts on the name it is given: the rotation does not affect the box, so the new
    // width waits.
    rectangle.PropertyChanged("Object_InformationRotation");
    EXPECT_DOUBLE_EQ(rectangle.GetWidth(), 200);
    // Both sizes are taken up at once, although the notice names the width alone.
    rectangle.PropertyChanged("Object_InformationWidth");
    EXPECT_DOUBLE_EQ(rectangle.GetWidth(), 80);
    EXPECT_DOUBLE_EQ(rectangle.GetHeight(), 30);
    rectangle.LengthProperty().SetValue(50);
    rectangle.PropertyChanged("Object_InformationLength");
    EXPECT_DOUBLE_EQ(rectangle.GetHeight(), 50);
}

TEST_F(DrawObjectRectangleTest, AQuarterTurnStaysBelowThreeHundredAndSixtyDegrees)
{
    struct Case
    {
        float from;
        float to;
    };
    // -10 gives 80 and stays positive on its own; 270 gives 360 and has to come out as 0; 720
    // gives 810, from which two whole turns are taken.
    const Case cases[] = {{300, 30}, {-10, 80}, {270, 0}, {0, 90}, {720, 90}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        Shape(200, 100, c.from);
        rectangle.Rotate90Degrees();
        EXPECT_FLOAT_EQ(rectangle.RotationProperty().GetValue(), c.to);
    }
}

TEST_F(DrawObjectRectangleTest, APointHitsInsideTheTurnedRectangle)
{
    // A point is judged by its distance along the rectangle's own axes, at most 50 along the width
    // and 25 along the length. The edge itself counts: (25, 0) at 90 degrees hits and (26, 0)
    // misses. At 45 degrees (24.7, -24.7) is about 34.9 along the length axis and misses, while
    // (28.3, 28.3) is about 40 along the width axis and hits.
    struct Case
    {
        float rotation;
        wxRealPoint p;
        bool hit;
    };
    // 100 x 50 around (0, 0).
    const Case cases[] = {
        {0, {0, 0}, true},         {0, {49, 24}, true},        {0, {51, 0}, false},
        {0, {0, 26}, false},       {90, {0, 49}, true},        {90, {50, 0}, false},
        {90, {25, 0}, true},       {90, {26, 0}, false},       {45, {28.3, 28.3}, true},
        {45, {14.1, -14.1}, true}, {45, {24.7, -24.7}, false}, {45, {50, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.rotation << ": " << c.p.x << ", " << c.p.y);
        Shape(100, 50, c.rotation);
        EXPECT_EQ(rectangle.PointCheck(c.p), c.hit);
        // Nothing is selected here, so a hit must not turn into a grab.
        EXPECT_FALSE(rectangle.IsHandleGrabbed());
    }
}

TEST_F(DrawObjectRectangleTest, TheHandlesLieOnTheTurnedTopCornersOfTheSelectedRectangle)
{
    struct Case
    {
        float rotation;
        wxRealPoint p;
        int handle;
    };
    // A quarter turn takes the top-right corner to (100, 100) and the top-left one to (100, -100).
    // What then lies at (-100, -100) is the former bottom-left corner, which has no handle. The
    // reach is 3 units: (103, -97) still grabs and (104, -97) does not.
    const Case cases[] = {
        {0, {100, -100}, gxTurnedBox::kResizeHandle},
        {0, {103, -97}, gxTurnedBox::kResizeHandle},
        {0, {104, -97}, gxTurnedBox::kNoHandle},
        {0, {-100, -100}, gxTurnedBox::kRotateHandle},
        {0, {-102, -103}, gxTurnedBox::kRotateHandle},
        {90, {100, 100}, gxTurnedBox::kResizeHandle},
        {90, {100, -100}, gxTurnedBox::kRotateHandle},
        {90, {-100, -100}, gxTurnedBox::kNoHandle},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.rotation << ": " << c.p.x << ", " << c.p.y);
        Shape(200, 200, c.rotation);
        rectangle.Select(true, false);
        // Handles grabbed in an earlier round stay grabbed until released, and would be reported
        // here in place of this round's.
        rectangle.SetHandleGrabbed(false);
        const bool hit = rectangle.PointCheck(c.p);
        EXPECT_EQ(rectangle.GetGrabbedHandle(), c.handle);
        EXPECT_EQ(rectangle.IsHandleGrabbed(), c.handle != gxTurnedBox::kNoHandle);
        // (103, -97) grabs but (-102, -103) lies outside the rectangle altogether: a handle has to
        // report a hit there too. Without a handle the result is not checked.
        if (c.handle != gxTurnedBox::kNoHandle)
        {
            EXPECT_TRUE(hit);
        }
    }
    // Unselected, a corner is an ordinary point.
    Shape(200, 200, 0);
    rectangle.Select(false, false);
    rectangle.SetHandleGrabbed(false);
    // The handle would reach this far, but an unselected rectangle has none, and the point is
    // outside its edges.
    EXPECT_FALSE(rectangle.PointCheck({103, -103}));
    EXPECT_EQ(rectangle.GetGrabbedHandle(), gxTurnedBox::kNoHandle);
}

TEST_F(DrawObjectRectangleTest, WhileAHandleIsGrabbedEveryPointHits)
{
    for (const auto& [corner, handle] :
         {std::pair{wxRealPoint(100, -100), gxTurnedBox::kResizeHandle},
          std::pair{wxRealPoint(-100, -100), gxTurnedBox::kRotateHandle}})
    {
        SCOPED_TRACE(handle);
        // The second round can grab the other corner because Grab first releases the handle held
        // from the round before.
        Grab(corner, handle);
        // The points lie far outside and on the corner; the hit test must neither lose the grab
        // nor pass it to the other handle.
        for (const wxRealPoint& p : {wxRealPoint(500, 500), wxRealPoint(-1000, 3), corner})
            EXPECT_TRUE(rectangle.PointCheck(p));
        EXPECT_EQ(rectangle.GetGrabbedHandle(), handle);
    }
    // Taking the selection away ends the grab, so the far point is judged by the rectangle's edges
    // again.
    rectangle.Select(false, false);
    EXPECT_FALSE(rectangle.PointCheck({500, 500}));
    EXPECT_FALSE(rectangle.IsHandleGrabbed());
}

TEST_F(DrawObjectRectangleTest, TheResizeHandleFollowsThePointerWithTheCentreKept)
{
    struct Case
    {
        float rotation;
        wxRealPoint to;
        float width;
        float length;
    };
    // Twice the pointer's distance from the centre gives each side: (50, -20) makes 100 x 40. At
    // 90 degrees the width runs downwards, so (30, 100) makes 200 x 60. (1, -1) would make 2 x 2
    // and (-100, 100) is on the wrong side of the centre; both end at the minimum of 5.
    const Case cases[] = {
        {0, {50, -20}, 100, 40},
        {0, {1, -1}, 5, 5},
        {0, {-100, 100}, 5, 5},
        {90, {30, 100}, 200, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.rotation << ": " << c.to.x << ", " << c.to.y);
        Shape(200, 200, c.rotation);
        // The corner to grab turns with the rectangle, and the table has no angles but 0 and 90.
        const wxRealPoint corner = c.rotation == 0 ? wxRealPoint(100, -100) : wxRealPoint(100, 100);
        Grab(corner, gxTurnedBox::kResizeHandle);
        // Events from setting up the case are thrown away, leaving those of the one drag step.
        recorder.events.clear();
        rectangle.EditObject(c.to);
        EXPECT_NEAR(rectangle.WidthProperty().GetValue(), c.width, 1e-3);
        EXPECT_NEAR(rectangle.LengthProperty().GetValue(), c.length, 1e-3);
        // The box is never smaller than 6 units.
        EXPECT_NEAR(rectangle.GetWidth(), std::max(c.width, 6.0f), 1e-3);
        EXPECT_NEAR(rectangle.GetHeight(), std::max(c.length, 6.0f), 1e-3);
        EXPECT_EQ(rectangle.RotationProperty().GetValue(), c.rotation);
        // The corner opposite the handle moves as far as the handle does, so the middle stays
        // where it was.
        EXPECT_EQ(rectangle.GetPosition(), wxRealPoint(0, 0));
        // The width and the length change together and are announced by a single event.
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0].type, gxEVT_OBJECT_CHANGED);
        EXPECT_EQ(recorder.events[0].data, nullptr);
        EXPECT_EQ(recorder.events[0].value, -1);
        EXPECT_EQ(recorder.events[0].text, "");
    }
}

TEST_F(DrawObjectRectangleTest, TheRotateHandleTurnsTheTopLeftCornerTowardsThePointer)
{
    struct Case
    {
        wxRealPoint to;
        float rotation;
    };
    // Angles count clockwise from the top-left corner: the top right is a quarter turn on, giving
    // 90, the point straight below the centre 225 and the point straight to the left 315. The last
    // is given as 315 and not as -45.
    const Case cases[] = {
        {{-100, -100}, 0},
        {{0, 100}, 225},
        {{100, -100}, 90},
        {{-100, 0}, 315},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.to.x << ", " << c.to.y);
        // Undoes the turn of the case before, so that the rotate handle is back at (-100, -100).
        Shape(200, 200, 0);
        Grab({-100, -100}, gxTurnedBox::kRotateHandle);
        recorder.events.clear();
        rectangle.EditObject(c.to);
        EXPECT_NEAR(rectangle.RotationProperty().GetValue(), c.rotation, 1e-3);
        EXPECT_EQ(rectangle.WidthProperty().GetValue(), 200);
        // The first case leaves the angle at 0 and still sends its event: a drag with a direction
        // is announced even if the value stays the same.
        EXPECT_EQ(recorder.Count(gxEVT_OBJECT_CHANGED), 1u);
    }
}

// The pointer exactly on the centre has no direction.
TEST_F(DrawObjectRectangleTest, APointerOnTheCentreChangesNothing)
{
    for (const auto& [corner, handle] :
         {std::pair{wxRealPoint(100, -100), gxTurnedBox::kResizeHandle},
          std::pair{wxRealPoint(-100, -100), gxTurnedBox::kRotateHandle}})
    {
        SCOPED_TRACE(handle);
        Shape(200, 200, 0);
        // Shape wrote all three values, so any marks from that are removed before the drag is
        // judged.
        rectangle.WidthProperty().SetChanged(false);
        rectangle.LengthProperty().SetChanged(false);
        rectangle.RotationProperty().SetChanged(false);
        Grab(corner, handle);
        recorder.events.clear();
        // No size of 5 results here, although a pointer one unit off the centre would give that;
        // the centre itself is left out of the calculation.
        rectangle.EditObject({0, 0});
        EXPECT_TRUE(recorder.events.empty());
        EXPECT_FALSE(rectangle.WidthProperty().IsChanged());
        EXPECT_FALSE(rectangle.LengthProperty().IsChanged());
        EXPECT_FALSE(rectangle.RotationProperty().IsChanged());
    }
}

// However many times the pointer moves, one undo puts back what the grab's handle changes.
TEST_F(DrawObjectRectangleTest, EachGrabOpensOneUndoStepWithItsHandlesProperties)
{
    Grab({100, -100}, gxTurnedBox::kResizeHandle);
    rectangle.EditObject({60, -40});
    // The first move made the rectangle 120 x 80, which puts the corner under the pointer.
    // Checking the point there must go on with the same grab and the same step.
    EXPECT_TRUE(rectangle.PointCheck({60, -40}));
    rectangle.EditObject({80, -50});
    // Two moves have been made, yet there must be one step; the ASSERT also protects the front()
    // below.
    ASSERT_EQ(undo.GetUndoList().size(), 1u);
    const auto& sized = undo.GetUndoList().front().GetRecords();
    ASSERT_EQ(sized.size(), 2u);
    // Resizing keeps the centre and the angle, so the width and the length are all that the step
    // has to hold.
    EXPECT_EQ(sized[0].property, &rectangle.WidthProperty());
    EXPECT_EQ(sized[1].property, &rectangle.LengthProperty());

    // 160 x 100 now: the top-left corner is at (-80, -50).
    Grab({-80, -50}, gxTurnedBox::kRotateHandle);
    rectangle.EditObject({100, -100});
    // The new grab has to open a step of its own, placed before the older one in the list.
    ASSERT_EQ(undo.GetUndoList().size(), 2u);
    const auto& turned = undo.GetUndoList().front().GetRecords();
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].property, &rectangle.RotationProperty());

    // Steps are undone from the newest back: the angle returns while the size of the first drag
    // remains.
    undo.Undo();
    EXPECT_EQ(rectangle.RotationProperty().GetValue(), 0);
    // 160 was calculated from the pointer and is compared with a tolerance; the 200 further down
    // is a recorded value put back unchanged.
    EXPECT_NEAR(rectangle.WidthProperty().GetValue(), 160, 1e-3);
    undo.Undo();
    EXPECT_EQ(rectangle.WidthProperty().GetValue(), 200);
    EXPECT_EQ(rectangle.LengthProperty().GetValue(), 200);
    // The box must shrink and grow with an undo as well, without help from the test.
    EXPECT_DOUBLE_EQ(rectangle.GetWidth(), 200);
}

TEST_F(DrawObjectRectangleTest, ClonesAndNewObjectsAreNewRectangles)
{
    Shape(10, 20, 30);
    // Despite the name the result is a rectangle with default values, so its width is 200 and not
    // 10. The caller owns it, hence the unique_ptr.
    const std::unique_ptr<gxObjectWithProperties> clone(rectangle.GetClone(&rectangle));
    auto* cloned = dynamic_cast<gxDrawObjectRectangle*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->WidthProperty().GetValue(), 200);
    const std::unique_ptr<gxDrawObject> fresh = rectangle.GetNewDrawObject();
    ASSERT_NE(dynamic_cast<gxDrawObjectRectangle*>(fresh.get()), nullptr);
    EXPECT_EQ(fresh->NameProperty().GetValue(), "New Rectangle");
    // The name is looked up among the classes known to wxWidgets at run time. An unknown name
    // gives null, which the check below reports.
    const std::unique_ptr<wxObject> created(wxCreateDynamicObject("gxDrawObjectRectangle"));
    EXPECT_NE(dynamic_cast<gxDrawObjectRectangle*>(created.get()), nullptr);
}
} // namespace
