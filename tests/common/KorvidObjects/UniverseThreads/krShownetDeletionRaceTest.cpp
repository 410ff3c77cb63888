// ShowNet frames streaming into a universe while the user-interface thread deletes and
// re-creates it, pauses and resumes the receive thread. Built and run under ThreadSanitizer by
// scripts/test.sh as well: it must report nothing.

#include "../../Socket/ShownetTestSupport.h"
#include "../UniverseTestSupport.h"

#include "KorvidObjects/krUniverse.h"
#include "Socket/krShownetReceiveThread.h"
#include "Socket/krShownetSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
constexpr unsigned int kSender = 0x0A000001; // 10.0.0.1
constexpr int kRounds = 500;

class ShownetDeletionRace : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        routing.thread = &thread;
        g_UniverseServices = &routing;
    }

    wxEvtHandler owner;
    krShownetSocket socket{&owner};
    krShownetReceiveThread thread{&owner, &socket};
    krTest::ReceiveRoutingServices routing;
};

TEST_F(ShownetDeletionRace, UniverseDeletedWhileItsFramesStreamIn)
{
    AddUniverse(5, krUNIVERSE_SHOWNET, "5");
    std::atomic<bool> done{false};
    std::atomic<long> frames{0};
    // What the receive loop does with each datagram; frames for universe 5, full and cut short.
    std::thread receiver([&] {
        const std::vector<uint8_t> full =
            krTest::ShownetPacket(4 * 512 + 1, 512, krTest::ShownetRuns(512, 0x42));
        const std::vector<uint8_t> shortened = krTest::ShownetPacket(4 * 512 + 100, 512, {3, 1, 2});
        for (long n = 0; !done; ++n)
        {
            const std::vector<uint8_t>& packet = n % 2 ? full : shortened;
            thread.OnDatagram(kSender, packet.data(), packet.size());
            ++frames;
        }
    });

    for (int round = 0; round < kRounds; ++round)
    {
        pool.ProcessPendingEvents();
        if (krUniverse* universe = krUniverse::FindUniverse(5, krUNIVERSE_SHOWNET))
        {
            EXPECT_LE(universe->GetReceivedValue(1), 0x42);
            pool.Remove(universe, true, false, true);
        }
        AddUniverse(5, krUNIVERSE_SHOWNET, "5");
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
} // namespace
