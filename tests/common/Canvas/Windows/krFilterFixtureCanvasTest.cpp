// The fixture tab: the filter bar over the fixture view, fed with the pool's fixtures in sorted
// order, refilled by its refresh timer, described in a tab record and detached at shut-down.
#include "FilterTabTestSupport.h"
#include "RealFixtures.h"
#include "TestSupport.h"

#include "Canvas/FilterFixtureCanvas.h"
#include "Canvas/FixtureCanvas.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/krFixture.h"
#include "TabPanel/krTabInfo.h"
#include "TabPanel/krTabKinds.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using filterTabTest::Observes;

// One fixture by its sort keys.
struct Keys
{
    const char* manufacturer;
    const char* type;
    const char* mode;
    // The name differs in each entry of kSortedKeys, so a list of names is enough to tell which
    // fixtures a tab holds and in what order. Down the sorted table the names run c, z, b, a, x,
    // so a sort by name alone would be noticed.
    const char* name;
};

// Sorted, by name: manufacturer first, then type, mode and name.
const Keys kSortedKeys[] = {
    {"Alpha", "Spot", "Basic", "c"},    {"Alpha", "Spot", "Basic", "z"},
    {"Alpha", "Spot", "Extended", "b"}, {"Alpha", "Wash", "Basic", "a"},
    {"Beta", "Spot", "Basic", "x"},
};

// The names of the sorted keys in the order given by positions into kSortedKeys.
std::vector<wxString> NamesAt(const std::vector<size_t>& positions)
{
    // Positions {0, 2, 4} give c, b, x. The positions are not checked, so one above 4 would read
    // past the end of the table.
    std::vector<wxString> names;
    for (size_t position : positions)
        names.emplace_back(kSortedKeys[position].name);
    return names;
}

// Each pointer in the list is followed, so the list must hold live objects. Keeps the order of the
// list, which is what the tests compare.
std::vector<wxString> Names(const gxObjectWithPropertiesPool& fixtures)
{
    std::vector<wxString> names;
    for (gxObjectWithProperties* fixture : fixtures)
        names.push_back(fixture->GetPropertyStringByName("GenericName"));
    return names;
}

// Built at start-up from kSortedKeys, which consists of string literals and is therefore ready
// before any dynamic initialisation.
const std::vector<wxString> kAllSorted = NamesAt({0, 1, 2, 3, 4});

// Adds to the shared tab support the means of making fixtures with chosen sort keys and of
// delivering the refresh tick by hand, so that no test waits for the real delay.
class krFilterFixtureCanvasTest : public filterTabTest::FilterTabTest<krFilterFixtureCanvas>
{
protected:
    void SetUp() override
    {
        FilterTabTest::SetUp();
        // One library fixture serves for all fixtures of a test; what tells them apart is the keys
        // that MakeFixture sets afterwards.
        definition = &definitions.Define(krTest::PartsBody({{"Dimmer", 1}}), "Spot");
    }

    // The tab is a child window. A test either leaves it to its parent, or takes it into a
    // unique_ptr and deletes it earlier, which works because a wxWidgets window leaves its parent
    // when it is deleted.
    krFilterFixtureCanvas* Tab(const wxString& filter = wxString())
    {
        return MakeTab("Fixtures", filter);
    }

    // A fixture with the keys, in no pool.
    std::unique_ptr<krFixture> MakeFixture(const Keys& keys)
    {
        // The ID counts up through the whole test, so fixtures made after the pool was emptied get
        // new IDs too.
        std::unique_ptr<krFixture> fixture = definitions.Make(*definition, ++lastId);
        // The keys are set before the fixture reaches a pool, because a tab sorts it in as soon as
        // it hears of the addition.
        fixture->ManufacturerProperty().SetValue(keys.manufacturer);
        fixture->TypeProperty().SetValue(keys.type);
        fixture->ModeProperty().SetValue(keys.mode);
        fixture->NameProperty().SetValue(keys.name);
        return fixture;
    }

    // A fixture with the keys, put into the pool with or without the pool's notice.
    krFixture* AddFixture(const Keys& keys, bool notify = true)
    {
        std::unique_ptr<krFixture> fixture = MakeFixture(keys);
        pool.PushBack(fixture.get(), notify, false);
        // The unique_ptr lets go once the pool lists the fixture; deleting it here would leave the
        // pool with a dead pointer.
        return fixture.release();
    }

    // The sorted keys at the positions into kSortedKeys, added in that order.
    std::vector<krFixture*> AddFixtures(const std::vector<size_t>& positions, bool notify = true)
    {
        // The result follows the order of the positions, not that of the table: after
        // AddFixtures({4, 0}) the first pointer is the Beta fixture. Tests that index the result
        // with a table position therefore add the positions counting up from 0.
        std::vector<krFixture*> added;
        for (size_t position : positions)
            added.push_back(AddFixture(kSortedKeys[position], notify));
        return added;
    }

    // The refresh timer's tick, as the timer delivers it.
    static void Tick(krFilterFixtureCanvas& tab)
    {
        // The event carries the ID of the tab's own timer, so it reaches the handler bound to that
        // timer. ProcessEvent is synchronous: the refill is done when Tick returns, whether or not
        // the timer was running.
        wxTimerEvent tick(tab.GetRefreshTimer());
        tab.GetEventHandler()->ProcessEvent(tick);
    }

    krTest::RealFixtures definitions;
    // Set anew by SetUp and made by definitions, the member above.
    gxLibFixture* definition = nullptr;
    unsigned int lastId = 0;
};

// The restriction must come out the same by three ways: the static function, the filter given when
// the tab is made, and a later SetPreDefinedFilter.
TEST_F(krFilterFixtureCanvasTest, EveryFilterIsRestrictedToFixtures)
{
    struct Case
    {
        const char* filter;
        const char* fixed;
    };
    // The clause is appended after a comma when the filter lacks it, and stands alone for an empty
    // filter, without a leading comma. A filter that already has it, at the start, in the middle
    // or joined by a plus, stays as it is, so applying the function twice adds nothing.
    const Case cases[] = {
        {"", "GenericDescription==Fixture"},
        {"GenericName==Spot", "GenericName==Spot,GenericDescription==Fixture"},
        {"GenericDescription==Fixture", "GenericDescription==Fixture"},
        {"GenericName==Spot,GenericDescription==Fixture,GenericMode==Basic",
         "GenericName==Spot,GenericDescription==Fixture,GenericMode==Basic"},
        {"GenericDescription==Fixture+GenericName==Spot",
         "GenericDescription==Fixture+GenericName==Spot"},
    };
    // This tab lives through all cases, so each SetPreDefinedFilter has to replace the filter of
    // the case before.
    krFilterFixtureCanvas* tab = Tab();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(krFilterFixtureCanvas::FixedFilter(c.filter), c.fixed);
        std::unique_ptr<krFilterFixtureCanvas> made(Tab(c.filter));
        EXPECT_EQ(made->GetFilterBar()->GetPreDefinedFilter(), c.fixed);
        tab->SetPreDefinedFilter(c.filter);
        EXPECT_EQ(tab->GetFilterBar()->GetPreDefinedFilter(), c.fixed);
    }
}

TEST_F(krFilterFixtureCanvasTest, FixturesAreSortedByManufacturerTypeModeAndName)
{
    struct Case
    {
        const char* what;
        std::vector<size_t> poolOrder;
        // Added after the tab was made, one notice each, instead of before.
        bool addedLater;
    };
    // For the mixed order {2, 4, 0, 3, 1} the pool receives b, x, c, a, z, and the tab must still
    // give c, z, b, a, x.
    const Case cases[] = {
        {"sorted", {0, 1, 2, 3, 4}, false},
        {"reversed", {4, 3, 2, 1, 0}, false},
        {"mixed", {2, 4, 0, 3, 1}, false},
        {"mixed, added later", {2, 4, 0, 3, 1}, true},
        {"reversed, added later", {4, 3, 2, 1, 0}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The universe is in the pool before the tab is made, so the first fill has to leave it
        // out.
        AddUniverse(1, krUNIVERSE_ARTNET, "Not a fixture");
        if (!c.addedLater)
            AddFixtures(c.poolOrder);
        std::unique_ptr<krFilterFixtureCanvas> tab(Tab());
        if (c.addedLater)
            AddFixtures(c.poolOrder);
        // The sorted fixtures are right without a tick, even for late additions; the shown ones
        // follow at the refill below.
        EXPECT_EQ(Names(tab->GetSortedFixtures()), kAllSorted);
        Tick(*tab);
        EXPECT_EQ(Names(tab->GetShownFixtures()), kAllSorted);
        // The tab goes before the pool is emptied, so the next case begins with an empty pool and
        // a new tab.
        tab.reset();
        pool.RemoveAll(true, true, false);
    }
}

TEST_F(krFilterFixtureCanvasTest, AnAddedFixtureIsShownAtTheNextRefresh)
{
    AddFixtures({1});
    krFilterFixtureCanvas* tab = Tab();
    // Making the tab fills the view already, without a tick and without starting the timer.
    ASSERT_EQ(Names(tab->GetShownFixtures()), NamesAt({1}));
    const wxTimer& timer = tab->GetRefreshTimer();
    EXPECT_FALSE(timer.IsRunning());

    // Every notice asks for the refill; none refills by itself.
    for (size_t position : {4, 0, 2})
    {
        // One position per call, so the checks below run after each notice.
        AddFixtures({position});
        EXPECT_TRUE(timer.IsRunning());
        EXPECT_TRUE(timer.IsOneShot());
        EXPECT_EQ(timer.GetInterval(), krFilterFixtureCanvas::kRefreshDelayMs);
        // The new fixtures are already sorted in but the view still lists z alone; several notices
        // in a row thus cost a single refill.
        EXPECT_EQ(Names(tab->GetShownFixtures()), NamesAt({1}));
    }
    Tick(*tab);
    EXPECT_EQ(Names(tab->GetShownFixtures()), NamesAt({0, 1, 2, 4}));
    // Tick sends the event without the timer having fired, so the timer is idle here because the
    // refill stopped it.
    EXPECT_FALSE(timer.IsRunning());

    // After a refill the next addition must start the timer again.
    AddFixtures({3});
    EXPECT_TRUE(timer.IsRunning());
    Tick(*tab);
    EXPECT_EQ(Names(tab->GetShownFixtures()), kAllSorted);
}

// The pool can tell of an addition in several ways, and the tab must end with the fixture in its
// sorted place a single time, whichever was used.
TEST_F(krFilterFixtureCanvasTest, EveryWayOfAnnouncingAnAdditionInsertsTheFixtureOnce)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*announce)(gxPool& pool, krFixture* fixture);
    };
    const Case cases[] = {
        {"at once", [](gxPool& pool, krFixture* fixture) { pool.PushBack(fixture, true, false); }},
        {"added silently, told later",
         [](gxPool& pool, krFixture* fixture) {
             // The first call adds the fixture without a notice; the tab learns of it from the
             // separate Notify, which carries its own code for this case.
             pool.PushBack(fixture, false, false);
             pool.Notify(gxEVT_POOL_CHANGED, fixture, gxPOOL_ADDED_SILENTLY);
         }},
        {"queued",
         [](gxPool& pool, krFixture* fixture) {
             // The notice waits in the queue until ProcessPendingEvents, by which time the fixture
             // is already in the pool.
             pool.PushBack(fixture, false, false);
             pool.NotifyPending(gxEVT_POOL_CHANGED, fixture, gxPOOL_OBJECT_ADDED);
             pool.ProcessPendingEvents();
         }},
        {"twice",
         [](gxPool& pool, krFixture* fixture) {
             // The same pointer is announced twice, and the second notice must not put it into the
             // sorted fixtures again.
             pool.PushBack(fixture, true, false);
             pool.PushBack(fixture, true, false);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AddFixtures({0, 4});
        std::unique_ptr<krFilterFixtureCanvas> tab(Tab());
        // Position 2 belongs between 0 and 4, so a fixture put at either end would show up in the
        // comparison.
        c.announce(pool, MakeFixture(kSortedKeys[2]).release());
        EXPECT_EQ(Names(tab->GetSortedFixtures()), NamesAt({0, 2, 4}));
        EXPECT_TRUE(tab->GetRefreshTimer().IsRunning());
        tab.reset();
        pool.RemoveAll(true, true, false);
    }
}

// A universe announces its addition through the event queue; by the time the notice arrives
// the object may be gone.
TEST_F(krFilterFixtureCanvasTest, AQueuedAdditionOfAnObjectAlreadyGoneIsDropped)
{
    AddFixtures({0});
    krFilterFixtureCanvas* tab = Tab();
    krFixture* fixture = MakeFixture(kSortedKeys[1]).release();
    pool.PushBack(fixture, false, false);
    // The order of the next three steps is the point: the notice is queued with the pointer, the
    // fixture is removed, and then the notice is delivered. The tab has to find out that the
    // object is gone without following the pointer.
    pool.NotifyPending(gxEVT_POOL_CHANGED, fixture, gxPOOL_OBJECT_ADDED);
    pool.Remove(fixture, true, true, true);
    pool.ProcessPendingEvents();
    EXPECT_EQ(Names(tab->GetSortedFixtures()), NamesAt({0}));
}

TEST_F(krFilterFixtureCanvasTest, TheTypedFilterChoosesAmongTheFixturesAtTheNextRefresh)
{
    AddFixtures({0, 1, 2, 3, 4});
    krFilterFixtureCanvas* tab = Tab("GenericType==Spot");
    // Position 3 is the Wash fixture, which the predefined filter keeps out.
    EXPECT_EQ(Names(tab->GetShownFixtures()), NamesAt({0, 1, 2, 4}));

    // The typed filter narrows the predefined one and does not replace it: position 3 is from
    // Alpha as well but stays out as a Wash, and position 4 is a Spot but from Beta, which leaves
    // {0, 1, 2}.
    tab->GetFilterBar()->SetValue("GenericManufacturer==Alpha");
    EXPECT_TRUE(tab->GetRefreshTimer().IsRunning());
    EXPECT_EQ(Names(tab->GetShownFixtures()), NamesAt({0, 1, 2, 4}));
    Tick(*tab);
    EXPECT_EQ(Names(tab->GetShownFixtures()), NamesAt({0, 1, 2}));
}

TEST_F(krFilterFixtureCanvasTest, ARefillThatChangesNothingLeavesTheViewWhereItWas)
{
    std::vector<krFixture*> fixtures;
    for (int n = 0; n < 40; ++n)
    {
        // All 40 start with equal keys and are told apart by the name set next. The two-digit
        // numbers make the order of the texts that of the numbers, and the tab is made after the
        // names are final.
        fixtures.push_back(AddFixture(kSortedKeys[0]));
        fixtures.back()->NameProperty().SetValue(wxString::Format("n%02d", n));
    }
    krFilterFixtureCanvas* tab = Tab();
    // Lets the pending size events run first, because a new size scrolls the view back to the top.
    krTest::PumpEvents();
    krFixtureCanvas* view = tab->GetFixtureView();
    view->Scroll(0, 5);
    ASSERT_EQ(view->GetViewStart(), wxPoint(0, 5));

    // The note is neither a sort key nor part of the filter, so the refill arrives at the same
    // list and must not reset the scroll position.
    fixtures[7]->NoteProperty().SetValue("Hung low");
    pool.ObjectChanged(fixtures[7]);
    ASSERT_TRUE(tab->GetRefreshTimer().IsRunning());
    Tick(*tab);
    EXPECT_EQ(view->GetViewStart(), wxPoint(0, 5));

    // The Beta fixture sorts behind the 40 from Alpha. The list now differs, so the view is
    // measured anew and returns to the top left.
    AddFixtures({4});
    Tick(*tab);
    EXPECT_EQ(tab->GetShownFixtures().size(), 41u);
    EXPECT_EQ(view->GetViewStart(), wxPoint(0, 0));
}

TEST_F(krFilterFixtureCanvasTest, ARemovedFixtureLeavesTheSortedFixturesAtOnce)
{
    for (bool inBulkChange : {false, true})
    {
        SCOPED_TRACE(inBulkChange ? "in a bulk change" : "alone");
        std::vector<krFixture*> fixtures = AddFixtures({0, 1, 2, 3, 4});
        std::unique_ptr<krFilterFixtureCanvas> tab(Tab());
        if (inBulkChange)
            pool.GeneratePoolMultiChangeEvent();
        // Deleted as well: the view paints its list every 50 ms, before the next refill. During
        // a bulk change the tab keeps nothing of the pool.
        pool.Remove(fixtures[2], true, false, true);
        // Alone, the removal takes out just the one fixture; in a bulk change the lists were
        // emptied when it began.
        const std::vector<wxString> kept = inBulkChange ? std::vector<wxString>{}
                                                        : NamesAt({0, 1, 3, 4});
        EXPECT_EQ(Names(tab->GetSortedFixtures()), kept);
        EXPECT_EQ(Names(tab->GetShownFixtures()), kept);
        // Forces a paint while the fixture is already deleted, so a pointer left in the view's
        // list would be followed here.
        tab->GetFixtureView()->Refresh(false);
        tab->GetFixtureView()->Update();
        krTest::PumpEvents();
        // The end of a bulk change refills by itself, while a single removal needs the tick; both
        // arrive at the same four fixtures.
        if (inBulkChange)
            pool.GeneratePoolMultiChangeEndEvent(false);
        else
            Tick(*tab);
        EXPECT_EQ(Names(tab->GetShownFixtures()), NamesAt({0, 1, 3, 4}));
        tab.reset();
        pool.RemoveAll(true, true, false);
    }
}

TEST_F(krFilterFixtureCanvasTest, RemovingEverythingEmptiesTheView)
{
    AddFixtures({0, 1, 2});
    krFilterFixtureCanvas* tab = Tab();
    ASSERT_EQ(tab->GetShownFixtures().size(), 3u);

    pool.RemoveAll(true, true, false);
    // Both lists are empty before any tick. The refill further down must not bring anything back
    // either.
    EXPECT_TRUE(tab->GetSortedFixtures().empty());
    EXPECT_TRUE(tab->GetShownFixtures().empty());
    krTest::PumpEvents();
    Tick(*tab);
    EXPECT_TRUE(tab->GetShownFixtures().empty());
}

// The fixtures added during a bulk change (a show opened or imported) used to stay out of the
// sorted fixtures until the tab was made anew, so the view missed them.
TEST_F(krFilterFixtureCanvasTest, ABulkChangeEndsWithItsFixturesShown)
{
    for (bool queuedEnd : {false, true})
    {
        SCOPED_TRACE(queuedEnd ? "end queued" : "end sent at once");
        AddFixtures({3});
        std::unique_ptr<krFilterFixtureCanvas> tab(Tab());
        // The list of kinds reflects what the pool holds: with a single fixture in it, that is one
        // kind.
        ASSERT_EQ(tab->GetAliasKinds().size(), 1u);
        EXPECT_EQ(tab->GetAliasKinds()[0], "Fixture");

        // From here until the end notice the tab is blocked and both its lists are empty,
        // including the fixture it showed before.
        pool.GeneratePoolMultiChangeEvent();
        EXPECT_TRUE(tab->IsBlocked());
        // These additions are announced one by one, but the blocked tab neither sorts them in nor
        // starts its timer; it reads the pool afresh at the end.
        AddFixtures({4, 0, 2, 1});
        AddUniverse(1, krUNIVERSE_ARTNET, "Not a fixture");
        EXPECT_TRUE(tab->GetSortedFixtures().empty());
        EXPECT_TRUE(tab->GetShownFixtures().empty());
        EXPECT_FALSE(tab->GetRefreshTimer().IsRunning());

        // A queued end does nothing until the pending events are processed, so the checks below
        // have to come after that.
        pool.GeneratePoolMultiChangeEndEvent(queuedEnd);
        if (queuedEnd)
            pool.ProcessPendingEvents();
        EXPECT_FALSE(tab->IsBlocked());
        EXPECT_EQ(Names(tab->GetSortedFixtures()), kAllSorted);
        // The universe added meanwhile gives a second kind, although the filter keeps it out of
        // the fixtures.
        ASSERT_EQ(tab->GetAliasKinds().size(), 2u);
        EXPECT_EQ(tab->GetAliasKinds()[1], "Universe");
        EXPECT_EQ(Names(tab->GetShownFixtures()), kAllSorted);
        // The end has filled the view itself, so no refresh is left waiting.
        EXPECT_FALSE(tab->GetRefreshTimer().IsRunning());
        tab.reset();
        pool.RemoveAll(true, true, false);
    }
}

// Emptying a show deletes its objects inside a bulk change without a removal notice for each.
// The tab used to keep showing them until its next refill, and its view paints every 50 ms.
TEST_F(krFilterFixtureCanvasTest, FixturesDeletedSilentlyInABulkChangeAreNeverPainted)
{
    AddFixtures({0, 1, 2});
    krFilterFixtureCanvas* tab = Tab();
    ASSERT_EQ(tab->GetShownFixtures().size(), 3u);

    // The notice has to precede the deletions: it is what makes the tab drop its pointers.
    pool.GeneratePoolMultiChangeEvent();
    gxObjectWithPropertiesPool doomed;
    // The swap empties the pool's own list before the first delete, so nobody can reach a deleted
    // object through the pool.
    doomed.swap(*pool.GetPool());
    for (gxObjectWithProperties* object : doomed)
        delete object;
    tab->GetFixtureView()->Refresh(false);
    tab->GetFixtureView()->Update();
    krTest::PumpEvents();
    pool.GeneratePoolMultiChangeEndEvent(false);

    EXPECT_TRUE(tab->GetSortedFixtures().empty());
    EXPECT_TRUE(tab->GetShownFixtures().empty());
}

TEST_F(krFilterFixtureCanvasTest, WhileBlockedOnlyRemovalsAreFollowed)
{
    std::vector<krFixture*> fixtures = AddFixtures({0, 1});
    krFilterFixtureCanvas* tab = Tab();
    // Blocks the tab directly instead of through a bulk change, so it keeps the fixtures it
    // already has.
    tab->Block(true);
    AddFixtures({2});
    // A removal has to be followed even while blocked, since the fixture is deleted and its
    // pointer would otherwise stay in the list.
    pool.Remove(fixtures[0], true, false, true);
    EXPECT_EQ(Names(tab->GetSortedFixtures()), NamesAt({1}));
    EXPECT_FALSE(tab->GetRefreshTimer().IsRunning());

    tab->Block(false);
    AddFixtures({3});
    // Unblocking does not catch up on what was missed: position 2 is in the pool but stays out,
    // and just the addition made afterwards is sorted in.
    EXPECT_EQ(Names(tab->GetSortedFixtures()), NamesAt({1, 3}));
    EXPECT_TRUE(tab->GetRefreshTimer().IsRunning());
}

TEST_F(krFilterFixtureCanvasTest, TheTabRecordHoldsThePredefinedFilterAndHistory)
{
    krFilterFixtureCanvas* tab = Tab("GenericType==Spot");
    krTabInfo stored;
    // A mode other than the default kRangeNames, so that finding it in the record proves it was
    // taken from the view.
    stored.Options = krFixtureCanvas::kPercent;
    tab->GetFixtureView()->LoadTabInfo(&stored);
    wxTextCtrl* entry = tab->GetFilterBar()->GetTextCtrl();
    for (const char* typed : {"GenericMode==Basic", "GenericName==z"})
    {
        entry->SetValue(typed);
        entry->SetInsertionPointEnd();
        // A timer event handed straight to the filter bar takes the place of waiting until typing
        // has paused. The line break then ends the entry, and each round leaves one recent filter.
        wxTimer barTimer;
        wxTimerEvent settled(barTimer);
        tab->GetFilterBar()->OnTimer(settled);
        entry->AppendText("\n");
        krTest::PumpEvents();
    }
    // Without this check two empty histories would count as equal below.
    ASSERT_EQ(tab->GetFilterBar()->GetRecentFilters().size(), 2u);

    krTabInfo record;
    tab->GetTabInfo(&record);
    EXPECT_EQ(record.Type, "krFilterFixtureCanvas");
    EXPECT_EQ(record.Name, "Fixtures");
    EXPECT_EQ(tab->GetName(), "Fixtures");
    EXPECT_EQ(tab->GetFixtureView()->GetName(), "Fixtures");
    // The record keeps the predefined filter with its fixture clause; the typed filters go into
    // the history alone.
    EXPECT_EQ(record.Filter, "GenericType==Spot,GenericDescription==Fixture");
    EXPECT_EQ(record.FilterHistory, tab->GetFilterBar()->GetRecentFilters());
    EXPECT_EQ(record.Options, krFixtureCanvas::kPercent);
}

TEST_F(krFilterFixtureCanvasTest, ShiftReturnHandsTheTabPanelANewRecord)
{
    krFilterFixtureCanvas* tab = Tab("GenericType==Spot");
    AskForNewView(*tab->GetFilterBar(), "GenericName==z");

    ASSERT_EQ(handedUp.size(), 1u);
    ASSERT_NE(handedUp[0], nullptr);
    // The typed term is handed up beside the record, whose own filter remains the predefined one.
    EXPECT_EQ(terms, std::vector<wxString>{"GenericName==z"});
    EXPECT_EQ(handedUp[0]->Type, "krFilterFixtureCanvas");
    EXPECT_EQ(handedUp[0]->Name, "Fixtures");
    EXPECT_EQ(handedUp[0]->Filter, "GenericType==Spot,GenericDescription==Fixture");
    EXPECT_EQ(handedUp[0]->Options, krFixtureCanvas::kRangeNames);
}

// Shut-down: the tab is detached, the show's objects are deleted, then the windows go.
TEST_F(krFilterFixtureCanvasTest, AfterClosingTheTabTouchesNothingOfThePool)
{
    AddFixtures({0, 1, 2});
    krFilterFixtureCanvas* tab = Tab();
    // Added after the tab was made, so a refresh is waiting when the application closes and has to
    // be stopped.
    AddFixtures({3});
    tab->ClosingApplication();
    tab->SetPool(nullptr);
    EXPECT_EQ(tab->GetPool(), nullptr);
    EXPECT_FALSE(Observes(pool, tab));
    EXPECT_TRUE(tab->GetSortedFixtures().empty());
    EXPECT_TRUE(tab->GetShownFixtures().empty());
    EXPECT_FALSE(tab->GetRefreshTimer().IsRunning());

    pool.RemoveAll(true, true, false);
    // A new fixture, a typed filter and a tick would each lead to a refill in a live tab; a
    // detached one has to stay empty through all three.
    AddFixtures({4});
    tab->GetFilterBar()->SetValue("GenericName==x");
    Tick(*tab);
    EXPECT_TRUE(tab->GetShownFixtures().empty());
    krTest::PumpEvents();
    delete frame;
    // Cleared so that nothing later uses the deleted frame.
    frame = nullptr;
}

TEST_F(krFilterFixtureCanvasTest, GoingTheTabLeavesThePoolUnobserved)
{
    AddFixtures({0});
    krFilterFixtureCanvas* tab = Tab();
    ASSERT_TRUE(Observes(pool, tab));
    delete frame;
    frame = nullptr;
    // The tab went with its frame, so its pointer is no more than an address here.
    EXPECT_FALSE(Observes(pool, tab));
}

TEST_F(krFilterFixtureCanvasTest, AnotherPoolReplacesTheFixtures)
{
    AddFixtures({0, 1});
    krFilterFixtureCanvas* tab = Tab();
    gxPool other{100};
    // These fixtures remain the property of the test; the second pool merely lists them.
    std::vector<std::unique_ptr<krFixture>> owned;
    for (size_t position : {4, 3})
    {
        // Built by hand because AddFixture would put them into the test's first pool. The mode can
        // be left out, as the manufacturers Alpha and Beta already decide the order.
        owned.push_back(definitions.Make(*definition, ++lastId));
        owned.back()->ManufacturerProperty().SetValue(kSortedKeys[position].manufacturer);
        owned.back()->TypeProperty().SetValue(kSortedKeys[position].type);
        owned.back()->NameProperty().SetValue(kSortedKeys[position].name);
        other.PushBack(owned.back().get(), false, false);
    }

    // Changing the pool moves the observation over and replaces the sorted fixtures at once: {0,
    // 1} go, and 4 and 3, added in that order, come out as {3, 4}.
    tab->SetPool(&other);
    EXPECT_FALSE(Observes(pool, tab));
    EXPECT_TRUE(Observes(other, tab));
    EXPECT_EQ(Names(tab->GetSortedFixtures()), NamesAt({3, 4}));
    Tick(*tab);
    EXPECT_EQ(Names(tab->GetShownFixtures()), NamesAt({3, 4}));
    // The second pool is a local that ends with this test while the tab lives on, so the tab must
    // let go of it first.
    tab->SetPool(nullptr);
    EXPECT_FALSE(Observes(other, tab));
}

TEST_F(krFilterFixtureCanvasTest, TheTabPanelMakesFixtureTabsFromRecords)
{
    // wxWidgets makes the object by its class name through the default constructor, so the tab
    // must also work without a parent, pool or filter.
    std::unique_ptr<wxObject> empty(wxCreateDynamicObject("krFilterFixtureCanvas"));
    EXPECT_NE(dynamic_cast<krFilterFixtureCanvas*>(empty.get()), nullptr);

    AddFixtures({4, 0});
    const krTabKind* kind = krFindTabKind("krFilterFixtureCanvas");
    ASSERT_NE(kind, nullptr);
    krTabInfo description;
    description.Type = "krFilterFixtureCanvas";
    description.Name = "Rig";
    description.Filter = "GenericType==Spot";
    description.Options = krFixtureCanvas::kHexadecimal;

    // The record names no pool, so the new tab takes the global one and is filled right away.
    wxWindow* window = kind->create(tabs, description);
    auto* tab = dynamic_cast<krFilterFixtureCanvas*>(window);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(krFindTabKind(*window), kind);
    EXPECT_EQ(tab->GetPool(), g_Pool);
    EXPECT_EQ(Names(tab->GetShownFixtures()), NamesAt({0, 4}));
    EXPECT_EQ(tab->GetFixtureView()->GetValueMode(), krFixtureCanvas::kHexadecimal);

    krTabInfo described;
    // Gives back what create was given, except that the filter now carries the fixture clause.
    kind->describe(*window, described);
    EXPECT_EQ(described.Type, "krFilterFixtureCanvas");
    EXPECT_EQ(described.Name, "Rig");
    EXPECT_EQ(described.Filter, "GenericType==Spot,GenericDescription==Fixture");
    EXPECT_EQ(described.Options, krFixtureCanvas::kHexadecimal);

    // Replaces the predefined filter as a whole, adding the fixture clause anew, and does not
    // extend the former one.
    kind->setFilter(*window, "GenericType==Wash");
    EXPECT_EQ(kind->getFilter(*window), "GenericType==Wash,GenericDescription==Fixture");
    // Works through a plain wxWindow and has the effect of SetPool(nullptr): no pool, no
    // observation, no fixtures.
    kind->detach(*window);
    EXPECT_EQ(tab->GetPool(), nullptr);
    EXPECT_FALSE(Observes(pool, tab));
    EXPECT_TRUE(tab->GetSortedFixtures().empty());
}
} // namespace
