#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The Art-Net fields the receive thread and the poll use (protocol version 14). Art-Net sends
// its OpCode and the port address low byte first; the ArtDmx length is high byte first.
namespace krArtNet
{
constexpr uint16_t kPort = 6454;

constexpr uint16_t kOpPoll = 0x2000;
constexpr uint16_t kOpPollReply = 0x2100;
constexpr uint16_t kOpDmx = 0x5000;
constexpr uint16_t kOpTodData = 0x8100;
constexpr uint16_t kOpRdm = 0x8300;

// "Art-Net" and its terminating zero, then the OpCode: every packet starts so.
constexpr size_t kIdSize = 8;
constexpr size_t kOpCodeOffset = 8;
constexpr size_t kHeaderSize = 10;

// ArtDmx: Sequence, SubUni and Net (one 15-bit port address), Length, Data.
constexpr size_t kDmxSequenceOffset = 12;
constexpr size_t kDmxPortAddressOffset = 14;
constexpr size_t kDmxHeaderSize = 18;
constexpr int kPortAddressCount = 32768;

// ArtPollReply: BindIndex decides whether a reply is for the device's first bound port.
constexpr size_t kPollReplyBindIndexOffset = 211;
constexpr uint8_t kPollReplyMaxBindIndex = 2;

// ArtTodData: UidCount, then UidCount UIDs of 6 bytes.
constexpr size_t kTodDataUidCountOffset = 27;
constexpr size_t kTodDataHeaderSize = 28;
constexpr size_t kUidSize = 6;

// ArtRdm: the RDM message (without its start code) from byte 24.
constexpr size_t kRdmHeaderSize = 24;

constexpr size_t kArtPollSize = 14;
using ArtPollPacket = std::array<uint8_t, kArtPollSize>;

// Little-endian 16-bit fields, as Art-Net sends its OpCode and port address.
uint16_t GetU16LE(const uint8_t* p);
void PutU16LE(uint8_t* p, uint16_t value);

// Whether the len bytes start with the Art-Net ID and an OpCode.
bool HasHeader(const uint8_t* buf, size_t len);
// The OpCode of a packet that HasHeader.
uint16_t GetOpCode(const uint8_t* buf);

// The ArtPoll the program sends once a second: ID, OpPoll, protocol version 14, Flags 3
// (send a reply whenever the node's conditions change, diagnostics off), DiagPriority 0.
ArtPollPacket PackArtPoll();
} // namespace krArtNet
