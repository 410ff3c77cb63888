#pragma once

#include "gxObjectWithProperties.h"

#include <cstddef>
#include <vector>

// The ordered objects of a pool. An insertion normally goes straight into the list; once a
// run of insertions lands far from the list's end, the objects are held in blocks of bounded
// size instead, so that each insertion moves the objects of one block rather than every later
// object of the pool. Reading the list as a whole joins the blocks again.
class gxPoolList
{
public:
    // The whole list, joined first; valid until the next Insert.
    gxObjectWithPropertiesPool& List()
    {
        Join();
        return m_list;
    }
    const gxObjectWithPropertiesPool& List() const
    {
        Join();
        return m_list;
    }

    size_t Size() const { return IsSplit() ? m_blockEnds.back() : m_list.size(); }
    // position < Size().
    gxObjectWithProperties* At(size_t position) const;
    // position <= Size().
    void Insert(size_t position, gxObjectWithProperties* object);

private:
    struct Place
    {
        size_t block;
        size_t offset;
    };

    bool IsSplit() const { return !m_blocks.empty(); }
    void Split();
    void Join() const;
    Place Locate(size_t position) const;
    void InsertIntoBlock(size_t position, gxObjectWithProperties* object);

    // While split, m_list is empty and the blocks hold the objects; a const reader may ask to
    // see them joined.
    mutable gxObjectWithPropertiesPool m_list;
    mutable std::vector<gxObjectWithPropertiesPool> m_blocks;
    // The position behind the last object of each block.
    mutable std::vector<size_t> m_blockEnds;
    // Insertions far from the end since the list was last read as a whole.
    mutable int m_farInsertions = 0;
};
