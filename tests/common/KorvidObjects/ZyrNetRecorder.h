#pragma once

#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrNetSender.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace krTest
{
// Stands in for the ZYR-Net socket: keeps every datagram sent, stamped with the test's clock.
// Send may come from any thread.
class ZyrNetRecorder : public krZyrNetSender
{
public:
    struct Datagram
    {
        std::vector<uint8_t> bytes;
        unsigned int ip;
        int atMs;

        int Opcode() const { return bytes.size() > 7 ? bytes[krZyrNet::kOpcodeOffset] : -1; }
    };

    bool Send(const void* data, int length, unsigned int ip) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sent.push_back({{bytes, bytes + length}, ip, nowMs});
        return true;
    }

    std::vector<Datagram> Sent() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sent;
    }

    // The RDM control and device-list requests sent so far, oldest first: "B0 <port> <command>"
    // and "B1 <port>".
    std::vector<std::string> RdmRequests() const
    {
        std::vector<std::string> requests;
        for (const Datagram& datagram : Sent())
        {
            if (datagram.bytes.size() < 10)
                continue;
            const std::string port = " " + std::to_string(datagram.bytes[8]);
            if (datagram.Opcode() == krZyrNet::kOpRdmControl)
                requests.push_back("B0" + port + " " + std::to_string(datagram.bytes[9]));
            else if (datagram.Opcode() == krZyrNet::kOpRdmDeviceList)
                requests.push_back("B1" + port);
        }
        return requests;
    }

    // The moment the next datagrams are stamped with.
    int nowMs = 0;

private:
    mutable std::mutex m_mutex;
    std::vector<Datagram> m_sent;
};
} // namespace krTest
