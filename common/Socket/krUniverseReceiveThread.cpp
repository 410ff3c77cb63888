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
      m_buffer(std::make_unique<uint8_t[]>(kBufferSize))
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
    unsigned int from = 0;
    const int length = m_socket->Receive(m_buffer.get(), m_receiveLimit, from);
    if (length <= 0)
        return false;
    OnDatagram(from, m_buffer.get(), static_cast<size_t>(length));
    return true;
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
