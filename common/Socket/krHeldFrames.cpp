#include "krHeldFrames.h"

#include <algorithm>

namespace
{
// A universe's store starts with room for a few frames and doubles.
constexpr size_t kFirstFrames = 4;

// The values the universe would store of the frame; it only counts the others.
size_t StoredSlots(const krUniverseFrame& frame)
{
    return frame.slots <= krUniverseReceiver::kChannels ? frame.slots : 0;
}

// The capacity the vector needs for extra more elements; its own when it has the room.
template <typename T>
size_t GrownCapacity(const std::vector<T>& vector, size_t extra, size_t first)
{
    const size_t needed = vector.size() + extra;
    if (needed <= vector.capacity())
        return vector.capacity();
    return std::max({needed, 2 * vector.capacity(), first});
}
} // namespace

size_t krHeldFrames::Bytes(const Held& held)
{
    return held.frames.capacity() * sizeof(krUniverseFrame) + held.values.capacity();
}

bool krHeldFrames::Hold(size_t index, const krUniverseFrame& frame)
{
    const size_t slots = StoredSlots(frame);
    Held& held = m_held[index];
    const size_t before = Bytes(held);
    const size_t frames = GrownCapacity(held.frames, 1, kFirstFrames);
    const size_t values =
        GrownCapacity(held.values, slots, kFirstFrames * krUniverseReceiver::kChannels);
    const size_t after = frames * sizeof(krUniverseFrame) + values;
    if (m_bytes - before + after > kLimitBytes)
    {
        if (held.frames.empty())
            m_held.erase(index);
        return false;
    }
    held.frames.reserve(frames);
    held.values.reserve(values);
    m_bytes = m_bytes - before + after;
    held.frames.push_back(frame);
    held.frames.back().values = nullptr;
    held.values.insert(held.values.end(), frame.values, frame.values + slots);
    ++m_frameCount;
    return true;
}

krHeldFrames::Frames krHeldFrames::FramesOf(size_t index)
{
    const auto found = m_held.find(index);
    if (found == m_held.end())
        return {};
    Held& held = found->second;
    // The values' place is set now: the vector may have moved since they were held.
    size_t offset = 0;
    for (krUniverseFrame& frame : held.frames)
    {
        const size_t slots = StoredSlots(frame);
        frame.values = slots != 0 ? held.values.data() + offset : nullptr;
        offset += slots;
    }
    return {held.frames.data(), held.frames.size()};
}

void krHeldFrames::Forget(size_t index)
{
    const auto found = m_held.find(index);
    if (found == m_held.end())
        return;
    m_bytes -= Bytes(found->second);
    m_frameCount -= found->second.frames.size();
    m_held.erase(found);
}
