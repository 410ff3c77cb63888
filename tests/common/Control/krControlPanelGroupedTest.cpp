/*
 * Drives an Intensity widget and a widget for a group of same-named cells through their real
 * controls, then compares the channel values with lists worked out by hand. Set-up patches two
 * fixtures of one type and a third of another and selects all three, so a test can tell what
 * crosses to another type from what stays within one. Tests place a widget, click or drag, and
 * where a fade matters run the timers before reading the channels again. A channel that nothing
 * controls reads -1, which keeps it distinct from a channel held at 0.
 */
#include "ParameterWidgetSupport.h"

#include "Control/krControlPanelGroupedParameter.h"
#include "Control/krControlPanelIntensityParameter.h"
#include "CustomControls/krSlider.h"
#include "FixtureLibrary/gxLibParameter.h"
#include "KorvidObjects/krFixture.h"

#include <wx/statbox.h>

namespace
{
using krTest::Click;
using krTest::Drag;
using krTest::Tick;

// The Mover 16 bit's master Red is parameter 6 on channel 7; its cells are parameters 7..14 on
// channels 8..15. The Matrix 16 bit at 301 has its sixteen Red channels on 302..317.
constexpr int kFirstCell = 7;
// Counted from 1 within the fixture, while kFirstCell is an index from 0; the two must move
// together if the Mover's definition changes.
constexpr int kCellChannel = 8;

class krControlPanelGroupedTest : public krTest::WidgetShow
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the patching, the selection and the page used below
        // come from the base class.
        WidgetShow::SetUp();
        first = &AddPatched(1, 1);
        second = &AddPatched(2, 101);
        // A second type with cells of the same name, but coarse and fine channels for each. It
        // shows which actions match by name and which by library parameter.
        matrix = &AddPatched(3, 301, "Matrix", "16 bit");
        SelectOnly({first, second, matrix});
        // The page shows one fixture while three are selected; values on the other two therefore
        // prove that a widget works on the selection.
        page->fixture = first;
    }

    // Uses the first two parameters, the coarse and fine Intensity on channels 1 and 2. The raw
    // pointer returned does not own the widget and must not be used once the widgets are cleared
    // or rebuilt.
    krControlPanelIntensityParameter* PlaceIntensity()
    {
        return Place(std::make_unique<krControlPanelIntensityParameter>(content, Parameter(0),
                                                                        Parameter(1), -2));
    }

    // The group name is fixed to "Red"; type and mode pick the library definition whose cells are
    // gathered. The page goes in as well, as ticking Show All makes the group ask it for a new
    // layout.
    krControlPanelGroupedParameter* PlaceGroup(const wxString& type = "Mover",
                                               const wxString& mode = "16 bit")
    {
        return Place(std::make_unique<krControlPanelGroupedParameter>(
            content, Definition(type, mode), "Red", page));
    }

    // The Mover's eight cell channels from the fixture's address.
    std::vector<int> Cells(int address) const
    {
        // Both ends are included: address 101 gives 101 + 8 - 1 = 108 up to 101 + 8 + 6 = 115,
        // eight channels.
        return Channels(address + kCellChannel - 1, address + kCellChannel + 6);
    }

    // The expected list when all eight cells agree; Eight(-1) means released, Eight(0) means held
    // at zero.
    static std::vector<int> Eight(int value) { return std::vector<int>(8, value); }

    krFixture* first = nullptr;
    krFixture* second = nullptr;
    krFixture* matrix = nullptr;
};

TEST_F(krControlPanelGroupedTest, IntensityZeroAndFullActAtOnce)
{
    krControlPanelIntensityParameter* widget = PlaceIntensity();
    for (int value : {255, 0})
    {
        SCOPED_TRACE(value);
        // Each round starts released, so the control state and the label checked below come from
        // this click and not from the round before.
        widget->Release();
        widget->OnUpdateUI(false);
        Click(content->FindWindow(value ? 6504 : 6503));
        // Coarse and fine get the same byte, so Full is 255, 255, the top of the 16 bit range, and
        // not 255, 0.
        EXPECT_EQ(Channels(1, 2), (std::vector<int>{value, value}));
        EXPECT_EQ(Channels(101, 102), (std::vector<int>{value, value}));
        EXPECT_EQ(Channel(301), -1) << "another type's Intensity is another library parameter";
        EXPECT_EQ(widget->GetValue(), value);
        EXPECT_EQ(widget->GetSlider()->GetValue(), value);
        EXPECT_TRUE(widget->IsControlled());
        widget->OnUpdateUI(false);
        EXPECT_EQ(ButtonLabel(*widget), "Release");
    }
}

TEST_F(krControlPanelGroupedTest, IntensityButtonsHaveTheirLabelsAndIds)
{
    PlaceIntensity();
    const std::pair<int, const char*> buttons[] = {
        {6503, "Zero"}, {6504, "Full"}, {6505, "Fade Out"}};
    for (const auto& [id, label] : buttons)
    {
        auto* button = dynamic_cast<krCPButton*>(content->FindWindow(id));
        ASSERT_NE(button, nullptr) << label;
        EXPECT_EQ(button->GetPalette().Look(gxBUTTON_NORMAL).label, label);
    }
}

TEST_F(krControlPanelGroupedTest, IntensityFadeOutReachesZeroInFiveSeconds)
{
    krControlPanelIntensityParameter* widget = PlaceIntensity();
    Drag(widget->GetSlider(), 200);
    Click(content->FindWindow(6505));
    EXPECT_EQ(widget->GetSlider()->GetValue(), 0) << "the widget shows 0 at once";
    EXPECT_EQ(widget->GetValueLabel()->GetLabel(), "0");
    EXPECT_TRUE(widget->IsControlled());
    EXPECT_EQ(Channels(1, 2), (std::vector<int>{200, 200}));
    // The fade is linear over 5000 ms: from 200 it loses 40 a second, so half the time leaves 100
    // and the second half reaches 0.
    RunTimers(2500);
    EXPECT_EQ(Channels(1, 2), (std::vector<int>{100, 100}));
    RunTimers(2500);
    EXPECT_EQ(Channels(1, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(Channels(101, 102), (std::vector<int>{0, 0}));
}

TEST_F(krControlPanelGroupedTest, GroupHoldsTheSameNamedCells)
{
    krControlPanelGroupedParameter* group = PlaceGroup();
    EXPECT_EQ(group->GetName(), "All Red");
    EXPECT_EQ(group->GetGroupName(), "Red");
    ASSERT_EQ(group->GetGroupParameters().size(), 8u);
    // Order counts as well as content: the group's parameters 7 to 14 follow the library, and the
    // first of them serves as the coarse parameter.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(group->GetGroupParameters()[i], Parameter(kFirstCell + static_cast<int>(i)));
    EXPECT_EQ(group->GetCoarseParameter(), Parameter(kFirstCell)) << "not the master Red";
    EXPECT_EQ(group->GetFineParameter(), nullptr);
    EXPECT_FALSE(group->GetShowAllBox()->GetValue());
    EXPECT_TRUE(group->GetCellWidgets().empty()) << "made only when shown";
}

TEST_F(krControlPanelGroupedTest, AllRedPutsTheValueOnEveryCellOfEverySelectedFixture)
{
    krControlPanelGroupedParameter* group = PlaceGroup();
    // The group matches by name across types, so one drag reaches the Matrix too, and its fine
    // channels take the same 100 as the coarse ones.
    Drag(group->GetSlider(), 100);
    EXPECT_EQ(Cells(1), Eight(100));
    EXPECT_EQ(Cells(101), Eight(100));
    EXPECT_EQ(Channels(302, 317), std::vector<int>(16, 100)) << "the Matrix's cells and fines";
    EXPECT_EQ(Channel(7), -1) << "the master Red is no cell";
    EXPECT_EQ(Channel(1), -1);
    EXPECT_TRUE(group->IsControlled());
    EXPECT_EQ(matrix->UpdateStatus(), krLAYER_TAKE_OVER);
}

TEST_F(krControlPanelGroupedTest, ShowAllAddsAWidgetPerCellShowingItsValue)
{
    krControlPanelGroupedParameter* group = PlaceGroup();
    std::vector<uint8_t> received(512, 0);
    // The buffer counts from 0: index 8 + 4 - 1 = 11 is channel 12, the fifth cell. It must be
    // received before the Lock below, which takes the 33 as its value.
    received[kCellChannel + 4 - 1] = 33;
    Receive(received);
    const krFixtureParameterList& parameters = first->GetParameters();
    // No timer runs in this test, so the fade to 150 never advances; the cell widget must show the
    // target and not the level reached.
    parameters[kFirstCell + 1]->SetTakeOverValue(150, 1000);
    parameters[kFirstCell + 2]->SetTakeOverValue(60, 0);
    parameters[kFirstCell + 4]->Lock();

    // Ticking makes the cell widgets, which read their values at that moment, so the take-over
    // values and the lock have to be in place already.
    Tick(group->GetShowAllBox(), true);
    EXPECT_TRUE(group->IsShowAll());
    // The choice is stored on the library parameter of the first cell, which fixtures of one type
    // share.
    EXPECT_TRUE(Parameter(kFirstCell)->showAll);
    EXPECT_EQ(page->layouts, 1);
    const krControlPanelParameterList& cells = group->GetCellWidgets();
    ASSERT_EQ(cells.size(), 8u);
    // The running fade's target, a take-over value, a lock value; the others as made.
    const int shown[] = {0, 150, 60, 0, 33, 0, 0, 0};
    for (size_t i = 0; i < cells.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->GetName(), wxString::Format("Red %d", static_cast<int>(i) + 1));
        EXPECT_EQ(cells[i]->GetCoarseParameter(), Parameter(kFirstCell + static_cast<int>(i)));
        EXPECT_EQ(cells[i]->GetValue(), shown[i]);
        EXPECT_EQ(cells[i]->IsControlled(), shown[i] != 0);
        EXPECT_EQ(ButtonLabel(*cells[i]), shown[i] ? "Release" : "Default");
        EXPECT_TRUE(cells[i]->GetSlider()->IsShown());
    }

    // Unticking hides the cell widgets and keeps them, so the cells reference taken above stays
    // good for the second tick.
    Tick(group->GetShowAllBox(), false);
    EXPECT_FALSE(Parameter(kFirstCell)->showAll);
    EXPECT_FALSE(group->GetCellBox()->GetStaticBox()->IsShown());
    for (const auto& cell : cells)
        EXPECT_FALSE(cell->GetSlider()->IsShown());
    EXPECT_EQ(page->layouts, 2);

    Tick(group->GetShowAllBox(), true);
    EXPECT_EQ(group->GetCellWidgets().size(), 8u) << "made once";
    EXPECT_TRUE(cells[7]->GetSlider()->IsShown());
}

TEST_F(krControlPanelGroupedTest, TheShowAllChoiceIsKeptForTheType)
{
    krControlPanelGroupedParameter* group = PlaceGroup();
    Tick(group->GetShowAllBox(), true);

    // The rebuild makes the old group pointer useless, hence the new PlaceGroup. Showing the
    // second fixture proves that the choice belongs to the type and not to the fixture.
    Rebuild();
    page->fixture = second;
    group = PlaceGroup();
    EXPECT_TRUE(group->GetShowAllBox()->GetValue());
    ASSERT_EQ(group->GetCellWidgets().size(), 8u);
    EXPECT_TRUE(group->GetCellWidgets()[0]->GetSlider()->IsShown());
    EXPECT_EQ(ButtonLabel(*group->GetCellWidgets()[0]), "Release")
        << "the cells show the group's value as controlled";

    // Another type keeps its own choice.
    krControlPanelGroupedParameter* other = PlaceGroup("Matrix", "16 bit");
    EXPECT_FALSE(other->GetShowAllBox()->GetValue());
}

TEST_F(krControlPanelGroupedTest, CellWidgetsDriveTheirOwnCell)
{
    krControlPanelGroupedParameter* group = PlaceGroup();
    Tick(group->GetShowAllBox(), true);
    // The third cell is parameter 9, on channel 10 of the first Mover and 110 of the second. The
    // Matrix stays at -1, unlike with the group's slider, which matches by name.
    Drag(group->GetCellWidgets()[2]->GetSlider(), 99);
    std::vector<int> expected(8, -1);
    expected[2] = 99;
    EXPECT_EQ(Cells(1), expected);
    EXPECT_EQ(Cells(101), expected);
    EXPECT_EQ(Channels(302, 317), std::vector<int>(16, -1)) << "cells match by parameter";

    // The group's slider moves every cell widget.
    Drag(group->GetSlider(), 20);
    for (const auto& cell : group->GetCellWidgets())
    {
        EXPECT_EQ(cell->GetValue(), 20);
        EXPECT_EQ(ButtonLabel(*cell), "Release");
    }
}

TEST_F(krControlPanelGroupedTest, SixteenBitCellsGetOneWidgetEach)
{
    krControlPanelGroupedParameter* group = PlaceGroup("Matrix", "16 bit");
    // Sixteen parameters make eight widgets because each coarse and fine pair shares one.
    EXPECT_EQ(group->GetGroupParameters().size(), 16u);
    Tick(group->GetShowAllBox(), true);
    const krControlPanelParameterList& cells = group->GetCellWidgets();
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[7]->GetName(), "Red 8");
    Drag(cells[1]->GetSlider(), 100);
    // The second pair sits on channels 304 and 305; its neighbours on both sides must stay
    // released.
    EXPECT_EQ(Channels(302, 307), (std::vector<int>{-1, -1, 100, 100, -1, -1}));
}

TEST_F(krControlPanelGroupedTest, TheGroupButtonDefaultsThenReleasesEveryCell)
{
    krControlPanelGroupedParameter* group = PlaceGroup();
    Tick(group->GetShowAllBox(), true);

    // The button's action depends on the state: with nothing controlled it sets the defaults, and
    // once controlled it releases. The same click twice therefore covers both.
    Click(group->GetButton());
    EXPECT_EQ(Cells(1), Eight(0)) << "the cells' library default";
    EXPECT_EQ(Cells(101), Eight(0));
    EXPECT_EQ(first->UpdateStatus(), krLAYER_TAKE_OVER);
    EXPECT_TRUE(group->IsControlled());
    EXPECT_EQ(ButtonLabel(*group), "Release");
    for (const auto& cell : group->GetCellWidgets())
    {
        EXPECT_TRUE(cell->IsControlled());
        EXPECT_EQ(ButtonLabel(*cell), "Release");
    }

    Click(group->GetButton());
    EXPECT_EQ(Cells(1), Eight(-1));
    EXPECT_EQ(Cells(101), Eight(-1));
    EXPECT_FALSE(group->IsControlled());
    for (const auto& cell : group->GetCellWidgets())
    {
        EXPECT_FALSE(cell->IsControlled());
        EXPECT_EQ(ButtonLabel(*cell), "Default");
    }
}

TEST_F(krControlPanelGroupedTest, FadeOutOnTheGroupChangesNothing)
{
    krControlPanelGroupedParameter* group = PlaceGroup();
    Drag(group->GetSlider(), 100);
    g_AlwaysFade = true;
    group->SetTakeOverAction(krControlPanelParameter::kFadeOut);
    EXPECT_EQ(first->GetFadeCountdown(), 1000) << "statuses and fade countdowns still follow";
    // Five seconds is the full length of the Intensity fade, so a fade started here by mistake
    // would have brought the cells to 0.
    RunTimers(5000);
    EXPECT_EQ(Cells(1), Eight(100));
    EXPECT_EQ(Channels(302, 317), std::vector<int>(16, 100));
}

TEST_F(krControlPanelGroupedTest, SetToCurrentValueMovesTheGroupAndItsCells)
{
    krControlPanelGroupedParameter* group = PlaceGroup();
    Tick(group->GetShowAllBox(), true);
    // These values are set on the fixture directly, behind the widgets' backs; SetToCurrentValue
    // is what brings the widgets into line.
    first->GetParameters()[kFirstCell]->SetTakeOverValue(44, 0);
    first->GetParameters()[kFirstCell + 5]->SetTakeOverValue(66, 0);
    group->SetToCurrentValue(first, content);
    EXPECT_EQ(group->GetValue(), 44) << "the group follows its first cell";
    const krControlPanelParameterList& cells = group->GetCellWidgets();
    EXPECT_EQ(cells[0]->GetValue(), 44);
    EXPECT_EQ(cells[5]->GetValue(), 66);
    EXPECT_FALSE(cells[1]->IsControlled());

    // Releasing the group has to clear the controlled state of its cell widgets too, including the
    // two that had values of their own.
    group->Release();
    for (const auto& cell : cells)
        EXPECT_FALSE(cell->IsControlled());
}

// The fixture panel destroys the page's controls first and deletes the widgets after; a
// widget may also go while its controls stay. Neither may leave a handler behind.
TEST_F(krControlPanelGroupedTest, WidgetsAndControlsGoInEitherOrder)
{
    krControlPanelGroupedParameter* group = PlaceGroup();
    Tick(group->GetShowAllBox(), true);
    PlaceIntensity();
    // The control pointers are fetched now because the accessors go away with the widgets, while
    // the controls themselves live on in the content window.
    wxCheckBox* box = group->GetShowAllBox();
    gxSlider* cellSlider = group->GetCellWidgets()[0]->GetSlider();
    gxSlider* groupSlider = group->GetSlider();
    widgets.clear();
    // Each of these events would reach a deleted widget if its handler were still bound. The
    // channels staying at -1 show that nothing answered.
    Tick(box, false);
    Drag(cellSlider, 10);
    Drag(groupSlider, 10);
    Click(content->FindWindow(6504));
    EXPECT_EQ(Cells(1), Eight(-1));
    EXPECT_EQ(Channel(1), -1);

    Rebuild();
    group = PlaceGroup();
    Tick(group->GetShowAllBox(), true);
    PlaceIntensity();
    // This time the widgets are still alive when the controls go. No check follows: getting
    // through the rebuild and the tear-down is the test.
    Rebuild();
}
} // namespace
