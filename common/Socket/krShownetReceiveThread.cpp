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
    return packet[offset] | (packet[offset + 1] << 8);
}
} // namespace

krShownetReceiveThread::krShownetReceiveThread(wxEvtHandler* owner, krShownetSocket* socket)
    : krUniverseReceiveThread(owner, socket, static_cast<int>(kBufferSize) - 1, kUniverseCount,
                              krUNIVERSE_SHOWNET, 1),
      m_frame(std::make_unique<uint8_t[]>(kFrameSize))
{
}

krShownetReceiveThread::~krShownetReceiveThread()
{
    StopAndJoin();
    ClearLUT();
    std::printf("ShownetReceive Thread Distructed\n");
}

void krShownetReceiveThread::OnDatagram(unsigned int from, const uint8_t* buf, size_t len)
{
    if (GetPaused() || len < kDataOffset)
        return;
    HandleDataPacket(buf, len, from);
}

void krShownetReceiveThread::HandleDataPacket(const uint8_t* packet, size_t len,
                                              unsigned int sender)
{
    if (std::memcmp(packet, kSignature, sizeof kSignature) != 0)
        return;
    const int start = Read16(packet, kStartAddressOffset);
    // Before the first universe.
    if (start == 0)
        return;
    const int index = (start - 1) / kFrameSize;
    const int offset = (start - 1) % kFrameSize;
    // The packet's own lengths are never trusted beyond what arrived and the frame's end.
    const int declared =
        Read16(packet, kSecondDataIndexOffset) - Read16(packet, kFirstDataIndexOffset);
    const int arrived = static_cast<int>(len - kDataOffset);
    const int slots = std::min(Read16(packet, kSlotCountOffset), kFrameSize - offset);
    // Slots the packet does not reach are 0, never what another universe's packet left.
    std::fill_n(m_frame.get(), kFrameSize, 0);
    DecompressRunlength(m_frame.get(), packet + kDataOffset, std::min(declared, arrived), offset,
                        slots);
    const bool delivered = Deliver(index, sender, [&](krUniverse* universe) {
        universe->HandleShownetDmx(sender, m_frame.get(), kFrameSize);
    });
    if (!delivered)
        RequestUniverse(index + 1);
}

int krShownetReceiveThread::DecompressRunlength(uint8_t* frame, const uint8_t* data, int length,
                                                int position, int remaining)
{
    const int first = position;
    while (length > 0 && remaining > 0)
    {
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
