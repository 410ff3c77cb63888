#pragma once

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/string.h>

#include <sys/socket.h>

#include <atomic>
#include <cstdint>

// One datagram of a batch read by krStandardBaseSocket::ReceiveBatch.
struct krReceivedDatagram
{
    // Its bytes, in the caller's buffer.
    const uint8_t* data;
    int length;
    // Its source address, host order.
    unsigned int sender;
};

// A blocking UDP endpoint read by one dedicated receive thread: the Art-Net and ShowNet
// sockets derive from it; the sACN, MA-Net and PosiStageNet listeners own one. Ports are in
// host order, as on the wire.
//
// Threads: Init, options and destruction on the user-interface thread; Receive on the receive
// thread only; Send from the user-interface thread while the receive thread may be blocked in
// Receive (datagram sockets allow that). StopReceiving from any thread. There is no lock.
class krStandardBaseSocket : public wxEvtHandler
{
public:
    // owner and eventId are kept for the owner's use; the socket sends no events.
    krStandardBaseSocket(wxEvtHandler* owner, int eventId);
    ~krStandardBaseSocket() override;
    krStandardBaseSocket(const krStandardBaseSocket&) = delete;
    krStandardBaseSocket& operator=(const krStandardBaseSocket&) = delete;

    // Opens an IPv4 datagram socket: with reuse, address and port reuse (several programs may
    // listen on the port); broadcast allowed; with bind, bound to every local address and
    // localPort. destinationPort 0: the same as localPort. On a failure one of "Failed
    // Creating Socket", "Failed to ReUse the Address", "Failed to ReUse the Port", "Failed
    // Setting Broadcast", "Failed to bind Socket" goes to the console and the result is false.
    bool Init(uint16_t localPort, uint16_t destinationPort, bool reuse, bool bind);
    // True once Init has succeeded; a receive thread runs only on such a socket.
    bool IsOk() const { return m_ok; }
    // True while the descriptor exists (also after a failed Init that created it).
    bool IsOpen() const { return m_descriptor >= 0; }

    // One datagram to host (dotted text) on the destination port.
    bool Send(const void* data, int length, const wxString& host);
    // One datagram to each host in order, on the destination port. An entry that is no valid
    // dotted IPv4 address is skipped. Stops at the first failing send and returns false; true
    // otherwise, also for an empty list.
    bool Send(const void* data, int length, const wxArrayString& hosts);

    // Waits for one datagram and reads at most size - 1 bytes of it (a longer one is cut);
    // sets sender to its source address, host order. Returns the length read; 0 on an error
    // and once StopReceiving was called. Receive thread.
    int Receive(uint8_t* buffer, int size, unsigned int& sender);
    // Waits for a datagram like Receive, then reads it and as many more as are waiting, at
    // most count, with one call: datagram i goes to buffer + i * size, at most size - 1 bytes
    // of it, and is described in datagrams[i]. Returns how many were read; 0 on an error and once
    // StopReceiving was called. Receive thread.
    int ReceiveBatch(uint8_t* buffer, int size, int count, krReceivedDatagram* datagrams);
    // Makes a waiting Receive, and every later one, return 0 at once, so that a receive thread
    // sees its stop request without waiting for the next datagram: it shuts the socket for
    // reading. Sending goes on. Any thread.
    void StopReceiving();

    // Sets a socket option; a null value sets the int 1 and reports a failure only by the
    // result. Other failures print "Failed to set option: %d" (the error number) and its
    // description to the console.
    bool SetOption(int level, int option, const void* value, socklen_t length);
    // Asks for a receive buffer of bytes (datagrams arrive in bursts) and returns the size the
    // system granted; 0 on a failure.
    int SetReceiveBufferSize(int bytes);
    // Multicast time-to-live 1, then membership of group (dotted text) on each of the first
    // ten local interfaces (GetLocalAddresses). A refused membership is printed and the next
    // interface is tried. Always true.
    bool JoinMulticastGroup(const wxString& group);

    uint16_t GetLocalPort() const { return m_localPort; }
    uint16_t GetDestinationPort() const { return m_destinationPort; }
    wxEvtHandler* GetOwner() const { return m_owner; }
    int GetEventId() const { return m_eventId; }

    // The most datagrams one ReceiveBatch reads.
    static constexpr int kMaxBatch = 64;

private:
    void Close();
    // Blocks until a datagram (or an error report) waits or StopReceiving is called, then
    // reads the datagrams waiting, at most count; what recvmmsg returns, the datagrams of no
    // bytes left out.
    int Read(uint8_t* buffer, int size, int count, krReceivedDatagram* datagrams);

    uint16_t m_localPort = 0;
    uint16_t m_destinationPort = 0;
    wxEvtHandler* m_owner;
    int m_eventId;
    int m_descriptor = -1;
    // Set by StopReceiving before it shuts the socket: a read that starts later, or that the
    // shutdown ends, returns nothing.
    std::atomic<bool> m_stopped{false};
    bool m_ok = false;
};
