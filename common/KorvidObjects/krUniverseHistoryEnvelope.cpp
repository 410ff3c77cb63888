/*
 * Folds frames that stood over a span of time into per-channel minimum and maximum buckets, kept
 * in two rings that share one array of slots. Fold ages the rings, then splits the frame's span
 * between the fine and the coarse one; Age carries expired fine buckets over to the coarse ring.
 * Frames must come oldest first, because a bucket is looked up only as its ring's newest. Times
 * are unsigned and may wrap.
 */
#include "krUniverseHistoryEnvelope.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
using Bucket = krUniverseHistoryBucket;

constexpr unsigned int kFineSeconds = krUniverseHistoryEnvelope::kFineSpanMs / 1000;

uint32_t FineCapacity(unsigned int seconds, unsigned int scale)
{
    // Room for a minute's buckets and the partial ones at both of its ends.
    return (std::min(seconds, kFineSeconds) + scale - 1) / scale + 2;
}

uint32_t CoarseCapacity(unsigned int seconds, unsigned int scale)
{
    const unsigned int width = krUniverseHistoryEnvelope::kCoarseMs / 1000 * scale;
    // 1000 s at scale 1 give 940 / 5 + 3 = 191 coarse buckets beside the 62 fine ones.
    return seconds > kFineSeconds ? (seconds - kFineSeconds) / width + 3 : 0;
}

// How long before now the time lies, on the wrapping universe clock.
uint32_t Elapsed(uint32_t time, uint32_t now)
{
    // Unsigned subtraction carries over the wrap: from 4294967290 to 5 is 11 ms. A time just after
    // now comes out near 2^32 and so counts as far too old.
    return now - time;
}

bool IsLater(uint32_t time, uint32_t than)
{
    // Later means ahead by less than half the clock's range, so 5 is later than 4294967290.
    return time != than && Elapsed(than, time) < 0x80000000u;
}

void Widen(Bucket& bucket, const uint8_t* minimum, const uint8_t* maximum, uint32_t lastTime)
{
    for (int c = 0; c < Bucket::kChannels; ++c)
    {
        bucket.minimum[c] = std::min(bucket.minimum[c], minimum[c]);
        bucket.maximum[c] = std::max(bucket.maximum[c], maximum[c]);
    }
    // firstTime needs no update, since what is added comes oldest first.
    if (IsLater(lastTime, bucket.lastTime))
        bucket.lastTime = lastTime;
}
} // namespace

size_t krUniverseHistoryEnvelope::BlocksFor(unsigned int seconds, unsigned int scale)
{
    const size_t buckets = FineCapacity(seconds, scale) + CoarseCapacity(seconds, scale);
    return (buckets + kBucketsPerBlock - 1) / kBucketsPerBlock;
}

unsigned int krUniverseHistoryEnvelope::ScaleFor(unsigned int seconds, size_t blocks)
{
    // For 1000 s in 10 blocks, scales 1, 2 and 4 need 37, 19 and 10 blocks, so the result is 4. At
    // kMaxScale the fit is not tested, so the caller has to compare BlocksFor again.
    unsigned int scale = 1;
    while (scale < kMaxScale && BlocksFor(seconds, scale) > blocks)
        scale *= 2;
    return scale;
}

krUniverseHistoryEnvelope::krUniverseHistoryEnvelope(unsigned int seconds, unsigned int scale,
                                                     std::vector<uint8_t*> blocks)
    : m_blocks(std::move(blocks)), m_lengthMs(seconds * 1000), m_seconds(seconds), m_scale(scale)
{
    MakeTiers();
}

void krUniverseHistoryEnvelope::MakeTiers()
{
    // The tiers lie back to back in the same blocks. Their counts start at zero, so buckets still
    // wanted must be copied out beforehand.
    m_fine = {&m_blocks, 0, FineCapacity(m_seconds, m_scale), kFineMs * m_scale, 0, 0};
    m_coarse = {
        &m_blocks, m_fine.capacity, CoarseCapacity(m_seconds, m_scale), kCoarseMs * m_scale, 0, 0};
}

void krUniverseHistoryEnvelope::Coarsen(unsigned int scale, uint32_t now)
{
    // The fine tier first gives up what is older than a minute, so that the rest fits the
    // fewer fine buckets of the larger scale.
    Age(now);
    std::vector<Bucket> buckets;
    buckets.reserve(GetBucketCount());
    for (size_t i = 0; i < GetBucketCount(); ++i)
        buckets.push_back(GetBucket(i));
    // Taken before MakeTiers clears it: it tells which of the copied buckets came from the coarse
    // tier.
    const size_t coarse = m_coarse.count;
    m_scale = scale;
    m_blocks.resize(BlocksFor(m_seconds, scale));
    MakeTiers();
    // Both widths double with each step of the scale, so an old bucket lies within one new.
    for (size_t i = 0; i < buckets.size(); ++i)
        Merge(i < coarse ? m_coarse : m_fine, buckets[i]);
}

krUniverseHistoryBucket& krUniverseHistoryEnvelope::Tier::At(uint32_t index) const
{
    // With 7 buckets to a block, index 3 of a tier at offset 62 whose first is 0 is bucket 65:
    // slot 2 of block 9.
    const size_t bucket = offset + (first + index) % capacity;
    uint8_t* block = (*blocks)[bucket / kBucketsPerBlock];
    return *reinterpret_cast<Bucket*>(block + bucket % kBucketsPerBlock * sizeof(Bucket));
}

krUniverseHistoryBucket& krUniverseHistoryEnvelope::Tier::BucketOf(uint32_t key)
{
    // The count is tested first because Back on an empty tier would index with count - 1 wrapped
    // round.
    if (count > 0 && Back().key == key)
        return Back();
    if (count == capacity)
        PopFront();
    ++count;
    // The slot may still hold a dropped bucket; only the key is set here, and the caller must fill
    // in the rest.
    Bucket& bucket = Back();
    bucket.key = key;
    return bucket;
}

void krUniverseHistoryEnvelope::Tier::PopFront()
{
    first = (first + 1) % capacity;
    --count;
}

void krUniverseHistoryEnvelope::Fold(const uint8_t* frame, uint32_t firstTime, uint32_t lastTime,
                                     uint32_t now)
{
    if (Elapsed(lastTime, now) > m_lengthMs)
        return;
    // Expired fine buckets must reach the coarse tier before this frame does, or the coarse tier
    // would no longer run oldest first.
    Age(now);
    if (Elapsed(firstTime, now) > m_lengthMs)
        firstTime = now - m_lengthMs;
    if (m_coarse.capacity == 0 || Elapsed(firstTime, now) <= kFineSpanMs)
    {
        FoldInto(m_fine, frame, firstTime, lastTime);
        return;
    }
    // With now at 200000, a frame from 130000 to 150000 goes into the coarse tier up to 139999 and
    // into the fine tier from 140000.
    const uint32_t fineStart = now - kFineSpanMs;
    if (Elapsed(lastTime, now) > kFineSpanMs)
    {
        FoldInto(m_coarse, frame, firstTime, lastTime);
        return;
    }
    FoldInto(m_coarse, frame, firstTime, fineStart - 1);
    FoldInto(m_fine, frame, fineStart, lastTime);
}

void krUniverseHistoryEnvelope::FoldInto(Tier& tier, const uint8_t* frame, uint32_t firstTime,
                                         uint32_t lastTime)
{
    const uint32_t lastKey = lastTime / tier.widthMs;
    // A span wider than the tier fills its every bucket; the clock's wrap counts as one.
    const uint32_t span = std::min(lastKey - firstTime / tier.widthMs, tier.capacity - 1);
    // A frame from 1500 to 3200 at a width of 1000 fills 1500-1999, 2000-2999 and 3000-3200. The
    // loop ends on equality because key itself may wrap past zero.
    for (uint32_t key = lastKey - span;; ++key)
    {
        // Asked before BucketOf, which makes the newest key match either way.
        const bool fresh = tier.count == 0 || tier.Back().key != key;
        Bucket& bucket = tier.BucketOf(key);
        const uint32_t start = key == lastKey - span && !IsLater(key * tier.widthMs, firstTime)
                                   ? firstTime
                                   : key * tier.widthMs;
        const uint32_t end = key == lastKey ? lastTime : key * tier.widthMs + tier.widthMs - 1;
        if (fresh)
        {
            bucket.firstTime = start;
            bucket.lastTime = end;
            std::memcpy(bucket.minimum, frame, Bucket::kChannels);
            std::memcpy(bucket.maximum, frame, Bucket::kChannels);
        }
        else
        {
            Widen(bucket, frame, frame, end);
        }
        if (key == lastKey)
            break;
    }
}

void krUniverseHistoryEnvelope::Merge(Tier& tier, const krUniverseHistoryBucket& bucket)
{
    const uint32_t key = bucket.firstTime / tier.widthMs;
    const bool fresh = tier.count == 0 || tier.Back().key != key;
    Bucket& into = tier.BucketOf(key);
    if (!fresh)
    {
        Widen(into, bucket.minimum, bucket.maximum, bucket.lastTime);
        return;
    }
    std::memcpy(&into, &bucket, sizeof into);
    // The copy brought along the key of the narrower width; later lookups need the one for this
    // tier.
    into.key = key;
}

void krUniverseHistoryEnvelope::Age(uint32_t now)
{
    // Without a coarse tier the fine buckets have to last the whole length.
    const uint32_t fineSpan = m_coarse.capacity > 0 ? kFineSpanMs : m_lengthMs;
    while (m_fine.count > 0 && Elapsed(m_fine.At(0).lastTime, now) > fineSpan)
    {
        // A bucket is judged by its lastTime, so one that lies partly beyond the limit stays whole
        // until its end has passed it.
        if (m_coarse.capacity > 0 && Elapsed(m_fine.At(0).lastTime, now) <= m_lengthMs)
            Merge(m_coarse, m_fine.At(0));
        m_fine.PopFront();
    }
    while (m_coarse.count > 0 && Elapsed(m_coarse.At(0).lastTime, now) > m_lengthMs)
        m_coarse.PopFront();
}

size_t krUniverseHistoryEnvelope::GetBucketCount() const
{
    return m_coarse.count + m_fine.count;
}

const krUniverseHistoryBucket& krUniverseHistoryEnvelope::GetBucket(size_t index) const
{
    if (index < m_coarse.count)
        return m_coarse.At(static_cast<uint32_t>(index));
    return m_fine.At(static_cast<uint32_t>(index - m_coarse.count));
}
