#pragma once

#include "krStandardBaseSocket.h"

#include <cstdint>

// The ShowNet endpoint, UDP 2501, shared with other programs on the machine (address and port
// reuse). Only read, by krShownetReceiveThread; nothing is sent on it.
class krShownetSocket : public krStandardBaseSocket
{
public:
    static constexpr int kEventId = 6003;
    static constexpr uint16_t kPort = 2501;

    explicit krShownetSocket(wxEvtHandler* owner, int eventId = kEventId);

    // Opens the socket: reuse, bound to every local address on 2501. User-interface thread.
    bool Init();
};
