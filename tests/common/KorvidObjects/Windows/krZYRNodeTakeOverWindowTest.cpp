// A node's port-status lines in a real log pane.
#include "../ZyrNodeTakeOverTestSupport.h"
#include "LogPane.h"

#include <gtest/gtest.h>

namespace
{
using namespace takeOverTest;
using krTest::LogPane;

// Two port-status packets go through the node's receive path, and their messages are read back as
// rows of the pane, in order and under the node's name.
TEST_F(krZYRNodeTakeOverTest, PortStatusLinesReachTheLogPane)
{
    const LogPane pane;
    TestZyrNode node;
    // Named before the packets arrive, because the sender column is checked against this name.
    node.NameProperty().SetValue("Stage Left");
    const Bytes first = PortStatus(0x80, 1, {{0x00, 2, 1}});
    const Bytes second = PortStatus(0x80, 1, {{0x00, 6, 2}});
    node.ReceiveZYRNet(first.data(), static_cast<int>(first.size()), kDeviceIp);
    node.ReceiveZYRNet(second.data(), static_cast<int>(second.size()), kDeviceIp);
    const krLogRows& rows = pane.Rows();
    // Three rows from two packets: one packet can log several lines.
    ASSERT_EQ(rows.GetCount(), 3u);
    EXPECT_EQ(rows.GetText(0, krLogRows::COLUMN_MESSAGE), "Port 1 Backup Failed");
    EXPECT_EQ(rows.GetText(1, krLogRows::COLUMN_MESSAGE), "Low Voltage on port 1");
    EXPECT_EQ(rows.GetText(2, krLogRows::COLUMN_MESSAGE), "Port 1 Backup OK");
    EXPECT_EQ(rows.GetText(0, krLogRows::COLUMN_SENDER), "Stage Left");
}
} // namespace
