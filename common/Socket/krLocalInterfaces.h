#pragma once

#include "KorvidObjects/krLocalNetwork.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// The host's IPv4 interfaces. An interface qualifies when it is up, has an IPv4 address and
// that address is not 127.0.0.1; qualifying interfaces come in the order the system lists them.
// Addresses and netmasks handed out here are in wire order, as in the socket address (the
// first octet in the lowest byte on this machine); the rest of the program holds host order.
// Any thread.

// Zeroes count entries of addresses (may be null), then stores the address of each
// qualifying interface while fewer than count are stored. Returns the number of qualifying
// interfaces, which may exceed count.
int GetLocalAddresses(unsigned int* addresses, unsigned int count);

// Zeroes count entries of both buffers (either may be null). For each of the first count
// qualifying interfaces, when addresses is given: stores its address, stores its netmask when
// netmasks is given, and appends its name. Returns the names; none when addresses is null.
wxArrayString GetNetworkInterfaceNames(unsigned int* addresses, unsigned int count,
                                       unsigned int* netmasks);
