#include "MainFrameTestSupport.h"

#include "EventRecorder.h"
#include "PrivateNetwork.h"

#include "Dialogs/krSettingsDialog.h"
#include "KorvidObjects/krNetworkItem.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace mainFrameTest
{
namespace
{
using krTest::RunIp;

// Moves the user-interface thread into a network namespace of its own, with loop-back up, and
// back when it goes. The main window reads this thread's interfaces, and the sockets and
// threads it starts meanwhile live there too; no other test program sees what the test adds.
class OwnNetworkOnThisThread
{
public:
    OwnNetworkOnThisThread() : m_previous(open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC))
    {
        m_ready = m_previous >= 0 && unshare(CLONE_NEWNET) == 0 && RunIp("link set lo up");
    }
    ~OwnNetworkOnThisThread()
    {
        if (m_previous < 0)
            return;
        EXPECT_EQ(setns(m_previous, CLONE_NEWNET), 0);
        close(m_previous);
    }
    OwnNetworkOnThisThread(const OwnNetworkOnThisThread&) = delete;
    OwnNetworkOnThisThread& operator=(const OwnNetworkOnThisThread&) = delete;

    bool IsReady() const { return m_ready; }

private:
    int m_previous;
    bool m_ready = false;
};

// Opening the preferences rebuilt their interface list and so hid an interface change from the
// main timer: the network items were not redrawn and the sACN groups not joined again.
TEST_F(MainFrameTest, AnInterfaceChangeReachesTheTimerAlsoWhenThePreferencesOpenedFirst)
{
    OwnNetworkOnThisThread network;
    ASSERT_TRUE(network.IsReady());
    ASSERT_TRUE(RunIp("link add kr0 type bridge"));
    ASSERT_TRUE(RunIp("addr add 10.99.0.1/24 brd + dev kr0"));
    ASSERT_TRUE(RunIp("link set kr0 up"));

    StartWithoutTimer();
    auto* item = new krNetworkItem;
    g_Pool->PushBack(item, false, false);
    krTest::EventRecorder events;
    item->AddReference(&events);
    const auto redraws = [&] { return events.Count(gxEVT_OBJECT_STATUS_CHANGED); };

    Ticks(2, 1000);
    size_t before = redraws();
    steps.clear();
    Ticks(1, 1000);
    EXPECT_EQ(redraws(), before) << "nothing changed";
    EXPECT_EQ(CountStep("1s sACN groups joined again"), 0u);

    // Another address in the same subnet: the broadcast address stays the same.
    ASSERT_TRUE(RunIp("addr del 10.99.0.1/24 dev kr0"));
    ASSERT_TRUE(RunIp("addr add 10.99.0.7/24 brd + dev kr0"));
    frame->GetSettingsDialog()->Show(true);
    before = redraws();
    steps.clear();
    Ticks(1, 1000);
    EXPECT_EQ(redraws(), before + 1);
    EXPECT_EQ(CountStep("1s sACN groups joined again"), 1u);

    frame->GetSettingsDialog()->Show(false);
    before = redraws();
    Ticks(1, 1000);
    EXPECT_EQ(redraws(), before) << "reported once";

    item->RemoveReference(&events);
    DestroyFrame();
}
} // namespace
} // namespace mainFrameTest
