/*
 * Owns an anonymous private memory mapping that can be moved but not copied. The constructor
 * rounds the size up and maps it, or leaves the object empty; a move hands the mapping over and
 * the destructor unmaps it. The page size is asked for once and then shared by the sizing, the
 * residency count and Touch.
 */
#include "krMappedPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <utility>
#include <vector>

namespace
{
std::atomic<size_t> s_reserveLimit{0};
} // namespace

size_t krMappedPages::PageSize()
{
    static const size_t page = [] {
        const long size = sysconf(_SC_PAGESIZE);
        return size > 0 ? static_cast<size_t>(size) : size_t{4096};
    }();
    return page;
}

void krMappedPages::SetReserveLimit(size_t bytes)
{
    s_reserveLimit.store(bytes, std::memory_order_relaxed);
}

krMappedPages::krMappedPages(size_t bytes)
{
    // With 4096-byte pages, 5000 becomes (5000 + 4095) / 4096 = 2 pages, 8192 bytes; 0 stays 0 and
    // maps nothing.
    const size_t rounded = (bytes + PageSize() - 1) / PageSize() * PageSize();
    const size_t limit = s_reserveLimit.load(std::memory_order_relaxed);
    if (rounded == 0 || (limit != 0 && rounded > limit))
        return;
    // Not counted against the commit limit up front: the pages may never be used.
    void* pages = mmap(nullptr, rounded, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pages == MAP_FAILED)
        return;
    m_pages = pages;
    m_bytes = rounded;
}

krMappedPages::~krMappedPages()
{
    Release();
}

krMappedPages::krMappedPages(krMappedPages&& other) noexcept
{
    *this = std::move(other);
}

krMappedPages& krMappedPages::operator=(krMappedPages&& other) noexcept
{
    if (this != &other)
    {
        Release();
        // The source is left empty, so its destructor has nothing to unmap.
        m_pages = std::exchange(other.m_pages, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

void krMappedPages::Release() noexcept
{
    if (m_pages)
        munmap(m_pages, m_bytes);
    m_pages = nullptr;
    m_bytes = 0;
}

size_t krMappedPages::GetResidentBytes() const
{
    if (!m_pages)
        return 0;
    // One byte per page; mincore defines only the lowest bit, hence the mask below.
    std::vector<unsigned char> resident(m_bytes / PageSize());
    if (mincore(m_pages, m_bytes, resident.data()) != 0)
        return 0;
    size_t pages = 0;
    for (unsigned char page : resident)
        pages += page & 1;
    return pages * PageSize();
}

void krMappedPages::Touch(size_t offset, size_t bytes)
{
    // Volatile keeps the compiler from dropping the stores. They write zeros, so call this before
    // the pages hold data.
    auto* base = static_cast<volatile unsigned char*>(m_pages);
    for (size_t at = offset; at < offset + bytes && at < m_bytes; at += PageSize())
        base[at] = 0;
}
