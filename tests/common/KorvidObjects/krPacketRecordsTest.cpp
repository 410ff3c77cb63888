/*
 * Feeds hand-built datagrams to the Unpack functions of the ZYR and Art-Net records and checks
 * which bytes they read and where they stop. A builder makes a well-formed packet, Arrived copies
 * its first bytes into a block of exactly that size, and Unpack fills a record from it. Too few
 * bytes for the fixed part must make Unpack fail, while a count larger than what arrived is cut
 * down and still succeeds. The TLV and ArtDmx records point into the datagram, so the block has to
 * outlive them.
 */
#include "KorvidObjects/krArtNetPacket.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// The datagram's first len bytes in a heap block of exactly that length, so that the address
// sanitizer catches any read past what arrived.
class Arrived
{
public:
    // len must not exceed the size of bytes, or the copy itself would read past its source. Length
    // 0 still gives a non-null pointer, which is why null needs a check of its own.
    Arrived(const Bytes& bytes, size_t len) : m_block(std::make_unique<uint8_t[]>(len)), m_len(len)
    {
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(len), m_block.get());
    }

    const uint8_t* data() const { return m_block.get(); }
    size_t size() const { return m_len; }

private:
    std::unique_ptr<uint8_t[]> m_block;
    size_t m_len;
};

// Every length shorter than minimum is refused.
template <typename Record>
void ExpectShortLengthsRefused(const Bytes& golden, size_t minimum)
{
    // A fresh block per length puts its end right after the last byte that arrived. golden needs
    // at least minimum - 1 bytes for this.
    for (size_t len = 0; len < minimum; ++len)
    {
        SCOPED_TRACE(len);
        const Arrived arrived(golden, len);
        Record record;
        EXPECT_FALSE(Record::Unpack(arrived.data(), arrived.size(), record));
    }
    Record record;
    // Null is refused even though the stated length would be enough.
    EXPECT_FALSE(Record::Unpack(nullptr, minimum, record));
}

Bytes Header(uint8_t status, uint8_t opcode)
{
    // Eight bytes, with the status at index 6 and the opcode at 7, so whatever a builder appends
    // starts at index 8.
    return {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, status, opcode};
}

// A port status of two entries: the header with status byte 0x80, the count, seven bytes the
// record skips, then the entries of 28 bytes: 20 bytes of status words and counters, the line
// state, the label and the backup state, five more bytes. The record reads no byte marked EE.
const Bytes kPortStatus = [] {
    Bytes packet = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x80, 0x1F, // header
                    0x02,                                           // count
                    0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    const uint8_t states[2][3] = {{3, 0x12, 2}, {9, 0xFF, 1}}; // line, label, backup
    for (const auto& entry : states)
    {
        packet.insert(packet.end(), 20, 0xEE);
        packet.insert(packet.end(), std::begin(entry), std::end(entry));
        packet.insert(packet.end(), 5, 0xEE);
    }
    return packet;
}();
// 8 header bytes, 1 count byte and 7 skipped bytes put the first entry at index 16.
constexpr size_t kFirstEntry = 16;

TEST(tZyrPortStatusEntry, ReadsItsThreeBytesAtTheirPlaces)
{
    // Cuts out the first entry alone; within it the line state is at index 20, the label at 21 and
    // the backup state at 22.
    const Bytes golden(kPortStatus.begin() + kFirstEntry,
                       kPortStatus.begin() + kFirstEntry + tZyrPortStatusEntry::kLength);
    const Arrived arrived(golden, golden.size());
    tZyrPortStatusEntry entry;
    ASSERT_TRUE(tZyrPortStatusEntry::Unpack(arrived.data(), arrived.size(), entry));
    EXPECT_EQ(entry.lineState, 3);
    EXPECT_EQ(entry.label, 0x12);
    EXPECT_EQ(entry.backupState, 2);
    ExpectShortLengthsRefused<tZyrPortStatusEntry>(golden, tZyrPortStatusEntry::kLength);
}

TEST(tZyrPortStatus, ReadsTheEntriesThatArrivedWhole)
{
    const size_t whole = kPortStatus.size();
    // The whole packet has 16 + 2 x 28 = 72 bytes. The record takes the smaller of the count and
    // the entries that arrived whole: with 71 bytes, 55 remain after the first 16 and hold one
    // entry. Bit 0x40 alone means refused: it is set in 0xC0 and clear in 0xBF.
    const struct
    {
        const char* name;
        uint8_t status;
        uint8_t count;
        size_t arrived;
        bool refused;
        std::vector<uint8_t> labels;
    } cases[] = {
        {"two entries", 0x80, 2, whole, false, {0x12, 0xFF}},
        {"refused", 0xC0, 2, whole, true, {0x12, 0xFF}},
        {"only the refusal bit counts", 0xBF, 2, whole, false, {0x12, 0xFF}},
        {"count 0", 0x80, 0, whole, false, {}},
        {"count below the entries", 0x80, 1, whole, false, {0x12}},
        {"count beyond the datagram", 0x80, 3, whole, false, {0x12, 0xFF}},
        {"second entry one byte short", 0x80, 2, whole - 1, false, {0x12}},
        {"header ends before the entries", 0x80, 2, kFirstEntry - 1, false, {}},
        {"count only", 0x80, 2, krZyrNet::kPortInfoCount + 1, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes packet = kPortStatus;
        packet[krZyrNet::kStatusOffset] = c.status;
        packet[krZyrNet::kPortInfoCount] = c.count;
        const Arrived arrived(packet, c.arrived);
        tZyrPortStatus status;
        // Leftover entries from an earlier use, which Unpack has to replace; otherwise their
        // labels would show up in the comparison.
        status.entries.resize(5);
        // A refused or cut-off status still unpacks: the refusal is a field of the record, not a
        // failure.
        ASSERT_TRUE(tZyrPortStatus::Unpack(arrived.data(), arrived.size(), status));
        EXPECT_EQ(status.refused, c.refused);
        std::vector<uint8_t> labels;
        for (const tZyrPortStatusEntry& entry : status.entries)
            labels.push_back(entry.label);
        EXPECT_EQ(labels, c.labels);
    }
    tZyrPortStatus status;
    ASSERT_TRUE(tZyrPortStatus::Unpack(kPortStatus.data(), kPortStatus.size(), status));
    ASSERT_EQ(status.entries.size(), 2u);
    // Reading the second entry checks the step of 28 bytes from one entry to the next.
    EXPECT_EQ(status.entries[1].lineState, 9);
    EXPECT_EQ(status.entries[1].backupState, 1);
    ExpectShortLengthsRefused<tZyrPortStatus>(kPortStatus, krZyrNet::kPortInfoCount + 1);
}

// Port 5, counters 01020304, 0, FFFFFFFF, 7, values c % 251, channels 0 and 511 taken over.
Bytes ViewOutput()
{
    Bytes packet = Header(0x00, 0x80);
    packet.push_back(5);
    packet.push_back(0xEE);
    const Bytes counters = {0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 7};
    packet.insert(packet.end(), counters.begin(), counters.end());
    // Modulo 251 gives different values to channels 256 apart, 0 for channel 0 and 5 for channel
    // 256, so a byte-sized channel index would be noticed.
    for (int c = 0; c < 512; ++c)
        packet.push_back(static_cast<uint8_t>(c % 251));
    Bytes mask(64, 0);
    // The lowest bit of a mask byte is its first channel: byte 0 bit 0 is channel 0, and byte 63
    // bit 7 is channel 63 x 8 + 7 = 511.
    mask[0] = 0x01;
    mask[63] = 0x80;
    packet.insert(packet.end(), mask.begin(), mask.end());
    return packet;
}

TEST(tZyrViewOutput, ReadsPortCountersValuesAndMask)
{
    const Bytes golden = ViewOutput();
    // 8 header bytes, the port, one skipped byte, 16 of counters, 512 values and 64 of mask make
    // 602. The builder has to match the constant, since the short lengths below are cut from this
    // packet.
    ASSERT_EQ(golden.size(), static_cast<size_t>(krZyrNet::kDmxOutputLength));
    const Arrived arrived(golden, golden.size());
    tZyrViewOutput report;
    ASSERT_TRUE(tZyrViewOutput::Unpack(arrived.data(), arrived.size(), report));
    EXPECT_EQ(report.port, 5);
    EXPECT_EQ(report.counters, (std::array<uint32_t, 4>{0x01020304, 0, 0xFFFFFFFF, 7}));
    for (int c = 0; c < 512; ++c)
        ASSERT_EQ(report.values[static_cast<size_t>(c)], c % 251) << c;
    std::array<uint8_t, 64> mask{};
    mask[0] = 0x01;
    mask[63] = 0x80;
    EXPECT_EQ(report.mask, mask);
    ExpectShortLengthsRefused<tZyrViewOutput>(golden, krZyrNet::kDmxOutputLength);
}

// A count a packet declares against the bytes that arrived after its header, and what the
// record takes of them.
struct DeclaredCount
{
    const char* name;
    uint16_t declared;
    size_t arrived;
    size_t taken;
};

// taken is the smaller of declared and arrived in each row. The bytes of 0x0100 read in the wrong
// order would declare 1 instead of 256.
const DeclaredCount kDeclaredCounts[] = {
    {"as declared", 3, 3, 3},
    {"a full universe", 512, 512, 512},
    {"trailing bytes are not counted", 2, 5, 2},
    {"declared beyond the datagram", 512, 4, 4},
    {"count high byte first", 0x0100, 300, 256},
    {"largest declared count", 0xFFFF, 1, 1},
    {"declared none", 0, 4, 0},
    {"header only", 10, 0, 0},
};

// Unpacks what build(declared, arrived) gives for every row and checks what taken reads of
// the record.
template <typename Record, typename Build, typename Taken>
void ExpectDeclaredCountsBounded(Build build, Taken taken)
{
    for (const DeclaredCount& c : kDeclaredCounts)
    {
        SCOPED_TRACE(c.name);
        const Bytes golden = build(c.declared, c.arrived);
        const Arrived arrived(golden, golden.size());
        Record record;
        // An exaggerated count is no reason to refuse the packet; it has to unpack with the count
        // cut down.
        ASSERT_TRUE(Record::Unpack(arrived.data(), arrived.size(), record));
        EXPECT_EQ(taken(record), c.taken);
    }
}

// Transfer 0x1234, count as given, then the item bytes 1, 2, 3 ... that arrived.
Bytes TlvFragment(uint16_t count, size_t items)
{
    Bytes packet = Header(0x00, 0xC0);
    packet.push_back(0x12);
    packet.push_back(0x34);
    // Fills indexes 10 to 21, so that the count lands at 22 and 23 and the items start at 24.
    packet.resize(22, 0xEE);
    packet.push_back(static_cast<uint8_t>(count >> 8));
    packet.push_back(static_cast<uint8_t>(count));
    // The item values wrap after 255, which does no harm because the long packets are checked for
    // their count only.
    for (size_t i = 0; i < items; ++i)
        packet.push_back(static_cast<uint8_t>(i + 1));
    return packet;
}

TEST(tZyrTlvFragment, ItemBytesAreWhatIsDeclaredButNeverMoreThanArrived)
{
    const Bytes golden = TlvFragment(3, 3);
    const Arrived arrived(golden, golden.size());
    tZyrTlvFragment fragment;
    ASSERT_TRUE(tZyrTlvFragment::Unpack(arrived.data(), arrived.size(), fragment));
    EXPECT_EQ(fragment.transferId, 0x1234);
    // The record holds a pointer into the datagram and no copy, so it is valid only as long as the
    // block.
    EXPECT_EQ(fragment.data, arrived.data() + krZyrNet::kTlvData);
    EXPECT_EQ(fragment.count, 3u);
    ExpectDeclaredCountsBounded<tZyrTlvFragment>(
        TlvFragment, [](const tZyrTlvFragment& record) { return record.count; });
    // The header alone is the shortest packet accepted; it gives a fragment without items.
    ExpectShortLengthsRefused<tZyrTlvFragment>(golden, krZyrNet::kTlvData);
}

// Sequence 7, Physical 1, port address 0x0123 (low byte first), Length 3, then the levels.
Bytes ArtDmx(uint16_t declared, size_t levels)
{
    Bytes packet = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x50, 0, 14, 7, 1, 0x23, 0x01};
    // The length goes high byte first, opposite to the port address just before it, so swapping
    // the two orders would show. With these two bytes the header is 18 bytes long.
    packet.push_back(static_cast<uint8_t>(declared >> 8));
    packet.push_back(static_cast<uint8_t>(declared));
    for (size_t i = 0; i < levels; ++i)
        packet.push_back(static_cast<uint8_t>(0x80 + i));
    return packet;
}

TEST(krArtNetArtDmx, SlotsAreWhatTheLengthDeclaresButNeverMoreThanArrived)
{
    const Bytes golden = ArtDmx(3, 3);
    const Arrived arrived(golden, golden.size());
    krArtNet::ArtDmx dmx;
    ASSERT_TRUE(krArtNet::ArtDmx::Unpack(arrived.data(), arrived.size(), dmx));
    EXPECT_EQ(dmx.sequence, 7);
    EXPECT_EQ(dmx.portAddress, 0x0123);
    // The levels stay in the datagram, and the record only points at the first one after the
    // header.
    EXPECT_EQ(dmx.data, arrived.data() + krArtNet::kDmxHeaderSize);
    EXPECT_EQ(dmx.slots, 3u);
    ExpectDeclaredCountsBounded<krArtNet::ArtDmx>(
        ArtDmx, [](const krArtNet::ArtDmx& record) { return record.slots; });
    ExpectShortLengthsRefused<krArtNet::ArtDmx>(golden, krArtNet::kDmxHeaderSize);
}
} // namespace
