#pragma once

#include <chrono>
#include <cstdint>

// The time keeping of the main window's timer: the elapsed time of each tick, measured on the
// monotonic clock so that changes of the computer's time do not disturb it, and the sums that
// decide when the once-a-second and five-second duties run. A late tick (a modal dialog, a
// long operation) counts fully, and each duty runs at most once per tick however long the gap.
// Time is an input: tests give the times and elapsed values they choose.
class krMainTick
{
public:
    using Clock = std::chrono::steady_clock;
    // The main timer's period.
    static constexpr int kIntervalMs = 50;
    static constexpr int kOneSecondMs = 1000;
    static constexpr int kFiveSecondsMs = 5000;

    struct Duties
    {
        bool oneSecond = false;
        bool fiveSeconds = false;
    };

    // The last tick time := now; the sums stay.
    void Restart(Clock::time_point now);
    // Milliseconds from the last tick time to now, worked out on the low 32 bits of both; the
    // last tick time := now. 0 when there was no tick time yet (never restarted).
    int Measure(Clock::time_point now);
    // Adds the elapsed time to both sums and tells which duties are due; a due duty's sum
    // starts again at 0.
    Duties Add(int elapsedMs);

    int GetOneSecondSum() const { return m_oneSecondSum; }
    int GetFiveSecondSum() const { return m_fiveSecondSum; }

    // The rest of a yes-to-all period of the node programming popup after one tick: above 0
    // it loses one timer period (so it may end below 0); 0 or below (-1: none) it stays.
    static int CountDownYesToAll(int msLeft);

private:
    static uint32_t LowMilliseconds(Clock::time_point time);

    bool m_started = false;
    uint32_t m_lastTickMs = 0;
    int m_oneSecondSum = 0;
    int m_fiveSecondSum = 0;
};
