/*
 * Holds one process-wide pair of address and netmask lists behind a single mutex. Static
 * initialisation registers Get as the interface reader, so no start-up call is needed; before the
 * first Set and after Clear, readers get empty lists.
 */
#include "krNetworkInterfaces.h"

#include "KorvidObjects/krLocalNetwork.h"

#include <algorithm>

// These are defined above the registration below so that they are constructed before Get is handed
// out.
std::mutex krNetworkInterfaces::s_mutex;
std::vector<unsigned int> krNetworkInterfaces::s_addresses;
std::vector<unsigned int> krNetworkInterfaces::s_masks;

namespace
{
// The network items' reachability reads these lists.
[[maybe_unused]] const krInterfaceReader s_replacedReader =
    krSetInterfaceReader(krNetworkInterfaces::Get);
} // namespace

void krNetworkInterfaces::Set(const std::vector<unsigned int>& addresses,
                              const std::vector<unsigned int>& masks)
{
    // Held across both assignments; otherwise a reader could pair new addresses with old masks.
    std::lock_guard<std::mutex> lock(s_mutex);
    s_addresses = addresses;
    s_masks = masks;
}

void krNetworkInterfaces::Clear()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_addresses.clear();
    s_masks.clear();
}

void krNetworkInterfaces::Get(std::vector<unsigned int>* addresses,
                              std::vector<unsigned int>* masks)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    *addresses = s_addresses;
    *masks = s_masks;
}

bool krNetworkInterfaces::Contains(unsigned int address)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return std::find(s_addresses.begin(), s_addresses.end(), address) != s_addresses.end();
}
