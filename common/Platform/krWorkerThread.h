#pragma once

#include <wx/thread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// A joinable worker thread that runs one step after another until it is asked to stop. Start
// runs it entered in the application's thread registry (krThreadRegistry.h); Stop asks it to
// end, wakes it and waits for it with a bound; the thread leaves the registry as it ends.
//
// A derived class does its work in Step, which the loop calls until a stop is asked for. A
// step that waits does so through WaitFor, which Stop and Wake cut short; a step that blocks
// elsewhere (a socket's receive) is woken by its InterruptStep.
//
// Threads: Start, Stop and destruction on the thread that owns the worker (the user-interface
// thread in the program); Step and WaitFor on the worker thread; Wake from any thread.
// Every derived class's destructor calls StopAndJoin first: until the thread has ended it
// calls the derived class.
class krWorkerThread : public wxThread
{
public:
    // How long Stop waits for the thread by default.
    static constexpr unsigned int kStopTimeoutMs = 2000;

    ~krWorkerThread() override;
    krWorkerThread(const krWorkerThread&) = delete;
    krWorkerThread& operator=(const krWorkerThread&) = delete;

    // Starts the thread at its priority, entered in the application's thread registry, when
    // CanStart allows it; false, and no thread runs, otherwise. A worker runs once: false once
    // it has been started.
    bool Start();
    // Asks the thread to stop, wakes it and waits at most timeoutMs for it to end. True when it
    // has ended and been joined (or never ran, or was stopped before): only then may the worker
    // and what its steps use be deleted. False when it still runs after the bound; then
    // neither may be.
    bool Stop(unsigned int timeoutMs = kStopTimeoutMs);
    // True between a successful Start and the end of a successful Stop.
    bool IsStarted() const { return m_state == State::Started; }

protected:
    // priority: wxThread's 0 to 100, taken by the thread as it starts
    // (krPlatform::SetCurrentThreadPriority).
    explicit krWorkerThread(unsigned int priority = wxPRIORITY_DEFAULT);

    // Whether the thread may start now (its socket has opened, say). Start's thread.
    virtual bool CanStart() const { return true; }
    // One pass of the loop. Worker thread.
    virtual void Step() = 0;
    // Wakes a step that waits for something other than WaitFor; called by Stop after the stop
    // was asked for. Stop's thread.
    virtual void InterruptStep() {}

    // Waits at most timeout, until a stop is asked for or, checked whenever Wake changes
    // something, wakeWhen() holds. True when the whole time passed. Worker thread.
    template <typename Condition>
    bool WaitFor(std::chrono::milliseconds timeout, Condition wakeWhen)
    {
        std::unique_lock<std::mutex> lock(m_wakeMutex);
        return !m_wake.wait_for(lock, timeout, [&] { return m_stopRequested || wakeWhen(); });
    }
    bool WaitFor(std::chrono::milliseconds timeout)
    {
        return WaitFor(timeout, [] { return false; });
    }
    // Makes a change that a WaitFor condition reads, under the wait's lock, and wakes the
    // thread to check it. Any thread.
    template <typename Change>
    void Wake(Change change)
    {
        {
            std::lock_guard<std::mutex> lock(m_wakeMutex);
            change();
        }
        m_wake.notify_all();
    }

    // Stop with the default bound and, should the thread outlive it, waiting for it without
    // bound: it uses this object. What every derived destructor calls first.
    void StopAndJoin();

private:
    enum class State
    {
        New,
        Started,
        Stopped
    };

    // The loop: Step until a stop is asked for (by Stop, or by wxThread::Delete). Worker thread.
    ExitCode Entry() final;
    // Leaves the application's thread registry. Worker thread.
    void OnExit() final;
    // Waits at most timeoutMs for the loop to end; true when it has.
    bool WaitForEnd(unsigned int timeoutMs);

    const unsigned int m_priority;
    std::atomic<bool> m_stopRequested{false};
    // Set by the worker thread as its loop ends, under m_wakeMutex.
    bool m_ended = false;
    std::mutex m_wakeMutex;
    // Wakes the worker (a stop or a change) and the thread waiting in Stop (the end).
    std::condition_variable m_wake;
    // Start's thread.
    State m_state = State::New;
};
