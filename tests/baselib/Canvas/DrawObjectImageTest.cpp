// The image draw object without a display: its properties and their stored names, the size it
// takes from them, the quarter turn, the hit test of the turned rectangle, its two handles and
// the undo step each grab opens.
#include "DrawObjectKindSupport.h"
#include "EventRecorder.h"
#include "TestSupport.h"

#include "Canvas/DrawObjects/DrawObjectCircel.h"
#include "Canvas/DrawObjects/DrawObjectImage.h"
#include "Canvas/DrawObjects/DrawObjectKinds.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// The image at (300, -40).
class DrawObjectImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As the program's objects, built after the controller, use it.
        g_UndoController = &undo;
        // The image is a member, so it is built before SetUp sets the global pointer; it has to be
        // handed the controller explicitly.
        image.SetUndoController(&undo);
        image.SetPosition(300, -40, false);
        // The recorder joins after the image is placed, so the move to (300, -40) is not among its
        // events.
        image.AddReference(&recorder);
    }
    void TearDown() override
    {
        // The recorder is declared after the image and is therefore destroyed before it, so it is
        // taken off while both still live. The global pointer is cleared because the controller
        // ends with the fixture.
        image.RemoveReference(&recorder);
        g_UndoController = nullptr;
    }

    // Setting the properties leaves the box as it was; UpdateSize then brings GetWidth and
    // GetHeight into step with them.
    void Shape(float width, float length, float rotation)
    {
        image.WidthProperty().SetValue(width);
        image.LengthProperty().SetValue(length);
        image.RotationProperty().SetValue(rotation);
        image.UpdateSize();
    }

    // Selects the image and grabs the handle at p.
    void Grab(wxRealPoint p, gxTurnedBox::Handle handle)
    {
        image.Select(true, false);
        // A handle grabbed earlier would keep its hold and hide the new one, so it is let go
        // before the point is checked. The image must be selected, as an unselected one offers no
        // handles.
        image.SetHandleGrabbed(false);
        // A failed ASSERT leaves this helper but not the calling test, which carries on with its
        // next statement.
        ASSERT_TRUE(image.PointCheck(p));
        ASSERT_TRUE(image.IsHandleGrabbed());
        ASSERT_EQ(image.GetGrabbedHandle(), handle);
    }

    // Members are built from the top and destroyed from the bottom, so the controller outlives the
    // image that uses it.
    gxUndoController undo;
    gxDrawObjectImage image;
    krTest::EventRecorder recorder;
};

TEST_F(DrawObjectImageTest, ANewImageIsNamedTypedAndTwoHundredUnitsSquare)
{
    EXPECT_EQ(image.TypeProperty().GetValue(), "Image");
    EXPECT_EQ(image.NameProperty().GetValue(), "New Image");
    EXPECT_EQ(image.WidthProperty().GetValue(), 200);
    EXPECT_EQ(image.LengthProperty().GetValue(), 200);
    EXPECT_EQ(image.RotationProperty().GetValue(), 0);
    EXPECT_EQ(image.FileProperty().GetValue(), "");
    // No UpdateSize comes before this: a new image already has a box that agrees with its two size
    // properties.
    EXPECT_DOUBLE_EQ(image.GetWidth(), 200);
    EXPECT_DOUBLE_EQ(image.GetHeight(), 200);
    EXPECT_EQ(image.GetDrawingOffset(), wxRealPoint(0, 0));
    EXPECT_EQ(image.GetPropertyGrid(), nullptr);
    EXPECT_TRUE(image.IsKindOf(wxCLASSINFO(gxDrawObject)));
    EXPECT_STREQ(image.GetClassInfo()->GetClassName(), L"gxDrawObjectImage");
}

// The names are stored in users' files.
TEST_F(DrawObjectImageTest, ItsPropertiesFollowTheBasesUnderObjectInformation)
{
    // Width and Length carry gxPROP_TELL_OWNER and Rotation does not, which matches the image's
    // box: it depends on the two sizes and not on the angle.
    const size_t first = drawObjectTest::ExpectKindProperties(
        image, {
                   {"Width", "Object_InformationWidth", "Width", gxPROP_TELL_OWNER},
                   {"Length", "Object_InformationLength", "Length", gxPROP_TELL_OWNER},
                   {"Rotation", "Object_InformationRotation", "Rotation", 0},
                   {"File", "Object_InformationFile", "File", 0},
               });
    // The rows check names and flags but not the property's class. File is the fourth row, hence
    // first + 3.
    EXPECT_NE(dynamic_cast<gxFileProperty*>(image.GetProperty(static_cast<int>(first) + 3)),
              nullptr);
}

TEST_F(DrawObjectImageTest, ItIsSavedUnderObjectInformationAndLoadedAtItsSize)
{
    // 45.5 has an exact binary form, so both the stored text and the loaded height can be compared
    // without a tolerance.
    Shape(120, 45.5f, 30);
    image.FileProperty().SetValue("/shows/stage.bmp");
    wxXmlNode section(wxXML_ELEMENT_NODE, "DrawObjects");
    image.SaveToXml(&section);
    // The section's first child is the saved image, whose children are searched for the category.
    // If none has the name, the loop ends on null and the ASSERT stops the test before it is
    // dereferenced.
    const wxXmlNode* information = section.GetChildren()->GetChildren();
    while (information && information->GetName() != "Object_Information")
        information = information->GetNext();
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(information->GetAttribute("Width"), "120.000000");
    EXPECT_EQ(information->GetAttribute("Length"), "45.500000");
    EXPECT_EQ(information->GetAttribute("Rotation"), "30.000000");
    EXPECT_EQ(information->GetAttribute("File"), "/shows/stage.bmp");

    // The kinds are registered before loading, so that the stored element can be turned back into
    // its class. The folder need not exist, because nothing is drawn here.
    gxRegisterDrawObjectKinds("/nowhere");
    gxPool pool(10);
    gxDrawObject::LoadDrawObjects(&section, &pool, nullptr);
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    auto* loaded = dynamic_cast<gxDrawObjectImage*>(pool.GetPool()->at(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->RotationProperty().GetValue(), 30);
    EXPECT_EQ(loaded->FileProperty().GetValue(), "/shows/stage.bmp");
    EXPECT_EQ(loaded->GetPosition(), wxRealPoint(300, -40));
    // The test calls no UpdateSize on the loaded image: loading itself has to fit the box to the
    // stored values.
    EXPECT_DOUBLE_EQ(loaded->GetWidth(), 120);
    EXPECT_DOUBLE_EQ(loaded->GetHeight(), 45.5);
    pool.RemoveAll(false, true, false);
}

TEST_F(DrawObjectImageTest, WidthAndLengthChangeTheSize)
{
    image.WidthProperty().SetValue(80);
    image.LengthProperty().SetValue(30);
    // Both sizes have changed by now, yet a notice about the rotation leaves the box at 200.
    image.PropertyChanged("Object_InformationRotation");
    EXPECT_DOUBLE_EQ(image.GetWidth(), 200);
    // One notice about the width takes up both values, so the height becomes 30 here although the
    // length was not announced.
    image.PropertyChanged("Object_InformationWidth");
    EXPECT_DOUBLE_EQ(image.GetWidth(), 80);
    EXPECT_DOUBLE_EQ(image.GetHeight(), 30);
    image.LengthProperty().SetValue(50);
    image.PropertyChanged("Object_InformationLength");
    EXPECT_DOUBLE_EQ(image.GetHeight(), 50);
}

TEST_F(DrawObjectImageTest, AQuarterTurnStaysBelowThreeHundredAndSixtyDegrees)
{
    struct Case
    {
        float from;
        float to;
    };
    // 90 is added and whole turns above 360 are dropped: 350 gives 440 and then 80, 720 gives 810
    // and then 90. Negative results keep their sign, so -400 becomes -310 and not 50.
    const Case cases[] = {{270, 0},        {350, 80}, {-90, 0},    {0, 90},
                          {359.5f, 89.5f}, {720, 90}, {-400, -310}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        image.RotationProperty().SetValue(c.from);
        // SetValue may have marked the property, so the mark is cleared; the check below then
        // proves that the turn itself sets it.
        image.RotationProperty().SetChanged(false);
        image.Rotate90Degrees();
        EXPECT_FLOAT_EQ(image.RotationProperty().GetValue(), c.to);
        EXPECT_TRUE(image.RotationProperty().IsChanged());
    }
}

TEST_F(DrawObjectImageTest, APointHitsInsideTheTurnedRectangle)
{
    // The half sizes are 50 along the width and 25 along the length, and y grows downwards, so a
    // positive angle turns clockwise on screen. At 45 degrees (328.3, -11.7) lies 28.3 right and
    // 28.3 down of the centre, about 40 along the width axis, and hits. (350, -40) lies about 35.4
    // along each axis, which is more than 25, and misses.
    struct Case
    {
        float rotation;
        wxRealPoint p;
        bool hit;
    };
    // 100 x 50 around (300, -40).
    const Case cases[] = {
        {0, {300, -40}, true},      {0, {345, -40}, true},      {0, {300, 5}, false},
        {0, {300, -20}, true},      {0, {351, -40}, false},     {90, {300, 5}, true},
        {90, {345, -40}, false},    {90, {320, -40}, true},     {90, {326, -40}, false},
        {45, {328.3, -11.7}, true}, {45, {314.1, -54.1}, true}, {45, {324.7, -64.7}, false},
        {45, {334, -6}, true},      {45, {350, -40}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.rotation << ": " << c.p.x << ", " << c.p.y);
        Shape(100, 50, c.rotation);
        EXPECT_EQ(image.PointCheck(c.p), c.hit);
        // The image is not selected in this test, so even a point near a corner must not grab
        // anything.
        EXPECT_FALSE(image.IsHandleGrabbed());
    }
}

TEST_F(DrawObjectImageTest, TheHandlesLieOnTheTurnedTopCornersOfTheSelectedImage)
{
    // A corner 50 right and 25 above the centre goes to 25 right and 50 below it at 90 degrees,
    // hence (325, 10) for the resize handle. A point 3 off in both x and y still grabs; one that
    // is 4 off in y, such as (353, -61), does not.
    struct Case
    {
        float rotation;
        wxRealPoint p;
        int handle;
    };
    // 100 x 50 around (300, -40): unturned, the top corners are (350, -65) and (250, -65).
    const Case cases[] = {
        {0, {350, -65}, gxTurnedBox::kResizeHandle},  {0, {353, -61}, gxTurnedBox::kNoHandle},
        {0, {352, -62}, gxTurnedBox::kResizeHandle},  {0, {250, -65}, gxTurnedBox::kRotateHandle},
        {0, {247, -68}, gxTurnedBox::kRotateHandle},  {90, {325, 10}, gxTurnedBox::kResizeHandle},
        {90, {325, -90}, gxTurnedBox::kRotateHandle}, {90, {350, -65}, gxTurnedBox::kNoHandle},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.rotation << ": " << c.p.x << ", " << c.p.y);
        Shape(100, 50, c.rotation);
        image.Select(true, false);
        // The grab of the previous case would otherwise hold and be reported again for this point.
        image.SetHandleGrabbed(false);
        const bool hit = image.PointCheck(c.p);
        EXPECT_EQ(image.GetGrabbedHandle(), c.handle);
        EXPECT_EQ(image.IsHandleGrabbed(), c.handle != gxTurnedBox::kNoHandle);
        // A grabbed handle must count as a hit even when the point lies outside the picture, as
        // (247, -68) does. For points without a handle the hit is left unchecked.
        if (c.handle != gxTurnedBox::kNoHandle)
        {
            EXPECT_TRUE(hit);
        }
    }
    // Unselected, a corner is an ordinary point.
    Shape(100, 50, 0);
    image.Select(false, false);
    image.SetHandleGrabbed(false);
    // The point is 3 off the corner in x and y, near enough to grab it if the image were selected,
    // but it lies outside the picture.
    EXPECT_FALSE(image.PointCheck({353, -68}));
    EXPECT_EQ(image.GetGrabbedHandle(), gxTurnedBox::kNoHandle);
}

TEST_F(DrawObjectImageTest, TheSizeHandleSizesThePictureAlongItsTurnedAxes)
{
    struct Case
    {
        float rotation;
        wxRealPoint to;
        float width;
        float length;
    };
    // The centre stays, so each side is twice the pointer's distance from it along the turned
    // axis. (360, -60) is 60 right and 20 up, giving 120 x 40. At 90 degrees (330, 30) is 30 right
    // and 70 down, which is 70 along the width and 30 along the length, giving 140 x 60. A pointer
    // past the centre, as (200, 60), gives the minimum of 5 and not a mirrored 200.
    const Case cases[] = {
        {0, {360, -60}, 120, 40},
        {0, {301, -41}, 5, 5},
        {0, {200, 60}, 5, 5},
        {90, {330, 30}, 140, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.rotation << ": " << c.to.x << ", " << c.to.y);
        Shape(200, 200, c.rotation);
        // The table holds just the angles 0 and 90; at 90 the top-right corner has turned to the
        // bottom right.
        const wxRealPoint corner = c.rotation == 0 ? wxRealPoint(400, -140) : wxRealPoint(400, 60);
        Grab(corner, gxTurnedBox::kResizeHandle);
        // Cleared after shaping and grabbing, so that what is counted below comes from EditObject
        // alone.
        recorder.events.clear();
        image.EditObject(c.to);
        EXPECT_NEAR(image.WidthProperty().GetValue(), c.width, 1e-3);
        EXPECT_NEAR(image.LengthProperty().GetValue(), c.length, 1e-3);
        // The box is never smaller than 6 units.
        EXPECT_NEAR(image.GetWidth(), std::max(c.width, 6.0f), 1e-3);
        EXPECT_NEAR(image.GetHeight(), std::max(c.length, 6.0f), 1e-3);
        EXPECT_EQ(image.RotationProperty().GetValue(), c.rotation);
        // Two properties change in one drag step, but observers are told once.
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0].type, gxEVT_OBJECT_CHANGED);
        EXPECT_EQ(recorder.events[0].data, nullptr);
        EXPECT_EQ(recorder.events[0].value, -1);
        EXPECT_EQ(recorder.events[0].text, "");
    }
}

TEST_F(DrawObjectImageTest, TheRotationHandleTurnsTheTopLeftCornerTowardsThePointer)
{
    struct Case
    {
        wxRealPoint to;
        float rotation;
    };
    // 200 x 200 around (300, -40), its top-left corner at (200, -140).
    const Case cases[] = {
        {{200, -140}, 0},
        {{400, -140}, 90},
        {{300, 60}, 225},
        {{200, -40}, 315},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.to.x << ", " << c.to.y);
        // The previous case left the image turned, which would have moved the corner grabbed next.
        Shape(200, 200, 0);
        Grab({200, -140}, gxTurnedBox::kRotateHandle);
        image.EditObject(c.to);
        EXPECT_NEAR(image.RotationProperty().GetValue(), c.rotation, 1e-3);
        EXPECT_EQ(image.WidthProperty().GetValue(), 200);
    }
}

// The pointer exactly on the centre has no direction.
TEST_F(DrawObjectImageTest, APointerOnTheCentreChangesNothing)
{
    for (const auto& [corner, handle] :
         {std::pair{wxRealPoint(400, -140), gxTurnedBox::kResizeHandle},
          std::pair{wxRealPoint(200, -140), gxTurnedBox::kRotateHandle}})
    {
        SCOPED_TRACE(handle);
        Shape(200, 200, 10);
        // Shape has just written these properties, so their marks are cleared before the drag that
        // must not set them.
        image.WidthProperty().SetChanged(false);
        image.LengthProperty().SetChanged(false);
        image.RotationProperty().SetChanged(false);
        // At 10 degrees the corners lie near (415.8, -121.1) and (218.9, -155.8). Both points are
        // within the 3 units a handle allows.
        Grab(handle == gxTurnedBox::kResizeHandle ? wxRealPoint(417.4, -122.6)
                                                  : wxRealPoint(218.9, -155.8),
             handle);
        recorder.events.clear();
        image.EditObject({300, -40});
        EXPECT_TRUE(recorder.events.empty());
        EXPECT_FALSE(image.WidthProperty().IsChanged());
        EXPECT_FALSE(image.LengthProperty().IsChanged());
        EXPECT_FALSE(image.RotationProperty().IsChanged());
    }
}

// However many times the pointer moves, one undo puts back what the grab's handle changes.
TEST_F(DrawObjectImageTest, EachGrabOpensOneUndoStepWithItsHandlesProperties)
{
    Shape(200, 200, 0);
    Grab({400, -140}, gxTurnedBox::kResizeHandle);
    image.EditObject({360, -60});
    // A hit test between two moves finds the handle still grabbed and must not begin another undo
    // step.
    EXPECT_TRUE(image.PointCheck({360, -60}));
    image.EditObject({380, -90});
    // An ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(undo.GetUndoList().size(), 1u);
    // The newest step is at the front, so these records are read before the next grab puts its own
    // step there.
    const auto& sized = undo.GetUndoList().front().GetRecords();
    ASSERT_EQ(sized.size(), 2u);
    EXPECT_EQ(sized[0].property, &image.WidthProperty());
    EXPECT_EQ(sized[1].property, &image.LengthProperty());

    // 160 x 100 now: the top-left corner is at (220, -90).
    Grab({220, -90}, gxTurnedBox::kRotateHandle);
    // The second grab changes the angle alone, so its step holds one record and leaves the sizes
    // out.
    image.EditObject({400, -140});
    ASSERT_EQ(undo.GetUndoList().size(), 2u);
    const auto& turned = undo.GetUndoList().front().GetRecords();
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].property, &image.RotationProperty());

    // The newest step goes first: the angle returns to 0 while the dragged size stays.
    undo.Undo();
    EXPECT_EQ(image.RotationProperty().GetValue(), 0);
    EXPECT_NEAR(image.WidthProperty().GetValue(), 160, 1e-3);
    undo.Undo();
    EXPECT_EQ(image.WidthProperty().GetValue(), 200);
    EXPECT_EQ(image.LengthProperty().GetValue(), 200);
    // The test calls no UpdateSize after the undo, so restoring the properties must also bring the
    // box back.
    EXPECT_DOUBLE_EQ(image.GetWidth(), 200);
}

TEST_F(DrawObjectImageTest, ClonesAndNewObjectsAreNewImages)
{
    // None of these values may show up in the clone: GetClone gives a new image with the default
    // width of 200, not a copy. The test owns what it returns.
    Shape(10, 20, 30);
    const std::unique_ptr<gxObjectWithProperties> clone(image.GetClone(&image));
    auto* cloned = dynamic_cast<gxDrawObjectImage*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->WidthProperty().GetValue(), 200);
    const std::unique_ptr<gxDrawObject> fresh = image.GetNewDrawObject();
    ASSERT_NE(dynamic_cast<gxDrawObjectImage*>(fresh.get()), nullptr);
    EXPECT_EQ(fresh->NameProperty().GetValue(), "New Image");
    // wxWidgets looks the class up by its name at run time and returns null for an unknown one;
    // the cast passes null on, so the check fails without a crash.
    const std::unique_ptr<wxObject> created(wxCreateDynamicObject("gxDrawObjectImage"));
    EXPECT_NE(dynamic_cast<gxDrawObjectImage*>(created.get()), nullptr);
}

TEST(DrawObjectKinds, TheShowFileNamesMakeCirclesAndImagesWithTheResourcesIcon)
{
    // The icon's path is the given folder with /NoImageIcon.bmp added.
    gxRegisterDrawObjectKinds("/opt/korvid/Resources");
    EXPECT_EQ(gxDrawObjectImage::GetNoImageIconFile(), "/opt/korvid/Resources/NoImageIcon.bmp");
    wxXmlNode section(wxXML_ELEMENT_NODE, "DrawObjects");
    gxDrawObjectImage image;
    image.SaveToXml(&section);
    gxDrawObjectCircel circle;
    circle.SaveToXml(&section);
    gxPool pool(10);
    gxDrawObject::LoadDrawObjects(&section, &pool, nullptr);
    ASSERT_EQ(pool.GetPool()->size(), 2u);
    // The image was saved first but comes second in the pool: the order is reversed on the way
    // through the section and back.
    EXPECT_NE(dynamic_cast<gxDrawObjectCircel*>(pool.GetPool()->at(0)), nullptr);
    EXPECT_NE(dynamic_cast<gxDrawObjectImage*>(pool.GetPool()->at(1)), nullptr);
    EXPECT_TRUE(gxDrawObject::GetUnknownElements().empty());
    pool.RemoveAll(false, true, false);
    // The icon path is static and would otherwise carry over into tests that run later in the same
    // process.
    gxDrawObjectImage::SetNoImageIconFile(wxEmptyString);
}
} // namespace
