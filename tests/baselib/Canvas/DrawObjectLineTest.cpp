// The line draw object without a display: its properties and their stored names, the box it
// takes from length and rotation, the quarter turn, its hit test, the end handles and the undo
// step each grab opens.
#include "DrawObjectKindSupport.h"
#include "EventRecorder.h"
#include "TestSupport.h"

#include "Canvas/DrawObjects/DrawObjectKinds.h"
#include "Canvas/DrawObjects/DrawObjectLine.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// A line at (0, 0), 200 long and pointing right: its ends are (-100, 0) and (100, 0).
class DrawObjectLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As the program's objects, built after the controller, use it.
        g_UndoController = &undo;
        // The line is built together with the fixture, before the global pointer is set above, so
        // it is given the controller directly.
        line.SetUndoController(&undo);
        line.AddReference(&recorder);
    }
    void TearDown() override
    {
        // Reverse destruction order would end the recorder while the line still refers to it, so
        // the reference goes first. After that the global must not keep pointing at a controller
        // that dies with the fixture.
        line.RemoveReference(&recorder);
        g_UndoController = nullptr;
    }

    // The box depends on both values, and writing them does not recompute it, so UpdateSize closes
    // the change.
    void Shape(float length, float rotation)
    {
        line.LengthProperty().SetValue(length);
        line.RotationProperty().SetValue(rotation);
        line.UpdateSize();
    }

    // Selects the line and grabs the end at p.
    void Grab(wxRealPoint p, gxDrawObjectLine::Handle handle)
    {
        // Ends can be grabbed on a selected line only, and an older grab would answer for any
        // point, so both states are set before PointCheck.
        line.Select(true, false);
        line.SetHandleGrabbed(false);
        ASSERT_TRUE(line.PointCheck(p));
        // PointCheck is true for a hit on the line's body as well; this and the next check make
        // sure that it was the wanted end.
        ASSERT_TRUE(line.IsHandleGrabbed());
        ASSERT_EQ(line.GetGrabbedHandle(), handle);
    }

    // The position is the middle of the line. Expected values are rounded to two decimals, such as
    // 107.70 for the root of 11600, so the comparison needs tolerances.
    void ExpectLine(wxRealPoint position, double length, double rotation)
    {
        EXPECT_NEAR(line.GetPosition().x, position.x, 0.01);
        EXPECT_NEAR(line.GetPosition().y, position.y, 0.01);
        EXPECT_NEAR(line.LengthProperty().GetValue(), length, 0.05);
        EXPECT_NEAR(line.RotationProperty().GetValue(), rotation, 0.05);
    }

    // Declared first, so it is destroyed last and the line's pointer to it stays valid for the
    // line's whole life.
    gxUndoController undo;
    gxDrawObjectLine line;
    krTest::EventRecorder recorder;
};

TEST_F(DrawObjectLineTest, ANewLineIsNamedTypedAndTwoHundredUnitsLong)
{
    EXPECT_EQ(line.TypeProperty().GetValue(), "Line");
    EXPECT_EQ(line.NameProperty().GetValue(), "New Line");
    EXPECT_EQ(line.ColorProperty().GetValue(), *wxBLACK);
    EXPECT_EQ(line.LineWeightProperty().GetValue(), 3u);
    EXPECT_EQ(line.LengthProperty().GetValue(), 200);
    EXPECT_EQ(line.RotationProperty().GetValue(), 0);
    EXPECT_DOUBLE_EQ(line.GetWidth(), 200);
    // A level line has no height of its own; the box is kept at least 6 units high.
    EXPECT_DOUBLE_EQ(line.GetHeight(), 6);
    EXPECT_EQ(line.GetDrawingOffset(), wxRealPoint(0, 0));
    EXPECT_EQ(line.GetPropertyGrid(), nullptr);
    EXPECT_TRUE(line.IsKindOf(wxCLASSINFO(gxDrawObject)));
    EXPECT_STREQ(line.GetClassInfo()->GetClassName(), L"gxDrawObjectLine");
}

// The names are stored in users' files.
TEST_F(DrawObjectLineTest, ItsPropertiesFollowTheBasesUnderObjectInformation)
{
    // Stored names must stay as they are, including the spelling Weigth; the XML name has an
    // underscore where the property name has a space. Length and Rotation both carry
    // gxPROP_TELL_OWNER, since either one changes the line's box.
    drawObjectTest::ExpectKindProperties(
        line, {
                  {"Color", "Object_InformationColor", "Color", 0},
                  {"Line Weigth", "Object_InformationLine Weigth", "Line_Weigth", 0},
                  {"Length", "Object_InformationLength", "Length", gxPROP_TELL_OWNER},
                  {"Rotation", "Object_InformationRotation", "Rotation", gxPROP_TELL_OWNER},
              });
    EXPECT_EQ(line.LineWeightProperty().GetMin(), 1u);
    EXPECT_EQ(line.LineWeightProperty().GetMax(), 30u);
}

TEST_F(DrawObjectLineTest, ItIsSavedUnderObjectInformationAndLoadedAtItsSize)
{
    // The line is moved off the origin so that a position lost in saving or loading would show.
    line.SetPosition(30, -20, false);
    line.ColorProperty().SetValue(wxColour(10, 20, 30));
    line.LineWeightProperty().SetValue(7);
    Shape(120, 90);
    wxXmlNode section(wxXML_ELEMENT_NODE, "DrawObjects");
    line.SaveToXml(&section);
    // From the saved line, the first child of the section, the search walks through its
    // categories. It ends on null if the category is absent, which the ASSERT catches before the
    // attributes are read.
    const wxXmlNode* information = section.GetChildren()->GetChildren();
    while (information && information->GetName() != "Object_Information")
        information = information->GetNext();
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(information->GetAttribute("Color"), "(10,20,30)");
    EXPECT_EQ(information->GetAttribute("Line_Weigth"), "7");
    EXPECT_EQ(information->GetAttribute("Length"), "120.000000");
    EXPECT_EQ(information->GetAttribute("Rotation"), "90.000000");

    // Registration has to precede loading, as it makes the kinds known by which stored elements
    // become objects.
    gxRegisterDrawObjectKinds("/nowhere");
    gxPool pool(10);
    gxDrawObject::LoadDrawObjects(&section, &pool, nullptr);
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    auto* loaded = dynamic_cast<gxDrawObjectLine*>(pool.GetPool()->at(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->ColorProperty().GetValue(), wxColour(10, 20, 30));
    EXPECT_EQ(loaded->LineWeightProperty().GetValue(), 7u);
    EXPECT_EQ(loaded->GetPosition(), wxRealPoint(30, -20));
    // At 90 degrees the box is as narrow as it gets. The line weight of 7 does not widen it beyond
    // 6.
    EXPECT_DOUBLE_EQ(loaded->GetWidth(), 6);
    // The height comes from a sine of a converted angle and a float, so it is compared with a
    // tolerance.
    EXPECT_NEAR(loaded->GetHeight(), 120, 1e-3);
    pool.RemoveAll(false, true, false);
}

// A line pointing left or up used to get a width or height of 6 instead of its extent, so a
// view or a band over part of it but not its centre missed it.
TEST_F(DrawObjectLineTest, ItsBoxHoldsTheLineWhicheverWayItPoints)
{
    struct Case
    {
        float rotation;
        double width;
        double height;
    };
    // Each side is the length times the absolute cosine or sine, but at least 6. At 300 degrees
    // the cosine is 0.5 and the sine about -0.87, so a length of 200 gives 100 x 173.21.
    const Case cases[] = {
        {0, 200, 6},           {90, 6, 200},       {180, 200, 6},      {270, 6, 200},
        {225, 141.42, 141.42}, {300, 100, 173.21}, {-30, 173.21, 100}, {150, 173.21, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rotation);
        Shape(200, c.rotation);
        EXPECT_NEAR(line.GetWidth(), c.width, 0.01);
        EXPECT_NEAR(line.GetHeight(), c.height, 0.01);
    }
}

TEST_F(DrawObjectLineTest, AnyPropertyChangeRecomputesTheBox)
{
    line.LengthProperty().SetValue(80);
    line.RotationProperty().SetValue(90);
    EXPECT_DOUBLE_EQ(line.GetWidth(), 200);
    // The line does not look at which property is named: even a notice about the colour takes up
    // the new length and rotation.
    line.PropertyChanged("Object_InformationColor");
    EXPECT_DOUBLE_EQ(line.GetWidth(), 6);
    EXPECT_NEAR(line.GetHeight(), 80, 1e-3);
}

TEST_F(DrawObjectLineTest, AQuarterTurnStaysBelowThreeHundredAndSixtyDegrees)
{
    struct Case
    {
        float from;
        float to;
    };
    // The sum with 90 loses its whole turns: 300 gives 390 and then 30. A negative sum stays
    // negative, as -400 giving -310 shows.
    const Case cases[] = {{300, 30}, {-10, 80}, {0, 90}, {270, 0}, {-400, -310}, {720, 90}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        Shape(200, c.from);
        line.Rotate90Degrees();
        EXPECT_FLOAT_EQ(line.RotationProperty().GetValue(), c.to);
    }
    // The box turns along.
    Shape(200, 0);
    // No UpdateSize follows, so the turn itself must swap the sides of the box.
    line.Rotate90Degrees();
    EXPECT_DOUBLE_EQ(line.GetWidth(), 6);
    EXPECT_NEAR(line.GetHeight(), 200, 1e-3);
}

TEST_F(DrawObjectLineTest, APointHitsBesideTheLineAndTheSelectedLinesEndsComeFirst)
{
    // A point hits up to 20 units beside the line and about as far past its ends: -119 hits and
    // -121 does not. At 45 degrees (60, 80) is about 14 off the line and 99 along it, inside both
    // limits, while (40, 80) is about 28 off and misses. On a selected line a point 3 off an end
    // in x and y grabs that end, and one 5 off hits just the body.
    struct Case
    {
        float rotation;
        bool selected;
        wxRealPoint p;
        bool hit;
        int handle;
    };
    const Case cases[] = {
        {0, false, {0, 20}, true, gxDrawObjectLine::kNoHandle},
        {0, false, {0, -20}, true, gxDrawObjectLine::kNoHandle},
        {0, false, {0, 21}, false, gxDrawObjectLine::kNoHandle},
        {0, false, {-119, 0}, true, gxDrawObjectLine::kNoHandle},
        {0, false, {-121, 0}, false, gxDrawObjectLine::kNoHandle},
        // An unselected line's ends are ordinary points.
        {0, false, {-98, 2}, true, gxDrawObjectLine::kNoHandle},
        {0, true, {-98, 2}, true, gxDrawObjectLine::kFirstEnd},
        {0, true, {103, -3}, true, gxDrawObjectLine::kSecondEnd},
        {0, true, {-95, 0}, true, gxDrawObjectLine::kNoHandle},
        {0, true, {0, 25}, false, gxDrawObjectLine::kNoHandle},
        {90, false, {15, 50}, true, gxDrawObjectLine::kNoHandle},
        {90, false, {50, 15}, false, gxDrawObjectLine::kNoHandle},
        {90, true, {0, -100}, true, gxDrawObjectLine::kFirstEnd},
        {90, true, {1, 98}, true, gxDrawObjectLine::kSecondEnd},
        {45, false, {60, 80}, true, gxDrawObjectLine::kNoHandle},
        {45, false, {40, 80}, false, gxDrawObjectLine::kNoHandle},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << c.rotation << (c.selected ? " selected " : " ") << c.p.x << ", " << c.p.y);
        Shape(200, c.rotation);
        line.Select(c.selected, false);
        // Without this the end grabbed in the previous case would answer for the new point.
        line.SetHandleGrabbed(false);
        EXPECT_EQ(line.PointCheck(c.p), c.hit);
        EXPECT_EQ(line.GetGrabbedHandle(), c.handle);
        EXPECT_EQ(line.IsHandleGrabbed(), c.handle != gxDrawObjectLine::kNoHandle);
    }
}

TEST_F(DrawObjectLineTest, AGrabbedEndHoldsTheLineUntilItIsDeselected)
{
    Grab({-98, 2}, gxDrawObjectLine::kFirstEnd);
    // While an end is held every point counts as a hit, so a pointer that runs ahead of the line
    // does not lose it.
    EXPECT_TRUE(line.PointCheck({500, 500}));
    EXPECT_EQ(line.GetGrabbedHandle(), gxDrawObjectLine::kFirstEnd);
    line.Select(false, false);
    // With the selection gone the same far point misses, and the grab is over as well.
    EXPECT_FALSE(line.PointCheck({500, 500}));
    EXPECT_FALSE(line.IsHandleGrabbed());
    EXPECT_EQ(line.GetGrabbedHandle(), gxDrawObjectLine::kNoHandle);
}

TEST_F(DrawObjectLineTest, TheGrabbedEndGoesToThePointerAndTheOtherStays)
{
    // The expected line runs from the first to the second end. In the first case that is from (0,
    // 40) to the fixed (100, 0): the middle is (50, 20), the length 107.70 and the slope -21.80
    // degrees, negative because y grows downwards.
    struct Case
    {
        const char* what;
        wxRealPoint grab;
        gxDrawObjectLine::Handle handle;
        wxRealPoint to;
        wxRealPoint position;
        double length;
        double rotation;
    };
    const Case cases[] = {
        {"first end below the centre",
         {-98, 2},
         gxDrawObjectLine::kFirstEnd,
         {0, 40},
         {50, 20},
         107.70,
         -21.80},
        {"second end above the centre",
         {100, 0},
         gxDrawObjectLine::kSecondEnd,
         {0, -40},
         {-50, -20},
         107.70,
         -21.80},
        {"second end straight down",
         {100, 0},
         gxDrawObjectLine::kSecondEnd,
         {-100, 100},
         {-100, 50},
         100,
         90},
        {"first end above the centre",
         {-100, 0},
         gxDrawObjectLine::kFirstEnd,
         {0, -100},
         {50, -50},
         141.42,
         45},
        // Closer than 50: 50 long around the middle of the two ends.
        {"first end close to the second",
         {-100, 0},
         gxDrawObjectLine::kFirstEnd,
         {80, 0},
         {90, 0},
         50,
         0},
        {"second end close to the first",
         {100, 0},
         gxDrawObjectLine::kSecondEnd,
         {-100, 30},
         {-100, 15},
         50,
         90},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The previous case moved the middle of the line, and Shape does not restore it.
        line.SetPosition(0, 0, false);
        Shape(200, 0);
        Grab(c.grab, c.handle);
        // Grabbing and shaping come before this, so the one event expected below belongs to the
        // drag.
        recorder.events.clear();
        // When the ends come closer than 50, the fixed one does not stay either: with a gap of 20
        // between (80, 0) and (100, 0), the line runs from (65, 0) to (115, 0) around (90, 0).
        line.EditObject(c.to);
        ExpectLine(c.position, c.length, c.rotation);
        const double r = c.rotation / 180 * M_PI;
        // The box is worked out from the unrounded rule and not read from the table, so that the
        // minimum of 6 applies where a side vanishes, as for the upright lines.
        EXPECT_NEAR(line.GetWidth(), std::max(6.0, std::fabs(c.length * std::cos(r))), 0.01);
        EXPECT_NEAR(line.GetHeight(), std::max(6.0, std::fabs(c.length * std::sin(r))), 0.01);
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0].type, gxEVT_OBJECT_CHANGED);
        EXPECT_EQ(recorder.events[0].data, nullptr);
        EXPECT_EQ(recorder.events[0].value, -1);
        EXPECT_EQ(recorder.events[0].text, "");
    }
}

// The two ends on one point give the line no direction.
TEST_F(DrawObjectLineTest, AnEndDroppedOnTheOtherChangesNothing)
{
    Grab({-100, 0}, gxDrawObjectLine::kFirstEnd);
    // The marks are cleared so that the checks below see just what the drag does.
    line.LengthProperty().SetChanged(false);
    line.RotationProperty().SetChanged(false);
    line.GetPositionProperty()->SetChanged(false);
    recorder.events.clear();
    // This is exactly where the second end lies. The minimum length of 50 does not come into play
    // either, because there is no direction to stretch along.
    line.EditObject({100, 0});
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(line.LengthProperty().IsChanged());
    EXPECT_FALSE(line.RotationProperty().IsChanged());
    EXPECT_FALSE(line.GetPositionProperty()->IsChanged());
    ExpectLine({0, 0}, 200, 0);
}

// The line always points right (or straight up or down), so an end dragged past the other
// becomes the other end. The drag used to go on moving the end under the old name, which is
// then the end held still: the line left its fixed end behind and shrank to follow the pointer.
TEST_F(DrawObjectLineTest, AnEndDraggedPastTheOtherKeepsFollowingThePointer)
{
    Grab({-100, 0}, gxDrawObjectLine::kFirstEnd);
    // The fixed end is at (100, 0). With the pointer to its right, the dragged end becomes the
    // second one and the grab has to change its name along with it.
    line.EditObject({150, 10});
    EXPECT_EQ(line.GetGrabbedHandle(), gxDrawObjectLine::kSecondEnd);
    line.EditObject({160, 10});
    // The ends are now (100, 0) and (160, 10), so the middle is (130, 5) and the line is about
    // 60.8 long.
    ExpectLine({130, 5}, std::hypot(60, 10), std::atan(10.0 / 60) / M_PI * 180);
    const auto [first, second] = line.GetEnds();
    EXPECT_NEAR(first.x, 100, 0.01);
    EXPECT_NEAR(first.y, 0, 0.01);
    EXPECT_NEAR(second.x, 160, 0.01);
    EXPECT_NEAR(second.y, 10, 0.01);

    // Back to the left of the fixed end, the dragged end is the first again.
    line.EditObject({-100, -50});
    EXPECT_EQ(line.GetGrabbedHandle(), gxDrawObjectLine::kFirstEnd);
    line.EditObject({-100, 0});
    // The original line comes back exactly in place, which shows that the fixed end did not drift
    // while the names changed twice.
    ExpectLine({0, 0}, 200, 0);
}

// However many times the pointer moves, one undo puts the line of the grab back.
TEST_F(DrawObjectLineTest, EachGrabOpensOneUndoStepWithLengthRotationAndPosition)
{
    Grab({-98, 2}, gxDrawObjectLine::kFirstEnd);
    line.EditObject({-50, 30});
    // Between two moves of one drag the hit test finds the end still held, and no second step may
    // come of it.
    EXPECT_TRUE(line.PointCheck({-50, 30}));
    line.EditObject({0, 40});
    ASSERT_EQ(undo.GetUndoList().size(), 1u);
    const auto& records = undo.GetUndoList().front().GetRecords();
    ASSERT_EQ(records.size(), 3u);
    // Moving one end shifts the middle too, so the position belongs in the step; without it an
    // undo would restore the length and angle around the wrong centre.
    EXPECT_EQ(records[0].property, &line.LengthProperty());
    EXPECT_EQ(records[1].property, &line.RotationProperty());
    EXPECT_EQ(records[2].property, line.GetPositionProperty());

    // Now from (0, 40) to (100, 0).
    Grab({100, 0}, gxDrawObjectLine::kSecondEnd);
    // The end at (0, 40) stays and the line now points straight down, so all three recorded values
    // change once more.
    line.EditObject({0, 140});
    ASSERT_EQ(undo.GetUndoList().size(), 2u);
    // This takes back just the second drag and leaves the line that the first one made.
    undo.Undo();
    ExpectLine({50, 20}, 107.70, -21.80);
    undo.Undo();
    ExpectLine({0, 0}, 200, 0);
    // The box has followed the undo without a call of UpdateSize from here.
    EXPECT_DOUBLE_EQ(line.GetWidth(), 200);
    EXPECT_DOUBLE_EQ(line.GetHeight(), 6);
}

TEST_F(DrawObjectLineTest, ClonesAndNewObjectsAreNewLines)
{
    // The odd values make a copy recognisable: a clone that took them over would be 10 long and
    // not 200.
    Shape(10, 30);
    const std::unique_ptr<gxObjectWithProperties> clone(line.GetClone(&line));
    auto* cloned = dynamic_cast<gxDrawObjectLine*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->LengthProperty().GetValue(), 200);
    const std::unique_ptr<gxDrawObject> fresh = line.GetNewDrawObject();
    ASSERT_NE(dynamic_cast<gxDrawObjectLine*>(fresh.get()), nullptr);
    EXPECT_EQ(fresh->NameProperty().GetValue(), "New Line");
    // Making the object by its class name needs the class in wxWidgets' run-time table, with a
    // default constructor.
    const std::unique_ptr<wxObject> created(wxCreateDynamicObject("gxDrawObjectLine"));
    EXPECT_NE(dynamic_cast<gxDrawObjectLine*>(created.get()), nullptr);
}
} // namespace
