#pragma once

#include <cstddef>

// Zero pages reserved from the system and given back as the object goes. The system commits a
// page only when it is first written, so what is reserved and never used costs no memory.
// Reserving never throws: a refused reservation leaves the object empty.
class krMappedPages
{
public:
    krMappedPages() = default;
    // At least bytes, rounded up to whole pages; empty for 0 or when refused.
    explicit krMappedPages(size_t bytes);
    ~krMappedPages();
    krMappedPages(krMappedPages&& other) noexcept;
    krMappedPages& operator=(krMappedPages&& other) noexcept;
    krMappedPages(const krMappedPages&) = delete;
    krMappedPages& operator=(const krMappedPages&) = delete;

    bool IsEmpty() const { return m_pages == nullptr; }
    void* Data() const { return m_pages; }
    size_t GetBytes() const { return m_bytes; }
    // The bytes of the pages in memory now (a page only read maps the shared zero page: it
    // counts here but costs nothing).
    size_t GetResidentBytes() const;
    // Commits the pages of [offset, offset + bytes) by writing to each.
    void Touch(size_t offset, size_t bytes);

    static size_t PageSize();
    // For tests: reservations of more than this are refused as if the system had no memory for
    // them; 0 lifts the limit.
    static void SetReserveLimit(size_t bytes);

private:
    void Release() noexcept;

    void* m_pages = nullptr;
    size_t m_bytes = 0;
};
