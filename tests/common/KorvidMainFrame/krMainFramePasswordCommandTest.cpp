/*
 * Runs the window's set-password command against three selected nodes on fake devices and checks
 * the dialog, the requests each device hears and the program's password g_Password. A test scripts
 * the dialog first, then sends the command, then calls ExchangeAll so that the devices' replies
 * reach the nodes. The order matters because g_Password changes only with those replies, not when
 * the dialog closes.
 */
#include "DialogScript.h"
#include "NodesOnFakeDevices.h"
#include "TestSupport.h"

#include "Dialogs/krMultiStringDialog.h"
#include "KorvidObjects/krSettings.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

namespace
{
using mainFrameTest::NodesOnFakeDevicesTest;

class MainFramePasswordCommandTest : public NodesOnFakeDevicesTest
{
protected:
    void TearDown() override
    {
        // The modal answers are static, so a leftover one would reach the next test.
        NodesOnFakeDevicesTest::TearDown();
        krTest::ModalAnswers::Clear();
    }

    // The three nodes selected.
    void SelectNodes()
    {
        for (krTest::TestZyrNode* node : nodes)
            node->Select(true, false);
    }

    void SetPassword() { SendCommand(wxEVT_MENU, 6085); }

    void ExpectNothingHeard()
    {
        // A node that had been programmed would show here even without ExchangeAll: the test with
        // two empty texts hears "90" straight after the command.
        for (int i = 0; i < kNodes; ++i)
            EXPECT_EQ(HeardBy(i), Heard{}) << i;
    }

    // Answers the password question with the two texts and OK; records what it showed.
    krTest::DialogScript<krMultiStringDialog> Answer(const wxString& oldPassword,
                                                     const wxString& newPassword)
    {
        // The lambda copies both texts, as it runs only when the dialog opens, but reaches asked
        // and masked through the fixture, so these collect over every opening. The returned script
        // has to be alive while the command runs.
        return krTest::DialogScript<krMultiStringDialog>([=](krMultiStringDialog& dialog) {
            asked.push_back(dialog.GetTitle());
            for (wxTextCtrl* field : dialog.GetTextFields())
                masked.push_back(field->HasFlag(wxTE_PASSWORD));
            dialog.GetTextFields().at(0)->SetValue(oldPassword);
            dialog.GetTextFields().at(1)->SetValue(newPassword);
            return wxID_OK;
        });
    }

    std::vector<wxString> asked;
    std::vector<bool> masked;
};

TEST_F(MainFramePasswordCommandTest, OneQuestionServesEverySelectedOnlineNode)
{
    StartWithNodes();
    SelectNodes();
    {
        auto script = Answer("abc", "12345678");
        SetPassword();
        EXPECT_EQ(script.calls, 1);
    }
    EXPECT_EQ(asked, std::vector<wxString>{"Set Password  (max 8 characters)"});
    EXPECT_EQ(masked, (std::vector<bool>{true, true}));
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
    ExchangeAll();
    for (int i = 0; i < kNodes; ++i)
    {
        SCOPED_TRACE(i);
        // "90" carries the old password and "A0" the new one. "A0" follows only when "90" is
        // accepted; a refusing node hears "90" alone.
        EXPECT_EQ(HeardBy(i), (Heard{"90", "A0"}));
        EXPECT_EQ(PasswordIn(i, 0), "abc");
        EXPECT_EQ(PasswordIn(i, 1), "12345678");
    }
    EXPECT_EQ(g_Password, "12345678");
}

TEST_F(MainFramePasswordCommandTest, APasswordTooLongIsRefusedBeforeAnyNodeIsProgrammed)
{
    struct Case
    {
        const char* oldPassword;
        const char* newPassword;
        const char* seen;
    };
    // Nine characters are one over the limit, while the eight of "12345678" pass in the test
    // above. With both texts too long only the old one is reported, so a single modal answer is
    // enough for each case.
    const Case cases[] = {
        {"abc", "123456789", "Message: New Password to long"},
        {"123456789", "abc", "Message: Old Password to long"},
        {"123456789", "123456789", "Message: Old Password to long"},
    };
    StartWithNodes();
    SelectNodes();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seen);
        krTest::ModalAnswers::Clear();
        krTest::ModalAnswers::Push(wxID_OK);
        auto script = Answer(c.oldPassword, c.newPassword);
        SetPassword();
        EXPECT_EQ(script.calls, 1);
        EXPECT_EQ(krTest::ModalAnswers::Seen(), std::vector<wxString>{c.seen});
        ExpectNothingHeard();
        EXPECT_EQ(g_Password, "pass");
    }
}

TEST_F(MainFramePasswordCommandTest, NothingIsProgrammedWithoutAnOnlineNodeAndAnAnswer)
{
    struct Case
    {
        const char* name;
        bool selected;
        int status;
        int questions;
    };
    // Cancel with three online nodes selected still gives one question: it ends the command
    // instead of moving on to the next node.
    const Case cases[] = {
        {"Cancel", true, krITEM_ONLINE, 1},
        {"lost nodes", true, krITEM_LOST, 0},
        {"nothing selected", false, krITEM_ONLINE, 0},
    };
    StartWithoutTimer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AddNodes();
        for (krTest::TestZyrNode* node : nodes)
        {
            node->Select(c.selected, false);
            node->SetStatus(c.status);
        }
        krTest::DialogScript<krMultiStringDialog> script(
            [](krMultiStringDialog&) { return wxID_CANCEL; });
        SetPassword();
        EXPECT_EQ(script.calls, c.questions);
        ExpectNothingHeard();
        // Keeps this case's nodes out of the selection that the next case works on.
        for (krTest::TestZyrNode* node : nodes)
            node->Select(false, false);
    }
}

TEST_F(MainFramePasswordCommandTest, TwoEmptyTextsAreAskedAgainForTheNextNode)
{
    StartWithNodes();
    SelectNodes();
    auto script = Answer("", "");
    SetPassword();
    // Unlike a filled-in answer, which serves all nodes after one question, an empty pair is not
    // kept, so the dialog opens once per node.
    EXPECT_EQ(script.calls, kNodes);
    // An empty old password offers the program's password.
    EXPECT_EQ(HeardBy(0), Heard{"90"});
    EXPECT_EQ(PasswordIn(0, 0), "pass");
}

// The command used to make the new password the program's password before any node had
// answered, so a node that refused left every later programming with a password the nodes
// did not know.
TEST_F(MainFramePasswordCommandTest, ARefusingNodeLeavesTheProgramPasswordToTheOthers)
{
    StartWithNodes();
    SelectNodes();
    farEnds[0].passwordStatus = kRefused;
    farEnds[1].passwordStatus = kRefused;
    farEnds[2].passwordStatus = kRefused;
    {
        auto script = Answer("wrong", "newpw");
        SetPassword();
    }
    EXPECT_EQ(g_Password, "pass");
    ExchangeAll();
    EXPECT_EQ(g_Password, "pass");
    for (int i = 0; i < kNodes; ++i)
        EXPECT_EQ(HeardBy(i), Heard{"90"}) << i;

    // The program's password is the new one once a node has taken it.
    farEnds[1].passwordStatus = kAccepted;
    {
        auto script = Answer("pass", "newpw");
        SetPassword();
    }
    // The command has run, but no reply has been handled yet, so the old password still stands.
    EXPECT_EQ(g_Password, "pass");
    ExchangeAll();
    EXPECT_EQ(g_Password, "newpw");
}
} // namespace
