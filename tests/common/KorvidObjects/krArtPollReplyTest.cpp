/*
 * Checks how krArtPollReply reads a received reply. A set of field values is turned into raw bytes
 * by PollReplyBytes, the bytes go through Unpack, and the resulting fields are compared with what
 * went in. The first test looks at the bytes themselves, so that the builder the other tests
 * depend on is held to fixed offsets. The later tests change lengths, texts or single bytes to
 * find where Unpack stops accepting a reply. The tests share no state, and each builds its own
 * bytes.
 */
#include "PollReplyTestSupport.h"
#include "TestSupport.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
using krTest::PollReplyBytes;

// Unpacks from a heap block of exactly the bytes' length, so that the sanitizer catches any
// read past it (also for zero bytes).
bool UnpackExact(const std::vector<uint8_t>& bytes, krArtPollReply& reply)
{
    // A zero-length array still gives a non-null pointer, so the empty case reaches the length
    // check and not the null check.
    auto block = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.get());
    return krArtPollReply::Unpack(block.get(), bytes.size(), reply);
}

TEST(krArtPollReply, GoldenReplyHasTheArtNetLayout)
{
    // Offsets are written out as numbers, so an error made alike in building and unpacking cannot
    // cancel itself out.
    const std::vector<uint8_t> bytes = PollReplyBytes(krTest::OtherMakersNode());
    ASSERT_EQ(bytes.size(), krArtPollReply::kSize);
    const struct
    {
        // Bytes 8 and 9 hold the OpCode 0x2100 low byte first, while bytes 20 and 21 hold the OEM
        // code 0x2B00 high byte first. The MAC runs from byte 201 to byte 206.
        size_t offset;
        uint8_t value;
    } fields[] = {{8, 0x00}, {9, 0x21}, {19, 2},  {20, 0x2B},  {21, 0x00},  {26, 'G'}, {44, 'G'},
                  {186, 3},  {190, 5},  {193, 8}, {201, 0x0A}, {206, 0x0F}, {211, 1}};
    for (const auto& field : fields)
    {
        SCOPED_TRACE(field.offset);
        EXPECT_EQ(bytes[field.offset], field.value);
    }
}

TEST(krArtPollReply, UnpacksTheFieldsDiscoveryUses)
{
    krTest::PollReply fields = krTest::OtherMakersNode();
    // Both switches carry bits that do not belong to the address. Unpack keeps them as received,
    // and only GetPortAddressBase masks them: 0x03 shifted by 8 plus 0x2 shifted by 4 gives
    // 0x0320.
    fields.netSwitch = 0x83;
    fields.subSwitch = 0x12;
    fields.swIn = {0x13, 0x2A, 0, 0xFF};
    const std::vector<uint8_t> bytes = PollReplyBytes(fields);

    krArtPollReply reply;
    ASSERT_TRUE(krArtPollReply::Unpack(bytes.data(), bytes.size(), reply));
    EXPECT_EQ(reply.netSwitch, 0x83);
    EXPECT_EQ(reply.subSwitch, 0x12);
    EXPECT_EQ(reply.oem, 0x2B00) << "high byte first";
    EXPECT_EQ(reply.shortName, "Gate A");
    EXPECT_EQ(reply.longName, "Gate A four-port node");
    EXPECT_EQ(reply.swIn, (std::array<uint8_t, 4>{0x13, 0x2A, 0, 0xFF}));
    EXPECT_EQ(reply.swOut, (std::array<uint8_t, 4>{5, 6, 7, 8}));
    // The first MAC byte becomes the highest byte of the 48-bit key.
    EXPECT_EQ(reply.key, 0x0A0B0C0D0E0FULL);
    // Net 3 (bit 7 dropped), Sub-Net 2 (the high nibble dropped).
    EXPECT_EQ(reply.GetPortAddressBase(), 0x0320);
}

TEST(krArtPollReply, TextFieldsAreBoundedAndDecodedAsUtf8)
{
    // The last byte of a text field counts as its terminator, so 18 bytes give 17 characters and
    // 64 give 63. One invalid byte drops the whole text: "A\xFF" reads as empty and not as "A".
    const struct
    {
        const char* name;
        std::string shortName;
        std::string longName;
        wxString expectedShort;
        wxString expectedLong;
    } cases[] = {
        {"empty", "", "", "", ""},
        {"full fields lose their last byte", std::string(18, 's'), std::string(64, 'l'),
         wxString(17, 's'), wxString(63, 'l')},
        {"UTF-8", "B\xC3\xBChne", "Korvid \xC3\xA9tage ID:3", wxString::FromUTF8("B\xC3\xBChne"),
         wxString::FromUTF8("Korvid \xC3\xA9tage ID:3")},
        {"invalid UTF-8 reads as empty", "A\xFF", "\xC3", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        krTest::PollReply fields;
        fields.shortName = c.shortName;
        fields.longName = c.longName;
        const std::vector<uint8_t> bytes = PollReplyBytes(fields);
        krArtPollReply reply;
        ASSERT_TRUE(krArtPollReply::Unpack(bytes.data(), bytes.size(), reply));
        EXPECT_EQ(reply.shortName, c.expectedShort);
        EXPECT_EQ(reply.longName, c.expectedLong);
    }
}

TEST(krArtPollReply, AcceptsEveryLengthThatHoldsTheMac)
{
    const std::vector<uint8_t> golden = PollReplyBytes(krTest::Node8());
    // 207 is the shortest length that still holds byte 206, the last of the MAC. At 600 the bytes
    // after the reply are ignored.
    for (size_t length : {size_t{207}, size_t{238}, size_t{239}, size_t{600}})
    {
        SCOPED_TRACE(length);
        std::vector<uint8_t> bytes = golden;
        bytes.resize(length, 0xEE);
        krArtPollReply reply;
        ASSERT_TRUE(UnpackExact(bytes, reply));
        EXPECT_EQ(reply.key, 0x010203040506ULL);
        EXPECT_EQ(reply.shortName, "Node8 Stage");
    }
}

TEST(krArtPollReply, RejectsMalformedReplies)
{
    const struct
    {
        const char* defect;
        // Each row breaks one thing in a fresh copy of a valid reply, so a rejection can only come
        // from that defect. Cutting to 206 bytes leaves five of the six MAC bytes.
        std::function<void(std::vector<uint8_t>&)> mutate;
    } rows[] = {
        {"zero length", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"header only", [](std::vector<uint8_t>& b) { b.resize(10); }},
        {"cut inside the MAC", [](std::vector<uint8_t>& b) { b.resize(206); }},
        {"other ID", [](std::vector<uint8_t>& b) { b[4] = 'n'; }},
        {"ID without its zero byte", [](std::vector<uint8_t>& b) { b[7] = ' '; }},
        {"OpPoll instead of OpPollReply", [](std::vector<uint8_t>& b) { b[9] = 0x20; }},
        {"OpCode high byte first", [](std::vector<uint8_t>& b) { std::swap(b[8], b[9]); }},
    };
    const std::vector<uint8_t> golden = PollReplyBytes(krTest::Node8());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.defect);
        std::vector<uint8_t> bytes = golden;
        row.mutate(bytes);
        krArtPollReply reply;
        EXPECT_FALSE(UnpackExact(bytes, reply));
    }
    // The length is valid here, so the missing pointer alone has to cause the rejection.
    krArtPollReply reply;
    EXPECT_FALSE(krArtPollReply::Unpack(nullptr, golden.size(), reply)) << "no buffer";
}
} // namespace
