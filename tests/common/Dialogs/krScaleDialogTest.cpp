/*
 * Checks the dialog that scales a plan by a typed number or a slider, with a preview on the plan
 * itself. Text and slider set one scale; a change starts a one-shot timer, and when that fires the
 * objects are scaled by the ratio of the new scale to the one last applied. OK applies a change
 * that is still waiting, while Cancel drops it and scales back by the inverse of what was applied.
 * The fixture delivers the timer event by hand and compares object positions and the number of
 * full redraws.
 */
#include "../../baselib/Canvas/PlanObject.h"
#include "BaseDialogsTestSupport.h"

#include "Canvas/gxBaseCanvas.h"
#include "Dialogs/krScaleDialog.h"

#include <gtest/gtest.h>

#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using baseDialogsTest::Children;
using baseDialogsTest::OwnerTest;
using baseDialogsTest::Press;
using baseDialogsTest::RunModalDriven;

// The plan view as the dialog sees it: counts the full redraws it is asked for (a marked
// background, then a refresh) and takes the mark back as a paint would.
class CountingCanvas : public gxBaseCanvas
{
public:
    using gxBaseCanvas::gxBaseCanvas;

    // The tests look at none of these values; the overrides only give the canvas something to
    // return.
    wxColour GetBrandColor() override { return *wxBLUE; }
    wxColour GetForegroundColor() override { return *wxWHITE; }
    wxColour GetBackgroundColor() override { return *wxBLACK; }
    wxFont GetFont(int size) override { return wxFont(wxFontInfo(size)); }
    const char** GetIcon(int /*size*/) override { return nullptr; }

    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override
    {
        // Read before the call to the base class and then cleared. If the mark stayed set, a later
        // plain refresh would count as a full redraw too.
        if (m_backgroundStale)
            ++fullRedraws;
        else
            ++otherRefreshes;
        m_backgroundStale = false;
        gxBaseCanvas::Refresh(eraseBackground, rect);
    }

    int fullRedraws = 0;
    // Refreshes without the mark. A preview should cause none of these.
    int otherRefreshes = 0;
};

// The third object lies inside the box spanned by the other two, so (50, 50) is the middle of that
// box. The mean of the three points would be about (46.7, 40), and scaling about it would fail the
// position checks.
struct Place
{
    float x, y;
};

// Objects at (0, 0), (100, 100) and (40, 20): their centre is (50, 50).
const std::vector<Place> kStart = {{0, 0}, {100, 100}, {40, 20}};

class ScaleDialogTest : public OwnerTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the canvas needs m_owner as its parent.
        OwnerTest::SetUp();
        for (const Place& p : kStart)
            objects.push_back(std::make_unique<PlanObject>(p.x, p.y));
        for (auto& object : objects)
            pool.push_back(object.get());
        canvas = new CountingCanvas(m_owner, wxID_ANY, "plan");
        // Starts the count at zero, whatever refreshes the construction of the canvas has caused.
        canvas->fullRedraws = 0;
    }

    // Takes the canvas as a parameter so that a test can pass null.
    krScaleDialog* Make(gxBaseCanvas* planView)
    {
        return new krScaleDialog(m_owner, wxID_ANY, "Set scale", "Scale", planView, &pool);
    }
    krScaleDialog* Make() { return Make(canvas); }

    // Typed into the field: the field sends its change event.
    static void Type(krScaleDialog* dialog, const wxString& text)
    {
        // SetValue() sends the text event; ChangeValue() would set the text silently and the
        // dialog would not notice.
        dialog->GetTextField()->SetValue(text);
    }

    // The slider moved by the user, with the event the slider sends.
    static void Slide(krScaleDialog* dialog, int value)
    {
        // Setting a slider from code sends no event, so the one a user's move would cause follows
        // by hand.
        wxSlider* slider = dialog->GetSlider();
        slider->SetValue(value);
        wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
        moved.SetEventObject(slider);
        moved.SetInt(value);
        slider->GetEventHandler()->ProcessEvent(moved);
    }

    // The pending preview fires: the one-shot timer's event is delivered at once.
    static void Preview(krScaleDialog* dialog)
    {
        wxTimer& timer = dialog->GetPreviewTimer();
        // A failed assertion leaves only this helper, and the test goes on.
        ASSERT_TRUE(timer.IsRunning()) << "no preview pending";
        EXPECT_TRUE(timer.IsOneShot());
        EXPECT_EQ(timer.GetInterval(), krScaleDialog::kPreviewDelayMs);
        // Stopped first, so that the real timer cannot fire the same preview a second time.
        timer.Stop();
        wxTimerEvent fired(timer);
        dialog->ProcessWindowEvent(fired);
    }

    // Every object stands at c + (start - c) x scale, c being (50, 50).
    void ExpectAtScale(double scale)
    {
        // With scale 2 the first object's x is 50 + (0 - 50) x 2 = -50. The comparison is exact,
        // so tests whose steps leave rounding errors use a tolerance of their own instead.
        for (size_t i = 0; i < kStart.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "object " << i << " at scale " << scale);
            EXPECT_EQ(objects[i]->Position().GetValue(0), float(50 + (kStart[i].x - 50) * scale));
            EXPECT_EQ(objects[i]->Position().GetValue(1), float(50 + (kStart[i].y - 50) * scale));
        }
    }

    void ExpectAtStart() { ExpectAtScale(1); }

    // Owns the objects. The pool only points to them and is declared later, so it is destroyed
    // first.
    std::vector<std::unique_ptr<PlanObject>> objects;
    gxObjectWithPropertiesPool pool;
    CountingCanvas* canvas = nullptr;
};

TEST_F(ScaleDialogTest, OpensAtScaleOne)
{
    krScaleDialog* dialog = Make();
    EXPECT_EQ(dialog->GetTitle(), "Set scale");
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetScale(), 1);
    EXPECT_EQ(dialog->GetTextField()->GetValue(), "1.0000");
    EXPECT_EQ(dialog->GetTextField()->GetSize().GetWidth(), 300);
    EXPECT_EQ(dialog->GetSlider()->GetValue(), 0);
    // The slider is logarithmic, with scale = 10^(value / 100): its ends are 0.0001 and 10000, and
    // the middle is 1.
    EXPECT_EQ(dialog->GetSlider()->GetMin(), -400);
    EXPECT_EQ(dialog->GetSlider()->GetMax(), 400);
    EXPECT_FALSE(dialog->GetPreviewTimer().IsRunning());
    const auto labels = Children<wxStaticText>(dialog);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->GetLabel(), "Scale");
    EXPECT_EQ(Children<wxStaticBitmap>(dialog).size(), 1u);
    EXPECT_NE(dialog->FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(canvas->fullRedraws, 0);
    ExpectAtStart();
}

TEST_F(ScaleDialogTest, TypingTwoScalesByTwoAndSliderBackToZeroRestores)
{
    krScaleDialog* dialog = Make();
    Type(dialog, "2");
    // 100 x log10(2) is 30.1, cut to 30. The scale stays the typed 2 and is not read back from the
    // slider, which would give 1.9953.
    EXPECT_EQ(dialog->GetSlider()->GetValue(), 30);
    EXPECT_EQ(dialog->GetScale(), 2);
    // Typing alone moves nothing on the plan; the objects wait for the preview.
    ExpectAtStart();
    Preview(dialog);
    ExpectAtScale(2);
    EXPECT_EQ(objects[0]->Position().GetValue(0), -50);
    EXPECT_EQ(objects[1]->Position().GetValue(1), 150);
    EXPECT_EQ(canvas->fullRedraws, 1);

    // Slider position 0 is scale 1, so the preview scales by 1 / 2 and undoes the doubling.
    Slide(dialog, 0);
    EXPECT_EQ(dialog->GetTextField()->GetValue(), "1.0000");
    Preview(dialog);
    ExpectAtStart();
    EXPECT_EQ(canvas->fullRedraws, 2);
    EXPECT_EQ(canvas->otherRefreshes, 0);
}

// The slider value is cut toward zero: 1.5 gives 17.6 and becomes 17, 0.999 gives -0.04 and
// becomes 0. Numbers beyond the ends stop at 400 or -400, and zero and negative numbers, which
// have no logarithm, go to -400. The scale keeps the number as typed in every case.
TEST_F(ScaleDialogTest, TypedNumberMovesTheSliderTowardZero)
{
    struct Case
    {
        const char* text;
        double scale;
        int slider;
    };
    const Case cases[] = {
        {"2", 2, 30},       {"0.5", 0.5, -30},        {"10", 10, 100},
        {"1", 1, 0},        {"0.0001", 0.0001, -400}, {"10000", 10000, 400},
        {"1e6", 1e6, 400},  {"0", 0, -400},           {"-3", -3, -400},
        {"  1.5", 1.5, 17}, {"0.999", 0.999, 0},
    };
    krScaleDialog* dialog = Make();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Type(dialog, c.text);
        EXPECT_EQ(dialog->GetScale(), c.scale);
        EXPECT_EQ(dialog->GetSlider()->GetValue(), c.slider);
        // Moving the slider from the text must not write back into the field, or "2" would change
        // under the user's hands.
        EXPECT_EQ(dialog->GetTextField()->GetValue(), c.text) << "the typed text stays";
        EXPECT_TRUE(dialog->GetPreviewTimer().IsRunning());
    }
}

TEST_F(ScaleDialogTest, SliderShowsItsScaleWithFourDecimals)
{
    struct Case
    {
        int slider;
        const char* text;
    };
    // The text is rounded to four decimals, 10^0.3 = 1.99526 becoming "1.9953", while the scale
    // keeps its full precision, as the check against pow() shows.
    const Case cases[] = {{-400, "0.0001"}, {400, "10000.0000"}, {0, "1.0000"},
                          {30, "1.9953"},   {100, "10.0000"},    {-30, "0.5012"}};
    krScaleDialog* dialog = Make();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slider);
        Slide(dialog, c.slider);
        EXPECT_EQ(dialog->GetTextField()->GetValue(), c.text);
        EXPECT_DOUBLE_EQ(dialog->GetScale(), std::pow(10.0, c.slider / 100.0));
        EXPECT_EQ(dialog->GetSlider()->GetValue(), c.slider);
        EXPECT_TRUE(dialog->GetPreviewTimer().IsRunning());
    }
}

// Text with anything after the number, even a space, stores the number but moves neither slider
// nor plan and starts no preview. Text without a leading number, empty text and a number too large
// for a double leave the scale as it was.
TEST_F(ScaleDialogTest, TextThatIsNotWhollyANumberMovesNothing)
{
    struct Case
    {
        const char* text;
        double scale;
    };
    // The scale before each case is 1.5; a number followed by other characters is stored.
    const Case cases[] = {{"3x", 3},   {"abc", 1.5}, {"", 1.5},
                          {"x3", 1.5}, {"2 ", 2},    {"1e999", 1.5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        krScaleDialog* dialog = Make();
        Type(dialog, "1.5");
        Preview(dialog);
        // The canvas is shared by all the rounds, so the count is compared with its value before
        // the text was typed.
        const int redraws = canvas->fullRedraws;
        Type(dialog, c.text);
        EXPECT_EQ(dialog->GetScale(), c.scale);
        // 17 is the slider's place for 1.5, the last complete number.
        EXPECT_EQ(dialog->GetSlider()->GetValue(), 17);
        EXPECT_FALSE(dialog->GetPreviewTimer().IsRunning());
        ExpectAtScale(1.5);
        EXPECT_EQ(canvas->fullRedraws, redraws);
        // Cancel goes by the scale applied to the plan, 1.5, and not by the stored one, which is 3
        // after "3x"; otherwise the objects would miss their start.
        Press(dialog, wxID_CANCEL);
        ExpectAtStart();
        dialog->Destroy();
    }
}

// Each preview scales by new / applied: going from 2 to 4 uses the factor 2. Changes that arrive
// before the timer fires leave only the last one to apply, so 0.5, 10 and 8 become the single
// factor 8 / 4 = 2.
TEST_F(ScaleDialogTest, ChangesComposeAsRatiosAndMergeWhilePending)
{
    krScaleDialog* dialog = Make();
    Type(dialog, "2");
    Preview(dialog);
    Type(dialog, "4");
    Preview(dialog);
    ExpectAtScale(4);
    EXPECT_EQ(objects[0]->Position().GetValue(0), -150) << "4 times, not 2 x 4";

    Type(dialog, "0.5");
    Slide(dialog, 100);
    Type(dialog, "8");
    Preview(dialog);
    ExpectAtScale(8);
    EXPECT_EQ(canvas->fullRedraws, 3) << "the three pending changes became one scaling";
}

// Four previews make four redraws and Cancel adds just one: it scales by 1 / 4 in one go and does
// not step back through 0.5, 8 and 2.
TEST_F(ScaleDialogTest, CancelAfterSeveralChangesRestoresTheStartInOneScaling)
{
    krScaleDialog* dialog = Make();
    for (const char* text : {"2", "8", "0.5", "4"})
    {
        Type(dialog, text);
        Preview(dialog);
    }
    ExpectAtScale(4);
    ASSERT_EQ(canvas->fullRedraws, 4);

    Press(dialog, wxID_CANCEL);
    EXPECT_EQ(canvas->fullRedraws, 5);
    ExpectAtStart();
    EXPECT_EQ(dialog->GetScale(), 1);
    // A dialog that is not run modally ends with wxCANCEL, whereas a modal run gives wxID_CANCEL.
    EXPECT_EQ(dialog->GetReturnCode(), wxCANCEL);
}

TEST_F(ScaleDialogTest, CancelAfterUnevenChangesScalesBackByTheInverse)
{
    krScaleDialog* dialog = Make();
    // Position 30 is a scale of about 1.9953 and -123 one of about 0.0589, so the ratios are
    // uneven and the float positions pick up rounding errors. Hence the tolerance in this test.
    Slide(dialog, 30);
    Preview(dialog);
    Slide(dialog, -123);
    Preview(dialog);
    Type(dialog, "7.3");
    Preview(dialog);
    EXPECT_NEAR(objects[0]->Position().GetValue(0), 50 - 50 * 7.3, 1e-3);
    // Left waiting on purpose: the plan is still at 7.3, and Cancel has to undo that and not 0.2.
    Type(dialog, "0.2");
    EXPECT_TRUE(dialog->GetPreviewTimer().IsRunning());

    Press(dialog, wxID_CANCEL);
    EXPECT_FALSE(dialog->GetPreviewTimer().IsRunning()) << "the pending change is dropped";
    // Three previews and the scaling back; the dropped change added no redraw.
    EXPECT_EQ(canvas->fullRedraws, 4);
    for (size_t i = 0; i < kStart.size(); ++i)
    {
        EXPECT_NEAR(objects[i]->Position().GetValue(0), kStart[i].x, 1e-3);
        EXPECT_NEAR(objects[i]->Position().GetValue(1), kStart[i].y, 1e-3);
    }
}

// Cancel makes its scaling, and with it one full redraw, even when the factor is 1 and nothing
// moves.
TEST_F(ScaleDialogTest, CancelWithoutChangeScalesByOne)
{
    krScaleDialog* dialog = Make();
    Press(dialog, wxID_CANCEL);
    EXPECT_EQ(canvas->fullRedraws, 1);
    ExpectAtStart();
}

// A refused factor causes no redraw and does not become the applied scale, so each case is again
// measured against 10000: 0 gives the factor 0, -2 a negative one, and 0.01 gives 0.000001, which
// is too small. Cancel needs 1 / 10000 = 0.0001, which is still accepted.
TEST_F(ScaleDialogTest, FactorsThatCannotBeAppliedLeaveThePlanAtTheLastScale)
{
    struct Case
    {
        const char* text;
    };
    // After 10000 the factor of 0.01 is 0.000001.
    const Case cases[] = {{"0"}, {"-2"}, {"0.00000001"}, {"0.01"}};
    krScaleDialog* dialog = Make();
    Type(dialog, "10000");
    Preview(dialog);
    ExpectAtScale(10000);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Type(dialog, c.text);
        Preview(dialog);
        EXPECT_EQ(canvas->fullRedraws, 1);
        ExpectAtScale(10000);
    }
    Press(dialog, wxID_CANCEL);
    ExpectAtStart();
}

TEST_F(ScaleDialogTest, ScaleThatCancelCouldNotUndoIsNotApplied)
{
    // A scale of a million used to be applied, and Cancel then refused the factor of 0.000001
    // that would have scaled it back: the plan stayed a million times larger.
    krScaleDialog* dialog = Make();
    Type(dialog, "1000000");
    Preview(dialog);
    EXPECT_EQ(canvas->fullRedraws, 0);
    ExpectAtStart();

    // The refused million left the applied scale at 1, so the factor here is 100000. Its inverse,
    // 0.00001, is still large enough for Cancel to use.
    Type(dialog, "100000");
    Preview(dialog);
    ExpectAtScale(100000);
    Press(dialog, wxID_CANCEL);
    ExpectAtStart();
}

// Without a canvas the text, the slider and the timer work as usual, but neither a preview nor
// Cancel touches the objects, although the dialog has the pool.
TEST_F(ScaleDialogTest, WithoutCanvasNothingIsScaled)
{
    krScaleDialog* dialog = Make(nullptr);
    Type(dialog, "2");
    EXPECT_EQ(dialog->GetSlider()->GetValue(), 30);
    Preview(dialog);
    ExpectAtStart();
    Slide(dialog, 100);
    Preview(dialog);
    Press(dialog, wxID_CANCEL);
    ExpectAtStart();
    // The fixture's canvas was not handed to this dialog, so it must not be redrawn either.
    EXPECT_EQ(canvas->fullRedraws, 0);
}

TEST_F(ScaleDialogTest, OkLeavesTheScaledPositions)
{
    krScaleDialog* dialog = Make();
    Type(dialog, "2");
    Preview(dialog);
    Press(dialog, wxID_OK);
    // wxOK, as the dialog is not run modally here; the modal test expects wxID_OK.
    EXPECT_EQ(dialog->GetReturnCode(), wxOK);
    EXPECT_EQ(dialog->GetScale(), 2);
    ExpectAtScale(2);
}

TEST_F(ScaleDialogTest, OkAppliesAPendingChange)
{
    krScaleDialog* dialog = Make();
    Type(dialog, "2");
    // The preview has not fired yet. OK stops the timer and does the scaling itself, so the plan
    // matches the number the user sees.
    Press(dialog, wxID_OK);
    EXPECT_FALSE(dialog->GetPreviewTimer().IsRunning());
    ExpectAtScale(2);
}

TEST_F(ScaleDialogTest, ModalRunEndsWithTheButtonsIds)
{
    struct Case
    {
        const char* name;
        std::function<void(krScaleDialog*)> end;
        int result;
        // The scale at which the plan must stand after the run: 2 is kept by OK and taken back to
        // 1 by the other two.
        double scale;
    };
    const Case cases[] = {
        {"OK", [](krScaleDialog* d) { Press(d, wxID_OK); }, wxID_OK, 2},
        {"Cancel", [](krScaleDialog* d) { Press(d, wxID_CANCEL); }, wxID_CANCEL, 1},
        {"close box", [](krScaleDialog* d) { d->Close(); }, wxID_CANCEL, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The deleter calls Destroy(), the way wxWidgets wants top-level windows removed, also
        // when a round is left early.
        std::unique_ptr<krScaleDialog, void (*)(krScaleDialog*)> dialog(
            Make(), [](krScaleDialog* d) { d->Destroy(); });
        const int result = RunModalDriven(dialog.get(), [&] {
            // All steps run inside the modal loop, with the preview applied before the dialog
            // ends, so Cancel and the close box have something to undo.
            Type(dialog.get(), "2");
            Preview(dialog.get());
            c.end(dialog.get());
        });
        EXPECT_EQ(result, c.result);
        ExpectAtScale(c.scale);
        // The objects are shared by the cases, so the doubling kept by OK is undone with the
        // factor 1 / 2. Scaling about the centre leaves the centre in place, which brings the
        // objects back to their start.
        if (c.scale != 1)
            gxBaseCanvas::ScalePlanView(&pool, 1 / c.scale);
    }
}
} // namespace
