/*
 * Turns received datagrams into DMX frames for the universes of one look-up table. A batch runs in
 * a fixed order under one hold of that table: answers from the user-interface thread are taken in,
 * the datagrams are parsed into m_frames, and the collected frames are delivered together. Frames
 * that find no universe go through OnMissingUniverse, which decides whether they are held. Of the
 * state used here, only m_answers passes between threads under a mutex of this class; the marks,
 * held frames and batch lists need no lock.
 */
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
      m_requested(tableSize)
{
    m_frames.reserve(kBatchSize);
    m_missing.reserve(kBatchSize);
}

bool krUniverseReceiveThread::MarkIndex(int number, size_t& index) const
{
    // The lower bound is tested first, so the cast never sees a negative difference. With
    // m_firstNumber 1 and a table of 4, number 4 gives index 3 and number 5 is refused.
    if (number < m_firstNumber || static_cast<size_t>(number - m_firstNumber) >= m_tableSize)
        return false;
    index = static_cast<size_t>(number - m_firstNumber);
    return true;
}

bool krUniverseReceiveThread::RequestUniverse(int number)
{
    size_t index = 0;
    if (!MarkIndex(number, index))
        return false;
    if (!m_requested[index])
    {
        m_requested[index] = true;
        Post(krRequestUniverseEvent(number, m_type));
    }
    return true;
}

void krUniverseReceiveThread::RequestAnswered(int number)
{
    std::lock_guard<std::mutex> lock(m_answersMutex);
    m_answers.push_back(number);
}

void krUniverseReceiveThread::TakeAnswers()
{
    {
        // Only the swap runs under the lock, so RequestAnswered never waits for a delivery.
        // m_answersTaken is empty at this point, which leaves m_answers empty too.
        std::lock_guard<std::mutex> lock(m_answersMutex);
        m_answersTaken.swap(m_answers);
    }
    for (int number : m_answersTaken)
    {
        size_t index = 0;
        if (!MarkIndex(number, index))
            continue;
        // Delivery comes before Forget, which then drops whatever no universe took, as after a
        // refused request.
        DeliverHeld(index);
        m_held.Forget(index);
        m_requested[index] = false;
    }
    m_answersTaken.clear();
}

void krUniverseReceiveThread::DeliverHeld(size_t index)
{
    // Asked first: setting out the held frames costs a walk over them.
    if (!m_table.CanDeliverTo(index, PausedFlag()))
        return;
    const krHeldFrames::Frames held = m_held.FramesOf(index);
    if (m_table.DeliverTo(index, held.frames, held.count, PausedFlag()))
        m_held.Forget(index);
}

void krUniverseReceiveThread::OnDatagram(unsigned int from, const uint8_t* buf, size_t len)
{
    const krReceiveLookupTable::BatchHold hold(m_table);
    TakeAnswers();
    Parse(from, buf, len);
    DeliverFrames();
}

void krUniverseReceiveThread::Dispatch(const krReceivedDatagram* datagrams, int count)
{
    // Taken before TakeAnswers, which may already deliver held frames through the table.
    const krReceiveLookupTable::BatchHold hold(m_table);
    TakeAnswers();
    for (int i = 0; i < count; ++i)
        Parse(datagrams[i].sender, datagrams[i].data, static_cast<size_t>(datagrams[i].length));
    DeliverFrames();
}

void krUniverseReceiveThread::Parse(unsigned int from, const uint8_t* buf, size_t len)
{
    krReceivedDmx dmx;
    // The pause is read for each datagram, so one set in mid-batch drops the rest of the batch.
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
    // A universe made since its frames were held takes them before the newer ones.
    if (!m_held.IsEmpty())
    {
        for (const krReceivedDmx& dmx : m_frames)
            if (m_held.IsHolding(dmx.index))
                DeliverHeld(dmx.index);
    }
    // Sized for the worst case, in which every frame misses; only the first missed entries are
    // read, each an index into m_frames.
    m_missing.resize(m_frames.size());
    const size_t missed =
        m_table.DeliverFrames(m_frames.data(), m_frames.size(), PausedFlag(), m_missing.data());
    for (size_t i = 0; i < missed; ++i)
    {
        const krReceivedDmx& dmx = m_frames[m_missing[i]];
        if (OnMissingUniverse(dmx.index))
            m_held.Hold(dmx.index, dmx.frame);
    }
    // ParseDatagram may call this in mid-batch, so the list is emptied here to keep a frame from
    // going out twice.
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
