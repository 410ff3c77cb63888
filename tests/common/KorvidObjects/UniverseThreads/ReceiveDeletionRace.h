#pragma once

#include "../../Socket/ReceiveRoutingServices.h"
#include "../UniverseTestSupport.h"

#include "KorvidObjects/krUniverse.h"

#include <gtest/gtest.h>

#include <wx/event.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace krTest
{
// Frames streaming from a receive thread of the kind into a universe while the user-interface
// thread deletes and re-creates it, answers the thread's request for it, pauses and resumes
// the thread. Built and run under
// ThreadSanitizer by scripts/test.sh as well: it must report nothing.
template <class Socket, class Thread>
class ReceiveDeletionRace : public UniverseShow
{
protected:
    static constexpr unsigned int kSender = 0x0A000001; // 10.0.0.1
    static constexpr int kRounds = 500;

    void SetUp() override
    {
        UniverseShow::SetUp();
        routing.thread = &thread;
        g_UniverseServices = &routing;
    }

    // The receive loop's handling of the packets in turn, on a thread of its own, while
    // universe number of the type is deleted and made again; no frame puts more than highest
    // into channel 1.
    void Race(int number, int type, const std::vector<std::vector<uint8_t>>& packets, int highest)
    {
        AddUniverse(number, type, "race");
        std::atomic<bool> done{false};
        std::atomic<long> frames{0};
        std::thread receiver([&] {
            for (size_t n = 0; !done; ++n)
            {
                const std::vector<uint8_t>& packet = packets[n % packets.size()];
                thread.OnDatagram(kSender, packet.data(), packet.size());
                ++frames;
            }
        });
        for (int round = 0; round < kRounds; ++round)
        {
            pool.ProcessPendingEvents();
            if (krUniverse* universe = krUniverse::FindUniverse(number, type))
            {
                EXPECT_LE(universe->GetReceivedValue(1), highest);
                pool.Remove(universe, true, false, true);
            }
            AddUniverse(number, type, "race");
            // As the window answers a request: the frames held meanwhile go to the new one.
            thread.RequestAnswered(number);
            if (round % 10 == 0)
            {
                thread.SetPaused(true);
                thread.ClearLUT();
                thread.SetPaused(false);
            }
        }
        done = true;
        receiver.join();
        owner.DeletePendingEvents();
        EXPECT_GT(frames.load(), 0);
    }

    wxEvtHandler owner;
    Socket socket{&owner};
    Thread thread{&owner, &socket};
    ReceiveRoutingServices routing;
};
} // namespace krTest
