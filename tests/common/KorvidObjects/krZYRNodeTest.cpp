#include "NodeServicesDouble.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrNetRecorder.h"
#include "ZyrNodeTestSupport.h"

#include "Dialogs/krProgramNodeDialog.h"
#include "KorvidObjects/krSettings.h"
#include "Dialogs/krStringDialog.h"
#include "KorvidObjects/krNetworkItemFactory.h"

#include <gtest/gtest.h>

#include <wx/weakref.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using krTest::TestZyrNode;
using Requests = std::vector<krZyrEngineRequest>;

const unsigned int kUnreachableIp = krNetworkItem::IPStringToUInt32("192.0.2.7");

class krZYRNodeTest : public krTest::UniverseShow
{
protected:
    // The node's dialogs open as the main window opens them.
    krTest::NodeServicesDouble nodeServices{true};

    void TearDown() override
    {
        g_YesToAllActive = -1;
        g_ProgramNodePopupShown = false;
        g_Password.clear();
        g_GlobalRDMEnabled = false;
        g_RdmMode = 0;
        g_UseQRRDMAddress = false;
        krNetworkItemFactory::Clear();
        krTest::PumpEvents();
        krTest::UniverseShow::TearDown();
    }

    static void Tick(krZYRNode& node, int elapsedMs, int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            node.HandleTimer(elapsedMs);
    }

    // Online, heard as "Node" from an address no local interface reaches.
    static void PutOnline(krZYRNode& node)
    {
        node.SetStatus(krITEM_ONLINE);
        node.UpdateSender(kUnreachableIp, "Node", 1);
    }

    // The program pop-up the node has open, or null.
    static wxDialog* PopUp(krZYRNode& node)
    {
        return node.GetDialogHandler().GetDlgById(krZYR_DIALOG_PROGRAM_POPUP);
    }
};

TEST_F(krZYRNodeTest, PropertiesFlagsAndDefaults)
{
    struct Row
    {
        const char* name;
        int flags;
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
    EXPECT_EQ(backlight.GetValue(5), 6);
    EXPECT_EQ(node.ColorProperty().GetValue(), wxColour(34, 34, 150));
    EXPECT_TRUE(node.IsZYRDevice());
    EXPECT_TRUE(node.CanTakeOver());
    EXPECT_EQ(node.GetMacroMask(), 0xFu);
    EXPECT_EQ(node.GetGlobalPropertyPrefixes().size(), 3u);
    EXPECT_NE(node.GetSubscriberPool(), nullptr);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);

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
    EXPECT_EQ(node.GetPort(3), nullptr);
    EXPECT_EQ(node.GetPort(-1), nullptr);
    EXPECT_EQ(node.GetPort(1)->GetPacketPortNr(), 1);
    EXPECT_EQ(node.GetPropertiesForCategory("Port").size(), 3u);

    node.FillPortList("Node Information");
    EXPECT_TRUE(node.GetDMXPortList()->empty());
    node.FillPortList("");
    EXPECT_EQ(node.GetDMXPortList()->size(), 3u);
}

TEST_F(krZYRNodeTest, ModelIsMadeByTheFactoryOnceRegistered)
{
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
    Tick(node, 50, 20);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(node.GetPendingOpcode(), -1);
    EXPECT_TRUE(node.IsReadDeferred());

    node.SetIPAddress(0);
    Tick(node, 50, 19);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    Tick(node, 50);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_READ);
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpReadGlobal);
    EXPECT_TRUE(node.IsVerifyDeferred());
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
    node.Read();
    uint8_t request[10] = {};
    request[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
    node.SendZyrNet(request, 10, 100);
    Tick(node, 50);
    EXPECT_EQ(device.Sent().size(), 2u);
    krTest::StdoutCapture capture;
    Tick(node, 50);
    EXPECT_EQ(capture.Text(), "Timed Out\n");
    EXPECT_EQ(device.Sent().size(), 3u);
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

// A dismissed pop-up used to stay behind as a hidden child of the main window for good; the
// node now destroys it once its answer is taken.
TEST_F(krZYRNodeTest, ProgramPopUpAnswersAndIsDestroyed)
{
    struct Case
    {
        int answer;
        // The request the answer sends: allow programming, read the global settings, none.
        int pendingOpcode;
        int operation;
        bool declined;
        int yesToAll;
    };
    const Case cases[] = {
        {krProgramNodeDialog::ANSWER_PROGRAM, krZyrNet::kOpAllowProgramming, krZYR_OP_PROGRAM,
         false, -1},
        {krProgramNodeDialog::ANSWER_READ, krZyrNet::kOpReadGlobal, krZYR_OP_READ, false, -1},
        {krProgramNodeDialog::ANSWER_PROGRAM_ALL, krZyrNet::kOpAllowProgramming,
         krZYR_OP_PROGRAM, false, 5000},
        {krProgramNodeDialog::ANSWER_DISMISS, -1, krZYR_OP_IDLE, true, -1},
        {0x1234, -1, krZYR_OP_IDLE, true, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        g_YesToAllActive = -1;
        TestZyrNode node;
        node.VerifyDone(false, true);
        EXPECT_TRUE(node.IsModified());
        EXPECT_TRUE(node.IsPopUpPending());
        Tick(node, 50);
        wxWeakRef<wxDialog> popUp = PopUp(node);
        ASSERT_TRUE(popUp);
        EXPECT_TRUE(popUp->IsShown());
        EXPECT_TRUE(node.IsPopUpOpen());
        EXPECT_FALSE(node.IsPopUpPending());
        EXPECT_TRUE(g_ProgramNodePopupShown);
        EXPECT_EQ(node.GetPendingOpcode(), -1);

        popUp->SetReturnCode(c.answer);
        popUp->Hide();
        Tick(node, 50);
        EXPECT_EQ(node.GetPendingOpcode(), c.pendingOpcode);
        EXPECT_EQ(node.GetOperation(), c.operation);
        EXPECT_EQ(node.IsPopUpDeclined(), c.declined);
        EXPECT_EQ(g_YesToAllActive, c.yesToAll);
        EXPECT_FALSE(node.IsPopUpOpen());
        EXPECT_FALSE(g_ProgramNodePopupShown);
        krTest::PumpEvents();
        EXPECT_FALSE(popUp);
    }
}

// A node deleted while its program pop-up was open (removed as lost, or the show cleared)
// used to leave the pop-up on screen, answering to nobody, and the mark that a pop-up is open
// set for good: no other node's unequal verify could ask the user again.
TEST_F(krZYRNodeTest, DeletedNodeTakesItsOpenPopUpAlong)
{
    struct Way
    {
        const char* name;
        void (*remove)(gxPool& pool, krZYRNode* node);
    };
    const Way ways[] = {
        {"removed from the show",
         [](gxPool& pool, krZYRNode* node) { pool.Remove(node, false, true, true); }},
        {"show cleared", [](gxPool& pool, krZYRNode*) { pool.RemoveAll(false, true, false); }},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        auto* asking = new TestZyrNode;
        pool.PushBack(asking, false, false);
        asking->VerifyDone(false, false);
        Tick(*asking, 50);
        wxWeakRef<wxDialog> popUp = PopUp(*asking);
        ASSERT_TRUE(popUp);
        ASSERT_TRUE(g_ProgramNodePopupShown);

        way.remove(pool, asking);
        krTest::PumpEvents();
        EXPECT_FALSE(popUp);
        EXPECT_FALSE(g_ProgramNodePopupShown);

        TestZyrNode next;
        next.VerifyDone(false, false);
        Tick(next, 50);
        wxWeakRef<wxDialog> nextPopUp = PopUp(next);
        ASSERT_TRUE(nextPopUp);
        EXPECT_TRUE(nextPopUp->IsShown());
        EXPECT_TRUE(next.IsPopUpOpen());
    }
}

TEST_F(krZYRNodeTest, PopUpWaitsForAnotherAndYieldsToProgramAll)
{
    TestZyrNode node;
    node.VerifyDone(false, false);
    g_ProgramNodePopupShown = true;
    Tick(node, 50);
    EXPECT_TRUE(node.IsPopUpPending());
    EXPECT_EQ(PopUp(node), nullptr);

    g_YesToAllActive = 3000;
    Tick(node, 50);
    EXPECT_FALSE(node.IsPopUpPending());
    EXPECT_EQ(PopUp(node), nullptr);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_PROGRAM);
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpAllowProgramming);
}

TEST_F(krZYRNodeTest, DeclinedNodeRaisesNoFurtherPopUp)
{
    TestZyrNode node;
    node.VerifyDone(false, false);
    Tick(node, 50);
    PopUp(node)->SetReturnCode(krProgramNodeDialog::ANSWER_DISMISS);
    PopUp(node)->Hide();
    Tick(node, 50);
    ASSERT_TRUE(node.IsPopUpDeclined());
    node.VerifyDone(false, false);
    EXPECT_FALSE(node.IsPopUpPending());
    node.VerifyDone(true, false);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
}

TEST_F(krZYRNodeTest, WrongPasswordAnswers)
{
    {
        TestZyrNode node;
        krTest::ZyrNetRecorder device;
        node.SetZyrNetSender(&device);
        wxWeakRef<wxDialog> dialog =
            new krStringDialog(nullptr, krZYR_DIALOG_WRONG_PASSWORD, "Wrong Password",
                               "Password", "secret", true);
        dialog->SetReturnCode(wxOK);
        node.GetDialogHandler().AddDialog(dialog.get(), false);
        Tick(node, 50);
        EXPECT_EQ(g_Password, "secret");
        // Programming starts again with the password typed.
        EXPECT_EQ(node.GetOperation(), krZYR_OP_PROGRAM);
        const std::vector<krTest::ZyrNetRecorder::Datagram> sent = device.Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Opcode(), krZyrNet::kOpAllowProgramming);
        EXPECT_EQ(std::string(sent[0].bytes.begin() + 14, sent[0].bytes.begin() + 20), "secret");
        krTest::PumpEvents();
        EXPECT_FALSE(dialog);
    }
    {
        TestZyrNode node;
        auto* dialog = new krStringDialog(nullptr, krZYR_DIALOG_WRONG_PASSWORD,
                                          "Wrong Password", "Password", "typed", true);
        dialog->SetReturnCode(wxCANCEL);
        node.GetDialogHandler().AddDialog(dialog, false);
        Tick(node, 50);
        EXPECT_EQ(g_Password, "secret");
        EXPECT_EQ(node.GetPendingOpcode(), -1);
        EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
        EXPECT_TRUE(node.IsModified());
        // The cancelled password ends as an unequal verify: the pop-up follows.
        Tick(node, 50);
        EXPECT_NE(PopUp(node), nullptr);
    }
}

TEST_F(krZYRNodeTest, RdmCycleAndDeviceListRefreshUnderTicks)
{
    g_RdmMode = 1;
    g_GlobalRDMEnabled = true;
    g_UseQRRDMAddress = true;
    TestZyrNode node;
    node.SetRdmCapable(true);
    PutOnline(node);

    // The refresh finds no port with RDM switched on; the cycle has not come round yet.
    Tick(node, 30000);
    EXPECT_TRUE(node.GetEngineRequests().empty());
    EXPECT_EQ(node.GetCurrentRdmPort(), -1);
    EXPECT_EQ(node.GetRdmRefreshCountdown(), 5000);

    // The output port is the first that has RDM and outputs DMX.
    Tick(node, 50);
    EXPECT_EQ(node.GetEngineRequests(), (Requests{{krZYR_ASK_RDM_CONTROL, 1}}));
    EXPECT_EQ(node.output.GetRdmControlState(), 4);
    EXPECT_EQ(node.GetRdmRefreshCountdown(), 4950);

    node.ClearEngineRequests();
    Tick(node, 4950);
    EXPECT_TRUE(node.GetEngineRequests().empty());
    Tick(node, 50);
    EXPECT_EQ(node.GetEngineRequests(), (Requests{{krZYR_ASK_DEVICE_LIST, 1}}));
    EXPECT_EQ(node.GetRdmRefreshCountdown(), 5000);
}

TEST_F(krZYRNodeTest, OneTickRunsItsDutiesInOrder)
{
    g_RdmMode = 1;
    g_GlobalRDMEnabled = true;
    g_UseQRRDMAddress = true;
    TestZyrNode node;
    node.SetRdmCapable(true);
    PutOnline(node);
    Tick(node, 25000);
    node.VerifyDone(false, false);
    Tick(node, 5000);
    ASSERT_NE(PopUp(node), nullptr);
    PopUp(node)->SetReturnCode(krProgramNodeDialog::ANSWER_PROGRAM);
    PopUp(node)->Hide();
    // Each transmission notes how many asks came before it.
    struct Recorder : krZyrNetSender
    {
        explicit Recorder(krZYRNode& node) : node(node) {}
        bool Send(const void*, int, unsigned int) override
        {
            asksBefore.push_back(node.GetEngineRequests().size());
            return true;
        }
        krZYRNode& node;
        std::vector<size_t> asksBefore;
    } recorder(node);
    node.SetZyrNetSender(&recorder);
    uint8_t request[90] = {};
    node.SendZyrNet(request, 90, 50);
    node.output.SetWaitTime(0);
    ASSERT_TRUE(node.GetEngineRequests().empty());

    // Dialogs first: the answer's allow-programming packet replaces the request that was
    // about to time out, and the same tick counts its time down. Then the port timers, the
    // RDM cycle and the refresh, which finds the port the cycle has just switched on.
    krTest::StdoutCapture capture;
    Tick(node, 50);
    EXPECT_EQ(capture.Text(), "");
    EXPECT_EQ(recorder.asksBefore, (std::vector<size_t>{0, 0}));
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpAllowProgramming);
    EXPECT_EQ(node.GetCountdown(), krZYRNode::kRequestTimeOutMs - 50);
    EXPECT_EQ(node.GetEngineRequests(),
              (Requests{{krZYR_ASK_RDM_CONTROL, 1}, {krZYR_ASK_DEVICE_LIST, 1}}));
    EXPECT_EQ(node.output.GetWaitTime(), 50);
}

TEST_F(krZYRNodeTest, ConnectionTestStepsOnEveryTickAndHoldsBackTheRefresh)
{
    g_RdmMode = 1;
    g_GlobalRDMEnabled = true;
    TestZyrNode node;
    PutOnline(node);
    node.output.SetRdmControlState(1);
    krTest::ZyrNetRecorder device;
    node.SetZyrNetSender(&device);
    // The first echo goes out at once, the next on the tick.
    node.TestConnection();
    EXPECT_EQ(node.GetOperation(), krZYR_OP_TEST);
    ASSERT_EQ(device.Sent().size(), 1u);
    EXPECT_EQ(device.Sent()[0].Opcode(), krZyrNet::kOpEcho);
    EXPECT_EQ(device.Sent()[0].bytes.size(), 602u);
    Tick(node, 50);
    ASSERT_EQ(device.Sent().size(), 2u);
    EXPECT_EQ(device.Sent()[1].Opcode(), krZyrNet::kOpEcho);
    EXPECT_TRUE(node.GetEngineRequests().empty());
    EXPECT_EQ(node.GetRdmRefreshCountdown(), 5000);

    node.TestConnectionDone();
    node.ClearEngineRequests();
    Tick(node, 5000);
    Tick(node, 50);
    EXPECT_EQ(node.GetEngineRequests(), (Requests{{krZYR_ASK_DEVICE_LIST, 1}}));
}

TEST_F(krZYRNodeTest, IpAddressIsEditableOnlyWhileOffline)
{
    TestZyrNode node;
    node.UpdateSender(kUnreachableIp, "Node", 1);
    Tick(node, 1000);
    ASSERT_EQ(node.GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(node.IPAddressProperty().GetFlags(), gxPROP_READONLY | gxPROP_COLUMN);
    // Unreachable: the read waits.
    EXPECT_TRUE(node.IsReadDeferred());
    EXPECT_TRUE(node.GetEngineRequests().empty());

    Tick(node, 1000, krNetworkItemSender::kTimeToLive + 1);
    ASSERT_EQ(node.GetStatus(), krITEM_LOST);
    EXPECT_EQ(node.IPAddressProperty().GetFlags(), gxPROP_COLUMN | gxPROP_TELL_OWNER);
    EXPECT_FALSE(node.IDProperty().HasFlag(gxPROP_READONLY));
}

TEST_F(krZYRNodeTest, RdmCycleNeedsTheSettingCapabilityAndLine)
{
    g_RdmMode = 1;
    g_GlobalRDMEnabled = true;
    TestZyrNode node;
    node.SetRdmCapable(true);
    PutOnline(node);
    Tick(node, 30000);
    Tick(node, 50);
    EXPECT_TRUE(node.GetEngineRequests().empty());
    EXPECT_EQ(node.output.GetRdmControlState(), 0);
}
} // namespace
