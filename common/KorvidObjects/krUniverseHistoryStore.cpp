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
    m_pool = krMappedPages();
    m_pool = krMappedPages(budget);
    m_blockCount = static_cast<uint32_t>(m_pool.GetBytes() / kBlockBytes);
    m_links.assign(m_blockCount, Link{});
    // Room for every block, so that freeing never allocates.
    for (std::vector<uint32_t>* list : {&m_free, &m_givenBack})
    {
        list->clear();
        list->shrink_to_fit();
        list->reserve(m_blockCount);
    }
    m_frontier = 0;
    m_inUse = 0;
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
}

size_t krUniverseHistoryStore::GetBudget() const
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    return m_budget;
}

size_t krUniverseHistoryStore::GetUsedBytes() const
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    return size_t{m_inUse} * kBlockBytes + m_envelopeBytes;
}

size_t krUniverseHistoryStore::GetResidentBytes() const
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    return m_pool.GetResidentBytes() + m_envelopeBytes;
}

size_t krUniverseHistoryStore::GetHistoryCount() const
{
    std::lock_guard<std::mutex> lock(m_registryLock);
    return m_histories.size();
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
}

uint8_t* krUniverseHistoryStore::BlockBytes(uint32_t block) const
{
    return static_cast<uint8_t*>(m_pool.Data()) + size_t{block} * kBlockBytes;
}

uint32_t krUniverseHistoryStore::EnvelopeBlocksLocked() const
{
    return static_cast<uint32_t>((m_envelopeBytes + kBlockBytes - 1) / kBlockBytes);
}

long krUniverseHistoryStore::UsableLocked() const
{
    return static_cast<long>(m_blockCount) - static_cast<long>(m_inUse) -
           static_cast<long>(EnvelopeBlocksLocked());
}

uint32_t krUniverseHistoryStore::ResidentBlocksLocked() const
{
    return m_frontier - static_cast<uint32_t>(m_givenBack.size());
}

void krUniverseHistoryStore::FreeLocked(uint32_t block)
{
    if (ResidentBlocksLocked() + EnvelopeBlocksLocked() <= m_blockCount)
    {
        m_free.push_back(block);
        return;
    }
    m_pool.GiveBack(size_t{block} * kBlockBytes, kBlockBytes);
    m_givenBack.push_back(block);
}

void krUniverseHistoryStore::GiveBackLocked()
{
    while (!m_free.empty() && ResidentBlocksLocked() + EnvelopeBlocksLocked() > m_blockCount)
    {
        const uint32_t block = m_free.back();
        m_free.pop_back();
        FreeLocked(block);
    }
}

uint32_t krUniverseHistoryStore::ReserveBlocks() const
{
    // At least room for the envelope of the longest history, which a first fold may lend.
    const auto envelope =
        static_cast<uint32_t>(krUniverseHistoryEnvelope::BytesFor(kMaxSeconds) / kBlockBytes + 1);
    return std::max(envelope, m_blockCount / 16);
}

uint32_t krUniverseHistoryStore::TakeBlock(krUniverseHistory* owner)
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    if (m_rebuilding || UsableLocked() <= 0)
        return kNoBlock;
    uint32_t block = kNoBlock;
    if (!m_free.empty())
    {
        block = m_free.back();
        m_free.pop_back();
    }
    else if (!m_givenBack.empty())
    {
        block = m_givenBack.back();
        m_givenBack.pop_back();
    }
    else if (m_frontier < m_blockCount)
    {
        block = m_frontier++;
    }
    else
    {
        return kNoBlock;
    }
    ++m_inUse;
    ++m_takenSincePass;
    m_links[block] = {kNoBlock, kNoBlock, owner, false};
    return block;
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
    m_links[block].owner = nullptr;
    --m_inUse;
    FreeLocked(block);
}

bool krUniverseHistoryStore::LendEnvelope(size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    if (m_envelopeBytes + bytes > m_budget / 2)
        return false;
    m_envelopeBytes += bytes;
    GiveBackLocked();
    return true;
}

void krUniverseHistoryStore::ReturnEnvelope(size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_poolLock);
    m_envelopeBytes -= std::min(bytes, m_envelopeBytes);
}

void krUniverseHistoryStore::KeepOnce(bool age)
{
    std::lock_guard<std::mutex> registry(m_registryLock);
    FoldOverBudget();
    WriteAhead();
    if (age)
    {
        for (krUniverseHistory* history : m_histories)
            history->AgeFromKeeper();
    }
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
    std::vector<uint32_t> blocks;
    {
        std::lock_guard<std::mutex> lock(m_poolLock);
        // Enough for twice what was taken since the last pass, within the reserve and within
        // what the envelopes leave of the budget.
        const uint32_t wanted = std::min(ReserveBlocks(), 2 * m_takenSincePass + 8);
        m_takenSincePass = 0;
        const uint32_t room =
            m_blockCount - std::min(m_blockCount, ResidentBlocksLocked() + EnvelopeBlocksLocked());
        const auto have = static_cast<uint32_t>(m_free.size());
        for (uint32_t n = have; n < wanted && blocks.size() < room; ++n)
        {
            if (!m_givenBack.empty())
            {
                blocks.push_back(m_givenBack.back());
                m_givenBack.pop_back();
            }
            else if (m_frontier < m_blockCount)
            {
                blocks.push_back(m_frontier++);
            }
            else
            {
                break;
            }
        }
    }
    for (const uint32_t block : blocks)
        m_pool.Touch(size_t{block} * kBlockBytes, kBlockBytes);
    std::lock_guard<std::mutex> lock(m_poolLock);
    m_free.insert(m_free.end(), blocks.begin(), blocks.end());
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
