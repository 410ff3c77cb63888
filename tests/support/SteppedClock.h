#pragma once

#include <chrono>
#include <functional>

namespace krTest
{
// A monotonic clock that stands still until the test moves it on.
class SteppedClock
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    TimePoint Now() const { return m_now; }
    void Advance(int ms) { m_now += std::chrono::milliseconds(ms); }
    // The clock as the objects under test take one; it reads this clock, which must outlive it.
    std::function<TimePoint()> Function() const
    {
        return [this] { return m_now; };
    }

private:
    // Well away from the clock's epoch, as a running program's clock is.
    TimePoint m_now{std::chrono::hours(1)};
};
} // namespace krTest

namespace krTest
{
// The clock the test nodes time their requests on (krZYRNode::SetRequestClock); the tests'
// ticks move it on by the milliseconds they hand the nodes' timers.
inline SteppedClock& NodeClock()
{
    static SteppedClock clock;
    return clock;
}
} // namespace krTest
