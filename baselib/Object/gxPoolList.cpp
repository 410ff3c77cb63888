#include "gxPoolList.h"

#include <algorithm>

namespace
{
// Insertions that move at most this many objects go straight into the list; blocks grow to
// twice this size before they are halved.
constexpr size_t kBlockSize = 512;
// A run of far insertions this long splits the list: a single one costs less in place.
constexpr int kRunBeforeSplit = 16;
} // namespace

gxObjectWithProperties* gxPoolList::At(size_t position) const
{
    if (!IsSplit())
        return m_list[position];
    const Place place = Locate(position);
    return m_blocks[place.block][place.offset];
}

void gxPoolList::Insert(size_t position, gxObjectWithProperties* object)
{
    if (!IsSplit())
    {
        const bool far = m_list.size() - position > kBlockSize;
        if (!far || ++m_farInsertions < kRunBeforeSplit)
        {
            m_list.insert(m_list.begin() + static_cast<std::ptrdiff_t>(position), object);
            return;
        }
        Split();
    }
    InsertIntoBlock(position, object);
}

void gxPoolList::Split()
{
    for (size_t begin = 0; begin < m_list.size(); begin += kBlockSize)
    {
        const size_t end = std::min(begin + kBlockSize, m_list.size());
        m_blocks.emplace_back(m_list.begin() + static_cast<std::ptrdiff_t>(begin),
                              m_list.begin() + static_cast<std::ptrdiff_t>(end));
        m_blockEnds.push_back(end);
    }
    // The list's storage is kept for the join.
    m_list.clear();
}

void gxPoolList::Join() const
{
    m_farInsertions = 0;
    if (!IsSplit())
        return;
    m_list.reserve(m_blockEnds.back());
    for (const gxObjectWithPropertiesPool& block : m_blocks)
        m_list.insert(m_list.end(), block.begin(), block.end());
    m_blocks.clear();
    m_blockEnds.clear();
}

gxPoolList::Place gxPoolList::Locate(size_t position) const
{
    // The first block ending behind the position; the end itself belongs to the last block.
    const auto it = std::upper_bound(m_blockEnds.begin(), m_blockEnds.end(), position);
    const size_t block = it == m_blockEnds.end() ? m_blocks.size() - 1
                                                 : static_cast<size_t>(it - m_blockEnds.begin());
    const size_t begin = m_blockEnds[block] - m_blocks[block].size();
    return {block, position - begin};
}

void gxPoolList::InsertIntoBlock(size_t position, gxObjectWithProperties* object)
{
    const Place place = Locate(position);
    gxObjectWithPropertiesPool& block = m_blocks[place.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(place.offset), object);
    for (size_t b = place.block; b < m_blockEnds.size(); ++b)
        ++m_blockEnds[b];
    if (block.size() < 2 * kBlockSize)
        return;
    // Halves a full block: the second half becomes a block of its own behind it.
    const auto half = block.begin() + static_cast<std::ptrdiff_t>(kBlockSize);
    gxObjectWithPropertiesPool second(half, block.end());
    block.erase(half, block.end());
    const size_t end = m_blockEnds[place.block];
    m_blockEnds.insert(m_blockEnds.begin() + static_cast<std::ptrdiff_t>(place.block),
                       end - second.size());
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(place.block) + 1,
                    std::move(second));
}
