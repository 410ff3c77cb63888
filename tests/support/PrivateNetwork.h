#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace krTest
{
// Runs body on a new thread that first moves into a network namespace of its own with only
// loop-back up, so that interfaces the body adds are seen by no other test program and are
// gone when it ends. Refuses, without running body, unless the program already runs in a
// private network namespace (no interface but lo, as the test command's `unshare --net`
// leaves it), so a test started on the machine's real network changes nothing there.
// Waits for the thread; gtest assertions in body count for the calling test.
::testing::AssertionResult RunInPrivateNetwork(const std::function<void()>& body);

// Moves the calling thread, for the life of the object, into a network namespace of its own
// with only loop-back up, and back into its former namespace after; for what must run on the
// calling thread, such as the main window with its sockets. Threads the calling thread starts
// meanwhile are born in the new namespace. Refuses like RunInPrivateNetwork; Result says
// whether the thread moved.
class PrivateNetworkScope
{
public:
    PrivateNetworkScope();
    ~PrivateNetworkScope();
    PrivateNetworkScope(const PrivateNetworkScope&) = delete;
    PrivateNetworkScope& operator=(const PrivateNetworkScope&) = delete;

    const ::testing::AssertionResult& Result() const { return m_result; }

private:
    int m_former = -1;
    ::testing::AssertionResult m_result = ::testing::AssertionSuccess();
};

// Runs "ip <arguments>" in the calling thread's network namespace.
::testing::AssertionResult RunIp(const std::string& arguments);
} // namespace krTest
