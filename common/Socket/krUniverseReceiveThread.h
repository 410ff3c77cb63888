#pragma once

#include "krDatagramReceiveThread.h"
#include "krReceiveLookupTable.h"

#include <wx/event.h>

#include <cstddef>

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
    // Posts krEVT_REQUEST_UNIVERSE for the universe number of the thread's type.
    void RequestUniverse(int number);
    // The batch's datagrams in order, under one holding of the look-up guard. Receive thread.
    void Dispatch(const krReceivedDatagram* datagrams, int count) override;

private:
    int m_type;
    krReceiveLookupTable m_table;
};
