/*
 * Answers look-ups by key from a hash map instead of a walk of the list. m_members remembers the
 * key each universe is filed under, and m_slots counts the list entries per key and points at the
 * first. Appending, removing and changing a key all go through Enter and Leave, which walk the
 * list only when the counts can't tell which universe comes first.
 */
#include "krUniverseIndex.h"

#include "krUniverse.h"

#include <memory>

// The type fills the upper half: index 2 of type 1 gives 0x100000002. Casting index to 32 bits
// first keeps a negative one from spilling into the type.
uint64_t krUniverseIndex::MakeKey(int index, int type)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32) |
           static_cast<uint32_t>(index);
}

krUniverseIndex& krUniverseIndex::Of(krSingleTypeList& list)
{
    if (auto* index = dynamic_cast<krUniverseIndex*>(list.GetIndexLocked()))
        return *index;
    auto made = std::make_unique<krUniverseIndex>(*list.GetPool());
    krUniverseIndex& index = *made;
    list.SetIndexLocked(std::move(made));
    return index;
}

krUniverseIndex::krUniverseIndex(const gxObjectWithPropertiesPool& list) : m_list(list)
{
}

krUniverse* krUniverseIndex::Find(uint64_t key) const
{
    const auto slot = m_slots.find(key);
    return slot == m_slots.end() ? nullptr : slot->second.first;
}

bool krUniverseIndex::Holds(const krUniverse* universe) const
{
    return m_members.count(universe) != 0;
}

bool krUniverseIndex::KeyChanged(krUniverse* universe)
{
    const auto found = m_members.find(universe);
    if (found == m_members.end())
        return false;
    Member& member = found->second;
    const uint64_t key = universe->GetLookupKey();
    if (key == member.key)
        return true;
    // The new key must be stored before Leave and Enter, because FindFirstInList compares member
    // keys; with the old one, Leave could pick this universe again.
    const uint64_t previous = member.key;
    member.key = key;
    Leave(universe, previous, member.occurrences);
    Enter(universe, key, member.occurrences, false);
    return true;
}

void krUniverseIndex::Appended(gxObjectWithProperties* object)
{
    auto* universe = dynamic_cast<krUniverse*>(object);
    if (!universe)
        return;
    // A universe listed again keeps its member, so the entry counts under the key already filed
    // there, whatever GetLookupKey returns now.
    Member& member =
        m_members.try_emplace(object, Member{universe, universe->GetLookupKey(), 0}).first->second;
    ++member.occurrences;
    Enter(universe, member.key, 1, true);
}

void krUniverseIndex::Removed(gxObjectWithProperties* object)
{
    const auto found = m_members.find(object);
    if (found == m_members.end())
        return;
    // Copied out because the erase below invalidates found.
    krUniverse* universe = found->second.universe;
    const uint64_t key = found->second.key;
    if (--found->second.occurrences == 0)
        m_members.erase(found);
    Leave(universe, key, 1);
}

void krUniverseIndex::Rebuild(const gxObjectWithPropertiesPool& list)
{
    m_members.clear();
    m_slots.clear();
    for (gxObjectWithProperties* object : list)
        Appended(object);
}

void krUniverseIndex::Enter(krUniverse* universe, uint64_t key, size_t entries, bool appended)
{
    Slot& slot = m_slots[key];
    slot.entries += entries;
    // Equal counts mean the slot was empty before. Otherwise an appended entry comes last and
    // can't displace the first, while a changed key may belong to a universe further ahead.
    if (slot.entries == entries)
        slot.first = universe;
    else if (!appended)
        FindFirstInList(slot, key);
}

void krUniverseIndex::Leave(const krUniverse* universe, uint64_t key, size_t entries)
{
    // The slot exists because each member's occurrences are counted under its stored key.
    const auto found = m_slots.find(key);
    Slot& slot = found->second;
    slot.entries -= entries;
    if (slot.entries == 0)
        m_slots.erase(found);
    else if (slot.first == universe)
        FindFirstInList(slot, key);
}

void krUniverseIndex::FindFirstInList(Slot& slot, uint64_t key) const
{
    for (const gxObjectWithProperties* object : m_list)
    {
        const auto member = m_members.find(object);
        if (member != m_members.end() && member->second.key == key)
        {
            slot.first = member->second.universe;
            return;
        }
    }
}
