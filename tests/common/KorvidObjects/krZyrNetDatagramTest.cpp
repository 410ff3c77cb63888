/*
 * Feeds tZyrDatagram::Unpack a known good poll reply and damaged copies of it, and compares the
 * whole resulting record with a table. The second test cuts the same packet at different lengths
 * to find where its model text counts as complete. Both work on raw byte buffers, so no socket is
 * involved.
 */
#include "KorvidObjects/krZyrNetDatagram.h"
#include "ZyrGoldenPackets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

constexpr unsigned int kSender = 0x0A000105; // 10.0.1.5

const Bytes& kGoldenPollReply = krTest::kGoldenZyrPollReply;

// Takes the packet by value, so the shared golden bytes stay as they are. The index must lie
// inside the packet, as operator[] does not check it.
Bytes Changed(Bytes packet, size_t index, uint8_t value)
{
    packet[index] = value;
    return packet;
}

// Each row is the golden reply cut or changed in one way and what the record then says.
TEST(tZyrDatagram, ReadsHeaderAndPollReplyOnce)
{
    const struct
    {
        const char* what;
        // The opcode's high byte is at index 6 and its low byte at index 7: 0x01 at index 6 before
        // the golden 0x11 reads as 0x0111.
        Bytes packet;
        bool unpacks;
        uint16_t opcode;
        bool pollReply;
        bool poll;
        unsigned int deviceId;
        const char* model;
    } rows[] = {
        {"golden poll reply", kGoldenPollReply, true, 0x0011, true, false, 1285, "SwitchQN"},
        {"poll", Changed(kGoldenPollReply, 7, 0x10), true, 0x0010, false, true, 0, "SwitchQN"},
        {"node reply", Changed(kGoldenPollReply, 7, 0x31), true, 0x0031, false, false, 0,
         "SwitchQN"},
        {"status byte set", Changed(kGoldenPollReply, 6, 0x01), true, 0x0111, false, false, 0,
         "SwitchQN"},
        {"wrong magic", Changed(kGoldenPollReply, 2, 0x94), true, 0, true, false, 1285, "SwitchQN"},
        {"header only", Bytes(kGoldenPollReply.begin(), kGoldenPollReply.begin() + 8), true, 0x0011,
         true, false, 0, ""},
        {"shorter than the header", Bytes(kGoldenPollReply.begin(), kGoldenPollReply.begin() + 7),
         false, 0, false, false, 0, ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        tZyrDatagram datagram;
        EXPECT_EQ(tZyrDatagram::Unpack(row.packet.data(), row.packet.size(), kSender, datagram),
                  row.unpacks);
        // The record points into the caller's buffer, so the packet must outlive it. Pointer,
        // length and sender are expected even when Unpack returns false.
        EXPECT_EQ(datagram.bytes, row.packet.data());
        EXPECT_EQ(datagram.length, static_cast<int>(row.packet.size()));
        EXPECT_EQ(datagram.sender, kSender);
        EXPECT_EQ(datagram.opcode, row.opcode);
        EXPECT_EQ(datagram.IsPollReply(), row.pollReply);
        EXPECT_EQ(datagram.IsPoll(), row.poll);
        EXPECT_EQ(datagram.deviceId, row.deviceId);
        EXPECT_EQ(datagram.reply.model, row.model);
    }
}

// A model text only stands for a model when its terminating zero arrived.
TEST(tZyrDatagram, TerminatedModelNeedsItsZeroByte)
{
    const struct
    {
        // The model's zero byte is at index 34, so 35 bytes just include it and 34 just lose it.
        size_t length;
        const char* terminated;
    } rows[] = {{kGoldenPollReply.size(), "SwitchQN"}, {35, "SwitchQN"}, {34, ""}, {30, ""}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.length);
        tZyrDatagram datagram;
        ASSERT_TRUE(tZyrDatagram::Unpack(kGoldenPollReply.data(), row.length, kSender, datagram));
        EXPECT_EQ(datagram.reply.GetTerminatedModel(), row.terminated);
    }
}
} // namespace
