/*
 * Defines the events that carry socket input, universe requests and Art-Net packets to the user
 * interface. The two packet events copy their bytes through CopyPacket into an array that starts
 * zeroed, and keep the number copied as their length. Clone duplicates the whole event, because
 * wxWidgets queues a clone when an event is posted with AddPendingEvent.
 */
#include "krSocketEvents.h"

#include <algorithm>

wxDEFINE_EVENT(krEVT_SOCKET_INPUT, wxCommandEvent);
wxDEFINE_EVENT(krEVT_REQUEST_UNIVERSE, krRequestUniverseEvent);
wxDEFINE_EVENT(krEVT_ARTPOLL_REPLY, krArtPollReplyEvent);
wxDEFINE_EVENT(krEVT_ARTTOD_DATA, krArtNetPacketEvent);
wxDEFINE_EVENT(krEVT_ARTRDM, krArtNetPacketEvent);

namespace
{
// Copies what arrived, at most the copy's size; the rest of the copy stays zero.
template <size_t N>
size_t CopyPacket(std::array<uint8_t, N>& copy, const uint8_t* packet, size_t length)
{
    // A null packet counts as empty. Of 2000 bytes for a 1536-byte copy, 1536 are stored and
    // reported.
    const size_t used = packet ? std::min(length, N) : 0;
    std::copy(packet, packet + used, copy.begin());
    return used;
}
} // namespace

krRequestUniverseEvent::krRequestUniverseEvent(int universeIndex, int universeType)
    : wxEvent(0, krEVT_REQUEST_UNIVERSE),
      m_universeIndex(universeIndex),
      m_universeType(universeType)
{
}

wxEvent* krRequestUniverseEvent::Clone() const
{
    return new krRequestUniverseEvent(*this);
}

krArtPollReplyEvent::krArtPollReplyEvent(const uint8_t* packet, size_t length, unsigned int sender)
    : wxEvent(0, krEVT_ARTPOLL_REPLY), m_sender(sender)
{
    m_length = CopyPacket(m_data, packet, length);
}

wxEvent* krArtPollReplyEvent::Clone() const
{
    return new krArtPollReplyEvent(*this);
}

krArtNetPacketEvent::krArtNetPacketEvent(wxEventType type, const uint8_t* packet, size_t length,
                                         unsigned int sender)
    : wxEvent(0, type), m_sender(sender)
{
    m_length = CopyPacket(m_data, packet, length);
}

wxEvent* krArtNetPacketEvent::Clone() const
{
    return new krArtNetPacketEvent(*this);
}
