// The offer to reopen the last show, and the progress dialog shown while a show loads.
#include "BaseDialogsTestSupport.h"
#include "Dialogs/krLoadLastShowDialog.h"
#include "Dialogs/krLoadingShowDialog.h"

#include <gtest/gtest.h>

#include <wx/gauge.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <functional>

namespace
{
using baseDialogsTest::Children;
using baseDialogsTest::OwnerTest;
using baseDialogsTest::Press;
using baseDialogsTest::PressKey;
using baseDialogsTest::RunModalDriven;

// The offer shows this path whole, directory included, while the loading dialog's title takes only
// the name behind the last slash.
const wxString kPath = "/shows/Tour.krl";

// A way of answering the offer and the code it ends with.
struct AnswerCase
{
    // Printed with each failed check, since all the cases of a table run within one test.
    const char* name;
    std::function<void(krLoadLastShowDialog*)> answer;
    // wxYES or wxNO where the dialog is shown modeless, wxID_YES or wxID_NO where it runs modal.
    // The two pairs are different numbers, so a table must use the one that suits how its test
    // shows the dialog.
    int code;
};

class LoadLastShowDialogTest : public OwnerTest
{
protected:
    // The offer, its own timer stopped so that only the test counts down.
    krLoadLastShowDialog* Make()
    {
        auto* dialog = new krLoadLastShowDialog(m_owner, 6100, kPath);
        // The constructor has already started the timer. A tick delivered while events are pumped
        // would add a step and upset the exact counts in the tests.
        dialog->GetCountdownTimer().Stop();
        return dialog;
    }

    // Makes the steps by direct calls, so that a whole countdown passes without waiting for it.
    static void CountDown(krLoadLastShowDialog* dialog, int steps)
    {
        for (int i = 0; i < steps; ++i)
            dialog->CountDown();
    }
};

TEST_F(LoadLastShowDialogTest, NamesTheFileAndStartsItsCountdown)
{
    // Built without Make(), which would have stopped the timer that is checked at the end.
    auto* dialog = new krLoadLastShowDialog(m_owner, 6100, kPath);
    EXPECT_EQ(dialog->GetId(), 6100);
    EXPECT_EQ(dialog->GetTitle(), kPath);
    EXPECT_EQ(dialog->GetPath(), kPath);
    EXPECT_TRUE(dialog->HasFlag(wxSTAY_ON_TOP));
    // The default style is several flags in one value; masking with it and comparing with it asks
    // for all of them, whatever other flags are set.
    EXPECT_EQ(dialog->GetWindowStyleFlag() & wxDEFAULT_DIALOG_STYLE, wxDEFAULT_DIALOG_STYLE);
    EXPECT_EQ(dialog->GetBackgroundColour(), wxColour(150, 150, 150));
    EXPECT_EQ(dialog->GetForegroundColour(), *wxBLACK);
    // 0 means that no answer has been given yet.
    EXPECT_EQ(dialog->GetReturnCode(), 0);

    const auto texts = Children<wxStaticText>(dialog);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetLabel(), "Load /shows/Tour.krl?");
    EXPECT_EQ(Children<wxStaticBitmap>(dialog).size(), 1u);
    auto* gauge = dynamic_cast<wxGauge*>(dialog->FindWindow(6001));
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge, dialog->GetGauge());
    // The gauge starts full and counts milliseconds: 7000 at one step for each 50 ms tick makes
    // 140 steps.
    EXPECT_EQ(gauge->GetRange(), 7000);
    EXPECT_EQ(gauge->GetValue(), 7000);
    EXPECT_FALSE(gauge->IsVertical());
    EXPECT_GE(gauge->GetSize().x, 400);
    EXPECT_NE(dialog->FindWindow(wxID_YES), nullptr);
    EXPECT_NE(dialog->FindWindow(wxID_NO), nullptr);

    const wxTimer& timer = dialog->GetCountdownTimer();
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.GetId(), 6000);
    EXPECT_EQ(timer.GetInterval(), 50);
    EXPECT_FALSE(timer.IsOneShot());
}

// Each step takes 50 off the gauge. After 139 steps 7000 - 139 x 50 = 50 is left and the offer
// still stands; step 140 uses up the rest, hides the dialog and leaves the same code as a press on
// Yes.
TEST_F(LoadLastShowDialogTest, AcceptsItselfAfter140StepsOf50Ms)
{
    krLoadLastShowDialog* dialog = ShowModeless(Make());
    CountDown(dialog, 139);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetGauge()->GetValue(), 50);
    EXPECT_EQ(dialog->GetReturnCode(), 0);
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), nullptr);

    dialog->CountDown();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxYES);
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), dialog);
}

// Shown modeless, every way of answering leaves its code for the owner; the countdown, which
// stops, never changes it afterwards.
TEST_F(LoadLastShowDialogTest, EachAnswerLeavesItsCodeAndStopsTheCountdown)
{
    // The escape key, the close box and Decline() all count as No, so only the Yes button or a
    // countdown that runs out loads the show.
    const AnswerCase cases[] = {
        {"Yes", [](krLoadLastShowDialog* d) { Press(d, wxID_YES); }, wxYES},
        {"No", [](krLoadLastShowDialog* d) { Press(d, wxID_NO); }, wxNO},
        {"Escape", [](krLoadLastShowDialog* d) { PressKey(d, GDK_KEY_Escape); }, wxNO},
        {"close box", [](krLoadLastShowDialog* d) { d->Close(); }, wxNO},
        {"declined by the owner", [](krLoadLastShowDialog* d) { d->Decline(); }, wxNO},
    };
    for (const AnswerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Built with its timer running, since the case has to show that the answer is what stops
        // it.
        krLoadLastShowDialog* dialog = new krLoadLastShowDialog(m_owner, 6100, kPath);
        ShowModeless(dialog);
        c.answer(dialog);
        krTest::PumpEvents();
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(dialog->GetReturnCode(), c.code);
        EXPECT_FALSE(dialog->GetCountdownTimer().IsRunning());
        // 140 steps are a whole countdown. If steps still counted after an answer, they would turn
        // a wxNO into wxYES here.
        CountDown(dialog, 140);
        EXPECT_EQ(dialog->GetReturnCode(), c.code);
        // The handler still hands the dialog back after the late steps. It is destroyed before the
        // next round, so that the first dismissed dialog is then the new one.
        EXPECT_EQ(m_handler->GetFirstDismissedDialog(), dialog);
        dialog->Destroy();
    }
}

TEST_F(LoadLastShowDialogTest, ShownModallyItEndsWithTheButtonsId)
{
    // In a modal run the result is the id of the button, and a countdown that runs out gives the
    // id of Yes.
    const AnswerCase cases[] = {
        {"Yes", [](krLoadLastShowDialog* d) { Press(d, wxID_YES); }, wxID_YES},
        {"No", [](krLoadLastShowDialog* d) { Press(d, wxID_NO); }, wxID_NO},
        {"countdown", [](krLoadLastShowDialog* d) { CountDown(d, 140); }, wxID_YES},
    };
    for (const AnswerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        krLoadLastShowDialog* dialog = Make();
        // The answer has to come from inside the modal loop, because the call returns only once
        // the dialog has ended.
        EXPECT_EQ(RunModalDriven(dialog, [&] { c.answer(dialog); }), c.code);
        EXPECT_FALSE(dialog->GetCountdownTimer().IsRunning());
        dialog->Destroy();
    }
}

// Adds nothing to its base; it only gives the loading dialog's test a suite name of its own.
class LoadingShowDialogTest : public OwnerTest
{
};

TEST_F(LoadingShowDialogTest, TheLoadingDialogIsTitledWithTheFileAndFirstShowsThePath)
{
    {
        // The inner block destroys this dialog before the untitled one further down is built for
        // the same owner.
        krLoadingShowDialog dialog(m_owner, kPath, "Loading Show");
        EXPECT_EQ(dialog.GetTitle(), "Loading Show 'Tour.krl'");
        EXPECT_EQ(dialog.GetMessage(), kPath);
        EXPECT_EQ(dialog.GetRange(), 100);
        EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(150, 150, 150));
        EXPECT_EQ(dialog.GetForegroundColour(), *wxBLACK);
        // Application-modal: the other windows wait for it.
        EXPECT_FALSE(m_owner->IsEnabled());

        // The range is 100, so 40 leaves the dialog open and the text replaces the path as the
        // message.
        dialog.UpdateProgress(40, "Loading Network Items");
        EXPECT_EQ(dialog.GetValue(), 40);
        EXPECT_EQ(dialog.GetMessage(), "Loading Network Items");
        EXPECT_TRUE(dialog.IsShown());
        dialog.UpdateProgress(100, "Loading Done");
        EXPECT_EQ(dialog.GetMessage(), "Loading Done");
        // It hides itself at the maximum.
        EXPECT_FALSE(dialog.IsShown());
        EXPECT_TRUE(m_owner->IsEnabled());
    }
    // Without a path the title is the bare caption, with no empty quotes behind it.
    krLoadingShowDialog untitled(m_owner, "", "Loading Show");
    EXPECT_EQ(untitled.GetTitle(), "Loading Show");
    // Only the last part of the path counts: the dot in the directory name does no harm, and the
    // name keeps its inner dot and its extension.
    EXPECT_EQ(krLoadingShowDialog::MakeTitle("/shows/.hidden/Tour.v2.krl", "Loading Show"),
              "Loading Show 'Tour.v2.krl'");
}
} // namespace
