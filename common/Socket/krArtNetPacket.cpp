/*
 * Reads and writes Art-Net header fields byte by byte, so the host's byte order and alignment do
 * not matter; HasHeader must succeed before GetOpCode, which checks no length itself.
 */
#include "krArtNetPacket.h"

#include <cstring>

namespace krArtNet
{
namespace
{
constexpr char kId[kIdSize] = "Art-Net"; // with its terminating zero
constexpr uint8_t kProtocolVersion = 14;
// Send an ArtPollReply whenever the node's conditions change; diagnostics off.
constexpr uint8_t kPollFlags = 3;
constexpr uint8_t kDiagPriority = 0;
} // namespace

uint16_t GetU16LE(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void PutU16LE(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value & 0xFF);
    p[1] = static_cast<uint8_t>(value >> 8);
}

bool HasHeader(const uint8_t* buf, size_t len)
{
    // The length test precedes memcmp, so a short datagram is not read past its end.
    return buf && len >= kHeaderSize && std::memcmp(buf, kId, kIdSize) == 0;
}

uint16_t GetOpCode(const uint8_t* buf)
{
    return GetU16LE(buf + kOpCodeOffset);
}

ArtPollPacket PackArtPoll()
{
    ArtPollPacket packet{};
    std::memcpy(packet.data(), kId, kIdSize);
    // Low byte first: 0x2000 is stored as 00 20.
    PutU16LE(packet.data() + kOpCodeOffset, kOpPoll);
    packet[10] = 0; // ProtVerHi
    packet[11] = kProtocolVersion;
    packet[12] = kPollFlags;
    packet[13] = kDiagPriority;
    return packet;
}
} // namespace krArtNet
