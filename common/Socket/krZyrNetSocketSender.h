#pragma once

#include "KorvidObjects/krZyrNetSender.h"

class krBaseSocket;

// Sends ZYR-Net requests through a krBaseSocket to the socket's own destination port (UDP
// 6517 on the wire for the main window's ZYR-Net socket).
//
// Threads: as krBaseSocket::Send, from any thread.
class krZyrNetSocketSender : public krZyrNetSender
{
public:
    // socket: not owned, must outlive the sender.
    explicit krZyrNetSocketSender(krBaseSocket& socket) : m_socket(socket) {}

    bool Send(const void* data, int length, unsigned int ip) override;

private:
    krBaseSocket& m_socket;
};
