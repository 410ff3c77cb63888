#include "krUniverseHistoryStore.h"

#include "krUniverseHistory.h"

#include <algorithm>
#include <chrono>

krUniverseHistoryStore& krUniverseHistoryStore::Get()
{
    // Never destroyed: universes that outlive the program's other statics unregister from it.
    static auto* store = new krUniverseHistoryStore(kDefaultBudget, true);
    return *store;
}

krUniverseHistoryStore::krUniverseHistoryStore(size_t budget, bool keeper) : m_wantsKeeper(keeper)
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    MakePoolLocked(budget);
}

krUniverseHistoryStore::~krUniverseHistoryStore()
{
    {
        std::lock_guard<std::mutex> lock(m_keeperLock);
        m_stopKeeper = true;
    }
    m_keeperWake.notify_all();
    if (m_keeper.joinable())
        m_keeper.join();
}

void krUniverseHistoryStore::MakePoolLocked(size_t budget)
{
    m_budget = budget;
    // The old pool goes before the new one is reserved, so the two are never held at once.
    m_pool = krMappedPages();
    m_pool = krMappedPages(budget);
    m_blockCount = static_cast<uint32_t>(m_pool.GetBytes() / kBlockBytes);
    m_links.assign(m_blockCount, Link{});
    // Room for every block, so that freeing never allocates.
    m_free.clear();
    m_free.shrink_to_fit();
    m_free.reserve(m_blockCount);
    m_frontier = 0;
    m_inUse = 0;
    m_envelopeBlocks = 0;
    m_envelopeShare = EnvelopeArea();
    m_foldHead = m_foldTail = kNoBlock;
    m_takenSincePass = 0;
}

void krUniverseHistoryStore::SetBudget(size_t bytes)
{
    std::lock_guard<std::mutex> registry(m_registryLock);
    {
        std::lock_guard<std::mutex> lock(m_poolLock);
        if (bytes == m_budget)
            return;
        m_rebuilding = true;
    }
    for (krUniverseHistory* history : m_histories)
        history->ForgetFromKeeper();
    std::lock_guard<std::mutex> lock(m_poolLock);
    MakePoolLocked(bytes);
    m_rebuilding = false;
    // Every history that keeps a length waits for its first block again.
    WriteFirstBlocksLocked();
}

size_t krUniverseHistoryStore::GetBudget() const
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    return m_budget;
}

size_t krUniverseHistoryStore::GetUsedBytes() const
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    return size_t{m_inUse} * kBlockBytes;
}

size_t krUniverseHistoryStore::GetResidentBytes() const
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    return m_pool.GetResidentBytes();
}

size_t krUniverseHistoryStore::GetHistoryCount() const
{
    std::lock_guard<std::mutex> lock(m_registryLock);
    return m_histories.size();
}

uint64_t krUniverseHistoryStore::GetBlocksTakenUnwritten() const
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    return m_takenUnwritten;
}

void krUniverseHistoryStore::Register(krUniverseHistory* history)
{
    {
        std::lock_guard<std::mutex> lock(m_registryLock);
        m_histories.push_back(history);
    }
    std::lock_guard<std::mutex> lock(m_keeperLock);
    if (m_wantsKeeper && !m_keeper.joinable() && !m_stopKeeper)
        m_keeper = std::thread([this] { KeeperLoop(); });
}

void krUniverseHistoryStore::Unregister(krUniverseHistory* history)
{
    std::lock_guard<std::mutex> registry(m_registryLock);
    m_histories.erase(std::find(m_histories.begin(), m_histories.end(), history));
    // No thread stores into it any more; the keeper, kept out by the registry lock, will not
    // find its blocks again.
    history->ReleaseAll();
    history->FreeEnvelope();
    history->StopWaiting();
}

void krUniverseHistoryStore::SetWaitingForFirstBlock(bool waiting)
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    if (!waiting)
    {
        --m_waitingHistories;
        return;
    }
    ++m_waitingHistories;
    // Not while the pool is being made afresh: the new one is written for them once it exists.
    if (!m_rebuilding)
        WriteFirstBlocksLocked();
}

void krUniverseHistoryStore::SetFlowing(bool flowing)
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    if (flowing)
        ++m_flowingHistories;
    else
        --m_flowingHistories;
}

void krUniverseHistoryStore::WriteFirstBlocksLocked()
{
    // Under the pool lock, so that the pages cannot go with a rebuild meanwhile; one block per
    // history set up, so the lock is held for a couple of pages each time.
    while (m_free.size() < m_waitingHistories && m_frontier < m_blockCount)
    {
        m_pool.Touch(size_t{m_frontier} * kBlockBytes, kBlockBytes);
        m_free.push_back(m_frontier++);
    }
}

uint8_t* krUniverseHistoryStore::BlockBytes(uint32_t block) const
{
    return static_cast<uint8_t*>(m_pool.Data()) + size_t{block} * kBlockBytes;
}

long krUniverseHistoryStore::UsableLocked() const
{
    return static_cast<long>(m_blockCount) - static_cast<long>(m_inUse);
}

uint32_t krUniverseHistoryStore::ReserveBlocks() const
{
    // At least room for the envelope of the longest history, which a first fold takes.
    const auto envelope =
        static_cast<uint32_t>(krUniverseHistoryEnvelope::BlocksFor(kMaxSeconds) + 1);
    return std::max(envelope, m_blockCount / 16);
}

uint32_t krUniverseHistoryStore::TakeFreeLocked()
{
    if (!m_free.empty())
    {
        const uint32_t block = m_free.back();
        m_free.pop_back();
        return block;
    }
    return m_frontier < m_blockCount ? m_frontier++ : kNoBlock;
}

uint32_t krUniverseHistoryStore::TakeBlock(krUniverseHistory* owner)
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    if (m_rebuilding || UsableLocked() <= 0)
        return kNoBlock;
    const bool written = !m_free.empty();
    const uint32_t block = TakeFreeLocked();
    if (block == kNoBlock)
        return kNoBlock;
    m_takenUnwritten += written ? 0 : 1;
    ++m_inUse;
    ++m_takenSincePass;
    m_links[block] = {kNoBlock, kNoBlock, owner, false, false};
    return block;
}

uint32_t krUniverseHistoryStore::EnvelopeArea() const
{
    return m_blockCount / 2;
}

bool krUniverseHistoryStore::TakeEnvelopeBlocks(krUniverseHistory* owner, unsigned int seconds,
                                                std::vector<uint32_t>& blocks)
{
    uint32_t fresh = 0;
    uint32_t freshCount = 0;
    {
        std::lock_guard<std::mutex> lock(m_poolLock);
        const long room =
            std::min({static_cast<long>(krUniverseHistoryEnvelope::BlocksFor(seconds)),
                      static_cast<long>(m_envelopeShare),
                      static_cast<long>(EnvelopeArea()) - m_envelopeBlocks, UsableLocked()});
        if (m_rebuilding || room <= 0)
            return false;
        const size_t count = krUniverseHistoryEnvelope::BlocksFor(
            seconds, krUniverseHistoryEnvelope::ScaleFor(seconds, static_cast<size_t>(room)));
        if (count > static_cast<size_t>(room))
            return false;
        fresh = m_frontier;
        for (size_t n = 0; n < count; ++n)
        {
            // Blocks never written first: this thread writes them below, and the blocks written
            // ahead stay for the receive threads.
            const uint32_t block = m_frontier < m_blockCount ? m_frontier++ : TakeFreeLocked();
            blocks.push_back(block);
            m_links[block] = {kNoBlock, kNoBlock, owner, false, true};
        }
        freshCount = m_frontier - fresh;
        m_inUse += static_cast<uint32_t>(count);
        m_envelopeBlocks += static_cast<uint32_t>(count);
    }
    // Blocks never written before are written now, on the keeper's thread: else the envelope's
    // pages would come in one by one as its buckets fill, and memory would keep growing over
    // the whole length after the budget is full.
    m_pool.Touch(size_t{fresh} * kBlockBytes, size_t{freshCount} * kBlockBytes);
    return true;
}

void krUniverseHistoryStore::CloseBlock(uint32_t block)
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    Link& link = m_links[block];
    link.closed = true;
    link.previous = m_foldTail;
    link.next = kNoBlock;
    if (m_foldTail == kNoBlock)
        m_foldHead = block;
    else
        m_links[m_foldTail].next = block;
    m_foldTail = block;
}

void krUniverseHistoryStore::UnlinkLocked(uint32_t block)
{
    Link& link = m_links[block];
    if (!link.closed)
        return;
    if (link.previous == kNoBlock)
        m_foldHead = link.next;
    else
        m_links[link.previous].next = link.next;
    if (link.next == kNoBlock)
        m_foldTail = link.previous;
    else
        m_links[link.next].previous = link.previous;
    link.previous = link.next = kNoBlock;
    link.closed = false;
}

void krUniverseHistoryStore::ReopenBlock(uint32_t block)
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    UnlinkLocked(block);
}

void krUniverseHistoryStore::ReleaseBlock(uint32_t block)
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    UnlinkLocked(block);
    if (m_links[block].envelope)
        --m_envelopeBlocks;
    m_links[block] = Link{};
    --m_inUse;
    m_free.push_back(block);
}

void krUniverseHistoryStore::KeepOnce(bool age)
{
    std::lock_guard<std::mutex> registry(m_registryLock);
    if (age)
        ShareEnvelopes();
    FoldOverBudget();
    WriteAhead();
    if (age)
    {
        for (krUniverseHistory* history : m_histories)
            history->AgeFromKeeper();
    }
}

void krUniverseHistoryStore::ShareEnvelopes()
{
    size_t wanting = 0;
    for (krUniverseHistory* history : m_histories)
        wanting += history->WantsEnvelopeFromKeeper() ? 1 : 0;
    uint32_t share = 0;
    {
        std::lock_guard<std::mutex> lock(m_poolLock);
        share = std::max(1u, static_cast<uint32_t>(EnvelopeArea() / std::max<size_t>(wanting, 1)));
        m_envelopeShare = share;
    }
    for (krUniverseHistory* history : m_histories)
        history->ShrinkEnvelopeFromKeeper(share);
}

void krUniverseHistoryStore::FoldOverBudget()
{
    // Bounded, should a head ever refuse to fold.
    for (uint32_t attempts = 0; attempts < m_blockCount; ++attempts)
    {
        uint32_t head = kNoBlock;
        krUniverseHistory* owner = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_poolLock);
            if (UsableLocked() >= static_cast<long>(ReserveBlocks()) || m_foldHead == kNoBlock)
                return;
            head = m_foldHead;
            owner = m_links[head].owner;
        }
        if (!owner || !owner->FoldFromKeeper(head))
            return;
    }
}

void krUniverseHistoryStore::WriteAhead()
{
    uint32_t first = 0;
    uint32_t count = 0;
    {
        std::lock_guard<std::mutex> lock(m_poolLock);
        // Enough for twice what was taken since the last pass, within the reserve, a first
        // block for each history waiting for one and a next block for each that flows.
        const uint32_t wanted = std::min(ReserveBlocks(), 2 * m_takenSincePass + 8) +
                                m_waitingHistories + m_flowingHistories;
        m_takenSincePass = 0;
        const uint32_t unwritten = m_blockCount - m_frontier;
        const auto have = static_cast<uint32_t>(m_free.size());
        if (unwritten == 0 || (have >= wanted && unwritten > ReserveBlocks()))
            return;
        first = m_frontier;
        count = unwritten <= ReserveBlocks() ? unwritten : std::min(wanted - have, unwritten);
        m_frontier += count;
    }
    m_pool.Touch(size_t{first} * kBlockBytes, size_t{count} * kBlockBytes);
    std::lock_guard<std::mutex> lock(m_poolLock);
    for (uint32_t block = first; block < first + count; ++block)
        m_free.push_back(block);
}

void krUniverseHistoryStore::KeeperLoop()
{
    std::unique_lock<std::mutex> lock(m_keeperLock);
    while (!m_stopKeeper)
    {
        lock.unlock();
        KeepOnce(++m_passes % kAgeEveryPasses == 0);
        lock.lock();
        m_keeperWake.wait_for(lock, std::chrono::milliseconds(kPassMs),
                              [this] { return m_stopKeeper; });
    }
}
