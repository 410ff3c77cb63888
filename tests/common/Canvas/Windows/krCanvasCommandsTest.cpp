// The plan view's commands: the canvas buttons, the command ids that menus and keys give, the
// keys, the options menu, the grid size, scaling, the double-click fit and the delete question.
#include "../../Dialogs/BaseDialogsTestSupport.h"
#include "DialogScript.h"
#include "PlanViewCommandsSupport.h"

#include "Dialog/gxMessageDialog.h"
#include "Dialogs/krScaleDialog.h"
#include "Dialogs/krStringDialog.h"
#include "Canvas/DrawObjectConnection.h"
#include "EventRecorder.h"
#include "KorvidObjects/krFixture.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <gtest/gtest.h>

#include <wx/accel.h>

#include <functional>
#include <vector>

namespace
{
using krTest::Checks;
using krTest::Labels;
using krTest::ShownItem;
using planView::Box;
using planView::IsNear;
using planView::kPlanBackground;

// Red is 245 + 20 + 30 = 295 away from kPlanBackground, far above the limit of 30 in IsNear, so
// the two cannot be confused.
const wxColour kRed(255, 0, 0);
const wxColour kGreen(0, 255, 0);

class krCanvasCommandsTest : public planView::PlanCommandsTest
{
protected:
    // The pool owns the box, so a test must not delete it. The view is told of it by Show or
    // ShowAll.
    Box* AddBox(float x, float y) { return Add(std::make_unique<Box>(x, y, kRed, kGreen)); }

    // Scale 1 at (0, 0) with nothing running, pan mode off, the fit-all toggle on.
    void ResetView()
    {
        // Settle comes after both calls, so that an animation left by an earlier case cannot move
        // the view once the case begins.
        view->SetScale(1, 0);
        view->SetCentre(wxRealPoint(0, 0), 0);
        Settle();
        view->SetPanMode(false);
        view->SetZoomToAll(true);
        view->SetContentScale(1);
    }

    // Where the view is heading.
    wxRealPoint CentreAfterTicks()
    {
        // If the view is still moving after 100 ticks, the ASSERT in Settle leaves Settle alone:
        // the failure is recorded and the centre is still returned.
        Settle();
        return view->GetCentre();
    }
};

// Each row of the table starts from ResetView, so a zoom, a pan or pan mode left by one row does
// not reach the next.
TEST_F(krCanvasCommandsTest, ButtonsCommandsAndKeysActOnTheView)
{
    Box* selected = AddBox(200, 100);
    // The second box keeps the two kinds of fit apart: the selection is centred at (200, 100),
    // both boxes together at (-50, -50).
    AddBox(-300, -200);
    ShowAll();
    view->DeselectObjectsExcept(selected);
    // Starting from scale 1, the minus button leads to 1.25 and the plus button to 0.8, its
    // reciprocal: a larger scale shows the plan smaller. The zoom also has to clear the toggle
    // that ResetView switched on.
    const auto expectZoom = [this](float target) {
        EXPECT_FALSE(view->IsZoomToAll());
        ASSERT_TRUE(view->IsAnimating());
        // 125 ms: still under way after one tick of 100 ms, done after the second.
        Tick();
        EXPECT_TRUE(view->IsAnimating());
        EXPECT_NE(view->GetScale(), target);
        Tick();
        EXPECT_FALSE(view->IsAnimating());
        EXPECT_FLOAT_EQ(view->GetScale(), target);
        EXPECT_EQ(view->GetCentre(), wxRealPoint(0, 0));
    };
    // The rows using this switch the toggle off first. The fit then takes the selection and
    // switches the toggle on.
    const auto expectFit = [this, selected] {
        EXPECT_EQ(CentreAfterTicks(), selected->GetPosition());
        EXPECT_TRUE(view->IsZoomToAll()) << "the next fit shows all objects";
    };
    // No tick is given before these checks: the key event itself must have moved the centre and
    // redrawn the background.
    const auto expectPan = [this](wxRealPoint centre) {
        EXPECT_FALSE(view->IsAnimating());
        EXPECT_EQ(view->GetCentre(), centre);
        EXPECT_FALSE(view->IsBackgroundStale()) << "the background is drawn at once";
    };
    struct Case
    {
        const char* name;
        std::function<void()> give;
        std::function<void()> expect;
    };
    // The callables run in the loop below, not while the table is built. Those capturing by
    // reference rely on the helpers above living to the end of the test.
    const Case cases[] = {
        {"minus button", [this] { ClickButton(krCanvas::kZoomOutButton); },
         [&] { expectZoom(1.25f); }},
        {"plus button", [this] { ClickButton(krCanvas::kZoomInButton); },
         [&] { expectZoom(0.8f); }},
        {"double arrow button", [this] { ClickButton(krCanvas::kPanButton); },
         [this] {
             // The first click, given by the row, switched pan mode on. The second one here has to
             // switch it off and bring the arrow cursor back.
             EXPECT_TRUE(view->IsPanMode());
             EXPECT_EQ(Cursor(), GDK_SIZING);
             ClickButton(krCanvas::kPanButton);
             EXPECT_FALSE(view->IsPanMode());
             EXPECT_EQ(Cursor(), GDK_LEFT_PTR);
         }},
        {"magnifier button",
         [this] {
             // ResetView leaves the toggle on, which would make this fit show all objects instead
             // of the selection.
             view->SetZoomToAll(false);
             ClickButton(krCanvas::kFitButton);
         },
         expectFit},
        {"fit command",
         [this] {
             view->SetZoomToAll(false);
             Command(krCanvas::kFitCommand);
         },
         expectFit},
        // 50 plan units times the content scale, whatever the zoom.
        {"left arrow",
         [this] {
             // The step is 50 * 1.5 = 75. If the scale of 4 entered into it, the centre would not
             // land at -75.
             view->SetScale(4, 0);
             view->SetContentScale(1.5f);
             Key(wxEVT_KEY_UP, WXK_LEFT);
         },
         [&] { expectPan(wxRealPoint(-75, 0)); }},
        {"right arrow",
         [this] {
             // ResetView has put the content scale back to 1, so the step is 50 again although the
             // scale is halved.
             view->SetScale(0.5f, 0);
             Key(wxEVT_KEY_UP, WXK_RIGHT);
         },
         [&] { expectPan(wxRealPoint(50, 0)); }},
        {"up arrow", [this] { Key(wxEVT_KEY_UP, WXK_UP); },
         [&] { expectPan(wxRealPoint(0, -50)); }},
        {"down arrow", [this] { Key(wxEVT_KEY_UP, WXK_DOWN); },
         [&] { expectPan(wxRealPoint(0, 50)); }},
        {"arrow pressed, not yet released", [this] { Key(wxEVT_KEY_DOWN, WXK_DOWN); },
         [this] { EXPECT_EQ(view->GetCentre(), wxRealPoint(0, 0)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetView();
        c.give();
        c.expect();
    }
}

// Comparing the whole option word with an exclusive or catches two faults at once: the command's
// own flag not changing, and some other flag changing with it. It works whether the flag was on or
// off at the start.
TEST_F(krCanvasCommandsTest, EachOptionCommandTogglesItsFlagAlone)
{
    const std::pair<int, int> toggles[] = {
        {krCanvas::kGridCommand, krCanvas::kGridOption},
        {krCanvas::kSnapCommand, krCanvas::kSnapOption},
        {krCanvas::kDragLockCommand, krCanvas::kDragLockOption},
        {krCanvas::kMousePositionCommand, krCanvas::kMousePositionOption},
        {krCanvas::kConnectionsCommand, krCanvas::kConnectionsOption},
        {krCanvas::kDetailsCommand, krCanvas::kDetailsOption},
        {krCanvas::kMatrixPixelsCommand, krCanvas::kMatrixPixelsOption},
        {krCanvas::kDrawObjectSelectionCommand, krCanvas::kDrawObjectSelectionOffOption},
        {krCanvas::kDrawObjectsCommand, krCanvas::kDrawObjectsOption},
    };
    for (const auto& toggle : toggles)
    {
        SCOPED_TRACE(toggle.first);
        // Read anew for each pair, so that a pair that fails to restore the options does not make
        // the following ones fail too.
        const int before = view->GetOptions();
        Command(toggle.first);
        EXPECT_EQ(view->GetOptions(), before ^ toggle.second);
        Command(toggle.first);
        EXPECT_EQ(view->GetOptions(), before);
    }
}

TEST_F(krCanvasCommandsTest, TheOptionsMenuTicksTheFlagsThatAreOn)
{
    // The order matters: the ticks in the cases below are matched to these labels by position. The
    // first seven entries are the toggles.
    const std::vector<wxString> labels = {"Grid On",
                                          "Snap To Grid On",
                                          "Drag Lock On",
                                          "Show Mouse Position",
                                          "Show Connections",
                                          "Show Details",
                                          "Show Matrix Pixels",
                                          "Set Grid Size",
                                          "Arrange Selected Objects",
                                          "Set Origin",
                                          "Rotate Plan View",
                                          "Scale Object Positions",
                                          "Mirror"};
    struct Case
    {
        int options;
        std::vector<bool> ticks;
    };
    // The second and third rows share out the seven toggles, alternating down the menu, so a tick
    // bound to a neighbour's flag shows up in one of them.
    const Case cases[] = {
        {0, std::vector<bool>(13, false)},
        {krCanvas::kGridOption | krCanvas::kDragLockOption | krCanvas::kConnectionsOption |
             krCanvas::kMatrixPixelsOption,
         {true, false, true, false, true, false, true, false, false, false, false, false, false}},
        {krCanvas::kSnapOption | krCanvas::kMousePositionOption | krCanvas::kDetailsOption,
         {false, true, false, true, false, true, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options);
        view->SetOptions(c.options);
        // With -1 the menu is closed without a choice, so reading the ticks leaves the options as
        // they were set.
        const std::vector<ShownItem> items = ClickMenu(krCanvas::kOptionsButton, -1);
        EXPECT_EQ(Labels(items), labels);
        EXPECT_EQ(Checks(items), c.ticks);
        // Calling back() on an empty vector is undefined, so the test stops here if the menu did
        // not open.
        ASSERT_EQ(items.size(), labels.size());
        EXPECT_EQ(items.back().submenu, (std::vector<wxString>{"Mirror X", "Mirror Y"}));
    }

    view->SetOptions(krCanvas::kDrawObjectsOption);
    std::vector<ShownItem> items = ClickMenu(krCanvas::kDrawObjectButton, -1);
    EXPECT_EQ(Labels(items), (std::vector<wxString>{"Add Draw Object", "Disable Select Draw Object",
                                                    "Show Draw Objects"}));
    EXPECT_EQ(Checks(items), (std::vector<bool>{false, false, true}));
    // Position 1 is "Disable Select Draw Object". The watch records the items before it chooses
    // one, so the new tick can be seen only by opening the menu again.
    ClickMenu(krCanvas::kDrawObjectButton, 1);
    items = ClickMenu(krCanvas::kDrawObjectButton, -1);
    EXPECT_EQ(Checks(items), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Cursor(), GDK_LEFT_PTR) << "pan mode is off";
}

TEST_F(krCanvasCommandsTest, ChoosingGridOnHidesTheGridAtOnce)
{
    view->SetOptions(krCanvas::kGridOption);
    view->SetGridSize(50);
    // A grid line crosses x = 50; the background shows it.
    const wxPoint onLine = Pixel(wxRealPoint(50, 20));
    ASSERT_FALSE(IsNear(Background(), onLine.x, onLine.y, kPlanBackground));

    // Position 0 is "Grid On". Its tick was recorded before the choice took effect, hence it is
    // still checked below while the view no longer shows the grid.
    const std::vector<ShownItem> items = ClickMenu(krCanvas::kOptionsButton, 0);
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(items[0].checked);
    EXPECT_FALSE(view->IsGridShown());
    // Background() would mark the picture stale and draw it afresh, hiding a command that forgot
    // to redraw. The stored bitmap is therefore read directly.
    const wxImage background = view->GetBackgroundBitmap().ConvertToImage();
    EXPECT_TRUE(IsNear(background, onLine.x, onLine.y, kPlanBackground));
}

TEST_F(krCanvasCommandsTest, TheButtonMenusAndTheContextMenuCarryTheirHelpTexts)
{
    // The menus are built without being opened, because the items recorded from the display carry
    // no help texts. The unique_ptr frees them.
    const std::unique_ptr<wxMenu> options = view->CreateButtonMenu(krCanvas::kOptionsButton);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetHelpString(krCanvas::kGridCommand), "If checked, the grid is visible");
    // The text holds a letter outside ASCII, so it is converted explicitly from UTF-8 and does not
    // depend on the locale.
    EXPECT_EQ(options->GetHelpString(krCanvas::kSetOriginCommand),
              wxString::FromUTF8("Select a new position for the (0,0) coördinate"));
    EXPECT_EQ(options->GetHelpString(krCanvas::kMirrorYCommand),
              "Mirrors the Y position of all the objects on the Plan View");
    const std::unique_ptr<wxMenu> drawing = view->CreateButtonMenu(krCanvas::kDrawObjectButton);
    EXPECT_EQ(drawing->GetHelpString(krCanvas::kAddDrawObjectCommand),
              "Add a Line, Rectangle, etc.");
    const std::unique_ptr<wxMenu> presets = view->CreateButtonMenu(krCanvas::kPresetsButton);
    EXPECT_EQ(presets->GetHelpString(krCanvas::kSavePresetCommand),
              "Save the current Zoom, Position and Filter");
    // Presets count from 0 here, so + 9 is the tenth one.
    EXPECT_EQ(presets->GetHelpString(krCanvas::kFirstPresetCommand + 9), "Recall this Preset");
    const std::unique_ptr<wxMenu> context = view->CreateContextMenu(nullptr);
    EXPECT_EQ(context->GetHelpString(krCanvas::kRemoveHybridCommand),
              "Remove the hybrid partnership from these objects");
    // Buttons without a menu, and indices such as 7 and -1, give a null pointer. The casts give
    // the list one element type, as enumerators and plain integers would not be deduced together.
    for (int button : {int(krCanvas::kZoomOutButton), int(krCanvas::kPanButton), 7, -1})
        EXPECT_EQ(view->CreateButtonMenu(button), nullptr) << button;
}

TEST_F(krCanvasCommandsTest, TheFitCommandAlternatesBetweenTheSelectionAndAll)
{
    Box* selected = AddBox(200, 100);
    Box* other = AddBox(-300, -200);
    ShowAll();
    view->DeselectObjectsExcept(selected);
    // For boxes at (200, 100) and (-300, -200) this is (-50, -50).
    const wxRealPoint middle = (selected->GetPosition() + other->GetPosition()) / 2;

    const wxRealPoint expected[] = {selected->GetPosition(), middle, selected->GetPosition(),
                                    middle};
    // ResetView is not called, so the sequence begins with the toggle as a new view has it: the
    // first fit must take the selection.
    for (const wxRealPoint& centre : expected)
    {
        Command(krCanvas::kFitCommand);
        EXPECT_EQ(CentreAfterTicks(), centre);
    }
    // A zoom with the buttons clears the toggle: the next fit shows the selection again.
    Command(krCanvas::kFitCommand);
    Settle();
    // Four fits in the loop left the toggle off and the fifth switched it on. Without the zoom
    // that follows, the next fit would go to the middle of all.
    ASSERT_TRUE(view->IsZoomToAll());
    ClickButton(krCanvas::kZoomInButton);
    Command(krCanvas::kFitCommand);
    EXPECT_EQ(CentreAfterTicks(), selected->GetPosition());
}

TEST_F(krCanvasCommandsTest, DoubleClicksFitTheObjectThenAllThenTheObjectAgain)
{
    Box* first = AddBox(200, 100);
    Box* second = AddBox(-300, -200);
    ShowAll();
    // Starting with the other box selected proves that the first double click moves the selection
    // as well as the view.
    view->DeselectObjectsExcept(second);
    const wxRealPoint middle = (first->GetPosition() + second->GetPosition()) / 2;
    const auto doubleClick = [this](Box* box) {
        // Worked out anew on each call, since the fit before it has moved and scaled the view and
        // the box lies at another pixel.
        const wxPoint at = Pixel(box->GetPosition());
        Mouse(wxEVT_ENTER_WINDOW, at, false);
        // A double click reaches a window as press, release, double-click event and release.
        // Leaving out the first pair would skip the selecting click.
        Mouse(wxEVT_LEFT_DOWN, at, true);
        Mouse(wxEVT_LEFT_UP, at, false);
        Mouse(wxEVT_LEFT_DCLICK, at, true);
        Mouse(wxEVT_LEFT_UP, at, false);
    };
    const wxRealPoint expected[] = {first->GetPosition(), middle, first->GetPosition()};
    for (const wxRealPoint& centre : expected)
    {
        doubleClick(first);
        EXPECT_TRUE(first->IsSelected());
        EXPECT_FALSE(second->IsSelected());
        EXPECT_EQ(CentreAfterTicks(), centre);
    }
    // Another object starts the sequence again.
    doubleClick(second);
    // Had the sequence gone on from the third double click, this one would have shown all objects,
    // centred at (-50, -50).
    EXPECT_EQ(CentreAfterTicks(), second->GetPosition());
    EXPECT_FALSE(first->IsSelected());
}

TEST_F(krCanvasCommandsTest, TheKeysOfTheAcceleratorTableGiveTheirCommands)
{
    std::vector<std::pair<int, int>> keys = {
        {'Z', krCanvas::kFitCommand},           {'G', krCanvas::kGridCommand},
        {'A', krCanvas::kArrangeCommand},       {'M', krCanvas::kMousePositionCommand},
        {'C', krCanvas::kConnectionsCommand},   {'D', krCanvas::kDetailsCommand},
        {'L', krCanvas::kDragLockCommand},      {'S', krCanvas::kSnapCommand},
        {'O', krCanvas::kAddDrawObjectCommand},
    };
    // Key '1' gives the first preset command and '9' gives that command + 8, the ninth.
    for (int number = 1; number <= 9; ++number)
        keys.emplace_back('0' + number, krCanvas::kFirstPresetCommand + number - 1);
    // Preset 10 has no key; Delete and the arrows are handled as keys.
    for (int key : {int('0'), int('X'), int('P'), int(WXK_DELETE), int(WXK_LEFT)})
        keys.emplace_back(key, -1);
    const wxAcceleratorTable* table = view->GetAcceleratorTable();
    ASSERT_TRUE(table->IsOk());
    for (const auto& key : keys)
    {
        SCOPED_TRACE(key.first);
        wxKeyEvent plain(wxEVT_KEY_DOWN);
        plain.m_keyCode = key.first;
        // GetCommand returns -1 when no entry matches, which is what the pairs holding -1 expect.
        EXPECT_EQ(table->GetCommand(plain), key.second);
        // The entries carry no modifier, so a key pressed together with Control must not match:
        // Ctrl+C, for one, must not toggle the connections.
        wxKeyEvent withControl(plain);
        withControl.SetControlDown(true);
        EXPECT_EQ(table->GetCommand(withControl), -1);
    }

    // A key pressed on the display while the view has the focus reaches the command.
    view->SetFocus();
    // Focus is handed over through the event loop. A key pressed before it arrives could go to
    // another window.
    ASSERT_TRUE(krTest::PumpEventsUntil([this] { return wxWindow::FindFocus() == view; }));
    const bool grid = view->IsGridShown();
    baseDialogsTest::PressKey(view, GDK_KEY_g);
    EXPECT_NE(view->IsGridShown(), grid);
}

// The grid size took any number: 0 or a negative size left the plan without a grid and the
// snap without steps, and a tiny one had the background drawn with a line every pixel.
TEST_F(krCanvasCommandsTest, TheGridSizeTakesNumbersAboveZeroOnly)
{
    struct Case
    {
        const char* typed;
        int answer;
        float size;
    };
    // A size of 40 in the last column means the input was refused or cancelled. "1e999" is beyond
    // the range of a double, and "1e-60" is above zero as a double but becomes 0 when stored as a
    // float. Blanks around a number are accepted, letters after it are not.
    const Case cases[] = {
        {"25", wxID_OK, 25},    {" 12.5 ", wxID_OK, 12.5f}, {"0.001", wxID_OK, 0.001f},
        {"abc", wxID_OK, 40},   {"12abc", wxID_OK, 40},     {"", wxID_OK, 40},
        {"0", wxID_OK, 40},     {"-5", wxID_OK, 40},        {"1e999", wxID_OK, 40},
        {"1e-60", wxID_OK, 40}, {"nan", wxID_OK, 40},       {"25", wxID_CANCEL, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        view->SetGridSize(40);
        // Brings the background up to date after SetGridSize, so that the last check of the round
        // judges the command's own redraw.
        view->UpdateBackgroundBitmap();
        // The callable gets the dialog that the command made, and what it returns is the answer
        // the command sees. The call count below proves that it ran, as the checks inside would
        // otherwise pass unnoticed.
        krTest::DialogScript<krStringDialog> dialog([&](krStringDialog& asked) {
            EXPECT_EQ(asked.GetParent(), view);
            EXPECT_EQ(asked.GetTitle(), "Set grid size");
            EXPECT_EQ(asked.GetValue(), "40.00");
            EXPECT_FALSE(asked.GetTextField()->HasFlag(wxTE_PASSWORD));
            asked.GetTextField()->SetValue(c.typed);
            return c.answer;
        });
        Command(krCanvas::kGridSizeCommand);
        EXPECT_EQ(dialog.calls, 1);
        EXPECT_FLOAT_EQ(view->GetGridSize(), c.size);
        EXPECT_FALSE(view->IsBackgroundStale()) << "the background is drawn at once";
    }
}

class krCanvasScaleTest : public krCanvasCommandsTest
{
protected:
    // Runs the scale command with its dialog shown for real: the scale is typed and the
    // button pressed inside the dialog's modal loop.
    void Scale(const wxString& typed, int button)
    {
        krTest::ModalAnswers::Push(wxID_NONE);
        krTest::DialogScript<krScaleDialog> script([&](krScaleDialog& dialog) {
            EXPECT_EQ(dialog.GetParent(), view);
            EXPECT_EQ(dialog.GetTitle(), "Set scale");
            // Queued, so that it runs once the modal loop is going. The text and the button are
            // copied because the call comes later; the dialog outlives its own loop, so a
            // reference is enough.
            dialog.CallAfter([&dialog, typed, button] {
                dialog.GetTextField()->SetValue(typed);
                baseDialogsTest::Press(&dialog, button);
                // If the button did not close the dialog, its loop would go on and the test would
                // hang. The failure is recorded and the loop ended by hand.
                if (dialog.IsModal())
                {
                    ADD_FAILURE() << "the dialog was left running";
                    dialog.EndModal(wxID_ABORT);
                }
            });
            return wxID_NONE;
        });
        Command(krCanvas::kScaleCommand);
        EXPECT_EQ(script.calls, 1);
    }
};

// Distances from the middle are multiplied by the typed number. For the first scaling x of the
// left box becomes 50 + (0 - 50) * 2 = -50 and x of the right one 50 + (100 - 50) * 2 = 150.
TEST_F(krCanvasScaleTest, ScalingActsOnTheSelectedObjectsOrElseOnTheWholeShow)
{
    Box* left = AddBox(0, 0);
    Box* right = AddBox(100, 0);
    // In the show but not in the view.
    Box* elsewhere = AddBox(100, 100);
    Show({left, right});

    Scale("2", wxID_OK);
    // About the middle of all three, (50, 50).
    EXPECT_EQ(left->GetPosition(), wxRealPoint(-50, -50));
    EXPECT_EQ(right->GetPosition(), wxRealPoint(150, -50));
    EXPECT_EQ(elsewhere->GetPosition(), wxRealPoint(150, 150));

    view->DeselectObjectsExcept(right);
    Scale("3", wxID_OK);
    EXPECT_EQ(right->GetPosition(), wxRealPoint(150, -50)) << "alone it is its own middle";
    EXPECT_EQ(left->GetPosition(), wxRealPoint(-50, -50));

    view->DeselectObjectsExcept(nullptr);
    // Clears the stale mark left by the scalings before, so that the last check can only be met by
    // the cancelled one.
    view->UpdateBackgroundBitmap();
    Scale("0.5", wxID_CANCEL);
    EXPECT_EQ(left->GetPosition(), wxRealPoint(-50, -50));
    EXPECT_EQ(elsewhere->GetPosition(), wxRealPoint(150, 150));
    EXPECT_TRUE(view->IsBackgroundStale()) << "the objects went back";
}

TEST_F(krCanvasCommandsTest, DeleteAsksOnlyWhenTheViewHasASelection)
{
    Box* box = AddBox(0, 0);
    Box* elsewhere = AddBox(100, 0);
    Show({box});
    // Selected in the show but not part of the view, so the Delete key must not count it.
    elsewhere->Select(true);
    Key(wxEVT_KEY_DOWN, WXK_DELETE);
    EXPECT_FALSE(view->GetDialogHandler().HasDialogsOpen());

    view->DeselectObjectsExcept(box);
    Key(wxEVT_KEY_UP, WXK_DELETE);
    EXPECT_FALSE(view->GetDialogHandler().HasDialogsOpen()) << "a release asks nothing";
    Key(wxEVT_KEY_DOWN, WXK_DELETE);
    // The cast gives null both when no dialog has this id and when it is of another type, so one
    // check covers both.
    auto* question = dynamic_cast<gxMessageDialog*>(
        view->GetDialogHandler().GetDlgById(krCanvas::kDeleteQuestionId));
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->IsShown());
    // As the question is not modal, the key handler has returned and the view goes on working
    // while it is open.
    EXPECT_FALSE(question->IsModal());
    EXPECT_EQ(question->GetParent(), view);
    EXPECT_EQ(question->GetTitle(), "Warning");
    EXPECT_NE(question->FindWindow(wxID_YES), nullptr);
    EXPECT_NE(question->FindWindow(wxID_CANCEL), nullptr);
    // Asking alone must leave both objects in the pool; they go only after an answer.
    EXPECT_EQ(*pool.GetPool(), (gxObjectWithPropertiesPool{box, elsewhere}));
}

// Two questions open at once each delete what was selected when they were asked and still
// exists: each Yes used to delete the selection of the moment the timer saw it, so the
// second question deleted the objects selected after it.
TEST_F(krCanvasCommandsTest, TwoQuestionsOpenAtOnceEachDeleteWhatTheyWereAskedAbout)
{
    Box* first = AddBox(0, 0);
    Box* shared = AddBox(100, 0);
    Box* second = AddBox(0, 100);
    Box* later = AddBox(100, 100);
    ShowAll();
    // The first question covers first and shared, the second covers second and shared, so one
    // object belongs to both.
    first->Select(true);
    shared->Select(true);
    Key(wxEVT_KEY_DOWN, WXK_DELETE);
    wxDialog* firstQuestion = view->GetDialogHandler().GetDlgById(krCanvas::kDeleteQuestionId);
    view->DeselectObjectsExcept(second);
    shared->Select(true);
    Key(wxEVT_KEY_DOWN, WXK_DELETE);
    // Moves the selection on to an object neither question was asked about. It would be lost if a
    // Yes took the current selection.
    view->DeselectObjectsExcept(later);
    std::vector<wxDialog*> questions;
    // GetDlgById hands back a single dialog, so both questions are gathered from the view's
    // children. The check below confirms that the older one comes first.
    for (wxWindow* child : view->GetChildren())
        if (auto* question = dynamic_cast<gxMessageDialog*>(child))
            questions.push_back(question);
    ASSERT_EQ(questions.size(), 2u);
    ASSERT_EQ(questions[0], firstQuestion);

    baseDialogsTest::Press(questions[0], wxID_YES);
    baseDialogsTest::Press(questions[1], wxID_YES);
    // The answers are taken up at the view's timer tick, both in this one.
    Tick();

    // By the time the second answer is handled, shared is already deleted and has to be passed
    // over. The pointers first, shared and second are dangling from here on.
    EXPECT_EQ(*pool.GetPool(), (gxObjectWithPropertiesPool{later}));
    EXPECT_TRUE(later->IsSelected());
    EXPECT_FALSE(view->GetDialogHandler().HasDialogsOpen());
}

TEST_F(krCanvasCommandsTest, AddConnectionJoinsTheObjectsSelectedInTheGrid)
{
    auto* first = Add(std::make_unique<krFixture>());
    first->IDProperty().SetValue(4);
    first->SetPosition(30, 40, false);
    auto* second = Add(std::make_unique<krFixture>());
    second->IDProperty().SetValue(9);
    // The frame is its parent and deletes it in TearDown.
    auto* grid = new krPropertyGridWithPool(frame, &pool);
    g_PropertyGrid = grid;
    // Added in the opposite order to the pool, so the codes "F9", "F4" expected below show that
    // the connection follows the grid's order.
    grid->AddToPropertyGrid(second);
    grid->AddToPropertyGrid(first);
    krTest::EventRecorder added;
    // Registered after the fixtures were added, so the one event expected is that of the new
    // connection.
    pool.AddReference(&added);

    Command(krCanvas::kAddConnectionCommand);

    // Both are undone before the ASSERTs, which may leave the test early: the pool would keep a
    // pointer to a recorder that is gone, and the global one to a grid deleted with the frame.
    pool.RemoveReference(&added);
    g_PropertyGrid = nullptr;
    ASSERT_EQ(pool.GetPool()->size(), 3u);
    // New objects go to the end of the pool, behind the two fixtures.
    auto* connection = dynamic_cast<gxDrawObjectConnection*>(pool.GetPool()->back());
    ASSERT_NE(connection, nullptr);
    const wxArrayString& codes = connection->GetItemCodes();
    EXPECT_EQ(std::vector<wxString>(codes.begin(), codes.end()),
              (std::vector<wxString>{"F9", "F4"}));
    EXPECT_EQ(connection->GetPropertyGrid(), grid);
    ASSERT_EQ(added.events.size(), 1u);
    EXPECT_EQ(added.events[0].value, gxPOOL_OBJECT_ADDED);
    EXPECT_TRUE(services.notAvailable.empty());
}

TEST_F(krCanvasCommandsTest, PlanTransformsTakeTheSelectionOrElseTheWholeShow)
{
    Box* box = AddBox(10, 20);
    Box* other = AddBox(-40, 70);
    Box* hidden = AddBox(100, 0);
    Show({box, other});
    const auto at = [](const Box* b) { return b->GetPosition(); };

    view->DeselectObjectsExcept(box);
    // A quarter turn about the origin takes (x, y) to (-y, x): (10, 20) becomes (-20, 10), and the
    // next turn makes it (-10, -20).
    Command(krCanvas::kRotateCommand);
    EXPECT_EQ(at(box), wxRealPoint(-20, 10));
    EXPECT_EQ(at(other), wxRealPoint(-40, 70)) << "only the selection turns";

    view->DeselectObjectsExcept(nullptr);
    Command(krCanvas::kRotateCommand);
    EXPECT_EQ(at(box), wxRealPoint(-10, -20));
    EXPECT_EQ(at(hidden), wxRealPoint(0, 100)) << "the whole show turns, not only the view's";

    // Mirrored about the middle of all three: x from -70 to 0, y from -40 to 100.
    Command(krCanvas::kMirrorXCommand);
    EXPECT_EQ(at(box), wxRealPoint(-60, -20));
    EXPECT_EQ(at(other), wxRealPoint(0, -40));
    EXPECT_EQ(at(hidden), wxRealPoint(-70, 100));
    Command(krCanvas::kMirrorYCommand);
    EXPECT_EQ(at(box), wxRealPoint(-60, 80));
    EXPECT_EQ(at(other), wxRealPoint(0, 100));
    EXPECT_EQ(at(hidden), wxRealPoint(-70, -40));
    // Unlike the arrow keys and the grid size, these commands leave the background marked for
    // redrawing.
    EXPECT_TRUE(view->IsBackgroundStale());
}

TEST_F(krCanvasCommandsTest, SetOriginMovesTheWholeShowToTheClickedGridPoint)
{
    Box* box = AddBox(10, 20);
    Box* hidden = AddBox(100, 0);
    Show({box});
    ResetView();
    // With a step of 50 the click at (60, -40) counts as the grid point (50, -50), which is then
    // subtracted from all positions: (10, 20) becomes (-40, 70).
    view->SetGridSize(50);

    Command(krCanvas::kSetOriginCommand);
    ASSERT_TRUE(view->IsSetOriginPick());
    Mouse(wxEVT_LEFT_DOWN, Pixel(wxRealPoint(60, -40)), true);
    Mouse(wxEVT_LEFT_UP, Pixel(wxRealPoint(60, -40)), false);

    EXPECT_FALSE(view->IsPickActive());
    EXPECT_EQ(box->GetPosition(), wxRealPoint(-40, 70));
    EXPECT_EQ(hidden->GetPosition(), wxRealPoint(50, 50));
    // The centre moves by the same amount as the objects, from (0, 0) to (-50, 50).
    EXPECT_EQ(view->GetCentre(), wxRealPoint(-50, 50)) << "the picture stays where it was";
}

TEST_F(krCanvasCommandsTest, ArrangeWithNothingSelectedSaysSo)
{
    AddBox(10, 20);
    ShowAll();
    // Empties the answers and the record of messages first, so that Seen() holds just what this
    // command says.
    krTest::ModalAnswers::Clear();
    krTest::ModalAnswers::Push(wxID_OK);

    Command(krCanvas::kArrangeCommand);

    EXPECT_EQ(krTest::ModalAnswers::Seen(),
              std::vector<wxString>{"Arrange Objects: Please select objects first"});
    // Without a selection the command has nothing to place and must not leave the view waiting for
    // a click.
    EXPECT_FALSE(view->IsPickActive());
}

TEST_F(krCanvasCommandsTest, TheGuidesAreDrawnWhileAPickIsActive)
{
    // The box is drawn in red, like the marker, so it is placed away from the pixel that is
    // examined.
    AddBox(-150, -100);
    ShowAll();
    ResetView();
    // The examined point lies on x = 50, where a grid line would run. Switching the grid off
    // leaves its size in force for the pick, so the pointer at (60, 40) still goes to (50, 50).
    SetOption(krCanvas::kGridOption, false);
    view->SetGridSize(50);
    const wxImage before = Frame();
    Command(krCanvas::kSetOriginCommand);
    Mouse(wxEVT_MOTION, Pixel(wxRealPoint(60, 40)), false);

    // The marker's cross round the grid point (50, 50).
    const wxPoint cross = Pixel(wxRealPoint(50, 80));
    EXPECT_FALSE(IsNear(before, cross.x, cross.y, kRed));
    EXPECT_TRUE(IsNear(Frame(), cross.x, cross.y, kRed));
}

TEST_F(krCanvasCommandsTest, RemoveSelectedObjectsDeletesWithoutAsking)
{
    Box* box = AddBox(0, 0);
    Box* kept = AddBox(100, 0);
    ShowAll();
    view->DeselectObjectsExcept(box);
    // The command deletes within the call: no question, no answer and no tick are needed, unlike
    // with the Delete key.
    Command(krCanvas::kRemoveSelectedCommand);
    EXPECT_EQ(*pool.GetPool(), (gxObjectWithPropertiesPool{kept}));
    EXPECT_FALSE(view->GetDialogHandler().HasDialogsOpen());
}
} // namespace
