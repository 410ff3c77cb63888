#pragma once

#include <cstdint>

// The take-over state of one universe as a universe hands it to a node: which channels the
// program controls and at which levels, channel 1 first. The node reads it during the call
// and keeps nothing of it.
struct T_TakeOverPortValues
{
    static constexpr int kChannels = 512;

    // The universe's ID and type (0 sACN, 1 Art-Net, 2 ShowNet).
    int32_t universeIndex = -1;
    int32_t universeType = -1;
    // 1 where the channel is controlled, else 0.
    uint8_t controlled[kChannels] = {};
    uint8_t values[kChannels] = {};
};
