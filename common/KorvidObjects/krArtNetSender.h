#pragma once

class wxString;

// Where the network items' Art-Net requests go out (the RDM table requests and the RDM messages
// of their Art-Net RDM devices): one datagram to a device's dotted IPv4 address at the Art-Net
// port. The main window's Art-Net socket stands behind g_ArtNetSender once it is open; while it
// is null nothing goes out. User-interface thread.
class krArtNetSender
{
public:
    // True when the datagram was sent.
    virtual bool SendArtNet(const void* data, int length, const wxString& host) = 0;

protected:
    ~krArtNetSender() = default;
};

extern krArtNetSender* g_ArtNetSender;
