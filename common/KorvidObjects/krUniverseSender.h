#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class krNetworkItem;

// One source of a universe's data: a device whose frames the universe takes.
//
// A record is made by krUniverseReceiver::UpdateSender (on a receive thread or the
// user-interface thread) and freed only on the user-interface thread, so that thread may keep
// a record pointer between calls. The frame fields (time to live, values, priority) change
// with every frame: read them only under the receiver's guard.
struct krUniverseSender
{
    // Seconds a record lives after its sender's last frame: Art-Net and ShowNet frames, and
    // the first frame of a new source.
    static constexpr int kTimeToLive = 7;
    // sACN frames and a node's report of its own output.
    static constexpr int kAcnTimeToLive = 5;
    static constexpr int kChannels = 512;

    // The device with the sender's address; null until the user-interface thread finds one.
    // Read and written on the user-interface thread only.
    krNetworkItem* networkItem = nullptr;
    int timeToLive = kTimeToLive;
    // IPv4, host order; no two records of a universe share it. Never changes.
    unsigned int address = 0;
    // The receive thread's remembered last source of this universe; set to 0 when the record
    // goes, so that the thread announces the next frame's source again.
    std::atomic<unsigned int>* cachedSenderSlot = nullptr;
    // The sender's last frame, channels beyond its slot count zero.
    std::array<uint8_t, kChannels> values{};
    // The sACN priority (0 .. 200), -1 for Art-Net and ShowNet frames, 0 for a node's output
    // report; -1 until the first frame arrives, so that a record without a frame is never
    // the sACN sender whose values count.
    int priority = -1;
};

// A universe's sender records, newest first; owned by the list.
using krUniverseSenderList = std::vector<std::unique_ptr<krUniverseSender>>;
