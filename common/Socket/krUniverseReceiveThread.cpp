#include "krUniverseReceiveThread.h"

#include "krSocketEvents.h"

krUniverseReceiveThread::krUniverseReceiveThread(wxEvtHandler* owner, krStandardBaseSocket* socket,
                                                 int receiveLimit, size_t tableSize, int type,
                                                 int firstNumber)
    : krDatagramReceiveThread(owner, socket, receiveLimit, kPriority),
      m_type(type),
      m_table(tableSize, type, firstNumber)
{
}

void krUniverseReceiveThread::RequestUniverse(int number)
{
    Post(krRequestUniverseEvent(number, m_type));
}

void krUniverseReceiveThread::Dispatch(const krReceivedDatagram* datagrams, int count)
{
    const krReceiveLookupTable::BatchHold hold(m_table);
    krDatagramReceiveThread::Dispatch(datagrams, count);
}

void krUniverseReceiveThread::ClearLUT()
{
    m_table.Clear();
}

void krUniverseReceiveThread::RemoveLUTEntry(krUniverse* universe)
{
    m_table.Remove(universe);
}
