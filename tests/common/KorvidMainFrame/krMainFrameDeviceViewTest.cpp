// Activating a node opens its front and back view as the flex tab of the main panel.
#include "MainFrameTestSupport.h"

#include "Canvas/NetworkItemCanvas.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class MainFrameDeviceViewTest : public mainFrameTest::MainFrameTest
{
protected:
    // The address is set twice, as text in the property and as a number through SetIPAddress. The
    // node is handed to g_Pool, and the tests only use the returned pointer and do not delete it.
    krZYRNode8q* AddNode(const wxString& name, const wxString& address)
    {
        auto* node = new krZYRNode8q;
        node->NameProperty().SetValue(name);
        node->IPAddressProperty().SetValue(address);
        node->SetIPAddress(krNetworkItem::IPStringToUInt32(address));
        g_Pool->PushBack(node, true, false);
        return node;
    }
};

TEST_F(MainFrameDeviceViewTest, ActivatingANodeOpensItsViewAsTheFlexTabOfTheMainPanel)
{
    StartSettled();
    krTabPanel* panel = frame->GetMainTabPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetName(), "0");
    // This count is the baseline for both activations: the first adds one page, and the second
    // still has to give pages + 1 because it reuses the flex tab.
    const size_t pages = panel->GetPageCount();
    krZYRNode8q* first = AddNode("Truss Node", "10.99.0.21");

    first->Activate();
    // The cast gives null both for no flex window and for a window of another type, so the next
    // assertion covers both.
    auto* view = dynamic_cast<krNetworkItemCanvas*>(panel->GetFlexWindow());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetName(), first->GetNameAndIPAddress());
    EXPECT_EQ(view->GetName(), "Truss Node (10.99.0.21)");
    EXPECT_EQ(view->GetShownObjects(), std::vector<krNetworkItem*>{first});
    EXPECT_EQ(panel->GetPage(static_cast<size_t>(panel->GetFlexTab())), view);
    EXPECT_EQ(panel->GetPageCount(), pages + 1);

    // The next activation takes the flex tab's place.
    krZYRNode8q* second = AddNode("Stage Node", "10.99.0.22");
    second->Activate();
    // From here on the flex window is fetched again and the old view pointer is left alone, since
    // the second activation replaces that view.
    krTest::PumpEvents();
    auto* next = dynamic_cast<krNetworkItemCanvas*>(panel->GetFlexWindow());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetName(), "Stage Node (10.99.0.22)");
    EXPECT_EQ(next->GetShownObjects(), std::vector<krNetworkItem*>{second});
    EXPECT_EQ(panel->GetPageCount(), pages + 1);
}
} // namespace
