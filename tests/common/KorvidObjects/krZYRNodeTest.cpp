/*
 * Drives a node model through its start-up values, ports, detection, requests, pop-up and RDM
 * cycle, and checks the state and packets that follow. Most tests use a TestZyrNode and move time
 * with Tick, given a step in milliseconds and a number of steps; the node does its waiting work
 * inside those ticks, so the step sizes and their order decide what each check sees. Where the
 * packets matter, a ZyrNetRecorder is set as the node's sender before anything is sent and counts
 * or lists what goes out.
 */
#include "ZyrNodeShowTestSupport.h"
#include "NodeServicesDouble.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrNetRecorder.h"
#include "ZyrNodeTestSupport.h"

#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krNetworkItemFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace zyrNodeTest;

TEST_F(krZYRNodeTest, PropertiesFlagsAndDefaults)
{
    struct Row
    {
        const char* name;
        // Negative where the flags are not checked, as for the item type.
        int flags;
        // Null where the text is not checked; the lock and backlight defaults are checked through
        // their typed accessors after the loop.
        const char* value;
    };
    const Row rows[] = {
        {"Node_InformationSoftware Version", gxPROP_READONLY | gxPROP_NO_XML, "-"},
        {"Node_InformationLock", gxPROP_TELL_OWNER, nullptr},
        {"Node_InformationNode Generation", gxPROP_READONLY, "1"},
        {"Node_InformationBacklight", gxPROP_TELL_OWNER, nullptr},
        {"GenericID", gxPROP_COLUMN | gxPROP_TELL_OWNER, nullptr},
        {"GenericName", gxPROP_COLUMN | gxPROP_TELL_OWNER, nullptr},
        {"GenericItem Type", -1, "ZYR Node"},
    };
    krZYRNode node;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        gxProperty* property = node.FindPropertyByName(row.name);
        ASSERT_NE(property, nullptr);
        if (row.flags >= 0)
        {
            EXPECT_EQ(property->GetFlags(), row.flags);
        }
        if (row.value)
        {
            EXPECT_EQ(property->GetValueString(), row.value);
        }
    }
    EXPECT_FALSE(node.LockProperty().GetValue());
    EXPECT_EQ(node.BacklightProperty().GetValue(), 1);
    const wxPGChoices& backlight = node.BacklightProperty().GetChoices();
    ASSERT_EQ(backlight.GetCount(), 6u);
    EXPECT_EQ(backlight.GetLabel(0), "Always On");
    EXPECT_EQ(backlight.GetLabel(5), "5 Minute");
    // A choice's value is not its index: the sixth label, at index 5, stores 6. Code that sets the
    // backlight must pass the value.
    EXPECT_EQ(backlight.GetValue(5), 6);
    EXPECT_EQ(node.ColorProperty().GetValue(), wxColour(34, 34, 150));
    EXPECT_TRUE(node.IsZYRDevice());
    EXPECT_TRUE(node.CanTakeOver());
    EXPECT_EQ(node.GetMacroMask(), 0xFu);
    EXPECT_EQ(node.GetGlobalPropertyPrefixes().size(), 3u);
    EXPECT_NE(node.GetSubscriberPool(), nullptr);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);

    // The name is cut, not refused: 30 characters go in and the first 16 stay.
    node.NameProperty().SetValue("A name far longer than sixteen");
    EXPECT_EQ(node.NameProperty().GetValue(), "A name far longe");
}

TEST_F(krZYRNodeTest, PortPositionIsThePacketPortNumber)
{
    TestZyrNode node;
    ASSERT_EQ(node.GetDMXPortList()->size(), 3u);
    EXPECT_EQ(node.GetPort(0), &node.bidirectional);
    EXPECT_EQ(node.GetPort(1), &node.output);
    EXPECT_EQ(node.GetPort(2), &node.input);
    // A position just past either end gives null rather than a neighbouring port.
    EXPECT_EQ(node.GetPort(3), nullptr);
    EXPECT_EQ(node.GetPort(-1), nullptr);
    EXPECT_EQ(node.GetPort(1)->GetPacketPortNr(), 1);
    EXPECT_EQ(node.GetPropertiesForCategory("Port").size(), 3u);

    // Filling replaces the list. No port belongs to this category, so the three ports listed
    // before are gone.
    node.FillPortList("Node Information");
    EXPECT_TRUE(node.GetDMXPortList()->empty());
    node.FillPortList("");
    EXPECT_EQ(node.GetDMXPortList()->size(), 3u);
}

TEST_F(krZYRNodeTest, ModelIsMadeByTheFactoryOnceRegistered)
{
    // Needs the class name to be unregistered still, so nothing run earlier in the process may
    // leave it registered.
    EXPECT_EQ(krNetworkItemFactory::Create(TestZyrNode::kClassName), nullptr);
    krNetworkItemFactory::Register(TestZyrNode::kClassName,
                                   [] { return std::make_unique<TestZyrNode>(); });
    std::unique_ptr<krNetworkItem> item = krNetworkItemFactory::Create(TestZyrNode::kClassName);
    ASSERT_NE(dynamic_cast<TestZyrNode*>(item.get()), nullptr);
    EXPECT_TRUE(item->IsZYRDevice());
    EXPECT_TRUE(item->IsKindOf(wxCLASSINFO(krZYRNode)));
}

TEST_F(krZYRNodeTest, DetectionReadsAndReturnVerifies)
{
    struct Case
    {
        const char* name;
        // Called on the node through a member pointer, so one loop body covers the three ways a
        // node can come online.
        void (krZYRNode::*hook)();
        int operation;
    };
    const Case cases[] = {
        {"Detected", &krZYRNode::Detected, krZYR_OP_READ},
        {"DetectedLoaded", &krZYRNode::DetectedLoaded, krZYR_OP_VERIFY},
        {"Back", &krZYRNode::Back, krZYR_OP_VERIFY},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestZyrNode node;
        (node.*c.hook)();
        EXPECT_EQ(node.GetStatus(), krITEM_ONLINE);
        EXPECT_TRUE(node.IDProperty().HasFlag(gxPROP_READONLY));
        EXPECT_EQ(node.GetOperation(), c.operation);
        // Read and verify both open with the same request, so the opcode alone cannot tell them
        // apart; the operation checked above does.
        EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpReadGlobal);

        node.Lost();
        EXPECT_EQ(node.GetStatus(), krITEM_LOST);
        EXPECT_FALSE(node.IDProperty().HasFlag(gxPROP_READONLY));
    }
}

TEST_F(krZYRNodeTest, UnreachableDeviceRetriesEachSecondReadFirst)
{
    TestZyrNode node;
    node.SetIPAddress(kUnreachableIp);
    node.Read();
    node.Verify();
    EXPECT_TRUE(node.IsReadDeferred());
    EXPECT_TRUE(node.IsVerifyDeferred());
    // 20 ticks of 50 ms make the one second after which the node tries again. The address is still
    // unreachable, so nothing is sent and both requests stay deferred.
    Tick(node, 50, 20);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(node.GetPendingOpcode(), -1);
    EXPECT_TRUE(node.IsReadDeferred());

    node.SetIPAddress(0);
    // 950 ms into the next second nothing has started, though the address has changed; the 20th
    // tick brings the retry.
    Tick(node, 50, 19);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    Tick(node, 50);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_READ);
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpReadGlobal);
    // One retry starts one operation. The read goes first and the verify waits for the following
    // second.
    EXPECT_TRUE(node.IsVerifyDeferred());
    // The read gets no answer, so time-outs may print during this second; the capture keeps them
    // out of the test's output.
    krTest::StdoutCapture capture;
    Tick(node, 50, 20);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_VERIFY);
    EXPECT_FALSE(node.IsVerifyDeferred());
}

TEST_F(krZYRNodeTest, PortTimersRunOnlyWhileOnline)
{
    TestZyrNode node;
    Tick(node, 50, 3);
    EXPECT_EQ(node.output.GetWaitTime(), 0);
    node.SetStatus(krITEM_ONLINE);
    // The three offline ticks left no trace: the wait is 3 x 50 = 150 ms, not 300.
    Tick(node, 50, 3);
    EXPECT_EQ(node.bidirectional.GetWaitTime(), 150);
    EXPECT_EQ(node.output.GetWaitTime(), 150);
    EXPECT_EQ(node.input.GetWaitTime(), 150);
}

TEST_F(krZYRNodeTest, UnansweredRequestTimesOutIntoAResend)
{
    TestZyrNode node;
    krTest::ZyrNetRecorder device;
    node.SetZyrNetSender(&device);
    // Puts an operation in progress, without which a request that runs out is not resent. Its own
    // packet is the first of the two counted below.
    node.Read();
    uint8_t request[10] = {};
    request[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
    // Replaces the read's pending request and its time-out, so 100 ms now decides: the first tick
    // leaves 50 ms, the second runs it out.
    node.SendZyrNet(request, 10, 100);
    Tick(node, 50);
    EXPECT_EQ(device.Sent().size(), 2u);
    krTest::StdoutCapture capture;
    Tick(node, 50);
    EXPECT_EQ(capture.Text(), "Timed Out\n");
    EXPECT_EQ(device.Sent().size(), 3u);
    // One of five resends is used, and the resend gets 300 ms of its own instead of the original
    // 100.
    EXPECT_EQ(node.GetResendsLeft(), 4);
    EXPECT_EQ(node.GetCountdown(), 300);
}

TEST_F(krZYRNodeTest, NoTimeOutWithoutAPendingRequestOrOperation)
{
    TestZyrNode node;
    krTest::ZyrNetRecorder device;
    node.SetZyrNetSender(&device);
    uint8_t request[10] = {};
    node.SendZyrNet(request, 10, 50);
    // 150 ms is well past the 50 ms time-out, but no operation is running, so the count stays at
    // the one original send.
    Tick(node, 50, 3);
    EXPECT_EQ(device.Sent().size(), 1u);

    // A request given up after its resends leaves the operation running with nothing
    // pending: no further time-out.
    TestZyrNode reading;
    krTest::ZyrNetRecorder readDevice;
    reading.SetZyrNetSender(&readDevice);
    {
        krTest::StdoutCapture resends;
        reading.Read();
        // 41 ticks are 2050 ms. Five resends at 300 ms each take 1500, which leaves up to 550 for
        // the first time-out before the request is given up.
        Tick(reading, 50, 41);
    }
    ASSERT_EQ(reading.GetPendingLength(), 0);
    ASSERT_EQ(reading.GetOperation(), krZYR_OP_READ);
    const size_t sent = readDevice.Sent().size();
    krTest::StdoutCapture capture;
    Tick(reading, 50, 3);
    EXPECT_EQ(capture.Text(), "");
    EXPECT_EQ(readDevice.Sent().size(), sent);
}

TEST_F(krZYRNodeTest, PopUpWaitsForAnotherAndYieldsToProgramAll)
{
    TestZyrNode node;
    node.VerifyDone(false, false);
    // Stands for another node's pop-up being open: this node keeps its own pending and shows
    // nothing.
    g_ProgramNodePopupShown = true;
    Tick(node, 50);
    EXPECT_TRUE(node.IsPopUpPending());
    EXPECT_EQ(PopUp(node), nullptr);

    // With this running, the tick drops the pending pop-up and starts programming directly, even
    // though the other pop-up still counts as shown.
    g_YesToAllActive = 3000;
    Tick(node, 50);
    EXPECT_FALSE(node.IsPopUpPending());
    EXPECT_EQ(PopUp(node), nullptr);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_PROGRAM);
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpAllowProgramming);
}

TEST_F(krZYRNodeTest, RdmCycleAndDeviceListRefreshUnderTicks)
{
    g_RdmMode = 1;
    g_GlobalRDMEnabled = true;
    g_UseQRRDMAddress = true;
    TestZyrNode node;
    krTest::ZyrNetRecorder recorder;
    node.SetZyrNetSender(&recorder);
    node.SetRdmCapable(true);
    PutOnline(node);

    // The refresh finds no port with RDM switched on; the cycle has not come round yet.
    Tick(node, 30000);
    EXPECT_TRUE(recorder.RdmRequests().empty());
    EXPECT_EQ(node.GetCurrentRdmPort(), -1);
    EXPECT_EQ(node.GetRdmRefreshCountdown(), 5000);

    // The output port is the first that has RDM and outputs DMX.
    Tick(node, 50);
    EXPECT_EQ(recorder.RdmRequests(), (Requests{"B0 1 4"}));
    EXPECT_EQ(node.output.GetRdmControlState(), 4);
    EXPECT_EQ(node.GetRdmRefreshCountdown(), 4950);

    // Brings the countdown from 4950 to exactly 0, which sends nothing yet. The next tick asks
    // port 1 for its device list and restarts the countdown at 5000.
    Tick(node, 4950);
    EXPECT_EQ(recorder.RdmRequests().size(), 1u);
    Tick(node, 50);
    EXPECT_EQ(recorder.RdmRequests(), (Requests{"B0 1 4", "B1 1"}));
    EXPECT_EQ(node.GetRdmRefreshCountdown(), 5000);
}

TEST_F(krZYRNodeTest, IpAddressIsEditableOnlyWhileOffline)
{
    TestZyrNode node;
    // The sender's data alone is not relied on to bring the node online; the tick after it is.
    node.UpdateSender(kUnreachableIp, "Node", 1);
    Tick(node, 1000);
    ASSERT_EQ(node.GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(node.IPAddressProperty().GetFlags(), gxPROP_READONLY | gxPROP_COLUMN);
    // Unreachable: the read waits.
    EXPECT_TRUE(node.IsReadDeferred());
    EXPECT_EQ(node.GetPendingOpcode(), -1);

    // One-second ticks, one more than the time to live, with no further word from the sender, so
    // the node is lost.
    Tick(node, 1000, krNetworkItemSender::kTimeToLive + 1);
    ASSERT_EQ(node.GetStatus(), krITEM_LOST);
    EXPECT_EQ(node.IPAddressProperty().GetFlags(), gxPROP_COLUMN | gxPROP_TELL_OWNER);
    EXPECT_FALSE(node.IDProperty().HasFlag(gxPROP_READONLY));
}

TEST_F(krZYRNodeTest, RdmCycleNeedsTheSettingCapabilityAndLine)
{
    g_RdmMode = 1;
    g_GlobalRDMEnabled = true;
    // Same set-up and ticks as the RDM cycle test except that g_UseQRRDMAddress is not set. There
    // the tick after the 30000 ms sends a port request; here nothing goes out and the output
    // port's state stays 0.
    TestZyrNode node;
    krTest::ZyrNetRecorder recorder;
    node.SetZyrNetSender(&recorder);
    node.SetRdmCapable(true);
    PutOnline(node);
    Tick(node, 30000);
    Tick(node, 50);
    EXPECT_TRUE(recorder.RdmRequests().empty());
    EXPECT_EQ(node.output.GetRdmControlState(), 0);
}
} // namespace
