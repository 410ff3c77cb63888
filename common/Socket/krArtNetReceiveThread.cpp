#include "krArtNetReceiveThread.h"

#include "KorvidObjects/krArtNetPacket.h"
#include "KorvidObjects/krArtPollReply.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "krArtNetSocket.h"
#include "krSocketEvents.h"

#include <algorithm>
#include <cstdio>
#include <vector>

krArtNetReceiveThread::krArtNetReceiveThread(wxEvtHandler* owner, krArtNetSocket* socket)
    : krUniverseReceiveThread(owner, socket, static_cast<int>(kBufferSize),
                              krArtNet::kPortAddressCount, krUNIVERSE_ARTNET, 0)
{
}

krArtNetReceiveThread::~krArtNetReceiveThread()
{
    StopAndJoin();
    ClearLUT();
    std::printf("ArtNetReceive Thread Distructed\n");
}

bool krArtNetReceiveThread::ParseDatagram(unsigned int from, const uint8_t* buf, size_t len,
                                          krReceivedDmx& dmx)
{
    if (!krArtNet::HasHeader(buf, len))
        return false;
    const uint16_t opCode = krArtNet::GetOpCode(buf);
    if (opCode == krArtNet::kOpDmx)
        return ParseOpOutput(buf, len, from, dmx);
    DeliverFrames();
    switch (opCode)
    {
    case krArtNet::kOpPollReply:
        HandleOpPollReply(buf, len, from);
        break;
    case krArtNet::kOpTodData:
        HandleOpTodData(buf, len, from);
        break;
    case krArtNet::kOpRdm:
        HandleOpRdm(buf, len, from);
        break;
    default:
        break;
    }
    return false;
}

bool krArtNetReceiveThread::OnMissingUniverse(size_t index)
{
    return RequestUniverse(static_cast<int>(index));
}

// Every handler checks the length that arrived before it reads a field, so a short datagram
// is never read from whatever the buffer still holds from earlier ones.
bool krArtNetReceiveThread::ParseOpOutput(const uint8_t* packet, size_t len, unsigned int sender,
                                          krReceivedDmx& dmx)
{
    krArtNet::ArtDmx artDmx;
    if (!krArtNet::ArtDmx::Unpack(packet, len, artDmx) ||
        artDmx.portAddress >= krArtNet::kPortAddressCount)
        return false;
    dmx.index = artDmx.portAddress;
    dmx.frame.values = artDmx.data;
    dmx.frame.slots = static_cast<unsigned int>(artDmx.slots);
    dmx.frame.address = sender;
    dmx.frame.timeToLive = krUniverseSender::kTimeToLive;
    dmx.frame.priority = -1;
    dmx.frame.sequence = artDmx.sequence;
    return true;
}

void krArtNetReceiveThread::HandleOpPollReply(const uint8_t* packet, size_t len,
                                              unsigned int sender)
{
    // Discovery reads the reply up to its MAC address; a shorter one would describe a device
    // from zero bytes.
    if (len < krArtPollReply::kMinimumSize)
        return;
    // Only a device's first reply (BindIndex 0, 1 or 2) describes the device; the others
    // describe further ports of the same one.
    if (len >= krArtPollReply::kSize &&
        packet[krArtNet::kPollReplyBindIndexOffset] > krArtNet::kPollReplyMaxBindIndex)
        return;
    Post(krArtPollReplyEvent(packet, len, sender));
}

void krArtNetReceiveThread::HandleOpTodData(const uint8_t* packet, size_t len, unsigned int sender)
{
    if (len < krArtNet::kTodDataHeaderSize)
        return;
    // The handler reads UidCount UIDs; never more than arrived.
    std::vector<uint8_t> copy(packet, packet + len);
    const size_t arrived = (len - krArtNet::kTodDataHeaderSize) / krArtNet::kUidSize;
    uint8_t& uidCount = copy[krArtNet::kTodDataUidCountOffset];
    uidCount = static_cast<uint8_t>(std::min<size_t>(uidCount, arrived));
    Post(krArtNetPacketEvent(krEVT_ARTTOD_DATA, copy.data(), copy.size(), sender));
}

void krArtNetReceiveThread::HandleOpRdm(const uint8_t* packet, size_t len, unsigned int sender)
{
    if (len <= krArtNet::kRdmHeaderSize)
        return;
    Post(krArtNetPacketEvent(krEVT_ARTRDM, packet, len, sender));
}
