/*
 * Joins and leaves the multicast groups of sACN universes on the local interfaces. Because one
 * socket holds a limited number of memberships, further ones go to extra sockets that are created
 * on demand. m_holders records which socket holds each pair of group and interface, and
 * m_membershipCounts how many each socket holds; Join and Leave change both only after the system
 * call has succeeded, so they agree with the sockets.
 */
#include "krAcnSocket.h"

#include "krLocalInterfaces.h"
#include "krStandardBaseSocket.h"

#include <wx/msgdlg.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdio>

namespace
{
constexpr unsigned int kGroupBase = 0xEFFF0000; // 239.255.0.0
constexpr unsigned int kMaxInterfaces = 10;
// DMX arrives in bursts of many universes at once; the system's default buffer overflows.
constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;

void ShowMessageBox(const wxString& text, const wxString& caption)
{
    wxMessageBox(text, caption, wxOK | wxCENTRE);
}

krAcnSocket::MessageFunction& MessageShower()
{
    // One function shared by all sockets of the program, created at the first use.
    static krAcnSocket::MessageFunction show = ShowMessageBox;
    return show;
}

uint64_t MembershipKey(unsigned int group, unsigned int interfaceAddress)
{
    // The group fills the upper 32 bits and the interface the lower, so each pair has its own key.
    // The two halves are in different byte orders, which does no harm as the key is only compared.
    return (static_cast<uint64_t>(group) << 32) | interfaceAddress;
}

ip_mreq Membership(unsigned int group, unsigned int interfaceAddress)
{
    ip_mreq membership{};
    membership.imr_multiaddr.s_addr = htonl(group);
    membership.imr_interface.s_addr = interfaceAddress; // wire order already
    return membership;
}
} // namespace

krAcnSocket::krAcnSocket(wxEvtHandler* owner, int eventId)
    : m_owner(owner),
      m_eventId(eventId),
      m_socket(std::make_unique<krStandardBaseSocket>(nullptr, eventId)),
      m_membershipCounts(1, 0)
{
    if (m_socket->Init(kPort, 0, true, true))
        std::printf("sACN receive buffer: %d bytes\n",
                    m_socket->SetReceiveBufferSize(kReceiveBufferBytes));
    // A time to live of 1 keeps multicast sent from this socket within the local network, as
    // routers do not forward it.
    const int timeToLive = 1;
    if (!m_socket->SetOption(IPPROTO_IP, IP_MULTICAST_TTL, &timeToLive, sizeof timeToLive))
        MessageShower()(_("ACN LocalComponent multicast failed"), _("Message"));
}

krAcnSocket::~krAcnSocket() = default;

krStandardBaseSocket* krAcnSocket::GetSocket() const
{
    return m_socket.get();
}

bool krAcnSocket::IsOk() const
{
    return m_socket->IsOk();
}

unsigned int krAcnSocket::GroupOf(unsigned int universe)
{
    return kGroupBase + universe;
}

void krAcnSocket::SetMessageFunction(MessageFunction show)
{
    // An empty function restores the standard message box, so the stored one can be called without
    // a check.
    MessageShower() = show ? std::move(show) : MessageFunction(ShowMessageBox);
}

bool krAcnSocket::AddUniverse(unsigned int universe)
{
    return ChangeMembership(universe, true);
}

bool krAcnSocket::RemoveUniverse(unsigned int universe)
{
    return ChangeMembership(universe, false);
}

bool krAcnSocket::ChangeMembership(unsigned int universe, bool join)
{
    if (universe < 1 || universe > kMaxUniverse)
        return false;
    unsigned int interfaces[kMaxInterfaces];
    const int found = GetLocalAddresses(interfaces, kMaxInterfaces);
    // Keeps the loop within the array when more than ten interfaces are reported.
    const unsigned int stored = std::min(static_cast<unsigned int>(found), kMaxInterfaces);
    bool allDone = true;
    for (unsigned int i = 0; i < stored; ++i)
    {
        // The call is made before its result is combined, so a failure on one interface does not
        // keep the others from being tried. With no interface at all the result is true.
        const bool done = join ? Join(GroupOf(universe), interfaces[i])
                               : Leave(GroupOf(universe), interfaces[i]);
        allDone = allDone && done;
    }
    return allDone;
}

bool krAcnSocket::Join(unsigned int group, unsigned int interfaceAddress)
{
    const uint64_t key = MembershipKey(group, interfaceAddress);
    // Held already, for example joined by the sACN detection before the universe was made: the
    // membership stands, and asking its socket again would only be refused.
    if (m_holders.count(key) > 0)
        return true;
    const ip_mreq membership = Membership(group, interfaceAddress);
    const size_t index = SocketWithRoom();
    if (!SocketAt(index).SetOption(IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership))
        return false;
    m_holders.emplace(key, index);
    ++m_membershipCounts[index];
    return true;
}

bool krAcnSocket::Leave(unsigned int group, unsigned int interfaceAddress)
{
    const ip_mreq membership = Membership(group, interfaceAddress);
    const auto held = m_holders.find(MembershipKey(group, interfaceAddress));
    if (held == m_holders.end())
    {
        // Dropped on the receive socket, which refuses and says so.
        m_socket->SetOption(IPPROTO_IP, IP_DROP_MEMBERSHIP, &membership, sizeof membership);
        return false;
    }
    // A membership belongs to the socket that joined it, so the drop must go to that same socket.
    // If it fails, the record stays and a later call can try again.
    const size_t index = held->second;
    if (!SocketAt(index).SetOption(IPPROTO_IP, IP_DROP_MEMBERSHIP, &membership, sizeof membership))
        return false;
    m_holders.erase(held);
    --m_membershipCounts[index];
    return true;
}

size_t krAcnSocket::SocketWithRoom()
{
    // The first socket with room is taken, starting with the receive socket, so places freed by
    // Leave are filled before another socket is made.
    const auto room = std::find_if(m_membershipCounts.begin(), m_membershipCounts.end(),
                                   [](size_t count) { return count < kMembershipsPerSocket; });
    if (room != m_membershipCounts.end())
        return static_cast<size_t>(room - m_membershipCounts.begin());
    auto extra = std::make_unique<krStandardBaseSocket>(nullptr, m_eventId);
    // Never bound: it only holds memberships and receives nothing.
    extra->Init(kPort, 0, false, false);
    // Both lists must grow together: the counts have one entry more than the extra sockets, since
    // entry 0 belongs to the receive socket.
    m_membershipSockets.push_back(std::move(extra));
    m_membershipCounts.push_back(0);
    return m_membershipCounts.size() - 1;
}

krStandardBaseSocket& krAcnSocket::SocketAt(size_t index) const
{
    // Index 0 is the receive socket and the extra ones follow, so index 3 is
    // m_membershipSockets[2].
    return index == 0 ? *m_socket : *m_membershipSockets[index - 1];
}
