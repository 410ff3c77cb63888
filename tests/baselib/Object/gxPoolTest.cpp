/*
 * Exercises gxPool through adding, removing, selecting and querying objects, and checks which
 * notices each step sends. A test usually fills the pool without keeping any earlier events,
 * performs one step, then compares the pool's contents and the recorded events with the expected
 * lists. Order matters in both comparisons. Objects owned by the fixture or by a test's stack must
 * never be removed with deletion, so tests that ask for deletion make their objects with new. A
 * recorder that dies before what it watches is unregistered first.
 */
#include "EventRecorder.h"
#include "PoolTestObject.h"
#include "TestSupport.h"

#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxPoolBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using krTest::EventRecorder;
using krTest::PoolCodes;
using krTest::PoolTestObject;

class PoolTest : public ::testing::Test
{
protected:
    // The extra argument of b is what GetObjectsWithObjectName matches. a and x are made without
    // it and answer to "Fixture", which is also their description, so both kinds of query split
    // {a, b, x} into {a, x} and {b}.
    PoolTest()
        : a({{"Name", "a"}, {"Description", "Fixture"}}),
          b({{"Name", "b"}, {"Description", "Universe"}}, "Universe"),
          x({{"Name", "x"}, {"Description", "Fixture"}})
    {
        pool.AddReference(&observer);
    }

    // The body runs before any member is destroyed. The recorder, declared last, would go first,
    // and the pool tells its remaining observers of its own end, so the recorder has to be
    // unregistered here.
    ~PoolTest() override { pool.RemoveReference(&observer); }

    // Appends to whatever the pool already holds. Duplicates are allowed, so {&x, &a, &x} goes in
    // exactly as written.
    void Fill(std::vector<gxObjectWithProperties*> objects)
    {
        for (gxObjectWithProperties* object : objects)
            pool.PushBack(object, false, true);
        // Leaves only the events of the step under test to be counted.
        observer.events.clear();
    }

    // Returns a copy, so a result kept by a test does not follow later changes of the pool.
    gxObjectWithPropertiesPool Contents() { return *pool.GetPool(); }

    // Members are destroyed in reverse order, so the pool goes while the objects it points to
    // still exist. Keep the objects declared before it.
    PoolTestObject a, b, x;
    gxPool pool{100};
    EventRecorder observer;
};

TEST_F(PoolTest, PushBackMovesAnObjectAlreadyHeldToTheEnd)
{
    Fill({&a, &x, &b});
    // The second argument asks for a notice, and the last one, false, forbids a second occurrence.
    // x is therefore moved from the middle to the end, and the move counts as one addition with no
    // removal notice.
    EXPECT_TRUE(pool.PushBack(&x, true, false));
    EXPECT_EQ(Contents(), (gxObjectWithPropertiesPool{&a, &b, &x}));
    ASSERT_EQ(observer.events.size(), 1u);
    EXPECT_EQ(observer.events[0].type, gxEVT_POOL_CHANGED);
    EXPECT_EQ(observer.events[0].value, gxPOOL_OBJECT_ADDED);
    EXPECT_EQ(observer.events[0].data, &x);
    EXPECT_EQ(observer.events[0].sender, &pool);
}

// A batch is appended whole before its first notice, so an observer that takes the notices
// as one batch sees every object of it in the pool.
TEST_F(PoolTest, ABatchAppendsTheObjectsNotHeldAndAnnouncesEachAfterAll)
{
    Fill({&a});
    PoolTestObject c({{"Name", "c"}, {"Description", "Universe"}}, "Universe");
    std::vector<size_t> sizeAtNotice;
    // Samples the size inside each notice. A size of 4 at the first notice, the one for x, shows
    // that b and c are already in.
    observer.onEvent = [&](const wxCommandEvent&) {
        sizeAtNotice.push_back(pool.GetPool()->size());
    };

    // Of the six entries, a is already held, the null is skipped and the second x is a repeat.
    // That leaves x, b and c, so 3 is returned and the pool grows from 1 to 4.
    EXPECT_EQ(gxPushBackBatch(pool, {&x, &a, nullptr, &b, &x, &c}, true), 3u);

    EXPECT_EQ(Contents(), (gxObjectWithPropertiesPool{&a, &x, &b, &c})) << "a stays first";
    ASSERT_EQ(observer.events.size(), 3u);
    const gxObjectWithProperties* announced[] = {&x, &b, &c};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(observer.events[i].value, gxPOOL_ADDED_SILENTLY);
        EXPECT_EQ(observer.events[i].data, announced[i]);
        EXPECT_EQ(observer.events[i].sender, &pool);
    }
    EXPECT_EQ(sizeAtNotice, (std::vector<size_t>{4, 4, 4}));

    // Quiet, and up to the pool's room.
    gxPool small(5);
    small.PushBack(&a, false, false);
    EventRecorder smallObserver;
    small.AddReference(&smallObserver);
    PoolTestObject d({{"Name", "d"}}), e({{"Name", "e"}});
    // One of five places is taken, so b, c, d and e fit and x is left out. The return value counts
    // what was added, not what was offered.
    EXPECT_EQ(gxPushBackBatch(small, {&b, &c, &d, &e, &x}, false), 4u);
    EXPECT_EQ(*small.GetPool(), (gxObjectWithPropertiesPool{&a, &b, &c, &d, &e}));
    EXPECT_TRUE(smallObserver.events.empty());
    // With no room left nothing is added, and then nothing is announced even though notices are
    // asked for.
    EXPECT_EQ(gxPushBackBatch(small, {&x}, true), 0u);
    EXPECT_TRUE(smallObserver.events.empty());
    small.RemoveReference(&smallObserver);
}

TEST_F(PoolTest, PushWithDuplicatesAllowedKeepsEveryOccurrence)
{
    Fill({&a, &x, &b});
    // With duplicates allowed x stays in its old place and also appears at the end.
    EXPECT_TRUE(pool.PushBack(&x, false, true));
    EXPECT_EQ(Contents(), (gxObjectWithPropertiesPool{&a, &x, &b, &x}));
    EXPECT_TRUE(observer.events.empty());
}

TEST_F(PoolTest, PushFrontMovesTheObjectToTheFront)
{
    Fill({&a, &x, &b});
    // b moves from last to first while a and x keep their relative order, again with a single
    // notice.
    EXPECT_TRUE(pool.PushFront(&b, true, false));
    EXPECT_EQ(Contents(), (gxObjectWithPropertiesPool{&b, &a, &x}));
    EXPECT_EQ(PoolCodes(observer), std::vector<int>{gxPOOL_OBJECT_ADDED});
}

TEST_F(PoolTest, AFullPoolRefusesEvenAnObjectItHolds)
{
    gxPool small(2);
    EventRecorder smallObserver;
    small.AddReference(&smallObserver);
    ASSERT_TRUE(small.PushBack(&a, false, false));
    ASSERT_TRUE(small.PushBack(&b, false, false));

    for (gxObjectWithProperties* object :
         {static_cast<gxObjectWithProperties*>(&x), static_cast<gxObjectWithProperties*>(&a)})
    {
        SCOPED_TRACE(static_cast<PoolTestObject*>(object)->Text("GenericName"));
        // Room is checked before the move is considered. Moving a would leave the size at 2, yet
        // it is refused like the new object x, and the order stays as it was.
        EXPECT_FALSE(small.PushBack(object, true, false));
        EXPECT_FALSE(small.PushFront(object, true, false));
        EXPECT_EQ(*small.GetPool(), (gxObjectWithPropertiesPool{&a, &b}));
    }
    EXPECT_TRUE(smallObserver.events.empty());
    small.RemoveReference(&smallObserver);
}

TEST_F(PoolTest, RemoveAnnouncesEachOccurrence)
{
    struct Case
    {
        bool firstOnly;
        gxObjectWithPropertiesPool left;
        size_t notices;
    };
    // From {x, a, x}, removing every occurrence leaves {a} and sends two notices. Removing only
    // the first leaves {a, x} and sends one.
    for (const Case& c : {Case{false, {&a}, 2}, Case{true, {&a, &x}, 1}})
    {
        SCOPED_TRACE(c.firstOnly ? "first only" : "every occurrence");
        // Quietly clears what the previous case left, because Fill only appends.
        pool.RemoveAll(false, false, false);
        Fill({&x, &a, &x});
        pool.Remove(&x, true, c.firstOnly, false);
        EXPECT_EQ(Contents(), c.left);
        EXPECT_EQ(PoolCodes(observer), std::vector<int>(c.notices, gxPOOL_OBJECT_REMOVED));
        for (const EventRecorder::Record& r : observer.events)
            EXPECT_EQ(r.data, &x);
    }
}

TEST_F(PoolTest, RemovingAnAbsentObjectChangesNothing)
{
    Fill({&a, &b});
    // A notice is asked for but none is sent, since nothing was removed.
    pool.Remove(&x, true, false, false);
    EXPECT_EQ(Contents(), (gxObjectWithPropertiesPool{&a, &b}));
    EXPECT_TRUE(observer.events.empty());
}

// An object held twice used to be deleted once per occurrence when removed with deletion.
// Now every occurrence is announced while the object is still alive and then it is deleted
// exactly once (the sanitizer reports a second deletion).
TEST_F(PoolTest, RemoveWithDeletionDeletesADuplicateOnce)
{
    auto* doomed = new PoolTestObject({{"Name", "doomed"}});
    // Registers the recorder with the object too, so its deletion lands in the same sequence as
    // the pool's notices and their order can be checked.
    doomed->AddReference(&observer);
    Fill({doomed, &a, doomed});

    // The check on the event type matters: the callback is still set when the deletion is
    // reported, and the object should not be read then.
    observer.onEvent = [&](const wxCommandEvent& event) {
        // Still alive and already out of the pool when its removal is announced.
        if (event.GetEventType() == gxEVT_POOL_CHANGED)
        {
            EXPECT_EQ(doomed->Text("GenericName"), "doomed");
        }
    };
    pool.Remove(doomed, true, false, true);
    observer.onEvent = nullptr;

    EXPECT_EQ(Contents(), gxObjectWithPropertiesPool{&a});
    ASSERT_EQ(observer.events.size(), 3u);
    EXPECT_EQ(observer.events[0].value, gxPOOL_OBJECT_REMOVED);
    EXPECT_EQ(observer.events[1].value, gxPOOL_OBJECT_REMOVED);
    EXPECT_EQ(observer.events[2].type, gxEVT_OBJECT_DELETED);
}

// Removing only the first of two copies with deletion used to delete the object and leave
// the second copy in the pool pointing at freed memory.
TEST_F(PoolTest, RemovingOneOfTwoCopiesKeepsTheObjectAlive)
{
    auto* twice = new PoolTestObject({{"Name", "twice"}});
    Fill({twice, &a, twice});
    // Deletion is asked for, but a second occurrence remains in the pool, so the object must
    // survive this call.
    pool.Remove(twice, false, true, true);
    EXPECT_EQ(Contents(), (gxObjectWithPropertiesPool{&a, twice}));
    EXPECT_EQ(twice->Text("GenericName"), "twice");

    // This takes the last occurrence, so deletion now applies and the pointer must not be used
    // afterwards.
    pool.Remove(twice, false, true, true);
    EXPECT_EQ(Contents(), gxObjectWithPropertiesPool{&a});
}

TEST_F(PoolTest, RemoveAllDeselectsEachObjectAndAnnouncesOnce)
{
    a.Select(true, false);
    b.Select(true, false);
    a.AddReference(&observer);
    b.AddReference(&observer);
    Fill({&a, &b});

    // Each object reports its deselection in pool order first. One notice for the whole pool
    // follows, carrying no object because it stands for all of them.
    pool.RemoveAll(true, false, true);

    EXPECT_TRUE(pool.GetPool()->empty());
    ASSERT_EQ(observer.events.size(), 3u);
    EXPECT_EQ(observer.events[0].type, gxEVT_OBJECT_DESELECTED);
    EXPECT_EQ(observer.events[0].sender, &a);
    EXPECT_EQ(observer.events[1].type, gxEVT_OBJECT_DESELECTED);
    EXPECT_EQ(observer.events[1].sender, &b);
    EXPECT_EQ(observer.events[2].type, gxEVT_POOL_CHANGED);
    EXPECT_EQ(observer.events[2].value, gxPOOL_ALL_REMOVED);
    EXPECT_EQ(observer.events[2].data, nullptr);
    EXPECT_FALSE(a.IsSelected());
    a.RemoveReference(&observer);
    b.RemoveReference(&observer);

    observer.events.clear();
    // An already empty pool still announces the removal, unlike Remove with an absent object.
    pool.RemoveAll(true, false, true);
    EXPECT_EQ(PoolCodes(observer), std::vector<int>{gxPOOL_ALL_REMOVED});
}

// Like Remove, removing everything used to delete an object held twice twice over.
TEST_F(PoolTest, RemoveAllWithDeletionDeletesEachObjectOnce)
{
    auto* first = new PoolTestObject();
    auto* second = new PoolTestObject();
    // Deaths are recorded apart from the pool's own notices, of which there must be none here.
    // {first, second, first} has three entries but must give two deaths.
    EventRecorder deaths;
    first->AddReference(&deaths);
    second->AddReference(&deaths);
    Fill({first, second, first});

    pool.RemoveAll(false, true, false);

    EXPECT_TRUE(pool.GetPool()->empty());
    EXPECT_EQ(deaths.Count(gxEVT_OBJECT_DELETED), 2u);
    EXPECT_TRUE(observer.events.empty());
}

TEST_F(PoolTest, BulkChangeIsBracketedAndFlagged)
{
    EXPECT_FALSE(pool.IsInBulkChange());
    bool flagDuringBegin = false;
    // Reads the flag while the opening notice is being delivered, so it must be set before
    // observers are told.
    observer.onEvent = [&](const wxCommandEvent&) { flagDuringBegin = pool.IsInBulkChange(); };
    pool.GeneratePoolMultiChangeEvent();
    // Detached before the closing notice, which would otherwise overwrite the sampled flag.
    observer.onEvent = nullptr;
    EXPECT_TRUE(flagDuringBegin);
    EXPECT_TRUE(pool.IsInBulkChange());

    pool.GeneratePoolMultiChangeEndEvent(false);
    EXPECT_FALSE(pool.IsInBulkChange());
    EXPECT_EQ(PoolCodes(observer),
              (std::vector<int>{gxPOOL_BULK_CHANGE_BEGINS, gxPOOL_BULK_CHANGE_ENDS}));
}

TEST_F(PoolTest, AQueuedBulkEndArrivesWithTheEventLoop)
{
    pool.GeneratePoolMultiChangeEvent();
    // The argument true queues the closing notice. The flag drops at once, so until events are
    // pumped the pool is out of the bulk change although observers have heard only its beginning.
    pool.GeneratePoolMultiChangeEndEvent(true);
    EXPECT_FALSE(pool.IsInBulkChange());
    EXPECT_EQ(PoolCodes(observer), std::vector<int>{gxPOOL_BULK_CHANGE_BEGINS});

    krTest::PumpEvents();
    EXPECT_EQ(PoolCodes(observer),
              (std::vector<int>{gxPOOL_BULK_CHANGE_BEGINS, gxPOOL_BULK_CHANGE_ENDS}));
}

TEST_F(PoolTest, NestedBulkChangesStayFlaggedUntilTheOuterEnd)
{
    pool.GeneratePoolMultiChangeEvent();
    pool.GeneratePoolMultiChangeEvent();
    // Two beginnings are open, so the first end leaves one and the flag stays set. The second end
    // clears it.
    pool.GeneratePoolMultiChangeEndEvent(false);
    EXPECT_TRUE(pool.IsInBulkChange());
    pool.GeneratePoolMultiChangeEndEvent(false);
    EXPECT_FALSE(pool.IsInBulkChange());
    // An unmatched end does not wrap the flag round.
    pool.GeneratePoolMultiChangeEndEvent(false);
    EXPECT_FALSE(pool.IsInBulkChange());
}

TEST_F(PoolTest, CodesSentThroughNotifyReachObserversUnchanged)
{
    // The code and the object arrive just as they were handed in, whereas ObjectChanged supplies
    // its own code.
    pool.Notify(gxEVT_POOL_CHANGED, &x, 6009, wxEmptyString);
    pool.ObjectChanged(&a);
    ASSERT_EQ(observer.events.size(), 2u);
    EXPECT_EQ(observer.events[0].value, 6009);
    EXPECT_EQ(observer.events[0].data, &x);
    EXPECT_EQ(observer.events[1].value, gxPOOL_OBJECT_CHANGED);
    EXPECT_EQ(observer.events[1].data, &a);
}

TEST_F(PoolTest, PopRemovesQuietly)
{
    Fill({&a, &x, &b});
    pool.PopBack();
    pool.PopFront();
    EXPECT_EQ(Contents(), gxObjectWithPropertiesPool{&x});
    // Only x is left, so this call empties the pool and the next two meet an empty one, which must
    // be harmless.
    pool.PopBack();
    pool.PopBack();
    pool.PopFront();
    EXPECT_TRUE(pool.GetPool()->empty());
    EXPECT_TRUE(observer.events.empty());
}

TEST_F(PoolTest, DestructionDeletesNoObjectAndTellsTheObservers)
{
    EventRecorder watcher;
    {
        // The inner scope ends the pool while a and the recorder live on. The push was quiet, so
        // the one event heard is the pool's own end.
        gxPool doomed(10);
        doomed.AddReference(&watcher);
        doomed.PushBack(&a, false, false);
    }
    EXPECT_EQ(a.Text("GenericName"), "a");
    ASSERT_EQ(watcher.events.size(), 1u);
    EXPECT_EQ(watcher.events[0].type, gxEVT_OBJECT_DELETED);
}

TEST_F(PoolTest, FilteredQueriesKeepPoolOrder)
{
    Fill({&a, &b, &x});
    EXPECT_EQ(pool.GetFilteredPool(nullptr, ""), nullptr);

    gxObjectWithPropertiesPool list{&b};
    // The list starts with b, which fails the filter and is dropped. The matches a and x end up in
    // pool order, and the same list is returned.
    EXPECT_EQ(pool.GetFilteredPool(&list, "GenericDescription==Fixture"), &list);
    // Objects already in the list are filtered as well.
    EXPECT_EQ(list, (gxObjectWithPropertiesPool{&a, &x}));

    struct Case
    {
        int index;
        const char* filter;
        gxObjectWithProperties* expected;
    };
    // With a filter the index counts matches only: index 1 finds x, which sits at position 2 in
    // the pool, and index 2 is already past the last match.
    for (const Case& c : {Case{-1, "", nullptr}, Case{0, "", &a}, Case{2, "", &x},
                          Case{3, "", nullptr}, Case{1, "GenericDescription==Fixture", &x},
                          Case{2, "GenericDescription==Fixture", nullptr}})
    {
        SCOPED_TRACE(wxString::Format("%d %s", c.index, c.filter));
        EXPECT_EQ(pool.GetObjectByIndex(c.index, c.filter), c.expected);
    }
}

TEST_F(PoolTest, SelectionQueries)
{
    Fill({&a, &b, &x});
    EXPECT_EQ(pool.GetFirstSelectedObject(""), nullptr);
    b.Select(true, false);
    x.Select(true, false);

    gxObjectWithPropertiesPool list{&a};
    pool.GetSelectedObjectsPool(&list, "");
    EXPECT_EQ(list, (gxObjectWithPropertiesPool{&a, &b, &x})); // appended, not cleared

    // The query appends, so the list has to be emptied before it is reused.
    list.clear();
    pool.GetSelectedObjectsPool(&list, "GenericDescription==Fixture");
    EXPECT_EQ(list, gxObjectWithPropertiesPool{&x});
    EXPECT_EQ(pool.GetFirstSelectedObject(""), &b);
    EXPECT_EQ(pool.GetFirstSelectedObject("GenericDescription==Fixture"), &x);
    EXPECT_EQ(pool.GetFirstSelectedObject("GenericDescription==Scene"), nullptr);

    pool.SelectAll(false);
    EXPECT_TRUE(a.IsSelected() && b.IsSelected() && x.IsSelected());
    pool.DeselectAll(false);
    EXPECT_FALSE(a.IsSelected() || b.IsSelected() || x.IsSelected());
}

TEST_F(PoolTest, DeselectSelectedSurvivesHandlersThatChangeThePool)
{
    Fill({&a, &b, &x});
    a.Select(true, false);
    x.Select(true, false);
    EventRecorder remover;
    // Takes the object out of the pool from within its own deselection notice, so the pool's list
    // shrinks while DeselectSelected is still working through it. Both a and x must still be
    // reached.
    remover.onEvent = [&](const wxCommandEvent& event) {
        if (event.GetEventType() == gxEVT_OBJECT_DESELECTED)
            pool.Remove(static_cast<gxObjectWithProperties*>(event.GetEventObject()), false, false,
                        false);
    };
    a.AddReference(&remover);
    x.AddReference(&remover);

    pool.DeselectSelected(true);

    EXPECT_EQ(remover.Count(gxEVT_OBJECT_DESELECTED), 2u);
    EXPECT_EQ(Contents(), gxObjectWithPropertiesPool{&b});
    // The objects belong to the fixture and outlive this recorder, so it is unregistered from
    // each.
    a.RemoveReference(&remover);
    x.RemoveReference(&remover);
}

TEST_F(PoolTest, ObjectNameAndMembershipQueries)
{
    Fill({&a, &b, &x});
    gxObjectWithPropertiesPool list;
    EXPECT_EQ(pool.GetObjectsWithObjectName(&list, "Fixture"), &list);
    EXPECT_EQ(list, (gxObjectWithPropertiesPool{&a, &x}));
    list.clear();
    // The name is matched with regard to case.
    pool.GetObjectsWithObjectName(&list, "fixture");
    EXPECT_TRUE(list.empty());

    EXPECT_TRUE(pool.HasObject(&b));
    pool.Remove(&b, false, false, false);
    EXPECT_FALSE(pool.HasObject(&b));
}

TEST_F(PoolTest, ObjectIsVisibleTakesTheWholeTextAsOneGroup)
{
    PoolTestObject comma({{"Name", "x,y"}});
    // The comma belongs to the value and does not split the filter. In the next line the plus
    // joins alternatives: the first fails for a, the second matches, and that is enough.
    EXPECT_TRUE(pool.ObjectIsVisible(&comma, "GenericName==x,y"));
    EXPECT_TRUE(pool.ObjectIsVisible(&a, "GenericName==zz+GenericName==a"));
    EXPECT_FALSE(pool.ObjectIsVisible(&a, "GenericName==b"));
}

TEST_F(PoolTest, ReferencesForEveryObject)
{
    Fill({&a, &x});
    EventRecorder watcher;
    pool.AddReferenceToAllObjects(&watcher);
    // A count of exactly 1 also shows that being held by the pool adds no reference to the object.
    EXPECT_EQ(a.GetReferences().size(), 1u);
    EXPECT_EQ(x.GetReferences().size(), 1u);
    pool.RemoveReferenceFromAllObjects(&watcher);
    EXPECT_TRUE(a.GetReferences().empty());
    EXPECT_TRUE(x.GetReferences().empty());
}
} // namespace
