#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace krTest
{
// What a finished command wrote and how it ended.
struct CommandOutput
{
    // The exit status; -1 when it could not be started or did not exit normally.
    int status = -1;
    std::string out;
    std::string err;

    bool Succeeded() const { return status == 0; }
};

// Runs the program arguments[0] (looked up in PATH) with the arguments, without a shell, and
// waits for it. With a network namespace descriptor the program runs in that namespace (the
// calling thread visits it while starting the program); -1 keeps the calling thread's.
CommandOutput RunCommand(const std::vector<std::string>& arguments, int networkNamespace = -1);

// Starts the program like RunCommand without waiting; its standard output and error go to the
// file logPath. Returns its process id, -1 when it could not be started.
pid_t StartCommand(const std::vector<std::string>& arguments, const std::string& logPath,
                   int networkNamespace = -1);

// Ends a process StartCommand started: SIGTERM, and waits for it.
void EndCommand(pid_t process);
} // namespace krTest
