/*
 * Sends the main frame's network commands by numeric id, as a menu event or as a tool event, and
 * checks the outcome in three places: the requests the fake devices received, the modal messages
 * and dialogs that appeared, and global switches such as g_GlobalRDMEnabled and g_HighlightOn. A
 * test starts the frame, puts it and its nodes into a state, sends a command and, where the
 * outcome takes several steps, runs the exchange or the timer ticks before it checks. The global
 * switches outlive a single test, so the fixture or the test itself puts back those that would
 * disturb the next one.
 */
#include "NodesOnFakeDevices.h"
#include "TestSupport.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "Socket/krNetworkInterfaces.h"
#include "ToolBar/krTool.h"
#include "ToolBar/krToolBar.h"

#include <gtest/gtest.h>

#include <wx/weakref.h>

namespace
{
using mainFrameTest::NodesOnFakeDevicesTest;

// A command as the menu (wxEVT_MENU) or a tool (wxEVT_BUTTON) sends it.
struct Command
{
    // Only a label for the trace of a failure, so entries may share it.
    const char* name;
    wxEventType type;
    // A menu item and its tool may share an id, as Update does with 6023, or differ, as RDM does
    // with 6089 and 6024.
    int id;
};

// The highlight tool's face while highlight is off.
const wxColour kGrey(150, 150, 150);

const Command kUpdateCommands[] = {{"menu", wxEVT_MENU, 6023}, {"tool", wxEVT_BUTTON, 6023}};

class MainFrameNetworkCommandsTest : public NodesOnFakeDevicesTest
{
protected:
    void TearDown() override
    {
        // The base class finishes first; the RDM mode and the queued modal answers are global and
        // would otherwise carry over into the next test.
        NodesOnFakeDevicesTest::TearDown();
        g_RdmMode = 0;
        krTest::ModalAnswers::Clear();
    }

    void Send(const Command& command) { SendCommand(command.type, command.id); }

    // The first and third node renamed, the second left as it was read.
    void ModifyFirstAndThird()
    {
        Rename(*nodes[0], "Truss Left");
        Rename(*nodes[2], "Truss Right");
    }

    bool AnyDeviceHeardSomething()
    {
        for (int i = 0; i < kNodes; ++i)
            if (!HeardBy(i).empty())
                return true;
        return false;
    }

    krTool& Tool(int id) const
    {
        auto* bar = dynamic_cast<krToolBar*>(wxWindow::FindWindowByName("ToolBar", frame));
        krTool* tool = bar ? bar->GetTool(id) : nullptr;
        EXPECT_NE(tool, nullptr) << id;
        return *tool;
    }

    krTool& HighlightTool() const { return Tool(6025); }

    wxDialog* HighlightQuestion() const
    {
        return frame->GetDialogHandler().GetDlgById(krMainFrame::ID_HIGHLIGHT_QUESTION);
    }
};

TEST_F(MainFrameNetworkCommandsTest, UpdateProgramsTheQueuedPropertiesOfTheModifiedNodes)
{
    StartWithoutTimer();
    for (const Command& command : kUpdateCommands)
    {
        SCOPED_TRACE(command.name);
        // Nodes are added again for each command, so the requests checked below belong to one
        // command alone.
        AddNodes();
        ModifyFirstAndThird();
        Send(command);
        ExchangeAll();
        // The queued name, then the engine's first port after the global settings.
        const Heard queued = {"90", "20", "30 0"};
        EXPECT_EQ(HeardBy(0), queued);
        // The second node was not renamed, so Update passes it over entirely.
        EXPECT_EQ(HeardBy(1), Heard{});
        EXPECT_EQ(HeardBy(2), queued);
        EXPECT_EQ(PasswordIn(0, 0), "pass");
        EXPECT_FALSE(nodes[0]->IsModified());
    }
}

TEST_F(MainFrameNetworkCommandsTest, UpdateWithTheControlKeyHeldProgramsEveryProperty)
{
    StartWithNodes();
    ModifyFirstAndThird();
    // The key widens what is sent to a modified node, not which nodes are addressed: the second
    // one still hears nothing.
    controlHeld = true;
    Send(kUpdateCommands[1]);
    ExchangeAll();
    // The global settings and every port (the engine sends the first port after the global
    // settings, then each queued port).
    const Heard everything = {"90", "20", "30 0", "30 0", "30 1", "30 2"};
    EXPECT_EQ(HeardBy(0), everything);
    EXPECT_EQ(HeardBy(1), Heard{});
    EXPECT_EQ(HeardBy(2), everything);
}

TEST_F(MainFrameNetworkCommandsTest, AReadOnlyShowProgramsNothing)
{
    krTest::TempDir files;
    const wxString show = files.File("ReadOnly.krl");
    StartWithoutTimer();
    ASSERT_TRUE(frame->SaveFile(show, true));
    // The answer is queued before the file is opened, because a modal dialog raised there would
    // wait for a user.
    krTest::ModalAnswers::Push(wxID_OK);
    ASSERT_TRUE(frame->OpenFile(show));
    ASSERT_TRUE(frame->IsReadOnly());
    AddNodes();
    for (krTest::TestZyrNode* node : nodes)
        Rename(*node, "Changed");
    // With the key held and all nodes renamed, even the widest update has to stay silent.
    controlHeld = true;
    for (const Command& command : kUpdateCommands)
        Send(command);
    EXPECT_FALSE(AnyDeviceHeardSomething());
}

TEST_F(MainFrameNetworkCommandsTest, TheRdmMenuItemAndTheRdmToolSwitchTheSameState)
{
    StartWithNodes();
    // The order makes each control act on a state the other left: the menu switches on, the tool
    // off and on again, the menu off. The state ends as it began.
    const Command switches[] = {{"menu", wxEVT_MENU, 6089},
                                {"tool", wxEVT_BUTTON, 6024},
                                {"tool", wxEVT_BUTTON, 6024},
                                {"menu", wxEVT_MENU, 6089}};
    bool expected = false;
    for (const Command& command : switches)
    {
        SCOPED_TRACE(command.name);
        Send(command);
        expected = !expected;
        EXPECT_EQ(g_GlobalRDMEnabled, expected);
        EXPECT_EQ(Tool(6024).active, expected);
    }
}

// The switch turns RDM on and off on the RDM ports of the nodes it can reach: the first node's
// output port does RDM, the third's port that does is no output.
TEST_F(MainFrameNetworkCommandsTest, TheRdmSwitchSendsTheNodesRdmControl)
{
    StartWithNodes();
    krNetworkInterfaces::Set({krTest::ZyrDeviceLink::kProgramIp}, {0xFF000000});
    for (krTest::TestZyrNode* node : nodes)
        for (krBasePortProperty* port : *node->GetDMXPortList())
            port->SetRdmMode(0);
    nodes[0]->output.SetRdmMode(1);
    nodes[2]->bidirectional.SetRdmMode(1);
    // Reads the newest request at the first device, so one must have arrived before the call. Byte
    // 8 is 1 in both commands, byte 9 follows the switch.
    const auto lastCommand = [this] {
        const std::vector<Bytes>& requests = farEnds[0].device.GetRequests();
        return std::vector<int>{requests.back()[8], requests.back()[9]};
    };
    // Both commands carry the same id; it is the state left by the first that makes the second one
    // switch off.
    Send({"on", wxEVT_MENU, 6089});
    EXPECT_EQ(HeardBy(0), (Heard{"B0"}));
    EXPECT_EQ(lastCommand(), (std::vector<int>{1, 1}));
    Send({"off", wxEVT_MENU, 6089});
    // HeardBy accumulates, so the second command shows as a second B0.
    EXPECT_EQ(HeardBy(0), (Heard{"B0", "B0"}));
    EXPECT_EQ(lastCommand(), (std::vector<int>{1, 0}));
    EXPECT_TRUE(HeardBy(1).empty());
    EXPECT_TRUE(HeardBy(2).empty());
    krNetworkInterfaces::Clear();
}

TEST_F(MainFrameNetworkCommandsTest, DiscoveryWithRdmOffInThePreferencesSaysSoAndSendsNothing)
{
    const Command discoveries[] = {{"RDM Discovery menu", wxEVT_MENU, 6090},
                                   {"RDM Discovery tool", wxEVT_BUTTON, 6090},
                                   {"Additional Discovery menu", wxEVT_MENU, 6091},
                                   {"Additional Discovery tool", wxEVT_BUTTON, 6091}};
    StartWithNodes();
    // RDM itself is switched on, which leaves the preference as the only reason to refuse.
    g_GlobalRDMEnabled = true;
    g_RdmMode = 0;
    for (const Command& command : discoveries)
    {
        SCOPED_TRACE(command.name);
        // Clearing first keeps Seen to the one message of this command.
        krTest::ModalAnswers::Clear();
        krTest::ModalAnswers::Push(wxID_OK);
        Send(command);
        EXPECT_EQ(krTest::ModalAnswers::Seen(),
                  std::vector<wxString>{"Whoops!: RDM Is disabled in the Preferences."});
    }
    EXPECT_FALSE(AnyDeviceHeardSomething());

    // With RDM allowed nothing is shown.
    g_RdmMode = 1;
    // Drops the message left by the last refused command, which would otherwise still be listed.
    krTest::ModalAnswers::Clear();
    for (const Command& command : discoveries)
        Send(command);
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
}

TEST_F(MainFrameNetworkCommandsTest, HighlightOnlyAsksAndColoursTheToolWithYes)
{
    struct Case
    {
        int answer;
        wxColour tool;
    };
    // No has to come before Yes: once highlight is on, the command switches it off without a
    // question.
    const Case cases[] = {{wxNO, kGrey}, {wxYES, wxColour(243, 125, 33)}};
    StartWithoutTimer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        SendCommand(wxEVT_MENU, 6025);
        // The weak reference turns null when the dialog is destroyed, which a plain pointer could
        // not show.
        wxWeakRef<wxDialog> question = HighlightQuestion();
        ASSERT_TRUE(question);
        EXPECT_TRUE(question->IsShown());
        EXPECT_EQ(question->GetTitle(), "Warning!");
        EXPECT_FALSE(g_HighlightOn);
        EXPECT_EQ(HighlightTool().normalColour, kGrey);

        // The answer is set before hiding, as the hidden dialog is picked up and its return code
        // read during the ticks that follow.
        question->SetReturnCode(c.answer);
        question->Hide();
        // 20 ticks of 50 ms make up the second allowed for collecting the dialog.
        Ticks(20, 50);
        krTest::PumpEvents();
        EXPECT_FALSE(question) << "collected within a second";
        EXPECT_EQ(HighlightTool().normalColour, c.tool);
        EXPECT_EQ(g_HighlightOn, c.answer == wxYES);
    }
    // The Yes case leaves highlight on, and the fixture's TearDown does not reset it.
    g_HighlightOn = false;
}

TEST_F(MainFrameNetworkCommandsTest, HighlightWhileOnSwitchesOffWithoutAsking)
{
    StartWithoutTimer();
    SendCommand(wxEVT_BUTTON, 6025);
    ASSERT_NE(HighlightQuestion(), nullptr);
    HighlightQuestion()->SetReturnCode(wxYES);
    HighlightQuestion()->Hide();
    Ticks(20, 50);
    ASSERT_TRUE(g_HighlightOn);
    // No ticks follow this command: switching off takes effect at once, without a dialog to wait
    // for.
    SendCommand(wxEVT_BUTTON, 6025);
    EXPECT_FALSE(g_HighlightOn);
    EXPECT_EQ(HighlightQuestion(), nullptr);
    EXPECT_EQ(HighlightTool().normalColour, kGrey);
}
} // namespace
