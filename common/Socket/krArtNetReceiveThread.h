#pragma once

#include "Platform/krWorkerThread.h"

#include <wx/event.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class krArtNetSocket;
class krUniverse;

// Reads the Art-Net socket: ArtDmx levels go into the universe of their port address,
// everything else reaches the user-interface thread as a copied event posted to the owner
// (krSocketEvents.h): krEVT_ARTPOLL_REPLY, krEVT_ARTTOD_DATA, krEVT_ARTRDM, and
// krEVT_REQUEST_UNIVERSE for a port address the show has no universe for. It never touches
// the pool or a window.
//
// A look-up table of the 32768 port addresses keeps each one's universe and last sender, so
// that a packet costs one indexed read. The universe look-up guard (the mutex of
// g_UniverseList) is held from the table read until the thread is done with the universe;
// ClearLUT and RemoveLUTEntry change the table under the same guard, so the thread never uses
// a universe that is being deleted.
//
// Life (a krWorkerThread): the owner creates it after the socket has opened, Start()s it, and
// before it frees the socket, the owner or g_UniverseList it Stop()s it and deletes it. It
// starts at priority 80 and only on a socket that has opened (krStandardBaseSocket::IsOk); its
// stop wakes it from its receive at once, and the socket receives nothing afterwards.
class krArtNetReceiveThread : public krWorkerThread
{
public:
    static constexpr size_t kBufferSize = 1536;
    static constexpr unsigned int kPriority = 80;

    // owner: receives the posted events; socket: read by the thread. Neither is owned; both
    // must outlive the thread's run. User-interface thread.
    krArtNetReceiveThread(wxEvtHandler* owner, krArtNetSocket* socket);
    // Stops a thread that still runs (krWorkerThread::StopAndJoin) and gives the table's
    // sender slots back to their universes. Delete the thread before g_UniverseList and the
    // pool.
    ~krArtNetReceiveThread() override;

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

    // One step of the receive loop: waits for a datagram on the socket and hands it to
    // OnDatagram. False when the socket gave nothing (stopped or an error). Receive thread.
    bool ReadAndDispatch();
    // Handles one received datagram of len bytes from the host-order address from: dropped
    // while paused and when it is no Art-Net packet; dispatched on its OpCode otherwise. Runs
    // on the receive thread (tests call it directly).
    void OnDatagram(unsigned int from, const uint8_t* buf, size_t len);

private:
    bool CanStart() const override;
    // The loop's pass: ReadAndDispatch. Receive thread.
    void Step() override;
    // Makes the socket's waiting receive return. User-interface thread.
    void InterruptStep() override;

    struct LookupEntry
    {
        // The cached sender slot handed to krUniverse::UpdateSender; the universe clears it
        // when that sender expires.
        std::atomic<unsigned int> lastSender{0};
        krUniverse* universe = nullptr;
    };

    void HandleOpOutput(const uint8_t* packet, size_t len, unsigned int sender);
    // True when the packet went to a universe; false when there is none for the port address.
    bool DeliverDmx(int portAddress, const uint8_t* packet, size_t len, unsigned int sender);
    void HandleOpPollReply(const uint8_t* packet, size_t len, unsigned int sender);
    void HandleOpTodData(const uint8_t* packet, size_t len, unsigned int sender);
    void HandleOpRdm(const uint8_t* packet, size_t len, unsigned int sender);
    void RequestUniverse(int portAddress);
    void Post(const wxEvent& event);
    void ClearLUTLocked();
    // Empties the entry; its universe gives the entry's sender slot up. Under the look-up guard.
    static void ForgetEntry(LookupEntry& entry);

    wxEvtHandler* m_owner;
    krArtNetSocket* m_socket;
    std::atomic<bool> m_paused{false};
    // The table, indexed by port address, and the indices whose universe was set since the
    // last ClearLUT; both changed only under the look-up guard.
    std::unique_ptr<LookupEntry[]> m_table;
    std::vector<uint16_t> m_filled;
    // The receive buffer; the thread's own.
    std::unique_ptr<uint8_t[]> m_buffer;
};
