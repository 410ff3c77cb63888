#pragma once

// Where a ZYR node's requests go out: one datagram to a device's IPv4 address at the ZYR-Net
// port. The main window's ZYR-Net socket stands behind it in the program; tests put a recorder
// or a socket to a fake device in its place.
//
// Threads: Send is called on the user-interface thread and on the take-over worker.
class krZyrNetSender
{
public:
    virtual ~krZyrNetSender() = default;

    // ip: the device's IPv4 address, host order. True when the datagram was sent.
    virtual bool Send(const void* data, int length, unsigned int ip) = 0;
};
