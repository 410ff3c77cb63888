#include "gxSortedPool.h"

#include "PropertyGridBaseClasses/gxProperty.h"
#include "gxEvents.h"
#include "gxSortHelper.h"

#include <algorithm>

gxMarker* gxMarker::FindChild(const wxString& childValue) const
{
    const auto it = childByValue.find(childValue);
    return it == childByValue.end() ? nullptr : it->second;
}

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

gxSortedPool::gxSortedPool(const wxString& sortKeys, int maxCount)
    : gxPool(maxCount)
{
    m_topMarkers.depth = -1;
    if (sortKeys.empty())
        return;
    const wxArrayString pieces = wxSplit(sortKeys, ',', '\0');
    for (const wxString& piece : pieces)
        AddSortProperty(wxString(piece).Trim(true).Trim(false), -1);
}

gxSortedPool::gxSortedPool(int maxCount)
    : gxSortedPool(wxEmptyString, maxCount)
{
}

gxSortedPool::~gxSortedPool() = default;

void gxSortedPool::AddSortProperty(const wxString& name, int position)
{
    const int count = static_cast<int>(m_sortKeys.size());
    const size_t at = static_cast<size_t>(position < 0 || position > count ? count : position);
    m_sortKeys.Insert(name, at);
    m_lookupNames.Insert(name.BeforeFirst('.'), at);
    m_keyValues.resize(m_sortKeys.size());
    m_keyRows.assign(m_sortKeys.size(), 0);
}

int gxSortedPool::GetMarkerCount() const
{
    int count = 0;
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

void gxSortedPool::PrepareKeys(gxObjectWithProperties* object)
{
    for (size_t k = 0; k < m_keyValues.size(); ++k)
    {
        KeyValue& key = m_keyValues[k];
        key.property = FindKeyProperty(object, k);
        key.hasNumber = key.property && key.property->HasNumericalValue();
        key.number = key.hasNumber ? key.property->GetNumericalValue() : 0;
        key.textRead = false;
    }
}

const wxString& gxSortedPool::KeyValue::Text()
{
    if (!textRead)
    {
        text = property ? property->GetValueString(nullptr) : wxString();
        textRead = true;
    }
    return text;
}

int gxSortedPool::CompareKey(KeyValue& x, gxProperty* other) const
{
    if (!x.property || !other)
        return 0;
    if (x.hasNumber && other->HasNumericalValue())
        return gxSortHelper::AComesBeforeB(x.number, other->GetNumericalValue());
    return gxSortHelper::AComesBeforeB(x.Text(), other->GetValueString(nullptr));
}

gxProperty* gxSortedPool::FindKeyProperty(gxObjectWithProperties* object, size_t key)
{
    // Property names are unique within an object, so a row with the name is the row.
    const gxPropertyList& rows = *object->GetPropertyList();
    const wxString& name = m_lookupNames[key];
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

bool gxSortedPool::GoesBefore(gxObjectWithProperties* other)
{
    for (size_t k = 0; k < m_keyValues.size(); ++k)
    {
        const int order = CompareKey(m_keyValues[k], FindKeyProperty(other, k));
        if (order != 0)
            return order > 0;
    }
    // Equal keys: the new object goes after the ones already there.
    return false;
}

bool gxSortedPool::InsertSorted(gxObjectWithProperties* object, bool notify, bool /*unused*/,
                                bool hint)
{
    if (m_sortKeys.empty())
    {
        PushBack(object, notify, false);
        return true;
    }
    PrepareKeys(object);

    gxMarker* found = nullptr;
    const gxMarker* level = &m_topMarkers;
    for (size_t k = 0; k < m_keyValues.size(); ++k)
    {
        gxMarker* child = level->FindChild(m_keyValues[k].Text());
        if (!child)
            break;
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

    gxMarker* group = m_topMarkers.AddChild(m_keyValues[0].Text(), 0);
    InsertAtMarker(object, group, false, notify);
    m_lastInsertionCount = static_cast<int>(GetPool()->size());
    return true;
}

void gxSortedPool::InsertAtMarker(gxObjectWithProperties* object, gxMarker* marker, bool hint,
                                  bool notify)
{
    gxObjectWithPropertiesPool& objects = *GetPool();
    const int size = static_cast<int>(objects.size());
    int from = hint ? m_lastInsertionCount - 1 : marker->start;
    if (from < 0 || from >= size)
        from = 0;

    int position = size;
    for (int i = from; i < size; ++i)
    {
        if (GoesBefore(objects[static_cast<size_t>(i)]))
        {
            position = i;
            break;
        }
    }
    // The hint only pays off at the end; anywhere else scan the group properly.
    if (hint && position < size)
    {
        InsertAtMarker(object, marker, false, notify);
        return;
    }

    AddMarkerChain(marker, position);
    objects.insert(objects.begin() + position, object);
    if (hint)
        m_lastInsertionCount = static_cast<int>(objects.size());
    if (notify)
        NotifyPool(gxPOOL_SORTED_INSERTION, nullptr);
}

void gxSortedPool::AddMarkerChain(gxMarker* marker, int start)
{
    const int lastMarkedKey = static_cast<int>(m_sortKeys.size()) - 2;
    for (gxMarker* parent = marker; parent->depth < lastMarkedKey;)
    {
        const size_t key = static_cast<size_t>(parent->depth + 1);
        parent = parent->AddChild(m_keyValues[key].Text(), start);
    }
}

void gxSortedPool::SortPool()
{
    if (GetPool()->empty())
        return;
    const gxObjectWithPropertiesPool order(*GetPool());
    RemoveAll(false, false, false);
    for (gxObjectWithProperties* object : order)
        InsertSorted(object, false, false, false);
}

void gxSortedPool::RemoveSorted(gxObjectWithProperties* object)
{
    const gxObjectWithPropertiesPool& objects = *GetPool();
    const auto it = std::find(objects.begin(), objects.end(), object);
    if (it == objects.end())
        return;
    const int position = static_cast<int>(it - objects.begin());
    Remove(object, true, true, false);
    LowerStarts(&m_topMarkers, position);
}

void gxSortedPool::LowerStarts(gxMarker* marker, int position)
{
    for (const auto& child : marker->children)
    {
        if (child->start >= position)
            --child->start;
        LowerStarts(child.get(), position);
    }
}

void gxSortedPool::RemoveAll(bool notify, bool deleteObjects, bool deselect)
{
    m_topMarkers.children.clear();
    m_topMarkers.childByValue.clear();
    m_lastInsertionCount = 0;
    gxPool::RemoveAll(notify, deleteObjects, deselect);
}

gxObjectWithProperties* gxSortedPool::GetObjectBefore(gxObjectWithProperties* object, bool wrap)
{
    const gxObjectWithPropertiesPool& objects = *GetPool();
    if (objects.empty())
        return nullptr;
    const auto it = std::find(objects.begin(), objects.end(), object);
    if (it != objects.end() && it != objects.begin())
        return *(it - 1);
    return wrap ? objects.back() : nullptr;
}

gxObjectWithProperties* gxSortedPool::GetObjectAfter(gxObjectWithProperties* object, bool wrap)
{
    const gxObjectWithPropertiesPool& objects = *GetPool();
    const auto it = std::find(objects.begin(), objects.end(), object);
    if (it == objects.end())
        return nullptr;
    if (it + 1 != objects.end())
        return *(it + 1);
    return wrap ? objects.front() : nullptr;
}

void gxSortedPool::InsertAfter(gxObjectWithProperties* after, gxObjectWithProperties* object)
{
    gxObjectWithPropertiesPool& objects = *GetPool();
    auto it = std::find(objects.begin(), objects.end(), after);
    objects.insert(it == objects.end() ? objects.end() : it + 1, object);
}
