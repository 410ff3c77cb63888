/*
 * Builds the broadcast ZYR-Net packets as byte vectors of fixed length. Each starts zeroed, gets
 * its header from krZyrNet::PutHeader and then its fields at fixed offsets, so whatever is not
 * written stays 0. Text passes through EncodeWithin, which limits it to its field in bytes, before
 * PutText places it.
 */
#include "krZyrNetBroadcast.h"

#include "KorvidObjects/krZyrNetPacket.h"
#include "Object/gxWireFields.h"

#include <wx/strconv.h>

#include <algorithm>

namespace krZyrNetBroadcast
{
namespace
{
constexpr size_t kChatTextCharacters = 256;
constexpr size_t kChatUserCharacters = 20;

void PutRecord(uint8_t* slot, const ListRecord& record)
{
    // Cleared first because the slot may hold a record of the packet before; an invalid colour
    // then leaves zeros, which is black.
    std::fill(slot, slot + kRecordLength, 0);
    PutText(slot, kRecordNameLength, EncodeWithin(record.name, wxConvLibc, kRecordNameLength));
    if (record.colour.IsOk())
    {
        slot[kRecordRed] = record.colour.Red();
        slot[kRecordGreen] = record.colour.Green();
        slot[kRecordBlue] = record.colour.Blue();
    }
    PutU16BE(slot + kRecordNumber, record.number);
}
} // namespace

Packet PackPoll()
{
    Packet packet(kPollLength, 0);
    krZyrNet::PutHeader(packet.data(), krZyrNet::kOpPoll);
    return packet;
}

Packet PackCall()
{
    Packet packet(kCallLength, 0);
    krZyrNet::PutHeader(packet.data(), krZyrNet::kOpCall);
    return packet;
}

std::vector<Packet> PackList(uint16_t opcode, const std::vector<ListRecord>& records)
{
    std::vector<Packet> packets;
    Packet buffer(kListLength, 0);
    krZyrNet::PutHeader(buffer.data(), opcode);
    // push_back copies the buffer, so later records do not alter packets already made.
    const auto emit = [&](int count) {
        buffer[kListCount] = static_cast<uint8_t>(count);
        packets.push_back(buffer);
    };
    int slot = 0;
    for (const ListRecord& record : records)
    {
        PutRecord(buffer.data() + kListRecords + static_cast<size_t>(slot) * kRecordLength, record);
        if (++slot == kRecordsPerPacket)
        {
            emit(slot);
            slot = 0;
        }
    }
    // Runs even with nothing left over: 85 records give counts 40, 40 and 5, 80 give 40, 40 and 0,
    // and an empty list gives one packet of count 0.
    emit(slot);
    return packets;
}

Packet PackChat(const wxString& text, int counter, ChatKind kind, const wxString& user)
{
    Packet packet(kChatLength, 0);
    krZyrNet::PutHeader(packet.data(), krZyrNet::kOpChat);
    // Left limits characters, EncodeWithin bytes: 256 two-byte characters need 512 bytes, so 128
    // of them remain.
    PutText(packet.data() + kChatText, kChatTextLength,
            EncodeWithin(text.Left(kChatTextCharacters), wxConvUTF8, kChatTextLength));
    packet[kChatCounter] = static_cast<uint8_t>(counter);
    packet[kChatKind] = kind;
    PutText(packet.data() + kChatUser, kChatUserLength,
            EncodeWithin(user.Left(kChatUserCharacters), wxConvUTF8, kChatUserLength));
    return packet;
}

std::string EncodeWithin(const wxString& text, const wxMBConv& conv, size_t maxBytes)
{
    const wxCharBuffer whole = text.mb_str(conv);
    // Covers both an empty text and one that cannot be converted.
    if (whole.length() == 0)
        return std::string();
    if (whole.length() <= maxBytes)
        return std::string(whole.data(), whole.length());
    return EncodeLeading(text, conv, maxBytes);
}
} // namespace krZyrNetBroadcast
