#pragma once

#include "Socket/krBroadcastAddressList.h"
#include "Socket/krNetworkInterfaceList.h"
#include "Socket/krNetworkInterfaces.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <vector>

namespace netifTest
{
// The host-order address of a dotted text.
inline unsigned int Ip(const char* text)
{
    in_addr address{};
    EXPECT_EQ(inet_pton(AF_INET, text, &address), 1) << text;
    return ntohl(address.s_addr);
}

inline krReportedInterface Reported(const char* name, const char* address, const char* netmask)
{
    return {name, Ip(address), Ip(netmask)};
}

inline std::vector<wxString> BroadcastList()
{
    const wxArrayString list = g_BroadcastAddress.Get();
    return std::vector<wxString>(list.begin(), list.end());
}

// Empties what interface lists write for other threads: the broadcast list and the lists
// IsReachable reads.
inline void ClearSharedLists()
{
    g_BroadcastAddress.Clear();
    krNetworkInterfaces::Clear();
}

// An interface list that reads `interfaces` in place of the host's, with the shared lists
// emptied before and after.
class InterfaceListTest : public testing::Test
{
protected:
    void SetUp() override { ClearSharedLists(); }
    void TearDown() override { ClearSharedLists(); }

    // Reads the interfaces and starts the choice at that position, as building the Network page
    // does; the broadcast list then follows.
    void Start(const std::vector<krReportedInterface>& reported, int position)
    {
        interfaces = reported;
        list.UpdateNetworkInterfaces();
        list.StartChoice(position);
        list.UpdateBroadcastAddress();
    }

    std::vector<krReportedInterface> interfaces;
    krNetworkInterfaceList list{[this] { return interfaces; }};
};
} // namespace netifTest
