#pragma once

#include <wx/object.h>

#include <deque>
#include <vector>

class gxObjectWithProperties;
class gxProperty;

// One user action: the properties it changed, each with a snapshot of the value to go back
// to, in the order they were recorded. The step owns the snapshots and releases each one
// through its property.
class gxUndoProperyList
{
public:
    struct Record
    {
        gxProperty* property;
        void* snapshot;
    };

    gxUndoProperyList() = default;
    ~gxUndoProperyList();
    gxUndoProperyList(gxUndoProperyList&& other) noexcept;
    gxUndoProperyList& operator=(gxUndoProperyList&& other) noexcept;
    gxUndoProperyList(const gxUndoProperyList&) = delete;
    gxUndoProperyList& operator=(const gxUndoProperyList&) = delete;

    void Add(gxProperty* property, void* snapshot) { m_records.push_back({property, snapshot}); }
    // Releases and forgets every record the predicate picks.
    template <typename Predicate>
    void RemoveRecordsIf(Predicate pick);
    // Walks the records once, in order, handing out the next one; false at the end. Records
    // removed while the walk goes on are skipped, wherever they stood.
    bool NextRecord(Record& record);
    const std::vector<Record>& GetRecords() const { return m_records; }
    bool IsEmpty() const { return m_records.empty(); }

private:
    void Release();

    std::vector<Record> m_records;
    // Index of the record NextRecord hands out next.
    size_t m_next = 0;
};

// The newest step first.
using gxUndoList = std::deque<gxUndoProperyList>;

// Undo and redo history of property values, at most 30 steps each way. A new step does not
// discard the redo steps. Objects and properties purge their records when they are destroyed,
// so every record's property and owner are alive.
class gxUndoController : public wxObject
{
public:
    static constexpr size_t kMaxSteps = 30;

    gxUndoController() = default;
    ~gxUndoController() override;
    gxUndoController(const gxUndoController&) = delete;
    gxUndoController& operator=(const gxUndoController&) = delete;

    void Clear();
    void AddNewUndoMark();
    void AddNewRedoMark();
    // Takes the snapshot: kept in the newest step, or released at once when no step is open or
    // the property keeps no undo history.
    void AddUndoProperty(gxProperty* property, void* snapshot);
    void AddRedoProperty(gxProperty* property, void* snapshot);
    // Restores the newest step and notifies each owner at once with the property's change id.
    void Undo();
    // Restores the newest redo step and notifies each owner at once with change id -1.
    void Redo();
    // Drops the newest (first) or the oldest (last) step; null means the undo list.
    void RemoveFirstUndoStep(gxUndoList* list);
    void RemoveLastUndoStep(gxUndoList* list);
    void RemoveObjectFromUndoAndRedo(gxObjectWithProperties* object);
    void RemovePropertyFromUndoAndRedo(gxProperty* property);

    const gxUndoList& GetUndoList() const { return m_undoList; }
    const gxUndoList& GetRedoList() const { return m_redoList; }

private:
    static void OpenStep(gxUndoList& list);
    static void Trim(gxUndoList& list);
    static void AddProperty(gxUndoList& list, gxProperty* property, void* snapshot);
    // Restores the newest step of `from`, recording the current values in a new step of `to`.
    // Owners are told with each property's change id, or with -1 when `redo`. The step stays
    // in `from` until it is restored, so an object destroyed by an observer meanwhile takes
    // its records out of it.
    void Restore(gxUndoList& from, gxUndoList& to, bool redo);
    template <typename Predicate>
    void RemoveRecordsIf(Predicate pick);

    gxUndoList m_undoList;
    gxUndoList m_redoList;
};

// The application's one controller, created and deleted by the main window.
extern gxUndoController* g_UndoController;
