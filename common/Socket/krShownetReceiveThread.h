#pragma once

#include "krUniverseReceiveThread.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class krShownetSocket;
class krUniverse;

// Reads the ShowNet socket: each data packet addresses its slots by one absolute start address
// across consecutive 512-slot universes and run-length codes their values. The thread rebuilds
// the universe's full frame from the packet and hands it to the ShowNet universe; for a
// universe the show lacks it posts krEVT_REQUEST_UNIVERSE (type ShowNet) to the owner. It never
// touches the pool or a window.
//
// The look-up table has an entry for each of the 128 ShowNet universes, entry i for universe
// i + 1. Life, pause and table: krUniverseReceiveThread.
class krShownetReceiveThread : public krUniverseReceiveThread
{
public:
    static constexpr int kUniverseCount = 128;
    static constexpr int kFrameSize = 512;
    // Where the compressed slot data of a data packet starts; a shorter datagram is dropped.
    static constexpr size_t kDataOffset = 47;

    // owner: receives the posted events; socket: read by the thread. Neither is owned; both
    // must outlive the thread's run. User-interface thread.
    krShownetReceiveThread(wxEvtHandler* owner, krShownetSocket* socket);
    // Stops a thread that still runs and gives the table's sender slots back to their
    // universes. Delete the thread before g_UniverseList and the pool.
    ~krShownetReceiveThread() override;

    // Decodes length bytes of run-length coded data into frame from slot position on, writing
    // at most remaining slots. A run is a control byte 0x80 + n followed by the value of n
    // slots; a literal is a control byte n below 0x80 followed by the n values. Decoding ends at
    // the first code whose bytes length does not hold. Returns the slots written.
    static int DecompressRunlength(uint8_t* frame, const uint8_t* data, int length, int position,
                                   int remaining);

protected:
    // A data packet at least a header long becomes a frame of the universe its start address
    // lies in, rebuilt in full (HandleDataPacket); anything else is dropped.
    bool ParseDatagram(unsigned int from, const uint8_t* buf, size_t len,
                       krReceivedDmx& dmx) override;
    // Requests the universe of table entry index, universe number index + 1.
    bool OnMissingUniverse(size_t index) override;

private:
    bool HandleDataPacket(const uint8_t* packet, size_t len, unsigned int sender,
                          krReceivedDmx& dmx);

    // The frames being rebuilt, the thread's own, taken in turn: a batch holds at most
    // kBatchSize frames, so each stays as rebuilt until its batch is delivered. Each exactly a
    // frame, so that a write past one is caught by the address sanitizer.
    std::array<std::unique_ptr<uint8_t[]>, kBatchSize> m_frames;
    size_t m_nextFrame = 0;
};
