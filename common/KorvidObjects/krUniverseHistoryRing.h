#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// One received frame as a universe's history gives it out. The values (512) stay valid while
// the ring's owner holds its guard and stores nothing.
struct krUniverseHistoryFrame
{
    static constexpr int kChannels = 512;

    // The universe clock's milliseconds when the frame was stored.
    uint32_t timeStamp;
    const uint8_t* values;
};

// The ring of a universe's last received frames, with its fill count and write index.
//
// Two rings of the same size: one of small entries (time stamp, stored frame) and one of
// 512-byte frames. A frame is stored only when it differs from the newest stored one, so the
// entries of a run of identical frames share one stored frame and a static stream holds little
// more than its entries. A frame slot is overwritten only after every entry naming it has left
// the ring: each stored frame is named by at least one entry, so a slot comes round again no
// sooner than the entry ring does.
//
// Both rings are reserved as zero pages that nothing has touched; the system commits a page
// only when it is first written. A universe that receives nothing therefore holds no ring
// memory however long a history it keeps. Reserving never throws: when the system refuses the
// size, the ring has one entry, and when it refuses even that, none ("missing": it stores
// nothing).
//
// Not guarded: its owner (krUniverseReceiver) holds its guard around every use.
class krUniverseHistoryRing
{
public:
    static constexpr int kChannels = krUniverseHistoryFrame::kChannels;

    // A missing ring.
    krUniverseHistoryRing() = default;
    // A ring of size entries (at least one), all zero.
    explicit krUniverseHistoryRing(unsigned int size);
    ~krUniverseHistoryRing();
    krUniverseHistoryRing(krUniverseHistoryRing&& other) noexcept;
    krUniverseHistoryRing& operator=(krUniverseHistoryRing&& other) noexcept;
    krUniverseHistoryRing(const krUniverseHistoryRing&) = delete;
    krUniverseHistoryRing& operator=(const krUniverseHistoryRing&) = delete;

    bool IsMissing() const { return m_pages == nullptr; }
    unsigned int GetSize() const { return m_size; }
    // Entries written so far, at most the size.
    unsigned int GetFillCount() const { return m_fill; }
    // The entry the next frame goes into.
    unsigned int GetWriteIndex() const { return m_writeIndex; }

    // Stores a frame of slots values (1 .. 512; the rest of the 512 zero) with its time stamp
    // as the newest entry: counts it in the fill and moves the write index on (to 0 after the
    // last entry). Not for a missing ring.
    void Store(uint32_t timeStamp, const uint8_t* values, unsigned int slots);
    // The values of the entry written last (zero before the first frame); null when the ring
    // is missing.
    const uint8_t* GetNewestValues() const;
    // The entry at base - n - 1, wrapped into the ring; none when the ring is missing or n is
    // not below the fill count. With the write index as base, n = 0 is the newest entry.
    std::optional<krUniverseHistoryFrame> GetHistory(int n, int base) const;

    // The bytes of the ring in memory now: the pages touched so far. (A page that was only
    // read maps the system's shared zero page: it counts here but costs no memory.)
    size_t GetResidentBytes() const;

    // For tests: rings that would need more bytes than this are refused as if the system had
    // no memory for them; 0 lifts the limit.
    static void SetReserveLimit(size_t bytes);

private:
    struct Entry
    {
        uint32_t timeStamp;
        uint32_t frame;
    };

    uint8_t* FrameAt(uint32_t frame) const;
    bool IsNewestFrame(const uint8_t* values, unsigned int slots) const;
    void Release() noexcept;

    void* m_pages = nullptr;
    size_t m_reservedBytes = 0;
    Entry* m_entries = nullptr;
    uint8_t* m_frames = nullptr;
    unsigned int m_size = 0;
    unsigned int m_fill = 0;
    unsigned int m_writeIndex = 0;
    unsigned int m_newest = 0;
    // The frame slot of the newest stored frame (the zero frame of slot 0 at first) and the
    // slot the next differing frame goes into.
    uint32_t m_newestFrame = 0;
    uint32_t m_frameWriteIndex = 0;
};
