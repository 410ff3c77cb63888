#include "krUniverseTimer.h"

krUniverseTimer* g_UniverseTimer = nullptr;

namespace
{
std::atomic<uint32_t> s_clockMs{0};

// The paused thread wakes this often even when nobody wakes it, so that a plain
// wxThread::Delete, which cannot reach the wait, still ends it.
constexpr std::chrono::seconds kPausedWakeUp{1};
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
    return s_clockMs.load(std::memory_order_relaxed);
}

void krUniverseTimer::Update(Clock::time_point now)
{
    if (m_paused)
        return;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_start).count();
    const auto elapsed = static_cast<uint32_t>(ms);
    m_elapsed.store(elapsed, std::memory_order_relaxed);
    s_clockMs.store(elapsed, std::memory_order_relaxed);
}

void krUniverseTimer::Step()
{
    ++m_loopPasses;
    if (m_paused)
        SleepWhilePaused();
    else if (SleepOneStep())
        Update(Clock::now());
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
