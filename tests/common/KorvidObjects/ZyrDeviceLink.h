#pragma once

#include "FakeZyrDevice.h"
#include "../Socket/SocketTestSupport.h"

#include "KorvidObjects/krZYRNode.h"
#include "Socket/krZyrNetSender.h"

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
} // namespace krTest
