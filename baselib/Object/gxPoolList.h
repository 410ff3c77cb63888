#pragma once

#include "gxBlockList.h"
#include "gxObjectWithProperties.h"

#include <cstddef>

// The ordered objects of a pool. An insertion normally goes straight into the list; once a
// run of insertions lands far from the list's end, the objects are held in blocks of bounded
// size instead, so that each insertion moves the objects of one block rather than every later
// object of the pool. Reading the list as a whole joins the blocks again.
class gxPoolList
{
public:
    // The whole list, joined first; valid until the next Insert. Whoever holds it may change
    // it, which Handouts() counts.
    gxObjectWithPropertiesPool& List()
    {
        Join();
        ++m_handouts;
        return m_list;
    }
    const gxObjectWithPropertiesPool& List() const
    {
        Join();
        return m_list;
    }

    size_t Size() const { return IsSplit() ? m_blocks.Size() : m_list.size(); }
    // position < Size().
    gxObjectWithProperties* At(size_t position) const
    {
        return IsSplit() ? *m_blocks.At(position) : m_list[position];
    }
    // position <= Size().
    void Insert(size_t position, gxObjectWithProperties* object);
    // How often the list was handed out for change: what a reader keeps beside the
    // positions stays valid while this count stays the same.
    size_t Handouts() const { return m_handouts; }

private:
    bool IsSplit() const { return !m_blocks.Empty(); }
    void Split();
    void Join() const;

    // While split, m_list is empty and the blocks hold the objects; a const reader may ask to
    // see them joined.
    mutable gxObjectWithPropertiesPool m_list;
    mutable gxBlockList<gxObjectWithProperties*> m_blocks;
    // Insertions far from the end since the list was last read as a whole.
    mutable int m_farInsertions = 0;
    size_t m_handouts = 0;
};
