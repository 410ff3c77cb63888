#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/event.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class gxCanvasObjectWithProperties;
class gxPool;

// Finds the plan objects that connections name by their item codes: "F" + a fixture ID, "N" +
// a network item's "IP Address" text, "U" + "S", "A" or "N" (sACN, Art-Net, ShowNet) + a
// universe ID. A code names the first such object of g_Pool in pool order.
//
// The look-up tables are made from the pool when first needed after a change, not on every
// look-up: the index observes the pool (additions, removals, bulk changes, its deletion) and
// every fixture, network item and universe it indexed, so that a change of a fixture ID, an
// address or a universe's ID or type, and the deletion of an object, are noticed. Objects pushed
// without a notice change the pool's size, which is compared too; and an object found is checked
// to carry the key still, since a network item follows its device's address silently. The index
// follows g_Pool when the pool is replaced. User-interface thread only.
class krConnectionTargets : public wxEvtHandler
{
public:
    // What a code names. kind is 'F', 'N' or 'U', or 0 for a code that can never name an
    // object; number is the fixture ID, or the universe ID plus its type times 2^32.
    struct Key
    {
        char kind = 0;
        unsigned long long number = 0;
        wxString address;

        bool operator==(const Key& other) const
        {
            return kind == other.kind && number == other.number && address == other.address;
        }
    };

    // The index the connections share; made for the first that asks, gone with the last.
    static std::shared_ptr<krConnectionTargets> Shared();
    // The code of a fixture, network item or universe (told apart by "GenericDescription"):
    // "F7", "N10.0.0.5", "UA3"; a universe of another type gives "U" + its ID. Empty for every
    // other object.
    static wxString CodeOf(gxObjectWithProperties* object);
    // The key of a code; kind 0 for an unknown first letter, a universe code without its type
    // letter, or a number that is not plain decimal digits within 32 bits.
    static Key KeyOf(const wxString& code);

    krConnectionTargets();
    // Leaves the pool and every object it observes.
    ~krConnectionTargets() override;
    krConnectionTargets(const krConnectionTargets&) = delete;
    krConnectionTargets& operator=(const krConnectionTargets&) = delete;

    // The first object of g_Pool the key names now; null for none.
    gxCanvasObjectWithProperties* Find(const Key& key);

private:
    struct Indexed
    {
        // The object as its notices name it.
        const wxObject* sender;
        // Null once the object is deleted.
        gxCanvasObjectWithProperties* object;
        // What the object was indexed under; kind 0 for a universe of no type.
        Key key;
    };

    static bool KeyLess(const Key& a, const Key& b);
    // The fixture, network item or universe with its key; null for other objects.
    static gxCanvasObjectWithProperties* AsTarget(gxObjectWithProperties* object, Key& key);

    // Whether the object, indexed under a key of that kind, still carries the key.
    static bool Carries(gxCanvasObjectWithProperties* object, const Key& key);

    void FollowPool(gxPool* pool);
    void Rebuild();
    void Clear();
    gxCanvasObjectWithProperties* Lookup(const Key& key) const;
    void OnPoolChanged(wxCommandEvent& event);
    void OnObjectChanged(wxCommandEvent& event);
    void OnObjectDeleted(wxCommandEvent& event);
    // Marks the index stale when the object's key is no longer the one it was indexed under.
    void CheckIdentity(const wxObject* sender);
    // The observed object the notice came from; null for another sender or a deleted object.
    Indexed* Observed(const wxObject* sender);

    gxPool* m_pool = nullptr;
    bool m_stale = true;
    // The pool's size when the tables were made: an object pushed without notice changes it.
    size_t m_builtSize = 0;
    // The fixtures, network items and universes in pool order. Sorted positions rather than
    // hash tables: made anew from thousands of objects at a time, they cost two sorts instead
    // of an allocation per object.
    std::vector<Indexed> m_indexed;
    // Every object observed (once), by address.
    std::vector<size_t> m_byObject;
    // By key; of one key the first in the pool first.
    std::vector<size_t> m_byKey;
};
