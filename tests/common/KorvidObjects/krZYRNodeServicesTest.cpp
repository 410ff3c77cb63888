/*
 * Gives a node hand-made replies and timer ticks and checks what reaches the services around it:
 * requests, dialogs, stored passwords and marks for the program tool. Reply() plays the device and
 * Tick() moves the clock together with the node's timer. A reply only has an effect on a request
 * that is waiting, so each test starts the operation first. Since no dialog really opens, the
 * tests also show how the node settles a question on its own. The last test uses no fixture and
 * runs the node with no services registered.
 */
#include "NodeServicesDouble.h"
#include "SteppedClock.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrNetRecorder.h"
#include "ZyrNodeTestSupport.h"

#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Opened = krTest::NodeServicesDouble::Opened;
using krTest::ZyrNetRecorder;

constexpr int kTick = 50;
// Status bytes for the replies below: with 0x40 the node goes on to its next step, with 0x00 it
// treats the request as refused.
constexpr uint8_t kAccepted = 0x40;
constexpr uint8_t kRefused = 0x00;
const unsigned int kDeviceIp = krNetworkItem::IPStringToUInt32("127.0.0.5");

// The node reaches the rest of the program only through g_NodeServices: what goes out, the
// dialogs it opens, the password it keeps and the program tool it lights. The services here
// open no dialog, so the node takes each question as dismissed.
class krZYRNodeServicesTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        krTest::UniverseShow::SetUp();
        // Whatever the node sends without a sender of its own ends up in this recorder.
        services.sender = &recorder;
        node.SetIPAddress(kDeviceIp);
        node.NameProperty().SetValue("Stage Left");
    }

    // Both globals outlive the test: a pop-up flag left set would keep the next node from asking,
    // and a password left behind would carry over.
    void TearDown() override
    {
        g_ProgramNodePopupShown = false;
        g_Password.clear();
        krTest::UniverseShow::TearDown();
    }

    // A reply of the device: the header with its status byte.
    void Reply(uint8_t opcode, uint8_t status)
    {
        // Only the eight header bytes are sent, with the status in byte 6 and the opcode in byte
        // 7. The opcode has to be that of the pending request.
        const Bytes packet = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, status, opcode};
        node.ReceiveZYRNet(packet.data(), static_cast<int>(packet.size()), kDeviceIp);
    }

    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            // The clock moves first, so that HandleTimer() already finds the time of this tick
            // elapsed.
            krTest::NodeClock().Advance(kTick);
            node.HandleTimer(kTick);
        }
    }

    // Also checks that every datagram went to the device's address, so the tests need to compare
    // opcodes only.
    std::vector<int> SentOpcodes(const ZyrNetRecorder& sender) const
    {
        std::vector<int> opcodes;
        for (const ZyrNetRecorder::Datagram& datagram : sender.Sent())
        {
            EXPECT_EQ(datagram.ip, kDeviceIp);
            opcodes.push_back(datagram.Opcode());
        }
        return opcodes;
    }

    // Members are destroyed in reverse order, so the node goes first, while the services and the
    // recorder it uses still exist.
    krTest::NodeServicesDouble services;
    ZyrNetRecorder recorder;
    krTest::TestZyrNode node;
};

TEST_F(krZYRNodeServicesTest, RequestsGoOutThroughTheServicesUnlessTheNodeHasItsOwnSender)
{
    node.Program(false);
    node.Identify();
    EXPECT_EQ(SentOpcodes(recorder),
              (std::vector<int>{krZyrNet::kOpAllowProgramming, krZyrNet::kOpIdentify}));

    ZyrNetRecorder own;
    // From here on the node's own sender takes precedence: the third request reaches only this one
    // and the count in the services' recorder stays at 2.
    node.SetZyrNetSender(&own);
    node.Identify();
    EXPECT_EQ(SentOpcodes(own), std::vector<int>{krZyrNet::kOpIdentify});
    EXPECT_EQ(recorder.Sent().size(), 2u);
}

// The resends of an unanswered request take the same way out.
TEST_F(krZYRNodeServicesTest, ResendsGoOutThroughTheServices)
{
    node.Program(false);
    krTest::StdoutCapture capture;
    // Ten ticks of 50 add up to 500, enough for exactly one resend. The expected vector is
    // therefore two copies of the same opcode, the request and its repeat.
    Tick(10);
    EXPECT_EQ(SentOpcodes(recorder), std::vector<int>(2, krZyrNet::kOpAllowProgramming));
}

TEST_F(krZYRNodeServicesTest, OnlineNodeWithChangesLightsTheProgramToolEachTick)
{
    struct Case
    {
        const char* name;
        bool modified;
        bool online;
        int marks;
    };
    // The tool is marked once per tick and not once per change, so three ticks give 3 marks, but
    // only if the node is both modified and online.
    const Case cases[] = {
        {"modified, online", true, true, 3},
        {"modified, offline", true, false, 0},
        {"unmodified, online", false, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krTest::TestZyrNode ticking;
        // This double takes over from the fixture's for the length of one case, so its count
        // starts at 0 each time.
        krTest::NodeServicesDouble counting;
        ticking.SetModified(c.modified);
        if (c.online)
        {
            ticking.SetStatus(krITEM_ONLINE);
            ticking.UpdateSender(kDeviceIp, "Node", 1);
        }
        for (int i = 0; i < 3; ++i)
        {
            krTest::NodeClock().Advance(kTick);
            ticking.HandleTimer(kTick);
        }
        EXPECT_EQ(counting.modifiedMarks, c.marks);
    }
}

TEST_F(krZYRNodeServicesTest, ProgramPopUpOpensThroughTheServices)
{
    // An unequal verify only leaves the question pending; the pop-up is opened by the next tick.
    node.VerifyDone(false, true);
    ASSERT_TRUE(node.IsPopUpPending());
    Tick();
    const Opened popUp{krZYR_DIALOG_PROGRAM_POPUP, "Inequalities Detected for 'Stage Left'",
                       "To (re)program the network node press [Program]\nTo read the current "
                       "configuration press [Read]\nOtherwise press [Dismiss]\nCause could be a "
                       "difference in firmware. Please update if necessary"};
    EXPECT_EQ(services.opened, std::vector<Opened>{popUp});
    // No dialog opened: the question counts as dismissed and keeps no other node from asking.
    EXPECT_FALSE(node.IsPopUpPending());
    EXPECT_FALSE(node.IsPopUpOpen());
    EXPECT_TRUE(node.IsPopUpDeclined());
    EXPECT_FALSE(g_ProgramNodePopupShown);
    // A declined question is not asked again: another tick opens nothing more, and no request has
    // been sent.
    Tick();
    EXPECT_EQ(services.opened.size(), 1u);
    EXPECT_TRUE(recorder.Sent().empty());
}

TEST_F(krZYRNodeServicesTest, RefusedPasswordAsksThroughTheServices)
{
    node.Program(false);
    Reply(krZyrNet::kOpAllowProgramming, kRefused);
    EXPECT_EQ(services.opened, (std::vector<Opened>{{krZYR_DIALOG_WRONG_PASSWORD, "", ""}}));
    // No dialog opened: the question counts as cancelled, which ends the run as a verify
    // that found differences.
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    // A pending length of 0 means the refused request is no longer waiting to be resent, so the
    // first datagram remains the only one.
    EXPECT_EQ(node.GetPendingLength(), 0);
    EXPECT_TRUE(node.IsModified());
    EXPECT_TRUE(node.IsPopUpPending());
    EXPECT_EQ(recorder.Sent().size(), 1u);
}

// A password change takes two accepted replies. The first only permits programming, so nothing may
// be stored yet; the new password is kept once the device has accepted it too.
TEST_F(krZYRNodeServicesTest, ChangedPasswordIsKeptThroughTheServices)
{
    krTest::StdoutCapture capture;
    node.ProgramPassword("old", "new");
    Reply(krZyrNet::kOpAllowProgramming, kAccepted);
    EXPECT_TRUE(services.writtenPasswords.empty());
    Reply(krZyrNet::kOpSetPassword, kAccepted);
    EXPECT_EQ(services.writtenPasswords, std::vector<wxString>{"new"});
    EXPECT_EQ(g_Password, "new");
    EXPECT_TRUE(services.opened.empty());
}

TEST_F(krZYRNodeServicesTest, RefusedPasswordChangeTellsThroughTheServicesAndKeepsNothing)
{
    krTest::StdoutCapture capture;
    node.ProgramPassword("old", "new");
    // During a password change a refusal brings up a plain message and not the password question
    // that programming opens. The run ends at the first step, before the new password is sent.
    Reply(krZyrNet::kOpAllowProgramming, kRefused);
    EXPECT_EQ(services.opened,
              (std::vector<Opened>{{krZYR_DIALOG_MESSAGE, "Message", "Wrong Password"}}));
    EXPECT_TRUE(services.writtenPasswords.empty());
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
}

TEST_F(krZYRNodeServicesTest, ConnectionTestMessageOpensThroughTheServices)
{
    node.TestConnection();
    EXPECT_EQ(services.opened, (std::vector<Opened>{{krZYR_DIALOG_MESSAGE, "Message",
                                                     "Test not available right now"}}));
}

// Without services the node does without them: its requests are pending but go nowhere, no
// dialog opens and a password change is kept for this run only.
TEST(krZYRNodeWithoutServicesTest, NodeDoesWithoutThem)
{
    // The rest proves nothing if another test has left services registered, so the test stops here
    // in that case.
    ASSERT_EQ(g_NodeServices, nullptr);
    krTest::TestZyrNode node;
    node.SetIPAddress(kDeviceIp);
    node.SetModified(true);
    node.SetStatus(krITEM_ONLINE);
    node.UpdateSender(kDeviceIp, "Node", 1);
    krTest::StdoutCapture capture;
    node.ProgramPassword("old", "new");
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpAllowProgramming);
    // The opcodes are written out: 0x90 answers the allow-programming request and 0xA0 the
    // password request that follows. They have to arrive in this order.
    const Bytes accepted = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, kAccepted, 0x90};
    node.ReceiveZYRNet(accepted.data(), static_cast<int>(accepted.size()), kDeviceIp);
    const Bytes set = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, kAccepted, 0xA0};
    node.ReceiveZYRNet(set.data(), static_cast<int>(set.size()), kDeviceIp);
    EXPECT_EQ(g_Password, "new");
    node.VerifyDone(false, false);
    krTest::NodeClock().Advance(kTick);
    node.HandleTimer(kTick);
    // With nobody to open the pop-up, a single tick is enough for the question to count as
    // declined.
    EXPECT_TRUE(node.IsPopUpDeclined());
    EXPECT_FALSE(node.GetDialogHandler().HasDialogsOpen());
    // There is no fixture TearDown() here to reset the global password.
    g_Password.clear();
}
} // namespace
