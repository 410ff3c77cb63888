#pragma once

#include "Socket/krAcnSocket.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A known sACN data packet, byte by byte, and packets built from it, shared by the receiving
// tests of the socket, the thread and the window.
namespace krTest
{
// The sACN socket as the window makes it.
class AcnSocket : public krAcnSocket
{
public:
    explicit AcnSocket(wxEvtHandler* owner) : krAcnSocket(owner, kEventId) {}
};

// Offsets of the fields the tests change; multi-byte fields high byte first.
constexpr size_t kAcnPreambleOffset = 0;
constexpr size_t kAcnPostambleOffset = 2;
constexpr size_t kAcnIdentifierOffset = 4;
constexpr size_t kAcnRootLengthOffset = 16;
constexpr size_t kAcnRootVectorOffset = 18;
constexpr size_t kAcnFramingLengthOffset = 38;
constexpr size_t kAcnFramingVectorOffset = 40;
constexpr size_t kAcnPriorityOffset = 108;
constexpr size_t kAcnSequenceOffset = 111;
constexpr size_t kAcnOptionsOffset = 112;
constexpr size_t kAcnUniverseOffset = 113;
constexpr size_t kAcnDmpLengthOffset = 115;
constexpr size_t kAcnDmpVectorOffset = 117;
constexpr size_t kAcnAddressTypeOffset = 118;
constexpr size_t kAcnFirstAddressOffset = 119;
constexpr size_t kAcnIncrementOffset = 121;
constexpr size_t kAcnCountOffset = 123;
constexpr size_t kAcnStartCodeOffset = 125;
constexpr size_t kAcnSlotsOffset = 126;

constexpr unsigned int kAcnGoldenUniverse = 5;
constexpr int kAcnGoldenPriority = 100;

// The packets are laid out one field a line.
// clang-format off
// An E1.31 data packet for universe 5, priority 100, sequence 7, with four slots.
inline const std::vector<uint8_t> kAcnData = {
    // Root layer
    0x00, 0x10,                                     // Preamble Size
    0x00, 0x00,                                     // Post-amble Size
    'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0, // ACN Packet Identifier
    0x70, 0x72,                                     // Flags 7, Length 114: to the end
    0x00, 0x00, 0x00, 0x04,                         // Vector: data (ratified)
    0x4B, 0x56, 0x52, 0x44, 0x00, 0x01, 0x02, 0x03, // CID
    0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
    // Framing layer
    0x70, 0x5C,                                     // Flags 7, Length 92
    0x00, 0x00, 0x00, 0x02,                         // Vector: DMX data
    'T', 'e', 's', 't', ' ', 'D', 'e', 's',         // Source Name, 64 bytes
    'k', 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    100,                                            // Priority
    0x00, 0x00,                                     // Synchronization Address
    7,                                              // Sequence Number
    0,                                              // Options
    0x00, 0x05,                                     // Universe 5
    // DMP layer
    0x70, 0x0F,                                     // Flags 7, Length 15
    0x02,                                           // Vector: set property
    0xA1,                                           // Address Type and Data Type
    0x00, 0x00,                                     // First Property Address
    0x00, 0x01,                                     // Address Increment
    0x00, 0x05,                                     // Property Value Count: START code + 4
    0x00,                                           // START Code
    10, 20, 30, 40,                                 // Slots 1 to 4
};
// clang-format on

inline void PutAcn16(std::vector<uint8_t>& packet, size_t offset, unsigned int value)
{
    packet.at(offset) = static_cast<uint8_t>(value >> 8);
    packet.at(offset + 1) = static_cast<uint8_t>(value);
}

// Sets the three layers' lengths to what the packet holds (flags 7).
inline void FixAcnLengths(std::vector<uint8_t>& packet)
{
    for (size_t layer : {kAcnRootLengthOffset, kAcnFramingLengthOffset, kAcnDmpLengthOffset})
        if (packet.size() >= layer + 2)
            PutAcn16(packet, layer, 0x7000 | ((packet.size() - layer) & 0x0FFF));
}

// The golden packet for another universe with the values as its slots (the count fits them),
// the priority and the lengths fixed.
inline std::vector<uint8_t> AcnPacket(unsigned int universe, const std::vector<uint8_t>& values,
                                      uint8_t priority = kAcnGoldenPriority)
{
    std::vector<uint8_t> packet(kAcnData.begin(), kAcnData.begin() + kAcnSlotsOffset);
    packet.insert(packet.end(), values.begin(), values.end());
    PutAcn16(packet, kAcnUniverseOffset, universe);
    PutAcn16(packet, kAcnCountOffset, static_cast<unsigned int>(values.size() + 1));
    packet[kAcnPriorityOffset] = priority;
    FixAcnLengths(packet);
    return packet;
}

// count values 1, 2, 3 ... (modulo 256).
inline std::vector<uint8_t> AcnCountingValues(size_t count)
{
    std::vector<uint8_t> values(count);
    for (size_t i = 0; i < count; ++i)
        values[i] = static_cast<uint8_t>(i + 1);
    return values;
}
} // namespace krTest
