#include "MainFrameTestSupport.h"

#include "KorvidObjects/krNetworkItem.h"
#include "Object/gxPool.h"
#include "Socket/krZyrnetSocket.h"

#include <gtest/gtest.h>

namespace
{
using MainFrameSwitchAddedTest = mainFrameTest::MainFrameTest;

// The ZYR-Net socket queues the switch-added notice for the window when a poll reply has
// created a switch; the switch can leave the show (Remove Lost, a cleared show) before the
// notice is handled. The handler used to read the object the notice named without looking
// for it first, and so read a deleted switch.
TEST_F(MainFrameSwitchAddedTest, TheNoticePlacesTheSwitchOnlyWhileTheShowHoldsIt)
{
    struct Case
    {
        const char* name;
        bool removedBeforeTheNotice;
    };
    const Case cases[] = {
        {"still in the show", false},
        {"deleted before the notice arrives", true},
    };
    StartWithoutTimer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* created = new krNetworkItem;
        ASSERT_TRUE(g_Pool->PushBack(created, true, false));
        wxCommandEvent added(krEVT_SWITCH_ADDED, krMainFrame::ID_ZYRNET_SOCKET);
        added.SetEventObject(created);
        frame->GetEventHandler()->AddPendingEvent(added);
        if (c.removedBeforeTheNotice)
            g_Pool->Remove(created, true, true, true);
        krTest::PumpEvents();

        if (!c.removedBeforeTheNotice)
        {
            EXPECT_EQ(created->GetPosition(), wxRealPoint(50, -250));
            g_Pool->Remove(created, true, true, true);
        }
    }
}
} // namespace
