// The text draw object without a display: its properties and their stored names, the Name's
// flags, the quarter turn and the hit test before any drawing has measured the text.
#include "DrawObjectKindSupport.h"
#include "TestSupport.h"

#include "Canvas/CanvasPositionProperty.h"
#include "Canvas/DrawObjects/DrawObjectKinds.h"
#include "Canvas/DrawObjects/DrawObjectText.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <climits>
#include <memory>

namespace
{
TEST(DrawObjectText, ANewTextIsNamedTypedAndAsSmallAsABoxCanBe)
{
    gxDrawObjectText text;
    EXPECT_EQ(text.TypeProperty().GetValue(), "Text");
    EXPECT_EQ(text.NameProperty().GetValue(), "New Text");
    EXPECT_EQ(text.ColorProperty().GetValue(), *wxBLACK);
    EXPECT_EQ(text.FontSizeProperty().GetValue(), 20u);
    EXPECT_EQ(text.FontWeightProperty().GetValue(), 2u);
    EXPECT_EQ(text.RotationProperty().GetValue(), 0);
    EXPECT_EQ(text.SizeProperty().GetValue(0), 0);
    EXPECT_EQ(text.SizeProperty().GetValue(1), 0);
    EXPECT_EQ(text.GetMeasuredExtent(), wxRealPoint(0, 0));
    // The box is never narrower or lower than 6 here, so the text has an area although its size
    // and its measured extent are both 0.
    EXPECT_DOUBLE_EQ(text.GetWidth(), 6);
    EXPECT_DOUBLE_EQ(text.GetHeight(), 6);
    EXPECT_EQ(text.GetPropertyGrid(), nullptr);
    EXPECT_TRUE(text.IsKindOf(wxCLASSINFO(gxDrawObject)));
    EXPECT_STREQ(text.GetClassInfo()->GetClassName(), L"gxDrawObjectText");
    const std::unique_ptr<gxDrawObject> fresh = text.GetNewDrawObject();
    ASSERT_NE(dynamic_cast<gxDrawObjectText*>(fresh.get()), nullptr);
    // wx finds the class by its registered name and returns a new object that the caller owns,
    // hence the unique_ptr.
    const std::unique_ptr<wxObject> created(wxCreateDynamicObject("gxDrawObjectText"));
    EXPECT_NE(dynamic_cast<gxDrawObjectText*>(created.get()), nullptr);
}

// The names are stored in users' files.
TEST(DrawObjectText, ItsPropertiesFollowTheBasesUnderObjectInformation)
{
    gxDrawObjectText text;
    // The Name is a list column whose changes reach the object.
    EXPECT_EQ(text.NameProperty().GetFlags(), 0x240);
    // The helper returns the index of the first of these properties, so their order matters below.
    // The third column is the stored name, where a blank becomes an underscore. "Font Weigth" is
    // spelled that way in the stored name too, and changing it would lose the value in existing
    // files.
    const size_t first = drawObjectTest::ExpectKindProperties(
        text, {
                  {"Color", "Object_InformationColor", "Color", 0},
                  {"Font Size", "Object_InformationFont Size", "Font_Size", 0},
                  {"Font Weigth", "Object_InformationFont Weigth", "Font_Weigth", gxPROP_HIDDEN},
                  {"Rotation", "Object_InformationRotation", "Rotation", 0},
                  {"Size", "Object_InformationSize", "Size", gxPROP_HIDDEN | gxPROP_NO_UNDO},
              });
    // Size is the fifth entry of the list, hence first + 4.
    EXPECT_NE(
        dynamic_cast<gxCanvasPositionProperty*>(text.GetProperty(static_cast<int>(first) + 4)),
        nullptr);
    EXPECT_EQ(text.FontSizeProperty().GetMin(), 1u);
    EXPECT_EQ(text.FontSizeProperty().GetMax(), 200u);
    EXPECT_EQ(text.FontWeightProperty().GetMin(), 1u);
    EXPECT_EQ(text.FontWeightProperty().GetMax(), 30u);
}

// "Size" is saved, but the drawing measures the text anew: a loaded text is as small as a new
// one until it is drawn.
TEST(DrawObjectText, ItIsSavedWithItsSizeAndLoadedWithoutIt)
{
    gxDrawObjectText text;
    text.SetPosition(40, 60, false);
    text.NameProperty().SetValue("Stage left");
    text.ColorProperty().SetValue(wxColour(10, 20, 30));
    text.FontSizeProperty().SetValue(31);
    text.FontWeightProperty().SetValue(9);
    text.RotationProperty().SetValue(-45);
    // The second argument is the axis: axis 0 gets 120 and axis 1 gets 24. Neither is 0, so the
    // checks after loading can tell a size that was taken over from one that was not.
    text.SizeProperty().SetValue(120, 0);
    text.SizeProperty().SetValue(24, 1);
    wxXmlNode section(wxXML_ELEMENT_NODE, "DrawObjects");
    text.SaveToXml(&section);
    // The section's first child is the saved text, and its children are groups of properties. The
    // loop walks them to the wanted group and ends with null if there is none.
    const wxXmlNode* information = section.GetChildren()->GetChildren();
    while (information && information->GetName() != "Object_Information")
        information = information->GetNext();
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(information->GetAttribute("Color"), "(10,20,30)");
    EXPECT_EQ(information->GetAttribute("Font_Size"), "31");
    EXPECT_EQ(information->GetAttribute("Font_Weigth"), "9");
    EXPECT_EQ(information->GetAttribute("Rotation"), "-45");
    // The size is a child element of the group, while the plain values above are attributes of it.
    const wxXmlNode* size = information->GetChildren();
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->GetName(), "Size");

    gxRegisterDrawObjectKinds("/nowhere");
    gxPool pool(10);
    gxDrawObject::LoadDrawObjects(&section, &pool, nullptr);
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    auto* loaded = dynamic_cast<gxDrawObjectText*>(pool.GetPool()->at(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->NameProperty().GetValue(), "Stage left");
    EXPECT_EQ(loaded->ColorProperty().GetValue(), wxColour(10, 20, 30));
    EXPECT_EQ(loaded->FontSizeProperty().GetValue(), 31u);
    EXPECT_EQ(loaded->FontWeightProperty().GetValue(), 9u);
    EXPECT_EQ(loaded->RotationProperty().GetValue(), -45);
    EXPECT_EQ(loaded->GetPosition(), wxRealPoint(40, 60));
    // 120 and 24 were set before saving, yet the extent is 0 by 0 and the width is back at 6.
    EXPECT_EQ(loaded->GetMeasuredExtent(), wxRealPoint(0, 0));
    EXPECT_DOUBLE_EQ(loaded->GetWidth(), 6);
    pool.RemoveAll(false, true, false);
}

TEST(DrawObjectText, AQuarterTurnStaysBelowThreeHundredAndSixtyDegrees)
{
    struct Case
    {
        int from;
        int to;
    };
    // The result is the angle plus 90, brought into 0 to 359: 300 gives 390 and so 30, 725 gives
    // 815 and so 95. INT_MAX leaves 127 when divided by 360, hence 217; adding 90 to it before
    // reducing it would overflow an int.
    const Case cases[] = {{300, 30}, {-10, 80}, {270, 0}, {0, 90}, {725, 95}, {INT_MAX, 217}};
    gxDrawObjectText text;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        text.RotationProperty().SetValue(c.from);
        text.Rotate90Degrees();
        EXPECT_EQ(text.RotationProperty().GetValue(), c.to);
    }
}

// Before its first drawing a text has no width: it is hit only within half its font size,
// halved as a whole number, of its position.
TEST(DrawObjectText, AnUnmeasuredTextIsHitOnlyNearItsPosition)
{
    struct Case
    {
        unsigned int fontSize;
        wxRealPoint p;
        bool hit;
    };
    // Size 20 reaches 10 along each axis, edge included: (110, 60) is a hit although it is about
    // 14 away in a straight line. Size 21 also reaches 10 and not 10.5, so 110.5 misses. Size 1
    // reaches 0, which leaves the exact position.
    const Case cases[] = {
        {20, {100, 50}, true},    {20, {110, 60}, true},    {20, {90, 40}, true},
        {20, {110.5, 50}, false}, {20, {100, 39}, false},   {21, {110, 50}, true},
        {21, {110.5, 50}, false}, {21, {100, 60.5}, false}, {1, {100, 50}, true},
        {1, {100.5, 50}, false},
    };
    gxDrawObjectText text;
    text.SetPosition(100, 50, false);
    // Being selected must not change the outcome, so all cases run for both states, and a hit on
    // the selected text must not count as grabbing a handle.
    for (const bool selected : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << (selected ? "selected " : "") << c.fontSize << ": "
                                              << c.p.x << ", " << c.p.y);
            text.Select(selected, false);
            text.FontSizeProperty().SetValue(c.fontSize);
            EXPECT_EQ(text.PointCheck(c.p), c.hit);
            EXPECT_FALSE(text.IsHandleGrabbed());
        }
}
} // namespace
