#include "krArtPollReply.h"

#include "Object/gxWireFields.h"

namespace
{
// A zero-terminated text field: its last byte counts as the terminator, so at most size - 1
// bytes are read, fewer when a zero byte comes first.
wxString GetUtf8Text(const uint8_t* field, size_t size)
{
    const std::string text = GetText(field, size - 1);
    return wxString::FromUTF8(text.data(), text.size());
}
} // namespace

bool krArtPollReply::Unpack(const uint8_t* buf, size_t len, krArtPollReply& out)
{
    using namespace krArtNet;
    if (len < kMinimumSize || !HasHeader(buf, len) || GetOpCode(buf) != kOpPollReply)
        return false;
    out.netSwitch = buf[kPollReplyNetSwitchOffset];
    out.subSwitch = buf[kPollReplySubSwitchOffset];
    out.oem = GetU16BE(buf + kPollReplyOemOffset);
    out.shortName = GetUtf8Text(buf + kPollReplyShortNameOffset, kPollReplyShortNameSize);
    out.longName = GetUtf8Text(buf + kPollReplyLongNameOffset, kPollReplyLongNameSize);
    for (size_t i = 0; i < out.swIn.size(); ++i)
    {
        out.swIn[i] = buf[kPollReplySwInOffset + i];
        out.swOut[i] = buf[kPollReplySwOutOffset + i];
    }
    out.key = GetU48BE(buf + kPollReplyMacOffset);
    return true;
}

int krArtPollReply::GetPortAddressBase() const
{
    return ((netSwitch & 0x7F) << 8) | ((subSwitch << 4) & 0xFF);
}
