// What the show objects read of the computer's own network goes through readers that the
// socket layer's lists install, so the objects link without the sockets.

#include "TestSupport.h"

#include "KorvidObjects/krLocalNetwork.h"
#include "KorvidObjects/krNetworkItem.h"
#include "Socket/krBroadcastAddressList.h"
#include "Socket/krNetworkInterfaces.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Addresses = std::vector<unsigned int>;

// The socket layer's lists empty before and after each test.
class LocalNetworkTest : public testing::Test
{
protected:
    // The lists are global to the process, so they are cleared on both sides to keep one test's
    // entries out of the next.
    void SetUp() override { ClearLists(); }
    void TearDown() override { ClearLists(); }

    static void ClearLists()
    {
        g_BroadcastAddress.Clear();
        krNetworkInterfaces::Clear();
    }
};

struct BroadcastCase
{
    unsigned int address;
    bool broadcast;
};

TEST_F(LocalNetworkTest, BroadcastCheckReadsTheApplicationsBroadcastList)
{
    wxArrayString list;
    list.Add("10.255.255.255");
    list.Add("255.255.255.255");
    g_BroadcastAddress.Set(list);

    const BroadcastCase cases[] = {{0x0AFFFFFF, true},
                                   {0xFFFFFFFF, true},
                                   {0x0A0000FF, false},
                                   {0xC0A801FF, false},
                                   {0, false}};
    for (const BroadcastCase& c : cases)
        EXPECT_EQ(krIsBroadcastAddress(c.address), c.broadcast) << GetAddressStr(c.address);

    // The check reads the list at the time of the call, so clearing it takes effect at once.
    g_BroadcastAddress.Clear();
    EXPECT_FALSE(krIsBroadcastAddress(0x0AFFFFFF));
}

TEST_F(LocalNetworkTest, InterfaceReaderReadsTheLocalInterfaces)
{
    krNetworkInterfaces::Set({0x0A000101, 0xC0A8010A}, {0xFFFFFF00, 0xFFFF0000});
    // The 7 must be gone afterwards: the reader replaces what the vector held and does not append
    // to it.
    Addresses addresses = {7};
    Addresses masks;
    krGetLocalInterfaces(&addresses, &masks);

    EXPECT_EQ(addresses, (Addresses{0x0A000101, 0xC0A8010A}));
    EXPECT_EQ(masks, (Addresses{0xFFFFFF00, 0xFFFF0000}));
    EXPECT_TRUE(krNetworkItem::IsReachable(0x0A000163));
}

TEST_F(LocalNetworkTest, WithoutReadersThereIsNoBroadcastDestinationAndNoInterface)
{
    // Both lists are filled first, so the negative results below come from the missing readers and
    // not from empty lists.
    wxArrayString list;
    list.Add("10.255.255.255");
    g_BroadcastAddress.Set(list);
    krNetworkInterfaces::Set({0x0A000101}, {0xFFFFFF00});

    // The setters return the previous readers. The results are gathered in locals and the readers
    // put back before anything is checked, so later tests find them installed.
    const krBroadcastCheck check = krSetBroadcastCheck(nullptr);
    const krInterfaceReader reader = krSetInterfaceReader(nullptr);
    const bool broadcast = krIsBroadcastAddress(0x0AFFFFFF);
    Addresses addresses = {7};
    Addresses masks = {7};
    krGetLocalInterfaces(&addresses, &masks);
    const bool reachable = krNetworkItem::IsReachable(0x0A000163);
    krSetBroadcastCheck(check);
    krSetInterfaceReader(reader);

    // This test installed no reader itself, so non-null values show that the socket layer had done
    // so.
    EXPECT_NE(check, nullptr);
    EXPECT_NE(reader, nullptr);
    EXPECT_FALSE(broadcast);
    // Even without a reader the vectors are emptied, so a caller never goes on with old contents.
    EXPECT_TRUE(addresses.empty());
    EXPECT_TRUE(masks.empty());
    EXPECT_FALSE(reachable);
}
} // namespace
