#include "../KorvidMainFrame/MainFrameTestSupport.h"
#include "ContextMenuWatch.h"
#include "TestSupport.h"

#include "Log/krLog.h"
#include "Log/krLogList.h"

#include <gtest/gtest.h>

using krTest::Pick;

namespace
{
using krLogMainWindowTest = mainFrameTest::MainFrameTest;

// The log pane in its place in the real main window, the window as the program shows it:
// a right-click on a row, "Export Log", the file dialog cancelled leave no second menu
// behind. Here the list has no current row, since another pane holds the keyboard focus;
// the menu used to come up again by itself and hold up a quit.
TEST_F(krLogMainWindowTest, TheLogMenuOpensOnceForARightClickWhoseExportIsCancelled)
{
    Start();
    frame->Show();
    frame->Raise();
    for (int line = 0; line < 3; ++line)
        g_Log->AddToLog("Node found", nullptr, false);
    krLogList& list = *g_Log->GetList();
    ASSERT_TRUE(krTest::PumpEventsUntil([&] { return list.IsShownOnScreen(); }));
    krTest::PumpEventsUntil([] { return false; }, 300);
    ASSERT_FALSE(list.HasFocus());

    krTest::ExpectOneMenuAndOneDialog([&] { krTest::RightClick(list, krTest::RowCentre(list, 0)); },
                                      Pick::Click);
}
} // namespace
