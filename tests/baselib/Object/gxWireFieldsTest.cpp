/*
 * Checks fixed byte layouts of integer and text fields, and the cutting of encoded text to a byte
 * limit. Most integer checks compare both the written bytes and the value read back with literals,
 * so a writer and a reader that share the same mistake still fail. Most fields lie in heap blocks
 * of exactly their own length, and the tables that write into one fill it with 0xEE first, which
 * makes a skipped byte visible.
 */
#include "Object/gxWireFields.h"
#include "TlvBytes.h"

#include <gtest/gtest.h>

#include <wx/strconv.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

using krTest::Bytes;
using krTest::Hex;

namespace
{
// A heap block of exactly the bytes' length, so that the address sanitizer catches a read or
// write past a field that fills it.
std::unique_ptr<uint8_t[]> Exact(const std::vector<uint8_t>& bytes)
{
    // An empty vector still gives a non-null pointer, so the cases of width 0 pass a real address
    // behind which no byte may be touched.
    auto block = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.get());
    return block;
}

TEST(gxWireFields, UnsignedBigEndianFieldsOfEveryWidth)
{
    const struct
    {
        uint32_t value;
        size_t width;
        const char* bytes;
    } cases[] = {
        {0, 0, ""},
        {0xAB, 1, "AB"},
        {0x1234, 2, "12 34"},
        {0xFFFF, 2, "FF FF"},
        {0x123456, 3, "12 34 56"},
        {0x80000001, 4, "80 00 00 01"},
        {0xDEADBEEF, 4, "DE AD BE EF"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        const std::vector<uint8_t> expected = Bytes(c.bytes);
        // No expected byte is 0xEE, so a byte the writer skips shows up in the hex text.
        auto field = Exact(std::vector<uint8_t>(c.width, 0xEE));
        PutUIntBE(field.get(), c.value, c.width);
        EXPECT_EQ(Hex(field.get(), c.width), c.bytes);
        // The temporary block lives until the end of the whole expression, so its pointer is good
        // for the call.
        EXPECT_EQ(GetUIntBE(Exact(expected).get(), c.width), c.value);
    }
}

TEST(gxWireFields, PutKeepsOnlyTheLowBytesOfTheWidth)
{
    uint8_t field[2] = {};
    PutUIntBE(field, 0x12345678, 2);
    EXPECT_EQ(Hex(field, 2), "56 78");
    // 0x1ABCD needs 17 bits. The top one is dropped without an error and AB CD remains.
    PutU16BE(field, 0x1ABCD);
    EXPECT_EQ(Hex(field, 2), "AB CD");
}

TEST(gxWireFields, FieldsLongerThanFourBytesKeepTheLastFour)
{
    const auto field = Exact(Bytes("01 02 03 04 05"));
    EXPECT_EQ(GetUIntBE(field.get(), 5), 0x02030405u);
    // The leading 7F is shifted out, so the sign comes from the 80 behind it, the top byte of the
    // four that are kept.
    const auto negative = Exact(Bytes("7F 80 00 00 01"));
    EXPECT_EQ(GetSIntBE(negative.get(), 5), static_cast<int32_t>(0x80000001));
}

TEST(gxWireFields, SignedBigEndianFieldsTakeTheSignOfTheirFirstByte)
{
    // The width decides the sign: "80" alone is 128 - 256 = -128, while "00 80" is 128. "FF 7F" is
    // 65407 - 65536 = -129.
    const struct
    {
        const char* bytes;
        int32_t value;
    } cases[] = {
        {"", 0},
        {"7F", 127},
        {"80", -128},
        {"FF", -1},
        {"00 80", 128},
        {"FF 7F", -129},
        {"80 00", -32768},
        {"80 00 00", -8388608},
        {"7F FF FF FF", 2147483647},
        {"80 00 00 00", INT32_MIN},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        const std::vector<uint8_t> bytes = Bytes(c.bytes);
        EXPECT_EQ(GetSIntBE(Exact(bytes).get(), bytes.size()), c.value);
    }
}

TEST(gxWireFields, NamedFieldsRoundTrip)
{
    uint8_t buffer[8] = {};
    PutU16BE(buffer, 0xFE01);
    EXPECT_EQ(Hex(buffer, 2), "FE 01");
    EXPECT_EQ(GetU16BE(buffer), 0xFE01);
    // 0xFE01 is 65025, and 65025 - 65536 = -511.
    EXPECT_EQ(GetS16BE(buffer), -511);

    PutU32BE(buffer, 0xFFFFFF9C);
    EXPECT_EQ(Hex(buffer, 4), "FF FF FF 9C");
    EXPECT_EQ(GetU32BE(buffer), 0xFFFFFF9Cu);
    EXPECT_EQ(GetS32BE(buffer), -100);

    const auto mac = Exact(Bytes("0A 0B 0C 0D 0E 0F"));
    EXPECT_EQ(GetU48BE(mac.get()), 0x0A0B0C0D0E0FULL);

    PutU16LE(buffer, 0x8302);
    EXPECT_EQ(Hex(buffer, 2), "02 83");
    EXPECT_EQ(GetU16LE(buffer), 0x8302);

    PutU64LE(buffer, 0x0102030405060708ULL);
    EXPECT_EQ(Hex(buffer, 8), "08 07 06 05 04 03 02 01");
    EXPECT_EQ(GetU64LE(buffer), 0x0102030405060708ULL);
    // With both the top and the bottom byte set, a reader that shifts in 32 bits or extends a sign
    // cannot give this value back.
    PutU64LE(buffer, 0xFF00000000000001ULL);
    EXPECT_EQ(GetU64LE(buffer), 0xFF00000000000001ULL);
}

TEST(gxWireFields, TextsEndAtTheirFirstZeroOrAtTheEndOfTheirField)
{
    const struct
    {
        const char* name;
        std::vector<uint8_t> field;
        std::string text;
    } cases[] = {
        {"empty field", {}, ""},
        {"zero first", {0, 'A', 'B'}, ""},
        {"terminated", {'A', 'B', 0, 'C'}, "AB"},
        {"exactly filling its field", {'A', 'B', 'C'}, "ABC"},
        {"unterminated, bytes kept as they are", {0xC3, 0xBC, 0xFF}, "\xC3\xBC\xFF"},
    };
    // Bytes behind the first zero are ignored, as the 'C' in "terminated" shows. 0xFF is never
    // valid UTF-8 and still comes through, so no decoding happens here.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetText(Exact(c.field).get(), c.field.size()), c.text);
    }
}

TEST(gxWireFields, TextsFillTheirFieldAndZerosTheRest)
{
    const struct
    {
        const char* name;
        std::string text;
        size_t size;
        const char* bytes;
    } cases[] = {
        {"empty text", "", 4, "00 00 00 00"},
        {"shorter text", "AB", 4, "41 42 00 00"},
        {"exactly filling its field keeps no terminator", "ABCD", 4, "41 42 43 44"},
        {"longer text is cut", "ABCDEF", 4, "41 42 43 44"},
        {"no field", "AB", 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto field = Exact(std::vector<uint8_t>(c.size, 0xEE));
        PutText(field.get(), c.size, c.text);
        EXPECT_EQ(Hex(field.get(), c.size), c.bytes);
        // "ABCDEF" in four bytes reads back as "ABCD": with no terminator in the field, the reader
        // stops at the size it is given.
        EXPECT_EQ(GetText(field.get(), c.size), c.text.substr(0, c.size));
    }
}

TEST(gxWireFields, EncodedTextsKeepWholeCharactersWithinTheirBytes)
{
    // The characters end after 1, 3 and 6 bytes. A limit of 5 falls inside the euro sign and backs
    // up to 3, and a limit of 2 falls inside the e acute and backs up to 1.
    const wxString mixed = wxString::FromUTF8("A\xC3\xA9\xE2\x82\xAC"); // A, e acute, euro sign
    const struct
    {
        const char* name;
        wxString text;
        size_t maxBytes;
        std::string bytes;
    } cases[] = {
        {"fits", mixed, 6, "A\xC3\xA9\xE2\x82\xAC"},
        {"more room than needed", mixed, 20, "A\xC3\xA9\xE2\x82\xAC"},
        {"a character is never split", mixed, 5, "A\xC3\xA9"},
        {"two-byte character at the edge", mixed, 2, "A"},
        {"exactly up to the two-byte character", mixed, 3, "A\xC3\xA9"},
        {"no room", mixed, 0, ""},
        {"empty text", wxString(), 4, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeLeading(c.text, wxConvUTF8, c.maxBytes), c.bytes);
    }
}

TEST(gxWireFields, ACharacterTheEncodingLacksEndsTheText)
{
    const wxCSConv latin1("ISO-8859-1");
    // The literal is split because 'c' and 'd' are hex digits and would otherwise become part of
    // the escape before them.
    const wxString text = wxString::FromUTF8("ab\xE2\x82\xAC"
                                             "cd"); // the euro sign is no Latin-1
    EXPECT_EQ(EncodeLeading(text, latin1, 10), "ab");
    EXPECT_EQ(EncodeLeading(wxString::FromUTF8("\xC3\xA9t\xC3\xA9"), latin1, 2), "\xE9t");
}
} // namespace
