#pragma once

#include "krZyrNetPacket.h"

#include <cstdint>

// The ZYR-Net packets of RDM between the program and a node: the control request and reply
// (opcode 0xB0), the device-list request and the node's list (0xB1), and the RDM message
// packet (0xB2), which carries one E1.20 message without its start code and checksum in both
// directions. Byte 8 of each is the packet port number.
namespace krZyrRdm
{
constexpr int kPort = 8;

// Control request: byte 9 the command (0 off, 1 on, 3 full, 4 additional discovery).
constexpr int kControlLength = 14;
constexpr int kCommand = 9;

// Device-list request, and the node's list: byte 9 the entry count, 8-byte entries from byte
// 10 (manufacturer ID, device ID, two bytes not read). The record holds at most 180 entries.
constexpr int kListLength = 1454;
constexpr int kListCount = 9;
constexpr int kListEntries = 10;
constexpr int kListEntryLength = 8;
constexpr int kListMaxEntries = 180;
constexpr int kUidLength = 6;

// RDM message packet: byte 9 the packet counter, the message from byte 10, zero after its end
// and in bytes 266 to 269. In a reply the message's source UID lies at bytes 18 to 23 and its
// sub-device (big-endian) at bytes 27 and 28.
constexpr int kMessageLength = 270;
constexpr int kCounter = 9;
constexpr int kMessage = 10;
constexpr int kMessageField = 256;
constexpr int kReplySourceUid = 18;
constexpr int kReplySubDevice = 27;

// Status byte of a node's reply: the node is busy, or refused RDM (0x40); RDM runs (0x80).
constexpr uint8_t kStatusBusy = 0x40;
constexpr uint8_t kStatusRdmOn = 0x80;
} // namespace krZyrRdm
