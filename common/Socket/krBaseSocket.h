#pragma once

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <mutex>

class wxEventLoopSource;

// A non-blocking UDP endpoint read on the user-interface thread: the ZYR-Net socket (event id
// 6000, port value 29977) and the companion-application link (6006, 8224) rest on it.
//
// Port values are given with their two bytes exchanged: the port on the wire is the value
// with high and low byte swapped, so 29977 (0x7519) binds and sends on UDP 6517 (0x1975), and
// 8224 (0x2020) stays 8224.
//
// The port is never shared: a second socket (of this or another running copy of the program)
// cannot bind it, which is how a second copy finds out that it is not alone.
//
// When datagrams wait, the owner is sent krEVT_SOCKET_INPUT (id: the event id, event object:
// the socket) from the event loop, on the user-interface thread; its handler reads them with
// Receive. A notice that nobody reads from drops one datagram, so an unread socket never keeps
// the event loop busy.
//
// Threads: Send from any thread (the take-over worker too); Receive, Init and destruction on
// the user-interface thread. The socket's mutex serialises Send and Receive.
class krBaseSocket : public wxEvtHandler
{
public:
    // owner: receives the input events; not owned, must outlive the socket.
    krBaseSocket(wxEvtHandler* owner, int eventId);
    ~krBaseSocket() override;
    krBaseSocket(const krBaseSocket&) = delete;
    krBaseSocket& operator=(const krBaseSocket&) = delete;

    // The port on the wire of a port value, and back.
    static uint16_t SwapPortBytes(uint16_t port);

    // Opens the socket on every local address and the port value localPort (bytes exchanged)
    // with broadcast allowed, and starts the input notices. destinationPort 0: the same as
    // localPort. False, without a message, when the port cannot be bound (taken). When the
    // broadcast option is refused, "Ip broadcast failed" is shown and the socket is used all
    // the same.
    bool Init(uint16_t localPort, uint16_t destinationPort = 0);
    // True once Init has succeeded.
    bool IsOk() const { return m_descriptor >= 0; }

    // One datagram to host (dotted text) and the port value port (bytes exchanged; 0: the
    // destination port). False for text that is no dotted IPv4 address, without a socket or
    // when the system refuses the send.
    virtual bool Send(const void* data, int length, const wxString& host, int port);
    // Send(data, length, host, 0) for each host in order; always true.
    virtual bool Send(const void* data, int length, const wxArrayString& hosts);
    // Send(data, length, hosts) with a copy of g_BroadcastAddress taken now.
    virtual bool Send(const void* data, int length);

    // Reads one waiting datagram of at most size bytes (a longer one is cut) and sets sender
    // to its source address, host order. Returns its length; 0, with sender unchanged, when
    // nothing waits or on an error. Never blocks.
    int Receive(uint8_t* buffer, int size, unsigned int& sender);

    // The values given to Init (0 until then).
    uint16_t GetLocalPort() const { return m_localPort; }
    uint16_t GetDestinationPort() const { return m_destinationPort; }
    int GetEventId() const { return m_eventId; }

private:
    class InputWatch;

    void Close();
    // The event-loop watch on the descriptor, on or off.
    void WatchInput(bool watch);
    // The watch saw input: the owner hears of it through the socket's event queue.
    void OnInputWaiting();
    void DeliverInput();

    uint16_t m_localPort = 0;
    uint16_t m_destinationPort = 0;
    wxEvtHandler* m_owner;
    int m_eventId;
    int m_descriptor = -1;
    std::mutex m_mutex;
    std::unique_ptr<InputWatch> m_inputWatch;
    std::unique_ptr<wxEventLoopSource> m_inputSource;
    // Set by Receive; tells DeliverInput whether the owner read anything.
    bool m_readSinceNotice = false;
};
