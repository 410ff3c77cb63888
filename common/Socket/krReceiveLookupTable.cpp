/*
 * Sorts a batch of parsed DMX frames by universe and hands each universe its frames in one call.
 * BatchHold locks the universe list's mutex and records it in m_heldGuard, which the delivery
 * calls test, so they hand over nothing without it. UniverseLocked looks a universe up on first
 * need, caches the pointer in its entry and notes the index in m_filled. ClearLocked and Remove
 * walk m_filled rather than the whole table, so an entry that is set must also be noted there.
 */
#include "krReceiveLookupTable.h"

#include "KorvidObjects/krUniverse.h"
#include "krDatagramReceiveThread.h"

#include <algorithm>

krReceiveLookupTable::krReceiveLookupTable(size_t size, int type, int firstNumber)
    : m_entries(std::make_unique<Entry[]>(size)), m_type(type), m_firstNumber(firstNumber)
{
    // Room for a full batch is taken once here, so delivering up to kBatchSize frames does not
    // allocate.
    m_order.reserve(krDatagramReceiveThread::kBatchSize);
    m_run.reserve(krDatagramReceiveThread::kBatchSize);
}

krReceiveLookupTable::~krReceiveLookupTable()
{
    Clear();
}

krReceiveLookupTable::BatchHold::BatchHold(krReceiveLookupTable& table) : m_table(table)
{
    krSingleTypeList* universes = g_UniverseList;
    // If the lock fails, m_heldGuard stays null: DeliverFrames then reports each frame as missing
    // and the destructor unlocks nothing.
    if (universes && universes->GetMutex().Lock() == wxMUTEX_NO_ERROR)
        m_table.m_heldGuard = &universes->GetMutex();
}

krReceiveLookupTable::BatchHold::~BatchHold()
{
    if (m_table.m_heldGuard)
        m_table.m_heldGuard->Unlock();
    m_table.m_heldGuard = nullptr;
}

size_t krReceiveLookupTable::DeliverFrames(const krReceivedDmx* frames, size_t count,
                                           const std::atomic<bool>& paused, size_t* missing)
{
    size_t missed = 0;
    if (!m_heldGuard)
    {
        for (size_t position = 0; position < count; ++position)
            missing[missed++] = position;
        return missed;
    }
    // Seen under the guard, so that a pause's Clear is never undone by a packet that was
    // already on its way.
    if (paused)
        return 0;
    m_order.clear();
    for (size_t position = 0; position < count; ++position)
    {
        if (UniverseLocked(frames[position].index))
            m_order.push_back(static_cast<uint64_t>(frames[position].index) << 32 | position);
        else
            missing[missed++] = position;
    }
    // By entry, and within an entry by position: each universe's frames stay in order.
    std::sort(m_order.begin(), m_order.end());
    for (size_t first = 0; first < m_order.size();)
    {
        size_t end = first + 1;
        while (end < m_order.size() && m_order[end] >> 32 == m_order[first] >> 32)
            ++end;
        DeliverRun(frames, m_order.data(), first, end);
        first = end;
    }
    return missed;
}

bool krReceiveLookupTable::CanDeliverTo(size_t index, const std::atomic<bool>& paused)
{
    return m_heldGuard && !paused && UniverseLocked(index);
}

bool krReceiveLookupTable::DeliverTo(size_t index, const krUniverseFrame* frames, size_t count,
                                     const std::atomic<bool>& paused)
{
    if (count == 0 || !CanDeliverTo(index, paused))
        return false;
    // CanDeliverTo has just filled the entry through UniverseLocked, so its universe is not null
    // here.
    Entry& entry = m_entries[index];
    entry.universe->ReceiveFrames(frames, count, entry.lastSender);
    return true;
}

void krReceiveLookupTable::DeliverRun(const krReceivedDmx* frames, const uint64_t* order,
                                      size_t first, size_t end)
{
    m_run.clear();
    for (size_t at = first; at < end; ++at)
        m_run.push_back(frames[order[at] & 0xFFFFFFFFu].frame);
    // DeliverFrames adds a key only after UniverseLocked found the universe, and the guard has
    // been held since, so the pointer needs no test.
    Entry& entry = m_entries[order[first] >> 32];
    entry.universe->ReceiveFrames(m_run.data(), m_run.size(), entry.lastSender);
}

krUniverse* krReceiveLookupTable::UniverseLocked(size_t index)
{
    Entry& entry = m_entries[index];
    // A failed look-up is not cached: the pool is searched again at the next call, so a universe
    // added later is found without a Clear.
    if (!entry.universe)
    {
        entry.universe =
            krUniverse::FindUniverseLocked(static_cast<int>(index) + m_firstNumber, m_type);
        // Indices are stored in 16 bits, which limits the table to 65536 entries.
        if (entry.universe)
            m_filled.push_back(static_cast<uint16_t>(index));
    }
    return entry.universe;
}

void krReceiveLookupTable::Clear()
{
    krSingleTypeList* universes = g_UniverseList;
    if (!universes)
    {
        ClearLocked();
        return;
    }
    wxMutexLocker lock(universes->GetMutex());
    ClearLocked();
}

void krReceiveLookupTable::ClearLocked()
{
    for (uint16_t index : m_filled)
        ForgetEntry(m_entries[index]);
    m_filled.clear();
}

void krReceiveLookupTable::Remove(krUniverse* universe)
{
    // Matches by pointer, because the universe's number or type may already have changed. The
    // predicate also resets the entry, relying on remove_if to call it exactly once per index.
    const auto forget = [&](uint16_t index) {
        Entry& entry = m_entries[index];
        if (entry.universe != universe)
            return false;
        ForgetEntry(entry);
        return true;
    };
    m_filled.erase(std::remove_if(m_filled.begin(), m_filled.end(), forget), m_filled.end());
}

void krReceiveLookupTable::ForgetEntry(Entry& entry)
{
    // The universe may outlive the table (its type changed, then the thread was deleted): its
    // sender records must not clear the slot afterwards.
    if (entry.universe)
        entry.universe->ReleaseSenderSlot(&entry.lastSender);
    entry.universe = nullptr;
    // A stale sender would keep the universe that takes the entry next from hearing of it.
    entry.lastSender = 0;
}
