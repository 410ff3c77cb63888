#pragma once

#include "krDatagramReceiveThread.h"
#include "krReceiveLookupTable.h"

#include <wx/event.h>

#include <atomic>
#include <cstddef>
#include <memory>

class krStandardBaseSocket;
class krUniverse;

// What the receive threads of the DMX protocols add to the receive loop
// (krDatagramReceiveThread): the look-up table of the universes of their type
// (krReceiveLookupTable, with its guard) and the request for a universe the show lacks. They
// run at priority 80; the owner stops them before it frees g_UniverseList, and the
// application's pause also calls ClearLUT.
//
// A thread holds the look-up guard once over each batch it reads, not once a datagram: the
// user-interface thread waits at most for the handling of kBatchSize datagrams.
//
// A universe the show lacks is requested once: the request stays pending until the
// user-interface thread answers it (RequestAnswered), having made the universe or refused it,
// and the datagrams of that universe meanwhile are dropped without a request of their own. So a
// flood of datagrams for universes not made yet posts one event each, however far the
// user-interface thread falls behind.
class krUniverseReceiveThread : public krDatagramReceiveThread
{
public:
    static constexpr unsigned int kPriority = 80;

    // Forgets every universe and last sender of the table; the universes forget the table's
    // sender slots. Takes the look-up guard. User-interface thread.
    void ClearLUT();
    // Drops a universe that is being deleted or has changed its number or type from the
    // table; the universe forgets the table's sender slot. User-interface thread, called with
    // the look-up guard held (krUniverseServices::ForgetReceiveLookup).
    void RemoveLUTEntry(krUniverse* universe);
    // Ends the pending request of the universe number, so that its next datagram asks again
    // when the show still lacks it. Called for every request posted, once the request was
    // made or refused. User-interface thread.
    void RequestAnswered(int number);

protected:
    // owner: receives the posted events; socket: read by the thread, at most receiveLimit
    // bytes a datagram. Neither is owned; both must outlive the thread's run. The table has
    // tableSize entries of the universe type, entry i for universe number i + firstNumber.
    // User-interface thread.
    krUniverseReceiveThread(wxEvtHandler* owner, krStandardBaseSocket* socket, int receiveLimit,
                            size_t tableSize, int type, int firstNumber);

    // krReceiveLookupTable::Deliver with the thread's pause.
    template <typename Handler>
    bool Deliver(size_t index, unsigned int sender, Handler deliver)
    {
        return m_table.Deliver(index, sender, PausedFlag(), deliver);
    }
    // Posts krEVT_REQUEST_UNIVERSE for the universe number of the thread's type unless its
    // request is pending. Receive thread.
    void RequestUniverse(int number);
    // The batch's datagrams in order, under one holding of the look-up guard. Receive thread.
    void Dispatch(const krReceivedDatagram* datagrams, int count) override;

private:
    // The entry of the universe number in the pending marks; false for a number outside them.
    bool MarkIndex(int number, size_t& index) const;

    int m_type;
    int m_firstNumber;
    size_t m_tableSize;
    krReceiveLookupTable m_table;
    // One mark per universe number of the table: set by the thread when it posts the request,
    // cleared by the user-interface thread when it answers.
    std::unique_ptr<std::atomic<bool>[]> m_requested;
};
