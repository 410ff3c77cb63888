#include "krNetworkServices.h"

#include "krArtNetReceiveThread.h"
#include "krArtNetSocket.h"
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
    if (thread->Stop(timeoutMs))
    {
        thread.reset();
        return true;
    }
    std::fputs(leftRunning, stderr);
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
    if (!thread->Start())
        thread.reset();
}

// A pause also empties the thread's universe table. False when there is no thread.
bool PauseReceiveThread(krUniverseReceiveThread* thread, bool pause)
{
    if (!thread)
        return false;
    thread->SetPaused(pause);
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
      m_owner(owner)
{
    SetZyrnetInputBlocked(true);
}

krNetworkServices::~krNetworkServices() = default;

bool krNetworkServices::OpenZyrnetSocket(uint16_t destinationPort)
{
    return m_zyrnetSocket->Init(destinationPort);
}

bool krNetworkServices::OpenArtNetSocket()
{
    return m_artNetSocket->Init();
}

bool krNetworkServices::OpenShownetSocket()
{
    return m_shownetSocket->Init();
}

void krNetworkServices::StartArtNetReceiveThread()
{
    StartReceiveThread(m_artNetThread, m_owner, m_artNetSocket.get());
}

void krNetworkServices::StartShownetReceiveThread()
{
    StartReceiveThread(m_shownetThread, m_owner, m_shownetSocket.get());
}

void krNetworkServices::StartTakeOverThread(krSingleTypeList* networkItems)
{
    m_takeOverSender = std::make_unique<krZyrNetSocketSender>(*m_zyrnetSocket);
    m_takeOverThread =
        std::make_unique<krZYRNetTakeOverThread>(m_takeOverSender.get(), networkItems);
    if (m_takeOverThread->Start())
        return;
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

bool krNetworkServices::StopTakeOverThread(unsigned int timeoutMs)
{
    if (!m_takeOverThread)
        return true;
    if (StopOrLeaveRunning(m_takeOverThread, timeoutMs,
                           "The take-over worker did not end; it is left running.\n"))
    {
        m_takeOverSender.reset();
        return true;
    }
    // It may be inside a step, sending.
    m_takeOverSender.release();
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

bool krNetworkServices::IsZyrnetInputBlocked() const
{
    return m_zyrnetSocket && m_zyrnetSocket->IsSocketBlocked();
}

void krNetworkServices::HandleZyrnetEvent(wxCommandEvent& event)
{
    m_zyrnetSocket->HandleEvent(event);
}

void krNetworkServices::SendArtPoll()
{
    if (m_artNetSocket && m_artNetSocket->IsOk())
        m_artNetSocket->SendArtPoll();
}

void krNetworkServices::SendZYRPoll()
{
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
