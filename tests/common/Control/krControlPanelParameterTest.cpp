/*
 * Checks the widget that shows and sets one library parameter, from its controls down to the
 * channels of patched fixtures. A typical test places a widget, works a control through Drag, Pick
 * or Click, and reads back both what the widget shows and what Channel reports, where -1 means
 * that no layer drives the channel. Working a control sends to the selected fixtures, while the
 * display operations change the widget alone. After a drag or a range pick the button label
 * follows only at the next OnUpdateUI, so tests call it before they check the label. Fades advance
 * through RunTimers.
 */
#include "ParameterWidgetSupport.h"

#include "Control/krControlPanelParameter.h"
#include "CustomControls/krSlider.h"
#include "FixtureLibrary/gxLibParameter.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

namespace
{
using krTest::Click;
using krTest::Drag;
using krTest::Pick;

// Library parameters of the Mover 16 bit, and the channels they take from address 1.
enum
{
    // These are indexes into the definition's parameters, counted from 0, while channels count
    // from 1: at address 1, index 2 lies on channel 3.
    kIntensity = 0,
    kIntensityFine = 1,
    kPan = 2,
    kPanFine = 3,
    kTilt = 4,
    kGobo = 15,
};
// The index plus one, for the fixture at address 1. The second fixture starts at 101, so tests add
// 100 and find its Pan on channel 103 and its Gobo on 116.
constexpr int kPanChannel = 3;
constexpr int kGoboChannel = 16;

class krControlPanelParameterTest : public krTest::WidgetShow
{
protected:
    void SetUp() override
    {
        WidgetShow::SetUp();
        first = &AddPatched(1, 1);
        second = &AddPatched(2, 101);
        other = &AddPatched(3, 201);
        // The third fixture is patched but stays unselected, so a value sent to all fixtures
        // instead of the selected ones would show up from channel 201 on.
        SelectOnly({first, second});
    }

    krFixture* first = nullptr;
    krFixture* second = nullptr;
    krFixture* other = nullptr;
};

// The index decides the form of the name: -1 puts Master in front, 2 and 3 are appended as a
// number, and -2 leaves the bare parameter name.
TEST_F(krControlPanelParameterTest, NamesTheWidgetAfterItsParameterAndIndex)
{
    gxLibParameter* dimmer = Definition("Dimmers", "Both")->GetParameter(1);
    ASSERT_EQ(dimmer->name, "Dimmer");
    const struct
    {
        int index;
        const char* name;
    } cases[] = {{-1, "Master Dimmer"}, {2, "Dimmer 2"}, {-2, "Dimmer"}, {3, "Dimmer 3"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        // The test calls no CreatePanelSizer on these widgets, so the name, the index and the
        // uncontrolled value 0 have to be right from the constructor on.
        auto widget = std::make_unique<krControlPanelParameter>(content, dimmer, nullptr, c.index);
        EXPECT_EQ(widget->GetName(), c.name);
        EXPECT_EQ(widget->GetIndex(), c.index);
        EXPECT_FALSE(widget->IsControlled());
        EXPECT_EQ(widget->GetValue(), 0);
    }

    krControlPanelParameter* placed =
        Place(std::make_unique<krControlPanelParameter>(content, dimmer, nullptr, -1));
    // Relies on the name label being the first child created in the content window.
    auto* label = dynamic_cast<wxStaticText*>(content->GetChildren().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), "Master Dimmer");
    EXPECT_EQ(label->GetId(), 5105);
    EXPECT_EQ(label->GetForegroundColour(), vuRorozer4AriveZavavu::GetForegroundColor());
    EXPECT_EQ(placed->GetName(), "Master Dimmer");
}

TEST_F(krControlPanelParameterTest, WithoutAParameterItBuildsNothing)
{
    // Index 4 would normally become part of a name, but without a parameter the name stays empty.
    // The sizer is null, so a caller has to check it before adding it to a page.
    krControlPanelParameter widget(content, nullptr, nullptr, 4);
    EXPECT_EQ(widget.GetName(), "");
    EXPECT_EQ(widget.CreatePanelSizer(content), nullptr);
    EXPECT_TRUE(content->GetChildren().empty());
    // The display operations and sending without controls or a parameter do nothing.
    widget.SetDefault();
    widget.DisplayValue(30, content);
    widget.OnUpdateUI(true);
    widget.SetTakeOverValue(30);
    EXPECT_EQ(Channel(1), -1);
}

TEST_F(krControlPanelParameterTest, BuildsItsControlsWithAChoiceOnlyForRanges)
{
    krControlPanelParameter* intensity = PlaceStandard(kIntensity, kIntensityFine);
    EXPECT_EQ(intensity->GetRangeChoice(), nullptr);
    ASSERT_NE(intensity->GetSlider(), nullptr);
    EXPECT_EQ(intensity->GetSlider()->GetId(), 6501);
    EXPECT_EQ(intensity->GetSlider()->GetMin(), 0);
    EXPECT_EQ(intensity->GetSlider()->GetMax(), 255);
    EXPECT_EQ(intensity->GetButton()->GetId(), 6499);
    EXPECT_EQ(ButtonLabel(*intensity), "Default");
    EXPECT_EQ(intensity->GetValueLabel()->GetLabel().Strip(wxString::both), "0");
    EXPECT_EQ(intensity->GetValueLabel()->GetSize().x, 100);
    // Has to run before the Gobo widget is placed below, whose choice takes id 6500 in the same
    // window. The list of texts depends on that order too, as it collects every static text of the
    // window.
    EXPECT_EQ(content->FindWindow(6500), nullptr);

    // Name, "0", value, "255"; every static text has the same id.
    std::vector<wxString> texts;
    for (wxWindow* child : content->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
        {
            EXPECT_EQ(text->GetId(), 5105);
            texts.push_back(text->GetLabel().Strip(wxString::both));
        }
    EXPECT_EQ(texts, (std::vector<wxString>{"Intensity", "0", "0", "255"}));

    krControlPanelParameter* gobo = PlaceStandard(kGobo);
    wxChoice* choice = gobo->GetRangeChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetId(), 6500);
    // The order matters as well as the names: other tests pick by position, 1 for Dots and 2 for
    // Stars.
    const wxArrayString entries = choice->GetStrings();
    EXPECT_EQ(std::vector<wxString>(entries.begin(), entries.end()),
              (std::vector<wxString>{"Open", "Dots", "Stars"}));
}

TEST_F(krControlPanelParameterTest, SliderSendsToCoarseAndFineOfEverySelectedFixture)
{
    krControlPanelParameter* widget = PlaceStandard(kIntensity, kIntensityFine);
    Drag(widget->GetSlider(), 128);

    // The slider value goes to both channels unchanged. As 16 bit values, 128 and 128 make 128 *
    // 256 + 128 = 32896, and 255 on both reaches the full 65535.
    EXPECT_EQ(Channels(1, 2), (std::vector<int>{128, 128}));
    EXPECT_EQ(Channels(101, 102), (std::vector<int>{128, 128}));
    EXPECT_EQ(Channels(201, 202), (std::vector<int>{-1, -1})) << "not selected";
    EXPECT_EQ(Channel(kPanChannel), -1);
    EXPECT_EQ(first->UpdateStatus(), krLAYER_TAKE_OVER);

    EXPECT_EQ(widget->GetValue(), 128);
    EXPECT_TRUE(widget->IsControlled());
    EXPECT_EQ(widget->GetValueLabel()->GetLabel(), "128");
    EXPECT_TRUE(ShowsRed(*widget)) << "red at once";
    EXPECT_EQ(ButtonLabel(*widget), "Default") << "the label follows at the next update";
    widget->OnUpdateUI(false);
    EXPECT_EQ(ButtonLabel(*widget), "Release");
    EXPECT_TRUE(ShowsRed(*widget));

    // Every event sends.
    Drag(widget->GetSlider(), 255);
    EXPECT_EQ(Channels(101, 102), (std::vector<int>{255, 255}));
}

TEST_F(krControlPanelParameterTest, ARangePickSendsItsValue)
{
    krControlPanelParameter* widget = PlaceStandard(kGobo);
    Pick(widget->GetRangeChoice(), 1);

    // The exact middle is (10 + 99) / 2 = 54.5, of which the half is dropped. The pick also has to
    // move the slider and the value label, not just send.
    EXPECT_EQ(widget->GetValue(), 54) << "the middle of 10..99";
    EXPECT_EQ(widget->GetSlider()->GetValue(), 54);
    EXPECT_EQ(widget->GetValueLabel()->GetLabel(), "54");
    EXPECT_EQ(Channel(kGoboChannel), 54);
    EXPECT_EQ(Channel(100 + kGoboChannel), 54);
    EXPECT_TRUE(widget->IsControlled());
    EXPECT_FALSE(ShowsRed(*widget)) << "the colour changes at the next update";
    widget->OnUpdateUI(false);
    EXPECT_TRUE(ShowsRed(*widget));
    EXPECT_EQ(ButtonLabel(*widget), "Release");

    // The slider selects the range holding its value.
    Drag(widget->GetSlider(), 200);
    // 200 falls into the third range, Stars. Selecting that range must not send its middle value:
    // the channel keeps the 200 of the slider.
    EXPECT_EQ(widget->GetRangeChoice()->GetSelection(), 2);
    EXPECT_EQ(Channel(kGoboChannel), 200);
}

TEST_F(krControlPanelParameterTest, TheButtonReleasesThenAppliesTheDefault)
{
    krControlPanelParameter* widget = PlaceStandard(kPan, kPanFine);
    Drag(widget->GetSlider(), 200);
    widget->OnUpdateUI(false);

    // The button acts on the widget's state. While the widget is controlled, a click releases
    // coarse and fine of both fixtures and returns the slider to 0; the next click, now
    // uncontrolled, sends the default. Label and colour are right after a click without an
    // OnUpdateUI.
    Click(widget->GetButton());
    for (int base : {0, 100})
        EXPECT_EQ(Channels(base + kPanChannel, base + kPanChannel + 1), (std::vector<int>{-1, -1}));
    EXPECT_FALSE(widget->IsControlled());
    EXPECT_EQ(widget->GetValue(), 0);
    EXPECT_EQ(widget->GetSlider()->GetValue(), 0);
    EXPECT_EQ(ButtonLabel(*widget), "Default");
    EXPECT_FALSE(ShowsRed(*widget));
    EXPECT_EQ(first->UpdateStatus(), 0);

    // A drag copies one value to coarse and fine, but the default is taken for each channel by
    // itself, which is why 128 and 0 go out here and not 128 twice.
    Click(widget->GetButton());
    // The library default of Pan is 128; its fine channel has none of its own (0).
    for (int base : {0, 100})
        EXPECT_EQ(Channels(base + kPanChannel, base + kPanChannel + 1), (std::vector<int>{128, 0}));
    EXPECT_TRUE(widget->IsControlled());
    EXPECT_EQ(widget->GetValueLabel()->GetLabel(), "128");
    EXPECT_EQ(ButtonLabel(*widget), "Release");
}

TEST_F(krControlPanelParameterTest, WithoutADefaultTheButtonStaysAtDefault)
{
    // -1 marks the parameter as having no default, so the click finds nothing to apply and the
    // widget must not claim control.
    Parameter(kTilt)->defaultValue = -1;
    krControlPanelParameter* widget = PlaceStandard(kTilt);
    Click(widget->GetButton());
    EXPECT_FALSE(widget->IsControlled());
    EXPECT_EQ(ButtonLabel(*widget), "Default");
}

// The time is the seconds times 1000 when exactly one of the setting and the key is on, and 0
// otherwise. With 3 seconds the key alone gives 3000, and key and setting together give 0, so
// holding the key inverts the setting.
TEST(krControlPanelParameterFadeRule, FadesUnlessAlwaysFadeEqualsTheCommandKey)
{
    const struct
    {
        bool alwaysFade;
        bool command;
        int seconds;
        int fade;
    } cases[] = {
        {true, false, 1, 1000}, {true, true, 1, 0},     {false, false, 1, 0},
        {false, true, 1, 1000}, {false, true, 3, 3000}, {true, true, 3, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.alwaysFade << c.command << c.seconds);
        g_AlwaysFade = c.alwaysFade;
        g_ControlFadeTime = c.seconds;
        EXPECT_EQ(krControlPanelParameter::FadeTime(c.command), c.fade);
    }
}

TEST_F(krControlPanelParameterTest, ReleaseFadesByTheRuleAndTheCommandKey)
{
    const struct
    {
        bool alwaysFade;
        bool command;
        bool fades;
    } cases[] = {
        {true, false, true}, {true, true, false}, {false, false, false}, {false, true, true}};
    krControlPanelParameter* widget = PlaceStandard(kPan);
    bool command = false;
    // The key state is read through this query, so the test presses and lets go of the key by
    // changing the variable.
    krKeyState::SetControlQuery([&command] { return command; });
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.alwaysFade << c.command);
        // Setting and key are both off during the drag, so each case starts from 200 in the same
        // way; the case's own values are set afterwards and act on the click alone.
        g_AlwaysFade = false;
        command = false;
        Drag(widget->GetSlider(), 200);
        g_AlwaysFade = c.alwaysFade;
        command = c.command;

        Click(widget->GetButton());
        // The widget gives up control at once, even in the cases where the fixtures still fade.
        // There the channel reaches -1 only after the full 1000 ms, run here in two halves.
        EXPECT_FALSE(widget->IsControlled());
        if (c.fades)
        {
            EXPECT_EQ(Channel(kPanChannel), 200) << "the fade starts where the value was";
            EXPECT_GE(first->GetFadeCountdown(), 1000);
            RunTimers(500);
            EXPECT_GT(Channel(kPanChannel), 0);
            RunTimers(500);
        }
        EXPECT_EQ(Channel(kPanChannel), -1);
        EXPECT_EQ(Channel(100 + kPanChannel), -1);
    }
}

TEST_F(krControlPanelParameterTest, FadeOutGoesFromTheCurrentValueToZeroInFiveSeconds)
{
    krControlPanelParameter* widget = PlaceStandard(kPan);
    Drag(widget->GetSlider(), 200);
    // Halfway, after 2500 of 5000 ms, 200 has come down to 100. The end is 0 and not -1: a fade
    // out keeps the take-over at zero, where a release gives the channel up.
    widget->SetTakeOverAction(krControlPanelParameter::kFadeOut);
    EXPECT_EQ(Channel(kPanChannel), 200);
    RunTimers(2500);
    EXPECT_EQ(Channel(kPanChannel), 100);
    RunTimers(2500);
    EXPECT_EQ(Channel(kPanChannel), 0);
    EXPECT_EQ(Channel(100 + kPanChannel), 0);

    // With no layer active the fade starts from the value received last.
    Click(widget->GetButton());
    // The zero left by the first fade out must be gone, or the second fade would start from it
    // instead of from the received 80.
    ASSERT_EQ(Channel(kPanChannel), -1);
    std::vector<uint8_t> received(512, 0);
    // Received data counts from 0, so channel 3 is at index 2.
    received[kPanChannel - 1] = 80;
    Receive(received);
    widget->SetTakeOverAction(krControlPanelParameter::kFadeOut);
    EXPECT_EQ(Channel(kPanChannel), 80);
    RunTimers(2500);
    EXPECT_EQ(Channel(kPanChannel), 40);
    RunTimers(2500);
    EXPECT_EQ(Channel(kPanChannel), 0);
}

TEST_F(krControlPanelParameterTest, OtherActionsChangeNoParameterButEveryStatus)
{
    krControlPanelParameter* widget = PlaceStandard(kPan, kPanFine);
    krFixture& panner = AddPatched(4, 301, "Panner", "Std");
    SelectOnly({first, second, &panner});
    Drag(widget->GetSlider(), 70);
    for (int action : {1, 4, -1})
    {
        SCOPED_TRACE(action);
        // Lets the countdown of the previous pass run out, so the 1000 checked below must come
        // from this pass's action.
        RunTimers(1000);
        // A layer set behind the fixtures' backs: only a status update shows it.
        for (krFixture* fixture : {first, second, &panner})
        {
            // Setting the macro value changes the layer but not the stored status. The assert
            // confirms that the status is still the old one, so the change seen later is the work
            // of SetTakeOverAction.
            fixture->GetParameters()[0]->SetMacroValue(5);
            ASSERT_NE(fixture->StatusProperty().GetValue(), krLAYER_MACRO);
        }
        g_AlwaysFade = true;
        widget->SetTakeOverAction(action);
        g_AlwaysFade = false;

        for (int base : {0, 100})
            EXPECT_EQ(Channels(base + kPanChannel, base + kPanChannel + 1),
                      (std::vector<int>{70, 70}));
        EXPECT_EQ(Channel(1), 5);
        for (krFixture* fixture : {first, second, &panner})
        {
            EXPECT_EQ(fixture->StatusProperty().GetValue(), krLAYER_MACRO);
            EXPECT_EQ(fixture->GetFadeCountdown(), 1000) << "the rule faded";
            // Takes the layer away and refreshes the status, or the assert at the start of the
            // next pass would fail.
            fixture->GetParameters()[0]->SetMacroValue(-1);
            fixture->UpdateStatus();
        }
    }
}

TEST_F(krControlPanelParameterTest, DisplayValueShowsAValueWithoutTakingControl)
{
    krControlPanelParameter* widget = PlaceStandard(kGobo);
    widget->DisplayValue(40, content);
    EXPECT_EQ(widget->GetSlider()->GetValue(), 40);
    EXPECT_EQ(widget->GetValueLabel()->GetLabel(), "40");
    EXPECT_EQ(widget->GetRangeChoice()->GetStringSelection(), "Dots");
    EXPECT_FALSE(widget->IsControlled());
    // The value stays 0 although the slider stands at 40: a displayed value does not become the
    // widget's own.
    EXPECT_EQ(widget->GetValue(), 0);
    widget->OnUpdateUI(false);
    EXPECT_EQ(ButtonLabel(*widget), "Default");
    EXPECT_FALSE(ShowsRed(*widget));
    EXPECT_EQ(Channel(kGoboChannel), -1);
}

TEST_F(krControlPanelParameterTest, DisplayOperationsShowTheLibraryValues)
{
    krControlPanelParameter* widget = PlaceStandard(kIntensity, kIntensityFine);
    const struct
    {
        const char* name;
        // The operations run in this order on one widget, so the release has to undo the control
        // that the default before it took.
        void (krControlPanelParameter::*operation)();
        int value;
        // The value alone cannot tell these apart: release and inverted default both end at 0, but
        // only the inverted default leaves the widget controlled.
        bool controlled;
    } cases[] = {
        {"default", &krControlPanelParameter::SetDefault, 255, true},
        {"release", &krControlPanelParameter::Release, 0, false},
        {"inverted default", &krControlPanelParameter::SetDefaultInverted, 0, true},
        {"highlight", &krControlPanelParameter::SetHighlight, 255, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        (widget->*c.operation)();
        EXPECT_EQ(widget->GetValue(), c.value);
        EXPECT_EQ(widget->GetSlider()->GetValue(), c.value);
        EXPECT_EQ(widget->IsControlled(), c.controlled);
        widget->OnUpdateUI(false);
        EXPECT_EQ(ButtonLabel(*widget), c.controlled ? "Release" : "Default");
    }
    EXPECT_EQ(Channel(1), -1) << "display only";

    // SetToValue makes the next update redraw even when the state looks unchanged.
    widget->SetToValue(12, content);
    EXPECT_EQ(widget->GetValueLabel()->GetLabel(), "12");
    // Painted by hand to a colour other than red, so the red found after the update can only come
    // from a redraw.
    widget->GetValueLabel()->SetForegroundColour(*wxGREEN);
    widget->OnUpdateUI(false);
    EXPECT_TRUE(ShowsRed(*widget));
}

TEST_F(krControlPanelParameterTest, SetToCurrentValueShowsTakeOverOrLock)
{
    krControlPanelParameter* widget = PlaceStandard(kPan, kPanFine);
    krFixtureParameter* pan = first->GetParameters()[kPan].get();

    // Set on the fixture's parameter directly, so the widget learns of it only through
    // SetToCurrentValue, which also brings label and colour up to date without an OnUpdateUI.
    pan->SetTakeOverValue(77, 0);
    widget->SetToCurrentValue(first, content);
    EXPECT_TRUE(widget->IsControlled());
    EXPECT_EQ(widget->GetValue(), 77);
    EXPECT_EQ(ButtonLabel(*widget), "Release");
    EXPECT_TRUE(ShowsRed(*widget));

    // Drops the 77 first, so the 33 shown later can only be the received value held by the lock.
    pan->Release(-1, 0);
    std::vector<uint8_t> received(512, 0);
    received[kPanChannel - 1] = 33;
    Receive(received);
    pan->Lock();
    widget->SetToCurrentValue(first, content);
    EXPECT_EQ(widget->GetValue(), 33);
    EXPECT_TRUE(widget->IsControlled());

    // The same call ends a lock too. The last received value is still 33, but the widget shows 0,
    // as a received value without take-over or lock is not control.
    pan->Release(-1, 0);
    widget->SetToCurrentValue(first, content);
    EXPECT_FALSE(widget->IsControlled());
    EXPECT_EQ(widget->GetSlider()->GetValue(), 0);
    EXPECT_EQ(ButtonLabel(*widget), "Default");
    EXPECT_FALSE(ShowsRed(*widget));
}

TEST_F(krControlPanelParameterTest, NoSelectedFixtureSendsNothing)
{
    krControlPanelParameter* widget = PlaceStandard(kPan);
    // The selection is emptied after the widget is placed, so both drag and click meet a working
    // widget with no fixture to send to.
    SelectOnly({});
    Drag(widget->GetSlider(), 90);
    Click(widget->GetButton());
    EXPECT_EQ(Channel(kPanChannel), -1);
    EXPECT_EQ(Channel(100 + kPanChannel), -1);
}

// The fixture panel destroys the page's controls first and deletes the widgets after; a
// widget may also go while its controls stay. Neither may leave a handler behind.
TEST_F(krControlPanelParameterTest, WidgetAndControlsGoInEitherOrder)
{
    krControlPanelParameter* widget = PlaceStandard(kGobo);
    // The controls are fetched before the widgets are cleared, as the widget cannot be asked
    // afterwards. They belong to the content window and stay, so the drag, pick and click below
    // reach controls whose widget is gone.
    krSlider* slider = widget->GetSlider();
    wxChoice* choice = widget->GetRangeChoice();
    wxWindow* button = widget->GetButton();
    widgets.clear();
    Drag(slider, 100);
    Pick(choice, 2);
    Click(button);
    EXPECT_EQ(Channel(kGoboChannel), -1);

    // No expectation follows: this part only has to run through, with a widget still held when the
    // page is rebuilt.
    Rebuild();
    PlaceStandard(kGobo);
    Rebuild();
}
} // namespace
