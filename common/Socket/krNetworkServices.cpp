#include "krNetworkServices.h"

#include "krArtNetReceiveThread.h"
#include "krArtNetSocket.h"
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
} // namespace

krNetworkServices::krNetworkServices(wxEvtHandler* owner, int zyrnetEventId)
    : m_zyrnetSocket(std::make_unique<krZyrnetSocket>(owner, zyrnetEventId)),
      m_artNetSocket(std::make_unique<krArtNetSocket>(owner)),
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

void krNetworkServices::StartArtNetReceiveThread()
{
    // A receive thread on a socket that did not open would only spin on its error.
    if (!m_artNetSocket->IsOk())
        return;
    m_artNetThread = std::make_unique<krArtNetReceiveThread>(m_owner, m_artNetSocket.get());
    if (!m_artNetThread->Start())
        m_artNetThread.reset();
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
    if (!m_artNetThread)
        return false;
    m_artNetThread->SetPaused(pause);
    if (pause)
        m_artNetThread->ClearLUT();
    return true;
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
    if (!m_artNetThread)
        return true;
    if (StopOrLeaveRunning(m_artNetThread, timeoutMs,
                           "The Art-Net receive thread did not end; it is left running.\n"))
        return true;
    m_artNetSocket.release();
    return false;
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
