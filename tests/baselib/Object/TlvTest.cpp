/*
 * Tests the tag-length-value list on its own, as a writer and as a reader, on raw byte buffers. A
 * writer appends items at its position; a nested list built on a parent writes into the parent's
 * buffer and is joined to it when it is destroyed, so the tests close it by ending a block before
 * they touch the parent's end. A reader steps from item to item with Next until an end byte, the
 * end of the buffer or malformed data stops it. Expected records are hex text, compared through
 * Hex, Written and ReadAll.
 */
#include "Object/Tlv.h"
#include "TlvBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

using krTest::Bytes;
using krTest::Hex;

namespace
{
// The tags and lengths a reader walks, "1/1 2/0", until Next fails.
std::string ReadAll(Tlv& list)
{
    std::string seen;
    while (list.Next())
    {
        if (!seen.empty())
            seen += ' ';
        seen += std::to_string(list.GetTag()) + "/" + std::to_string(list.GetItemLength());
    }
    return seen;
}

std::string Written(const std::vector<uint8_t>& buffer, const Tlv& list)
{
    return Hex(buffer.data(), list.GetPosition());
}

// A category (tag 1) holding the integers 5 (tag 1) and 300 (tag 2) and a two-letter text
// (tag 3), then the end byte.
const char* const kWorkedExample = "81 11 05 21 01 2C 21 48 69 00";

TEST(TlvWriter, WritesCategoryInPlaceAndClosesIt)
{
    std::vector<uint8_t> buffer(32, 0);
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
    {
        Tlv category(1, &list);
        EXPECT_TRUE(category.IsWriting());
        // 32 bytes less the ten kept free for the header. The longest header in the cases below
        // takes nine bytes, and a reset byte one more.
        EXPECT_EQ(category.GetSize(), 22u);
        EXPECT_TRUE(category.WriteInt(1, 5));
        EXPECT_TRUE(category.WriteInt(2, 300));
        const uint8_t text[] = {0x48, 0x69};
        EXPECT_TRUE(category.WriteItem(3, text, sizeof text));
        // The category is written ten bytes ahead; the list does not move until it closes.
        EXPECT_EQ(list.GetPosition(), 0u);
        EXPECT_EQ(Hex(buffer.data() + 10, 8), "11 05 21 01 2C 21 48 69");
    }
    EXPECT_TRUE(list.WriteEnd());
    // Closing put the header 81 at offset 0 and moved the eight data bytes from offset 10 to
    // offset 1.
    EXPECT_EQ(Written(buffer, list), kWorkedExample);
    // The old copy of the category data is cleared behind the moved bytes.
    EXPECT_TRUE(std::all_of(buffer.begin() + 10, buffer.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_FALSE(list.HasOverflowed());
}

// Category 20 holds 2 + 3 + 7 = 12 bytes: 11 07, then 21 11 01 for the inner list, then 61 with
// six letters.
TEST(TlvWriter, NestedListsWithLongHeadersAndInsideEachOther)
{
    std::vector<uint8_t> buffer(64, 0);
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
    {
        Tlv category(20, &list);
        EXPECT_TRUE(category.WriteInt(1, 7));
        {
            // The inner list has to close before category writes item 3: while it is open,
            // category's position stays where it was, and the next item would start where the
            // inner list's header belongs.
            Tlv values(2, &category);
            EXPECT_TRUE(values.WriteInt(1, 1));
        }
        const uint8_t text[] = {'a', 'b', 'c', 'd', 'e', 'f'};
        EXPECT_TRUE(category.WriteItem(3, text, sizeof text));
    }
    EXPECT_TRUE(list.WriteEnd());
    // Tag difference 20 and length 12 each take a following byte: CC 14 0C.
    EXPECT_EQ(Written(buffer, list), "CC 14 0C 11 07 21 11 01 61 61 62 63 64 65 66 00");
    EXPECT_TRUE(std::all_of(buffer.begin() + list.GetPosition(), buffer.end(),
                            [](uint8_t b) { return b == 0; }));
}

struct HeaderCase
{
    uint32_t tag;
    uint32_t length;
    const char* bytes;
};

// Each half of the first byte holds 0 to 11 directly; 12 to 15 say that the value follows in one
// to four bytes, highest first, tag before length. For tag 20 and length 300 the byte is DC: C
// takes 14 from the next byte, D takes 01 2C from the two after it.
TEST(TlvWriter, HeaderFieldsInlineOrInFollowingBytes)
{
    const HeaderCase cases[] = {
        {1, 0, "01"},
        {11, 11, "BB"},
        {1, 12, "C1 0C"},
        {1, 255, "C1 FF"},
        {1, 256, "D1 01 00"},
        {1, 65536, "E1 01 00 00"},
        {1, 0x1000000, "F1 01 00 00 00"},
        {12, 0, "0C 0C"},
        {255, 0, "0C FF"},
        {256, 0, "0D 01 00"},
        {65536, 0, "0E 01 00 00"},
        {0x1000000, 0, "0F 01 00 00 00"},
        {20, 300, "DC 14 01 2C"},
        {0xFFFFFFFF, 0xFFFFFFFF, "FF FF FF FF FF FF FF FF FF"},
    };
    for (const HeaderCase& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        std::vector<uint8_t> buffer(16, 0);
        Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
        // WriteHeader needs room for the header alone, so lengths far beyond the 16 bytes are
        // accepted.
        EXPECT_TRUE(list.WriteHeader(c.tag, c.length));
        EXPECT_EQ(Written(buffer, list), c.bytes);
        EXPECT_EQ(list.GetTag(), c.tag);

        // Reading back needs a buffer with the data in it, so the lengths of 16 MiB and about 4
        // GiB are not tried.
        if (c.length > 65536)
            continue;
        // The reader takes the same header back, the data filling the buffer exactly.
        std::vector<uint8_t> item = Bytes(c.bytes);
        item.resize(item.size() + c.length, 0);
        Tlv reader(item.data(), static_cast<uint32_t>(item.size()), false);
        ASSERT_TRUE(reader.Next());
        EXPECT_EQ(reader.GetTag(), c.tag);
        EXPECT_EQ(reader.GetItemLength(), c.length);
        EXPECT_EQ(reader.GetItemData(), item.data() + Bytes(c.bytes).size());
    }
}

// Headers carry the step from the previous tag, which cannot be negative. For 5 then 2 the writer
// puts 10, which sets the tag back to 0, and then 02. An equal tag needs it too: a step of 0 with
// length 0 would be 00, the end byte.
TEST(TlvWriter, ResetByteBeforeATagNotAboveThePrevious)
{
    const struct
    {
        std::vector<uint32_t> tags;
        const char* bytes;
        const char* read;
    } cases[] = {
        {{5, 2}, "05 10 02", "5/0 2/0"},
        {{3, 3}, "03 10 03", "3/0 3/0"},
        {{1, 2, 4, 3}, "01 01 02 10 03", "1/0 2/0 4/0 3/0"},
        {{30, 1}, "0C 1E 10 01", "30/0 1/0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        std::vector<uint8_t> buffer(16, 0);
        Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
        for (uint32_t tag : c.tags)
            EXPECT_TRUE(list.WriteHeader(tag, 0));
        EXPECT_EQ(Written(buffer, list), c.bytes);

        Tlv reader(buffer.data(), static_cast<uint32_t>(buffer.size()), false);
        EXPECT_EQ(ReadAll(reader), c.read);
    }
}

// Tag 0 is refused without setting the overflow mark, which stands for lack of room. A reader
// refuses the three write calls and leaves the buffer alone.
TEST(TlvWriter, TagZeroAndReadersWriteNothing)
{
    std::vector<uint8_t> buffer(8, 0);
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
    EXPECT_FALSE(list.WriteHeader(0, 0));
    EXPECT_FALSE(list.WriteInt(0, 5));
    EXPECT_EQ(list.GetPosition(), 0u);
    EXPECT_FALSE(list.HasOverflowed());

    Tlv reader(buffer.data(), static_cast<uint32_t>(buffer.size()), false);
    EXPECT_FALSE(reader.WriteHeader(1, 0));
    EXPECT_FALSE(reader.WriteInt(1, 5));
    EXPECT_FALSE(reader.WriteEnd());
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == 0; }));
}

// Values are two's complement with the highest byte first, and the top bit of the first byte is
// the sign. So 128 takes 00 80, because 80 alone would read as -128, while -128 fits in one byte.
// The limits repeat at two and three bytes: 32767 is 7F FF, and 32768 needs a leading 00.
TEST(TlvWriter, IntegersInTheFewestBytes)
{
    const struct
    {
        int32_t value;
        const char* bytes;
    } cases[] = {
        {0, "00"},
        {5, "05"},
        {127, "7F"},
        {128, "00 80"},
        {-1, "FF"},
        {-128, "80"},
        {-129, "FF 7F"},
        {300, "01 2C"},
        {32767, "7F FF"},
        {32768, "00 80 00"},
        {-32768, "80 00"},
        {-32769, "FF 7F FF"},
        {8388607, "7F FF FF"},
        {8388608, "00 80 00 00"},
        {-8388608, "80 00 00"},
        {-8388609, "FF 7F FF FF"},
        {INT_MAX, "7F FF FF FF"},
        {INT_MIN, "80 00 00 00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        std::vector<uint8_t> buffer(8, 0);
        Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
        ASSERT_TRUE(list.WriteInt(1, c.value));
        const uint32_t count = list.GetPosition() - 1;
        EXPECT_EQ(buffer[0], count * 16 + 1);
        EXPECT_EQ(Hex(buffer.data() + 1, count), c.bytes);
        EXPECT_EQ(Tlv::ReadInt(buffer.data() + 1, count), c.value);
    }
}

// Short input takes its sign from its first byte, so 80 gives -128 and 00 FF gives 255. Of five
// bytes the first is dropped, and 01 02 03 04 05 gives 0x02030405. No bytes, or a null pointer
// with a length of 4, give 0.
TEST(TlvReader, IntegersSignExtendedKeepingTheLastFourBytes)
{
    const struct
    {
        const char* bytes;
        int32_t value;
    } cases[] = {
        {"", 0},
        {"80", -128},
        {"00 FF", 255},
        {"FF FF FF FF", -1},
        {"01 02 03 04 05", 0x02030405},
        {"FF FF FF FF FF", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        const std::vector<uint8_t> data = Bytes(c.bytes);
        EXPECT_EQ(Tlv::ReadInt(data.data(), static_cast<uint32_t>(data.size())), c.value);
    }
    EXPECT_EQ(Tlv::ReadInt(nullptr, 4), 0);
}

// One write after a prefix that fits; the buffer is tried at every size from just big enough
// for the prefix up to one byte more than the write needs.
struct RoomCase
{
    const char* name;
    std::function<void(Tlv&)> prefix;
    std::function<bool(Tlv&)> write;
    // Bytes the write adds.
    uint32_t bytes;
    // The end byte may take the last byte of the buffer; an item must leave it free.
    bool isEndByte;
};

// An integer of 2 bytes needs a buffer of 3, while the end byte fits in a buffer of 1. The integer
// after a reset adds 10 22 01 2C, four bytes behind the prefix 05, so it needs 6. The long text
// adds a header of 4 bytes and 300 letters.
TEST(TlvWriter, WholeItemOrNothingAndTheLastByteStaysFree)
{
    const std::vector<uint8_t> text(300, 'x');
    const RoomCase cases[] = {
        {"integer", [](Tlv&) {}, [](Tlv& l) { return l.WriteInt(1, 5); }, 2, false},
        {"integer after a reset", [](Tlv& l) { l.WriteHeader(5, 0); },
         [](Tlv& l) { return l.WriteInt(2, 300); }, 4, false},
        {"header with following bytes", [](Tlv&) {}, [](Tlv& l) { return l.WriteHeader(20, 300); },
         4, false},
        {"long text item", [](Tlv& l) { l.WriteInt(1, 5); },
         [&text](Tlv& l) { return l.WriteItem(20, text.data(), 300); }, 304, false},
        {"end byte", [](Tlv&) {}, [](Tlv& l) { return l.WriteEnd(); }, 1, true},
    };
    // Unlike 0, this value does not occur in what the cases write, so a byte touched by a refused
    // write shows.
    constexpr uint8_t kUnwritten = 0xEE;
    for (const RoomCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A trial run in a large buffer gives the prefix length and the full bytes that the tight
        // buffers are checked against.
        std::vector<uint8_t> probe(1024, 0);
        Tlv probeList(probe.data(), static_cast<uint32_t>(probe.size()), true);
        c.prefix(probeList);
        const uint32_t prefix = probeList.GetPosition();
        ASSERT_TRUE(c.write(probeList));
        ASSERT_EQ(probeList.GetPosition(), prefix + c.bytes);

        for (uint32_t size = prefix ? prefix + 1 : 0; size <= prefix + c.bytes + 1; ++size)
        {
            SCOPED_TRACE(size);
            std::vector<uint8_t> buffer(size, kUnwritten);
            Tlv list(buffer.data(), size, true);
            c.prefix(list);
            ASSERT_EQ(list.GetPosition(), prefix);
            const bool fits = c.isEndByte ? prefix + c.bytes <= size : prefix + c.bytes < size;
            EXPECT_EQ(c.write(list), fits);
            EXPECT_EQ(list.HasOverflowed(), !fits);
            if (fits)
            {
                EXPECT_EQ(Written(buffer, list), Hex(probe.data(), prefix + c.bytes));
                continue;
            }
            // A refused write leaves neither a reset byte nor a header behind, so the list still
            // ends after its last whole item.
            EXPECT_EQ(list.GetPosition(), prefix);
            EXPECT_TRUE(std::all_of(buffer.begin() + prefix, buffer.end(),
                                    [](uint8_t b) { return b == kUnwritten; }));
        }
    }
}

// The category's data starts ten bytes past the parent's position, so 12 bytes leave two and 13
// leave three. 11 05 takes two and must leave one free, which makes 13 the smallest that works. On
// closing, the category passes its overflow on to the parent, so checking the outer list is
// enough.
TEST(TlvWriter, NestedListWithoutRoomClosesEmptyAndMarksTheParent)
{
    const struct
    {
        uint32_t size;
        const char* bytes;
        bool overflowed;
    } cases[] = {
        {1, "00", true},     // not even the category header fits
        {2, "01 00", true},  // no room ten bytes ahead: the category is empty
        {12, "01 00", true}, // two bytes of room: the integer would fill the last one
        {13, "21 11 05 00", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        std::vector<uint8_t> buffer(c.size, 0);
        Tlv list(buffer.data(), c.size, true);
        {
            Tlv category(1, &list);
            EXPECT_EQ(category.WriteInt(1, 5), !c.overflowed);
        }
        // Ends the record in the failing cases too: the one byte that items keep free is there for
        // it.
        list.WriteEnd();
        EXPECT_EQ(Written(buffer, list), c.bytes);
        EXPECT_EQ(list.HasOverflowed(), c.overflowed);
    }
}

// Seven bytes starting at offset 10 would end at 17, past the 16 bytes of the buffer.
TEST(TlvWriter, CloseRefusesALengthBeyondTheBuffer)
{
    std::vector<uint8_t> buffer(16, 0);
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
    EXPECT_FALSE(list.Close(7));
    EXPECT_EQ(list.GetPosition(), 0u);
}

TEST(TlvReader, ReadsTheWorkedExampleWithoutCopying)
{
    std::vector<uint8_t> buffer = Bytes(kWorkedExample);
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), false);
    // On a reader, this constructor searches the parent from its position for an item with tag 1
    // and moves the parent past it.
    Tlv category(1, &list);
    // The nested list is the category item's data, in place.
    EXPECT_EQ(category.GetSize(), 8u);
    EXPECT_FALSE(category.IsWriting());

    ASSERT_TRUE(category.Next());
    EXPECT_EQ(category.GetTag(), 1u);
    EXPECT_EQ(Tlv::ReadInt(category.GetItemData(), category.GetItemLength()), 5);
    ASSERT_TRUE(category.Next());
    EXPECT_EQ(category.GetTag(), 2u);
    EXPECT_EQ(Tlv::ReadInt(category.GetItemData(), category.GetItemLength()), 300);
    ASSERT_TRUE(category.Next());
    EXPECT_EQ(category.GetTag(), 3u);
    EXPECT_EQ(category.GetItemData(), buffer.data() + 7);
    EXPECT_EQ(category.GetItemLength(), 2u);
    EXPECT_FALSE(category.Next());

    // The parent stands after the category item.
    EXPECT_EQ(list.GetPosition(), 9u);
}

TEST(TlvReader, NestedListOfAMissingTagIsEmpty)
{
    std::vector<uint8_t> buffer = Bytes(kWorkedExample);
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), false);
    Tlv category(2, &list);
    EXPECT_EQ(category.GetSize(), 0u);
    EXPECT_FALSE(category.Next());
    // The search stopped after the end byte.
    EXPECT_EQ(list.GetPosition(), 10u);
}

// Next returns false at the end of the buffer and puts the list back to its start, with tag 0 and
// no item data, so a second walk gives the same items.
TEST(TlvReader, EndOfBufferRewindsTheReader)
{
    std::vector<uint8_t> buffer = Bytes("11 05 11 06");
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), false);
    EXPECT_EQ(ReadAll(list), "1/1 2/1");
    EXPECT_EQ(list.GetPosition(), 0u);
    EXPECT_EQ(list.GetTag(), 0u);
    EXPECT_EQ(list.GetItemData(), nullptr);
    EXPECT_EQ(ReadAll(list), "1/1 2/1");
}

// Unlike the end of the buffer, an end byte does not rewind: the position stays at 3, ahead of the
// unread 11 06.
TEST(TlvReader, EndByteStopsWithThePositionAfterIt)
{
    std::vector<uint8_t> buffer = Bytes("11 05 00 11 06");
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), false);
    EXPECT_EQ(ReadAll(list), "1/1");
    EXPECT_EQ(list.GetPosition(), 3u);
}

struct MalformedCase
{
    const char* name;
    const char* bytes;
    // The items read before the reader stops.
    const char* read;
    // The items read from the data of the first item as a nested list; null to skip.
    const char* nested;
};

// An item is given out only when its header and its data lie within the list; a length that is too
// large stops the reader instead of being shortened. A low half of 0 is valid as 10 for the reset
// and 00 for the end, so 20 and F0 stop the walk. Right after a reset, though, 00 is taken as a
// header with step 0 and length 0. In 31 11 05 21 11 06 the bytes 11 06 exist, but outside the
// category, so the nested list stops after 1/1.
TEST(TlvReader, MalformedInputStopsInsideTheBuffer)
{
    const MalformedCase cases[] = {
        {"empty", "", "", nullptr},
        {"zero-filled buffer", "00 00 00 00", "", nullptr},
        {"0x20 in header position", "11 05 20 11 06", "1/1", nullptr},
        {"0xF0 in header position", "F0 11 06", "", nullptr},
        {"reset byte at the end", "11 05 10", "1/1", nullptr},
        {"reset then end byte reads as tag difference 0", "11 05 10 00", "1/1 0/0", nullptr},
        {"truncated item", "11 05 31 01 02", "1/1", nullptr},
        {"length beyond the buffer", "11 05 C1 FF 00", "1/1", nullptr},
        {"length of four bytes beyond the buffer", "11 05 F1 FF FF FF FF", "1/1", nullptr},
        {"length bytes cut off", "11 05 E1 01", "1/1", nullptr},
        {"last length byte missing", "11 05 E1 01 00", "1/1", nullptr},
        {"length byte missing", "11 05 C1", "1/1", nullptr},
        {"tag bytes cut off", "11 05 0F 00 00", "1/1", nullptr},
        {"last tag byte missing", "11 05 0E 00 00", "1/1", nullptr},
        {"five-byte integer", "51 01 02 03 04 05 11 07", "1/5 2/1", nullptr},
        {"category longer than the list", "81 11 05", "", nullptr},
        {"inner item longer than its category", "41 11 05 31 01", "1/4", "1/1"},
        {"inner item reaching into the next category", "31 11 05 21 11 06", "1/3 2/1", "1/1"},
        // An empty item that ended exactly at the end of its list used to be dropped, so an
        // emptied text came back with its old value.
        {"empty item at the end of the buffer", "11 05 01", "1/1 2/0", nullptr},
        {"empty item at the end of a category", "31 11 05 01 00", "1/3", "1/1 2/0"},
    };
    for (const MalformedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Exactly as long as the input, so that a read past it is caught.
        const std::vector<uint8_t> input = Bytes(c.bytes);
        Tlv list(input.data(), static_cast<uint32_t>(input.size()));
        EXPECT_EQ(ReadAll(list), c.read);
        // Reading on from where the reader stopped stays inside the buffer as well.
        for (int i = 0; i < 3; ++i)
            list.Next();
        if (!c.nested)
            continue;
        list.Rewind();
        ASSERT_TRUE(list.Next());
        // Limited to the item's own length, so the nested list cannot run on into the next item.
        Tlv nested(list.GetItemData(), list.GetItemLength());
        EXPECT_EQ(ReadAll(nested), c.nested);
    }
}

TEST(TlvReader, FiveByteIntegerGivesItsLastFourBytes)
{
    const std::vector<uint8_t> input = Bytes("51 FF 01 02 03 04");
    Tlv list(input.data(), static_cast<uint32_t>(input.size()));
    ASSERT_TRUE(list.Next());
    EXPECT_EQ(Tlv::ReadInt(list.GetItemData(), list.GetItemLength()), 0x01020304);
}
} // namespace
