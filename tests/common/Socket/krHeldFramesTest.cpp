/*
 * Checks a store that keeps frames under an entry index until that entry is forgotten. Hold copies
 * a frame and its values, FramesOf returns an entry's frames in the order they were held, and
 * Forget releases them, with the frame count and byte total following each step. Hold returns
 * false once the byte limit leaves no room.
 */
#include "Socket/krHeldFrames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// The frame only points into values, so the vector must outlive it and stay unchanged until Hold
// has made its copy. The time stamp follows from the sequence, so mixed-up frames show in both
// fields.
krUniverseFrame FrameOf(const std::vector<uint8_t>& values, uint8_t sequence)
{
    krUniverseFrame frame;
    frame.values = values.data();
    frame.slots = static_cast<unsigned int>(values.size());
    frame.address = 0x0A000001;
    frame.sequence = sequence;
    frame.timeStamp = 1000u + sequence;
    return frame;
}

TEST(HeldFrames, KeepsEachEntrysFramesInOrderWithTheirOwnCopyOfTheValues)
{
    krHeldFrames held;
    std::vector<uint8_t> values(512);
    // Interleaved entries, and more frames than the first room of an entry: the values move.
    for (uint8_t sequence = 0; sequence < 20; ++sequence)
    {
        // Overwrites the buffer the previous frame pointed to, and varies the length so that
        // values of 100 and 512 slots are stored in turn.
        values.assign(sequence % 3 == 0 ? 100 : 512, sequence);
        ASSERT_TRUE(held.Hold(sequence % 2, FrameOf(values, sequence)));
    }
    // The buffer the frames came from is reused.
    values.assign(512, 0xEE);
    EXPECT_EQ(held.GetFrameCount(), 20u);

    for (size_t index = 0; index < 2; ++index)
    {
        SCOPED_TRACE(index);
        const krHeldFrames::Frames frames = held.FramesOf(index);
        ASSERT_EQ(frames.count, 10u);
        for (size_t i = 0; i < frames.count; ++i)
        {
            const krUniverseFrame& frame = frames.frames[i];
            // Entry 0 got the even sequences and entry 1 the odd ones: for index 1 and i 2 this
            // gives 5, a frame of 512 slots all holding 5.
            const auto sequence = static_cast<uint8_t>(2 * i + index);
            EXPECT_EQ(frame.sequence, sequence);
            EXPECT_EQ(frame.timeStamp, 1000u + sequence);
            ASSERT_EQ(frame.slots, sequence % 3 == 0 ? 100u : 512u);
            EXPECT_EQ(std::vector<uint8_t>(frame.values, frame.values + frame.slots),
                      std::vector<uint8_t>(frame.slots, sequence));
        }
    }
    // An index that was never held yields an empty result.
    EXPECT_EQ(held.FramesOf(7).count, 0u);
}

// A frame the universe only counts (no slots, or more than a universe has) keeps no values.
TEST(HeldFrames, FramesWithoutStorableSlotsKeepNoValues)
{
    krHeldFrames held;
    const std::vector<uint8_t> values(600, 1);
    krUniverseFrame tooLong = FrameOf(values, 1);
    krUniverseFrame empty = FrameOf(values, 2);
    empty.slots = 0;
    ASSERT_TRUE(held.Hold(3, tooLong));
    ASSERT_TRUE(held.Hold(3, empty));
    const krHeldFrames::Frames frames = held.FramesOf(3);
    ASSERT_EQ(frames.count, 2u);
    // The slot count survives although the values are dropped, so a reader must check the pointer
    // before using slots as a length.
    EXPECT_EQ(frames.frames[0].slots, 600u);
    EXPECT_EQ(frames.frames[0].values, nullptr);
    EXPECT_EQ(frames.frames[1].values, nullptr);
}

// Frames for universes that are never made must not take memory without end.
TEST(HeldFrames, StaysWithinItsLimitAndForgettingFreesEverything)
{
    krHeldFrames held;
    const std::vector<uint8_t> values(512, 9);
    const size_t entries = 1000;
    size_t kept = 0;
    bool refused = false;
    // Ends only when Hold refuses; without a working limit, the byte check inside stops the test
    // instead.
    for (size_t round = 0; !refused; ++round)
    {
        for (size_t index = 0; index < entries && !refused; ++index)
        {
            refused = !held.Hold(index, FrameOf(values, 1));
            kept += refused ? 0 : 1;
            ASSERT_LE(held.GetBytes(), krHeldFrames::kLimitBytes);
        }
    }
    // The refused frame must not be counted.
    EXPECT_EQ(held.GetFrameCount(), kept);
    EXPECT_GT(held.GetBytes(), krHeldFrames::kLimitBytes / 2) << "the limit is used";

    for (size_t index = 0; index < entries; ++index)
        held.Forget(index);
    EXPECT_TRUE(held.IsEmpty());
    EXPECT_EQ(held.GetFrameCount(), 0u);
    EXPECT_EQ(held.GetBytes(), 0u);
    // A refusal does not last: once entries are forgotten, Hold accepts frames again.
    EXPECT_TRUE(held.Hold(5, FrameOf(values, 2))) << "room again";
}
} // namespace
