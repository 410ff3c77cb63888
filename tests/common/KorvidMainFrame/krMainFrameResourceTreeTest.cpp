/*
 * Checks that a network item pushed into the global pool of a started main window gets an entry in
 * the Resource Tree pane, under the network items category and with the node's own tree name.
 */
#include "MainFrameTestSupport.h"

#include "Tree/FilterTree.h"
#include "Tree/ResourceTree.h"

namespace mainFrameTest
{
namespace
{
using MainFrameResourceTreeTest = MainFrameTest;

TEST_F(MainFrameResourceTreeTest, ThePaneListsANodeAddedToThePoolUnderNetworkItems)
{
    Start();
    auto* pane =
        dynamic_cast<krFilterTree*>(frame->GetPaneManager().GetPane("Resource Tree").window);
    // The cast gives null for a missing pane or one of another type, so the test stops here before
    // using it.
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->GetName(), "Resource Tree");
    EXPECT_EQ(pane->GetPool(), g_Pool);

    auto* node = new krNetworkItem();
    node->NameProperty().SetValue("Truss Left");
    g_Pool->PushBack(node, true, false);
    krTest::PumpEvents();

    // The entry is looked up through the node, not by searching the tree; an invalid item ends the
    // test before its parent and text are read.
    krResourceTree* tree = pane->GetTree();
    const wxTreeItemId item = node->GetResourceTreeItem();
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(tree->GetItemParent(item), tree->GetCategoryItem(krResourceTree::kNetworkItems));
    EXPECT_EQ(tree->GetItemText(item), node->GetTreeName());
}
} // namespace
} // namespace mainFrameTest
