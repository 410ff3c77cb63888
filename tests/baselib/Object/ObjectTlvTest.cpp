/*
 * Tests how an object's properties are written as a tag-length-value record, read back from a
 * reply and compared with one. Helper objects own their rows and add them in a fixed order, which
 * gives the rows their tags. Write fills a buffer through AddToTLV and returns it as hex text;
 * Read and Compare turn hex text back into bytes for HandleTLV and CompareTLVProperties. A header
 * byte holds the item's length in the high half and the step from the previous tag in the low
 * half; 10 starts the tags over and 00 ends the list.
 */
#include "Object/Tlv.h"
#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxBoolProperty.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxFileProperty.h"
#include "PropertyGridBaseClasses/gxFloatProperty.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"
#include "TlvBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using krTest::Bytes;
using krTest::Hex;

namespace
{
// An object that owns its rows, added in the order a device class adds them.
class TlvObject : public gxObjectWithProperties
{
public:
    gxCategoryProperty* AddCategory(const wxString& label)
    {
        return Append(std::make_unique<gxCategoryProperty>(this, label));
    }
    gxIntProperty* AddInt(const wxString& label, int value, int flags = 0)
    {
        return Append(std::make_unique<gxIntProperty>(this, label, label, flags, value));
    }
    gxStringProperty* AddText(const wxString& label, const wxString& value)
    {
        return Append(std::make_unique<gxStringProperty>(this, label, label, 0, value));
    }
    // Takes ownership through Keep before AddProperty sees the row, so the object is handed a
    // pointer to a row that m_rows already holds.
    template <typename P>
    P* Append(std::unique_ptr<P> row)
    {
        P* property = Keep(std::move(row));
        AddProperty(property);
        return property;
    }
    // Stores the row without adding it to the object, for a caller that then places it with
    // AddPropertyToCategory. The raw pointer is taken first, because the move leaves row empty.
    template <typename P>
    P* Keep(std::unique_ptr<P> row)
    {
        P* property = row.get();
        m_rows.push_back(std::move(row));
        return property;
    }

private:
    // The pointers handed out stay valid when this vector grows, since the unique_ptrs move and
    // the rows do not.
    std::vector<std::unique_ptr<gxProperty>> m_rows;
};

// The category "Settings" (tag 1) with "Level" 5, "Size" 300 and "Name" "Hi" (tags 1 to 3).
struct SettingsObject : TlvObject
{
    explicit SettingsObject(int level = 5, int size = 300, const wxString& name = "Hi")
    {
        AddCategory("Settings");
        this->level = AddInt("Level", level);
        this->size = AddInt("Size", size);
        this->name = AddText("Name", name);
    }
    gxIntProperty* level;
    gxIntProperty* size;
    gxStringProperty* name;
};

// "Settings" as above without "Name", then "Other" (tag 2) with "Count" (tag 1).
struct TwoCategoryObject : TlvObject
{
    TwoCategoryObject(int levelValue = 0, int sizeValue = 0, int countValue = 0)
    {
        AddCategory("Settings");
        level = AddInt("Level", levelValue);
        size = AddInt("Size", sizeValue);
        // Tags start again at 1 in the new category, so level and count share tag 1 and are told
        // apart by their category's tag.
        AddCategory("Other");
        count = AddInt("Count", countValue);
    }
    gxIntProperty* level;
    gxIntProperty* size;
    gxIntProperty* count;
};

struct Record
{
    bool whole;
    std::string bytes;
};

// Writes the object into a zeroed buffer of size bytes. The text stops at the list's position, so
// unused bytes behind the record do not show, and after a failed write it holds just the part that
// was written.
Record Write(gxObjectWithProperties& object, int mode, gxPropertyList* selection = nullptr,
             uint32_t size = 1200)
{
    std::vector<uint8_t> buffer(size, 0);
    Tlv list(buffer.data(), size, true);
    const bool whole = object.AddToTLV(&list, mode, selection);
    return {whole, Hex(buffer.data(), list.GetPosition())};
}

// The reply in a buffer exactly its size, so that a read past its end is caught.
void Read(gxObjectWithProperties& object, const std::string& reply)
{
    // The bytes stay in a named vector because the list reads them in place.
    const std::vector<uint8_t> bytes = Bytes(reply);
    Tlv list(bytes.data(), static_cast<uint32_t>(bytes.size()));
    object.HandleTLV(&list);
}

// True when at least one item in the reply differs from the object's value; the properties
// concerned go into differing, which may be null.
bool Compare(gxObjectWithProperties& object, const std::string& reply, gxPropertyList* differing)
{
    const std::vector<uint8_t> bytes = Bytes(reply);
    Tlv list(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return object.CompareTLVProperties(&list, differing);
}

// 81 is category 1 with 8 bytes of data: 11 05 is tag 1 with 5, 21 01 2C is tag 2 with 0x012C =
// 300, and 21 48 69 is tag 3 with the text Hi. The last 00 ends the record.
const char* const kSettingsRecord = "81 11 05 21 01 2C 21 48 69 00";

TEST(ObjectTlv, WritesEveryPropertyOfACategory)
{
    SettingsObject object;
    const Record record = Write(object, gxTLV_ALL);
    EXPECT_TRUE(record.whole);
    EXPECT_EQ(record.bytes, kSettingsRecord);
}

// A request carries one item per category and none of its properties: 11 00 is a category of one
// byte, and that byte is 00. The second category again has a step of 1, so its header is the same.
TEST(ObjectTlv, ReadRequestHoldsEmptyCategories)
{
    SettingsObject one;
    EXPECT_EQ(Write(one, gxTLV_REQUEST).bytes, "11 00 00");
    TwoCategoryObject two;
    const Record record = Write(two, gxTLV_REQUEST);
    EXPECT_TRUE(record.whole);
    EXPECT_EQ(record.bytes, "11 00 11 00 00");
}

// The item order comes from the object and not from the selection: {name, level} still gives level
// first, then name as 22, a step of 2 over the unselected Size. A null selection gives the same
// bytes as an empty one.
TEST(ObjectTlv, SelectedModeWritesOnlyTheSelection)
{
    SettingsObject object;
    const struct
    {
        const char* name;
        gxPropertyList selection;
        const char* bytes;
    } cases[] = {
        {"nothing selected: an empty category", {}, "01 00"},
        {"one property", {object.size}, "31 22 01 2C 00"},
        {"two properties", {object.name, object.level}, "51 11 05 22 48 69 00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        gxPropertyList selection = c.selection;
        EXPECT_EQ(Write(object, gxTLV_SELECTED, &selection).bytes, c.bytes);
    }
    EXPECT_EQ(Write(object, gxTLV_SELECTED, nullptr).bytes, "01 00");
}

// Size keeps tag 2 although Level is left out, so its header becomes 22. The flag wins over an
// explicit selection, leaving an empty category. Property 0 is the category itself, and flagging
// it changes neither the record nor the request.
TEST(ObjectTlv, NoTlvFlagLeavesOutPropertiesButNotCategories)
{
    SettingsObject object;
    object.level->SetFlags(gxPROP_NO_TLV);
    object.GetProperty(0)->SetFlags(gxPROP_NO_TLV);
    EXPECT_EQ(Write(object, gxTLV_ALL).bytes, "61 22 01 2C 21 48 69 00");
    gxPropertyList selection{object.level};
    EXPECT_EQ(Write(object, gxTLV_SELECTED, &selection).bytes, "01 00");
    EXPECT_EQ(Write(object, gxTLV_REQUEST).bytes, "11 00 00");
}

// Loose takes no number from the category after it: Level still has tag 1.
TEST(ObjectTlv, PropertiesOutsideAnyCategoryAreNeverWritten)
{
    TlvObject object;
    object.AddInt("Loose", 9);
    object.AddCategory("Settings");
    object.AddInt("Level", 5);
    EXPECT_EQ(Write(object, gxTLV_ALL).bytes, "21 11 05 00");
}

// A text that is too long does not count as a failed write: AddToTLV still returns true, and the
// record just has no item with tag 3.
TEST(ObjectTlv, TextsBeyondFourHundredBytesAreLeftOutQuietly)
{
    SettingsObject object(5, 300, wxString('x', 401));
    const Record record = Write(object, gxTLV_ALL);
    EXPECT_TRUE(record.whole);
    EXPECT_EQ(record.bytes, "51 11 05 21 01 2C 00");
}

// Rows inserted into a category that another follows are numbered past the category's end,
// so a category's items can be out of tag order.
struct InsertedRowsObject : TwoCategoryObject
{
    InsertedRowsObject(int levelValue, int sizeValue, int insertedValue, int lateValue)
        : TwoCategoryObject(levelValue, sizeValue)
    {
        // Keep and not Append, because AddPropertyToCategory places the row inside Settings,
        // whereas AddProperty would put it behind Count.
        inserted =
            Keep(std::make_unique<gxIntProperty>(this, "Inserted", "Inserted", 0, insertedValue));
        AddPropertyToCategory(inserted, "Settings");
        late = Keep(std::make_unique<gxIntProperty>(this, "Late", "Late", 0, lateValue));
        AddPropertyToCategory(late, "Settings");
        // A row that keeps the number its device gives it.
        late->SetTlvTag(3);
    }
    gxIntProperty* inserted;
    gxIntProperty* late;
};

// Items go out in row order, so the tags run 1, 2, 4, 3. After 4 the byte 10 sets the tag back to
// 0, and 13 then means tag 3. The category's 9 bytes include that reset byte; 21 11 00 is Other
// with Count 0, and the last 00 ends the record.
TEST(ObjectTlv, OutOfOrderTagsGetAResetByteAndReadBack)
{
    InsertedRowsObject source(1, 2, 4, 3);
    EXPECT_EQ(source.inserted->GetTlvTag(), 4u);
    const Record record = Write(source, gxTLV_ALL);
    EXPECT_TRUE(record.whole);
    EXPECT_EQ(record.bytes, "91 11 01 11 02 12 04 10 13 03 21 11 00 00");

    InsertedRowsObject target(0, 0, 0, 0);
    Read(target, record.bytes);
    EXPECT_EQ(target.level->GetValue(), 1);
    EXPECT_EQ(target.size->GetValue(), 2);
    EXPECT_EQ(target.inserted->GetValue(), 4);
    EXPECT_EQ(target.late->GetValue(), 3);
}

// A row inserted into the last category took the number that the next row the class added
// to that category took as well, so a device's reply gave both rows one value.
TEST(ObjectTlv, RowsInsertedIntoTheLastCategoryAndLaterRowsKeepTheirOwnTags)
{
    struct Case
    {
        const char* what;
        int rowsBefore;
        int insertedRows;
        int laterRows;
    };
    const Case cases[] = {
        {"one inserted, one later", 1, 1, 1},
        {"into an empty category", 0, 1, 2},
        {"two inserted, two later", 2, 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // "Settings" {Level, Size}, then "Other" with its rows, the inserted ones and the
        // later ones; every row of "Other" holds its position plus one.
        auto build = [&c](TlvObject& object, bool withValues) {
            std::vector<gxIntProperty*> other;
            object.AddCategory("Settings");
            object.AddInt("Level", 0);
            object.AddInt("Size", 0);
            object.AddCategory("Other");
            // Read before push_back, so the first row gets 1, the second 2 and so on; without
            // values each row gets 0, which no sent row holds.
            auto value = [&] { return withValues ? static_cast<int>(other.size()) + 1 : 0; };
            for (int i = 0; i < c.rowsBefore; ++i)
                other.push_back(object.AddInt(wxString::Format("Before%d", i), value()));
            for (int i = 0; i < c.insertedRows; ++i)
            {
                other.push_back(object.Keep(std::make_unique<gxIntProperty>(
                    &object, wxString::Format("Inserted%d", i), wxPG_LABEL, 0, value())));
                object.AddPropertyToCategory(other.back(), "Other");
            }
            for (int i = 0; i < c.laterRows; ++i)
                other.push_back(object.AddInt(wxString::Format("Later%d", i), value()));
            return other;
        };
        TlvObject source;
        const std::vector<gxIntProperty*> sent = build(source, true);
        for (size_t i = 0; i < sent.size(); ++i)
            for (size_t j = i + 1; j < sent.size(); ++j)
                EXPECT_NE(sent[i]->GetTlvTag(), sent[j]->GetTlvTag())
                    << sent[i]->GetLabel() << " and " << sent[j]->GetLabel();
        // The index rowsBefore is the first inserted row: with two rows before it, that is
        // sent[2], which must have tag 3.
        EXPECT_EQ(sent[static_cast<size_t>(c.rowsBefore)]->GetTlvTag(),
                  static_cast<uint32_t>(c.rowsBefore + 1))
            << "the first inserted row keeps its number";

        const Record record = Write(source, gxTLV_ALL);
        ASSERT_TRUE(record.whole);
        TlvObject target;
        const std::vector<gxIntProperty*> read = build(target, false);
        Read(target, record.bytes);
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i]->GetValue(), static_cast<int>(i) + 1) << read[i]->GetLabel();
        EXPECT_FALSE(Compare(target, record.bytes, nullptr));
    }
}

// One property of each scalar type in one category.
struct ScalarObject : TlvObject
{
    ScalarObject()
    {
        AddCategory("Values");
        flag = Append(std::make_unique<gxBoolProperty>(this, "Flag", "Flag", 0, false));
        whole = AddInt("Whole", 0);
        count = Append(std::make_unique<gxUIntProperty>(this, "Count", "Count", 0, 0u));
        ratio = Append(std::make_unique<gxFloatProperty>(this, "Ratio", "Ratio", 0, 0.0f));
        text = AddText("Text", "");
        file = Append(std::make_unique<gxFileProperty>(this, "File", "File", 0, ""));
    }
    void SetExample()
    {
        // -129 needs two bytes, 4294967295 has all 32 bits set, and 2.5 is exact in binary, so the
        // float can be compared for equality after the round trip.
        flag->SetValue(true);
        whole->SetValue(-129);
        count->SetValue(4294967295u);
        ratio->SetValue(2.5f);
        // The literal is split because a hex escape takes in any hex digit that follows, and e is
        // one. The bytes C3 BC and C3 9F are two letters outside ASCII, so the text also exercises
        // the UTF-8 conversion.
        text->SetValue(wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F"
                                          "e"));
        file->SetValue("/shows/main.kvd");
    }
    gxBoolProperty* flag;
    gxIntProperty* whole;
    gxUIntProperty* count;
    gxFloatProperty* ratio;
    gxStringProperty* text;
    gxFileProperty* file;
};

TEST(ObjectTlv, EveryScalarTypeRoundTripsIntoAFreshObject)
{
    ScalarObject source;
    source.SetExample();
    const Record record = Write(source, gxTLV_ALL);
    ASSERT_TRUE(record.whole);

    ScalarObject target;
    Read(target, record.bytes);
    EXPECT_TRUE(target.flag->GetValue());
    EXPECT_EQ(target.whole->GetValue(), -129);
    EXPECT_EQ(target.count->GetValue(), 4294967295u);
    EXPECT_EQ(target.ratio->GetValue(), 2.5f);
    EXPECT_EQ(target.text->GetValue(), source.text->GetValue());
    EXPECT_EQ(target.file->GetValue(), "/shows/main.kvd");

    gxPropertyList differing;
    EXPECT_FALSE(Compare(target, record.bytes, &differing));
    EXPECT_TRUE(differing.empty());
}

// Each case changes one property of an object that otherwise equals the source, so the list must
// hold that property alone.
TEST(ObjectTlv, CompareReportsExactlyThePropertiesThatDiffer)
{
    ScalarObject source;
    source.SetExample();
    const std::string reply = Write(source, gxTLV_ALL).bytes;

    const struct
    {
        const char* name;
        std::function<gxProperty*(ScalarObject&)> change;
    } cases[] = {
        {"bool",
         [](ScalarObject& o) {
             o.flag->SetValue(false);
             return o.flag;
         }},
        {"int",
         [](ScalarObject& o) {
             o.whole->SetValue(-128);
             return o.whole;
         }},
        {"uint",
         [](ScalarObject& o) {
             o.count->SetValue(7u);
             return o.count;
         }},
        {"float",
         [](ScalarObject& o) {
             o.ratio->SetValue(2.25f);
             return o.ratio;
         }},
        {"text",
         [](ScalarObject& o) {
             o.text->SetValue("Gruss");
             return o.text;
         }},
        {"file",
         [](ScalarObject& o) {
             o.file->SetValue("/shows/other.kvd");
             return o.file;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScalarObject target;
        target.SetExample();
        gxProperty* changed = c.change(target);
        gxPropertyList differing;
        EXPECT_TRUE(Compare(target, reply, &differing));
        EXPECT_EQ(differing, gxPropertyList{changed});
    }

    // The list is appended to, not cleared, and every differing property is listed in order.
    ScalarObject target;
    gxPropertyList differing{target.GetProperty(0)};
    // A fresh object differs from the reply in each of its six values; setting the text equal
    // leaves five.
    target.text->SetValue(source.text->GetValue());
    EXPECT_TRUE(Compare(target, reply, &differing));
    const gxPropertyList expected{target.GetProperty(0), target.flag,  target.whole,
                                  target.count,          target.ratio, target.file};
    EXPECT_EQ(differing, expected);
}

TEST(ObjectTlv, CompareListsAPropertyOncePerDifferingItem)
{
    // Level is 5 here. In the reply below, 10 resets the tag, so that 11 07 addresses tag 1 again.
    SettingsObject object(5);
    gxPropertyList differing;
    // "Level" comes twice in the reply, both times with another value.
    EXPECT_TRUE(Compare(object, "51 11 06 10 11 07 00", &differing));
    EXPECT_EQ(differing, (gxPropertyList{object.level, object.level}));
    // Size and Name are missing from this reply and do not count as differences. A null list asks
    // for the answer alone.
    EXPECT_FALSE(Compare(object, "21 11 05 00", nullptr));
    EXPECT_TRUE(Compare(object, "21 11 06 00", nullptr));
}

TEST(ObjectTlv, EmptiedTextAtTheEndOfItsCategoryComesBack)
{
    // An empty text written as the last item of its category ends exactly where the category
    // ends; the reader used to drop such an item, so the device's old text stayed in place.
    SettingsObject source(5, 300, "");
    const Record record = Write(source, gxTLV_ALL);
    // The 01 before the end byte is the empty text: length 0, one step past tag 2. It makes the
    // category's length 2 + 3 + 1 = 6.
    EXPECT_EQ(record.bytes, "61 11 05 21 01 2C 01 00");

    SettingsObject target(0, 0, "old");
    Read(target, record.bytes);
    EXPECT_EQ(target.level->GetValue(), 5);
    EXPECT_EQ(target.name->GetValue(), "");

    SettingsObject stale(5, 300, "old");
    gxPropertyList differing;
    EXPECT_TRUE(Compare(stale, record.bytes, &differing));
    EXPECT_EQ(differing, gxPropertyList{stale.name});
}

TEST(ObjectTlv, RecordTooLargeForItsBufferIsReported)
{
    // The writer used to ignore a full buffer: a configuration too large for it went out with
    // its last items missing, as if it were whole.
    SettingsObject settings;
    TwoCategoryObject request;
    const struct
    {
        const char* name;
        gxObjectWithProperties* object;
        int mode;
        // The smallest buffer the record fits: a category is written ten bytes ahead of its
        // header and leaves the last byte free.
        uint32_t smallest;
        const char* bytes;
    } cases[] = {
        {"all properties", &settings, gxTLV_ALL, 19, kSettingsRecord},
        {"read request", &request, gxTLV_REQUEST, 5, "11 00 11 00 00"},
    };
    // The settings record has 8 bytes of category data, written from offset 10, and one free byte:
    // 10 + 8 + 1 = 19. The request needs just its own 5 bytes, because its end byte may use the
    // last one.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (uint32_t size = 0; size <= c.smallest + 2; ++size)
        {
            SCOPED_TRACE(size);
            const Record record = Write(*c.object, c.mode, nullptr, size);
            EXPECT_EQ(record.whole, size >= c.smallest);
            if (record.whole)
                EXPECT_EQ(record.bytes, c.bytes);
            else
                EXPECT_NE(record.bytes, c.bytes);
        }
    }
}

TEST(ObjectTlv, AReaderListIsNotWritten)
{
    SettingsObject object;
    std::vector<uint8_t> buffer(32, 0);
    Tlv reader(buffer.data(), static_cast<uint32_t>(buffer.size()), false);
    EXPECT_FALSE(object.AddToTLV(&reader, gxTLV_ALL));
    EXPECT_EQ(reader.GetPosition(), 0u);
}

// Fresh objects start at 0, so an expected 0 for a nonzero item means that it did not reach the
// property. In the second case the category with tag 3 is skipped by its length, 10 resets the
// tag, and 16 steps from tag 1 to the unknown tag 7. With 31 08 the item claims three bytes where
// one is left, so category 1 ends there; category 2 is still found, since the outer list goes by
// the category's own length.
TEST(ObjectTlv, ReplyItemsGoToThePropertiesWithTheirTags)
{
    const struct
    {
        const char* name;
        const char* reply;
        int level, size, count;
    } cases[] = {
        {"both categories", "41 11 09 11 08 21 11 04 00", 9, 8, 4},
        {"unknown category and inner tag skipped", "43 11 01 11 02 10 41 11 09 16 08 21 11 04 00",
         9, 0, 4},
        {"the later of two items wins", "51 11 01 10 11 02 00", 2, 0, 0},
        {"overlong inner item ends its category only", "41 11 09 31 08 21 11 04 00", 9, 0, 4},
        {"0x20 in header position ends reading", "21 11 09 20 21 11 04 00", 9, 0, 0},
        {"categories in reverse order", "22 11 04 10 41 11 09 11 08 00", 9, 8, 4},
        {"zero-filled reply", "00 00 00 00 00 00 00 00", 0, 0, 0},
        {"empty reply", "", 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TwoCategoryObject object;
        Read(object, c.reply);
        EXPECT_EQ(object.level->GetValue(), c.level);
        EXPECT_EQ(object.size->GetValue(), c.size);
        EXPECT_EQ(object.count->GetValue(), c.count);
    }
}

// Settings takes bytes 0 to 4 and Other bytes 5 to 7, so the limits are 5 and 8. A category cut
// short gives nothing, even where Level had arrived: at cut 3 the bytes 41 11 09 leave it at 1.
// Cut 8 loses just the end byte, and both categories are read.
TEST(ObjectTlv, ReplyCutInTheMiddleGivesOnlyTheEarlierItems)
{
    TwoCategoryObject source(9, 8, 4);
    const std::vector<uint8_t> reply = Bytes(Write(source, gxTLV_ALL).bytes);
    ASSERT_EQ(Hex(reply.data(), reply.size()), "41 11 09 11 08 21 11 04 00");
    for (size_t cut = 0; cut < reply.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        TwoCategoryObject target(1, 1, 1);
        Read(target, Hex(reply.data(), cut));
        const bool settingsArrived = cut >= 5;
        const bool otherArrived = cut >= 8;
        EXPECT_EQ(target.level->GetValue(), settingsArrived ? 9 : 1);
        EXPECT_EQ(target.size->GetValue(), settingsArrived ? 8 : 1);
        EXPECT_EQ(target.count->GetValue(), otherArrived ? 4 : 1);
    }
}

TEST(ObjectTlv, ReplyItemsGoOnlyToTheListedProperties)
{
    const std::vector<uint8_t> reply = Bytes("41 11 09 11 08 21 11 04 00");
    TwoCategoryObject target(1, 1, 1);
    const struct
    {
        const char* name;
        gxPropertyList only;
        int level, size, count;
    } cases[] = {
        {"none", {}, 1, 1, 1},
        {"one of each category", {target.size, target.count}, 1, 8, 4},
        {"all", {target.level, target.size, target.count}, 9, 8, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The target is shared by the cases, so the values left by the case before are put back to
        // 1.
        target.level->SetValue(1);
        target.size->SetValue(1);
        target.count->SetValue(1);
        Tlv list(reply.data(), static_cast<uint32_t>(reply.size()));
        target.HandleTLV(&list, c.only);
        EXPECT_EQ(target.level->GetValue(), c.level);
        EXPECT_EQ(target.size->GetValue(), c.size);
        EXPECT_EQ(target.count->GetValue(), c.count);
    }
}

// The categories have tags 1, 2 and 3, in the order they were added. A call replaces the list's
// contents: Loose is gone after the first, and the empty category clears the list. The result
// tells whether a property was found, so it is false for the empty category as well as for the
// tags 0 and 4, which no category has.
TEST(ObjectTlv, CategoryListsByTag)
{
    TlvObject object;
    gxProperty* loose = object.AddInt("Loose", 0);
    object.AddCategory("Settings");
    gxProperty* level = object.AddInt("Level", 0);
    gxProperty* size = object.AddInt("Size", 0);
    object.AddCategory("Empty");
    object.AddCategory("Other");
    gxProperty* count = object.AddInt("Count", 0);

    gxPropertyList list{loose};
    EXPECT_TRUE(object.FillPropertyListForTLVTypeCategory(1, &list));
    EXPECT_EQ(list, (gxPropertyList{level, size}));
    EXPECT_FALSE(object.FillPropertyListForTLVTypeCategory(2, &list));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(object.FillPropertyListForTLVTypeCategory(3, &list));
    EXPECT_EQ(list, gxPropertyList{count});
    EXPECT_FALSE(object.FillPropertyListForTLVTypeCategory(0, &list));
    EXPECT_FALSE(object.FillPropertyListForTLVTypeCategory(4, &list));
}

// Asking also clears the state: a new object reports a change once, the second call gives false,
// and a new value raises it again.
TEST(ObjectTlv, ChangedPropertiesReportedOnce)
{
    SettingsObject object;
    EXPECT_TRUE(object.ObjectHasChangedProperties());
    EXPECT_FALSE(object.ObjectHasChangedProperties());
    object.size->SetValue(301);
    EXPECT_TRUE(object.ObjectHasChangedProperties());
}
} // namespace
