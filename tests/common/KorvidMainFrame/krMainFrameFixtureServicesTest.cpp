// What fixtures, groups and scenes ask of the main window: a name typed into a dialog, a
// warning box, the word that a command is not available, and a plan tab zoomed to a fixture.
#include "MainFrameTestSupport.h"

#include "Canvas/Canvas.h"
#include "Canvas/FilterCanvas.h"
#include "DialogScript.h"
#include "Dialogs/krStringDialog.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krFixtureServices.h"
#include "KorvidObjects/krGlobals.h"
#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Drives the window's fixture services through the global g_FixtureServices, which is null until a
// frame starts and again after it is destroyed, so every test starts a frame before calling them.
// No user is needed for the dialogs: ModalAnswers supplies queued return codes and records what
// was shown, while a DialogScript reaches into the fields of a krStringDialog. Log text is
// gathered in logLines by an observer installed for the length of a test.
class MainFrameFixtureServicesTest : public mainFrameTest::MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties*, bool) {
            logLines.push_back(text);
        });
    }

    void TearDown() override
    {
        // The observer captures this, so it has to go before the test object does; a later log
        // line would otherwise be pushed into a destroyed vector.
        krSetLogObserver({});
        krTest::ModalAnswers::Clear();
        MainFrameTest::TearDown();
    }

    std::vector<wxString> logLines;
};

TEST_F(MainFrameFixtureServicesTest, TheWindowServesTheFixturesWhileItLives)
{
    ASSERT_EQ(g_FixtureServices, nullptr);
    StartWithoutTimer();
    EXPECT_NE(g_FixtureServices, nullptr);
    DestroyFrame();
    EXPECT_EQ(g_FixtureServices, nullptr);
}

TEST_F(MainFrameFixtureServicesTest, AskForTextAnswersThroughTheNameDialog)
{
    StartWithoutTimer();
    struct Case
    {
        int answer;
        bool accepted;
    };
    for (const Case c : {Case{wxID_OK, true}, Case{wxID_CANCEL, false}})
    {
        SCOPED_TRACE(c.answer);
        // Starts each round with an empty record, so that Seen() below holds just the one dialog
        // of this round.
        krTest::ModalAnswers::Clear();
        krTest::ModalAnswers::Push(c.answer);
        wxString text = "Wash (2x)";

        EXPECT_EQ(g_FixtureServices->AskForText(nullptr, "Record Group", "Name", &text),
                  c.accepted);

        // The text is the same in both rounds: on OK nobody edited the field, and on cancel the
        // caller's string must stay untouched.
        EXPECT_EQ(text, "Wash (2x)");
        EXPECT_EQ(krTest::ModalAnswers::Seen(),
                  std::vector<wxString>{"Record Group: Record Group"});
    }
}

TEST_F(MainFrameFixtureServicesTest, TheTypedNameComesBackOnOk)
{
    StartWithoutTimer();
    std::vector<wxWindow*> parents;
    std::vector<wxString> prompts;
    // The script has to exist before AskForText is called, because it runs while that call has the
    // dialog open. It reads the prefilled value before overwriting it.
    krTest::DialogScript<krStringDialog> script([&](krStringDialog& dialog) {
        parents.push_back(dialog.GetParent());
        prompts.push_back(dialog.GetTextField()->GetValue());
        dialog.GetTextField()->SetValue("Front Wash");
        return wxID_OK;
    });
    wxString text = "Wash (2x)";

    EXPECT_TRUE(g_FixtureServices->AskForText(nullptr, "Record Group", "Name", &text));

    EXPECT_EQ(text, "Front Wash");
    EXPECT_EQ(script.calls, 1);
    // The call passed a null parent, and the dialog must then belong to the main frame.
    EXPECT_EQ(parents, std::vector<wxWindow*>{frame});
    EXPECT_EQ(prompts, std::vector<wxString>{"Wash (2x)"});
}

TEST_F(MainFrameFixtureServicesTest, AWarningIsAModalMessageBox)
{
    StartWithoutTimer();
    krTest::ModalAnswers::Push(wxID_OK);

    g_FixtureServices->ShowWarning(nullptr, "Warning", "Please check the patch");

    EXPECT_EQ(krTest::ModalAnswers::Seen(),
              std::vector<wxString>{"Warning: Please check the patch"});
}

TEST_F(MainFrameFixtureServicesTest, AMissingWizardIsNotAvailable)
{
    StartWithoutTimer();
    // What the window's start logged.
    logLines.clear();
    g_FixtureServices->SayNotAvailable("Create Scene");

    EXPECT_EQ(logLines, (std::vector<wxString>{"Create Scene is not available in this version"}));
}

TEST_F(MainFrameFixtureServicesTest, AFixtureOpensAPlanTabZoomedToItAsTheFlexTab)
{
    StartWithoutTimer();
    auto* fixture = new krFixture;
    // The coordinates differ in size and sign, so a swapped axis or a lost minus would show in the
    // GetCentre check.
    fixture->SetPosition(300, -120, false);
    g_Pool->PushBack(fixture, true, false);
    krTabPanel* panel = frame->GetMainTabPanel();
    ASSERT_NE(panel, nullptr);

    // The second round asks for the same fixture under another name, and the flex tab must then
    // carry the new name.
    for (const char* name : {"#1 - Wash", "#2 - Wash"})
    {
        SCOPED_TRACE(name);
        g_FixtureServices->ShowOnPlanTab(fixture, name);

        auto* tab = dynamic_cast<krFilterCanvas*>(panel->GetFlexWindow());
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->GetName(), name);
        EXPECT_EQ(panel->GetPage(static_cast<size_t>(panel->GetFlexTab())), tab);
        EXPECT_EQ(tab->GetFilterBar()->GetPreDefinedFilter(), "");
        krCanvas* view = tab->GetCanvas();
        EXPECT_FALSE(view->IsGridShown());
        EXPECT_EQ(view->GetCentre(), wxRealPoint(300, -120));
        // The expected scale shrinks as the display's content scale grows: 0.08 at a content scale
        // of 1, 0.04 at 2.
        EXPECT_FLOAT_EQ(view->GetScale(), 0.08f / view->GetContentScale());
        EXPECT_NE(std::find(view->GetObjects().begin(), view->GetObjects().end(), fixture),
                  view->GetObjects().end());
    }
}
} // namespace
