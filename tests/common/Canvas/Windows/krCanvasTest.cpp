// The plan view's state: a new view, the objects it shows and observes, its tab description,
// the selection over the whole show and the delete confirmation.
#include "ButtonPress.h"
#include "PlanViewTestSupport.h"

#include "Dialog/gxMessageDialog.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "TabPanel/krTabInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using planView::Box;
using planView::PlanViewTest;
using planView::Sheet;

const wxColour kRed(255, 0, 0);
const wxColour kGreen(0, 255, 0);

// Looks only for the observer's address in the object's list and reads nothing through the
// pointer, so a test can still ask about a view that has been destroyed with its frame.
bool Observes(const gxObjectWithProperties& object, const wxEvtHandler* observer)
{
    const gxEventHandlerList& observers = object.GetReferences();
    return std::find(observers.begin(), observers.end(), observer) != observers.end();
}

class krCanvasTest : public PlanViewTest
{
protected:
    // The box is handed over as a unique_ptr and the test keeps only a raw pointer to it. Adding a
    // box does not put it in the view; a test calls ShowAll or Show for that.
    Box* AddBox(float x, float y) { return Add(std::make_unique<Box>(x, y, kRed, kGreen)); }
};

TEST_F(krCanvasTest, ANewViewTakesItsSettingsAndShowsEveryOption)
{
    // Both globals are set before the view is constructed, because the checks below expect the new
    // view to have taken them over.
    g_PlanGridSize = 35;
    g_ContentScaleFactor = 1.5f;
    auto* fresh = new krCanvas(frame, 6000, "Stage");

    // The same default must come back from the getter and from the tab description, so a change of
    // the default options has to be made in both checks.
    EXPECT_EQ(fresh->GetOptions(), 0x17D);
    krTabInfo record;
    fresh->SetTabInfo(&record);
    EXPECT_EQ(record.Options, 0x17D);
    EXPECT_FLOAT_EQ(fresh->GetGridSize(), 35);
    EXPECT_FLOAT_EQ(fresh->GetContentScale(), 1.5f);
    EXPECT_EQ(fresh->GetName(), "Stage");

    gxCanvasButtonHandler& buttons = fresh->GetCanvasButtons();
    EXPECT_FLOAT_EQ(buttons.GetContentScaleFactor(), 1.5f);
    EXPECT_EQ(buttons.GetColour(), wxColour(150, 150, 150));
    EXPECT_EQ(buttons.GetFont(), vuRorozer4AriveZavavu::GetFont(12));
    std::vector<int> pictures;
    for (const auto& button : buttons.GetButtons())
    {
        pictures.push_back(button->GetPictureType());
        EXPECT_TRUE(button->IsShown());
        EXPECT_EQ(button->GetText(), "");
        EXPECT_EQ(button->GetWidth(), 24);
        EXPECT_EQ(button->GetHeight(), 24);
    }
    // Comparing whole vectors pins the number of buttons and their order too: the same seven
    // pictures in another order would fail.
    EXPECT_EQ(pictures, (std::vector<int>{2, 1, 4, 0, 3, 6, 7}));

    EXPECT_EQ(fresh->GetBrandColor(), wxColour(0, 0, 109));
    EXPECT_EQ(fresh->GetForegroundColor(), wxColour(150, 150, 150));
    EXPECT_EQ(fresh->GetBackgroundColor(), *wxBLACK);
    EXPECT_EQ(fresh->GetIcon(64), vuRorozer4AriveZavavu::GetLogo218());
    for (int n = 0; n < krCanvas::kPresetCount; ++n)
        EXPECT_TRUE(fresh->GetPreset(n).name.empty()) << n;
}

TEST_F(krCanvasTest, UpdatePoolShowsThePlanObjectsOnly)
{
    // The three objects cover both outcomes: the universe and the sheet belong on the plan, while
    // the group must be left out although it is in the same pool.
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "Stage left");
    Add(std::make_unique<krGroup>());
    Sheet* sheet = Add(std::make_unique<Sheet>(0, 0, kRed, false));

    ShowAll();
    // The expected list is in the order in which the objects were added, with the group skipped.
    EXPECT_EQ(view->GetObjects(), (gxObjectWithPropertiesPool{universe, sheet}));
    EXPECT_TRUE(Observes(*universe, view));
    EXPECT_TRUE(Observes(*sheet, view));

    // A null list counts as an empty one: the view then shows nothing.
    view->UpdatePool(nullptr);
    EXPECT_TRUE(view->GetObjects().empty());
    // Objects that left the shown set still reach the view.
    EXPECT_TRUE(Observes(*universe, view));
}

TEST_F(krCanvasTest, TheTabDescriptionBringsBackTheViewAndTheNamedPresets)
{
    view->SetScale(2.5f, 0);
    view->SetCentre(wxRealPoint(120, -40), 0);
    view->SetGridSize(25);
    view->SetOptions(krCanvas::kGridOption | krCanvas::kDragLockOption |
                     krCanvas::kConnectionsOption | krCanvas::kDrawObjectSelectionOffOption);
    // The braces give the filter first, then the scale and the centre, and the name last. Preset 6
    // has an empty filter but a name, which is enough for it to be kept.
    view->SetPreset(1, {"GenericDescription==Fixture", 2, 100, 50, "Stage"});
    view->SetPreset(6, {"", 0.5f, -10, 20, "Truss"});
    // Without a name a preset is empty and does not travel.
    view->SetPreset(3, {"Name==Spot", 4, 1, 1, ""});
    krTabInfo record;
    // The record starts with an old name in the slot of the nameless preset. Merely skipping that
    // preset would leave the old name in a reused record, so SetTabInfo has to clear it.
    record.Presets[3].Name = "Left over";
    view->SetTabInfo(&record);
    EXPECT_TRUE(record.Presets[3].Name.empty());

    auto* restored = new krCanvas(frame, 6000, "Copy");
    restored->LoadTabInfo(&record);

    EXPECT_FLOAT_EQ(restored->GetScale(), 2.5f);
    EXPECT_EQ(restored->GetCentre(), wxRealPoint(120, -40));
    EXPECT_FLOAT_EQ(restored->GetGridSize(), 25);
    EXPECT_EQ(restored->GetOptions(), view->GetOptions());
    EXPECT_TRUE(restored->IsBackgroundStale());
    for (int n = 0; n < krCanvas::kPresetCount; ++n)
    {
        SCOPED_TRACE(n);
        const krCanvas::Preset& preset = restored->GetPreset(n);
        // Only presets 1 and 6 had a name. For the others a default preset is expected in every
        // field, so preset 3 must not bring back its filter or its scale of 4 either.
        const krCanvas::Preset& expected = n == 1 || n == 6 ? view->GetPreset(n)
                                                            : krCanvas::Preset();
        EXPECT_EQ(preset.name, expected.name);
        EXPECT_EQ(preset.filter, expected.filter);
        EXPECT_FLOAT_EQ(preset.scale, expected.scale);
        EXPECT_FLOAT_EQ(preset.centreX, expected.centreX);
        EXPECT_FLOAT_EQ(preset.centreY, expected.centreY);
    }
}

TEST_F(krCanvasTest, TheStoredZoomIsHeldAsTheViewHoldsItsScale)
{
    struct Case
    {
        float zoom;
        float contentScale;
        float scale;
    };
    // Each row gives the stored zoom, the content scale and the scale expected. No zoom (0)
    // becomes 1. The upper bound shrinks with the content scale: 1000 is held at 100 for a content
    // scale of 1 and at 50 for 2. At a content scale of 1, 0.01 is raised to 0.08 and 3 passes
    // unchanged.
    const Case cases[] = {{0, 1, 1}, {1000, 1, 100}, {1000, 2, 50}, {0.01f, 1, 0.08f}, {3, 1, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.zoom << " at " << c.contentScale);
        g_ContentScaleFactor = c.contentScale;
        auto* restored = new krCanvas(frame, 6000, "Copy");
        krTabInfo record;
        record.Zoom = c.zoom;
        restored->LoadTabInfo(&record);
        EXPECT_FLOAT_EQ(restored->GetScale(), c.scale);
        // Without this the view of each round would stay in the frame until the end of the test.
        restored->Destroy();
    }
}

TEST_F(krCanvasTest, SelectingInOneViewDeselectsWhatIsSelectedOnlyInAnother)
{
    Box* here = AddBox(0, 0);
    Box* alsoHere = AddBox(100, 0);
    Box* elsewhere = AddBox(0, 100);
    // The third box is in the show's pool but not in this view's list; only the other view gets
    // it.
    Show({here, alsoHere});
    auto* other = new krCanvas(frame, 6000, "Other");
    gxObjectWithPropertiesPool otherObjects{elsewhere};
    other->UpdatePool(&otherObjects);
    // The call also selects the object it spares, which the assertion below relies on.
    other->DeselectObjectsExcept(elsewhere);
    ASSERT_TRUE(elsewhere->IsSelected());

    view->DeselectObjectsExcept(here);
    EXPECT_TRUE(here->IsSelected());
    EXPECT_FALSE(alsoHere->IsSelected());
    EXPECT_FALSE(elsewhere->IsSelected());
    // Clearing the object's own flag is not enough: the other view's list of selected objects has
    // to be empty as well.
    EXPECT_TRUE(other->GetSelectedObjects().empty());

    // With null there is no object to spare, so the whole selection goes.
    view->DeselectObjectsExcept(nullptr);
    EXPECT_FALSE(here->IsSelected());
}

TEST_F(krCanvasTest, DeletingTheSelectionTakesEverySelectedObjectOfTheShow)
{
    Box* shown = AddBox(0, 0);
    Box* kept = AddBox(100, 0);
    Box* elsewhere = AddBox(0, 100);
    Show({shown, kept});
    shown->Select(true);
    // This box is selected without being shown in the view. Deletion goes by the selection flag
    // across the pool, so it must go together with the shown one.
    elsewhere->Select(true);

    view->DeleteSelectedObjects();

    // Of the three boxes only the unselected one remains. The pointers to the other two must not
    // be used from here on.
    EXPECT_EQ(*pool.GetPool(), (gxObjectWithPropertiesPool{kept}));
    EXPECT_EQ(view->GetObjects(), (gxObjectWithPropertiesPool{kept}));
    EXPECT_TRUE(view->GetSelectedObjects().empty());
}

TEST_F(krCanvasTest, TheDeleteQuestionNeedsASelectionInTheView)
{
    Box* elsewhere = AddBox(0, 0);
    // The object is selected, but the view does not show it. Unlike DeleteSelectedObjects, which
    // reaches the whole show, the question looks at the view's own selection, so it is refused and
    // no dialog opens.
    elsewhere->Select(true);
    EXPECT_FALSE(view->AskToDeleteSelectedObjects());
    EXPECT_FALSE(view->GetDialogHandler().HasDialogsOpen());
}

TEST_F(krCanvasTest, CancelDeletesNothing)
{
    Box* box = AddBox(0, 0);
    ShowAll();
    view->DeselectObjectsExcept(box);
    ASSERT_TRUE(view->AskToDeleteSelectedObjects());
    wxDialog* question = view->GetDialogHandler().GetDlgById(krCanvas::kDeleteQuestionId);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->IsShown());
    EXPECT_EQ(question->GetTitle(), "Warning");

    krTest::PressButton(question, wxID_CANCEL);
    // Pressing the button only leaves an answer in the dialog. HandleDialogs takes it up and
    // closes the question; the test calls it directly instead of waiting for the timer.
    view->HandleDialogs();

    EXPECT_EQ(*pool.GetPool(), (gxObjectWithPropertiesPool{box}));
    EXPECT_FALSE(view->GetDialogHandler().HasDialogsOpen());
}

// Each answered Yes used to delete whatever was selected when the timer saw the answer: a
// selection made after the question was asked was deleted, and each open question deleted the
// latest selection again.
TEST_F(krCanvasTest, YesDeletesWhatWasSelectedWhenAskedAndStillExists)
{
    Box* first = AddBox(0, 0);
    Box* second = AddBox(100, 0);
    Box* later = AddBox(0, 100);
    Box* untouched = AddBox(100, 100);
    ShowAll();
    first->Select(true);
    second->Select(true);
    ASSERT_TRUE(view->AskToDeleteSelectedObjects());
    wxDialog* question = view->GetDialogHandler().GetDlgById(krCanvas::kDeleteQuestionId);
    ASSERT_NE(question, nullptr);
    // By now neither of the first two boxes is selected, only the third. An answer applied to the
    // current selection would delete the wrong box.
    view->DeselectObjectsExcept(later);
    // Deleted elsewhere before the answer: it is not touched again.
    pool.Remove(second, true, false, true);

    krTest::PressButton(question, wxID_YES);
    view->HandleDialogs();

    // The question was asked for two boxes. One was already gone, so Yes removes just the other,
    // and the two that were never part of the question remain.
    EXPECT_EQ(*pool.GetPool(), (gxObjectWithPropertiesPool{later, untouched}));
    EXPECT_TRUE(later->IsSelected());
}

TEST_F(krCanvasTest, TwoQuestionsEachDeleteTheirOwnSelection)
{
    Box* first = AddBox(0, 0);
    Box* second = AddBox(100, 0);
    ShowAll();
    view->DeselectObjectsExcept(first);
    ASSERT_TRUE(view->AskToDeleteSelectedObjects());
    // Both questions carry the same id, so the first is fetched while it is the only one open.
    wxDialog* firstQuestion = view->GetDialogHandler().GetDlgById(krCanvas::kDeleteQuestionId);
    view->DeselectObjectsExcept(second);
    ASSERT_TRUE(view->AskToDeleteSelectedObjects());

    krTest::PressButton(firstQuestion, wxID_YES);
    view->HandleDialogs();
    EXPECT_EQ(*pool.GetPool(), (gxObjectWithPropertiesPool{second}));

    // The first question has been answered and closed, so the shared id now leads to the second.
    wxDialog* secondQuestion = view->GetDialogHandler().GetDlgById(krCanvas::kDeleteQuestionId);
    ASSERT_NE(secondQuestion, nullptr);
    krTest::PressButton(secondQuestion, wxID_CANCEL);
    view->HandleDialogs();
    EXPECT_EQ(*pool.GetPool(), (gxObjectWithPropertiesPool{second}));
}

// The view stayed registered with objects that had left its shown set and, when it went,
// unregistered from each of them, deleted or not.
TEST_F(krCanvasTest, AViewForgetsADeletedObjectThatItNoLongerShows)
{
    Box* gone = AddBox(0, 0);
    Box* stays = AddBox(100, 0);
    ShowAll();
    // The shown set shrinks to one box, but the view stays registered with both, hence the count
    // of 2.
    Show({stays});
    ASSERT_EQ(view->GetObservedCount(), 2u);

    // The second argument asks for the pool's notice and the last one deletes the object.
    pool.Remove(gone, true, false, true);
    EXPECT_EQ(view->GetObservedCount(), 1u);

    // Deleting the frame destroys the view as its child window. The member is set to null so that
    // the deleted frame is not reached through it again.
    delete frame;
    frame = nullptr;
    EXPECT_FALSE(Observes(*stays, view));
    EXPECT_TRUE(stays->GetReferences().empty());
}

// The visible lists kept an object that had left the shown set until the next rebuild, which a
// window without area never made; a draw after the object's deletion then drew it.
TEST_F(krCanvasTest, AnObjectNoLongerShownLeavesTheVisibleListsAtOnce)
{
    Box* box = AddBox(0, 0);
    Sheet* sheet = Add(std::make_unique<Sheet>(0, 0, kRed, true));
    ShowAll();
    // Rebuilds the visible lists at once, so that both hold an object before the shown set is
    // emptied.
    view->UpdateBackgroundBitmap();
    ASSERT_EQ(view->GetVisiblePlanObjects(), (gxObjectWithPropertiesPool{box}));
    ASSERT_EQ(view->GetVisibleDrawObjects(), (gxObjectWithPropertiesPool{sheet}));

    // No rebuild follows before the checks: handing over the new list has to empty the visible
    // lists by itself.
    view->UpdatePool(nullptr);
    EXPECT_TRUE(view->GetVisiblePlanObjects().empty());
    EXPECT_TRUE(view->GetVisibleDrawObjects().empty());
    EXPECT_TRUE(view->IsBackgroundStale());

    pool.Remove(box, true, false, true);
    pool.Remove(sheet, true, false, true);
    // Both objects are deleted by now, so a pointer left in any list would be followed while
    // drawing.
    Frame();
}

TEST_F(krCanvasTest, AnObjectDeletedWhileShownLeavesEveryListOfTheView)
{
    Box* box = AddBox(0, 0);
    ShowAll();
    // Together with the next line this puts the box in every list the view keeps: shown, selected,
    // visible and observed.
    view->DeselectObjectsExcept(box);
    view->UpdateBackgroundBitmap();
    ASSERT_EQ(view->GetSelectedObjects(), (gxObjectWithPropertiesPool{box}));

    // Removed during a bulk change: no filter canvas hands the view a new list.
    pool.Remove(box, false, false, true);

    EXPECT_TRUE(view->GetObjects().empty());
    EXPECT_TRUE(view->GetSelectedObjects().empty());
    EXPECT_TRUE(view->GetVisiblePlanObjects().empty());
    // The box was the only object observed, so the count falls from 1 to 0 although the pool sent
    // no notice.
    EXPECT_EQ(view->GetObservedCount(), 0u);
    Frame();
}
} // namespace
