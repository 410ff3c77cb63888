/*
 * Runs the interface list against interfaces the system really has, in a private network where a
 * bridge is created, chosen and then stripped of its address. After each step the test reads the
 * broadcast list and the reachability check. Both are shared state outside the list object, so
 * they are cleared before and after the test.
 */
#include "NetworkInterfacesTestSupport.h"
#include "PrivateNetwork.h"

#include "KorvidObjects/krNetworkItem.h"

#include <vector>

namespace
{
using krTest::RunInPrivateNetwork;
using krTest::RunIp;
using netifTest::BroadcastList;
using netifTest::Ip;
using Texts = std::vector<wxString>;

class InterfaceListOnHostTest : public testing::Test
{
protected:
    void SetUp() override { netifTest::ClearSharedLists(); }
    void TearDown() override { netifTest::ClearSharedLists(); }
};

// The host's own interfaces, read in a private network with one bridge standing in for a LAN.
TEST_F(InterfaceListOnHostTest, BridgeIsListedChosenAndLost)
{
    const auto body = [] {
        ASSERT_TRUE(RunIp("link add kr0 type bridge"));
        ASSERT_TRUE(RunIp("addr add 10.99.0.1/24 brd + dev kr0"));
        ASSERT_TRUE(RunIp("link set kr0 up"));

        krNetworkInterfaceList list;
        list.UpdateNetworkInterfaces();
        ASSERT_EQ(list.GetInterfaces().size(), 1u) << "loop-back is never listed";
        const krNetworkInterface& bridge = list.GetInterfaces()[0];
        EXPECT_EQ(bridge.name, "kr0");
        EXPECT_EQ(bridge.displayText, "kr0 (IP: 10.99.0.1, Broadcast Addr.: 10.99.0.255)");
        EXPECT_TRUE(krNetworkItem::IsReachable(Ip("10.99.0.7")));
        EXPECT_FALSE(krNetworkItem::IsReachable(Ip("10.99.1.7")));

        list.StartChoice(list.PositionForName("All"));
        EXPECT_TRUE(list.UpdateBroadcastAddress());
        EXPECT_EQ(BroadcastList(), (Texts{"10.99.0.255", "2.255.255.255", "255.255.255.255"}));
        EXPECT_FALSE(list.RefreshNetworkSettings());

        list.StartChoice(list.PositionForName("kr0"));
        // The interfaces are the same as before; the new choice alone changes the broadcast list
        // and makes the refresh report a change.
        EXPECT_TRUE(list.RefreshNetworkSettings());
        EXPECT_EQ(BroadcastList(), Texts{"10.99.0.255"});
        EXPECT_EQ(list.StoredInterfaceName(), "kr0");

        // Without an address the bridge drops out of the list although it still exists. The choice
        // now points past the end, so the broadcast list falls back to the two general addresses,
        // while the stored name stays kr0.
        ASSERT_TRUE(RunIp("addr del 10.99.0.1/24 dev kr0"));
        EXPECT_TRUE(list.RefreshNetworkSettings());
        EXPECT_TRUE(list.GetInterfaces().empty());
        EXPECT_EQ(BroadcastList(), (Texts{"2.255.255.255", "255.255.255.255"}));
        EXPECT_FALSE(krNetworkItem::IsReachable(Ip("10.99.0.7")));
        EXPECT_EQ(list.StoredInterfaceName(), "kr0");
        EXPECT_FALSE(list.RefreshNetworkSettings());

        EXPECT_TRUE(RunIp("link del kr0"));
    };
    EXPECT_TRUE(RunInPrivateNetwork(body));
}
} // namespace
