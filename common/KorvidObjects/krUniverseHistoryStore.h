#pragma once

#include "krMappedPages.h"
#include "krUniverseHistoryEnvelope.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class krUniverseHistory;

// The memory of every universe's level history, within one budget.
//
// The budget is a pool of blocks (kBlockBytes). A history writes its exact frames into blocks
// it takes from the pool; a full block is closed and joins the fold order, the order in which
// blocks were closed, so its head holds the oldest exact frames anywhere. The keeper keeps a
// reserve of free blocks: while the reserve is short it folds the head's frames into their
// universe's envelope (krUniverseHistoryEnvelope) and frees the block. Envelopes lie in blocks
// of the pool too, up to half of it, shared among the histories that change: once a second the
// keeper counts them, and an envelope larger than its share coarsens into fewer blocks, so
// every changing history has one that reaches back its whole length. Only when half of the
// pool is less than a block for each does a history find no room and lose its folded frames
// (krUniverseHistory::GetReachMs tells it). Taking an envelope may leave fewer free blocks
// than the reserve until the same pass has folded enough to make up for it. Free blocks are
// written ahead of use, so the receive threads meet no fresh page. A history that comes to
// keep a length without holding a block may take its first block with its next frame, and a
// show's universes all do so at once when a stream begins: the thread that sets such a
// history up writes a first block for it there and then, before any frame can reach it. The
// keeper writes ahead for the flow of the last pass and a next block for every history that
// took one within the last second (universes that started together fill their blocks
// together), and writes an envelope's blocks as it takes them; once no more than the reserve
// of the pool was never written, it writes the rest at once. So the pool's memory stops growing
// once the budget is full. Once a second it ages every history's envelope and drops what lies
// beyond the history's length.
//
// Locks, outermost first: the registry lock (the keeper's pass, registration, the budget's
// rebuild), a history's guard (its owner's receive guard), the pool lock (taking, closing and
// freeing blocks; nothing is called under it). A receive thread holds only its history's guard
// and takes the pool lock briefly inside it.
//
// The application's store (Get) runs its keeper on a thread of its own from the first history
// on; a store made for a test is kept by calling KeepOnce.
class krUniverseHistoryStore
{
public:
    static constexpr size_t kBlockBytes = krUniverseHistoryEnvelope::kBlockBytes;
    static constexpr uint32_t kNoBlock = UINT32_MAX;
    static constexpr size_t kDefaultBudget = size_t{256} << 20;
    // The longest history a universe keeps, in seconds.
    static constexpr unsigned int kMaxSeconds = 1000;
    // How often the keeper's thread runs a pass, and every how many passes it ages.
    static constexpr unsigned int kPassMs = 10;
    static constexpr unsigned int kAgeEveryPasses = 100;

    static krUniverseHistoryStore& Get();

    // A pool of budget bytes (an empty one when the system refuses it); with keeper, a thread
    // runs KeepOnce every kPassMs once the first history registers.
    krUniverseHistoryStore(size_t budget, bool keeper);
    ~krUniverseHistoryStore();
    krUniverseHistoryStore(const krUniverseHistoryStore&) = delete;
    krUniverseHistoryStore& operator=(const krUniverseHistoryStore&) = delete;

    // Every history forgets what it kept (the newest values stay), then the pool is made
    // afresh for bytes. Nothing when the budget is unchanged. User-interface thread.
    void SetBudget(size_t bytes);
    size_t GetBudget() const;
    // Bytes handed out: the histories' blocks and their envelopes.
    size_t GetUsedBytes() const;
    // Bytes in memory: the pool's pages written so far and the envelopes.
    size_t GetResidentBytes() const;
    size_t GetHistoryCount() const;
    // Blocks handed to histories that were never written before: each met fresh pages on the
    // storing thread.
    uint64_t GetBlocksTakenUnwritten() const;

    // One pass of the keeper: folds the oldest blocks until the reserve of free blocks is met,
    // writes free blocks ahead and, with age, ages every history.
    void KeepOnce(bool age = true);

private:
    friend class krUniverseHistory;

    struct Link
    {
        uint32_t previous = kNoBlock;
        uint32_t next = kNoBlock;
        krUniverseHistory* owner = nullptr;
        bool closed = false;
        bool envelope = false;
    };

    // Histories, on their own construction and destruction; unregistering frees its blocks.
    void Register(krUniverseHistory* history);
    void Unregister(krUniverseHistory* history);

    // Called by a history under its guard.
    //
    // A free block for owner; kNoBlock when the budget has none free (or while rebuilding).
    uint32_t TakeBlock(krUniverseHistory* owner);
    // The block is full: it joins the fold order.
    void CloseBlock(uint32_t block);
    // The block leaves the fold order and stays its owner's.
    void ReopenBlock(uint32_t block);
    // The block goes back to the pool.
    void ReleaseBlock(uint32_t block);
    // Whether the history keeps a length and holds no block yet; told on every change, never
    // by a receive thread. A history that starts waiting finds a free block written for it:
    // one is written here when too few are.
    void SetWaitingForFirstBlock(bool waiting);
    // Whether the history took a block within the last second of ageing; told on every change.
    void SetFlowing(bool flowing);
    uint8_t* BlockBytes(uint32_t block) const;
    // Free blocks for owner's envelope of a history of seconds, into blocks: as many as the
    // envelope takes at the smallest scale that fits the share, the room left of half the
    // budget and the free blocks. False, and none, when not even one fits. Freed with
    // ReleaseBlock. The keeper's thread: blocks never written before are written here.
    bool TakeEnvelopeBlocks(krUniverseHistory* owner, unsigned int seconds,
                            std::vector<uint32_t>& blocks);

    // Under the pool lock.
    void UnlinkLocked(uint32_t block);
    long UsableLocked() const;
    // The blocks all envelopes together may take: half of the pool.
    uint32_t EnvelopeArea() const;
    // A free block, written before when one is; kNoBlock when none is left.
    uint32_t TakeFreeLocked();
    // Writes free blocks until there is one for every history waiting for its first block, or
    // the pool has no unwritten block left.
    void WriteFirstBlocksLocked();
    uint32_t ReserveBlocks() const;
    void MakePoolLocked(size_t budget);

    // The keeper's parts, under the registry lock.
    //
    // Shares half of the pool among the histories that want an envelope; the larger ones
    // coarsen to the share.
    void ShareEnvelopes();
    void FoldOverBudget();
    void WriteAhead();
    void KeeperLoop();

    mutable std::mutex m_registryLock;
    std::vector<krUniverseHistory*> m_histories;

    mutable std::mutex m_poolLock;
    size_t m_budget = 0;
    krMappedPages m_pool;
    uint32_t m_blockCount = 0;
    std::vector<Link> m_links;
    // Free blocks written before; the blocks from m_frontier on were never handed out.
    std::vector<uint32_t> m_free;
    uint32_t m_frontier = 0;
    uint32_t m_inUse = 0;
    uint32_t m_envelopeBlocks = 0;
    // The most blocks one envelope may take, as the keeper last shared them.
    uint32_t m_envelopeShare = 0;
    uint32_t m_foldHead = kNoBlock;
    uint32_t m_foldTail = kNoBlock;
    uint32_t m_takenSincePass = 0;
    // Histories that may take their first block at any moment; survives the budget's rebuild.
    uint32_t m_waitingHistories = 0;
    // Histories that took a block within the last second: each may take its next at any
    // moment, and those that started together fill their blocks together.
    uint32_t m_flowingHistories = 0;
    uint64_t m_takenUnwritten = 0;
    bool m_rebuilding = false;

    unsigned long m_passes = 0;
    const bool m_wantsKeeper;
    std::mutex m_keeperLock;
    std::condition_variable m_keeperWake;
    bool m_stopKeeper = false;
    std::thread m_keeper;
};
