/*
 * Exercises the multi-value integer and float properties, alone and inside small objects that hold
 * them. A property keeps one value for each sub-label, and the tests follow those values through
 * relabelling, name lookup, copying, undo, variants, text, XML and TLV bytes. The objects defined
 * here register their member properties in a fixed order, with a category ahead of its rows,
 * because lookup names and saved records depend on it. The round-trip tests write from one object
 * and read into a second, so a value left over in the writer cannot pass for one that was read.
 * The change mark is cleared by hand before a test checks it.
 */
#include "MultiTestSupport.h"
#include "TestProperties.h"
#include "TestSupport.h"
#include "../Object/TlvBytes.h"

#include "Object/Tlv.h"
#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxMultiFloatProperty.h"
#include "PropertyGridBaseClasses/gxMultiIntProperty.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>
#include <wx/xml/xml.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
using multiTest::Labels;
using multiTest::SetValues;
using multiTest::Values;

// A port row outside any category, so that its name is its label, then a category "Generic"
// with a plain text row.
class PortObject : public gxObjectWithProperties
{
public:
    // The order of registration decides the lookup names. The text row follows the category and is
    // found as "GenericName", the category's label joined to its own, so moving the port below the
    // category would break the "PortA" lookups.
    PortObject()
    {
        AddProperty(&port);
        AddProperty(&generic);
        AddProperty(&name);
    }

    gxMultiIntProperty port{this, "PortA", Labels({"Universe", "Mode"}), 0};
    gxCategoryProperty generic{this, "Generic"};
    krTest::TextProperty name{this, "Name", 0, "Spot"};
};

TEST(gxMultiProperty, CompleteFormsAreCreatedByClassNameWithoutSubLabels)
{
    // Creation by name goes through the wxWidgets class registry and the default constructor, so
    // the property arrives without Init having been given any labels. The cast to gxMultiProperty
    // further down relies on the fatal IsKindOf check before it.
    for (const char* name : {"gxMultiIntProperty", "gxMultiFloatProperty"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(name));
        ASSERT_TRUE(object);
        ASSERT_TRUE(object->IsKindOf(wxCLASSINFO(gxMultiProperty)));
        EXPECT_STREQ(object->GetClassInfo()->GetBaseClassName1(), L"gxMultiProperty");
        auto* property = static_cast<gxMultiProperty*>(object.get());
        EXPECT_TRUE(property->IsMultiValue());
        EXPECT_EQ(property->GetChildrenCount(), 0u);
        EXPECT_EQ(property->GetValueString(nullptr), "");
    }
    EXPECT_STREQ(wxCLASSINFO(gxMultiProperty)->GetBaseClassName1(), L"gxProperty");
}

TEST(gxMultiProperty, InitNamesThePropertyAfterItsLabelAndZeroesEveryValue)
{
    gxMultiIntProperty ints(nullptr, "Offsets", Labels({"X", "Y", "Z"}), gxPROP_COLUMN);
    EXPECT_EQ(ints.GetName(), "Offsets");
    EXPECT_EQ(ints.GetTitle(), "Offsets");
    EXPECT_EQ(ints.GetFlags(), gxPROP_COLUMN);
    EXPECT_EQ(Values(ints), (std::vector<int>{0, 0, 0}));

    // Non-zero values come first so that the second Init has something to wipe. It starts over
    // with zeroes even for the positions that survive, unlike UpdateLabels, which would have kept
    // 1 and 2.
    SetValues(ints, {1, 2, 3});
    ints.Init(nullptr, "Pair", Labels({"A", "B"}), 0);
    EXPECT_EQ(ints.GetLabels(), Labels({"A", "B"})) << "the old sub-labels are cleared";
    EXPECT_EQ(Values(ints), (std::vector<int>{0, 0}));

    gxMultiFloatProperty floats;
    floats.Init(nullptr, "Scale", Labels({"W", "H"}), 0);
    EXPECT_EQ(floats.GetName(), "Scale");
    EXPECT_EQ(Values(floats), (std::vector<float>{0, 0}));
}

TEST(gxMultiProperty, UpdateLabelsKeepsValuesByPosition)
{
    gxMultiIntProperty ints(nullptr, "Offsets", Labels({"X", "Y", "Z"}), 0);
    SetValues(ints, {1, 2, 3});
    ints.UpdateLabels(Labels({"A", "B"}));
    EXPECT_EQ(Values(ints), (std::vector<int>{1, 2}));
    // Growing the list again does not bring back the 3 that the shorter list dropped. Values go
    // 1,2,3 to 1,2 to 1,2,0,0: new positions start at zero.
    ints.UpdateLabels(Labels({"A", "B", "C", "D"}));
    EXPECT_EQ(Values(ints), (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(ints.GetLabels(), Labels({"A", "B", "C", "D"}));
}

TEST(gxMultiProperty, SetValueMarksOnlyRealChanges)
{
    gxMultiIntProperty ints(nullptr, "Offsets", Labels({"X", "Y"}), 0);
    gxMultiFloatProperty floats(nullptr, "Scale", Labels({"W", "H"}), 0);
    // The marks are cleared so that the checks below see only what SetValue does. Writing 0 over
    // the initial 0 must leave them clear, and writing -4 or 0.5 must set them.
    ints.SetChanged(false);
    floats.SetChanged(false);
    ints.SetValue(0, 1);
    floats.SetValue(0.0f, 1);
    EXPECT_FALSE(ints.IsChanged());
    EXPECT_FALSE(floats.IsChanged());
    ints.SetValue(-4, 1);
    floats.SetValue(0.5f, 1);
    EXPECT_TRUE(ints.IsChanged());
    EXPECT_TRUE(floats.IsChanged());
    EXPECT_EQ(ints.GetValue(1), -4);
    EXPECT_EQ(floats.GetValue(1), 0.5f);
}

TEST(gxMultiProperty, AnIndexBeyondTheSubLabelsIsACallerError)
{
    gxMultiIntProperty ints(nullptr, "Offsets", Labels({"X", "Y"}), 0);
    gxMultiFloatProperty floats(nullptr, "Scale", Labels({"W"}), 0);
    // The macro passes only if the call reports exactly one non-fatal gtest failure that contains
    // the text. With two sub-labels the valid indexes are 0 and 1, so index 2 is the first one
    // refused, and the write must leave both values alone.
    EXPECT_NONFATAL_FAILURE(ints.SetValue(5, 2), "sub-value index beyond the sub-labels");
    // The inner comparison must hold as well: if the refused read returned anything but 0, a
    // second failure would be reported and the outer macro would fail.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ints.GetValue(2), 0),
                            "sub-value index beyond the sub-labels");
    EXPECT_NONFATAL_FAILURE(floats.SetValue(1, 1), "sub-value index beyond the sub-labels");
    EXPECT_EQ(Values(ints), (std::vector<int>{0, 0}));

    // Setting a label past the end is treated more mildly than setting a value there: index 2 is
    // ignored without a reported failure, and the list keeps its two entries.
    ints.SetChildLabel("Left", 0);
    ints.SetChildLabel("Beyond", 2);
    EXPECT_EQ(ints.GetLabels(), Labels({"Left", "Y"}));
}

TEST(gxMultiProperty, LabelListsCanBeReplacedAndChangedInPlace)
{
    gxMultiIntProperty ints(nullptr, "Offsets", Labels({"X", "Y"}), 0);
    wxArrayString copy = ints.GetLabels();
    copy.Add("Z");
    EXPECT_EQ(ints.GetChildrenCount(), 2u) << "GetLabels hands out a copy";
    // GetLabelPt gives access to the property's own list, so an entry added through it is a real
    // new sub-label, whereas the copy above can be changed without any effect on the property.
    ints.GetLabelPt()->Add("Z");
    EXPECT_EQ(ints.GetLabels(), Labels({"X", "Y", "Z"}));
    ints.SetLabels(Labels({"Only"}));
    EXPECT_EQ(ints.GetLabels(), Labels({"Only"}));
    EXPECT_EQ(ints.GetValueString(nullptr), "Only=0,");
}

TEST(gxMultiProperty, AnswersToItsNameAndItsSubLabelAddresses)
{
    PortObject object;
    struct Case
    {
        const char* name;
        gxProperty* found;
    };
    // A dotted address needs the full name, the dot and an existing sub-label in the same case. A
    // sub-label alone finds nothing, and neither does an empty part after the dot. A plain text
    // row has no sub-addresses.
    const Case cases[] = {
        {"PortA", &object.port},
        {"PortA.Universe", &object.port},
        {"PortA.Mode", &object.port},
        {"PortA.Other", nullptr},
        {"PortA.mode", nullptr},
        {"PortA.", nullptr},
        {"Universe", nullptr},
        {"GenericName", &object.name},
        {"GenericName.Universe", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(object.FindPropertyByName(c.name), c.found);
    }
    // HasLabel covers only the dotted forms. The plain name is matched by the lookup itself, which
    // is why "PortA" is found above although HasLabel denies it.
    EXPECT_TRUE(object.port.HasLabel("PortA.Mode"));
    EXPECT_FALSE(object.port.HasLabel("PortA"));
}

// A multi-value property that stands for rows of its own, as a switch's slave unit shows its
// ports: it also answers to the rows' plain names "Row 1" and "Row 2".
class RowsProperty : public gxMultiIntProperty
{
public:
    using gxMultiIntProperty::gxMultiIntProperty;

    // The base call must stay in the condition. Without it the property would lose its dotted
    // addresses, and "Rows.Mode" would no longer be found.
    bool HasLabel(const wxString& text) override
    {
        return text == "Row 1" || text == "Row 2" || gxMultiIntProperty::HasLabel(text);
    }
};

class RowsObject : public gxObjectWithProperties
{
public:
    // The property that shows "Row 2" is registered before the one named "Row 2". A search that
    // simply took the first match would return the wrong one, so this order is what gives the test
    // below its force.
    RowsObject()
    {
        AddProperty(&rows);
        AddProperty(&named);
    }

    RowsProperty rows{this, "Rows", Labels({"Mode"}), 0};
    krTest::TextProperty named{this, "Row 2"};
};

// A name looks up the property of that name (or a sub-row of a multi-value one); the rows a
// property shows under plain names are found only by what shows them, and a property that
// has the name itself comes first.
TEST(gxMultiProperty, RowsShownUnderPlainNamesAreNotTheirPropertysNames)
{
    RowsObject object;
    struct Case
    {
        const char* name;
        gxProperty* byName;
        gxProperty* showing;
    };
    // "Row 1" has no property of that name, so only the lookup for what shows it succeeds. "Row 2"
    // exists both ways and gives the named property in both lookups. "Row 1.Mode" fails because
    // sub-addresses are built on the property's own name, not on the rows it shows.
    const Case cases[] = {
        {"Rows", &object.rows, &object.rows}, {"Rows.Mode", &object.rows, &object.rows},
        {"Row 1", nullptr, &object.rows},     {"Row 2", &object.named, &object.named},
        {"Row 3", nullptr, nullptr},          {"Row 1.Mode", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(object.FindPropertyByName(c.name), c.byName);
        EXPECT_EQ(object.FindPropertyShowing(c.name), c.showing);
    }
}

TEST(gxMultiProperty, CopyingObjectsCopiesSubValuesNotTheirText)
{
    PortObject source;
    PortObject target;
    SetValues(source.port, {7, -3});
    source.port.SetFlags(gxPROP_READONLY);
    source.name.SetValue("Wash");
    // The mark is cleared on the target so that the check after the copy proves that CopyFrom
    // itself marks a property whose values changed.
    target.port.SetChanged(false);

    target.CopyFrom(&source);
    EXPECT_EQ(Values(target.port), (std::vector<int>{7, -3}));
    EXPECT_TRUE(target.port.IsChanged());
    EXPECT_EQ(target.port.GetFlags(), gxPROP_READONLY);
    EXPECT_EQ(target.name.GetValue(), "Wash");

    // The value text "Universe=7,Mode=-3," would not read back through SetValueFromVariant.
    gxMultiFloatProperty floats(nullptr, "Scale", Labels({"W"}), 0);
    target.port.CopyPropertyFrom(&floats);
    EXPECT_EQ(Values(target.port), (std::vector<int>{7, -3})) << "another kind copies nothing";
}

TEST(gxMultiProperty, AcnAddressHooksAnswerFromTheAddressAndOptionLists)
{
    gxMultiIntProperty port(nullptr, "Port", Labels({"A", "B"}), 0);
    EXPECT_FALSE(port.HasMultiplesACNAddresses());
    EXPECT_EQ(port.GetAcnPropertySizeForAddress(0), port.GetAcnPropertySize());
    EXPECT_EQ(port.GetAcnPropertySizeForAddress(12), 0);

    // One address, whatever its option, does not yet count as several.
    port.AddACNOption(12, 0);
    EXPECT_FALSE(port.HasMultiplesACNAddresses());
    wxArrayInt addresses;
    wxArrayInt options;
    for (int a : {12, 14, 0})
        addresses.Add(a);
    for (int o : {1, 0, 0})
        options.Add(o);
    // The arrays replace the pair added above instead of extending it. If that pair were still in
    // front, option 0 would first stand at position 0 and address 12 would answer 0 instead of the
    // 1 expected below.
    port.SetACNOptionArrays(addresses, options);
    port.AddACNOption(20, 5);

    EXPECT_TRUE(port.HasMultiplesACNAddresses());
    EXPECT_TRUE(port.HasAcnPropertyAddress(14));
    EXPECT_FALSE(port.HasAcnPropertyAddress(13));
    EXPECT_EQ(port.GetIndexForACNAddress(14), 0);
    struct Case
    {
        int address;
        int size;
    };
    // 12 is at position 0, which the options hold first at position 1; 14 at position 1, held
    // at position 0; 20 at position 3, which no option equals; 0 is the property's own size.
    const Case cases[] = {{12, 1}, {14, 0}, {20, -1}, {99, 0}, {0, port.GetAcnPropertySize()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(port.GetAcnPropertySizeForAddress(c.address), c.size);
    }
}

TEST(gxMultiProperty, ValueTextsListEverySubValueWithATrailingComma)
{
    gxMultiIntProperty ints(nullptr, "XYZ", Labels({"X", "Y", "Z"}), 0);
    // The same text is expected from all four getters, since the column, extended and variant
    // forms show the sub-values exactly as the plain value text does.
    SetValues(ints, {10, 7, 30});
    EXPECT_EQ(ints.GetValueString(nullptr), "X=10,Y=7,Z=30,");
    EXPECT_EQ(ints.GetColumnString(), "X=10,Y=7,Z=30,");
    EXPECT_EQ(ints.GetExtendedValueString(nullptr), "X=10,Y=7,Z=30,");
    EXPECT_EQ(ints.GetValueAsVariant().GetString(), "X=10,Y=7,Z=30,");
    EXPECT_EQ(ints.CompareWith(&ints), 0);

    gxMultiFloatProperty floats(nullptr, "Scale", Labels({"W", "H"}), 0);
    floats.SetValue(1.5f, 0);
    floats.SetValue(-0.25f, 1);
    // Floats are written with six decimals whatever their value, so 1.5 becomes 1.500000. The XML
    // and TLV tests below expect the same form.
    EXPECT_EQ(floats.GetValueString(nullptr), "W=1.500000,H=-0.250000,");
    EXPECT_EQ(floats.GetValueAsVariant().GetString(), "W=1.500000,H=-0.250000,");
}

TEST(gxMultiProperty, VariantsReadByTheirLeadingNumber)
{
    gxMultiIntProperty ints(nullptr, "N", Labels({"A"}), 0);
    gxMultiFloatProperty floats(nullptr, "F", Labels({"A"}), 0);
    struct Case
    {
        wxVariant value;
        int asInt;
        float asFloat;
    };
    // The longest leading number counts and the rest is ignored. Integers go through a
    // floating-point reading and are then cut toward zero: " -7.9kg" gives -7 and "1e2x" gives
    // 100. Too large a number stops at the int maximum, and text without a leading number gives 0.
    const Case cases[] = {
        {wxVariant("42"), 42, 42.0f},   {wxVariant(" -7.9kg"), -7, -7.9f},
        {wxVariant("+3.25"), 3, 3.25f}, {wxVariant("1e2x"), 100, 100.0f},
        {wxVariant("abc"), 0, 0.0f},    {wxVariant(""), 0, 0.0f},
        {wxVariant("+-2"), 0, 0.0f},    {wxVariant(2.75), 2, 2.75f},
        {wxVariant(-9L), -9, -9.0f},    {wxVariant("9999999999"), 2147483647, 1e10f},
        {wxVariant(), 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value.MakeString());
        // Both values start at -1, which no case expects, so a result of 0 shows that the variant
        // was really written and not just skipped.
        ints.SetValue(-1, 0);
        floats.SetValue(-1, 0);
        ints.SetValueFromVariant(c.value, 0);
        floats.SetValueFromVariant(c.value, 0);
        EXPECT_EQ(ints.GetValue(0), c.asInt);
        EXPECT_FLOAT_EQ(floats.GetValue(0), c.asFloat);
    }
}

TEST(gxMultiProperty, UndoSnapshotRestoresEveryValueWithoutAChangedMark)
{
    gxMultiIntProperty ints(nullptr, "XYZ", Labels({"X", "Y", "Z"}), 0);
    SetValues(ints, {1, 2, 3});
    // The snapshot is an untyped pointer that the caller holds. It has to go back to the same kind
    // of property through DeleteUndoProperty, because only that property knows what type to free.
    // UndoProperty reads it without releasing it.
    void* intSnapshot = ints.GetPropertyUndoStruct();
    SetValues(ints, {4, 5, 6});
    // The second SetValues has marked the property, so the mark is cleared before the undo. Only
    // then does a clear mark afterwards show that restoring the values sets none.
    ints.SetChanged(false);
    ints.UndoProperty(intSnapshot);
    EXPECT_EQ(Values(ints), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(ints.IsChanged());
    ints.DeleteUndoProperty(intSnapshot);

    gxMultiFloatProperty floats(nullptr, "Scale", Labels({"W", "H"}), 0);
    floats.SetValue(0.5f, 1);
    void* floatSnapshot = floats.GetPropertyUndoStruct();
    floats.SetValue(8, 0);
    floats.SetChanged(false);
    floats.UndoProperty(floatSnapshot);
    EXPECT_EQ(Values(floats), (std::vector<float>{0, 0.5f}));
    EXPECT_FALSE(floats.IsChanged());
    floats.DeleteUndoProperty(floatSnapshot);
}

// A category element that already holds a child and an attribute.
std::unique_ptr<wxXmlNode> CategoryElement()
{
    // The category is owned by the returned pointer, and its child is owned by the category in
    // turn, as wxXmlNode deletes its children. Tests may keep raw pointers to children only while
    // the category lives.
    auto category = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "Ports");
    category->AddAttribute("Name", "Spot");
    category->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "Existing"));
    return category;
}

TEST(gxMultiProperty, XmlIsAChildElementNamedByTheTitleInsertedFirst)
{
    gxMultiIntProperty ints(nullptr, "Port A", Labels({"Universe", "Net (high)"}), 0);
    ints.SetValue(10, 0);
    ints.SetValue(-1, 1);
    auto category = CategoryElement();
    // The property adds an element of its own and leaves the category's attributes alone. The
    // title "Port A" becomes "Port_A" and the sub-label "Net (high)" becomes the attribute
    // "Net_high", as spaces turn into underscores and parentheses are dropped.
    ints.SaveToXml(category.get());

    wxXmlNode* own = category->GetChildren();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->GetName(), "Port_A");
    EXPECT_EQ(own->GetNext()->GetName(), "Existing");
    EXPECT_EQ(own->GetAttribute("Universe"), "10");
    EXPECT_EQ(own->GetAttribute("Net_high"), "-1");
    EXPECT_EQ(category->GetAttribute("Name"), "Spot");

    gxMultiFloatProperty floats(nullptr, "Scale", Labels({"W", "H"}), 0);
    floats.SetValue(1.5f, 0);
    floats.SetValue(-0.001f, 1);
    floats.SaveToXml(category.get());
    // The first child has to be fetched again, because the float element was put in front of
    // "Port_A" and the old pointer still refers to the latter.
    own = category->GetChildren();
    EXPECT_EQ(own->GetName(), "Scale");
    EXPECT_EQ(own->GetAttribute("W"), "1.500000");
    EXPECT_EQ(own->GetAttribute("H"), "-0.001000");
}

TEST(gxMultiProperty, TitlesBecomeValidElementNames)
{
    struct Case
    {
        const char* title;
        const char* element;
    };
    // Spaces become underscores, and parentheses, ampersands and angle brackets vanish. Other
    // characters that a name cannot hold are written as _xHHHH_ with their hexadecimal code: the
    // colon is 003A, and a leading digit 1 is 0031. If nothing remains, a single underscore stands
    // in, and letters such as ü are kept.
    const Case cases[] = {
        {"Position", "Position"},
        {"Port A (DMX)", "Port_A_DMX"},
        {"1st Port", "_x0031_st_Port"},
        {"A&B <c>", "AB_c"},
        {"Rate: 50%/s", "Rate_x003A__50_x0025__x002F_s"},
        {"", "_"},
        {"()", "_"},
        {"Ausgang ü", "Ausgang_ü"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        gxMultiIntProperty ints(nullptr, wxString::FromUTF8(c.title), Labels({"A"}), 0);
        wxXmlNode category(wxXML_ELEMENT_NODE, "Ports");
        ints.SaveToXml(&category);
        EXPECT_EQ(category.GetChildren()->GetName(), wxString::FromUTF8(c.element));
    }
}

TEST(gxMultiProperty, XmlIsReadFromTheElementNamedByTheTitle)
{
    gxMultiIntProperty ints(nullptr, "Port", Labels({"Universe", "Mode"}), 0);
    // Mode starts at 4 so that the checks below can tell an attribute that is missing, which
    // leaves 4, from one that is present but empty, which writes 0.
    ints.SetValue(4, 1);
    wxXmlNode category(wxXML_ELEMENT_NODE, "Ports");
    EXPECT_FALSE(ints.HandleXmlNode(&category)) << "no child element";

    // The text node and the foreign element stand in front of the right one, so the search has to
    // pass over both. The foreign element even carries a Universe attribute, and its 99 must not
    // be taken.
    category.AddChild(new wxXmlNode(wxXML_TEXT_NODE, "", "text before"));
    auto* other = new wxXmlNode(wxXML_ELEMENT_NODE, "AnyName");
    other->AddAttribute("Universe", "99");
    category.AddChild(other);
    EXPECT_FALSE(ints.HandleXmlNode(&category)) << "only another property's element";
    EXPECT_EQ(Values(ints), (std::vector<int>{0, 4}));

    auto* own = new wxXmlNode(wxXML_ELEMENT_NODE, "Port");
    own->AddAttribute("Universe", "12");
    category.AddChild(own);
    EXPECT_TRUE(ints.HandleXmlNode(&category));
    EXPECT_EQ(Values(ints), (std::vector<int>{12, 4})) << "a missing attribute leaves its value";

    // The node already belongs to the category, so an attribute added through the raw pointer is
    // seen by the next read. The false result does not mean that nothing was written: Mode has
    // gone from 4 to 0.
    own->AddAttribute("Mode", "");
    EXPECT_FALSE(ints.HandleXmlNode(&category)) << "an empty attribute";
    EXPECT_EQ(Values(ints), (std::vector<int>{12, 0}));

    // This property bears the title of the element that the integer property passed over, and
    // therefore reads the 99 stored there.
    gxMultiFloatProperty floats(nullptr, "AnyName", Labels({"Universe"}), 0);
    EXPECT_TRUE(floats.HandleXmlNode(&category));
    EXPECT_EQ(floats.GetValue(0), 99.0f);
}

// Category "Ports" {Name, Port A} and category "Optics" {Scale}: the form in which an object
// writes its XML and TLV records.
class PortCategoryObject : public gxObjectWithProperties
{
public:
    // Each category is added just before its rows. The XML test relies on it: the name and the
    // port must land under "Ports".
    PortCategoryObject()
    {
        SetObjectName("Node");
        AddProperty(&ports);
        AddProperty(&name);
        AddProperty(&port);
        AddProperty(&optics);
        AddProperty(&scale);
    }

    gxCategoryProperty ports{this, "Ports"};
    krTest::TextProperty name{this, "Name", 0, "Spot"};
    gxMultiIntProperty port{this, "Port A", Labels({"Universe", "Mode"}), 0};
    gxCategoryProperty optics{this, "Optics"};
    gxMultiFloatProperty scale{this, "Scale", Labels({"W", "H"}), 0};
};

TEST(gxMultiProperty, ObjectsRoundTripThroughXml)
{
    PortCategoryObject saved;
    saved.port.SetValue(10, 0);
    saved.port.SetValue(-1, 1);
    saved.scale.SetValue(0.5f, 1);
    saved.name.SetValue("Wash");
    wxXmlNode root(wxXML_ELEMENT_NODE, "Show");
    saved.SaveToXml(&root);

    // The first step leads from the root to the object's own element, the second to its first
    // category.
    wxXmlNode* ports = root.GetChildren()->GetChildren();
    ASSERT_TRUE(ports);
    EXPECT_EQ(ports->GetName(), "Ports");
    EXPECT_EQ(ports->GetAttribute("Name"), "Wash");
    ASSERT_TRUE(ports->GetChildren());
    EXPECT_EQ(ports->GetChildren()->GetName(), "Port_A");

    // A fresh object starts with zeroes and the name "Spot", so every non-default value checked
    // below must have come from the XML.
    PortCategoryObject loaded;
    loaded.LoadFromXml(root.GetChildren());
    EXPECT_EQ(Values(loaded.port), (std::vector<int>{10, -1}));
    EXPECT_EQ(Values(loaded.scale), (std::vector<float>{0, 0.5f}));
    EXPECT_EQ(loaded.name.GetValue(), "Wash");
}

// Two multi-value properties of one category: each used to read the first element of the
// category, which the one saved last had put there, so both came back with its values.
TEST(gxMultiProperty, TwoInOneCategoryReadTheirOwnElements)
{
    // The three value properties share the same sub-labels on purpose. Reading a neighbour's
    // element would then succeed without complaint, and only the differing numbers 1 to 6.5 show
    // which element was used.
    class TwoPorts : public gxObjectWithProperties
    {
    public:
        TwoPorts()
        {
            SetObjectName("Node");
            AddProperty(&ports);
            AddProperty(&a);
            AddProperty(&b);
            AddProperty(&scale);
        }
        gxCategoryProperty ports{this, "Ports"};
        gxMultiIntProperty a{this, "Port A", Labels({"Universe", "Mode"}), 0};
        gxMultiIntProperty b{this, "Port B", Labels({"Universe", "Mode"}), 0};
        gxMultiFloatProperty scale{this, "Scale", Labels({"Universe", "Mode"}), 0};
    };
    TwoPorts saved;
    SetValues(saved.a, {1, 2});
    SetValues(saved.b, {3, 4});
    saved.scale.SetValue(5.5f, 0);
    saved.scale.SetValue(6.5f, 1);
    wxXmlNode root(wxXML_ELEMENT_NODE, "Show");
    saved.SaveToXml(&root);

    TwoPorts loaded;
    loaded.LoadFromXml(root.GetChildren());
    EXPECT_EQ(Values(loaded.a), (std::vector<int>{1, 2}));
    EXPECT_EQ(Values(loaded.b), (std::vector<int>{3, 4}));
    EXPECT_EQ(Values(loaded.scale), (std::vector<float>{5.5f, 6.5f}));
}

// The bytes of one property's TLV item at the start of a list.
std::string ItemHex(gxProperty& property)
{
    // The buffer is zeroed and far larger than any item written here. Only the bytes up to the
    // list's position are turned into text, so the unused rest never shows.
    std::vector<uint8_t> buffer(600, 0);
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
    property.AddToTLV(&list);
    return krTest::Hex(buffer.data(), list.GetPosition());
}

// A reader standing on the first item of the bytes.
class ItemReader
{
public:
    // The bytes must be declared before the list, since members are built in that order and the
    // list is set up on the vector's data. The pointer from get() is good only as long as the
    // reader lives.
    explicit ItemReader(const std::string& hex)
        : m_bytes(krTest::Bytes(hex)), m_list(m_bytes.data(), uint32_t(m_bytes.size()))
    {
        m_list.Next();
    }
    Tlv* get() { return &m_list; }

private:
    std::vector<uint8_t> m_bytes;
    Tlv m_list;
};

TEST(gxMultiProperty, IntegerTlvIsANestedItemWithInnerTagsOneToN)
{
    gxMultiIntProperty port(nullptr, "Port", Labels({"Universe", "Mode"}), 0);
    port.SetTlvTag(3);
    port.SetValue(10, 0);
    port.SetValue(-1, 1);
    // The first byte holds the length 4 and the tag 3. Each inner header holds a length and a step
    // in the tag, so 11 0A is tag 1 with value 10, and 11 FF is tag 2 with value -1.
    EXPECT_EQ(ItemHex(port), "43 11 0A 11 FF");

    gxMultiIntProperty wide(nullptr, "Port", Labels({"A", "B"}), 0);
    wide.SetTlvTag(3);
    wide.SetValue(300, 0);
    wide.SetValue(-70000, 1);
    // Integers take as few bytes as they need, highest byte first. 300 is 01 2C in two bytes and
    // -70000 is FE EE 90 in three, so with two inner headers the content is 7 bytes long.
    EXPECT_EQ(ItemHex(wide), "73 21 01 2C 31 FE EE 90");

    gxMultiIntProperty read(nullptr, "Port", Labels({"Universe", "Mode"}), 0);
    read.SetChanged(false);
    ItemReader item(ItemHex(port));
    read.HandleTLV(item.get());
    EXPECT_EQ(Values(read), (std::vector<int>{10, -1}));
    EXPECT_TRUE(read.IsChanged());
}

TEST(gxMultiProperty, InnerItemsAreWalkedByTheCodecRules)
{
    struct Case
    {
        const char* item;
        std::vector<int> read; // from the values (1, 2)
        bool equalToRead;
    };
    // Inner tags are steps added to a base. In the first case 11 and 11 reach tags 1 and 2; in the
    // fifth, 11 and 13 reach 1 + 3 = 4. That unknown tag leaves the values alone when read but
    // makes the comparison fail.
    const Case cases[] = {
        {"43 11 05 11 06", {5, 6}, true},
        {"53 12 05 10 11 07", {7, 5}, true},  // 0x10 resets the tag base
        {"53 11 05 00 11 07", {5, 2}, true},  // any other header with tag 0 ends the walk
        {"43 11 05 22 06", {5, 2}, true},     // an item running past the end ends it
        {"43 11 05 13 09", {5, 2}, false},    // tag 4 lies beyond the two sub-values
        {"53 21 00 05 11 FF", {5, -1}, true}, // two-byte integers
        {"03", {1, 2}, true},                 // an empty item
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item);
        gxMultiIntProperty port(nullptr, "Port", Labels({"A", "B"}), 0);
        SetValues(port, {1, 2});
        ItemReader item(c.item);
        port.HandleTLV(item.get());
        EXPECT_EQ(Values(port), c.read);
        // The same reader serves both calls, so handling an item must leave the outer list
        // standing on it.
        EXPECT_EQ(port.ValueIsEqualToTlvValue(item.get()), c.equalToRead);
    }

    gxMultiIntProperty port(nullptr, "Port", Labels({"A", "B"}), 0);
    SetValues(port, {5, 7});
    ItemReader differing("43 11 05 11 06");
    EXPECT_FALSE(port.ValueIsEqualToTlvValue(differing.get()));
}

TEST(gxMultiProperty, FloatTlvCarriesFixedTexts)
{
    gxMultiFloatProperty scale(nullptr, "Scale", Labels({"W", "H"}), 0);
    scale.SetTlvTag(1);
    scale.SetValue(1.5f, 0);
    scale.SetValue(-0.25f, 1);
    const std::string hex = ItemHex(scale);
    ItemReader item(hex);
    // The content of the outer item is a list in its own right and is opened as one here, to check
    // the tags and texts without going through HandleTLV.
    Tlv inner(item.get()->GetItemData(), item.get()->GetItemLength());
    ASSERT_TRUE(inner.Next());
    EXPECT_EQ(inner.GetTag(), 1u);
    EXPECT_EQ(gxProperty::ReadTLVString(&inner, gxTLV_STRING_READ_SIZE), "1.500000");
    ASSERT_TRUE(inner.Next());
    EXPECT_EQ(inner.GetTag(), 2u);
    EXPECT_EQ(gxProperty::ReadTLVString(&inner, gxTLV_STRING_READ_SIZE), "-0.250000");
    EXPECT_FALSE(inner.Next());

    gxMultiFloatProperty read(nullptr, "Scale", Labels({"W", "H"}), 0);
    EXPECT_FALSE(read.ValueIsEqualToTlvValue(item.get()));
    read.HandleTLV(item.get());
    EXPECT_EQ(Values(read), (std::vector<float>{1.5f, -0.25f}));
    EXPECT_TRUE(read.ValueIsEqualToTlvValue(item.get()));

    // "1x" is no number: it leaves W and is skipped by the comparison.
    ItemReader text("51 21 31 78 11 34");
    read.HandleTLV(text.get());
    EXPECT_EQ(Values(read), (std::vector<float>{1.5f, 4.0f}));
    EXPECT_TRUE(read.ValueIsEqualToTlvValue(text.get()));
}

// A float sub-value is sent as its six-decimal text; the comparison used to set the number
// read back against the float widened to double, so 0.1 never verified equal to itself.
TEST(gxMultiProperty, FloatSubValuesVerifyEqualToWhatTheySent)
{
    struct Case
    {
        float value;
        bool readsBackExactly; // six decimals carry it
    };
    const Case cases[] = {
        {0.1f, true},        {0.3f, true},        {-2.75f, true},      {123.456f, true},
        {123456.789f, true}, {-1000000.1f, true}, {1.2345678f, false}, {1e-7f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        gxMultiFloatProperty sent(nullptr, "Scale", Labels({"W", "H"}), 0);
        sent.SetTlvTag(1);
        sent.SetValue(c.value, 0);
        sent.SetValue(-c.value, 1);
        ItemReader item(ItemHex(sent));
        // The sender has to accept its own item even where the text lost digits. For example,
        // 1.2345678 is sent as 1.234568, and 1e-7 as 0.000000.
        EXPECT_TRUE(sent.ValueIsEqualToTlvValue(item.get()));

        gxMultiFloatProperty read(nullptr, "Scale", Labels({"W", "H"}), 0);
        read.HandleTLV(item.get());
        // Exact equality is asked only where six decimals are enough. In the other cases the
        // reader holds the rounded number, which must still match the item it came from.
        if (c.readsBackExactly)
        {
            EXPECT_EQ(Values(read), (std::vector<float>{c.value, -c.value}));
        }
        EXPECT_TRUE(read.ValueIsEqualToTlvValue(item.get()));
    }
}

TEST(gxMultiProperty, ObjectsRoundTripThroughTlv)
{
    PortCategoryObject sent;
    sent.port.SetValue(10, 0);
    sent.port.SetValue(-1, 1);
    sent.scale.SetValue(2.0f, 0);
    std::vector<uint8_t> buffer(256, 0);
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
    ASSERT_TRUE(sent.AddToTLV(&list, gxTLV_ALL));
    // The length actually written bounds each later reading, so the zero bytes behind it are not
    // taken for items.
    const uint32_t length = list.GetPosition();

    // Each pass reads the reply from its start.
    PortCategoryObject received;
    // Reading moves a list forward, so a new one is built over the same bytes for each comparison.
    // The result is true while any value differs, as it does before the reply has been handled.
    auto differs = [&] {
        Tlv reply(buffer.data(), length);
        return received.CompareTLVProperties(&reply, nullptr);
    };
    EXPECT_TRUE(differs());
    Tlv reply(buffer.data(), length);
    received.HandleTLV(&reply);
    EXPECT_EQ(Values(received.port), (std::vector<int>{10, -1}));
    EXPECT_EQ(Values(received.scale), (std::vector<float>{2.0f, 0}));
    EXPECT_FALSE(differs());
}
} // namespace
