#pragma once

#include <sys/types.h>

#include <string>

namespace krTest
{
// A display of the test program's own (an Xvfb server) with a window manager (openbox) on it,
// for tests of what only shows once a window manager frames the windows: GTK learns the
// size of a window's decorations from the manager and lays the window out again, and controls
// laid out too small then make GTK complain. The display is the program's alone, so the
// manager never frames the windows of other test programs sharing the suite's display.
class PrivateDesktop
{
public:
    PrivateDesktop() = default;
    // Ends the window manager and the server.
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    // Starts the server, points DISPLAY at it, starts the window manager and waits (a bounded
    // time) until the manager has taken the screen. False, with the reason in
    // GetError, when either does not start.
    bool Start();

    const std::string& GetError() const { return m_error; }

private:
    bool StartServer();
    bool StartWindowManager();

    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    std::string m_display;
    std::string m_error;
};
} // namespace krTest
