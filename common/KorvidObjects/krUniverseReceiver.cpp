/*
 * Keeps what one universe has received, shared between a receive thread and the user interface
 * under one mutex. A source is first announced, which makes its record the current sender, and its
 * frames then refresh that record, the history and the activity meters. The caller's cached slot
 * remembers the announced address so that repeated frames skip the list search; removing a record
 * sets its slot to 0, which forces a new announcement. Methods ending in Locked expect the mutex
 * to be held, and the public ones and the View take it. Once a second the user interface ages the
 * senders and computes the frame rate.
 */
#include "krUniverseReceiver.h"

#include "krLocalNetwork.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
// Channels count from 1, the arrays from 0; passing this check makes channel - 1 a valid index.
bool IsChannel(int channel)
{
    return channel >= 1 && channel <= krUniverseReceiver::kChannels;
}

// The frame's slots, the rest of the 512 zero.
void CopyFrame(uint8_t* to, const krUniverseFrame& frame)
{
    // Needs a slot count of at most 512, or the unsigned subtraction below would wrap;
    // ReceiveLocked checks it first.
    std::memcpy(to, frame.values, frame.slots);
    std::memset(to + frame.slots, 0, krUniverseReceiver::kChannels - frame.slots);
}
} // namespace

krUniverseReceiver::View::View(const krUniverseReceiver& receiver)
    : m_lock(receiver.m_mutex), m_receiver(receiver)
{
}

krUniverseHistoryWalk krUniverseReceiver::View::History() const
{
    return m_receiver.m_history.Walk();
}

krUniverseHistorySnapshot krUniverseReceiver::View::TakeHistorySnapshot() const
{
    return m_receiver.m_history.TakeSnapshot();
}

unsigned int krUniverseReceiver::View::GetHistorySeconds() const
{
    return m_receiver.m_history.GetSeconds();
}

uint32_t krUniverseReceiver::View::GetHistoryReachMs() const
{
    return m_receiver.m_history.GetReachMs();
}

const uint8_t* krUniverseReceiver::View::GetReceivedData() const
{
    return m_receiver.ReceivedDataLocked();
}

const uint8_t* krUniverseReceiver::View::GetActivity() const
{
    // Stands in until the meters are allocated; being static, it keeps the returned pointer valid.
    static const std::array<uint8_t, kChannels> idle{};
    return m_receiver.m_activity ? m_receiver.m_activity.get() : idle.data();
}

const krUniverseSender* krUniverseReceiver::View::GetHighestPrioritySender(bool acn) const
{
    return m_receiver.HighestPriorityLocked(acn);
}

const krUniverseSender* krUniverseReceiver::View::FindSender(unsigned int address) const
{
    return m_receiver.FindLocked(address);
}

size_t krUniverseReceiver::View::GetSenderCount() const
{
    return m_receiver.m_senders.size();
}

void krUniverseReceiver::UpdateSender(unsigned int address,
                                      std::atomic<unsigned int>* cachedSenderSlot)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (krUniverseSender* known = FindLocked(address))
        {
            MakeCurrentLocked(*known, cachedSenderSlot);
            return;
        }
    }
    if (address == 0 || krIsBroadcastAddress(address))
    {
        // The address is stored although no record exists. ReceiveBatch then sees a matching slot
        // and passes the frame on to be ignored, instead of announcing it again without end.
        if (cachedSenderSlot)
            cachedSenderSlot->store(address);
        return;
    }

    auto record = std::make_unique<krUniverseSender>();
    record->address = address;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The mutex was free while the record was allocated, so another thread may have added the same
    // address. Then that record is used and the new one is discarded.
    krUniverseSender* current = FindLocked(address);
    if (!current)
    {
        current = record.get();
        // Inserting at the front keeps the list newest first, which HighestPriorityLocked relies
        // on. The records are held by pointer, so m_current stays valid when the list moves its
        // entries.
        m_senders.insert(m_senders.begin(), std::move(record));
    }
    MakeCurrentLocked(*current, cachedSenderSlot);
}

void krUniverseReceiver::MakeCurrentLocked(krUniverseSender& record,
                                           std::atomic<unsigned int>* cachedSenderSlot)
{
    m_current = &record;
    if (!cachedSenderSlot)
        return;
    // A record that outlived its thread's slot (a pause cleared the table, which gave the slot
    // up) takes the slot the thread remembers it in now: else the record's expiry would leave
    // the thread remembering it, and the sender's return would never be announced.
    record.cachedSenderSlot = cachedSenderSlot;
    cachedSenderSlot->store(record.address);
}

void krUniverseReceiver::Receive(const krUniverseFrame& frame)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ReceiveLocked(frame);
}

void krUniverseReceiver::ReceiveBatch(const krUniverseFrame* frames, size_t count,
                                      std::atomic<unsigned int>& cachedSenderSlot)
{
    // With five frames and a new source at position 2, the first pass takes 0 and 1 and returns 2;
    // after the announcement the next pass takes 2 to 4.
    size_t next = 0;
    while (true)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            next = ReceiveKnownLocked(frames, next, count, cachedSenderSlot);
        }
        if (next == count)
            return;
        // The slot then holds the address, so the frame is taken on the next pass.
        UpdateSender(frames[next].address, &cachedSenderSlot);
    }
}

size_t krUniverseReceiver::ReceiveKnownLocked(const krUniverseFrame* frames, size_t first,
                                              size_t count,
                                              std::atomic<unsigned int>& cachedSenderSlot)
{
    for (size_t position = first; position < count; ++position)
    {
        const krUniverseFrame& frame = frames[position];
        // A run of frames from one source needs no list search. The slot is read under the mutex
        // because a removal clears it under the same mutex.
        if (frame.address != cachedSenderSlot.load())
        {
            krUniverseSender* known = FindLocked(frame.address);
            if (!known)
                return position;
            MakeCurrentLocked(*known, &cachedSenderSlot);
        }
        ReceiveLocked(frame);
    }
    return count;
}

void krUniverseReceiver::ReceiveLocked(const krUniverseFrame& frame)
{
    if (!m_current || m_current->address != frame.address)
        return;
    m_current->timeToLive = frame.timeToLive;
    m_current->priority = frame.priority;
    // Two counters: this one is emptied at each rate computation, the next runs on for the
    // receiver's lifetime.
    ++m_framesCounted;
    ++m_framesTaken;
    m_lastSlotCount = static_cast<int>(frame.slots);
    if (frame.slots == 0 || frame.slots > kChannels)
        return;

    m_history.Store(frame.timeStamp, frame.values, frame.slots);
    CopyFrame(m_current->values.data(), frame);
    if (m_activityEnabled)
        UpdateActivityLocked(frame);
}

// A changed value raises the meter by 20 up to 255; an unchanged one lowers it by 20, but never
// below 1. From 0, a change gives 20 and the next equal frame 1, where it stays, so a channel that
// once moved remains distinct from one that never did until ResetActivity. Channels beyond the
// frame's slots keep their meters.
void krUniverseReceiver::UpdateActivityLocked(const krUniverseFrame& frame)
{
    for (unsigned int i = 0; i < frame.slots; ++i)
    {
        uint8_t& meter = m_activity[i];
        if (m_activityReference[i] != frame.values[i])
        {
            meter = static_cast<uint8_t>(std::min(meter + 20, 255));
            m_activityReference[i] = frame.values[i];
        }
        else if (meter != 0)
        {
            meter = meter < 22 ? 1 : static_cast<uint8_t>(meter - 20);
        }
    }
}

void krUniverseReceiver::SetupHistory(unsigned int seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_history.Setup(seconds);
}

unsigned int krUniverseReceiver::GetHistorySeconds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_history.GetSeconds();
}

krUniverseSender* krUniverseReceiver::FindLocked(unsigned int address) const
{
    for (const auto& record : m_senders)
        if (record->address == address)
            return record.get();
    return nullptr;
}

std::unique_ptr<krUniverseSender>
krUniverseReceiver::DetachLocked(krUniverseSenderList::iterator it)
{
    std::unique_ptr<krUniverseSender> record = std::move(*it);
    m_senders.erase(it);
    // The current sender must not point to a record about to be freed. Clearing the slot makes the
    // receive thread search and announce this address again if it returns.
    if (m_current == record.get())
        m_current = nullptr;
    if (record->cachedSenderSlot)
        record->cachedSenderSlot->store(0);
    return record;
}

void krUniverseReceiver::RemoveSender(unsigned int address)
{
    // Declared before the lock, so it is destroyed after it: the record is freed once the mutex
    // has been released.
    std::unique_ptr<krUniverseSender> gone;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = std::find_if(m_senders.begin(), m_senders.end(),
                                 [&](const auto& record) { return record->address == address; });
    if (it != m_senders.end())
        gone = DetachLocked(it);
}

void krUniverseReceiver::ReleaseSenderSlot(const std::atomic<unsigned int>* cachedSenderSlot)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& record : m_senders)
        if (record->cachedSenderSlot == cachedSenderSlot)
            record->cachedSenderSlot = nullptr;
}

void krUniverseReceiver::ForgetNetworkItem(const krNetworkItem* item)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& record : m_senders)
        if (record->networkItem == item)
            record->networkItem = nullptr;
}

void krUniverseReceiver::AgeSenders()
{
    krUniverseSenderList gone;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_senders.begin(); it != m_senders.end();)
    {
        // A record at 1 drops to 0 and goes; one at 3 survives two more calls and goes at the
        // third unless a frame refreshes it.
        if (--(*it)->timeToLive > 0)
        {
            ++it;
            continue;
        }
        // Erasing invalidates the iterator, so the position is kept as an offset; the next record
        // has moved into it and no step forward is needed.
        const auto offset = it - m_senders.begin();
        gone.push_back(DetachLocked(it));
        it = m_senders.begin() + offset;
    }
}

std::vector<krUniverseSenderState> krUniverseReceiver::GetSenders() const
{
    std::vector<krUniverseSenderState> states;
    std::lock_guard<std::mutex> lock(m_mutex);
    states.reserve(m_senders.size());
    // Time to live and priority are copied because a receive thread may change them as soon as the
    // mutex is free.
    for (const auto& record : m_senders)
        states.push_back({record.get(), record->timeToLive, record->priority});
    return states;
}

size_t krUniverseReceiver::GetSenderCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_senders.size();
}

krUniverseSender* krUniverseReceiver::HighestPriorityLocked(bool acn) const
{
    if (m_senders.empty())
        return nullptr;
    if (!acn)
        return m_senders.front().get();
    const auto oldest = std::find_if(m_senders.rbegin(), m_senders.rend(),
                                     [](const auto& record) { return record->priority >= 0; });
    return oldest == m_senders.rend() ? nullptr : oldest->get();
}

krUniverseSender* krUniverseReceiver::GetHighestPrioritySender(bool acn) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return HighestPriorityLocked(acn);
}

int krUniverseReceiver::GetHighestPriorityValue(bool acn, int channel) const
{
    if (!IsChannel(channel))
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Types other than sACN answer from the last frame stored, whichever sender it came from, and
    // so need no record.
    if (!acn)
        return ReceivedDataLocked()[channel - 1];
    const krUniverseSender* record = HighestPriorityLocked(true);
    return record ? record->values[channel - 1] : 0;
}

const uint8_t* krUniverseReceiver::ReceivedDataLocked() const
{
    return m_history.GetNewestValues();
}

int krUniverseReceiver::GetReceivedValue(int channel) const
{
    if (!IsChannel(channel))
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    return ReceivedDataLocked()[channel - 1];
}

bool krUniverseReceiver::ReceivedDataDiffers(const uint8_t* values) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Compares all 512 bytes, so the caller's array must be that long.
    return std::memcmp(values, ReceivedDataLocked(), kChannels) != 0;
}

void krUniverseReceiver::SetActivityEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The arrays are made before the flag is set, since UpdateActivityLocked uses them unchecked.
    // Disabling keeps them, so the meters stay at their last values.
    if (enabled)
        MakeActivityLocked();
    m_activityEnabled = enabled;
}

void krUniverseReceiver::ResetActivity()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    MakeActivityLocked();
    std::fill_n(m_activity.get(), kChannels, 0);
    // With the present data as reference, only changes from now on count as activity.
    std::memcpy(m_activityReference.get(), ReceivedDataLocked(), kChannels);
}

void krUniverseReceiver::MakeActivityLocked()
{
    if (m_activity)
        return;
    // make_unique zeroes both arrays, so without a reset every channel that is not 0 counts as
    // changed at the first frame.
    m_activity = std::make_unique<uint8_t[]>(kChannels);
    m_activityReference = std::make_unique<uint8_t[]>(kChannels);
}

int krUniverseReceiver::GetLastSlotCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastSlotCount;
}

uint64_t krUniverseReceiver::GetFramesTaken() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_framesTaken;
}

bool krUniverseReceiver::AddElapsed(int elapsedMs)
{
    m_secondAccumulator += elapsedMs;
    if (m_secondAccumulator < 1000)
        return false;
    // For example, 990 plus 30 gives a full second, and the 20 left over are not carried into the
    // next.
    m_secondAccumulator = 0;
    return true;
}

void krUniverseReceiver::ComputeFrameRate(uint32_t clockMs)
{
    int frames = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Reading and clearing in one step under the mutex loses no frame that arrives in between.
        frames = std::exchange(m_framesCounted, 0);
    }
    // The unsigned difference stays right when the clock wraps. 80 frames in 2000 ms give 40; no
    // elapsed time gives 0 instead of a division by zero.
    const float seconds = static_cast<float>(clockMs - m_lastRateClockMs) / 1000.0f;
    m_framesPerSecond = seconds > 0 ? static_cast<int>(static_cast<float>(frames) / seconds) : 0;
    m_lastRateClockMs = clockMs;
}
