/*
 * Runs programs without a shell, either to completion with their output captured or in the
 * background with a log file. Both ways prepare the child's standard streams as spawn actions and
 * share Spawn, which enters the requested network namespace just for the start. RunCommand then
 * drains the pipes before it collects the exit status, while a process from StartCommand stays
 * uncollected until EndCommand.
 */
#include "CommandRun.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

extern char** environ;

namespace krTest
{
namespace
{
// Moves the calling thread into a network namespace for the life of the object; the programs
// it starts meanwhile are born there.
class NamespaceVisit
{
public:
    explicit NamespaceVisit(int target)
    {
        // A negative target means no move: m_ok stays true and the destructor has nothing to
        // restore.
        if (target < 0)
            return;
        // Opened before the move, as this descriptor is the way back.
        m_former = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        m_ok = m_former >= 0 && setns(target, CLONE_NEWNET) == 0;
    }
    ~NamespaceVisit()
    {
        if (m_ok && m_former >= 0)
            setns(m_former, CLONE_NEWNET);
        if (m_former >= 0)
            close(m_former);
    }
    NamespaceVisit(const NamespaceVisit&) = delete;
    NamespaceVisit& operator=(const NamespaceVisit&) = delete;

    bool IsOk() const { return m_ok; }

private:
    int m_former = -1;
    bool m_ok = true;
};

// The pointers lead into the given strings, which must outlive the result and stay unchanged. The
// closing null marks the end for the spawn call.
std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments)
{
    std::vector<char*> vector;
    for (const std::string& argument : arguments)
        vector.push_back(const_cast<char*>(argument.c_str()));
    vector.push_back(nullptr);
    return vector;
}

pid_t Spawn(const std::vector<std::string>& arguments, const posix_spawn_file_actions_t& actions,
            int networkNamespace)
{
    if (arguments.empty())
        return -1;
    // Lives until Spawn returns, so the thread is back in its former namespace on every path out.
    NamespaceVisit visit(networkNamespace);
    if (!visit.IsOk())
        return -1;
    std::vector<char*> vector = ArgumentVector(arguments);
    pid_t process = -1;
    if (posix_spawnp(&process, vector[0], &actions, nullptr, vector.data(), environ) != 0)
        return -1;
    return process;
}

int WaitForExit(pid_t process)
{
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again.
    while (waitpid(process, &status, 0) < 0)
    {
        if (errno != EINTR)
            return -1;
    }
    // A program ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads both pipes to their ends (a program that fills one while the other is read would
// otherwise stall).
void ReadBoth(int outPipe, int errPipe, CommandOutput& output)
{
    pollfd reads[] = {{outPipe, POLLIN, 0}, {errPipe, POLLIN, 0}};
    std::string* texts[] = {&output.out, &output.err};
    int open = 2;
    // Waits without a time limit until both pipes have ended. Each pass takes at most 4096 bytes
    // from a pipe; the next poll reports what is left.
    while (open > 0 && poll(reads, 2, -1) > 0)
    {
        for (int i = 0; i < 2; ++i)
        {
            if (reads[i].fd < 0 || reads[i].revents == 0)
                continue;
            std::array<char, 4096> buffer;
            const ssize_t got = read(reads[i].fd, buffer.data(), buffer.size());
            if (got > 0)
            {
                texts[i]->append(buffer.data(), static_cast<size_t>(got));
                continue;
            }
            // At the end of a pipe or on a read error, the negative descriptor makes poll ignore
            // this entry.
            reads[i].fd = -1;
            --open;
        }
    }
}
} // namespace

CommandOutput RunCommand(const std::vector<std::string>& arguments, int networkNamespace)
{
    CommandOutput output;
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0)
        return output;
    if (pipe2(errPipe, O_CLOEXEC) != 0)
    {
        close(outPipe[0]);
        close(outPipe[1]);
        return output;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicates lose the close-on-exec flag, so the child keeps its output streams but not
    // the original pipe descriptors.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    const pid_t process = Spawn(arguments, actions, networkNamespace);
    posix_spawn_file_actions_destroy(&actions);
    // The write ends must be closed here before reading, or the pipes would never report their
    // end.
    close(outPipe[1]);
    close(errPipe[1]);
    if (process > 0)
        ReadBoth(outPipe[0], errPipe[0], output);
    close(outPipe[0]);
    close(errPipe[0]);
    // Waiting comes after reading: a child blocked on a full pipe would never exit.
    if (process > 0)
        output.status = WaitForExit(process);
    return output;
}

pid_t StartCommand(const std::vector<std::string>& arguments, const std::string& logPath,
                   int networkNamespace)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Duplicated after the log is opened, so both streams share one file position and do not
    // overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const pid_t process = Spawn(arguments, actions, networkNamespace);
    posix_spawn_file_actions_destroy(&actions);
    return process;
}

void EndCommand(pid_t process)
{
    // A failed start gives -1, which kill would take as every process it may signal, and 0 as the
    // caller's own group.
    if (process <= 0)
        return;
    kill(process, SIGTERM);
    WaitForExit(process);
}
} // namespace krTest
