/*
 * Drives a real list window over a pool of test objects and checks its rows, selection, columns
 * and menus. Changes enter through the pool or an object's notices and reach the list either at
 * once or at the next run of its update timer, which the tests trigger by hand through Tick. Menu
 * commands are likewise handed straight to the list's handler. The fixture shares one pool and one
 * log between the objects of a test, while the list belongs to a frame that has to go before the
 * pool is emptied.
 */
#include "ListTestObject.h"
#include "PrintPreviews.h"
#include "TestSupport.h"

#include "Filter/gxFilterComboCtrl.h"
#include "FilterList/gxFilterList.h"
#include "List/gxColumnFit.h"
#include "List/gxBaseListPropertyGrid.h"
#include "Object/gxPool.h"
#include "Object/gxPoolBatch.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using krTest::ListObjectLog;
using krTest::ListTestObject;

using krTest::Ints;
using krTest::Strings;

namespace
{
// Counts the rows each object was given, so that a test sees how often the list rebuilt.
class CountingList : public gxFilterList
{
public:
    using gxFilterList::gxFilterList;

    // Counts before handing on to the base class, so a row made twice for the same object shows up
    // as 2 even though the list ends up looking right.
    void AddListItem(gxObjectWithProperties* object) override
    {
        ++added[object];
        gxFilterList::AddListItem(object);
    }
    // Sums over the map, so a lookup such as added[wash] for an object that never got a row
    // inserts a zero and leaves the total as it was.
    int TotalAdded() const
    {
        int total = 0;
        for (const auto& entry : added)
            total += entry.second;
        return total;
    }

    // The keys serve as identities and may outlive their objects. Tests that delete objects must
    // not follow a key afterwards.
    std::map<gxObjectWithProperties*, int> added;
};

class FilterListTest : public testing::Test
{
protected:
    // The frame needs a sizer before MakeList runs, because that adds the list to whatever
    // GetSizer returns.
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "lists", wxPoint(0, 0), wxSize(700, 500));
        m_frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    }

    // Destroying a frame is deferred by wxWidgets until events are processed, so the pump is what
    // really ends the list. Only then is the pool emptied; in the other order the list would still
    // be watching objects that are going away.
    void TearDown() override
    {
        m_frame->Destroy();
        krTest::PumpEvents();
        m_pool.RemoveAll(false, true, false);
    }

    // Announces the new object, so a list that already exists reacts during this call. The pool
    // takes the object over; the returned pointer is only for reaching it, and a test deletes it
    // itself only after taking it out of the pool with the last argument of Remove set to false.
    ListTestObject* Add(const wxString& kind, const wxString& name, int number,
                        const wxString& objectName = wxString())
    {
        auto* object = new ListTestObject(kind, name, number, &m_log, objectName);
        m_pool.PushBack(object, true, false);
        return object;
    }

    // Objects added before this call get their rows from UpdateList, later ones from the pool's
    // notices. The frame owns the list, so tests don't delete it. Showing and laying out the frame
    // and then pumping gives the list a real size and gets startup events out of the way before a
    // test starts to count.
    CountingList* MakeList(const wxString& filter)
    {
        auto* list = new CountingList(m_frame, wxID_ANY, &m_pool, nullptr, "List", filter, 0);
        // Lives only until this method returns, so the list can't lean on it later. It has no log,
        // which keeps its destruction out of the deletion count.
        ListTestObject prototype("Fixture", "", 0);
        list->CreateColumns(&prototype);
        list->UpdateList();
        m_frame->GetSizer()->Add(list, 1, wxEXPAND);
        m_frame->Show();
        m_frame->Layout();
        krTest::PumpEvents();
        return list;
    }

    // Reads column 0, whatever that shows at the moment. After the columns are reordered or the
    // name is hidden, the result holds numbers, such as "7" or "1".
    static std::vector<wxString> RowNames(gxFilterList* list)
    {
        std::vector<wxString> names;
        for (long row = 0; row < list->GetListCtrl()->GetItemCount(); ++row)
            names.push_back(list->GetListCtrl()->GetItemText(row, 0));
        return names;
    }

    // Asks the control and not the object, so that a test can compare both sides of the selection.
    // An object without a row counts as not selected.
    static bool RowSelected(gxFilterList* list, gxObjectWithProperties* object)
    {
        const long row = list->GetListCtrl()->FindRow(object);
        return row >= 0 && list->GetListCtrl()->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
    }

    // Calls the timer's handler directly, so a test neither waits for real time nor depends on how
    // long the interval is.
    static void Tick(gxFilterList* list)
    {
        wxTimerEvent tick(list->GetUpdateTimer());
        list->OnUpdateTimer(tick);
    }

    // Skips the menu itself: an id reaches the handler even if the menu would not offer it at that
    // moment, which the test of the move commands uses with nothing selected.
    static void Command(gxFilterList* list, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        list->OnContextResult(event);
    }

    // A pool that also announces objects added without their notice, as device discovery does.
    struct Pool : gxPool
    {
        using gxPool::gxPool;
        using gxPool::NotifyPool;
    };

    wxFrame* m_frame = nullptr;
    Pool m_pool{100000};
    // Declared after the pool and therefore destroyed before it. Objects write to the log in their
    // destructors, so they have to be gone by the end of TearDown.
    ListObjectLog m_log;
};

TEST_F(FilterListTest, SingleAdditionsAndRemovalsChangeSingleRows)
{
    Add("Fixture", "Spot", 1);
    CountingList* list = MakeList("GenericDescription==Fixture");
    ListTestObject* wash = Add("Fixture", "Wash", 2);
    Add("Universe", "Universe 1", 3);

    EXPECT_EQ(RowNames(list), (std::vector<wxString>{"Spot", "Wash"}));
    EXPECT_EQ(list->added[wash], 1);
    // One row for Spot from the first fill and one for Wash from its notice. The universe fails
    // the filter and never gets as far as AddListItem.
    EXPECT_EQ(list->TotalAdded(), 2);

    // The last argument keeps the object alive, so IsListed can still be asked about it before the
    // test deletes it.
    m_pool.Remove(wash, true, true, false);
    EXPECT_EQ(RowNames(list), std::vector<wxString>{"Spot"});
    EXPECT_FALSE(list->IsListed(wash));
    delete wash;
}

TEST_F(FilterListTest, ABulkChangeRebuildsOnceAtItsEnd)
{
    ListTestObject* spot = Add("Fixture", "Spot", 1);
    CountingList* list = MakeList("GenericDescription==Fixture");
    // Forgets the row made while the list was set up, so the counts below belong to the bulk
    // change alone.
    list->added.clear();

    m_pool.GeneratePoolMultiChangeEvent();
    Add("Fixture", "Wash", 2);
    Add("Fixture", "Beam", 3);
    // Spot is deleted while the change is still open, so the rebuild at the end has to work from
    // the pool's content and not from the old rows.
    m_pool.Remove(spot, true, true, true);
    EXPECT_EQ(list->TotalAdded(), 0);
    m_pool.GeneratePoolMultiChangeEndEvent(false);

    // Beam was added last but comes first: the rebuilt rows are sorted by name, not kept in pool
    // order.
    EXPECT_EQ(RowNames(list), (std::vector<wxString>{"Beam", "Wash"}));
    EXPECT_EQ(list->TotalAdded(), 2);
}

// Universes made together are selected together; building their rows at the end of the bulk
// change used to deselect every one that had no row yet when the first row was selected.
TEST_F(FilterListTest, RowsBuiltAtTheEndOfABulkChangeKeepEverySelection)
{
    CountingList* list = MakeList("");
    m_pool.GeneratePoolMultiChangeEvent();
    std::vector<ListTestObject*> made;
    for (int i = 0; i < 3; ++i)
    {
        made.push_back(Add("Universe", wxString::Format("U%d", i), i));
        // At this point the object has no row yet, so its selection exists only in the object and
        // has to be carried over when the rows are built.
        made.back()->Select(true, true, 0);
    }
    m_pool.GeneratePoolMultiChangeEndEvent(false);

    for (ListTestObject* object : made)
    {
        EXPECT_TRUE(object->IsSelected()) << object->Name();
        EXPECT_TRUE(RowSelected(list, object)) << object->Name();
    }
}

TEST_F(FilterListTest, ObjectsAddedSilentlyAppearAtTheNextTick)
{
    CountingList* list = MakeList("");
    auto* device = new ListTestObject("RDM Device", "Found", 1, &m_log);
    // With the second argument false the pool says nothing about the addition; the list first
    // hears of the device through the notice on the next line.
    m_pool.PushBack(device, false, false);
    m_pool.NotifyPool(gxPOOL_ADDED_SILENTLY, device);
    EXPECT_FALSE(list->IsListed(device));

    Tick(list);
    EXPECT_TRUE(list->IsListed(device));
}

// Universes made together used to be added one by one, the whole list sorted again for each
// of them. A batch of the pool is merged into the sorted rows at the next tick: the rows come
// out as a full sort orders them, each object of the filter's kind gets one row, the others
// none.
TEST_F(FilterListTest, BatchesAreMergedIntoTheSortedRowsAtTheNextTick)
{
    Add("Universe", "U20", 20);
    Add("Fixture", "U05", 5);
    Add("Universe", "U03", 3);
    CountingList* list = MakeList("GenericDescription==Universe");
    list->added.clear();
    const std::vector<std::vector<std::pair<wxString, wxString>>> batches = {
        {{"Universe", "U12"}, {"Fixture", "U01"}, {"Universe", "U07"}, {"Universe", "U01"}},
        {{"Universe", "U30"}, {"Universe", "U02"}, {"Fixture", "U07"}, {"Universe", "U15"}},
        {{"Universe", "U12"}, {"Universe", "U00"}},
    };
    // The names listed at the start; U05 is a fixture and fails the filter. The batches add three,
    // three and two universes, so ten names are expected at the end.
    std::vector<wxString> expected = {"U03", "U20"};
    // The numbers rise in the order of creation and so disagree with the order of the names; a
    // merge that went by number or arrival would be noticed.
    int number = 100;
    for (const auto& batch : batches)
    {
        gxObjectWithPropertiesPool objects;
        for (const auto& [kind, name] : batch)
        {
            objects.push_back(new ListTestObject(kind, name, ++number, &m_log));
            if (kind == "Universe")
                expected.push_back(name);
        }
        const std::vector<wxString> before = RowNames(list);
        // The batch counts fixtures as well, since the pool takes them all and only the list
        // filters.
        EXPECT_EQ(gxPushBackBatch(m_pool, objects, true), objects.size());
        EXPECT_EQ(RowNames(list), before) << "not before the tick";

        Tick(list);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(RowNames(list), expected);
        list->GetListCtrl()->SortList(-1, true);
        EXPECT_EQ(RowNames(list), expected) << "a full sort changes nothing";
    }
    // The two rows from before the counter was cleared are taken off: 10 names less 2 leaves 8
    // additions, so merging made no old row again.
    EXPECT_EQ(list->TotalAdded(), static_cast<int>(expected.size()) - 2);
    for (const auto& [object, rows] : list->added)
        EXPECT_EQ(rows, 1) << static_cast<ListTestObject*>(object)->Name();
}

// A pending object that left the pool and was deleted before the tick used to be read again.
TEST_F(FilterListTest, APendingObjectRemovedBeforeTheTickIsForgotten)
{
    CountingList* list = MakeList("");
    auto* device = new ListTestObject("RDM Device", "Found", 1, &m_log);
    m_pool.PushBack(device, false, false);
    m_pool.NotifyPool(gxPOOL_ADDED_SILENTLY, device);
    m_pool.Remove(device, true, true, true);

    Tick(list);
    EXPECT_EQ(list->GetListCtrl()->GetItemCount(), 0);
}

// A universe made on request is announced through the event queue; clearing the show before
// the notice arrived used to have the list read the deleted universe.
TEST_F(FilterListTest, AQueuedAdditionOfAnObjectDeletedMeanwhileIsIgnored)
{
    CountingList* list = MakeList("");
    auto* universe = new ListTestObject("Universe", "Requested", 1, &m_log);
    m_pool.PushBack(universe, false, false);
    m_pool.NotifyPending(gxEVT_POOL_CHANGED, universe, gxPOOL_OBJECT_ADDED);
    // Removed without an announcement and deleted, so the queued notice still carries the old
    // pointer and nothing has told the list that the object is gone.
    m_pool.Remove(universe, false, true, true);

    krTest::PumpEvents();
    EXPECT_EQ(list->GetListCtrl()->GetItemCount(), 0);
}

TEST_F(FilterListTest, BatchedUpdatesWaitForTheTimer)
{
    ListTestObject* spot = Add("Fixture", "Spot", 1);
    ListTestObject* wash = Add("Fixture", "Wash", 2);
    CountingList* list = MakeList("GenericDescription==Fixture");
    list->SetBatchedUpdate(true);

    // Rename sends a change notice, which a list without batching answers at once, as the test of
    // the hidden list shows. Here both texts have to stay old until the tick.
    spot->Rename("Spot 2");
    wash->Rename("Wash 2");
    EXPECT_EQ(RowNames(list), (std::vector<wxString>{"Spot", "Wash"}));

    Tick(list);
    EXPECT_EQ(RowNames(list), (std::vector<wxString>{"Spot 2", "Wash 2"}));
}

TEST_F(FilterListTest, AListThatUpdatesOnlyWhileShownKeepsOldTextsWhileHidden)
{
    ListTestObject* spot = Add("Fixture", "Spot", 1);
    CountingList* list = MakeList("");
    list->SetUpdateOnlyWhileShown(true);

    list->Hide();
    spot->Rename("Spot 2");
    EXPECT_EQ(RowNames(list), std::vector<wxString>{"Spot"});

    list->Show();
    // The notice missed while hidden is made up for by this explicit call; the test doesn't claim
    // that showing the list is enough by itself.
    list->UpdateAllItems();
    EXPECT_EQ(RowNames(list), std::vector<wxString>{"Spot 2"});
    spot->Rename("Spot 3");
    EXPECT_EQ(RowNames(list), std::vector<wxString>{"Spot 3"});
}

TEST_F(FilterListTest, AChangedObjectThatNoLongerPassesLosesItsRowAndSelection)
{
    ListTestObject* spot = Add("Fixture", "Spot", 1);
    CountingList* list = MakeList("GenericName=Spot");
    spot->Select(true, true, 0);
    ASSERT_TRUE(RowSelected(list, spot));

    // The filter is a "contains" test on the name, so "Spot 2" would have kept its row while
    // "Wash" loses it.
    spot->Rename("Wash");
    EXPECT_FALSE(list->IsListed(spot));
    EXPECT_FALSE(spot->IsSelected());
}

TEST_F(FilterListTest, AFilterChangeKeepsTheRowsOfObjectsThatStillPass)
{
    ListTestObject* spot = Add("Fixture", "Spot 1", 1);
    ListTestObject* spot2 = Add("Fixture", "Spot 2", 2);
    ListTestObject* wash = Add("Fixture", "Wash", 3);
    CountingList* list = MakeList("");
    spot->Select(true, true, 0);
    wash->Select(true, true, 0);
    list->added.clear();

    // Setting the text applies the filter at once, with no tick. A bare word is searched for in
    // the texts of the shown columns.
    list->GetFilterBar()->SetValue("Spot");

    EXPECT_EQ(RowNames(list), (std::vector<wxString>{"Spot 1", "Spot 2"}));
    EXPECT_EQ(list->TotalAdded(), 0) << "the rows that still pass are kept, not made again";
    EXPECT_TRUE(spot->IsSelected());
    EXPECT_TRUE(RowSelected(list, spot));
    EXPECT_FALSE(wash->IsSelected());
    EXPECT_FALSE(spot2->IsSelected());

    // Only Wash lost its row, so only Wash gets a new one; the two Spot rows stay as they are.
    list->GetFilterBar()->SetValue("");
    EXPECT_EQ(list->added[wash], 1);
    EXPECT_EQ(list->TotalAdded(), 1);
}

TEST_F(FilterListTest, ARebuildDeselectsTheListedObjects)
{
    ListTestObject* spot = Add("Fixture", "Spot", 1);
    CountingList* list = MakeList("");
    spot->Select(true, true, 0);

    // Unlike a text typed into the filter bar, a new predefined filter builds the rows afresh.
    // Spot passes it and is listed again, yet its selection is gone.
    list->SetPreDefinedFilter("GenericDescription==Fixture");
    EXPECT_FALSE(spot->IsSelected());
    EXPECT_TRUE(list->IsListed(spot));
}

// All objects removed outside a bulk change: the pool deletes them, and the list used to keep
// their rows and ask the pool to remove them again.
TEST_F(FilterListTest, AllObjectsRemovedDropsEveryRowWithoutTouchingTheObjects)
{
    Add("Fixture", "Spot", 1)->Select(true, true, 0);
    Add("Fixture", "Wash", 2);
    CountingList* list = MakeList("");

    m_pool.RemoveAll(true, true, false);
    // Two objects, two deletions: the list must not cause a second one while it drops its rows.
    EXPECT_EQ(m_log.deletions, 2);
    EXPECT_EQ(list->GetListCtrl()->GetItemCount(), 0);
    EXPECT_EQ(list->GetShownCount(), 0u);
    Add("Fixture", "Beam", 3);
    EXPECT_EQ(RowNames(list), std::vector<wxString>{"Beam"});
}

// Which objects stay selected when a row is selected: the row's own kind shown in the list;
// a group's row deselects nothing.
TEST_F(FilterListTest, SelectingARowDeselectsWhatTheListDoesNotShowOfItsKind)
{
    struct Case
    {
        const char* row;
        std::vector<const char*> before;
        std::vector<const char*> after;
    };
    // First case: Row F2 stays because it is a listed fixture, Other U goes for its kind, and
    // Other F3 goes because the name filter hides it. In the second case the selected row is a
    // group, so the earlier selection stays whole.
    const Case cases[] = {
        {"Row F1", {"Row F2", "Other U", "Other F3"}, {"Row F1", "Row F2"}},
        {"Row G", {"Row F1", "Other U", "Other F3"}, {"Row F1", "Other U", "Other F3", "Row G"}},
        {"Row F2", {}, {"Row F2"}},
    };
    std::map<wxString, ListTestObject*> objects;
    objects["Row F1"] = Add("Fixture", "Row F1", 1);
    objects["Row F2"] = Add("Fixture", "Row F2", 2);
    objects["Row G"] = Add("Group", "Row G", 3);
    objects["Other U"] = Add("Universe", "Other U", 4);
    objects["Other F3"] = Add("Fixture", "Other F3", 5);
    CountingList* list = MakeList("GenericName=Row");

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        m_pool.DeselectAll(true);
        // Listed objects have to come first in "before". Selecting one selects its row, which runs
        // the same rule and would drop unlisted objects selected earlier; those without a row run
        // no rule.
        for (const char* name : c.before)
            objects[name]->Select(true, true, 0);
        const long row = list->GetListCtrl()->FindRow(objects[c.row]);
        // Selects through the control, as a click would, so the object's own selection has to
        // follow from the row's event.
        list->GetListCtrl()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        for (const auto& entry : objects)
        {
            const bool expected = std::find(c.after.begin(), c.after.end(), entry.first) !=
                                  c.after.end();
            EXPECT_EQ(entry.second->IsSelected(), expected) << entry.first;
        }
    }
}

TEST_F(FilterListTest, AnObjectSelectedElsewhereSelectsItsRow)
{
    ListTestObject* spot = Add("Fixture", "Spot", 1);
    ListTestObject* universe = Add("Universe", "U", 2);
    CountingList* list = MakeList("GenericDescription==Fixture");
    universe->Select(true, true, 0);

    // The selection travels from the object to its row and from there back through the rule, which
    // deselects the universe because it is of another kind.
    spot->Select(true, true, 0);
    EXPECT_TRUE(RowSelected(list, spot));
    EXPECT_FALSE(universe->IsSelected()) << "the row's selection runs the rule as well";
    spot->Select(false, true, 0);
    EXPECT_FALSE(RowSelected(list, spot));
}

TEST_F(FilterListTest, ColumnsComeFromThePrototypeAndTheirHeadingsAreFilterWords)
{
    Add("Fixture", "Spot", 10);
    Add("Fixture", "Wash", 2);
    CountingList* list = MakeList("");
    gxBaseListPropertyGrid* rows = list->GetListCtrl();

    ASSERT_EQ(rows->GetColumnCount(), 2);
    wxStaticText measure(list, wxID_ANY, "Name");
    for (int i = 0; i < 2; ++i)
    {
        // The texts in these rows are shorter than heading plus margin, so the heading alone
        // decides the width here.
        const wxString heading = list->GetShownColumnLabels()[i];
        EXPECT_EQ(rows->GetColumnWidth(i), measure.GetTextExtent(heading).GetWidth() + 70);
    }
    EXPECT_EQ(list->GetShownColumnLabels(), Strings({"Name", "Number"}));
    EXPECT_EQ(list->GetShownColumnNames(), Strings({"GenericName", "GenericNumber"}));

    // The heading stands in for the property name "GenericNumber", and the comparison is numeric:
    // 2 passes and 10 fails, although "10" sorts before "5" as text.
    list->GetFilterBar()->SetValue("Number<5");
    EXPECT_EQ(RowNames(list), std::vector<wxString>{"Wash"});
}

// A column shown with its default width was as wide as its heading and cut longer names; it
// widens to every text it shows, listed or changed later. A column with a width of its own (a
// saved layout's) keeps it.
TEST_F(FilterListTest, DefaultColumnsWidenToTheirTexts)
{
    const wxString longName = "Generic RGBW Par, Stage Left Truss 12";
    Add("Fixture", longName, 10);
    CountingList* list = MakeList("");
    gxBaseListPropertyGrid* rows = list->GetListCtrl();
    // Measures in the list's row font, since a width taken in another font would say nothing about
    // whether the text is cut.
    const auto textWidth = [&](const wxString& text) {
        int width = 0;
        int height = 0;
        rows->GetTextExtent(text, &width, &height, nullptr, nullptr, &list->GetRowFont());
        return width;
    };
    EXPECT_GE(rows->GetColumnWidth(0), textWidth(longName) + gxColumnFit::kMargin);

    ListTestObject* later = Add("Fixture", "Spot", 2);
    const wxString longer = longName + " (spare)";
    later->Rename(longer);
    krTest::PumpEvents();
    ASSERT_EQ(rows->GetItemText(rows->FindRow(later), 0), longer);
    EXPECT_GE(rows->GetColumnWidth(0), textWidth(longer) + gxColumnFit::kMargin);

    wxArrayInt widths;
    widths.Add(60);
    widths.Add(40);
    // Both widths are far too small for the long names, so a column that still widened by itself
    // would change them.
    list->SetShownColumns(Strings({"Name", "Number"}), widths);
    list->UpdateList();
    EXPECT_EQ(list->GetShownColumnSizes(), widths);
}

TEST_F(FilterListTest, TheHeaderMenuTogglesColumns)
{
    Add("Fixture", "Spot", 1);
    CountingList* list = MakeList("");

    // The caller owns the returned menu, hence the unique_ptr here and in the other menu tests.
    std::unique_ptr<wxMenu> menu(list->CreateColumnMenu());
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_TRUE(menu->IsChecked(6200));
    EXPECT_TRUE(menu->IsChecked(6201));

    Command(list, 6200);
    EXPECT_EQ(list->GetShownColumnLabels(), Strings({"Number"}));
    EXPECT_EQ(RowNames(list), std::vector<wxString>{"1"});
    menu.reset(list->CreateColumnMenu());
    EXPECT_FALSE(menu->IsChecked(6200));

    // The id belongs to the column and not to its place: 6200 still means "Name" while that is
    // hidden. A column shown again goes to the end, so the name is now in column 1.
    Command(list, 6200);
    EXPECT_EQ(list->GetShownColumnLabels(), Strings({"Number", "Name"}));
    EXPECT_EQ(list->GetListCtrl()->GetItemText(0, 1), "Spot");
}

TEST_F(FilterListTest, ShownColumnsAreMappedBackToTheirProperties)
{
    Add("Fixture", "Spot", 7);
    CountingList* list = MakeList("");

    // Two names but one width: the call is ignored as a whole, and the old order stays.
    list->SetShownColumns(Strings({"Number", "Name"}), Ints({30}));
    EXPECT_EQ(list->GetShownColumnLabels().size(), 2u) << "unequal arrays change nothing";
    EXPECT_EQ(list->GetShownColumnLabels()[0], "Name");

    wxArrayInt widths;
    widths.Add(30);
    widths.Add(90);
    list->SetShownColumns(Strings({"Number", "Name"}), widths);
    list->UpdateList();
    EXPECT_EQ(list->GetShownColumnNames(), Strings({"GenericNumber", "GenericName"}));
    EXPECT_EQ(list->GetShownColumnSizes(), widths);
    EXPECT_EQ(RowNames(list), std::vector<wxString>{"7"});
}

TEST_F(FilterListTest, TheMenuCountsRowsAndEndsWithTheObjectsItems)
{
    CountingList* list = MakeList("");
    std::unique_ptr<wxMenu> menu(list->CreateContextMenu());
    EXPECT_EQ(krTest::MenuTexts(*menu), (std::vector<wxString>{"0 Items, 0 Selected", "Print"}));
    EXPECT_FALSE(menu->IsEnabled(6006));

    ListTestObject* spot = Add("Fixture", "Spot", 1);
    Add("Fixture", "Wash", 2);
    menu.reset(list->CreateContextMenu());
    // The object's own item appears as soon as there are rows, even with none selected; "Remove"
    // needs a selection.
    EXPECT_EQ(krTest::MenuTexts(*menu),
              (std::vector<wxString>{"2 Items, 0 Selected", "Print", "Own Item"}));
    spot->Select(true, true, 0);
    menu.reset(list->CreateContextMenu());
    EXPECT_EQ(krTest::MenuTexts(*menu),
              (std::vector<wxString>{"2 Items, 1 Selected", "Print", "Remove", "Own Item"}));

    // The list has no command of its own for this id and passes it to an object. Both objects
    // write to the same log, so the single entry shows that only one was asked.
    Command(list, ListTestObject::kOwnCommand);
    EXPECT_EQ(m_log.commands, std::vector<int>{ListTestObject::kOwnCommand});
}

TEST_F(FilterListTest, RemoveDeletesTheSelectedObjectsWithoutAsking)
{
    ListTestObject* spot = Add("Fixture", "Spot", 1);
    ListTestObject* wash = Add("Fixture", "Wash", 2);
    Add("Fixture", "Beam", 3);
    CountingList* list = MakeList("");
    spot->Select(true, true, 0);
    wash->Select(true, true, 0);

    Command(list, 6009);
    EXPECT_EQ(m_log.deletions, 2);
    EXPECT_EQ(RowNames(list), std::vector<wxString>{"Beam"});
    // No dialog was opened, so the command deletes without a confirmation.
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
}

TEST_F(FilterListTest, PrintPreviewsTheRows)
{
    Add("Fixture", "Spot", 1);
    CountingList* list = MakeList("");
    Command(list, 6007);
    EXPECT_EQ(krTest::ClosePrintPreviews().size(), 1u);
    EXPECT_EQ(list->GetRowObjects().size(), 1u);
}

TEST_F(FilterListTest, CommandUpAndDownMoveTheSelectedObject)
{
    ListTestObject* spot = Add("Fixture", "Spot", 1);
    Add("Fixture", "Wash", 2);
    CountingList* list = MakeList("");
    Command(list, 6004);
    EXPECT_TRUE(m_log.moves.empty()) << "nothing selected, nothing moves";

    spot->Select(true, true, 0);
    Command(list, 6004);
    Command(list, 6005);
    // Command 6004 moves up and 6005 down. The test object only records the call, so the rows keep
    // their order.
    EXPECT_EQ(m_log.moves, (std::vector<bool>{true, false}));
    EXPECT_TRUE(spot->IsSelected());
    EXPECT_TRUE(RowSelected(list, spot));
}

// The window lets go of the pool's and the objects' observers before the show is cleared;
// the list then forgets the pool, so that its destruction leaves both alone.
TEST_F(FilterListTest, ShutDownLeavesThePoolAlone)
{
    Add("Fixture", "Spot", 1);
    CountingList* list = MakeList("");
    // The observers go first, on the pool and then on its objects, so the list gets no more
    // notices while it is shut down below.
    m_pool.RemoveAllReferences();
    for (gxObjectWithProperties* object : *m_pool.GetPool())
        object->RemoveAllReferences();

    list->ClosingApplication();
    list->SetPool(nullptr);
    EXPECT_EQ(list->GetShownCount(), 0u);
    // Starts right before the list is destroyed, so that a complaint printed during destruction
    // fails the test.
    krTest::StdoutCapture out;
    list->Destroy();
    EXPECT_EQ(out.Text(), "");
}

// Every universe sends its status once a second: each notice used to set every cell of its row
// again, measuring the texts, though nothing the row shows had changed.
TEST_F(FilterListTest, AStatusNoticeThatChangesNothingUpdatesNoRow)
{
    ListTestObject* spot = Add("Fixture", "Spot", 1);
    ListTestObject* wash = Add("Fixture", "Wash", 2);
    CountingList* list = MakeList("");
    const int before = list->GetRowRefreshCount();

    for (int i = 0; i < 10; ++i)
        for (ListTestObject* object : {spot, wash})
            object->Notify(gxEVT_OBJECT_STATUS_CHANGED);
    Tick(list);
    EXPECT_EQ(list->GetRowRefreshCount(), before);
    EXPECT_EQ(RowNames(list), (std::vector<wxString>{"Spot", "Wash"}));
}

TEST_F(FilterListTest, StatusNoticesUntilTheTickUpdateAChangedRowOnce)
{
    ListTestObject* spot = Add("Fixture", "Spot", 1);
    Add("Fixture", "Wash", 2);
    CountingList* list = MakeList("");
    const int before = list->GetRowRefreshCount();

    for (int i = 0; i < 10; ++i)
    {
        // Changes the text without a notice, so the status notice on the next line is the only
        // hint the list gets.
        spot->SetNameQuietly(wxString::Format("Spot %d", i));
        spot->Notify(gxEVT_OBJECT_STATUS_CHANGED);
    }
    EXPECT_EQ(RowNames(list), (std::vector<wxString>{"Spot", "Wash"}));
    Tick(list);
    EXPECT_EQ(RowNames(list), (std::vector<wxString>{"Spot 9", "Wash"}));
    // Ten changes cost one refresh, because the tick reads the text as it is then, "Spot 9". The
    // second tick finds nothing left to do.
    EXPECT_EQ(list->GetRowRefreshCount(), before + 1);

    Tick(list);
    EXPECT_EQ(list->GetRowRefreshCount(), before + 1);
}

// A noticed object may be deleted before the tick: with its removal announced, or inside a bulk
// change that announces nothing until its end.
TEST_F(FilterListTest, ANoticedObjectDeletedBeforeTheTickIsNeverReached)
{
    struct Way
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; pool and object
        // come in as arguments.
        void (*remove)(gxPool& pool, ListTestObject* object);
    };
    const Way ways[] = {
        {"announced",
         [](gxPool& pool, ListTestObject* object) { pool.Remove(object, true, true, true); }},
        {"inside a bulk change",
         [](gxPool& pool, ListTestObject* object) {
             // Leaves the bulk change open on purpose, so that the first tick below runs in the
             // middle of it; the loop closes it afterwards.
             pool.GeneratePoolMultiChangeEvent();
             pool.Remove(object, false, true, false);
             delete object;
         }},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        ListTestObject* doomed = Add("Fixture", "Doomed", 1);
        CountingList* list = MakeList("");
        doomed->Notify(gxEVT_OBJECT_STATUS_CHANGED);
        way.remove(m_pool, doomed);
        Tick(list);
        if (m_pool.IsInBulkChange())
            m_pool.GeneratePoolMultiChangeEndEvent(false);
        // The second tick covers the time after the bulk change has ended, when the list has
        // rebuilt and must not still remember the deleted object.
        Tick(list);
        EXPECT_EQ(list->GetListCtrl()->GetItemCount(), 0);
        // The list goes before the next round, so that only one list at a time watches the shared
        // pool.
        list->Destroy();
        krTest::PumpEvents();
    }
}
} // namespace

namespace
{
// A new row's empty cells are left as the list made them, and not set; the row still shows a
// text the object gets later, and its item data is given with the row.
TEST_F(FilterListTest, AnEmptyCellOfANewRowShowsTheTextTheObjectGetsLater)
{
    CountingList* list = MakeList("GenericDescription==Fixture");
    // Puts the name in the second column, so the empty cell under test is not the one that the row
    // is created with.
    list->SetShownColumns(Strings({"Number", "Name"}), Ints({60, 90}));
    ListTestObject* unnamed = Add("Fixture", "", 7);
    gxBaseListPropertyGrid& rows = *list->GetListCtrl();
    const long row = rows.FindRow(unnamed);
    ASSERT_GE(row, 0);
    EXPECT_EQ(rows.GetRowObject(row), unnamed);
    EXPECT_EQ(rows.GetItemText(row, 0), "7");
    EXPECT_EQ(rows.GetItemText(row, 1), "");

    unnamed->Rename("Spot");
    EXPECT_EQ(rows.GetItemText(row, 1), "Spot");
    // Leaving out empty texts is right only for a new row. Here the cell already shows "Spot", so
    // the empty text has to be written or the old name would stay.
    unnamed->Rename("");
    EXPECT_EQ(rows.GetItemText(row, 1), "");
}
} // namespace
