/*
 * Checks how a handler registers modeless message dialogs, shows them and hands back the dismissed
 * ones one at a time. Tests build dialogs, pass them to AddDialog, answer them with simulated
 * presses or Close, then poll GetFirstDismissedDialog, which gives null when nothing has been
 * dismissed. Collecting a dialog takes it off the handler's list but does not destroy it, so the
 * caller has to do that. Dialogs that die elsewhere must drop off the list by themselves.
 */
#include "DialogTestSupport.h"
#include "Dialog/gxDialogHandler.h"
#include "Dialog/gxMessageDialog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

namespace
{
// An owner window that reports how it is restored. Xvfb has no window manager to minimise a
// window, so the minimised state is kept here.
class OwnerFrame : public wxFrame
{
public:
    OwnerFrame() : wxFrame(nullptr, wxID_ANY, "Owner") {}

    void Iconize(bool iconize) override
    {
        // The base class is not called, so the real frame stays as it is and IsIconized answers
        // from this field alone.
        m_iconized = iconize;
        m_iconizeCalls.push_back(iconize);
        // Records visibility at the moment of the call, which lets a test tell whether the owner
        // was restored before or after the dialog appeared.
        m_watchedShownWhenCalled = m_watched && m_watched->IsShown();
    }
    bool IsIconized() const override { return m_iconized; }

    bool m_iconized = false;
    std::vector<bool> m_iconizeCalls;
    wxWindow* m_watched = nullptr;
    bool m_watchedShownWhenCalled = false;
};

class DialogHandlerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_owner = new OwnerFrame;
        m_owner->Show();
        krTest::PumpEvents();
    }
    void TearDown() override
    {
        EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
        // The handler goes first, while the owner and the dialogs parented to it still exist.
        m_handler.reset();
        m_owner->Destroy();
        // Destroying a top-level window only queues it. Idle processing carries out the deletion,
        // so no window leaks into the next test.
        wxTheApp->ProcessIdle();
    }

    gxMessageDialog* Make(int id, wxWindow* parent = nullptr)
    {
        return new gxMessageDialog(parent ? parent : m_owner, id, "Question", "Read the node?",
                                   wxYES | wxNO | wxNO_DEFAULT, nullptr);
    }

    OwnerFrame* m_owner = nullptr;
    // Has no owner by default, so tests of registration and collection do not depend on restoring
    // a window.
    std::unique_ptr<gxDialogHandler> m_handler{std::make_unique<gxDialogHandler>(nullptr)};
};

TEST_F(DialogHandlerTest, AddDialogRestoresAMinimisedOwnerThenShowsModeless)
{
    m_handler = std::make_unique<gxDialogHandler>(m_owner);
    gxMessageDialog* dialog = Make(1);
    // Set directly instead of through Iconize, so the call list holds nothing but the handler's
    // own calls.
    m_owner->m_iconized = true;
    m_owner->m_watched = dialog;

    m_handler->AddDialog(dialog, true);
    krTest::PumpEvents();

    // One entry, false: the handler restored the owner once. The next check shows the dialog was
    // still hidden then, so the order is restore, then show.
    EXPECT_EQ(m_owner->m_iconizeCalls, std::vector<bool>{false});
    EXPECT_FALSE(m_owner->m_watchedShownWhenCalled);
    EXPECT_FALSE(m_owner->IsIconized());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_TRUE(m_handler->HasDialogsOpen());
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), nullptr);
}

TEST_F(DialogHandlerTest, AddDialogLeavesAnOwnerThatIsNotMinimisedAlone)
{
    m_handler = std::make_unique<gxDialogHandler>(m_owner);
    gxMessageDialog* dialog = Make(1);
    m_handler->AddDialog(dialog, true);
    EXPECT_TRUE(m_owner->m_iconizeCalls.empty());
    EXPECT_TRUE(dialog->IsShown());

    // Without an owner the dialog is shown all the same.
    gxDialogHandler ownerless(nullptr);
    gxMessageDialog* other = Make(2);
    ownerless.AddDialog(other, true);
    EXPECT_TRUE(other->IsShown());
    EXPECT_FALSE(other->IsModal());
}

TEST_F(DialogHandlerTest, ADialogRegisteredHiddenIsDismissedAtOnce)
{
    gxMessageDialog* dialog = Make(1);
    m_handler->AddDialog(dialog, false);
    EXPECT_FALSE(dialog->IsShown());
    // A hidden dialog still counts as open until it has been collected. Being hidden is what makes
    // it dismissed, whether or not anyone pressed a button.
    EXPECT_TRUE(m_handler->HasDialogsOpen());
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), dialog);
    EXPECT_FALSE(m_handler->HasDialogsOpen());
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), nullptr);
    dialog->Destroy();
}

TEST_F(DialogHandlerTest, DismissedDialogsComeBackInRegistrationOrder)
{
    EXPECT_FALSE(m_handler->HasDialogsOpen());
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), nullptr);

    gxMessageDialog* first = Make(1);
    gxMessageDialog* second = Make(2);
    gxMessageDialog* third = Make(3);
    for (wxDialog* dialog : {first, second, third})
        m_handler->AddDialog(dialog, true);
    krTest::PumpEvents();
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), nullptr);

    // Answered out of order: the one registered first comes back first.
    dialogTest::Press(third, wxID_YES);
    dialogTest::Press(first, wxID_NO);
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), first);
    // The return code outlives the collection: 8 is the No answer and, below, 2 is Yes and 16 is
    // what closing without a button gives.
    EXPECT_EQ(first->GetReturnCode(), 8);
    first->Destroy();
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), third);
    EXPECT_EQ(third->GetReturnCode(), 2);
    third->Destroy();
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), nullptr);
    // The second dialog is still on screen, so it stays registered but cannot be collected yet.
    EXPECT_TRUE(m_handler->HasDialogsOpen());

    second->Close();
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), second);
    EXPECT_EQ(second->GetReturnCode(), 16);
    second->Destroy();
    EXPECT_FALSE(m_handler->HasDialogsOpen());
}

TEST_F(DialogHandlerTest, FindsPendingDialogsById)
{
    gxMessageDialog* offer = Make(7);
    gxMessageDialog* question = Make(9);
    gxMessageDialog* laterOffer = Make(7);
    for (wxDialog* dialog : {offer, question, laterOffer})
        m_handler->AddDialog(dialog, true);

    // Two dialogs share the id 7. The one registered earlier wins until it is collected, then the
    // lookup finds the later one.
    EXPECT_EQ(m_handler->GetDlgById(7), offer);
    EXPECT_EQ(m_handler->GetDlgById(9), question);
    EXPECT_EQ(m_handler->GetDlgById(8), nullptr);

    // Dismissed but not collected: still pending.
    dialogTest::Press(offer, wxID_YES);
    EXPECT_EQ(m_handler->GetDlgById(7), offer);
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), offer);
    offer->Destroy();
    EXPECT_EQ(m_handler->GetDlgById(7), laterOffer);
}

TEST_F(DialogHandlerTest, ADialogRegisteredTwiceComesBackOnce)
{
    gxMessageDialog* dialog = Make(1);
    m_handler->AddDialog(dialog, true);
    // Must not add a second entry, or the next poll would hand out the same dialog again after its
    // caller had destroyed it.
    m_handler->AddDialog(dialog, true);
    dialogTest::Press(dialog, wxID_NO);
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), dialog);
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), nullptr);
    EXPECT_FALSE(m_handler->HasDialogsOpen());
    dialog->Destroy();
}

// A registered dialog can be destroyed by someone else, most often together with its parent
// window while the owner's timer still polls. The handler must never hand it back.
TEST_F(DialogHandlerTest, DialogsDestroyedElsewhereAreForgotten)
{
    auto* otherParent = new wxFrame(nullptr, wxID_ANY, "Canvas");
    gxMessageDialog* deleted = Make(1);
    gxMessageDialog* destroyed = Make(2);
    gxMessageDialog* orphan = Make(3, otherParent);
    gxMessageDialog* survivor = Make(4);
    for (wxDialog* dialog : {deleted, destroyed, orphan, survivor})
        m_handler->AddDialog(dialog, true);
    // All three are dismissed first, so they would be due for collection if the handler did not
    // notice their end.
    for (wxDialog* dialog : {deleted, destroyed, orphan})
        dialogTest::Press(dialog, wxID_YES);

    delete deleted;
    destroyed->Destroy(); // deleted later, at idle time
    delete otherParent;   // takes the orphan with it

    EXPECT_EQ(m_handler->GetDlgById(1), nullptr);
    // Destroy has only queued this one, so the object still exists here, yet the handler must
    // already treat it as gone.
    EXPECT_EQ(m_handler->GetDlgById(2), nullptr);
    EXPECT_EQ(m_handler->GetDlgById(3), nullptr);
    EXPECT_EQ(m_handler->GetDlgById(4), survivor);
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), nullptr);
    EXPECT_TRUE(m_handler->HasDialogsOpen());

    wxTheApp->ProcessIdle();
    survivor->Close();
    EXPECT_EQ(m_handler->GetFirstDismissedDialog(), survivor);
    survivor->Destroy();
    EXPECT_FALSE(m_handler->HasDialogsOpen());
}

TEST_F(DialogHandlerTest, HandlerGoingFirstLeavesItsDialogsAlone)
{
    gxMessageDialog* dialog = Make(1);
    {
        gxDialogHandler shortLived(m_owner);
        shortLived.AddDialog(dialog, true);
    }
    // The handler does not own its dialogs: its end neither hides nor destroys them.
    EXPECT_TRUE(dialogTest::IsAlive(dialog));
    EXPECT_TRUE(dialog->IsShown());
    // Deleting the dialog after its handler must not reach back into the dead handler.
    delete dialog;
}

TEST_F(DialogHandlerTest, OwnerGoingFirstIsNotRestored)
{
    auto* owner = new OwnerFrame;
    gxDialogHandler handler(owner);
    // The handler was built with this frame, so AddDialog must notice that it is gone before
    // asking whether it is minimised.
    delete owner;
    gxMessageDialog* dialog = Make(1);
    handler.AddDialog(dialog, true);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(handler.GetFirstDismissedDialog(), nullptr);
    delete dialog;
}
} // namespace
