/*
 * Checks how the signed and unsigned integer properties take in, adjust and give out their values.
 * A test typically builds a property with a starting value, sets a range and then feeds in a new
 * value by setter, variant, XML node, TLV item or grid row. The starting value matters, because
 * the direction of the change decides whether and where a value wraps. The UniqueRule fixture adds
 * a pool of objects, in which a value already held by a like-named property is stepped over.
 * Auto-increment and undo are checked for the rules they bypass.
 */
#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"
#include "ScalarTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>
#include <wx/xml/xml.h>

#include <climits>

namespace
{
using scalarTest::ItemBytes;
using scalarTest::NumberObject;
using scalarTest::OneItem;
using scalarTest::Row;

// One step from current to set within the range 0..10, with the value that must be stored
// afterwards.
struct WrapCase
{
    const char* what;
    int current;
    int set;
    int expected;
};

// A value wraps to the opposite end only if it lies beyond an end and the change moved towards
// that end. So 10 to 11 gives 0, while 20 to 15 stays 15: it is still above 10, but the change
// goes down.
TEST(gxIntProperty, WrapsOnlyWhenCrossingAnEndInTheDirectionOfTheChange)
{
    const WrapCase cases[] = {
        {"up past the maximum", 10, 11, 0},
        {"down past the minimum", 0, -1, 10},
        {"far above while going up", 5, 20, 0},
        {"far below while going down", 5, -3, 10},
        {"down from above the range stays", 20, 15, 15},
        {"up from below the range stays", -5, -3, -3},
        {"inside the range", 5, 7, 7},
        {"onto the maximum", 9, 10, 10},
        {"onto the minimum", 1, 0, 0},
        {"unchanged", 4, 4, 4},
    };
    for (const WrapCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        gxIntProperty p(nullptr, "Level", wxPG_LABEL, 0, c.current);
        // The range comes after the constructor, so a case can start outside it, as 20 and -5 do;
        // the stored value is not pulled in.
        p.SetMinAndMax(0, 10);
        p.SetValue(c.set);
        EXPECT_EQ(p.GetValue(), c.expected);
    }
}

// The same wrap rule with unsigned order. With the range 1..4094, a step from 1 to 0 is below the
// minimum and gives 4094; with minimum 0 nothing can lie below.
TEST(gxUIntProperty, WrapsWithUnsignedComparisons)
{
    struct Case
    {
        const char* what;
        unsigned int min, max, current, set, expected;
    };
    const Case cases[] = {
        {"up past the maximum", 1, 4094, 4094, 4095, 1},
        {"down past the minimum", 1, 4094, 1, 0, 4094},
        {"the top of the full range stays", 0, UINT_MAX, 0, UINT_MAX, UINT_MAX},
        // -1 read from a text is the largest value: seen as a step up past the maximum.
        {"4294967295 in a small range", 0, 10, 3, UINT_MAX, 0},
        {"down from above the range stays", 1, 10, 500, 300, 300},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gxUIntProperty p(nullptr, "ID", wxPG_LABEL, 0, c.current);
        p.SetMinAndMax(c.min, c.max);
        p.SetValue(c.set);
        EXPECT_EQ(p.GetValue(), c.expected);
    }
}

TEST(gxIntProperty, SettersMarkChangesButInitAndRangeSettersDoNot)
{
    gxIntProperty p;
    p.Init(nullptr, "Level", wxPG_LABEL, 0x41, 20);
    EXPECT_EQ(p.GetName(), "Level");
    EXPECT_EQ(p.GetFlags(), 0x41);
    // Clears the mark so that the next check shows the effect of SetMinAndMax alone.
    p.SetChanged(false);
    p.SetMinAndMax(0, 10);
    EXPECT_EQ(p.GetValue(), 20) << "SetMinAndMax only stores";
    EXPECT_FALSE(p.IsChanged());
    p.SetValue(5);
    EXPECT_TRUE(p.IsChanged());
    p.SetChanged(false);
    p.SetValue(5);
    EXPECT_FALSE(p.IsChanged()) << "the same value again";
}

// Reading skips leading blanks, takes a sign and digits and stops at the first other character, so
// "  42xyz" gives 42 and "abc" gives 0. "4294967295" keeps its low 32 bits, which are -1 as a
// signed value. A null variant counts as 0.
TEST(gxIntProperty, TextsAndVariantsReadLikeStrtol)
{
    struct Case
    {
        wxVariant value;
        int expected;
    };
    const Case cases[] = {
        {wxVariant(""), 0},    {wxVariant("  42xyz"), 42}, {wxVariant("-7"), -7},
        {wxVariant("abc"), 0}, {wxVariant("+3"), 3},       {wxVariant("4294967295"), -1},
        {wxVariant(12L), 12},  {wxVariant(true), 1},       {wxVariant(), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value.MakeString().ToStdString());
        // Starting at 99 tells an expected 0 that was really stored from a value left untouched.
        gxIntProperty p(nullptr, "Level", wxPG_LABEL, 0, 99);
        p.SetValueFromVariant(c.value, 0);
        EXPECT_EQ(p.GetValue(), c.expected);
    }
}

// A negative text is taken modulo 2^32: "-2147483648" becomes 4294967296 - 2147483648 =
// 2147483648.
TEST(gxUIntProperty, NegativeTextsGiveLargeValues)
{
    const std::pair<const char*, unsigned int> cases[] = {
        {"-1", 4294967295u},
        {"4294967295", 4294967295u},
        {"-2147483648", 2147483648u},
        {"17 apples", 17u},
        {"", 0u},
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE(text);
        gxUIntProperty p(nullptr, "ID", wxPG_LABEL, 0, 5);
        p.SetValueFromVariant(wxVariant(text), 0);
        EXPECT_EQ(p.GetValue(), expected);
    }
}

TEST(gxIntegerProperties, ValueTextsVariantsAndNumbers)
{
    gxUIntProperty big(nullptr, "ID", wxPG_LABEL, 0, 4294967295u);
    EXPECT_EQ(big.GetValueString(), "4294967295");
    EXPECT_EQ(big.GetColumnString(), "4294967295");
    // The variant carries a signed long, so the largest unsigned value comes out as -1, while the
    // texts and the numerical value stay unsigned.
    EXPECT_EQ(big.GetValueAsVariant().GetLong(), -1);
    EXPECT_EQ(big.GetNumericalValue(), 4294967295.0);
    EXPECT_TRUE(big.HasNumericalValue());

    gxIntProperty negative(nullptr, "Offset", wxPG_LABEL, 0, -12);
    EXPECT_EQ(negative.GetValueString(), "-12");
    EXPECT_EQ(negative.GetValueAsVariant().GetLong(), -12);
    EXPECT_EQ(negative.GetAcnValue(), -12);
}

// Only the low byte is shown, as two hex digits joined by a dash: 0x1FF loses its upper 1 and
// gives "F-F", and small values keep a leading zero digit.
TEST(gxUIntProperty, HexStringShowsTheLowByteAsTwoDigits)
{
    const std::pair<unsigned int, const char*> cases[] = {
        {0x23, "2-3"}, {0x0, "0-0"}, {0xAF, "A-F"}, {0x1FF, "F-F"}};
    for (const auto& [value, text] : cases)
    {
        gxUIntProperty p(nullptr, "Universe", wxPG_LABEL, 0, value);
        EXPECT_EQ(p.GetHexString(nullptr), text) << value;
    }
}

TEST(gxIntegerProperties, CompareWithIsNumericAndUnsignedForUInt)
{
    gxUIntProperty small(nullptr, "ID", wxPG_LABEL, 0, 1);
    gxUIntProperty large(nullptr, "ID", wxPG_LABEL, 0, 4294967295u);
    EXPECT_EQ(large.CompareWith(&small), 1) << "4294967295 is not -1 here";
    EXPECT_EQ(small.CompareWith(&large), -1);
    EXPECT_EQ(small.CompareWith(&small), 0);

    gxIntProperty minus(nullptr, "Offset", wxPG_LABEL, 0, -1);
    gxIntProperty plus(nullptr, "Offset", wxPG_LABEL, 0, 1);
    EXPECT_EQ(minus.CompareWith(&plus), -1);
    EXPECT_EQ(plus.CompareWith(&minus), 1);
}

// ---- XML ----

TEST(gxIntegerProperties, XmlWritesPercentDForBothKindsAndReadsBack)
{
    const unsigned int values[] = {0u, 7u, 2147483647u, 2147483648u, 4294967295u};
    const char* texts[] = {"0", "7", "2147483647", "-2147483648", "-1"};
    for (size_t i = 0; i < std::size(values); ++i)
    {
        SCOPED_TRACE(texts[i]);
        gxUIntProperty written(nullptr, "Start Address", wxPG_LABEL, 0, values[i]);
        wxXmlNode element(wxXML_ELEMENT_NODE, "Generic");
        written.SaveToXml(&element);
        // The attribute name is the property's name with the space replaced by an underscore,
        // since XML names cannot contain spaces.
        EXPECT_EQ(element.GetAttribute("Start_Address"), texts[i]);

        gxUIntProperty read(nullptr, "Start Address", wxPG_LABEL, 0, 0);
        EXPECT_TRUE(read.HandleXmlNode(&element));
        EXPECT_EQ(read.GetValue(), values[i]);
    }
}

// HandleXmlNode returns false for a missing attribute but still sets 0. From 7 that is a step down
// past the minimum 5, so the value wraps to the maximum 10.
TEST(gxIntProperty, MissingXmlAttributeSetsZeroThroughTheRangeRule)
{
    wxXmlNode element(wxXML_ELEMENT_NODE, "Generic");
    gxIntProperty p(nullptr, "Level", wxPG_LABEL, 0, 7);
    p.SetMinAndMax(5, 10);
    EXPECT_FALSE(p.HandleXmlNode(&element));
    EXPECT_EQ(p.GetValue(), 10) << "0 is a step down below the minimum";
}

// ---- TLV ----

TEST(gxIntegerProperties, TlvItemsAreMinimalBigEndianTwosComplement)
{
    // The bytes are a header followed by the value. The header holds the value's length in its
    // high half and the tag in its low half: 0x21 is two bytes under tag 1. 128 needs a leading
    // 0x00, because 0x80 alone would read as -128; for the same reason 8388608 takes four bytes.
    struct Case
    {
        int value;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {5, {0x11, 0x05}},
        {300, {0x21, 0x01, 0x2C}},
        {128, {0x21, 0x00, 0x80}},
        {-1, {0x11, 0xFF}},
        {-129, {0x21, 0xFF, 0x7F}},
        {8388608, {0x41, 0x00, 0x80, 0x00, 0x00}},
        {INT_MIN, {0x41, 0x80, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        gxIntProperty written(nullptr, "Level", wxPG_LABEL, 0, c.value);
        written.SetTlvTag(1);
        EXPECT_EQ(ItemBytes(written), c.bytes);

        OneItem item(c.bytes);
        gxIntProperty read(nullptr, "Level", wxPG_LABEL, 0, 0);
        // The reader still holds 0 here, so the comparison must fail before HandleTLV for a
        // nonzero item and succeed after it.
        EXPECT_TRUE(read.ValueIsEqualToTlvValue(item.get()) == (c.value == 0));
        read.HandleTLV(item.get());
        EXPECT_EQ(read.GetValue(), c.value);
        EXPECT_TRUE(read.ValueIsEqualToTlvValue(item.get()));
    }
}

// The 32 bits of 4294967295 are those of -1, which fits in one byte. Reading extends the sign of
// 0xFF over all 32 bits and so restores the large value.
TEST(gxUIntProperty, LargestValueTravelsAsOneByteFF)
{
    gxUIntProperty written(nullptr, "ID", wxPG_LABEL, 0, 4294967295u);
    written.SetTlvTag(2);
    const std::vector<uint8_t> expected = {0x12, 0xFF};
    EXPECT_EQ(ItemBytes(written), expected);

    OneItem item(expected);
    gxUIntProperty read(nullptr, "ID", wxPG_LABEL, 0, 0);
    read.SetChanged(false);
    read.HandleTLV(item.get());
    EXPECT_EQ(read.GetValue(), 4294967295u);
    EXPECT_TRUE(read.IsChanged());
    EXPECT_TRUE(read.ValueIsEqualToTlvValue(item.get()));
}

TEST(gxIntProperty, LongTlvItemGivesItsLastFourBytesAndEmptyGivesZero)
{
    // Header 0x51 announces five bytes; the leading 0x01 is dropped and 00 00 00 2A gives 42.
    OneItem five({0x51, 0x01, 0x00, 0x00, 0x00, 0x2A});
    gxIntProperty p(nullptr, "Level", wxPG_LABEL, 0, 9);
    p.HandleTLV(five.get());
    EXPECT_EQ(p.GetValue(), 42);

    // Header 0x01 has length zero, so no value bytes follow, and the earlier 42 is replaced by 0.
    OneItem empty({0x01});
    p.HandleTLV(empty.get());
    EXPECT_EQ(p.GetValue(), 0);
}

// The item holds 11, one step up from 10 and past the maximum, so it wraps to 0 just as with
// SetValue.
TEST(gxIntProperty, TlvValueGoesThroughTheRangeRule)
{
    OneItem item({0x11, 0x0B});
    gxIntProperty p(nullptr, "Level", wxPG_LABEL, 0, 10);
    p.SetMinAndMax(0, 10);
    p.HandleTLV(item.get());
    EXPECT_EQ(p.GetValue(), 0);
}

// ---- The unique rule ----

class UniqueRule : public testing::Test
{
protected:
    // Objects whose like-named property holds each of the given values.
    void Hold(std::initializer_list<unsigned int> values)
    {
        // Flags of 0 keep these holders from following the unique rule themselves, so their values
        // stay as given.
        for (unsigned int v : values)
        {
            m_others.push_back(std::make_unique<NumberObject<gxUIntProperty>>(v, 0));
            m_pool.PushBack(m_others.back().get(), false, false);
        }
    }
    // The object under test, in the pool; replaces the one before.
    NumberObject<gxUIntProperty>& Subject(unsigned int value, int flags = gxPROP_UNIQUE)
    {
        // The pool is given a plain pointer, so the old object must leave it before the assignment
        // below destroys that object. References from an earlier call are invalid afterwards.
        if (m_subject)
            m_pool.Remove(m_subject.get(), false, false, false);
        m_subject = std::make_unique<NumberObject<gxUIntProperty>>(value, flags, &m_pool);
        m_pool.PushBack(m_subject.get(), false, false);
        return *m_subject;
    }

    std::vector<std::unique_ptr<gxObjectWithProperties>> m_others;
    std::unique_ptr<NumberObject<gxUIntProperty>> m_subject;
    // Declared last and therefore destroyed first, while the objects owned by the members above
    // still exist.
    gxPool m_pool{1000};
};

TEST_F(UniqueRule, MovesOnInTheDirectionOfTheChange)
{
    Hold({5, 4});
    gxUIntProperty& p = Subject(3).Number();
    p.SetValue(5);
    EXPECT_EQ(p.GetValue(), 6u) << "upwards past the holder of 5";
    // Moves to a free value above 5, so that the next SetValue(5) is a change downwards.
    p.SetValue(7);
    p.SetValue(5);
    EXPECT_EQ(p.GetValue(), 3u) << "downwards past the holders of 5 and 4";
    EXPECT_TRUE(p.IsChanged());
}

// The search wraps at the ends of the range like a plain change does, and keeps its direction
// after wrapping.
TEST_F(UniqueRule, ContinuesAcrossTheEndsOfTheRange)
{
    Hold({10, 1});
    gxUIntProperty& p = Subject(5).Number();
    p.SetMinAndMax(1, 10);
    p.SetValue(10);
    EXPECT_EQ(p.GetValue(), 2u) << "10 taken, then the minimum 1 taken, so 2";
    p.SetValue(1);
    EXPECT_EQ(p.GetValue(), 9u) << "1 taken, then the maximum 10 taken, so 9";
}

// The range 1..3 allows 3 - 1 = 2 further steps. The result 1 is itself held by another object, so
// a crowded range can end in a duplicate.
TEST_F(UniqueRule, GivesUpAfterMaxMinusMinAttemptsWithTheLastValueReached)
{
    Hold({1, 2, 3});
    gxUIntProperty& p = Subject(1).Number();
    p.SetMinAndMax(1, 3);
    p.SetValue(2);
    EXPECT_EQ(p.GetValue(), 1u) << "2 -> 3 -> 1, then no attempts left";
}

TEST_F(UniqueRule, KeepsTheValueWithoutFlagPoolOrRoom)
{
    Hold({5});
    {
        gxUIntProperty& p = Subject(3, 0).Number();
        p.SetValue(5);
        EXPECT_EQ(p.GetValue(), 5u) << "without the flag";
    }
    {
        gxUIntProperty& p = Subject(3).Number();
        p.SetPool(nullptr);
        p.SetValue(5);
        EXPECT_EQ(p.GetValue(), 5u) << "without a pool";
    }
    {
        gxUIntProperty& p = Subject(5).Number();
        // Maximum minus minimum is 0 here, which leaves no attempts, so the held 5 is kept.
        p.SetMinAndMax(5, 5);
        p.SetValue(5);
        EXPECT_EQ(p.GetValue(), 5u) << "with a range of one value";
    }
}

// Holders are matched by property name and compared by number, so the text "6 lamps" occupies 6.
TEST_F(UniqueRule, SkipsItselfAndLooksAtLikeNamedPropertiesOfAnyType)
{
    NumberObject<gxStringProperty> text("6 lamps", 0);
    m_pool.PushBack(&text, false, false);
    Hold({5});
    gxUIntProperty& p = Subject(4).Number();
    p.SetValue(4);
    EXPECT_EQ(p.GetValue(), 4u) << "its own value does not count";
    p.SetValue(5);
    EXPECT_EQ(p.GetValue(), 7u) << "5 held by a number, 6 by the text \"6 lamps\"";
}

// From 1 to 8 the change goes up and the taken 8 becomes 9; the TLV item then brings 8 from 9, a
// change down, which gives 7.
TEST_F(UniqueRule, AppliesToTextsAndTlvAsWell)
{
    Hold({8});
    gxUIntProperty& p = Subject(1).Number();
    p.SetValueFromVariant(wxVariant("8"), 0);
    EXPECT_EQ(p.GetValue(), 9u);

    OneItem item({0x11, 0x08});
    p.HandleTLV(item.get());
    EXPECT_EQ(p.GetValue(), 7u) << "8 from 9 is a step down";
}

TEST(gxIntProperty, UniqueRuleWithSignedValues)
{
    NumberObject<gxIntProperty> holderA(-2, 0);
    NumberObject<gxIntProperty> holderB(5, 0);
    gxPool pool(10);
    NumberObject<gxIntProperty> subject(-1, gxPROP_UNIQUE, &pool);
    for (gxObjectWithProperties* o :
         std::initializer_list<gxObjectWithProperties*>{&holderA, &holderB, &subject})
        pool.PushBack(o, false, false);
    gxIntProperty& p = subject.Number();
    p.SetMinAndMax(-5, 5);
    p.SetValue(-2);
    EXPECT_EQ(p.GetValue(), -3);
    p.SetValue(5);
    EXPECT_EQ(p.GetValue(), -5) << "5 taken: the step from the maximum goes to the minimum";
    // UniqueCheck does not apply the range itself: 7 lies above the maximum 5 and is returned
    // because nobody holds it.
    EXPECT_EQ(p.UniqueCheck(7, true), 7) << "a free value is kept";
    p.SetMinAndMax(3, 3);
    EXPECT_EQ(p.UniqueCheck(5, true), 5) << "no room: kept even when taken";
}

// ---- Grid rows and multi-object edits ----

TEST(gxIntegerProperties, UpdateFromRowNormalisesAndAsksForARewrite)
{
    gxIntProperty p(nullptr, "Level", wxPG_LABEL, 0, 10);
    p.SetMinAndMax(0, 10);
    p.SetChanged(false);
    Row row(p.AddPropertyToPropertyGrid(nullptr));
    ASSERT_TRUE(row);
    row->SetValue(wxVariant(11L));
    // The return value is true when the stored value differs from what the row shows. The row says
    // 11, the range rule stores 0, so the row must be rewritten; 4 below is stored as it is and
    // gives false.
    EXPECT_TRUE(p.UpdatePropertyValue(row.get(), nullptr));
    EXPECT_EQ(p.GetValue(), 0);
    EXPECT_FALSE(p.IsChanged()) << "the grid's edits leave the changed mark alone";

    row->SetValue(wxVariant(4L));
    EXPECT_FALSE(p.UpdatePropertyValue(row.get(), nullptr));
    EXPECT_EQ(p.GetValue(), 4);
}

// The first property has no predecessor and takes the row's 10; each later one counts on from the
// property before it. With step 5 the values are 10, 15, 20, 25 and 30.
TEST(gxUIntProperty, AutoIncrementCountsOnOverAMultiSelection)
{
    for (int step : {1, 5})
    {
        SCOPED_TRACE(step);
        gxUIntProperty props[5];
        Row row(props[0].AddPropertyToPropertyGrid(nullptr));
        row->SetValueFromString("10");
        gxProperty* previous = nullptr;
        for (gxUIntProperty& p : props)
        {
            p.SetFlags(gxPROP_AUTO_INCREMENT);
            p.SetAutoIncrementStep(step);
            p.UpdatePropertyValue(row.get(), previous);
            previous = &p;
        }
        for (unsigned int i = 0; i < 5; ++i)
            EXPECT_EQ(props[i].GetValue(), 10 + i * step);
    }
}

// The second property gets 10 + 1 = 11 although its maximum is 10; a plain change from 0 to 11
// would wrap to 0. It returns true because the row still shows 10.
TEST(gxUIntProperty, AutoIncrementIgnoresTheRange)
{
    gxUIntProperty first(nullptr, "ID", wxPG_LABEL, gxPROP_AUTO_INCREMENT, 0);
    gxUIntProperty second(nullptr, "ID", wxPG_LABEL, gxPROP_AUTO_INCREMENT, 0);
    first.SetMinAndMax(0, 10);
    second.SetMinAndMax(0, 10);
    Row row(first.AddPropertyToPropertyGrid(nullptr));
    row->SetValueFromString("10");
    first.UpdatePropertyValue(row.get(), nullptr);
    EXPECT_TRUE(second.UpdatePropertyValue(row.get(), &first));
    EXPECT_EQ(second.GetValue(), 11u);
}

TEST_F(UniqueRule, WithBothFlagsTheUniqueRuleWins)
{
    NumberObject<gxUIntProperty> a(1, 0x808, &m_pool);
    NumberObject<gxUIntProperty> b(2, 0x808, &m_pool);
    NumberObject<gxUIntProperty> c(3, 0x808, &m_pool);
    gxUIntProperty* props[] = {&a.Number(), &b.Number(), &c.Number()};
    // All three must be in the pool before the updates, since the unique rule finds the values
    // already taken there. The second finds 100 held, the third finds 100 and 101 held.
    for (auto* o : {&a, &b, &c})
        m_pool.PushBack(o, false, false);

    Row row(props[0]->AddPropertyToPropertyGrid(nullptr));
    row->SetValueFromString("100");
    gxProperty* previous = nullptr;
    for (gxUIntProperty* p : props)
    {
        p->SetAutoIncrementStep(5);
        p->UpdatePropertyValue(row.get(), previous);
        previous = p;
    }
    EXPECT_EQ(props[0]->GetValue(), 100u);
    EXPECT_EQ(props[1]->GetValue(), 101u) << "not 105: the step is the auto-increment's";
    EXPECT_EQ(props[2]->GetValue(), 102u);
}

// The signed type ignores the flag: the second property takes the row's 10 unchanged, so no
// rewrite is asked for.
TEST(gxIntProperty, AutoIncrementFlagHasNoEffect)
{
    gxIntProperty first(nullptr, "Level", wxPG_LABEL, gxPROP_AUTO_INCREMENT, 0);
    gxIntProperty second(nullptr, "Level", wxPG_LABEL, gxPROP_AUTO_INCREMENT, 0);
    Row row(first.AddPropertyToPropertyGrid(nullptr));
    row->SetValueFromString("10");
    first.UpdatePropertyValue(row.get(), nullptr);
    EXPECT_FALSE(second.UpdatePropertyValue(row.get(), &first));
    EXPECT_EQ(second.GetValue(), 10);
}

TEST(gxIntegerProperties, InvalidateCheckMarksRowsThatDoNotShowTheValue)
{
    gxUIntProperty p(nullptr, "ID", wxPG_LABEL, 0, 7);
    Row row(p.AddPropertyToPropertyGrid(nullptr));
    p.InvalidateCheck(row.get());
    EXPECT_FALSE(row->IsValueUnspecified());

    // A second property checked against the first one's row: the row shows 7 and this one holds 8,
    // so the row becomes unspecified.
    gxUIntProperty other(nullptr, "ID", wxPG_LABEL, 0, 8);
    other.InvalidateCheck(row.get());
    EXPECT_TRUE(row->IsValueUnspecified());

    gxIntProperty named(nullptr, "null", wxPG_LABEL, 0, 3);
    Row nullRow(named.AddPropertyToPropertyGrid(nullptr));
    named.InvalidateCheck(nullRow.get());
    EXPECT_TRUE(nullRow->IsValueUnspecified()) << "rows named \"null\" are always unspecified";

    gxIntProperty negative(nullptr, "Offset", wxPG_LABEL, 0, -3);
    Row negativeRow(negative.AddPropertyToPropertyGrid(nullptr));
    negative.InvalidateCheck(negativeRow.get());
    EXPECT_FALSE(negativeRow->IsValueUnspecified());
}

// The start value 20 lies outside 0..10 on purpose. Going from 5 to 20 by SetValue would wrap to
// 0, so getting 20 back shows that undo writes the value directly.
TEST(gxIntegerProperties, UndoSnapshotsRestoreWithoutRulesOrMarks)
{
    gxIntProperty p(nullptr, "Level", wxPG_LABEL, 0, 20);
    p.SetMinAndMax(0, 10);
    void* snapshot = p.GetPropertyUndoStruct();
    p.SetValue(5);
    p.SetChanged(false);
    p.UndoProperty(snapshot);
    EXPECT_EQ(p.GetValue(), 20);
    EXPECT_FALSE(p.IsChanged());
    // UndoProperty leaves the snapshot allocated, so the caller must hand it to
    // DeleteUndoProperty, which also accepts null.
    p.DeleteUndoProperty(snapshot);
    p.DeleteUndoProperty(nullptr);

    gxUIntProperty u(nullptr, "ID", wxPG_LABEL, 0, 4294967295u);
    snapshot = u.GetPropertyUndoStruct();
    u.SetValue(1);
    u.UndoProperty(snapshot);
    EXPECT_EQ(u.GetValue(), 4294967295u);
    u.DeleteUndoProperty(snapshot);
}
} // namespace
