#include "PrivateDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <vector>

namespace krTest
{
namespace
{
constexpr int kStartLimitMs = 20000;
// The descriptor on which the server writes the number of the display it chose.
constexpr int kDisplayNumberFd = 3;

// Starts the program with its output discarded. It is ended with the test program, even when
// that dies without running its destructors, so that no server is left behind.
pid_t Spawn(std::vector<std::string> arguments, int numberPipe)
{
    std::vector<char*> vector;
    for (std::string& argument : arguments)
        vector.push_back(argument.data());
    vector.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t process = fork();
    if (process != 0)
        return process;
    // Only calls that are safe between fork and exec from here on.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)
        _exit(127);
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing < 0)
        _exit(127);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    // A copy made by dup2 stays open across exec; the pipe's own descriptor would not.
    if (numberPipe == kDisplayNumberFd)
        fcntl(numberPipe, F_SETFD, 0);
    else if (numberPipe >= 0)
        dup2(numberPipe, kDisplayNumberFd);
    execvp(vector[0], vector.data());
    _exit(127);
}

void End(pid_t& process)
{
    if (process <= 0)
        return;
    kill(process, SIGTERM);
    int status = 0;
    while (waitpid(process, &status, 0) < 0 && errno == EINTR)
    {
    }
    process = -1;
}

int RemainingMs(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool HasManagerProperty(::Display* display, Window root, Atom check)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return found;
}
} // namespace

PrivateDesktop::~PrivateDesktop()
{
    End(m_windowManager);
    End(m_server);
}

bool PrivateDesktop::Start()
{
    if (!StartServer())
        return false;
    setenv("DISPLAY", m_display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    return StartWindowManager();
}

bool PrivateDesktop::StartServer()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
    {
        m_error = "no pipe for the display number";
        return false;
    }
    m_server = Spawn({"Xvfb", "-displayfd", std::to_string(kDisplayNumberFd), "-screen", "0",
                      "1600x1000x24", "-nolisten", "tcp"},
                     ends[1]);
    close(ends[1]);
    // The server writes the number and a line end once it accepts connections.
    std::string number;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartLimitMs);
    pollfd wait{ends[0], POLLIN, 0};
    char c = 0;
    while (m_server > 0 && poll(&wait, 1, RemainingMs(deadline)) > 0 && read(ends[0], &c, 1) == 1 &&
           c != '\n')
        number += c;
    close(ends[0]);
    if (c != '\n' || number.empty())
    {
        m_error = "Xvfb did not start";
        return false;
    }
    m_display = ":" + number;
    return true;
}

// Waits until the manager names itself on the root window, as a manager does once it has
// taken the screen.
bool PrivateDesktop::StartWindowManager()
{
    std::unique_ptr<::Display, int (*)(::Display*)> display(XOpenDisplay(m_display.c_str()),
                                                            XCloseDisplay);
    if (!display)
    {
        m_error = "the new display " + m_display + " does not open";
        return false;
    }
    const Window root = DefaultRootWindow(display.get());
    XSelectInput(display.get(), root, PropertyChangeMask);
    const Atom check = XInternAtom(display.get(), "_NET_SUPPORTING_WM_CHECK", False);

    m_windowManager = Spawn({"openbox", "--sm-disable"}, -1);

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartLimitMs);
    while (m_windowManager > 0 && !HasManagerProperty(display.get(), root, check))
    {
        if (waitpid(m_windowManager, nullptr, WNOHANG) != 0)
        {
            m_windowManager = -1;
            break;
        }
        pollfd wait{ConnectionNumber(display.get()), POLLIN, 0};
        if (!XPending(display.get()) && poll(&wait, 1, RemainingMs(deadline)) <= 0)
            break;
        while (XPending(display.get()))
        {
            XEvent event;
            XNextEvent(display.get(), &event);
        }
    }
    if (m_windowManager <= 0 || !HasManagerProperty(display.get(), root, check))
    {
        m_error = "openbox did not start on " + m_display;
        return false;
    }
    return true;
}
} // namespace krTest
