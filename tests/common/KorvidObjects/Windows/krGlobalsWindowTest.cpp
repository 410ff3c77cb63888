// The log pane's sink, installed by the log pane's unit, filling a real log pane.
#include "../GlobalsHookTestSupport.h"
#include "LogPane.h"

#include <gtest/gtest.h>

namespace
{
using krTest::GlobalsHookTest;

TEST_F(GlobalsHookTest, TheLogPanesSinkFillsTheProgramsLogPaneWhileThereIsOne)
{
    ASSERT_NE(m_installedSink, nullptr);
    krSetLogSink(m_installedSink);
    krNetworkItem* item = AddItem();

    krLogLine("before the pane", item, false);
    {
        krTest::LogPane pane;
        krLogLine("Detected", item, false);
        ASSERT_EQ(pane.Rows().GetCount(), 1u);
    }
    krLogLine("after the pane", item, false);

    EXPECT_EQ(log.size(), 3u);
}
} // namespace
