#include "krUniverseReceiveThread.h"

#include "krSocketEvents.h"

krUniverseReceiveThread::krUniverseReceiveThread(wxEvtHandler* owner, krStandardBaseSocket* socket,
                                                 int receiveLimit, size_t tableSize, int type,
                                                 int firstNumber)
    : krDatagramReceiveThread(owner, socket, receiveLimit, kPriority),
      m_type(type),
      m_firstNumber(firstNumber),
      m_tableSize(tableSize),
      m_table(tableSize, type, firstNumber),
      m_requested(std::make_unique<std::atomic<bool>[]>(tableSize))
{
}

bool krUniverseReceiveThread::MarkIndex(int number, size_t& index) const
{
    if (number < m_firstNumber || static_cast<size_t>(number - m_firstNumber) >= m_tableSize)
        return false;
    index = static_cast<size_t>(number - m_firstNumber);
    return true;
}

void krUniverseReceiveThread::RequestUniverse(int number)
{
    size_t index = 0;
    if (!MarkIndex(number, index))
        return;
    std::atomic<bool>& requested = m_requested[index];
    // The plain read keeps the many datagrams of a pending universe off the shared cache line.
    if (requested.load(std::memory_order_relaxed) ||
        requested.exchange(true, std::memory_order_acq_rel))
        return;
    Post(krRequestUniverseEvent(number, m_type));
}

void krUniverseReceiveThread::RequestAnswered(int number)
{
    size_t index = 0;
    if (MarkIndex(number, index))
        m_requested[index].store(false, std::memory_order_release);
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
