#pragma once

#include "ReceiveRoutingServices.h"
#include "SocketTestSupport.h"

#include "KorvidObjects/krUniverse.h"

#include <gtest/gtest.h>

#include <vector>

namespace krTest
{
// A show with a receive thread of the kind on its socket, posting to an event sink, and the
// window's routing of deleted universes to the thread's table.
template <class Socket, class Thread>
class ReceiveThreadShow : public UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        routing.thread = &thread;
        g_UniverseServices = &routing;
    }

    void TearDown() override
    {
        EXPECT_TRUE(thread.Stop());
        UniverseShow::TearDown();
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
};
} // namespace krTest
