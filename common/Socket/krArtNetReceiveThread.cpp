#include "krArtNetReceiveThread.h"

#include "KorvidObjects/krArtNetPacket.h"
#include "KorvidObjects/krArtPollReply.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "krArtNetSocket.h"
#include "krSocketEvents.h"

#include <algorithm>
#include <cstdio>

krArtNetReceiveThread::krArtNetReceiveThread(wxEvtHandler* owner, krArtNetSocket* socket)
    : krWorkerThread(kPriority),
      m_owner(owner),
      m_socket(socket),
      m_table(std::make_unique<LookupEntry[]>(krArtNet::kPortAddressCount)),
      m_buffer(std::make_unique<uint8_t[]>(kBufferSize))
{
}

krArtNetReceiveThread::~krArtNetReceiveThread()
{
    StopAndJoin();
    ClearLUT();
    std::printf("ArtNetReceive Thread Distructed\n");
}

bool krArtNetReceiveThread::CanStart() const
{
    // A thread on a socket that failed to open would spin on the failed descriptor.
    return m_socket && m_socket->IsOk();
}

void krArtNetReceiveThread::Step()
{
    ReadAndDispatch();
}

void krArtNetReceiveThread::InterruptStep()
{
    // The loop would otherwise see the stop only after the next datagram, which may never come.
    m_socket->StopReceiving();
}

bool krArtNetReceiveThread::ReadAndDispatch()
{
    unsigned int from = 0;
    const int length = m_socket->Receive(m_buffer.get(), static_cast<int>(kBufferSize), from);
    if (length <= 0)
        return false;
    OnDatagram(from, m_buffer.get(), static_cast<size_t>(length));
    return true;
}

void krArtNetReceiveThread::OnDatagram(unsigned int from, const uint8_t* buf, size_t len)
{
    if (m_paused || !krArtNet::HasHeader(buf, len))
        return;
    switch (krArtNet::GetOpCode(buf))
    {
    case krArtNet::kOpDmx:
        HandleOpOutput(buf, len, from);
        break;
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
}

// Every handler checks the length that arrived before it reads a field, so a short datagram
// is never read from whatever the buffer still holds from earlier ones.
void krArtNetReceiveThread::HandleOpOutput(const uint8_t* packet, size_t len, unsigned int sender)
{
    krArtNet::ArtDmx dmx;
    if (!krArtNet::ArtDmx::Unpack(packet, len, dmx))
        return;
    const int portAddress = dmx.portAddress;
    if (portAddress >= krArtNet::kPortAddressCount)
        return;
    if (!DeliverDmx(portAddress, packet, len, sender))
        RequestUniverse(portAddress);
}

bool krArtNetReceiveThread::DeliverDmx(int portAddress, const uint8_t* packet, size_t len,
                                       unsigned int sender)
{
    krSingleTypeList* universes = g_UniverseList;
    if (!universes)
        return false;
    // Held until the universe has the packet: it cannot be deleted meanwhile.
    wxMutexLocker lock(universes->GetMutex());
    // Seen under the guard, so that a pause's ClearLUT is never undone by a packet that was
    // already on its way.
    if (!lock.IsOk() || m_paused)
        return true;
    LookupEntry& entry = m_table[portAddress];
    if (!entry.universe)
    {
        entry.universe = krUniverse::FindUniverseLocked(portAddress, krUNIVERSE_ARTNET);
        if (!entry.universe)
            return false;
        m_filled.push_back(static_cast<uint16_t>(portAddress));
    }
    if (sender != entry.lastSender.load())
        entry.universe->UpdateSender(sender, &entry.lastSender);
    entry.universe->HandleArtNetDmx(packet, len, sender, packet[krArtNet::kDmxSequenceOffset]);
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

void krArtNetReceiveThread::RequestUniverse(int portAddress)
{
    Post(krRequestUniverseEvent(portAddress, krUNIVERSE_ARTNET));
}

void krArtNetReceiveThread::Post(const wxEvent& event)
{
    if (m_owner)
        m_owner->AddPendingEvent(event);
}

void krArtNetReceiveThread::ClearLUT()
{
    krSingleTypeList* universes = g_UniverseList;
    if (!universes)
    {
        ClearLUTLocked();
        return;
    }
    wxMutexLocker lock(universes->GetMutex());
    ClearLUTLocked();
}

void krArtNetReceiveThread::ClearLUTLocked()
{
    for (uint16_t index : m_filled)
        ForgetEntry(m_table[index]);
    m_filled.clear();
}

void krArtNetReceiveThread::RemoveLUTEntry(krUniverse* universe)
{
    const auto forget = [&](uint16_t index) {
        LookupEntry& entry = m_table[index];
        if (entry.universe != universe)
            return false;
        ForgetEntry(entry);
        return true;
    };
    m_filled.erase(std::remove_if(m_filled.begin(), m_filled.end(), forget), m_filled.end());
}

void krArtNetReceiveThread::ForgetEntry(LookupEntry& entry)
{
    // The universe may outlive the table (its type changed away from Art-Net, then the thread
    // was deleted): its sender records must not clear the slot afterwards.
    if (entry.universe)
        entry.universe->ReleaseSenderSlot(&entry.lastSender);
    entry.universe = nullptr;
    // A stale sender would keep the universe that takes the entry next from hearing of it.
    entry.lastSender = 0;
}
