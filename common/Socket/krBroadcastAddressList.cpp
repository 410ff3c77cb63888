/*
 * Keeps the broadcast destinations as text under a mutex and installs a membership check on them
 * for the universes.
 */
#include "krBroadcastAddressList.h"

#include "KorvidObjects/krLocalNetwork.h"

#include <algorithm>
#include <cstdio>
#include <utility>

// Defined above the registration below, so the list is constructed before the check that reads it
// is installed.
krBroadcastAddressList g_BroadcastAddress;

namespace
{
bool IsInBroadcastList(unsigned int address)
{
    return g_BroadcastAddress.Contains(address);
}

// The universes' sender check reads the application's list.
[[maybe_unused]] const krBroadcastCheck s_replacedCheck = krSetBroadcastCheck(IsInBroadcastList);
} // namespace

bool krBroadcastAddressList::Set(const wxArrayString& addresses)
{
    // The text is converted before locking, so readers wait only for the comparison and the swap.
    std::vector<std::string> list;
    list.reserve(addresses.size());
    for (const wxString& address : addresses)
        list.push_back(address.ToStdString());
    std::lock_guard<std::mutex> lock(m_mutex);
    // Order and duplicates count: the same addresses in another order are a change.
    if (list == m_addresses)
        return false;
    m_addresses.swap(list);
    return true;
}

void krBroadcastAddressList::Clear()
{
    Set(wxArrayString());
}

wxArrayString krBroadcastAddressList::Get() const
{
    wxArrayString copy;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const std::string& address : m_addresses)
        copy.Add(wxString::FromUTF8(address));
    return copy;
}

bool krBroadcastAddressList::Contains(unsigned int address) const
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xFF,
                  (address >> 8) & 0xFF, address & 0xFF);
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_addresses.begin(), m_addresses.end(),
                       [&](const std::string& entry) { return entry == text; });
}
