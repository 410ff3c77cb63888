#pragma once

#include "krUniverseReceiveThread.h"

#include <cstddef>
#include <cstdint>

class krArtNetSocket;
class krUniverse;

// Reads the Art-Net socket: ArtDmx levels go into the universe of their port address,
// everything else reaches the user-interface thread as a copied event posted to the owner
// (krSocketEvents.h): krEVT_ARTPOLL_REPLY, krEVT_ARTTOD_DATA, krEVT_ARTRDM, and
// krEVT_REQUEST_UNIVERSE for a port address the show has no universe for. It never touches
// the pool or a window.
//
// The look-up table has an entry for each of the 32768 port addresses. Life, pause and table:
// krUniverseReceiveThread.
class krArtNetReceiveThread : public krUniverseReceiveThread
{
public:
    // owner: receives the posted events; socket: read by the thread. Neither is owned; both
    // must outlive the thread's run. User-interface thread.
    krArtNetReceiveThread(wxEvtHandler* owner, krArtNetSocket* socket);
    // Stops a thread that still runs (krWorkerThread::StopAndJoin) and gives the table's
    // sender slots back to their universes. Delete the thread before g_UniverseList and the
    // pool.
    ~krArtNetReceiveThread() override;

protected:
    // An ArtDmx for a port address below 32768 becomes a frame; every other OpCode is
    // dispatched here, after the frames before it are delivered. Not an Art-Net packet:
    // dropped.
    bool ParseDatagram(unsigned int from, const uint8_t* buf, size_t len,
                       krReceivedDmx& dmx) override;
    // Requests the universe of the port address.
    bool OnMissingUniverse(size_t index) override;

private:
    static bool ParseOpOutput(const uint8_t* packet, size_t len, unsigned int sender,
                              krReceivedDmx& dmx);
    void HandleOpPollReply(const uint8_t* packet, size_t len, unsigned int sender);
    void HandleOpTodData(const uint8_t* packet, size_t len, unsigned int sender);
    void HandleOpRdm(const uint8_t* packet, size_t len, unsigned int sender);
};
