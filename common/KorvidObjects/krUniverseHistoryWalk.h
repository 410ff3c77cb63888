#pragma once

#include "krUniverseHistoryEnvelope.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// One step back through a universe's history.
struct krUniverseHistoryStep
{
    // Exact: the frames from firstTime to lastTime (frames of them) all held minimum's values
    // (maximum is the same). Otherwise a bucket: the frames from firstTime to lastTime held
    // levels from minimum to maximum, channel by channel.
    bool exact;
    uint32_t firstTime;
    uint32_t lastTime;
    uint32_t frames;
    const uint8_t* minimum;
    const uint8_t* maximum;
};

// Reads a history from its newest frame back to the oldest bucket. The steps come newest
// first; what lies wholly beyond the history's length before the newest frame is left out. A
// step's values stay valid until the next call; the walk itself as long as what it reads (the
// guard of the live history, or the snapshot).
class krUniverseHistoryWalk
{
public:
    static constexpr int kChannels = 512;

    struct Source
    {
        // The exact entries, oldest first, in spans of whole entries.
        std::vector<std::pair<const uint8_t*, size_t>> spans;
        // The buckets, oldest first.
        std::vector<const krUniverseHistoryBucket*> buckets;
        const uint8_t* newest = nullptr;
        uint32_t newestTime = 0;
        uint32_t lengthMs = 0;
    };

    explicit krUniverseHistoryWalk(Source source);

    // The next step back; false after the last.
    bool Next(krUniverseHistoryStep& step);
    // Walks on to the step that held at time: the first with its first time at or before it.
    // False when none does.
    bool Seek(uint32_t time, krUniverseHistoryStep& step);
    // From now on the exact steps keep only channels first .. first + count - 1 (0-based) up to
    // date, which spares undoing the rest of each frame; a view of a few channels reads the
    // history that much faster. The other channels' values are then not to be read.
    void LimitToChannels(int first, int count);

private:
    bool NextExact(krUniverseHistoryStep& step);
    bool NextBucket(krUniverseHistoryStep& step);
    bool IsBeyondLength(uint32_t lastTime) const;

    Source m_source;
    alignas(8) std::array<uint8_t, kChannels> m_state{};
    // Spans still to read (from the newest), the entries of the span being read and the entry
    // to undo before the next step.
    size_t m_spansLeft;
    std::vector<const uint8_t*> m_entries;
    const uint8_t* m_undo = nullptr;
    // The words (8 channels each) that undoing keeps up to date.
    int m_firstWord = 0;
    int m_endWord = kChannels / 8;
    size_t m_bucketsLeft;
};

// A copy of a history, read like the live one: for a view that freezes it.
class krUniverseHistorySnapshot
{
public:
    krUniverseHistorySnapshot() = default;
    krUniverseHistorySnapshot(const krUniverseHistoryWalk::Source& source);

    krUniverseHistoryWalk Walk() const;

private:
    std::vector<uint8_t> m_entries;
    std::vector<krUniverseHistoryBucket> m_buckets;
    std::array<uint8_t, krUniverseHistoryWalk::kChannels> m_newest{};
    uint32_t m_newestTime = 0;
    uint32_t m_lengthMs = 0;
};
