/*
 * Tests krMainTick on hand-made numbers, so that no test waits for a real timer. Made-up time
 * points go to Measure, which gives the milliseconds since the one before; elapsed times go to
 * Add, which tells which duties are due. The sums left behind show what carries over to the next
 * tick.
 */
#include "KorvidMainFrame/krMainTick.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Clock = krMainTick::Clock;
using std::chrono::milliseconds;

Clock::time_point At(long long ms)
{
    return Clock::time_point(milliseconds(ms));
}

TEST(MainTick, MeasuresTheTimeBetweenTicksOnTheMonotonicClock)
{
    krMainTick tick;
    // No tick time yet: the first measurement counts nothing.
    EXPECT_EQ(tick.Measure(At(123456)), 0);
    EXPECT_EQ(tick.Measure(At(123506)), 50);
    EXPECT_EQ(tick.Measure(At(126506)), 3000);

    // Restart moves the reference: without it the next result would be 200049 - 126506 = 73543.
    tick.Restart(At(200000));
    EXPECT_EQ(tick.Measure(At(200049)), 49);
}

TEST(MainTick, ElapsedTimeSurvivesTheLow32BitsWrapping)
{
    krMainTick tick;
    // The start is 16 ms before 2^32 and the next tick 32 ms after it: 16 + 32 = 48, which is
    // 0x30.
    tick.Restart(At(0xFFFFFFF0LL));
    EXPECT_EQ(tick.Measure(At(0x100000020LL)), 0x30);
}

TEST(MainTick, TwentyTicksOf50MsRunTheOneSecondDutyOnce)
{
    krMainTick tick;
    std::vector<int> oneSecondTicks;
    for (int i = 1; i <= 40; ++i)
        if (tick.Add(50).oneSecond)
            oneSecondTicks.push_back(i);
    EXPECT_EQ(oneSecondTicks, (std::vector<int>{20, 40}));
    EXPECT_EQ(tick.GetOneSecondSum(), 0);
    EXPECT_EQ(tick.GetFiveSecondSum(), 2000);
}

TEST(MainTick, ALateTickRunsEachDutyOnceAndCountsFully)
{
    struct Case
    {
        std::vector<int> ticks;
        int oneSecondRuns;
        int fiveSecondRuns;
        int oneSecondSum;
        int fiveSecondSum;
    };
    // Reaching the limit exactly is enough: 999 + 1 runs the one-second duty. A run leaves no
    // backlog, so 2000 after 3000 gives one more run, while the five-second sum goes on to 5000.
    const Case cases[] = {
        // Delayed by a modal dialog: one run, and the five-second sum keeps the 3000.
        {{3000}, 1, 0, 0, 3000},
        {{3000, 2000}, 2, 1, 0, 0},
        // However long the gap, each duty runs at most once in that tick.
        {{60000}, 1, 1, 0, 0},
        {{999}, 0, 0, 999, 999},
        {{999, 1}, 1, 0, 0, 1000},
        {std::vector<int>(100, 50), 5, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.ticks));
        krMainTick tick;
        int oneSecondRuns = 0;
        int fiveSecondRuns = 0;
        for (int elapsed : c.ticks)
        {
            const krMainTick::Duties due = tick.Add(elapsed);
            oneSecondRuns += due.oneSecond;
            fiveSecondRuns += due.fiveSeconds;
        }
        EXPECT_EQ(oneSecondRuns, c.oneSecondRuns);
        EXPECT_EQ(fiveSecondRuns, c.fiveSecondRuns);
        EXPECT_EQ(tick.GetOneSecondSum(), c.oneSecondSum);
        EXPECT_EQ(tick.GetFiveSecondSum(), c.fiveSecondSum);
    }
}

TEST(MainTick, YesToAllPeriodCountsDownByTheTimerPeriod)
{
    // Only values above zero lose the 50, and they may pass below zero: 30 gives -20.
    const struct
    {
        int before;
        int after;
    } cases[] = {{30, -20}, {50, 0}, {1000, 950}, {0, 0}, {-1, -1}, {-20, -20}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(krMainTick::CountDownYesToAll(c.before), c.after);
    }
}
} // namespace
