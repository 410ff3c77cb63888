#pragma once

#include "Platform/krWorkerThread.h"
#include "krReceiveLookupTable.h"

#include <wx/event.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class krStandardBaseSocket;
class krUniverse;

// What the receive threads of the DMX protocols share: the receive loop on their socket, the
// pause, and the look-up table of the universes of their type (krReceiveLookupTable, with its
// guard). A derived thread handles each datagram in OnDatagram.
//
// Life (a krWorkerThread): the owner creates it after the socket has opened, Start()s it, and
// before it frees the socket, the owner or g_UniverseList it Stop()s it and deletes it. It
// starts at priority 80 and only on a socket that has opened (krStandardBaseSocket::IsOk); its
// stop wakes it from its receive at once, and the socket receives nothing afterwards. Every
// derived destructor calls StopAndJoin first.
class krUniverseReceiveThread : public krWorkerThread
{
public:
    static constexpr size_t kBufferSize = 1536;
    // Datagrams read with one call.
    static constexpr int kBatchSize = 32;
    static constexpr unsigned int kPriority = 80;

    // While paused every datagram is dropped. Set and cleared by the application's pause;
    // pausing also calls ClearLUT. Any thread.
    void SetPaused(bool paused) { m_paused = paused; }
    bool GetPaused() const { return m_paused; }
    // Forgets every universe and last sender of the table; the universes forget the table's
    // sender slots. Takes the look-up guard. User-interface thread.
    void ClearLUT();
    // Drops a universe that is being deleted or has changed its number or type from the
    // table; the universe forgets the table's sender slot. User-interface thread, called with
    // the look-up guard held (krUniverseServices::ForgetReceiveLookup).
    void RemoveLUTEntry(krUniverse* universe);

    // One step of the receive loop: waits for datagrams on the socket, reads up to kBatchSize
    // of those waiting at once and hands each to OnDatagram in order. False when the socket
    // gave nothing (stopped or an error). Receive thread.
    bool ReadAndDispatch();
    // Handles one received datagram of len bytes from the host-order address from. Runs on the
    // receive thread (tests call it directly).
    virtual void OnDatagram(unsigned int from, const uint8_t* buf, size_t len) = 0;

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
        return m_table.Deliver(index, sender, m_paused, deliver);
    }
    // Posts krEVT_REQUEST_UNIVERSE for the universe number of the thread's type.
    void RequestUniverse(int number);
    // Posts a copy of the event to the owner.
    void Post(const wxEvent& event);

private:
    // A thread on a socket that failed to open would spin on the failed descriptor.
    bool CanStart() const override;
    // The loop's pass: ReadAndDispatch. Receive thread.
    void Step() override;
    // Makes the socket's waiting receive return; the loop would otherwise see the stop only
    // after the next datagram, which may never come. User-interface thread.
    void InterruptStep() override;

    wxEvtHandler* m_owner;
    krStandardBaseSocket* m_socket;
    int m_receiveLimit;
    int m_type;
    std::atomic<bool> m_paused{false};
    krReceiveLookupTable m_table;
    // The receive buffer, kBatchSize datagrams of kBufferSize bytes; the thread's own.
    std::unique_ptr<uint8_t[]> m_buffer;
};
