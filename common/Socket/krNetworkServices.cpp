/*
 * Owns the sockets of the network protocols and the threads that work on them, and carries out
 * each opening, starting, pausing and stopping step for the caller. A socket is opened first, then
 * a thread is started on a raw pointer to it, so the socket has to outlive the thread. A null
 * thread pointer means that there is none to pause or stop. When a stop times out, ownership of
 * the thread and of what it uses is given up without deleting, and the members become null. The
 * templates at the top hold these rules for all the services.
 */
#include "krNetworkServices.h"

#include "krACNReceiveThread.h"
#include "krAcnSocket.h"
#include "krArtNetReceiveThread.h"
#include "krArtNetSocket.h"
#include "krMANetSocket.h"
#include "krShownetReceiveThread.h"
#include "krShownetSocket.h"
#include "krZYRNetTakeOverThread.h"
#include "krZyrNetSocketSender.h"
#include "krZyrnetSocket.h"

#include <cstdio>

namespace
{
// Stops and deletes the thread; true when it ended within timeoutMs. A thread still running
// then is left running, not deleted, and the message says so.
template <class Thread>
bool StopOrLeaveRunning(std::unique_ptr<Thread>& thread, unsigned int timeoutMs,
                        const char* leftRunning)
{
    // Only a thread that has ended may be deleted here, as its code uses the object while it runs.
    if (thread->Stop(timeoutMs))
    {
        thread.reset();
        return true;
    }
    std::fputs(leftRunning, stderr);
    // Gives up ownership without running the destructor. The caller's pointer becomes null, so
    // later pause calls report no thread and a further stop returns true.
    thread.release();
    return false;
}

// Starts a receive thread on the socket when it has opened; no thread otherwise (it would only
// spin on the socket's error).
template <class Thread, class Socket>
void StartReceiveThread(std::unique_ptr<Thread>& thread, wxEvtHandler* owner, Socket* socket)
{
    if (!socket->IsOk())
        return;
    thread = std::make_unique<Thread>(owner, socket);
    // A thread that failed to start is dropped at once, which keeps a non-null pointer meaning a
    // started thread.
    if (!thread->Start())
        thread.reset();
}

// Opens the listener and starts its thread; no thread when the socket did not open.
template <class Thread, class Listener>
void StartListener(std::unique_ptr<Thread>& thread, wxEvtHandler* owner, Listener* listener)
{
    listener->Init();
    // The thread object is made whatever Init did; whether it is kept depends on Start alone.
    thread = std::make_unique<Thread>(owner, listener);
    if (!thread->Start())
        thread.reset();
}

// False when there is no thread.
bool PauseThread(krDatagramReceiveThread* thread, bool pause)
{
    if (!thread)
        return false;
    thread->SetPaused(pause);
    return true;
}

// A pause also empties the thread's universe table. False when there is no thread.
bool PauseReceiveThread(krUniverseReceiveThread* thread, bool pause)
{
    // The pause is set before the table is emptied. In the reverse order, data received between
    // the two steps could fill it again.
    if (!PauseThread(thread, pause))
        return false;
    if (pause)
        thread->ClearLUT();
    return true;
}

// Stops and deletes the thread; a thread that still runs after timeoutMs is left running with
// its socket.
template <class Thread, class Socket>
bool StopReceiveThread(std::unique_ptr<Thread>& thread, std::unique_ptr<Socket>& socket,
                       unsigned int timeoutMs, const char* leftRunning)
{
    // With no thread there is nothing to wait for, so the result is true and the socket stays
    // owned. The socket is given up only after a timeout.
    if (!thread || StopOrLeaveRunning(thread, timeoutMs, leftRunning))
        return true;
    socket.release();
    return false;
}
} // namespace

krNetworkServices::krNetworkServices(wxEvtHandler* owner, int zyrnetEventId)
    : m_zyrnetSocket(std::make_unique<krZyrnetSocket>(owner, zyrnetEventId)),
      m_artNetSocket(std::make_unique<krArtNetSocket>(owner)),
      m_shownetSocket(std::make_unique<krShownetSocket>(owner)),
      m_ma2Socket(std::make_unique<krMA2Socket>(owner)),
      m_ma3Socket(std::make_unique<krMA3Socket>(owner)),
      m_owner(owner)
{
    // Runs after the initialiser list has made the socket, so input is blocked before anything can
    // open it.
    SetZyrnetInputBlocked(true);
}

krNetworkServices::~krNetworkServices()
{
    // The body runs before the members are destroyed, so the global is cleared while the socket
    // still exists. If a stop left the socket behind, m_artNetSocket is null and the global keeps
    // pointing to the socket, which was not deleted.
    if (g_ArtNetSender == m_artNetSocket.get())
        g_ArtNetSender = nullptr;
}

bool krNetworkServices::OpenZyrnetSocket(uint16_t destinationPort)
{
    return m_zyrnetSocket->Init(destinationPort);
}

bool krNetworkServices::OpenArtNetSocket()
{
    if (!m_artNetSocket->Init())
        return false;
    // Set only after a successful Init; a failure leaves the global as it was.
    g_ArtNetSender = m_artNetSocket.get();
    return true;
}

bool krNetworkServices::OpenShownetSocket()
{
    return m_shownetSocket->Init();
}

bool krNetworkServices::OpenAcnSocket()
{
    // Replaces and deletes an earlier sACN socket, so no receive thread may be using one at this
    // point. A socket that failed to open stays in the member, and StartReceiveThread then refuses
    // it through IsOk.
    m_acnSocket = std::make_unique<krAcnSocket>(m_owner, krAcnSocket::kEventId);
    return m_acnSocket->IsOk();
}

void krNetworkServices::StartArtNetReceiveThread()
{
    StartReceiveThread(m_artNetThread, m_owner, m_artNetSocket.get());
}

void krNetworkServices::StartShownetReceiveThread()
{
    StartReceiveThread(m_shownetThread, m_owner, m_shownetSocket.get());
}

void krNetworkServices::StartAcnReceiveThread()
{
    if (m_acnSocket)
        StartReceiveThread(m_acnThread, m_owner, m_acnSocket.get());
}

void krNetworkServices::StartMA2Listener()
{
    StartListener(m_ma2Thread, m_owner, m_ma2Socket.get());
}

void krNetworkServices::StartMA3Listener()
{
    StartListener(m_ma3Thread, m_owner, m_ma3Socket.get());
}

void krNetworkServices::StartTakeOverThread(krSingleTypeList* networkItems)
{
    // The sender is made first because the worker keeps working through a raw pointer to it. No
    // earlier worker may still be running here, since this assignment deletes its sender.
    m_takeOverSender = std::make_unique<krZyrNetSocketSender>(*m_zyrnetSocket);
    m_takeOverThread =
        std::make_unique<krZYRNetTakeOverThread>(m_takeOverSender.get(), networkItems);
    if (m_takeOverThread->Start())
        return;
    // The worker goes before the sender it points to.
    m_takeOverThread.reset();
    m_takeOverSender.reset();
}

bool krNetworkServices::PauseArtNetReceiveThread(bool pause)
{
    return PauseReceiveThread(m_artNetThread.get(), pause);
}

bool krNetworkServices::PauseShownetReceiveThread(bool pause)
{
    return PauseReceiveThread(m_shownetThread.get(), pause);
}

bool krNetworkServices::PauseAcnReceiveThread(bool pause)
{
    return PauseReceiveThread(m_acnThread.get(), pause);
}

bool krNetworkServices::PauseMA2ReceiveThread(bool pause)
{
    return PauseThread(m_ma2Thread.get(), pause);
}

bool krNetworkServices::PauseMA3ReceiveThread(bool pause)
{
    return PauseThread(m_ma3Thread.get(), pause);
}

bool krNetworkServices::PauseTakeOverThread(bool pause)
{
    if (!m_takeOverThread)
        return false;
    m_takeOverThread->SetPaused(pause);
    return true;
}

bool krNetworkServices::StopArtNetReceiveThread(unsigned int timeoutMs)
{
    return StopReceiveThread(m_artNetThread, m_artNetSocket, timeoutMs,
                             "The Art-Net receive thread did not end; it is left running.\n");
}

bool krNetworkServices::StopShownetReceiveThread(unsigned int timeoutMs)
{
    return StopReceiveThread(m_shownetThread, m_shownetSocket, timeoutMs,
                             "The ShowNet receive thread did not end; it is left running.\n");
}

bool krNetworkServices::StopAcnReceiveThread(unsigned int timeoutMs)
{
    return StopReceiveThread(m_acnThread, m_acnSocket, timeoutMs,
                             "The sACN receive thread did not end; it is left running.\n");
}

bool krNetworkServices::StopMA2ReceiveThread(unsigned int timeoutMs)
{
    return StopReceiveThread(m_ma2Thread, m_ma2Socket, timeoutMs,
                             "The MA-Net2 receive thread did not end; it is left running.\n");
}

bool krNetworkServices::StopMA3ReceiveThread(unsigned int timeoutMs)
{
    return StopReceiveThread(m_ma3Thread, m_ma3Socket, timeoutMs,
                             "The MA-Net3 receive thread did not end; it is left running.\n");
}

bool krNetworkServices::StopTakeOverThread(unsigned int timeoutMs)
{
    if (!m_takeOverThread)
        return true;
    if (StopOrLeaveRunning(m_takeOverThread, timeoutMs,
                           "The take-over worker did not end; it is left running.\n"))
    {
        // Deleted only now that the worker has ended.
        m_takeOverSender.reset();
        return true;
    }
    // It may be inside a step, sending.
    m_takeOverSender.release();
    // The sender was built on this socket, so leaving the sender alive means leaving the socket
    // too. From here on GetZyrnetSocket gives null and the ZYR-Net polls and broadcasts do
    // nothing.
    m_zyrnetSocket.release();
    return false;
}

void krNetworkServices::SetZyrnetInputBlocked(bool blocked)
{
    m_zyrnetSocket->SetSocketBlock(blocked);
}

void krNetworkServices::ClearZyrnetItems()
{
    if (m_zyrnetSocket)
        m_zyrnetSocket->ClearItems();
}

void krNetworkServices::ClearMANetConsoles()
{
    // The casts give both listeners their common base type so that one loop serves them. A
    // listener left behind by a timed-out stop is null here and is skipped.
    for (krMANetSocket* listener : {static_cast<krMANetSocket*>(m_ma2Socket.get()),
                                    static_cast<krMANetSocket*>(m_ma3Socket.get())})
    {
        if (listener)
            listener->ClearConsoleList();
    }
}

void krNetworkServices::HandleMA2Event(const krMA2DeviceEvent& event)
{
    // The event is dropped when the listener was left behind with its thread.
    if (m_ma2Socket)
        m_ma2Socket->ProcessMAPacket(event);
}

void krNetworkServices::HandleMA3Event(const krMA3DeviceEvent& event)
{
    if (m_ma3Socket)
        m_ma3Socket->ProcessMAPacket(event);
}

bool krNetworkServices::IsZyrnetInputBlocked() const
{
    // Also false when the socket is gone, so false alone does not prove that input is being
    // handled.
    return m_zyrnetSocket && m_zyrnetSocket->IsSocketBlocked();
}

// Needs the ZYR-Net socket, so it must not be called once StopTakeOverThread has returned false.
void krNetworkServices::HandleZyrnetEvent(wxCommandEvent& event)
{
    m_zyrnetSocket->HandleEvent(event);
}

void krNetworkServices::SendArtPoll()
{
    // The socket object exists from construction on, so a null test alone would not tell whether
    // it has been opened.
    if (m_artNetSocket && m_artNetSocket->IsOk())
        m_artNetSocket->SendArtPoll();
}

void krNetworkServices::SendZYRPoll()
{
    // Null once a take-over worker that did not stop has kept the socket; the poll is then
    // skipped.
    if (m_zyrnetSocket)
        m_zyrnetSocket->SendZYRPoll();
}

void krNetworkServices::SendVLANInfo()
{
    if (m_zyrnetSocket)
        m_zyrnetSocket->SendVLANInfo();
}

void krNetworkServices::SendUniverseInfo()
{
    if (m_zyrnetSocket)
        m_zyrnetSocket->SendUniverseInfo();
}
