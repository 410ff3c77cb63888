#pragma once

#include "gxObjectWithProperties.h"
#include "gxPoolList.h"

#include <wx/string.h>

#include <memory>

class gxFilter;

// Change codes of gxEVT_POOL_CHANGED, carried in the event's integer.
enum gxPoolChange : int
{
    gxPOOL_SORTED_INSERTION = -1,
    gxPOOL_OBJECT_ADDED = 6002,
    gxPOOL_OBJECT_REMOVED = 6003,
    gxPOOL_OBJECT_CHANGED = 6004,
    gxPOOL_ALL_REMOVED = 6005,
    gxPOOL_BULK_CHANGE_BEGINS = 6006,
    gxPOOL_BULK_CHANGE_ENDS = 6007,
    // An object was added without the 6002 notice; observers take it as an addition.
    gxPOOL_ADDED_SILENTLY = 6009,
};

// A bounded, observable, ordered store of objects. It deletes an object only when a removal
// asks for it; its destruction deletes none. Changes go to the observers as
// gxEVT_POOL_CHANGED with a gxPoolChange code. User-interface thread only.
class gxPool : public gxObjectWithReference
{
public:
    explicit gxPool(int maxCount);
    ~gxPool() override;

    // False, with nothing changed or sent, when the pool is full (also for an object it
    // already holds). Without duplicates an object already held moves to the end (front).
    bool PushBack(gxObjectWithProperties* object, bool notify, bool allowDuplicates);
    bool PushFront(gxObjectWithProperties* object, bool notify, bool allowDuplicates);
    // Removes the occurrences of object (only the first with firstOnly), each announced
    // before any deletion; with deleteObjects the object is deleted once, after the last.
    void Remove(gxObjectWithProperties* object, bool notify, bool firstOnly, bool deleteObjects);
    // Empties the pool (deselecting each object first when asked) and sends one 6005.
    virtual void RemoveAll(bool notify, bool deleteObjects, bool deselect);
    void PopBack();
    void PopFront();
    void ObjectChanged(gxObjectWithProperties* object);

    // The objects in order; valid until the next sorted insertion.
    gxObjectWithPropertiesPool* GetPool() { return &List(); }
    const gxObjectWithPropertiesPool* GetPool() const { return &List(); }
    int GetMaxCount() const { return m_maxCount; }
    // The filter over the pool's objects, joined for it to read.
    gxFilter* GetFilter() const
    {
        List();
        return m_filter.get();
    }

    // Appends the pool's objects to list and removes from list every object that fails the
    // filter; null for a null list.
    gxObjectWithPropertiesPool* GetFilteredPool(gxObjectWithPropertiesPool* list,
                                                const wxString& filter);
    gxObjectWithProperties* GetObjectByIndex(int index, const wxString& filter);
    // Appends (without clearing) the selected objects that pass the filter, in pool order.
    gxObjectWithPropertiesPool* GetSelectedObjectsPool(gxObjectWithPropertiesPool* list,
                                                       const wxString& filter);
    gxObjectWithProperties* GetFirstSelectedObject(const wxString& filter);
    void SelectAll(bool notify);
    void DeselectAll(bool notify);
    // Collects the selected objects first, so handlers that change the pool do not
    // disturb the walk.
    void DeselectSelected(bool notify);

    // Brackets of a bulk change: observers rebuild their views once, at the end.
    void GeneratePoolMultiChangeEvent();
    void GeneratePoolMultiChangeEndEvent(bool queued);
    // True between a bulk change's beginning and its end (brackets may nest).
    bool IsInBulkChange() const { return m_bulkDepth > 0; }

    bool HasObject(gxObjectWithProperties* object) const;
    // Tests the object against the filter text taken as one group (not divided at ",").
    bool ObjectIsVisible(gxObjectWithProperties* object, const wxString& filter);
    void AddReferenceToAllObjects(wxEvtHandler* observer);
    void RemoveReferenceFromAllObjects(wxEvtHandler* observer);
    // Appends the objects whose XML element name equals name exactly.
    gxObjectWithPropertiesPool* GetObjectsWithObjectName(gxObjectWithPropertiesPool* list,
                                                         const wxString& name);

protected:
    void NotifyPool(int code, gxObjectWithProperties* object);
    // Sorted insertion reaches the objects by position, without joining them.
    gxPoolList& Objects() { return m_objects; }
    const gxPoolList& Objects() const { return m_objects; }

private:
    bool Insert(gxObjectWithProperties* object, bool notify, bool allowDuplicates, bool atFront);
    gxObjectWithPropertiesPool& List() { return m_objects.List(); }
    const gxObjectWithPropertiesPool& List() const { return m_objects.List(); }

    // Before the filter, which is built over it.
    gxPoolList m_objects;
    std::unique_ptr<gxFilter> m_filter;
    int m_maxCount;
    int m_bulkDepth = 0;
};
