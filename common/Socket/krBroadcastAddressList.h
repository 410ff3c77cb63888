#pragma once

#include <wx/arrstr.h>

#include <mutex>
#include <string>
#include <vector>

// The dotted IPv4 destinations of every broadcast. The user-interface thread rebuilds it
// (every second, from the chosen interfaces); the sockets copy it on their own threads and the
// universes' sender check reads it on the receive threads. A rebuild is built aside and
// exchanged under the list's lock, so every reader sees the old list or the new one whole.
class krBroadcastAddressList
{
public:
    // Replaces the list; true when it differs from the previous one.
    bool Set(const wxArrayString& addresses);
    void Clear();
    // A copy of the list as it stands.
    wxArrayString Get() const;
    // Whether the dotted text of the host-order address is in the list (exact text match).
    // Allocates nothing, for the receive threads.
    bool Contains(unsigned int address) const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_addresses;
};

// The application's broadcast list.
extern krBroadcastAddressList g_BroadcastAddress;
