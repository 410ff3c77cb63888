#include "gxPoolList.h"

namespace
{
// Insertions that move at most this many objects go straight into the list.
constexpr size_t kNearEnd = 512;
// A run of far insertions this long splits the list: a single one costs less in place.
constexpr int kRunBeforeSplit = 16;
} // namespace

void gxPoolList::Insert(size_t position, gxObjectWithProperties* object)
{
    if (!IsSplit())
    {
        const bool far = m_list.size() - position > kNearEnd;
        if (!far || ++m_farInsertions < kRunBeforeSplit)
        {
            m_list.insert(m_list.begin() + static_cast<std::ptrdiff_t>(position), object);
            return;
        }
        Split();
    }
    m_blocks.Insert(position, &object);
}

void gxPoolList::Split()
{
    m_blocks.Assign(m_list.begin(), m_list.end());
    // The list's storage is kept for the join.
    m_list.clear();
}

void gxPoolList::Join() const
{
    m_farInsertions = 0;
    if (!IsSplit())
        return;
    m_blocks.AppendTo(m_list);
    m_blocks.Clear();
}
