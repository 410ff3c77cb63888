// A detected device's lines in a real log pane.
#include "../DiscoveryTestSupport.h"
#include "LogPane.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using krTest::Discovery;
using krTest::kNode8Mac;
using krTest::kNodeA;
using krTest::kNodeB;
using krTest::LogLine;
using krTest::LogPane;
using krTest::TestModel;

// Walks one device through discovery in order: the first reply creates the item, a full period
// brings it online, and a reply from a second address moves it. Each stage builds on the item left
// by the one before, so the steps can't be reordered.
TEST_F(Discovery, MakerNodeBecomesTheModelOfItsOemCodeAndFollowsItsAddress)
{
    ConnectTo10001();
    RegisterModel("krZYRNode8");
    LogPane logPane;

    Reply(kNodeA, krTest::Node8());
    // The pool must hold an item before front() is called, since front() on an empty pool is
    // undefined.
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    auto* item = dynamic_cast<TestModel*>(pool.GetPool()->front());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->modelClass, "krZYRNode8");
    EXPECT_EQ(item->GetID(), 17u);
    EXPECT_EQ(item->GetDeviceCode(), 0x0094);
    EXPECT_EQ(item->NameProperty().GetValue(), "Node8 Stage");
    EXPECT_EQ(item->IPAddressProperty().GetValue(), "10.0.1.5");
    EXPECT_EQ(item->GetIPAddress(), kNodeA);
    EXPECT_EQ(item->GetKey(), kNode8Mac);
    EXPECT_EQ(item->GetStatus(), krITEM_CREATED);
    ASSERT_EQ(item->GetSenders().GetCount(), 1u);
    const krNetworkItemSender* sender = item->GetLastSender();
    EXPECT_EQ(sender->ip, kNodeA);
    EXPECT_EQ(sender->key, kNode8Mac);
    EXPECT_EQ(sender->name, "Node8 Stage");
    EXPECT_FALSE(sender->duplicateIp);
    EXPECT_EQ(Added(), 1u);

    // Replies only refresh the sender; the status changes with the one-second period.
    Reply(kNodeA, krTest::Node8());
    // Nineteen ticks stop one short of the period, so the item is still created and the pane
    // empty. The single tick further down is the twentieth, and only with it do the status change
    // and the log line appear.
    Tick(19);
    Reply(kNodeA, krTest::Node8());
    EXPECT_EQ(item->GetStatus(), krITEM_CREATED);
    EXPECT_EQ(logPane.Rows().GetCount(), 0u);
    Tick(1);
    EXPECT_EQ(item->GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(log, (std::vector<LogLine>{{"Detected", item, false}}));
    ASSERT_EQ(logPane.Rows().GetCount(), 1u);
    EXPECT_EQ(logPane.Rows().GetText(0, krLogRows::COLUMN_MESSAGE), "Detected");
    EXPECT_EQ(logPane.Rows().GetText(0, krLogRows::COLUMN_SENDER), "Node8 Stage");
    EXPECT_EQ(logPane.Rows().GetText(0, krLogRows::COLUMN_TYPE), "ZYR Korvid node8");
    EXPECT_FALSE(logPane.Rows().GetText(0, krLogRows::COLUMN_TIME).empty());

    // The same MAC now answers from 10.0.1.6. The item is recognised by that key and not by its
    // address, so the pool stays at one item and Added() at 1.
    Reply(kNodeB, krTest::Node8());
    ASSERT_EQ(pool.GetPool()->size(), 1u) << "the same item";
    EXPECT_EQ(Added(), 1u);
    EXPECT_EQ(item->IPAddressProperty().GetValue(), "10.0.1.6");
    EXPECT_EQ(item->GetIPAddress(), kNodeB);
    ASSERT_EQ(item->GetSenders().GetCount(), 1u) << "the record moved with the device";
    EXPECT_EQ(item->GetLastSender()->ip, kNodeB);
}
} // namespace
