/*
 * Runs a UDP socket whose input is announced by the event loop and read by the owner. Init binds
 * the descriptor and starts the watch. When input waits, the watch is removed and DeliverInput is
 * queued; it sends the owner one event, drops a datagram if nothing was read, and sets the watch
 * again. The mutex keeps the descriptor open and unchanged while Send or Receive uses it.
 */
#include "krBaseSocket.h"

#include "Socket/krBroadcastAddressList.h"
#include "krSocketEvents.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Hears from the event loop that the descriptor is readable (user-interface thread).
class krBaseSocket::InputWatch : public wxEventLoopSourceHandler
{
public:
    explicit InputWatch(krBaseSocket& socket) : m_socket(socket) {}

    void OnReadWaiting() override { m_socket.OnInputWaiting(); }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    krBaseSocket& m_socket;
};

krBaseSocket::krBaseSocket(wxEvtHandler* owner, int eventId)
    : m_owner(owner), m_eventId(eventId), m_inputWatch(std::make_unique<InputWatch>(*this))
{
}

krBaseSocket::~krBaseSocket()
{
    Close();
}

uint16_t krBaseSocket::SwapPortBytes(uint16_t port)
{
    return static_cast<uint16_t>((port >> 8) | (port << 8));
}

void krBaseSocket::Close()
{
    // The watch goes first, since the event loop must not keep watching a descriptor number that
    // the system may hand out again after close.
    WatchInput(false);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
}

bool krBaseSocket::Init(uint16_t localPort, uint16_t destinationPort)
{
    // Frees the port of an earlier Init, so that binding the same one again does not collide with
    // this very socket. A failed Init therefore leaves the socket closed.
    Close();
    m_localPort = localPort;
    m_destinationPort = destinationPort != 0 ? destinationPort : localPort;

    const int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    // No address reuse: on Linux two sockets that both ask for it share the port, and a
    // second running copy of the program would open it without noticing the first.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(SwapPortBytes(localPort));
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    {
        close(descriptor);
        return false;
    }
    {
        // The descriptor is published only once bound, so a Send from another thread meets either
        // no socket or a usable one.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_descriptor = descriptor;
    }
    const int on = 1;
    if (setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
        wxMessageBox(_("Ip broadcast failed"), _("Message"), wxOK | wxCENTRE);
    WatchInput(true);
    return true;
}

bool krBaseSocket::Send(const void* data, int length, const wxString& host, int port)
{
    in_addr address{};
    if (length < 0 || inet_pton(AF_INET, host.ToStdString().c_str(), &address) != 1)
        return false;
    const auto portValue = static_cast<uint16_t>(port != 0 ? port : m_destinationPort);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr = address;
    target.sin_port = htons(SwapPortBytes(portValue));

    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_descriptor < 0)
        return false;
    // With MSG_DONTWAIT a full send buffer gives false instead of blocking with the mutex held,
    // which would stall Receive too.
    return sendto(m_descriptor, data, static_cast<size_t>(length), MSG_DONTWAIT,
                  reinterpret_cast<const sockaddr*>(&target), sizeof target) == length;
}

bool krBaseSocket::Send(const void* data, int length, const wxArrayString& hosts)
{
    for (const wxString& host : hosts)
        Send(data, length, host, 0);
    return true;
}

bool krBaseSocket::Send(const void* data, int length)
{
    return Send(data, length, g_BroadcastAddress.Get());
}

int krBaseSocket::Receive(uint8_t* buffer, int size, unsigned int& sender)
{
    if (!buffer || size < 0)
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_descriptor < 0)
        return 0;
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t length = recvfrom(m_descriptor, buffer, static_cast<size_t>(size), MSG_DONTWAIT,
                                    reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (length < 0)
        return 0;
    // An empty datagram also gets here: it returns 0, yet it was consumed, so it counts as read
    // and sets sender.
    m_readSinceNotice = true;
    sender = ntohl(from.sin_addr.s_addr);
    return static_cast<int>(length);
}

void krBaseSocket::WatchInput(bool watch)
{
    if (!watch)
    {
        m_inputSource.reset();
        return;
    }
    // At most one source exists at a time. A closed socket gets none, as when a queued
    // DeliverInput runs after a failed Init.
    if (!m_inputSource && m_descriptor >= 0)
        m_inputSource.reset(wxEventLoopBase::AddSourceForFD(m_descriptor, m_inputWatch.get(),
                                                            wxEVENT_SOURCE_INPUT));
}

void krBaseSocket::OnInputWaiting()
{
    // Quiet until the owner has had its notice, so that the loop does not report the same
    // datagram again meanwhile (or inside a modal dialog the owner shows).
    WatchInput(false);
    CallAfter(&krBaseSocket::DeliverInput);
}

void krBaseSocket::DeliverInput()
{
    // Cleared before the owner is called, so an earlier read cannot pass for an answer to this
    // notice.
    m_readSinceNotice = false;
    wxCommandEvent event(krEVT_SOCKET_INPUT, m_eventId);
    event.SetEventObject(this);
    if (m_owner)
        m_owner->SafelyProcessEvent(event);
    if (!m_readSinceNotice)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A zero-length recv still removes one whole datagram; left in the queue, it would trigger
        // the new watch at once.
        if (m_descriptor >= 0)
            recv(m_descriptor, nullptr, 0, MSG_DONTWAIT);
    }
    // Datagrams the handler left waiting trigger this watch again, so an owner that reads one per
    // notice still reaches the rest.
    WatchInput(true);
}
