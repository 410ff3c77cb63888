#pragma once

#include "krUniverseHistoryEnvelope.h"
#include "krUniverseHistoryWalk.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class krUniverseHistoryStore;

// A universe's history of received levels over its length (the "Minimum Log Time").
//
// The newest frames are kept exactly, in blocks of the store (krUniverseHistoryStore), each
// frame as its difference from the one before (krUniverseHistoryRecord): a frame like the one
// before only lengthens the entry before it, so a static stream costs a few bytes however long
// it runs. How far back the exact frames reach is the store's budget's business: the keeper
// folds the oldest blocks anywhere into their universe's envelope (per-channel minimum and
// maximum of one- and five-second buckets, krUniverseHistoryEnvelope). Should the store have
// no block when this history needs one, it folds its own oldest frames and reuses their
// block, so storing never waits for the keeper.
//
// The newest values (the universe's received data) are kept apart from the history and
// survive its every rebuild.
//
// Threads: the owner holds its guard (given at construction) around every call but the
// constructor and destructor; the store's keeper takes the guard itself. The destructor runs
// when no thread stores any more.
class krUniverseHistory
{
public:
    static constexpr int kChannels = 512;

    // Keeps nothing but the newest values (zero) until Setup.
    krUniverseHistory(krUniverseHistoryStore& store, std::mutex& guard);
    ~krUniverseHistory();
    krUniverseHistory(const krUniverseHistory&) = delete;
    krUniverseHistory& operator=(const krUniverseHistory&) = delete;

    // Forgets what was kept and keeps seconds from now on; 0 keeps nothing.
    void Setup(unsigned int seconds);
    unsigned int GetSeconds() const { return m_seconds; }
    // A frame of slots values (1 .. 512; the rest of the 512 zero) received at time.
    void Store(uint32_t time, const uint8_t* values, unsigned int slots);
    // The values of the last frame stored (512; zero before the first).
    const uint8_t* GetNewestValues() const { return m_newest.data(); }
    // The history from the newest frame back; valid while the guard is held.
    krUniverseHistoryWalk Walk() const;
    // A copy of the history that outlives the guard.
    krUniverseHistorySnapshot TakeSnapshot() const;
    // How far back from the newest frame the history is whole, in milliseconds: its length,
    // unless frames within it were dropped for want of memory (a pool too short to give each
    // changing universe an envelope of one block, or no block at all).
    uint32_t GetReachMs() const;

private:
    friend class krUniverseHistoryStore;

    struct BlockHeader
    {
        uint32_t next;
        uint32_t used;
        // The time of the block's newest frame, set as it is closed.
        uint32_t newestTime;
        uint32_t unused;
    };

    // The keeper's calls; each takes the guard.
    //
    // Folds and frees block when it is this history's oldest closed block; false otherwise.
    bool FoldFromKeeper(uint32_t block);
    // Makes the envelope of a history that has closed a block, ages it and frees the blocks
    // whose frames all lie beyond the length.
    void AgeFromKeeper();
    // Frees every block and the envelope, keeping the length; on the budget's rebuild.
    void ForgetFromKeeper();
    // Whether the history has an envelope or would make one: it keeps a length and has
    // closed a block.
    bool WantsEnvelopeFromKeeper();
    // Coarsens an envelope of more than blocks until it fits them.
    void ShrinkEnvelopeFromKeeper(size_t blocks);

    // Under the guard.
    void Forget();
    void FreeEnvelope();
    // An envelope for the current length, in blocks of the store; none when it has no room.
    void MakeEnvelope();
    BlockHeader& Header(uint32_t block) const;
    krUniverseHistoryWalk::Source MakeSource() const;
    // bytes of room at the end of the newest block; null when no block can be had.
    uint8_t* Room(size_t bytes);
    void Append(uint32_t block);
    // Folds the oldest block's frames into the envelope and takes the block out of the chain.
    uint32_t DetachOldest();
    // Folds the block's frames into the envelope; without one they are lost.
    void FoldBlock(uint32_t block);
    // Tells the store whether the history now waits for its first block.
    void UpdateWaiting();
    // The history goes: it waits for nothing and takes no more blocks.
    void StopWaiting();
    // A block was taken: the history flows, and the store writes a block ahead for it, until a
    // second passes without one.
    void TookBlock();
    // Frames within the length were lost: the history is whole from the next frame kept on.
    void Lose();
    // The first frame kept after a loss, at time.
    void Keep(uint32_t time);
    void ReleaseAll();

    krUniverseHistoryStore& m_store;
    std::mutex& m_guard;
    unsigned int m_seconds = 0;
    alignas(8) std::array<uint8_t, kChannels> m_newest{};
    uint32_t m_newestTime = 0;
    // The frame before the oldest exact one: where folding starts.
    alignas(8) std::array<uint8_t, kChannels> m_base{};
    uint32_t m_oldest;
    uint32_t m_current;
    // The newest entry, which an identical frame lengthens; null when the next frame starts one.
    uint8_t* m_lastEntry = nullptr;
    // Whether frames within the length were lost since the set-up; the time of the first
    // frame kept after the last loss, unless none has been kept yet.
    bool m_lost = false;
    bool m_awaitingKept = false;
    // As last told to the store: a length kept and no block held.
    bool m_waiting = false;
    // As last told to the store: a block taken within the last second of ageing.
    bool m_flowing = false;
    bool m_tookSinceAge = false;
    uint32_t m_wholeFrom = 0;
    std::unique_ptr<krUniverseHistoryEnvelope> m_envelope;
    std::vector<uint32_t> m_envelopeBlocks;
};
