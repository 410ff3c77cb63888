#pragma once

// What the receive benchmarks share: the check of their network namespace and the datagrams
// they send (E1.31 data packets, batches sent with sendmmsg).

#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace krBench
{
// True when this process runs in a network namespace whose only interface is lo.
inline bool InPrivateNetwork()
{
    std::set<std::string> names;
    if (struct if_nameindex* interfaces = if_nameindex())
    {
        for (const struct if_nameindex* entry = interfaces; entry->if_index != 0; ++entry)
            names.insert(entry->if_name);
        if_freenameindex(interfaces);
    }
    return names == std::set<std::string>{"lo"};
}

inline void Put16BE(std::vector<uint8_t>& packet, size_t at, unsigned int value)
{
    packet[at] = static_cast<uint8_t>(value >> 8);
    packet[at + 1] = static_cast<uint8_t>(value);
}

// An E1.31 data packet of 512 slots for the universe from the named source, priority 100; the
// sequence is byte 111.
inline std::vector<uint8_t> AcnFor(int universe, const char* source)
{
    std::vector<uint8_t> packet(126, 0);
    Put16BE(packet, 0, 0x0010);
    const char identifier[] = "ASC-E1.17";
    std::copy(identifier, identifier + sizeof identifier - 1, packet.begin() + 4);
    packet[21] = 0x04; // root vector: data
    packet[43] = 0x02; // framing vector: DMX data
    std::copy(source, source + std::min<size_t>(std::strlen(source), 63), packet.begin() + 44);
    packet[108] = 100;
    Put16BE(packet, 113, static_cast<unsigned int>(universe));
    packet[117] = 0x02;
    packet[118] = 0xA1;
    Put16BE(packet, 121, 1);
    Put16BE(packet, 123, 513);
    packet.resize(126 + 512, 0x80);
    for (size_t layer : {16u, 38u, 115u})
        Put16BE(packet, layer, 0x7000 | static_cast<unsigned int>(packet.size() - layer));
    return packet;
}

// Sends packets[first, end), each to its target, with as few sendmmsg calls as the socket
// takes; returns how many went out.
inline long SendDatagrams(int descriptor, std::vector<std::vector<uint8_t>>& packets,
                          std::vector<sockaddr_in>& targets, size_t first, size_t end)
{
    std::vector<iovec> parts(end - first);
    std::vector<mmsghdr> messages(end - first);
    for (size_t i = first; i < end; ++i)
    {
        parts[i - first] = {packets[i].data(), packets[i].size()};
        msghdr& header = messages[i - first].msg_hdr;
        header = {};
        header.msg_name = &targets[i];
        header.msg_namelen = sizeof(sockaddr_in);
        header.msg_iov = &parts[i - first];
        header.msg_iovlen = 1;
    }
    long sent = 0;
    for (size_t done = 0; done < messages.size();)
    {
        const int now = sendmmsg(descriptor, messages.data() + done,
                                 static_cast<unsigned int>(messages.size() - done), 0);
        if (now <= 0)
            break;
        done += static_cast<size_t>(now);
        sent += now;
    }
    return sent;
}
} // namespace krBench
