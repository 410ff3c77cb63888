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

// Runs "ip <arguments>" in the calling thread's network namespace.
::testing::AssertionResult RunIp(const std::string& arguments);
} // namespace krTest
