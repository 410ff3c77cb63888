#pragma once

#include "FakeZyrDevice.h"
#include "../Socket/SocketTestSupport.h"

#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krZyrNetSender.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace krTest
{
// Stands in for the main window's ZYR-Net socket: a real UDP socket on the program's side
// (127.0.0.9 unless told) that sends the node's requests to the fake device, whose replies
// come back to it.
class ZyrDeviceLink : public krZyrNetSender
{
public:
    using Bytes = std::vector<uint8_t>;
    static constexpr unsigned int kProgramIp = 0x7F000009; // 127.0.0.9

    explicit ZyrDeviceLink(FakeZyrDevice& device, unsigned int programIp = kProgramIp)
        : m_device(device), m_socket(programIp)
    {
    }

    bool Send(const void* data, int length, unsigned int ip) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        last.assign(bytes, bytes + length);
        return ip == m_device.GetAddress() &&
               m_socket.SendTo(m_device.GetAddress(), m_device.GetPort(), last);
    }

    bool IsBound() const { return m_socket.IsBound(); }

    // Lets the device answer the last request and hands the reply to the node, until the
    // node's operation ends, the device stays silent or the node sends nothing new.
    void Exchange(krZYRNode& node)
    {
        for (int step = 0; step < 100 && node.GetOperation() != krZYR_OP_IDLE; ++step)
        {
            if (!prepare(last) || m_device.Serve() != 1)
                return;
            Bytes reply;
            unsigned int from = 0;
            ASSERT_TRUE(m_socket.Receive(reply, &from));
            node.ReceiveZYRNet(reply.data(), static_cast<int>(reply.size()), from);
        }
    }

    // Sets the device's reply to a request; false leaves the request unanswered.
    std::function<bool(const Bytes& request)> prepare;
    Bytes last;

private:
    FakeZyrDevice& m_device;
    FakeDevice m_socket;
};

// Stands in for the main window's ZYR-Net socket where the device sends more than one
// datagram for a request: the program's side is a socket (127.0.0.9 unless told) that sends
// the node's requests to the device and never answers; Deliver hands the node what has come
// back, the replies and whatever the device sent of its own.
class ZyrDeviceStream : public krZyrNetSender
{
public:
    using Bytes = std::vector<uint8_t>;

    explicit ZyrDeviceStream(FakeZyrDevice& device,
                             unsigned int programIp = ZyrDeviceLink::kProgramIp)
        : m_device(device), m_socket(programIp)
    {
        m_socket.SetMode(FakeZyrDevice::Mode::Silent);
    }

    bool Send(const void* data, int length, unsigned int ip) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        return ip == m_device.GetAddress() &&
               m_socket.SendTo(Bytes(bytes, bytes + length), m_device.GetAddress(),
                               m_device.GetPort());
    }

    bool IsOk() const { return m_socket.IsOk(); }

    // Sends a datagram from the device to the program's side.
    bool DeviceSends(const Bytes& datagram) const
    {
        return m_device.SendTo(datagram, m_socket.GetAddress(), m_socket.GetPort());
    }

    // Hands every datagram that has arrived since the last call to the node; their count.
    int Deliver(krZYRNode& node)
    {
        m_socket.Serve();
        const std::vector<Bytes>& arrived = m_socket.GetRequests();
        int count = 0;
        for (; m_delivered < arrived.size(); ++m_delivered, ++count)
            node.ReceiveZYRNet(arrived[m_delivered].data(),
                               static_cast<int>(arrived[m_delivered].size()),
                               m_device.GetAddress());
        return count;
    }

private:
    FakeZyrDevice& m_device;
    FakeZyrDevice m_socket;
    size_t m_delivered = 0;
};
} // namespace krTest
