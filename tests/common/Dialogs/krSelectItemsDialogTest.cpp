/*
 * Checks a dialog that shows a list of labels as ticked boxes, first its layout and then the ticks
 * it reports after a modal run. Both tests get their dialog from the fixture's Make and destroy it
 * themselves. Destroy only queues the deletion of a top-level window, so ProcessIdle follows to
 * carry it out.
 */
#include "BaseDialogsTestSupport.h"
#include "Dialogs/krSelectItemsDialog.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>

#include <vector>

namespace
{
using baseDialogsTest::Children;
using baseDialogsTest::OwnerTest;
using baseDialogsTest::Press;
using baseDialogsTest::RunModalDriven;

class SelectItemsDialogTest : public OwnerTest
{
protected:
    krSelectItemsDialog* Make()
    {
        wxArrayString labels;
        for (const char* label : {"Universes", "Network Items", "Layouts"})
            labels.Add(label);
        return new krSelectItemsDialog(m_owner, labels);
    }
};

TEST_F(SelectItemsDialogTest, OneTickedBoxPerLabelOneBelowTheOtherAboveTheButtons)
{
    krSelectItemsDialog* dialog = Make();
    EXPECT_EQ(dialog->GetTitle(), "Select Items");
    EXPECT_TRUE(dialog->HasFlag(wxDEFAULT_DIALOG_STYLE));
    const std::vector<wxCheckBox*> boxes = Children<wxCheckBox>(dialog);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes, dialog->GetCheckBoxes());
    std::vector<wxString> labels;
    for (wxCheckBox* box : boxes)
    {
        labels.push_back(box->GetLabel());
        EXPECT_TRUE(box->GetValue());
        // The search is recursive, so a box in a nested sizer is found too; a box that is in no
        // sizer gives null.
        wxSizerItem* item = dialog->GetSizer()->GetItem(box, true);
        ASSERT_NE(item, nullptr);
        // wxALL is a mask of four side bits: comparing with the whole mask demands the border on
        // all sides, not just on one.
        EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
        EXPECT_EQ(item->GetBorder(), 5);
    }
    EXPECT_EQ(labels, (std::vector<wxString>{"Universes", "Network Items", "Layouts"}));
    EXPECT_LT(boxes[0]->GetPosition().y, boxes[1]->GetPosition().y);
    EXPECT_LT(boxes[1]->GetPosition().y, boxes[2]->GetPosition().y);
    EXPECT_EQ(boxes[0]->GetPosition().x, boxes[2]->GetPosition().x);
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
    EXPECT_GT(ok->GetPosition().y, boxes[2]->GetPosition().y);
    EXPECT_EQ(dialog->GetClientSize(), dialog->GetSizer()->GetMinSize());
    EXPECT_EQ(dialog->GetTicked(), (std::vector<bool>{true, true, true}));
    dialog->Destroy();
    wxTheApp->ProcessIdle();
}

TEST_F(SelectItemsDialogTest, ShownModallyGivesTheTicksOnOkOrCancel)
{
    for (wxWindowID button : {wxID_OK, wxID_CANCEL})
    {
        SCOPED_TRACE(button);
        krSelectItemsDialog* dialog = Make();
        const int result = RunModalDriven(dialog, [dialog, button] {
            // The cleared box stays cleared after Cancel as well, so a caller has to look at the
            // modal result before using the ticks.
            dialog->GetCheckBoxes()[1]->SetValue(false);
            Press(dialog, button);
        });
        EXPECT_EQ(result, button);
        EXPECT_EQ(dialog->GetTicked(), (std::vector<bool>{true, false, true}));
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
}
} // namespace
