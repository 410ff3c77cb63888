/*
 * Checks the popup that asks what to do when a node's configuration differs from the show. The
 * tests show it modeless through the owner's dialog handler; an answer hides it, and the handler
 * then hands it back with the answer as its return code. The "Show" button is the exception: it
 * calls a viewer function set for the whole program and leaves the popup open. That function is
 * shared state, so the fixture clears it after each test.
 */
#include "BaseDialogsTestSupport.h"
#include "Dialogs/krProgramNodeDialog.h"
#include "Dialogs/krShowUpdateProps.h"

#include <gtest/gtest.h>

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

class ProgramNodeDialogTest : public OwnerTest
{
protected:
    void TearDown() override
    {
        // The viewers set by the tests refer to their local variables, so none may stay behind
        // once the test has ended.
        krSetUpdatePropsViewer({});
        OwnerTest::TearDown();
    }

    krProgramNodeDialog* Make()
    {
        return new krProgramNodeDialog(m_owner, 6101, "Node 1",
                                       "The configuration of Node 1 differs from the show.");
    }

    // The popup as a node shows it: modeless through its owner's handler.
    krProgramNodeDialog* Shown() { return ShowModeless(Make()); }

    // The popup the handler hands back as dismissed, or null.
    wxDialog* Collect() { return m_handler->GetFirstDismissedDialog(); }
};

TEST_F(ProgramNodeDialogTest, BuildsMessageIconAndTheFiveButtons)
{
    krProgramNodeDialog* dialog = Make();
    EXPECT_EQ(dialog->GetTitle(), "Node 1");
    EXPECT_EQ(dialog->GetId(), 6101);
    EXPECT_EQ(dialog->GetName(), "dialog");
    const long style = wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP;
    EXPECT_EQ(dialog->GetWindowStyleFlag() & style, style);
    // The code starts out as the one for Dismiss, so a popup closed without a choice counts as
    // dismissed.
    EXPECT_EQ(dialog->GetReturnCode(), 0x10);

    const auto texts = Children<wxStaticText>(dialog);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetLabel(), "The configuration of Node 1 differs from the show.");
    EXPECT_EQ(Children<wxStaticBitmap>(dialog).size(), 1u);

    struct Expected
    {
        wxWindowID id;
        const char* label;
    };
    // In the expected order, both as child windows and on screen. 5009 and 5103 are the stock ids
    // wxID_HELP and wxID_YES, by which later tests press "Show" and "Program".
    const Expected expected[] = {{5113, "Program All"},
                                 {5103, "Program"},
                                 {5104, "Read"},
                                 {5009, "Show"},
                                 {5101, "Dismiss"}};
    // The positions compared below are settled only once the dialog is shown and its events have
    // been handled.
    dialog->Show();
    krTest::PumpEvents();
    const auto buttons = Children<wxButton>(dialog);
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(buttons[i]->GetId(), expected[i].id);
        EXPECT_EQ(buttons[i]->GetLabel(), expected[i].label);
        if (i > 0) // left to right
        {
            // Compared with the right edge of the button before it, so overlapping buttons fail
            // too.
            EXPECT_GT(buttons[i]->GetPosition().x, buttons[i - 1]->GetRect().GetRight());
        }
    }
    // "Program" is the default, not the first button, "Program All".
    EXPECT_EQ(dialog->GetDefaultItem(), buttons[1]);
}

TEST_F(ProgramNodeDialogTest, EachAnswerHidesThePopupForItsOwner)
{
    struct Case
    {
        const char* name;
        std::function<void(wxDialog*)> act;
        // The return code the owner reads, which differs from the id of the button pressed: 5104,
        // for example, gives 8.
        int answer;
    };
    const Case cases[] = {
        {"Program All", [](wxDialog* d) { Press(d, 5113); }, 0xF0},
        {"Program", [](wxDialog* d) { Press(d, 5103); }, 2},
        {"Read", [](wxDialog* d) { Press(d, 5104); }, 8},
        {"Dismiss", [](wxDialog* d) { Press(d, 5101); }, 0x10},
        {"close box", [](wxDialog* d) { d->Close(); }, 0x10},
        {"Escape", [](wxDialog* d) { PressKey(d, GDK_KEY_Escape); }, 0x10},
        // Enter presses the focused button: it used to be "Program All", the widest answer.
        {"Enter", [](wxDialog* d) { PressKey(d, GDK_KEY_Return); }, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krProgramNodeDialog* dialog = Shown();
        c.act(dialog);
        krTest::PumpEvents();
        EXPECT_FALSE(dialog->IsShown());
        // An assertion that ends the test, because a popup left in the handler would also upset
        // the rounds that follow.
        ASSERT_EQ(Collect(), dialog);
        EXPECT_EQ(dialog->GetReturnCode(), c.answer);
        dialog->Destroy();
        // Deletes the popup now, so that the next round collects its own.
        wxTheApp->ProcessIdle();
    }
    // Pins the constants to their numbers; the table above uses the bare numbers, so a changed
    // constant shows up here.
    EXPECT_EQ(krProgramNodeDialog::ANSWER_PROGRAM_ALL, 0xF0);
    EXPECT_EQ(krProgramNodeDialog::ANSWER_PROGRAM, 2);
    EXPECT_EQ(krProgramNodeDialog::ANSWER_READ, 8);
    EXPECT_EQ(krProgramNodeDialog::ANSWER_DISMISS, 0x10);
}

TEST_F(ProgramNodeDialogTest, AnUnansweredPopupStaysAndIsNotCollected)
{
    krProgramNodeDialog* dialog = Shown();
    krTest::PumpEvents();
    // A button the popup does not know changes nothing either.
    wxCommandEvent unknown(wxEVT_BUTTON, wxID_OK);
    dialog->ProcessWindowEvent(unknown);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Collect(), nullptr);
    // The handler still counts the popup as open, though it has nothing to collect.
    EXPECT_TRUE(m_handler->HasDialogsOpen());
    EXPECT_EQ(dialog->GetReturnCode(), 0x10);
}

// "Show" opens the tool bar's modal list of pending properties; here a real modal dialog
// stands in for it and is closed by its own button.
TEST_F(ProgramNodeDialogTest, ShowOpensTheUpdateListAndLeavesThePopupOpen)
{
    krProgramNodeDialog* popup = Shown();
    // Lives longer than the presses that raise it through the viewer, which takes it by reference.
    int opened = 0;
    krSetUpdatePropsViewer([&] {
        ++opened;
        // The viewer runs inside the press on "Show", so this looks at the popup while the list is
        // being opened.
        EXPECT_TRUE(popup->IsShown());
        wxDialog list(m_owner, wxID_ANY, "Properties to update");
        list.SetSizer(list.CreateStdDialogButtonSizer(wxOK));
        EXPECT_EQ(RunModalDriven(&list, [&list] { Press(&list, wxID_OK); }), wxID_OK);
    });

    // Pressed twice, to show that the first list leaves the button and the popup in working order.
    for (int press = 1; press <= 2; ++press)
    {
        SCOPED_TRACE(press);
        Press(popup, wxID_HELP);
        krTest::PumpEvents();
        EXPECT_EQ(opened, press);
        EXPECT_TRUE(popup->IsShown());
        EXPECT_EQ(popup->GetReturnCode(), 0x10);
        EXPECT_EQ(Collect(), nullptr);
    }

    // After two lists the popup still takes a real answer: wxID_YES is "Program", which gives 2.
    Press(popup, wxID_YES);
    EXPECT_EQ(Collect(), popup);
    EXPECT_EQ(popup->GetReturnCode(), 2);
}

TEST_F(ProgramNodeDialogTest, ShowWithoutAToolBarDoesNothing)
{
    krProgramNodeDialog* popup = Shown();
    // No viewer is set in this test, so the press has nothing to call.
    Press(popup, wxID_HELP);
    krTest::PumpEvents();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetReturnCode(), 0x10);
    // No modal dialog, such as an error message, came up in place of the list.
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
}

// The modal list runs its own event loop, in which the popup's owner may destroy the popup;
// the button handler must not use the popup once the list has returned.
TEST_F(ProgramNodeDialogTest, PopupDestroyedWhileTheListIsOpen)
{
    krProgramNodeDialog* popup = Shown();
    krSetUpdatePropsViewer([&] {
        // Destroy() alone would only mark the popup. The idle pass deletes it while its own button
        // handler is still running.
        popup->Destroy();
        wxTheApp->ProcessIdle();
    });
    Press(popup, wxID_HELP);
    krTest::PumpEvents();
    // Only the handler is asked, as the popup is gone; it must have dropped the popup without
    // being told of an answer.
    EXPECT_FALSE(m_handler->HasDialogsOpen());
}
} // namespace
