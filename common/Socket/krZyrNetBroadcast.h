#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class wxMBConv;

// The ZYR-Net packets the program broadcasts of its own accord, built byte by byte: the poll,
// the universe and VLAN lists, the chat message with its typing notice, and the call. The
// ZYR-Net socket sends them (krZyrnetSocket::SendZYRPoll and the others). Any thread.
namespace krZyrNetBroadcast
{
constexpr size_t kPollLength = 10;
constexpr size_t kCallLength = 8;

// Universe and VLAN lists: a count, then 40 record slots of 24 bytes.
constexpr size_t kListLength = 972;
constexpr size_t kListCount = 8;
constexpr size_t kListRecords = 12;
constexpr size_t kRecordLength = 24;
constexpr int kRecordsPerPacket = 40;
// Within a record.
constexpr size_t kRecordNameLength = 16;
constexpr size_t kRecordRed = 17;
constexpr size_t kRecordGreen = 18;
constexpr size_t kRecordBlue = 19;
constexpr size_t kRecordNumber = 20;

// Chat message and typing notice.
constexpr size_t kChatLength = 292;
constexpr size_t kChatText = 8;
constexpr size_t kChatTextLength = 256;
constexpr size_t kChatCounter = 267;
constexpr size_t kChatKind = 268;
constexpr size_t kChatUser = 272;
constexpr size_t kChatUserLength = 20;

enum ChatKind : uint8_t
{
    kChatMessage = 0,
    kChatTyping = 1,
    kChatStoppedTyping = 2,
};

// One entry of a universe or VLAN list.
struct ListRecord
{
    wxString name;
    // An invalid colour is sent as black.
    wxColour colour;
    // A universe's ZYR-Net universe word; a VLAN's number.
    uint16_t number = 0;
};

using Packet = std::vector<uint8_t>;

Packet PackPoll();
Packet PackCall();

// The packets of one list sending, in order. Every full packet of 40 records is followed by
// another; the last one counts the records since the one before, so a multiple of 40 ends
// with a packet of count 0. One buffer serves the whole sending: the slots past the count of
// a later packet still hold the records of the packet before, as the devices have always
// received them. The name is in the C library's current multibyte encoding.
std::vector<Packet> PackList(uint16_t opcode, const std::vector<ListRecord>& records);

// A chat message (counter: its low byte) or typing notice (empty text, counter 0). The text
// is cut to its first 256 characters, the user name to its first 20; both go as UTF-8 and are
// cut further to whole characters that fit their fields.
Packet PackChat(const wxString& text, int counter, ChatKind kind, const wxString& user);

// The longest run of whole leading characters of text whose encoding fits in maxBytes; empty
// when the text cannot be converted. A character is never split.
std::string EncodeWithin(const wxString& text, const wxMBConv& conv, size_t maxBytes);
} // namespace krZyrNetBroadcast
