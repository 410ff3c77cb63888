/*
 * Drives the main window's list panels and tab panel in a running frame and checks what a user
 * would see. Tests start the window, bring a list up with ShowList, then hand events straight to
 * the controls instead of moving a real mouse. Objects live in the global g_Pool, so a universe or
 * node put there reaches the lists indirectly, once events are pumped, the main tick is handled or
 * a list's update timer handler runs. Where timing matters, a test stops the main timer and makes
 * those steps itself.
 */
#include "EventRecorder.h"
#include "ListTestSupport.h"
#include "MainFrameTestSupport.h"
#include "Node8OnVeth.h"

#include "Canvas/FilterCanvas.h"
#include "Canvas/krUniverseCanvas.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krUniverse.h"
#include "List/gxBaseListPropertyGrid.h"
#include "List/krFilterList.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Socket/krSocketEvents.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using namespace mainFrameTest::node8;
using mainFrameTest::ClickRow;
using mainFrameTest::Column;
using mainFrameTest::NetworkItems;

// Adds two things to the shared fixture: cleanup of state that outlives a window, and a ShowList
// bound to the current frame, so the window must be started before it is called.
class MainFrameListsTest : public mainFrameTest::MainFrameTest
{
protected:
    void TearDown() override
    {
        // The observer is dropped before the base teardown, so log lines written during that
        // teardown no longer reach one set by a test.
        krSetLogObserver({});
        MainFrameTest::TearDown();
        // The factory and the record of unavailable devices are static state: what one test's node
        // left there would still be present when the next test starts.
        krNetworkItemFactory::Clear();
        krNetworkItem::ForgetUnavailableDevices();
    }

    krFilterList* ShowList(const wxString& name) { return mainFrameTest::ShowList(*frame, name); }
};

// The technician's path: the node found on the network appears as a row of "Network Items";
// a click selects it into the grid, a name typed there shows in the row, Update Network Items
// programs it, and its menu offers its own items and removes it without asking.
TEST_F(MainFrameListsTest, ANodeIsSelectedEditedProgrammedAndRemovedFromItsRow)
{
    Node8OnVeth far("kg");
    ASSERT_TRUE(far.Connect());
    StartSettled();
    krFilterList* list = ShowList("Network Items");
    ASSERT_NE(list, nullptr);
    krZYRNode8* node = nullptr;
    // The assignment inside the condition keeps the node for the rest of the test; the wait ends
    // at the first poll that yields a non-null pointer.
    ASSERT_TRUE(PumpUntil([&] { return (node = TheReadNode8()) != nullptr; }));
    gxBaseListPropertyGrid* rows = list->GetListCtrl();
    const long row = rows->FindRow(node);
    ASSERT_GE(row, 0);
    EXPECT_EQ(rows->GetItemText(row, Column(list, "Name")), kDeviceName);

    ClickRow(rows, row);
    ASSERT_TRUE(node->IsSelected());
    // Updating the grid by hand puts the clicked node's properties into it now; GenericName has to
    // be there before its value can be changed.
    g_PropertyGrid->DoUpdate();
    g_PropertyGrid->ChangePropertyValue("GenericName", wxString("Truss Right"));
    krTest::PumpEvents();
    // The row is looked up again instead of reusing the index from before, so the check holds even
    // if the new name moved the row.
    EXPECT_EQ(rows->GetItemText(rows->FindRow(node), Column(list, "Name")), "Truss Right");

    wxCommandEvent update(wxEVT_MENU, 6023);
    frame->GetEventHandler()->ProcessEvent(update);
    tZyrProgramGlobal global;
    // A poll rescans the requests recorded so far. The first one with the right opcode and length
    // that also unpacks ends the wait and leaves its content in global for the name check below.
    ASSERT_TRUE(PumpUntil([&] {
        for (const Bytes& request : far.device->GetRequests())
            if (request[krZyrNet::kOpcodeOffset] == krZyrNet::kOpProgramGlobal &&
                request.size() == tZyrProgramGlobal::kLength &&
                tZyrProgramGlobal::Unpack(request.data(), request.size(), global))
                return true;
        return false;
    }));
    EXPECT_EQ(global.name, "Truss Right");

    // The caller owns the returned menu, as it is never attached to a window that would delete it.
    std::unique_ptr<wxMenu> menu(list->CreateContextMenu());
    const wxMenuItemList& items = menu->GetMenuItems();
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0]->GetItemLabelText(), "1 Items, 1 Selected");
    EXPECT_EQ(items[1]->GetItemLabelText(), "Add Network Item");
    EXPECT_EQ(items[2]->GetItemLabelText(), "Print");
    EXPECT_EQ(items[3]->GetItemLabelText(), "Remove");
    // The first four entries belong to the list; from index 4 on come the node's own. Separators
    // and submenus are passed over because they carry no command, and the remaining ids must start
    // at 6100, clear of the window's commands.
    for (size_t i = 4; i < items.size(); ++i)
    {
        if (!items[i]->IsSeparator() && !items[i]->IsSubMenu())
        {
            EXPECT_GE(items[i]->GetId(), 6100) << items[i]->GetItemLabelText();
        }
    }
    EXPECT_GT(items.size(), 4u) << "the node's own items end the menu";

    // Remove is handed straight to the list, as if chosen from the popup. No dialog is answered
    // here, so the row can only vanish if removal asks nothing.
    wxCommandEvent remove(wxEVT_MENU, 6009);
    list->OnContextResult(remove);
    EXPECT_TRUE(NetworkItems().empty());
    EXPECT_EQ(rows->GetItemCount(), 0);

    far.stop.Stop();
    far.link.Join();
}

TEST_F(MainFrameListsTest, TheMainPanelShowsThePlanThenListsFixturesUniversesAndNetworkItems)
{
    StartSettled();
    krTabPanel* panel = frame->GetMainTabPanel();
    ASSERT_NE(panel, nullptr);
    std::vector<wxString> captions;
    for (size_t i = 0; i < panel->GetPageCount(); ++i)
        captions.push_back(panel->GetPageText(i));
    // The trailing "+" is a page too and counts in GetPageCount, which is why four views give five
    // captions.
    EXPECT_EQ(captions,
              (std::vector<wxString>{"Plan View", "Fixtures", "Universes", "Network Items", "+"}));
    EXPECT_NE(dynamic_cast<krFilterCanvas*>(panel->GetPage(0)), nullptr);
    EXPECT_EQ(panel->GetName(), "0");
}

TEST_F(MainFrameListsTest, ActivatingAUniverseRowOpensItsMonitorAsTheFlexTab)
{
    StartSettled();
    auto* universe = new krUniverse;
    universe->NameProperty().SetValue("Stage Wash");
    g_Pool->PushBack(universe, true, false);
    krFilterList* list = ShowList("Universes");
    ASSERT_NE(list, nullptr);
    gxBaseListPropertyGrid* rows = list->GetListCtrl();

    // The activation is built by hand, so it must carry what the control would fill in: the
    // control as its source and the index of the universe's row.
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, rows->GetId());
    activated.SetEventObject(rows);
    activated.m_itemIndex = rows->FindRow(universe);
    rows->GetEventHandler()->ProcessEvent(activated);
    krTabPanel* panel = frame->GetMainTabPanel();
    auto* monitor = dynamic_cast<krUniverseCanvas*>(panel->GetFlexWindow());
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->GetUniverse(), universe);
    EXPECT_EQ(monitor->GetName(), "View Stage Wash");
    // The flex tab is stored as an index beside the window itself; both must lead to the same
    // page.
    EXPECT_EQ(panel->GetPage(static_cast<size_t>(panel->GetFlexTab())), monitor);
}

// Each universe asked for from the network used to be made at once, the universe list sorted
// again for every one of them. The requests wait for the next tick, which makes them as one
// batch; the list merges them into its sorted rows at its next update.
TEST_F(MainFrameListsTest, RequestedUniversesAreMadeAtTheTickAndMergedIntoTheSortedList)
{
    StartSettled();
    // With the timer stopped, the only tick is the HandleTick call below, so the requests can be
    // seen waiting.
    frame->GetMainTimer().Stop();
    krFilterList* list = ShowList("Universes");
    ASSERT_NE(list, nullptr);
    gxBaseListPropertyGrid* rows = list->GetListCtrl();
    ASSERT_EQ(rows->GetItemCount(), 0);
    krTest::EventRecorder notices;
    g_Pool->AddReference(&notices);

    // Six requests in no order, with Art-Net 5 asked for twice, so five universes are expected.
    // The types are mixed to show that the list sorts by id across them.
    const std::pair<int, int> requests[] = {
        {0x30, krUNIVERSE_ARTNET}, {5, krUNIVERSE_ARTNET}, {12, krUNIVERSE_SACN},
        {5, krUNIVERSE_ARTNET},    {3, krUNIVERSE_SACN},   {0x21, krUNIVERSE_ARTNET},
    };
    for (const auto& [index, type] : requests)
        frame->GetEventHandler()->AddPendingEvent(krRequestUniverseEvent(index, type));
    krTest::PumpEvents();
    EXPECT_TRUE(g_Pool->GetPool()->empty()) << "held until the tick";

    frame->HandleTick(50);
    EXPECT_EQ(g_Pool->GetPool()->size(), 5u);
    std::vector<int> codes;
    for (const krTest::EventRecorder::Record& notice : notices.events)
        if (notice.type == gxEVT_POOL_CHANGED)
            codes.push_back(notice.value);
    EXPECT_EQ(codes, std::vector<int>(5, gxPOOL_ADDED_SILENTLY)) << "one notice a universe";
    // The recorder is a local object, so it leaves the pool's references before it goes out of
    // scope; otherwise a later notice would go to a destroyed object.
    g_Pool->RemoveReference(&notices);

    const auto rowIds = [&] {
        std::vector<unsigned int> ids;
        // Ids are read in row order, so comparing them checks the sorting as well as the content.
        // The static cast relies on this list holding only universes.
        for (gxObjectWithProperties* object : list->GetRowObjects())
            ids.push_back(static_cast<krUniverse*>(object)->IDProperty().GetValue());
        return ids;
    };
    // The timer's handler is called directly, which makes the merge happen at a known point
    // instead of after a delay.
    wxTimerEvent update(list->GetUpdateTimer());
    list->OnUpdateTimer(update);
    const std::vector<unsigned int> sorted = {3, 5, 12, 0x21, 0x30};
    EXPECT_EQ(rowIds(), sorted);
    // Sorting again in the current direction is the cross-check: had the merge put a row in the
    // wrong place, this would move it.
    rows->SortList(-1, rows->IsSortAscending());
    EXPECT_EQ(rowIds(), sorted) << "a full sort changes nothing";
}

// Opening a show is one bulk change of the pool: each list is built once, at its end.
TEST_F(MainFrameListsTest, OpeningAShowOfAThousandUniversesFillsEachListOnce)
{
    krTest::TempDir files;
    const wxString show = files.File("Big.krl");
    Start();
    // The two multi-change calls bracket the thousand additions, so the pool treats the setup as
    // one change as well.
    g_Pool->GeneratePoolMultiChangeEvent();
    for (unsigned int id = 0; id < 1000; ++id)
    {
        auto* universe = new krUniverse;
        universe->IDProperty().SetValue(id);
        g_Pool->PushBack(universe, true, false);
    }
    g_Pool->PushBack(new krNetworkItem, true, false);
    g_Pool->GeneratePoolMultiChangeEndEvent(false);
    ASSERT_TRUE(frame->SaveFile(show, false));
    // The show is written by one window and opened by a second, so the rows counted below come
    // from the opening alone.
    DestroyFrame();

    StartSettled();
    int universeRows = 0;
    int itemRows = 0;
    krFilterList* universes = nullptr;
    krFilterList* items = nullptr;
    // List events travel up through the parents, so one handler on the frame hears both lists. The
    // source is the inner control, whose parent carries the list's name. Skip lets other handlers
    // still see the event.
    frame->Bind(wxEVT_LIST_INSERT_ITEM, [&](wxListEvent& event) {
        wxWindow* list = static_cast<wxWindow*>(event.GetEventObject())->GetParent();
        if (list->GetName() == "Universes")
            ++universeRows;
        else if (list->GetName() == "Network Items")
            ++itemRows;
        event.Skip();
    });
    ASSERT_TRUE(frame->OpenFile(show));
    universes = ShowList("Universes");
    items = ShowList("Network Items");
    ASSERT_NE(universes, nullptr);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(universes->GetListCtrl()->GetItemCount(), 1000);
    EXPECT_EQ(items->GetListCtrl()->GetItemCount(), 1);
    // The item count alone would not reveal a rebuild: a list filled twice still ends with 1000
    // rows, but would have reported 2000 insertions.
    EXPECT_EQ(universeRows, 1000);
    EXPECT_EQ(itemRows, 1);
}
} // namespace
