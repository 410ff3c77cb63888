/*
 * Fills the pool's list directly, using a hash set instead of a search per object, then sends the
 * notices from a separate list, so a handler that changes the pool does not disturb the walk.
 */
#include "gxPoolBatch.h"

#include "gxEvents.h"
#include "gxPool.h"

#include <unordered_set>

size_t gxPushBackBatch(gxPool& pool, const gxObjectWithPropertiesPool& objects, bool notify)
{
    gxObjectWithPropertiesPool& list = *pool.GetPool();
    std::unordered_set<gxObjectWithProperties*> held(list.begin(), list.end());
    gxObjectWithPropertiesPool appended;
    for (gxObjectWithProperties* object : objects)
    {
        if (static_cast<long long>(list.size()) >= pool.GetMaxCount())
            break;
        // The insert also records the object, so one repeated in the input is appended once.
        if (!object || !held.insert(object).second)
            continue;
        list.push_back(object);
        appended.push_back(object);
    }
    if (notify)
    {
        for (gxObjectWithProperties* object : appended)
            pool.Notify(gxEVT_POOL_CHANGED, object, gxPOOL_ADDED_SILENTLY);
    }
    return appended.size();
}
