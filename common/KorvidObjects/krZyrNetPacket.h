#pragma once

#include "Socket/krBigEndian.h"

#include <cstdint>

// The layout every ZYR-Net packet shares: an 8-byte header (magic 00 36 93 16, version 00 01,
// status byte, opcode) and big-endian fields after it.
namespace krZyrNet
{
constexpr int kHeaderLength = 8;
constexpr int kStatusOffset = 6;
constexpr int kOpcodeOffset = 7;
constexpr uint8_t kMagic[4] = {0x00, 0x36, 0x93, 0x16};
constexpr uint8_t kVersion[2] = {0x00, 0x01};

enum Opcode : uint8_t
{
    kOpVerifyMe = 0x02,
    kOpSelectMe = 0x03,
    kOpPollReply = 0x11,
    kOpPortStatus = 0x1F,
    kOpReadGlobal = 0x21,
    kOpReadPort = 0x31,
    kOpViewOutput = 0x80,
    kOpRdmControl = 0xB0,
    kOpRdmDeviceList = 0xB1,
    kOpRdmMessage = 0xB2,
    kOpTlv = 0xC0,
};

// A TLV fragment: transfer id, then the count of data bytes that follow from kTlvData.
constexpr int kTlvTransferId = 8;
constexpr int kTlvDataCount = 22;
constexpr int kTlvData = 24;
} // namespace krZyrNet
