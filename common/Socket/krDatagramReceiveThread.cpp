/*
 * Runs one receive pass per Step: ReadAndDispatch fills the thread's own buffer with a batch from
 * the socket, and Dispatch passes the datagrams in order to the derived OnDatagram, which may Post
 * event copies to the owner. CanStart keeps the loop from starting without an open socket.
 */
#include "krDatagramReceiveThread.h"

#include "krStandardBaseSocket.h"

krDatagramReceiveThread::krDatagramReceiveThread(wxEvtHandler* owner, krStandardBaseSocket* socket,
                                                 int receiveLimit, unsigned int priority)
    : krWorkerThread(priority),
      m_owner(owner),
      m_socket(socket),
      m_receiveLimit(receiveLimit),
      m_buffer(std::make_unique<uint8_t[]>(kBufferSize * kBatchSize))
{
}

bool krDatagramReceiveThread::CanStart() const
{
    // Goes through the virtual GetSocket, not m_socket: krMAReceiveThread hands null to the
    // constructor and supplies its listener's socket instead.
    const krStandardBaseSocket* socket = GetSocket();
    return socket && socket->IsOk();
}

void krDatagramReceiveThread::Step()
{
    ReadAndDispatch();
}

void krDatagramReceiveThread::InterruptStep()
{
    GetSocket()->StopReceiving();
}

bool krDatagramReceiveThread::ReadAndDispatch()
{
    krReceivedDatagram datagrams[kBatchSize];
    const int count =
        GetSocket()->ReceiveBatch(m_buffer.get(), m_receiveLimit, kBatchSize, datagrams);
    if (count > 0)
        Dispatch(datagrams, count);
    return count > 0;
}

void krDatagramReceiveThread::Dispatch(const krReceivedDatagram* datagrams, int count)
{
    for (int i = 0; i < count; ++i)
        OnDatagram(datagrams[i].sender, datagrams[i].data,
                   static_cast<size_t>(datagrams[i].length));
}

void krDatagramReceiveThread::Post(const wxEvent& event)
{
    if (m_owner)
        m_owner->AddPendingEvent(event);
}
