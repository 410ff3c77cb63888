#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include <functional>
#include <memory>

class gxPool;

// A look-up structure kept in step with a krSingleTypeList: the list tells it of each change
// while it holds the list's mutex. Owned by the list.
class krSingleTypeListIndex
{
public:
    virtual ~krSingleTypeListIndex() = default;
    // The object was appended to the list.
    virtual void Appended(gxObjectWithProperties* object) = 0;
    // The first occurrence of the object left the list.
    virtual void Removed(gxObjectWithProperties* object) = 0;
    // The list was replaced or emptied.
    virtual void Rebuild(const gxObjectWithPropertiesPool& list) = 0;
};

// A cached list of the pool's objects of one kind (their "GenericDescription" text), kept up
// to date from the pool's change notices. The pool owns the objects; the list only refers to
// them.
//
// The list is changed on the user-interface thread only, and every change holds the list's
// mutex, so a worker thread that holds the mutex can walk the list safely. Readers on the
// user-interface thread read it without locking.
class krSingleTypeList : public wxEvtHandler
{
public:
    // Registers itself as an observer of the pool (when given) and unregisters on destruction.
    krSingleTypeList(const wxString& description, gxPool* pool);
    ~krSingleTypeList() override;
    krSingleTypeList(const krSingleTypeList&) = delete;
    krSingleTypeList& operator=(const krSingleTypeList&) = delete;

    void OnPoolChanged(wxCommandEvent& event);
    // Replaces the list by the pool's objects of this kind, in pool order.
    void ReCreateList();
    // Appends the object unless the list holds it already; true when appended. The kind is
    // not tested.
    bool AddObject(gxObjectWithProperties* object);
    // Appends, under one holding of the mutex, the objects the list does not hold yet, in
    // order. The kind is not tested.
    void AddObjects(const gxObjectWithPropertiesPool& objects);
    // Takes the object out of the list at once, also during a bulk change: for an object
    // that is being deleted, which a worker thread must no longer find.
    void ForgetObject(gxObjectWithProperties* object);
    void Clear();

    // The cached list. On a worker thread read it only while holding GetMutex().
    const gxObjectWithPropertiesPool* GetPool() const { return &m_list; }
    // Held by the user-interface thread during each change and by a worker thread for each
    // pass over the list (called on both threads). Not recursive.
    wxMutex& GetMutex() { return m_mutex; }
    const wxString& GetDescription() const { return m_description; }
    bool IsInBulkChange() const { return m_bulkChange; }
    // The index told of every change; null until one is set. Both while holding GetMutex().
    krSingleTypeListIndex* GetIndexLocked() const { return m_index.get(); }
    // Replaces the index and builds the new one from the list.
    void SetIndexLocked(std::unique_ptr<krSingleTypeListIndex> index);

protected:
    // Called at the end of each update of the list, while the mutex is still held.
    virtual void ListChanged() {}

private:
    void OnPoolDeleted(wxCommandEvent& event);
    void ObjectAdded(gxObjectWithProperties* object);
    void RebuildIndex();
    void RemoveObject(gxObjectWithProperties* object);
    // Runs the change while holding the mutex. When the mutex cannot be taken the list is
    // left as it is and "Lock Error..\n" goes to standard output.
    void ChangeLocked(const std::function<void()>& change);

    gxObjectWithPropertiesPool m_list;
    std::unique_ptr<krSingleTypeListIndex> m_index;
    wxMutex m_mutex;
    wxString m_description;
    bool m_bulkChange = false;
    gxPool* m_pool;

    wxDECLARE_EVENT_TABLE();
};

// The pool's universes ("Universe") and network items ("Network Item"); created and deleted
// by the main window, null while it does not exist.
extern krSingleTypeList* g_UniverseList;
extern krSingleTypeList* g_NetworkItemList;
