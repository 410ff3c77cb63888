#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The layout of the Art-Net packets the program reads and sends (protocol version 14): the
// receive thread, discovery and the universes read them through it. Art-Net sends its OpCode
// and the port address low byte first; the ArtDmx length and the OEM code high byte first.
namespace krArtNet
{
constexpr uint16_t kPort = 6454;

constexpr uint16_t kOpPoll = 0x2000;
constexpr uint16_t kOpPollReply = 0x2100;
constexpr uint16_t kOpDmx = 0x5000;
constexpr uint16_t kOpTodRequest = 0x8000;
constexpr uint16_t kOpTodData = 0x8100;
constexpr uint16_t kOpRdm = 0x8300;

// "Art-Net" and its terminating zero, then the OpCode: every packet starts so.
constexpr size_t kIdSize = 8;
constexpr size_t kOpCodeOffset = 8;
constexpr size_t kHeaderSize = 10;

// ArtDmx: Sequence, Physical, SubUni and Net (one 15-bit port address), Length, Data.
constexpr size_t kDmxSequenceOffset = 12;
constexpr size_t kDmxPortAddressOffset = 14;
constexpr size_t kDmxLengthOffset = 16;
constexpr size_t kDmxHeaderSize = 18;
constexpr int kPortAddressCount = 32768;

// ArtPollReply: the fields discovery reads, up to the MAC address; BindIndex decides whether
// a reply is for the device's first bound port. Texts end with a zero byte within their field.
constexpr size_t kPollReplyNetSwitchOffset = 18;
constexpr size_t kPollReplySubSwitchOffset = 19;
constexpr size_t kPollReplyOemOffset = 20;
constexpr size_t kPollReplyShortNameOffset = 26;
constexpr size_t kPollReplyShortNameSize = 18;
constexpr size_t kPollReplyLongNameOffset = 44;
constexpr size_t kPollReplyLongNameSize = 64;
constexpr size_t kPollReplySwInOffset = 186;
constexpr size_t kPollReplySwOutOffset = 190;
constexpr size_t kPollReplyMacOffset = 201;
// The reply up to the end of its MAC address.
constexpr size_t kPollReplyMinimumSize = 207;
constexpr size_t kPollReplyBindIndexOffset = 211;
constexpr uint8_t kPollReplyMaxBindIndex = 2;
// What the receive thread hands on of a reply.
constexpr size_t kPollReplySize = 239;

// ArtTodRequest: Net, Command, AdCount and 32 Address bytes; the program asks for one port.
constexpr size_t kTodRequestNetOffset = 21;
constexpr size_t kTodRequestAdCountOffset = 23;
constexpr size_t kTodRequestAddressOffset = 24;
constexpr size_t kTodRequestSize = 56;
using ArtTodRequestPacket = std::array<uint8_t, kTodRequestSize>;

// ArtTodData: UidCount, then UidCount UIDs of 6 bytes. One packet lists at most 200 UIDs.
constexpr size_t kTodDataUidCountOffset = 27;
constexpr size_t kTodDataHeaderSize = 28;
constexpr size_t kUidSize = 6;
constexpr size_t kTodDataMaxUids = 200;

// ArtRdm: RdmVer, Net, Command and Address, then the RDM message (without its start code,
// with its checksum) from byte 24.
constexpr size_t kRdmVersionOffset = 12;
// Net is byte 21 in ArtTodRequest, ArtTodData and ArtRdm alike.
constexpr size_t kRdmNetOffset = kTodRequestNetOffset;
constexpr size_t kRdmAddressOffset = 23;
constexpr size_t kRdmHeaderSize = 24;
// E1.20: the message length byte counts the start code, which ArtRdm leaves out; the message
// up to its parameter data length is 23 bytes then, and the checksum follows the data.
constexpr size_t kRdmMessageMinimum = 23;
constexpr size_t kRdmLengthOffset = 1;
constexpr size_t kRdmDataLengthOffset = 22;
constexpr size_t kRdmChecksumSize = 2;
constexpr uint8_t kRdmStartCode = 0xCC;

constexpr size_t kArtPollSize = 14;
using ArtPollPacket = std::array<uint8_t, kArtPollSize>;

// Whether the len bytes start with the Art-Net ID and an OpCode.
bool HasHeader(const uint8_t* buf, size_t len);
// The OpCode of a packet that HasHeader.
uint16_t GetOpCode(const uint8_t* buf);

// The fields of an ArtDmx after its header; the ID and OpCode are the caller's (HasHeader,
// GetOpCode).
struct ArtDmx
{
    uint8_t sequence = 0;
    // SubUni and Net: the 15-bit port address, and bit 15 as it arrived.
    uint16_t portAddress = 0;
    // The levels, within the packet that was unpacked.
    const uint8_t* data = nullptr;
    // The slots the Length declares, never more than arrived after the header.
    size_t slots = 0;

    // False for fewer than kDmxHeaderSize bytes.
    static bool Unpack(const uint8_t* buf, size_t len, ArtDmx& out);
};

// The UIDs of an ArtTodData.
struct ArtTodData
{
    // Within the packet that was unpacked.
    const uint8_t* uids = nullptr;
    // UidCount, never more than the whole UIDs that arrived nor kTodDataMaxUids.
    size_t count = 0;

    // False for fewer than kTodDataHeaderSize bytes.
    static bool Unpack(const uint8_t* buf, size_t len, ArtTodData& out);
};

// The RDM message of an ArtRdm, without start code and checksum.
struct ArtRdm
{
    // Within the packet that was unpacked.
    const uint8_t* message = nullptr;
    // The message length byte less one: the bytes from the sub-start code to the end of the
    // parameter data.
    size_t length = 0;

    // False when the message is shorter than its header, when its parameter data overruns its
    // message length, or when the message did not arrive whole.
    static bool Unpack(const uint8_t* buf, size_t len, ArtRdm& out);
};

// The ArtTodRequest (TodFull) for one port address: Net its bits 8-14, Address[0] its low 8
// bits; a negative port address asks with Net 0 and Address 0xFF.
ArtTodRequestPacket PackArtTodRequest(int portAddress);
// The ArtRdm (RdmVer 1, ArProcess) carrying an RDM message given without its start code, as
// long as its message length byte says, to the port address (as for ArtTodRequest); the
// checksum (over the start code too) is appended. Empty for a message whose length byte is
// below 24.
std::vector<uint8_t> PackArtRdm(int portAddress, const uint8_t* message);

// The ArtPoll the program sends once a second: ID, OpPoll, protocol version 14, Flags 3
// (send a reply whenever the node's conditions change, diagnostics off), DiagPriority 0.
ArtPollPacket PackArtPoll();
} // namespace krArtNet
