/*
 * Answers address look-ups from one hash map, created on first use and shared by every caller.
 * Find passes to FindInMap, which has Build refill the map first when needed.
 */
#include "krSenderItemMap.h"

#include "krGlobals.h"
#include "krNetworkItem.h"
#include "Object/gxPool.h"

namespace
{
krSenderItemMap& TheMap()
{
    static krSenderItemMap map;
    return map;
}
} // namespace

krNetworkItem* krSenderItemMap::Find(unsigned int address)
{
    // Without a pool the map is left alone; FindInMap and Build rely on this and dereference
    // g_Pool unchecked.
    return g_Pool ? TheMap().FindInMap(address) : nullptr;
}

void krSenderItemMap::Invalidate()
{
    TheMap().m_stale = true;
}

krNetworkItem* krSenderItemMap::FindInMap(unsigned int address)
{
    if (m_stale || m_builtFrom != g_Pool || m_builtCount != g_Pool->GetPool()->size())
        Build();
    const auto found = m_items.find(address);
    if (found == m_items.end() || found->second->GetIPAddress() != address)
        return nullptr;
    return found->second;
}

void krSenderItemMap::Build()
{
    m_items.clear();
    const gxObjectWithPropertiesPool& objects = *g_Pool->GetPool();
    for (gxObjectWithProperties* object : objects)
    {
        if (object->IsKindOf(wxCLASSINFO(krNetworkItem)))
        {
            auto* item = static_cast<krNetworkItem*>(object);
            // emplace keeps an existing entry, so of two items sharing an address the earlier one
            // wins.
            m_items.emplace(item->GetIPAddress(), item);
        }
    }
    m_builtFrom = g_Pool;
    m_builtCount = objects.size();
    m_stale = false;
}
