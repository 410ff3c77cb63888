/*
 * Builds a two-host network inside one process: one end of a veth pair stays in the caller's
 * network namespace, the other goes to a thread that has unshared its own. Connect and that
 * thread's Run advance in turn through three promises: the thread reports its id, Connect moves
 * the peer end and releases it, and the thread reports whether setup worked. Each promise can be
 * set just once, so an object serves for one Connect.
 */
#include "VethLink.h"

#include "PrivateNetwork.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace krTest
{
namespace
{
constexpr int kGuardMs = 5000;

std::string CommandOutput(const std::string& command)
{
    std::string text;
    if (FILE* output = popen(command.c_str(), "r"))
    {
        char line[512];
        while (fgets(line, sizeof line, output))
            text += line;
        pclose(output);
    }
    return text;
}
} // namespace

::testing::AssertionResult WaitForLinkUp(const std::string& name)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
    while (std::chrono::steady_clock::now() < end)
    {
        // The -o option puts the link's record on one line; if ip cannot run, the text is empty
        // and polling goes on until the guard expires.
        if (CommandOutput("ip -o link show " + name).find("state UP") != std::string::npos)
            return ::testing::AssertionSuccess();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ::testing::AssertionFailure() << "the link " << name << " never came up";
}

::testing::AssertionResult CanMakeVethPair(const std::string& pair)
{
    ::testing::AssertionResult added =
        RunIp("link add " + pair + "0 type veth peer name " + pair + "1");
    if (!added)
        return added << ": this network namespace may not make veth pairs";
    // Deleting one end of a veth pair removes the other too.
    return RunIp("link del " + pair + "0");
}

VethLink::VethLink(const std::string& pair) : m_hostEnd(pair + "0"), m_peerEnd(pair + "1")
{
}

VethLink::~VethLink()
{
    Join();
}

void VethLink::Join()
{
    if (!m_thread.joinable())
        return;
    // Connect failed before releasing the thread, which may still be waiting on m_configure; false
    // lets it end, as join would otherwise block forever. Setting m_started first keeps the
    // promise from being set twice.
    if (!m_started)
    {
        m_started = true;
        m_configure.set_value(false);
    }
    m_thread.join();
}

::testing::AssertionResult VethLink::Connect(const std::function<bool()>& open,
                                             const std::function<void()>& run)
{
    for (const std::string& arguments :
         {"link add " + m_hostEnd + " type veth peer name " + m_peerEnd,
          "addr add 10.99.0.1/24 brd + dev " + m_hostEnd, "link set " + m_hostEnd + " up"})
    {
        if (::testing::AssertionResult result = RunIp(arguments); !result)
            return result;
    }
    // The functions are captured by copy because run can outlast Connect and the caller's
    // arguments.
    m_thread = std::thread([this, open, run] { Run(open, run); });
    // The thread's id names its namespace to "ip link set ... netns".
    const long peerThread = m_threadId.get_future().get();
    m_peerThread = peerThread;
    if (peerThread <= 0)
        return ::testing::AssertionFailure() << "the peer has no network namespace of its own";
    if (::testing::AssertionResult result =
            RunIp("link set " + m_peerEnd + " netns " + std::to_string(peerThread));
        !result)
        return result;
    m_started = true;
    m_configure.set_value(true);
    if (!m_ready.get_future().get())
    {
        return ::testing::AssertionFailure()
               << "the peer could not set up " << m_peerEnd << " or open what it needs";
    }
    // A veth end has carrier only when both ends are up, so this wait has to follow the peer's
    // setup.
    return WaitForLinkUp(m_hostEnd);
}

::testing::AssertionResult VethLink::RunInPeer(const std::function<void()>& body)
{
    if (m_peerThread <= 0 || !m_started)
        return ::testing::AssertionFailure() << "the peer is not connected";
    const std::string peer = "/proc/self/task/" + std::to_string(m_peerThread) + "/ns/net";
    const int target = open(peer.c_str(), O_RDONLY | O_CLOEXEC);
    // Namespaces belong to threads, so the way back is taken from thread-self; /proc/self would
    // give the main thread's namespace.
    const int former = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const bool entered = target >= 0 && former >= 0 && setns(target, CLONE_NEWNET) == 0;
    // Saved now, since body, setns and close may overwrite errno.
    const int error = errno;
    if (entered)
        body();
    const bool back = !entered || setns(former, CLONE_NEWNET) == 0;
    for (const int descriptor : {target, former})
    {
        if (descriptor >= 0)
            close(descriptor);
    }
    if (!entered)
        return ::testing::AssertionFailure()
               << "cannot enter the peer's network namespace: " << std::strerror(error);
    if (!back)
        return ::testing::AssertionFailure() << "cannot return from the peer's network namespace";
    return ::testing::AssertionSuccess();
}

void VethLink::Run(const std::function<bool()>& open, const std::function<void()>& run)
{
    const bool own = unshare(CLONE_NEWNET) == 0;
    // The kernel's thread id, not the process id, which would name the main thread's namespace; -1
    // tells Connect that unshare failed.
    m_threadId.set_value(own ? syscall(SYS_gettid) : -1);
    if (!own || !m_configure.get_future().get())
        return;
    // The && chain stops at the first failure, and open comes last so that it can bind to the
    // peer's address.
    const bool ready = RunIp("link set lo up") &&
                       RunIp("addr add 10.99.0.2/24 brd + dev " + m_peerEnd) &&
                       RunIp("link set " + m_peerEnd + " up") && open();
    m_ready.set_value(ready);
    if (ready)
        run();
}
} // namespace krTest
