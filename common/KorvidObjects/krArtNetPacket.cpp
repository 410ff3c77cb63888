/*
 * Turns received Art-Net datagrams into small structs and builds the requests to send. A reader
 * calls HasHeader, then GetOpCode, then the matching Unpack, which itself checks lengths but
 * neither ID nor OpCode. The unpacked pointers lead into the caller's buffer, which must outlive
 * them. The Pack functions start from zeroed bytes, so fields they do not set go out as 0.
 */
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
constexpr uint8_t kRdmVersion = 1; // E1.20
constexpr uint8_t kNoAddress = 0xFF;

void PutHeader(uint8_t* packet, uint16_t opCode)
{
    std::memcpy(packet, kId, kIdSize);
    PutU16LE(packet + kOpCodeOffset, opCode);
    packet[10] = 0; // ProtVerHi
    packet[11] = kProtocolVersion;
}

// Net (bits 8-14) and Address (bits 0-7) of a 15-bit port address; none gives Net 0 and
// Address 0xFF.
void PutPortAddress(uint8_t* packet, size_t addressOffset, int portAddress)
{
    if (portAddress < 0)
    {
        // Net is not written here; it is 0 because the callers pass a zeroed packet.
        packet[addressOffset] = kNoAddress;
        return;
    }
    // Port address 0x1234 gives Net 0x12 and Address 0x34.
    packet[kTodRequestNetOffset] = static_cast<uint8_t>((portAddress >> 8) & 0x7F);
    packet[addressOffset] = static_cast<uint8_t>(portAddress);
}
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
    // A declared length of 512 in a packet of 118 bytes gives 100 slots; the size check above
    // keeps the subtraction from wrapping.
    out.slots = std::min<size_t>(GetU16BE(buf + kDmxLengthOffset), len - kDmxHeaderSize);
    return true;
}

bool ArtTodData::Unpack(const uint8_t* buf, size_t len, ArtTodData& out)
{
    if (!buf || len < kTodDataHeaderSize)
        return false;
    out.uids = buf + kTodDataHeaderSize;
    // The division drops a UID that arrived in part: 50 declared with 64 bytes after the header
    // gives 10.
    out.count = std::min({static_cast<size_t>(buf[kTodDataUidCountOffset]),
                          (len - kTodDataHeaderSize) / kUidSize, kTodDataMaxUids});
    return true;
}

bool ArtRdm::Unpack(const uint8_t* buf, size_t len, ArtRdm& out)
{
    if (!buf || len < kRdmHeaderSize + kRdmMessageMinimum)
        return false;
    const uint8_t* message = buf + kRdmHeaderSize;
    // With a length byte of 26 and 2 data bytes, 23 + 1 + 2 is just met; the packet then needs 24
    // + 25 = 49 bytes, and out.length is 25.
    const size_t length = message[kRdmLengthOffset];
    const size_t dataLength = message[kRdmDataLengthOffset];
    // The length byte counts the start code: without it the message is one byte shorter.
    if (length < kRdmMessageMinimum + 1 + dataLength || kRdmHeaderSize + length - 1 > len)
        return false;
    out.message = message;
    out.length = length - 1;
    return true;
}

ArtTodRequestPacket PackArtTodRequest(int portAddress)
{
    ArtTodRequestPacket packet{};
    PutHeader(packet.data(), kOpTodRequest);
    packet[kTodRequestAdCountOffset] = 1;
    PutPortAddress(packet.data(), kTodRequestAddressOffset, portAddress);
    return packet;
}

std::vector<uint8_t> PackArtRdm(int portAddress, const uint8_t* message)
{
    // The message must have length - 1 readable bytes, as that many are copied below.
    const size_t length = message[kRdmLengthOffset];
    if (length < kRdmMessageMinimum + 1)
        return {};
    std::vector<uint8_t> packet(kRdmHeaderSize + length - 1 + kRdmChecksumSize, 0);
    PutHeader(packet.data(), kOpRdm);
    packet[kRdmVersionOffset] = kRdmVersion;
    PutPortAddress(packet.data(), kRdmAddressOffset, portAddress);
    // The sum starts with the start code because the message given does not contain it.
    unsigned int sum = kRdmStartCode;
    for (size_t i = 0; i + 1 < length; ++i)
    {
        packet[kRdmHeaderSize + i] = message[i];
        sum += message[i];
    }
    // At most 254 bytes are added, so the sum stays within 0xCC + 254 * 255 = 64974 and fits 16
    // bits.
    PutU16BE(packet.data() + kRdmHeaderSize + length - 1, sum & 0xFFFF);
    return packet;
}

ArtPollPacket PackArtPoll()
{
    ArtPollPacket packet{};
    PutHeader(packet.data(), kOpPoll);
    packet[12] = kPollFlags;
    packet[13] = kDiagPriority;
    return packet;
}
} // namespace krArtNet
