#pragma once

#include "KorvidObjects/krUniverseReceiver.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The frames of the universes a receive thread has asked the user-interface thread to make,
// kept until the request is answered: copies, since the receive buffer is reused at once. So
// a universe made from its first packet takes every frame from that packet on, in order.
//
// Bounded: the store's memory (the values and the frames' fields, as allocated) stays within
// kLimitBytes; a frame that would take it beyond is dropped. The frames of a universe are
// forgotten as they are handed over or its request is refused, and the memory goes with them.
// Receive thread only.
class krHeldFrames
{
public:
    // About half a second of a full gigabit of 512-slot frames.
    static constexpr size_t kLimitBytes = 64 * 1024 * 1024;

    // The frames held for one table entry, in the order they came; their values lie in the
    // store and stay valid until the next Hold or Forget.
    struct Frames
    {
        const krUniverseFrame* frames = nullptr;
        size_t count = 0;
    };

    // Keeps a copy of the frame after those held for table entry index: its fields and, when
    // the universe would store them (1 to 512 slots), its values. False, and nothing is kept,
    // when that would take the store beyond kLimitBytes.
    bool Hold(size_t index, const krUniverseFrame& frame);
    bool IsEmpty() const { return m_held.empty(); }
    bool IsHolding(size_t index) const { return m_held.count(index) != 0; }
    Frames FramesOf(size_t index);
    // Forgets the frames held for table entry index and frees their memory.
    void Forget(size_t index);

    size_t GetFrameCount() const { return m_frameCount; }
    // The memory the held frames take, as allocated.
    size_t GetBytes() const { return m_bytes; }

private:
    struct Held
    {
        std::vector<krUniverseFrame> frames;
        // The frames' values one after the other.
        std::vector<uint8_t> values;
    };

    static size_t Bytes(const Held& held);

    std::unordered_map<size_t, Held> m_held;
    size_t m_frameCount = 0;
    size_t m_bytes = 0;
};
