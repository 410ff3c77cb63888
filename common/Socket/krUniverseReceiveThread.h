#pragma once

#include "krDatagramReceiveThread.h"
#include "krReceiveLookupTable.h"

#include <wx/event.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class krStandardBaseSocket;
class krUniverse;

// What the receive threads of the DMX protocols add to the receive loop
// (krDatagramReceiveThread): the look-up table of the universes of their type
// (krReceiveLookupTable, with its guard) and the request for a universe the show lacks. They
// run at priority 80; the owner stops them before it frees g_UniverseList, and the
// application's pause also calls ClearLUT.
//
// A thread parses each datagram of a batch once into a frame (krReceivedDmx), then holds the
// look-up guard once over the batch, not once a datagram, and hands each universe the batch's
// frames for it under one holding of the universe's receive guard: the user-interface thread
// waits at most for the handling of kBatchSize datagrams.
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

    // One received datagram, handled as a batch of one: dropped while paused; its DMX frame
    // goes to its universe. Receive thread (tests call it directly).
    void OnDatagram(unsigned int from, const uint8_t* buf, size_t len) final;

protected:
    // owner: receives the posted events; socket: read by the thread, at most receiveLimit
    // bytes a datagram. Neither is owned; both must outlive the thread's run. The table has
    // tableSize entries of the universe type, entry i for universe number i + firstNumber.
    // User-interface thread.
    krUniverseReceiveThread(wxEvtHandler* owner, krStandardBaseSocket* socket, int receiveLimit,
                            size_t tableSize, int type, int firstNumber);

    // Reads one datagram of len bytes from the host-order address from, every length checked
    // before its field is read: true, with its frame in dmx, when it carries DMX levels for a
    // universe of the table; false for anything else, which the thread handles (posting it
    // to the owner) or drops itself. Receive thread.
    virtual bool ParseDatagram(unsigned int from, const uint8_t* buf, size_t len,
                               krReceivedDmx& dmx) = 0;
    // A frame came for the universe of table entry index, which the show lacks. Receive
    // thread, under the look-up guard.
    virtual void OnMissingUniverse(size_t index) = 0;
    // Posts krEVT_REQUEST_UNIVERSE for the universe number of the thread's type.
    void RequestUniverse(int number);
    // Hands the frames parsed so far to their universes, time-stamped now, and asks for the
    // universes the show lacks, in the frames' order. ParseDatagram calls it before it posts
    // anything, so that the owner sees a batch's work in the order of its datagrams. Receive
    // thread, under the look-up guard.
    void DeliverFrames();
    // The batch's datagrams, each parsed once, then their frames handed to the universes, all
    // under one holding of the look-up guard. Receive thread.
    void Dispatch(const krReceivedDatagram* datagrams, int count) override;

private:
    // Parses the datagram unless paused, adding its DMX frame to m_frames.
    void Parse(unsigned int from, const uint8_t* buf, size_t len);

    int m_type;
    krReceiveLookupTable m_table;
    // The DMX frames of the batch being handled; the receive thread's own.
    std::vector<krReceivedDmx> m_frames;
    std::vector<size_t> m_missing;
};
