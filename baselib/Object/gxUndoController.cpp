/*
 * Keeps undo and redo as two lists of steps, newest in front. A mark opens an empty step, and
 * snapshots added afterwards go into that front step, so the mark has to come first. Undo and Redo
 * run the same Restore with the lists swapped: it saves the present values as a step of the other
 * list while it puts the old ones back. Records can be purged from both lists even in the middle
 * of a restore.
 */
#include "gxUndoController.h"

#include "gxEvents.h"
#include "gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxProperty.h"

#include <algorithm>
#include <utility>

gxUndoController* g_UndoController = nullptr;

gxUndoProperyList::~gxUndoProperyList()
{
    Release();
}

gxUndoProperyList::gxUndoProperyList(gxUndoProperyList&& other) noexcept
    : m_records(std::move(other.m_records)), m_next(other.m_next)
{
    other.m_records.clear();
    other.m_next = 0;
}

gxUndoProperyList& gxUndoProperyList::operator=(gxUndoProperyList&& other) noexcept
{
    if (this != &other)
    {
        // The old snapshots go first, since overwriting the vector would drop their raw pointers
        // without releasing them; the self-check keeps this from destroying the very records to be
        // moved.
        Release();
        m_records = std::move(other.m_records);
        m_next = other.m_next;
        other.m_records.clear();
        other.m_next = 0;
    }
    return *this;
}

void gxUndoProperyList::Release()
{
    for (const Record& record : m_records)
        record.property->DeleteUndoProperty(record.snapshot);
    m_records.clear();
    m_next = 0;
}

template <typename Predicate>
void gxUndoProperyList::RemoveRecordsIf(Predicate pick)
{
    // Records already handed out that go make the walk's position move back with them.
    const auto handedOut = m_records.begin() + static_cast<std::ptrdiff_t>(m_next);
    m_next -= static_cast<size_t>(std::count_if(m_records.begin(), handedOut, pick));
    // Picked records move intact to the tail, where their snapshots can still be released before
    // the erase; the rest keep their order. With 3 of 5 records handed out and indexes 1 and 4
    // picked, m_next has dropped to 2, which is where old index 3, the next one due, now stands.
    auto kept = std::stable_partition(m_records.begin(), m_records.end(),
                                      [&](const Record& record) { return !pick(record); });
    for (auto it = kept; it != m_records.end(); ++it)
        it->property->DeleteUndoProperty(it->snapshot);
    m_records.erase(kept, m_records.end());
}

bool gxUndoProperyList::NextRecord(Record& record)
{
    if (m_next >= m_records.size())
        return false;
    record = m_records[m_next++];
    return true;
}

gxUndoController::~gxUndoController()
{
    Clear();
}

void gxUndoController::Clear()
{
    m_undoList.clear();
    m_redoList.clear();
}

void gxUndoController::OpenStep(gxUndoList& list)
{
    list.emplace_front();
    Trim(list);
}

void gxUndoController::Trim(gxUndoList& list)
{
    // A 31st step pushes the oldest off the back, and its destructor releases the snapshots.
    while (list.size() > kMaxSteps)
        list.pop_back();
}

void gxUndoController::AddNewUndoMark()
{
    OpenStep(m_undoList);
}

void gxUndoController::AddNewRedoMark()
{
    OpenStep(m_redoList);
}

void gxUndoController::AddProperty(gxUndoList& list, gxProperty* property, void* snapshot)
{
    if (!snapshot)
        return;
    if (list.empty() || property->HasFlag(gxPROP_NO_UNDO))
        property->DeleteUndoProperty(snapshot);
    else
        list.front().Add(property, snapshot);
}

void gxUndoController::AddUndoProperty(gxProperty* property, void* snapshot)
{
    AddProperty(m_undoList, property, snapshot);
}

void gxUndoController::AddRedoProperty(gxProperty* property, void* snapshot)
{
    AddProperty(m_redoList, property, snapshot);
}

void gxUndoController::Restore(gxUndoList& from, gxUndoList& to, bool redo)
{
    if (from.empty())
        return;
    // Stays valid: no step enters or leaves this list until the restore ends.
    gxUndoProperyList& step = from.front();
    OpenStep(to);
    gxUndoProperyList::Record record{};
    while (step.NextRecord(record))
    {
        gxProperty* property = record.property;
        // The current value must be captured before UndoProperty overwrites it, or the reverse
        // step would hold the restored value. The old snapshot stays owned by its step until that
        // is popped or the record is purged.
        AddProperty(to, property, property->GetPropertyUndoStruct());
        property->UndoProperty(record.snapshot);
        // The owner's observers run now and may destroy objects of this step.
        if (gxObjectWithProperties* owner = property->GetOwnerObject())
            owner->Notify(gxEVT_OBJECT_CHANGED, nullptr, redo ? -1 : property->GetChangeId(),
                          wxEmptyString);
    }
    Trim(to);
    from.pop_front();
}

void gxUndoController::Undo()
{
    Restore(m_undoList, m_redoList, false);
}

void gxUndoController::Redo()
{
    Restore(m_redoList, m_undoList, true);
}

void gxUndoController::RemoveFirstUndoStep(gxUndoList* list)
{
    gxUndoList& steps = list ? *list : m_undoList;
    if (!steps.empty())
        steps.pop_front();
}

void gxUndoController::RemoveLastUndoStep(gxUndoList* list)
{
    gxUndoList& steps = list ? *list : m_undoList;
    if (!steps.empty())
        steps.pop_back();
}

template <typename Predicate>
void gxUndoController::RemoveRecordsIf(Predicate pick)
{
    for (gxUndoProperyList& step : m_undoList)
        step.RemoveRecordsIf(pick);
    for (gxUndoProperyList& step : m_redoList)
        step.RemoveRecordsIf(pick);
}

void gxUndoController::RemoveObjectFromUndoAndRedo(gxObjectWithProperties* object)
{
    // Each property is asked for its owner at this moment, so the object's properties must still
    // exist when this runs.
    RemoveRecordsIf([object](const gxUndoProperyList::Record& record) {
        return record.property->GetOwnerObject() == object;
    });
}

void gxUndoController::RemovePropertyFromUndoAndRedo(gxProperty* property)
{
    RemoveRecordsIf([property](const gxUndoProperyList::Record& record) {
        return record.property == property;
    });
}
