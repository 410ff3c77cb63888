/*
 * Checks what a property does without a grid: its names and flags, the escaping of names and texts
 * for XML, the splitting of typed lists, start and step texts, TLV text items, and loading from an
 * XML element. Several groups send a table of inputs through static functions of gxProperty, and
 * where a counterpart exists the result is passed back through it to prove that nothing is lost.
 * The last group builds a small element tree and lets a property find its attribute by category.
 */
#include "TestProperties.h"
#include "TestSupport.h"

#include "Object/Tlv.h"
#include "Object/gxObjectWithProperties.h"

#include <gtest/gtest.h>

#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

#include <memory>
#include <vector>

namespace
{
using krTest::TextProperty;

TEST(gxProperty, SetNamesFromTheLabelMarker)
{
    TextProperty p;
    // The marker wxPG_LABEL stands for taking the name from the label; the flags value combines
    // the read-only and column bits.
    p.Set(nullptr, "Name", wxPG_LABEL, 0x41);
    EXPECT_EQ(p.GetName(), "Name");
    EXPECT_EQ(p.GetXmlName(), "Name");
    EXPECT_EQ(p.GetFlags(), 0x41);
    EXPECT_TRUE(p.HasFlag(gxPROP_READONLY));
    EXPECT_TRUE(p.HasFlag(gxPROP_COLUMN));
    EXPECT_FALSE(p.HasFlag(gxPROP_HIDDEN));

    p.Set(nullptr, "Start Address", "Custom", 0);
    EXPECT_EQ(p.GetName(), "Custom");
    // The XML name follows the label even when a separate name is given, with the space turned
    // into an underscore.
    EXPECT_EQ(p.GetXmlName(), "Start_Address");
}

// The stored XML name keeps '&' and quotes, escaped so that the attribute name stays
// well-formed (they used to be written as they were); GetXmlName of a text drops them.
TEST(gxProperty, XmlNameRulesDifferBetweenStoredAndGivenText)
{
    struct Case
    {
        const char* label;
        const char* stored;
        const char* fromText;
    };
    // Spaces become underscores and parentheses are dropped in both forms. In the second case the
    // ampersand is stored as _x0026_ between two such underscores, which gives the runs of
    // underscores, while the form for a given text simply loses it.
    const Case cases[] = {
        {"Plan view", "Plan_view", "Plan_view"},
        {"Size (mm) & 'Gap'", "Size_mm__x0026___x0027_Gap_x0027_", "Size_mm__Gap"},
        {"A<b>\"c\"", "A_x003C_b_x003E__x0022_c_x0022_", "Abc"},
        {"Lamp.Hours-2", "Lamp.Hours-2", "Lamp.Hours-2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        TextProperty p(nullptr, c.label);
        EXPECT_EQ(p.GetXmlName(), c.stored);
        EXPECT_EQ(p.GetXmlName(c.label), c.fromText);
        // An empty text asks for the stored name instead of giving an empty one.
        EXPECT_EQ(p.GetXmlName(""), c.stored);
    }
}

// Names that XML already takes stay as they are, so saved files keep loading; anything else
// becomes a well-formed name that no other text shares.
TEST(gxProperty, XmlNamesAreEscapedOnlyWhereXmlNeedsIt)
{
    struct Case
    {
        const char* text;
        const char* name;
    };
    // An escape is _x, four hex digits and an underscore. A digit, dot or hyphen is escaped only
    // at the start, where XML does not allow it: 50% becomes _x0035_0_x0025_. A character beyond
    // 16 bits takes two escapes, one per UTF-16 unit. An underscore is escaped only if it would
    // start something that reads as an escape; in _x0041/ the escape of the slash would supply the
    // closing underscore. Some literals are split because a hex escape would swallow the following
    // e.
    const Case cases[] = {
        {"Plan_view", "Plan_view"},
        {"Lamp.Hours-2", "Lamp.Hours-2"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {"_private", "_private"},
        {"", ""},
        {"1/2", "_x0031__x002F_2"},
        {"A:B", "A_x003A_B"},
        {"#", "_x0023_"},
        {"50%", "_x0035_0_x0025_"},
        {"-5", "_x002D_5"},
        {".5", "_x002E_5"},
        {"\xCE\xB1", "_x03B1_"},
        {"\xF0\x9F\x92\xA1", "_xD83D__xDCA1_"},
        {"_x0041_", "_x005F_x0041_"},
        {"_x0041/", "_x005F_x0041_x002F_"},
        {"_x004", "_x004"},
        {"A&B", "A_x0026_B"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gxProperty::EncodeXmlName(wxString::FromUTF8(c.text)),
                  wxString::FromUTF8(c.name));
    }
}

// Texts keep everything XML 1.0 carries; what it cannot carry is escaped and comes back.
TEST(gxProperty, XmlTextsEscapeOnlyWhatXmlCannotCarry)
{
    struct Case
    {
        wxString text;
        wxString saved;
    };
    const wxString esc(wxUniChar(0x1B));
    // Tab, line feed and carriage return are the only control characters below 0x20 that XML 1.0
    // allows, so they stay. Markup characters stay as well, since escaping those is the job of the
    // XML writer. Were _x0041 followed by 0x1B saved with its underscore as it is, the result
    // _x0041_x001B_ would be read back as A and then x001B_.
    const Case cases[] = {
        {"Stage <Left> & \"Right\"", "Stage <Left> & \"Right\""},
        {"a\tb\nc\rd", "a\tb\nc\rd"},
        {wxString::FromUTF8("1/2 #3 50% \xC3\xBC \xF0\x9F\x92\xA1"),
         wxString::FromUTF8("1/2 #3 50% \xC3\xBC \xF0\x9F\x92\xA1")},
        {wxString(wxUniChar(0x01)) + "Node", "_x0001_Node"},
        {"Dim " + esc + "[1m", "Dim _x001B_[1m"},
        {wxString(wxUniChar(0xFFFE)) + wxString(wxUniChar(0xFFFF)), "_xFFFE__xFFFF_"},
        {"_x0041_", "_x005F_x0041_"},
        {"_x0041" + esc, "_x005F_x0041_x001B_"},
        {"_x_ _xZZZZ_ x0041_", "_x_ _xZZZZ_ x0041_"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.saved);
        EXPECT_EQ(gxProperty::EncodeXmlText(c.text), c.saved);
        // Reading back must give the original text, including texts that looked like an escape
        // before they were saved.
        EXPECT_EQ(gxProperty::DecodeXmlText(c.saved), c.text);
    }
    EXPECT_EQ(gxProperty::DecodeXmlText("_x0041__x0062_"), "Ab") << "either case of digits";
}

TEST(gxProperty, ValueArraySplit)
{
    struct Case
    {
        const char* text;
        char separator;
        std::vector<const char*> items;
    };
    // Items are trimmed, and an empty one between separators is kept so that later items hold
    // their positions. A separator at the end adds no item. Blanks alone give one empty item,
    // whereas an empty text gives none.
    const Case cases[] = {
        {"1, 2,, 3", ',', {"1", "2", "", "3"}},
        {"  ", ',', {""}},
        {"", ',', {}},
        {"a;b;", ';', {"a", "b"}},
        {"/5", '/', {"", "5"}},
        {" one ", ',', {"one"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const wxArrayString items = gxProperty::GetValueArray(c.text, c.separator);
        // The sizes must agree before the loop, which indexes both lists.
        ASSERT_EQ(items.size(), c.items.size());
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i], c.items[i]);
    }
}

TEST(gxProperty, ValueAndStepForm)
{
    struct Case
    {
        const char* text;
        int index;
        bool ok;
        double result;
    };
    // The result is start plus index times step: 10/2 at index 3 is 16, and 1.5/0.5 at index 2 is
    // 2.5. A text without a step ignores the index. An unreadable part, a third part or an empty
    // text is refused.
    const Case cases[] = {
        {"10/2", 3, true, 16},     {"10/2", 0, true, 10}, {"7", 5, true, 7},
        {"1.5/0.5", 2, true, 2.5}, {"x/2", 1, false, -1}, {"10/y", 1, false, -1},
        {"1/2/3", 1, false, -1},   {"", 0, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The -1 is a marker: it must still be there after a failure, because a refused text
        // leaves the result untouched.
        double result = -1;
        EXPECT_EQ(gxProperty::GetCurrentItemValue(c.text, c.index, &result), c.ok);
        EXPECT_DOUBLE_EQ(result, c.result);
    }
}

TEST(gxProperty, TlvTextIsWholeOrNothingUpToFourHundredBytes)
{
    struct Case
    {
        wxString text;
        bool written;
        size_t itemBytes;
    };
    const Case cases[] = {
        {wxString('a', 400), true, 400},
        {wxString('a', 401), false, 0},
        {wxString(), true, 0},
        // Two bytes per character in UTF-8: 200 characters are 400 bytes, 201 are too many.
        {wxString(wxUniChar(0xE9), 200), true, 400},
        {wxString(wxUniChar(0xE9), 201), false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.size());
        // The buffer is far larger than the longest text, so the refusals come from the 400-byte
        // limit and not from lack of space.
        std::vector<uint8_t> buffer(1200, 0);
        Tlv list(buffer.data(), uint32_t(buffer.size()), true);
        EXPECT_EQ(gxProperty::WriteTLVString(&list, 1, c.text), c.written);
        if (!c.written)
        {
            // A refused text must not leave a header or part of itself behind.
            EXPECT_EQ(list.GetPosition(), 0u);
            continue;
        }
        // The reader is given only the bytes written, and Next has to be called before the tag and
        // length of the first item can be read.
        Tlv reader(buffer.data(), list.GetPosition(), false);
        ASSERT_TRUE(reader.Next());
        EXPECT_EQ(reader.GetTag(), 1u);
        EXPECT_EQ(reader.GetItemLength(), c.itemBytes);
        EXPECT_EQ(gxProperty::ReadTLVString(&reader, gxTLV_STRING_READ_SIZE), c.text);
    }
}

TEST(gxProperty, TlvTextDoesNotFillTheLastByte)
{
    std::vector<uint8_t> buffer(6, 0);
    Tlv list(buffer.data(), uint32_t(buffer.size()), true);
    // A short item needs one header byte, so Hello would take exactly the six bytes there are, and
    // the writer wants one to stay free. Hell takes five and still fits, because the refusal
    // before it used nothing.
    EXPECT_FALSE(gxProperty::WriteTLVString(&list, 1, "Hello"));
    EXPECT_TRUE(gxProperty::WriteTLVString(&list, 1, "Hell"));
    EXPECT_EQ(list.GetPosition(), 5u);
}

TEST(gxProperty, ReadTlvStringCutsAtSizeAndAtAZeroByte)
{
    std::vector<uint8_t> item(600, 'x');
    std::vector<uint8_t> buffer(item.size() + 8, 0);
    Tlv list(buffer.data(), uint32_t(buffer.size()), true);
    ASSERT_TRUE(list.WriteItem(1, item.data(), uint32_t(item.size())));
    Tlv reader(buffer.data(), list.GetPosition(), false);
    ASSERT_TRUE(reader.Next());
    // The size counts a terminating zero, so 512 leaves room for 511 of the 600 characters.
    EXPECT_EQ(gxProperty::ReadTLVString(&reader, 512), wxString('x', 511));

    // The zero is the third data byte, so the text ends after two characters although the item
    // goes on.
    const uint8_t withZero[] = {0x51, 'a', 'b', 0, 'c', 'd'};
    Tlv zeroReader(const_cast<uint8_t*>(withZero), sizeof withZero, false);
    ASSERT_TRUE(zeroReader.Next());
    EXPECT_EQ(gxProperty::ReadTLVString(&zeroReader, 512), "ab");

    // In UTF-8, 0xC3 opens a two-byte character and 0x28 cannot continue it; such an item gives an
    // empty text rather than a partial one.
    const uint8_t invalid[] = {0x21, 0xC3, 0x28};
    Tlv invalidReader(const_cast<uint8_t*>(invalid), sizeof invalid, false);
    ASSERT_TRUE(invalidReader.Next());
    EXPECT_EQ(gxProperty::ReadTLVString(&invalidReader, 512), "");
}

TEST(gxProperty, NewPropertyIsMarkedChanged)
{
    TextProperty p(nullptr, "Name");
    // Nothing was set after construction, yet the property counts as changed, so code that handles
    // only changed properties includes a new one.
    EXPECT_TRUE(p.IsChanged());
    EXPECT_EQ(p.GetChangeId(), -1);
    EXPECT_TRUE(p.HasAcnPropertyAddress(-1));
    EXPECT_EQ(p.GetAutoIncrementStep(), 1);
}

class PropertyXmlTest : public testing::Test
{
protected:
    std::unique_ptr<wxXmlNode> object{new wxXmlNode(wxXML_ELEMENT_NODE, "Object")};
    // The parent node adds this one to its children and owns it, so the pointer is only borrowed.
    // It must be declared after object, which its initializer uses.
    wxXmlNode* category = new wxXmlNode(object.get(), wxXML_ELEMENT_NODE, "Generic");
};

TEST_F(PropertyXmlTest, ReadsItsAttributeFromItsCategoryElement)
{
    category->AddAttribute("Name", "Spot 1");
    TextProperty p(nullptr, "Name");
    p.SetCategory("Generic");
    EXPECT_TRUE(p.LoadFromXml(object.get()));
    EXPECT_EQ(p.GetValue(), "Spot 1");
}

TEST_F(PropertyXmlTest, MissingAttributeSetsTheEmptyValue)
{
    TextProperty p(nullptr, "Name", 0, "keep?");
    p.SetCategory("Generic");
    // False does not mean untouched here: the category element exists without the attribute, so
    // the old text is replaced by the empty value.
    EXPECT_FALSE(p.LoadFromXml(object.get()));
    EXPECT_EQ(p.GetValue(), "");
}

TEST_F(PropertyXmlTest, MissingCategoryElementLeavesTheValue)
{
    TextProperty p(nullptr, "Name", 0, "kept");
    // No element of this name is in the tree, so loading stops before it looks for an attribute
    // and the value is kept.
    p.SetCategory("Plan_view");
    EXPECT_FALSE(p.LoadFromXml(object.get()));
    EXPECT_EQ(p.GetValue(), "kept");
}

TEST_F(PropertyXmlTest, PropertyWithoutCategoryReadsTheGivenElement)
{
    object->AddAttribute("Name", "top");
    TextProperty p(nullptr, "Name");
    EXPECT_TRUE(p.LoadFromXml(object.get()));
    EXPECT_EQ(p.GetValue(), "top");
    // A null element is accepted and reported as not loaded.
    EXPECT_FALSE(p.LoadFromXml(nullptr));
}
} // namespace
