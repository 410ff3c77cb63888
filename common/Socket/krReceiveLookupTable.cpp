#include "krReceiveLookupTable.h"

#include "KorvidObjects/krUniverse.h"

#include <algorithm>

krReceiveLookupTable::krReceiveLookupTable(size_t size, int type, int firstNumber)
    : m_entries(std::make_unique<Entry[]>(size)), m_type(type), m_firstNumber(firstNumber)
{
}

krReceiveLookupTable::~krReceiveLookupTable()
{
    Clear();
}

krReceiveLookupTable::BatchHold::BatchHold(krReceiveLookupTable& table) : m_table(table)
{
    krSingleTypeList* universes = g_UniverseList;
    if (universes && universes->GetMutex().Lock() == wxMUTEX_NO_ERROR)
        m_table.m_heldGuard = &universes->GetMutex();
}

krReceiveLookupTable::BatchHold::~BatchHold()
{
    if (m_table.m_heldGuard)
        m_table.m_heldGuard->Unlock();
    m_table.m_heldGuard = nullptr;
}

krUniverse* krReceiveLookupTable::UniverseLocked(size_t index, unsigned int sender)
{
    Entry& entry = m_entries[index];
    if (!entry.universe)
    {
        entry.universe =
            krUniverse::FindUniverseLocked(static_cast<int>(index) + m_firstNumber, m_type);
        if (!entry.universe)
            return nullptr;
        m_filled.push_back(static_cast<uint16_t>(index));
    }
    if (sender != entry.lastSender.load())
        entry.universe->UpdateSender(sender, &entry.lastSender);
    return entry.universe;
}

void krReceiveLookupTable::Clear()
{
    krSingleTypeList* universes = g_UniverseList;
    if (!universes)
    {
        ClearLocked();
        return;
    }
    wxMutexLocker lock(universes->GetMutex());
    ClearLocked();
}

void krReceiveLookupTable::ClearLocked()
{
    for (uint16_t index : m_filled)
        ForgetEntry(m_entries[index]);
    m_filled.clear();
}

void krReceiveLookupTable::Remove(krUniverse* universe)
{
    const auto forget = [&](uint16_t index) {
        Entry& entry = m_entries[index];
        if (entry.universe != universe)
            return false;
        ForgetEntry(entry);
        return true;
    };
    m_filled.erase(std::remove_if(m_filled.begin(), m_filled.end(), forget), m_filled.end());
}

void krReceiveLookupTable::ForgetEntry(Entry& entry)
{
    // The universe may outlive the table (its type changed, then the thread was deleted): its
    // sender records must not clear the slot afterwards.
    if (entry.universe)
        entry.universe->ReleaseSenderSlot(&entry.lastSender);
    entry.universe = nullptr;
    // A stale sender would keep the universe that takes the entry next from hearing of it.
    entry.lastSender = 0;
}
