/*
 * Puts gxBlockList and a plain std::vector through the same random insertions and erasures and
 * checks that both hold the same cells. The list counts positions in entries of kStride cells and
 * the vector in single cells, so each vector offset is the entry position times the stride. The
 * sizes and one random entry are compared after a step, and at the end AppendTo must give the
 * whole sequence.
 */
#include "Object/gxBlockList.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
// Entries of three cells inserted and erased anywhere, across many block halvings and
// emptied blocks: every entry read on the way holds what a plain vector holds.
TEST(gxBlockList, EntriesOfSeveralCellsKeepTheOrderOfAPlainList)
{
    struct Case
    {
        const char* name;
        int eraseOneIn; // 0: insertions only
    };
    const Case cases[] = {{"insertions", 0}, {"a third erased", 3}, {"most erased", 2}};
    constexpr size_t kStride = 3;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::mt19937 random(11);
        gxBlockList<int> list(kStride);
        std::vector<int> expected;
        for (int n = 0; n < 20000; ++n)
        {
            const size_t entries = expected.size() / kStride;
            // The leading test of eraseOneIn keeps zero out of the modulo, and an empty list goes
            // on to an insertion.
            if (c.eraseOneIn && entries > 0 && random() % c.eraseOneIn == 0)
            {
                const size_t position = random() % entries;
                list.Erase(position);
                expected.erase(expected.begin() + position * kStride,
                               expected.begin() + (position + 1) * kStride);
            }
            else
            {
                // The range is one larger than the entry count so that an entry can also go behind
                // the last one.
                const size_t position = random() % (entries + 1);
                const int entry[kStride] = {n, -n, n * 7};
                list.Insert(position, entry);
                expected.insert(expected.begin() + position * kStride, entry, entry + kStride);
            }
            ASSERT_EQ(list.Size() * kStride, expected.size());
            // An erasure may have emptied the list, and the modulo below would then divide by
            // zero.
            if (list.Empty())
                continue;
            const size_t probe = random() % list.Size();
            ASSERT_EQ(std::vector<int>(list.At(probe), list.At(probe) + kStride),
                      std::vector<int>(expected.begin() + probe * kStride,
                                       expected.begin() + (probe + 1) * kStride))
                << "after step " << n;
        }
        std::vector<int> joined;
        list.AppendTo(joined);
        EXPECT_EQ(joined, expected);
    }
}
} // namespace
