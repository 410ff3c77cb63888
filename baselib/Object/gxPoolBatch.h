#pragma once

#include "gxObjectWithProperties.h"

#include <cstddef>

class gxPool;

// Appends, in order, the objects the pool does not hold yet, as far as it has room; objects it
// holds stay where they are. Then, when notify, announces each appended object with
// gxPOOL_ADDED_SILENTLY, in order, one notice after the other, after all of them are in the
// pool: observers that show additions in sorted views (the lists) collect them and merge them
// at once, where single additions (gxPool::PushBack) would re-place them one by one. Returns
// how many were appended. User-interface thread only.
size_t gxPushBackBatch(gxPool& pool, const gxObjectWithPropertiesPool& objects, bool notify);
