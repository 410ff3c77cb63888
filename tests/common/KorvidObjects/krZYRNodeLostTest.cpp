#include "FakeZyrDevice.h"
#include "SteppedClock.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrDeviceLink.h"
#include "ZyrNodeTestSupport.h"

#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/krGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using krTest::TestZyrNode;

constexpr int kTick = 50;
constexpr int kTicksPerSecond = 20;
constexpr unsigned long long kMac = 0x010203040506;

// A node whose device answered one poll and then fell silent: the device is a real socket on
// 127.0.0.5 that hears the node's requests and answers none.
class krZYRNodeLostTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        krTest::UniverseShow::SetUp();
        krNetworkInterfaces::Set({krTest::ZyrDeviceLink::kProgramIp}, {0xFF000000});
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties*, bool alert) {
            log.push_back(text + (alert ? " (alert)" : ""));
        });
        ASSERT_TRUE(device.IsOk());
        ASSERT_TRUE(link.IsBound());
        device.SetMode(krTest::FakeZyrDevice::Mode::Silent);
        node.SetZyrNetSender(&link);
    }

    void TearDown() override
    {
        krSetLogObserver({});
        krNetworkInterfaces::Clear();
        krTest::PumpEvents();
        krTest::UniverseShow::TearDown();
    }

    void Tick(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            krTest::NodeClock().Advance(kTick);
            node.HandleTimer(kTick);
        }
    }

    size_t Count(const char* line) const
    {
        return static_cast<size_t>(std::count(log.begin(), log.end(), line));
    }

    krTest::FakeZyrDevice device;
    krTest::ZyrDeviceLink link{device};
    TestZyrNode node;
    std::vector<wxString> log;
};

// The engine declared the node lost while its sender record, heard last a few seconds ago,
// still lived: the next second found that record and brought the node "Back" with a new
// verify, which the engine gave up again, so one silent device was reported lost three times.
// The last give-up fell into the second in which the record expired; the status was already
// lost then, so the "IP Address" never became editable again. When the record expired first
// and the engine gave up later in the same second, "Lost" was logged twice.
TEST_F(krZYRNodeLostTest, SilentDeviceIsLostOnceAndItsAddressBecomesEditable)
{
    struct Case
    {
        const char* what;
        int status;
        // The tick at which a verify starts; -1: the detection starts it.
        int verifyAt;
    };
    const Case cases[] = {
        {"the engine gives up while the record lives", krITEM_LOADED, -1},
        {"the engine gives up after the record expired", krITEM_ONLINE, 105},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.clear();
        node.SetStatus(c.status);
        node.UpdateSender(device.GetAddress(), "Node", kMac);
        {
            const krTest::StdoutCapture timeOuts;
            if (c.verifyAt >= 0)
            {
                Tick(c.verifyAt);
                node.Verify();
            }
            Tick(12 * kTicksPerSecond);
        }
        device.Serve();
        EXPECT_GT(device.GetRequests().size(), 1u) << "the device heard the node";
        EXPECT_EQ(node.GetStatus(), krITEM_LOST);
        EXPECT_EQ(Count("Lost (alert)"), 1u);
        EXPECT_EQ(Count("Back"), 0u);
        const gxStringProperty& address = node.IPAddressProperty();
        EXPECT_FALSE(address.HasFlag(gxPROP_READONLY));
        EXPECT_TRUE(address.HasFlag(gxPROP_TELL_OWNER));
        EXPECT_FALSE(node.IDProperty().HasFlag(gxPROP_READONLY));
    }
}

// A lost node comes back as soon as its device is heard again.
TEST_F(krZYRNodeLostTest, DeviceHeardAgainAfterTheLossIsBack)
{
    node.SetStatus(krITEM_LOADED);
    node.UpdateSender(device.GetAddress(), "Node", kMac);
    {
        const krTest::StdoutCapture timeOuts;
        Tick(3 * kTicksPerSecond);
    }
    ASSERT_EQ(node.GetStatus(), krITEM_LOST);
    node.UpdateSender(device.GetAddress(), "Node", kMac);
    Tick(kTicksPerSecond);
    EXPECT_EQ(node.GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(log.back(), "Back");
    EXPECT_TRUE(node.IPAddressProperty().HasFlag(gxPROP_READONLY));
    EXPECT_EQ(node.GetOperation(), krZYR_OP_VERIFY);
}
} // namespace
