#include "KorvidObjects/krUniverseHistoryRing.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstddef>
#include <string>

namespace
{
constexpr int kChannels = krUniverseHistoryRing::kChannels;

size_t Page()
{
    return static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Writes frame number n (1-based) with time stamp n: its first value is n, the rest zero.
void Write(krUniverseHistoryRing& ring, unsigned int n)
{
    const uint8_t value = static_cast<uint8_t>(n);
    ring.Store(n, &value, 1);
}

// Writes a frame of all 512 slots at value with time stamp n.
void WriteLevel(krUniverseHistoryRing& ring, unsigned int n, uint8_t value)
{
    std::array<uint8_t, kChannels> frame;
    frame.fill(value);
    ring.Store(n, frame.data(), kChannels);
}

// Lifts the test limit on ring sizes whatever the test did.
class HistoryRingTest : public testing::Test
{
protected:
    void TearDown() override { krUniverseHistoryRing::SetReserveLimit(0); }
};

struct HistoryCase
{
    unsigned int written;
    int n;
    // The frame number expected, 0 for none.
    unsigned int frame;
};

TEST_F(HistoryRingTest, HistoryCountsBackFromTheWriteIndexAndWraps)
{
    const HistoryCase cases[] = {
        {0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {3, 0, 3}, {3, 2, 1}, {3, -1, 0},  {5, 0, 5},  {5, 4, 1},
        {5, 5, 0}, {7, 0, 7}, {7, 1, 6}, {7, 4, 3}, {7, 5, 0}, {12, 0, 12}, {12, 4, 8},
    };
    for (const HistoryCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.written << " written, n " << c.n);
        krUniverseHistoryRing ring(5);
        for (unsigned int n = 1; n <= c.written; ++n)
            Write(ring, n);
        EXPECT_EQ(ring.GetFillCount(), std::min(c.written, 5u));
        EXPECT_EQ(ring.GetWriteIndex(), c.written % 5);
        const auto entry = ring.GetHistory(c.n, static_cast<int>(ring.GetWriteIndex()));
        if (c.frame == 0)
        {
            EXPECT_FALSE(entry.has_value());
            continue;
        }
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->timeStamp, c.frame);
        EXPECT_EQ(entry->values[0], c.frame);
        EXPECT_EQ(ring.GetNewestValues()[0], c.written);
    }
}

TEST_F(HistoryRingTest, NewRingIsZeroAndItsReceivedDataIsEntryZero)
{
    krUniverseHistoryRing ring(440);
    EXPECT_EQ(ring.GetSize(), 440u);
    EXPECT_EQ(ring.GetFillCount(), 0u);
    ASSERT_NE(ring.GetNewestValues(), nullptr);
    for (int i = 0; i < kChannels; ++i)
        ASSERT_EQ(ring.GetNewestValues()[i], 0) << i;
    EXPECT_FALSE(ring.GetHistory(0, 0).has_value());
}

TEST_F(HistoryRingTest, IdenticalFramesShareOneStoredFrame)
{
    krUniverseHistoryRing ring(10);
    for (unsigned int n = 1; n <= 4; ++n)
        WriteLevel(ring, n, 0x80);
    // A frame of fewer slots whose missing slots the stored frame holds as zero is the same.
    const std::array<uint8_t, 3> shortFrame = {9, 9, 9};
    std::array<uint8_t, kChannels> padded{};
    padded.fill(0);
    padded[0] = padded[1] = padded[2] = 9;
    ring.Store(5, shortFrame.data(), 3);
    ring.Store(6, padded.data(), kChannels);

    const int base = static_cast<int>(ring.GetWriteIndex());
    const uint8_t* level = ring.GetHistory(5, base)->values;
    for (int n = 2; n <= 5; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(ring.GetHistory(n, base)->values, level);
        EXPECT_EQ(ring.GetHistory(n, base)->timeStamp, static_cast<uint32_t>(6 - n));
    }
    EXPECT_EQ(ring.GetHistory(0, base)->values, ring.GetHistory(1, base)->values);
    EXPECT_NE(ring.GetHistory(0, base)->values, level);
    EXPECT_EQ(ring.GetHistory(0, base)->timeStamp, 6u);
    EXPECT_EQ(ring.GetHistory(0, base)->values[2], 9);
    EXPECT_EQ(ring.GetHistory(0, base)->values[3], 0);
}

TEST_F(HistoryRingTest, ChangingFramesEachGetTheirOwn)
{
    krUniverseHistoryRing ring(10);
    for (unsigned int n = 1; n <= 10; ++n)
        WriteLevel(ring, n, static_cast<uint8_t>(n));
    const int base = static_cast<int>(ring.GetWriteIndex());
    for (int n = 0; n < 10; ++n)
    {
        SCOPED_TRACE(n);
        const auto entry = ring.GetHistory(n, base);
        ASSERT_TRUE(entry.has_value());
        for (int later = 0; later < n; ++later)
            EXPECT_NE(ring.GetHistory(later, base)->values, entry->values);
        for (int i = 0; i < kChannels; ++i)
            ASSERT_EQ(entry->values[i], 10 - n) << i;
    }
}

struct WrapCase
{
    unsigned int size;
    // One frame a letter: '0' all zero, any other its character code on every slot.
    const char* frames;
};

// Every entry still in the ring gives its own frame's values and time stamp, however the runs
// of identical frames fall across the wrap.
TEST_F(HistoryRingTest, WrapAroundKeepsEveryEntrysValues)
{
    const WrapCase cases[] = {
        {1, "A"},          {1, "AB"},         {1, "AAB"},          {2, "ABABAB"},
        {3, "ABCDEFG"},    {3, "ABBBBBBBC"},  {3, "AABBCCDD"},     {4, "AAAAAAB"},
        {4, "ABBBBACCCA"}, {4, "00A0B"},      {4, "000000"},       {5, "ABCDDDDDDDDEF"},
        {5, "AAAAAAAAAA"}, {6, "ABAABBBAAB"}, {7, "0A0A0A0A0A0A"}, {3, "ABCABCABC"},
    };
    for (const WrapCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "size " << c.size << ", frames " << c.frames);
        krUniverseHistoryRing ring(c.size);
        const std::string frames = c.frames;
        for (size_t i = 0; i < frames.size(); ++i)
            WriteLevel(ring, static_cast<unsigned int>(i + 1),
                       frames[i] == '0' ? 0 : static_cast<uint8_t>(frames[i]));

        const unsigned int written = static_cast<unsigned int>(frames.size());
        ASSERT_EQ(ring.GetFillCount(), std::min(written, c.size));
        const int base = static_cast<int>(ring.GetWriteIndex());
        for (unsigned int n = 0; n < ring.GetFillCount(); ++n)
        {
            SCOPED_TRACE(testing::Message() << "n " << n);
            const auto entry = ring.GetHistory(static_cast<int>(n), base);
            ASSERT_TRUE(entry.has_value());
            const unsigned int frame = written - n;
            EXPECT_EQ(entry->timeStamp, frame);
            const uint8_t expected = frames[frame - 1] == '0' ? 0 : frames[frame - 1];
            for (int i = 0; i < kChannels; ++i)
                ASSERT_EQ(entry->values[i], expected) << i;
        }
        EXPECT_FALSE(ring.GetHistory(static_cast<int>(ring.GetFillCount()), base).has_value());
        EXPECT_EQ(ring.GetNewestValues()[0], frames.back() == '0' ? 0 : frames.back());
    }
}

// Rings were allocated whole and zeroed at once: 4,000 universes with the default five
// minutes of history held 27 GB before a single frame arrived.
TEST_F(HistoryRingTest, MemoryIsCommittedOnlyAsFramesArrive)
{
    krUniverseHistoryRing ring(300 * 44);
    EXPECT_EQ(ring.GetResidentBytes(), 0u);

    for (unsigned int n = 1; n <= 100; ++n)
        Write(ring, n);
    const size_t written = 100 * kChannels;
    EXPECT_GE(ring.GetResidentBytes(), written);
    EXPECT_LE(ring.GetResidentBytes(), written + 100 * 8 + 2 * Page());
}

// Each frame was a full copy: a universe streaming unchanging levels held 6.8 MB of history.
TEST_F(HistoryRingTest, StaticStreamStaysAtAFewPages)
{
    krUniverseHistoryRing ring(300 * 44);
    for (unsigned int n = 1; n <= 1000; ++n)
        WriteLevel(ring, n, 0x80);
    EXPECT_LE(ring.GetResidentBytes(), 4 * Page());

    for (unsigned int n = 1001; n <= 300 * 44 * 2; ++n)
        WriteLevel(ring, n, 0x80);
    EXPECT_EQ(ring.GetFillCount(), 300u * 44u);
    EXPECT_LE(ring.GetResidentBytes(), 300 * 44 * 8 + 2 * Page());
    EXPECT_EQ(ring.GetHistory(300 * 44 - 1, static_cast<int>(ring.GetWriteIndex()))->values[511],
              0x80);
}

// A ring whose size the system refused used to end the program (a throwing allocation of
// "Minimum Log Time" x 44 entries); now it shrinks to one entry, or to none.
TEST_F(HistoryRingTest, RefusedMemoryLeavesOneEntryOrNone)
{
    krUniverseHistoryRing::SetReserveLimit(64 * 1024);
    krUniverseHistoryRing small(1000 * 44);
    EXPECT_EQ(small.GetSize(), 1u);
    Write(small, 1);
    Write(small, 2);
    EXPECT_EQ(small.GetFillCount(), 1u);
    const auto newest = small.GetHistory(0, static_cast<int>(small.GetWriteIndex()));
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(newest->timeStamp, 2u);
    EXPECT_EQ(newest->values[0], 2);

    krUniverseHistoryRing::SetReserveLimit(100);
    krUniverseHistoryRing none(10);
    EXPECT_TRUE(none.IsMissing());
    EXPECT_EQ(none.GetSize(), 0u);
    EXPECT_EQ(none.GetNewestValues(), nullptr);
    EXPECT_FALSE(none.GetHistory(0, 0).has_value());
    EXPECT_EQ(none.GetResidentBytes(), 0u);
}

TEST_F(HistoryRingTest, MovingHandsTheEntriesOver)
{
    krUniverseHistoryRing ring(4);
    Write(ring, 1);
    Write(ring, 2);
    krUniverseHistoryRing moved(std::move(ring));
    EXPECT_EQ(moved.GetSize(), 4u);
    EXPECT_EQ(moved.GetFillCount(), 2u);
    EXPECT_EQ(moved.GetHistory(0, static_cast<int>(moved.GetWriteIndex()))->timeStamp, 2u);
    EXPECT_EQ(moved.GetNewestValues()[0], 2);
    EXPECT_TRUE(ring.IsMissing());

    moved = krUniverseHistoryRing(8);
    EXPECT_EQ(moved.GetSize(), 8u);
    EXPECT_EQ(moved.GetFillCount(), 0u);
    EXPECT_EQ(moved.GetNewestValues()[0], 0);
}
} // namespace
