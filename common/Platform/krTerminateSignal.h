#pragma once

#include <functional>

// Watches for SIGTERM (the desktop session ending, a service manager stopping the program)
// for as long as it lives. The handler runs on the user-interface thread, from whichever loop
// runs there when the signal arrives: the main loop, or the loop of an open menu, message box
// or dialog, so that a quit is never held up by what the user left open. Create and destroy
// it on that thread; one at a time.
class krTerminateSignalWatch
{
public:
    explicit krTerminateSignalWatch(std::function<void()> onSignal);
    // The signal's default action (ending the process) applies again.
    ~krTerminateSignalWatch();
    krTerminateSignalWatch(const krTerminateSignalWatch&) = delete;
    krTerminateSignalWatch& operator=(const krTerminateSignalWatch&) = delete;

private:
    static int OnSignal(void* watch);

    std::function<void()> m_onSignal;
    unsigned int m_source = 0;
};
