/*
 * Forwards network questions to whichever function pointers are installed, so the show objects
 * need no direct call into the socket layer.
 */
#include "krLocalNetwork.h"

#include <atomic>

namespace
{
// Constant-initialised, so a reader installed while other units are initialised stays.
std::atomic<krBroadcastCheck> s_broadcastCheck{nullptr};
std::atomic<krInterfaceReader> s_interfaceReader{nullptr};
} // namespace

krBroadcastCheck krSetBroadcastCheck(krBroadcastCheck check)
{
    return s_broadcastCheck.exchange(check);
}

krInterfaceReader krSetInterfaceReader(krInterfaceReader reader)
{
    return s_interfaceReader.exchange(reader);
}

bool krIsBroadcastAddress(unsigned int address)
{
    // Loaded once into a local, so the null test and the call see the same pointer even if it is
    // exchanged in between.
    const krBroadcastCheck check = s_broadcastCheck.load();
    return check && check(address);
}

void krGetLocalInterfaces(std::vector<unsigned int>* addresses, std::vector<unsigned int>* masks)
{
    const krInterfaceReader reader = s_interfaceReader.load();
    if (reader)
    {
        reader(addresses, masks);
        return;
    }
    // Without a reader the output is still emptied, so a caller's old entries cannot pass for
    // interfaces.
    addresses->clear();
    masks->clear();
}

wxString GetAddressStr(unsigned int address)
{
    return wxString::Format("%d.%d.%d.%d", (address >> 24) & 0xFF, (address >> 16) & 0xFF,
                            (address >> 8) & 0xFF, address & 0xFF);
}
