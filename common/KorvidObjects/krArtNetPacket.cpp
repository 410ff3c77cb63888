#include "krArtNetPacket.h"

#include "Object/gxWireFields.h"

#include <algorithm>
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

bool HasHeader(const uint8_t* buf, size_t len)
{
    return buf && len >= kHeaderSize && std::memcmp(buf, kId, kIdSize) == 0;
}

uint16_t GetOpCode(const uint8_t* buf)
{
    return GetU16LE(buf + kOpCodeOffset);
}

bool ArtDmx::Unpack(const uint8_t* buf, size_t len, ArtDmx& out)
{
    if (!buf || len < kDmxHeaderSize)
        return false;
    out.sequence = buf[kDmxSequenceOffset];
    out.portAddress = GetU16LE(buf + kDmxPortAddressOffset);
    out.data = buf + kDmxHeaderSize;
    out.slots = std::min<size_t>(GetU16BE(buf + kDmxLengthOffset), len - kDmxHeaderSize);
    return true;
}

ArtPollPacket PackArtPoll()
{
    ArtPollPacket packet{};
    std::memcpy(packet.data(), kId, kIdSize);
    PutU16LE(packet.data() + kOpCodeOffset, kOpPoll);
    packet[10] = 0; // ProtVerHi
    packet[11] = kProtocolVersion;
    packet[12] = kPollFlags;
    packet[13] = kDiagPriority;
    return packet;
}
} // namespace krArtNet
