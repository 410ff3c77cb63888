#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

// A sequence of entries of `stride` cells each, held in blocks of about 4 KiB, so that an
// insertion or removal moves the cells of one block rather than every later entry. A block
// that grows beyond twice its size is halved; an emptied one goes.
template <typename T>
class gxBlockList
{
public:
    explicit gxBlockList(size_t stride = 1)
        : m_stride(stride), m_blockEntries(std::max<size_t>(16, 4096 / (stride * sizeof(T))))
    {
    }

    size_t Stride() const { return m_stride; }
    size_t Size() const { return m_blockEnds.empty() ? 0 : m_blockEnds.back(); }
    bool Empty() const { return Size() == 0; }

    // The first cell of the entry; position < Size().
    const T* At(size_t position) const
    {
        const Place place = Locate(position);
        return &m_blocks[place.block][place.offset * m_stride];
    }

    // Inserts the stride cells from entry before position; position <= Size().
    void Insert(size_t position, const T* entry)
    {
        // Appending to a full block (or to none) starts a block rather than halving one.
        if (m_blocks.empty() || (position == Size() && IsFull(m_blocks.back())))
        {
            m_blocks.push_back(NewBlock());
            m_blockEnds.push_back(Size());
        }
        const Place place = Locate(position);
        std::vector<T>& block = m_blocks[place.block];
        block.insert(block.begin() + Offset(place.offset), entry, entry + m_stride);
        for (size_t b = place.block; b < m_blockEnds.size(); ++b)
            ++m_blockEnds[b];
        if (block.size() > Cells(2 * m_blockEntries))
            Halve(place.block);
    }

    void Erase(size_t position)
    {
        const Place place = Locate(position);
        std::vector<T>& block = m_blocks[place.block];
        const auto first = block.begin() + Offset(place.offset);
        block.erase(first, first + Offset(1));
        for (size_t b = place.block; b < m_blockEnds.size(); ++b)
            --m_blockEnds[b];
        if (!block.empty())
            return;
        m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(place.block));
        m_blockEnds.erase(m_blockEnds.begin() + static_cast<std::ptrdiff_t>(place.block));
    }

    void Clear()
    {
        m_blocks.clear();
        m_blockEnds.clear();
    }

    // Takes the cells of whole entries.
    template <typename Iterator>
    void Assign(Iterator first, Iterator last)
    {
        Clear();
        const size_t cells = static_cast<size_t>(std::distance(first, last));
        for (size_t begin = 0; begin < cells; begin += Cells(m_blockEntries))
        {
            const size_t end = std::min(begin + Cells(m_blockEntries), cells);
            m_blocks.push_back(NewBlock());
            m_blocks.back().assign(first + static_cast<std::ptrdiff_t>(begin),
                                   first + static_cast<std::ptrdiff_t>(end));
            m_blockEnds.push_back(end / m_stride);
        }
    }

    void AppendTo(std::vector<T>& cells) const
    {
        cells.reserve(cells.size() + Size() * m_stride);
        for (const std::vector<T>& block : m_blocks)
            cells.insert(cells.end(), block.begin(), block.end());
    }

private:
    struct Place
    {
        size_t block;
        size_t offset;
    };

    size_t Cells(size_t entries) const { return entries * m_stride; }
    bool IsFull(const std::vector<T>& block) const
    {
        return block.size() >= Cells(2 * m_blockEntries);
    }
    std::ptrdiff_t Offset(size_t entries) const
    {
        return static_cast<std::ptrdiff_t>(Cells(entries));
    }

    // Room for a full block and the entry that makes it halve, so that it never moves.
    std::vector<T> NewBlock() const
    {
        std::vector<T> block;
        block.reserve(Cells(2 * m_blockEntries + 1));
        return block;
    }

    Place Locate(size_t position) const
    {
        // The first block ending behind the position; the end itself belongs to the last block.
        const auto it = std::upper_bound(m_blockEnds.begin(), m_blockEnds.end(), position);
        const size_t block = it == m_blockEnds.end()
                                 ? m_blocks.size() - 1
                                 : static_cast<size_t>(it - m_blockEnds.begin());
        const size_t begin = m_blockEnds[block] - m_blocks[block].size() / m_stride;
        return {block, position - begin};
    }

    // The second half of a full block becomes a block of its own behind it.
    void Halve(size_t block)
    {
        std::vector<T>& full = m_blocks[block];
        const auto half = full.begin() + Offset(m_blockEntries);
        std::vector<T> second = NewBlock();
        second.assign(half, full.end());
        full.erase(half, full.end());
        const size_t end = m_blockEnds[block];
        m_blockEnds.insert(m_blockEnds.begin() + static_cast<std::ptrdiff_t>(block),
                           end - second.size() / m_stride);
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1,
                        std::move(second));
    }

    size_t m_stride;
    size_t m_blockEntries;
    std::vector<std::vector<T>> m_blocks;
    // The position behind the last entry of each block.
    std::vector<size_t> m_blockEnds;
};
