#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class krStandardBaseSocket;

// The sACN endpoint: UDP 5568, shared with other programs on the machine, read by
// krACNReceiveThread. sACN data is multicast, one group per universe, so the socket joins and
// leaves the group of each universe on every local interface.
//
// Linux grants a socket only 20 memberships (net.ipv4.igmp_max_memberships): the receive
// socket holds the first ones and further memberships go to extra sockets that are never bound.
// The receive socket still gets the datagrams of every group the host has joined (the default
// IP_MULTICAST_ALL), so all of them reach the receive thread.
//
// User-interface thread only; the receive thread only reads GetSocket().
class krAcnSocket : public wxEvtHandler
{
public:
    static constexpr int kEventId = 6002;
    static constexpr uint16_t kPort = 5568;
    static constexpr unsigned int kMaxUniverse = 64000;
    // Memberships one socket may hold.
    static constexpr size_t kMembershipsPerSocket = 20;

    // Shows a message: text and caption. By default a modal message box, centred, OK button.
    using MessageFunction = std::function<void(const wxString& text, const wxString& caption)>;

    // owner: the main window (not owned); eventId: 6002. Opens the receive socket on 5568
    // with address and port reuse (a failure is printed and leaves a socket that receives
    // nothing), asks for a large receive buffer and prints what it got, and sets the multicast
    // time-to-live to 1; when that fails the message "ACN LocalComponent multicast failed"
    // (caption "Message") is shown.
    krAcnSocket(wxEvtHandler* owner, int eventId);
    // Closes every socket, which leaves every group.
    ~krAcnSocket() override;
    krAcnSocket(const krAcnSocket&) = delete;
    krAcnSocket& operator=(const krAcnSocket&) = delete;

    // Joins the group of universe (239.255.0.0 plus the number) on each of the first ten local
    // interfaces where the endpoint does not hold its membership yet; a membership held already
    // stands and counts as joined (memberships are not counted: one leave ends it). False for 0
    // or a number above 64000, and when any join failed (each failure is printed); true when
    // the host has no qualifying interface.
    bool AddUniverse(unsigned int universe);
    // Leaves the group of universe on each interface, on the socket that holds the
    // membership; results as AddUniverse (a membership not held is refused and printed).
    bool RemoveUniverse(unsigned int universe);

    // The receive socket.
    krStandardBaseSocket* GetSocket() const;
    // Whether the receive socket has opened.
    bool IsOk() const;
    wxEvtHandler* GetOwner() const { return m_owner; }
    int GetEventId() const { return m_eventId; }

    // The multicast group of the universe, host order.
    static unsigned int GroupOf(unsigned int universe);

    // Replaces how the socket shows its message (tests answer it); an empty function restores
    // the message box.
    static void SetMessageFunction(MessageFunction show);

private:
    // Host-order group and wire-order interface address.
    bool ChangeMembership(unsigned int universe, bool join);
    bool Join(unsigned int group, unsigned int interfaceAddress);
    bool Leave(unsigned int group, unsigned int interfaceAddress);
    // The index of a socket with room for one more membership, made when every one is full.
    size_t SocketWithRoom();
    krStandardBaseSocket& SocketAt(size_t index) const;

    wxEvtHandler* m_owner;
    int m_eventId;
    std::unique_ptr<krStandardBaseSocket> m_socket;
    // Sockets 1 and on; socket 0 is the receive socket.
    std::vector<std::unique_ptr<krStandardBaseSocket>> m_membershipSockets;
    // The memberships each socket holds, by index.
    std::vector<size_t> m_membershipCounts;
    // Which socket holds the membership of a group on an interface.
    std::map<uint64_t, size_t> m_holders;
};
