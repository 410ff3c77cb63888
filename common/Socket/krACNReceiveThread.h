#pragma once

#include "krUniverseReceiveThread.h"

#include <cstddef>
#include <cstdint>

class krAcnSocket;

// Reads the sACN socket: each data packet's root, framing and DMP layers are checked against
// the layout and against the bytes that arrived, and its slot values, priority and sequence go
// into the sACN universe of its universe field; for a universe the show lacks it posts
// krEVT_REQUEST_UNIVERSE (type sACN) to the owner. It never touches the pool or a window.
//
// The look-up table has an entry for each universe number 0 to 63999, entry i for universe i.
// Life, pause and table: krUniverseReceiveThread.
class krACNReceiveThread : public krUniverseReceiveThread
{
public:
    static constexpr int kUniverseCount = 64000;
    static constexpr size_t kFrameSize = 512;
    // Where the framing layer starts in the packet.
    static constexpr size_t kFramingOffset = 38;

    // owner: receives the posted events; socket: its receive socket is read by the thread.
    // Neither is owned; both must outlive the thread's run. User-interface thread.
    krACNReceiveThread(wxEvtHandler* owner, krAcnSocket* socket);
    // Stops a thread that still runs and gives the table's sender slots back to their
    // universes. Delete the thread before g_UniverseList and the pool.
    ~krACNReceiveThread() override;

protected:
    // A datagram whose root layer is that of an ACN packet and declares no more bytes than
    // arrived, with root vector 4 (the ratified layout) or 3 (the earlier revision, read with
    // the same layout), becomes a frame; anything else is dropped.
    bool ParseDatagram(unsigned int from, const uint8_t* buf, size_t len,
                       krReceivedDmx& dmx) override;
    // Requests the universe; universe 0 is no sACN universe a show can hold.
    bool OnMissingUniverse(size_t index) override;

private:
    // The framing and DMP layers of a packet, length bytes from the framing layer to the end
    // of the datagram, from the host-order address sender: false at the first field that
    // differs from a DMX data packet, when the values the count declares did not all arrive,
    // and for a universe above 63999; else true with the frame in dmx, more than 512 values
    // cut to 512. Receive thread.
    static bool Handle_sACN_r3(const uint8_t* framing, size_t length, unsigned int sender,
                               krReceivedDmx& dmx);
    // The earlier revision: the same.
    static bool Handle_sACN_r2(const uint8_t* framing, size_t length, unsigned int sender,
                               krReceivedDmx& dmx)
    {
        return Handle_sACN_r3(framing, length, sender, dmx);
    }
};
