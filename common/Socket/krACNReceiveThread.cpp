/*
 * Checks sACN datagrams layer by layer and turns those that carry DMX into frames. ParseDatagram
 * tests the root layer and passes the rest, from the framing layer on, to the handler for the root
 * vector. Lengths are checked before the bytes they cover are read, so a short or malformed packet
 * is dropped without reading past its end. The frame points into the receive buffer and copies no
 * slot values, so it is usable only while that buffer keeps its content.
 */
#include "krACNReceiveThread.h"

#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxWireFields.h"
#include "krAcnSocket.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Root layer, from the packet's start; fields high byte first.
constexpr uint16_t kPreambleSize = 0x0010;
constexpr uint8_t kPacketIdentifier[] = {'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0};
constexpr size_t kPostambleOffset = 2;
constexpr size_t kIdentifierOffset = 4;
// The root layer's length counts from its flags and length field on.
constexpr size_t kRootFlagsAndLengthOffset = 16;
constexpr size_t kRootVectorOffset = 18;
constexpr unsigned int kRootFlags = 7;
constexpr uint32_t kRootVectorData = 4;
constexpr uint32_t kRootVectorDraftData = 3;

// Framing and DMP layers, from the framing layer's start.
constexpr size_t kFramingVectorOffset = 2;
constexpr size_t kPriorityOffset = 70;
constexpr size_t kSequenceOffset = 73;
constexpr size_t kUniverseOffset = 75;
constexpr size_t kDmpVectorOffset = 79;
constexpr size_t kAddressTypeOffset = 80;
constexpr size_t kFirstAddressOffset = 81;
constexpr size_t kIncrementOffset = 83;
constexpr size_t kCountOffset = 85;
// The START code, the first of the count values.
constexpr size_t kStartCodeOffset = 87;
constexpr size_t kSlotsOffset = 88;
constexpr uint32_t kFramingVectorData = 2;
constexpr uint8_t kDmpVectorSetProperty = 2;
constexpr uint8_t kAddressTypeDmx = 0xA1;

bool IsAcnRoot(const uint8_t* packet, size_t len)
{
    if (GetU16BE(packet) != kPreambleSize || GetU16BE(packet + kPostambleOffset) != 0 ||
        std::memcmp(packet + kIdentifierOffset, kPacketIdentifier, sizeof kPacketIdentifier) != 0)
        return false;
    // The top four bits are flags, the low twelve the length. A packet with 512 slots carries
    // 0x726E: the flags are 7 and the length is 622, and 16 + 622 = 638 bytes must have arrived.
    const unsigned int flagsAndLength = GetU16BE(packet + kRootFlagsAndLengthOffset);
    return flagsAndLength >> 12 == kRootFlags &&
           kRootFlagsAndLengthOffset + (flagsAndLength & 0x0FFF) <= len;
}

bool IsDmxData(const uint8_t* framing)
{
    // Reads as far as the START code at offset 87, so the caller must have made sure of at least
    // 88 bytes.
    return GetU32BE(framing + kFramingVectorOffset) == kFramingVectorData &&
           framing[kDmpVectorOffset] == kDmpVectorSetProperty &&
           framing[kAddressTypeOffset] == kAddressTypeDmx &&
           GetU16BE(framing + kFirstAddressOffset) == 0 &&
           GetU16BE(framing + kIncrementOffset) == 1 && GetU16BE(framing + kCountOffset) >= 2 &&
           framing[kStartCodeOffset] == 0;
}
} // namespace

krACNReceiveThread::krACNReceiveThread(wxEvtHandler* owner, krAcnSocket* socket)
    : krUniverseReceiveThread(owner, socket->GetSocket(), static_cast<int>(kBufferSize),
                              kUniverseCount, krUNIVERSE_SACN, 0)
{
}

krACNReceiveThread::~krACNReceiveThread()
{
    // The thread calls this class's overrides and uses the look-up table, so it must have ended
    // before the table is cleared and this part of the object goes away.
    StopAndJoin();
    ClearLUT();
    std::printf("ACNReceive Thread Distructed\n");
}

bool krACNReceiveThread::ParseDatagram(unsigned int from, const uint8_t* buf, size_t len,
                                       krReceivedDmx& dmx)
{
    // The length test comes first because IsAcnRoot reads fixed offsets without checking them
    // itself.
    if (len < kFramingOffset || !IsAcnRoot(buf, len))
        return false;
    const uint32_t vector = GetU32BE(buf + kRootVectorOffset);
    if (vector == kRootVectorData)
        return Handle_sACN_r3(buf + kFramingOffset, len - kFramingOffset, from, dmx);
    if (vector == kRootVectorDraftData)
        return Handle_sACN_r2(buf + kFramingOffset, len - kFramingOffset, from, dmx);
    return false;
}

bool krACNReceiveThread::OnMissingUniverse(size_t index)
{
    return index != 0 && RequestUniverse(static_cast<int>(index));
}

bool krACNReceiveThread::Handle_sACN_r3(const uint8_t* framing, size_t length, unsigned int sender,
                                        krReceivedDmx& dmx)
{
    if (length < kSlotsOffset || !IsDmxData(framing))
        return false;
    // The count includes the START code. A packet shorter than its count is dropped; more
    // values than a frame holds are cut to a frame.
    const size_t count = GetU16BE(framing + kCountOffset);
    // With 512 slots the count is 513, and 87 + 513 = 600 bytes are needed from the framing layer
    // on.
    if (kStartCodeOffset + count > length)
        return false;
    const unsigned int universe = GetU16BE(framing + kUniverseOffset);
    // The universe number becomes the index into the look-up table, so it must stay below the
    // table's size.
    if (universe >= static_cast<unsigned int>(kUniverseCount))
        return false;
    dmx.index = universe;
    dmx.frame.values = framing + kSlotsOffset;
    // One less than the count, for the START code. IsDmxData requires a count of at least 2, so
    // the subtraction leaves at least one slot.
    dmx.frame.slots = static_cast<unsigned int>(std::min(count - 1, kFrameSize));
    dmx.frame.address = sender;
    dmx.frame.timeToLive = krUniverseSender::kAcnTimeToLive;
    dmx.frame.priority = framing[kPriorityOffset];
    dmx.frame.sequence = framing[kSequenceOffset];
    return true;
}
