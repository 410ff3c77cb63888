/*
 * Turns the interfaces the system reports into a filtered list with broadcast addresses, and
 * derives from that list and the user's choice the broadcast list given to g_BroadcastAddress. A
 * refresh first rereads the interfaces and passes their addresses and netmasks to
 * krNetworkInterfaces, and only then rebuilds the broadcast list, which is computed from the new
 * entries. The interface list and the three number vectors are filled in step, one element each
 * per kept interface. RefreshNetworkSettings judges changes against a stored snapshot, so a
 * rebuild made between two refreshes does not hide them.
 */
#include "krNetworkInterfaceList.h"

#include "krBroadcastAddressList.h"
#include "krNetworkInterfaces.h"
#include "Socket/krLocalInterfaces.h"

#include <wx/intl.h>

#include <arpa/inet.h>

#include <utility>

namespace
{
// Every broadcast of the choice of all interfaces also goes to these, after the interfaces'
// own broadcast addresses.
const char* const kGeneralBroadcasts[] = {"2.255.255.255", "255.255.255.255"};

bool IsListed(unsigned int address)
{
    const unsigned int firstOctet = address >> 24;
    return firstOctet != 127 && firstOctet <= 223;
}

krNetworkInterface MakeEntry(const krReportedInterface& reported)
{
    krNetworkInterface entry;
    entry.name = reported.name;
    entry.address = reported.address;
    entry.netmask = reported.netmask;
    entry.broadcast = reported.address | ~reported.netmask;
    entry.broadcastText = GetAddressStr(entry.broadcast);
    entry.displayText = wxString::Format(_("%s (IP: %s, Broadcast Addr.: %s)"), entry.name,
                                         GetAddressStr(entry.address), entry.broadcastText);
    return entry;
}

void AddUnique(wxArrayString& list, const wxString& text)
{
    if (list.Index(text, true) == wxNOT_FOUND)
        list.Add(text);
}
} // namespace

std::vector<krReportedInterface> krNetworkInterfaceList::ReadLocalInterfaces()
{
    unsigned int addresses[kMaxInterfaces];
    unsigned int netmasks[kMaxInterfaces];
    const wxArrayString names = GetNetworkInterfaceNames(addresses, kMaxInterfaces, netmasks);
    std::vector<krReportedInterface> interfaces;
    // The arrays start uninitialised, so only entries that have a name are read. ntohl gives the
    // host order that the shift in IsListed depends on.
    for (size_t i = 0; i < names.size(); ++i)
        interfaces.push_back({names[i], ntohl(addresses[i]), ntohl(netmasks[i])});
    return interfaces;
}

krNetworkInterfaceList::krNetworkInterfaceList(Reader reader) : m_reader(std::move(reader))
{
}

bool krNetworkInterfaceList::UpdateNetworkInterfaces()
{
    // The previous vectors are moved aside for the comparison at the end, which needs them after
    // the members have been refilled.
    const std::vector<unsigned int> oldAddresses = std::move(m_addresses);
    const std::vector<unsigned int> oldNetmasks = std::move(m_netmasks);
    const std::vector<unsigned int> oldBroadcasts = std::move(m_broadcasts);
    m_interfaces.clear();
    m_addresses.clear();
    m_netmasks.clear();
    m_broadcasts.clear();
    for (const krReportedInterface& reported : m_reader())
    {
        if (!IsListed(reported.address))
            continue;
        m_interfaces.push_back(MakeEntry(reported));
        m_addresses.push_back(m_interfaces.back().address);
        m_netmasks.push_back(m_interfaces.back().netmask);
        m_broadcasts.push_back(m_interfaces.back().broadcast);
    }
    // Handed on at every update, changed or not.
    krNetworkInterfaces::Set(m_addresses, m_netmasks);
    return !IntArrayIsEqual(m_broadcasts, oldBroadcasts) ||
           !IntArrayIsEqual(m_netmasks, oldNetmasks) || !IntArrayIsEqual(m_addresses, oldAddresses);
}

bool krNetworkInterfaceList::UpdateBroadcastAddress()
{
    if (m_choice == kNoChoice)
        return false;
    return g_BroadcastAddress.Set(BroadcastListForChoice());
}

// Callers must rule out kNoChoice first: -1 would pass the size test below and be used as an
// index.
wxArrayString krNetworkInterfaceList::BroadcastListForChoice() const
{
    wxArrayString list;
    if (m_choice == 0)
    {
        // Two interfaces in the same subnet share a broadcast address, which enters the list once.
        for (const krNetworkInterface& entry : m_interfaces)
            AddUnique(list, entry.broadcastText);
        for (const char* general : kGeneralBroadcasts)
            AddUnique(list, general);
    }
    else if (m_choice <= static_cast<int>(m_interfaces.size()))
    {
        list.Add(m_interfaces[m_choice - 1].broadcastText);
    }
    else
    {
        // The chosen interface went away since the choice was built.
        for (const char* general : kGeneralBroadcasts)
            list.Add(general);
    }
    return list;
}

bool krNetworkInterfaceList::RefreshNetworkSettings()
{
    // Interfaces come first because the broadcast list is built from them. Both results are
    // ignored: they compare with the last rebuild, whereas this method must compare with the last
    // refresh.
    UpdateNetworkInterfaces();
    UpdateBroadcastAddress();
    Reported current = Current();
    const bool changed = !(current == m_reported);
    m_reported = std::move(current);
    return changed;
}

krNetworkInterfaceList::Reported krNetworkInterfaceList::Current() const
{
    return {m_addresses, m_netmasks, m_broadcasts,
            m_choice == kNoChoice ? wxArrayString() : BroadcastListForChoice()};
}

bool krNetworkInterfaceList::Reported::operator==(const Reported& other) const
{
    return IntArrayIsEqual(broadcasts, other.broadcasts) &&
           IntArrayIsEqual(netmasks, other.netmasks) &&
           IntArrayIsEqual(addresses, other.addresses) && broadcastList == other.broadcastList;
}

bool krNetworkInterfaceList::IntArrayIsEqual(const std::vector<unsigned int>& a,
                                             const std::vector<unsigned int>& b)
{
    return a == b;
}

void krNetworkInterfaceList::StartChoice(int position)
{
    // Read before m_choice is overwritten. Only the first choice sets the snapshot; doing so on
    // later ones would swallow a change that no refresh has reported yet.
    const bool first = m_choice == kNoChoice;
    m_choiceNames.clear();
    for (const krNetworkInterface& entry : m_interfaces)
        m_choiceNames.push_back(entry.name);
    m_choice = position;
    if (first)
        m_reported = Current();
}

int krNetworkInterfaceList::PositionForName(const wxString& name) const
{
    if (name == kAllInterfaces)
        return 0;
    // Entry i is position i + 1, since 0 means all interfaces. The first of several equal names
    // wins.
    for (size_t i = 0; i < m_interfaces.size(); ++i)
    {
        if (m_interfaces[i].name == name)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

wxString krNetworkInterfaceList::StoredInterfaceName() const
{
    if (m_choice <= 0)
        return kAllInterfaces;
    if (m_choice <= static_cast<int>(m_interfaces.size()))
        return m_interfaces[m_choice - 1].name;
    // If position 3 was chosen among three interfaces and two remain, the current list has no such
    // entry and m_choiceNames[2] supplies the name.
    if (m_choice <= static_cast<int>(m_choiceNames.size()))
        return m_choiceNames[m_choice - 1];
    return kAllInterfaces;
}
