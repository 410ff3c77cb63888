#pragma once

#include "krZyrNetPacket.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The header at the start of every ZYR-Net datagram (see krZyrNet), its last two bytes read
// as one opcode word (in a node's replies the high byte is a status byte).
struct tZyrSmall
{
    static constexpr size_t kSize = krZyrNet::kHeaderLength;

    uint16_t opcode = 0;

    // False for fewer than kSize bytes or a magic or version that does not match.
    static bool Unpack(const uint8_t* buf, size_t len, tZyrSmall& out);
    // Writes kSize bytes.
    void Pack(uint8_t* buf) const;
    uint16_t GetOpcode() const { return opcode; }
};

// The fields of a device's poll reply (opcode 0x0011) that the dispatcher reads. Texts stop at
// their terminating zero or at the end of what arrived.
struct tZyrPollReply
{
    static constexpr size_t kNameOffset = 8;
    static constexpr size_t kModelOffset = 26;
    static constexpr size_t kIdOffset = 41;
    static constexpr size_t kPortCountOffset = 43;

    // The name as it arrived (local multibyte encoding).
    wxString name;
    // The model bytes and whether a terminating zero followed them in the datagram.
    std::string model;
    bool modelTerminated = false;
    // Bytes 6-7 are 00 11 (the header itself may not be valid).
    bool pollReply = false;
    // The ID word, little-endian BCD.
    uint16_t idWord = 0;
    int portCount = -1;

    // False for fewer than the header's bytes. Reads the fields of any datagram; those that
    // did not arrive stay at their defaults.
    static bool Unpack(const uint8_t* buf, size_t len, tZyrPollReply& out);
    // The model compared byte for byte including its terminating zero.
    bool IsModel(const char* text) const { return modelTerminated && model == text; }
    // The model text when a terminating zero followed it, else empty: what the switch-model
    // look-ups compare.
    std::string GetTerminatedModel() const { return modelTerminated ? model : std::string(); }
    // The ID word as four hexadecimal digits read as a decimal number: 0x1234 gives 1234.
    unsigned int GetDeviceId() const;
};

// One ZYR-Net datagram as the dispatcher reads it, once: its bytes, its sender, the opcode of
// its header and its poll-reply fields. The bytes belong to the receive buffer and are valid
// only while the datagram is being dispatched.
struct tZyrDatagram
{
    const uint8_t* bytes = nullptr;
    int length = 0;
    // IPv4, host order.
    unsigned int sender = 0;
    // The opcode word of a valid header; 0 when the header is not valid.
    uint16_t opcode = 0;
    // Read from every datagram of at least the header's length; reply.pollReply tells whether
    // it is one.
    tZyrPollReply reply;
    // The reply's device ID for a poll reply, 0 for any other datagram.
    unsigned int deviceId = 0;
    // Bytes 6-7 are 00 10, a poll (the header itself may not be valid).
    bool poll = false;

    // Reads len bytes (len of at most INT_MAX). False for fewer than the header's bytes; the
    // bytes, the length and the sender are taken all the same, the rest stays at its defaults.
    static bool Unpack(const uint8_t* buf, size_t len, unsigned int sender, tZyrDatagram& out);
    bool IsPollReply() const { return reply.pollReply; }
    bool IsPoll() const { return poll; }
};
