#include "krChatPacket.h"

#include "Object/gxWireFields.h"
#include "Socket/krZyrNetBroadcast.h"

#include <algorithm>

namespace
{
// The UTF-8 text of the field at offset of at most size bytes, cut to what arrived.
wxString GetArrivedText(const uint8_t* buf, size_t len, size_t offset, size_t size)
{
    if (offset >= len)
        return wxString();
    return wxString::FromUTF8(GetText(buf + offset, std::min(size, len - offset)));
}
} // namespace

bool tZyrChatPacket::Unpack(const uint8_t* buf, size_t len, tZyrChatPacket& out)
{
    using namespace krZyrNetBroadcast;
    if (!buf || len <= kChatKind)
        return false;
    out.text = GetArrivedText(buf, len, kChatText, kChatTextLength);
    out.counter = buf[kChatCounter];
    out.kind = buf[kChatKind];
    out.user = GetArrivedText(buf, len, kChatUser, kChatUserLength);
    return true;
}
