/*
 * Checks a property that stores a choice's value, one that stores a choice or a free number with
 * its text, and one that stores a colour, as they pass through variants, texts, XML, TLV bytes,
 * undo and assignment. ChoiceOwner is an object with one member of each, used where an owner is
 * asked for its choices or a whole element is loaded. Expected TLV bytes are literals or come from
 * the two item helpers below. MessageTexts records message boxes, and the answer to a box must be
 * queued before the call that opens it.
 */
#include "ChoiceTestSupport.h"
#include "ScalarTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using choiceTest::ChoiceOwner;
using choiceTest::Levels;
using choiceTest::MessageTexts;
using choiceTest::Switch;
using scalarTest::ItemBytes;
using scalarTest::OneItem;

// An object element with a "Generic" element holding one attribute, or none.
std::unique_ptr<wxXmlNode> ObjectElement(const wxString& attribute, const wxString& text)
{
    auto object = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "Object");
    // The constructor hangs the new node under its parent, which deletes it later, so the plain
    // new needs no owner here.
    auto* generic = new wxXmlNode(object.get(), wxXML_ELEMENT_NODE, "Generic");
    // An empty attribute name leaves the element without attributes, which is how the tests build
    // the case of a missing attribute.
    if (!attribute.empty())
        generic->AddAttribute(attribute, text);
    return object;
}

// The bytes of one text item under tag 2.
std::vector<uint8_t> TextItem(const std::string& text)
{
    std::vector<uint8_t> buffer(1024, 0);
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
    list.WriteItem(2, reinterpret_cast<const uint8_t*>(text.data()),
                   static_cast<uint32_t>(text.size()));
    // The position after writing is the size of header and text together. Cutting the buffer there
    // leaves exactly the item, so it can be compared with the bytes a property writes.
    buffer.resize(list.GetPosition());
    return buffer;
}

// The bytes of one integer item under tag 2.
std::vector<uint8_t> IntItem(int32_t value)
{
    std::vector<uint8_t> buffer(64, 0);
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
    list.WriteInt(2, value);
    buffer.resize(list.GetPosition());
    return buffer;
}

// ---- gxEnumProperty ----

TEST(gxEnumProperty, StoresTheChoiceValueAndShowsItsLabel)
{
    // The last argument is the value of a choice here, whereas gxEditEnumProperty takes a position
    // in the list at the same place.
    gxEnumProperty p(nullptr, "Backlight", Levels(), wxPG_LABEL, 0, 5);
    EXPECT_EQ(p.GetValue(), 5) << "the value, not the position 2";
    EXPECT_EQ(p.GetColumnString(), "Full");
    EXPECT_EQ(p.GetValueString(nullptr), "5");
    EXPECT_EQ(p.GetValueAsVariant().GetType(), "long");
    EXPECT_EQ(p.GetValueAsVariant().GetLong(), 5);
    EXPECT_EQ(p.GetAcnValue(), 5);
    EXPECT_TRUE(p.HasNumericalValue());
    EXPECT_EQ(p.GetNumericalValue(), 5.0);

    p.SetChanged(false);
    // SetValue does not check the number against the choices, so 4 is stored, shown as "?" and
    // saved as "4". Loading is stricter: an unlisted number in XML becomes the first choice, so
    // this value would not survive a save and a load.
    p.SetValue(4);
    EXPECT_EQ(p.GetValue(), 4) << "a value no choice carries is kept";
    EXPECT_EQ(p.GetColumnString(), "?");
    EXPECT_TRUE(p.IsChanged());
    wxXmlNode element(wxXML_ELEMENT_NODE, "Generic");
    p.SaveToXml(&element);
    EXPECT_EQ(element.GetAttribute("Backlight"), "4");

    p.SetChanged(false);
    p.SetValue(4);
    EXPECT_FALSE(p.IsChanged());
    p.SetValue(1);
    EXPECT_EQ(p.GetColumnString(), "Min");
}

TEST(gxEnumProperty, VariantsTakeTheChoiceCarryingTheTruncatedNumberOrTheFirst)
{
    struct Case
    {
        const char* what;
        wxVariant variant;
        int value;
        const char* shown;
    };
    // A text gives its leading number with the decimals cut off, so "3.7" is 3 and "5 steps" is 5.
    // A text without a number gives 0, and since no choice carries 0, the first choice is taken,
    // as it is for 7.
    const Case cases[] = {
        {"long", wxVariant(5L), 5, "Full"},
        {"text", wxVariant("3"), 3, "Normal"},
        {"decimal text truncates", wxVariant("3.7"), 3, "Normal"},
        {"leading numeric part", wxVariant("5 steps"), 5, "Full"},
        {"blanks and plus sign", wxVariant("  +5"), 5, "Full"},
        {"double truncates toward zero", wxVariant(5.9), 5, "Full"},
        {"no choice carries 7", wxVariant("7"), 1, "Min"},
        {"empty text reads 0", wxVariant(""), 1, "Min"},
        {"letters read 0", wxVariant("Normal"), 1, "Min"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ChoiceOwner owner;
        // The unlisted 4 equals none of the expected results, so falling back to Min is seen as a
        // real change.
        owner.m_backlight.SetValue(4);
        owner.m_backlight.SetValueFromVariant(c.variant, 0);
        EXPECT_EQ(owner.m_backlight.GetValue(), c.value);
        EXPECT_EQ(owner.m_backlight.GetColumnString(), c.shown);
        // The owner is asked exactly once for each variant, and it is given the property itself.
        EXPECT_EQ(owner.asked, std::vector<gxProperty*>{&owner.m_backlight});
    }
}

TEST(gxEnumProperty, VariantsChangeNothingWithoutOwnerNullOrChoices)
{
    // 5 is a listed value, but without an owner the variant is ignored and 3 stays.
    gxEnumProperty ownerless(nullptr, "Backlight", Levels(), wxPG_LABEL, 0, 3);
    ownerless.SetValueFromVariant(wxVariant(5L), 0);
    EXPECT_EQ(ownerless.GetValue(), 3);

    ChoiceOwner owner;
    owner.m_backlight.SetValueFromVariant(wxVariant(), 0);
    EXPECT_EQ(owner.m_backlight.GetValue(), 3);
    EXPECT_FALSE(owner.m_backlight.IsChanged());
    EXPECT_TRUE(owner.asked.empty()) << "a null variant is turned away first";

    // This property has an owner but an empty list. There is no first choice to fall back to, so
    // the 9 stays and no mark is set.
    gxEnumProperty empty(&owner, "Mode", wxPGChoices(), wxPG_LABEL, 0, 9);
    empty.SetChanged(false);
    empty.SetValueFromVariant(wxVariant(2L), 0);
    EXPECT_EQ(empty.GetValue(), 9);
    EXPECT_EQ(empty.GetColumnString(), "?");
    EXPECT_FALSE(empty.IsChanged());
}

TEST(gxEnumProperty, ChangedMarkOnlyWhenTheValueDiffers)
{
    ChoiceOwner owner;
    // The owner's property starts at 3, so "3" is no change and "1" is one.
    owner.m_backlight.SetValueFromVariant(wxVariant("3"), 0);
    EXPECT_FALSE(owner.m_backlight.IsChanged());
    owner.m_backlight.SetValueFromVariant(wxVariant("1"), 0);
    EXPECT_TRUE(owner.m_backlight.IsChanged());
}

TEST(gxEnumProperty, OwnerMayReplaceTheChoicesBeforeAVariantIsRead)
{
    ChoiceOwner owner;
    owner.replacement.Add("Dim", 10);
    owner.replacement.Add("Bright", 20);
    // The owner puts in its own list when it is asked, before the number is looked up. Against the
    // old list 20 would have matched nothing and ended on Min.
    owner.m_backlight.SetValueFromVariant(wxVariant("20"), 0);
    EXPECT_EQ(owner.m_backlight.GetValue(), 20);
    EXPECT_EQ(owner.m_backlight.GetColumnString(), "Bright");
    EXPECT_EQ(owner.m_backlight.GetChoices().GetCount(), 2u);
}

TEST(gxEnumProperty, XmlAttributeNoChoiceCarriesSelectsTheFirstChoice)
{
    struct Case
    {
        const char* what;
        const char* attribute;
        const char* text;
        int value;
        bool found;
    };
    // The result of loading tells whether the attribute had a text, not whether its number was
    // usable: "7" returns true although the value falls back to 1.
    const Case cases[] = {
        {"a listed value", "Backlight", "5", 5, true},
        {"7 is not listed", "Backlight", "7", 1, true},
        {"empty attribute", "Backlight", "", 1, false},
        {"missing attribute", "", "", 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ChoiceOwner owner;
        EXPECT_EQ(owner.m_backlight.LoadFromXml(ObjectElement(c.attribute, c.text).get()), c.found);
        EXPECT_EQ(owner.m_backlight.GetValue(), c.value);
    }

    ChoiceOwner withZero;
    // Init gives the owner's member another list, in which "Off" carries the value 0. It starts at
    // 1, so reaching "Off" shows that the missing attribute was read as 0.
    withZero.m_backlight.Init(&withZero, "Backlight", Switch(), wxPG_LABEL, 0, 1);
    withZero.m_backlight.LoadFromXml(ObjectElement("", "").get());
    EXPECT_EQ(withZero.m_backlight.GetColumnString(), "Off") << "a missing attribute reads 0";
}

TEST(gxEnumProperty, TlvIsAnIntegerItemOfTheValue)
{
    struct Case
    {
        int value;
        std::vector<uint8_t> bytes;
    };
    // The integer is signed and takes as few bytes as it can. 200 is C8, which alone would read as
    // -56, so it needs a leading zero and the header 0x22, length 2 and tag 2. -1 fits into the
    // single byte FF.
    const Case cases[] = {
        {3, {0x12, 0x03}},
        {200, {0x22, 0x00, 0xC8}},
        {-1, {0x12, 0xFF}},
        {0, {0x12, 0x00}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        gxEnumProperty written(nullptr, "Backlight", Levels(), wxPG_LABEL, 0, c.value);
        written.SetTlvTag(2);
        EXPECT_EQ(ItemBytes(written), c.bytes);

        gxEnumProperty read(nullptr, "Backlight", Levels(), wxPG_LABEL, 0, 5);
        OneItem item(c.bytes);
        // None of the cases is 5, the value this property starts with, so the item must differ
        // before it is loaded.
        EXPECT_EQ(read.ValueIsEqualToTlvValue(item.get()), c.value == 5);
        read.HandleTLV(item.get());
        EXPECT_EQ(read.GetValue(), c.value) << "a value no choice carries is kept from TLV too";
        EXPECT_TRUE(read.ValueIsEqualToTlvValue(item.get()));
    }

    gxEnumProperty read(nullptr, "Backlight", Levels(), wxPG_LABEL, 0, 5);
    OneItem empty(TextItem(""));
    read.HandleTLV(empty.get());
    EXPECT_EQ(read.GetValue(), 0) << "an empty item reads 0";
    // The text contains zero bytes, so its length is given. Of the five bytes the leading 01 drops
    // out, and 00 00 00 03 gives 3.
    OneItem longItem(TextItem(std::string("\x01\x00\x00\x00\x03", 5)));
    read.HandleTLV(longItem.get());
    EXPECT_EQ(read.GetValue(), 3) << "the last four bytes";
    EXPECT_EQ(read.GetColumnString(), "Normal");
}

TEST(gxEnumProperty, UndoCompareAndAssignment)
{
    gxEnumProperty p(nullptr, "Backlight", Levels(), wxPG_LABEL, 0, 3);
    void* snapshot = p.GetPropertyUndoStruct();
    p.SetValue(4);
    // The mark is cleared after the change, so the check below shows that undoing does not set it.
    p.SetChanged(false);
    p.UndoProperty(snapshot);
    EXPECT_EQ(p.GetValue(), 3);
    EXPECT_EQ(p.GetColumnString(), "Normal");
    EXPECT_FALSE(p.IsChanged());
    p.DeleteUndoProperty(snapshot);
    // A null snapshot is accepted, and the comparisons below still find the value 3.
    p.UndoProperty(nullptr);

    gxEnumProperty full(nullptr, "Backlight", Levels(), wxPG_LABEL, 0, 5);
    EXPECT_EQ(p.CompareWith(&full), -1);
    EXPECT_EQ(full.CompareWith(&p), 1);
    EXPECT_EQ(full.CompareWith(&full), 0);

    gxEnumProperty target(nullptr, "Old", Switch(), "OldName", 0x1, 0);
    // Assignment copies the value, the name and the shown text but not the list. The target
    // therefore shows "Full" although its own two choices have no such label.
    target = full;
    EXPECT_EQ(target.GetValue(), 5);
    EXPECT_EQ(target.GetColumnString(), "Full");
    EXPECT_EQ(target.GetName(), "Backlight");
    EXPECT_EQ(target.GetChoices().GetCount(), 2u) << "the choices stay";
}

TEST(gxEnumProperty, KeepsItsOwnCopyOfTheChoices)
{
    // wxPGChoices counts references, and a plain copy shares its entries. Adding "Boost" to this
    // list would then reach the property too, which would show that label instead of "?".
    wxPGChoices choices = Levels();
    gxEnumProperty p(nullptr, "Backlight", choices, wxPG_LABEL, 0, 3);
    choices.Add("Boost", 7);
    p.SetValue(7);
    EXPECT_EQ(p.GetColumnString(), "?");
}

// ---- gxEditEnumProperty ----

// A Display Level with choices Min 1, Normal 3, Full 5, free numbers 1..5, on Min.
gxEditEnumProperty DisplayLevel()
{
    gxEditEnumProperty p(nullptr, "Display Level", Levels(), wxPG_LABEL, 0, 0);
    // The constructor leaves the range at INT_MIN to INT_MAX, so it has to be narrowed here for
    // the tests on refused numbers.
    p.SetMinAndMax(1, 5);
    p.SetChanged(false);
    return p;
}

TEST(gxEditEnumProperty, InitTakesTheChoiceAtThePosition)
{
    gxEditEnumProperty p(nullptr, "Display Level", Levels(), wxPG_LABEL, 0, 1);
    EXPECT_EQ(p.GetNumber(), 3);
    EXPECT_EQ(p.GetIndex(), 1);
    EXPECT_EQ(p.GetValue(), "Normal");
    EXPECT_EQ(p.GetValueString(nullptr), "Normal");
    EXPECT_EQ(p.GetColumnString(), "Normal");
    EXPECT_EQ(p.GetValueAsVariant().GetType(), "string");
    EXPECT_EQ(p.GetAcnValue(), 3);
    EXPECT_EQ(p.GetNumericalValue(), 3.0);
    EXPECT_EQ(p.GetMin(), INT_MIN);
    EXPECT_EQ(p.GetMax(), INT_MAX);
    EXPECT_FALSE(p.IsNumericTlv());
    // The lookup goes from value to position: 5 is at position 2, and -1 means that no choice
    // carries the number.
    EXPECT_EQ(p.CheckChoiceArray(5), 2);
    EXPECT_EQ(p.CheckChoiceArray(4), -1);
}

TEST(gxEditEnumProperty, APositionOutsideTheChoicesIsACallerError)
{
    // Three choices have the positions 0 to 2, so 3 is the first one outside. The text is the
    // failed condition itself, so rewording that check in the property breaks this test. Its
    // unsigned casts also turn a negative position into a huge one, which fails as well.
    EXPECT_NONFATAL_FAILURE(
        gxEditEnumProperty(nullptr, "Display Level", Levels(), wxPG_LABEL, 0, 3),
        "(unsigned int)m_Choices.GetCount() > (unsigned int)m_Index");
}

TEST(gxEditEnumProperty, TypedValuesSelectAChoiceOrBecomeFreeNumbers)
{
    struct Case
    {
        const char* what;
        wxVariant typed;
        int value;
        int index;
        const char* shown;
        bool message; // "Please fill in a number between 1 and 5"
    };
    // The choices are searched first with the truncated number, so "3.7" selects Normal. Only if
    // none matches can the text become a free number, and then it must be a whole number from
    // start to end: "4" and "04" pass, "4.5" and "4x" do not. A whole number outside 1 to 5 opens
    // the box.
    const Case cases[] = {
        {"a free number", wxVariant("4"), 4, -1, "4", false},
        {"a listed number", wxVariant("3"), 3, 1, "Normal", false},
        {"a listed number with decimals", wxVariant("3.7"), 3, 1, "Normal", false},
        {"the value the row gives for a picked choice", wxVariant(5L), 5, 2, "Full", false},
        {"a label reads 0, which no choice carries", wxVariant("Full"), 1, 0, "Min", false},
        {"a free number shown as typed", wxVariant("04"), 4, -1, "04", false},
        {"above the range", wxVariant("9"), 1, 0, "Min", true},
        {"below the range", wxVariant("-2"), 1, 0, "Min", true},
        {"letters", wxVariant("bright"), 1, 0, "Min", false},
        {"an unlisted decimal", wxVariant("4.5"), 1, 0, "Min", false},
        {"a free number with letters", wxVariant("4x"), 1, 0, "Min", false},
        {"null", wxVariant(), 1, 0, "Min", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MessageTexts messages;
        // The box opens inside SetValueFromVariant, so its answer has to wait in the queue before
        // that call.
        if (c.message)
            krTest::ModalAnswers::Push(wxID_OK);
        gxEditEnumProperty p = DisplayLevel();
        p.SetValueFromVariant(c.typed, 0);
        EXPECT_EQ(p.GetNumber(), c.value);
        EXPECT_EQ(p.GetIndex(), c.index);
        EXPECT_EQ(p.GetValue(), c.shown);
        // The property starts at 1, so a case is a change exactly when it ends on another number.
        EXPECT_EQ(p.IsChanged(), c.value != 1);
        // This route says "a number between" and SetValue says "a value between", so the text also
        // shows which of the two refused.
        const std::vector<wxString> expected =
            c.message ? std::vector<wxString>{"Message: Please fill in a number between 1 and 5"}
                      : std::vector<wxString>{};
        EXPECT_EQ(messages.Seen(), expected);
    }
}

TEST(gxEditEnumProperty, SetValueRefusesOutOfRangeWithItsOwnMessage)
{
    MessageTexts messages;
    gxEditEnumProperty p = DisplayLevel();
    krTest::ModalAnswers::Push(wxID_OK);
    p.SetValue(0);
    EXPECT_EQ(p.GetValue(), "Min");
    EXPECT_FALSE(p.IsChanged());
    EXPECT_EQ(messages.Seen(),
              std::vector<wxString>{"Message: Please fill in a value between 1 and 5"});

    p.SetValue(5);
    EXPECT_EQ(p.GetValue(), "Full");
    EXPECT_EQ(p.GetIndex(), 2);
    EXPECT_TRUE(p.IsChanged());
    p.SetValue(2);
    EXPECT_EQ(p.GetValue(), "2");
    EXPECT_EQ(p.GetIndex(), -1);
    // SetValue takes the leading number of a text and accepts "4 steps", where the typed route
    // above turns "4x" away.
    p.SetValue(wxString("4 steps"));
    EXPECT_EQ(p.GetNumber(), 4);
    // Still only the message about the 0: the three accepted values opened no box.
    EXPECT_EQ(messages.Seen().size(), 1u);

    krTest::ModalAnswers::Push(wxID_OK);
    // The property stands on 4 here, so the check shows that a refusal keeps the current value and
    // does not go back to the first choice.
    p.SetValue(wxString("bright"));
    EXPECT_EQ(p.GetNumber(), 4) << "a text without a number reads 0, below the range";
    EXPECT_EQ(messages.Seen().back(), "Message: Please fill in a value between 1 and 5");
}

TEST(gxEditEnumProperty, ChangedMarkWhenValuePositionOrTextDiffers)
{
    gxEditEnumProperty p = DisplayLevel();
    p.SetValue(1);
    EXPECT_FALSE(p.IsChanged());
    // Both texts give the free number 4 at position -1, so only the text can set the mark.
    p.SetValueFromVariant(wxVariant("4"), 0);
    p.SetChanged(false);
    p.SetValueFromVariant(wxVariant("04"), 0);
    EXPECT_TRUE(p.IsChanged()) << "same number, other text";
}

TEST(gxEditEnumProperty, XmlWritesTheChoiceValueOrTheFreeText)
{
    ChoiceOwner owner;
    wxXmlNode element(wxXML_ELEMENT_NODE, "Generic");
    owner.m_display.SetValue(3);
    owner.m_display.SaveToXml(&element);
    // The blank in the name becomes an underscore, since an XML attribute name cannot contain one.
    // A choice is saved as its number 3 and not as "Normal".
    EXPECT_EQ(element.GetAttribute("Display_Level"), "3");

    wxXmlNode free(wxXML_ELEMENT_NODE, "Generic");
    owner.m_display.SetValue(4);
    owner.m_display.SaveToXml(&free);
    EXPECT_EQ(free.GetAttribute("Display_Level"), "4");

    ChoiceOwner loaded;
    EXPECT_TRUE(loaded.m_display.LoadFromXml(ObjectElement("Display_Level", "4").get()));
    EXPECT_EQ(loaded.m_display.GetValue(), "4");
    EXPECT_EQ(loaded.m_display.GetIndex(), -1);
    EXPECT_TRUE(loaded.m_display.LoadFromXml(ObjectElement("Display_Level", "3").get()));
    EXPECT_EQ(loaded.m_display.GetValue(), "Normal");
}

// A number outside the range in a file used to open the "Please fill in a number" box in
// the middle of loading the show; it is now refused with a line on standard output.
TEST(gxEditEnumProperty, XmlLoadLogsARefusedNumberInsteadOfAskingTheUser)
{
    MessageTexts messages;
    ChoiceOwner owner;
    krTest::StdoutCapture out;
    // True means that the attribute was found, even though its number was refused.
    EXPECT_TRUE(owner.m_display.LoadFromXml(ObjectElement("Display_Level", "9").get()));
    // The line names the property with its category in front. The properties in the TLV tests have
    // no category, so their lines start with the label alone.
    EXPECT_EQ(out.Text(), "GenericDisplay Level: value 9 refused, allowed 1..5\n");
    EXPECT_EQ(owner.m_display.GetValue(), "Min");
    EXPECT_FALSE(owner.m_display.IsChanged());
    EXPECT_TRUE(messages.Seen().empty());

    krTest::StdoutCapture quiet;
    // A missing attribute reads as 0, which is outside 1 to 5, yet it is passed over without a log
    // line.
    EXPECT_FALSE(owner.m_display.LoadFromXml(ObjectElement("", "").get()));
    EXPECT_EQ(owner.m_display.GetValue(), "Min") << "a missing attribute keeps the value";
    EXPECT_EQ(quiet.Text(), "");

    // This property is built outside the owner's own members, so it is given the category that
    // matches the "Generic" element. It starts on the choice with position 1, and the 0 read for
    // the missing attribute moves it to "Off".
    gxEditEnumProperty onOff(&owner, "Display Level", Switch(), wxPG_LABEL, 0, 1);
    onOff.SetCategory("Generic");
    onOff.LoadFromXml(ObjectElement("", "").get());
    EXPECT_EQ(onOff.GetValue(), "Off") << "unless a choice carries the value 0";
}

// The text form used to write the shown label ("Normal") but read back only a leading
// number: the label read as 0, never selected its choice and, with 0 outside the range,
// opened a message box from inside the network reply. Labels are now read first, and a
// refused number is logged.
TEST(gxEditEnumProperty, TlvTextReadsLabelsFirstThenNumbers)
{
    struct Case
    {
        const char* what;
        const char* text;
        int value;
        int index;
        const char* shown;
        const char* log;
    };
    // A text that is no exact label is read by its leading number, and the text is made anew from
    // that number: "2 steps" is shown as "2". An unknown label such as "Bright" reads 0 and is
    // refused because 0 lies below the range.
    const Case cases[] = {
        {"a label", "Normal", 3, 1, "Normal", ""},
        {"a listed number", "5", 5, 2, "Full", ""},
        {"a free number", "4", 4, -1, "4", ""},
        {"a free number with a unit", "2 steps", 2, -1, "2", ""},
        {"above the range", "9", 1, 0, "Min", "Display Level: value 9 refused, allowed 1..5\n"},
        {"an unknown label reads 0", "Bright", 1, 0, "Min",
         "Display Level: value 0 refused, allowed 1..5\n"},
        {"labels match exactly", "normal", 1, 0, "Min",
         "Display Level: value 0 refused, allowed 1..5\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MessageTexts messages;
        gxEditEnumProperty p = DisplayLevel();
        OneItem item(TextItem(c.text));
        krTest::StdoutCapture out;
        p.HandleTLV(item.get());
        EXPECT_EQ(out.Text(), c.log);
        // No answer is queued in this test, as neither an accepted nor a refused item may open a
        // box.
        EXPECT_TRUE(messages.Seen().empty());
        EXPECT_EQ(p.GetNumber(), c.value);
        EXPECT_EQ(p.GetIndex(), c.index);
        EXPECT_EQ(p.GetValue(), c.shown);
        // An empty log means that the item was accepted, and only then does the property equal it
        // afterwards.
        EXPECT_EQ(p.ValueIsEqualToTlvValue(item.get()), *c.log == '\0');
    }
}

TEST(gxEditEnumProperty, TlvTextRoundTripsLabelsAndFreeNumbers)
{
    // 3 is listed and travels as "Normal", while 4 is a free number and travels as "4".
    for (int value : {3, 4})
    {
        SCOPED_TRACE(value);
        gxEditEnumProperty written = DisplayLevel();
        written.SetTlvTag(2);
        written.SetValue(value);
        const std::vector<uint8_t> bytes = ItemBytes(written);
        const wxString text = written.GetValue();
        EXPECT_EQ(bytes, TextItem(text.ToStdString())) << "the shown text travels";

        gxEditEnumProperty read = DisplayLevel();
        OneItem item(bytes);
        // The reading property starts on Min, so it differs from both items until it has loaded
        // them.
        EXPECT_FALSE(read.ValueIsEqualToTlvValue(item.get()));
        read.HandleTLV(item.get());
        EXPECT_EQ(read.GetNumber(), value);
        EXPECT_EQ(read.GetValue(), text);
        EXPECT_TRUE(read.IsChanged());
        EXPECT_TRUE(read.ValueIsEqualToTlvValue(item.get()));
    }
}

TEST(gxEditEnumProperty, NumericTlvCarriesTheValueAsAnInteger)
{
    struct Case
    {
        int value;
        std::vector<uint8_t> bytes;
    };
    // -200 is FF 38 in two bytes, as 65536 - 200 = 0xFF38. 100000 is 01 86 A0, whose top bit is
    // clear, so three bytes are enough and the header is 0x32.
    const Case cases[] = {
        {3, {0x12, 0x03}},
        {4, {0x12, 0x04}},
        {-200, {0x22, 0xFF, 0x38}},
        {100000, {0x32, 0x01, 0x86, 0xA0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        // SetMinAndMax is not called, so the range stays at INT_MIN to INT_MAX and both -200 and
        // 100000 are accepted.
        gxEditEnumProperty written(nullptr, "LED Address", Levels(), wxPG_LABEL, 0, 0);
        written.SetNumericTlv(true);
        written.SetTlvTag(2);
        written.SetValue(c.value);
        EXPECT_EQ(ItemBytes(written), c.bytes);

        gxEditEnumProperty read(nullptr, "LED Address", Levels(), wxPG_LABEL, 0, 0);
        read.SetNumericTlv(true);
        OneItem item(c.bytes);
        EXPECT_FALSE(read.ValueIsEqualToTlvValue(item.get()));
        read.HandleTLV(item.get());
        EXPECT_EQ(read.GetNumber(), c.value);
        EXPECT_EQ(read.GetValue(), written.GetValue());
        EXPECT_TRUE(read.ValueIsEqualToTlvValue(item.get()));
    }
}

TEST(gxEditEnumProperty, NumericTlvLogsARefusedNumber)
{
    MessageTexts messages;
    gxEditEnumProperty p = DisplayLevel();
    p.SetNumericTlv(true);
    // 9 is above the range of 1 to 5. The numeric form refuses it like the text form does, with a
    // log line and no message box.
    OneItem item(IntItem(9));
    krTest::StdoutCapture out;
    p.HandleTLV(item.get());
    EXPECT_EQ(out.Text(), "Display Level: value 9 refused, allowed 1..5\n");
    EXPECT_TRUE(messages.Seen().empty());
    EXPECT_EQ(p.GetValue(), "Min");
    EXPECT_FALSE(p.ValueIsEqualToTlvValue(item.get()));

    OneItem label(TextItem("Normal"));
    EXPECT_FALSE(p.ValueIsEqualToTlvValue(label.get())) << "the numeric form reads no labels";
}

TEST(gxEditEnumProperty, TooLongTextWritesNoItem)
{
    wxPGChoices one;
    // The label is the text that would travel. At 401 characters the property writes no item at
    // all instead of a shortened one.
    one.Add(wxString('x', 401), 1);
    gxEditEnumProperty p(nullptr, "Status", one, wxPG_LABEL, 0, 0);
    p.SetTlvTag(1);
    EXPECT_TRUE(ItemBytes(p).empty());
}

TEST(gxEditEnumProperty, UndoCompareAndAssignment)
{
    gxEditEnumProperty p = DisplayLevel();
    p.SetValue(3);
    void* snapshot = p.GetPropertyUndoStruct();
    p.SetValue(4);
    p.SetChanged(false);
    p.UndoProperty(snapshot);
    // The number, the position and the text are separate parts of the value, and undoing has to
    // bring back all three together.
    EXPECT_EQ(p.GetNumber(), 3);
    EXPECT_EQ(p.GetIndex(), 1);
    EXPECT_EQ(p.GetValue(), "Normal");
    EXPECT_FALSE(p.IsChanged());
    p.DeleteUndoProperty(snapshot);

    gxEditEnumProperty normal = DisplayLevel();
    normal.SetValue(3);
    gxEditEnumProperty free = DisplayLevel();
    free.SetValue(4);
    EXPECT_EQ(p.CompareWith(&normal), 0);
    // The order follows the numbers, so the choice 3 comes before the free number 4.
    EXPECT_EQ(normal.CompareWith(&free), -1);
    EXPECT_EQ(free.CompareWith(&normal), 1);

    gxEditEnumProperty target(nullptr, "Old", Switch(), "OldName", 0x1, 1);
    target.SetMinAndMax(0, 1);
    // Assignment does not check the target's range: 4 is taken over although the target allows
    // only 0 to 1.
    target = free;
    EXPECT_EQ(target.GetNumber(), 4);
    EXPECT_EQ(target.GetIndex(), -1);
    EXPECT_EQ(target.GetValue(), "4");
    EXPECT_EQ(target.GetLabel(), "Display Level");
    EXPECT_EQ(target.GetMax(), 1) << "the range stays";
}

// ---- gxColorProperty ----

TEST(gxColorProperty, ColourTextsParse)
{
    struct Case
    {
        const char* text;
        bool parsed;
        int red, green, blue, alpha;
    };
    // The numbers are read between the parentheses, and each counts up to its first letter. A red
    // outside 0 to 255 becomes 0, but the other parts wrap: green -1 gives 255, blue 256 gives 0
    // and alpha 300 gives 300 - 256 = 44. With five numbers the fourth is not used as alpha. Fewer
    // than three numbers, or no proper pair of parentheses, leaves the colour alone.
    const Case cases[] = {
        {"(10,20,30)", true, 10, 20, 30, 255},
        {"(10,20,30,40)", true, 10, 20, 30, 40},
        {"(10,20,30)Alpha: 40", true, 10, 20, 30, 40},
        {"( 10 , 20 , 30 )", true, 10, 20, 30, 255},
        {"rgb(10, 20, 30)", true, 10, 20, 30, 255},
        {"(300,20,30)", true, 0, 20, 30, 255},
        {"(-1,20,30)", true, 0, 20, 30, 255},
        {"(10,-1,30)", true, 10, 255, 30, 255},
        {"(10,20,256)", true, 10, 20, 0, 255},
        {"(10,20,30,300)", true, 10, 20, 30, 44},
        {"(10,20,30,40,50)", true, 10, 20, 30, 255},
        {"(10px,20,30)", true, 10, 20, 30, 255},
        {"(a,b,c)", true, 0, 0, 0, 255},
        {"(1,2)", false, 0, 0, 0, 0},
        {"10,20,30", false, 0, 0, 0, 0},
        {"(10,20,30", false, 0, 0, 0, 0},
        {")10,20,30(", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // No parsed case gives this colour, so a text that is turned away can be told from one
        // that was read.
        gxColorProperty p(nullptr, "Color", wxPG_LABEL, 0, wxColour(1, 2, 3, 4));
        p.SetChanged(false);
        p.SetValueFromVariant(wxVariant(c.text), 0);
        const wxColour expected = c.parsed ? wxColour(c.red, c.green, c.blue, c.alpha)
                                           : wxColour(1, 2, 3, 4);
        EXPECT_EQ(p.GetValue().GetRGBA(), expected.GetRGBA());
        EXPECT_EQ(p.IsChanged(), c.parsed);
    }
}

TEST(gxColorProperty, ValueTextRoundTripsAndAddsAlphaWithoutBlank)
{
    struct Case
    {
        wxColour colour;
        const char* text;
    };
    // Alpha is written only when it is not 255. The reader takes the same form, with no blank
    // before "Alpha:", so dropping that form on one side would lose the transparency of saved
    // colours.
    const Case cases[] = {
        {wxColour(255, 0, 0), "(255,0,0)"},
        {wxColour(255, 0, 0, 128), "(255,0,0)Alpha: 128"},
        {wxColour(0, 0, 0, 0), "(0,0,0)Alpha: 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        gxColorProperty p(nullptr, "Color", wxPG_LABEL, 0, c.colour);
        EXPECT_EQ(p.GetValueString(nullptr), c.text);
        EXPECT_EQ(p.GetColumnString(), c.text);
        wxXmlNode element(wxXML_ELEMENT_NODE, "Generic");
        p.SaveToXml(&element);
        EXPECT_EQ(element.GetAttribute("Color"), c.text);

        gxColorProperty read;
        read.Init(nullptr, "Color", wxPG_LABEL, 0, *wxWHITE);
        EXPECT_TRUE(read.HandleXmlNode(&element));
        EXPECT_EQ(read.GetValue().GetRGBA(), c.colour.GetRGBA());
    }
}

TEST(gxColorProperty, LongVariantIsOpaqueRgb)
{
    gxColorProperty p(nullptr, "Color", wxPG_LABEL, 0, wxColour(0, 0, 0, 7));
    // Red is the high byte: 0x123456 gives red 0x12, green 0x34 and blue 0x56. The long form of
    // wxColour itself has blue on top, so handing the number straight to it would swap the two.
    // The old alpha of 7 becomes 255.
    p.SetValueFromVariant(wxVariant(0x123456L), 0);
    EXPECT_EQ(p.GetValue().GetRGBA(), wxColour(0x12, 0x34, 0x56).GetRGBA());
    EXPECT_EQ(p.GetAcnValue(), 0x123456);
}

TEST(gxColorProperty, DefaultIsOpaqueWhiteAndNothingOrdersOrShowsAVariant)
{
    gxColorProperty white;
    EXPECT_EQ(white.GetValue().GetRGBA(), wxColour(255, 255, 255).GetRGBA());
    EXPECT_EQ(white.GetValueString(nullptr), "(255,255,255)");
    gxColorProperty black(nullptr, "Color", wxPG_LABEL, 0, *wxBLACK);
    // Black and white compare as 0, which means that colours have no sort order. A result of 0
    // must not be taken for equality.
    EXPECT_EQ(white.CompareWith(&black), 0);
    EXPECT_EQ(black.CompareWith(&white), 0);
    EXPECT_TRUE(white.GetValueAsVariant().IsNull());
    EXPECT_FALSE(white.HasNumericalValue());

    wxXmlNode empty(wxXML_ELEMENT_NODE, "Generic");
    // Unlike a yes/no property, which falls to false, a colour keeps its value when the attribute
    // is missing.
    EXPECT_FALSE(white.HandleXmlNode(&empty));
    EXPECT_EQ(white.GetValueString(nullptr), "(255,255,255)");
}

TEST(gxColorProperty, TlvIsRgbAsAMinimalInteger)
{
    struct Case
    {
        wxColour colour;
        std::vector<uint8_t> bytes;
    };
    // The number is signed, so pure red, FF 00 00, needs a zero byte in front and the header 0x42,
    // and pure blue needs one as well. Alpha has no place in the item: the 40 in the last case is
    // not written.
    const Case cases[] = {
        {wxColour(255, 0, 0), {0x42, 0x00, 0xFF, 0x00, 0x00}},
        {wxColour(0, 0, 255), {0x22, 0x00, 0xFF}},
        {wxColour(0, 0, 0), {0x12, 0x00}},
        {wxColour(1, 2, 3, 40), {0x32, 0x01, 0x02, 0x03}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString());
        gxColorProperty written(nullptr, "Color", wxPG_LABEL, 0, c.colour);
        written.SetTlvTag(2);
        EXPECT_EQ(ItemBytes(written), c.bytes);

        gxColorProperty read(nullptr, "Color", wxPG_LABEL, 0, wxColour(9, 9, 9, 9));
        OneItem item(c.bytes);
        EXPECT_FALSE(read.ValueIsEqualToTlvValue(item.get()));
        read.HandleTLV(item.get());
        // The item carries no alpha, so loading gives an opaque colour and the 9 the property
        // started with is replaced by 255.
        const wxColour opaque(c.colour.Red(), c.colour.Green(), c.colour.Blue());
        EXPECT_EQ(read.GetValue().GetRGBA(), opaque.GetRGBA());
        EXPECT_TRUE(read.ValueIsEqualToTlvValue(item.get()));
        EXPECT_TRUE(written.ValueIsEqualToTlvValue(item.get())) << "alpha is not compared";
    }
}

TEST(gxColorProperty, UndoAndAssignment)
{
    gxColorProperty p(nullptr, "Color", wxPG_LABEL, 0, wxColour(1, 2, 3, 4));
    void* snapshot = p.GetPropertyUndoStruct();
    p.SetValue(*wxGREEN);
    p.UndoProperty(snapshot);
    // GetRGBA includes alpha, so this also proves that the snapshot kept the 4.
    EXPECT_EQ(p.GetValue().GetRGBA(), wxColour(1, 2, 3, 4).GetRGBA());
    p.DeleteUndoProperty(snapshot);

    gxColorProperty target(nullptr, "Old", "OldName", 0x1, *wxBLACK);
    target = p;
    EXPECT_EQ(target.GetValue().GetRGBA(), p.GetValue().GetRGBA());
    EXPECT_EQ(target.GetName(), "Color");
}

// ---- all three ----

TEST(ChoiceColourProperties, CreatedByClassNameWithDefaultValues)
{
    for (const char* name : {"gxEnumProperty", "gxEditEnumProperty", "gxColorProperty"})
    {
        SCOPED_TRACE(name);
        // The class is looked up by its name at run time, and an unknown name gives null. Renaming
        // a class or losing its registration therefore shows up only here and not when compiling.
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(name));
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->IsKindOf(wxCLASSINFO(gxProperty)));
        EXPECT_STREQ(object->GetClassInfo()->GetBaseClassName1(), L"gxProperty");
    }
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("gxEditEnumProperty"));
    auto* edit = static_cast<gxEditEnumProperty*>(object.get());
    // An object created by name has had no arguments, so Init supplies the list and the position
    // 2, which is "Full".
    edit->Init(nullptr, "Status", Levels(), wxPG_LABEL, 0, 2);
    EXPECT_EQ(edit->GetValue(), "Full");
}

TEST(ChoiceColourProperties, ObjectSavesAndLoadsAllThree)
{
    ChoiceOwner saved;
    saved.SetObjectName("Node");
    // 5 is a listed value on purpose, as loading would replace an unlisted one with the first
    // choice. The 4 below may be unlisted, because that property also takes free numbers.
    saved.m_backlight.SetValue(5);
    saved.m_display.SetValue(4);
    saved.m_colour.SetValue(wxColour(10, 20, 30, 40));
    wxXmlNode root(wxXML_ELEMENT_NODE, "Objects");
    saved.SaveToXml(&root);

    ChoiceOwner loaded;
    // Saving hung the object's element under the root, so its first child is the element to load
    // from.
    loaded.LoadFromXml(root.GetChildren());
    EXPECT_EQ(loaded.m_backlight.GetValue(), 5);
    EXPECT_EQ(loaded.m_display.GetValue(), "4");
    EXPECT_EQ(loaded.m_colour.GetValueString(nullptr), "(10,20,30)Alpha: 40");
}
} // namespace
