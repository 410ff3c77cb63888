/*
 * Turns the times of successive timer ticks into elapsed milliseconds, and sums of those into the
 * duties that have come due.
 */
#include "krMainTick.h"

void krMainTick::Restart(Clock::time_point now)
{
    m_lastTickMs = LowMilliseconds(now);
    m_started = true;
}

int krMainTick::Measure(Clock::time_point now)
{
    if (!m_started)
    {
        Restart(now);
        return 0;
    }
    const uint32_t nowMs = LowMilliseconds(now);
    // The unsigned subtraction stays right when the low 32 bits wrap round: from 4294967290 to 4
    // it gives 10.
    const auto elapsed = static_cast<int>(nowMs - m_lastTickMs);
    m_lastTickMs = nowMs;
    return elapsed;
}

krMainTick::Duties krMainTick::Add(int elapsedMs)
{
    m_oneSecondSum += elapsedMs;
    m_fiveSecondSum += elapsedMs;
    Duties due;
    if (m_oneSecondSum >= kOneSecondMs)
    {
        due.oneSecond = true;
        // What exceeds the second is dropped, not carried over: 990 plus 50 makes 1040, and the
        // next second counts from 0.
        m_oneSecondSum = 0;
    }
    if (m_fiveSecondSum >= kFiveSecondsMs)
    {
        due.fiveSeconds = true;
        m_fiveSecondSum = 0;
    }
    return due;
}

int krMainTick::CountDownYesToAll(int msLeft)
{
    return msLeft > 0 ? msLeft - kIntervalMs : msLeft;
}

uint32_t krMainTick::LowMilliseconds(Clock::time_point time)
{
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return static_cast<uint32_t>(ms);
}
