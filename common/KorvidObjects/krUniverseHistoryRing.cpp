#include "krUniverseHistoryRing.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <utility>
#include <vector>

namespace
{
std::atomic<size_t> s_reserveLimit{0};

size_t PageSize()
{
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
    for (unsigned int entries : {size < 1 ? 1u : size, 1u})
    {
        const size_t bytes = PageRounded(sizeof(krUniverseHistoryEntry) * size_t{entries});
        if (void* pages = Reserve(bytes))
        {
            m_entries = static_cast<krUniverseHistoryEntry*>(pages);
            m_reservedBytes = bytes;
            m_size = entries;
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
    if (this != &other)
    {
        Release();
        m_entries = std::exchange(other.m_entries, nullptr);
        m_reservedBytes = std::exchange(other.m_reservedBytes, 0);
        m_size = std::exchange(other.m_size, 0);
        m_fill = std::exchange(other.m_fill, 0);
        m_writeIndex = std::exchange(other.m_writeIndex, 0);
        m_newest = std::exchange(other.m_newest, 0);
    }
    return *this;
}

void krUniverseHistoryRing::Release() noexcept
{
    if (m_entries)
        munmap(m_entries, m_reservedBytes);
    m_entries = nullptr;
    m_reservedBytes = 0;
    m_size = m_fill = m_writeIndex = m_newest = 0;
}

krUniverseHistoryEntry& krUniverseHistoryRing::NextEntry()
{
    if (m_fill < m_size)
        ++m_fill;
    m_newest = m_writeIndex;
    m_writeIndex = m_writeIndex + 1 < m_size ? m_writeIndex + 1 : 0;
    return m_entries[m_newest];
}

const uint8_t* krUniverseHistoryRing::GetNewestValues() const
{
    return m_entries ? m_entries[m_newest].values : nullptr;
}

const krUniverseHistoryEntry* krUniverseHistoryRing::GetHistory(int n, int base) const
{
    if (!m_entries || n < 0 || static_cast<unsigned int>(n) >= m_fill)
        return nullptr;
    long long index = static_cast<long long>(base) - n - 1;
    if (index < 0)
        index += m_size;
    if (index < 0 || index >= static_cast<long long>(m_size))
        return nullptr;
    return &m_entries[index];
}

void krUniverseHistoryRing::SetReserveLimit(size_t bytes)
{
    s_reserveLimit.store(bytes, std::memory_order_relaxed);
}

size_t krUniverseHistoryRing::GetResidentBytes() const
{
    if (!m_entries)
        return 0;
    std::vector<unsigned char> resident(m_reservedBytes / PageSize());
    if (mincore(m_entries, m_reservedBytes, resident.data()) != 0)
        return 0;
    size_t pages = 0;
    for (unsigned char page : resident)
        pages += page & 1;
    return pages * PageSize();
}
