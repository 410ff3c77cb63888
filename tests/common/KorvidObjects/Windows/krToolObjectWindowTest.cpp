// A tool that asks before it runs: its modeless question, the answers the main timer collects,
// and the built-in pictures in an image list.
#include "../NodeServicesDouble.h"
#include "TestSupport.h"

#include "Dialog/gxMessageDialog.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krToolObject.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
class ToolConfirmationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Pool = &pool;
        frame = new wxFrame(nullptr, wxID_ANY, "Tool test");
        frame->Show();
        tool = new krToolObject;
        tool->NameProperty().SetValue("Blackout");
        tool->ConfirmationProperty().SetValue(true);
        tool->ToolTypeProperty().SetValue(krToolObject::kSwitchNodeConfigTool);
        tool->PartialFileProperty().SetValue("/shows/part.krl");
        pool.PushBack(tool, false, false);
    }

    void TearDown() override
    {
        pool.RemoveAll(false, true, false);
        frame->Destroy();
        krTest::PumpEvents();
    }

    // The questions open over the window.
    std::vector<gxMessageDialog*> Questions(wxWindow* parent) const
    {
        std::vector<gxMessageDialog*> questions;
        for (wxWindow* child : parent->GetChildren())
            if (auto* question = dynamic_cast<gxMessageDialog*>(child))
                if (!question->IsBeingDeleted() && !wxTheApp->IsScheduledForDestruction(question))
                    questions.push_back(question);
        return questions;
    }

    gxMessageDialog* TheQuestion() const
    {
        const std::vector<gxMessageDialog*> questions = Questions(frame);
        EXPECT_EQ(questions.size(), 1u);
        return questions.empty() ? nullptr : questions.front();
    }

    // The tool's partial-file runs so far.
    size_t Runs() const { return nodeServices.commands.size(); }

    // One tick of the main timer, as it reaches the tool through the pool.
    void Tick() { tool->HandleTimer(50); }

    static void Press(wxDialog* dialog, wxWindowID id)
    {
        wxWindow* button = dialog->FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    gxPool pool{100};
    wxFrame* frame = nullptr;
    krToolObject* tool = nullptr;
    krTest::NodeServicesDouble nodeServices;
};

TEST_F(ToolConfirmationTest, AToolThatAsksOpensItsQuestionAndRunsNothingYet)
{
    EXPECT_FALSE(tool->ExecuteTool(frame));
    EXPECT_TRUE(tool->IsConfirmationPending());
    gxMessageDialog* question = TheQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->IsShown());
    EXPECT_FALSE(question->IsModal());
    EXPECT_EQ(question->GetTitle(), "Warning");
    std::vector<wxString> texts;
    std::vector<int> buttons;
    int pictures = 0;
    std::vector<wxWindow*> pending(question->GetChildren().begin(), question->GetChildren().end());
    while (!pending.empty())
    {
        wxWindow* window = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), window->GetChildren().begin(), window->GetChildren().end());
        if (auto* text = dynamic_cast<wxStaticText*>(window))
            texts.push_back(text->GetLabel());
        if (dynamic_cast<wxButton*>(window))
            buttons.push_back(window->GetId());
        pictures += dynamic_cast<wxStaticBitmap*>(window) != nullptr;
    }
    EXPECT_EQ(texts,
              std::vector<wxString>{"Are you sure you want to execute this tool:\n'Blackout'"});
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<int>{wxID_CANCEL, wxID_YES}));
    EXPECT_EQ(pictures, 1) << "the logo";

    Tick();
    EXPECT_EQ(Runs(), 0u) << "nothing runs while the question is open";
    EXPECT_TRUE(question->IsShown());
}

// Yes runs the tool once, at the next tick; Cancel and the close box run nothing. Either way the
// question goes, and the next press asks again.
TEST_F(ToolConfirmationTest, TheAnswerIsCollectedAtTheNextTick)
{
    struct Case
    {
        const char* what;
        std::function<void(gxMessageDialog*)> answer;
        size_t runs;
    };
    const Case cases[] = {
        {"Yes", [](gxMessageDialog* q) { Press(q, wxID_YES); }, 1},
        {"Cancel", [](gxMessageDialog* q) { Press(q, wxID_CANCEL); }, 0},
        {"the close box", [](gxMessageDialog* q) { q->Close(); }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        nodeServices.commands.clear();
        ASSERT_FALSE(tool->ExecuteTool(frame));
        gxMessageDialog* question = TheQuestion();
        ASSERT_NE(question, nullptr);
        c.answer(question);
        EXPECT_EQ(Runs(), 0u) << "not before the tick";
        Tick();
        EXPECT_EQ(Runs(), c.runs);
        if (c.runs)
        {
            EXPECT_EQ(nodeServices.commands.front(), "PartiallyLoad /shows/part.krl");
        }
        EXPECT_FALSE(tool->IsConfirmationPending());
        krTest::PumpEvents();
        EXPECT_TRUE(Questions(frame).empty());
        Tick();
        EXPECT_EQ(Runs(), c.runs) << "collected once";
    }
}

TEST_F(ToolConfirmationTest, ARunWithoutAWindowNeverAsks)
{
    EXPECT_TRUE(tool->ExecuteTool(nullptr));
    EXPECT_EQ(Runs(), 1u);
    EXPECT_FALSE(tool->IsConfirmationPending());
    EXPECT_TRUE(Questions(frame).empty());

    tool->ConfirmationProperty().SetValue(false);
    EXPECT_TRUE(tool->ExecuteTool(frame)) << "a tool that does not ask runs from its button";
    EXPECT_EQ(Runs(), 2u);
    EXPECT_TRUE(Questions(frame).empty());
}

// A second press while the question is open used to run the tool at once, and the Yes that
// followed ran it a second time. The press now only brings the question forward; a run without
// a window (the remote API) still runs at once.
TEST_F(ToolConfirmationTest, ARequestWhileTheQuestionIsOpen)
{
    ASSERT_FALSE(tool->ExecuteTool(frame));
    gxMessageDialog* question = TheQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(tool->ExecuteTool(frame));
    EXPECT_EQ(Runs(), 0u);
    EXPECT_EQ(Questions(frame), std::vector<gxMessageDialog*>{question}) << "no second question";
    EXPECT_TRUE(question->IsShown());

    EXPECT_TRUE(tool->ExecuteTool(nullptr));
    EXPECT_EQ(Runs(), 1u);
    EXPECT_TRUE(tool->IsConfirmationPending()) << "the question stays open";

    Press(question, wxID_YES);
    Tick();
    EXPECT_EQ(Runs(), 2u);
    EXPECT_FALSE(tool->IsConfirmationPending());
}

// A press between the Yes and the tick that collects it used to raise the answered question,
// which GTK shows again: the tick then found it open, the Yes was lost and the question came
// back. The press now leaves the answered question hidden and the tick runs the tool once.
TEST_F(ToolConfirmationTest, APressBeforeTheAnswerIsCollected)
{
    ASSERT_FALSE(tool->ExecuteTool(frame));
    gxMessageDialog* question = TheQuestion();
    ASSERT_NE(question, nullptr);
    // A user answers what is on the screen: a press before the window is mapped would be
    // undone by its deferred showing.
    ASSERT_TRUE(
        krTest::PumpEventsUntil([&] { return gtk_widget_get_mapped(question->GetHandle()); }));
    Press(question, wxID_YES);
    EXPECT_FALSE(tool->ExecuteTool(frame));
    krTest::PumpEvents();
    EXPECT_FALSE(question->IsShown());
    EXPECT_EQ(Runs(), 0u);
    Tick();
    EXPECT_EQ(Runs(), 1u);
    EXPECT_FALSE(tool->IsConfirmationPending());
}

TEST_F(ToolConfirmationTest, AToolLeavingTheShowTakesItsQuestionAlong)
{
    ASSERT_FALSE(tool->ExecuteTool(frame));
    ASSERT_NE(TheQuestion(), nullptr);
    pool.Remove(tool, false, true, true);
    krTest::PumpEvents();
    EXPECT_TRUE(Questions(frame).empty());
}

// A question destroyed with its window was never answered: the tool asks again at the next
// press.
TEST_F(ToolConfirmationTest, AQuestionGoneWithItsWindowLeavesTheToolIdle)
{
    auto* other = new wxFrame(nullptr, wxID_ANY, "Other");
    other->Show();
    ASSERT_FALSE(tool->ExecuteTool(other));
    ASSERT_EQ(Questions(other).size(), 1u);
    other->Destroy();
    krTest::PumpEvents();
    Tick();
    EXPECT_FALSE(tool->IsConfirmationPending());
    EXPECT_EQ(Runs(), 0u);
    EXPECT_FALSE(tool->ExecuteTool(frame));
    EXPECT_NE(TheQuestion(), nullptr);
}

TEST(ToolPictures, TheImageListHoldsTheNinePicturesAtItsSize)
{
    wxImageList list(24, 24);
    list.Add(wxBitmap(24, 24));
    krToolObject::FillImageList(list);
    ASSERT_EQ(list.GetImageCount(), 9);
    for (int i = 0; i < list.GetImageCount(); ++i)
        EXPECT_EQ(list.GetBitmap(i).GetSize(), wxSize(24, 24)) << i;
    // The lamp's yellow and the empty picture's transparent ground come through the scaling.
    const wxImage lamp = list.GetBitmap(1).ConvertToImage();
    EXPECT_EQ(lamp.GetRed(12, 10), 255);
    EXPECT_EQ(lamp.GetBlue(12, 10), 0);
    EXPECT_GT(lamp.GetAlpha(12, 10), 200);
    const wxImage empty = list.GetBitmap(0).ConvertToImage();
    ASSERT_TRUE(empty.HasAlpha());
    EXPECT_EQ(empty.GetAlpha(12, 12), 0);
}
} // namespace
