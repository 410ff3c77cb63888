#pragma once

#include "ReceiveRoutingServices.h"
#include "SocketTestSupport.h"

#include "KorvidObjects/krUniverse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace krTest
{
// A show with a receive thread of the kind on its socket, posting to an event sink, and the
// window's routing of deleted universes to the thread's table. As the window does, the sink
// answers each universe request it delivers, so that a universe still missing is asked for
// again by its next packet.
template <class Socket, class Thread>
class ReceiveThreadShow : public UniverseShow
{
protected:
    using Bytes = std::vector<uint8_t>;

    void SetUp() override
    {
        UniverseShow::SetUp();
        routing.thread = &thread;
        g_UniverseServices = &routing;
        events.onRequest = [this](const krRequestUniverseEvent& request) {
            thread.RequestAnswered(request.GetUniverseIndex());
        };
    }

    void TearDown() override
    {
        EXPECT_TRUE(thread.Stop());
        UniverseShow::TearDown();
    }

    // Hands the packet to the thread as a datagram from the sender, then delivers what it
    // posted. The bytes are a buffer of exactly the datagram's length.
    void Feed(const Bytes& packet, unsigned int from = kFakeDevice)
    {
        thread.OnDatagram(from, packet.data(), packet.size());
        events.Deliver();
    }

    // Sends the packets through send, then the marker packet, and waits until the thread has
    // handled them all: the marker's request (the marker is for a universe the show lacks) and
    // requests more that the packets cause.
    bool SendAndWait(const std::function<bool(const Bytes&)>& send,
                     const std::vector<Bytes>& packets, const Bytes& marker, size_t requests)
    {
        for (const Bytes& packet : packets)
            if (!send(packet))
                return false;
        m_expectedEvents += requests + 1;
        if (!send(marker) || !events.WaitForQueued(m_expectedEvents))
            return false;
        events.Deliver();
        return true;
    }

    // The universe numbers of the requests posted so far, but the marker's; each request must
    // be of the type.
    std::vector<int> RequestsOfType(int type, int marker) const
    {
        std::vector<int> requested;
        for (const krRequestUniverseEvent& request : events.requests)
        {
            EXPECT_EQ(request.GetUniverseType(), type);
            if (request.GetUniverseIndex() != marker)
                requested.push_back(request.GetUniverseIndex());
        }
        return requested;
    }

    // Channels 1 to 512 of the universe's received data.
    static std::vector<int> Received(krUniverse* universe)
    {
        std::vector<int> values;
        for (int channel = 1; channel <= 512; ++channel)
            values.push_back(universe->GetReceivedValue(channel));
        return values;
    }

    static std::vector<unsigned int> SenderAddresses(krUniverse* universe)
    {
        std::vector<unsigned int> addresses;
        for (const krUniverseSenderState& sender : universe->GetSenders())
            addresses.push_back(sender.record->address);
        return addresses;
    }

    EventSink events;
    Socket socket{&events};
    Thread thread{&events, &socket};
    ReceiveRoutingServices routing;

private:
    size_t m_expectedEvents = 0;
};
} // namespace krTest
