#include "krSingleTypeList.h"

#include "Object/gxEvents.h"
#include "Object/gxPool.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

krSingleTypeList* g_UniverseList = nullptr;
krSingleTypeList* g_NetworkItemList = nullptr;

// clang-format off
wxBEGIN_EVENT_TABLE(krSingleTypeList, wxEvtHandler)
    EVT_COMMAND(wxID_ANY, gxEVT_POOL_CHANGED, krSingleTypeList::OnPoolChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DELETED, krSingleTypeList::OnPoolDeleted)
wxEND_EVENT_TABLE()
// clang-format on

krSingleTypeList::krSingleTypeList(const wxString& description, gxPool* pool)
    : m_description(description), m_pool(pool)
{
    if (m_pool)
        m_pool->AddReference(this);
}

krSingleTypeList::~krSingleTypeList()
{
    if (m_pool)
        m_pool->RemoveReference(this);
}

void krSingleTypeList::OnPoolChanged(wxCommandEvent& event)
{
    auto* object = static_cast<gxObjectWithProperties*>(event.GetClientData());
    switch (event.GetInt())
    {
    case gxPOOL_OBJECT_ADDED:
    case gxPOOL_ADDED_SILENTLY:
        ObjectAdded(object);
        break;
    case gxPOOL_OBJECT_REMOVED:
        RemoveObject(object);
        break;
    case gxPOOL_ALL_REMOVED:
        Clear();
        break;
    case gxPOOL_BULK_CHANGE_BEGINS:
        m_bulkChange = true;
        break;
    case gxPOOL_BULK_CHANGE_ENDS:
        m_bulkChange = false;
        ReCreateList();
        break;
    default:
        break;
    }
}

void krSingleTypeList::ReCreateList()
{
    // Filtered before locking, so the worker waits only for the swap.
    gxObjectWithPropertiesPool objects;
    if (m_pool)
        m_pool->GetFilteredPool(&objects, "GenericDescription==" + m_description);
    ChangeLocked([&] {
        m_list.swap(objects);
        RebuildIndex();
    });
}

bool krSingleTypeList::AddObject(gxObjectWithProperties* object)
{
    // Looked for without the mutex, which only changes need (they are all made on this thread):
    // the objects of a batch are listed before their notices come, and those notices must not
    // keep the receive threads waiting.
    if (std::find(m_list.begin(), m_list.end(), object) != m_list.end())
        return false;
    bool added = false;
    ChangeLocked([&] {
        m_list.push_back(object);
        added = true;
        if (m_index)
            m_index->Appended(object);
    });
    return added;
}

void krSingleTypeList::AddObjects(const gxObjectWithPropertiesPool& objects)
{
    std::unordered_set<gxObjectWithProperties*> listed(m_list.begin(), m_list.end());
    gxObjectWithPropertiesPool added;
    for (gxObjectWithProperties* object : objects)
        if (listed.insert(object).second)
            added.push_back(object);
    if (added.empty())
        return;
    ChangeLocked([&] {
        for (gxObjectWithProperties* object : added)
        {
            m_list.push_back(object);
            if (m_index)
                m_index->Appended(object);
        }
    });
}

void krSingleTypeList::Clear()
{
    ChangeLocked([&] {
        m_list.clear();
        RebuildIndex();
    });
}

void krSingleTypeList::SetIndexLocked(std::unique_ptr<krSingleTypeListIndex> index)
{
    m_index = std::move(index);
    RebuildIndex();
}

void krSingleTypeList::RebuildIndex()
{
    if (m_index)
        m_index->Rebuild(m_list);
}

void krSingleTypeList::OnPoolDeleted(wxCommandEvent& event)
{
    if (m_pool && event.GetEventObject() == static_cast<wxObject*>(m_pool))
        m_pool = nullptr;
}

void krSingleTypeList::ObjectAdded(gxObjectWithProperties* object)
{
    // A queued notice can arrive after the object has left the pool and was deleted; only an
    // object the pool still holds is read.
    if (m_bulkChange || !object || !m_pool || !m_pool->HasObject(object))
        return;
    if (object->GetPropertyStringByName("GenericDescription") != m_description)
        return;
    AddObject(object);
}

void krSingleTypeList::RemoveObject(gxObjectWithProperties* object)
{
    // Also during a bulk change: the pool may delete the object right after this notice, and
    // a worker walking the list must not find it until the list is made anew.
    ForgetObject(object);
}

void krSingleTypeList::ForgetObject(gxObjectWithProperties* object)
{
    ChangeLocked([&] {
        auto it = std::find(m_list.begin(), m_list.end(), object);
        if (it == m_list.end())
            return;
        m_list.erase(it);
        if (m_index)
            m_index->Removed(object);
    });
}

void krSingleTypeList::ChangeLocked(const std::function<void()>& change)
{
    // Waits for a worker's pass to end. Lock fails only when this thread holds the mutex
    // already or the mutex is broken; changing the list then could pull it from under a walk.
    wxMutexLocker lock(m_mutex);
    if (!lock.IsOk())
    {
        std::fputs("Lock Error..\n", stdout);
        return;
    }
    change();
    ListChanged();
}
