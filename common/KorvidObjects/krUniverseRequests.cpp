#include "krUniverseRequests.h"

#include "krGlobals.h"
#include "krSingleTypeList.h"
#include "krUniverse.h"
#include "krUniverseHelper.h"
#include "Object/gxPool.h"
#include "Object/gxPoolBatch.h"

#include <cstddef>
#include <memory>

void krUniverseRequests::Add(int index, int type)
{
    const Key key{index, type};
    if (m_held.insert(key).second)
        m_keys.push_back(key);
}

std::vector<krUniverseRequests::Key> krUniverseRequests::Drop()
{
    std::vector<Key> dropped;
    dropped.swap(m_keys);
    m_held.clear();
    return dropped;
}

std::vector<krUniverseRequests::Key>
krUniverseRequests::MakeUniverses(const std::function<void(gxCanvasObjectWithProperties*)>& place)
{
    std::vector<Key> answered = Drop();
    if (!g_Pool || !g_UniverseList)
        return answered;
    // The pool refuses objects beyond its capacity: requests beyond its room are answered
    // without a universe.
    const size_t held = g_Pool->GetPool()->size();
    const auto capacity = static_cast<size_t>(g_Pool->GetMaxCount());
    size_t room = held < capacity ? capacity - held : 0;
    gxObjectWithPropertiesPool batch;
    for (const Key& key : answered)
    {
        if (room == 0)
            break;
        if (krUniverse::FindUniverse(key.index, key.type))
            continue;
        auto universe = std::make_unique<krUniverse>();
        universe->IDProperty().SetValue(static_cast<unsigned int>(key.index));
        universe->TypeProperty().SetValue(key.type);
        universe->NameProperty().SetValue(krUniverseHelper(key.type, key.index).ToString());
        place(universe.get());
        universe->InitUniverseType();
        batch.push_back(universe.release());
        --room;
    }
    if (batch.empty())
        return answered;
    // Listed before the notices, so that the list takes the whole batch under one holding of
    // its mutex, and the receive threads find the universes at once.
    g_UniverseList->AddObjects(batch);
    gxPushBackBatch(*g_Pool, batch, true);
    return answered;
}
