// A receive thread and the user-interface thread on one universe at once. Built and run under
// ThreadSanitizer by scripts/test.sh as well: it must report nothing.

#include "../UniverseTestSupport.h"

#include "Socket/krBroadcastAddressList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

constexpr unsigned int kA = 0x0A000001; // 10.0.0.1
constexpr unsigned int kB = 0x0A000002; // 10.0.0.2
constexpr int kIndex = 1;

class UniverseRaceTest : public krTest::UniverseShow
{
protected:
    void TearDown() override
    {
        g_UniverseTimer = nullptr;
        g_BroadcastAddress.Clear();
        UniverseShow::TearDown();
    }
};

// What an Art-Net receive thread does for each datagram: it finds the universe under the
// look-up guard and keeps the guard until the frame is in, announcing a source that differs
// from its cached last sender. Frames alternate between two senders.
void FeedUntilDone(const std::atomic<bool>& done, std::atomic<long>& frames)
{
    std::atomic<unsigned int> cachedSender{0};
    std::vector<uint8_t> values(512);
    for (long n = 0; !done; ++n)
    {
        const unsigned int sender = n % 2 ? kB : kA;
        values[0] = static_cast<uint8_t>(n);
        values[1] = static_cast<uint8_t>(sender);
        const std::vector<uint8_t> packet = krTest::ArtDmxPacket(values);
        wxMutexLocker lock(g_UniverseList->GetMutex());
        krUniverse* universe = krUniverse::FindUniverseLocked(kIndex, krUNIVERSE_ARTNET);
        if (!universe)
            continue;
        if (cachedSender.load() != sender)
            universe->UpdateSender(sender, &cachedSender);
        universe->HandleArtNetDmx(packet.data(), packet.size(), sender, 0);
        ++frames;
    }
    wxMutexLocker lock(g_UniverseList->GetMutex());
    if (krUniverse* universe = krUniverse::FindUniverseLocked(kIndex, krUNIVERSE_ARTNET))
        universe->ReleaseSenderSlot(&cachedSender);
}

// What the user-interface thread does meanwhile: timer ticks, logging edits that rebuild the
// ring, sender removals, the monitor's reads, broadcast-list rebuilds, now and then a deleted
// and re-created universe, and a paused and resumed clock.
void WorkTheUniverse(int round, gxPool& pool, krUniverseTimer& clock)
{
    krUniverse* universe = krUniverse::GetUniverse(kIndex, krUNIVERSE_ARTNET);
    ASSERT_NE(universe, nullptr);
    pool.ProcessPendingEvents();
    universe->HandleTimer(250);
    if (round % 3 == 0)
    {
        universe->EnableLoggingProperty().SetValue(!universe->IsLoggingEnabled());
        universe->MinimumLogTimeProperty().SetValue(10 + round % 7);
        universe->PropertyChanged("Universe_LoggingEnable Logging");
    }
    if (round % 5 == 0)
        universe->RemoveSender(kA);
    universe->SetActivityEnabled(round % 2 == 0);
    if (round % 4 == 0)
        universe->ResetActivity();

    // Every stored frame is whole and from one of the two senders (its second value says which).
    {
        const krUniverseReceiver::View view = universe->ViewReceivedData();
        krUniverseHistoryWalk walk = view.History();
        krUniverseHistoryStep entry{};
        for (int n = 0; n < 10 && walk.Next(entry); ++n)
        {
            EXPECT_TRUE(entry.minimum[1] == (kA & 0xFF) || entry.minimum[1] == (kB & 0xFF));
        }
        EXPECT_LE(view.GetReceivedData()[1], kB & 0xFF);
        EXPECT_EQ(view.GetActivity()[2], 0) << "only two slots change";
        if (const krUniverseSender* sender = view.GetHighestPrioritySender(false))
        {
            EXPECT_LE(sender->values[1], kB & 0xFF);
        }
    }
    EXPECT_FALSE(universe->GetSenderString().empty());
    EXPECT_LE(universe->GetHighestPriorityValue(2), static_cast<int>(kB & 0xFF));
    EXPECT_LE(universe->GetReceivedValue(2), static_cast<int>(kB & 0xFF));
    const std::vector<uint8_t> copy(512);
    universe->UniverseValuesChanged(copy.data());

    wxArrayString broadcast;
    if (round % 2)
        broadcast.Add("10.0.0.2");
    g_BroadcastAddress.Set(broadcast);

    if (round % 20 == 0)
        clock.Pause();
    else if (round % 20 == 10)
        clock.Resume();
    if (round % 50 == 49)
        pool.Remove(universe, true, false, true);
}

TEST_F(UniverseRaceTest, TwoSendersAgainstTheUserInterfaceThread)
{
    krUniverseTimer clock;
    ASSERT_TRUE(clock.Start());
    g_UniverseTimer = &clock;

    std::atomic<bool> done{false};
    std::atomic<long> frames{0};
    std::thread receiver(FeedUntilDone, std::cref(done), std::ref(frames));

    const auto end = std::chrono::steady_clock::now() + 3s;
    int rounds = 0;
    for (; std::chrono::steady_clock::now() < end; ++rounds)
        WorkTheUniverse(rounds, pool, clock);
    done = true;
    receiver.join();
    clock.Stop();

    RecordProperty("rounds", rounds);
    RecordProperty("frames", static_cast<int>(frames.load()));
    EXPECT_GT(frames.load(), 0);
}
} // namespace
