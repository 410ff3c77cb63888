// The message box a differing device name raises during a verify.
#include "../ZyrNodeReadVerifyTestSupport.h"

#include "Dialogs/krProgramNodeDialog.h"

#include <gtest/gtest.h>

namespace
{
using namespace readVerifyTest;

// A verify that finds a differing name marks the node modified but opens nothing itself; the next
// tick shows the pop-up without blocking, and a later tick takes the answer from the hidden
// dialog.
TEST_F(krZYRNodeReadVerifyTest, DifferingNameAsksOnceAndDismissIsRemembered)
{
    // Reading first gives the node the device's own values, so the name set next is the one entry
    // that differs.
    node.Read();
    link.Exchange(node);
    node.NameProperty().SetValue("Stage Right");
    VerifyWithTheDevice();
    EXPECT_EQ(UpdateEntries(), (std::vector<wxString>{"GenericName|GenericName"}));
    EXPECT_TRUE(node.IsModified());
    EXPECT_EQ(node.GetDialogHandler().GetDlgById(krZYR_DIALOG_PROGRAM_POPUP), nullptr);
    Tick();
    wxDialog* popUp = node.GetDialogHandler().GetDlgById(krZYR_DIALOG_PROGRAM_POPUP);
    ASSERT_NE(popUp, nullptr);
    EXPECT_NE(dynamic_cast<krProgramNodeDialog*>(popUp), nullptr);
    EXPECT_TRUE(popUp->IsShown());
    EXPECT_FALSE(popUp->IsModal());
    // The verify's end asked nothing of RDM: the last request is still the verify's.
    ASSERT_GT(link.last.size(), size_t{krZyrNet::kOpcodeOffset});
    EXPECT_NE(link.last[krZyrNet::kOpcodeOffset], krZyrNet::kOpRdmControl);

    popUp->SetReturnCode(krProgramNodeDialog::ANSWER_DISMISS);
    popUp->Hide();
    Tick();
    EXPECT_TRUE(node.IsPopUpDeclined());
    krTest::PumpEvents();

    // The name still differs, so the node stays modified, but the remembered dismissal keeps a new
    // pop-up from becoming pending.
    VerifyWithTheDevice();
    EXPECT_TRUE(node.IsModified());
    EXPECT_FALSE(node.IsPopUpPending());
    Tick();
    EXPECT_EQ(node.GetDialogHandler().GetDlgById(krZYR_DIALOG_PROGRAM_POPUP), nullptr);
}
} // namespace
