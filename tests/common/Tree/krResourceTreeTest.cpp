/*
 * Exercises the resource tree against a real object pool inside a wxFrame. A test usually fills
 * the pool, builds a pane over it, then changes objects or sends events and compares the tree's
 * items, counters and selection with what it expects. Pool notices are mostly answered in a later
 * pass of the event loop, so the tests pump events between a change and its check, and sometimes
 * look before pumping to prove that the work was put off. The fixture class holds the pool, the
 * frame, the current tree and the logs that the helpers and tests share. Tear-down destroys the
 * window before emptying the pool, because the tree observes both the pool and its objects.
 */
#include "../../baselib/FilterList/ListTestObject.h"
#include "EventRecorder.h"
#include "PrintPreviews.h"
#include "RealFixtures.h"
#include "ShownMenus.h"
#include "TestSupport.h"

#include "Canvas/gxDrawObject.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krScene.h"
#include "KorvidObjects/krToolObject.h"
#include "KorvidObjects/krTreeItemData.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseServices.h"
#include "KorvidObjects/krVLAN.h"
#include "List/krFilterList.h"
#include "Object/gxPool.h"
#include "TabPanel/krTabPanel.h"
#include "Tree/FilterTree.h"
#include "Tree/ResourceTree.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

using krTest::ListObjectLog;
using krTest::ListTestObject;

namespace
{
using Tree = krResourceTree;

// An RDM device as the tree sees one: it inserts its own item, with a child of its own.
class RdmTestDevice : public ListTestObject
{
public:
    // Passes no log, so these devices record nothing. The last argument is the object name by
    // which the batch test tells them from universes.
    explicit RdmTestDevice(const wxString& name)
        : ListTestObject("RDM Device", name, 1, nullptr, "RDM_Device")
    {
    }
    // Called with the item the object may already have and the category to go under. It returns
    // the item that stands for the object, which need not be a direct copy of what the tree would
    // have made.
    wxTreeItemId AddToResourceTree(wxTreeCtrl* tree, wxTreeItemId parent,
                                   wxTreeItemId item) override
    {
        // An object that already has an item keeps it; appending again would show the device
        // twice.
        if (item.IsOk())
            return item;
        // The item data links the item back to this object, and the tree control deletes it along
        // with the item. The two -1 values mean no image.
        const wxTreeItemId own =
            tree->AppendItem(parent, "RDM " + Name(), -1, -1, new krTreeItemData(this));
        // This child carries no item data. The tests look for it to prove that the tree leaves
        // alone what an object adds below its own item.
        tree->AppendItem(own, "Personality");
        return own;
    }
};

// The main tab panel the tree opens its list tabs in.
class TabPanelServices : public krUniverseServices
{
public:
    // The panel is borrowed: it is a child of the frame, which destroys it.
    explicit TabPanelServices(krTabPanel* panel) : m_panel(panel) {}
    // The tree tests need nothing but the tab panel, so the other services are empty bodies that
    // satisfy the interface.
    void JoinAcnUniverse(unsigned int) override {}
    void LeaveAcnUniverse(unsigned int) override {}
    void PlaceNewObject(gxCanvasObjectWithProperties*) override {}
    void SendUniverseInfo() override {}
    void ForgetReceiveLookup(int, krUniverse*) override {}
    void ControlUniverseUsingString(krUniverse*, const wxString&) override {}
    krTabPanel* GetMainTabPanel() override { return m_panel; }

private:
    krTabPanel* m_panel;
};

// Counts the selection notices each object sends.
class SelectionCounter : public wxEvtHandler
{
public:
    // Overrides the dispatch itself, so no handler table is needed. Returning true reports each
    // event as handled, whether it was counted or not.
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == gxEVT_OBJECT_SELECTED)
            ++selected[event.GetEventObject()];
        else if (event.GetEventType() == gxEVT_OBJECT_DESELECTED)
            ++deselected[event.GetEventObject()];
        return true;
    }
    // Keyed by the sending object. Reading an object that sent nothing through operator[] creates
    // an entry of 0, so a test can compare with 0 without looking the key up first.
    std::map<wxObject*, int> selected;
    std::map<wxObject*, int> deselected;
};

class ResourceTreeTest : public testing::Test
{
protected:
    // Runs before each test. The frame is created but not shown; tests that depend on painting or
    // popup menus show it themselves.
    void SetUp() override
    {
        g_Pool = &m_pool;
        m_frame = new wxFrame(nullptr, wxID_ANY, "tree", wxPoint(0, 0), wxSize(400, 600));
        m_frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        // Plays the main window: the ids of menu commands that arrive at the frame are kept in
        // order of arrival.
        m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            mainWindowCommands.push_back(event.GetId());
        });
    }

    // The order matters. Destroying a top-level window is put off until the event loop turns, so
    // events are pumped to let the pane and its tree go while the pool and the objects they
    // observe still exist. The pool is emptied after that.
    void TearDown() override
    {
        m_frame->Destroy();
        krTest::PumpEvents();
        krTest::RemoveFixtures(m_pool);
        m_pool.RemoveAll(false, true, false);
    }

    // Builds a pane over whatever the pool holds now and points the tree member at its tree. The
    // helpers below that read the tree need this call first. The frame owns the pane.
    krFilterTree* MakePane(const wxString& filter = wxString())
    {
        auto* pane = new krFilterTree(m_frame, wxID_ANY, &m_pool, nullptr, "Resource Tree", filter);
        m_frame->GetSizer()->Add(pane, 1, wxEXPAND);
        // The frame may never be shown, so the layout is asked for here to give the pane its size.
        m_frame->Layout();
        tree = pane->GetTree();
        return pane;
    }

    // A universe that keeps no history.
    krUniverse* AddUniverse(int type, unsigned int id, const wxString& name = "Universe",
                            bool notify = true)
    {
        // The properties are set before the universe enters the pool, so the tree finds the final
        // type, number and name when it is told of the addition.
        auto* universe = new krUniverse(false, 10);
        universe->TypeProperty().SetValue(type);
        universe->IDProperty().SetValue(id);
        universe->NameProperty().SetValue(name);
        return Add(universe, notify);
    }

    // Every two neighbours of the category are in the order of the objects' comparison.
    void ExpectSorted(Tree::Category category) const
    {
        // An assertion that fails here leaves this helper but not the calling test. An empty
        // category passes, so callers check the number of items separately.
        gxObjectWithProperties* previous = nullptr;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(Category(category), cookie); child.IsOk();
             child = tree->GetNextChild(Category(category), cookie))
        {
            gxObjectWithProperties* object = tree->GetItemObject(child);
            ASSERT_NE(object, nullptr);
            if (previous)
            {
                // Neighbours that compare as equal are accepted; a positive result means the
                // earlier item belongs after the later one.
                ASSERT_LE(previous->CompareObjectWith(object), 0) << tree->GetItemText(child);
            }
            previous = object;
        }
    }

    // Returns the pointer with its concrete type, so a test can create, add and keep an object in
    // one expression. With notify false the pool announces nothing, and the test has to send the
    // notice itself if the tree should hear of the object.
    template <typename Object>
    Object* Add(Object* object, bool notify = true)
    {
        m_pool.PushBack(object, notify, false);
        return object;
    }

    // The object reports to the test's log, where activations, commands and deletions of all
    // objects made here add up.
    ListTestObject* AddListObject(const wxString& kind, const wxString& name,
                                  const wxString& objectName)
    {
        return Add(new ListTestObject(kind, name, 1, &log, objectName));
    }

    // Makes a real fixture rather than a test object; all those of one test share a single
    // definition.
    krFixture* AddFixture(unsigned int id) { return &m_fixtures.Add(m_pool, Definition(), id); }

    // Shows the tree and counts its paints from now on; the window system paints what was
    // invalidated when Paints() asks for it.
    void CountPaints()
    {
        m_frame->Show();
        // Items under a collapsed category are not drawn, so a change to them would cause no paint
        // to count. The two categories used by the paint tests are opened first.
        tree->Expand(Category(Tree::kUniverses));
        tree->Expand(Category(Tree::kGroups));
        krTest::PumpEvents();
        tree->Update();
        // Skipping the event lets the tree's own paint handler run after the count; without it the
        // tree would not be drawn.
        tree->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++m_paints;
            event.Skip();
        });
        // The shown frame's exposures can still be on their way from the display: the count
        // starts once a tenth of a second passes without a paint.
        for (int settled = -1, round = 0; settled != m_paints && round < 50; ++round)
        {
            // Starting from -1 guarantees a first round. If a round begins with 0 paints and one
            // arrives during the wait, the count is 1 against a settled 0 and another round
            // follows. A round without a paint ends the loop, and 50 rounds, about five seconds,
            // are the limit.
            settled = m_paints;
            wxMilliSleep(100);
            krTest::PumpEvents();
            tree->Update();
        }
    }
    int Paints()
    {
        // Forces invalidated areas to be painted now, so a refresh the tree asked for shows up in
        // the number returned.
        tree->Update();
        return m_paints;
    }

    // Made on first use and kept for the rest of the test; tests without real fixtures never
    // define one.
    gxLibFixture& Definition()
    {
        if (!m_definition)
            m_definition = &m_fixtures.Define(krTest::PartsBody({{"All", 1}}));
        return *m_definition;
    }

    wxTreeItemId Category(Tree::Category category) const { return tree->GetCategoryItem(category); }

    // Lists direct children in the order the tree shows them, so comparing the result checks
    // order, number and text together.
    std::vector<wxString> ChildTexts(const wxTreeItemId& parent) const
    {
        std::vector<wxString> texts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
             child = tree->GetNextChild(parent, cookie))
            texts.push_back(tree->GetItemText(child));
        return texts;
    }

    size_t ObjectItemCount() const
    {
        size_t count = 0;
        // Passing false counts direct children and leaves out deeper ones: an RDM device with its
        // "Personality" child counts as one.
        for (int i = 0; i < Tree::kCategoryCount; ++i)
            count += tree->GetChildrenCount(Category(static_cast<Tree::Category>(i)), false);
        return count;
    }

    // Sends the command as if chosen from the context menu. It is handled before this returns, and
    // commands that act on an item use the one the last menu was made for, so such tests call
    // MenuFor() first.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(event);
    }

    // Delivers a tree event without mouse or keyboard; the handlers have run when this returns.
    void TreeEvent(wxEventType type, const wxTreeItemId& item)
    {
        wxTreeEvent event(type, tree, item);
        tree->GetEventHandler()->ProcessEvent(event);
    }

    // Creating the menu also makes the item the tree's context item, which outlasts the menu
    // deleted here. Some tests call this for that effect alone and drop the texts. No menu gives
    // an empty list.
    std::vector<wxString> MenuFor(const wxTreeItemId& item)
    {
        std::unique_ptr<wxMenu> menu = tree->CreateContextMenu(item);
        return menu ? krTest::MenuTexts(*menu) : std::vector<wxString>{};
    }

    // Declared before m_fixtures, so it is destroyed after it.
    gxPool m_pool{100000};
    wxFrame* m_frame = nullptr;
    // Belongs to the pane made last and is not valid once that pane is destroyed, until MakePane()
    // sets it again.
    Tree* tree = nullptr;
    ListObjectLog log;
    std::vector<int> mainWindowCommands;

private:
    int m_paints = 0;
    krTest::RealFixtures m_fixtures;
    gxLibFixture* m_definition = nullptr;
};

// One object of each shown kind, plus a tool object that has no category, is in the pool before
// the pane exists, so the first build of the tree has to place them all.
TEST_F(ResourceTreeTest, NineCategoriesHoldTheirKindsWithTheirTexts)
{
    krFixture* fixture = AddFixture(7);
    auto* group = Add(new krGroup("Front Wash", wxArrayInt()));
    auto* universe = Add(new krUniverse());
    universe->NameProperty().SetValue("Stage");
    auto* node = Add(new krNetworkItem());
    ListTestObject* layout = AddListObject("Layout", "Programming", "Layout");
    auto* rdm = Add(new RdmTestDevice("Dimmer"));
    auto* scene = Add(new krScene("Opening"));
    auto* vlan = Add(new krVLAN());
    auto* drawing = Add(new gxDrawObject());
    Add(new krToolObject());
    MakePane();

    // The order counts twice: the root's children must appear like this, and the category values
    // are used as indexes into this list.
    const std::vector<wxString> categories = {"Fixtures",      "Groups",  "Universes",
                                              "Network Items", "Layouts", "RDM Devices",
                                              "Scenes",        "VLANs",   "Draw Objects"};
    EXPECT_EQ(ChildTexts(tree->GetRootItem()), categories);
    struct Case
    {
        Tree::Category category;
        gxObjectWithProperties* object;
        wxString text;
    };
    const Case cases[] = {
        {Tree::kFixtures, fixture, fixture->GetTreeName()},
        {Tree::kGroups, group, "Front Wash"},
        {Tree::kUniverses, universe, "Stage"},
        {Tree::kNetworkItems, node, node->GetTreeName()},
        {Tree::kLayouts, layout, "Programming"},
        {Tree::kRdmDevices, rdm, "RDM Dimmer"},
        {Tree::kScenes, scene, "Opening"},
        {Tree::kVLANs, vlan, vlan->GetTreeName()},
        {Tree::kDrawObjects, drawing, "New Draw Object"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(categories[c.category]);
        EXPECT_TRUE(tree->IsBold(Category(c.category)));
        // Demanding exactly one child also proves that neither the tool object nor an object of
        // another kind ended up in this category.
        EXPECT_EQ(ChildTexts(Category(c.category)), std::vector<wxString>{c.text});
        const wxTreeItemId item = c.object->GetResourceTreeItem();
        ASSERT_TRUE(item.IsOk());
        EXPECT_EQ(tree->GetItemParent(item), Category(c.category));
        // Checks the link in both directions: the object knows its item, and the item leads back
        // to the object.
        EXPECT_EQ(tree->GetItemObject(item), c.object);
    }
    EXPECT_EQ(ChildTexts(rdm->GetResourceTreeItem()), std::vector<wxString>{"Personality"});
}

// The tool object is a kind the tree does not show, whatever the filter lets through.
TEST_F(ResourceTreeTest, AKindTheTreeDoesNotShowIsNeverShown)
{
    auto* tool = Add(new krToolObject());
    AddListObject("Fixture", "Spot", "Fixture");
    krFilterTree* pane = MakePane();
    for (const wxString& filter : {wxString(), wxString("Spot"), wxString("Tool")})
    {
        SCOPED_TRACE(filter);
        pane->GetFilterBar()->SetValue(filter);
        EXPECT_FALSE(tool->GetResourceTreeItem().IsOk());
        // At most the one fixture may be shown. Whether a filter lets it through does not matter
        // here, so the check is an upper limit and not an exact number.
        EXPECT_LE(ObjectItemCount(), 1u);
    }
    EXPECT_TRUE(tool->GetReferences().size() >= 1u) << "it is observed all the same";
}

TEST_F(ResourceTreeTest, LoadingAShowRebuildsOnceAtTheBulkEnd)
{
    MakePane();
    krTest::PumpEvents();
    const int before = tree->GetRebuildCount();
    // Opens a bulk change. Until its end is announced the tree must leave its items alone, even
    // though each addition below sends its own notice and events are pumped in between.
    m_pool.GeneratePoolMultiChangeEvent();
    for (int i = 0; i < 20; ++i)
        AddListObject("Fixture", wxString::Format("Spot %d", i), "Fixture");
    krTest::PumpEvents();
    EXPECT_EQ(tree->GetRebuildCount(), before);
    EXPECT_EQ(ObjectItemCount(), 0u);

    m_pool.GeneratePoolMultiChangeEndEvent(true);
    krTest::PumpEvents();
    // Twenty additions cost one rebuild, not twenty.
    EXPECT_EQ(tree->GetRebuildCount(), before + 1);
    EXPECT_EQ(ObjectItemCount(), 20u);
}

// Clearing a show deletes objects inside a bulk change without a notice of each: the tree
// used to keep their items and reach the deleted objects when the pane let go of the pool
// before the change's rebuild had run (found by AddressSanitizer at shut-down).
TEST_F(ResourceTreeTest, ObjectsDeletedInsideABulkChangeAreNeverReachedAgain)
{
    ListTestObject* kept = AddListObject("Fixture", "Kept", "Fixture");
    ListTestObject* doomed = AddListObject("Fixture", "Doomed", "Fixture");
    krFilterTree* pane = MakePane();
    krTest::PumpEvents();
    ASSERT_EQ(ObjectItemCount(), 2u);

    m_pool.GeneratePoolMultiChangeEvent();
    // Removed without a notice and then deleted, so the tree still has an item for an object that
    // no longer exists.
    m_pool.Remove(doomed, false, false, false);
    delete doomed;
    // The end of the change only schedules the rebuild. Events are deliberately not pumped before
    // the pane lets go, because the rebuild would drop the stale item first.
    m_pool.GeneratePoolMultiChangeEndEvent(false);
    // While the rebuild is due, the pane lets go of the pool.
    ASSERT_TRUE(tree->IsRebuildPending());
    pane->SetPool(nullptr);
    // Letting go must still release the living object: the tree stops observing it and its item is
    // forgotten.
    EXPECT_TRUE(kept->GetReferences().empty());
    EXPECT_FALSE(kept->GetResourceTreeItem().IsOk());
    // The rebuild scheduled earlier may still come due; with no pool it must leave the tree empty.
    krTest::PumpEvents();
    EXPECT_EQ(ObjectItemCount(), 0u);
}

// The rebuild asked for by one bulk change comes due while the next one runs (the event loop
// turns while a show loads): it waits for the second change's end.
TEST_F(ResourceTreeTest, ARebuildDueDuringABulkChangeWaitsForItsEnd)
{
    MakePane();
    krTest::PumpEvents();
    const int before = tree->GetRebuildCount();
    m_pool.GeneratePoolMultiChangeEvent();
    AddListObject("Fixture", "Spot 1", "Fixture");
    m_pool.GeneratePoolMultiChangeEndEvent(false);
    // The second change opens before the event loop has turned, so the rebuild asked for by the
    // first end is still waiting when the events are pumped.
    m_pool.GeneratePoolMultiChangeEvent();
    krTest::PumpEvents();
    EXPECT_EQ(tree->GetRebuildCount(), before);
    AddListObject("Fixture", "Spot 2", "Fixture");
    m_pool.GeneratePoolMultiChangeEndEvent(false);
    krTest::PumpEvents();
    // Two ends lead to one rebuild, and it shows both fixtures.
    EXPECT_EQ(tree->GetRebuildCount(), before + 1);
    EXPECT_EQ(ObjectItemCount(), 2u);
}

// Each notice used to rebuild the whole tree twice, and then the notices of one pass one rebuild
// each; now the additions of one pass, announced and silent alike, are inserted in one pass
// without a rebuild.
TEST_F(ResourceTreeTest, AdditionsOfOnePassAreInsertedInOnePass)
{
    MakePane();
    krTest::PumpEvents();
    const int before = tree->GetRebuildCount();
    for (int i = 0; i < 10; ++i)
    {
        ListTestObject* device =
            AddListObject("Fixture", wxString::Format("Spot %d", i), "Fixture");
        // Odd numbers are taken out again and put back silently, with a separate notice. So 1, 3,
        // 5, 7 and 9 are heard of more than once within the pass and must still get one item each.
        if (i % 2)
        {
            m_pool.Remove(device, false, true, false);
            m_pool.PushBack(device, false, false);
            m_pool.Notify(gxEVT_POOL_CHANGED, device, gxPOOL_ADDED_SILENTLY);
        }
    }
    // Read before events are pumped: the additions are pending and nothing has been inserted for
    // them yet.
    const int passes = tree->GetInsertionPassCount();
    EXPECT_TRUE(tree->IsUpdatePending());
    krTest::PumpEvents();
    EXPECT_EQ(tree->GetRebuildCount(), before);
    EXPECT_EQ(tree->GetInsertionPassCount(), passes + 1);
    EXPECT_EQ(ObjectItemCount(), 10u);
}

// Two categories are open and one is closed, so a tree that opened or closed everything on an
// insertion would fail either way.
TEST_F(ResourceTreeTest, ACollapsedCategoryStaysCollapsedAfterAnAddition)
{
    Add(new krUniverse());
    AddListObject("Fixture", "Spot", "Fixture");
    AddListObject("Group", "Front", "Group");
    MakePane();
    tree->Expand(Category(Tree::kFixtures));
    tree->Expand(Category(Tree::kGroups));
    tree->Collapse(Category(Tree::kUniverses));

    AddListObject("Fixture", "Wash", "Fixture");
    krTest::PumpEvents();
    EXPECT_EQ(tree->GetChildrenCount(Category(Tree::kFixtures), false), 2u);
    EXPECT_TRUE(tree->IsExpanded(Category(Tree::kFixtures)));
    EXPECT_TRUE(tree->IsExpanded(Category(Tree::kGroups)));
    EXPECT_FALSE(tree->IsExpanded(Category(Tree::kUniverses)));
}

// The third object is of a kind without an item, which shows that deselecting does not depend on
// what the tree displays.
TEST_F(ResourceTreeTest, AFilterChangeDeselectsEveryObject)
{
    ListTestObject* spot = AddListObject("Fixture", "Spot", "Fixture");
    ListTestObject* wash = AddListObject("Fixture", "Wash", "Fixture");
    ListTestObject* hidden = AddListObject("Tool", "Macro", "Tool");
    krFilterTree* pane = MakePane();
    for (ListTestObject* object : {spot, wash, hidden})
        object->Select(true, true, 0);

    // The filter takes effect within this call, so no events are pumped before the checks.
    pane->GetFilterBar()->SetValue("Name==Spot");
    for (ListTestObject* object : {spot, wash, hidden})
        EXPECT_FALSE(object->IsSelected()) << object->Name();
    EXPECT_EQ(ChildTexts(Category(Tree::kFixtures)).size(), 1u);
    EXPECT_TRUE(spot->GetResourceTreeItem().IsOk());
    EXPECT_FALSE(wash->GetResourceTreeItem().IsOk());
}

// Bringing an item into view would open its category. The fixtures category is closed beforehand
// to prove that a selection made elsewhere marks the item without doing so.
TEST_F(ResourceTreeTest, SelectingAnObjectElsewhereSelectsItsItemAndKeepsTheExpansion)
{
    ListTestObject* spot = AddListObject("Fixture", "Spot", "Fixture");
    ListTestObject* front = AddListObject("Group", "Front", "Group");
    MakePane();
    tree->Collapse(Category(Tree::kFixtures));
    tree->Expand(Category(Tree::kGroups));

    spot->Select(true, true, 0);
    front->Select(true, true, 0);
    EXPECT_TRUE(tree->IsSelected(spot->GetResourceTreeItem()));
    EXPECT_TRUE(tree->IsSelected(front->GetResourceTreeItem()));
    EXPECT_FALSE(tree->IsExpanded(Category(Tree::kFixtures)));
    EXPECT_TRUE(tree->IsExpanded(Category(Tree::kGroups)));

    spot->Select(false, true, 0);
    EXPECT_FALSE(tree->IsSelected(spot->GetResourceTreeItem()));
    EXPECT_FALSE(tree->IsExpanded(Category(Tree::kFixtures)));
}

TEST_F(ResourceTreeTest, ATreeSelectionSelectsTheObjectsWithOneNoticeEach)
{
    ListTestObject* spot = AddListObject("Fixture", "Spot", "Fixture");
    ListTestObject* wash = AddListObject("Fixture", "Wash", "Fixture");
    ListTestObject* front = AddListObject("Group", "Front", "Group");
    MakePane();
    tree->ExpandAll();
    SelectionCounter counter;
    // The counter observes the objects from here on and is a local variable, so it has to be taken
    // off them at the end of the test; the objects live on until tear-down.
    for (ListTestObject* object : {spot, wash, front})
        object->AddReference(&counter);

    tree->SelectItem(spot->GetResourceTreeItem());
    tree->SelectItem(wash->GetResourceTreeItem());
    // A category has no object of its own. Selecting it must not select the group below it, nor
    // disturb the two fixtures.
    tree->SelectItem(Category(Tree::kGroups));
    EXPECT_TRUE(spot->IsSelected());
    EXPECT_TRUE(wash->IsSelected());
    EXPECT_FALSE(front->IsSelected());
    // Later selections keep this object selected, and it must not be told so again; the count
    // stays at 1 after three selection changes.
    EXPECT_EQ(counter.selected[spot], 1);
    EXPECT_EQ(counter.selected[wash], 1);
    EXPECT_EQ(counter.deselected[spot], 0);

    tree->UnselectItem(spot->GetResourceTreeItem());
    EXPECT_FALSE(spot->IsSelected());
    EXPECT_TRUE(wash->IsSelected());
    EXPECT_EQ(counter.deselected[spot], 1);
    EXPECT_EQ(counter.selected[wash], 1);
    for (ListTestObject* object : {spot, wash, front})
        object->RemoveReference(&counter);
}

TEST_F(ResourceTreeTest, ActivatingScenesOpensTheFlexListTabOfScenes)
{
    auto* panel = new krTabPanel(m_frame, wxID_ANY, "0", nullptr);
    m_frame->GetSizer()->Add(panel, 1, wxEXPAND);
    // The tree reaches the tab panel through this global, so it is set before the item is
    // activated.
    TabPanelServices services(panel);
    g_UniverseServices = &services;
    AddListObject("Scene", "Opening", "Scene");
    MakePane();

    krTest::StdoutCapture console;
    TreeEvent(wxEVT_TREE_ITEM_ACTIVATED, Category(Tree::kScenes));
    EXPECT_EQ(console.Text(), "Category Item Activated\n");
    // The panel's flex window must be a filter list; any other window gives null and ends the test
    // before it is used.
    auto* list = dynamic_cast<krFilterList*>(panel->GetFlexWindow());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetName(), "Scenes");
    // The tab uses the general list with a preset filter, which is what narrows it to scenes.
    EXPECT_EQ(list->GetFilterBar()->GetPreDefinedFilter(), "GenericDescription==Scene");
    // As before the show is cleared: the list lets go of the objects and the pool.
    m_pool.RemoveReferenceFromAllObjects(list);
    m_pool.RemoveReference(list);
    panel->SetAllPoolToNULL();
}

TEST_F(ResourceTreeTest, ActivatingAnObjectItemActivatesTheObject)
{
    AddListObject("Fixture", "Spot", "Fixture");
    MakePane();
    // The pool holds one object, so its front is the fixture and the item is the fixture's.
    TreeEvent(wxEVT_TREE_ITEM_ACTIVATED, m_pool.GetPool()->front()->GetResourceTreeItem());
    EXPECT_EQ(log.activations, 1);
}

// Categories without a creating command offer "Print" alone; for the others the expected texts
// also fix the order of the entries.
TEST_F(ResourceTreeTest, TheContextMenuOffersEachCategorysCommand)
{
    auto* universe = Add(new krUniverse());
    MakePane();
    struct Case
    {
        Tree::Category category;
        std::vector<wxString> texts;
    };
    const Case cases[] = {
        {Tree::kFixtures, {"Print", "Add Fixture"}},
        {Tree::kGroups, {"Print"}},
        {Tree::kUniverses, {"Print", "Add Universe"}},
        {Tree::kNetworkItems, {"Print", "Add Network Item"}},
        {Tree::kLayouts, {"Print", "Save Layout"}},
        {Tree::kRdmDevices, {"Print"}},
        {Tree::kScenes, {"Print", "Capture Scene"}},
        {Tree::kVLANs, {"Print", "Add VLAN"}},
        {Tree::kDrawObjects, {"Print", "Add Draw Object"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Tree::GetCategoryText(c.category));
        EXPECT_EQ(MenuFor(Category(c.category)), c.texts);
    }

    wxMenu own;
    // The universe itself supplies the entries expected last, so this test holds when a universe
    // changes its own menu. An object's menu is its category's commands, then "Remove", then the
    // object's own.
    universe->AppendContextMenu(&own);
    std::vector<wxString> expected = {"Print", "Add Universe", "Remove"};
    for (const wxString& text : krTest::MenuTexts(own))
        expected.push_back(text);
    EXPECT_EQ(MenuFor(universe->GetResourceTreeItem()), expected);
}

TEST_F(ResourceTreeTest, TheCategoryCommandsGoToTheMainWindow)
{
    MakePane();
    for (int id = 203; id <= 209; ++id)
        Command(id);
    // Each id sent is translated to one main window id: 203 arrives as 6047 and 209 as 6051. Exact
    // equality also shows that the untranslated ids do not reach the frame as well.
    EXPECT_EQ(mainWindowCommands, (std::vector<int>{6047, 6054, 6049, 6048, 6064, 6052, 6051}));
}

TEST_F(ResourceTreeTest, AnObjectsOwnCommandGoesToTheContextItemsObject)
{
    ListTestObject* spot = AddListObject("Fixture", "Spot", "Fixture");
    MakePane();
    // Called to make the fixture the context item; the returned texts are not needed.
    MenuFor(spot->GetResourceTreeItem());
    Command(ListTestObject::kOwnCommand);
    EXPECT_EQ(log.commands, std::vector<int>{ListTestObject::kOwnCommand});
}

TEST_F(ResourceTreeTest, WithNothingSelectedNoMenuIsShown)
{
    AddListObject("Fixture", "Spot", "Fixture");
    MakePane();
    m_frame->Show();
    krTest::PumpEvents();
    int menus = 0;
    wxTimer closer;
    // A popup menu would wait for the user and stall the test. The timer looks every 10
    // milliseconds, counts whatever menu is open and cancels it, so a failure ends as a number
    // instead of a hang.
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (GtkMenuShell* menu : krTest::ShownMenus())
        {
            ++menus;
            gtk_menu_shell_cancel(menu);
        }
    });
    closer.Start(10);
    wxContextMenuEvent event(wxEVT_CONTEXT_MENU, tree->GetId(), wxDefaultPosition);
    event.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(event);
    // The condition is never true, so events are pumped for the whole period and a menu that opens
    // late is still counted.
    krTest::PumpEventsUntil([] { return false; }, 200);
    EXPECT_EQ(menus, 0);
    EXPECT_FALSE(tree->GetContextItem().IsOk());
}

// "Remove" took the objects out of the pool without deleting them: they were owned by no one
// and still observed by the tree.
TEST_F(ResourceTreeTest, RemoveDeletesTheSelectedObjectsOnly)
{
    ListTestObject* spot = AddListObject("Fixture", "Spot", "Fixture");
    ListTestObject* wash = AddListObject("Fixture", "Wash", "Fixture");
    MakePane();
    tree->ExpandAll();
    // A fixture and a category are selected together; the command must delete the fixture and pass
    // over the category.
    tree->SelectItem(spot->GetResourceTreeItem());
    tree->SelectItem(Category(Tree::kGroups));
    MenuFor(spot->GetResourceTreeItem());

    Command(Tree::kRemoveId);
    EXPECT_EQ(log.deletions, 1);
    // Checked before events are pumped: the pool and the tree have both lost the object when the
    // command returns.
    EXPECT_EQ(m_pool.GetPool()->size(), 1u);
    EXPECT_EQ(m_pool.GetPool()->front(), wash);
    EXPECT_EQ(ChildTexts(Category(Tree::kFixtures)).size(), 1u);
    krTest::PumpEvents();
    EXPECT_EQ(ChildTexts(tree->GetRootItem()).size(), 9u) << "the categories stay";
    EXPECT_EQ(ObjectItemCount(), 1u);
}

// "Print" reached no object and printed nothing.
TEST_F(ResourceTreeTest, PrintPrintsTheSelectedObjectsOrTheCategorysObjects)
{
    ListTestObject* spot = AddListObject("Fixture", "Spot", "Fixture");
    ListTestObject* wash = AddListObject("Fixture", "Wash", "Fixture");
    AddListObject("Fixture", "Beam", "Fixture");
    MakePane();
    tree->ExpandAll();
    tree->SelectItem(spot->GetResourceTreeItem());
    tree->SelectItem(wash->GetResourceTreeItem());

    // The context item is one of the selected fixtures, so the selection is printed: two of the
    // three fixtures.
    MenuFor(wash->GetResourceTreeItem());
    gxObjectWithPropertiesPool printed = tree->GetObjectsToPrint();
    EXPECT_EQ(printed.size(), 2u);
    Command(Tree::kPrintId);
    // Both objects go into a single preview, which has to be closed here because it is a window of
    // its own.
    EXPECT_EQ(krTest::ClosePrintPreviews().size(), 1u);

    // With a category as the context item the selection no longer counts, and all three fixtures
    // below it are printed.
    MenuFor(Category(Tree::kFixtures));
    EXPECT_EQ(tree->GetObjectsToPrint().size(), 3u);
}

TEST_F(ResourceTreeTest, DraggingPutsExactlyTheSelectedObjectsIntoTheDragList)
{
    std::vector<ListTestObject*> fixtures;
    for (const char* name : {"Spot", "Wash", "Beam", "Strobe"})
        fixtures.push_back(AddListObject("Fixture", name, "Fixture"));
    MakePane();
    tree->ExpandAll();
    for (int i = 0; i < 3; ++i)
        tree->SelectItem(fixtures[i]->GetResourceTreeItem());
    // The category is selected too but has no object, and "Strobe" stays unselected, so three
    // objects are expected from five items.
    tree->SelectItem(Category(Tree::kFixtures));

    std::vector<gxObjectWithProperties*> during;
    wxString carried;
    // Replaces the real drag, which would need a mouse. The list of dragged objects is filled just
    // for the time of the drag, so it is copied here, while the runner is being called, and must
    // be empty afterwards.
    tree->SetDragRunner([&](krResourceTree&, wxTextDataObject& data) {
        during = g_DraggedObjects;
        carried = data.GetText();
    });
    TreeEvent(wxEVT_TREE_BEGIN_DRAG, fixtures[0]->GetResourceTreeItem());
    EXPECT_EQ(carried, "DRAGGING");
    EXPECT_EQ(during.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(std::find(during.begin(), during.end(), fixtures[i]), during.end());
    EXPECT_TRUE(g_DraggedObjects.empty());
}

TEST_F(ResourceTreeTest, ShutDownLetsGoOfThePool)
{
    ListTestObject* spot = AddListObject("Fixture", "Spot", "Fixture");
    krFilterTree* pane = MakePane();
    pane->SetPool(nullptr);
    EXPECT_TRUE(spot->GetReferences().empty());
    EXPECT_TRUE(m_pool.GetReferences().empty());
    EXPECT_EQ(ObjectItemCount(), 0u);
    // Added after the pane let go of the pool, so no item may appear for it.
    AddListObject("Fixture", "Wash", "Fixture");
    krTest::PumpEvents();
    EXPECT_EQ(ObjectItemCount(), 0u);
}

// A batch of universes made at once, out of order, announced one by one, silently or inside a
// bulk change: they go under their category, in the order of the universes' comparison, in one
// pass; objects that insert their own items keep the items they add below them.
TEST_F(ResourceTreeTest, AThousandUniversesOutOfOrderAreInsertedSortedInOnePass)
{
    // OneByOne lets the pool announce each universe, Silently adds it without a notice and sends a
    // separate one, and InABulkChange announces each between the start and end of a bulk change.
    enum class Announce
    {
        OneByOne,
        Silently,
        InABulkChange,
    };
    struct Way
    {
        const char* name;
        Announce announce;
    };
    const Way ways[] = {
        {"one by one", Announce::OneByOne},
        {"silently", Announce::Silently},
        {"in a bulk change", Announce::InABulkChange},
    };
    constexpr int kBatch = 1000;
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        // Three universes exist before the batch, so new items must be merged among old ones and
        // not merely appended. Numbers 7 and 500 come up again in the batch, each time with the
        // other type.
        AddUniverse(krUNIVERSE_ARTNET, 7);
        AddUniverse(krUNIVERSE_SACN, 500);
        AddUniverse(krUNIVERSE_SACN, 1);
        AddListObject("Fixture", "Spot", "Fixture");
        krFilterTree* pane = MakePane();
        tree->Expand(Category(Tree::kUniverses));
        krTest::PumpEvents();
        const int rebuilds = tree->GetRebuildCount();
        const int passes = tree->GetInsertionPassCount();

        const bool bulk = way.announce == Announce::InABulkChange;
        if (bulk)
            m_pool.GeneratePoolMultiChangeEvent();
        std::vector<gxObjectWithProperties*> added;
        // The numbers run from 2 to 1001, each once: i = 0, 1, 2, 3 give 2, 999, 996, 993. Every
        // third universe, starting with the first, is Art-Net and the rest are sACN, so the types
        // are mixed as well.
        for (int i = 0; i < kBatch; ++i)
        {
            // 997 is prime: the numbers come in no order.
            const unsigned int id = static_cast<unsigned int>(i * 997 % kBatch) + 2;
            const int type = i % 3 ? krUNIVERSE_SACN : krUNIVERSE_ARTNET;
            const bool silent = way.announce == Announce::Silently;
            added.push_back(AddUniverse(type, id, wxString::Format("Universe %u", id), !silent));
            if (silent)
                m_pool.Notify(gxEVT_POOL_CHANGED, added.back(), gxPOOL_ADDED_SILENTLY);
        }
        // These are announced even in the silent round, so that round mixes both sorts of notice
        // and must still need one pass.
        for (const char* name : {"Dimmer", "Strobe"})
            added.push_back(Add(new RdmTestDevice(name)));
        if (bulk)
            m_pool.GeneratePoolMultiChangeEndEvent(false);
        krTest::PumpEvents();

        // A bulk change is answered by one rebuild and no insertion pass; the other two ways by
        // one insertion pass and no rebuild.
        EXPECT_EQ(tree->GetRebuildCount(), rebuilds + (bulk ? 1 : 0));
        EXPECT_EQ(tree->GetInsertionPassCount(), passes + (bulk ? 0 : 1));
        // The batch of 1000 plus the three universes that were there before.
        EXPECT_EQ(tree->GetChildrenCount(Category(Tree::kUniverses), false), kBatch + 3u);
        EXPECT_EQ(tree->GetChildrenCount(Category(Tree::kFixtures), false), 1u);
        EXPECT_TRUE(tree->IsExpanded(Category(Tree::kUniverses)));
        ExpectSorted(Tree::kUniverses);
        for (gxObjectWithProperties* object : added)
        {
            const wxTreeItemId item = object->GetResourceTreeItem();
            ASSERT_TRUE(item.IsOk());
            EXPECT_EQ(tree->GetItemObject(item), object);
            const bool rdm = object->GetObjectName() == "RDM_Device";
            EXPECT_EQ(tree->GetItemParent(item),
                      Category(rdm ? Tree::kRdmDevices : Tree::kUniverses));
            if (rdm)
            {
                EXPECT_EQ(ChildTexts(item), std::vector<wxString>{"Personality"});
            }
        }
        // The pane goes before the pool is emptied, so each way starts with no objects and a new
        // tree.
        pane->Destroy();
        krTest::PumpEvents();
        m_pool.RemoveAll(false, true, false);
    }
}

TEST_F(ResourceTreeTest, AnAdditionTheFilterHidesGetsNoItem)
{
    // The filter is in place from the start and no rebuild is allowed later, so the insertion
    // itself has to apply it.
    MakePane("GenericName==Spot");
    krTest::PumpEvents();
    const int rebuilds = tree->GetRebuildCount();
    ListTestObject* spot = AddListObject("Group", "Spot", "Group");
    ListTestObject* wash = AddListObject("Group", "Wash", "Group");
    krTest::PumpEvents();
    EXPECT_EQ(tree->GetRebuildCount(), rebuilds);
    EXPECT_TRUE(spot->GetResourceTreeItem().IsOk());
    EXPECT_FALSE(wash->GetResourceTreeItem().IsOk());
    EXPECT_EQ(ChildTexts(Category(Tree::kGroups)), std::vector<wxString>{"Spot"});
}

// An addition announced through the event queue may reach the tree after its object left the
// pool and was deleted.
TEST_F(ResourceTreeTest, AQueuedAdditionOfAnObjectDeletedMeanwhileIsIgnored)
{
    MakePane();
    krTest::PumpEvents();
    auto* universe = new krUniverse(false, 10);
    // Added silently, so the queued notice below is the one announcement of this universe.
    m_pool.PushBack(universe, false, false);
    m_pool.NotifyPending(gxEVT_POOL_CHANGED, universe, gxPOOL_OBJECT_ADDED);
    // The notice still in the queue now carries a pointer to a deleted object; the tree must find
    // that out without following it.
    m_pool.Remove(universe, true, true, true);
    krTest::PumpEvents();
    EXPECT_EQ(ObjectItemCount(), 0u);
}

// Every universe sends its status once a second: each notice used to set its item's text and
// images again, which measures the text, and to freeze and thaw the tree, which repaints all of
// it, though nothing the item shows had changed.
TEST_F(ResourceTreeTest, ANoticeThatChangesNothingRefreshesNoItem)
{
    krUniverse* universe = AddUniverse(krUNIVERSE_SACN, 5, "Stage");
    ListTestObject* spot = AddListObject("Group", "Spot", "Group");
    MakePane();
    krTest::PumpEvents();
    CountPaints();
    // The starting values are read after the first paints have settled, so a difference later
    // comes from the notices.
    const int refreshes = tree->GetItemRefreshCount();
    const int paints = Paints();
    const int image = tree->GetItemImage(universe->GetResourceTreeItem());

    // Ten rounds of two notices to two objects: forty notices, none of which may refresh an item
    // or cause a paint.
    for (int i = 0; i < 10; ++i)
        for (gxObjectWithProperties* object : {static_cast<gxObjectWithProperties*>(universe),
                                               static_cast<gxObjectWithProperties*>(spot)})
        {
            object->Notify(gxEVT_OBJECT_STATUS_CHANGED);
            object->Notify(gxEVT_OBJECT_CHANGED);
        }
    krTest::PumpEvents();
    EXPECT_EQ(tree->GetItemRefreshCount(), refreshes);
    EXPECT_EQ(Paints(), paints);
    EXPECT_EQ(tree->GetItemText(universe->GetResourceTreeItem()), "Stage");
    EXPECT_EQ(tree->GetItemImage(universe->GetResourceTreeItem()), image);
    EXPECT_EQ(tree->GetItemText(spot->GetResourceTreeItem()), "Spot");
}

TEST_F(ResourceTreeTest, TheNoticesOfOnePassRefreshAChangedItemOnce)
{
    krUniverse* universe = AddUniverse(krUNIVERSE_SACN, 5, "Stage");
    ListTestObject* spot = AddListObject("Group", "Spot", "Group");
    MakePane();
    krTest::PumpEvents();
    CountPaints();
    struct Case
    {
        const char* name;
        gxObjectWithProperties* object;
        std::function<void(int)> change;
        int notice;
        wxString text;
        int image;
    };
    // The cases run in order and build on each other: the lost universe keeps the name "House 9"
    // from the first case, and only its image changes, from 0 to 3. The third case shows that an
    // item without an image, -1, stays without one.
    const Case cases[] = {
        {"renamed universe", universe,
         [&](int i) { universe->NameProperty().SetValue(wxString::Format("House %d", i)); },
         gxEVT_OBJECT_STATUS_CHANGED, "House 9", 0},
        {"lost universe", universe, [&](int) { universe->SetStatus(krUNIVERSE_STATUS_LOST); },
         gxEVT_OBJECT_STATUS_CHANGED, "House 9", 3},
        {"renamed group", spot,
         [&](int i) { spot->SetNameQuietly(wxString::Format("Wash %d", i)); }, gxEVT_OBJECT_CHANGED,
         "Wash 9", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int refreshes = tree->GetItemRefreshCount();
        const int paints = Paints();
        for (int i = 0; i < 10; ++i)
        {
            // With i running from 0 to 9 the last name ends in 9. The one refresh must show that
            // final state, not the state at the first notice.
            c.change(i);
            c.object->Notify(c.notice);
        }
        // Fetched before the pass and used after it, so the refresh must change the existing item
        // and not replace it.
        const wxTreeItemId item = c.object->GetResourceTreeItem();
        krTest::PumpEvents();
        EXPECT_EQ(tree->GetItemRefreshCount(), refreshes + 1);
        // The window system decides how many paints a change takes, so more than before is enough.
        EXPECT_GT(Paints(), paints);
        EXPECT_EQ(tree->GetItemText(item), c.text);
        EXPECT_EQ(tree->GetItemImage(item), c.image);
        EXPECT_EQ(tree->GetItemImage(item, wxTreeItemIcon_Selected), c.image);
    }
}

// A noticed object may be removed and deleted before the pass that refreshes it.
TEST_F(ResourceTreeTest, ANoticedObjectRemovedBeforeThePassIsNeverReached)
{
    ListTestObject* doomed = AddListObject("Group", "Doomed", "Group");
    MakePane();
    krTest::PumpEvents();
    // The name really changes, so the pending pass would have something to refresh if the object
    // were still there.
    doomed->SetNameQuietly("Changed");
    doomed->Notify(gxEVT_OBJECT_STATUS_CHANGED);
    // The object is gone before events are pumped, while its refresh is still waiting.
    m_pool.Remove(doomed, true, true, true);
    krTest::PumpEvents();
    EXPECT_EQ(ObjectItemCount(), 0u);
}
} // namespace
