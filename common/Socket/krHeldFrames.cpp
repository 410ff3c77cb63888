/*
 * Stores frame copies in chunks of 256 slots and links them by slot number, into one chain per
 * table entry and one free list. Hold moves a slot from the free list to the end of a chain,
 * FramesOf walks a chain into m_out, and Forget splices a whole chain back.
 */
#include "krHeldFrames.h"

#include <cstring>

namespace
{
// The values the universe would store of the frame; it only counts the others.
size_t StoredSlots(const krUniverseFrame& frame)
{
    // A slot count above the limit is treated as 0: no values are copied and the pointer FramesOf
    // returns stays null.
    return frame.slots <= krUniverseReceiver::kChannels ? frame.slots : 0;
}
} // namespace

krHeldFrames::krHeldFrames()
{
    m_out.reserve(kChunkSlots);
}

uint32_t krHeldFrames::TakeSlot()
{
    if (m_free == kNoSlot)
    {
        if (GetBytes() + sizeof(Chunk) > kLimitBytes)
            return kNoSlot;
        m_chunks.push_back(std::make_unique<Chunk>());
        const auto first = static_cast<uint32_t>((m_chunks.size() - 1) * kChunkSlots);
        // Each slot is pushed on the front, so the highest comes out first: the first chunk gives
        // 255, then 254, down to 0.
        for (uint32_t slot = first; slot < first + kChunkSlots; ++slot)
        {
            SlotAt(slot).next = m_free;
            m_free = slot;
        }
    }
    const uint32_t slot = m_free;
    m_free = SlotAt(slot).next;
    return slot;
}

bool krHeldFrames::Hold(size_t index, const krUniverseFrame& frame)
{
    const uint32_t taken = TakeSlot();
    if (taken == kNoSlot)
        return false;
    Slot& slot = SlotAt(taken);
    slot.frame = frame;
    // The caller's buffer is reused, so its pointer is dropped; FramesOf points to the slot's own
    // values.
    slot.frame.values = nullptr;
    slot.next = kNoSlot;
    if (const size_t slots = StoredSlots(frame))
        std::memcpy(slot.values, frame.values, slots);
    Chain& chain = m_held[index];
    if (chain.last == kNoSlot)
        chain.first = taken;
    else
        SlotAt(chain.last).next = taken;
    chain.last = taken;
    ++chain.count;
    ++m_frameCount;
    return true;
}

krHeldFrames::Frames krHeldFrames::FramesOf(size_t index)
{
    const auto found = m_held.find(index);
    if (found == m_held.end())
        return {};
    m_out.clear();
    for (uint32_t at = found->second.first; at != kNoSlot;)
    {
        Slot& slot = SlotAt(at);
        m_out.push_back(slot.frame);
        if (StoredSlots(slot.frame) != 0)
            m_out.back().values = slot.values;
        at = slot.next;
    }
    return {m_out.data(), m_out.size()};
}

void krHeldFrames::Forget(size_t index)
{
    const auto found = m_held.find(index);
    if (found == m_held.end())
        return;
    const Chain& chain = found->second;
    // Only the last link changes: chain 255, 254 before free slot 253 becomes the free list 255,
    // 254, 253.
    SlotAt(chain.last).next = m_free;
    m_free = chain.first;
    m_frameCount -= chain.count;
    m_held.erase(found);
    if (!m_held.empty())
        return;
    // Nothing held: the memory of a flood of new universes goes back.
    m_chunks.clear();
    m_free = kNoSlot;
}
