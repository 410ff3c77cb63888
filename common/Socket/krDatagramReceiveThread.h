#pragma once

#include "Platform/krWorkerThread.h"

#include <wx/event.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class krStandardBaseSocket;
struct krReceivedDatagram;

// What every receive thread shares: the loop on its socket that reads the datagrams waiting in
// batches, the pause, and posting copied events to its owner. A derived thread handles each
// datagram in OnDatagram.
//
// Life (a krWorkerThread): the owner creates it after the socket has opened, Start()s it, and
// before it frees the socket it Stop()s it and deletes it. It starts only on a socket that has
// opened (krStandardBaseSocket::IsOk); its stop wakes it from its receive at once, and the
// socket receives nothing afterwards. Every derived destructor calls StopAndJoin first.
class krDatagramReceiveThread : public krWorkerThread
{
public:
    static constexpr size_t kBufferSize = 1536;
    // Datagrams read with one call.
    static constexpr int kBatchSize = 32;

    // While paused every datagram is dropped. Set and cleared by the application's pause. Any
    // thread.
    void SetPaused(bool paused) { m_paused = paused; }
    bool GetPaused() const { return m_paused; }

    // One step of the receive loop: waits for datagrams on the socket, reads up to kBatchSize
    // of those waiting at once and hands the batch to Dispatch. False when the socket gave
    // nothing (stopped or an error). Receive thread.
    bool ReadAndDispatch();
    // Handles one received datagram of len bytes from the host-order address from. Runs on the
    // receive thread (tests call it directly).
    virtual void OnDatagram(unsigned int from, const uint8_t* buf, size_t len) = 0;

protected:
    // owner: receives the posted events; socket: read by the thread, at most receiveLimit
    // bytes a datagram. Neither is owned; both must outlive the thread's run.
    // User-interface thread.
    krDatagramReceiveThread(wxEvtHandler* owner, krStandardBaseSocket* socket, int receiveLimit,
                            unsigned int priority);

    // Hands each of the count datagrams of a batch to OnDatagram in order. Receive thread.
    virtual void Dispatch(const krReceivedDatagram* datagrams, int count);
    // Posts a copy of the event to the owner.
    void Post(const wxEvent& event);
    // The socket the loop reads: the one given at construction.
    virtual krStandardBaseSocket* GetSocket() const { return m_socket; }
    const std::atomic<bool>& PausedFlag() const { return m_paused; }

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
    std::atomic<bool> m_paused{false};
    // The receive buffer, kBatchSize datagrams of kBufferSize bytes; the thread's own.
    std::unique_ptr<uint8_t[]> m_buffer;
};
