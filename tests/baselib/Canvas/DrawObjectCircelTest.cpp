// The circle draw object: its properties and their stored names, the size it takes from its
// radius, its hit test, the radius handle and the undo step each grab opens.
#include "DrawObjectKindSupport.h"
#include "EventRecorder.h"
#include "TestSupport.h"

#include "Canvas/DrawObjects/DrawObjectCircel.h"
#include "Canvas/DrawObjects/DrawObjectKinds.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <memory>
#include <vector>

namespace
{
// Gives each test its own circle centred at (100, 50) with the default radius of 100, so its
// rightmost point and its handle lie at (200, 50). The recorder is registered with the circle to
// collect the events it sends.
class DrawObjectCircelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As the program's objects, built after the controller, use it.
        g_UndoController = &undo;
        // The circle is a member and was built before SetUp set the global pointer, so it has to
        // be given the controller directly.
        circle.SetUndoController(&undo);
        circle.SetPosition(100, 50, false);
        circle.AddReference(&recorder);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, the recorder first, so the circle must let go of
        // it while it still exists.
        circle.RemoveReference(&recorder);
        // The controller dies with the fixture, and the global pointer must not outlive it.
        g_UndoController = nullptr;
    }

    // Grabs the radius handle of the selected circle.
    void GrabHandle()
    {
        // The handle reacts on a selected circle only, so selecting has to come before the point
        // check.
        circle.Select(true, false);
        // PointCheck does the grabbing as a side effect of the hit. A failed assertion here leaves
        // just this helper, and the calling test goes on.
        ASSERT_TRUE(circle.PointCheck({100 + 100, 50}));
        ASSERT_TRUE(circle.IsHandleGrabbed());
    }

    // Declared before the circle, so it is destroyed after the circle that points to it.
    gxUndoController undo;
    gxDrawObjectCircel circle;
    krTest::EventRecorder recorder;
};

TEST_F(DrawObjectCircelTest, ANewCircleIsNamedTypedAndTwoHundredUnitsAcross)
{
    EXPECT_EQ(circle.TypeProperty().GetValue(), "Circle");
    EXPECT_EQ(circle.NameProperty().GetValue(), "New Circle");
    EXPECT_EQ(circle.ColorProperty().GetValue(), *wxBLACK);
    EXPECT_EQ(circle.FillColorProperty().GetValue(), *wxBLACK);
    EXPECT_EQ(circle.LineWeightProperty().GetValue(), 1u);
    EXPECT_EQ(circle.RadiusProperty().GetValue(), 100u);
    // The box is twice the radius in both directions: 2 * 100 = 200.
    EXPECT_DOUBLE_EQ(circle.GetWidth(), 200);
    EXPECT_DOUBLE_EQ(circle.GetHeight(), 200);
    EXPECT_EQ(circle.GetDrawingOffset(), wxRealPoint(0, 0));
    EXPECT_EQ(circle.GetPropertyGrid(), nullptr);
    EXPECT_TRUE(circle.IsKindOf(wxCLASSINFO(gxDrawObject)));
    EXPECT_STREQ(circle.GetClassInfo()->GetClassName(), L"gxDrawObjectCircel");
}

// The names are stored in users' files.
TEST_F(DrawObjectCircelTest, ItsPropertiesFollowTheBasesUnderObjectInformation)
{
    // Each row gives label, property name, stored name and flags. The property name keeps the
    // label's space, while the stored name has an underscore instead. Radius alone carries
    // gxPROP_TELL_OWNER, matching the resize that its change causes.
    drawObjectTest::ExpectKindProperties(
        circle, {
                    {"Color", "Object_InformationColor", "Color", 0},
                    {"Fill Color", "Object_InformationFill Color", "Fill_Color", 0},
                    {"Line Weigth", "Object_InformationLine Weigth", "Line_Weigth", 0},
                    {"Radius", "Object_InformationRadius", "Radius", gxPROP_TELL_OWNER},
                });
    EXPECT_EQ(circle.LineWeightProperty().GetMin(), 1u);
    EXPECT_EQ(circle.LineWeightProperty().GetMax(), 30u);
    EXPECT_EQ(circle.RadiusProperty().GetMin(), 0u);
    EXPECT_EQ(circle.RadiusProperty().GetMax(), 100000u);
}

TEST_F(DrawObjectCircelTest, ItIsSavedUnderObjectInformationAndLoadedAtItsSize)
{
    circle.ColorProperty().SetValue(wxColour(10, 20, 30));
    circle.FillColorProperty().SetValue(wxColour(200, 100, 0));
    circle.LineWeightProperty().SetValue(4);
    circle.RadiusProperty().SetValue(40);
    wxXmlNode section(wxXML_ELEMENT_NODE, "DrawObjects");
    circle.SaveToXml(&section);
    const wxXmlNode* information = section.GetChildren()->GetChildren();
    // Searches by name, so the test does not depend on where the category stands among its
    // siblings. A missing one ends the loop with null, which the assertion catches.
    while (information && information->GetName() != "Object_Information")
        information = information->GetNext();
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(information->GetAttribute("Color"), "(10,20,30)");
    EXPECT_EQ(information->GetAttribute("Fill_Color"), "(200,100,0)");
    EXPECT_EQ(information->GetAttribute("Line_Weigth"), "4");
    EXPECT_EQ(information->GetAttribute("Radius"), "40");

    gxRegisterDrawObjectKinds("/nowhere");
    gxPool pool(10);
    gxDrawObject::LoadDrawObjects(&section, &pool, nullptr);
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    auto* loaded = dynamic_cast<gxDrawObjectCircel*>(pool.GetPool()->at(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->ColorProperty().GetValue(), wxColour(10, 20, 30));
    EXPECT_EQ(loaded->FillColorProperty().GetValue(), wxColour(200, 100, 0));
    EXPECT_EQ(loaded->LineWeightProperty().GetValue(), 4u);
    EXPECT_EQ(loaded->GetPosition(), wxRealPoint(100, 50));
    // The stored radius of 40 gives 80, so LoadDrawObjects brings the box up to date without a
    // separate UpdateSize call here.
    EXPECT_DOUBLE_EQ(loaded->GetWidth(), 80);
    EXPECT_DOUBLE_EQ(loaded->GetHeight(), 80);
    pool.RemoveAll(false, true, false);
}

TEST_F(DrawObjectCircelTest, ANewCircleSavedAndLoadedKeepsItsRadius)
{
    gxDrawObjectCircel saved;
    wxXmlNode section(wxXML_ELEMENT_NODE, "DrawObjects");
    saved.SaveToXml(&section);
    gxDrawObjectCircel loaded;
    // Moves the radius away from its default first. Otherwise the 100 expected below would also
    // appear if nothing had been loaded.
    loaded.RadiusProperty().SetValue(3);
    loaded.UpdateSize();
    loaded.LoadFromXml(section.GetChildren());
    // Derives the box from the radius just read, 2 * 100 = 200.
    loaded.UpdateSize();
    EXPECT_EQ(loaded.RadiusProperty().GetValue(), 100u);
    EXPECT_DOUBLE_EQ(loaded.GetWidth(), 200);
}

TEST_F(DrawObjectCircelTest, OnlyTheRadiusChangesTheSize)
{
    // Setting the value does not resize the circle by itself. The box follows when PropertyChanged
    // arrives with the radius's full name, giving 2 * 30 = 60, and another property's name leaves
    // it at 200.
    circle.RadiusProperty().SetValue(30);
    circle.PropertyChanged("Object_InformationColor");
    EXPECT_DOUBLE_EQ(circle.GetWidth(), 200);
    circle.PropertyChanged("Object_InformationRadius");
    EXPECT_DOUBLE_EQ(circle.GetWidth(), 60);
    EXPECT_DOUBLE_EQ(circle.GetHeight(), 60);
    // Radius 0 gives the smallest box there is.
    circle.RadiusProperty().SetValue(0);
    circle.PropertyChanged("Object_InformationRadius");
    EXPECT_DOUBLE_EQ(circle.GetWidth(), 6);
    EXPECT_DOUBLE_EQ(circle.GetHeight(), 6);
}

TEST_F(DrawObjectCircelTest, APointHitsWithinTheRadiusOrOnTheSelectedCirclesHandle)
{
    struct Case
    {
        unsigned int radius;
        bool selected;
        wxRealPoint p;
        bool hit;
        bool grabbed;
    };
    // The point (171, 122) is 71 and 72 away from the centre, about 101.1 in all, and misses a
    // radius of 100. The handle at (200, 50) reaches a little under 5 units: 4.9 below it grabs,
    // although that lies just outside the circle, while (199, 55) is merely a hit inside the
    // circle. With radius 0 the centre itself still hits.
    const Case cases[] = {
        {100, false, {100, 50}, true, false},
        {100, false, {200, 50}, true, false},
        {100, false, {171, 122}, false, false},
        {100, false, {203, 50}, false, false},
        // Near the handle: grabbed only on a selected circle, even outside it.
        {100, true, {203, 50}, true, true},
        {100, true, {200, 54.9}, true, true},
        {100, true, {199, 55}, true, false},
        {100, true, {171, 122}, false, false},
        {0, false, {100, 50}, true, false},
        {0, false, {100.5, 50}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << c.radius << (c.selected ? " selected " : " ") << c.p.x << ", " << c.p.y);
        // PropertyChanged is not called, so the box keeps its old size, and the results show that
        // the hit test goes by the radius value.
        circle.RadiusProperty().SetValue(c.radius);
        circle.Select(c.selected, false);
        // A grab left over from the previous case would make the next point check succeed wherever
        // the point lies.
        circle.SetHandleGrabbed(false);
        EXPECT_EQ(circle.PointCheck(c.p), c.hit);
        EXPECT_EQ(circle.IsHandleGrabbed(), c.grabbed);
    }
}

TEST_F(DrawObjectCircelTest, AGrabbedHandleHoldsTheCircleUntilItIsDeselected)
{
    GrabHandle();
    // The point is far outside the circle. It counts as a hit because a fast pointer may run ahead
    // of the handle during a drag, and deselecting ends that.
    EXPECT_TRUE(circle.PointCheck({-500, -500}));
    circle.Select(false, false);
    EXPECT_FALSE(circle.PointCheck({-500, -500}));
    EXPECT_FALSE(circle.IsHandleGrabbed());
}

TEST_F(DrawObjectCircelTest, TheHandleSetsTheRadiusToThePointersDistanceOnTheRight)
{
    struct Case
    {
        double x;
        unsigned int radius;
    };
    // The radius is the horizontal distance from the centre at x = 100, cut to a whole number and
    // kept between 5 and 100000: 6.2 gives 6, and 250000 gives 100000. A pointer left of the
    // centre counts as too small, not as its absolute distance, so -40 gives 5.
    const Case cases[] = {
        {100 - 40, 5},      {100 + 3, 5},           {100 + 5.9, 5},         {100 + 6.2, 6},
        {100 + 150.7, 150}, {100 + 99999.5, 99999}, {100 + 250000, 100000},
    };
    GrabHandle();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        // Cleared for each case, so the single event found below belongs to this edit. Repeated
        // edits that leave the radius at 5 still send one.
        recorder.events.clear();
        // The pointer is 70 below the centre to show that its height plays no part in the radius.
        circle.EditObject({c.x, 50 + 70});
        EXPECT_EQ(circle.RadiusProperty().GetValue(), c.radius);
        EXPECT_DOUBLE_EQ(circle.GetWidth(), 2.0 * c.radius);
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0].type, gxEVT_OBJECT_CHANGED);
        EXPECT_EQ(recorder.events[0].data, nullptr);
        EXPECT_EQ(recorder.events[0].value, -1);
        EXPECT_EQ(recorder.events[0].text, "");
    }
}

// However many times the pointer moves, one undo puts the radius of the grab back.
TEST_F(DrawObjectCircelTest, EachGrabOpensOneUndoStepWithTheRadius)
{
    GrabHandle();
    // The handle is already grabbed, so this check opens no further undo step and the record keeps
    // the radius of 100.
    EXPECT_TRUE(circle.PointCheck({180, 50}));
    circle.EditObject({180, 50});
    EXPECT_TRUE(circle.PointCheck({160, 50}));
    circle.EditObject({160, 50});
    // Asserted before front is called, which is undefined on an empty list.
    ASSERT_EQ(undo.GetUndoList().size(), 1u);
    const auto& records = undo.GetUndoList().front().GetRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].property, &circle.RadiusProperty());

    // Releasing and hitting the handle again starts a second grab. The handle has moved along with
    // the radius to 100 + 60 = 160, and the new step records 60 before the edit makes it 30.
    circle.SetHandleGrabbed(false);
    ASSERT_TRUE(circle.PointCheck({160, 50}));
    circle.EditObject({130, 50});
    EXPECT_EQ(undo.GetUndoList().size(), 2u);
    undo.Undo();
    EXPECT_EQ(circle.RadiusProperty().GetValue(), 60u);
    undo.Undo();
    EXPECT_EQ(circle.RadiusProperty().GetValue(), 100u);
    // Undo also restores the box, not just the property value.
    EXPECT_DOUBLE_EQ(circle.GetWidth(), 200);
}

TEST_F(DrawObjectCircelTest, ClonesAndNewObjectsAreNewCircles)
{
    circle.RadiusProperty().SetValue(7);
    // The clone is a fresh circle, not a copy: it has the default radius of 100 instead of 7. The
    // caller owns the returned pointer, hence the unique_ptr.
    const std::unique_ptr<gxObjectWithProperties> clone(circle.GetClone(&circle));
    auto* cloned = dynamic_cast<gxDrawObjectCircel*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->RadiusProperty().GetValue(), 100u);
    const std::unique_ptr<gxDrawObject> fresh = circle.GetNewDrawObject();
    ASSERT_NE(dynamic_cast<gxDrawObjectCircel*>(fresh.get()), nullptr);
    EXPECT_EQ(fresh->NameProperty().GetValue(), "New Circle");
    // Creation by class name has to work too, and the cast confirms that the name leads to the
    // circle class.
    const std::unique_ptr<wxObject> created(wxCreateDynamicObject("gxDrawObjectCircel"));
    EXPECT_NE(dynamic_cast<gxDrawObjectCircel*>(created.get()), nullptr);
}
} // namespace
