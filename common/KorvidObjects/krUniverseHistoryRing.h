#pragma once

#include <cstddef>
#include <cstdint>

// One received frame as a universe's history keeps it (516 bytes).
struct krUniverseHistoryEntry
{
    static constexpr int kChannels = 512;

    // The universe clock's milliseconds when the frame was stored.
    uint32_t timeStamp;
    uint8_t values[kChannels];
};
static_assert(sizeof(krUniverseHistoryEntry) == 516, "history entries are 516 bytes");

// The ring of a universe's last received frames, with its fill count and write index.
//
// The entries are reserved as zero pages that nothing has touched; the system commits a page
// only when a frame is first written into it. A universe that receives nothing therefore
// holds no ring memory however long a history it keeps, and one that streams holds what it
// has filled so far. Reserving never throws: when the system refuses the size, the ring has
// one entry, and when it refuses even that, none ("missing": it stores nothing).
//
// Not guarded: its owner (krUniverseReceiver) holds its guard around every use.
class krUniverseHistoryRing
{
public:
    // A missing ring.
    krUniverseHistoryRing() = default;
    // A ring of size entries (at least one), all zero.
    explicit krUniverseHistoryRing(unsigned int size);
    ~krUniverseHistoryRing();
    krUniverseHistoryRing(krUniverseHistoryRing&& other) noexcept;
    krUniverseHistoryRing& operator=(krUniverseHistoryRing&& other) noexcept;
    krUniverseHistoryRing(const krUniverseHistoryRing&) = delete;
    krUniverseHistoryRing& operator=(const krUniverseHistoryRing&) = delete;

    bool IsMissing() const { return m_entries == nullptr; }
    unsigned int GetSize() const { return m_size; }
    // Entries written so far, at most the size.
    unsigned int GetFillCount() const { return m_fill; }
    // The entry the next frame goes into.
    unsigned int GetWriteIndex() const { return m_writeIndex; }

    // Takes the entry at the write index for a new frame: counts it in the fill, makes it the
    // newest and moves the write index on (to 0 after the last entry). The caller fills it
    // before anyone reads it. Not for a missing ring.
    krUniverseHistoryEntry& NextEntry();
    // The values of the entry written last (entry 0 before the first frame); null when the
    // ring is missing.
    const uint8_t* GetNewestValues() const;
    // The entry at base - n - 1, wrapped into the ring; null when the ring is missing or n is
    // not below the fill count. With the write index as base, n = 0 is the newest entry.
    const krUniverseHistoryEntry* GetHistory(int n, int base) const;

    // The bytes of the ring in memory now: the pages touched so far. (A page that was only
    // read maps the system's shared zero page: it counts here but costs no memory.)
    size_t GetResidentBytes() const;

    // For tests: rings that would need more bytes than this are refused as if the system had
    // no memory for them; 0 lifts the limit.
    static void SetReserveLimit(size_t bytes);

private:
    void Release() noexcept;

    krUniverseHistoryEntry* m_entries = nullptr;
    size_t m_reservedBytes = 0;
    unsigned int m_size = 0;
    unsigned int m_fill = 0;
    unsigned int m_writeIndex = 0;
    unsigned int m_newest = 0;
};
