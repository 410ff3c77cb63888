/*
 * Keeps the last received frames in one anonymous mapping, with an array of time-stamped entries
 * followed by an array of frame slots. Store compares a frame with the newest one, writes a slot
 * only when they differ, and then adds an entry naming the slot. GetHistory steps back from a
 * given index and follows the entry to its values. A ring whose mapping was refused has null
 * pointers, so Store must not be called on it.
 */
#include "krUniverseHistoryRing.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
// Shared by all rings and read at each reservation, so a change leaves existing rings alone.
// Relaxed order is enough because no other data depends on it.
std::atomic<size_t> s_reserveLimit{0};

const std::array<uint8_t, krUniverseHistoryRing::kChannels> kZeroFrame{};

size_t PageSize()
{
    // sysconf returns -1 on failure, hence the fallback.
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<size_t>(page) : 4096;
}

size_t PageRounded(size_t bytes)
{
    return (bytes + PageSize() - 1) / PageSize() * PageSize();
}

// Zero pages that the system commits one by one as they are first written; null when
// refused. Not counted against the commit limit up front: the ring may never fill.
void* Reserve(size_t bytes)
{
    const size_t limit = s_reserveLimit.load(std::memory_order_relaxed);
    if (limit != 0 && bytes > limit)
        return nullptr;
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return pages == MAP_FAILED ? nullptr : pages;
}
} // namespace

krUniverseHistoryRing::krUniverseHistoryRing(unsigned int size)
{
    // The second round tries a single entry; if that is refused too, the members keep their
    // defaults and the ring is missing.
    for (unsigned int entries : {size < 1 ? 1u : size, 1u})
    {
        // The entries first, then the frames from a page boundary on.
        const size_t entryBytes = PageRounded(sizeof(Entry) * size_t{entries});
        // 1000 entries on 4096-byte pages take 8192 bytes for the entries and 512000 for the
        // frames.
        const size_t bytes = entryBytes + PageRounded(size_t{kChannels} * entries);
        if (void* pages = Reserve(bytes))
        {
            m_pages = pages;
            m_reservedBytes = bytes;
            m_entries = static_cast<Entry*>(pages);
            m_frames = static_cast<uint8_t*>(pages) + entryBytes;
            m_size = entries;
            // Slot 0 stands for the zero frame before anything is stored, so the first differing
            // frame goes into slot 1. A ring of one entry has only slot 0 to reuse.
            m_frameWriteIndex = entries > 1 ? 1 : 0;
            return;
        }
    }
}

krUniverseHistoryRing::~krUniverseHistoryRing()
{
    Release();
}

krUniverseHistoryRing::krUniverseHistoryRing(krUniverseHistoryRing&& other) noexcept
{
    *this = std::move(other);
}

krUniverseHistoryRing& krUniverseHistoryRing::operator=(krUniverseHistoryRing&& other) noexcept
{
    // Releasing first would unmap the very pages that a self-assignment is meant to keep.
    if (this != &other)
    {
        Release();
        // The exchanges leave other as a missing ring, so its destructor unmaps nothing.
        m_pages = std::exchange(other.m_pages, nullptr);
        m_reservedBytes = std::exchange(other.m_reservedBytes, 0);
        m_entries = std::exchange(other.m_entries, nullptr);
        m_frames = std::exchange(other.m_frames, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_fill = std::exchange(other.m_fill, 0);
        m_writeIndex = std::exchange(other.m_writeIndex, 0);
        m_newest = std::exchange(other.m_newest, 0);
        m_newestFrame = std::exchange(other.m_newestFrame, 0);
        m_frameWriteIndex = std::exchange(other.m_frameWriteIndex, 0);
    }
    return *this;
}

void krUniverseHistoryRing::Release() noexcept
{
    // munmap needs the full reserved size, so this comes before the members are cleared.
    if (m_pages)
        munmap(m_pages, m_reservedBytes);
    m_pages = nullptr;
    m_reservedBytes = 0;
    m_entries = nullptr;
    m_frames = nullptr;
    m_size = m_fill = m_writeIndex = m_newest = 0;
    m_newestFrame = m_frameWriteIndex = 0;
}

uint8_t* krUniverseHistoryRing::FrameAt(uint32_t frame) const
{
    return m_frames + size_t{frame} * kChannels;
}

bool krUniverseHistoryRing::IsNewestFrame(const uint8_t* values, unsigned int slots) const
{
    // Before the first frame the newest is the zero frame, read from here: reading the ring's
    // untouched page would cost the receive thread a fault before the write's own.
    const uint8_t* newest = m_fill == 0 ? kZeroFrame.data() : FrameAt(m_newestFrame);
    // Slots beyond those given count as zero, so a 24-slot frame matches only if the newest is
    // zero from the 25th on. More than 512 slots would make the length wrap.
    return std::memcmp(newest, values, slots) == 0 &&
           std::memcmp(newest + slots, kZeroFrame.data(), kChannels - slots) == 0;
}

void krUniverseHistoryRing::Store(uint32_t timeStamp, const uint8_t* values, unsigned int slots)
{
    if (!IsNewestFrame(values, slots))
    {
        m_newestFrame = m_frameWriteIndex;
        m_frameWriteIndex = m_frameWriteIndex + 1 < m_size ? m_frameWriteIndex + 1 : 0;
        uint8_t* frame = FrameAt(m_newestFrame);
        std::memcpy(frame, values, slots);
        // A reused slot may hold a longer old frame, whose tail must not show through.
        std::memset(frame + slots, 0, kChannels - slots);
    }
    if (m_fill < m_size)
        ++m_fill;
    m_newest = m_writeIndex;
    m_writeIndex = m_writeIndex + 1 < m_size ? m_writeIndex + 1 : 0;
    // An unchanged frame still gets its own entry and time stamp; it names the same slot as the
    // entry before it.
    m_entries[m_newest] = {timeStamp, m_newestFrame};
}

const uint8_t* krUniverseHistoryRing::GetNewestValues() const
{
    return m_pages ? FrameAt(m_newestFrame) : nullptr;
}

std::optional<krUniverseHistoryFrame> krUniverseHistoryRing::GetHistory(int n, int base) const
{
    if (!m_pages || n < 0 || static_cast<unsigned int>(n) >= m_fill)
        return std::nullopt;
    // In a full ring of 10, base 2 and n 4 give -3, which wraps to entry 7. The wider type keeps
    // the subtraction from overflowing int.
    long long index = static_cast<long long>(base) - n - 1;
    if (index < 0)
        index += m_size;
    // One added size covers a base within the ring; a base further out is refused here.
    if (index < 0 || index >= static_cast<long long>(m_size))
        return std::nullopt;
    const Entry& entry = m_entries[index];
    return krUniverseHistoryFrame{entry.timeStamp, FrameAt(entry.frame)};
}

void krUniverseHistoryRing::SetReserveLimit(size_t bytes)
{
    s_reserveLimit.store(bytes, std::memory_order_relaxed);
}

size_t krUniverseHistoryRing::GetResidentBytes() const
{
    if (!m_pages)
        return 0;
    // mincore fills in one byte per page, and the low bit tells whether the page is resident. When
    // the call fails the result is 0, as for a missing ring.
    std::vector<unsigned char> resident(m_reservedBytes / PageSize());
    if (mincore(m_pages, m_reservedBytes, resident.data()) != 0)
        return 0;
    size_t pages = 0;
    for (unsigned char page : resident)
        pages += page & 1;
    return pages * PageSize();
}
