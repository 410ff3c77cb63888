/*
 * Replays a history backwards from its newest values. NextExact hands out m_state as it stood for
 * an entry and undoes that entry on the following call, which uncovers the values before it. Once
 * the exact entries run out, Next goes on to the buckets, which carry their own levels. A snapshot
 * copies what a source points at and builds walks over the copy.
 */
#include "krUniverseHistoryWalk.h"

#include "krUniverseHistoryRecord.h"

#include <algorithm>
#include <cstring>

namespace Record = krUniverseHistoryRecord;

krUniverseHistoryWalk::krUniverseHistoryWalk(Source source)
    : m_source(std::move(source)),
      m_spansLeft(m_source.spans.size()),
      m_bucketsLeft(m_source.buckets.size())
{
    if (m_source.newest)
        std::memcpy(m_state.data(), m_source.newest, kChannels);
}

bool krUniverseHistoryWalk::IsBeyondLength(uint32_t lastTime) const
{
    // Unsigned subtraction keeps the age right when the clock wraps: newestTime 5 and lastTime
    // 0xFFFFFFFB are 10 ms apart. An age equal to lengthMs is still within the length.
    return m_source.newestTime - lastTime > m_source.lengthMs;
}

bool krUniverseHistoryWalk::Next(krUniverseHistoryStep& step)
{
    return NextExact(step) || NextBucket(step);
}

bool krUniverseHistoryWalk::NextExact(krUniverseHistoryStep& step)
{
    // The previous step points into m_state, so its entry is undone only now; undoing it earlier
    // would change values the caller may still be reading.
    if (m_undo)
    {
        Record::ApplyWords(m_undo, m_state.data(), m_firstWord, m_endWord);
        m_undo = nullptr;
    }
    while (m_entries.empty() && m_spansLeft > 0)
    {
        const auto& [bytes, size] = m_source.spans[--m_spansLeft];
        // The next entry is found only through the size of the one before it, so the span is
        // scanned forwards and its entries are then taken from the back.
        for (size_t at = 0; at + Record::kHeaderBytes <= size; at += Record::Size(bytes + at))
            m_entries.push_back(bytes + at);
    }
    if (m_entries.empty())
        return false;
    const uint8_t* entry = m_entries.back();
    m_entries.pop_back();
    const Record::Header header = Record::ReadHeader(entry);
    if (IsBeyondLength(header.lastTime))
    {
        // Everything older lies beyond the length too, the buckets included.
        m_entries.clear();
        m_spansLeft = 0;
        m_bucketsLeft = 0;
        return false;
    }
    m_undo = entry;
    step = {true, header.firstTime, header.lastTime, header.frames, m_state.data(), m_state.data()};
    return true;
}

bool krUniverseHistoryWalk::NextBucket(krUniverseHistoryStep& step)
{
    if (m_bucketsLeft == 0)
        return false;
    const krUniverseHistoryBucket& bucket = *m_source.buckets[--m_bucketsLeft];
    if (IsBeyondLength(bucket.lastTime))
    {
        m_bucketsLeft = 0;
        return false;
    }
    step = {false, bucket.firstTime, bucket.lastTime, 0, bucket.minimum, bucket.maximum};
    return true;
}

bool krUniverseHistoryWalk::Seek(uint32_t time, krUniverseHistoryStep& step)
{
    // With time 100, a firstTime of 110 wraps to a huge difference and the walk goes on; 90 gives
    // 10 and ends it.
    while (Next(step))
    {
        // At or before time on the wrapping clock.
        if (time - step.firstTime < 0x80000000u)
            return true;
    }
    return false;
}

krUniverseHistorySnapshot::krUniverseHistorySnapshot(const krUniverseHistoryWalk::Source& source)
    : m_newestTime(source.newestTime), m_lengthMs(source.lengthMs)
{
    for (const auto& [bytes, size] : source.spans)
        m_entries.insert(m_entries.end(), bytes, bytes + size);
    m_buckets.reserve(source.buckets.size());
    for (const krUniverseHistoryBucket* bucket : source.buckets)
        m_buckets.push_back(*bucket);
    if (source.newest)
        std::memcpy(m_newest.data(), source.newest, m_newest.size());
}

krUniverseHistoryWalk krUniverseHistorySnapshot::Walk() const
{
    krUniverseHistoryWalk::Source source;
    if (!m_entries.empty())
        source.spans.emplace_back(m_entries.data(), m_entries.size());
    for (const krUniverseHistoryBucket& bucket : m_buckets)
        source.buckets.push_back(&bucket);
    source.newest = m_newest.data();
    source.newestTime = m_newestTime;
    source.lengthMs = m_lengthMs;
    return krUniverseHistoryWalk(std::move(source));
}

void krUniverseHistoryWalk::LimitToChannels(int first, int count)
{
    const int end = std::min(first + std::max(count, 0), kChannels);
    // The range widens to whole words: first 10 and count 4 give m_firstWord 1 and m_endWord 2, so
    // channels 8 to 15 stay up to date.
    m_firstWord = std::clamp(first, 0, kChannels) / 8;
    m_endWord = std::max(m_firstWord, (end + 7) / 8);
}
