#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

// What the system tells of another running process through /proc: its memory, and counts of
// the network namespace it runs in.
namespace krTest
{
// The resident memory of the process (VmRSS) in kB; none when it cannot be read.
std::optional<uint64_t> ResidentKilobytes(pid_t pid);

// The IPv4 UDP sockets of the process's network namespace bound to a port: how many there
// are and the datagrams the system dropped for them, full buffers and all, added up.
struct UdpPortReading
{
    int sockets = 0;
    uint64_t drops = 0;
    // Bytes waiting in their receive queues.
    uint64_t queued = 0;
};
UdpPortReading ReadUdpPort(pid_t pid, uint16_t port);

// What an interface of the process's network namespace has received; none when the
// namespace has no interface of that name.
struct InterfaceReceiveCounts
{
    uint64_t packets = 0;
    uint64_t errors = 0;
    uint64_t dropped = 0;
};
std::optional<InterfaceReceiveCounts> ReadInterfaceReceived(pid_t pid,
                                                            const std::string& interface);
} // namespace krTest
