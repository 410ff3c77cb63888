// The device view as a tab: its description names the device by address, the tab panel makes
// it again on that device, and the panel detaches it before the show is cleared.
#include "DeviceViewTestSupport.h"

#include "KorvidObjects/krNetworkItem.h"
#include "TabPanel/krTabInfo.h"
#include "TabPanel/krTabPanel.h"

#include <wx/xml/xml.h>

namespace
{
using deviceView::DeviceViewShow;

constexpr unsigned int k192_168_1_10 = 0xC0A8010A;

class krNetworkItemCanvasTabTest : public DeviceViewShow
{
protected:
    void SetUp() override
    {
        DeviceViewShow::SetUp();
        panel = new krTabPanel(viewFrame, wxID_ANY, "0", nullptr);
        viewFrame->SetClientSize(1000, 600);
        viewFrame->SendSizeEvent();
        krTest::PumpEvents();
    }

    // The description of the panel's page, written to XML and read back as a layout would.
    krTabInfo StoredDescription(int page)
    {
        krTabInfo written;
        panel->GetTabInfoForPage(page, written);
        wxXmlNode element(wxXML_ELEMENT_NODE, "TabInfo");
        written.SaveToXml(&element);
        krTabInfo read;
        read.LoadFromXml(&element);
        return read;
    }

    krNetworkItemCanvas* LastView()
    {
        return dynamic_cast<krNetworkItemCanvas*>(panel->GetPage(panel->GetPageCount() - 2));
    }

    krTabPanel* panel = nullptr;
};

TEST_F(krNetworkItemCanvasTabTest, ADeviceViewIsRestoredOntoTheNodeAtItsAddress)
{
    // A device at the same address that is none of the maker's is passed over.
    auto* other = AddToPool(new krNetworkItem);
    other->SetIPAddress(k192_168_1_10);
    auto* node = AddToPool(new krZYRNode8q);
    node->SetIPAddress(k192_168_1_10);
    panel->AddTab(new krNetworkItemCanvas(panel, -1, "Node (192.168.1.10)", node), wxString(), -1);

    const krTabInfo description = StoredDescription(0);
    EXPECT_EQ(description.Type, "krNetworkItemCanvas");
    EXPECT_EQ(description.Name, "Node (192.168.1.10)");
    EXPECT_EQ(description.IpAddress, k192_168_1_10);

    panel->AddTab(description, -1);
    krNetworkItemCanvas* restored = LastView();
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(restored, panel->GetPage(0));
    EXPECT_EQ(restored->GetName(), "Node (192.168.1.10)");
    EXPECT_EQ(restored->GetShownObjects(), std::vector<krNetworkItem*>{node});
}

TEST_F(krNetworkItemCanvasTabTest, AnUnmatchedAddressGivesAViewWithoutDevice)
{
    auto* node = AddToPool(new krZYRNode8q);
    node->SetIPAddress(k192_168_1_10);
    krTabInfo description;
    description.Type = "krNetworkItemCanvas";
    description.Name = "Gone";
    description.IpAddress = k192_168_1_10 + 1;

    panel->AddTab(description, -1);
    krNetworkItemCanvas* view = LastView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetShownObjects().empty());
    krTabInfo written;
    view->GetTabInfo(&written);
    EXPECT_EQ(written.IpAddress, 0u);
}

TEST_F(krNetworkItemCanvasTabTest, DetachingThePanelEmptiesItsDeviceViews)
{
    krZYRSwitch10q* sw = SwitchWithTwoUnits();
    auto* view = new krNetworkItemCanvas(panel, -1, "Switch", sw);
    panel->AddTab(view, wxString(), -1);
    ASSERT_EQ(view->GetShownObjects().size(), 3u);

    panel->SetAllPoolToNULL();
    EXPECT_TRUE(view->GetShownObjects().empty());
    EXPECT_TRUE(view->GetClickRegions().empty());
    // The view no longer observes what it showed.
    EXPECT_TRUE(std::find(sw->GetReferences().begin(), sw->GetReferences().end(), view) ==
                sw->GetReferences().end());
}
} // namespace
