/*
 * Queues object pointers in a deque: writes go to the back until the capacity is reached, reads
 * take from the front.
 */
#include "gxObjectFiFo.h"

#include <algorithm>
#include <cstdio>

bool gxObjectFiFo::WriteObject(gxObject* object)
{
    if (GetCount() >= m_capacity)
    {
        std::fputs("FiFo is Full!\n", stdout);
        return false;
    }
    m_objects.push_back(object);
    return true;
}

gxObject* gxObjectFiFo::ReadObject()
{
    if (m_objects.empty())
        return nullptr;
    gxObject* oldest = m_objects.front();
    m_objects.pop_front();
    return oldest;
}

void gxObjectFiFo::RemoveObject(gxObject* object, bool all)
{
    if (all)
    {
        m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
        return;
    }
    // Only the entry nearest the front goes; later duplicates keep their places, and an object not
    // queued changes nothing.
    auto it = std::find(m_objects.begin(), m_objects.end(), object);
    if (it != m_objects.end())
        m_objects.erase(it);
}
