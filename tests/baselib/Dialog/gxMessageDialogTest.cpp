/*
 * Checks message dialogs from the outside: which buttons the flags give, what each answer stores,
 * and how the dialog is sized, placed and styled. Make builds a hidden dialog under a fresh owner
 * frame, and Shown displays it and pumps events so that positions are settled before they are
 * read. Answering a dialog only hides it, so its return code can be read afterwards and the caller
 * still has to destroy it. The helpers reach the widgets through the dialog's first child, a
 * panel, and depend on that structure.
 */
#include "DialogTestSupport.h"
#include "Dialog/gxMessageDialog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <vector>

namespace
{
// A 6 x 4 image in two colours.
const char* const kIcon[] = {
    "6 4 2 1", ". c #000000", "# c #FFFFFF", "..##..", ".#..#.", ".#..#.", "..##..",
};

class MessageDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_owner = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(50, 50), wxSize(900, 600));
        m_owner->Show();
        krTest::PumpEvents();
    }
    // The dialogs are children of the owner and go with it.
    void TearDown() override
    {
        EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
        m_owner->Destroy();
        // Runs the queued deletion of the frame now, so the next test starts without leftover
        // windows.
        wxTheApp->ProcessIdle();
    }

    gxMessageDialog* Make(int flags, const wxString& message = "Program the node?",
                          const char* const* icon = nullptr)
    {
        return new gxMessageDialog(m_owner, 7, "Question", message, flags, icon);
    }

    // Returns the dialog it was given, so it can wrap Make in one expression.
    static gxMessageDialog* Shown(gxMessageDialog* dialog)
    {
        dialog->Show(true);
        krTest::PumpEvents();
        return dialog;
    }

    // Relies on the panel being the first child created in the dialog. Another child added before
    // it would break the tests that look for widgets.
    static wxWindow* Panel(wxDialog* dialog) { return dialog->GetChildren().GetFirst()->GetData(); }

    // Children come in creation order, not by position on screen. The flags test therefore
    // compares the positions separately.
    static std::vector<wxButton*> Buttons(wxDialog* dialog)
    {
        std::vector<wxButton*> buttons;
        for (wxWindow* child : Panel(dialog)->GetChildren())
        {
            if (auto* button = dynamic_cast<wxButton*>(child))
                buttons.push_back(button);
        }
        return buttons;
    }

    wxFrame* m_owner = nullptr;
};

struct ButtonCase
{
    long flags; // the toolkit's flag values; wxCANCEL_DEFAULT does not fit an int constant
    std::vector<wxWindowID> ids; // left to right
    std::vector<wxString> labels;
    wxWindowID defaultId; // wxID_NONE: no default button
};

TEST_F(MessageDialogTest, FlagsChooseButtonsOrderAndDefault)
{
    // The order is No, Cancel, Yes, Ok, whatever flags are set. Yes is the default whenever it is
    // present, unless the default flag of No or Cancel names a button that exists. Ok never
    // becomes the default in these rows, so wxOK alone has none.
    const ButtonCase cases[] = {
        {wxYES | wxNO | wxNO_DEFAULT, {wxID_NO, wxID_YES}, {"No", "Yes"}, wxID_NO},
        {wxYES | wxNO, {wxID_NO, wxID_YES}, {"No", "Yes"}, wxID_YES},
        {wxOK, {wxID_OK}, {"Ok"}, wxID_NONE},
        {wxNO | wxCANCEL | wxCANCEL_DEFAULT, {wxID_NO, wxID_CANCEL}, {"No", "Cancel"}, wxID_CANCEL},
        {wxNO | wxCANCEL, {wxID_NO, wxID_CANCEL}, {"No", "Cancel"}, wxID_NONE},
        {wxOK | wxYES | wxCANCEL | wxNO,
         {wxID_NO, wxID_CANCEL, wxID_YES, wxID_OK},
         {"No", "Cancel", "Yes", "Ok"},
         wxID_YES},
        // Both default flags: Cancel is made the default after No.
        {wxOK | wxYES | wxCANCEL | wxNO | wxNO_DEFAULT | wxCANCEL_DEFAULT,
         {wxID_NO, wxID_CANCEL, wxID_YES, wxID_OK},
         {"No", "Cancel", "Yes", "Ok"},
         wxID_CANCEL},
        // A default flag without its button leaves Yes the default.
        {wxYES | wxNO_DEFAULT | wxCANCEL_DEFAULT, {wxID_YES}, {"Yes"}, wxID_YES},
        {wxOK | wxCANCEL_DEFAULT, {wxID_OK}, {"Ok"}, wxID_NONE},
        {0, {}, {}, wxID_NONE},
    };
    for (const ButtonCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
        gxMessageDialog* dialog = Make(c.flags);
        EXPECT_FALSE(dialog->IsShown());
        Shown(dialog);

        const std::vector<wxButton*> buttons = Buttons(dialog);
        // Stops here on a wrong count, because the loops below index the expected ids and labels
        // by button.
        ASSERT_EQ(buttons.size(), c.ids.size());
        const int panelWidth = Panel(dialog)->GetClientSize().GetWidth();
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            SCOPED_TRACE(c.labels[i]);
            EXPECT_EQ(buttons[i]->GetId(), c.ids[i]);
            EXPECT_EQ(buttons[i]->GetLabel(), c.labels[i]);
            if (i > 0)
            {
                // GetRight is the last pixel inside the rectangle, so a greater x means that the
                // neighbours do not overlap.
                EXPECT_GT(buttons[i]->GetPosition().x, buttons[i - 1]->GetRect().GetRight());
            }
        }
        if (!buttons.empty())
        {
            // The row sits at the right: a stretch spacer, then the buttons in order.
            wxSizer* row = buttons.front()->GetContainingSizer();
            ASSERT_EQ(row->GetItemCount(), buttons.size() + 1);
            // The cast picks the overload that takes an index, since a plain 0 could also be read
            // as a null window or sizer pointer.
            EXPECT_TRUE(row->GetItem(size_t(0))->IsSpacer());
            for (size_t i = 0; i < buttons.size(); ++i)
                EXPECT_EQ(row->GetItem(i + 1)->GetWindow(), buttons[i]);
            // Border 10 right of the row, 3 around each button.
            EXPECT_EQ(buttons.back()->GetRect().GetRight() + 1, panelWidth - 10 - 3);
        }
        // wxID_NONE stands for no default here, so it is turned into null instead of being
        // searched for.
        wxWindow* expectedDefault = c.defaultId == wxID_NONE ? nullptr
                                                             : dialog->FindWindow(c.defaultId);
        EXPECT_EQ(dialog->GetDefaultItem(), expectedDefault);
        dialog->Destroy();
    }
}

TEST_F(MessageDialogTest, EachButtonStoresItsValueAndHides)
{
    // The stored answer is not the button's id: a press on wxID_YES leaves 2, for example, and
    // callers compare with these values.
    const struct
    {
        wxWindowID id;
        int answer;
    } cases[] = {
        {wxID_YES, 2},    {wxID_OK, 4},     {wxID_NO, 8},      {wxID_CANCEL, 16},
        {wxID_APPLY, 32}, {wxID_CLOSE, 64}, {wxID_HELP, 4096},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "button id " << c.id);
        gxMessageDialog* dialog = Make(wxNO | wxCANCEL | wxYES | wxOK);
        // A dialog that nobody has answered yet already reads as Cancel.
        EXPECT_EQ(dialog->GetReturnCode(), 16);
        // Apply, Close and Help buttons are added by callers themselves.
        if (!dialog->FindWindow(c.id))
            new wxButton(Panel(dialog), c.id, "Extra");
        Shown(dialog);

        // The press also works for a button added from outside, because the event climbs from the
        // button through the panel to the dialog.
        dialogTest::Press(dialog, c.id);
        krTest::PumpEvents();

        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(dialog->GetReturnCode(), c.answer);
        EXPECT_FALSE(dialog->IsModal());
        // Hidden, not destroyed: the caller can still read the answer and has to destroy the
        // dialog itself.
        EXPECT_TRUE(dialogTest::IsAlive(dialog));
        dialog->Destroy();
    }
}

TEST_F(MessageDialogTest, CloseBoxAnswersCancel)
{
    // Without its own close handling a dialog that has no Cancel button would answer with
    // its Ok button, so a notice closed with the close box would read as Ok.
    for (int flags : {wxOK, wxYES | wxNO | wxNO_DEFAULT, wxNO | wxCANCEL, wxYES | wxOK})
    {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << flags);
        gxMessageDialog* dialog = Shown(Make(flags));

        wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
        close.SetEventObject(dialog);
        // A close that may be vetoed leaves the dialog free to hide instead of being destroyed.
        close.SetCanVeto(true);
        dialog->GetEventHandler()->ProcessEvent(close);
        krTest::PumpEvents();

        EXPECT_FALSE(dialog->IsShown());
        // Cancel is the answer even for flag sets without a Cancel button, such as wxOK alone.
        EXPECT_EQ(dialog->GetReturnCode(), 16);
        EXPECT_TRUE(dialogTest::IsAlive(dialog));
        dialog->Destroy();
    }
}

TEST_F(MessageDialogTest, WidthIsAtLeast400AndFollowsTheText)
{
    gxMessageDialog* shortDialog = Make(wxOK, "Done.");
    EXPECT_EQ(shortDialog->GetSize().GetWidth(), 400);
    EXPECT_EQ(shortDialog->GetSize().GetHeight(), shortDialog->GetBestSize().GetHeight());

    // 150 wide letters need more than the minimum width of 400 in the font used for the message.
    const wxString longText(wxString('W', 150));
    gxMessageDialog* longDialog = Make(wxYES | wxNO, longText);
    wxStaticText* text = nullptr;
    for (wxWindow* child : Panel(longDialog)->GetChildren())
    {
        if (auto* found = dynamic_cast<wxStaticText*>(child))
            text = found;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLabel(), longText);
    EXPECT_GT(longDialog->GetSize().GetWidth(), 400);
    // The message has a margin of 20 on both sides, so text 1500 wide gives a client width of
    // 1540. The client size is compared because the window frame adds its own width.
    EXPECT_EQ(longDialog->GetClientSize().GetWidth(), text->GetBestSize().GetWidth() + 2 * 20);
}

TEST_F(MessageDialogTest, IconStandsLeftOfTheMessage)
{
    gxMessageDialog* withIcon = Shown(Make(wxOK, "Done.", kIcon));
    wxSizerItem* first = Panel(withIcon)->GetSizer()->GetItem(size_t(0));
    auto* bitmap = dynamic_cast<wxStaticBitmap*>(first->GetWindow());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetBitmap().GetSize(), wxSize(6, 4));
    // The same margin of 20 applies at the left and at the top of the icon.
    EXPECT_EQ(bitmap->GetPosition(), wxPoint(20, 20));

    gxMessageDialog* plain = Make(wxOK, "Done.");
    for (wxWindow* child : Panel(plain)->GetChildren())
        EXPECT_EQ(dynamic_cast<wxStaticBitmap*>(child), nullptr);
}

TEST_F(MessageDialogTest, IsCentredOnItsParent)
{
    gxMessageDialog* dialog = Make(wxOK);
    // A centre is the position plus half the size: a window at (50, 50) sized 900 x 600 has its
    // centre at (500, 350). Halving an odd size drops half a pixel, hence the tolerance of 1
    // below.
    const wxPoint dialogCentre = dialog->GetRect().GetPosition() + dialog->GetSize() / 2;
    const wxPoint ownerCentre = m_owner->GetRect().GetPosition() + m_owner->GetSize() / 2;
    EXPECT_NEAR(dialogCentre.x, ownerCentre.x, 1);
    EXPECT_NEAR(dialogCentre.y, ownerCentre.y, 1);
}

TEST_F(MessageDialogTest, DialogHasTheToolWindowStyle)
{
    gxMessageDialog* dialog = Make(wxOK);
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetTitle(), "Question");
    EXPECT_EQ(dialog->GetId(), 7);
    EXPECT_EQ(dialog->GetParent(), m_owner);
    const long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP;
    // Masking first lets the dialog carry further style bits without failing, while all four
    // listed ones must be set.
    EXPECT_EQ(dialog->GetWindowStyleFlag() & style, style);
    EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
}
} // namespace
