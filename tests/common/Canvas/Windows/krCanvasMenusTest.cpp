// The plan view's presets, object context menu and draw-object command, in a plan tab whose
// filter bar the presets read and set; the menus open on the display.
#include "../../Dialogs/BaseDialogsTestSupport.h"
#include "../../KorvidObjects/ZyrNodeTestSupport.h"
#include "DialogScript.h"
#include "PlanViewCommandsSupport.h"

#include "Canvas/DrawObjects/DrawObjectCircel.h"
#include "Canvas/FilterCanvas.h"
#include "Canvas/krDrawObjectWizardRunner.h"
#include "Dialogs/krStringAndOptionsDialog.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krNetworkItem.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace
{
using krTest::Enabled;
using krTest::Labels;
using krTest::ShownItem;
using planView::Box;

// Drives the plan view's menus and commands and checks what they do to the view, the show and the
// filter bar. The fixture swaps the plain view for the one inside a filter tab, because a preset
// also saves and restores the typed filter. Its helpers put objects straight into the pool and
// select them; the tests then open a menu and choose an entry by its index, or send a command
// directly. Scripts stand in for the preset dialog and the draw-object wizard, and have to be
// installed before the command that opens them.
const wxColour kRed(255, 0, 0);
const wxColour kGreen(0, 255, 0);
const char* const kFixtureFilter = "GenericDescription==Fixture";

// The view of PlanCommandsTest replaced by the view of a plan tab over the show.
class krCanvasMenusTest : public planView::PlanCommandsTest
{
protected:
    void SetUp() override
    {
        // The base class makes a view of its own. It is hidden, and view is pointed at the tab's
        // canvas, so that the tests work on the new one. The wait matters because menus and key
        // presses need a window that is really on the display.
        PlanCommandsTest::SetUp();
        view->Hide();
        tab = new krFilterCanvas(frame, -1, &pool, "Plan", wxString());
        tab->SetSize(frame->GetClientSize());
        tab->Layout();
        view = tab->GetCanvas();
        ASSERT_TRUE(krTest::PumpEventsUntil([this] { return view->IsShownOnScreen(); }));
    }

    // As if the user had typed the text into the empty filter bar and paused.
    void TypeFilter(const wxString& text)
    {
        // Sends the timer event by hand instead of waiting for the bar's own typing pause. The
        // local timer is never started and only serves to build the event.
        gxFilterComboCtrl* bar = tab->GetFilterBar();
        bar->GetTextCtrl()->SetValue(text);
        bar->GetTextCtrl()->SetInsertionPointEnd();
        wxTimer timer;
        wxTimerEvent pause(timer);
        bar->OnTimer(pause);
    }

    krFixture* AddFixture(float x, float y)
    {
        auto* fixture = new krFixture;
        fixture->SetPosition(x, y, false);
        pool.PushBack(fixture, true, false);
        return fixture;
    }

    template <typename Item = krNetworkItem>
    Item* AddItem(float x, float y)
    {
        auto* item = new Item;
        item->SetPosition(x, y, false);
        pool.PushBack(item, true, false);
        return item;
    }

    Box* AddBox(float x, float y)
    {
        auto* box = new Box(x, y, kRed, kGreen);
        pool.PushBack(box, true, false);
        return box;
    }

    // Clears the old selection first, then selects in the order given; the menu tests pass both
    // orders of a pair.
    void Select(const gxObjectWithPropertiesPool& objects)
    {
        view->DeselectObjectsExcept(nullptr);
        for (gxObjectWithProperties* object : objects)
            object->Select(true);
    }

    krFilterCanvas* tab = nullptr;
};

// Save Preset takes index 0, so the label of preset n sits at index n, while the view's presets
// count from 0: preset 3 is labels[3] here and GetPreset(2) in the view.
std::vector<wxString> EmptyPresets()
{
    std::vector<wxString> labels = {"Save Preset"};
    for (int number = 1; number <= krCanvas::kPresetCount; ++number)
        labels.push_back(wxString::Format("%d Empty", number));
    return labels;
}

TEST_F(krCanvasMenusTest, ANewViewOffersTenEmptyPresetsThatCannotBeRecalled)
{
    // With -1 the menu is opened and its entries are read, but none is chosen. There are eleven:
    // saving, the only one enabled, and the ten presets.
    std::vector<ShownItem> items = ClickMenu(krCanvas::kPresetsButton, -1);
    EXPECT_EQ(Labels(items), EmptyPresets());
    std::vector<bool> enabled(11, false);
    enabled[0] = true;
    EXPECT_EQ(Enabled(items), enabled);

    // The commands are sent directly, past the disabled entries. The filter typed beforehand shows
    // that an empty preset does not overwrite it, and the centre and the missing animation show
    // that the view is not moved.
    TypeFilter("Name==Spot");
    for (int number = 1; number <= krCanvas::kPresetCount; ++number)
        Command(krCanvas::kFirstPresetCommand + number - 1);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(view->GetCentre(), wxRealPoint(0, 0));
    EXPECT_EQ(tab->GetFilterBar()->GetTypedValue(), "Name==Spot");
}

TEST_F(krCanvasMenusTest, APresetKeepsTheViewAndTheTypedFilterAndItsKeyBringsThemBack)
{
    krFixture* fixture = AddFixture(-100, 0);
    AddUniverse(1, krUNIVERSE_ARTNET, "Stage");
    ASSERT_EQ(view->GetObjects().size(), 2u);
    view->SetScale(2, 0);
    view->SetCentre(wxRealPoint(100, 50), 0);
    TypeFilter(kFixtureFilter);
    ASSERT_EQ(tab->GetFilterBar()->GetTypedValue(), kFixtureFilter);
    ASSERT_EQ(view->GetObjects(), (gxObjectWithPropertiesPool{fixture}));

    // The script answers the dialog from inside the menu click, so it must exist before the click.
    // Selection 2 is the third choice, Preset 3, and the value returned is the dialog's result.
    krTest::DialogScript<krStringAndOptionsDialog> save([this](krStringAndOptionsDialog& asked) {
        EXPECT_EQ(asked.GetParent(), view);
        EXPECT_EQ(asked.GetTitle(), "Save Preset");
        EXPECT_EQ(asked.GetValue(), "");
        EXPECT_EQ(asked.GetSelection(), 0) << "the first option is chosen";
        wxChoice* numbers = asked.GetChoice();
        EXPECT_EQ(numbers->GetCount(), 10u);
        EXPECT_EQ(numbers->GetString(0), "Preset 1");
        EXPECT_EQ(numbers->GetString(9), "Preset 10");
        asked.GetTextField()->SetValue("Stage  ");
        numbers->SetSelection(2);
        return wxID_OK;
    });
    ClickMenu(krCanvas::kPresetsButton, 0);
    EXPECT_EQ(save.calls, 1);
    const krCanvas::Preset& preset = view->GetPreset(2);
    // The name is stored as typed, trailing spaces included; the menu label further down shows it
    // without them.
    EXPECT_EQ(preset.name, "Stage  ");
    EXPECT_EQ(preset.filter, kFixtureFilter);
    EXPECT_FLOAT_EQ(preset.scale, 2);
    EXPECT_FLOAT_EQ(preset.centreX, 100);
    EXPECT_FLOAT_EQ(preset.centreY, 50);

    std::vector<wxString> labels = EmptyPresets();
    labels[3] = "3 Stage";
    std::vector<ShownItem> items = ClickMenu(krCanvas::kPresetsButton, -1);
    EXPECT_EQ(Labels(items), labels);
    ASSERT_EQ(items.size(), 11u);
    EXPECT_TRUE(items[3].enabled);

    // Elsewhere with another filter, the key 3 pressed on the display brings the preset back.
    TypeFilter("");
    ASSERT_EQ(view->GetObjects().size(), 2u);
    // A key press on the display goes to the window with the focus, so the view has to have it
    // before the key is pressed.
    view->SetFocus();
    ASSERT_TRUE(krTest::PumpEventsUntil([this] { return wxWindow::FindFocus() == view; }));
    view->SetScale(0.5f, 0);
    view->SetCentre(wxRealPoint(-20, -30), 0);
    baseDialogsTest::PressKey(view, GDK_KEY_3);
    EXPECT_EQ(tab->GetFilterBar()->GetTypedValue(), kFixtureFilter);
    EXPECT_EQ(view->GetObjects(), (gxObjectWithPropertiesPool{fixture}))
        << "the filter canvas refiltered the view";
    // 400 ms: under way after three ticks, there after the fourth.
    for (int tick = 0; tick < 3; ++tick)
        Tick();
    EXPECT_TRUE(view->IsAnimating());
    Tick();
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_FLOAT_EQ(view->GetScale(), 2);
    EXPECT_EQ(view->GetCentre(), wxRealPoint(100, 50));
}

TEST_F(krCanvasMenusTest, SavingNeedsOkAndAnEmptyNameEmptiesThePreset)
{
    view->SetPreset(0, {"Name==Spot", 3, 1, 2, "Front"});
    struct Case
    {
        const char* name;
        int answer;
        bool kept;
    };
    // The name is also the text typed into the dialog. The cancelled case comes first, while the
    // preset is still "Front"; OK with an empty text then clears it. The script leaves the number
    // choice alone, so the first preset is the one saved to.
    const Case cases[] = {{"Back", wxID_CANCEL, true}, {"", wxID_OK, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krTest::DialogScript<krStringAndOptionsDialog> save([&c](krStringAndOptionsDialog& asked) {
            asked.GetTextField()->SetValue(c.name);
            return c.answer;
        });
        Command(krCanvas::kSavePresetCommand);
        EXPECT_EQ(save.calls, 1);
        EXPECT_EQ(view->GetPreset(0).name, c.kept ? "Front" : "");
    }
}

TEST_F(krCanvasMenusTest, ARightClickOnAnUnselectedObjectOpensNothing)
{
    Box* box = AddBox(0, 0);
    Box* selected = AddBox(100, 0);
    // Another object is selected, so the menu stays shut because of what was clicked and not for
    // lack of a selection. The last click shows that the menu does open on the selected box.
    Select({selected});
    EXPECT_TRUE(RightClick(box->GetPosition(), -1).empty());
    EXPECT_TRUE(RightClick(wxRealPoint(0, 100), -1).empty()) << "nor one on no object";
    EXPECT_EQ(RightClick(selected->GetPosition(), -1).size(), 4u);
}

TEST_F(krCanvasMenusTest, ConnectionAndHybridEntriesAppearOnlyWhenTheyApply)
{
    krFixture* fixture = AddFixture(-100, 0);
    krNetworkItem* item = AddItem(100, 0);
    Box* box = AddBox(0, 100);
    const std::vector<wxString> always = {"Remove Selected Objects", "Remove Hybrid Partner",
                                          "Arrange Objects"};
    const auto viewEntries = [](const std::vector<ShownItem>& items) {
        std::vector<wxString> labels;
        for (const ShownItem& shown : items)
        {
            if (shown.label == "-")
                break;
            labels.push_back(shown.label);
        }
        return labels;
    };
    struct Case
    {
        const char* name;
        gxObjectWithPropertiesPool selected;
        std::vector<wxString> added;
    };
    // Two or more objects bring Add Connection. The hybrid entry needs exactly a fixture and a
    // network item, in either order: a box instead of the item, or a box as a third object, takes
    // it away.
    const Case cases[] = {
        {"fixture", {fixture}, {}},
        {"fixture and box", {fixture, box}, {"Add Connection"}},
        {"fixture and item", {fixture, item}, {"Add Connection", "Create Hybrid Fixture"}},
        {"item and fixture", {item, fixture}, {"Add Connection", "Create Hybrid Fixture"}},
        {"three", {fixture, item, box}, {"Add Connection"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Select(c.selected);
        std::vector<wxString> expected = always;
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(viewEntries(RightClick(fixture->GetPosition(), -1)), expected);
    }
    // The fixture's own entries follow the separator.
    Select({fixture});
    const std::vector<ShownItem> items = RightClick(fixture->GetPosition(), -1);
    ASSERT_GT(items.size(), 4u);
    EXPECT_EQ(items[3].label, "-");
    EXPECT_EQ(items[4].label, "Create Group");
}

TEST_F(krCanvasMenusTest, AHybridFixturePairsBothSidesAndRemovingItClearsBoth)
{
    krFixture* fixture = AddFixture(-100, 0);
    krNetworkItem* item = AddItem(100, 0);
    Select({item, fixture});
    // Index 4 follows from the selection: the three standing entries are 0 to 2, Add Connection is
    // 3 and Create Hybrid Fixture is 4. The item is selected before the fixture, yet each ends up
    // as the other's partner.
    const std::vector<ShownItem> items = RightClick(item->GetPosition(), 4);
    ASSERT_GT(items.size(), 4u);
    ASSERT_EQ(items[4].label, "Create Hybrid Fixture");
    EXPECT_EQ(fixture->GetHybridPartner(), item);
    EXPECT_EQ(item->GetHybridPartner(), fixture);

    // Only the item is selected, so clearing the fixture's side has to go through the partner.
    Select({item});
    ASSERT_EQ(RightClick(item->GetPosition(), 1)[1].label, "Remove Hybrid Partner");
    EXPECT_EQ(fixture->GetHybridPartner(), nullptr);
    EXPECT_EQ(item->GetHybridPartner(), nullptr);
    // Without a partner, or with nothing selected in the view, it does nothing.
    Command(krCanvas::kRemoveHybridCommand);
    view->DeselectObjectsExcept(nullptr);
    Command(krCanvas::kRemoveHybridCommand);
}

// A ZYR node that records the commands of its own menu entries.
class RecordingNode : public krTest::TestZyrNode
{
public:
    void OnContextResult(wxCommandEvent& event, wxWindow* window) override
    {
        commands.push_back(event.GetId());
        windows.push_back(window);
    }
    std::vector<int> commands;
    std::vector<wxWindow*> windows;
};

TEST_F(krCanvasMenusTest, ANodesOwnEntryChosenInTheContextMenuReachesTheNode)
{
    auto* node = AddItem<RecordingNode>(60, -40);
    Select({node});
    // One selected object gives three view entries and a separator at 3, so index 4 is the node's
    // first own entry.
    const std::vector<ShownItem> items = RightClick(node->GetPosition(), 4);
    ASSERT_GT(items.size(), 4u);
    EXPECT_EQ(items[3].label, "-");
    EXPECT_EQ(items[4].label, "Remove Lost");
    EXPECT_EQ(node->commands, std::vector<int>{krID_REMOVE_LOST});
    EXPECT_EQ(node->windows, std::vector<wxWindow*>{view});
    EXPECT_EQ(*pool.GetPool(), (gxObjectWithPropertiesPool{node}));
}

// A circle that counts its destruction.
class CountedCircle : public gxDrawObjectCircel
{
public:
    explicit CountedCircle(int& destroyed) : m_destroyed(destroyed) {}
    // A copy would count its own destruction as well and spoil the total.
    CountedCircle(const CountedCircle&) = delete;
    CountedCircle& operator=(const CountedCircle&) = delete;
    ~CountedCircle() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

// The draw-object wizard as a script: it ends with the answer and a circle of radius 30 at the
// position it is given. The circles count their destruction in destroyed.
class CircleWizard : public krDrawObjectWizardRunner
{
public:
    explicit CircleWizard(int& destroyed) : m_destroyed(destroyed) {}

    struct Call
    {
        wxWindow* parent;
        wxPoint position;
    };

    // Builds a circle for any answer, so that a cancelled run also has an object to dispose of.
    // The made pointer is taken before the circle is moved into the result and does not own it:
    // after a cancelled run it must not be used.
    krDrawObjectWizardResult Run(wxWindow* parent, wxPoint position) override
    {
        calls.push_back({parent, position});
        krDrawObjectWizardResult result;
        result.answer = answer;
        auto circle = std::make_unique<CountedCircle>(m_destroyed);
        circle->SetPosition(static_cast<float>(position.x), static_cast<float>(position.y), false);
        circle->RadiusProperty().SetValue(30);
        made = circle.get();
        result.object = std::move(circle);
        return result;
    }

    krDrawObjectWizardResult::Answer answer = krDrawObjectWizardResult::kOk;
    std::vector<Call> calls;
    gxDrawObjectCircel* made = nullptr;

private:
    int& m_destroyed;
};

class krCanvasDrawObjectTest : public krCanvasMenusTest
{
protected:
    void SetUp() override
    {
        krCanvasMenusTest::SetUp();
        auto runner = std::make_unique<CircleWizard>(destroyed);
        wizard = runner.get();
        krSetDrawObjectWizardRunner(std::move(runner));
    }
    void TearDown() override
    {
        // Takes the script out again, so that it does not stay installed for later tests; it
        // refers to destroyed, a member of this fixture.
        krSetDrawObjectWizardRunner(nullptr);
        krCanvasMenusTest::TearDown();
    }

    // Outlives the show, which deletes the circle it holds.
    int destroyed = 0;
    CircleWizard* wizard = nullptr;
};

TEST_F(krCanvasDrawObjectTest, TheWizardsObjectJoinsTheShowSelectedAtTheViewsCentre)
{
    Box* box = AddBox(0, 0);
    Select({box});
    // Neither coordinate is whole. The wizard is given the nearest whole point, (100, -50);
    // cutting off the fraction would give -49.
    view->SetCentre(wxRealPoint(100.4, -49.6), 0);
    ClickMenu(krCanvas::kDrawObjectButton, 0);

    ASSERT_EQ(wizard->calls.size(), 1u);
    EXPECT_EQ(wizard->calls[0].parent, view);
    EXPECT_EQ(wizard->calls[0].position, wxPoint(100, -50));
    gxDrawObjectCircel* circle = wizard->made;
    EXPECT_EQ(*pool.GetPool(), (gxObjectWithPropertiesPool{box, circle}));
    EXPECT_TRUE(circle->IsSelected());
    EXPECT_TRUE(box->IsSelected()) << "the selection is added to";
    EXPECT_EQ(view->GetObjects(), (gxObjectWithPropertiesPool{box, circle}));
    EXPECT_EQ(circle->GetPosition(), wxRealPoint(100, -50));
    EXPECT_DOUBLE_EQ(circle->GetWidth(), 60);
    EXPECT_DOUBLE_EQ(circle->GetHeight(), 60);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(krCanvasDrawObjectTest, ACancelledWizardsObjectIsDeleted)
{
    wizard->answer = krDrawObjectWizardResult::kCancelled;
    Command(krCanvas::kAddDrawObjectCommand);
    EXPECT_EQ(wizard->calls.size(), 1u);
    // One circle was made, and it is destroyed exactly once. The cancelled wizard is also not
    // reported as unavailable.
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(pool.GetPool()->empty());
    EXPECT_TRUE(services.notAvailable.empty());
}

TEST_F(krCanvasDrawObjectTest, WithoutTheWizardTheCommandSaysItIsNotAvailable)
{
    // Removing the runner makes the wizard unavailable, so the wizard pointer must not be used
    // from here on.
    krSetDrawObjectWizardRunner(nullptr);
    Command(krCanvas::kAddDrawObjectCommand);
    EXPECT_EQ(services.notAvailable, std::vector<wxString>{"Add Draw Object"});
    EXPECT_TRUE(pool.GetPool()->empty());
}
} // namespace
