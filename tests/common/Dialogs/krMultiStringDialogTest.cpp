/*
 * Checks a dialog that asks for several texts at once, one field for each label. The fixture
 * builds it with two labels, with or without hidden input; one test looks at the controls, the
 * other types into the fields during a modal run and reads the texts back after OK. The order of
 * the labels ties it together: labels, fields and returned strings share one index.
 */
#include "BaseDialogsTestSupport.h"
#include "Dialogs/krMultiStringDialog.h"

#include <gtest/gtest.h>

#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
using baseDialogsTest::Children;
using baseDialogsTest::OwnerTest;
using baseDialogsTest::Press;
using baseDialogsTest::RunModalDriven;

class MultiStringDialogTest : public OwnerTest
{
protected:
    krMultiStringDialog* Make(bool password)
    {
        wxArrayString labels;
        labels.Add("Old Password");
        labels.Add("New Password");
        return new krMultiStringDialog(m_owner, 6120, "Set Password", labels, password);
    }
};

TEST_F(MultiStringDialogTest, OneEmptyFieldPerLabelInOrderBesideTheIcon)
{
    // Hidden input may change only the style of the fields, so both kinds go through the same
    // checks.
    for (bool password : {false, true})
    {
        SCOPED_TRACE(password);
        krMultiStringDialog* dialog = Make(password);
        EXPECT_EQ(dialog->GetTitle(), "Set Password");
        EXPECT_EQ(dialog->GetId(), 6120);
        EXPECT_EQ(dialog->GetName(), "dialog");
        // Gathered in the order of the child windows, so the comparison covers the order as well
        // as the wording.
        std::vector<wxString> labels;
        for (wxStaticText* label : Children<wxStaticText>(dialog))
            labels.push_back(label->GetLabel());
        EXPECT_EQ(labels, (std::vector<wxString>{"Old Password", "New Password"}));
        EXPECT_EQ(Children<wxStaticBitmap>(dialog).size(), 1u);
        ASSERT_EQ(dialog->GetTextFields().size(), 2u);
        for (wxTextCtrl* field : dialog->GetTextFields())
        {
            EXPECT_TRUE(field->GetValue().empty());
            EXPECT_EQ(field->HasFlag(wxTE_PASSWORD), password);
            EXPECT_EQ(field->GetSize().GetWidth(), 300);
        }
        EXPECT_NE(dialog->FindWindow(wxID_OK), nullptr);
        EXPECT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
        dialog->Destroy();
        // Destroy() only marks a top-level window for deletion; the idle pass deletes it before
        // the next one is built.
        wxTheApp->ProcessIdle();
    }
}

TEST_F(MultiStringDialogTest, GivesTheTypedTextsInLabelOrderAfterOk)
{
    krMultiStringDialog* dialog = Make(true);
    // The fields are filled inside the modal loop, and the press on OK is what lets the call
    // return.
    const int result = RunModalDriven(dialog, [dialog] {
        dialog->GetTextFields()[0]->WriteText("abc");
        dialog->GetTextFields()[1]->WriteText("12345678");
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    // Read before Destroy(), as the strings come from the dialog.
    const wxArrayString texts = dialog->GetStrings();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "abc");
    EXPECT_EQ(texts[1], "12345678");
    dialog->Destroy();
    wxTheApp->ProcessIdle();
}
} // namespace
