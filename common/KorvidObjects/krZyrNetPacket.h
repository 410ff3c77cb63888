#pragma once

#include "Object/gxWireFields.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

// The layout every ZYR-Net packet shares: an 8-byte header (magic 00 36 93 16, version 00 01,
// status byte, opcode) and big-endian fields after it.
namespace krZyrNet
{
constexpr int kHeaderLength = 8;
constexpr int kStatusOffset = 6;
constexpr int kOpcodeOffset = 7;
constexpr uint8_t kMagic[4] = {0x00, 0x36, 0x93, 0x16};
constexpr uint8_t kVersion[2] = {0x00, 0x01};

// The opcode word of bytes 6-7. The program's requests to a node carry 0 in byte 6, a node's
// replies their status byte; the packets between copies of the program use both bytes.
enum Opcode : uint16_t
{
    kOpEcho = 0x01,
    kOpVerifyMe = 0x02,
    kOpSelectMe = 0x03,
    kOpIdentify = 0x04,
    kOpPoll = 0x10,
    kOpPollReply = 0x11,
    kOpPortStatus = 0x1F,
    kOpProgramGlobal = 0x20,
    kOpReadGlobal = 0x21,
    kOpProgramPort = 0x30,
    kOpReadPort = 0x31,
    kOpProgramSoftpatch = 0x32,
    kOpReadSoftpatch = 0x33,
    kOpVlanList = 0x43,
    kOpUniverseList = 0x44,
    kOpUniverseListRequest = 0x45,
    kOpTakeOver = 0x50,
    kOpViewOutput = 0x80,
    kOpAllowProgramming = 0x90,
    kOpSetPassword = 0xA0,
    kOpRdmControl = 0xB0,
    kOpRdmDeviceList = 0xB1,
    kOpRdmMessage = 0xB2,
    kOpTlv = 0xC0,
    kOpChat = 0x0201,
    kOpCall = 0x0202,
};

// A TLV fragment: transfer id, then the count of data bytes that follow from kTlvData.
constexpr int kTlvTransferId = 8;
constexpr int kTlvDataCount = 22;
constexpr int kTlvData = 24;

// Bytes 0-5: the magic and the version.
inline void PutMagicAndVersion(uint8_t* packet)
{
    std::copy(std::begin(kVersion), std::end(kVersion),
              std::copy(std::begin(kMagic), std::end(kMagic), packet));
}

// The whole header: magic, version, then the 16-bit opcode word (its high byte is the status
// byte in a node's replies, 0 in the program's requests).
inline void PutHeader(uint8_t* packet, uint16_t opcode)
{
    PutMagicAndVersion(packet);
    PutU16BE(packet + kStatusOffset, opcode);
}

// The time-out every take-over packet carries, in milliseconds.
constexpr int kTakeOverTimeOutMs = 5000;

// View-output request (opcode 0x80): the header, the port number at byte 8, byte 9 zero.
constexpr int kViewOutputRequestLength = 10;

// A node's report of what one port outputs (opcode 0x80).
constexpr int kDmxOutputLength = 602;
constexpr int kDmxOutputPort = 8;
constexpr int kDmxOutputCounters = 10;
constexpr int kDmxOutputValues = 26;
constexpr int kDmxOutputMask = 538;

// A node's port status (opcode 0x1F): the entry count, then 28-byte entries from byte 16.
constexpr int kPortInfoCount = 8;
constexpr int kPortInfoEntries = 16;
constexpr int kPortInfoEntryLength = 28;
constexpr int kPortInfoLineState = 20;
constexpr int kPortInfoLabel = 21;
constexpr int kPortInfoBackupState = 22;
// Status-byte bit of a refused request.
constexpr uint8_t kStatusRefused = 0x40;
} // namespace krZyrNet

// The take-over packet (opcode 0x50) sent to one node port: the header, the packet port number
// at byte 8, the time-out at 10-11, then the port's 512 values and its 64-byte mask of
// controlled channels (bit c % 8 of byte c / 8).
struct tZyrTakeOver
{
    static constexpr int kLength = 588;
    static constexpr int kPort = 8;
    static constexpr int kTimeOut = 10;
    static constexpr int kValues = 12;
    static constexpr int kMask = 524;
    static constexpr int kMaskLength = 64;

    uint8_t data[kLength] = {};

    // The header, byte 9 and the time-out; the port number and the body are the sender's.
    void Frame(int timeOutMs)
    {
        krZyrNet::PutHeader(data, krZyrNet::kOpTakeOver);
        data[kPort + 1] = 0;
        PutU16BE(data + kTimeOut, static_cast<uint16_t>(timeOutMs));
    }
};

// One entry of a port status (opcode 0x1F): the states of the port its label names.
struct tZyrPortStatusEntry
{
    static constexpr size_t kLength = krZyrNet::kPortInfoEntryLength;

    uint8_t lineState = 0;
    // The port: its number 0-15 in the low nibble, in the high one its slave unit (0: the node
    // itself). The node's packet port number for ports of the node itself.
    uint8_t label = 0;
    uint8_t backupState = 0;

    // False for fewer than kLength bytes.
    static bool Unpack(const uint8_t* buf, size_t len, tZyrPortStatusEntry& out);
};

// A node's port status (opcode 0x1F).
struct tZyrPortStatus
{
    // The node refused the request; its entries say nothing then.
    bool refused = false;
    // The entries the count declares, but only those that arrived whole.
    std::vector<tZyrPortStatusEntry> entries;

    // False for a datagram that ends before its count.
    static bool Unpack(const uint8_t* buf, size_t len, tZyrPortStatus& out);
};

// A node's report of what one of its ports outputs (opcode 0x80).
struct tZyrViewOutput
{
    uint8_t port = 0;
    std::array<uint32_t, 4> counters{};
    std::array<uint8_t, 512> values{};
    // Channel c is taken over when bit c % 8 of byte c / 8 is set.
    std::array<uint8_t, 64> mask{};

    // False for fewer than krZyrNet::kDmxOutputLength bytes.
    static bool Unpack(const uint8_t* buf, size_t len, tZyrViewOutput& out);
};

// One fragment of a TLV transfer (opcode 0xC0).
struct tZyrTlvFragment
{
    uint16_t transferId = 0;
    // The fragment's item bytes, within the datagram that was unpacked: as many as the
    // fragment declares, never more than arrived.
    const uint8_t* data = nullptr;
    size_t count = 0;

    // False for fewer than krZyrNet::kTlvData bytes.
    static bool Unpack(const uint8_t* buf, size_t len, tZyrTlvFragment& out);
};
