#pragma once

#include "Object/gxWireFields.h"
#include "krZyrNetPacket.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Bytes a device sent as text, in the local 8-bit encoding.
inline wxString krZyrLocalText(const std::string& bytes)
{
    return wxString(bytes.c_str(), wxConvLocal);
}

// The whole-switch records of the managed ZYR switches, kept as their wire bytes at fixed
// offsets: the switch writes and reads the head, each Ethernet port its own block (and a port
// of the eight-port PR switch its bit of every universe-map byte) in place. The 16-bit fields
// of the V2 and V3 records are little-endian.
template <size_t Length, size_t ReadLength, size_t PortBlocks, size_t BlockLength,
          size_t BlockCount>
struct tZyrSwitchRecord
{
    static constexpr size_t kLength = Length;
    // The bytes a reply must hold to be read; shorter replies are dropped.
    static constexpr size_t kReadLength = ReadLength;
    static constexpr size_t kName = 8;
    static constexpr size_t kNameLength = 16;
    // The port blocks: block i at kPortBlocks + kBlockLength * i.
    static constexpr size_t kPortBlocks = PortBlocks;
    static constexpr size_t kBlockLength = BlockLength;
    static constexpr size_t kBlockCount = BlockCount;

    std::array<uint8_t, kLength> bytes{};

    // False for a reply shorter than kReadLength. Bytes beyond kLength are not kept; the bytes
    // of a shorter reply that did not arrive read as zero.
    static bool Unpack(const uint8_t* buf, size_t len, tZyrSwitchRecord& out)
    {
        if (len < kReadLength)
            return false;
        out.bytes.fill(0);
        std::copy(buf, buf + std::min(len, kLength), out.bytes.begin());
        return true;
    }

    uint8_t* data() { return bytes.data(); }
    const uint8_t* data() const { return bytes.data(); }
    // i below kBlockCount.
    uint8_t* Block(size_t i) { return &bytes[kPortBlocks + kBlockLength * i]; }
    const uint8_t* Block(size_t i) const { return &bytes[kPortBlocks + kBlockLength * i]; }
    // The name field up to its first zero byte, all 16 bytes when it holds none (local 8-bit
    // encoding).
    std::string GetName() const { return GetText(&bytes[kName], kNameLength); }
    wxString GetNameText() const { return krZyrLocalText(GetName()); }
    // Fills the name field with at most its 16 bytes of name, zero-filled.
    void PutName(const std::string& name) { PutText(&bytes[kName], kNameLength, name); }
    // The bytes of the name as the program sends it: the longest run of whole leading
    // characters whose local encoding fits the field.
    static std::string NameAsSent(const wxString& name)
    {
        return EncodeLeading(name, wxConvLocal, kNameLength);
    }
};

// The record of the eight-port PR switch (1438 bytes): read under opcode 0x41, programmed
// under 0x40. Eight 16-byte port blocks (block i for the port at position i), then one
// universe-map byte per Art-Net universe 0 to 255 whose bit i lets the universe pass the port
// at position i.
struct tZyrSwitch8PR : tZyrSwitchRecord<1438, 410, 26, 16, 8>
{
    static constexpr size_t kUniverseMap = 154;
    static constexpr size_t kUniverseCount = 256;

    // Within a port block: mode code, Art-Net filter flag (bit 0), the 4-byte MA-Net block.
    static constexpr size_t kBlockMode = 0;
    static constexpr size_t kBlockArtNetFilter = 1;
    static constexpr size_t kBlockMaNet = 12;
    static constexpr size_t kBlockMaNetLength = 4;

    // universe below kUniverseCount.
    uint8_t& MapByte(size_t universe) { return bytes[kUniverseMap + universe]; }
    uint8_t MapByte(size_t universe) const { return bytes[kUniverseMap + universe]; }
};

// The cable-test request and answer of the eight-port PR switch (opcode 0x42): the port
// position, then the distance count and status of the TX and the RX pair.
struct tZyrSwitch8PR_CableTest
{
    static constexpr size_t kLength = 14;
    static constexpr size_t kPosition = 8;
    static constexpr size_t kTxDistance = 10;
    static constexpr size_t kTxStatus = 11;
    static constexpr size_t kRxDistance = 12;
    static constexpr size_t kRxStatus = 13;
};

// Blocks of the V2 and V3 records, written and read by their Ethernet ports: mode + 1, port
// type, then the 16-bit little-endian VLAN or loop partner + 1; the V3 block also carries the
// auto-trunking bit.
struct tZyrSwitchTGBlock
{
    static constexpr size_t kMode = 0;
    static constexpr size_t kPortType = 1;
    static constexpr size_t kVlanOrPartner = 2;
    static constexpr size_t kAutoTrunk = 4;
};

// The opcodes of the whole-switch records, and the status byte of a device's reply.
namespace krZyrSwitch
{
constexpr uint8_t kOpReadSwitch = 0x41;
constexpr uint8_t kOpProgramSwitch = 0x40;
constexpr uint8_t kReplyStatus = 0x80;

// A device's reply carrying the opcode.
inline bool IsReply(const uint8_t* packet, uint8_t opcode)
{
    return packet[krZyrNet::kStatusOffset] == kReplyStatus &&
           packet[krZyrNet::kOpcodeOffset] == opcode;
}
} // namespace krZyrSwitch

// The head the V2 and V3 records share after the name: lock, port count, the 16-bit
// little-endian backlight and control VLAN, and the software version text.
template <size_t Length, size_t ReadLength, size_t BlockLength, size_t BlockCount,
          size_t VersionLength>
struct tZyrManagedSwitchRecord : tZyrSwitchRecord<Length, ReadLength, 66, BlockLength, BlockCount>
{
    static constexpr size_t kLock = 26;
    static constexpr size_t kPortCount = 27;
    static constexpr size_t kBacklight = 28;
    static constexpr size_t kControlVlan = 30;
    static constexpr size_t kVersion = 32;
    static constexpr size_t kVersionLength = VersionLength;

    // The lock byte: 1 off, 2 on; a switch without a lock answers 0.
    static constexpr uint8_t kLockNone = 0;
    static constexpr uint8_t kLockOff = 1;
    static constexpr uint8_t kLockOn = 2;
    static uint8_t LockByte(bool locked) { return locked ? kLockOn : kLockOff; }

    // The software version field up to its first zero byte (local 8-bit encoding).
    std::string GetVersion() const { return GetText(&this->bytes[kVersion], kVersionLength); }
};

// The record of the V2 switches (switch8 TG, switch8 PR2), 450 bytes: read under 0x41,
// programmed under 0x40; eight 16-byte port blocks.
struct tZyrProgramSwitchV2 : tZyrManagedSwitchRecord<450, 194, 16, 8, 34>
{
    // From here to the end the program sends 0xFF.
    static constexpr size_t kFilled = 194;
};

// The record of the V3 (QN) switches, 1354 bytes: 160 port blocks of 8 bytes after the head,
// then the unit map of the slave units.
struct tZyrProgramSwitchV3 : tZyrManagedSwitchRecord<1354, 1354, 8, 160, 32>
{
    static constexpr size_t kBacklightIntensity = 64;
    static constexpr size_t kLedsIntensity = 65;
    static constexpr size_t kUnitMap = 1346;
};
