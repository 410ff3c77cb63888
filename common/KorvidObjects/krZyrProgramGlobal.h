#pragma once

#include "krZyrNetPacket.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The base global settings record of a ZYR device (90 bytes): the device answers it to opcode
// 0x21 and is programmed with it under opcode 0x20. Longer model layouts begin with it. Texts
// are kept as the bytes up to the first zero of their field, in the local multibyte encoding.
struct tZyrProgramGlobal
{
    static constexpr size_t kLength = 90;
    static constexpr size_t kOpcode = krZyrNet::kOpcodeOffset;
    static constexpr size_t kName = 8;
    static constexpr size_t kNameLength = 16;
    static constexpr size_t kFlags = 25;
    static constexpr size_t kReserved = 26;
    static constexpr size_t kReservedLength = 8;
    static constexpr size_t kLock = 34;
    static constexpr size_t kBacklight = 35;
    static constexpr size_t kVersion = 36;
    static constexpr size_t kVersionLength = kLength - kVersion;

    // The longer record of the third generation and of the two-port LED node: the base record,
    // the LED address (big-endian), the backlight and port LED intensities, reserved zeros.
    static constexpr size_t kLongLength = 222;
    static constexpr size_t kLedAddress = 90;
    static constexpr size_t kBacklightIntensity = 94;
    static constexpr size_t kLedsIntensity = 95;

    // Flag bits of byte 25; without any of the lowest three the device has no Vision.net.
    static constexpr uint8_t kFlagGeneration3 = 0x01;
    static constexpr uint8_t kFlagRdm = 0x02;
    static constexpr uint8_t kFlagsVisionNet = 0x07;

    // Lock byte: the device has no lock, lock off, lock on.
    static constexpr uint8_t kLockNone = 0;
    static constexpr uint8_t kLockOff = 1;
    static constexpr uint8_t kLockOn = 2;

    uint8_t opcode = krZyrNet::kOpProgramGlobal;
    std::string name;
    uint8_t flags = 0;
    std::array<uint8_t, kReservedLength> reserved{};
    uint8_t lock = kLockNone;
    uint8_t backlight = 0;
    std::string version;

    // Writes bytes 6 to 89 (the caller's sender writes the rest of the header); texts longer
    // than their field are cut, the name keeps no terminator when it fills its 16 bytes.
    void Pack(uint8_t* buf) const;
    // False for fewer than kLength bytes. A text with no zero byte ends with its field.
    static bool Unpack(const uint8_t* buf, size_t len, tZyrProgramGlobal& out);
};
