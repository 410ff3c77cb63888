// The Test page of the fixture panel: the address test homing the selected fixtures one by one
// in ID order on the main timer, paused and stepped by hand; the parameter test and the test
// macros started in every selected fixture; the Skip and Repeat marks of the library; Stop and
// Release. Judged by the fixtures' layers and the library's marks.
#include "ButtonPress.h"
#include "ControlPanelTestSupport.h"

#include "Control/krControlPanelFixture.h"
#include "Control/krControlPanelFixtureTest.h"
#include "Control/krControlSubPanel.h"
#include "CustomControls/krSlider.h"
#include "FixtureLibrary/gxLibFixture.h"
#include "Platform/krKeyState.h"
#include "TabPanel/krAuiNotebook.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace krTest;
using Page = krControlPanelFixtureTest;

constexpr int kTick = 50;
constexpr int kHugeCount = 600;

// The library's test macros: "Zoom Out" puts Zoom to 200, "Pan Half" Pan to 128.
const char* const kTestMacros = R"(macro = "Zoom Out"
step = set, "Zoom", 200
step = delay, 10
macro = "Pan Half"
step = set, "Pan", 128
step = delay, 10
)";

// Two more types of maker "Test": "Labels" "Std" with a Dimmer, its fine channel limited to 200,
// and a Zoom; "Huge" "600" with 600 channels.
std::string ExtraLibraryText()
{
    std::string text = R"(fixture = "Labels", "Std"
parameter = "Dimmer"
parameter = "Dimmer", fine
limit = 200
parameter = "Zoom"
fixture = "Huge", "600"
)";
    for (int n = 1; n <= kHugeCount; ++n)
        text += "parameter = \"Channel " + std::to_string(n) + "\"\n";
    return text;
}

class FixtureTestPageTest : public ControlPanelShow
{
protected:
    void SetUp() override
    {
        ControlPanelShow::SetUp();
        WriteBytes(folder.File("fixture.txt"), ControlLibraryText() + ExtraLibraryText());
        WriteBytes(folder.File("test.txt"), kTestMacros);
        g_FixtureLibrary = nullptr;
        library = std::make_unique<krFixtureLibrary>(nullptr);
        library->LoadParameterTypes();
        library->LoadTests();
        g_FixtureLibrary = library.get();
        krSetFixtureTestPageMaker([this](krControlPanelFixture& owner) {
            std::unique_ptr<krFixtureTestPage> made = krMakeFixtureTestPage(owner);
            page = static_cast<Page*>(made.get());
            return made;
        });
        panel = new krControlPanelFixture(frame);
        frame->GetSizer()->Add(panel, 1, wxEXPAND);
        frame->Layout();
    }

    void TearDown() override
    {
        krSetFixtureTestPageMaker({});
        ControlPanelShow::TearDown();
    }

    // Selects the fixtures, shows the first and opens its Test page.
    void OpenTestPage(std::initializer_list<krFixture*> fixtures)
    {
        SelectOnly(fixtures);
        panel->SetLibFixture(nullptr);
        panel->GetNotebook()->SetSelection(krControlPanelFixture::kTestPage);
        ASSERT_NE(page->GetContent(), nullptr);
    }

    template <typename Window>
    Window* Control(int id) const
    {
        auto* window = dynamic_cast<Window*>(page->GetContent()->FindWindow(id));
        EXPECT_NE(window, nullptr) << "no control " << id;
        return window;
    }

    // A click reaches only an enabled button.
    void Press(int id)
    {
        wxWindow* button = panel->FindWindow(id);
        ASSERT_NE(button, nullptr) << "no button " << id;
        ASSERT_TRUE(button->IsEnabled()) << "button " << id << " is disabled";
        PressButton(panel, id);
    }

    void Choose(int test) { Control<wxChoice>(Page::kTestChoiceId)->SetSelection(test); }

    // The slider as a drag moves it.
    void SetSpeed(int speed)
    {
        auto* slider = Control<krSlider>(Page::kSpeedSliderId);
        slider->SetValue(speed);
        slider->SendUpdateValueEvent();
    }

    // The check box as a click sets it.
    void Tick(int id, bool ticked)
    {
        auto* box = Control<wxCheckBox>(id);
        box->SetValue(ticked);
        wxCommandEvent click(wxEVT_CHECKBOX, id);
        click.SetEventObject(box);
        click.SetInt(ticked ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(click);
    }

    bool Enabled(int id) const { return Control<wxWindow>(id)->IsEnabled(); }

    wxString Report() const { return page->GetReportText()->GetLabel(); }

    void Ticks(int count)
    {
        for (int n = 0; n < count; ++n)
            panel->OnTimer(kTick);
    }

    static int Layer(krFixture& fixture, const wxString& name, int layers)
    {
        return fixture.GetFixtureParameterByName(name)->GetControlledValue(layers);
    }

    // The IDs of the fixtures whose library defaults are on the test layer (Pan at 128).
    static std::vector<int> Homed(std::initializer_list<krFixture*> fixtures)
    {
        std::vector<int> ids;
        for (krFixture* fixture : fixtures)
            if (Layer(*fixture, "Pan", krLAYER_TEST) == 128 &&
                Layer(*fixture, "Intensity", krLAYER_TEST) == 255)
                ids.push_back(fixture->GetFixtureID());
        return ids;
    }

    static bool AllReleased(const krFixture& fixture)
    {
        for (const auto& parameter : fixture.GetParameters())
            if (parameter->GetStatusMask() != 0)
                return false;
        return true;
    }

    krControlPanelFixture* panel = nullptr;
    Page* page = nullptr;
};

TEST_F(FixtureTestPageTest, TheAddressTestHomesTheFixturesInIdOrderEvery2550Ms)
{
    krFixture& twelve = AddPatched(12, 1);
    krFixture& three = AddPatched(3, 40);
    krFixture& seven = AddPatched(7, 80);
    OpenTestPage({&twelve, &three, &seven});
    Press(Page::kStartId);
    EXPECT_FALSE(Enabled(Page::kStartId));
    EXPECT_TRUE(Enabled(Page::kStopId));
    EXPECT_TRUE(Enabled(Page::kPauseId));
    EXPECT_EQ(page->GetStepTime(), 2550);

    for (int id : {3, 7, 12, 3})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(Homed({&twelve, &three, &seven}), std::vector<int>{id});
        krFixture* homed = page->GetHomedFixture();
        ASSERT_NE(homed, nullptr);
        EXPECT_EQ(Report(), wxString::Format("Homing Fixture %d @ ", id) +
                                homed->PatchInformation().GetValueString());
        Ticks(2550 / kTick - 1);
        EXPECT_EQ(page->GetHomedFixture(), homed);
        Ticks(1);
    }
    // Homing touches the test layer only.
    EXPECT_EQ(Layer(three, "Pan", krLAYER_TAKE_OVER), -1);
}

TEST_F(FixtureTestPageTest, SpeedOneHundredStepsEvery50MsAndAPausedTestKeepsItsTime)
{
    krFixture& one = AddPatched(1, 1);
    krFixture& two = AddPatched(2, 40);
    krFixture& three = AddPatched(3, 80);
    OpenTestPage({&one, &two, &three});
    Press(Page::kStartId);
    Ticks(1);
    SetSpeed(100);
    EXPECT_EQ(page->GetStepTime(), 50);
    Ticks(1);
    EXPECT_EQ(Homed({&one, &two, &three}), std::vector<int>{2});
    Ticks(1);
    EXPECT_EQ(Homed({&one, &two, &three}), std::vector<int>{3});

    // While paused the slider changes nothing until the next start.
    Press(Page::kPauseId);
    SetSpeed(1);
    Press(Page::kPauseId);
    EXPECT_EQ(page->GetStepTime(), 50);
    Ticks(1);
    EXPECT_EQ(Homed({&one, &two, &three}), std::vector<int>{1});
    Press(Page::kStopId);
    Press(Page::kStartId);
    EXPECT_EQ(page->GetStepTime(), 5000);
}

TEST_F(FixtureTestPageTest, PauseMarksTheReportAndLetsTheUserStepRound)
{
    krFixture& one = AddPatched(1, 1);
    krFixture& two = AddPatched(2, 40);
    krFixture& three = AddPatched(3, 80);
    OpenTestPage({&one, &two, &three});
    Press(Page::kStartId);
    const wxString homing = Report();
    ASSERT_TRUE(homing.StartsWith("Homing Fixture 1 @ "));
    EXPECT_FALSE(Enabled(Page::kPreviousId));

    Press(Page::kPauseId);
    EXPECT_EQ(page->GetTestState(), Page::kPaused);
    EXPECT_EQ(Report(), "[Paused] " + homing);
    EXPECT_TRUE(Enabled(Page::kPreviousId));
    EXPECT_TRUE(Enabled(Page::kNextId));
    // The timer does not step a paused test.
    Ticks(200);
    EXPECT_EQ(Homed({&one, &two, &three}), std::vector<int>{1});

    // Previous from the first homes the last.
    Press(Page::kPreviousId);
    EXPECT_EQ(Homed({&one, &two, &three}), std::vector<int>{3});
    EXPECT_TRUE(Report().StartsWith("[Paused] Homing Fixture 3 @ "));
    Press(Page::kNextId);
    EXPECT_EQ(Homed({&one, &two, &three}), std::vector<int>{1});

    Press(Page::kPauseId);
    EXPECT_EQ(Report(), homing);
    EXPECT_FALSE(Enabled(Page::kPreviousId));
    EXPECT_FALSE(Enabled(Page::kNextId));

    Press(Page::kStopId);
    EXPECT_EQ(Homed({&one, &two, &three}), std::vector<int>{});
    EXPECT_EQ(Report(), "No Test Running");
    EXPECT_TRUE(Enabled(Page::kStartId));
    EXPECT_FALSE(Enabled(Page::kPauseId));
}

TEST_F(FixtureTestPageTest, ANewAddressTestFirstReleasesEveryLayerOfTheLastOnesFixtures)
{
    krFixture& one = AddPatched(1, 1);
    krFixture& two = AddPatched(2, 40);
    krFixture& three = AddPatched(3, 80);
    OpenTestPage({&one, &two});
    Press(Page::kStartId);
    two.GetFixtureParameterByName("Zoom")->SetTakeOverValue(90, 0);
    two.GetFixtureParameterByName("Gobo")->Lock();
    three.GetFixtureParameterByName("Zoom")->SetTakeOverValue(90, 0);

    // Two is no longer selected; it was in the last test all the same. The host shows the new
    // selection, which stops the running test.
    SelectOnly({&three});
    panel->SetLibFixture(nullptr);
    Press(Page::kStartId);
    EXPECT_TRUE(AllReleased(one));
    EXPECT_TRUE(AllReleased(two));
    EXPECT_EQ(Homed({&one, &two, &three}), std::vector<int>{3});
    EXPECT_EQ(Layer(three, "Zoom", krLAYER_TAKE_OVER), 90);
}

TEST_F(FixtureTestPageTest, ShowingAnotherFixtureStopsOnlyAnUnpausedAddressTest)
{
    struct Case
    {
        const char* name;
        bool paused;
        const char* type; // of the fixture shown next
        const char* mode;
        bool stops;
    };
    const Case cases[] = {
        {"running, same type", false, "Mover", "16 bit", true},
        {"paused, same type", true, "Mover", "16 bit", false},
        // Another type rebuilds the pages, which ends a paused test as well.
        {"paused, another type", true, "Mover", "8 bit", true},
    };
    unsigned int id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krFixture& first = AddPatched(id++, 1);
        krFixture& second = AddPatched(id++, 40);
        krFixture& other = AddPatched(id++, 80, c.type, c.mode);
        OpenTestPage({&first, &second});
        Press(Page::kStartId);
        if (c.paused)
            Press(Page::kPauseId);

        panel->SetLibFixture(&other);
        EXPECT_EQ(page->GetTestState() == Page::kIdle, c.stops);
        EXPECT_EQ(Homed({&first, &second}),
                  c.stops ? std::vector<int>{} : std::vector<int>{first.GetFixtureID()});
        panel->SetLibFixture(&first);
        if (!c.stops)
        {
            // The buttons are those for the fixture shown: Start restarts the paused test.
            EXPECT_FALSE(Enabled(Page::kStopId));
            Press(Page::kStartId);
            EXPECT_EQ(page->GetTestState(), Page::kRunning);
            Press(Page::kStopId);
        }
    }
}

TEST_F(FixtureTestPageTest, TheParameterTestGivesEachFixtureItsStepTimeInvertedWithTheBox)
{
    for (bool invert : {false, true})
    {
        SCOPED_TRACE(invert ? "inverted" : "plain");
        krFixture& one = AddPatched(invert ? 11 : 1, 1);
        krFixture& two = AddPatched(invert ? 12 : 2, 40, "Mover", "8 bit");
        krFixture& idle = AddPatched(invert ? 13 : 3, 80);
        OpenTestPage({&one, &two});
        if (invert)
            Tick(Page::kInvertId, true);
        EXPECT_EQ(page->IsInverted(), invert);
        Choose(1);
        Press(Page::kStartId);
        EXPECT_EQ(page->GetTestKind(), Page::kParameterTest);
        for (krFixture* fixture : {&one, &two})
        {
            EXPECT_EQ(fixture->GetTestState(), krFixture::kTestRunning);
            EXPECT_EQ(fixture->GetTestIndex(), -1);
            EXPECT_EQ(fixture->GetTestPeriod(), 10200);
        }
        // The sweep starts from the defaults, or from their inverse.
        EXPECT_EQ(Layer(one, "Pan", krLAYER_TAKE_OVER), invert ? 127 : 128);
        EXPECT_EQ(Layer(one, "Zoom", krLAYER_TAKE_OVER), invert ? 205 : 50);
        EXPECT_EQ(Layer(two, "Pan", krLAYER_TAKE_OVER), invert ? 255 : 0);
        EXPECT_EQ(idle.GetTestState(), krFixture::kTestStopped);

        SetSpeed(100);
        EXPECT_EQ(one.GetTestPeriod(), 200);
        Press(Page::kStopId);
        SetSpeed(Page::kStartSpeed);
    }
}

TEST_F(FixtureTestPageTest, ATestMacroOfTheLibraryRunsOnEverySelectedFixture)
{
    krFixture& one = AddPatched(1, 1);
    krFixture& two = AddPatched(2, 40);
    krFixture& idle = AddPatched(3, 80);
    OpenTestPage({&one, &two});
    wxChoice* choice = Control<wxChoice>(Page::kTestChoiceId);
    ASSERT_EQ(choice->GetCount(), 4u);
    EXPECT_EQ(choice->GetString(3), "Pan Half");
    Choose(2);
    Press(Page::kStartId);
    EXPECT_EQ(page->GetTestKind(), Page::kTestMacro);
    for (krFixture* fixture : {&one, &two})
    {
        EXPECT_EQ(fixture->GetTestIndex(), 0);
        EXPECT_EQ(fixture->GetTestPeriod(), 10200);
        EXPECT_EQ(Layer(*fixture, "Zoom", krLAYER_TEST), 200);
    }
    EXPECT_EQ(Layer(idle, "Zoom", krLAYER_TEST), -1);
    EXPECT_EQ(Report(), "Zoom Out");

    // Pause goes to every selected fixture.
    Press(Page::kPauseId);
    EXPECT_EQ(two.GetTestState(), krFixture::kTestPaused);
    EXPECT_EQ(Report(), "[Paused] Zoom Out");
}

TEST_F(FixtureTestPageTest, StopEndsEveryTestAndReleasesWithTheReleaseButtonsFadeRule)
{
    for (bool commandHeld : {false, true})
    {
        SCOPED_TRACE(commandHeld ? "Command held" : "Command up");
        krKeyState::SetControlQuery([commandHeld] { return commandHeld; });
        krFixture& one = AddPatched(commandHeld ? 11 : 1, 1);
        krFixture& two = AddPatched(commandHeld ? 12 : 2, 40);
        OpenTestPage({&one, &two});
        Choose(1);
        Press(Page::kStartId);
        const int countdown = two.GetFadeCountdown();
        ASSERT_LT(countdown, 1000);

        Press(Page::kStopId);
        for (krFixture* fixture : {&one, &two})
        {
            EXPECT_EQ(fixture->GetTestState(), krFixture::kTestStopped);
            EXPECT_TRUE(AllReleased(*fixture));
        }
        // g_AlwaysFade is off: the release fades only while the Command key is held.
        EXPECT_EQ(two.GetFadeCountdown(), commandHeld ? 1000 : countdown);
        for (const auto& widget : panel->GetWidgets())
            EXPECT_FALSE(widget->IsControlled()) << widget->GetName();
        EXPECT_EQ(Report(), "No Test Running");
        EXPECT_TRUE(Enabled(Page::kStartId));
        EXPECT_FALSE(Enabled(Page::kStopId));
    }
}

TEST_F(FixtureTestPageTest, ReleaseStopsARunningTestFirst)
{
    krFixture& one = AddPatched(1, 1);
    OpenTestPage({&one});
    Choose(1);
    Press(Page::kStartId);
    ASSERT_EQ(one.GetTestState(), krFixture::kTestRunning);
    Press(krControlPanelFixture::kReleaseId);
    EXPECT_EQ(one.GetTestState(), krFixture::kTestStopped);
    EXPECT_EQ(page->GetTestState(), Page::kIdle);
    EXPECT_TRUE(AllReleased(one));
    EXPECT_TRUE(Enabled(Page::kStartId));
}

// A fixture still running its parameter test enables Stop and Pause when it is shown again.
// After an address test on other fixtures both used to act as for the address test: Pause did
// nothing and Stop left the fixture's test running.
TEST_F(FixtureTestPageTest, StopAndPauseReachAShownFixturesOwnTestAfterAnAddressTest)
{
    struct Case
    {
        const char* name;
        const char* type; // of the address test's fixture
        const char* mode;
    };
    const Case cases[] = {
        {"same type", "Mover", "16 bit"},
        // The panel is rebuilt for the other type, and again for the sweeping fixture.
        {"another type", "Mover", "8 bit"},
    };
    unsigned int id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krFixture& sweeping = AddPatched(id++, 1);
        krFixture& homed = AddPatched(id++, 40, c.type, c.mode);
        OpenTestPage({&sweeping});
        Choose(1);
        Press(Page::kStartId);
        SelectOnly({&homed});
        panel->SetLibFixture(nullptr);
        Choose(0);
        Press(Page::kStartId);
        Press(Page::kStopId);

        SelectOnly({&sweeping});
        panel->SetLibFixture(nullptr);
        ASSERT_EQ(sweeping.GetTestState(), krFixture::kTestRunning);
        EXPECT_FALSE(Enabled(Page::kStartId));
        EXPECT_TRUE(Enabled(Page::kStopId));
        EXPECT_EQ(page->GetReportText()->GetForegroundColour(), wxColour(255, 0, 0));
        Press(Page::kPauseId);
        EXPECT_EQ(sweeping.GetTestState(), krFixture::kTestPaused);
        Press(Page::kStopId);
        EXPECT_EQ(sweeping.GetTestState(), krFixture::kTestStopped);
        EXPECT_TRUE(AllReleased(sweeping));
        EXPECT_EQ(Report(), "No Test Running");
    }
}

TEST_F(FixtureTestPageTest, TickingOneRepeatUnticksTheOthersAndDisablesOnlyItsOwnSkip)
{
    krFixture& mover = AddPatched(1, 1);
    OpenTestPage({&mover});
    gxLibFixture& library = *mover.GetLibFixture();
    Tick(Page::RepeatId(0), true);
    Tick(Page::RepeatId(6), true);
    for (int row = 0; row < library.GetParameterCount(); ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_EQ(library.GetParameter(row)->repeat, row == 6);
        EXPECT_EQ(Control<wxCheckBox>(Page::RepeatId(row))->GetValue(), row == 6);
        EXPECT_EQ(Enabled(Page::SkipId(row)), row != 6);
    }
    Tick(Page::SkipId(2), true);
    EXPECT_TRUE(library.GetParameter(2)->skip);

    Tick(Page::RepeatId(6), false);
    EXPECT_FALSE(library.GetParameter(6)->repeat);
    EXPECT_TRUE(Enabled(Page::SkipId(6)));

    // The marks belong to the library: the page built anew for the type finds them.
    krFixture& labels = AddPatched(2, 40, "Labels", "Std");
    OpenTestPage({&labels});
    OpenTestPage({&mover});
    EXPECT_TRUE(Control<wxCheckBox>(Page::SkipId(2))->GetValue());
}

TEST_F(FixtureTestPageTest, ARowNamesItsParameterWithFineAndLimit)
{
    krFixture& labels = AddPatched(1, 1, "Labels", "Std");
    OpenTestPage({&labels});
    std::vector<wxString> rows;
    for (wxWindow* child : page->GetContent()->GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            rows.push_back(label->GetLabel());
    const std::vector<wxString> expected = {"Dimmer", "Dimmer, Fine [Limit @ 200]", "Zoom"};
    EXPECT_NE(std::search(rows.begin(), rows.end(), expected.begin(), expected.end()), rows.end());
}

// With more than 512 parameters the Skip box of row 512 used to get 7527, the id of row 0's
// Repeat box, so the two rows' boxes answered each other's events.
TEST_F(FixtureTestPageTest, RowsPastTheFiveHundredTwelfthKeepIdsOfTheirOwn)
{
    krFixture& huge = AddFixture(1, wxEmptyString, "Huge", "600");
    OpenTestPage({&huge});
    gxLibFixture& library = *huge.GetLibFixture();
    ASSERT_EQ(library.GetParameterCount(), kHugeCount);
    std::set<int> ids;
    int boxes = 0;
    for (wxWindow* child : page->GetContent()->GetChildren())
        if (dynamic_cast<wxCheckBox*>(child))
        {
            ++boxes;
            ids.insert(child->GetId());
        }
    EXPECT_EQ(boxes, 2 * kHugeCount + 1);
    EXPECT_EQ(ids.size(), static_cast<size_t>(boxes));

    Tick(Page::SkipId(512), true);
    EXPECT_TRUE(library.GetParameter(512)->skip);
    EXPECT_FALSE(library.GetParameter(0)->repeat);
    Tick(Page::RepeatId(599), true);
    EXPECT_TRUE(library.GetParameter(599)->repeat);
    EXPECT_FALSE(Enabled(Page::SkipId(599)));
    EXPECT_TRUE(Enabled(Page::SkipId(512)));
    Tick(Page::RepeatId(0), true);
    EXPECT_FALSE(library.GetParameter(599)->repeat);
    EXPECT_FALSE(Control<wxCheckBox>(Page::RepeatId(599))->GetValue());
}

TEST_F(FixtureTestPageTest, AHomedFixtureThatIsDeletedLeavesTheAddressTest)
{
    krFixture& one = AddPatched(1, 1);
    krFixture& two = AddPatched(2, 40);
    krFixture& three = AddPatched(3, 80);
    OpenTestPage({&one, &two, &three});
    Press(Page::kStartId);
    Press(Page::kPauseId);
    ASSERT_EQ(page->GetHomedFixture(), &one);

    pool.Remove(&one, true, false, true);
    // As the host does for a shown fixture that goes.
    panel->ForgetFixture();
    EXPECT_EQ(page->GetHomedFixture(), nullptr);
    Press(Page::kNextId);
    EXPECT_EQ(Homed({&two, &three}), std::vector<int>{2});
    Press(Page::kPreviousId);
    EXPECT_EQ(Homed({&two, &three}), std::vector<int>{3});
}
} // namespace
