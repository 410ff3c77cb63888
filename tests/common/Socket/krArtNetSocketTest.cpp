#include "ArtNetGoldenPackets.h"
#include "PrivateNetwork.h"
#include "SocketTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krArtNetPacket.h"
#include "Socket/krArtNetSocket.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using krTest::FakeDevice;
using krTest::kArtPoll;
using krTest::Marker;
using krTest::ScopedBroadcastList;

TEST(ArtNetPacket, ArtPollIsTheGoldenPacket)
{
    const krArtNet::ArtPollPacket poll = krArtNet::PackArtPoll();
    EXPECT_EQ(std::vector<uint8_t>(poll.begin(), poll.end()), kArtPoll);
}

TEST(ArtNetPacket, Header)
{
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

// The poll goes out on the interface of the broadcast address and reaches the host at the
// other end as exactly the 14 bytes of an ArtPoll, once per valid entry of the list. Invalid
// entries used to go to 255.255.255.255; with no route for that, the send failed and ended
// the poll before the valid entry.
TEST(ArtNetSocket, PollReachesAPeerOnTheBroadcastAddress)
{
    const auto body = [] {
        krTest::VethPeer peer("kv", krArtNet::kPort);
        ASSERT_TRUE(peer.Connect());

        krArtNetSocket socket(nullptr);
        ASSERT_TRUE(socket.Init());
        ScopedBroadcastList list({"10.99.0", "10.99.0.255", "255.255.255.255x"});
        EXPECT_TRUE(socket.SendArtPoll());
        EXPECT_EQ(peer.Received(), std::vector<std::vector<uint8_t>>{kArtPoll});
    };
    EXPECT_TRUE(krTest::RunInPrivateNetwork(body));
}
} // namespace
