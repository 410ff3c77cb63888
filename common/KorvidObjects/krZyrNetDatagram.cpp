/*
 * Reads a received datagram into its header opcode, its poll-reply fields and its device ID.
 * tZyrDatagram::Unpack runs two independent readers over the same bytes: tZyrSmall insists on the
 * magic and version, tZyrPollReply only on the length. A datagram can therefore count as a poll
 * reply while its opcode stays 0.
 */
#include "krZyrNetDatagram.h"

#include "Object/gxWireFields.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace
{
// The text at offset up to its zero byte or the end of what arrived; terminated tells whether
// the zero byte arrived.
std::string ReadText(const uint8_t* buf, size_t len, size_t offset, bool& terminated)
{
    // An offset past the end gives 0 instead of wrapping around.
    const size_t size = offset < len ? len - offset : 0;
    std::string text = size == 0 ? std::string() : GetText(buf + offset, size);
    // Text shorter than the space left was stopped by a zero: 10 characters in 10 bytes are
    // unterminated.
    terminated = text.size() < size;
    return text;
}
} // namespace

bool tZyrSmall::Unpack(const uint8_t* buf, size_t len, tZyrSmall& out)
{
    if (buf == nullptr || len < kSize)
        return false;
    if (!std::equal(std::begin(krZyrNet::kMagic), std::end(krZyrNet::kMagic), buf) ||
        !std::equal(std::begin(krZyrNet::kVersion), std::end(krZyrNet::kVersion),
                    buf + sizeof krZyrNet::kMagic))
        return false;
    out.opcode = GetU16BE(buf + krZyrNet::kStatusOffset);
    return true;
}

void tZyrSmall::Pack(uint8_t* buf) const
{
    krZyrNet::PutHeader(buf, GetOpcode());
}

bool tZyrPollReply::Unpack(const uint8_t* buf, size_t len, tZyrPollReply& out)
{
    if (buf == nullptr || len < tZyrSmall::kSize)
        return false;
    out = tZyrPollReply();
    out.pollReply = GetU16BE(buf + krZyrNet::kStatusOffset) == krZyrNet::kOpPollReply;
    bool nameTerminated = false;
    out.name = wxString(ReadText(buf, len, kNameOffset, nameTerminated).c_str(), wxConvLocal);
    out.model = ReadText(buf, len, kModelOffset, out.modelTerminated);
    // Each field has its own length test: 43 bytes bring the ID word but no port count, 44 bring
    // both.
    if (kIdOffset + 2 <= len)
        out.idWord = GetU16LE(buf + kIdOffset);
    if (kPortCountOffset + 1 <= len)
        out.portCount = buf[kPortCountOffset];
    return true;
}

unsigned int tZyrPollReply::GetDeviceId() const
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned int>(idWord));
    unsigned int id = 0;
    // Stops at the first digit from A to F: 0x0012 gives 12, and 0x12A4 also gives 12.
    for (const char* digit = digits; *digit >= '0' && *digit <= '9'; ++digit)
        id = id * 10 + static_cast<unsigned int>(*digit - '0');
    return id;
}

bool tZyrDatagram::Unpack(const uint8_t* buf, size_t len, unsigned int sender, tZyrDatagram& out)
{
    out = tZyrDatagram();
    out.bytes = buf;
    out.length = static_cast<int>(len);
    out.sender = sender;
    tZyrSmall header;
    // A mismatch here only leaves the opcode at 0; reading goes on.
    if (tZyrSmall::Unpack(buf, len, header))
        out.opcode = header.GetOpcode();
    if (!tZyrPollReply::Unpack(buf, len, out.reply))
        return false;
    out.poll = GetU16BE(buf + krZyrNet::kStatusOffset) == krZyrNet::kOpPoll;
    if (out.reply.pollReply)
        out.deviceId = out.reply.GetDeviceId();
    return true;
}
