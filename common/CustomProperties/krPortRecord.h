#pragma once

#include "Object/gxWireFields.h"

#include <cstddef>
#include <cstdint>

// Byte positions and sizes of the two ZYR-Net records a port fills and reads: the port program
// record (opcode 0x30, read back with 0x31) and the soft-patch block record (0x32, read back
// with 0x33). Bytes 0 to 7 are the ZYR-Net header (krZyrNet): the sender writes bytes 0 to 5,
// the port the opcode word; multi-byte fields are big-endian.
namespace krPortRecord
{
constexpr size_t kPort = 8;
constexpr size_t kKind = 9;
// Byte 10: the output or backup marker, the input marker or the serial protocol.
constexpr size_t kSub = 10;
// Byte 11: the input mode, output mode code or serial LED mode.
constexpr size_t kMode = 11;
constexpr size_t kUniverse = 12;

// Input records.
constexpr size_t kPriority = 14;
constexpr size_t kInputStatusLed = 18;

// Output and serial-LED records.
constexpr size_t kPrimaryOffset = 14;
constexpr size_t kRate = 16;
constexpr size_t kSecondary = 20;
constexpr size_t kSecondaryOffset = 22;
constexpr size_t kFlexControl = 24;
constexpr size_t kFlexOrTertiary = 26;
constexpr size_t kMergeBits = 28;
constexpr size_t kResend = 156;
constexpr size_t kHold = 158;
constexpr size_t kOutputStatusLed = 160;

constexpr size_t kDisabledLength = 10;
constexpr size_t kShortLength = 14;
constexpr size_t kInputLength3 = 22;
// A generation-1 node answers its output record without the resend, hold and status LED.
constexpr size_t kOutputLength1 = 156;
constexpr size_t kOutputLength = 164;
// What FillProgramPortPacket may write.
constexpr size_t kMaxLength = kOutputLength;

enum Kind : uint8_t
{
    kKindDisabled = 0,
    kKindInput = 1,
    kKindOutput = 2,
    kKindSerialLed = 3,
    kKindVisionNet = 4,
};

// Soft-patch block record.
constexpr size_t kBlock = 9;
constexpr size_t kBlockData = 10;
constexpr size_t kBlockDataLength = 512;
constexpr size_t kSoftpatchLength = kBlockData + kBlockDataLength;
} // namespace krPortRecord
