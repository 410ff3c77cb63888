#pragma once

#include "KorvidObjects/krUniverseReceiver.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// The frames of the universes a receive thread has asked the user-interface thread to make,
// kept until the request is answered: copies, since the receive buffer is reused at once. So
// a universe made from its first packet takes every frame from that packet on, in order.
//
// Bounded: the frames lie in slots of chunks that the store reuses, so that holding a frame
// neither copies the others nor grows the heap once the chunks exist; the chunks stay within
// kLimitBytes, and a frame beyond is dropped. A universe's frames are forgotten as they are
// handed over or its request is refused; once nothing is held the chunks are freed.
// Receive thread only.
class krHeldFrames
{
public:
    // About half a second of a full gigabit of 512-slot frames.
    static constexpr size_t kLimitBytes = 64 * 1024 * 1024;

    // The frames held for one table entry, in the order they came; their values lie in the
    // store. Valid until the next Hold, Forget or FramesOf.
    struct Frames
    {
        const krUniverseFrame* frames = nullptr;
        size_t count = 0;
    };

    krHeldFrames();

    // Keeps a copy of the frame after those held for table entry index: its fields and, when
    // the universe would store them (1 to 512 slots), its values. False, and nothing is kept,
    // when the store is full.
    bool Hold(size_t index, const krUniverseFrame& frame);
    bool IsEmpty() const { return m_held.empty(); }
    bool IsHolding(size_t index) const { return m_held.count(index) != 0; }
    Frames FramesOf(size_t index);
    // Forgets the frames held for table entry index; their slots are used again.
    void Forget(size_t index);

    size_t GetFrameCount() const { return m_frameCount; }
    // The memory of the store's chunks.
    size_t GetBytes() const { return m_chunks.size() * sizeof(Chunk); }

private:
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    static constexpr size_t kChunkSlots = 256;

    struct Slot
    {
        krUniverseFrame frame;
        uint32_t next = kNoSlot;
        uint8_t values[krUniverseReceiver::kChannels];
    };
    using Chunk = std::array<Slot, kChunkSlots>;
    // An entry's frames: a list of slots, oldest first.
    struct Chain
    {
        uint32_t first = kNoSlot;
        uint32_t last = kNoSlot;
        size_t count = 0;
    };

    Slot& SlotAt(uint32_t slot) { return (*m_chunks[slot / kChunkSlots])[slot % kChunkSlots]; }
    // A free slot, from a new chunk when none is free; kNoSlot when the store is full.
    uint32_t TakeSlot();

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    uint32_t m_free = kNoSlot;
    std::unordered_map<size_t, Chain> m_held;
    size_t m_frameCount = 0;
    // FramesOf's result.
    std::vector<krUniverseFrame> m_out;
};
