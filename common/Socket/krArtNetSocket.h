#pragma once

#include "krStandardBaseSocket.h"

#include "KorvidObjects/krArtNetSender.h"

// The Art-Net endpoint, UDP 6454, shared with other Art-Net programs on the machine (address
// and port reuse). Read by krArtNetReceiveThread; the user-interface thread sends the polls and
// the network items' RDM requests.
class krArtNetSocket : public krStandardBaseSocket, public krArtNetSender
{
public:
    static constexpr int kEventId = 6001;

    explicit krArtNetSocket(wxEvtHandler* owner, int eventId = kEventId);

    // Opens the socket: reuse, broadcast, bound to every local address on 6454, destination
    // port 6454, with a large receive buffer. User-interface thread.
    bool Init();
    // Sends the 14-byte ArtPoll to each entry of a copy of g_BroadcastAddress on port 6454;
    // entries that are no dotted address are skipped, a failing send ends the poll. The main
    // timer calls it once a second. User-interface thread.
    bool SendArtPoll();
    // One datagram to the dotted address on port 6454. User-interface thread.
    bool SendArtNet(const void* data, int length, const wxString& host) override;
};
