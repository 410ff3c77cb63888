#include "krArtPollReply.h"

#include "Socket/krBigEndian.h"

#include <cstring>

namespace
{
constexpr char kArtNetId[] = "Art-Net"; // with its terminating zero: 8 bytes on the wire
constexpr size_t kOpCodeOffset = 8;
constexpr size_t kNetSwitchOffset = 18;
constexpr size_t kSubSwitchOffset = 19;
constexpr size_t kOemOffset = 20;
constexpr size_t kShortNameOffset = 26;
constexpr size_t kShortNameSize = 18;
constexpr size_t kLongNameOffset = 44;
constexpr size_t kLongNameSize = 64;
constexpr size_t kSwInOffset = 186;
constexpr size_t kSwOutOffset = 190;
constexpr size_t kMacOffset = 201;

// Art-Net sends its OpCode low byte first.
uint16_t GetU16LE(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// A zero-terminated text field: its last byte counts as the terminator, so at most size - 1
// bytes are read, fewer when a zero byte comes first.
wxString GetText(const uint8_t* field, size_t size)
{
    const auto* text = reinterpret_cast<const char*>(field);
    const void* zero = std::memchr(text, 0, size - 1);
    const size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - text)
                               : size - 1;
    return wxString::FromUTF8(text, length);
}
} // namespace

bool krArtPollReply::Unpack(const uint8_t* buf, size_t len, krArtPollReply& out)
{
    if (!buf || len < kMinimumSize)
        return false;
    if (std::memcmp(buf, kArtNetId, sizeof kArtNetId) != 0 ||
        GetU16LE(buf + kOpCodeOffset) != kOpPollReply)
        return false;
    out.netSwitch = buf[kNetSwitchOffset];
    out.subSwitch = buf[kSubSwitchOffset];
    out.oem = GetU16BE(buf + kOemOffset);
    out.shortName = GetText(buf + kShortNameOffset, kShortNameSize);
    out.longName = GetText(buf + kLongNameOffset, kLongNameSize);
    for (size_t i = 0; i < out.swIn.size(); ++i)
    {
        out.swIn[i] = buf[kSwInOffset + i];
        out.swOut[i] = buf[kSwOutOffset + i];
    }
    out.key = GetU48BE(buf + kMacOffset);
    return true;
}

int krArtPollReply::GetPortAddressBase() const
{
    return ((netSwitch & 0x7F) << 8) | ((subSwitch << 4) & 0xFF);
}
