#include "KorvidObjects/krUniverseHistoryRing.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>

namespace
{
// Writes frame number n (1-based) into the next entry: its time stamp and first value are n.
void Write(krUniverseHistoryRing& ring, unsigned int n)
{
    krUniverseHistoryEntry& entry = ring.NextEntry();
    entry.timeStamp = n;
    entry.values[0] = static_cast<uint8_t>(n);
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
        const krUniverseHistoryEntry* entry = ring.GetHistory(c.n, ring.GetWriteIndex());
        if (c.frame == 0)
        {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->timeStamp, c.frame);
        EXPECT_EQ(ring.GetNewestValues()[0], c.written);
    }
}

TEST_F(HistoryRingTest, NewRingIsZeroAndItsReceivedDataIsEntryZero)
{
    krUniverseHistoryRing ring(440);
    EXPECT_EQ(ring.GetSize(), 440u);
    EXPECT_EQ(ring.GetFillCount(), 0u);
    ASSERT_NE(ring.GetNewestValues(), nullptr);
    for (int i = 0; i < krUniverseHistoryEntry::kChannels; ++i)
        ASSERT_EQ(ring.GetNewestValues()[i], 0) << i;
    EXPECT_EQ(ring.GetHistory(0, 0), nullptr);
}

// Rings were allocated whole and zeroed at once: 4,000 universes with the default five
// minutes of history held 27 GB before a single frame arrived.
TEST_F(HistoryRingTest, MemoryIsCommittedOnlyAsFramesArrive)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    krUniverseHistoryRing ring(300 * 44);
    EXPECT_EQ(ring.GetResidentBytes(), 0u);

    for (unsigned int n = 1; n <= 100; ++n)
        Write(ring, n);
    const size_t written = 100 * sizeof(krUniverseHistoryEntry);
    EXPECT_GE(ring.GetResidentBytes(), written);
    EXPECT_LE(ring.GetResidentBytes(), written + page);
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
    ASSERT_NE(small.GetHistory(0, small.GetWriteIndex()), nullptr);
    EXPECT_EQ(small.GetHistory(0, small.GetWriteIndex())->timeStamp, 2u);

    krUniverseHistoryRing::SetReserveLimit(100);
    krUniverseHistoryRing none(10);
    EXPECT_TRUE(none.IsMissing());
    EXPECT_EQ(none.GetSize(), 0u);
    EXPECT_EQ(none.GetNewestValues(), nullptr);
    EXPECT_EQ(none.GetHistory(0, 0), nullptr);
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
    EXPECT_EQ(moved.GetHistory(0, moved.GetWriteIndex())->timeStamp, 2u);
    EXPECT_TRUE(ring.IsMissing());

    moved = krUniverseHistoryRing(8);
    EXPECT_EQ(moved.GetSize(), 8u);
    EXPECT_EQ(moved.GetFillCount(), 0u);
}
} // namespace
