#include "krUniverseReceiveThread.h"

#include "krSocketEvents.h"
#include "krStandardBaseSocket.h"

krUniverseReceiveThread::krUniverseReceiveThread(wxEvtHandler* owner, krStandardBaseSocket* socket,
                                                 int receiveLimit, size_t tableSize, int type,
                                                 int firstNumber)
    : krWorkerThread(kPriority),
      m_owner(owner),
      m_socket(socket),
      m_receiveLimit(receiveLimit),
      m_type(type),
      m_table(tableSize, type, firstNumber),
      m_buffer(std::make_unique<uint8_t[]>(kBufferSize * kBatchSize))
{
}

bool krUniverseReceiveThread::CanStart() const
{
    return m_socket && m_socket->IsOk();
}

void krUniverseReceiveThread::Step()
{
    ReadAndDispatch();
}

void krUniverseReceiveThread::InterruptStep()
{
    m_socket->StopReceiving();
}

bool krUniverseReceiveThread::ReadAndDispatch()
{
    krReceivedDatagram datagrams[kBatchSize];
    const int count = m_socket->ReceiveBatch(m_buffer.get(), m_receiveLimit, kBatchSize, datagrams);
    for (int i = 0; i < count; ++i)
        OnDatagram(datagrams[i].sender, datagrams[i].data,
                   static_cast<size_t>(datagrams[i].length));
    return count > 0;
}

void krUniverseReceiveThread::RequestUniverse(int number)
{
    Post(krRequestUniverseEvent(number, m_type));
}

void krUniverseReceiveThread::Post(const wxEvent& event)
{
    if (m_owner)
        m_owner->AddPendingEvent(event);
}

void krUniverseReceiveThread::ClearLUT()
{
    m_table.Clear();
}

void krUniverseReceiveThread::RemoveLUTEntry(krUniverse* universe)
{
    m_table.Remove(universe);
}
