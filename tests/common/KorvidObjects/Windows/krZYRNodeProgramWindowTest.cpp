// The "Wrong Password" dialog a refused password opens.
#include "../ZyrNodeProgramTestSupport.h"

#include "Dialogs/krStringDialog.h"

#include <gtest/gtest.h>

#include <wx/toplevel.h>

namespace
{
using namespace programTest;

// The "Wrong Password" dialogs on screen.
int OpenPasswordDialogs()
{
    int open = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<krStringDialog*>(window) && window->IsShown() && !window->IsBeingDeleted())
            ++open;
    return open;
}

// The refused allow-programming request used to stay pending while "Wrong Password" was
// open: the time-out sent it again and each refusal raised one more dialog until the device
// was declared lost.
TEST_F(krZYRNodeProgramTest, RefusedPasswordAsksOnceUntilAnswered)
{
    passwordStatus = kRefused;
    RenameInGrid(node, "Stage Right");
    TestZyrNode other;
    const DialogGuard guard{other};
    Connect(other);
    other.PropertyChanged(other.NameProperty().GetName());
    ProgramAndExchange(node, false);
    ProgramAndExchange(other, false);
    // One dialog per node.
    EXPECT_EQ(OpenPasswordDialogs(), 2);
    ASSERT_NE(node.GetDialogHandler().GetDlgById(krZYR_DIALOG_WRONG_PASSWORD), nullptr);
    EXPECT_EQ(node.GetPendingLength(), 0);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_PROGRAM);

    // Well past every resend time-out, and a late refusal: nothing more on the wire, no new
    // dialog, the device stays.
    const size_t heard = device.GetRequests().size();
    std::string console;
    {
        krTest::StdoutCapture capture;
        Tick(node, 60);
        const Bytes refusal = Reply(RequestAt(0));
        node.ReceiveZYRNet(refusal.data(), static_cast<int>(refusal.size()), kDeviceIp);
        console = capture.Text();
    }
    EXPECT_EQ(device.Serve(), 0);
    EXPECT_EQ(device.GetRequests().size(), heard);
    EXPECT_EQ(console, "");
    EXPECT_EQ(OpenPasswordDialogs(), 2);
    EXPECT_NE(node.GetStatus(), krITEM_LOST);

    // Each answer starts again with the text typed; a new refusal asks anew.
    struct Answer
    {
        const char* typed;
        uint8_t status;
        Heard heard;
        int operation;
    };
    const Answer answers[] = {
        {"still", kRefused, {"90"}, krZYR_OP_PROGRAM},
        {"right", kAccepted, {"90", "20", "30 0"}, krZYR_OP_IDLE},
    };
    for (const Answer& answer : answers)
    {
        SCOPED_TRACE(answer.typed);
        auto* dialog = dynamic_cast<krStringDialog*>(
            node.GetDialogHandler().GetDlgById(krZYR_DIALOG_WRONG_PASSWORD));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Wrong Password");
        dialog->GetTextField()->SetValue(answer.typed);
        dialog->SetReturnCode(wxOK);
        dialog->Hide();
        passwordStatus = answer.status;
        const size_t first = device.GetRequests().size();
        {
            krTest::StdoutCapture capture;
            Tick(node);
            link.Exchange(node);
        }
        krTest::PumpEvents();
        EXPECT_EQ(g_Password, answer.typed);
        EXPECT_EQ(HeardSince(first), answer.heard);
        EXPECT_EQ(PasswordIn(RequestAt(first)), answer.typed);
        EXPECT_EQ(node.GetOperation(), answer.operation);
    }
    EXPECT_EQ(node.GetDialogHandler().GetDlgById(krZYR_DIALOG_WRONG_PASSWORD), nullptr);
    EXPECT_EQ(OpenPasswordDialogs(), 1);
}

// The program password used to be replaced before the device answered, so a refused change
// left every later run with a password the device does not know.
TEST_F(krZYRNodeProgramTest, PasswordIsKeptOnlyWhenTheDeviceTakesIt)
{
    struct Row
    {
        const char* name;
        uint8_t status;
        const char* newPassword;
        const char* kept;
        Heard heard;
        const char* console;
    };
    const Row rows[] = {
        {"accepted",
         kAccepted,
         "newpw",
         "newpw",
         {"90", "A0"},
         "Password programmed for: Stage Left\nProgram Password Done\n"},
        {"accepted, cut to 8 bytes",
         kAccepted,
         "newpassword1",
         "newpassw",
         {"90", "A0"},
         "Password programmed for: Stage Left\nProgram Password Done\n"},
        {"refused", kRefused, "newpw", "old", {"90"}, "Program Password Done\n"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        g_Password = "old";
        passwordStatus = row.status;
        node.PropertyChanged(node.output.GetName());
        const size_t first = device.GetRequests().size();
        node.ProgramPassword(wxEmptyString, row.newPassword);
        EXPECT_EQ(node.GetOperation(), krZYR_OP_PASSWORD);
        EXPECT_EQ(g_Password, "old");
        std::string console;
        {
            krTest::StdoutCapture capture;
            link.Exchange(node);
            console = capture.Text();
        }
        EXPECT_EQ(console, row.console);
        EXPECT_EQ(HeardSince(first), row.heard);
        EXPECT_EQ(PasswordIn(RequestAt(first)), "old");
        if (row.heard.size() > 1)
        {
            EXPECT_EQ(RequestAt(first + 1).size(), kPasswordLength);
            EXPECT_EQ(PasswordIn(RequestAt(first + 1)), row.kept);
        }
        EXPECT_EQ(g_Password, row.kept);
        EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
        EXPECT_EQ(node.GetPendingPassword(), "");
        // A password change used to end like a programming run, dropping the change queued
        // before it and the node's modified mark although nothing of it was programmed.
        EXPECT_TRUE(node.IsModified());
        EXPECT_EQ(EntriesOf(node), std::vector<wxString>{node.output.GetName()});
        wxDialog* message = node.GetDialogHandler().GetDlgById(krZYR_DIALOG_MESSAGE);
        EXPECT_EQ(message != nullptr, row.status == kRefused);
        if (message)
        {
            EXPECT_TRUE(message->IsShown());
        }
        DestroyDialogs(node);

        // The next programming run sends the password the device holds.
        krTest::ZyrNetRecorder recorder;
        node.SetZyrNetSender(&recorder);
        node.Program(false);
        node.SetZyrNetSender(&link);
        ASSERT_EQ(recorder.Sent().size(), 1u);
        EXPECT_EQ(PasswordIn(recorder.Sent()[0].bytes), row.kept);
    }
}
} // namespace
