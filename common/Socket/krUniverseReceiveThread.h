#pragma once

#include "krDatagramReceiveThread.h"
#include "krReceiveLookupTable.h"

#include <wx/event.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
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
    // Posts krEVT_REQUEST_UNIVERSE for the universe number of the thread's type unless its
    // request is pending. Receive thread.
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
    // The entry of the universe number in the pending marks; false for a number outside them.
    bool MarkIndex(int number, size_t& index) const;

    int m_type;
    int m_firstNumber;
    size_t m_tableSize;
    krReceiveLookupTable m_table;
    // The DMX frames of the batch being handled; the receive thread's own.
    std::vector<krReceivedDmx> m_frames;
    std::vector<size_t> m_missing;
    // One mark per universe number of the table: set by the thread when it posts the request,
    // cleared by the user-interface thread when it answers.
    std::unique_ptr<std::atomic<bool>[]> m_requested;
};
