#pragma once

#include "gxObject.h"

#include <deque>

// A bounded first-in first-out queue of object pointers. It owns none of them and has no
// lock; a queue shared with a worker thread adds its own guard.
class gxObjectFiFo
{
public:
    explicit gxObjectFiFo(int capacity) : m_capacity(capacity) {}
    virtual ~gxObjectFiFo() = default;

    // False, with "FiFo is Full!" on the console, when the queue is full.
    virtual bool WriteObject(gxObject* object);
    // The oldest object, or null when the queue is empty.
    virtual gxObject* ReadObject();
    virtual void RemoveObject(gxObject* object, bool all);

    int GetCapacity() const { return m_capacity; }
    int GetCount() const { return static_cast<int>(m_objects.size()); }

private:
    int m_capacity;
    std::deque<gxObject*> m_objects;
};
