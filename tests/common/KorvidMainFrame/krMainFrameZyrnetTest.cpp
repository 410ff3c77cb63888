/*
 * Sends poll replies over UDP to the running window and checks the network items they lead to. The
 * switch's class is registered with krNetworkItemFactory first, so that the window makes a
 * CountingSwitch, which counts the datagrams it is given. The first reply has to create the item
 * in g_Pool, and the second has to reach that same item without adding another.
 */
#include "MainFrameTestSupport.h"

#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using mainFrameTest::kZyrnetWirePort;
using mainFrameTest::SwitchQNPollReply;
using mainFrameTest::UdpSender;

// A switch that counts the datagrams handed to it.
class CountingSwitch : public krNetworkItem
{
public:
    bool CanTakeOver() override { return true; }
    void ReceiveZYRNet(const uint8_t*, int, unsigned int) override { ++received; }

    int received = 0;
};

class MainFrameZyrnetTest : public mainFrameTest::MainFrameTest
{
protected:
    void TearDown() override
    {
        // The window goes first and the registrations after it; they are shared and would
        // otherwise reach the next test.
        MainFrameTest::TearDown();
        krNetworkItemFactory::Clear();
    }

    static size_t NetworkItemCount()
    {
        size_t count = 0;
        for (gxObjectWithProperties* object : *g_Pool->GetPool())
            count += dynamic_cast<krNetworkItem*>(object) != nullptr;
        return count;
    }
};

// The window's ZYR-Net socket dispatches what arrives: a new switch's poll reply creates it,
// placed where the window puts new network items; the next reply creates nothing more.
TEST_F(MainFrameZyrnetTest, APollReplyOfANewSwitchCreatesItAtTheNetworkItemsPlace)
{
    StartWithoutTimer();
    krNetworkItemFactory::Register("krZYRSwitch18q",
                                   [] { return std::make_unique<CountingSwitch>(); });
    UdpSender device;
    ASSERT_TRUE(device.Send(SwitchQNPollReply(), kZyrnetWirePort));
    ASSERT_TRUE(PumpUntil([] { return NetworkItemCount() == 1; }));
    krTest::PumpEvents();

    CountingSwitch* created = nullptr;
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
    {
        if (auto* item = dynamic_cast<CountingSwitch*>(object))
            created = item;
    }
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetID(), 1285u);
    EXPECT_EQ(created->NameProperty().GetValue(), "Stage Left");
    EXPECT_EQ(created->GetPosition(), wxRealPoint(50, -250));

    ASSERT_TRUE(device.Send(SwitchQNPollReply(), kZyrnetWirePort));
    // The first reply made the switch but was not handed to it, and the second waits until events
    // are pumped, so the count is still 0.
    EXPECT_EQ(created->received, 0);
    ASSERT_TRUE(PumpUntil([&] { return created->received == 1; }));
    krTest::PumpEvents();
    EXPECT_EQ(NetworkItemCount(), 1u);
}
} // namespace
