#include "PrivateNetwork.h"

#include <net/if.h>
#include <sched.h>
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
} // namespace

::testing::AssertionResult RunIp(const std::string& arguments)
{
    const std::string command = "ip " + arguments;
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "\"" << command << "\" failed";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RunInPrivateNetwork(const std::function<void()>& body)
{
    const std::string others = OtherInterfaces();
    if (!others.empty())
    {
        return ::testing::AssertionFailure()
               << "refusing to change network interfaces outside a private network namespace "
                  "(found "
               << others << "); run the tests through scripts/test.sh or unshare --net";
    }
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    std::thread thread([&] {
        // A new network namespace belongs to the calling thread only.
        if (unshare(CLONE_NEWNET) != 0)
        {
            result = ::testing::AssertionFailure()
                     << "no network namespace of its own: " << std::strerror(errno);
            return;
        }
        result = RunIp("link set lo up");
        if (result)
            body();
    });
    thread.join();
    return result;
}
} // namespace krTest
