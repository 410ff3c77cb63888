/*
 * Checks lists that each follow the objects of one kind in a pool and that a worker thread may
 * walk at the same time. A list registers with its pool, receives the pool's change notices and
 * keeps the objects whose description equals its kind. Between the begin and end of a bulk change
 * additions wait, while removals take effect at once; the end brings the list back in line with
 * the pool. Updates run under the list's mutex, and ProbingList records what another thread would
 * meet at the end of one.
 */
#include "TestProperties.h"
#include "TestSupport.h"

#include "KorvidObjects/krSingleTypeList.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Objects = gxObjectWithPropertiesPool;

// A show object of the given kind: rows "GenericName" and "GenericDescription".
class KindObject : public gxObjectWithProperties
{
public:
    KindObject(const wxString& name, const wxString& description)
    {
        Own(std::make_unique<gxCategoryProperty>(this, "Generic"));
        Own(std::make_unique<krTest::TextProperty>(this, "Name", 0, name));
        // The description is what a list compares with its kind, exactly and with regard to case.
        Own(std::make_unique<krTest::TextProperty>(this, "Description", 0, description));
    }

private:
    void Own(std::unique_ptr<gxProperty> row)
    {
        // The object gets a plain pointer while m_rows keeps the ownership. The order matters,
        // because row is null after the move.
        AddProperty(row.get());
        m_rows.push_back(std::move(row));
    }

    std::vector<std::unique_ptr<gxProperty>> m_rows;
};

// Records, at the end of each update, whether another thread could take the mutex and what
// the list held then.
class ProbingList : public krSingleTypeList
{
public:
    struct Probe
    {
        wxMutexError otherThreadTryLock;
        Objects list;
        bool workerReleased;
    };

    using krSingleTypeList::krSingleTypeList;

    std::vector<Probe> probes;
    // Cleared by a test while it holds the mutex in the worker's place.
    std::atomic<bool> workerReleased{true};

protected:
    void ListChanged() override
    {
        // Read before the probe thread starts, so that it tells how things stood when the update
        // ran.
        const bool released = workerReleased;
        wxMutexError result = wxMUTEX_NO_ERROR;
        // The attempt has to come from another thread, since the updating thread is the one
        // holding the mutex. If it succeeds, the mutex is given back at once, so a failed
        // expectation leaves nothing locked.
        std::thread probe([&] {
            result = GetMutex().TryLock();
            if (result == wxMUTEX_NO_ERROR)
                GetMutex().Unlock();
        });
        // The probe thread writes result, so it may be read only after the join.
        probe.join();
        probes.push_back({result, *GetPool(), released});
    }
};

class SingleTypeListTest : public ::testing::Test
{
protected:
    SingleTypeListTest()
    {
        g_UniverseList = &universes;
        g_NetworkItemList = &items;
    }

    ~SingleTypeListTest() override
    {
        // The destructor body runs before the members are destroyed, so the globals are cleared
        // while the lists still exist.
        g_UniverseList = nullptr;
        g_NetworkItemList = nullptr;
    }

    void Add(KindObject& object) { pool.PushBack(&object, true, false); }
    void AddSilently(KindObject& object)
    {
        // The first flag keeps the pool from sending its own notice, so the notice of a silent
        // addition is sent by hand afterwards.
        pool.PushBack(&object, false, false);
        pool.Notify(gxEVT_POOL_CHANGED, &object, gxPOOL_ADDED_SILENTLY);
    }
    void Remove(KindObject& object) { pool.Remove(&object, true, true, false); }
    static Objects Universes() { return *g_UniverseList->GetPool(); }
    static Objects Items() { return *g_NetworkItemList->GetPool(); }

    KindObject u1{"u1", "Universe"}, u2{"u2", "Universe"}, u3{"u3", "Universe"};
    KindObject n1{"n1", "Network Item"}, n2{"n2", "Network Item"};
    KindObject fixture{"f", "Fixture"};
    // The pool is declared after the objects and before the lists. Destruction runs in reverse, so
    // the lists can unregister from a living pool, and the pool is gone before the objects it
    // points to.
    gxPool pool{2147483647};
    ProbingList universes{"Universe", &pool};
    ProbingList items{"Network Item", &pool};
};

TEST_F(SingleTypeListTest, ListsFollowSingleChangesOfTheirKind)
{
    struct Step
    {
        const char* what;
        std::function<void()> action;
        Objects universes;
        Objects items;
    };
    // The steps build on one another: the expected lists of a row include what the rows before it
    // did, so their order matters.
    const Step steps[] = {
        {"a fixture joins neither list", [&] { Add(fixture); }, {}, {}},
        {"a universe joins its list", [&] { Add(u1); }, {&u1}, {}},
        {"a network item joins its list", [&] { Add(n1); }, {&u1}, {&n1}},
        {"a silent addition counts as one", [&] { AddSilently(u2); }, {&u1, &u2}, {&n1}},
        {"an addition without an object is ignored",
         [&] { pool.Notify(gxEVT_POOL_CHANGED, nullptr, gxPOOL_OBJECT_ADDED); },
         {&u1, &u2},
         {&n1}},
        {"a universe appended ahead of its notice is held once",
         [&] {
             // The list holds u3 before the pool reports it, so the notice must not append it
             // again. A further AddObject returns false for the duplicate.
             EXPECT_TRUE(g_UniverseList->AddObject(&u3));
             Add(u3);
             EXPECT_FALSE(g_UniverseList->AddObject(&u3));
         },
         {&u1, &u2, &u3},
         {&n1}},
        {"a change notice changes nothing",
         [&] { pool.ObjectChanged(&u1); },
         {&u1, &u2, &u3},
         {&n1}},
        {"a removed universe leaves its list", [&] { Remove(u2); }, {&u1, &u3}, {&n1}},
        {"removing what no list holds changes nothing",
         [&] { Remove(fixture); },
         {&u1, &u3},
         {&n1}},
        {"a second notice for a removed object changes nothing",
         [&] { pool.Notify(gxEVT_POOL_CHANGED, &u2, gxPOOL_OBJECT_REMOVED); },
         {&u1, &u3},
         {&n1}},
        {"a removed network item leaves its list", [&] { Remove(n1); }, {&u1, &u3}, {}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.action();
        EXPECT_EQ(Universes(), step.universes);
        EXPECT_EQ(Items(), step.items);
    }
}

TEST_F(SingleTypeListTest, ABulkChangeIsFollowedAtItsEndInPoolOrder)
{
    for (bool queuedEnd : {false, true})
    {
        SCOPED_TRACE(queuedEnd ? "queued end" : "immediate end");
        // Empties the pool and with it both lists, so that the second round starts like the first.
        pool.RemoveAll(true, false, false);
        Add(u1);
        Add(u2);
        Add(n1);

        pool.GeneratePoolMultiChangeEvent();
        EXPECT_TRUE(universes.IsInBulkChange());
        // Put at the front so that pool order differs from the order of the notices: following the
        // notices would give {u2, u3} at the end, not {u3, u2}.
        pool.PushFront(&u3, true, false);
        Remove(u1);
        Add(n2);
        AddSilently(fixture);
        // A removal is followed at once: the pool may delete the object right after it, and
        // the take-over worker walks the list in the meantime.
        EXPECT_EQ(Universes(), (Objects{&u2}));
        EXPECT_EQ(Items(), Objects{&n1});

        pool.GeneratePoolMultiChangeEndEvent(queuedEnd);
        // A queued end reaches the lists only when events are processed; after an immediate end
        // this changes nothing.
        krTest::PumpEvents();
        EXPECT_FALSE(universes.IsInBulkChange());
        EXPECT_EQ(Universes(), (Objects{&u3, &u2}));
        EXPECT_EQ(Items(), (Objects{&n1, &n2}));
    }
}

TEST_F(SingleTypeListTest, RemovingAllEmptiesBothListsAtOnceEvenDuringABulkChange)
{
    for (bool inBulkChange : {false, true})
    {
        SCOPED_TRACE(inBulkChange ? "during a bulk change" : "alone");
        Add(u1);
        Add(n1);
        if (inBulkChange)
            pool.GeneratePoolMultiChangeEvent();
        pool.RemoveAll(true, false, false);
        // Checked before the bulk change ends, so that the empty lists cannot be the result of the
        // update at its end.
        EXPECT_TRUE(Universes().empty());
        EXPECT_TRUE(Items().empty());
        if (inBulkChange)
            pool.GeneratePoolMultiChangeEndEvent(false);
    }
}

TEST_F(SingleTypeListTest, ReCreateListTakesThePoolsObjectsOfItsKindInPoolOrder)
{
    KindObject lowerCase{"x", "universe"};
    // Added without a notice, so the lists learn of these objects only from ReCreateList.
    for (KindObject* object : {&n2, &u2, &fixture, &lowerCase, &u1, &n1})
        pool.PushBack(object, false, false);
    // An object of the wrong kind offered directly to the list; it must not survive, which shows
    // that ReCreateList starts over instead of adding to what is there.
    universes.AddObject(&fixture);

    universes.ReCreateList();
    items.ReCreateList();
    EXPECT_EQ(Universes(), (Objects{&u2, &u1}));
    EXPECT_EQ(Items(), (Objects{&n2, &n1}));

    // Clearing one list leaves the other alone.
    universes.Clear();
    EXPECT_TRUE(Universes().empty());
    EXPECT_EQ(Items(), (Objects{&n2, &n1}));
}

// Another thread (the take-over worker) must never find the mutex free while the list is
// being changed.
TEST_F(SingleTypeListTest, EveryUpdateHoldsTheMutex)
{
    struct Step
    {
        const char* what;
        std::function<void()> action;
        bool updates;
    };
    // updates tells whether the step must report a change of the universe list. An update that
    // changes nothing still counts: the last step empties a list that Clear has already emptied.
    const Step steps[] = {
        {"addition", [&] { Add(u1); }, true},
        {"silent addition", [&] { AddSilently(u2); }, true},
        {"addition of another kind", [&] { Add(fixture); }, false},
        {"change notice", [&] { pool.ObjectChanged(&u1); }, false},
        {"removal", [&] { Remove(u1); }, true},
        {"bulk change begins", [&] { pool.GeneratePoolMultiChangeEvent(); }, false},
        {"removal during a bulk change", [&] { Remove(u2); }, true},
        {"bulk change ends", [&] { pool.GeneratePoolMultiChangeEndEvent(false); }, true},
        {"ReCreateList", [&] { universes.ReCreateList(); }, true},
        {"AddObject", [&] { universes.AddObject(&u3); }, true},
        {"Clear", [&] { universes.Clear(); }, true},
        {"remove all", [&] { pool.RemoveAll(true, false, false); }, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        // Forgets the earlier steps, so that exactly one probe means exactly one update for this
        // step.
        universes.probes.clear();
        step.action();
        if (!step.updates)
        {
            EXPECT_TRUE(universes.probes.empty());
            continue;
        }
        ASSERT_EQ(universes.probes.size(), 1u);
        EXPECT_EQ(universes.probes[0].otherThreadTryLock, wxMUTEX_BUSY);
        // The change was complete before the mutex was given back.
        EXPECT_EQ(universes.probes[0].list, Universes());
    }
}

// True once the thread is blocked (sleeping) or gone.
bool IsBlockedOrGone(pid_t thread)
{
    // Linux describes a thread's state in this file, which disappears with the thread; a failed
    // read therefore counts as gone.
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    // The state letter comes two places after the bracket that closes the thread's name: in "17
    // (ui) S" the bracket is at index 6 and the S at 8. The name may itself contain brackets, so
    // the last one is searched for.
    const size_t nameEnd = line.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= line.size() || line[nameEnd + 2] != 'R';
}

// Used to go wrong: while the worker held the mutex, locking failed, "Lock Error..\n" was
// printed and the list was changed anyway, under the worker's walk.
TEST_F(SingleTypeListTest, AnUpdateWaitsUntilTheWorkerReleasesTheMutex)
{
    // Added without a notice, so the list is still empty and the event sent below causes its first
    // update.
    pool.PushBack(&n1, false, false);
    wxMutex& mutex = items.GetMutex();
    // This thread plays the worker and holds the mutex while a second thread delivers the notice.
    ASSERT_EQ(mutex.Lock(), wxMUTEX_NO_ERROR);
    items.workerReleased = false;

    std::atomic<pid_t> uiThread{0};
    std::atomic<bool> uiDone{false};
    std::thread ui([&] {
        // Published before the handler is called, because the waiting loop needs the ID to see
        // whether this thread is blocked.
        uiThread = gettid();
        wxCommandEvent event(gxEVT_POOL_CHANGED);
        event.SetInt(gxPOOL_OBJECT_ADDED);
        event.SetClientData(&n1);
        items.OnPoolChanged(event);
        uiDone = true;
    });
    // The worker's pass ends only once the update has had its chance to go ahead.
    while (uiThread == 0 || (!uiDone && !IsBlockedOrGone(uiThread)))
        std::this_thread::yield();
    // Has to be set before the unlock: the waiting update may run as soon as the mutex is free,
    // and it reads this flag at its end.
    items.workerReleased = true;
    mutex.Unlock();
    ui.join();

    EXPECT_EQ(Items(), Objects{&n1});
    ASSERT_EQ(items.probes.size(), 1u);
    // The flag was already set when the update finished, so the update did wait for the mutex.
    EXPECT_TRUE(items.probes[0].workerReleased);
}

// A notice queued for an object that has since left the pool and been deleted must not be
// read.
TEST_F(SingleTypeListTest, AQueuedAdditionOfAnObjectNoLongerPooledIsIgnored)
{
    pool.PushBack(&n1, false, false);
    pool.NotifyPending(gxEVT_POOL_CHANGED, &n1, gxPOOL_OBJECT_ADDED);
    // Leaves the pool without a notice of its own, so the queued addition is all the list gets to
    // see, and it has to look for the object in the pool before using it.
    pool.Remove(&n1, false, true, false);
    krTest::PumpEvents();
    EXPECT_EQ(Items(), Objects{});
}

// Used to go wrong: a failed lock was reported and the list was changed all the same.
TEST_F(SingleTypeListTest, WhenTheMutexCannotBeTakenTheListStaysAsItIs)
{
    Add(u1);
    universes.probes.clear();
    wxMutex& mutex = universes.GetMutex();
    // The lock is held by the same thread that sends the notices, so the list's own attempt fails
    // at once instead of waiting as it does for another thread.
    ASSERT_EQ(mutex.Lock(), wxMUTEX_NO_ERROR);
    {
        krTest::StdoutCapture console;
        Add(u2);
        Remove(u1);
        EXPECT_EQ(console.Text(), "Lock Error..\nLock Error..\n");
    }
    EXPECT_EQ(Universes(), Objects{&u1});
    // Must come before ReCreateList, whose own lock would fail as well.
    mutex.Unlock();
    EXPECT_TRUE(universes.probes.empty());

    // The two missed notices are made up for from the pool, which by now holds only u2.
    universes.ReCreateList();
    EXPECT_EQ(Universes(), Objects{&u2});
}

TEST(SingleTypeListObserver, UnregistersFromThePoolInEitherOrderOfDestruction)
{
    KindObject universe{"u", "Universe"};
    {
        gxPool pool(10);
        {
            krSingleTypeList list("Universe", &pool);
            // The constructor registers the list with the pool, and the end of the inner scope has
            // to undo it.
            ASSERT_EQ(pool.GetReferences().size(), 1u);
        }
        EXPECT_TRUE(pool.GetReferences().empty());
        // Sends a notice after the list is gone; a leftover registration would have the pool call
        // a destroyed object.
        pool.PushBack(&universe, true, false);
    }
    auto pool = std::make_unique<gxPool>(10);
    krSingleTypeList list("Universe", pool.get());
    pool->PushBack(&universe, true, false);
    // Now the pool goes first. The list keeps what it held, but without a pool ReCreateList finds
    // nothing and leaves it empty.
    pool.reset();
    EXPECT_EQ(*list.GetPool(), Objects{&universe});
    list.ReCreateList();
    EXPECT_TRUE(list.GetPool()->empty());
}
} // namespace
