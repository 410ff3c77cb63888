#include "krUniverseReceiveThread.h"

#include "krSocketEvents.h"
#include "krStandardBaseSocket.h"

#include "KorvidObjects/krUniverseTimer.h"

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
    m_frames.reserve(kBatchSize);
    m_missing.reserve(kBatchSize);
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

void krUniverseReceiveThread::OnDatagram(unsigned int from, const uint8_t* buf, size_t len)
{
    const krReceiveLookupTable::BatchHold hold(m_table);
    Parse(from, buf, len);
    DeliverFrames();
}

void krUniverseReceiveThread::Dispatch(const krReceivedDatagram* datagrams, int count)
{
    const krReceiveLookupTable::BatchHold hold(m_table);
    for (int i = 0; i < count; ++i)
        Parse(datagrams[i].sender, datagrams[i].data, static_cast<size_t>(datagrams[i].length));
    DeliverFrames();
}

void krUniverseReceiveThread::Parse(unsigned int from, const uint8_t* buf, size_t len)
{
    krReceivedDmx dmx;
    if (!GetPaused() && ParseDatagram(from, buf, len, dmx))
        m_frames.push_back(dmx);
}

void krUniverseReceiveThread::DeliverFrames()
{
    if (m_frames.empty())
        return;
    // The frames of a batch arrived together: one time stamp for all.
    const uint32_t now = krUniverseTimer::GetClockMs();
    for (krReceivedDmx& dmx : m_frames)
        dmx.frame.timeStamp = now;
    m_missing.resize(m_frames.size());
    const size_t missed =
        m_table.DeliverFrames(m_frames.data(), m_frames.size(), PausedFlag(), m_missing.data());
    for (size_t i = 0; i < missed; ++i)
        OnMissingUniverse(m_frames[m_missing[i]].index);
    m_frames.clear();
}

void krUniverseReceiveThread::ClearLUT()
{
    m_table.Clear();
}

void krUniverseReceiveThread::RemoveLUTEntry(krUniverse* universe)
{
    m_table.Remove(universe);
}
