// The node's program pop-up, its password answers and the duties of a tick that show dialogs.
#include "../ZyrNodeShowTestSupport.h"

#include "Dialogs/krProgramNodeDialog.h"
#include "Dialogs/krStringDialog.h"

#include <gtest/gtest.h>

#include <wx/weakref.h>

namespace
{
using namespace zyrNodeTest;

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
        {krProgramNodeDialog::ANSWER_PROGRAM_ALL, krZyrNet::kOpAllowProgramming, krZYR_OP_PROGRAM,
         false, 5000},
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
        wxWeakRef<wxDialog> dialog = new krStringDialog(
            nullptr, krZYR_DIALOG_WRONG_PASSWORD, "Wrong Password", "Password", "secret", true);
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
        auto* dialog = new krStringDialog(nullptr, krZYR_DIALOG_WRONG_PASSWORD, "Wrong Password",
                                          "Password", "typed", true);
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
    krTest::ZyrNetRecorder recorder;
    node.SetZyrNetSender(&recorder);
    uint8_t request[90] = {};
    node.SendZyrNet(request, 90, 50);
    node.output.SetWaitTime(0);

    // Dialogs first: the answer's allow-programming packet replaces the request that was
    // about to time out. The tick's time passed before it went out, so none of it counts
    // against it (the tick used to count it down by 50 ms). Then the port timers, the RDM
    // cycle, which switches the port to discovery but keeps its control request back while
    // the program runs, and the refresh, which waits for the next round for the same reason.
    krTest::StdoutCapture capture;
    Tick(node, 50);
    EXPECT_EQ(capture.Text(), "");
    const std::vector<krTest::ZyrNetRecorder::Datagram> sent = recorder.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Opcode(), krZyrNet::kOpAllowProgramming);
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpAllowProgramming);
    EXPECT_EQ(node.GetCountdown(), krZYRNode::kRequestTimeOutMs);
    EXPECT_EQ(node.output.GetRdmControlState(), 4);
    EXPECT_EQ(node.GetRdmRefreshCountdown(), krZYRNode::kRdmRefreshMs);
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
    EXPECT_TRUE(device.RdmRequests().empty());
    EXPECT_EQ(node.GetRdmRefreshCountdown(), 5000);

    node.TestConnectionDone();
    Tick(node, 5000);
    Tick(node, 50);
    EXPECT_EQ(device.RdmRequests(), (Requests{"B1 1"}));
}
} // namespace
