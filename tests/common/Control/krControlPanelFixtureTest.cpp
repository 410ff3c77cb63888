// The fixture panel: which widgets a library fixture gets on which page, pages built when first
// shown, a fixture of the same type moving the widgets without a rebuild, the buttons acting on
// every selected fixture, and the RDM page of a matched fixture.
#include "ButtonPress.h"
#include "ControlPanelTestSupport.h"
#include "../KorvidObjects/Fixtures/RdmDeviceDouble.h"

#include "Control/krControlPanelFixture.h"
#include "Control/krControlPanelGroupedParameter.h"
#include "Control/krControlPanelIntensityParameter.h"
#include "Control/krControlPanelPanTiltParameter.h"
#include "Control/krControlSubPanel.h"
#include "CustomControls/krSlider.h"
#include "FixtureLibrary/gxLibFixture.h"
#include "KorvidObjects/krRdmResponse.h"
#include "Platform/krKeyState.h"
#include "TabPanel/krAuiNotebook.h"

#include <wx/choice.h>

#include <typeinfo>

namespace
{
using namespace krTest;

// Holds one fixture panel in the shown frame. A test first selects fixtures and then calls
// SetLibFixture, with the fixture to show or with null to have the panel take it from the
// selection. The frame owns the panel, so the base TearDown destroys both.
class ControlPanelFixtureTest : public ControlPanelShow
{
protected:
    void SetUp() override
    {
        ControlPanelShow::SetUp();
        panel = new krControlPanelFixture(frame);
        frame->GetSizer()->Add(panel, 1, wxEXPAND);
        frame->Layout();
    }

    void TearDown() override
    {
        // The maker is kept outside the panel and would outlast the test. One test registers a
        // lambda that refers to its own local variable, and another counts on no maker being
        // registered, so it is cleared here.
        krSetControlSubPanelMaker(krControlSubPanelKind::EmbeddedRdmDevice, {});
        ControlPanelShow::TearDown();
    }

    void Press(int id) { PressButton(panel, id); }

    // Chooses the page as a click on its tab does.
    void ChoosePage(krControlPanelFixture::Page page)
    {
        // The page number serves directly as the tab index, so the order of the Page values must
        // stay that of the tabs.
        panel->GetNotebook()->SetSelection(static_cast<size_t>(page));
    }

    std::vector<wxString> WidgetNames() const
    {
        std::vector<wxString> names;
        for (const auto& widget : panel->GetWidgets())
            names.push_back(widget->GetName());
        return names;
    }

    template <typename Widget>
    Widget* FindWidget(const wxString& name) const
    {
        // The qualification is needed: this member hides the function of the same name in krTest.
        return krTest::FindWidget<Widget>(*panel, name);
    }

    // The built pages, as a string of page numbers.
    std::string BuiltPages() const
    {
        std::string built;
        // Goes by IsPageBuilt and not by the notebook's tabs, so a page can be listed without
        // having a tab. One digit per page is enough while there are at most ten pages.
        for (int page = 0; page < krControlPanelFixture::kPageCount; ++page)
            if (panel->IsPageBuilt(static_cast<krControlPanelFixture::Page>(page)))
                built += static_cast<char>('0' + page);
        return built;
    }

    // The value the fixture's parameter has on the given layers. A name the fixture lacks gives
    // -2, which no test expects, so a wrong name fails the comparison instead of passing as a
    // level.
    int Controlled(krFixture& fixture, const wxString& name, int layers = krLAYER_TAKE_OVER)
    {
        krFixtureParameter* parameter = fixture.GetFixtureParameterByName(name);
        return parameter ? parameter->GetControlledValue(layers) : -2;
    }

    krControlPanelFixture* panel = nullptr;
};

TEST_F(ControlPanelFixtureTest, EachLibraryFixtureGetsItsWidgetsOnItsPages)
{
    struct Case
    {
        const char* type;
        const char* mode;
        std::vector<wxString> widgets;
    };
    // The order matters: neighbouring cases differ in library fixture, so each step makes the
    // panel build anew, and the 16-bit Mover comes twice with others in between.
    const std::vector<Case> cases = {
        // Intensity takes the Basic page's intensity widget; Dimmer is then an ordinary one.
        {"Dimmers", "Both", {"Intensity", "Dimmer"}},
        // Pan and Tilt share one pad; the master Red and the eight cells give one master and
        // one group; Speed is in no group and goes to Extra.
        {"Mover",
         "16 bit",
         {"Intensity", "Pan / Tilt", "Master Red", "All Red", "Gobo", "Zoom", "Speed"}},
        {"Panner", "Std", {"Intensity", "Pan"}},
        {"Mover", "8 bit", {"Intensity", "Pan / Tilt"}},
        // Built again, the marks the first build left are gone.
        {"Mover",
         "16 bit",
         {"Intensity", "Pan / Tilt", "Master Red", "All Red", "Gobo", "Zoom", "Speed"}},
    };
    unsigned int id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.mode);
        // Addresses 40, 80, 120, 160 and 200 leave room for the largest type, the 18 channels of
        // the 16-bit Mover, so no two fixtures overlap.
        krFixture& fixture = AddPatched(id, static_cast<int>(id * 40), c.type, c.mode);
        ++id;
        SelectOnly({&fixture});
        panel->SetLibFixture(&fixture);
        // SetLibFixture alone builds just the chosen page, and the widget list would then lack the
        // widgets of the others.
        panel->CreateAllPanels();
        EXPECT_EQ(WidgetNames(), c.widgets);
        EXPECT_NE(FindWidget<krControlPanelIntensityParameter>("Intensity"), nullptr);
        // The marks sit on the library's parameters, which fixtures of one type share, so a mark
        // left behind could affect the next build. The Red parameters are left out of this check.
        for (int i = 0; i < fixture.GetLibFixture()->GetParameterCount(); ++i)
            if (fixture.GetLibFixture()->GetParameter(i)->name != "Red")
                EXPECT_FALSE(fixture.GetLibFixture()->GetParameter(i)->panelMark);
    }
    // The panel still shows the last case, the 16-bit Mover, so the lookups from here on are about
    // its widgets.
    EXPECT_NE(FindWidget<krControlPanelPanTiltParameter>("Pan / Tilt"), nullptr);
    EXPECT_NE(FindWidget<krControlPanelGroupedParameter>("All Red"), nullptr);
    const auto* master = FindWidget<krControlPanelParameter>("Master Red");
    ASSERT_NE(master, nullptr);
    // FindWidget casts dynamically and would accept a derived widget here too; comparing the type
    // ids demands exactly the standard one.
    EXPECT_EQ(typeid(*master), typeid(krControlPanelParameter));
    // Nine parameters are called Red, so the name does not tell which one the widget drives; it
    // must be the master and not one of the eight cells.
    EXPECT_FALSE(master->GetCoarseParameter()->matrixCell);
    // The intensity widget drives the fine channel as well.
    EXPECT_NE(FindWidget<krControlPanelParameter>("Intensity")->GetFineParameter(), nullptr);
}

TEST_F(ControlPanelFixtureTest, APanAloneGetsAStandardWidget)
{
    krFixture& fixture = AddPatched(1, 1, "Panner", "Std");
    SelectOnly({&fixture});
    // With null the panel finds the fixture through the selection, so SelectOnly has to come
    // first.
    panel->SetLibFixture(nullptr);
    const auto* pan = FindWidget<krControlPanelParameter>("Pan");
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(typeid(*pan), typeid(krControlPanelParameter));
}

TEST_F(ControlPanelFixtureTest, PagesAreBuiltWhenFirstShownOrBeforeAButtonActs)
{
    krFixture& mover = AddPatched(1, 1);
    krFixture& dimmers = AddPatched(2, 60, "Dimmers", "Both");
    SelectOnly({&mover});
    panel->SetLibFixture(&mover);
    EXPECT_EQ(BuiltPages(), "0");
    EXPECT_EQ(WidgetNames(), (std::vector<wxString>{"Intensity", "Pan / Tilt"}));
    EXPECT_EQ(panel->GetNameLabel()->GetLabel(), "1 New Fixture");

    ChoosePage(krControlPanelFixture::kColourPage);
    EXPECT_EQ(BuiltPages(), "01");
    // Widgets are listed in the order their pages were built, so the last one belongs to the page
    // just chosen.
    EXPECT_EQ(WidgetNames().back(), "All Red");

    // Another library fixture: only the page chosen is built again.
    SelectOnly({&dimmers});
    panel->SetLibFixture(&dimmers);
    // The Dimmers type has no colour parameter, yet its Colour page counts as built; being built
    // says nothing about having widgets.
    EXPECT_EQ(BuiltPages(), "1");
    EXPECT_EQ(panel->GetNotebook()->GetSelection(), krControlPanelFixture::kColourPage);
    EXPECT_TRUE(panel->GetPagePanel(krControlPanelFixture::kColourPage)->IsShownOnScreen());

    // The buttons live on the Basic page; one of them builds every page.
    ChoosePage(krControlPanelFixture::kBasicPage);
    EXPECT_EQ(BuiltPages(), "01");
    Press(krControlPanelFixture::kOnId);
    // Page 5 is reported as built as well, although a fixture without a matched RDM device has
    // just five tabs.
    EXPECT_EQ(BuiltPages(), "012345");
}

TEST_F(ControlPanelFixtureTest, AFixtureOfTheSameTypeMovesTheWidgetsWithoutARebuild)
{
    krFixture& first = AddPatched(1, 1);
    krFixture& second = AddPatched(2, 40);
    krFixture& otherMode = AddPatched(3, 80, "Mover", "8 bit");
    Receive(20);
    // These states are set before the second fixture is shown, so the widgets can learn of them
    // only by reading the fixture when the panel moves to it.
    second.GetFixtureParameterByName("Intensity")->SetTakeOverValue(77, 0);
    second.GetFixtureParameterByName("Gobo")->Lock();
    SelectOnly({&first});
    panel->SetLibFixture(&first);
    panel->CreateAllPanels();
    std::vector<krControlPanelParameter*> before;
    for (const auto& widget : panel->GetWidgets())
        before.push_back(widget.get());

    SelectOnly({&second});
    panel->SetLibFixture(&second);
    std::vector<krControlPanelParameter*> after;
    for (const auto& widget : panel->GetWidgets())
        after.push_back(widget.get());
    // Equal pointers in equal order mean that the same widget objects were kept and merely given
    // another fixture.
    EXPECT_EQ(after, before);
    EXPECT_EQ(BuiltPages(), "012345");
    EXPECT_EQ(panel->GetNameLabel()->GetLabel(), "2 New Fixture");
    auto* intensity = FindWidget<krControlPanelParameter>("Intensity");
    EXPECT_TRUE(intensity->IsControlled());
    EXPECT_EQ(intensity->GetValue(), 77);
    // A lock counts as control just as a take-over value does: Gobo was locked and Intensity taken
    // over, while Zoom was left alone.
    EXPECT_TRUE(FindWidget<krControlPanelParameter>("Gobo")->IsControlled());
    EXPECT_FALSE(FindWidget<krControlPanelParameter>("Zoom")->IsControlled());

    // Leaving the Beam page chosen makes it the one page built for the next type. The 8-bit Mover
    // has the same name but another mode, which is enough to force a rebuild, and it has no beam
    // parameter, so the page stays empty.
    ChoosePage(krControlPanelFixture::kBeamPage);
    SelectOnly({&otherMode});
    panel->SetLibFixture(&otherMode);
    EXPECT_EQ(BuiltPages(), "2");
    EXPECT_EQ(WidgetNames().size(), 0u);
    ChoosePage(krControlPanelFixture::kBasicPage);
    EXPECT_EQ(WidgetNames(), (std::vector<wxString>{"Intensity", "Pan / Tilt"}));
}

TEST_F(ControlPanelFixtureTest, AFixtureWithoutLibraryFixtureLeavesThePanelEmpty)
{
    krFixture& mover = AddPatched(1, 1);
    auto* bare = new krFixture;
    pool.PushBack(bare, true, false);
    SelectOnly({&mover});
    panel->SetLibFixture(&mover);
    // Without widgets at this point, the emptiness checked below would prove nothing.
    ASSERT_FALSE(panel->GetWidgets().empty());

    SelectOnly({bare});
    panel->SetLibFixture(bare);
    EXPECT_TRUE(panel->GetWidgets().empty());
    EXPECT_EQ(panel->GetLibFixture(), nullptr);
    // The buttons go along with the widgets, so code that looks one up by its id must expect null.
    EXPECT_EQ(panel->FindWindow(krControlPanelFixture::kOnId), nullptr);
}

TEST_F(ControlPanelFixtureTest, OnGivesEverySelectedFixtureItsOwnDefaultsAndReleaseTakesThemAll)
{
    krFixture& mover = AddPatched(1, 1);
    krFixture& dimmers = AddPatched(2, 60, "Dimmers", "Both");
    krFixture& panner = AddPatched(3, 80, "Panner", "Std");
    SelectOnly({&mover, &dimmers, &panner});
    panel->SetLibFixture(nullptr);
    // Of several selected fixtures the first one is shown; the buttons still act on the whole
    // selection.
    ASSERT_EQ(panel->GetFixture(), &mover);

    Press(krControlPanelFixture::kOnId);
    // The defaults come from each fixture's own library type and not from the shown one: Mover has
    // 255 for Intensity, Dimmers 200, and Panner states no default and gets 0.
    EXPECT_EQ(Controlled(mover, "Intensity"), 255);
    EXPECT_EQ(Controlled(mover, "Pan"), 128);
    EXPECT_EQ(Controlled(mover, "Zoom"), 50);
    EXPECT_EQ(Controlled(dimmers, "Intensity"), 200);
    EXPECT_EQ(Controlled(panner, "Intensity"), 0);
    EXPECT_EQ(mover.StatusProperty().GetValue(), krLAYER_TAKE_OVER);
    // The widgets show the shown type's defaults.
    EXPECT_EQ(FindWidget<krControlPanelParameter>("Intensity")->GetValue(), 255);
    EXPECT_TRUE(FindWidget<krControlPanelParameter>("Zoom")->IsControlled());

    // The lock comes on top of the take-over values from On, so Release has to clear both layers
    // for the status masks to reach 0.
    mover.GetFixtureParameterByName("Gobo")->Lock();
    Press(krControlPanelFixture::kReleaseId);
    for (krFixture* fixture : {&mover, &dimmers, &panner})
        for (const auto& parameter : fixture->GetParameters())
            EXPECT_EQ(parameter->GetStatusMask(), 0) << parameter->GetLibParameter()->name;
    for (const auto& widget : panel->GetWidgets())
        EXPECT_FALSE(widget->IsControlled()) << widget->GetName();
}

TEST_F(ControlPanelFixtureTest, GrabOnlyShowsTheReceivedValuesAndLockHoldsThem)
{
    krFixture& mover = AddPatched(1, 1);
    krFixture& second = AddPatched(2, 40);
    std::vector<uint8_t> levels(512, 0);
    // The index is the channel less one. Gobo is parameter 15 of a fixture at address 1, thus
    // channel 16 and index 15; the second fixture starts at address 40, thus index 39.
    levels[0] = 90;  // Intensity of the first
    levels[15] = 33; // its Gobo
    levels[39] = 60; // Intensity of the second
    Receive(levels);
    SelectOnly({&mover, &second});
    panel->SetLibFixture(nullptr);

    Press(krControlPanelFixture::kGrabId);
    auto* intensity = FindWidget<krControlPanelParameter>("Intensity");
    // The slider id is a constant of the widget class and not unique to Intensity, so the search
    // is confined to the Basic page, where the Intensity widget comes first.
    auto* slider = dynamic_cast<krSlider*>(panel->GetPagePanel(krControlPanelFixture::kBasicPage)
                                               ->FindWindow(krControlPanelParameter::kSliderId));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetValue(), 90);
    EXPECT_FALSE(intensity->IsControlled());
    // Grab may move the sliders but must not take over a single channel; -1 means free. The
    // assertion stops at the first taken channel instead of reporting up to 512.
    for (int channel = 1; channel <= 512; ++channel)
        ASSERT_EQ(Channel(channel), -1) << channel;

    Press(krControlPanelFixture::kLockId);
    // The second fixture is locked at its own received 60 and not at the 90 that the widgets show
    // for the first.
    EXPECT_EQ(Controlled(mover, "Intensity", krLAYER_LOCK), 90);
    EXPECT_EQ(Controlled(second, "Intensity", krLAYER_LOCK), 60);
    EXPECT_EQ(mover.StatusProperty().GetValue(), krLAYER_LOCK);
    EXPECT_TRUE(intensity->IsControlled());
    EXPECT_EQ(intensity->GetValue(), 90);
    EXPECT_EQ(FindWidget<krControlPanelParameter>("Gobo")->GetValue(), 33);
}

TEST_F(ControlPanelFixtureTest, RunStartsTheMacroInGroupsOfTenHalfASecondApart)
{
    std::vector<krFixture*> fixtures;
    // The fixtures may share address 1, as the test looks at when macros start and not at
    // channels. With 25 of them, the ten start times are used twice in full and once in part.
    for (unsigned int id = 1; id <= 25; ++id)
        fixtures.push_back(&AddPatched(id, 1));
    for (krFixture* fixture : fixtures)
        fixture->Select(true, true, 0);
    panel->SetLibFixture(nullptr);
    ASSERT_EQ(panel->GetMacroChoice()->GetStringSelection(), "Lamp On");

    Press(krControlPanelFixture::kRunId);
    std::vector<int> started(fixtures.size(), -1);
    for (int now = 0; now <= 5000; now += 50)
    {
        // Looking before the timers advance lets a macro started by the button itself count as
        // time 0. A start is noted once, so a macro that ends later does not change it.
        for (size_t k = 0; k < fixtures.size(); ++k)
            if (started[k] < 0 && fixtures[k]->GetCurrentMacro())
                started[k] = now;
        for (krFixture* fixture : fixtures)
            fixture->HandleTimer(50);
    }
    // The start time repeats after ten fixtures: numbers 1, 11 and 21 start at 0 ms, 2, 12 and 22
    // at 500 ms, and 10 and 20 last at 4500 ms, within the 5000 ms simulated.
    for (size_t k = 0; k < fixtures.size(); ++k)
        EXPECT_EQ(started[k], static_cast<int>(k % 10) * 500) << "fixture " << k + 1;
}

TEST_F(ControlPanelFixtureTest, ReleaseFadesWhenTheSettingSaysSo)
{
    krFixture& mover = AddPatched(1, 1);
    SelectOnly({&mover});
    panel->SetLibFixture(&mover);
    Press(krControlPanelFixture::kOnId);
    // Set after On, so that On takes effect at once and the fade seen below is the one of Release.
    g_AlwaysFade = true;
    Press(krControlPanelFixture::kReleaseId);
    krFixtureParameter* intensity = mover.GetFixtureParameterByName("Intensity");
    EXPECT_TRUE(intensity->IsFading());
    // The set-up makes the fade time 1. After 500 ms the value is still on its way down from 255;
    // after 1100 ms in all the fade is over and the take-over is gone from the status mask.
    mover.HandleTimer(500);
    EXPECT_GT(intensity->GetControlledValue(krLAYER_TAKE_OVER), 0);
    mover.HandleTimer(600);
    EXPECT_EQ(intensity->GetStatusMask(), 0);
}

TEST_F(ControlPanelFixtureTest, AMatchedFixtureGetsAnRdmPageWhileItIsMatched)
{
    RecordingSubPanel* rdmPanel = nullptr;
    // The maker must be registered before SetLibFixture, which creates the RDM page. The raw
    // pointer is kept for looking at the recordings; the window belongs to its parent, so the
    // pointer must not be used once the page is gone.
    krSetControlSubPanelMaker(krControlSubPanelKind::EmbeddedRdmDevice,
                              [&rdmPanel](wxWindow* parent) {
                                  rdmPanel = new RecordingSubPanel(parent);
                                  return rdmPanel;
                              });
    krFixture& matched = AddPatched(1, 1);
    RdmDeviceDouble device;
    device.Match(matched);
    SelectOnly({&matched});
    panel->SetLibFixture(&matched);
    ASSERT_EQ(panel->GetNotebook()->GetPageCount(), 6u);
    ASSERT_NE(rdmPanel, nullptr);
    EXPECT_EQ(rdmPanel->objects.back(), &device);

    // A reply of the matched device reaches the page only while it is shown.
    panel->HandleRdmResponse(&device, nullptr);
    EXPECT_EQ(rdmPanel->replies.size(), 0u);
    ChoosePage(krControlPanelFixture::kRdmPage);
    panel->HandleRdmResponse(&device, nullptr);
    EXPECT_EQ(rdmPanel->replies.size(), 1u);
    RdmDeviceDouble stranger;
    panel->HandleRdmResponse(&stranger, nullptr);
    EXPECT_EQ(rdmPanel->replies.size(), 1u);

    // The same fixture is passed again on purpose: SetLibFixture has to look at the match anew
    // even though the type has not changed. The RDM page was the chosen one, so the selection
    // falls back to Basic.
    device.RemoveMatchInfo(true);
    panel->SetLibFixture(&matched);
    EXPECT_EQ(panel->GetNotebook()->GetPageCount(), 5u);
    EXPECT_EQ(panel->GetNotebook()->GetSelection(), krControlPanelFixture::kBasicPage);
    EXPECT_EQ(panel->GetEmbeddedRdmPanel(), nullptr);
}

TEST_F(ControlPanelFixtureTest, WithoutAnRdmDevicePanelThereIsNoRdmPage)
{
    // No maker is registered in this test, so the match alone must not add a sixth tab.
    krFixture& matched = AddPatched(1, 1);
    RdmDeviceDouble device;
    device.Match(matched);
    SelectOnly({&matched});
    panel->SetLibFixture(&matched);
    EXPECT_EQ(panel->GetNotebook()->GetPageCount(), 5u);
    // The device is a local and ends with the test, while the fixture lives on until tear-down, so
    // the match is undone first.
    device.RemoveMatchInfo(true);
}

// There are no expectations here; the test passes by running to its end. It goes through the
// orders in which a widget, a running fade or a button could reach a fixture or control that no
// longer exists.
TEST_F(ControlPanelFixtureTest, RebuildingWhileAFadeRunsAndDeletingShownFixturesIsClean)
{
    krFixture& mover = AddPatched(1, 1);
    krFixture& other = AddPatched(2, 40, "Dimmers", "Both");
    SelectOnly({&mover});
    panel->SetLibFixture(&mover);
    panel->CreateAllPanels();
    g_AlwaysFade = true;
    Press(krControlPanelFixture::kOnId);
    SelectOnly({&other});
    panel->SetLibFixture(&other);
    // The fade goes on after the widgets that showed this fixture were replaced by those of the
    // other type.
    mover.HandleTimer(300);
    SelectOnly({&mover});
    panel->SetLibFixture(&mover);
    panel->CreateAllPanels();
    // The panel has to let go of its fixture before the pool removes it; the update and the
    // Release below then run with nothing shown and nothing selected.
    panel->ForgetFixture();
    pool.Remove(&mover, true, true, true);
    pool.Remove(&other, true, true, true);
    panel->UpdateCP();
    Press(krControlPanelFixture::kReleaseId);
    wxTheApp->ProcessPendingEvents();
}
} // namespace
