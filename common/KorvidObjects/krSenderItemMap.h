#pragma once

#include <cstddef>
#include <unordered_map>

class gxPool;
class krNetworkItem;

// The pool's network items by address, for the universes' once-a-second look-up of their
// senders' items: one walk of the pool serves the look-ups of every universe until the map
// goes stale, where each look-up walked the whole pool before.
//
// The map is built afresh at the first look-up after it went stale: at each main timer tick,
// when an item is deleted, and when g_Pool is another pool or holds another number of
// objects. A found item whose address has changed meanwhile is not taken.
//
// User-interface thread only.
class krSenderItemMap
{
public:
    // The first item in pool order with that address, as krNetworkItem::GetNetworkItem finds
    // it; null when there is none.
    static krNetworkItem* Find(unsigned int address);
    // The next look-up builds the map afresh.
    static void Invalidate();

private:
    krNetworkItem* FindInMap(unsigned int address);
    void Build();

    std::unordered_map<unsigned int, krNetworkItem*> m_items;
    const gxPool* m_builtFrom = nullptr;
    size_t m_builtCount = 0;
    bool m_stale = true;
};
