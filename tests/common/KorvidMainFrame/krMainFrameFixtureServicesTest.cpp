// What fixtures, groups and scenes ask of the main window: a name typed into a dialog, a
// warning box, the word that a command is not available, and a plan tab.
#include "MainFrameTestSupport.h"

#include "DialogScript.h"
#include "Dialogs/krStringDialog.h"
#include "KorvidObjects/krFixtureServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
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
        krTest::ModalAnswers::Clear();
        krTest::ModalAnswers::Push(c.answer);
        wxString text = "Wash (2x)";

        EXPECT_EQ(g_FixtureServices->AskForText(nullptr, "Record Group", "Name", &text),
                  c.accepted);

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

TEST_F(MainFrameFixtureServicesTest, ThePlanViewAndMissingWizardsAreNotAvailable)
{
    StartWithoutTimer();
    // What the window's start logged.
    logLines.clear();
    g_FixtureServices->ShowOnPlanTab(nullptr, "#1 - Wash");
    g_FixtureServices->SayNotAvailable("Create Scene");
    g_FixtureServices->ShowOnPlanTab(nullptr, "#2 - Wash");

    EXPECT_EQ(logLines, (std::vector<wxString>{"Plan View is not available in this version",
                                               "Create Scene is not available in this version"}));
}
} // namespace
