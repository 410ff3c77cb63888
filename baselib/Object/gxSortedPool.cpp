/*
 * Keeps a pool in the order of its sort keys as objects are inserted one by one. An insertion
 * reads the new object's keys into m_newRecord, looks up a marker that says where the search may
 * start, finds the position by comparing with m_records, and then puts object and record in at
 * that same position. The records mirror the pool's objects and are rebuilt when the list may have
 * been changed elsewhere. Removal keeps markers and records in line, and SortPool builds
 * everything anew.
 */
#include "gxSortedPool.h"

#include "PropertyGridBaseClasses/gxProperty.h"
#include "gxEvents.h"
#include "gxSortHelper.h"

#include <algorithm>
#include <utility>

gxMarker* gxMarker::FindChild(const wxString& childValue) const
{
    const auto it = childByValue.find(childValue);
    return it == childByValue.end() ? nullptr : it->second;
}

// The vector owns the child and the map only points to it, so both must be cleared together.
// Emplace does not replace an entry, so callers add a value only after FindChild has missed it.
gxMarker* gxMarker::AddChild(const wxString& childValue, int childStart)
{
    auto child = std::make_unique<gxMarker>();
    child->value = childValue;
    child->start = childStart;
    child->depth = depth + 1;
    gxMarker* added = child.get();
    children.push_back(std::move(child));
    childByValue.emplace(childValue, added);
    return added;
}

gxSortedPool::gxSortedPool(const wxString& sortKeys, int maxCount) : gxPool(maxCount)
{
    // One below the first key, so that a marker's depth is the index of the key it stands for.
    m_topMarkers.depth = -1;
    if (sortKeys.empty())
        return;
    // The '\0' turns off wxSplit's escape character, so a backslash in a name stays an ordinary
    // character.
    const wxArrayString pieces = wxSplit(sortKeys, ',', '\0');
    for (const wxString& piece : pieces)
        AddSortProperty(wxString(piece).Trim(true).Trim(false), -1);
}

gxSortedPool::gxSortedPool(int maxCount) : gxSortedPool(wxEmptyString, maxCount)
{
}

gxSortedPool::~gxSortedPool() = default;

void gxSortedPool::AddSortProperty(const wxString& name, int position)
{
    const int count = static_cast<int>(m_sortKeys.size());
    // With two keys, positions -1 and 5 both become 2, the end.
    const size_t at = static_cast<size_t>(position < 0 || position > count ? count : position);
    m_sortKeys.Insert(name, at);
    // Only the part before the first dot is looked up in an object: "a.b" finds the property "a".
    m_lookupNames.Insert(name.BeforeFirst('.'), at);
    m_keyRows.assign(m_sortKeys.size(), 0);
    m_newRecord.resize(m_sortKeys.size() + 1);
    m_newProperties.resize(m_sortKeys.size());
    m_newTexts.resize(m_sortKeys.size());
    // A record is the owner followed by one cell per key, so a new key changes the stride and the
    // old records cannot be kept. Objects already held are not moved; SortPool does that.
    m_records = gxBlockList<StoredKey>(m_sortKeys.size() + 1);
    ForgetRecords();
}

int gxSortedPool::GetMarkerCount() const
{
    int count = 0;
    // Walks the tree with a stack of its own; the root is not counted.
    std::vector<const gxMarker*> open{&m_topMarkers};
    while (!open.empty())
    {
        const gxMarker* marker = open.back();
        open.pop_back();
        for (const auto& child : marker->children)
        {
            ++count;
            open.push_back(child.get());
        }
    }
    return count;
}

bool gxSortedPool::ReadKeys(gxObjectWithProperties* object, StoredKey* keys,
                            gxProperty** properties)
{
    bool complete = true;
    for (size_t k = 0; k < m_sortKeys.size(); ++k)
    {
        StoredKey& key = keys[k];
        gxProperty* property = FindKeyProperty(object, k);
        properties[k] = property;
        key.present = property != nullptr;
        key.hasNumber = property && property->HasNumericalValue();
        m_work.clear();
        // A numeric key leaves its text unset, so readers must test hasNumber before using text. A
        // missing property gets the shared empty text and is marked as not present.
        if (key.hasNumber)
            key.number = property->GetNumericalValue();
        else
            key.text = SharedText(property ? property->GetValueText(m_work) : m_work);
        complete = complete && key.present;
    }
    return complete;
}

const wxString* gxSortedPool::SharedText(const wxString& text)
{
    // Equal texts yield the same pointer, which lets CompareKey see a tie without comparing
    // characters.
    return &*m_texts.insert(text).first;
}

bool gxSortedPool::RecordsInStep() const
{
    const gxPoolList& objects = Objects();
    // The count reveals that the list was handed out for change, even if its size is the same
    // again.
    return m_recordedHandouts == objects.Handouts() && m_records.Size() == objects.Size();
}

void gxSortedPool::FollowPool()
{
    if (RecordsInStep())
        return;
    const gxPoolList& objects = Objects();
    std::vector<StoredKey> cells(objects.Size() * m_records.Stride());
    // A separate buffer, because m_newProperties already belongs to the object being inserted. For
    // the same reason m_texts is not cleared here: the new record points into it.
    std::vector<gxProperty*> properties(m_sortKeys.size());
    for (size_t position = 0; position < objects.Size(); ++position)
    {
        StoredKey* record = &cells[position * m_records.Stride()];
        record->owner = objects.At(position);
        if (!ReadKeys(record->owner, record + 1, properties.data()))
            m_holdsObjectWithoutKey = true;
    }
    m_records.Assign(cells.begin(), cells.end());
    m_recordedHandouts = objects.Handouts();
}

void gxSortedPool::ForgetRecords()
{
    // The records point into m_texts, so the two are dropped together.
    m_records.Clear();
    m_texts.clear();
    m_recordedHandouts = Objects().Handouts();
}

int gxSortedPool::CompareKey(size_t k, const StoredKey& stored, gxObjectWithProperties* other)
{
    const StoredKey& key = NewKeys()[k];
    // A missing key ties with everything and leaves the decision to the next key.
    if (!key.present || !stored.present)
        return 0;
    if (key.hasNumber && stored.hasNumber)
        return gxSortHelper::AComesBeforeB(key.number, stored.number);
    if (!key.hasNumber && !stored.hasNumber && key.text == stored.text)
        return 0;
    // A number against a text is compared as text. The two sides use different buffers, m_newTexts
    // and m_work, so both references hold during the call.
    return gxSortHelper::AComesBeforeB(NewKeyText(k),
                                       stored.hasNumber ? KeyText(other, k) : *stored.text);
}

const wxString& gxSortedPool::NewKeyText(size_t k)
{
    if (!NewKeys()[k].hasNumber)
        return *NewKeys()[k].text;
    return m_newProperties[k]->GetValueText(m_newTexts[k]);
}

const wxString& gxSortedPool::KeyText(gxObjectWithProperties* object, size_t k)
{
    // The result may refer to m_work, so it is good only until m_work is next used.
    m_work.clear();
    gxProperty* property = FindKeyProperty(object, k);
    return property ? property->GetValueText(m_work) : m_work;
}

gxProperty* gxSortedPool::FindKeyProperty(gxObjectWithProperties* object, size_t key)
{
    // Property names are unique within an object, so a row with the name is the row.
    const gxPropertyList& rows = *object->GetPropertyList();
    const wxString& name = m_lookupNames[key];
    // Objects laid out alike have the property in the same row, so the row of the last find is
    // tried first. A failed search leaves the guess unchanged.
    size_t& guess = m_keyRows[key];
    if (guess < rows.size() && rows[guess]->GetName() == name)
        return rows[guess];
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i]->GetName() == name)
        {
            guess = i;
            return rows[i];
        }
    }
    return nullptr;
}

bool gxSortedPool::GoesBefore(const StoredKey* record)
{
    for (size_t k = 0; k < m_sortKeys.size(); ++k)
    {
        // Cell 0 is the owner, so key k lies in cell k + 1. The first key that differs decides.
        const int order = CompareKey(k, record[k + 1], record->owner);
        if (order != 0)
            return order > 0;
    }
    // Equal keys: the new object goes after the ones already there.
    return false;
}

// Returns true when the object opens a new first-key group or there are no sort keys, and false
// when it joins a group.
bool gxSortedPool::InsertSorted(gxObjectWithProperties* object, bool notify, bool /*unused*/,
                                bool hint)
{
    if (m_sortKeys.empty())
    {
        PushBack(object, notify, false);
        return true;
    }
    // The keys must be read before the marker lookup and the search, which both work from this
    // record.
    m_newRecord[0].owner = object;
    if (!ReadKeys(object, NewKeys(), m_newProperties.data()))
        m_holdsObjectWithoutKey = true;

    gxMarker* found = nullptr;
    const gxMarker* level = &m_topMarkers;
    for (size_t k = 0; k < m_sortKeys.size(); ++k)
    {
        gxMarker* child = level->FindChild(NewKeyText(k));
        if (!child)
            break;
        // Keeps the deepest marker that matches; its start is the narrowest one known for the new
        // object.
        found = child;
        if (child->children.empty())
            break;
        level = child;
    }
    if (found)
    {
        InsertAtMarker(object, found, hint, notify);
        return false;
    }

    // The place of a new group is not known yet, so its start of 0 makes the search cover the
    // whole pool.
    gxMarker* group = m_topMarkers.AddChild(NewKeyText(0), 0);
    InsertAtMarker(object, group, false, notify);
    m_lastInsertionCount = static_cast<int>(Objects().Size());
    return true;
}

void gxSortedPool::InsertAtMarker(gxObjectWithProperties* object, gxMarker* marker, bool hint,
                                  bool notify)
{
    FollowPool();
    gxPoolList& objects = Objects();
    const int size = static_cast<int>(objects.Size());
    // With a last count of 100 and 100 objects, the hint starts at 99 and compares just the last
    // object. If the new one does not go before it, it is appended.
    int from = hint ? m_lastInsertionCount - 1 : marker->start;
    if (from < 0 || from >= size)
        from = 0;

    const int position = FindPosition(from);
    // The hint only pays off at the end; anywhere else search the group properly.
    if (hint && position < size)
    {
        InsertAtMarker(object, marker, false, notify);
        return;
    }

    // Markers, objects and records all change before the notice, so its handlers find them in
    // agreement. The insertion does not raise the handout count, so the records stay in step.
    AddMarkerChain(marker, position);
    objects.Insert(static_cast<size_t>(position), object);
    m_records.Insert(static_cast<size_t>(position), m_newRecord.data());
    if (hint)
        m_lastInsertionCount = static_cast<int>(objects.Size());
    if (notify)
        NotifyPool(gxPOOL_SORTED_INSERTION, nullptr);
}

int gxSortedPool::FindPosition(int from)
{
    const size_t size = Objects().Size();
    // An object without a key ties with all, so the pool is not in one order: walk.
    if (m_holdsObjectWithoutKey)
    {
        size_t position = static_cast<size_t>(from);
        while (position < size && !GoesBefore(m_records.At(position)))
            ++position;
        return static_cast<int>(position);
    }
    // In a sorted pool the objects the new one goes before are all those from one position
    // on: halve the range.
    size_t low = static_cast<size_t>(from);
    // Eight objects with the right place at 5: index 4 is not after the new object, leaving 5 to
    // 7; index 6 is, leaving 5; index 5 is too, so the result is 5.
    size_t count = size - low;
    while (count > 0)
    {
        const size_t half = count / 2;
        if (GoesBefore(m_records.At(low + half)))
        {
            count = half;
        }
        else
        {
            low += half + 1;
            count -= half + 1;
        }
    }
    return static_cast<int>(low);
}

void gxSortedPool::AddMarkerChain(gxMarker* marker, int start)
{
    // The last key gets no marker below the first level: four keys give depths 0 to 2, while one
    // or two keys give only the group itself.
    const int lastMarkedKey = static_cast<int>(m_sortKeys.size()) - 2;
    for (gxMarker* parent = marker; parent->depth < lastMarkedKey;)
    {
        const size_t key = static_cast<size_t>(parent->depth + 1);
        parent = parent->AddChild(NewKeyText(key), start);
    }
}

void gxSortedPool::SortPool()
{
    if (GetPool()->empty())
        return;
    // Reinserting in the former order keeps objects with equal keys in that order. Observers are
    // not told.
    const gxObjectWithPropertiesPool order(*GetPool());
    RemoveAll(false, false, false);
    for (gxObjectWithProperties* object : order)
        InsertSorted(object, false, false, false);
}

void gxSortedPool::RemoveSorted(gxObjectWithProperties* object)
{
    // Asked before Remove, which takes the list for change and so raises the handout count.
    const bool inStep = RecordsInStep();
    const gxObjectWithPropertiesPool& objects = *std::as_const(*this).GetPool();
    const auto it = std::find(objects.begin(), objects.end(), object);
    if (it == objects.end())
        return;
    const int position = static_cast<int>(it - objects.begin());
    Remove(object, true, true, false);
    if (inStep)
    {
        m_records.Erase(static_cast<size_t>(position));
        m_recordedHandouts = Objects().Handouts();
    }
    LowerStarts(&m_topMarkers, position);
}

void gxSortedPool::LowerStarts(gxMarker* marker, int position)
{
    for (const auto& child : marker->children)
    {
        // Objects behind the removed one move up by one, and a start must not lie behind its
        // group. A start of 0 can become -1, which InsertAtMarker takes as 0.
        if (child->start >= position)
            --child->start;
        LowerStarts(child.get(), position);
    }
}

void gxSortedPool::RemoveAll(bool notify, bool deleteObjects, bool deselect)
{
    // Cleared before the base call, so a handler that inserts during its notices starts with an
    // empty tree.
    m_topMarkers.children.clear();
    m_topMarkers.childByValue.clear();
    m_lastInsertionCount = 0;
    m_holdsObjectWithoutKey = false;
    gxPool::RemoveAll(notify, deleteObjects, deselect);
    // Comes after the base call, which raises the handout count recorded here.
    ForgetRecords();
}

gxObjectWithProperties* gxSortedPool::GetObjectBefore(gxObjectWithProperties* object, bool wrap)
{
    const gxObjectWithPropertiesPool& objects = *std::as_const(*this).GetPool();
    if (objects.empty())
        return nullptr;
    const auto it = std::find(objects.begin(), objects.end(), object);
    if (it != objects.end() && it != objects.begin())
        return *(it - 1);
    // With wrap, the first object and an object not in the pool both give the last one.
    return wrap ? objects.back() : nullptr;
}

gxObjectWithProperties* gxSortedPool::GetObjectAfter(gxObjectWithProperties* object, bool wrap)
{
    const gxObjectWithPropertiesPool& objects = *std::as_const(*this).GetPool();
    const auto it = std::find(objects.begin(), objects.end(), object);
    // Unlike GetObjectBefore, an object not in the pool gives null even with wrap.
    if (it == objects.end())
        return nullptr;
    if (it + 1 != objects.end())
        return *(it + 1);
    return wrap ? objects.front() : nullptr;
}

void gxSortedPool::InsertAfter(gxObjectWithProperties* after, gxObjectWithProperties* object)
{
    // Taking the list for change makes the next sorted insertion rebuild the records. The sort
    // keys are not consulted and no notice is sent; an unknown predecessor puts the object at the
    // end.
    gxObjectWithPropertiesPool& objects = *GetPool();
    auto it = std::find(objects.begin(), objects.end(), after);
    objects.insert(it == objects.end() ? objects.end() : it + 1, object);
}
