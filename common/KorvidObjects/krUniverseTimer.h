#pragma once

#include "Platform/krWorkerThread.h"

#include <atomic>
#include <chrono>
#include <cstdint>

// The universe clock: milliseconds since the clock was made, advanced by its own thread in
// steps of about 5 ms. Universes time-stamp received frames with it and measure frame rates.
//
// The clock counts on the monotonic clock, so changes of the computer's time do not move it.
// While paused it stands still and its thread sleeps until it is resumed or stopped; the
// first update after resuming jumps by the paused time.
//
// While nobody stamps frames (no GetClockMs between two steps) the thread idles: it waits on
// its condition for up to a second instead of stepping every 5 ms, and meanwhile GetClockMs and
// GetElapsed compute the time from the clock's start; the first step after the idle wait finds
// the reads and steps again.
//
// Threads. The user-interface thread makes, starts (at priority 90, once), pauses, resumes,
// stops and deletes the clock; its thread is a krWorkerThread, entered in the application's
// thread list while it runs, and the destructor stops it. Any thread reads it: GetElapsed and
// GetClockMs are atomic reads that never tear (with a read of the monotonic clock while the
// thread idles).
class krUniverseTimer : public krWorkerThread
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kStep{5};
    static constexpr unsigned int kPriority = 90;

    // Elapsed 0, not paused, not running.
    krUniverseTimer();
    ~krUniverseTimer() override;

    void Pause();
    void Resume();
    bool IsPaused() const { return m_paused.load(); }

    // Milliseconds since the clock was made; 0 until the first update. Any thread.
    uint32_t GetElapsed() const;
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
    // Whether the thread idles because nobody read the clock.
    bool IsIdle() const { return m_idle.load(); }

private:
    // One pass: a step's wait and an update, or a sleep while paused. Clock thread.
    void Step() override;
    // Waits for one step, or until paused or stopped; false when the step was cut short.
    bool SleepOneStep();
    void SleepWhilePaused();
    // Waits for up to a second or until paused or stopped, with the readers computing the time
    // meanwhile; then publishes the time of its end.
    void Idle();
    // Stores the time at now for the readers, paused or not.
    void Publish(Clock::time_point now);

    const Clock::time_point m_start;
    std::atomic<uint32_t> m_elapsed{0};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_sleepingWhilePaused{false};
    std::atomic<bool> m_idle{false};
    std::atomic<unsigned long> m_loopPasses{0};
};

// The application's universe clock; null while it does not run. User-interface thread.
extern krUniverseTimer* g_UniverseTimer;
