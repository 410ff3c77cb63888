/*
 * Gives a test a network namespace it may change freely, either on a thread started for it or on
 * the calling thread for the life of an object. Both ways first make sure that no interface but lo
 * exists, then unshare the namespace and set lo up with the ip tool. A failure at any of these
 * steps comes back as the assertion result.
 */
#include "PrivateNetwork.h"

#include <net/if.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace krTest
{
namespace
{
// The names of every interface but lo, up or down.
std::string OtherInterfaces()
{
    std::string names;
    // A failed listing gives a text that is not empty, so the caller refuses as it does for a
    // foreign interface.
    struct if_nameindex* list = if_nameindex();
    if (!list)
        return "(interfaces cannot be listed)";
    for (const struct if_nameindex* entry = list; entry->if_index != 0; ++entry)
    {
        if (std::strcmp(entry->if_name, "lo") != 0)
            names += std::string(names.empty() ? "" : ", ") + entry->if_name;
    }
    if_freenameindex(list);
    return names;
}

::testing::AssertionResult RefuseOutsidePrivateNetwork()
{
    const std::string others = OtherInterfaces();
    if (others.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "refusing to change network interfaces outside a private network namespace "
              "(found "
           << others << "); run the tests through scripts/test.sh or unshare --net";
}

// Moves the calling thread into a new network namespace and sets its loop-back up.
::testing::AssertionResult EnterNewNetwork()
{
    if (unshare(CLONE_NEWNET) != 0)
    {
        return ::testing::AssertionFailure()
               << "no network namespace of its own: " << std::strerror(errno);
    }
    return RunIp("link set lo up");
}
} // namespace

::testing::AssertionResult RunIp(const std::string& arguments)
{
    const std::string command = "ip " + arguments;
    const int status = std::system(command.c_str());
    // A shell that finds no ip exits with 127, which counts as a failure here too.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "\"" << command << "\" failed";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RunInPrivateNetwork(const std::function<void()>& body)
{
    ::testing::AssertionResult result = RefuseOutsidePrivateNetwork();
    if (!result)
        return result;
    // The thread writes result by reference without a lock; that holds because the caller reads it
    // again only after join.
    std::thread thread([&] {
        // A new network namespace belongs to the calling thread only.
        result = EnterNewNetwork();
        if (result)
            body();
    });
    thread.join();
    return result;
}

PrivateNetworkScope::PrivateNetworkScope() : m_result(RefuseOutsidePrivateNetwork())
{
    if (!m_result)
        return;
    // /proc/self would name the main thread's namespace, which may differ from the calling
    // thread's. The open descriptor also keeps the former namespace alive.
    m_former = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (m_former < 0)
    {
        m_result = ::testing::AssertionFailure()
                   << "the thread's network namespace cannot be kept: " << std::strerror(errno);
        return;
    }
    m_result = EnterNewNetwork();
}

PrivateNetworkScope::~PrivateNetworkScope()
{
    // Still -1 when the constructor stopped before moving the thread, so there is nothing to undo.
    if (m_former < 0)
        return;
    if (setns(m_former, CLONE_NEWNET) != 0)
        ADD_FAILURE() << "the thread cannot return to its network namespace: "
                      << std::strerror(errno);
    close(m_former);
}
} // namespace krTest
