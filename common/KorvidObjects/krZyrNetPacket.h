#pragma once

#include "Socket/krBigEndian.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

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
    kOpVlanList = 0x43,
    kOpUniverseList = 0x44,
    kOpTakeOver = 0x50,
    kOpViewOutput = 0x80,
    kOpAllowProgramming = 0x90,
    kOpSetPassword = 0xA0,
    kOpRdmControl = 0xB0,
    kOpRdmDeviceList = 0xB1,
    kOpRdmMessage = 0xB2,
    kOpTlv = 0xC0,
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

// The text fields of ZYR-Net packets are cut to whole characters: the encoding of the longest
// run of leading characters of text that fits in maxBytes. A character conv cannot represent
// ends the run.
inline std::string EncodeLeading(const wxString& text, const wxMBConv& conv, size_t maxBytes)
{
    std::string bytes;
    for (const wxUniChar character : text)
    {
        const wxCharBuffer encoded = wxString(character).mb_str(conv);
        if (encoded.length() == 0 || bytes.size() + encoded.length() > maxBytes)
            break;
        bytes.append(encoded.data(), encoded.length());
    }
    return bytes;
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
