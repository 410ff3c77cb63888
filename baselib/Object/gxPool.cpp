/*
 * Keeps an ordered list of object pointers and tells observers about its changes through one event
 * type. Insertion at either end shares one routine, while removals, queries and walks go through
 * List(), which first joins a split list. Notices run their handlers at once, so code that goes on
 * after one reads the pool again or works on a local copy. Filtering is left to a gxFilter built
 * over the same list.
 */
#include "gxPool.h"

#include "Filter/gxFilter.h"
#include "gxEvents.h"

#include <algorithm>
#include <unordered_set>

// The filter keeps working on this address because the list is a member that splits and joins in
// place.
gxPool::gxPool(int maxCount)
    : m_filter(std::make_unique<gxFilter>(&m_objects.List())), m_maxCount(maxCount)
{
}

gxPool::~gxPool()
{
    List().clear();
}

void gxPool::NotifyPool(int code, gxObjectWithProperties* object)
{
    Notify(gxEVT_POOL_CHANGED, object, code);
}

bool gxPool::Insert(gxObjectWithProperties* object, bool notify, bool allowDuplicates, bool atFront)
{
    gxObjectWithPropertiesPool& objects = List();
    // The wide signed comparison makes a limit of zero or below mean always full; compared as
    // unsigned, a negative limit would become huge.
    if (static_cast<long long>(objects.size()) >= m_maxCount)
        return false;
    // With A B C held, pushing A to the back gives B C A. The move sends no removal notice, only
    // the addition.
    if (!allowDuplicates)
        objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
    if (atFront)
        objects.insert(objects.begin(), object);
    else
        objects.push_back(object);
    if (notify)
        NotifyPool(gxPOOL_OBJECT_ADDED, object);
    return true;
}

bool gxPool::PushBack(gxObjectWithProperties* object, bool notify, bool allowDuplicates)
{
    return Insert(object, notify, allowDuplicates, false);
}

bool gxPool::PushFront(gxObjectWithProperties* object, bool notify, bool allowDuplicates)
{
    return Insert(object, notify, allowDuplicates, true);
}

void gxPool::Remove(gxObjectWithProperties* object, bool notify, bool firstOnly, bool deleteObjects)
{
    bool removed = false;
    // Search afresh after each notice: an observer may have changed the pool meanwhile.
    auto it = std::find(List().begin(), List().end(), object);
    while (it != List().end())
    {
        // An index is kept because the erase, and any handler that changes the list, invalidates
        // the iterator.
        const auto position = it - List().begin();
        List().erase(it);
        removed = true;
        if (notify)
            NotifyPool(gxPOOL_OBJECT_REMOVED, object);
        if (firstOnly)
            break;
        // Clamped in case a handler shortened the pool: from position 4 with 2 objects left, the
        // search starts at the end and finds nothing.
        const auto from = std::min<std::ptrdiff_t>(position, List().size());
        it = std::find(List().begin() + from, List().end(), object);
    }
    // An object held more than once is deleted once, and only when no copy is left.
    if (removed && deleteObjects && object &&
        std::find(List().begin(), List().end(), object) == List().end())
        delete object;
}

void gxPool::RemoveAll(bool notify, bool deleteObjects, bool deselect)
{
    // Taken out as a whole so that no object is still listed once it is deleted.
    gxObjectWithPropertiesPool objects;
    // From here on, handlers run by the deselection or the notice see an empty pool.
    objects.swap(List());
    if (deselect)
    {
        for (gxObjectWithProperties* object : objects)
            if (object)
                object->Select(false, notify, 0);
    }
    // Announced before any object is deleted, so that observers let go of the objects first
    // (a list that a worker thread walks must never hold an object being destroyed).
    if (notify)
        NotifyPool(gxPOOL_ALL_REMOVED, nullptr);
    if (!deleteObjects)
        return;
    // Without duplicates removed, an object listed twice would be deleted twice.
    std::unordered_set<gxObjectWithProperties*> deleted;
    for (gxObjectWithProperties* object : objects)
        if (object && deleted.insert(object).second)
            delete object;
}

// Sends no notice and does not delete the object; an empty pool stays as it is.
void gxPool::PopBack()
{
    if (!List().empty())
        List().pop_back();
}

void gxPool::PopFront()
{
    if (!List().empty())
        List().erase(List().begin());
}

void gxPool::ObjectChanged(gxObjectWithProperties* object)
{
    NotifyPool(gxPOOL_OBJECT_CHANGED, object);
}

gxObjectWithPropertiesPool* gxPool::GetFilteredPool(gxObjectWithPropertiesPool* list,
                                                    const wxString& filter)
{
    if (!list)
        return nullptr;
    GetFilter()->GetObjectPool(list, filter);
    return list;
}

gxObjectWithProperties* gxPool::GetObjectByIndex(int index, const wxString& filter)
{
    if (index < 0)
        return nullptr;
    // The index counts matching objects only: if just the third and fifth objects pass, index 1 is
    // the fifth.
    gxObjectWithPropertiesPool* matching = GetFilter()->GetObjectPool(filter);
    return static_cast<size_t>(index) < matching->size() ? (*matching)[static_cast<size_t>(index)]
                                                         : nullptr;
}

gxObjectWithPropertiesPool* gxPool::GetSelectedObjectsPool(gxObjectWithPropertiesPool* list,
                                                           const wxString& filter)
{
    if (!list)
        return nullptr;
    // Filtering a local list leaves alone what the caller's list already held, unlike
    // GetFilteredPool.
    gxObjectWithPropertiesPool selected;
    for (gxObjectWithProperties* object : List())
        if (object && object->IsSelected())
            selected.push_back(object);
    m_filter->FilterList(&selected, filter);
    list->insert(list->end(), selected.begin(), selected.end());
    return list;
}

gxObjectWithProperties* gxPool::GetFirstSelectedObject(const wxString& filter)
{
    gxObjectWithPropertiesPool selected;
    GetSelectedObjectsPool(&selected, filter);
    return selected.empty() ? nullptr : selected.front();
}

void gxPool::SelectAll(bool notify)
{
    // By index: a selection handler may change the pool.
    for (size_t i = 0; i < List().size(); ++i)
        List()[i]->Select(true, notify, 0);
}

void gxPool::DeselectAll(bool notify)
{
    for (size_t i = 0; i < List().size(); ++i)
        List()[i]->Select(false, notify, 0);
}

void gxPool::DeselectSelected(bool notify)
{
    gxObjectWithPropertiesPool selected;
    GetSelectedObjectsPool(&selected, wxEmptyString);
    for (gxObjectWithProperties* object : selected)
        object->Select(false, notify, 0);
}

void gxPool::GeneratePoolMultiChangeEvent()
{
    // Raised before the notice, so observers that ask IsInBulkChange() while handling it get true.
    ++m_bulkDepth;
    NotifyPool(gxPOOL_BULK_CHANGE_BEGINS, nullptr);
}

void gxPool::GeneratePoolMultiChangeEndEvent(bool queued)
{
    // An end without a beginning leaves the depth at 0. Inside two brackets the first end lowers
    // it from 2 to 1, so the bulk change goes on, though its notice is sent. A queued notice
    // arrives later, but the depth falls now.
    if (m_bulkDepth > 0)
        --m_bulkDepth;
    if (queued)
        NotifyPending(gxEVT_POOL_CHANGED, nullptr, gxPOOL_BULK_CHANGE_ENDS);
    else
        NotifyPool(gxPOOL_BULK_CHANGE_ENDS, nullptr);
}

bool gxPool::HasObject(gxObjectWithProperties* object) const
{
    // The const List() does not raise the handout count, so positions kept beside the list stay
    // valid.
    return std::find(List().begin(), List().end(), object) != List().end();
}

bool gxPool::ObjectIsVisible(gxObjectWithProperties* object, const wxString& filter)
{
    // TestObject takes no filter text, so the rules have to be built first.
    m_filter->GenerateFilterRules(filter);
    return m_filter->TestObject(object);
}

void gxPool::AddReferenceToAllObjects(wxEvtHandler* observer)
{
    // Reaches the objects held now; one added later needs its own registration.
    for (gxObjectWithProperties* object : List())
        object->AddReference(observer);
}

void gxPool::RemoveReferenceFromAllObjects(wxEvtHandler* observer)
{
    for (gxObjectWithProperties* object : List())
        object->RemoveReference(observer);
}

gxObjectWithPropertiesPool* gxPool::GetObjectsWithObjectName(gxObjectWithPropertiesPool* list,
                                                             const wxString& name)
{
    if (!list)
        return nullptr;
    for (gxObjectWithProperties* object : List())
        if (object->GetObjectName() == name)
            list->push_back(object);
    return list;
}
