#pragma once

#include "KorvidObjects/krArtPollReply.h"
#include "KorvidObjects/krNetworkItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace krTest
{
// The packets are laid out one field a line.
// clang-format off
// What a test device says in its poll reply; every other field is fixed.
struct PollReply
{
    uint8_t netSwitch = 0;
    uint8_t subSwitch = 0;
    uint16_t oem = 0;
    // Bytes as sent; longer than the field, they fill it without a terminator.
    std::string shortName;
    std::string longName;
    std::array<uint8_t, 4> swIn{};
    std::array<uint8_t, 4> swOut{};
    std::array<uint8_t, 6> mac{};
};

// Appends the fields of a packet in their wire order.
class PacketWriter
{
public:
    void U8(uint8_t value) { m_bytes.push_back(value); }
    void U16LE(uint16_t value)
    {
        U8(static_cast<uint8_t>(value & 0xFF));
        U8(static_cast<uint8_t>(value >> 8));
    }
    void U16BE(uint16_t value)
    {
        U8(static_cast<uint8_t>(value >> 8));
        U8(static_cast<uint8_t>(value & 0xFF));
    }
    template <size_t N>
    void Bytes(const std::array<uint8_t, N>& values)
    {
        m_bytes.insert(m_bytes.end(), values.begin(), values.end());
    }
    void Zeros(size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    // The text cut to size bytes, the rest of the field zero.
    void Text(const std::string& text, size_t size)
    {
        const size_t used = std::min(text.size(), size);
        m_bytes.insert(m_bytes.end(), text.begin(), text.begin() + used);
        Zeros(size - used);
    }

    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// The 239 bytes of an ArtPollReply after the Art-Net layout, field by field.
inline std::vector<uint8_t> PollReplyBytes(const PollReply& reply)
{
    PacketWriter w;
    w.Text("Art-Net", 8);                 // ID, zero-terminated
    w.U16LE(0x2100);                      // OpCode OpPollReply, low byte first
    w.Bytes(std::array<uint8_t, 4>{10, 0, 1, 5}); // IpAddress
    w.U16LE(6454);                        // Port, low byte first
    w.U16BE(0x0102);                      // VersInfo: firmware 1.2
    w.U8(reply.netSwitch);                // NetSwitch
    w.U8(reply.subSwitch);                // SubSwitch
    w.U16BE(reply.oem);                   // OemHi, Oem
    w.U8(0);                              // Ubea version
    w.U8(0xE0);                           // Status1: indicators normal
    w.U16LE(0x7FF0);                      // EstaMan, low byte first
    w.Text(reply.shortName, 18);          // ShortName
    w.Text(reply.longName, 64);           // LongName
    w.Text("#0001 [0000] Power On Tests successful", 64); // NodeReport
    w.U16BE(4);                           // NumPortsHi, NumPortsLo
    w.Bytes(std::array<uint8_t, 4>{0x80, 0x80, 0x80, 0x80}); // PortTypes: DMX512 outputs
    w.Zeros(4);                           // GoodInput
    w.Bytes(std::array<uint8_t, 4>{0x80, 0x80, 0x80, 0x80}); // GoodOutput: data sent
    w.Bytes(reply.swIn);                  // SwIn
    w.Bytes(reply.swOut);                 // SwOut
    w.U8(100);                            // AcnPriority
    w.U8(0);                              // SwMacro
    w.U8(0);                              // SwRemote
    w.Zeros(3);                           // Spare
    w.U8(0);                              // Style: StNode
    w.Bytes(reply.mac);                   // MAC, most significant byte first
    w.Bytes(std::array<uint8_t, 4>{10, 0, 1, 5}); // BindIp
    w.U8(1);                              // BindIndex
    w.U8(0x0E);                           // Status2
    w.Zeros(4);                           // GoodOutputB
    w.U8(0);                              // Status3
    w.Zeros(6);                           // DefaultRespUID
    w.U16BE(0);                           // UserHi, UserLo
    w.U16BE(44);                          // RefreshRateHi, RefreshRateLo
    w.Zeros(11);                          // Filler
    return w.GetBytes();
}

inline S_ArtPollReply ToReply(const std::vector<uint8_t>& bytes)
{
    S_ArtPollReply reply{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), reply.size()), reply.begin());
    return reply;
}

inline S_ArtPollReply PollReplyOf(const PollReply& fields)
{
    return ToReply(PollReplyBytes(fields));
}

// A Korvid node8 with ID 17 (OEM 0x0094).
inline PollReply Node8()
{
    PollReply reply;
    reply.oem = 0x0094;
    reply.shortName = "Node8 Stage";
    reply.longName = "Korvid node8 ID:17";
    reply.mac = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    return reply;
}

// Another maker's node: Sub-Net 2, output 1 on universe 5, input 1 on universe 3.
inline PollReply OtherMakersNode()
{
    PollReply reply;
    reply.oem = 0x2B00;
    reply.subSwitch = 2;
    reply.shortName = "Gate A";
    reply.longName = "Gate A four-port node";
    reply.swIn = {3, 0, 0, 0};
    reply.swOut = {5, 6, 7, 8};
    reply.mac = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
    return reply;
}

// Stands in for a device model that the factory makes: it knows the class it was made as.
class TestModel : public krNetworkItem
{
public:
    TestModel(const wxString& className, const wxString& itemType) : modelClass(className)
    {
        ItemTypeProperty().SetValue(itemType);
        SetZYRDevice(true);
    }

    const wxString modelClass;
};
// clang-format on
} // namespace krTest
