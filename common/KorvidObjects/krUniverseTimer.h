#pragma once

#include <wx/thread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

// The universe clock: milliseconds since the clock was made, advanced by its own thread in
// steps of about 5 ms. Universes time-stamp received frames with it and measure frame rates.
//
// The clock counts on the monotonic clock, so changes of the computer's time do not move it.
// While paused it stands still and its thread sleeps until it is resumed or stopped; the
// first update after resuming jumps by the paused time.
//
// Threads. The user-interface thread makes, starts, pauses, resumes, stops and deletes the
// clock. Any thread reads it: GetElapsed and GetClockMs are single atomic reads that never
// tear. The thread is joinable: Stop (also called by the destructor) asks it to end, wakes
// it and waits for it. Inside the application it is entered in the application's thread list
// while it runs.
class krUniverseTimer : public wxThread
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kStep{5};

    // Elapsed 0, not paused, not running.
    krUniverseTimer();
    ~krUniverseTimer() override;
    krUniverseTimer(const krUniverseTimer&) = delete;
    krUniverseTimer& operator=(const krUniverseTimer&) = delete;

    // Starts the thread (through the application's thread list when there is one); false
    // when it cannot run.
    bool Start();
    // Asks the thread to end, wakes it and waits until it has; nothing when it does not run.
    void Stop();
    void Pause();
    void Resume();
    bool IsPaused() const { return m_paused.load(); }

    // Milliseconds since the clock was made; 0 until the first update. Any thread.
    uint32_t GetElapsed() const { return m_elapsed.load(std::memory_order_relaxed); }
    // The milliseconds of the clock that updated last, without touching any clock object, so
    // a receive thread may read it while the clock is being deleted; 0 before any update.
    static uint32_t GetClockMs();

    // One update at time now: elapsed := now - start in milliseconds, cut to 32 bits; nothing
    // while paused. The thread calls it every step; tests call it with the times they choose.
    void Update(Clock::time_point now);
    Clock::time_point GetStart() const { return m_start; }
    // How often the thread's loop has run; it does not run while paused.
    unsigned long GetLoopPasses() const { return m_loopPasses.load(); }
    // Whether the thread is asleep until it is resumed.
    bool IsSleepingWhilePaused() const { return m_sleepingWhilePaused.load(); }

protected:
    ExitCode Entry() override;
    void OnExit() override;

private:
    bool ShouldStop();
    // Waits for one step, or until paused or stopped; false when the step was cut short.
    bool SleepOneStep();
    void SleepWhilePaused();

    const Clock::time_point m_start;
    std::atomic<uint32_t> m_elapsed{0};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_sleepingWhilePaused{false};
    std::atomic<unsigned long> m_loopPasses{0};
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    // User-interface thread.
    bool m_running = false;
};

// The application's universe clock; null while it does not run. User-interface thread.
extern krUniverseTimer* g_UniverseTimer;
