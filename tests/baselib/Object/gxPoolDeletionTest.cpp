#include "EventRecorder.h"
#include "PoolTestObject.h"
#include "TestSupport.h"

#include "Object/gxEvents.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using krTest::EventRecorder;
using krTest::PoolTestObject;

// What one observer, registered with the pool and with each object, heard: the pool's change
// codes and each object's end, in order.
std::vector<wxString> Heard(const EventRecorder& observer)
{
    std::vector<wxString> heard;
    for (const EventRecorder::Record& record : observer.events)
    {
        if (record.type == gxEVT_POOL_CHANGED)
            heard.push_back(wxString::Format("pool %d", record.value));
        else if (record.type == gxEVT_OBJECT_DELETED)
            heard.push_back("deleted");
    }
    return heard;
}

// An observer of the pool must hear that an object leaves before the object is destroyed,
// whichever way the pool deletes it. Removing everything used to delete the objects first
// and announce afterwards, so a list following the pool (the one the take-over worker walks)
// still held objects that were being destroyed.
TEST(gxPoolDeletion, ObjectsAreAnnouncedAsRemovedBeforeTheyAreDeleted)
{
    struct Case
    {
        const char* name;
        void (*remove)(gxPool& pool, gxObjectWithProperties* first);
        std::vector<wxString> heard;
    };
    const wxString removed = wxString::Format("pool %d", gxPOOL_OBJECT_REMOVED);
    const wxString allRemoved = wxString::Format("pool %d", gxPOOL_ALL_REMOVED);
    const Case cases[] = {
        {"remove one",
         [](gxPool& pool, gxObjectWithProperties* first) { pool.Remove(first, true, true, true); },
         {removed, "deleted"}},
        {"remove all",
         [](gxPool& pool, gxObjectWithProperties*) { pool.RemoveAll(true, true, false); },
         {allRemoved, "deleted", "deleted"}},
        {"remove all, deselecting",
         [](gxPool& pool, gxObjectWithProperties*) { pool.RemoveAll(true, true, true); },
         {allRemoved, "deleted", "deleted"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gxPool pool{100};
        EventRecorder observer;
        pool.AddReference(&observer);
        std::vector<gxObjectWithProperties*> objects = {new PoolTestObject(), new PoolTestObject()};
        for (gxObjectWithProperties* object : objects)
        {
            object->AddReference(&observer);
            pool.PushBack(object, false, false);
        }

        c.remove(pool, objects.front());
        EXPECT_EQ(Heard(observer), c.heard);

        pool.RemoveReference(&observer);
        pool.RemoveAll(false, true, false);
    }
}
} // namespace
