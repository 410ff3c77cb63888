/*
 * Rebuilds full 512-slot DMX frames from ShowNet datagrams. ParseDatagram checks the length, then
 * HandleDataPacket checks the signature, splits the absolute start address into table entry and
 * slot offset, and has DecompressRunlength fill the next buffer of m_frames. The resulting dmx
 * only points into that buffer, so the buffers are used in turn, one for each frame a batch can
 * hold.
 */
#include "krShownetReceiveThread.h"

#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "krShownetSocket.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Offsets of the data packet's fields; 16-bit fields low byte first.
constexpr uint8_t kSignature[] = {0x80, 0x8F};
constexpr size_t kStartAddressOffset = 6;
constexpr size_t kSlotCountOffset = 14;
constexpr size_t kFirstDataIndexOffset = 22;
constexpr size_t kSecondDataIndexOffset = 24;
constexpr uint8_t kRunFlag = 0x80;

int Read16(const uint8_t* packet, size_t offset)
{
    // The bytes 0x01, 0x02 read as 0x0201, which is 513.
    return packet[offset] | (packet[offset + 1] << 8);
}
} // namespace

krShownetReceiveThread::krShownetReceiveThread(wxEvtHandler* owner, krShownetSocket* socket)
    : krUniverseReceiveThread(owner, socket, static_cast<int>(kBufferSize) - 1, kUniverseCount,
                              krUNIVERSE_SHOWNET, 1)
{
    for (std::unique_ptr<uint8_t[]>& frame : m_frames)
        frame = std::make_unique<uint8_t[]>(kFrameSize);
}

krShownetReceiveThread::~krShownetReceiveThread()
{
    // The thread must have ended before the table is cleared and before m_frames, which it writes
    // to, is destroyed after this body.
    StopAndJoin();
    ClearLUT();
    std::printf("ShownetReceive Thread Distructed\n");
}

bool krShownetReceiveThread::ParseDatagram(unsigned int from, const uint8_t* buf, size_t len,
                                           krReceivedDmx& dmx)
{
    // The 47 bytes cover each header field read later, the last of which ends at byte 25. A
    // datagram of exactly 47 bytes carries no slot data and yields a frame of zeros.
    return len >= kDataOffset && HandleDataPacket(buf, len, from, dmx);
}

bool krShownetReceiveThread::OnMissingUniverse(size_t index)
{
    return RequestUniverse(static_cast<int>(index) + 1);
}

bool krShownetReceiveThread::HandleDataPacket(const uint8_t* packet, size_t len,
                                              unsigned int sender, krReceivedDmx& dmx)
{
    if (std::memcmp(packet, kSignature, sizeof kSignature) != 0)
        return false;
    const int start = Read16(packet, kStartAddressOffset);
    // Before the first universe.
    if (start == 0)
        return false;
    // Start addresses count from 1: 512 is entry 0, offset 511, and 513 is entry 1, offset 0. The
    // largest 16-bit address, 65535, gives entry 127, the last of the table.
    const int index = (start - 1) / kFrameSize;
    const int offset = (start - 1) % kFrameSize;
    // The packet's own lengths are never trusted beyond what arrived and the frame's end.
    const int declared =
        Read16(packet, kSecondDataIndexOffset) - Read16(packet, kFirstDataIndexOffset);
    const int arrived = static_cast<int>(len - kDataOffset);
    // Slots past the end of the universe are dropped: at offset 500 a count of 100 becomes 12. If
    // the declared length is negative, the decoder's loop does not run.
    const int slots = std::min(Read16(packet, kSlotCountOffset), kFrameSize - offset);
    uint8_t* frame = m_frames[m_nextFrame].get();
    m_nextFrame = (m_nextFrame + 1) % m_frames.size();
    // Slots the packet does not reach are 0, never what another universe's packet left.
    std::fill_n(frame, kFrameSize, 0);
    DecompressRunlength(frame, packet + kDataOffset, std::min(declared, arrived), offset, slots);
    dmx.index = static_cast<size_t>(index);
    dmx.frame.values = frame;
    dmx.frame.slots = kFrameSize;
    dmx.frame.address = sender;
    dmx.frame.timeToLive = krUniverseSender::kTimeToLive;
    dmx.frame.priority = -1;
    return true;
}

int krShownetReceiveThread::DecompressRunlength(uint8_t* frame, const uint8_t* data, int length,
                                                int position, int remaining)
{
    const int first = position;
    while (length > 0 && remaining > 0)
    {
        // The bytes 83 FF 02 10 20 (hex) with enough slots remaining write 255 three times, then
        // 16 and 32, and return 5.
        const int control = *data;
        int code = 0;
        int slots = 0;
        if (control >= kRunFlag)
        {
            code = 2;
            if (length < code)
                break;
            slots = std::min(control - kRunFlag, remaining);
            std::fill_n(frame + position, slots, data[1]);
        }
        else
        {
            // A control byte of 0 still consumes one byte, so the loop always moves on.
            code = control + 1;
            if (length < code)
                break;
            slots = std::min(control, remaining);
            std::copy_n(data + 1, slots, frame + position);
        }
        data += code;
        length -= code;
        position += slots;
        remaining -= slots;
    }
    return position - first;
}
