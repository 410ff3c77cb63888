#pragma once

#include "KorvidObjects/krUniverse.h"
#include "Object/gxPool.h"

#include <algorithm>

namespace krTest
{
// Whether the show's universe (index, type) lists the object among its subscribers: a node's
// subscriptions are read from every universe of the show.
inline bool Subscribed(gxObjectWithProperties* object, int index, int type)
{
    krUniverse* universe = krUniverse::FindUniverse(index, type);
    if (!universe)
        return false;
    const gxObjectWithPropertiesPool* subscribers = universe->GetSubscribers()->GetPool();
    return std::find(subscribers->begin(), subscribers->end(), object) != subscribers->end();
}
} // namespace krTest
