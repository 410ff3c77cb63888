#pragma once

#include "KorvidObjects/krArtPollReply.h"

#include <wx/event.h>

#include <array>
#include <cstddef>
#include <cstdint>

// Events of the sockets and receive threads. The receive threads post copies
// (AddPendingEvent) to the main window; every event carries its own copy of the bytes it
// needs, so the receive buffer is reused at once. Built on any thread, handled on the
// user-interface thread.

// A krBaseSocket has input: sent to its owner with the socket's event id as id and the
// socket as event object; the handler reads with krBaseSocket::Receive.
wxDECLARE_EVENT(krEVT_SOCKET_INPUT, wxCommandEvent);

// A receive thread met data for a universe the show does not hold.
class krRequestUniverseEvent : public wxEvent
{
public:
    // type: 0 sACN, 1 Art-Net, 2 ShowNet (krUNIVERSE_SACN ...).
    krRequestUniverseEvent(int universeIndex, int universeType);

    int GetUniverseIndex() const { return m_universeIndex; }
    int GetUniverseType() const { return m_universeType; }
    wxEvent* Clone() const override;

private:
    int m_universeIndex;
    int m_universeType;
};
wxDECLARE_EVENT(krEVT_REQUEST_UNIVERSE, krRequestUniverseEvent);

// An ArtPollReply for device discovery (krNetworkItem::UpdateNetworkItem).
class krArtPollReplyEvent : public wxEvent
{
public:
    // Copies the first length bytes (at most 239) of the packet; the rest of the copy is zero.
    krArtPollReplyEvent(const uint8_t* packet, size_t length, unsigned int sender);

    // 239 bytes: the start of the reply, zero beyond GetLength().
    const S_ArtPollReply& GetData() const { return m_data; }
    // The bytes that arrived, at most 239.
    size_t GetLength() const { return m_length; }
    // The sender's IPv4 address, host order.
    unsigned int GetSender() const { return m_sender; }
    wxEvent* Clone() const override;

private:
    S_ArtPollReply m_data{};
    size_t m_length;
    unsigned int m_sender;
};
wxDECLARE_EVENT(krEVT_ARTPOLL_REPLY, krArtPollReplyEvent);

// An ArtTodData or ArtRdm packet for the network items' RDM handling, as a copy of the
// receive buffer.
class krArtNetPacketEvent : public wxEvent
{
public:
    // The size of the receive buffer, which the handlers may read up to.
    static constexpr size_t kSize = 1536;

    // type: krEVT_ARTTOD_DATA or krEVT_ARTRDM. Copies the first length bytes (at most kSize)
    // of the packet; the rest of the copy is zero.
    krArtNetPacketEvent(wxEventType type, const uint8_t* packet, size_t length,
                        unsigned int sender);

    // kSize bytes: the packet, zero beyond GetLength().
    const uint8_t* GetData() const { return m_data.data(); }
    // The bytes that arrived.
    size_t GetLength() const { return m_length; }
    // The sender's IPv4 address, host order.
    unsigned int GetSender() const { return m_sender; }
    wxEvent* Clone() const override;

private:
    std::array<uint8_t, kSize> m_data{};
    size_t m_length;
    unsigned int m_sender;
};
// ArtTodData: at least the 28 bytes up to the UIDs; its UidCount (byte 27) is never more than
// the whole UIDs that arrived (the receive thread lowers it in the copy).
wxDECLARE_EVENT(krEVT_ARTTOD_DATA, krArtNetPacketEvent);
// ArtRdm: the 24-byte header and at least one byte of the RDM message from byte 24.
wxDECLARE_EVENT(krEVT_ARTRDM, krArtNetPacketEvent);
