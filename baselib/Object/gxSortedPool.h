#pragma once

#include "gxPool.h"

#include <wx/arrstr.h>
#include <wx/hashmap.h>

#include <memory>
#include <unordered_map>
#include <vector>

class gxProperty;

// One group of a sorted pool: the objects sharing the value text of the sort key at the
// marker's depth. Its start is a pool position from which a scan for the group may begin;
// it never lies after the group's first object (it may lie before it).
struct gxMarker
{
    wxString value;
    int start = 0;
    int depth = 0;
    std::vector<std::unique_ptr<gxMarker>> children;
    // Finds a child by value without walking the list.
    std::unordered_map<wxString, gxMarker*, wxStringHash, wxStringEqual> childByValue;

    gxMarker* FindChild(const wxString& childValue) const;
    gxMarker* AddChild(const wxString& childValue, int childStart);
};

// A pool kept in the natural order of a list of sort-key properties (primary key first).
// Markers per group of the keys 0 .. n-2 let an insertion scan from its group instead of
// the pool's start; the hint lets presorted input be appended after one comparison.
// Insertions are announced with the code -1 and null data.
class gxSortedPool : public gxPool
{
public:
    // The key text is cut at each "," and each piece trimmed; an empty text gives no key.
    gxSortedPool(const wxString& sortKeys, int maxCount);
    explicit gxSortedPool(int maxCount);
    ~gxSortedPool() override;

    // Appends with -1 or a position beyond the keys, otherwise inserts at that position.
    void AddSortProperty(const wxString& name, int position);
    const wxArrayString& GetSortProperties() const { return m_sortKeys; }

    // True when the object started a new top-level group (or there are no keys). The third
    // argument has no use.
    bool InsertSorted(gxObjectWithProperties* object, bool notify, bool unused, bool hint);
    void SortPool();
    // Removes the object (announced, not deleted) and keeps the markers' starts valid.
    void RemoveSorted(gxObjectWithProperties* object);
    void RemoveAll(bool notify, bool deleteObjects, bool deselect) override;

    gxObjectWithProperties* GetObjectBefore(gxObjectWithProperties* object, bool wrap);
    gxObjectWithProperties* GetObjectAfter(gxObjectWithProperties* object, bool wrap);
    // Puts object directly behind after, or at the end; no notice, no marker change.
    void InsertAfter(gxObjectWithProperties* after, gxObjectWithProperties* object);

    int GetMarkerCount() const;

private:
    // The new object's sort-key values, read once per insertion; the text only when a
    // marker or a text comparison needs it.
    struct KeyValue
    {
        gxProperty* property = nullptr;
        bool hasNumber = false;
        double number = 0;
        bool textRead = false;
        wxString text;

        const wxString& Text();
    };

    void PrepareKeys(gxObjectWithProperties* object);
    // FindPropertyByName for a key, trying first the row where the key was found last:
    // objects of one class keep their rows in the same order.
    gxProperty* FindKeyProperty(gxObjectWithProperties* object, size_t key);
    // True when the prepared object goes before other.
    bool GoesBefore(gxObjectWithProperties* other);
    int CompareKey(KeyValue& x, gxProperty* other) const;
    void InsertAtMarker(gxObjectWithProperties* object, gxMarker* marker, bool hint, bool notify);
    void AddMarkerChain(gxMarker* marker, int start);
    void LowerStarts(gxMarker* marker, int position);

    wxArrayString m_sortKeys;
    // The keys as property names (a multi-value key is looked up by its property).
    wxArrayString m_lookupNames;
    gxMarker m_topMarkers;
    int m_lastInsertionCount = 0;
    std::vector<KeyValue> m_keyValues;
    std::vector<size_t> m_keyRows;
};
