#include "Object/gxPoolList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{
gxObjectWithProperties* Token(size_t n)
{
    return reinterpret_cast<gxObjectWithProperties*>(static_cast<uintptr_t>((n + 1) * 16));
}

// Runs of insertions far from the end split the list into blocks, which are filled, halved
// and joined again when the list is read. Every position read on the way must hold what a
// plain vector given the same insertions holds.
TEST(gxPoolList, InsertionsAnywhereKeepTheOrderOfAPlainList)
{
    struct Case
    {
        const char* name;
        size_t count;
        // Where insertion n goes, given the list's size.
        size_t (*position)(size_t size, std::mt19937& random);
        size_t readEvery; // 0: the list is read as a whole only at the end
    };
    const Case cases[] = {
        {"front", 5000, [](size_t, std::mt19937&) { return size_t{0}; }, 0},
        {"end", 5000, [](size_t size, std::mt19937&) { return size; }, 0},
        {"random", 20000,
         [](size_t size, std::mt19937& random) { return size_t(random() % (size + 1)); }, 0},
        {"random, read now and then", 8000,
         [](size_t size, std::mt19937& random) { return size_t(random() % (size + 1)); }, 977},
        {"middle", 6000, [](size_t size, std::mt19937&) { return size / 2; }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::mt19937 random(9);
        gxPoolList list;
        gxObjectWithPropertiesPool expected;
        for (size_t n = 0; n < c.count; ++n)
        {
            const size_t position = c.position(expected.size(), random);
            list.Insert(position, Token(n));
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(position), Token(n));
            ASSERT_EQ(list.Size(), expected.size());
            const size_t probe = random() % expected.size();
            ASSERT_EQ(list.At(probe), expected[probe]) << "after insertion " << n;
            if (c.readEvery && n % c.readEvery == 0)
            {
                ASSERT_EQ(list.List(), expected) << "after insertion " << n;
            }
        }
        for (size_t position = 0; position < expected.size(); ++position)
            ASSERT_EQ(list.At(position), expected[position]) << position;
        EXPECT_EQ(list.List(), expected);
        // Joined, the list is the caller's to change, and insertions see the change.
        list.List().erase(list.List().begin());
        expected.erase(expected.begin());
        list.Insert(1, Token(c.count));
        expected.insert(expected.begin() + 1, Token(c.count));
        EXPECT_EQ(list.List(), expected);
    }
}
} // namespace
