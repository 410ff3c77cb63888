#pragma once

#include <wx/string.h>

#include <vector>

// What the show objects read of the computer's own network, which the socket layer keeps: the
// destinations the program broadcasts to (krBroadcastAddressList) and the local interfaces
// (krNetworkInterfaces). Each of those lists installs its reader here when it is linked in;
// until then there is no broadcast destination and no local interface. Any thread: readers are
// installed before any thread starts and read without a lock.

// Whether the host-order address is one of the program's broadcast destinations. Allocates
// nothing, for the receive threads.
using krBroadcastCheck = bool (*)(unsigned int address);
// A consistent copy of the local interfaces' addresses and netmasks, host order and
// index-parallel.
using krInterfaceReader = void (*)(std::vector<unsigned int>* addresses,
                                   std::vector<unsigned int>* masks);

// Install a reader and return the one it replaces; null removes it.
krBroadcastCheck krSetBroadcastCheck(krBroadcastCheck check);
krInterfaceReader krSetInterfaceReader(krInterfaceReader reader);

// Through the installed readers: false, and no interfaces, while none is installed.
bool krIsBroadcastAddress(unsigned int address);
void krGetLocalInterfaces(std::vector<unsigned int>* addresses, std::vector<unsigned int>* masks);

// A host-order address as dotted text, high byte first: "192.168.0.1".
wxString GetAddressStr(unsigned int address);
