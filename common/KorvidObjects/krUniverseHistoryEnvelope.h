#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One bucket of folded history: the frames received from firstTime to lastTime, told per
// channel by the lowest and the highest level they held.
struct krUniverseHistoryBucket
{
    static constexpr int kChannels = 512;

    // The time divided by the tier's bucket width: which bucket of the tier this is.
    uint32_t key;
    uint32_t firstTime;
    uint32_t lastTime;
    uint8_t minimum[kChannels];
    uint8_t maximum[kChannels];
};

// The older part of a universe's history: the frames that left the exact history, folded into
// buckets of a fixed width. Fine buckets cover the last minute (kFineSpanMs) before the
// universe's newest frame; older frames lie in coarse buckets, five times as wide, up to the
// history's length. Each tier is a ring of its most recent buckets, oldest first; the fine
// buckets move to the coarse tier as they age and the coarse ones leave once older than the
// history's length. A history of a minute or less keeps only fine buckets.
//
// The widths are a second and five seconds times the envelope's scale, a power of two: an
// envelope given fewer blocks than its length needs at a scale of 1 takes wider buckets, and
// so still reaches back the whole length. Coarsen moves the buckets to a larger scale in part
// of the envelope's blocks, so that a short pool can be shared among more universes.
//
// The buckets lie in blocks of the history store (kBlockBytes each, whole buckets to a block),
// which the history takes and gives back with the envelope. Not guarded: its history's owner
// holds the guard around every use.
class krUniverseHistoryEnvelope
{
public:
    static constexpr uint32_t kFineMs = 1000;
    static constexpr uint32_t kCoarseMs = 5000;
    static constexpr uint32_t kFineSpanMs = 60000;

    static constexpr size_t kBlockBytes = 8192;
    static constexpr size_t kBucketsPerBlock = kBlockBytes / sizeof(krUniverseHistoryBucket);
    // The largest scale: an envelope of the longest history (1000 s) fits one block.
    static constexpr unsigned int kMaxScale = 128;

    // The blocks an envelope for a history of seconds takes at the scale.
    static size_t BlocksFor(unsigned int seconds, unsigned int scale = 1);
    // The smallest scale at which an envelope for a history of seconds fits blocks; kMaxScale
    // when none does.
    static unsigned int ScaleFor(unsigned int seconds, size_t blocks);

    // An envelope for a history of seconds at the scale in blocks (BlocksFor(seconds, scale) of
    // kBlockBytes each, not owned).
    krUniverseHistoryEnvelope(unsigned int seconds, unsigned int scale,
                              std::vector<uint8_t*> blocks);
    krUniverseHistoryEnvelope(const krUniverseHistoryEnvelope&) = delete;
    krUniverseHistoryEnvelope& operator=(const krUniverseHistoryEnvelope&) = delete;

    unsigned int GetScale() const { return m_scale; }
    // Moves every bucket to the larger scale, into the first BlocksFor(seconds, scale) of the
    // blocks; the rest are no longer used. now is the time of the universe's newest frame.
    void Coarsen(unsigned int scale, uint32_t now);

    // Folds a frame that stood from firstTime to lastTime into every bucket of that span, now
    // being the time of the universe's newest frame; the part older than the history's length
    // is left out. Frames are folded oldest first.
    void Fold(const uint8_t* frame, uint32_t firstTime, uint32_t lastTime, uint32_t now);
    // Moves the fine buckets older than a minute before now into the coarse tier and drops the
    // buckets older than the history's length.
    void Age(uint32_t now);

    // The buckets, oldest first: the coarse tier's, then the fine tier's.
    size_t GetBucketCount() const;
    const krUniverseHistoryBucket& GetBucket(size_t index) const;

private:
    struct Tier
    {
        const std::vector<uint8_t*>* blocks = nullptr;
        // The tier's first bucket among the envelope's.
        uint32_t offset = 0;
        uint32_t capacity = 0;
        uint32_t widthMs = 0;
        uint32_t first = 0;
        uint32_t count = 0;

        krUniverseHistoryBucket& At(uint32_t index) const;
        krUniverseHistoryBucket& Back() const { return At(count - 1); }
        // The bucket of key, appended (dropping the oldest when full) unless it is the newest.
        krUniverseHistoryBucket& BucketOf(uint32_t key);
        void PopFront();
    };

    static void FoldInto(Tier& tier, const uint8_t* frame, uint32_t firstTime, uint32_t lastTime);
    // Adds a bucket of a width that divides the tier's, no older than the tier's newest.
    static void Merge(Tier& tier, const krUniverseHistoryBucket& bucket);
    void MakeTiers();

    std::vector<uint8_t*> m_blocks;
    uint32_t m_lengthMs = 0;
    unsigned int m_seconds = 0;
    unsigned int m_scale = 1;
    Tier m_fine;
    Tier m_coarse;
};
