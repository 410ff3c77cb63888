#pragma once

#include "krDatagramReceiveThread.h"
#include "krHeldFrames.h"
#include "krReceiveLookupTable.h"

#include <wx/event.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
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
// and the datagrams of that universe meanwhile post no request of their own. So a flood of
// datagrams for universes not made yet posts one event each, however far the user-interface
// thread falls behind. The frames of a pending universe are held (krHeldFrames, bounded) and
// handed to the universe, before any newer frame, once the show has it; a refused request
// drops them.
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
    // when the show still lacks it; the frames held for it go to the universe when the show
    // has it now, else they are dropped. Called for every request posted, once the request was
    // made or refused; the thread takes the answer as it begins its next batch.
    // User-interface thread.
    void RequestAnswered(int number);

    // One received datagram, handled as a batch of one: dropped while paused; its DMX frame
    // goes to its universe. Receive thread (tests call it directly).
    void OnDatagram(unsigned int from, const uint8_t* buf, size_t len) final;
    // The memory of the frames held for universes not made yet (krHeldFrames). Receive
    // thread (tests read it while the thread does not run).
    size_t GetHeldBytes() const { return m_held.GetBytes(); }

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
    // A frame came for the universe of table entry index, which the show lacks: true when the
    // universe is requested (RequestUniverse), and the frame is then held for it. Receive
    // thread, under the look-up guard.
    virtual bool OnMissingUniverse(size_t index) = 0;
    // Posts krEVT_REQUEST_UNIVERSE for the universe number of the thread's type unless its
    // request is pending; true while it is pending. Receive thread.
    bool RequestUniverse(int number);
    // Hands the frames parsed so far to their universes, time-stamped now, after the frames
    // held for them, and asks for the universes the show lacks, in the frames' order, holding
    // their frames. ParseDatagram calls it before it posts
    // anything, so that the owner sees a batch's work in the order of its datagrams. Receive
    // thread, under the look-up guard.
    void DeliverFrames();
    // The batch's datagrams, each parsed once, then their frames handed to the universes, all
    // under one holding of the look-up guard. Receive thread.
    void Dispatch(const krReceivedDatagram* datagrams, int count) override;

private:
    // Parses the datagram unless paused, adding its DMX frame to m_frames.
    void Parse(unsigned int from, const uint8_t* buf, size_t len);
    // Ends the pending requests the user-interface thread has answered since the last batch:
    // their held frames go to their universes, or are dropped when the show lacks them.
    void TakeAnswers();
    // The frames held for table entry index go to its universe when the show has it now.
    void DeliverHeld(size_t index);
    // The entry of the universe number in the pending marks; false for a number outside them.
    bool MarkIndex(int number, size_t& index) const;

    int m_type;
    int m_firstNumber;
    size_t m_tableSize;
    krReceiveLookupTable m_table;
    // The DMX frames of the batch being handled; the receive thread's own.
    std::vector<krReceivedDmx> m_frames;
    std::vector<size_t> m_missing;
    // One mark per table entry: set when the thread posts the request, cleared when it takes
    // the answer. The receive thread's own.
    std::vector<bool> m_requested;
    krHeldFrames m_held;
    // The universe numbers answered, handed from the user-interface thread to the receive
    // thread under m_answersMutex.
    std::mutex m_answersMutex;
    std::vector<int> m_answers;
    // The receive thread's copy of m_answers being taken.
    std::vector<int> m_answersTaken;
};
