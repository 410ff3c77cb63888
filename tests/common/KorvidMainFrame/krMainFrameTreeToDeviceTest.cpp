// The technician's path from the resource tree to a device: the node found on the network is
// listed under "Network Items", a double click opens its front and back view, a universe
// dragged from the tree onto one of its ports becomes that port's output, and Update Network
// Items programs the port into the device.
#include "MainFrameTestSupport.h"
#include "Node8OnVeth.h"

#include "Canvas/NetworkItemCanvas.h"
#include "KorvidObjects/krClickRegion.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krUniverse.h"
#include "Object/gxPool.h"
#include "CustomProperties/krBidirectionalPortProperty.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "TabPanel/krTabPanel.h"
#include "Tree/FilterTree.h"
#include "Tree/ResourceTree.h"

#include <gtest/gtest.h>

#include <wx/treectrl.h>

#include <vector>

namespace
{
using namespace mainFrameTest::node8;
using mainFrameTest::NetworkItems;

// The port the universe is dropped on: "Port 3".
constexpr int kDropPort = 2;

class MainFrameTreeToDeviceTest : public mainFrameTest::MainFrameTest
{
protected:
    void TearDown() override
    {
        MainFrameTest::TearDown();
        g_DraggedObjects.clear();
        krNetworkItemFactory::Clear();
        krNetworkItem::ForgetUnavailableDevices();
    }

    krResourceTree* Tree()
    {
        auto* pane =
            dynamic_cast<krFilterTree*>(wxWindow::FindWindowByName("Resource Tree", frame));
        return pane ? pane->GetTree() : nullptr;
    }

    static void Send(wxTreeCtrl* tree, wxEventType type, const wxTreeItemId& item)
    {
        wxTreeEvent event(type, tree, item);
        tree->GetEventHandler()->ProcessEvent(event);
    }

    // The click region of the port, once the view has drawn it.
    static krClickRegion* PortRegion(krNetworkItemCanvas* view, krBasePortProperty* port)
    {
        const krClickRegionList& regions = view->GetClickRegions();
        for (size_t i = 0; i < regions.size(); ++i)
            if (regions[i].port == port && !regions[i].screenRect.IsEmpty())
                return &regions[i];
        return nullptr;
    }
};

TEST_F(MainFrameTreeToDeviceTest, AUniverseDraggedFromTheTreeOntoAPortIsProgrammedIntoTheNode)
{
    Node8OnVeth far("kd");
    ASSERT_TRUE(far.Connect());
    StartSettled();
    krZYRNode8* node = nullptr;
    ASSERT_TRUE(PumpLong([&] { return (node = TheReadNode8()) != nullptr; }));
    krResourceTree* tree = Tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return node->GetResourceTreeItem().IsOk(); }));
    EXPECT_EQ(tree->GetItemParent(node->GetResourceTreeItem()),
              tree->GetCategoryItem(krResourceTree::kNetworkItems));

    // A double click opens the node's view as the main panel's flex tab.
    Send(tree, wxEVT_TREE_ITEM_ACTIVATED, node->GetResourceTreeItem());
    krTabPanel* panel = frame->GetMainTabPanel();
    auto* view = dynamic_cast<krNetworkItemCanvas*>(panel->GetFlexWindow());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetName(), node->GetNameAndIPAddress());
    panel->SetSelection(static_cast<size_t>(panel->GetFlexTab()));
    frame->Layout();
    krBasePortProperty* port = node->GetDMXPortList()->at(kDropPort);
    krClickRegion* region = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        view->Refresh();
        view->Update();
        region = PortRegion(view, port);
        return region != nullptr;
    }));

    auto* universe = new krUniverse;
    universe->IDProperty().SetValue(5);
    universe->TypeProperty().SetValue(krUNIVERSE_SACN);
    universe->InitUniverseType();
    ASSERT_TRUE(g_Pool->PushBack(universe, true, false));
    ASSERT_TRUE(PumpUntil([&] { return universe->GetResourceTreeItem().IsOk(); }));
    tree->UnselectAll();
    tree->SelectItem(universe->GetResourceTreeItem());
    ASSERT_TRUE(universe->IsSelected());

    // The system's drag loop stands in: it drops the text the drag carries on the port.
    std::vector<gxObjectWithProperties*> dragged;
    wxString carried;
    bool dropped = false;
    const wxPoint centre = region->screenRect.GetPosition() +
                           wxPoint(region->screenRect.width / 2, region->screenRect.height / 2);
    tree->SetDragRunner([&](krResourceTree&, wxTextDataObject& data) {
        dragged = g_DraggedObjects;
        carried = data.GetText();
        auto* target = dynamic_cast<wxTextDropTarget*>(view->GetDropTarget());
        dropped = target && target->OnDropText(centre.x, centre.y, carried);
    });
    Send(tree, wxEVT_TREE_BEGIN_DRAG, universe->GetResourceTreeItem());
    EXPECT_EQ(carried, "DRAGGING");
    EXPECT_EQ(dragged, std::vector<gxObjectWithProperties*>{universe});
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(g_DraggedObjects.empty());

    auto* bidirectional = dynamic_cast<krBidirectionalPortProperty*>(port);
    ASSERT_NE(bidirectional, nullptr);
    const krBidirectionalSettings& settings = bidirectional->GetSettings();
    EXPECT_EQ(settings.type, krPORT_TYPE_OUTPUT);
    EXPECT_EQ(settings.output.outputMode, krOUTPUT_SINGLE);
    EXPECT_TRUE(settings.primary.Is(universe->GetIndex(), universe->GetType()));
    EXPECT_TRUE(node->IsModified());
    EXPECT_TRUE(node->IsSelected());
    wxPGProperty* row = g_PropertyGrid->GetProperty(port->GetName());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsExpanded());

    // Update Network Items sends the port's new record to the device.
    wxCommandEvent update(wxEVT_MENU, 6023);
    frame->GetEventHandler()->ProcessEvent(update);
    ASSERT_TRUE(
        PumpLong([&] { return !node->IsModified() && node->GetOperation() == krZYR_OP_IDLE; }));
    far.stop.Stop();
    far.link.Join();
    // A request sent again after its timeout (a busy machine) counts once.
    std::vector<Bytes> programmed;
    for (const Bytes& request : far.device->GetRequests())
        if (request.size() > krPortRecord::kPort &&
            request[krZyrNet::kOpcodeOffset] == krZyrNet::kOpProgramPort &&
            (programmed.empty() || programmed.back() != request))
            programmed.push_back(request);
    ASSERT_EQ(programmed.size(), 1u);
    EXPECT_EQ(programmed[0][krPortRecord::kPort], kDropPort);
    const Bytes expected = PortRecord(*port, kDropPort);
    ASSERT_EQ(programmed[0].size(), expected.size());
    EXPECT_TRUE(std::equal(programmed[0].begin() + krZyrNet::kOpcodeOffset + 1, programmed[0].end(),
                           expected.begin() + krZyrNet::kOpcodeOffset + 1));
}
} // namespace
