/*
 * Drives a wizard whose pages are made on demand by an answer function, and checks the resulting
 * chain, the navigation, the return codes, the focus and the page sizes. The fixture supplies that
 * function and keeps a log of questions, constructions and destructions. Some tests build the
 * chain by asking for the first page directly; the others run the wizard and act on it from a
 * callback while it is open. Changing what the function answers and then calling UpdateNextPage on
 * a page rebuilds the chain behind that page. TearDown destroys the wizard a test leaves in
 * m_wizard and balances the log.
 */
#include "WizardTestSupport.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>

namespace
{
using namespace wizardTest;

// A flow of pages 6001, 6002, ... up to 6000 + length, each a counting page.
class LinearFlowTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Null when the test has already destroyed its wizard. The destruction must come before
        // the comparison below, which counts the pages that go with it.
        if (m_wizard)
            DestroyWizard(m_wizard);
        EXPECT_EQ(m_log.built.size(), m_log.destroyed.size()) << "every page goes with the wizard";
    }

    ScriptWizard* Make(wxWindow* parent = nullptr)
    {
        // The function reads m_length each time it is asked, so a test can shorten or lengthen the
        // flow after the wizard exists.
        m_wizard = new ScriptWizard(
            parent, m_log,
            [this](ScriptWizard& wizard, int id, gxWizardPage* page) -> gxWizardPage* {
                // With a length of 3, ids 6000 to 6002 are answered with pages 6001 to 6003, and
                // id 6003 gets null, which ends the chain.
                if (id >= FIRST + m_length)
                    return nullptr;
                return new CountingPage(&wizard, id + 1, page, m_log);
            });
        // Skip lets the event travel on to any other handlers after the page id is noted.
        m_wizard->Bind(wxEVT_WIZARD_PAGE_CHANGED, [this](wxWizardEvent& event) {
            m_shown.push_back(static_cast<gxWizardPage*>(event.GetPage())->GetPageId());
            event.Skip();
        });
        return m_wizard;
    }

    // Valid only while the wizard runs; outside a run wxWizard has no current page and this gives
    // null.
    gxWizardPage* Current() const { return static_cast<gxWizardPage*>(m_wizard->GetCurrentPage()); }

    PageLog m_log;
    int m_length = 3;
    ScriptWizard* m_wizard = nullptr;
    std::vector<int> m_shown; // page ids in the order the wizard showed them
};

TEST_F(LinearFlowTest, WithoutAFirstPageRunShowsNothingAndReturnsFalse)
{
    // The very first question, for 6000, already meets the limit 6000 + 0 and gets null.
    m_length = 0;
    EXPECT_FALSE(Make()->Run());
    EXPECT_EQ(m_log.asked, std::vector<int>({6000}));
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty()) << "no dialog may be shown";
}

TEST_F(LinearFlowTest, EachPageAsksForItsSuccessorBeforeItIsBuilt)
{
    Make();
    // Asking directly builds the whole chain without running the wizard, so the pages can be
    // checked while still hidden.
    gxWizardPage* first = m_wizard->GetNextPage(FIRST, nullptr);

    EXPECT_EQ(m_log.asked, std::vector<int>({6000, 6001, 6002, 6003}));
    // Each constructor asks for its successor before its own page is logged, so the calls nest and
    // the last page, 6003, is logged first.
    EXPECT_EQ(m_log.built, std::vector<int>({6003, 6002, 6001}));
    std::vector<gxWizardPage*> chain;
    for (gxWizardPage* page = first; page; page = page->GetNext())
        chain.push_back(page);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0]->GetPrev(), nullptr);
    for (size_t i = 0; i < chain.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(chain[i]->GetPageId(), 6001 + static_cast<int>(i));
        EXPECT_EQ(chain[i]->GetParent(), m_wizard);
        EXPECT_FALSE(chain[i]->IsShown());
        if (i > 0)
        {
            EXPECT_EQ(chain[i]->GetPrev(), chain[i - 1]);
        }
    }
}

TEST_F(LinearFlowTest, AChangeDestroysThePagesBeyondTheSuccessorAndAsksAgain)
{
    m_length = 4;
    Make();
    gxWizardPage* first = m_wizard->GetNextPage(FIRST, nullptr);
    gxWizardPage* oldSuccessor = first->GetNext();
    // Drops the questions asked while the first chain was built, leaving only those that the
    // update causes.
    m_log.asked.clear();

    m_length = 3;
    first->UpdateNextPage();

    EXPECT_EQ(m_log.destroyed, std::vector<int>({6003, 6004})) << "front first";
    // 6001 gets a new 6002, which asks and gets a new 6003, whose own question gets null because
    // the length is now 3.
    EXPECT_EQ(m_log.asked, std::vector<int>({6001, 6002, 6003}));
    gxWizardPage* successor = first->GetNext();
    ASSERT_NE(successor, nullptr);
    // Comparing addresses is meaningful because the old page is still alive, so the new one cannot
    // have taken its memory.
    EXPECT_NE(successor, oldSuccessor);
    EXPECT_EQ(successor->GetPrev(), first);
    ASSERT_NE(successor->GetNext(), nullptr);
    EXPECT_EQ(successor->GetNext()->GetNext(), nullptr);
    EXPECT_EQ(m_log.Alive(6002), 2) << "the replaced successor stays until the wizard goes";
    EXPECT_EQ(m_log.Alive(6003), 1);
    EXPECT_EQ(m_log.Alive(6004), 0);
    // Its old successor was destroyed, so the kept page must not go on pointing at it.
    EXPECT_EQ(oldSuccessor->GetNext(), nullptr);
}

TEST_F(LinearFlowTest, ReturnActsAsNextAndAsFinishOnTheLastPage)
{
    Make();
    const bool ran = RunDriven(m_wizard, [this] {
        // A failed ASSERT leaves only this callback, not the whole test; the checks after
        // RunDriven still execute.
        ASSERT_EQ(Current()->GetPageId(), 6001);
        EXPECT_TRUE(SendKey(Current(), wxEVT_KEY_DOWN, WXK_RETURN)) << "Return is consumed";
        ASSERT_EQ(Current()->GetPageId(), 6002);
        EXPECT_FALSE(SendKey(Current(), wxEVT_KEY_DOWN, 'A')) << "other keys are passed on";
        EXPECT_FALSE(SendKey(Current(), wxEVT_KEY_DOWN, WXK_TAB));
        EXPECT_EQ(Current()->GetPageId(), 6002);
        SendKey(Current(), wxEVT_KEY_DOWN, WXK_RETURN);
        ASSERT_EQ(Current()->GetPageId(), 6003);
        SendKey(Current(), wxEVT_KEY_DOWN, WXK_RETURN);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(m_wizard->GetReturnCode(), wxID_OK);
    // Pins the number as well as the name, for callers that compare with the plain value.
    EXPECT_EQ(m_wizard->GetReturnCode(), 5100);
    EXPECT_EQ(m_shown, std::vector<int>({6001, 6002, 6003}));
}

TEST_F(LinearFlowTest, CancelEndsTheRunWithTheCancelCode)
{
    Make();
    EXPECT_TRUE(RunDriven(m_wizard, [this] {
        Press(m_wizard, wxID_FORWARD);
        Press(m_wizard, wxID_CANCEL);
    })) << "Run reports that the wizard ran, not how it ended";
    EXPECT_EQ(m_wizard->GetReturnCode(), wxID_CANCEL);
}

TEST_F(LinearFlowTest, NextAfterAChangeShowsTheNewSuccessorAndBackLeadsHome)
{
    Make();
    RunDriven(m_wizard, [this] {
        gxWizardPage* first = Current();
        // Goes to 6003 and back, so the successor replaced below is a page that has already been
        // on screen.
        Press(m_wizard, wxID_FORWARD);
        Press(m_wizard, wxID_FORWARD);
        Press(m_wizard, wxID_BACKWARD);
        Press(m_wizard, wxID_BACKWARD);
        ASSERT_EQ(Current(), first);
        gxWizardPage* shownBefore = first->GetNext();

        first->UpdateNextPage();
        Press(m_wizard, wxID_FORWARD);
        EXPECT_EQ(Current(), first->GetNext());
        EXPECT_NE(Current(), shownBefore);
        EXPECT_EQ(Current()->GetPageId(), 6002);
        Press(m_wizard, wxID_BACKWARD);
        EXPECT_EQ(Current(), first);
        Press(m_wizard, wxID_CANCEL);
    });
    EXPECT_EQ(m_log.destroyed, std::vector<int>({6003})) << "only the page shown before went";
}

// A null answer after a change used to leave the old successor as the last page, so Next
// went on to a page the wizard no longer wanted instead of finishing.
TEST_F(LinearFlowTest, ANullAnswerAfterAChangeEndsTheRunAtTheAskingPage)
{
    Make();
    RunDriven(m_wizard, [this] {
        gxWizardPage* first = Current();
        // Id 6001 now meets the limit 6000 + 1, so the first page's question gets null and it
        // becomes the last page.
        m_length = 1;
        first->UpdateNextPage();
        EXPECT_EQ(first->GetNext(), nullptr);
        Press(m_wizard, wxID_FORWARD);
    });
    EXPECT_EQ(m_wizard->GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_shown, std::vector<int>({6001}));
    // The old 6002 is unlinked but not yet destroyed; it goes with the wizard in TearDown.
    EXPECT_EQ(m_log.destroyed, std::vector<int>({6003}));
}

TEST_F(LinearFlowTest, EveryShownPageGivesTheNextButtonTheFocus)
{
    for (bool withParent : {true, false})
    {
        SCOPED_TRACE(withParent ? "with parent" : "without parent");
        // The frame lives until the end of the iteration, past the wizard's destruction below. A
        // frame deletes its children, so the opposite order would leave m_wizard dangling.
        std::unique_ptr<wxFrame, void (*)(wxFrame*)> parent(
            withParent ? new wxFrame(nullptr, wxID_ANY, "Host") : nullptr,
            [](wxFrame* frame) { delete frame; });
        if (parent)
            parent->Show();
        Make(parent.get());
        RunDriven(m_wizard, [this] {
            // Looked up once, since the same button serves all three pages; on the last one
            // pressing it finishes the run.
            auto* next = dynamic_cast<wxButton*>(m_wizard->FindWindow(wxID_FORWARD));
            ASSERT_NE(next, nullptr);
            for (int page : {6001, 6002, 6003})
            {
                SCOPED_TRACE(page);
                ASSERT_EQ(Current()->GetPageId(), page);
                // The display server reports the focus in its own time.
                EXPECT_TRUE(
                    krTest::PumpEventsUntil([next] { return wxWindow::FindFocus() == next; }));
                EXPECT_EQ(m_wizard->GetDefaultItem(), next);
                Press(m_wizard, wxID_FORWARD);
            }
        });
        EXPECT_EQ(m_wizard->GetReturnCode(), wxID_OK);
        DestroyWizard(m_wizard);
        // Keeps TearDown from destroying the same wizard a second time.
        m_wizard = nullptr;
    }
}

TEST_F(LinearFlowTest, ThePageAreaIsAtLeastTheSizeAsked)
{
    struct Case
    {
        wxSize asked; // nothing set when wxDefaultSize
        wxSize atLeast;
    };
    // A dimension of -1 leaves that side at its default minimum: -1 x 320 must give at least 270 x
    // 320.
    const Case cases[] = {
        {wxDefaultSize, wxSize(270, 270)},
        {wxSize(400, 250), wxSize(400, 250)},
        {wxSize(-1, 320), wxSize(270, 320)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.asked.x << " x " << c.asked.y);
        Make();
        // wxDefaultSize is -1 in both dimensions, so the case with only a height still reaches
        // SetPageSize.
        if (c.asked != wxDefaultSize)
            m_wizard->SetPageSize(c.asked);
        RunDriven(m_wizard, [this, &c] {
            const wxSize area = m_wizard->GetPageSize();
            EXPECT_GE(area.x, c.atLeast.x);
            EXPECT_GE(area.y, c.atLeast.y);
            EXPECT_GE(Current()->GetSize().x, c.atLeast.x);
            EXPECT_GE(Current()->GetSize().y, c.atLeast.y);
            Press(m_wizard, wxID_CANCEL);
        });
        DestroyWizard(m_wizard);
        m_wizard = nullptr;
    }
}
// A page made after the run started, when an answer changed its predecessor's successor, was
// never measured for the page area: a page wider than the area had its controls squeezed (a
// spin control lost its "+" button). The wizard grows to show it whole.
TEST_F(LinearFlowTest, APageMadeDuringTheRunThatNeedsMoreRoomGrowsTheWizard)
{
    // Captured by reference, so the running test can switch what the next question for 6002
    // yields.
    bool wide = false;
    m_wizard = new ScriptWizard(
        nullptr, m_log,
        [this, &wide](ScriptWizard& wizard, int id, gxWizardPage* page) -> gxWizardPage* {
            // A flow of two pages: 6000 gives 6001, 6001 gives 6002, and 6002 gives null.
            if (id == FIRST)
                return new CountingPage(&wizard, 6001, page, m_log);
            if (id != 6001)
                return nullptr;
            auto* next = new CountingPage(&wizard, 6002, page, m_log);
            // The panel's 700 x 500 raises what the page's sizer needs beyond the default area.
            if (wide)
                next->GetSizer()->Add(
                    new wxPanel(next, wxID_ANY, wxDefaultPosition, wxSize(700, 500)));
            return next;
        });
    RunDriven(m_wizard, [this, &wide] {
        // The narrow 6002 was built together with 6001, before this point, so the update is needed
        // to replace it with a wide one.
        wide = true;
        Current()->UpdateNextPage();
        Press(m_wizard, wxID_FORWARD);
        ASSERT_EQ(Current()->GetPageId(), 6002);
        EXPECT_GE(Current()->GetSize().x, 700);
        EXPECT_GE(Current()->GetSize().y, 500);
        Press(m_wizard, wxID_CANCEL);
    });
}
} // namespace
