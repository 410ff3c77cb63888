#pragma once

class wxThread;

// The application's list of running worker threads, as the worker threads reach it. The
// application installs itself as the registry; without one installed (tests, tools) a worker
// thread simply runs.
class krThreadRegistry
{
public:
    // Enters the thread in the list and runs it; false when it cannot run. User-interface
    // thread.
    virtual bool RegisterThread(wxThread* thread) = 0;
    // Takes the thread out of the list. The worker thread, as it ends.
    virtual void UnregisterThread(wxThread* thread) = 0;

    // Makes registry the one the worker threads are entered in. User-interface thread.
    static void Install(krThreadRegistry* registry);
    // Removes registry when it is the one installed. User-interface thread.
    static void Uninstall(krThreadRegistry* registry);
    static krThreadRegistry* GetInstalled();

    // Runs the thread, entered in the installed registry when there is one; false, and out of
    // the list, when it cannot run. User-interface thread.
    static bool RunRegistered(wxThread* thread);
    // Leaves the installed registry, when there is one; the worker's OnExit.
    static void LeaveRegistry(wxThread* thread);

protected:
    krThreadRegistry() = default;
    ~krThreadRegistry() = default;
    krThreadRegistry(const krThreadRegistry&) = delete;
    krThreadRegistry& operator=(const krThreadRegistry&) = delete;
};
