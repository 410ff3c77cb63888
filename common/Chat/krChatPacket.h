#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// A received chat message or typing notice (ZYR-Net opcode 0x0201): the fields of the
// datagram that arrived. The layout is krZyrNetBroadcast's (PackChat).
struct tZyrChatPacket
{
    // UTF-8 from byte 8 up to its zero byte, within the 256-byte field; empty when it is not
    // valid UTF-8.
    wxString text;
    uint8_t counter = 0;
    // krZyrNetBroadcast::ChatKind: 0 message, 1 typing, 2 stopped typing.
    uint8_t kind = 0;
    // UTF-8 from byte 272, at most 20 bytes; empty when it is not valid UTF-8.
    wxString user;

    // False, reading nothing, for a datagram too short to hold the kind (byte 268). A shorter
    // text or user field than the packet's is read as far as it arrived.
    static bool Unpack(const uint8_t* buf, size_t len, tZyrChatPacket& out);
};
