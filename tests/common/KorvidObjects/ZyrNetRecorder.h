#pragma once

#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrNetSender.h"

#include <cstdint>
#include <mutex>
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

    // The moment the next datagrams are stamped with.
    int nowMs = 0;

private:
    mutable std::mutex m_mutex;
    std::vector<Datagram> m_sent;
};
} // namespace krTest
