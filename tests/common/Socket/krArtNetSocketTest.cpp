#include "ArtNetGoldenPackets.h"
#include "PrivateNetwork.h"
#include "SocketTestSupport.h"
#include "TestSupport.h"

#include "Socket/krArtNetPacket.h"
#include "Socket/krArtNetSocket.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace
{
using krTest::FakeDevice;
using krTest::kArtPoll;
using krTest::Marker;
using krTest::ScopedBroadcastList;

constexpr unsigned int kHostSide = 0x0A630001; // 10.99.0.1
constexpr unsigned int kPeerSide = 0x0A630002; // 10.99.0.2

TEST(ArtNetPacket, ArtPollIsTheGoldenPacket)
{
    const krArtNet::ArtPollPacket poll = krArtNet::PackArtPoll();
    EXPECT_EQ(std::vector<uint8_t>(poll.begin(), poll.end()), kArtPoll);
}

TEST(ArtNetPacket, LittleEndianFieldsAndHeader)
{
    uint8_t bytes[2] = {};
    krArtNet::PutU16LE(bytes, 0x8302);
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[1], 0x83);
    EXPECT_EQ(krArtNet::GetU16LE(bytes), 0x8302);

    EXPECT_TRUE(krArtNet::HasHeader(kArtPoll.data(), kArtPoll.size()));
    EXPECT_EQ(krArtNet::GetOpCode(kArtPoll.data()), krArtNet::kOpPoll);
    EXPECT_FALSE(krArtNet::HasHeader(kArtPoll.data(), krArtNet::kHeaderSize - 1));
    EXPECT_FALSE(krArtNet::HasHeader(nullptr, 0));
}

TEST(ArtNetSocket, OpensOnTheArtNetPortBesideOtherListeners)
{
    FakeDevice other(0, krArtNet::kPort, true);
    ASSERT_TRUE(other.IsBound());
    krArtNetSocket socket(nullptr);
    EXPECT_EQ(socket.GetEventId(), 6001);
    ASSERT_TRUE(socket.Init());
    EXPECT_TRUE(socket.IsOk());
    EXPECT_EQ(socket.GetLocalPort(), 6454);
    EXPECT_EQ(socket.GetDestinationPort(), 6454);
}

TEST(ArtNetSocket, PollWithAnEmptyListSendsNothing)
{
    krArtNetSocket socket(nullptr);
    ASSERT_TRUE(socket.Init());
    FakeDevice capture(krTest::kFakeDevice, krArtNet::kPort, true);
    FakeDevice marker(krTest::kLocalHost);
    ScopedBroadcastList none({});
    EXPECT_TRUE(socket.SendArtPoll());
    ASSERT_TRUE(marker.SendTo(krTest::kFakeDevice, krArtNet::kPort, Marker()));
    EXPECT_TRUE(krTest::ReceiveUntil(capture, Marker()).empty());
}

// A thread that moves into a network namespace of its own, stands for the host at the other
// end of a veth pair, and captures what reaches it on the Art-Net port.
class Peer
{
public:
    Peer() : m_thread([this] { Run(); }) {}
    ~Peer()
    {
        if (!m_started)
            m_configure.set_value(false);
        m_thread.join();
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // The thread's id, which names its namespace to "ip link set ... netns".
    long ThreadId() { return m_threadId.get_future().get(); }
    // Sets the peer's end of the pair up as 10.99.0.2/24 and opens the capture; false when
    // that failed.
    bool Start()
    {
        m_started = true;
        m_configure.set_value(true);
        return m_ready.get_future().get();
    }
    // What the capture received until the marker.
    std::vector<std::vector<uint8_t>> Received() { return m_received.get_future().get(); }

private:
    void Run()
    {
        const bool own = unshare(CLONE_NEWNET) == 0;
        m_threadId.set_value(own ? syscall(SYS_gettid) : -1);
        if (!own || !m_configure.get_future().get())
            return;
        const bool configured = krTest::RunIp("link set lo up") &&
                                krTest::RunIp("addr add 10.99.0.2/24 brd + dev kv1") &&
                                krTest::RunIp("link set kv1 up");
        FakeDevice capture(0, krArtNet::kPort);
        m_ready.set_value(configured && capture.IsBound());
        m_received.set_value(krTest::ReceiveUntil(capture, Marker()));
    }

    bool m_started = false;
    std::promise<long> m_threadId;
    std::promise<bool> m_configure;
    std::promise<bool> m_ready;
    std::promise<std::vector<std::vector<uint8_t>>> m_received;
    std::thread m_thread;
};

// Whether the link's operational state has become UP (guarded). Until then the kernel has not
// started the link's queue and drops what is sent on it.
bool WaitForLinkUp(const std::string& name)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(krTest::kGuardMs);
    const std::string command = "ip -o link show " + name;
    while (std::chrono::steady_clock::now() < end)
    {
        std::string text;
        if (FILE* output = popen(command.c_str(), "r"))
        {
            char line[512];
            while (fgets(line, sizeof line, output))
                text += line;
            pclose(output);
        }
        if (text.find("state UP") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The poll goes out on the interface of the broadcast address and reaches the host at the
// other end as exactly the 14 bytes of an ArtPoll, once per valid entry of the list. Invalid
// entries used to go to 255.255.255.255; with no route for that, the send failed and ended
// the poll before the valid entry.
TEST(ArtNetSocket, PollReachesAPeerOnTheBroadcastAddress)
{
    const auto body = [] {
        ASSERT_TRUE(krTest::RunIp("link add kv0 type veth peer name kv1"));
        ASSERT_TRUE(krTest::RunIp("addr add 10.99.0.1/24 brd + dev kv0"));
        ASSERT_TRUE(krTest::RunIp("link set kv0 up"));
        Peer peer;
        const long peerThread = peer.ThreadId();
        ASSERT_GT(peerThread, 0);
        ASSERT_TRUE(krTest::RunIp("link set kv1 netns " + std::to_string(peerThread)));
        ASSERT_TRUE(peer.Start());
        ASSERT_TRUE(WaitForLinkUp("kv0"));

        krArtNetSocket socket(nullptr);
        ASSERT_TRUE(socket.Init());
        ScopedBroadcastList list({"10.99.0", "10.99.0.255", "255.255.255.255x"});
        EXPECT_TRUE(socket.SendArtPoll());
        FakeDevice marker(kHostSide);
        ASSERT_TRUE(marker.SendTo(kPeerSide, krArtNet::kPort, Marker()));
        EXPECT_EQ(peer.Received(), std::vector<std::vector<uint8_t>>{kArtPoll});
    };
    EXPECT_TRUE(krTest::RunInPrivateNetwork(body));
}
} // namespace
