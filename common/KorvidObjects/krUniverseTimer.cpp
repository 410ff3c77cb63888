#include "krUniverseTimer.h"

krUniverseTimer* g_UniverseTimer = nullptr;

namespace
{
using Clock = krUniverseTimer::Clock;

std::atomic<uint32_t> s_clockMs{0};
// Set by the readers of GetClockMs; the clock's thread takes it at each step.
std::atomic<bool> s_read{false};
// While the running clock idles, GetClockMs computes the time from that clock's start.
std::atomic<bool> s_idle{false};
std::atomic<Clock::rep> s_idleStart{0};

// The paused thread wakes this often even when nobody wakes it, so that a plain
// wxThread::Delete, which cannot reach the wait, still ends it.
constexpr std::chrono::seconds kPausedWakeUp{1};
// The longest wait of a clock nobody reads.
constexpr std::chrono::seconds kIdleWakeUp{1};

// Milliseconds from start to now, cut to 32 bits.
uint32_t MsSince(Clock::time_point start, Clock::time_point now)
{
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
}
} // namespace

krUniverseTimer::krUniverseTimer() : krWorkerThread(kPriority), m_start(Clock::now())
{
}

krUniverseTimer::~krUniverseTimer()
{
    StopAndJoin();
}

void krUniverseTimer::Pause()
{
    // Cuts the current step short, so that no update follows the pause.
    Wake([this] { m_paused = true; });
}

void krUniverseTimer::Resume()
{
    Wake([this] { m_paused = false; });
}

uint32_t krUniverseTimer::GetClockMs()
{
    // Written only when it changes: the receive threads read the clock for every frame.
    if (!s_read.load(std::memory_order_relaxed))
        s_read.store(true, std::memory_order_relaxed);
    if (s_idle.load(std::memory_order_acquire))
        return MsSince(Clock::time_point(Clock::duration(s_idleStart.load())), Clock::now());
    return s_clockMs.load(std::memory_order_relaxed);
}

uint32_t krUniverseTimer::GetElapsed() const
{
    if (m_idle.load(std::memory_order_acquire))
        return MsSince(m_start, Clock::now());
    return m_elapsed.load(std::memory_order_relaxed);
}

void krUniverseTimer::Update(Clock::time_point now)
{
    if (!m_paused)
        Publish(now);
}

void krUniverseTimer::Publish(Clock::time_point now)
{
    const uint32_t elapsed = MsSince(m_start, now);
    m_elapsed.store(elapsed, std::memory_order_relaxed);
    s_clockMs.store(elapsed, std::memory_order_relaxed);
}

void krUniverseTimer::Step()
{
    ++m_loopPasses;
    if (m_paused)
    {
        SleepWhilePaused();
        return;
    }
    if (!SleepOneStep())
        return;
    Update(Clock::now());
    if (!s_read.exchange(false))
        Idle();
}

void krUniverseTimer::Idle()
{
    s_idleStart.store(m_start.time_since_epoch().count());
    s_idle.store(true, std::memory_order_release);
    m_idle.store(true, std::memory_order_release);
    WaitFor(kIdleWakeUp, [this] { return m_paused.load(); });
    // Published before the readers stop computing, so that no read goes back in time.
    Publish(Clock::now());
    m_idle.store(false, std::memory_order_release);
    s_idle.store(false, std::memory_order_release);
}

bool krUniverseTimer::SleepOneStep()
{
    return WaitFor(kStep, [this] { return m_paused.load(); });
}

void krUniverseTimer::SleepWhilePaused()
{
    m_sleepingWhilePaused = true;
    WaitFor(kPausedWakeUp, [this] { return !m_paused; });
    m_sleepingWhilePaused = false;
}
