#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <thread>

namespace krTest
{
// The two ends of the veth pair a VethLink sets up (host order).
constexpr unsigned int kVethHost = 0x0A630001; // 10.99.0.1, this host's end
constexpr unsigned int kVethPeer = 0x0A630002; // 10.99.0.2, the peer's end

// Whether the link's operational state has become UP (guarded by about five seconds). Until
// then the kernel has not started the link's queue and drops what is sent on it.
::testing::AssertionResult WaitForLinkUp(const std::string& name);

// Whether the calling thread's network namespace lets the test make veth pairs: adds the pair
// <pair>0, <pair>1 and deletes it again. For a thread in a private network namespace (a test
// skips where it fails: a container may give no right to add interfaces).
::testing::AssertionResult CanMakeVethPair(const std::string& pair);

// Another host at the far end of a veth pair: a thread that moves into a network namespace of
// its own, where what it opens belongs to that host. For a thread that already runs in a
// private network namespace (RunInPrivateNetwork, PrivateNetworkScope).
class VethLink
{
public:
    // The pair will be <pair>0 (this host's end) and <pair>1 (the peer's).
    explicit VethLink(const std::string& pair);
    // Waits for the peer's thread.
    ~VethLink();
    VethLink(const VethLink&) = delete;
    VethLink& operator=(const VethLink&) = delete;

    // Adds the pair with this host's end up as 10.99.0.1/24 (with its broadcast address),
    // moves the other end into the peer's namespace and sets it up there as 10.99.0.2/24.
    // Then, on the peer's thread, open opens what the peer needs (false fails Connect) and
    // run goes on there; Connect returns once open is done and this host's end is up.
    ::testing::AssertionResult Connect(const std::function<bool()>& open,
                                       const std::function<void()>& run);
    // Waits until the peer's thread has ended (run returned, or Connect failed).
    void Join();
    // Runs body on the calling thread inside the peer's network namespace and moves the
    // thread back after: what body opens belongs to the peer, while its events are handled
    // on the calling thread. Only while the peer's run goes on (its thread holds the
    // namespace).
    ::testing::AssertionResult RunInPeer(const std::function<void()>& body);

private:
    void Run(const std::function<bool()>& open, const std::function<void()>& run);

    const std::string m_hostEnd;
    const std::string m_peerEnd;
    bool m_started = false;
    long m_peerThread = -1;
    std::promise<long> m_threadId;
    std::promise<bool> m_configure;
    std::promise<bool> m_ready;
    std::thread m_thread;
};
} // namespace krTest
