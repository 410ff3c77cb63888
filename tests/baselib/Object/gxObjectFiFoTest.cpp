/*
 * Checks gxObjectFiFo as a bounded queue of object pointers: a write fails once it is full, and a
 * read gives the oldest entry, or nullptr when none is left.
 */
#include "Object/gxObjectFiFo.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(gxObjectFiFo, RefusesBeyondCapacityWithConsoleLine)
{
    gxObject a, b, c;
    gxObjectFiFo fifo(2);
    EXPECT_TRUE(fifo.WriteObject(&a));
    EXPECT_TRUE(fifo.WriteObject(&b));
    {
        krTest::StdoutCapture out;
        EXPECT_FALSE(fifo.WriteObject(&c));
        EXPECT_EQ(out.Text(), "FiFo is Full!\n");
    }
    EXPECT_EQ(fifo.ReadObject(), &a);
    // The read above freed one of the two places, so the object refused before now fits.
    EXPECT_TRUE(fifo.WriteObject(&c));
    EXPECT_EQ(fifo.ReadObject(), &b);
    EXPECT_EQ(fifo.ReadObject(), &c);
    EXPECT_EQ(fifo.ReadObject(), nullptr);
}

TEST(gxObjectFiFo, RemoveObjectFirstOrEveryOccurrence)
{
    gxObject x, y;
    for (bool all : {false, true})
    {
        SCOPED_TRACE(all ? "all" : "first");
        gxObjectFiFo fifo(8);
        fifo.WriteObject(&x);
        fifo.WriteObject(&y);
        fifo.WriteObject(&x);
        fifo.RemoveObject(&x, all);
        EXPECT_EQ(fifo.ReadObject(), &y);
        // From x, y, x the removal of the first leaves y, x, and the removal of all leaves y.
        EXPECT_EQ(fifo.ReadObject(), all ? nullptr : &x);
        EXPECT_EQ(fifo.ReadObject(), nullptr);
    }
}
} // namespace
