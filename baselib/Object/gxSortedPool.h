#pragma once

#include "gxBlockList.h"
#include "gxPool.h"

#include <wx/arrstr.h>
#include <wx/hashmap.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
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
// Markers per group of the keys 0 .. n-2 let an insertion search from its group instead of
// the pool's start; the hint lets presorted input be appended after one comparison. The
// pool stays sorted, so the search halves its range at each step; once it holds an object
// that lacks a key (which ties with every object) it compares object by object instead.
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
    // One sort key of an object as read when the object was inserted: the number when the
    // property has one, otherwise the value text (one shared copy per distinct text). The
    // pool compares these instead of asking its objects again, which keeps a search among
    // thousands of objects within the processor's cache. A number's text is read from the
    // object in the rare comparison that needs it.
    struct StoredKey
    {
        union
        {
            const wxString* text = nullptr; // without a number
            double number;                  // with hasNumber
            gxObjectWithProperties* owner;  // the first cell of a record
        };
        bool present = false;
        bool hasNumber = false;
    };

    // Reads the object's keys into keys and their properties into properties (one each per
    // sort key); false when it lacks one.
    bool ReadKeys(gxObjectWithProperties* object, StoredKey* keys, gxProperty** properties);
    const wxString* SharedText(const wxString& text);
    StoredKey* NewKeys() { return m_newRecord.data() + 1; }
    // A record per position of the pool: the object, then its keys. The records are read
    // again when the pool was changed other than by sorted insertion.
    void FollowPool();
    bool RecordsInStep() const;
    void ForgetRecords();
    // FindPropertyByName for a key, trying first the row where the key was found last:
    // objects of one class keep their rows in the same order.
    gxProperty* FindKeyProperty(gxObjectWithProperties* object, size_t key);
    // True when the object being inserted goes before the one of the record.
    bool GoesBefore(const StoredKey* record);
    // Key k of the object being inserted against the stored key of other.
    int CompareKey(size_t k, const StoredKey& stored, gxObjectWithProperties* other);
    // The value text of key k: of the object being inserted, and of another object.
    const wxString& NewKeyText(size_t k);
    const wxString& KeyText(gxObjectWithProperties* object, size_t k);
    // The position of the first object from `from` on before which the object being
    // inserted goes, or the pool's size.
    int FindPosition(int from);
    void InsertAtMarker(gxObjectWithProperties* object, gxMarker* marker, bool hint, bool notify);
    void AddMarkerChain(gxMarker* marker, int start);
    void LowerStarts(gxMarker* marker, int position);

    wxArrayString m_sortKeys;
    // The keys as property names (a multi-value key is looked up by its property).
    wxArrayString m_lookupNames;
    gxMarker m_topMarkers;
    int m_lastInsertionCount = 0;
    std::vector<size_t> m_keyRows;
    // The record of the object being inserted, with the properties and texts of its keys.
    std::vector<StoredKey> m_newRecord;
    std::vector<gxProperty*> m_newProperties;
    std::vector<wxString> m_newTexts;
    gxBlockList<StoredKey> m_records;
    // The pool list's hand-outs when the records last followed it.
    size_t m_recordedHandouts = 0;
    std::unordered_set<wxString, wxStringHash, wxStringEqual> m_texts;
    wxString m_work;
    bool m_holdsObjectWithoutKey = false;
};
