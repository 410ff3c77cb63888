/*
 * Keeps sender records in a vector of owning pointers and searches it linearly, so list order
 * decides which record wins when several match. Append copies a record to the end, the lookups
 * hand out pointers into the list, and Age counts the records down and drops expired ones. A
 * pointer from a lookup dangles once Age removes its record.
 */
#include "krNetworkItemSenderList.h"

#include <algorithm>
#include <set>

krNetworkItemSender* krNetworkItemSenderList::Append(const krNetworkItemSender& record)
{
    m_records.push_back(std::make_unique<krNetworkItemSender>(record));
    return m_records.back().get();
}

krNetworkItemSender* krNetworkItemSenderList::Find(unsigned int ip, unsigned long long key) const
{
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it)
    {
        if ((*it)->ip == ip && (*it)->key == key)
            return it->get();
    }
    return nullptr;
}

krNetworkItemSender* krNetworkItemSenderList::FindByAddress(unsigned int ip) const
{
    for (const auto& record : m_records)
    {
        if (record->ip == ip)
            return record.get();
    }
    return nullptr;
}

krNetworkItemSender* krNetworkItemSenderList::FindByName(const wxString& name) const
{
    for (const auto& record : m_records)
    {
        if (record->name == name)
            return record.get();
    }
    return nullptr;
}

krNetworkItemSender* krNetworkItemSenderList::FindByKey(unsigned long long key) const
{
    // Key 0 means an unknown MAC and several records may carry it, so a search for it would return
    // an unrelated device.
    if (key == 0)
        return nullptr;
    for (const auto& record : m_records)
    {
        if (record->key == key)
            return record.get();
    }
    return nullptr;
}

int krNetworkItemSenderList::Age()
{
    for (const auto& record : m_records)
        --record->timeToLive;
    // remove_if keeps the survivors in order. A record at 7 that is not refreshed goes on the
    // seventh call.
    const auto expired = std::remove_if(m_records.begin(), m_records.end(),
                                        [](const auto& record) { return record->timeToLive <= 0; });
    // Counted before erase, which invalidates the iterator.
    const auto removed = static_cast<int>(m_records.end() - expired);
    m_records.erase(expired, m_records.end());
    return removed;
}

wxString krNetworkItemSenderList::JoinNames(const wxString& separator) const
{
    wxString joined;
    for (size_t i = 0; i < m_records.size(); ++i)
    {
        // Separator only between names, so an empty list gives an empty string.
        if (i > 0)
            joined += separator;
        joined += m_records[i]->name;
    }
    return joined;
}

size_t krNetworkItemSenderList::CountDistinctAddresses() const
{
    std::set<unsigned int> addresses;
    for (const auto& record : m_records)
        addresses.insert(record->ip);
    return addresses.size();
}

krNetworkItemSender* krNetworkItemSenderList::GetFirst() const
{
    return m_records.empty() ? nullptr : m_records.front().get();
}
