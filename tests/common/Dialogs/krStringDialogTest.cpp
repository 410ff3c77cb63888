/*
 * Exercises two small text prompts, one with a plain field and one with an added choice, both
 * modeless and modal. A modeless dialog is ended by a user's action, hides, and is then found
 * through the owner's handler with wxOK or wxCANCEL as its return code; a modal one returns
 * wxID_OK or wxID_CANCEL. Both kinds of answer are checked from tables of the same four actions.
 * The tests destroy each dialog they loop over and then run idle processing, because a destroyed
 * dialog is deleted only then.
 */
#include "BaseDialogsTestSupport.h"
#include "Dialogs/krStringAndOptionsDialog.h"
#include "Dialogs/krStringDialog.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <functional>
#include <initializer_list>

namespace
{
using baseDialogsTest::Children;
using baseDialogsTest::OwnerTest;
using baseDialogsTest::Press;
using baseDialogsTest::PressKey;
using baseDialogsTest::RunModalDriven;

class StringDialogTest : public OwnerTest
{
protected:
    // Builds the dialog without showing it, so that a test can choose between a modeless and a
    // modal run.
    krStringDialog* Make(const wxString& value = "Node 1", bool password = false)
    {
        return new krStringDialog(m_owner, 6099, "Rename", "Name", value, password);
    }
};

wxArrayString Options(std::initializer_list<const char*> texts)
{
    wxArrayString options;
    for (const char* text : texts)
        options.Add(text);
    return options;
}

// Whether the toolkit shows the field's characters.
bool ShowsCharacters(wxTextCtrl* text)
{
    // Asks the native entry, so the effect is checked and not just the style flag. The cast fits a
    // single-line field only, where the control's handle is the GtkEntry itself.
    return gtk_entry_get_visibility(GTK_ENTRY(text->GetHandle()));
}

TEST_F(StringDialogTest, BuildsPromptFieldIconAndButtons)
{
    krStringDialog* dialog = Make();
    EXPECT_EQ(dialog->GetTitle(), "Rename");
    EXPECT_EQ(dialog->GetId(), 6099);
    EXPECT_EQ(dialog->GetName(), "dialog");
    // The default style is made of several bits. HasFlag would be satisfied by one of them, while
    // this comparison needs them all.
    EXPECT_EQ(dialog->GetWindowStyleFlag() & wxDEFAULT_DIALOG_STYLE, wxDEFAULT_DIALOG_STYLE);
    EXPECT_FALSE(dialog->HasFlag(wxSTAY_ON_TOP));

    const auto labels = Children<wxStaticText>(dialog);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->GetLabel(), "Name");
    const auto icons = Children<wxStaticBitmap>(dialog);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->GetBitmap().GetSize(), wxSize(32, 32));
    auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL)), nullptr);
    // Enter in the field presses OK (the toolkit clicks it after a short delay).
    EXPECT_EQ(dialog->GetDefaultItem(), ok);
    // Enter needs both halves: the field has to pass it on, and the dialog has to have a default
    // button to receive it.
    EXPECT_TRUE(gtk_entry_get_activates_default(GTK_ENTRY(dialog->GetTextField()->GetHandle())));

    EXPECT_EQ(dialog->GetTextField()->GetSize().GetWidth(), 300);
    EXPECT_GE(dialog->GetMinSize().GetWidth(), 300);
}

TEST_F(StringDialogTest, ValueIsShownSelectedSoTypingReplacesIt)
{
    struct Case
    {
        wxString value;
        bool password;
    };
    const Case cases[] = {{"", false}, {"Node 1", false}, {"", true}, {"secret", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "value \"" << c.value << "\" password " << c.password);
        krStringDialog* dialog = ShowModeless(Make(c.value, c.password));
        wxTextCtrl* text = dialog->GetTextField();
        EXPECT_EQ(text->GetValue(), c.value);
        // For an empty value this means an empty selection.
        EXPECT_EQ(text->GetStringSelection(), c.value);
        EXPECT_EQ(text->HasFlag(wxTE_PASSWORD), c.password);
        EXPECT_EQ(ShowsCharacters(text), !c.password);

        // WriteText replaces the selection. Without one the result would be "Node 1typed" or
        // "typedNode 1".
        text->WriteText("typed");
        EXPECT_EQ(dialog->GetValue(), "typed");
        dialog->Destroy();
        // Runs the deletion that Destroy only scheduled, so the next pass starts without this
        // dialog.
        wxTheApp->ProcessIdle();
    }
}

// What a user does to end a modeless dialog, and the answer code it leaves.
struct EndCase
{
    const char* name;
    std::function<void(wxDialog*)> act;
    // Depends on how the dialog is shown: wxOK or wxCANCEL for modeless use, wxID_OK or
    // wxID_CANCEL for modal use.
    int answer;
};

// The modeless answers, shared by the tests of both dialogs. wxOK and wxCANCEL are style flags
// with other values than the button ids, so the two sets must not be mixed.
const EndCase kEndCases[] = {
    {"OK", [](wxDialog* d) { Press(d, wxID_OK); }, wxOK},
    {"Cancel", [](wxDialog* d) { Press(d, wxID_CANCEL); }, wxCANCEL},
    {"close box", [](wxDialog* d) { d->Close(); }, wxCANCEL},
    {"Escape", [](wxDialog* d) { PressKey(d, GDK_KEY_Escape); }, wxCANCEL},
};

TEST_F(StringDialogTest, ModelessDialogIsHiddenWithItsAnswerForTheOwner)
{
    for (const EndCase& c : kEndCases)
    {
        SCOPED_TRACE(c.name);
        krStringDialog* dialog = ShowModeless(Make("old"));
        // Shows that the handler reports nothing while the dialog is still open, so the later
        // result comes from the action.
        EXPECT_EQ(m_handler->GetFirstDismissedDialog(), nullptr);
        dialog->GetTextField()->WriteText("new");

        c.act(dialog);
        krTest::PumpEvents();

        EXPECT_FALSE(dialog->IsShown());
        ASSERT_EQ(m_handler->GetFirstDismissedDialog(), dialog);
        EXPECT_EQ(dialog->GetReturnCode(), c.answer);
        // The typed text is there after Cancel too, so an owner has to look at the return code
        // before using the value.
        EXPECT_EQ(dialog->GetValue(), "new");
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
}

TEST_F(StringDialogTest, OtherButtonsLeaveTheAnswerAndTheDialogOpen)
{
    krStringDialog* dialog = ShowModeless(Make());
    // 0 is neither wxOK nor wxCANCEL, so any answer written by the click would show.
    dialog->SetReturnCode(0);
    auto* extra = new wxButton(dialog, wxID_HELP, "Help");
    // A command event travels from the button up to its parent, so the dialog's own handlers get
    // to see this click.
    wxCommandEvent click(wxEVT_BUTTON, wxID_HELP);
    click.SetEventObject(extra);
    extra->GetEventHandler()->ProcessEvent(click);
    krTest::PumpEvents();
    EXPECT_EQ(dialog->GetReturnCode(), 0);
    EXPECT_TRUE(dialog->IsShown());
}

// Callers compare a modal result with these values.
static_assert(wxID_OK == 5100 && wxID_CANCEL == 5101);

TEST_F(StringDialogTest, ModalDialogEndsWithTheStandardIds)
{
    const EndCase cases[] = {
        {"OK", [](wxDialog* d) { Press(d, wxID_OK); }, wxID_OK},
        {"Cancel", [](wxDialog* d) { Press(d, wxID_CANCEL); }, wxID_CANCEL},
        {"close box", [](wxDialog* d) { d->Close(); }, wxID_CANCEL},
        {"Escape", [](wxDialog* d) { PressKey(d, GDK_KEY_Escape); }, wxID_CANCEL},
    };
    for (const EndCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        krStringDialog* dialog = Make("old", true);
        // The callback acts while the modal loop is running, since nothing after the call executes
        // until the dialog has ended.
        const int result = RunModalDriven(dialog, [dialog, &c] {
            dialog->GetTextField()->WriteText("s3cret");
            c.act(dialog);
        });
        EXPECT_EQ(result, c.answer);
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(dialog->GetValue(), "s3cret");
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
    // Each modal run leaves one entry, so four cases give four.
    EXPECT_EQ(krTest::ModalAnswers::Seen().size(), std::size(cases));
}

class StringAndOptionsDialogTest : public OwnerTest
{
protected:
    krStringAndOptionsDialog* Make(const wxArrayString& options)
    {
        // "Name" labels the text field and "Shortcut" the choice, while "Stage" is the starting
        // text.
        return new krStringAndOptionsDialog(m_owner, 6100, "Layout", "Name", options, "Shortcut",
                                            "Stage");
    }
};

TEST_F(StringAndOptionsDialogTest, OffersTheOptionsWithNoneChosen)
{
    const wxArrayString cases[] = {Options({}), Options({"None", "F1", "F2"})};
    for (const wxArrayString& options : cases)
    {
        SCOPED_TRACE(testing::Message() << options.size() << " options");
        krStringAndOptionsDialog* dialog = ShowModeless(Make(options));
        EXPECT_EQ(dialog->GetTitle(), "Layout");
        EXPECT_EQ(dialog->GetValue(), "Stage");
        EXPECT_EQ(dialog->GetTextField()->GetStringSelection(), "Stage");
        EXPECT_FALSE(dialog->GetTextField()->HasFlag(wxTE_PASSWORD));
        EXPECT_EQ(dialog->GetChoice()->GetStrings(), options);
        // Nothing is chosen even when options exist, so a caller has to expect wxNOT_FOUND as well
        // as an index.
        EXPECT_EQ(dialog->GetSelection(), wxNOT_FOUND);

        std::vector<wxString> labels;
        for (wxStaticText* label : Children<wxStaticText>(dialog))
            labels.push_back(label->GetLabel());
        EXPECT_EQ(labels, (std::vector<wxString>{"Name", "Shortcut"}));
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
}

TEST_F(StringAndOptionsDialogTest, AnswersModelessAndModalLikeTheStringDialog)
{
    for (const EndCase& c : kEndCases)
    {
        SCOPED_TRACE(c.name);
        krStringAndOptionsDialog* dialog = ShowModeless(Make(Options({"None", "F1", "F2"})));
        // Index 2 is "F2". It has to survive all four actions, including the three that cancel.
        dialog->GetChoice()->SetSelection(2);
        c.act(dialog);
        krTest::PumpEvents();
        EXPECT_FALSE(dialog->IsShown());
        ASSERT_EQ(m_handler->GetFirstDismissedDialog(), dialog);
        EXPECT_EQ(dialog->GetReturnCode(), c.answer);
        EXPECT_EQ(dialog->GetSelection(), 2);
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }

    // The modal half tries just the two buttons; the result is the id of the one pressed, and the
    // chosen index stays readable afterwards.
    for (int id : {wxID_OK, wxID_CANCEL})
    {
        SCOPED_TRACE(id);
        krStringAndOptionsDialog* dialog = Make(Options({"None", "F1"}));
        const int result = RunModalDriven(dialog, [dialog, id] {
            dialog->GetChoice()->SetSelection(1);
            Press(dialog, id);
        });
        EXPECT_EQ(result, id);
        EXPECT_EQ(dialog->GetSelection(), 1);
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
}
} // namespace
