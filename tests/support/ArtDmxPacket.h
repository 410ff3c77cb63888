#pragma once

#include <cstdint>
#include <vector>

namespace krTest
{
// An ArtDmx packet carrying values for the port address; its length field says declared slots
// (the number of values when negative).
inline std::vector<uint8_t> ArtDmxPacket(const std::vector<uint8_t>& values, int declared = -1,
                                         uint16_t portAddress = 0, uint8_t sequence = 0)
{
    const int length = declared < 0 ? static_cast<int>(values.size()) : declared;
    // One field a line.
    // clang-format off
    std::vector<uint8_t> packet = {
        'A', 'r', 't', '-', 'N', 'e', 't', 0,           // ID
        0x00, 0x50,                                     // OpDmx, low byte first
        0, 14,                                          // protocol version
        sequence,
        0,                                              // physical
        static_cast<uint8_t>(portAddress & 0xFF),       // SubUni
        static_cast<uint8_t>(portAddress >> 8),         // Net
        static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length & 0xFF),
    };
    // clang-format on
    packet.insert(packet.end(), values.begin(), values.end());
    return packet;
}
} // namespace krTest
