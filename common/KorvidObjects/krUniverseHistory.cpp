/*
 * Records the frames of one universe as differences from the frame before, packed into blocks
 * borrowed from a shared store. Store compares a frame with m_newest, gets space from Room and
 * appends an entry; m_base holds the frame just before the oldest entry, so the chain from m_base
 * through the blocks ends at m_newest. When blocks run short or grow old, the oldest is folded
 * into m_base and, if there is one, into a coarser envelope. The methods ending in FromKeeper lock
 * m_guard themselves, so their caller must not hold it; the others here take no lock.
 */
#include "krUniverseHistory.h"

#include "krUniverseHistoryRecord.h"
#include "krUniverseHistoryStore.h"

#include <algorithm>
#include <cstring>

namespace Record = krUniverseHistoryRecord;

namespace
{
constexpr uint32_t kNoBlock = krUniverseHistoryStore::kNoBlock;
constexpr size_t kBlockBytes = krUniverseHistoryStore::kBlockBytes;
// An entry takes no more equal frames at this count; the next equal frame gets a new entry without
// runs.
constexpr uint16_t kMaxFrames = UINT16_MAX;

// Copying the bytes avoids any alignment requirement on the frame.
uint64_t WordAt(const uint8_t* frame, int word)
{
    uint64_t value = 0;
    std::memcpy(&value, frame + 8 * word, 8);
    return value;
}

// The words in which two frames differ, as runs of neighbouring words.
struct Difference
{
    uint8_t runs = 0;
    uint8_t words = 0;
    uint8_t run[Record::kWords];
    uint64_t change[Record::kWords];

    // Each run is a pair of first word and word count, and change holds the XOR of every differing
    // word. If words 3, 4 and 9 differ, run holds 3, 2, 9, 1 and change holds three words.
    // Applying the same XOR to the earlier frame gives the later one.
    Difference(const uint8_t* frame, const uint8_t* before)
    {
        bool inRun = false;
        for (int w = 0; w < Record::kWords; ++w)
        {
            const uint64_t bits = WordAt(frame, w) ^ WordAt(before, w);
            if (bits == 0)
            {
                inRun = false;
                continue;
            }
            if (!inRun)
            {
                run[2 * runs] = static_cast<uint8_t>(w);
                run[2 * runs + 1] = 0;
                ++runs;
            }
            inRun = true;
            // runs already counts the current run, so this index is its length byte.
            ++run[2 * runs - 1];
            change[words++] = bits;
        }
    }

    size_t Bytes() const { return Record::kHeaderBytes + 2 * size_t{runs} + 8 * size_t{words}; }

    void Write(uint8_t* entry, uint32_t time) const
    {
        Record::WriteHeader(entry, {time, time, 1, runs});
        std::memcpy(entry + Record::kHeaderBytes, run, 2 * size_t{runs});
        std::memcpy(entry + Record::kHeaderBytes + 2 * size_t{runs}, change, 8 * size_t{words});
    }
};
} // namespace

krUniverseHistory::krUniverseHistory(krUniverseHistoryStore& store, std::mutex& guard)
    : m_store(store), m_guard(guard), m_oldest(kNoBlock), m_current(kNoBlock)
{
    m_store.Register(this);
}

krUniverseHistory::~krUniverseHistory()
{
    m_store.Unregister(this);
}

// The length is set after Forget, so waiting is worked out again here with the new value.
void krUniverseHistory::Setup(unsigned int seconds)
{
    Forget();
    m_seconds = seconds;
    UpdateWaiting();
}

void krUniverseHistory::UpdateWaiting()
{
    // Waiting means that a length is set but no block is held. The store is told only when this
    // changes, so its calls alternate between true and false.
    const bool waiting = m_seconds > 0 && m_current == kNoBlock;
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    m_store.SetWaitingForFirstBlock(waiting);
}

void krUniverseHistory::StopWaiting()
{
    if (m_flowing)
    {
        m_flowing = false;
        m_store.SetFlowing(false);
    }
    if (!m_waiting)
        return;
    m_waiting = false;
    m_store.SetWaitingForFirstBlock(false);
}

void krUniverseHistory::TookBlock()
{
    // Set even when already flowing, because AgeFromKeeper ends the flow if no block was taken
    // since its previous call.
    m_tookSinceAge = true;
    if (m_flowing)
        return;
    m_flowing = true;
    m_store.SetFlowing(true);
}

// m_newest survives, and m_base must equal it because the next entry will be a difference from it.
void krUniverseHistory::Forget()
{
    ReleaseAll();
    FreeEnvelope();
    m_base = m_newest;
    m_lost = false;
    m_awaitingKept = false;
}

// Marks a gap in the history; its whole part begins again at the time passed to the next Keep.
void krUniverseHistory::Lose()
{
    m_lost = true;
    m_awaitingKept = true;
}

void krUniverseHistory::Keep(uint32_t time)
{
    if (!m_awaitingKept)
        return;
    m_awaitingKept = false;
    m_wholeFrom = time;
}

uint32_t krUniverseHistory::GetReachMs() const
{
    const uint32_t lengthMs = m_seconds * 1000;
    if (!m_lost)
        return lengthMs;
    // With a length of 60 s, the newest frame at 100000 and whole history from 70000, the reach is
    // 30000 ms. It is 0 until something has been kept after the loss.
    return m_awaitingKept ? 0 : std::min(lengthMs, m_newestTime - m_wholeFrom);
}

void krUniverseHistory::ReleaseAll()
{
    for (uint32_t block = m_oldest; block != kNoBlock;)
    {
        // The link lies inside the block, so it is read before the block goes back to the store.
        const uint32_t next = Header(block).next;
        m_store.ReleaseBlock(block);
        block = next;
    }
    m_oldest = m_current = kNoBlock;
    m_lastEntry = nullptr;
    UpdateWaiting();
}

void krUniverseHistory::FreeEnvelope()
{
    // The envelope works on the bytes of these blocks, so it goes first.
    m_envelope.reset();
    for (const uint32_t block : m_envelopeBlocks)
        m_store.ReleaseBlock(block);
    m_envelopeBlocks.clear();
}

krUniverseHistory::BlockHeader& krUniverseHistory::Header(uint32_t block) const
{
    return *reinterpret_cast<BlockHeader*>(m_store.BlockBytes(block));
}

void krUniverseHistory::Store(uint32_t time, const uint8_t* values, unsigned int slots)
{
    alignas(8) uint8_t frame[kChannels];
    // slots must not exceed kChannels; channels beyond it are stored as 0.
    std::memcpy(frame, values, slots);
    std::memset(frame + slots, 0, kChannels - slots);
    if (m_seconds == 0)
    {
        std::memcpy(m_newest.data(), frame, kChannels);
        return;
    }
    const Difference difference(frame, m_newest.data());
    // A repeated frame only extends the last entry's time and count. m_lastEntry is null after a
    // new block or a loss, so an entry is then written even without a change.
    if (difference.words == 0 && m_lastEntry)
    {
        Record::Header header = Record::ReadHeader(m_lastEntry);
        if (header.frames < kMaxFrames)
        {
            header.lastTime = time;
            ++header.frames;
            Record::WriteHeader(m_lastEntry, header);
            m_newestTime = time;
            return;
        }
    }
    // Room must run before m_newest and m_newestTime change: it may set m_base from the former and
    // stamp the closed block with the latter, and both must describe the frame before this one.
    uint8_t* entry = Room(difference.Bytes());
    std::memcpy(m_newest.data(), frame, kChannels);
    m_newestTime = time;
    if (!entry)
    {
        // Nothing is kept: the next entry starts from this frame.
        m_base = m_newest;
        m_lastEntry = nullptr;
        Lose();
        return;
    }
    difference.Write(entry, time);
    Header(m_current).used += static_cast<uint32_t>(difference.Bytes());
    m_lastEntry = entry;
    Keep(time);
}

// Tries the current block, then a fresh one, then the folded oldest one, and last the only block,
// emptied. Null means that not even one block could be had. The caller raises used itself after
// writing.
uint8_t* krUniverseHistory::Room(size_t bytes)
{
    if (m_current != kNoBlock && Header(m_current).used + bytes <= kBlockBytes)
        return m_store.BlockBytes(m_current) + Header(m_current).used;
    uint32_t block = m_store.TakeBlock(this);
    if (block == kNoBlock && m_oldest != m_current)
        block = DetachOldest();
    if (block == kNoBlock && m_current != kNoBlock)
    {
        // The newest block is the only one: its frames are folded and it starts again.
        FoldBlock(m_current);
        block = m_current;
        // With no current block, Append treats the reused one as the first of a new chain.
        m_oldest = m_current = kNoBlock;
    }
    if (block == kNoBlock)
        return nullptr;
    TookBlock();
    Append(block);
    return m_store.BlockBytes(block) + Header(block).used;
}

void krUniverseHistory::Append(uint32_t block)
{
    Header(block) = {kNoBlock, sizeof(BlockHeader), 0, 0};
    if (m_current == kNoBlock)
    {
        m_oldest = block;
        m_base = m_newest;
    }
    else
    {
        Header(m_current).next = block;
        // AgeFromKeeper judges a closed block by this time.
        Header(m_current).newestTime = m_newestTime;
        m_store.CloseBlock(m_current);
    }
    const bool first = m_current == kNoBlock;
    m_current = block;
    m_lastEntry = nullptr;
    if (first)
        UpdateWaiting();
}

// Needs at least two blocks, which callers ensure by comparing m_oldest with m_current; otherwise
// m_current would still name the detached block.
uint32_t krUniverseHistory::DetachOldest()
{
    const uint32_t block = m_oldest;
    FoldBlock(block);
    m_oldest = Header(block).next;
    // After a loss the history is whole again from the first entry of the block that is now
    // oldest.
    if (m_oldest != kNoBlock && Header(m_oldest).used > sizeof(BlockHeader))
        Keep(Record::ReadHeader(m_store.BlockBytes(m_oldest) + sizeof(BlockHeader)).firstTime);
    m_store.ReopenBlock(block);
    return block;
}

// Applies the entries in order to m_base, leaving it as the frame before the next block's first
// entry.
void krUniverseHistory::FoldBlock(uint32_t block)
{
    const uint8_t* bytes = m_store.BlockBytes(block);
    const uint32_t used = Header(block).used;
    for (size_t at = sizeof(BlockHeader); at + Record::kHeaderBytes <= used;
         at += Record::Size(bytes + at))
    {
        Record::Apply(bytes + at, m_base.data());
        const Record::Header header = Record::ReadHeader(bytes + at);
        // Without an envelope, only frames still inside the length count as lost. At 60 s and
        // newest time 100000, an entry last seen at 45000 is 55000 ms old and counts; one from
        // 30000 does not.
        if (m_envelope)
            m_envelope->Fold(m_base.data(), header.firstTime, header.lastTime, m_newestTime);
        else if (m_newestTime - header.lastTime <= m_seconds * 1000)
            Lose();
    }
}

// The spans and buckets point into the blocks and the envelope instead of copying them, so the
// source holds only while those stay unchanged.
krUniverseHistoryWalk::Source krUniverseHistory::MakeSource() const
{
    krUniverseHistoryWalk::Source source;
    for (uint32_t block = m_oldest; block != kNoBlock; block = Header(block).next)
        source.spans.emplace_back(m_store.BlockBytes(block) + sizeof(BlockHeader),
                                  Header(block).used - sizeof(BlockHeader));
    if (m_envelope)
    {
        for (size_t i = 0; i < m_envelope->GetBucketCount(); ++i)
            source.buckets.push_back(&m_envelope->GetBucket(i));
    }
    source.newest = m_newest.data();
    source.newestTime = m_newestTime;
    source.lengthMs = m_seconds * 1000;
    return source;
}

krUniverseHistoryWalk krUniverseHistory::Walk() const
{
    return krUniverseHistoryWalk(MakeSource());
}

krUniverseHistorySnapshot krUniverseHistory::TakeSnapshot() const
{
    return krUniverseHistorySnapshot(MakeSource());
}

bool krUniverseHistory::FoldFromKeeper(uint32_t block)
{
    std::lock_guard<std::mutex> lock(m_guard);
    // The chain may have moved on before the lock was taken, so the block is checked again; the
    // one being written is refused.
    if (m_oldest != block || block == m_current)
        return false;
    // Made before the fold, so that the folded frames reach the envelope.
    if (!m_envelope && m_seconds > 0)
        MakeEnvelope();
    m_store.ReleaseBlock(DetachOldest());
    return true;
}

void krUniverseHistory::MakeEnvelope()
{
    std::vector<uint32_t> blocks;
    // Without blocks m_envelope stays null, and later folds then record a loss.
    if (!m_store.TakeEnvelopeBlocks(this, m_seconds, blocks))
        return;
    std::vector<uint8_t*> bytes;
    for (const uint32_t block : blocks)
        bytes.push_back(m_store.BlockBytes(block));
    const unsigned int scale = krUniverseHistoryEnvelope::ScaleFor(m_seconds, blocks.size());
    m_envelope = std::make_unique<krUniverseHistoryEnvelope>(m_seconds, scale, std::move(bytes));
    m_envelopeBlocks = std::move(blocks);
}

bool krUniverseHistory::WantsEnvelopeFromKeeper()
{
    std::lock_guard<std::mutex> lock(m_guard);
    return m_seconds > 0 && (m_envelope || m_oldest != m_current);
}

void krUniverseHistory::ShrinkEnvelopeFromKeeper(size_t blocks)
{
    std::lock_guard<std::mutex> lock(m_guard);
    if (!m_envelope || m_envelopeBlocks.size() <= blocks)
        return;
    const unsigned int scale = krUniverseHistoryEnvelope::ScaleFor(m_seconds, blocks);
    // Coarsening comes before the release, while all the old blocks can still be read.
    m_envelope->Coarsen(scale, m_newestTime);
    const size_t keep = krUniverseHistoryEnvelope::BlocksFor(m_seconds, scale);
    while (m_envelopeBlocks.size() > keep)
    {
        m_store.ReleaseBlock(m_envelopeBlocks.back());
        m_envelopeBlocks.pop_back();
    }
}

void krUniverseHistory::AgeFromKeeper()
{
    std::lock_guard<std::mutex> lock(m_guard);
    // A history that has closed a block changes: its envelope is made now, while the pool has
    // room, not at its first fold, when the budget is short and every changing universe asks
    // for one at once.
    if (!m_envelope && m_seconds > 0 && m_oldest != m_current)
        MakeEnvelope();
    if (m_envelope)
        m_envelope->Age(m_newestTime);
    if (m_flowing && !m_tookSinceAge)
    {
        m_flowing = false;
        m_store.SetFlowing(false);
    }
    m_tookSinceAge = false;
    const uint32_t lengthMs = m_seconds * 1000;
    // Age is measured against the newest frame, not a clock, so a universe that receives nothing
    // keeps its blocks. Unsigned subtraction stays right when the time wraps.
    while (m_oldest != m_current && m_newestTime - Header(m_oldest).newestTime > lengthMs)
        m_store.ReleaseBlock(DetachOldest());
}

// m_seconds stays set, so the next Store starts a new chain.
void krUniverseHistory::ForgetFromKeeper()
{
    std::lock_guard<std::mutex> lock(m_guard);
    Forget();
}
