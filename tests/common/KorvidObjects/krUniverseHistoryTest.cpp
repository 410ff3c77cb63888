#include "KorvidObjects/krMappedPages.h"
#include "KorvidObjects/krUniverseHistory.h"
#include "KorvidObjects/krUniverseHistoryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

namespace
{
constexpr int kChannels = krUniverseHistory::kChannels;
constexpr size_t kBlock = krUniverseHistoryStore::kBlockBytes;
using Frame = std::array<uint8_t, kChannels>;

Frame Level(uint8_t value)
{
    Frame frame;
    frame.fill(value);
    return frame;
}

// A history of its own store and guard, stored into and read as its owner would.
struct History
{
    History(krUniverseHistoryStore& store, unsigned int seconds) : history(store, guard)
    {
        std::lock_guard<std::mutex> lock(guard);
        history.Setup(seconds);
    }

    void Store(uint32_t time, const Frame& frame, unsigned int slots = kChannels)
    {
        std::lock_guard<std::mutex> lock(guard);
        history.Store(time, frame.data(), slots);
    }

    struct Step
    {
        bool exact;
        uint32_t firstTime;
        uint32_t lastTime;
        uint32_t frames;
        Frame minimum;
        Frame maximum;
    };

    std::vector<Step> Steps()
    {
        std::lock_guard<std::mutex> lock(guard);
        return StepsOf(history.Walk());
    }

    // The step that held at time, as a reader looking up one moment gets it.
    std::optional<Step> At(uint32_t time)
    {
        std::lock_guard<std::mutex> lock(guard);
        krUniverseHistoryWalk walk = history.Walk();
        krUniverseHistoryStep step{};
        if (!walk.Seek(time, step))
            return std::nullopt;
        Step copy{step.exact, step.firstTime, step.lastTime, step.frames, {}, {}};
        std::copy(step.minimum, step.minimum + kChannels, copy.minimum.begin());
        std::copy(step.maximum, step.maximum + kChannels, copy.maximum.begin());
        return copy;
    }

    // The first time of the oldest step; none when the history holds nothing.
    std::optional<uint32_t> OldestTime()
    {
        std::lock_guard<std::mutex> lock(guard);
        krUniverseHistoryWalk walk = history.Walk();
        krUniverseHistoryStep step{};
        std::optional<uint32_t> oldest;
        while (walk.Next(step))
            oldest = step.firstTime;
        return oldest;
    }

    uint32_t ReachMs()
    {
        std::lock_guard<std::mutex> lock(guard);
        return history.GetReachMs();
    }

    static std::vector<Step> StepsOf(krUniverseHistoryWalk walk)
    {
        std::vector<Step> steps;
        krUniverseHistoryStep step{};
        while (walk.Next(step))
        {
            Step copy{step.exact, step.firstTime, step.lastTime, step.frames, {}, {}};
            std::copy(step.minimum, step.minimum + kChannels, copy.minimum.begin());
            std::copy(step.maximum, step.maximum + kChannels, copy.maximum.begin());
            steps.push_back(copy);
        }
        return steps;
    }

    std::mutex guard;
    krUniverseHistory history;
};

class UniverseHistoryTest : public testing::Test
{
protected:
    void TearDown() override { krMappedPages::SetReserveLimit(0); }
};

struct RunCase
{
    const char* name;
    // Levels of channel 1 at times 1, 2, 3, ...
    std::vector<uint8_t> levels;
    // Newest first: first time, last time, frames, level.
    std::vector<std::array<uint32_t, 4>> steps;
};

// A frame like the one before lengthens the entry before it: a static stream is one entry,
// and every frame stays exact.
TEST_F(UniverseHistoryTest, IdenticalFramesLengthenOneExactEntry)
{
    const RunCase cases[] = {
        {"one frame", {7}, {{1, 1, 1, 7}}},
        {"static", {7, 7, 7, 7}, {{1, 4, 4, 7}}},
        {"changes", {1, 2, 3}, {{3, 3, 1, 3}, {2, 2, 1, 2}, {1, 1, 1, 1}}},
        {"runs", {5, 5, 9, 9, 9, 5}, {{6, 6, 1, 5}, {3, 5, 3, 9}, {1, 2, 2, 5}}},
        {"zero after nothing", {0, 0}, {{1, 2, 2, 0}}},
    };
    for (const RunCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        krUniverseHistoryStore store(64 * kBlock, false);
        History history(store, 300);
        for (size_t i = 0; i < c.levels.size(); ++i)
            history.Store(static_cast<uint32_t>(i + 1), Level(c.levels[i]));
        const auto steps = history.Steps();
        ASSERT_EQ(steps.size(), c.steps.size());
        for (size_t i = 0; i < steps.size(); ++i)
        {
            EXPECT_TRUE(steps[i].exact);
            EXPECT_EQ(steps[i].firstTime, c.steps[i][0]);
            EXPECT_EQ(steps[i].lastTime, c.steps[i][1]);
            EXPECT_EQ(steps[i].frames, c.steps[i][2]);
            EXPECT_EQ(steps[i].minimum, Level(static_cast<uint8_t>(c.steps[i][3])));
            EXPECT_EQ(steps[i].maximum, steps[i].minimum);
        }
    }
}

// Frames told as their differences read back byte for byte: sparse and dense changes, short
// frames (the rest zero), changes in the first and the last word.
TEST_F(UniverseHistoryTest, EveryExactFrameReadsBackByteForByte)
{
    krUniverseHistoryStore store(256 * kBlock, false);
    History history(store, 300);
    std::mt19937 random(43);
    std::vector<Frame> sent;
    Frame frame{};
    for (uint32_t n = 1; n <= 300; ++n)
    {
        const int changes = n % 10 == 0 ? kChannels : static_cast<int>(random() % 6);
        for (int i = 0; i < changes; ++i)
            frame[random() % kChannels] = static_cast<uint8_t>(random());
        frame[n % 2 ? 0 : 511] = static_cast<uint8_t>(n);
        const unsigned int slots = n % 7 == 0 ? 100 : kChannels;
        Frame stored = frame;
        std::fill(stored.begin() + slots, stored.end(), 0);
        history.Store(n, frame, slots);
        sent.push_back(stored);
    }
    const auto steps = history.Steps();
    ASSERT_EQ(steps.size(), sent.size());
    for (size_t i = 0; i < steps.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].minimum, sent[sent.size() - 1 - i]);
        EXPECT_EQ(steps[i].lastTime, sent.size() - i);
    }
    std::lock_guard<std::mutex> lock(history.guard);
    EXPECT_TRUE(
        std::equal(sent.back().begin(), sent.back().end(), history.history.GetNewestValues()));
}

// Frame n at 10 Hz (time 100 n) with every channel at level.
void StoreTenPerSecond(History& history, uint32_t start, int frames, uint8_t (*level)(int))
{
    for (int n = 0; n < frames; ++n)
        history.Store(start + 100 * static_cast<uint32_t>(n), Level(level(n)));
}

// Two universes with every channel changing each frame (50 a second, second s alternating
// levels 2s and 2s + 1) fill the budget: the keeper folds the oldest exact frames anywhere, all
// of the first universe's, into per-second minimum and maximum buckets until its reserve is
// free again, and the store keeps within its budget.
TEST_F(UniverseHistoryTest, TheOldestExactFramesAnywhereFoldIntoBucketsWithinTheBudget)
{
    krUniverseHistoryStore store(512 * kBlock, false);
    History first(store, 300);
    History second(store, 300);
    const auto stream = [](History& history, uint32_t start, int frames) {
        for (int n = 0; n < frames; ++n)
            history.Store(start + 20 * static_cast<uint32_t>(n),
                          Level(static_cast<uint8_t>(2 * (n / 50) + n % 2)));
    };
    // Frames of 526 bytes, 15 to a block: 320 blocks, then 160.
    stream(first, 0, 4800);
    stream(second, 100000, 2400);
    store.KeepOnce();

    EXPECT_LE(store.GetUsedBytes(), store.GetBudget());
    const auto kept = second.Steps();
    ASSERT_EQ(kept.size(), 2400u);
    for (const auto& step : kept)
        EXPECT_TRUE(step.exact);

    // The first universe's envelope took 17 blocks, leaving 15 free of the reserve of 38: its 23
    // oldest blocks were folded, frames 0 .. 345 (frame 0, like the zero frame before it, took
    // an entry of 12 bytes). They lie more than a minute before its newest frame: in two
    // five-second buckets.
    const auto folded = first.Steps();
    ASSERT_EQ(folded.size(), 4454u + 2u);
    for (int n = 4799; n >= 346; --n)
    {
        const auto& step = folded[static_cast<size_t>(4799 - n)];
        ASSERT_TRUE(step.exact);
        ASSERT_EQ(step.minimum, Level(static_cast<uint8_t>(2 * (n / 50) + n % 2))) << n;
    }
    const std::array<uint32_t, 4> buckets[] = {{5000, 6900, 10, 13}, {0, 4980, 0, 9}};
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& bucket = folded[4454 + i];
        EXPECT_FALSE(bucket.exact);
        EXPECT_EQ(bucket.firstTime, buckets[i][0]);
        EXPECT_EQ(bucket.lastTime, buckets[i][1]);
        EXPECT_EQ(bucket.minimum, Level(static_cast<uint8_t>(buckets[i][2])));
        EXPECT_EQ(bucket.maximum, Level(static_cast<uint8_t>(buckets[i][3])));
    }

    // A reader looking up a moment gets the exact frame that stood then, or the bucket.
    struct Moment
    {
        uint32_t time;
        bool exact;
        uint8_t minimum;
        uint8_t maximum;
    };
    const Moment moments[] = {
        {95980, true, 191, 191}, {99999, true, 191, 191}, {6930, true, 12, 12},
        {6920, true, 12, 12},    {6910, false, 10, 13},   {5000, false, 10, 13},
        {4990, false, 0, 9},     {0, false, 0, 9},
    };
    for (const Moment& m : moments)
    {
        SCOPED_TRACE(m.time);
        const auto step = first.At(m.time);
        ASSERT_TRUE(step.has_value());
        EXPECT_EQ(step->exact, m.exact);
        EXPECT_EQ(step->minimum[0], m.minimum);
        EXPECT_EQ(step->maximum[511], m.maximum);
    }
}

// Storing never waits for the keeper: with the budget taken, a universe folds its own oldest
// frames and goes on with their block.
TEST_F(UniverseHistoryTest, WithTheBudgetTakenAUniverseReusesItsOwnOldestBlock)
{
    krUniverseHistoryStore store(4 * kBlock, false);
    History history(store, 300);
    StoreTenPerSecond(history, 0, 1000, [](int n) { return static_cast<uint8_t>(n); });

    EXPECT_LE(store.GetUsedBytes(), 4 * kBlock);
    const auto steps = history.Steps();
    ASSERT_GE(steps.size(), 3u * 15u);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        EXPECT_TRUE(steps[i].exact);
        EXPECT_EQ(steps[i].minimum, Level(static_cast<uint8_t>(999 - i)));
    }
}

// A static stream keeps every frame exact over the whole length in a few bytes.
TEST_F(UniverseHistoryTest, AStaticStreamStaysExactOverTheWholeLength)
{
    krUniverseHistoryStore store(16 * kBlock, false);
    History history(store, 300);
    for (uint32_t n = 0; n < 300 * 44; ++n)
        history.Store(23 * n, Level(77), 100);
    store.KeepOnce();

    const auto steps = history.Steps();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_TRUE(steps[0].exact);
    EXPECT_EQ(steps[0].frames, 300u * 44u);
    EXPECT_EQ(steps[0].firstTime, 0u);
    EXPECT_EQ(steps[0].lastTime, 23u * (300 * 44 - 1));
    EXPECT_EQ(store.GetUsedBytes(), kBlock);
}

// Once a second the keeper frees the exact frames that lie wholly beyond the length.
TEST_F(UniverseHistoryTest, FramesBeyondTheLengthLeave)
{
    krUniverseHistoryStore store(256 * kBlock, false);
    History history(store, 10);
    StoreTenPerSecond(history, 0, 300, [](int n) { return static_cast<uint8_t>(n); });
    store.KeepOnce();

    const auto steps = history.Steps();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().lastTime, 29900u);
    EXPECT_GE(steps.back().lastTime, 19900u);
    // About ten seconds of frames (100) in blocks of 15, with the block that straddles, and the
    // envelope of a history that changes.
    EXPECT_LE(store.GetUsedBytes(), (8 + krUniverseHistoryEnvelope::BlocksFor(10)) * kBlock);
}

// A set-up and the budget's rebuild forget the history but never the received values; the
// history then starts again.
TEST_F(UniverseHistoryTest, ForgettingKeepsTheNewestValues)
{
    for (const bool rebuild : {false, true})
    {
        SCOPED_TRACE(rebuild ? "budget" : "set-up");
        krUniverseHistoryStore store(32 * kBlock, false);
        History history(store, 300);
        StoreTenPerSecond(history, 0, 100, [](int n) { return static_cast<uint8_t>(n); });
        store.KeepOnce();
        if (rebuild)
        {
            store.SetBudget(64 * kBlock);
        }
        else
        {
            std::lock_guard<std::mutex> lock(history.guard);
            history.history.Setup(20);
        }
        EXPECT_TRUE(history.Steps().empty());
        EXPECT_EQ(store.GetUsedBytes(), 0u);
        {
            std::lock_guard<std::mutex> lock(history.guard);
            EXPECT_EQ(history.history.GetNewestValues()[0], 99);
        }
        history.Store(10000, Level(5));
        const auto steps = history.Steps();
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].minimum, Level(5));
    }
}

// A pool the system refuses leaves the universes their received values.
TEST_F(UniverseHistoryTest, ARefusedPoolKeepsNothingButTheNewestValues)
{
    krMappedPages::SetReserveLimit(2 * kBlock);
    krUniverseHistoryStore store(64 * kBlock, false);
    History history(store, 300);
    history.Store(1, Level(3));
    history.Store(2, Level(4), 10);
    EXPECT_TRUE(history.Steps().empty());
    EXPECT_EQ(store.GetUsedBytes(), 0u);
    std::lock_guard<std::mutex> lock(history.guard);
    EXPECT_EQ(history.history.GetNewestValues()[9], 4);
    EXPECT_EQ(history.history.GetNewestValues()[10], 0);
}

// A snapshot reads like the history it was taken from, whatever is stored after.
TEST_F(UniverseHistoryTest, ASnapshotKeepsWhatItCopied)
{
    krUniverseHistoryStore store(24 * kBlock, false);
    History history(store, 300);
    StoreTenPerSecond(history, 0, 240, [](int n) { return static_cast<uint8_t>(n); });
    store.KeepOnce();
    krUniverseHistorySnapshot snapshot;
    {
        std::lock_guard<std::mutex> lock(history.guard);
        snapshot = history.history.TakeSnapshot();
    }
    const auto before = history.Steps();
    StoreTenPerSecond(history, 24000, 100, [](int) { return uint8_t{1}; });

    const auto copied = History::StepsOf(snapshot.Walk());
    ASSERT_EQ(copied.size(), before.size());
    for (size_t i = 0; i < copied.size(); ++i)
    {
        EXPECT_EQ(copied[i].exact, before[i].exact);
        EXPECT_EQ(copied[i].lastTime, before[i].lastTime);
        EXPECT_EQ(copied[i].minimum, before[i].minimum);
        EXPECT_EQ(copied[i].maximum, before[i].maximum);
    }
}

// Universes that receive nothing hold no block of the store, and its memory holds no more for
// them than the first block written ahead for each; one that receives takes its block.
TEST_F(UniverseHistoryTest, IdleUniversesHoldNothing)
{
    krUniverseHistoryStore store(1024 * kBlock, false);
    std::vector<std::unique_ptr<History>> histories;
    for (int i = 0; i < 100; ++i)
        histories.push_back(std::make_unique<History>(store, 300));
    EXPECT_EQ(store.GetResidentBytes(), 100 * kBlock);
    EXPECT_EQ(store.GetUsedBytes(), 0u);
    histories.front()->Store(1, Level(1));
    EXPECT_EQ(store.GetUsedBytes(), kBlock);
    EXPECT_EQ(store.GetResidentBytes(), 100 * kBlock);
    histories.clear();
    EXPECT_EQ(store.GetUsedBytes(), 0u);
    EXPECT_EQ(store.GetHistoryCount(), 0u);
}

// Frames at 10 Hz for 200 s, level = the second: one-second buckets for the last minute,
// five-second buckets before it; ageing moves the old fine buckets and drops what passes the
// length.
TEST_F(UniverseHistoryTest, EnvelopeTiersOfOneAndFiveSeconds)
{
    const size_t blocks = krUniverseHistoryEnvelope::BlocksFor(300);
    EXPECT_LT(blocks * kBlock, size_t{150} * 1000);
    std::vector<std::vector<uint8_t>> memory(blocks, std::vector<uint8_t>(kBlock));
    std::vector<uint8_t*> pointers;
    for (auto& block : memory)
        pointers.push_back(block.data());
    krUniverseHistoryEnvelope envelope(300, 1, pointers);
    for (uint32_t t = 0; t < 200000; t += 100)
        envelope.Fold(Level(static_cast<uint8_t>(t / 1000)).data(), t, t, t);

    // The buckets tile the time from oldestKept to the newest frame: five seconds wide before
    // fineFrom (the last cut short there), one second wide after.
    const auto check = [&](uint32_t oldestKept, uint32_t fineFrom) {
        uint32_t expectedFirst = oldestKept;
        for (size_t i = 0; i < envelope.GetBucketCount(); ++i)
        {
            const krUniverseHistoryBucket& bucket = envelope.GetBucket(i);
            SCOPED_TRACE(bucket.firstTime);
            const uint32_t expectedLast = bucket.firstTime < fineFrom
                                              ? std::min(bucket.firstTime + 4900, fineFrom - 100)
                                              : bucket.firstTime + 900;
            EXPECT_EQ(bucket.firstTime, expectedFirst);
            EXPECT_EQ(bucket.lastTime, expectedLast);
            EXPECT_EQ(bucket.minimum[0], bucket.firstTime / 1000);
            EXPECT_EQ(bucket.maximum[511], bucket.lastTime / 1000);
            expectedFirst = bucket.lastTime + 100;
        }
        EXPECT_EQ(expectedFirst, 200000u);
    };
    // Second 139's bucket ends at 139900, exactly a minute before the newest frame: still fine.
    EXPECT_EQ(envelope.GetBucketCount(), 28u + 61u);
    check(0, 139000);

    // 200 s later every bucket is coarse; those ending more than 300 s before are gone.
    envelope.Age(199900 + 200000);
    check(95000, 200000);
}

// Universes streaming frames that change every channel, as the keeper keeps them: one pass
// each 100 ms of theirs, ageing once a second.
struct ShareCase
{
    const char* name;
    int universes;
    size_t budget;
    unsigned int seconds;
    uint32_t framesPerSecond;
    // The universes from this one on start after half the length.
    int lateFrom;
};

class StreamingUniverses
{
public:
    StreamingUniverses(const ShareCase& c) : m_case(c), store(c.budget, false)
    {
        for (int i = 0; i < c.universes; ++i)
            histories.push_back(std::make_unique<History>(store, c.seconds));
    }

    // Streams until every universe has run the length and ten seconds more; the time of the
    // last frame.
    uint32_t Run()
    {
        const uint32_t step = 1000 / m_case.framesPerSecond;
        const uint32_t lateStart = m_case.seconds * 500;
        const uint32_t end = lateStart + m_case.seconds * 1000 + 10000;
        uint32_t time = 0;
        for (; time < end; time += step)
        {
            for (int i = 0; i < m_case.universes; ++i)
                if (i < m_case.lateFrom || time >= lateStart)
                    histories[static_cast<size_t>(i)]->Store(
                        time, Level(static_cast<uint8_t>(time / step + static_cast<uint32_t>(i))));
            if (time % 100 == 0)
                store.KeepOnce(time % 1000 == 0);
        }
        return time - step;
    }

    const ShareCase& m_case;
    krUniverseHistoryStore store;
    std::vector<std::unique_ptr<History>> histories;
};

// Every universe changing every channel keeps its history over the whole length: the
// envelopes share half of the pool, in wider buckets where it is short, and those made before
// more universes changed coarsen to their share. 1,000 such universes at the default budget
// used to leave 37 with no envelope, keeping their exact frames only, five seconds: envelopes
// of full width would have taken more than half of the pool.
TEST_F(UniverseHistoryTest, EveryChangingUniverseReachesBackItsWholeLength)
{
    const ShareCase cases[] = {
        {"1,000 universes at the default budget", 1000, krUniverseHistoryStore::kDefaultBudget, 300,
         2, 1000},
        {"20 universes in 2 MB", 20, 256 * kBlock, 300, 10, 20},
        {"the longest history, 8 universes in 1 MB", 8, 128 * kBlock, 1000, 4, 8},
        {"half of them start late", 24, 256 * kBlock, 300, 10, 12},
        {"a minute's history, fine buckets only", 40, 128 * kBlock, 60, 10, 20},
    };
    for (const ShareCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        StreamingUniverses universes(c);
        const uint32_t newest = universes.Run();
        const uint32_t lengthMs = c.seconds * 1000;
        EXPECT_LE(universes.store.GetUsedBytes(), c.budget);
        int shortOnes = 0;
        for (const auto& history : universes.histories)
        {
            const std::optional<uint32_t> oldest = history->OldestTime();
            const bool whole = oldest && newest - *oldest >= lengthMs &&
                               history->ReachMs() == lengthMs;
            shortOnes += whole ? 0 : 1;
        }
        EXPECT_EQ(shortOnes, 0);
    }
}

// Where half of the pool is less than a block for each changing universe, some lose their
// oldest frames; each tells how far back it is whole, and its history reaches back that far.
TEST_F(UniverseHistoryTest, AHistoryShortOfMemoryTellsHowFarBackItIsWhole)
{
    const ShareCase c{"", 40, 64 * kBlock, 60, 10, 40};
    StreamingUniverses universes(c);
    const uint32_t newest = universes.Run();
    int shortOnes = 0;
    for (const auto& history : universes.histories)
    {
        const uint32_t reach = history->ReachMs();
        ASSERT_LE(reach, 60000u);
        shortOnes += reach < 60000 ? 1 : 0;
        const std::optional<uint32_t> oldest = history->OldestTime();
        if (!oldest)
            EXPECT_EQ(reach, 0u);
        else
            EXPECT_GE(newest - *oldest, reach);
    }
    EXPECT_GT(shortOnes, 0);
}

// Coarsening doubles both widths one or more times: the buckets move into fewer blocks, still
// tile the time of the frames, each within one bucket of the new scale, and keep their lowest
// and highest levels.
TEST_F(UniverseHistoryTest, AnEnvelopeCoarsensIntoFewerBlocks)
{
    struct Case
    {
        unsigned int scale;
        size_t blocks;
    };
    const Case cases[] = {{2, 9}, {4, 5}, {64, 1}, {128, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(krUniverseHistoryEnvelope::BlocksFor(300, c.scale), c.blocks);
        std::vector<std::vector<uint8_t>> memory(krUniverseHistoryEnvelope::BlocksFor(300),
                                                 std::vector<uint8_t>(kBlock));
        std::vector<uint8_t*> pointers;
        for (auto& block : memory)
            pointers.push_back(block.data());
        krUniverseHistoryEnvelope envelope(300, 1, pointers);
        for (uint32_t t = 0; t < 200000; t += 100)
            envelope.Fold(Level(static_cast<uint8_t>(t / 1000)).data(), t, t, t);
        envelope.Coarsen(c.scale, 199900);

        EXPECT_EQ(envelope.GetScale(), c.scale);
        EXPECT_LE(envelope.GetBucketCount(),
                  c.blocks * krUniverseHistoryEnvelope::kBucketsPerBlock);
        const uint32_t coarseWidth = krUniverseHistoryEnvelope::kCoarseMs * c.scale;
        uint32_t expectedFirst = 0;
        for (size_t i = 0; i < envelope.GetBucketCount(); ++i)
        {
            const krUniverseHistoryBucket& bucket = envelope.GetBucket(i);
            SCOPED_TRACE(bucket.firstTime);
            // The blocks beyond the new ones are no longer used.
            const auto* at = reinterpret_cast<const uint8_t*>(&bucket);
            const auto in = std::find_if(memory.begin(), memory.end(), [&](const auto& block) {
                return at >= block.data() && at < block.data() + kBlock;
            });
            EXPECT_LT(in - memory.begin(), static_cast<long>(c.blocks));
            EXPECT_EQ(bucket.firstTime, expectedFirst);
            EXPECT_EQ(bucket.firstTime / coarseWidth, bucket.lastTime / coarseWidth);
            EXPECT_EQ(bucket.minimum[0], bucket.firstTime / 1000);
            EXPECT_EQ(bucket.maximum[511], bucket.lastTime / 1000);
            expectedFirst = bucket.lastTime + 100;
        }
        EXPECT_EQ(expectedFirst, 200000u);
    }
}

// Every history that keeps a length and holds no block may take its first block at any moment,
// all of them at once when a stream reaches a show's universes: one keeper pass writes a first
// block ahead for each, so storing their first frames writes no fresh page (the receive thread
// never waits for the system), and what they keep is whole. The write-ahead used to be sized
// from the blocks taken in the last pass only: eight blocks, and the rest of the first frames
// met fresh pages.
TEST_F(UniverseHistoryTest, EveryHistoryWaitingForItsFirstBlockHasOneWrittenAhead)
{
    struct Case
    {
        const char* name;
        int keeping;
        int keepingNothing;
        // Made after the first keeper pass; a second pass writes for them.
        int later;
    };
    const Case cases[] = {
        {"100 new histories", 100, 0, 0},
        {"histories keeping nothing wait for no block", 60, 300, 0},
        {"histories made after a pass", 40, 0, 80},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krUniverseHistoryStore store(2048 * kBlock, false);
        std::vector<std::unique_ptr<History>> histories;
        for (int i = 0; i < c.keeping; ++i)
            histories.push_back(std::make_unique<History>(store, 300));
        std::vector<std::unique_ptr<History>> keepingNothing;
        for (int i = 0; i < c.keepingNothing; ++i)
            keepingNothing.push_back(std::make_unique<History>(store, 0));
        store.KeepOnce(false);
        for (int i = 0; i < c.later; ++i)
            histories.push_back(std::make_unique<History>(store, 300));
        store.KeepOnce(false);
        const size_t written = store.GetResidentBytes();
        EXPECT_GE(written, histories.size() * kBlock);
        EXPECT_LT(written, (histories.size() + 64) * kBlock) << "no more than they need";

        for (size_t i = 0; i < histories.size(); ++i)
            histories[i]->Store(1000, Level(static_cast<uint8_t>(i + 1)));
        EXPECT_EQ(store.GetResidentBytes(), written) << "a first frame met a fresh page";
        EXPECT_EQ(store.GetUsedBytes(), histories.size() * kBlock);
        for (size_t i = 0; i < histories.size(); ++i)
        {
            const std::vector<History::Step> steps = histories[i]->Steps();
            ASSERT_FALSE(steps.empty());
            EXPECT_TRUE(steps.front().exact);
            EXPECT_EQ(steps.front().firstTime, 1000u);
            EXPECT_EQ(steps.front().maximum, Level(static_cast<uint8_t>(i + 1)));
            EXPECT_EQ(histories[i]->ReachMs(), 300000u);
        }
    }
}

// Once the budget is full, the store's memory stays where it is: every page of the pool is
// written by then, and nothing grows beyond the budget afterwards. An envelope's blocks used to
// be handed out unwritten, their pages coming in one by one as the buckets filled: memory kept
// creeping up over the whole length (five minutes) after the budget was full.
TEST_F(UniverseHistoryTest, MemoryStopsGrowingOnceTheBudgetIsFull)
{
    // Random levels at 44 frames a second fill these budgets within ten seconds.
    const ShareCase cases[] = {
        {"20 universes in 4 MB", 20, 512 * kBlock, 300, 44, 20},
        {"200 universes in 16 MB", 200, 2048 * kBlock, 60, 44, 200},
    };
    constexpr uint32_t kFullFromMs = 30000;
    for (const ShareCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        krUniverseHistoryStore store(c.budget, false);
        std::vector<std::unique_ptr<History>> histories;
        for (int i = 0; i < c.universes; ++i)
            histories.push_back(std::make_unique<History>(store, c.seconds));
        std::minstd_rand random(7);
        const uint32_t step = 1000 / c.framesPerSecond;
        for (uint32_t time = 0; time < 150000; time += step)
        {
            Frame frame;
            for (uint8_t& level : frame)
                level = static_cast<uint8_t>(random());
            for (auto& history : histories)
                history->Store(time, frame);
            store.KeepOnce(time / 1000 != (time + step) / 1000);
            const size_t resident = store.GetResidentBytes();
            ASSERT_LE(resident, c.budget) << "at " << time << " ms";
            if (time >= kFullFromMs)
            {
                ASSERT_EQ(resident, c.budget) << "at " << time << " ms";
            }
        }
        EXPECT_LE(store.GetUsedBytes(), c.budget);
    }
}

// The thread that sets a history up to keep a length writes its first block there and then,
// so a first frame stored before any keeper pass still meets a written block. The first blocks
// used to be written by the keeper's next pass only: universes made between two passes took
// never-written blocks, and their first frames faulted the pages in on the receive thread, all
// of a show's universes at once when a stream began.
TEST_F(UniverseHistoryTest, AHistorySetUpFindsItsFirstBlockWrittenBeforeAnyPass)
{
    enum class Start
    {
        Made,
        SetUpLater,
        BudgetMadeAfresh,
    };
    struct Case
    {
        const char* name;
        Start start;
    };
    const Case cases[] = {
        {"made keeping a length", Start::Made},
        {"made keeping nothing, then set up", Start::SetUpLater},
        {"holding blocks when the budget is made afresh", Start::BudgetMadeAfresh},
    };
    constexpr int kHistories = 120;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krUniverseHistoryStore store(1024 * kBlock, false);
        std::vector<std::unique_ptr<History>> histories;
        for (int i = 0; i < kHistories; ++i)
            histories.push_back(
                std::make_unique<History>(store, c.start == Start::SetUpLater ? 0 : 60));
        if (c.start == Start::SetUpLater)
        {
            for (auto& history : histories)
            {
                std::lock_guard<std::mutex> lock(history->guard);
                history->history.Setup(60);
            }
        }
        if (c.start == Start::BudgetMadeAfresh)
        {
            for (auto& history : histories)
                history->Store(500, Level(1));
            store.SetBudget(512 * kBlock);
        }
        const uint64_t unwrittenBefore = store.GetBlocksTakenUnwritten();
        const size_t written = store.GetResidentBytes();
        EXPECT_GE(written, kHistories * kBlock);

        for (int i = 0; i < kHistories; ++i)
            histories[static_cast<size_t>(i)]->Store(1000, Level(static_cast<uint8_t>(i + 2)));
        EXPECT_EQ(store.GetBlocksTakenUnwritten(), unwrittenBefore);
        EXPECT_EQ(store.GetResidentBytes(), written) << "a first frame met a fresh page";
        for (int i = 0; i < kHistories; ++i)
        {
            const std::vector<History::Step> steps = histories[static_cast<size_t>(i)]->Steps();
            ASSERT_FALSE(steps.empty());
            EXPECT_TRUE(steps.front().exact);
            EXPECT_EQ(steps.front().maximum, Level(static_cast<uint8_t>(i + 2)));
        }
    }
}

// Universes whose streams began together fill their blocks together, so their next blocks are
// all taken within a frame or two: a block is written ahead for every history that took one
// within the last second. The write-ahead used to follow only the blocks taken in the last
// pass, held to the reserve: beyond the reserve, the next blocks of a show's universes met
// fresh pages on the receive thread every time their first blocks filled up.
TEST_F(UniverseHistoryTest, HistoriesStreamingTogetherFindTheirNextBlocksWritten)
{
    constexpr int kHistories = 300;
    krUniverseHistoryStore store(2048 * kBlock, false);
    std::vector<std::unique_ptr<History>> histories;
    for (int i = 0; i < kHistories; ++i)
        histories.push_back(std::make_unique<History>(store, 300));
    // Every channel changes with every frame: a block holds about fifteen frames.
    for (uint32_t frame = 0; frame < 50; ++frame)
    {
        for (auto& history : histories)
            history->Store(23 * frame, Level(static_cast<uint8_t>(frame + 1)));
        store.KeepOnce(false);
    }
    ASSERT_GE(store.GetUsedBytes(), 3 * kHistories * kBlock) << "each took three blocks or more";
    EXPECT_EQ(store.GetBlocksTakenUnwritten(), 0u);
    EXPECT_LE(store.GetResidentBytes(), store.GetUsedBytes() + (2 * kHistories + 200) * kBlock)
        << "no more written ahead than a next block for each and the flow";
}

// The count of blocks handed out unwritten counts exactly those: a history taking blocks
// beyond what was written ahead is seen, so the test above would notice a first block taken
// fresh.
TEST_F(UniverseHistoryTest, BlocksHandedOutUnwrittenAreCounted)
{
    krUniverseHistoryStore store(1024 * kBlock, false);
    History history(store, 300);
    EXPECT_EQ(store.GetBlocksTakenUnwritten(), 0u);
    std::minstd_rand random(3);
    // Random frames fill a block every 15 frames or so; no keeper pass writes ahead for them.
    for (uint32_t time = 0; time < 100 * 23; time += 23)
    {
        Frame frame;
        for (uint8_t& level : frame)
            level = static_cast<uint8_t>(random());
        history.Store(time, frame);
    }
    const size_t blocks = store.GetUsedBytes() / kBlock;
    ASSERT_GT(blocks, 2u);
    EXPECT_EQ(store.GetBlocksTakenUnwritten(), blocks - 1) << "all but the first block";
}
} // namespace
