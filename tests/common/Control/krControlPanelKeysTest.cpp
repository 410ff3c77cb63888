// The fixture panel's sliders and pad with the display's real keyboard: focused, they move with
// the arrows, Page Up, Page Down, Home and End, and each key sends the value to the fixture at
// once, as a drag does; the keys they do not use still reach the window's menus.
#include "ControlPanelTestSupport.h"

#include "Control/krControlPanelFixture.h"
#include "Control/krControlPanelPanTiltParameter.h"
#include "CustomControls/krSlider.h"

#include <wx/menu.h>
#include <wx/uiaction.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{
using namespace krTest;

class ControlPanelKeysTest : public ControlPanelShow
{
protected:
    void SetUp() override
    {
        ControlPanelShow::SetUp();
        auto* menu = new wxMenu;
        menu->Append(wxID_SAVE, "&Save\tCtrl+S");
        auto* bar = new wxMenuBar;
        bar->Append(menu, "&File");
        frame->SetMenuBar(bar);
        frame->Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { ++saves; }, wxID_SAVE);

        panel = new krControlPanelFixture(frame);
        frame->GetSizer()->Add(panel, 1, wxEXPAND);
        mover = &AddPatched(1, 1);
        SelectOnly({mover});
        panel->SetLibFixture(mover);
        frame->Layout();
        frame->Raise();
        PumpEvents();
    }

    template <typename Widget>
    Widget* FindWidget(const wxString& name) const
    {
        return krTest::FindWidget<Widget>(*panel, name);
    }

    krControlPanelPanTiltParameter* Pad() const
    {
        return FindWidget<krControlPanelPanTiltParameter>("Pan / Tilt");
    }

    // The key on the display's keyboard, to the window with the focus.
    static void Press(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator().Char(key, modifiers);
        PumpEvents();
    }

    krControlPanelFixture* panel = nullptr;
    krFixture* mover = nullptr;
    int saves = 0;
};

TEST_F(ControlPanelKeysTest, FocusedSlidersAndThePadMoveWithTheKeysAndSendEachStepLive)
{
    struct Step
    {
        int key;
        std::vector<int> values; // of the case's channels, in order
    };
    struct Case
    {
        const char* control;
        std::function<wxWindow*()> window;
        // The coarse channels the control drives; each fine channel follows its coarse one.
        std::vector<int> channels;
        std::vector<Step> steps;
    };
    // The "Mover" "16 bit" at address 1: Intensity 1, Pan 3, Tilt 5, each with its fine channel.
    const std::vector<Case> cases = {
        {"intensity slider",
         [this] { return FindWidget<krControlPanelParameter>("Intensity")->GetSlider(); },
         {1},
         {{WXK_RIGHT, {1}},
          {WXK_PAGEUP, {11}},
          {WXK_END, {255}},
          {WXK_LEFT, {254}},
          {WXK_PAGEDOWN, {244}},
          {WXK_DOWN, {243}},
          {WXK_HOME, {0}}}},
        // A pan or tilt slider sends its own axis only.
        {"pan slider",
         [this] { return Pad()->GetPanSlider(); },
         {3, 5},
         {{WXK_RIGHT, {128, -1}}, {WXK_PAGEDOWN, {118, -1}}, {WXK_HOME, {0, -1}}}},
        // The tilt slider stands upright with 0 at the top: Down raises tilt.
        {"tilt slider",
         [this] { return Pad()->GetTiltSlider(); },
         {3, 5},
         {{WXK_DOWN, {0, 128}}, {WXK_PAGEDOWN, {0, 138}}, {WXK_UP, {0, 137}}, {WXK_END, {0, 255}}}},
        {"pad",
         [this] { return static_cast<wxWindow*>(Pad()->GetPad()); },
         {3, 5},
         {{WXK_LEFT, {0, 255}},
          {WXK_RIGHT, {1, 255}},
          {WXK_PAGEUP, {1, 245}},
          {WXK_UP, {1, 244}},
          {WXK_END, {255, 255}},
          {WXK_HOME, {0, 0}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.control);
        wxWindow* window = c.window();
        ASSERT_NE(window, nullptr);
        window->SetFocus();
        ASSERT_TRUE(PumpEventsUntil([window] { return window->HasFocus(); }));
        for (const Step& step : c.steps)
        {
            SCOPED_TRACE(step.key);
            Press(step.key);
            std::vector<int> sent;
            const auto arrived = [&] {
                sent.clear();
                for (int channel : c.channels)
                    sent.push_back(Channel(channel));
                return sent == step.values;
            };
            EXPECT_TRUE(PumpEventsUntil(arrived));
            EXPECT_EQ(sent, step.values);
            for (size_t i = 0; i < c.channels.size(); ++i)
                EXPECT_EQ(Channel(c.channels[i] + 1), step.values[i]) << "the fine channel";
        }
        EXPECT_TRUE(window->HasFocus());
    }
    EXPECT_EQ(FindWidget<krControlPanelParameter>("Intensity")->GetSlider()->GetValue(), 0);
    EXPECT_EQ(Pad()->GetPanSlider()->GetValue(), 0);
    EXPECT_EQ(Pad()->GetTiltSlider()->GetValue(), 0);
}

// The sliders used to swallow every key, so Ctrl-S and the other menu keys did nothing while
// one of them had the focus.
TEST_F(ControlPanelKeysTest, KeysTheyDoNotUseReachTheMenus)
{
    const std::vector<std::pair<const char*, std::function<wxWindow*()>>> controls = {
        {"intensity slider",
         [this] { return FindWidget<krControlPanelParameter>("Intensity")->GetSlider(); }},
        {"tilt slider", [this] { return Pad()->GetTiltSlider(); }},
        {"pad", [this] { return static_cast<wxWindow*>(Pad()->GetPad()); }},
    };
    for (const auto& [name, window] : controls)
    {
        SCOPED_TRACE(name);
        const int before = saves;
        window()->SetFocus();
        ASSERT_TRUE(PumpEventsUntil([&window] { return window()->HasFocus(); }));
        Press('S', wxMOD_CONTROL);
        EXPECT_TRUE(PumpEventsUntil([&] { return saves == before + 1; }));
        // Held Ctrl, an arrow is not the slider's either.
        Press(WXK_RIGHT, wxMOD_CONTROL);
        Press('s');
    }
    for (int channel = 1; channel <= 6; ++channel)
        EXPECT_EQ(Channel(channel), -1) << "nothing was sent to channel " << channel;
}
} // namespace
