#pragma once

#include "../KorvidObjects/PollReplyTestSupport.h"

#include <cstdint>
#include <vector>

// Known Art-Net packets, byte by byte, shared by the packing and the receiving tests.
namespace krTest
{
// The packets are laid out one field a line.
// clang-format off
// The ArtPoll the program sends once a second.
inline const std::vector<uint8_t> kArtPoll = {
    'A', 'r', 't', '-', 'N', 'e', 't', 0, // ID, zero-terminated
    0x00, 0x20,                           // OpCode OpPoll 0x2000, low byte first
    0, 14,                                // ProtVerHi, ProtVerLo: version 14
    3,                                    // Flags: reply on change, diagnostics off
    0,                                    // DiagPriority
};

// ArtDmx for port address 0x0102 (Net 1, Sub-Net 0, Universe 2) with four slots.
inline const std::vector<uint8_t> kArtDmx = {
    'A', 'r', 't', '-', 'N', 'e', 't', 0, // ID, zero-terminated
    0x00, 0x50,                           // OpCode OpDmx 0x5000, low byte first
    0, 14,                                // ProtVerHi, ProtVerLo
    7,                                    // Sequence
    0,                                    // Physical
    0x02, 0x01,                           // SubUni, Net: port address 0x0102, low byte first
    0x00, 0x04,                           // LengthHi, Length: 4 slots, high byte first
    10, 20, 30, 40,                       // Data: slots 1 to 4
};
constexpr int kArtDmxPortAddress = 0x0102;
constexpr size_t kArtDmxNetOffset = 15;
constexpr size_t kArtDmxLengthOffset = 16;

// ArtTodData of a node with two RDM devices.
inline const std::vector<uint8_t> kArtTodData = {
    'A', 'r', 't', '-', 'N', 'e', 't', 0, // ID, zero-terminated
    0x00, 0x81,                           // OpCode OpTodData 0x8100, low byte first
    0, 14,                                // ProtVerHi, ProtVerLo
    1,                                    // RdmVer: RDM standard 1.0
    1,                                    // Port 1
    0, 0, 0, 0, 0, 0,                     // Spare
    1,                                    // BindIndex
    0,                                    // Net
    0,                                    // CommandResponse: full table
    2,                                    // Address: universe 2
    0, 2,                                 // UidTotalHi, UidTotalLo
    0,                                    // BlockCount
    2,                                    // UidCount
    0x4B, 0x56, 0x00, 0x00, 0x00, 0x01,   // UID 1: manufacturer 0x4B56, device 1
    0x4B, 0x56, 0x00, 0x00, 0x00, 0x02,   // UID 2: manufacturer 0x4B56, device 2
};
constexpr size_t kTodDataUidCountOffset = 27;

// ArtRdm carrying the start of an RDM GET response.
inline const std::vector<uint8_t> kArtRdm = {
    'A', 'r', 't', '-', 'N', 'e', 't', 0, // ID, zero-terminated
    0x00, 0x83,                           // OpCode OpRdm 0x8300, low byte first
    0, 14,                                // ProtVerHi, ProtVerLo
    1,                                    // RdmVer: RDM standard 1.0
    0,                                    // Filler2
    0, 0, 0, 0, 0, 0, 0,                  // Spare
    0,                                    // Net
    0,                                    // Command: ArProcess
    2,                                    // Address: universe 2
    0x01,                                 // RDM: sub-start code (the start code is left out)
    0x18,                                 // RDM: message length
    0x4B, 0x56, 0x00, 0x00, 0x00, 0x01,   // RDM: destination UID
};

// An ArtPollReply of 239 bytes (the discovery tests' other maker's node) with the BindIndex
// given.
inline std::vector<uint8_t> ArtPollReplyWithBindIndex(uint8_t bindIndex)
{
    std::vector<uint8_t> bytes = PollReplyBytes(OtherMakersNode());
    bytes.at(211) = bindIndex; // BindIndex
    return bytes;
}
// clang-format on
} // namespace krTest
