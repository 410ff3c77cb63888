#pragma once

#include "krSingleTypeList.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class krUniverse;

// The universes of a universe list by their published look-up key (krUniverse::GetLookupKey):
// for each key the first listed universe with it, the one a walk of the list in its order
// would find. The list keeps it in step with its changes; a universe whose key changes tells
// it through KeyChanged. Everything here runs while the list's mutex is held.
class krUniverseIndex : public krSingleTypeListIndex
{
public:
    // The look-up key of universe number index of the type.
    static uint64_t MakeKey(int index, int type);
    // The list's index, made from the list and set as its index the first time.
    static krUniverseIndex& Of(krSingleTypeList& list);

    explicit krUniverseIndex(const gxObjectWithPropertiesPool& list);

    // The first listed universe with the key; null when none.
    krUniverse* Find(uint64_t key) const;
    // Whether the list holds the universe.
    bool Holds(const krUniverse* universe) const;
    // Files a listed universe under its new key; false, and nothing changes, for one that is
    // not listed.
    bool KeyChanged(krUniverse* universe);

    void Appended(gxObjectWithProperties* object) override;
    void Removed(gxObjectWithProperties* object) override;
    void Rebuild(const gxObjectWithPropertiesPool& list) override;

private:
    struct Member
    {
        krUniverse* universe;
        uint64_t key;
        // How often the list holds the universe.
        size_t occurrences;
    };

    struct Slot
    {
        krUniverse* first = nullptr;
        // The list entries with the key.
        size_t entries = 0;
    };

    // Counts entries of the universe under key; appended: they are the list's last.
    void Enter(krUniverse* universe, uint64_t key, size_t entries, bool appended);
    // Takes entries of the universe off key's count.
    void Leave(const krUniverse* universe, uint64_t key, size_t entries);
    // Points key's slot at the first universe with it in list order: the walk that a change of
    // the first one needs while others share its key.
    void FindFirstInList(Slot& slot, uint64_t key) const;

    const gxObjectWithPropertiesPool& m_list;
    std::unordered_map<const gxObjectWithProperties*, Member> m_members;
    std::unordered_map<uint64_t, Slot> m_slots;
};
