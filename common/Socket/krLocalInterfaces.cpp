/*
 * Copies the qualifying entries of getifaddrs into a vector, from which both public functions fill
 * the caller's buffers. GetLocalAddresses reports how many interfaces qualify,
 * GetNetworkInterfaceNames only those it stored. No list is kept between calls.
 */
#include "krLocalInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct QualifyingInterface
{
    std::string name;
    unsigned int address; // wire order
    unsigned int netmask; // wire order
};

// Gives 0 for a missing address or another family, so an entry without a netmask is reported with
// netmask 0.
unsigned int WireAddress(const sockaddr* address)
{
    if (!address || address->sa_family != AF_INET)
        return 0;
    return reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr;
}

bool Qualifies(const ifaddrs& entry)
{
    return entry.ifa_addr && (entry.ifa_flags & IFF_UP) && entry.ifa_addr->sa_family == AF_INET &&
           WireAddress(entry.ifa_addr) != htonl(INADDR_LOOPBACK);
}

std::vector<QualifyingInterface> QualifyingInterfaces()
{
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        return {};
    // Frees the system's list on every return. The entries' names lie in that list, which is why
    // QualifyingInterface holds a string of its own.
    std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, freeifaddrs);
    std::vector<QualifyingInterface> result;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next)
    {
        if (Qualifies(*entry))
            result.push_back(
                {entry->ifa_name, WireAddress(entry->ifa_addr), WireAddress(entry->ifa_netmask)});
    }
    return result;
}

void Zero(unsigned int* buffer, unsigned int count)
{
    if (buffer)
        std::fill(buffer, buffer + count, 0u);
}
} // namespace

int GetLocalAddresses(unsigned int* addresses, unsigned int count)
{
    Zero(addresses, count);
    const std::vector<QualifyingInterface> interfaces = QualifyingInterfaces();
    // With count 2 and three qualifying interfaces, two addresses are stored and 3 is returned.
    for (unsigned int i = 0; addresses && i < count && i < interfaces.size(); ++i)
        addresses[i] = interfaces[i].address;
    return static_cast<int>(interfaces.size());
}

wxArrayString GetNetworkInterfaceNames(unsigned int* addresses, unsigned int count,
                                       unsigned int* netmasks)
{
    Zero(addresses, count);
    Zero(netmasks, count);
    wxArrayString names;
    if (!addresses)
        return names;
    const std::vector<QualifyingInterface> interfaces = QualifyingInterfaces();
    for (unsigned int i = 0; i < count && i < interfaces.size(); ++i)
    {
        addresses[i] = interfaces[i].address;
        if (netmasks)
            netmasks[i] = interfaces[i].netmask;
        names.Add(wxString(interfaces[i].name.c_str(), wxConvLibc));
    }
    return names;
}
