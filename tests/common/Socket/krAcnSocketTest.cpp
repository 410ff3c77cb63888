/*
 * Checks the sACN socket: that it opens its port for sharing, joins and leaves the multicast group
 * of a universe on the host's interfaces, spreads memberships over further sockets when one is
 * full, and reports failures. The membership tests run their body in a private network where
 * bridges stand for interfaces, so the number of memberships to expect is known exactly. They
 * compare the result of each call with the memberships the system then holds for the group.
 */
#include "PrivateNetwork.h"
#include "SocketTestSupport.h"
#include "TestSupport.h"

#include "Socket/krAcnSocket.h"
#include "Socket/krStandardBaseSocket.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using krTest::MembershipsOf;

// Adds a bridge per address, up, so that the host has that many qualifying interfaces.
void AddInterfaces(int count)
{
    for (int i = 0; i < count; ++i)
    {
        const std::string name = "acnif" + std::to_string(i);
        ASSERT_TRUE(krTest::RunIp("link add " + name + " type bridge"));
        ASSERT_TRUE(krTest::RunIp("addr add 10.97." + std::to_string(i) + ".1/24 dev " + name));
        ASSERT_TRUE(krTest::RunIp("link set " + name + " up"));
    }
}

class AcnSocketTest : public testing::Test
{
protected:
    // The message function is static and outlives a test. The last test here sets one that
    // captures a local by reference, which must not be called once the test is over.
    void TearDown() override { krAcnSocket::SetMessageFunction(nullptr); }
};

TEST_F(AcnSocketTest, OpensTheSharedSacnPort)
{
    krTest::StdoutCapture out;
    krAcnSocket socket(nullptr, krAcnSocket::kEventId);
    EXPECT_EQ(out.Text().rfind("sACN receive buffer: ", 0), 0u) << out.Text();
    EXPECT_TRUE(socket.IsOk());
    EXPECT_EQ(socket.GetSocket()->GetLocalPort(), 5568);
    EXPECT_EQ(socket.GetEventId(), 6002);
    krTest::FakeDevice other(0, krAcnSocket::kPort, true);
    EXPECT_TRUE(other.IsBound()) << "other programs may listen too";
}

TEST_F(AcnSocketTest, UniverseNumbersOutsideOneTo64000AreRefused)
{
    const auto body = [] {
        AddInterfaces(2);
        krAcnSocket socket(nullptr, krAcnSocket::kEventId);
        EXPECT_FALSE(socket.AddUniverse(0));
        EXPECT_FALSE(socket.AddUniverse(64001));
        EXPECT_FALSE(socket.RemoveUniverse(0));
        EXPECT_FALSE(socket.RemoveUniverse(64001));
        EXPECT_TRUE(socket.AddUniverse(64000));
        // 64000 is 0xFA00, placed in the low two bytes of 239.255.0.0.
        EXPECT_EQ(krAcnSocket::GroupOf(64000), 0xEFFFFA00u) << "239.255.250.0";
        EXPECT_EQ(MembershipsOf(0xEFFFFA00), 2);
        EXPECT_TRUE(socket.AddUniverse(5));
        EXPECT_EQ(MembershipsOf(0xEFFF0005), 2) << "239.255.0.5 on every interface";
    };
    EXPECT_TRUE(krTest::RunInPrivateNetwork(body));
}

TEST_F(AcnSocketTest, WithoutAQualifyingInterfaceNothingIsJoined)
{
    const auto body = [] {
        krAcnSocket socket(nullptr, krAcnSocket::kEventId);
        // No interface qualifies, so no join can fail: true does not mean that a membership
        // exists, as the count of 0 shows.
        EXPECT_TRUE(socket.AddUniverse(5));
        EXPECT_TRUE(socket.RemoveUniverse(5));
        EXPECT_EQ(MembershipsOf(krAcnSocket::GroupOf(5)), 0);
    };
    EXPECT_TRUE(krTest::RunInPrivateNetwork(body));
}

// A universe made while the detection holds its group joins it again. That used to ask the
// holding socket once more, which refused: two error lines for each interface and universe, and
// the join reported failed.
TEST_F(AcnSocketTest, AGroupJoinedTwiceIsHeldOnceQuietlyAndOneLeaveEndsIt)
{
    const auto body = [] {
        AddInterfaces(2);
        krAcnSocket socket(nullptr, krAcnSocket::kEventId);
        EXPECT_TRUE(socket.AddUniverse(7));
        {
            krTest::StdoutCapture out;
            EXPECT_TRUE(socket.AddUniverse(7));
            EXPECT_EQ(out.Text(), "");
        }
        EXPECT_EQ(MembershipsOf(krAcnSocket::GroupOf(7)), 2);
        {
            krTest::StdoutCapture out;
            EXPECT_TRUE(socket.RemoveUniverse(7));
            EXPECT_EQ(out.Text(), "");
        }
        EXPECT_EQ(MembershipsOf(krAcnSocket::GroupOf(7)), 0);
        EXPECT_TRUE(socket.AddUniverse(7)) << "joined anew after the leave";
        EXPECT_EQ(MembershipsOf(krAcnSocket::GroupOf(7)), 2);
    };
    EXPECT_TRUE(krTest::RunInPrivateNetwork(body));
}

TEST_F(AcnSocketTest, AGroupLeftUnjoinedIsRefusedAndPrinted)
{
    const auto body = [] {
        AddInterfaces(1);
        krAcnSocket socket(nullptr, krAcnSocket::kEventId);
        EXPECT_TRUE(socket.AddUniverse(7));
        EXPECT_TRUE(socket.RemoveUniverse(7));
        EXPECT_EQ(MembershipsOf(krAcnSocket::GroupOf(7)), 0);
        krTest::StdoutCapture out;
        EXPECT_FALSE(socket.RemoveUniverse(7));
        // 99 is EADDRNOTAVAIL on Linux, and the second line is its text. One interface gives one
        // such pair, which is why the test adds just one.
        EXPECT_EQ(out.Text(), "Failed to set option: 99\nCannot assign requested address\n");
    };
    EXPECT_TRUE(krTest::RunInPrivateNetwork(body));
}

// A socket holds 20 memberships: 45 universes on one interface take three sockets, and each
// leave drops the membership on the socket that holds it (another would refuse).
TEST_F(AcnSocketTest, MembershipsBeyondTwentyGoToFurtherSocketsAndLeaveFromTheirs)
{
    const auto body = [] {
        AddInterfaces(1);
        krAcnSocket socket(nullptr, krAcnSocket::kEventId);
        for (unsigned int number = 1; number <= 45; ++number)
        {
            EXPECT_TRUE(socket.AddUniverse(number)) << number;
            EXPECT_EQ(MembershipsOf(krAcnSocket::GroupOf(number)), 1) << number;
        }
        // Filled in order, the sockets hold 1 to 20, 21 to 40 and 41 to 45, so this takes one
        // universe from each.
        for (unsigned int number : {1u, 21u, 45u})
        {
            EXPECT_TRUE(socket.RemoveUniverse(number)) << number;
            EXPECT_EQ(MembershipsOf(krAcnSocket::GroupOf(number)), 0) << number;
        }
        EXPECT_EQ(MembershipsOf(krAcnSocket::GroupOf(2)), 1);
        // The freed places are taken again.
        for (unsigned int number : {46u, 47u, 48u, 1u})
        {
            // The three leaves left 42 memberships and these four make 46, which fit in three
            // sockets. Universe 1 comes back after its own leave.
            EXPECT_TRUE(socket.AddUniverse(number)) << number;
            EXPECT_EQ(MembershipsOf(krAcnSocket::GroupOf(number)), 1) << number;
        }
    };
    EXPECT_TRUE(krTest::RunInPrivateNetwork(body));
}

TEST_F(AcnSocketTest, MembershipsGoToTheFirstTenInterfaces)
{
    const auto body = [] {
        AddInterfaces(12);
        krAcnSocket socket(nullptr, krAcnSocket::kEventId);
        EXPECT_TRUE(socket.AddUniverse(300));
        EXPECT_EQ(MembershipsOf(krAcnSocket::GroupOf(300)), 10);
        // The leave has to keep to the ten interfaces that were joined; on the other two it would
        // be refused and the result false.
        EXPECT_TRUE(socket.RemoveUniverse(300));
        EXPECT_EQ(MembershipsOf(krAcnSocket::GroupOf(300)), 0);
    };
    EXPECT_TRUE(krTest::RunInPrivateNetwork(body));
}

// Lowers the process's descriptor limit to the descriptors open now while it lives, so that
// no further socket can be made.
class NoFreeDescriptors
{
public:
    NoFreeDescriptors()
    {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        // dup returns the lowest free descriptor, and the limit is one above the highest number
        // allowed. If 7 is the lowest free, a limit of 7 leaves 0 to 6, which are all taken. The
        // descriptor is closed again because just its number is wanted.
        const int lowestFree = dup(0);
        close(lowestFree);
        rlimit lowered = m_saved;
        // Only the soft limit is lowered, so the destructor may raise it again without privileges.
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoFreeDescriptors() { setrlimit(RLIMIT_NOFILE, &m_saved); }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

private:
    rlimit m_saved{};
};

TEST_F(AcnSocketTest, ATimeToLiveThatCannotBeSetIsShown)
{
    std::vector<std::pair<wxString, wxString>> shown;
    krAcnSocket::SetMessageFunction(
        [&](const wxString& text, const wxString& caption) { shown.emplace_back(text, caption); });
    {
        krAcnSocket socket(nullptr, krAcnSocket::kEventId);
        EXPECT_TRUE(shown.empty());
    }
    krTest::StdoutCapture out;
    std::unique_ptr<krAcnSocket> socket;
    {
        NoFreeDescriptors limit;
        // The pointer lives outside the block so that the limit ends first and the checks run with
        // descriptors available again.
        socket = std::make_unique<krAcnSocket>(nullptr, krAcnSocket::kEventId);
    }
    EXPECT_FALSE(socket->IsOk());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "ACN LocalComponent multicast failed");
    EXPECT_EQ(shown[0].second, "Message");
    EXPECT_EQ(out.Text().rfind("Failed Creating Socket\n", 0), 0u) << out.Text();
}
} // namespace
