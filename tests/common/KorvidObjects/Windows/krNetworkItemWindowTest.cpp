// A network item's context menu and the log pane it writes to.
#include "../NetworkItemTestSupport.h"
#include "LogPane.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

namespace
{
using krTest::LogPane;
using krTest::NetworkItemShow;

constexpr unsigned int kNodeA = 0x0A000105; // 10.0.1.5

TEST(krNetworkItem, ContextMenuOffersRemoveLost)
{
    krNetworkItem item;
    wxMenu menu;
    item.AppendContextMenu(&menu);
    wxMenuItem* entry = menu.FindItem(6102);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetItemLabelText(), "Remove Lost");
    EXPECT_EQ(entry->GetHelp(), "Remove Lost Network Items");
}

// The log pane itself shows the lines with the item's name and kind.
TEST_F(NetworkItemShow, LogPaneShowsTheItemsLines)
{
    const LogPane pane;
    krNetworkItem* item = AddItem();
    item->NameProperty().SetValue("Node A");
    item->UpdateSender(kNodeA, "A", 0);
    Seconds(1);
    const krLogRows& rows = pane.Rows();
    ASSERT_EQ(rows.GetCount(), 1u);
    EXPECT_EQ(rows.GetText(0, krLogRows::COLUMN_MESSAGE), "Detected, but unreachable");
    EXPECT_EQ(rows.GetText(0, krLogRows::COLUMN_SENDER), "Node A");
    EXPECT_EQ(rows.GetText(0, krLogRows::COLUMN_TYPE), "Network Item");
}
} // namespace
