/*
 * Opens the Art-Net port through krStandardBaseSocket and sends polls and single datagrams over
 * it.
 */
#include "krArtNetSocket.h"

#include "Socket/krBroadcastAddressList.h"
#include "KorvidObjects/krArtNetPacket.h"

#include <cstdio>

namespace
{
// DMX arrives in bursts of many universes at once; the system's default buffer overflows.
constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;
} // namespace

krArtNetSocket::krArtNetSocket(wxEvtHandler* owner, int eventId)
    : krStandardBaseSocket(owner, eventId)
{
}

bool krArtNetSocket::Init()
{
    // The receive buffer is enlarged only on a socket that has opened.
    if (!krStandardBaseSocket::Init(krArtNet::kPort, 0, true, true))
        return false;
    std::printf("Art-Net receive buffer: %d bytes\n", SetReceiveBufferSize(kReceiveBufferBytes));
    return true;
}

bool krArtNetSocket::SendArtPoll()
{
    const krArtNet::ArtPollPacket poll = krArtNet::PackArtPoll();
    // Get returns a copy, so the list's lock is already released while the datagrams go out.
    return Send(poll.data(), static_cast<int>(poll.size()), g_BroadcastAddress.Get());
}

bool krArtNetSocket::SendArtNet(const void* data, int length, const wxString& host)
{
    return Send(data, length, host);
}
