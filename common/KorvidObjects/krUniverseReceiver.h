#pragma once

#include "krUniverseHistory.h"
#include "krUniverseHistoryStore.h"
#include "krUniverseSender.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class krNetworkItem;

// One DMX frame as it reaches a universe.
struct krUniverseFrame
{
    // slots bytes (none needed for a slot count of 0).
    const uint8_t* values = nullptr;
    unsigned int slots = 0;
    // The sender's IPv4 address, host order.
    unsigned int address = 0;
    int timeToLive = krUniverseSender::kTimeToLive;
    int priority = -1;
    // The packet's sequence number; carried along and not used.
    uint8_t sequence = 0;
    // The universe clock's milliseconds.
    uint32_t timeStamp = 0;
};

// A sender record with its frame fields as they stood at one moment.
struct krUniverseSenderState
{
    krUniverseSender* record;
    int timeToLive;
    int priority;
};

// What a universe makes of received frames: its sender records and current sender, the
// history, the activity meters, the frame count and rate, and its status.
//
// Threads. The receive thread of the universe's type calls UpdateSender and Receive; the
// user-interface thread calls them too for a node's output report, and calls everything else.
// The receiver's mutex guards everything both sides touch: the sender list and the frame
// fields of its records, the current sender, the history with the received data, the activity
// arrays and flag, the frame counter and the last slot count. It is the innermost lock but
// one: nothing is called while it is held (no logging, no notice, no pool walk) but the
// history's, which takes the history store's pool lock briefly (krUniverseHistoryStore); the
// store's keeper takes this mutex to fold the history's oldest frames. The status, the
// frame rate, the one-second accumulator and the records' network items are used by the
// user-interface thread only and are not guarded. Keeping the receiver alive while a receive
// thread uses it is its universe's business (the universe look-up guard).
class krUniverseReceiver
{
public:
    static constexpr int kChannels = 512;

    // Read access to the received data: holds the receiver's mutex while it lives, so the
    // receive thread waits. User-interface thread; keep it briefly and call nothing of the
    // universe while holding it.
    class View
    {
    public:
        explicit View(const krUniverseReceiver& receiver);

        // The history from the newest frame back (krUniverseHistory::Walk); valid while the
        // view lives.
        krUniverseHistoryWalk History() const;
        // A copy of the history to keep after the view.
        krUniverseHistorySnapshot TakeHistorySnapshot() const;
        // The seconds the history keeps; 0 when it keeps none.
        unsigned int GetHistorySeconds() const;
        // How far back the history is whole, in milliseconds (krUniverseHistory::GetReachMs).
        uint32_t GetHistoryReachMs() const;
        // The values of the last frame taken (512; zero before the first).
        const uint8_t* GetReceivedData() const;
        // The activity meters (512).
        const uint8_t* GetActivity() const;
        // See krUniverseReceiver::GetHighestPrioritySender.
        const krUniverseSender* GetHighestPrioritySender(bool acn) const;
        // The record with that address; null when the universe has none.
        const krUniverseSender* FindSender(unsigned int address) const;
        size_t GetSenderCount() const;

    private:
        std::unique_lock<std::mutex> m_lock;
        const krUniverseReceiver& m_receiver;
    };

    krUniverseReceiver() = default;
    krUniverseReceiver(const krUniverseReceiver&) = delete;
    krUniverseReceiver& operator=(const krUniverseReceiver&) = delete;

    // Receive side (a receive thread, or the user-interface thread for an output report).
    //
    // Makes the sender at address the current sender, with a new record (network item none,
    // time to live 7, values zero, at the front of the list) when none has that address;
    // address 0 and the addresses of the broadcast list g_BroadcastAddress get no record and
    // leave the current sender alone. Then stores the address in the cached-sender slot (when
    // given) under the guard, so that a record's removal, which clears the slot, is never
    // overwritten by a stale address; the caller does not store it itself. A known record
    // takes the given slot too (its earlier one may have been given up). Only a new source
    // allocates. The record's network item is left for the user-interface thread to find (the
    // universe does so within a second): a receive thread never walks the object pool.
    void UpdateSender(unsigned int address, std::atomic<unsigned int>* cachedSenderSlot);
    // Takes one frame of the current sender; a frame from another address is ignored. The
    // sender's time to live and priority are refreshed and the frame is counted; then, unless
    // its slot count is 0 or above 512, its values (the rest of the 512 zero) become the
    // received data, go into the history with their time stamp and into the sender's values,
    // and the activity meters follow when enabled. Allocates nothing.
    void Receive(const krUniverseFrame& frame);
    // Takes the count frames of one receive batch in order under one holding of the mutex:
    // each as UpdateSender (when its address differs from the cached-sender slot) and Receive
    // would take it. The first frame of a source without a record is announced by UpdateSender
    // outside the mutex, so that the record's allocation and the broadcast check, which takes
    // a lock of its own, are never made under it. Receive thread.
    void ReceiveBatch(const krUniverseFrame* frames, size_t count,
                      std::atomic<unsigned int>& cachedSenderSlot);

    // User-interface thread.
    //
    // The history forgets what it kept and keeps seconds from now on (0: none), under the
    // guard; the received data stays.
    void SetupHistory(unsigned int seconds);
    unsigned int GetHistorySeconds() const;

    // Removes the record with that address, if any: the current sender is cleared when it was
    // that record, its cached-sender slot is set to 0, and the record is freed.
    void RemoveSender(unsigned int address);
    // A receive thread is dropping the slot: no record may point to it any longer.
    void ReleaseSenderSlot(const std::atomic<unsigned int>* cachedSenderSlot);
    // The item is being deleted: no record may point to it any longer.
    void ForgetNetworkItem(const krNetworkItem* item);
    // One second passed: every record's time to live drops by 1, and the records that reach 0
    // are removed as by RemoveSender.
    void AgeSenders();
    // The records in list order (newest first). The pointers stay valid until this thread
    // removes records.
    std::vector<krUniverseSenderState> GetSenders() const;
    size_t GetSenderCount() const;
    // sACN: the last record in list order (the oldest) whose priority is 0 or more; other
    // types: the first record (the newest); null when there is none.
    krUniverseSender* GetHighestPrioritySender(bool acn) const;
    // Channel 1 .. 512 of that record for sACN (0 when there is none), else the received
    // value; 0 outside 1 .. 512.
    int GetHighestPriorityValue(bool acn, int channel) const;
    // Channel 1 .. 512 of the received data; 0 outside.
    int GetReceivedValue(int channel) const;
    // Whether the 512 values differ from the received data.
    bool ReceivedDataDiffers(const uint8_t* values) const;

    void SetActivityEnabled(bool enabled);
    // Every meter 0; the reference values become the received data.
    void ResetActivity();

    // The slot count of the last frame taken (stored or not).
    int GetLastSlotCount() const;
    // Every frame of the current sender taken since the receiver was made (stored or not).
    uint64_t GetFramesTaken() const;
    // Adds elapsed milliseconds; true when a second is full, and the count starts again at 0
    // (what lies beyond the second is dropped).
    bool AddElapsed(int elapsedMs);
    // Frames per second since the last computation, from the frames counted meanwhile and the
    // universe clock's milliseconds; the count starts again.
    void ComputeFrameRate(uint32_t clockMs);
    int GetFramesPerSecond() const { return m_framesPerSecond; }
    int GetStatus() const { return m_status; }
    void SetStatus(int status) { m_status = status; }

private:
    // The following need the mutex held.
    krUniverseSender* FindLocked(unsigned int address) const;
    // The record becomes the current sender and, when a slot is given, the slot's record.
    void MakeCurrentLocked(krUniverseSender& record, std::atomic<unsigned int>* cachedSenderSlot);
    // Takes the record out of the list, clearing the current sender and its slot.
    std::unique_ptr<krUniverseSender> DetachLocked(krUniverseSenderList::iterator it);
    const uint8_t* ReceivedDataLocked() const;
    krUniverseSender* HighestPriorityLocked(bool acn) const;
    void UpdateActivityLocked(const krUniverseFrame& frame);
    void MakeActivityLocked();
    void ReceiveLocked(const krUniverseFrame& frame);
    // Takes the frames from first on until one whose source has no record, and returns that
    // frame's position; count when every frame was taken.
    size_t ReceiveKnownLocked(const krUniverseFrame* frames, size_t first, size_t count,
                              std::atomic<unsigned int>& cachedSenderSlot);

    mutable std::mutex m_mutex;
    krUniverseHistory m_history{krUniverseHistoryStore::Get(), m_mutex};
    krUniverseSenderList m_senders;
    krUniverseSender* m_current = nullptr;
    int m_lastSlotCount = 0;
    int m_framesCounted = 0;
    uint64_t m_framesTaken = 0;
    bool m_activityEnabled = false;
    // kChannels each, made when the activity is first enabled or reset (a monitor shows it);
    // until then every meter reads 0.
    std::unique_ptr<uint8_t[]> m_activity;
    std::unique_ptr<uint8_t[]> m_activityReference;

    // User-interface thread only.
    int m_status = 0;
    int m_framesPerSecond = 0;
    uint32_t m_lastRateClockMs = 0;
    int m_secondAccumulator = 0;
};
