#pragma once

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/string.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// The program itself (the korvid executable), run by a test.
namespace mainFrameTest
{
using Clock = std::chrono::steady_clock;

// Whether the condition came to hold within the limit.
inline bool WaitUntil(const std::function<bool()>& condition, Clock::duration limit)
{
    const Clock::time_point end = Clock::now() + limit;
    while (!condition())
    {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The program started from the calling thread, so in its network namespace, with the test's
// environment and the files to open given on its command line; its standard output and error
// go to files. Killed should the test leave it running.
class RunningProgram
{
public:
    RunningProgram(const wxString& output, const wxString& errors,
                   const std::vector<wxString>& files = {})
        : m_output(output), m_errors(errors)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.utf8_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.utf8_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        char program[] = KORVID_PROGRAM;
        std::vector<std::string> arguments;
        for (const wxString& file : files)
            arguments.push_back(file.utf8_string());
        std::vector<char*> argv = {program};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, program, &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~RunningProgram()
    {
        if (m_pid <= 0 || m_ended)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }

    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Terminate() const { return kill(m_pid, SIGTERM) == 0; }

    // Waits until the main window is up (the line with the library's version follows it).
    ::testing::AssertionResult WaitForWindow(Clock::duration limit) const
    {
        if (m_pid <= 0)
            return ::testing::AssertionFailure() << "the program could not be started";
        if (!WaitUntil(
                [&] { return krTest::ReadBytes(m_output).find("wxWidgets") != std::string::npos; },
                limit))
            return ::testing::AssertionFailure() << "the program did not finish starting\n"
                                                 << krTest::ReadBytes(m_errors);
        return ::testing::AssertionSuccess();
    }

    // True with the wait status once the program has ended, false when it still runs after
    // the limit.
    bool WaitForEnd(Clock::duration limit, int* status)
    {
        m_ended = WaitUntil([&] { return waitpid(m_pid, status, WNOHANG) == m_pid; }, limit);
        return m_ended;
    }

private:
    const wxString m_output;
    const wxString m_errors;
    pid_t m_pid = -1;
    bool m_ended = false;
};
} // namespace mainFrameTest
