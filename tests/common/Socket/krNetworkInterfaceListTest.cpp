/*
 * Checks the interface list against made-up interfaces, so the results do not depend on the host.
 * A test sets the interfaces, runs an update or refresh, and compares the entries, the shared
 * broadcast list or the reachability lists. After Start the list holds the given interfaces and
 * choice, and the broadcast list is already built from them. Choice 0 stands for all interfaces
 * and a higher number for a position counted from 1.
 */
#include "NetworkInterfacesTestSupport.h"

#include "KorvidObjects/krNetworkItem.h"

#include <vector>

namespace
{
using netifTest::BroadcastList;
using netifTest::InterfaceListTest;
using netifTest::Ip;
using netifTest::Reported;
using Interfaces = std::vector<krReportedInterface>;
using Texts = std::vector<wxString>;

const Interfaces kTwoInterfaces = {Reported("en0", "10.0.0.5", "255.0.0.0"),
                                   Reported("en1", "192.168.1.10", "255.255.255.0")};

TEST_F(InterfaceListTest, EntriesCarryAddressesNetmaskBroadcastAndTexts)
{
    interfaces = {Reported("en0", "10.0.0.5", "255.0.0.0"),
                  Reported("en1", "172.16.4.2", "0.0.0.0")};
    list.UpdateNetworkInterfaces();
    const std::vector<krNetworkInterface>& entries = list.GetInterfaces();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "en0");
    EXPECT_EQ(entries[0].address, Ip("10.0.0.5"));
    EXPECT_EQ(entries[0].netmask, Ip("255.0.0.0"));
    EXPECT_EQ(entries[0].broadcast, Ip("10.255.255.255"));
    EXPECT_EQ(entries[0].broadcastText, "10.255.255.255");
    EXPECT_EQ(entries[0].displayText, "en0 (IP: 10.0.0.5, Broadcast Addr.: 10.255.255.255)");
    // A netmask of 0.0.0.0 makes every address the broadcast address.
    EXPECT_EQ(entries[1].broadcastText, "255.255.255.255");
}

TEST_F(InterfaceListTest, LeavesOutLoopBackAndMulticastAndAboveKeepingSystemOrder)
{
    // The first bytes sit at the edges of what is left out: 126 and 223 are still listed, while
    // 127, 224 and 240 are not.
    interfaces = {
        Reported("lo", "127.0.0.5", "255.0.0.0"), Reported("en0", "223.1.2.3", "255.255.255.0"),
        Reported("mc0", "224.0.0.5", "240.0.0.0"), Reported("en1", "126.0.0.1", "255.0.0.0"),
        Reported("x0", "240.1.2.3", "255.0.0.0")};
    list.UpdateNetworkInterfaces();
    std::vector<wxString> names;
    for (const krNetworkInterface& entry : list.GetInterfaces())
        names.push_back(entry.name);
    EXPECT_EQ(names, (Texts{"en0", "en1"}));
}

TEST_F(InterfaceListTest, BroadcastListFollowsTheChoice)
{
    const struct
    {
        const char* what;
        Interfaces interfaces;
        int choice;
        Texts expected;
    } cases[] = {
        {"no usable interface, all", {}, 0, {"2.255.255.255", "255.255.255.255"}},
        {"one interface, all",
         {Reported("en0", "10.0.0.5", "255.0.0.0")},
         0,
         {"10.255.255.255", "2.255.255.255", "255.255.255.255"}},
        {"an interface in 2.x, all: 2.255.255.255 once",
         {Reported("en0", "2.0.0.10", "255.0.0.0")},
         0,
         {"2.255.255.255", "255.255.255.255"}},
        {"netmask 0.0.0.0, all: 255.255.255.255 first and once",
         {Reported("en0", "10.0.0.5", "0.0.0.0")},
         0,
         {"255.255.255.255", "2.255.255.255"}},
        {"two interfaces in one subnet, all: one text, in interface order",
         {Reported("en0", "192.168.1.10", "255.255.255.0"),
          Reported("en1", "10.1.2.3", "255.255.0.0"),
          Reported("en2", "192.168.1.20", "255.255.255.0")},
         0,
         {"192.168.1.255", "10.1.255.255", "2.255.255.255", "255.255.255.255"}},
        {"loop-back and multicast left out, all",
         {Reported("lo", "127.0.0.5", "255.0.0.0"), Reported("mc0", "239.1.1.1", "255.0.0.0"),
          Reported("en0", "10.0.0.5", "255.0.0.0")},
         0,
         {"10.255.255.255", "2.255.255.255", "255.255.255.255"}},
        {"first interface chosen", kTwoInterfaces, 1, {"10.255.255.255"}},
        {"second interface chosen: nothing added", kTwoInterfaces, 2, {"192.168.1.255"}},
        {"position beyond the list", kTwoInterfaces, 3, {"2.255.255.255", "255.255.255.255"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Start(c.interfaces, 0);
        list.SetChoice(c.choice);
        // The result is not checked because it depends on the case: where the choice is 0 the list
        // built by Start is already right and nothing changes.
        list.UpdateBroadcastAddress();
        EXPECT_EQ(BroadcastList(), c.expected);
    }
}

TEST_F(InterfaceListTest, RefreshReportsChangedAddressesNetmasksOrOrder)
{
    const struct
    {
        const char* what;
        Interfaces interfaces;
        bool changed;
    } steps[] = {
        {"unchanged since start-up", kTwoInterfaces, false},
        {"only a name changes",
         {Reported("eth0", "10.0.0.5", "255.0.0.0"),
          Reported("en1", "192.168.1.10", "255.255.255.0")},
         false},
        {"order changes", {kTwoInterfaces[1], kTwoInterfaces[0]}, true},
        {"unchanged again", {kTwoInterfaces[1], kTwoInterfaces[0]}, false},
        {"netmask changes",
         {Reported("en1", "192.168.1.10", "255.255.0.0"), kTwoInterfaces[0]},
         true},
        {"address changes, same broadcast address",
         {Reported("en1", "192.168.1.11", "255.255.0.0"), kTwoInterfaces[0]},
         true},
        {"interface unplugged", {kTwoInterfaces[0]}, true},
        {"interface back", kTwoInterfaces, true},
        {"all gone", {}, true},
        {"still none", {}, false},
    };
    Start(kTwoInterfaces, 1);
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        interfaces = step.interfaces;
        EXPECT_EQ(list.RefreshNetworkSettings(), step.changed);
    }
}

// Refreshing runs both updates even when the interfaces report a change first, and a new
// choice shows in the broadcast list only at the next refresh.
TEST_F(InterfaceListTest, RefreshRunsBothUpdatesAndAppliesANewChoice)
{
    Start(kTwoInterfaces, 0);
    list.SetChoice(2);
    EXPECT_EQ(BroadcastList(),
              (Texts{"10.255.255.255", "192.168.1.255", "2.255.255.255", "255.255.255.255"}));
    // The interfaces are unchanged here, so the reported change can only come from the broadcast
    // list.
    EXPECT_TRUE(list.RefreshNetworkSettings());
    EXPECT_EQ(BroadcastList(), Texts{"192.168.1.255"});

    interfaces = {kTwoInterfaces[0], Reported("en1", "192.168.7.10", "255.255.255.0")};
    EXPECT_TRUE(list.RefreshNetworkSettings());
    EXPECT_EQ(BroadcastList(), Texts{"192.168.7.255"});
    // Shows that the refresh before ran both updates. Had it stopped after the changed interfaces,
    // the broadcast list would still be outdated and this call would report a change.
    EXPECT_FALSE(list.RefreshNetworkSettings());
}

// Before the Network page is built there is no choice: the broadcast list stays as it is.
TEST_F(InterfaceListTest, WithoutAChoiceTheBroadcastListIsLeftAlone)
{
    wxArrayString previous;
    previous.Add("10.1.1.255");
    g_BroadcastAddress.Set(previous);
    interfaces = kTwoInterfaces;
    EXPECT_EQ(list.GetChoice(), krNetworkInterfaceList::kNoChoice);
    EXPECT_FALSE(list.UpdateBroadcastAddress());
    // The first refresh reports the interfaces as new, since the list was empty until then. The
    // second finds nothing new, and neither touches the broadcast list.
    EXPECT_TRUE(list.RefreshNetworkSettings());
    EXPECT_FALSE(list.RefreshNetworkSettings());
    EXPECT_EQ(BroadcastList(), Texts{"10.1.1.255"});
}

TEST_F(InterfaceListTest, ChosenInterfaceGoneFallsBackUntilTheChoiceIsRebuilt)
{
    Start(kTwoInterfaces, 2);
    EXPECT_EQ(BroadcastList(), Texts{"192.168.1.255"});

    // en1 is still there but has moved to position 1. The choice is a position and does not follow
    // it, so position 2 is now past the end.
    interfaces = {kTwoInterfaces[1]};
    EXPECT_TRUE(list.RefreshNetworkSettings());
    EXPECT_EQ(BroadcastList(), (Texts{"2.255.255.255", "255.255.255.255"}));
    // Stored, the choice keeps the interface the user picked rather than some other one.
    EXPECT_EQ(list.StoredInterfaceName(), "en1");

    // Position 2 now stands for whichever interface is second.
    interfaces = {kTwoInterfaces[1], Reported("en2", "172.16.0.9", "255.240.0.0")};
    EXPECT_TRUE(list.RefreshNetworkSettings());
    EXPECT_EQ(BroadcastList(), Texts{"172.31.255.255"});
    EXPECT_EQ(list.StoredInterfaceName(), "en2");
}

// A name is matched whole and with its case, so EN1 and en are both unknown, and an unknown name
// gives position 0, the same as All. Before any choice is made the stored name is All too.
TEST_F(InterfaceListTest, StoredNamesAndPositions)
{
    EXPECT_EQ(list.StoredInterfaceName(), "All");
    Start(kTwoInterfaces, 0);
    const struct
    {
        const char* name;
        int position;
    } cases[] = {{"All", 0}, {"en0", 1}, {"en1", 2}, {"EN1", 0}, {"en", 0}, {"", 0}, {"wlan0", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.PositionForName(c.name), c.position);
        // Only names that were found, and All itself, come back unchanged. An unknown name leads
        // to position 0, which is stored as All.
        if (c.position > 0 || wxString(c.name) == "All")
        {
            list.SetChoice(c.position);
            EXPECT_EQ(list.StoredInterfaceName(), c.name);
        }
    }
}

TEST_F(InterfaceListTest, ReachabilityListsFollowTheInterfaceList)
{
    interfaces = {Reported("lo", "127.0.0.5", "255.0.0.0"),
                  Reported("en0", "10.0.0.5", "255.0.0.0"),
                  Reported("mc0", "224.0.0.5", "240.0.0.0"),
                  Reported("en1", "192.168.1.10", "255.255.255.0")};
    list.UpdateNetworkInterfaces();
    std::vector<unsigned int> addresses;
    std::vector<unsigned int> masks;
    // The reachability lists hold the same interfaces as the list itself, with address and netmask
    // at the same index and loop-back and multicast left out.
    krNetworkInterfaces::Get(&addresses, &masks);
    EXPECT_EQ(addresses, (std::vector<unsigned int>{Ip("10.0.0.5"), Ip("192.168.1.10")}));
    EXPECT_EQ(masks, (std::vector<unsigned int>{Ip("255.0.0.0"), Ip("255.255.255.0")}));
    EXPECT_TRUE(krNetworkItem::IsReachable(Ip("10.200.0.1")));
    EXPECT_TRUE(krNetworkItem::IsReachable(Ip("192.168.1.77")));
    EXPECT_FALSE(krNetworkItem::IsReachable(Ip("192.168.2.1")));
    EXPECT_FALSE(krNetworkItem::IsReachable(Ip("127.0.0.9")));

    interfaces.clear();
    list.UpdateNetworkInterfaces();
    // An update that finds no interfaces has to empty the reachability lists as well, or the old
    // subnets would go on counting as reachable.
    EXPECT_FALSE(krNetworkItem::IsReachable(Ip("10.200.0.1")));
}

TEST(krNetworkInterfaceList, IntArrayIsEqualComparesLengthAndOrder)
{
    using Ints = std::vector<unsigned int>;
    const struct
    {
        Ints a;
        Ints b;
        bool equal;
    } cases[] = {
        {{}, {}, true},          {{1}, {}, false},           {{1, 2}, {1, 2}, true},
        {{1, 2}, {2, 1}, false}, {{1, 2}, {1, 2, 3}, false}, {{7}, {8}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.a) + " vs " + testing::PrintToString(c.b));
        EXPECT_EQ(krNetworkInterfaceList::IntArrayIsEqual(c.a, c.b), c.equal);
        // Compared both ways round, so that a shorter first array is covered as well as a longer
        // one: {1, 2} is the beginning of {1, 2, 3} but not equal to it.
        EXPECT_EQ(krNetworkInterfaceList::IntArrayIsEqual(c.b, c.a), c.equal);
    }
}
} // namespace
