// The receive threads of the three protocols, running on their sockets, store changing levels
// that arrive over loopback into universes' histories, a batch of datagrams under one holding
// of the look-up guard, stamped by the running universe clock. Meanwhile the store's keeper
// folds, shares out and ages the histories within a small budget, and the user-interface
// thread reads, copies and rebuilds them, changes the budget, and deletes and re-creates
// universes while their frames arrive. Built and run under ThreadSanitizer by scripts/test.sh
// as well: it must report nothing.
//
// The test used to hand the frames to the universes from threads of its own, with the clock
// at 0: every frame was stamped 0, so ageing never dropped or moved anything.

#include "../../Socket/UniverseReceiveThreads.h"

#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHistoryStore.h"
#include "KorvidObjects/krUniverseTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

constexpr int kUniverses = 4;
const int kTypes[] = {krUNIVERSE_ARTNET, krUNIVERSE_SACN, krUNIVERSE_SHOWNET};

class UniverseHistoryRaceTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        g_LogTime = 10;
        g_UniverseServices = &threads;
    }

    void TearDown() override
    {
        EXPECT_TRUE(threads.Stop());
        EXPECT_TRUE(clock.Stop());
        UniverseShow::TearDown();
        krUniverseHistoryStore::Get().SetBudget(krUniverseHistoryStore::kDefaultBudget);
    }

    // Sends a frame to every universe number of every type, the level changing each round,
    // until done.
    void SendUntil(const std::atomic<bool>& done, std::atomic<long>& rounds)
    {
        for (unsigned int n = 0; !done; ++n)
        {
            for (const int type : kTypes)
                for (int number = 1; number <= kUniverses; ++number)
                    device.SendTo(krTest::kLocalHost, krTest::UniversePort(type),
                                  krTest::UniverseFrame(type, number, static_cast<uint8_t>(n)));
            ++rounds;
            std::this_thread::sleep_for(1ms);
        }
    }

    krTest::UniverseReceiveThreads threads;
    krUniverseTimer clock;
    krTest::FakeDevice device{krTest::kFakeDevice};
};

// Reads every step of the history: each exact frame has one level on all channels, and each
// bucket's minimum lies at or below its maximum. The time of the newest step; 0 for none.
uint32_t ReadHistory(krUniverse* universe)
{
    const krUniverseReceiver::View view = universe->ViewReceivedData();
    krUniverseHistoryWalk walk = view.History();
    krUniverseHistoryStep step{};
    uint32_t newest = 0;
    for (bool first = true; walk.Next(step); first = false)
    {
        if (first)
            newest = step.lastTime;
        if (step.exact)
            EXPECT_EQ(step.minimum[0], step.minimum[511]);
        else
            EXPECT_LE(step.minimum[300], step.maximum[300]);
    }
    return newest;
}

TEST_F(UniverseHistoryRaceTest, ReceiveThreadsClockKeeperAndUserInterfaceThread)
{
    krUniverseHistoryStore::Get().SetBudget(size_t{1} << 20);
    for (const int type : kTypes)
        for (int number = 1; number <= kUniverses; ++number)
            AddUniverse(number, type, "race");
    ASSERT_TRUE(device.IsBound());
    ASSERT_TRUE(clock.Start());
    ASSERT_TRUE(threads.Start());

    std::atomic<bool> done{false};
    std::atomic<long> sent{0};
    std::thread sender([&] { SendUntil(done, sent); });

    // The last universe of each type is only read: its history runs past its length, so that
    // the keeper ages frames out of it.
    const auto end = std::chrono::steady_clock::now() + 15s;
    uint32_t newest = 0;
    for (int round = 0; std::chrono::steady_clock::now() < end; ++round)
    {
        const int type = kTypes[round % 3];
        const int number = 1 + round / 3 % kUniverses;
        threads.events.Deliver();
        threads.events.requests.clear();
        krUniverse* universe = krUniverse::FindUniverse(number, type);
        if (!universe)
        {
            AddUniverse(number, type, "race");
            continue;
        }
        newest = std::max(newest, ReadHistory(universe));
        if (round % 7 == 0)
            krUniverseHistorySnapshot snapshot = universe->ViewReceivedData().TakeHistorySnapshot();
        if (number == kUniverses)
            continue;
        if (round % 11 == 0)
        {
            universe->MinimumLogTimeProperty().SetValue(10 + round % 3);
            universe->PropertyChanged("Universe_LoggingMinimum Log Time");
        }
        if (round % 13 == 0)
            pool.Remove(universe, true, false, true);
        if (round % 997 == 0 && round < 3000)
            krUniverseHistoryStore::Get().SetBudget(size_t{1 + round % 2} << 20);
        std::this_thread::sleep_for(1ms);
    }
    done = true;
    sender.join();

    RecordProperty("sent", static_cast<int>(sent.load()));
    EXPECT_GT(sent.load(), 0);
    // The frames were stamped by the running clock beyond the histories' length.
    EXPECT_GT(newest, 10000u);
}
} // namespace
