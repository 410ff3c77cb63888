// Sender threads reading the broadcast list while the user-interface thread rebuilds it. Built
// and run under ThreadSanitizer by scripts/test.sh as well: it must report nothing.

#include "../NetworkInterfacesTestSupport.h"

#include <atomic>
#include <thread>
#include <vector>

namespace
{
using netifTest::Ip;
using netifTest::Reported;
using Texts = std::vector<wxString>;

// Two interface sets whose broadcast lists differ in length and in every interface entry.
const std::vector<krReportedInterface> kFirst = {Reported("en0", "10.0.0.5", "255.0.0.0"),
                                                 Reported("en1", "192.168.1.10", "255.255.255.0")};
const std::vector<krReportedInterface> kSecond = {Reported("en0", "172.16.0.5", "255.240.0.0")};
const Texts kFirstBroadcasts = {"10.255.255.255", "192.168.1.255", "2.255.255.255",
                                "255.255.255.255"};
const Texts kSecondBroadcasts = {"172.31.255.255", "2.255.255.255", "255.255.255.255"};

bool IsOneWholeBroadcastList(const wxArrayString& copy)
{
    const Texts texts(copy.begin(), copy.end());
    return texts == kFirstBroadcasts || texts == kSecondBroadcasts;
}

bool IsOneWholeInterfaceSet(const std::vector<unsigned int>& addresses,
                            const std::vector<unsigned int>& masks)
{
    using Ints = std::vector<unsigned int>;
    return (addresses == Ints{Ip("10.0.0.5"), Ip("192.168.1.10")} &&
            masks == Ints{Ip("255.0.0.0"), Ip("255.255.255.0")}) ||
           (addresses == Ints{Ip("172.16.0.5")} && masks == Ints{Ip("255.240.0.0")});
}

class BroadcastAddressRaceTest : public netifTest::InterfaceListTest
{
};

// The broadcast list used to be emptied and refilled in place by the user-interface thread
// each second while the take-over worker and the receive threads read it, so a reader could
// copy a half-built list or read a string being freed.
TEST_F(BroadcastAddressRaceTest, ReadersSeeOnlyWholeListsWhileTheyAreRebuilt)
{
    constexpr int kRefreshes = 2000;
    Start(kFirst, 0);
    ASSERT_EQ(netifTest::BroadcastList(), kFirstBroadcasts);

    std::atomic<bool> refreshing{true};
    std::atomic<int> torn{0};
    const unsigned int inBoth = Ip("2.255.255.255");
    auto reader = [&] {
        do
        {
            if (!IsOneWholeBroadcastList(g_BroadcastAddress.Get()))
                ++torn;
            // Both lists hold it; an emptied or half-built one need not.
            if (!g_BroadcastAddress.Contains(inBoth))
                ++torn;
            std::vector<unsigned int> addresses;
            std::vector<unsigned int> masks;
            krNetworkInterfaces::Get(&addresses, &masks);
            if (!IsOneWholeInterfaceSet(addresses, masks))
                ++torn;
        } while (refreshing);
    };
    std::thread first(reader);
    std::thread second(reader);

    // This thread stands for the user-interface thread: every refresh swaps the interfaces.
    int changes = 0;
    for (int i = 0; i < kRefreshes; ++i)
    {
        interfaces = i % 2 == 0 ? kSecond : kFirst;
        changes += list.RefreshNetworkSettings() ? 1 : 0;
    }
    refreshing = false;
    first.join();
    second.join();

    EXPECT_EQ(changes, kRefreshes);
    EXPECT_EQ(torn, 0);
}
} // namespace
