#pragma once

#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverseReceiver.h"

#include <wx/thread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class krUniverse;

// One DMX frame of a received datagram, parsed once by its receive thread: the table entry of
// its universe and what the universe takes. The values lie in the datagram or in the thread's
// own frame buffer and stay valid until the thread's batch is delivered.
struct krReceivedDmx
{
    size_t index = 0;
    krUniverseFrame frame;
};

// A receive thread's table of the universes of one type, indexed by the packet's universe
// field, so that a packet costs one indexed read. Each entry keeps its universe (not owned)
// and the last sender it announced to that universe.
//
// The universe look-up guard (the mutex of g_UniverseList) is held from the entry's read until
// the thread is done with the universe; Clear and Remove change the table under the same
// guard, so a thread never uses a universe that is being deleted. A receive thread holds it
// once over each batch it reads (BatchHold) rather than once a datagram, and hands each
// universe the batch's frames for it at once.
class krReceiveLookupTable
{
public:
    // Holds the look-up guard for its life, over the delivery of a batch and the requests it
    // leads to; holds nothing when no universe list exists. Receive thread.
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

    // Hands each of the count frames to the universe of its entry, the frames of one universe
    // together and in their order (krUniverse::ReceiveFrames, under one holding of its receive
    // guard); a universe is looked up in the pool while its entry has none. Call it under a
    // BatchHold. Stores the positions of the frames whose universe the show lacks in missing
    // (count places), in the frames' order, and returns how many there are: every frame when
    // no universe list exists; none, and nothing is delivered, when paused reads true under the
    // guard. Receive thread.
    size_t DeliverFrames(const krReceivedDmx* frames, size_t count, const std::atomic<bool>& paused,
                         size_t* missing);
    // Whether DeliverTo would hand frames of table entry index to a universe now. Under a
    // BatchHold. Receive thread.
    bool CanDeliverTo(size_t index, const std::atomic<bool>& paused);
    // Hands the count frames, all of table entry index, to its universe in order: the frames
    // held while the show lacked it. False, and nothing is delivered, when the show still lacks
    // it, when paused reads true under the guard or when no universe list exists. Call it
    // under a BatchHold. Receive thread.
    bool DeliverTo(size_t index, const krUniverseFrame* frames, size_t count,
                   const std::atomic<bool>& paused);

    // Forgets every universe and last sender; the universes forget the sender slots. Takes the
    // look-up guard. User-interface thread.
    void Clear();
    // Drops a universe that is being deleted or has changed its number or type. Called with the
    // look-up guard held. User-interface thread.
    void Remove(krUniverse* universe);

private:
    struct Entry
    {
        // The cached sender slot handed to krUniverse::ReceiveFrames; the universe clears it
        // when that sender expires.
        std::atomic<unsigned int> lastSender{0};
        krUniverse* universe = nullptr;
    };

    // The universe of entry index, found in the pool when the entry has none; null when the
    // show has none. Under the look-up guard.
    krUniverse* UniverseLocked(size_t index);
    // Hands the frames at the positions order[first .. end), all of one entry, to its universe.
    void DeliverRun(const krReceivedDmx* frames, const uint64_t* order, size_t first, size_t end);
    void ClearLocked();
    static void ForgetEntry(Entry& entry);

    std::unique_ptr<Entry[]> m_entries;
    int m_type;
    int m_firstNumber;
    // The indices whose universe was set since the last Clear; changed under the guard.
    std::vector<uint16_t> m_filled;
    // The guard while a BatchHold holds it; null otherwise. Receive thread.
    wxMutex* m_heldGuard = nullptr;
    // DeliverFrames' work space, the receive thread's own: the frames' (entry, position) keys
    // in delivery order, and the frames of one universe handed over together.
    std::vector<uint64_t> m_order;
    std::vector<krUniverseFrame> m_run;
};
