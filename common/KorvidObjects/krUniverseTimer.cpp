#include "krUniverseTimer.h"

#include "KorvidMainFrame/krRozivod4App.h"

krUniverseTimer* g_UniverseTimer = nullptr;

namespace
{
std::atomic<uint32_t> s_clockMs{0};

// The paused thread wakes this often even when nobody wakes it, so that a plain
// wxThread::Delete, which cannot reach the wait, still ends it.
constexpr std::chrono::seconds kPausedWakeUp{1};
} // namespace

krUniverseTimer::krUniverseTimer() : wxThread(wxTHREAD_JOINABLE), m_start(Clock::now())
{
}

krUniverseTimer::~krUniverseTimer()
{
    Stop();
}

bool krUniverseTimer::Start()
{
    if (m_running)
        return true;
    m_running = krRozivod4App::RunRegistered(this);
    return m_running;
}

void krUniverseTimer::Stop()
{
    if (!m_running)
        return;
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_stopRequested = true;
    }
    m_wake.notify_all();
    Wait();
    m_running = false;
}

void krUniverseTimer::Pause()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_paused = true;
    }
    // Cuts the current step short, so that no update follows the pause.
    m_wake.notify_all();
}

void krUniverseTimer::Resume()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_paused = false;
    }
    m_wake.notify_all();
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

wxThread::ExitCode krUniverseTimer::Entry()
{
    while (!ShouldStop())
    {
        ++m_loopPasses;
        if (m_paused)
            SleepWhilePaused();
        else if (SleepOneStep())
            Update(Clock::now());
    }
    return nullptr;
}

void krUniverseTimer::OnExit()
{
    krRozivod4App::LeaveRegistry(this);
}

bool krUniverseTimer::ShouldStop()
{
    return m_stopRequested || TestDestroy();
}

bool krUniverseTimer::SleepOneStep()
{
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    return !m_wake.wait_for(lock, kStep, [this] { return m_stopRequested || m_paused; });
}

void krUniverseTimer::SleepWhilePaused()
{
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    m_sleepingWhilePaused = true;
    m_wake.wait_for(lock, kPausedWakeUp, [this] { return m_stopRequested || !m_paused; });
    m_sleepingWhilePaused = false;
}
