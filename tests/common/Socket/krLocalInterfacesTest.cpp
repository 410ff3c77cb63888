#include "PrivateNetwork.h"
#include "TestSupport.h"

#include "Socket/krLocalInterfaces.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <string>
#include <vector>

namespace
{
using krTest::RunInPrivateNetwork;
using krTest::RunIp;

// Wire-order buffers as host-order dotted texts, for readable comparisons.
std::vector<wxString> Dotted(const std::vector<unsigned int>& wire, size_t count)
{
    std::vector<wxString> texts;
    for (size_t i = 0; i < count; ++i)
        texts.push_back(GetAddressStr(ntohl(wire[i])));
    return texts;
}

TEST(krLocalInterfaces, AddressTextIsDottedFromTheHighByte)
{
    const struct
    {
        unsigned int address;
        const char* text;
    } cases[] = {
        {0xC0A80001, "192.168.0.1"}, {0x00000000, "0.0.0.0"},       {0xFFFFFFFF, "255.255.255.255"},
        {0x0A6300FF, "10.99.0.255"}, {0x02FFFFFF, "2.255.255.255"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetAddressStr(c.address), c.text);
    }
}

// Only loop-back at 127.0.0.1: nothing qualifies, and the buffers are zeroed all the same.
TEST(krLocalInterfaces, LoopBackAloneGivesNothing)
{
    const auto body = [] {
        std::vector<unsigned int> addresses(3, 0xFFFFFFFF);
        std::vector<unsigned int> netmasks(3, 0xFFFFFFFF);
        EXPECT_EQ(GetLocalAddresses(addresses.data(), 3), 0);
        EXPECT_EQ(addresses, std::vector<unsigned int>(3, 0));
        addresses.assign(3, 0xFFFFFFFF);
        EXPECT_TRUE(GetNetworkInterfaceNames(addresses.data(), 3, netmasks.data()).empty());
        EXPECT_EQ(addresses, std::vector<unsigned int>(3, 0));
        EXPECT_EQ(netmasks, std::vector<unsigned int>(3, 0));
    };
    EXPECT_TRUE(RunInPrivateNetwork(body));
}

// A second loop-back address and a bridge qualify in system order; a bridge that is down and
// 127.0.0.1 do not. Counts cap what is stored, not what GetLocalAddresses counts.
TEST(krLocalInterfaces, ListsQualifyingInterfacesInSystemOrderUpToTheCount)
{
    const auto body = [] {
        ASSERT_TRUE(RunIp("addr add 127.0.0.5/8 dev lo"));
        ASSERT_TRUE(RunIp("link add kr0 type bridge"));
        ASSERT_TRUE(RunIp("addr add 10.99.0.1/24 brd + dev kr0"));
        ASSERT_TRUE(RunIp("link set kr0 up"));
        ASSERT_TRUE(RunIp("link add kr1 type bridge"));
        ASSERT_TRUE(RunIp("addr add 10.98.0.1/16 dev kr1"));

        std::vector<unsigned int> addresses(4, 0xFFFFFFFF);
        std::vector<unsigned int> netmasks(4, 0xFFFFFFFF);
        const wxArrayString names = GetNetworkInterfaceNames(addresses.data(), 4, netmasks.data());
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "lo");
        EXPECT_EQ(names[1], "kr0");
        EXPECT_EQ(Dotted(addresses, 2), (std::vector<wxString>{"127.0.0.5", "10.99.0.1"}));
        EXPECT_EQ(Dotted(netmasks, 2), (std::vector<wxString>{"255.0.0.0", "255.255.255.0"}));
        EXPECT_EQ(addresses[2], 0u);
        EXPECT_EQ(netmasks[3], 0u);

        std::vector<unsigned int> one(1);
        EXPECT_EQ(GetLocalAddresses(one.data(), 1), 2);
        EXPECT_EQ(Dotted(one, 1), std::vector<wxString>{"127.0.0.5"});
        EXPECT_EQ(GetLocalAddresses(nullptr, 0), 2);

        const wxArrayString firstOnly = GetNetworkInterfaceNames(one.data(), 1, nullptr);
        ASSERT_EQ(firstOnly.size(), 1u);
        EXPECT_EQ(firstOnly[0], "lo");

        netmasks.assign(4, 0xFFFFFFFF);
        EXPECT_TRUE(GetNetworkInterfaceNames(nullptr, 4, netmasks.data()).empty());
        EXPECT_EQ(netmasks, std::vector<unsigned int>(4, 0));
    };
    EXPECT_TRUE(RunInPrivateNetwork(body));
}

// The guard of the tests that change interfaces: where an interface other than lo is already
// present, as on a real network, nothing runs.
TEST(krLocalInterfaces, InterfaceTestsRefuseToRunBesideOtherInterfaces)
{
    const auto body = [] {
        ASSERT_TRUE(RunIp("link add kr9 type bridge"));
        bool ran = false;
        const testing::AssertionResult refused = RunInPrivateNetwork([&] { ran = true; });
        EXPECT_FALSE(refused);
        EXPECT_FALSE(ran);
        EXPECT_NE(std::string(refused.message()).find("found kr9"), std::string::npos)
            << refused.message();
    };
    EXPECT_TRUE(RunInPrivateNetwork(body));
}
} // namespace
