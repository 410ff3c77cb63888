/*
 * Exercises a canvas position property, which keeps two or three float coordinates in one property
 * and exposes them as the sub-values x, y and z. Many tests build a property without an owner, set
 * coordinates by index and compare the text form, the values and the changed mark. SetValue and
 * AddXYOffset set that mark on a real change, while variants, undo, loading and coordinate text
 * leave it clear. The XML tests also go through owning objects, where a position becomes a child
 * element of its category. PlanObject supplies the flat position, TrackerData two
 * three-dimensional ones sharing a category.
 */
#include "PlanObject.h"
#include "TestSupport.h"

#include "Canvas/CanvasPositionProperty.h"
#include "Object/Tlv.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>
#include <wx/xml/xml.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// An object with a category "Data" holding two 3-D positions, as tracker data has them.
class TrackerData : public gxCanvasObjectWithProperties
{
public:
    // The category is added before the positions so that they fall under it: the label "Speed"
    // yields the name "DataSpeed", and both positions are stored inside the Data element.
    TrackerData()
    {
        SetObjectName("Tracker");
        AddProperty(&data);
        position.Init(this, "Position", true, gxPROP_READONLY | gxPROP_COLUMN);
        AddProperty(&position);
        speed.Init(this, "Speed", true, gxPROP_READONLY | gxPROP_COLUMN);
        AddProperty(&speed);
    }

    gxCategoryProperty data{this, "Data"};
    // Default-built, so it has no coordinates until the constructor calls Init with true for three
    // dimensions.
    gxCanvasPositionProperty position;
    gxCanvasPositionProperty speed;
};

// Needs a three-dimensional property, because index 2 on a flat one is reported as out of range.
// It goes through SetValue, so it also sets the changed mark when a coordinate differs.
void SetXYZ(gxCanvasPositionProperty& p, float x, float y, float z)
{
    p.SetValue(x, 0);
    p.SetValue(y, 1);
    p.SetValue(z, 2);
}

TEST(gxCanvasPositionProperty, IsCreatedByClassNameWithoutCoordinates)
{
    // wxWidgets finds the class by its name at run time and returns null for an unregistered one,
    // hence the assertion before the pointer is used.
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("gxCanvasPositionProperty"));
    ASSERT_TRUE(object);
    EXPECT_STREQ(object->GetClassInfo()->GetBaseClassName1(), L"gxObject");
    auto* position = dynamic_cast<gxCanvasPositionProperty*>(object.get());
    ASSERT_TRUE(position);
    EXPECT_TRUE(position->IsMultiValue());
    // Before Init there are no sub-labels, so the property has no children and its text is empty
    // rather than "x=0.00, y=0.00".
    EXPECT_EQ(position->GetChildrenCount(), 0u);
    EXPECT_EQ(position->GetValueString(nullptr), "");
}

TEST(gxCanvasPositionProperty, InitGivesTwoOrThreeZeroCoordinates)
{
    PlanObject object;
    gxCanvasPositionProperty& flat = object.Position();
    // The name joins the category and the label, while the element name is the label alone, since
    // in XML the category is already the parent element.
    EXPECT_EQ(flat.GetName(), "Plan_viewPosition");
    EXPECT_EQ(flat.GetLabel(), "Position");
    EXPECT_EQ(flat.GetElementName(), "Position");
    EXPECT_EQ(flat.GetOwner(), &object);
    EXPECT_FALSE(flat.IsThreeD());
    EXPECT_EQ(flat.GetLabels().size(), 2u);
    EXPECT_EQ(flat.GetLabels()[1], "y");
    // A name with a coordinate suffix leads to the position itself, not to a separate child
    // object. The suffix must be one of the sub-labels, so ".z" finds nothing on a flat position.
    EXPECT_EQ(object.FindPropertyByName("Plan_viewPosition.y"), &flat);
    EXPECT_EQ(object.FindPropertyByName("Plan_viewPosition.z"), nullptr);

    TrackerData tracker;
    EXPECT_TRUE(tracker.speed.IsThreeD());
    EXPECT_EQ(tracker.speed.GetName(), "DataSpeed");
    EXPECT_EQ(tracker.speed.GetFlags(), gxPROP_READONLY | gxPROP_COLUMN);
    EXPECT_EQ(tracker.speed.GetLabels()[2], "z");
    EXPECT_EQ(tracker.speed.GetValueString(nullptr), "x=0.00, y=0.00, z=0.00");

    SetXYZ(tracker.speed, 1, 2, 3);
    // A second Init replaces the dimension and the flags and drops the old coordinates: 1, 2, 3
    // becomes 0, 0 instead of keeping x and y.
    tracker.speed.Init(&tracker, "Speed", false, 0);
    EXPECT_EQ(tracker.speed.GetValueString(nullptr), "x=0.00, y=0.00") << "Init starts again";
}

TEST(gxCanvasPositionProperty, SetValueMarksRealChangesAndIndexesAreChecked)
{
    gxCanvasPositionProperty p(nullptr, "Position", false, 0);
    p.SetChanged(false);
    // The coordinate is already 0, so writing 0 again is no change.
    p.SetValue(0.0f, 1);
    EXPECT_FALSE(p.IsChanged());
    // NaN compares unequal to itself, so a plain comparison of old and new value reports a change
    // even when NaN replaces NaN below.
    p.SetValue(std::nanf(""), 1);
    EXPECT_TRUE(p.IsChanged());
    p.SetChanged(false);
    p.SetValue(std::nanf(""), 1);
    EXPECT_TRUE(p.IsChanged()) << "a NaN always counts as different";

    p.SetValue(1.5f, 0);
    p.SetValue(-2, 1);
    p.SetChanged(false);
    // The same offset goes to both coordinates: 1.5 + 50 = 51.5 and -2 + 50 = 48.
    p.AddXYOffset(50);
    EXPECT_EQ(p.GetValue(0), 51.5f);
    EXPECT_EQ(p.GetValue(1), 48.0f);
    EXPECT_TRUE(p.IsChanged());

    // A flat position has the indexes 0 and 1. The macro passes when the statement raises exactly
    // one non-fatal failure containing this text, so the rejected index does not fail the test
    // itself.
    EXPECT_NONFATAL_FAILURE(p.SetValue(1, 2), "sub-value index beyond the sub-labels");
}

TEST(gxCanvasPositionProperty, TextFormHidesOnlyTheMinusOfZero)
{
    struct Case
    {
        float x, y;
        const char* text;
    };
    // Coordinates are rounded to two decimals and the sign is dropped just where the result is
    // zero: -0.004 shows as 0.00, but -0.006 rounds to -0.01 and keeps its minus.
    const Case cases[] = {
        {12.5f, -0.001f, "x=12.50, y=0.00"},
        {-0.004f, -3, "x=0.00, y=-3.00"},
        {-0.006f, 1000.126f, "x=-0.01, y=1000.13"},
        {0, 0, "x=0.00, y=0.00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        gxCanvasPositionProperty p(nullptr, "Position", false, 0);
        p.SetValue(c.x, 0);
        p.SetValue(c.y, 1);
        EXPECT_EQ(p.GetValueString(nullptr), c.text);
        EXPECT_EQ(p.GetColumnString(), c.text);
        // The position as a whole has no variant form, whatever its coordinates hold.
        EXPECT_TRUE(p.GetValueAsVariant().IsNull());
    }
}

TEST(gxCanvasPositionProperty, ComparesXThenYThenZ)
{
    struct Case
    {
        std::vector<float> a, b;
        int order;
    };
    // The first differing coordinate decides: {2, 0} is greater than {1, 9} because x settles it
    // before y is looked at.
    const Case cases[] = {
        {{1, 5}, {1, 7}, -1},       {{2, 0}, {1, 9}, 1},       {{1, 7}, {1, 7}, 0},
        {{1, 7, 1}, {1, 7, 2}, -1}, {{1, 7, 3}, {1, 7, 2}, 1}, {{-1, 7, 3}, {1, 7, 3}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.a) + " against " + testing::PrintToString(c.b));
        // The length of a picks the dimension for both sides, so a and b of a case must be equally
        // long.
        const bool threeD = c.a.size() == 3;
        gxCanvasPositionProperty a(nullptr, "Position", threeD, 0);
        gxCanvasPositionProperty b(nullptr, "Position", threeD, 0);
        for (unsigned int i = 0; i < c.a.size(); ++i)
        {
            a.SetValue(c.a[i], i);
            b.SetValue(c.b[i], i);
        }
        EXPECT_EQ(a.CompareWith(&b), c.order);
    }

    // A 2-D position does not look at the z of a 3-D one.
    gxCanvasPositionProperty flat(nullptr, "Position", false, 0);
    gxCanvasPositionProperty deep(nullptr, "Position", true, 0);
    deep.SetValue(4, 2);
    EXPECT_EQ(flat.CompareWith(&deep), 0);
    // With the longer position on the left z is skipped too, so a mixed pair gives the same result
    // in both orders.
    EXPECT_EQ(deep.CompareWith(&flat), 0);
}

TEST(gxCanvasPositionProperty, VariantsSetACoordinateWithoutAChangedMark)
{
    struct Case
    {
        wxVariant value;
        float x;
    };
    // A string gives its leading number, so "7.25abc" is 7.25 and "abc" is 0. A null variant is
    // ignored and leaves the earlier 9.
    const Case cases[] = {
        {wxVariant("12.5"), 12.5f}, {wxVariant("7.25abc"), 7.25f},
        {wxVariant("abc"), 0},      {wxVariant(-3.5), -3.5f},
        {wxVariant(), 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value.MakeString());
        gxCanvasPositionProperty p(nullptr, "Position", false, 0);
        // Starting from 9 tells an ignored variant (still 9) from unreadable text (0).
        p.SetValue(9, 0);
        p.SetChanged(false);
        p.SetValueFromVariant(c.value, 0);
        EXPECT_EQ(p.GetValue(0), c.x);
        EXPECT_FALSE(p.IsChanged());
    }
}

TEST(gxCanvasPositionProperty, UndoSnapshotHoldsEveryCoordinate)
{
    gxCanvasPositionProperty p(nullptr, "Position", true, 0);
    SetXYZ(p, 1, 2, 3);
    // The snapshot is an opaque copy that the caller holds. Undoing does not use it up, so it has
    // to be handed to DeleteUndoProperty at the end, which knows its real type.
    void* snapshot = p.GetPropertyUndoStruct();
    ASSERT_TRUE(snapshot);
    SetXYZ(p, 7, 8, 9);
    // Clears the mark left by SetXYZ, so that the check after the undo shows what UndoProperty
    // does.
    p.SetChanged(false);
    p.UndoProperty(snapshot);
    EXPECT_EQ(p.GetValueString(nullptr), "x=1.00, y=2.00, z=3.00");
    EXPECT_FALSE(p.IsChanged());
    // A null snapshot is accepted and changes nothing: z stays at the restored 3.
    p.UndoProperty(nullptr);
    EXPECT_EQ(p.GetValue(2), 3.0f);
    p.DeleteUndoProperty(snapshot);
}

TEST(gxCanvasPositionProperty, TlvAndCopyingLeaveThePositionAlone)
{
    PlanObject source(10, 20);
    PlanObject target(1, 2);
    // CopyFrom does not carry the position over, so the target stays at (1, 2) and does not land
    // on the source's (10, 20).
    target.CopyFrom(&source);
    EXPECT_EQ(target.GetPosition(), wxRealPoint(1, 2));

    std::vector<uint8_t> buffer(64, 0);
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
    source.Position().AddToTLV(&list);
    // Nothing was written, so the write position is still 0, and the comparison below reports
    // equality although the list holds no position.
    EXPECT_EQ(list.GetPosition(), 0u);
    EXPECT_TRUE(source.Position().ValueIsEqualToTlvValue(&list));
}

TEST(gxCanvasPositionProperty, XmlIsAChildElementOfTheCategoryInsertedFirst)
{
    gxCanvasPositionProperty p(nullptr, "Position", false, 0);
    p.SetValue(12.5f, 0);
    p.SetValue(-0.001f, 1);
    wxXmlNode category(wxXML_ELEMENT_NODE, "Plan_view");
    category.AddAttribute("Color", "(255,0,0)");
    // The parent node owns its children and deletes them in its destructor, which is why they are
    // made with new and not freed here.
    category.AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "Existing"));
    p.SaveToXml(&category);

    wxXmlNode* own = category.GetChildren();
    EXPECT_EQ(own->GetName(), "Position");
    EXPECT_EQ(own->GetNext()->GetName(), "Existing");
    EXPECT_EQ(own->GetAttribute("x"), "12.50");
    EXPECT_EQ(own->GetAttribute("y"), "-0.00") << "the file keeps the sign";
    EXPECT_FALSE(own->HasAttribute("z"));

    PlanObject object(-3, 4.126f);
    wxXmlNode root(wxXML_ELEMENT_NODE, "Show");
    object.SaveToXml(&root);
    // Goes from the root to the object's element, to its first category, and on to the next one.
    wxXmlNode* planView = root.GetChildren()->GetChildren()->GetNext();
    ASSERT_TRUE(planView);
    EXPECT_EQ(planView->GetName(), "Plan_view");
    EXPECT_EQ(planView->GetAttribute("Color"), "(255,0,0)");
    ASSERT_TRUE(planView->GetChildren());
    EXPECT_EQ(planView->GetChildren()->GetAttribute("x"), "-3.00");
    EXPECT_EQ(planView->GetChildren()->GetAttribute("y"), "4.13");

    PlanObject loaded;
    loaded.LoadFromXml(root.GetChildren());
    // The file holds two decimals, so 4.126 comes back as 4.13. The expected value is written as a
    // float because the coordinate is one, and a double 4.13 would differ slightly.
    EXPECT_EQ(loaded.GetPosition(), wxRealPoint(-3, 4.13f));
    EXPECT_FALSE(loaded.Position().IsChanged()) << "loading sets no changed mark";
}

TEST(gxCanvasPositionProperty, XmlReadsTheChildNamedByTheLabelElseTheFirstChild)
{
    struct Case
    {
        const char* element;
        const char* x; // null: no attribute
        const char* y;
        bool found;
        float readX, readY;
    };
    // The property holds 7 and 8 before reading, so those numbers in a result mean that the
    // coordinate was left alone.
    const Case cases[] = {
        {"Position", "12.50", "-3.00", true, 12.5f, -3},
        {"Position", "4", nullptr, true, 4, 8},      // a missing y changes x only
        {"Position", "6.5cm", "abc", true, 6.5f, 0}, // leading number, or 0
        {"Pos", "1", "2", true, 1, 2},               // not named: the first child
        {nullptr, nullptr, nullptr, false, 7, 8},    // no child element
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element ? c.element : "none");
        gxCanvasPositionProperty p(nullptr, "Position", false, 0);
        p.SetValue(7, 0);
        p.SetValue(8, 1);
        p.SetChanged(false);
        wxXmlNode category(wxXML_ELEMENT_NODE, "Plan_view");
        // A decoy on the category itself: 99 must not show up, because the coordinates are read
        // from a child element.
        category.AddAttribute("x", "99");
        if (c.element)
        {
            auto* own = new wxXmlNode(wxXML_ELEMENT_NODE, c.element);
            if (c.x)
                own->AddAttribute("x", c.x);
            if (c.y)
                own->AddAttribute("y", c.y);
            category.AddChild(own);
        }
        EXPECT_EQ(p.HandleXmlNode(&category), c.found);
        EXPECT_EQ(p.GetValue(0), c.readX);
        EXPECT_EQ(p.GetValue(1), c.readY);
        EXPECT_FALSE(p.IsChanged());
    }
}

TEST(gxCanvasPositionProperty, SeveralPositionsInOneCategoryReadTheirOwnElements)
{
    TrackerData saved;
    SetXYZ(saved.position, 1, 2, 3);
    SetXYZ(saved.speed, -4, 5.5f, 0.25f);
    wxXmlNode root(wxXML_ELEMENT_NODE, "Show");
    saved.SaveToXml(&root);
    // Data is the first category of the tracker, so no step to a sibling is needed here.
    wxXmlNode* data = root.GetChildren()->GetChildren();
    ASSERT_TRUE(data);
    // Speed is saved after Position and goes in front of it, which reverses the order in the file.
    // Reading therefore has to go by element name, as taking the first child would give both
    // properties the speed.
    EXPECT_EQ(data->GetChildren()->GetName(), "Speed") << "each inserts itself first";
    EXPECT_EQ(data->GetChildren()->GetAttribute("z"), "0.25");

    TrackerData loaded;
    loaded.LoadFromXml(root.GetChildren());
    EXPECT_EQ(loaded.position.GetValueString(nullptr), "x=1.00, y=2.00, z=3.00");
    EXPECT_EQ(loaded.speed.GetValueString(nullptr), "x=-4.00, y=5.50, z=0.25");
}

TEST(gxCanvasPositionProperty, TextOfOneCoordinate)
{
    PlanObject previous(100, 200);
    previous.SetSize(30.7f, 60.2f, false);
    struct Case
    {
        int index;
        const char* text;
        bool withReference;
        float result; // from 5
    };
    // Without a reference the part before the slash must be a plain number, or the coordinate
    // stays 5. With one, the number after the slash is an offset from the reference's coordinate:
    // "9/3" gives 100 + 3 = 103. Other non-empty text without a slash, even "7", places the object
    // beside the reference by its size without the fraction: 100 + 30 = 130 for x, 200 + 60 = 260
    // for y.
    const Case cases[] = {
        {0, "12.5", false, 12.5f}, {0, "12.5/3", false, 12.5f},
        {0, "/3", false, 5},       {0, "abc", false, 5},
        {0, "", false, 5},         {0, "1e2", false, 5},
        {0, "12abc", false, 5},    {0, "-7", false, -7},
        {0, "9/3", true, 103},     {1, "/-50", true, 150},
        {0, "x/y", true, 5},       {0, "anything", true, 130},
        {1, "7", true, 260},       {0, "", true, 5},
        {0, "1/2/3", true, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.index << " '" << c.text << "'"
                                        << (c.withReference ? " with reference" : ""));
        PlanObject object(5, 5);
        object.Position().SetItemFromString(c.index, c.text,
                                            c.withReference ? &previous.Position() : nullptr);
        EXPECT_EQ(object.Position().GetValue(static_cast<unsigned int>(c.index)), c.result);
        EXPECT_FALSE(object.Position().IsChanged());
    }

    // z follows the reference's z, objects having no depth.
    gxCanvasPositionProperty reference(nullptr, "Position", true, 0);
    gxCanvasPositionProperty p(nullptr, "Position", true, 0);
    reference.SetValue(4, 2);
    // Text without a slash takes over the reference's z of 4, and the 9 is ignored. With "9/1.5"
    // the offset counts: 4 + 1.5 = 5.5.
    p.SetItemFromString(2, "9", &reference);
    EXPECT_EQ(p.GetValue(2), 4.0f);
    p.SetItemFromString(2, "9/1.5", &reference);
    EXPECT_EQ(p.GetValue(2), 5.5f);
    gxCanvasPositionProperty flatReference(nullptr, "Position", false, 0);
    p.SetItemFromString(2, "9/1", &flatReference);
    EXPECT_EQ(p.GetValue(2), 5.5f) << "a reference without z leaves z";
}
} // namespace
