#include "KorvidObjects/krUniverseTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// Waits until the condition holds; false when it still does not after a generous while (a
// loaded machine only makes it slower, never wrong).
template <typename Condition>
bool Eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// The clock used to count wall-clock UTC milliseconds, so setting the computer's time moved
// every frame time stamp and frame rate; it counts on the monotonic clock now.
static_assert(krUniverseTimer::Clock::is_steady, "the universe clock must be monotonic");

TEST(UniverseTimerTest, CountsMillisecondsFromItsStartAndStandsStillWhilePaused)
{
    krUniverseTimer clock;
    EXPECT_EQ(clock.GetElapsed(), 0u);
    clock.Update(clock.GetStart() + 1000ms);
    EXPECT_EQ(clock.GetElapsed(), 1000u);
    EXPECT_EQ(krUniverseTimer::GetClockMs(), 1000u);

    clock.Pause();
    clock.Update(clock.GetStart() + 2000ms);
    EXPECT_EQ(clock.GetElapsed(), 1000u);
    clock.Resume();
    clock.Update(clock.GetStart() + 3000ms);
    EXPECT_EQ(clock.GetElapsed(), 3000u) << "the paused time is not subtracted";

    clock.Update(clock.GetStart() + std::chrono::milliseconds(0x100000005LL));
    EXPECT_EQ(clock.GetElapsed(), 5u) << "cut to 32 bits";
}

// While the application was paused (every show load) the clock's thread looped without
// sleeping and took a whole core; now it sleeps until it is resumed or stopped.
TEST(UniverseTimerTest, ThreadAdvancesTheClockAndSleepsWhilePaused)
{
    krUniverseTimer clock;
    ASSERT_TRUE(clock.Start());
    ASSERT_TRUE(Eventually([&] { return clock.GetElapsed() > 0; }));

    clock.Pause();
    ASSERT_TRUE(Eventually([&] { return clock.IsSleepingWhilePaused(); }));
    const uint32_t frozen = clock.GetElapsed();
    const unsigned long passes = clock.GetLoopPasses();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(clock.GetElapsed(), frozen);
    // A spinning loop makes thousands of passes here; a sleeping one wakes at most once.
    EXPECT_LE(clock.GetLoopPasses(), passes + 1);

    clock.Resume();
    EXPECT_TRUE(Eventually([&] { return clock.GetElapsed() > frozen; }));
    clock.Stop();
    EXPECT_FALSE(clock.IsAlive());
}

// The clock's thread stepped every 5 ms even when no frame arrived to be stamped. It now waits
// on its condition while nobody reads the clock, and the readers compute the time meanwhile.
TEST(UniverseTimerTest, ClockNobodyReadsIdlesWhileItsReadersStillGetTheTime)
{
    krUniverseTimer clock;
    ASSERT_TRUE(clock.Start());
    ASSERT_TRUE(Eventually([&] { return clock.IsIdle(); }));
    const unsigned long passes = clock.GetLoopPasses();
    const uint32_t elapsed = clock.GetElapsed();
    std::this_thread::sleep_for(300ms);
    EXPECT_GE(clock.GetElapsed(), elapsed + 300) << "computed while the thread idles";
    // A stepping thread makes sixty passes here; an idle one wakes at most twice a second.
    EXPECT_LE(clock.GetLoopPasses(), passes + 2);

    const uint32_t stamped = krUniverseTimer::GetClockMs();
    EXPECT_GE(stamped, elapsed + 300);
    EXPECT_TRUE(Eventually([&] {
        EXPECT_GE(krUniverseTimer::GetClockMs(), stamped) << "never back in time";
        return !clock.IsIdle();
    })) << "frames being stamped bring the steps back";

    clock.Pause();
    ASSERT_TRUE(Eventually([&] { return clock.IsSleepingWhilePaused(); }));
    const uint32_t frozen = krUniverseTimer::GetClockMs();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(krUniverseTimer::GetClockMs(), frozen);
    EXPECT_EQ(clock.GetElapsed(), frozen);
    clock.Stop();
}

TEST(UniverseTimerTest, StopEndsAPausedThreadAndDestructionStopsARunningOne)
{
    {
        krUniverseTimer clock;
        ASSERT_TRUE(clock.Start());
        clock.Pause();
        ASSERT_TRUE(Eventually([&] { return clock.IsSleepingWhilePaused(); }));
        clock.Stop();
        EXPECT_FALSE(clock.IsAlive());
        clock.Stop();
    }
    krUniverseTimer running;
    ASSERT_TRUE(running.Start());
}
} // namespace
