#pragma once

#include "KorvidObjects/krSingleTypeList.h"

#include <wx/thread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class krUniverse;

// A receive thread's table of the universes of one type, indexed by the packet's universe
// field, so that a packet costs one indexed read. Each entry keeps its universe (not owned)
// and the last sender it announced to that universe.
//
// The universe look-up guard (the mutex of g_UniverseList) is held from the entry's read until
// the thread is done with the universe; Clear and Remove change the table under the same
// guard, so a thread never uses a universe that is being deleted. A receive thread holds it
// once over each batch it reads (BatchHold) rather than once a datagram.
class krReceiveLookupTable
{
public:
    // Holds the look-up guard for its life, so that the table's deliveries meanwhile take it
    // no more; holds nothing when no universe list exists. Receive thread.
    class BatchHold
    {
    public:
        explicit BatchHold(krReceiveLookupTable& table);
        ~BatchHold();
        BatchHold(const BatchHold&) = delete;
        BatchHold& operator=(const BatchHold&) = delete;

    private:
        krReceiveLookupTable& m_table;
    };

    // size entries; entry i holds universe number i + firstNumber of the given type.
    krReceiveLookupTable(size_t size, int type, int firstNumber);
    // Gives the entries' sender slots back to their universes.
    ~krReceiveLookupTable();
    krReceiveLookupTable(const krReceiveLookupTable&) = delete;
    krReceiveLookupTable& operator=(const krReceiveLookupTable&) = delete;

    // Hands the universe of entry index to deliver(universe) under the look-up guard (taken
    // here unless a BatchHold holds it), after announcing sender to it when the entry last
    // announced another one. The universe is looked up in the pool when the entry has none.
    // False when the show has no such universe or no universe list exists (the caller
    // requests it); true, and nothing is delivered, when paused reads true under the guard.
    // Receive thread.
    template <typename Handler>
    bool Deliver(size_t index, unsigned int sender, const std::atomic<bool>& paused,
                 Handler deliver);

    // Forgets every universe and last sender; the universes forget the sender slots. Takes the
    // look-up guard. User-interface thread.
    void Clear();
    // Drops a universe that is being deleted or has changed its number or type. Called with the
    // look-up guard held. User-interface thread.
    void Remove(krUniverse* universe);

private:
    struct Entry
    {
        // The cached sender slot handed to krUniverse::UpdateSender; the universe clears it
        // when that sender expires.
        std::atomic<unsigned int> lastSender{0};
        krUniverse* universe = nullptr;
    };

    // The universe of entry index, found in the pool when the entry has none, with sender
    // announced; null when the show has none. Under the look-up guard.
    krUniverse* UniverseLocked(size_t index, unsigned int sender);
    // Deliver's work under the look-up guard.
    template <typename Handler>
    bool DeliverLocked(size_t index, unsigned int sender, const std::atomic<bool>& paused,
                       Handler deliver);
    void ClearLocked();
    static void ForgetEntry(Entry& entry);

    std::unique_ptr<Entry[]> m_entries;
    int m_type;
    int m_firstNumber;
    // The indices whose universe was set since the last Clear; changed under the guard.
    std::vector<uint16_t> m_filled;
    // The guard while a BatchHold holds it; null otherwise. Receive thread.
    wxMutex* m_heldGuard = nullptr;
};

template <typename Handler>
bool krReceiveLookupTable::Deliver(size_t index, unsigned int sender,
                                   const std::atomic<bool>& paused, Handler deliver)
{
    if (m_heldGuard)
        return DeliverLocked(index, sender, paused, deliver);
    krSingleTypeList* universes = g_UniverseList;
    if (!universes)
        return false;
    wxMutexLocker lock(universes->GetMutex());
    return !lock.IsOk() || DeliverLocked(index, sender, paused, deliver);
}

template <typename Handler>
bool krReceiveLookupTable::DeliverLocked(size_t index, unsigned int sender,
                                         const std::atomic<bool>& paused, Handler deliver)
{
    // Seen under the guard, so that a pause's Clear is never undone by a packet that was
    // already on its way.
    if (paused)
        return true;
    krUniverse* universe = UniverseLocked(index, sender);
    if (!universe)
        return false;
    deliver(universe);
    return true;
}
