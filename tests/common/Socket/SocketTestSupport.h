#pragma once

#include "PrivateNetwork.h"
#include "VethLink.h"

#include "Socket/krBroadcastAddressList.h"
#include "Socket/krSocketEvents.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/event.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace krTest
{
// Addresses in host order.
constexpr unsigned int kLocalHost = 0x7F000001;   // 127.0.0.1
constexpr unsigned int kFakeDevice = 0x7F000005;  // 127.0.0.5
constexpr unsigned int kOtherDevice = 0x7F000006; // 127.0.0.6

// What waits for another thread gives up after, so that a fault fails the test instead of
// hanging it. Nothing is asserted about how long anything takes.
constexpr int kGuardMs = 5000;

// A plain UDP socket standing in for a device on the network (or for a capture on a peer).
class FakeDevice
{
public:
    // Bound to address:port (host order; port 0: any free port). Options SO_REUSEADDR and
    // SO_REUSEPORT when share is set, so that it can listen beside a socket that shares.
    explicit FakeDevice(unsigned int address = kFakeDevice, uint16_t port = 0, bool share = false)
        : m_descriptor(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        const int on = 1;
        if (share)
        {
            setsockopt(m_descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            setsockopt(m_descriptor, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
        }
        setsockopt(m_descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        const sockaddr_in local = Address(address, port);
        m_bound = bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
    }
    ~FakeDevice() { close(m_descriptor); }
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    bool IsBound() const { return m_bound; }

    bool SetOption(int level, int option, const void* value, socklen_t length) const
    {
        return setsockopt(m_descriptor, level, option, value, length) == 0;
    }

    bool SendTo(unsigned int address, uint16_t port, const std::vector<uint8_t>& bytes) const
    {
        const sockaddr_in target = Address(address, port);
        return sendto(m_descriptor, bytes.data(), bytes.size(), 0,
                      reinterpret_cast<const sockaddr*>(&target),
                      sizeof target) == static_cast<ssize_t>(bytes.size());
    }

    // The next datagram (up to 2048 bytes) and its source; false when none came within the
    // guard.
    bool Receive(std::vector<uint8_t>& bytes, unsigned int* from = nullptr) const
    {
        pollfd wait = {m_descriptor, POLLIN, 0};
        if (poll(&wait, 1, kGuardMs) != 1)
            return false;
        bytes.assign(2048, 0);
        sockaddr_in source{};
        socklen_t length = sizeof source;
        const ssize_t got = recvfrom(m_descriptor, bytes.data(), bytes.size(), 0,
                                     reinterpret_cast<sockaddr*>(&source), &length);
        if (got < 0)
            return false;
        bytes.resize(static_cast<size_t>(got));
        if (from)
            *from = ntohl(source.sin_addr.s_addr);
        return true;
    }

    static sockaddr_in Address(unsigned int address, uint16_t port)
    {
        sockaddr_in result{};
        result.sin_family = AF_INET;
        result.sin_addr.s_addr = htonl(address);
        result.sin_port = htons(port);
        return result;
    }

private:
    int m_descriptor;
    bool m_bound = false;
};

// The datagrams a capture socket receives until the marker datagram: what was sent before the
// marker, nothing more and nothing less. The marker itself must come from a sender whose
// datagrams are delivered in order with the others.
inline std::vector<std::vector<uint8_t>> ReceiveUntil(const FakeDevice& capture,
                                                      const std::vector<uint8_t>& marker)
{
    std::vector<std::vector<uint8_t>> received;
    std::vector<uint8_t> bytes;
    while (capture.Receive(bytes))
    {
        if (bytes == marker)
            return received;
        received.push_back(bytes);
    }
    ADD_FAILURE() << "the marker datagram never arrived";
    return received;
}

// The memberships of a group (host order) in the calling thread's network namespace, one for
// each interface that joined it, from the kernel's table.
inline int MembershipsOf(unsigned int group)
{
    char groupHex[9];
    // The table shows the group as %08X of its wire-order address.
    std::snprintf(groupHex, sizeof groupHex, "%08X", htonl(group));
    std::ifstream table("/proc/thread-self/net/igmp");
    std::stringstream stream;
    stream << table.rdbuf();
    const std::string text = stream.str();
    int count = 0;
    for (size_t at = text.find(groupHex); at != std::string::npos; at = text.find(groupHex, at + 1))
        ++count;
    return count;
}

inline const std::vector<uint8_t>& Marker()
{
    static const std::vector<uint8_t> marker = {'e', 'n', 'd'};
    return marker;
}

// Stands in for the main window: keeps a copy of every event the sockets and receive threads
// send it, and lets a test wait until a thread has queued a number of them.
class EventSink : public wxEvtHandler
{
public:
    EventSink()
    {
        Bind(krEVT_REQUEST_UNIVERSE, [this](krRequestUniverseEvent& event) {
            requests.push_back(event);
            if (onRequest)
                onRequest(event);
        });
        Bind(krEVT_ARTPOLL_REPLY, [this](krArtPollReplyEvent& event) {
            pollReplies.push_back(event);
            if (onPollReply)
                onPollReply(event);
        });
        Bind(krEVT_ARTTOD_DATA, [this](krArtNetPacketEvent& event) { todData.push_back(event); });
        Bind(krEVT_ARTRDM, [this](krArtNetPacketEvent& event) { rdm.push_back(event); });
    }

    void QueueEvent(wxEvent* event) override
    {
        if (whilePosting)
            whilePosting();
        wxEvtHandler::QueueEvent(event);
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_queued;
        m_changed.notify_all();
    }

    // Waits until count events have been queued in all (guarded); Deliver handles them.
    bool WaitForQueued(size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kGuardMs),
                                  [&] { return m_queued >= count; });
    }

    // Handles what has been queued so far.
    void Deliver()
    {
        while (wxTheApp->HasPendingEvents())
            wxTheApp->ProcessPendingEvents();
    }

    size_t Total() const
    {
        return requests.size() + pollReplies.size() + todData.size() + rdm.size();
    }

    std::vector<krRequestUniverseEvent> requests;
    std::vector<krArtPollReplyEvent> pollReplies;
    std::vector<krArtNetPacketEvent> todData;
    std::vector<krArtNetPacketEvent> rdm;
    std::function<void(const krArtPollReplyEvent&)> onPollReply;
    // Runs for each universe request delivered: the window's answer.
    std::function<void(const krRequestUniverseEvent&)> onRequest;
    // Runs on the posting thread for each event posted, before it is queued.
    std::function<void()> whilePosting;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_queued = 0;
};

// The kernel's id of the calling thread.
inline int ThreadId()
{
    return static_cast<int>(syscall(SYS_gettid));
}

// True when the thread of this process (a ThreadId) sleeps in the system call of that number:
// blocked in a read (SYS_recvmmsg) or waiting for a mutex another thread holds (SYS_futex).
inline bool BlockedIn(int thread, long call)
{
    std::ifstream state("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    return static_cast<bool>(state >> number) && number == call;
}

// Checks condition now and then until it holds; false when it still fails after kGuardMs.
template <typename Condition>
bool WaitUntil(Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Sets the broadcast list for the life of the object, then empties it.
class ScopedBroadcastList
{
public:
    explicit ScopedBroadcastList(const std::vector<wxString>& addresses)
    {
        wxArrayString list;
        for (const wxString& address : addresses)
            list.Add(address);
        g_BroadcastAddress.Set(list);
    }
    ~ScopedBroadcastList() { g_BroadcastAddress.Clear(); }
    ScopedBroadcastList(const ScopedBroadcastList&) = delete;
    ScopedBroadcastList& operator=(const ScopedBroadcastList&) = delete;
};

// Another host at the far end of a veth pair (VethLink) that captures what reaches it on one
// UDP port. For bodies of RunInPrivateNetwork.
class VethPeer
{
public:
    // The pair will be <pair>0 (this host's end) and <pair>1 (the peer's).
    VethPeer(const std::string& pair, uint16_t port) : m_port(port), m_link(pair) {}

    // Connects the peer (VethLink::Connect) and opens its capture.
    ::testing::AssertionResult Connect()
    {
        return m_link.Connect(
            [this] {
                m_capture = std::make_unique<FakeDevice>(0, m_port);
                return m_capture->IsBound();
            },
            [this] { m_received.set_value(ReceiveUntil(*m_capture, Marker())); });
    }

    // After Connect: sends the marker from this host's end and answers what the capture
    // received before it.
    std::vector<std::vector<uint8_t>> Received()
    {
        FakeDevice marker(kVethHost);
        EXPECT_TRUE(marker.SendTo(kVethPeer, m_port, Marker())) << "the marker was not sent";
        return m_received.get_future().get();
    }

private:
    const uint16_t m_port;
    std::unique_ptr<FakeDevice> m_capture;
    std::promise<std::vector<std::vector<uint8_t>>> m_received;
    // Last, so that the peer's thread ends before the capture goes.
    VethLink m_link;
};
} // namespace krTest
