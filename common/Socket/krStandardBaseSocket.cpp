/*
 * Wraps an IPv4 datagram socket with sending, blocking batch reads and multicast membership. Init
 * opens the descriptor the other calls use, and m_ok becomes true only after its last step.
 * Receive and ReceiveBatch both end in Read, which blocks in recvmmsg until a datagram arrives or
 * StopReceiving shuts the reading side. StopReceiving sets m_stopped before the shutdown, the read
 * path tests it before and after blocking, and Close alone resets it.
 */
#include "krStandardBaseSocket.h"

#include "krLocalInterfaces.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr unsigned int kMaxMulticastInterfaces = 10;

// Strict dotted IPv4 text ("10.0.0.255") as a wire-order address; false for anything else.
bool ParseDotted(const wxString& text, in_addr& address)
{
    return inet_pton(AF_INET, text.ToStdString().c_str(), &address) == 1;
}

sockaddr_in MakeAddress(in_addr address, uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr = address;
    result.sin_port = htons(port);
    return result;
}
} // namespace

krStandardBaseSocket::krStandardBaseSocket(wxEvtHandler* owner, int eventId)
    : m_owner(owner), m_eventId(eventId)
{
}

krStandardBaseSocket::~krStandardBaseSocket()
{
    Close();
}

void krStandardBaseSocket::Close()
{
    // Setting the descriptor to -1 afterwards makes a second Close harmless, and clearing
    // m_stopped lets a reopened socket read again.
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
    m_ok = false;
    m_stopped = false;
}

bool krStandardBaseSocket::Init(uint16_t localPort, uint16_t destinationPort, bool reuse, bool bind)
{
    Close();
    m_localPort = localPort;
    m_destinationPort = destinationPort != 0 ? destinationPort : localPort;
    m_descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_descriptor < 0)
    {
        std::printf("Failed Creating Socket\n");
        return false;
    }
    const int on = 1;
    // Both reuse options have to be set before the bind below, which is where the system checks
    // whether the port may be shared.
    if (reuse && setsockopt(m_descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
    {
        std::printf("Failed to ReUse the Address\n");
        return false;
    }
    if (reuse && setsockopt(m_descriptor, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0)
    {
        std::printf("Failed to ReUse the Port\n");
        return false;
    }
    if (setsockopt(m_descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
    {
        std::printf("Failed Setting Broadcast\n");
        return false;
    }
    const sockaddr_in local = MakeAddress(in_addr{htonl(INADDR_ANY)}, localPort);
    // The global qualifier is needed because the parameter bind hides the function of that name.
    if (bind && ::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    {
        std::printf("Failed to bind Socket\n");
        return false;
    }
    m_ok = true;
    return true;
}

bool krStandardBaseSocket::Send(const void* data, int length, const wxString& host)
{
    wxArrayString hosts;
    hosts.Add(host);
    return Send(data, length, hosts);
}

bool krStandardBaseSocket::Send(const void* data, int length, const wxArrayString& hosts)
{
    for (const wxString& host : hosts)
    {
        // A host that is no dotted IPv4 address is skipped, never sent to 255.255.255.255 (the
        // value inet_addr gives for one).
        in_addr address{};
        if (!ParseDotted(host, address))
            continue;
        const sockaddr_in target = MakeAddress(address, m_destinationPort);
        // A negative length is refused before the cast to size_t, which would turn it into a huge
        // size. These tests run per valid host, so a list with none returns true even on a closed
        // socket.
        if (m_descriptor < 0 || length < 0 ||
            sendto(m_descriptor, data, static_cast<size_t>(length), 0,
                   reinterpret_cast<const sockaddr*>(&target), sizeof target) != length)
            return false;
    }
    return true;
}

int krStandardBaseSocket::Receive(uint8_t* buffer, int size, unsigned int& sender)
{
    krReceivedDatagram datagram{};
    // When nothing was read, sender keeps the value the caller had in it.
    if (ReceiveBatch(buffer, size, 1, &datagram) == 0)
        return 0;
    sender = datagram.sender;
    return datagram.length;
}

int krStandardBaseSocket::ReceiveBatch(uint8_t* buffer, int size, int count,
                                       krReceivedDatagram* datagrams)
{
    if (m_descriptor < 0 || !buffer || size < 1 || count < 1 || m_stopped.load())
        return 0;
    // The count is capped because Read's local arrays have kMaxBatch places.
    const int read = Read(buffer, size, std::min(count, kMaxBatch), datagrams);
    // Also 0 for an error report alone (reading it cleared it) and for the read a stop ends.
    return m_stopped.load() ? 0 : std::max(read, 0);
}

int krStandardBaseSocket::Read(uint8_t* buffer, int size, int count, krReceivedDatagram* datagrams)
{
    iovec parts[kMaxBatch];
    sockaddr_in sources[kMaxBatch];
    mmsghdr messages[kMaxBatch];
    for (int i = 0; i < count; ++i)
    {
        // Each datagram gets its own stretch of size bytes, the last of which is never written.
        // With size 1500, datagram 2 starts at byte 3000 and holds at most 1499 bytes.
        parts[i] = {buffer + static_cast<ptrdiff_t>(i) * size, static_cast<size_t>(size - 1)};
        sources[i] = {};
        messages[i] = {};
        messages[i].msg_hdr.msg_name = &sources[i];
        messages[i].msg_hdr.msg_namelen = sizeof sources[i];
        messages[i].msg_hdr.msg_iov = &parts[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }
    int read = 0;
    // MSG_WAITFORONE blocks for the first datagram only and then takes what is already queued. A
    // signal restarts the wait unless a stop was requested.
    do
        read = recvmmsg(m_descriptor, messages, static_cast<unsigned int>(count), MSG_WAITFORONE,
                        nullptr);
    while (read < 0 && errno == EINTR && !m_stopped.load());
    int kept = 0;
    for (int i = 0; i < read; ++i)
    {
        // A datagram of no bytes says nothing; the threads never see one.
        if (messages[i].msg_len == 0)
            continue;
        // Kept datagrams are packed to the front, but their bytes stay in place. For lengths 20,
        // 0, 30, the third becomes datagrams[1] while its data still points to buffer + 2 * size,
        // so callers must go by data and not by the index.
        datagrams[kept++] = {static_cast<const uint8_t*>(parts[i].iov_base),
                             static_cast<int>(messages[i].msg_len),
                             ntohl(sources[i].sin_addr.s_addr)};
    }
    return read <= 0 ? read : kept;
}

void krStandardBaseSocket::StopReceiving()
{
    if (m_descriptor < 0)
        return;
    m_stopped = true;
    // The flag ends a read that starts later; the shutdown wakes one that blocks now and makes
    // every later read return at once. On an unbound or unconnected datagram socket shutdown
    // reports ENOTCONN, yet it still shuts the reading side and wakes the reader.
    shutdown(m_descriptor, SHUT_RD);
}

bool krStandardBaseSocket::SetOption(int level, int option, const void* value, socklen_t length)
{
    if (!value)
    {
        const int on = 1;
        return setsockopt(m_descriptor, level, option, &on, sizeof on) == 0;
    }
    if (setsockopt(m_descriptor, level, option, value, length) == 0)
        return true;
    // Saved first, because printf may change errno.
    const int error = errno;
    std::printf("Failed to set option: %d\n", error);
    std::printf("%s\n", std::strerror(error));
    return false;
}

int krStandardBaseSocket::SetReceiveBufferSize(int bytes)
{
    if (!SetOption(SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes))
        return 0;
    int granted = 0;
    socklen_t length = sizeof granted;
    if (getsockopt(m_descriptor, SOL_SOCKET, SO_RCVBUF, &granted, &length) != 0)
        return 0;
    // The size is read back because the system may grant another than asked for. Linux caps the
    // request at a system limit and reports double the value it set, so 65536 can come back as
    // 131072.
    return granted;
}

bool krStandardBaseSocket::JoinMulticastGroup(const wxString& group)
{
    const int timeToLive = 1;
    // A time-to-live of 1 keeps sent multicast on the local network. It is set even if group turns
    // out not to be a dotted address.
    SetOption(IPPROTO_IP, IP_MULTICAST_TTL, &timeToLive, sizeof timeToLive);
    in_addr groupAddress{};
    if (!ParseDotted(group, groupAddress))
        return true;
    unsigned int interfaces[kMaxMulticastInterfaces];
    const int found = GetLocalAddresses(interfaces, kMaxMulticastInterfaces);
    // The loop is limited to the array's size: a count of 12 would still visit 10 interfaces.
    const unsigned int stored = std::min(static_cast<unsigned int>(found), kMaxMulticastInterfaces);
    for (unsigned int i = 0; i < stored; ++i)
    {
        ip_mreq membership{};
        membership.imr_multiaddr = groupAddress;
        membership.imr_interface.s_addr = interfaces[i]; // wire order already
        // A membership covers one interface, so the group is joined on each in turn, and a refusal
        // does not stop the rest.
        SetOption(IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership);
    }
    return true;
}
