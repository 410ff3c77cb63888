/*
 * Checks how a yes/no property and a float property carry their value through grid text, column
 * text, XML attributes, variants, TLV items, grid rows and undo snapshots. The properties are
 * built without an owner, and a test that looks at the changed mark clears it first, so that only
 * the step under test can set it. Loading tests start from a value other than the expected one, so
 * a loader that does nothing fails. Grid rows are made by the property itself and work here
 * without a grid.
 */
#include "PropertyGridBaseClasses/gxBoolProperty.h"
#include "PropertyGridBaseClasses/gxFloatProperty.h"
#include "ScalarTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <cmath>
#include <limits>

namespace
{
using scalarTest::ItemBytes;
using scalarTest::OneItem;
using scalarTest::Row;

// ---- gxBoolProperty ----

TEST(gxBoolProperty, TextsForGridColumnAndXml)
{
    // Each form has its own spelling: "yes" in the value text, "Yes" in the column and "True" in
    // XML. They cannot be swapped, because the XML reader takes "yes" and "True" but reads "Yes"
    // as false.
    for (bool value : {false, true})
    {
        SCOPED_TRACE(value);
        gxBoolProperty p(nullptr, "Lock", wxPG_LABEL, 0, value);
        EXPECT_EQ(p.GetValueString(), value ? "yes" : "no");
        EXPECT_EQ(p.GetColumnString(), value ? "Yes" : "No");
        EXPECT_EQ(p.GetValueAsVariant().GetBool(), value);
        EXPECT_EQ(p.GetNumericalValue(), value ? 1 : 0);
        EXPECT_EQ(p.GetAcnValue(), value ? 1 : 0);
        wxXmlNode element(wxXML_ELEMENT_NODE, "Generic");
        p.SaveToXml(&element);
        EXPECT_EQ(element.GetAttribute("Lock"), value ? "True" : "False");
    }
}

TEST(gxBoolProperty, XmlAndVariantTexts)
{
    // The words are matched with their case, so "true" and "Yes" are false. Digits count as a
    // number, which makes "7" true and "0" false.
    const std::pair<const char*, bool> texts[] = {
        {"False", false}, {"True", true}, {"yes", true}, {"1", true},     {"no", false},
        {"0", false},     {"", false},    {"7", true},   {"true", false}, {"Yes", false},
    };
    for (const auto& [text, expected] : texts)
    {
        SCOPED_TRACE(text);
        wxXmlNode element(wxXML_ELEMENT_NODE, "Generic");
        element.AddAttribute("Lock", text);
        gxBoolProperty p(nullptr, "Lock", wxPG_LABEL, 0, !expected);
        p.HandleXmlNode(&element);
        EXPECT_EQ(p.GetValue(), expected);
    }
    wxXmlNode empty(wxXML_ELEMENT_NODE, "Generic");
    gxBoolProperty missing(nullptr, "Lock", wxPG_LABEL, 0, true);
    // The result only tells that no attribute was found. The value is overwritten all the same,
    // here from true to false.
    EXPECT_FALSE(missing.HandleXmlNode(&empty));
    EXPECT_FALSE(missing.GetValue()) << "a missing attribute reads as false";

    gxBoolProperty fromVariant(nullptr, "Lock", wxPG_LABEL, 0, false);
    fromVariant.SetValueFromVariant(wxVariant(true), 0);
    EXPECT_TRUE(fromVariant.GetValue());
}

TEST(gxBoolProperty, ChangedMarkOnlyWhenTheValueDiffers)
{
    gxBoolProperty p(nullptr, "Lock", wxPG_LABEL, 0, false);
    p.SetChanged(false);
    p.SetValue(false);
    EXPECT_FALSE(p.IsChanged());
    p.SetValueFromVariant(wxVariant("no"), 0);
    EXPECT_FALSE(p.IsChanged());
    p.SetValue(true);
    EXPECT_TRUE(p.IsChanged());
}

TEST(gxBoolProperty, TlvIsOneByteZeroOrOne)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        bool value;
    };
    // In the first byte the high half is the length and the low half the tag, so 0x11 is one byte
    // under tag 1 and 0x01 is an empty item, which reads as false. The value byte is signed, and
    // only numbers above 0 are true.
    const Case cases[] = {
        {{0x11, 0x00}, false}, {{0x11, 0x01}, true}, {{0x11, 0xFF}, false}, // -1 is not above 0
        {{0x11, 0x02}, true},  {{0x01}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        OneItem item(c.bytes);
        gxBoolProperty p(nullptr, "Lock", wxPG_LABEL, 0, !c.value);
        p.HandleTLV(item.get());
        EXPECT_EQ(p.GetValue(), c.value);
    }
    gxBoolProperty on(nullptr, "Lock", wxPG_LABEL, 0, true);
    on.SetTlvTag(1);
    EXPECT_EQ(ItemBytes(on), (std::vector<uint8_t>{0x11, 0x01}));
    OneItem one({0x11, 0x01});
    // Comparing is stricter than loading: a 2 loads as true but does not equal a property that is
    // true, whose own stored byte is 1.
    OneItem two({0x11, 0x02});
    EXPECT_TRUE(on.ValueIsEqualToTlvValue(one.get()));
    EXPECT_FALSE(on.ValueIsEqualToTlvValue(two.get())) << "only 0 and 1 are the stored forms";
}

TEST(gxBoolProperty, RowsAndComparison)
{
    gxBoolProperty p(nullptr, "Lock", wxPG_LABEL, 0, false);
    p.SetChanged(false);
    Row row(p.AddPropertyToPropertyGrid(nullptr));
    ASSERT_TRUE(row->IsKindOf(wxCLASSINFO(wxBoolProperty)));
    EXPECT_EQ(row->GetName(), "Lock");
    EXPECT_TRUE(row->GetAttribute(wxPG_BOOL_USE_CHECKBOX).GetBool());

    row->SetValue(wxVariant(true));
    // The row's value is taken over without setting the changed mark, and false means that the row
    // needs no rewrite.
    EXPECT_FALSE(p.UpdatePropertyValue(row.get(), nullptr));
    EXPECT_TRUE(p.GetValue());
    EXPECT_FALSE(p.IsChanged());
    p.InvalidateCheck(row.get());
    EXPECT_FALSE(row->IsValueUnspecified());

    gxBoolProperty off(nullptr, "Lock", wxPG_LABEL, 0, false);
    // The row still holds true while this property is false. Such a difference makes the row
    // unspecified, whereas the equal value above left it alone.
    off.InvalidateCheck(row.get());
    EXPECT_TRUE(row->IsValueUnspecified());

    EXPECT_EQ(p.CompareWith(&off), 1);
    EXPECT_EQ(off.CompareWith(&p), -1);
    EXPECT_EQ(off.CompareWith(&off), 0);

    // The snapshot is an untyped pointer, so it goes back to the property both for the undo and
    // for its release. Undoing restores the value and leaves the cleared mark as it is.
    void* snapshot = p.GetPropertyUndoStruct();
    p.SetValue(false);
    p.SetChanged(false);
    p.UndoProperty(snapshot);
    EXPECT_TRUE(p.GetValue());
    EXPECT_FALSE(p.IsChanged());
    p.DeleteUndoProperty(snapshot);
}

// ---- gxFloatProperty ----

TEST(gxFloatProperty, TextsAndNumbers)
{
    // 2.5 has an exact binary form, so the comparisons need no tolerance. The shown texts have two
    // decimals, the XML text has six, and the integer form gives 2.
    gxFloatProperty p(nullptr, "Scale", wxPG_LABEL, 0, 2.5f);
    EXPECT_EQ(p.GetValueString(), "2.50");
    EXPECT_EQ(p.GetColumnString(), "2.50");
    EXPECT_DOUBLE_EQ(p.GetValueAsVariant().GetDouble(), 2.5);
    EXPECT_DOUBLE_EQ(p.GetNumericalValue(), 2.5);
    EXPECT_EQ(p.GetAcnValue(), 2);
    wxXmlNode element(wxXML_ELEMENT_NODE, "Generic");
    p.SaveToXml(&element);
    EXPECT_EQ(element.GetAttribute("Scale"), "2.500000");
}

TEST(gxFloatProperty, XmlTextsMustBeNumbersAsAWhole)
{
    // A number followed by letters is refused as a whole: "1.5abc" gives 0 and not 1.5.
    const std::pair<const char*, float> cases[] = {
        {"0.100000", 0.1f}, {"-3.25", -3.25f}, {"1e3", 1000.0f}, {"", 0.0f},
        {"abc", 0.0f},      {"1.5abc", 0.0f},  {"7", 7.0f},
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE(text);
        wxXmlNode element(wxXML_ELEMENT_NODE, "Generic");
        element.AddAttribute("Scale", text);
        // Starting at 9 shows that unreadable XML text resets the value to 0, unlike unreadable
        // TLV text, which leaves the value alone.
        gxFloatProperty p(nullptr, "Scale", wxPG_LABEL, 0, 9.0f);
        p.HandleXmlNode(&element);
        EXPECT_EQ(p.GetValue(), expected);
    }
}

TEST(gxFloatProperty, ChangedMarkCountsNaNAsDifferent)
{
    gxFloatProperty p(nullptr, "Scale", wxPG_LABEL, 0, 1.0f);
    p.SetChanged(false);
    p.SetValue(1.0f);
    EXPECT_FALSE(p.IsChanged());
    p.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(p.IsChanged());
    p.SetChanged(false);
    // NaN is unequal even to itself, so storing it over another NaN sets the mark again.
    p.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(p.IsChanged());
}

TEST(gxFloatProperty, TlvTextRoundTripAndUnreadableText)
{
    gxFloatProperty written(nullptr, "Scale", wxPG_LABEL, 0, 0.1f);
    written.SetTlvTag(3);
    const std::vector<uint8_t> bytes = ItemBytes(written);
    const std::string text = "0.100000";
    ASSERT_EQ(bytes.size(), 1 + text.size());
    // The header is length 8 and tag 3, as "0.100000" has eight characters.
    EXPECT_EQ(bytes[0], 0x83);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.end()), text);

    OneItem item(bytes);
    gxFloatProperty read(nullptr, "Scale", wxPG_LABEL, 0, 0.1f);
    EXPECT_TRUE(read.ValueIsEqualToTlvValue(item.get())) << "six decimals narrow back to 0.1f";
    // The value is moved away from 0.1 and the mark cleared, so that loading the item has
    // something to restore and to mark.
    read.SetValue(0);
    read.SetChanged(false);
    read.HandleTLV(item.get());
    EXPECT_EQ(read.GetValue(), 0.1f);
    EXPECT_TRUE(read.IsChanged());

    const std::string word = "abc";
    std::vector<uint8_t> wordBytes = {0x31};
    wordBytes.insert(wordBytes.end(), word.begin(), word.end());
    OneItem wordItem(wordBytes);
    read.SetChanged(false);
    EXPECT_FALSE(read.ValueIsEqualToTlvValue(wordItem.get()));
    read.HandleTLV(wordItem.get());
    EXPECT_EQ(read.GetValue(), 0.1f) << "an unreadable text leaves the value";
    EXPECT_FALSE(read.IsChanged());
}

TEST(gxFloatProperty, RowUpdateAsksForARewriteWhenAFloatCannotHoldTheNumber)
{
    gxFloatProperty p(nullptr, "Scale", wxPG_LABEL, 0, 0.0f);
    p.SetPrecision(3);
    p.SetChanged(false);
    Row row(p.AddPropertyToPropertyGrid(nullptr));
    ASSERT_TRUE(row->IsKindOf(wxCLASSINFO(wxFloatProperty)));
    EXPECT_EQ(row->GetAttribute(wxPG_FLOAT_PRECISION).GetLong(), 3);

    // A float holds 0.5 exactly, so the row and the property agree. The double 0.1 changes when
    // narrowed to a float, and the true result asks for the row to be rewritten with the stored
    // number.
    row->SetValue(wxVariant(0.5));
    EXPECT_FALSE(p.UpdatePropertyValue(row.get(), nullptr));
    EXPECT_EQ(p.GetValue(), 0.5f);
    row->SetValue(wxVariant(0.1));
    EXPECT_TRUE(p.UpdatePropertyValue(row.get(), nullptr));
    EXPECT_EQ(p.GetValue(), 0.1f);
    EXPECT_FALSE(p.IsChanged());

    // The row still holds the double 0.1, which the stored float is not.
    p.InvalidateCheck(row.get());
    EXPECT_TRUE(row->IsValueUnspecified());
    // A new row is filled from the stored float, so it compares equal and stays specified.
    Row fresh(p.AddPropertyToPropertyGrid(nullptr));
    p.InvalidateCheck(fresh.get());
    EXPECT_FALSE(fresh->IsValueUnspecified());
}

TEST(gxFloatProperty, CompareUndoAndTheKeptPool)
{
    gxFloatProperty a(nullptr, "Scale", wxPG_LABEL, 0, 1.5f);
    gxFloatProperty b(nullptr, "Scale", wxPG_LABEL, 0, -2.0f);
    // The result is only the sign of the order: 1.5 against -2 gives 1 and not the difference.
    EXPECT_EQ(a.CompareWith(&b), 1);
    EXPECT_EQ(b.CompareWith(&a), -1);
    EXPECT_EQ(a.CompareWith(&a), 0);

    gxPool pool(1);
    a.SetPool(&pool);
    EXPECT_EQ(a.GetPool(), &pool);

    void* snapshot = a.GetPropertyUndoStruct();
    a.SetValue(3);
    a.UndoProperty(snapshot);
    EXPECT_EQ(a.GetValue(), 1.5f);
    a.DeleteUndoProperty(snapshot);
}
} // namespace
