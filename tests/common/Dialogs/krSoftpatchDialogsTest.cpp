/*
 * Checks the construction, number limits and modal results of two entry dialogs: one with five
 * number fields, and one whose check box switches its number field between channels and fixed
 * values. Both pass through the same frame and label-row helpers before their own behaviour is
 * tested. Modal runs are ended either by a DialogScript callback that supplies the result of
 * ShowModal, or through RunModalDriven, where the test sets fields and presses a button. The
 * dialogs have the fixture's m_owner as parent, and tests that make several in a loop dispose of
 * one before making the next.
 */
#include "BaseDialogsTestSupport.h"
#include "DialogScript.h"
#include "Dialogs/krSoftpatchChannelDialog.h"
#include "Dialogs/krSoftpatchSelectDialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <memory>
#include <vector>

namespace
{
using baseDialogsTest::Children;
using baseDialogsTest::OwnerTest;
using baseDialogsTest::Press;
using baseDialogsTest::RunModalDriven;
using krTest::DialogScript;

// What a number field shows: its range, number and text.
struct SpinState
{
    int min;
    int max;
    int value;
    wxString text;
};

// The text is compared as well as the number, since the two are read separately from the control
// and could differ.
bool operator==(const SpinState& a, const SpinState& b)
{
    return a.min == b.min && a.max == b.max && a.value == b.value && a.text == b.text;
}

// GoogleTest finds this overload through the namespace of SpinState and uses it in failure
// messages instead of dumping the struct's bytes.
void PrintTo(const SpinState& s, std::ostream* os)
{
    *os << s.min << ".." << s.max << " value " << s.value << " text \"" << s.text.utf8_string()
        << '"';
}

SpinState StateOf(wxSpinCtrl* spin)
{
    return {spin->GetMin(), spin->GetMax(), spin->GetValue(), spin->GetTextValue()};
}

// The two dialogs share their frame: no caption, the name "dialogBox", registration by class
// name, a panel fitted to its sizer, and a height a fixed number of pixels above the fitted one.
void ExpectFrame(krBaseDialog* dialog, const wxString& className, int extraHeight)
{
    // The toolkit adds keyboard navigation to every dialog.
    EXPECT_EQ(dialog->GetWindowStyleFlag() & ~wxTAB_TRAVERSAL, wxBORDER_NONE);
    EXPECT_EQ(dialog->GetName(), "dialogBox");
    // wxWidgets assigns negative ids to windows that ask for none, so this holds as long as the
    // dialog has no fixed id.
    EXPECT_LT(dialog->GetId(), 0);

    std::unique_ptr<wxObject> byName(wxCreateDynamicObject(className));
    // An ASSERT in this helper ends the helper alone; the calling test carries on with its own
    // checks.
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetClassInfo()->GetClassName(), className);
    EXPECT_TRUE(byName->IsKindOf(wxCLASSINFO(wxDialog)));

    // The fitted size is computed anew from the sizer, so the check does not depend on fonts or
    // themes. Just the extra height is fixed, 20 for one dialog and 35 for the other.
    const wxSize fitted = dialog->GetSizer()->ComputeFittingWindowSize(dialog);
    EXPECT_EQ(dialog->GetSize(), wxSize(fitted.GetWidth(), fitted.GetHeight() + extraHeight));

    wxPanel* panel = dialog->GetContentPanel();
    EXPECT_EQ(panel->GetMinSize(), panel->GetSizer()->CalcMin());
    // "Cancel" first, then "OK", in the last row.
    auto* cancel = dynamic_cast<wxButton*>(panel->FindWindow(wxID_CANCEL));
    auto* ok = dynamic_cast<wxButton*>(panel->FindWindow(wxID_OK));
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(cancel->GetLabel(), "Cancel");
    EXPECT_EQ(ok->GetLabel(), "OK");
    EXPECT_EQ(cancel->GetContainingSizer(), ok->GetContainingSizer());
    // Positions differ only after layout, so the dialog must already be laid out here although it
    // has not been shown.
    EXPECT_LT(cancel->GetPosition().x, ok->GetPosition().x);
    for (wxButton* button : {cancel, ok})
    {
        wxSizerItem* item = button->GetContainingSizer()->GetItem(button);
        EXPECT_EQ(item->GetFlag(), wxALL);
        EXPECT_EQ(item->GetBorder(), 5);
    }
    const wxSizerItemList& rows = panel->GetSizer()->GetChildren();
    EXPECT_EQ(rows.back()->GetSizer(), cancel->GetContainingSizer());
}

// A label row: the label of the given width and the field, both centred with 5 pixels left
// and right, alone in their row.
void ExpectLabelRow(wxStaticText* label, wxSpinCtrl* spin, int width)
{
    EXPECT_EQ(label->GetSize().GetWidth(), width);
    wxSizer* row = label->GetContainingSizer();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(spin->GetContainingSizer(), row);
    ASSERT_EQ(row->GetItemCount(), 2u);
    // The cast selects the overload that takes an index; a plain 0 could also be read as a null
    // window or sizer pointer.
    EXPECT_EQ(row->GetItem(size_t(0))->GetWindow(), label);
    EXPECT_EQ(row->GetItem(size_t(1))->GetWindow(), spin);
    for (wxWindow* window : std::vector<wxWindow*>{label, spin})
    {
        wxSizerItem* item = row->GetItem(window);
        // Compared for equality, so an additional flag such as wxTOP fails too.
        EXPECT_EQ(item->GetFlag(), wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT);
        EXPECT_EQ(item->GetBorder(), 5);
    }
    EXPECT_TRUE(spin->HasFlag(wxSP_ARROW_KEYS));
}

// The flags of the panel sizer's items, top to bottom, all with a 5-pixel border.
std::vector<int> RowFlags(krBaseDialog* dialog)
{
    // ASSERT macros need a function that returns void, so this one uses EXPECT and collects the
    // flags even after a border fails.
    std::vector<int> flags;
    for (wxSizerItem* item : dialog->GetContentPanel()->GetSizer()->GetChildren())
    {
        EXPECT_EQ(item->GetBorder(), 5);
        flags.push_back(item->GetFlag());
    }
    return flags;
}

class SoftpatchSelectDialogTest : public OwnerTest
{
protected:
    // The dialog is a child of m_owner, and wxWidgets deletes children with their parent. A test
    // may leave it to the owner, hold it in a unique_ptr or call Destroy, but must not combine the
    // last two.
    krSoftpatchSelectDialog* Make() { return new krSoftpatchSelectDialog(m_owner, "Select"); }
};

TEST_F(SoftpatchSelectDialogTest, BuildsFiveNumberRowsAndTheButtons)
{
    krSoftpatchSelectDialog* dialog = Make();
    EXPECT_EQ(dialog->GetTitle(), "Select");
    EXPECT_EQ(dialog->GetParent(), m_owner);
    ExpectFrame(dialog, "krSoftpatchSelectDialog", 20);

    struct Row
    {
        wxSpinCtrl* spin;
        int id;
        const char* label;
        SpinState state;
    };
    // Skip is the one field that accepts 0, and End the one that starts at the top of its range,
    // so an untouched dialog spans 1 to 512.
    const Row rows[] = {
        {dialog->GetChannelsSpin(), 6000, "Channels:", {1, 512, 1, "1"}},
        {dialog->GetSkipSpin(), 6001, "Skip:", {0, 512, 0, "0"}},
        {dialog->GetRepeatSpin(), 6002, "Repeat:", {1, 512, 1, "1"}},
        {dialog->GetBeginSpin(), 6003, "Begin:", {1, 512, 1, "1"}},
        {dialog->GetEndSpin(), 6004, "End:", {1, 512, 512, "512"}},
    };
    const auto labels = Children<wxStaticText>(dialog->GetContentPanel());
    // labels[i] is paired with rows[i] by position, so the count has to match before the loop, and
    // the labels must come in the order of the table.
    ASSERT_EQ(labels.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        const Row& row = rows[i];
        SCOPED_TRACE(row.label);
        ASSERT_NE(row.spin, nullptr);
        EXPECT_EQ(row.spin->GetParent(), dialog->GetContentPanel());
        EXPECT_EQ(row.spin->GetId(), row.id);
        EXPECT_EQ(StateOf(row.spin), row.state);
        EXPECT_EQ(labels[i]->GetLabel(), row.label);
        ExpectLabelRow(labels[i], row.spin, 62);
    }
    const int sides = wxLEFT | wxRIGHT;
    // Five number rows and the button row; the first alone has a top border.
    EXPECT_EQ(RowFlags(dialog),
              (std::vector<int>{sides | wxTOP, sides, sides, sides, sides, sides}));
}

TEST_F(SoftpatchSelectDialogTest, UnchangedItAnswersOneChannelFromTheFirst)
{
    std::vector<int> answered;
    // Must exist before ShowModal, which runs the callback and returns its result. The fields are
    // read inside the callback, and the count of calls below shows that it ran exactly once.
    DialogScript<krSoftpatchSelectDialog> script([&answered](krSoftpatchSelectDialog& dialog) {
        for (wxSpinCtrl* spin :
             {dialog.GetChannelsSpin(), dialog.GetSkipSpin(), dialog.GetRepeatSpin(),
              dialog.GetBeginSpin(), dialog.GetEndSpin()})
            answered.push_back(spin->GetValue());
        return wxID_OK;
    });
    std::unique_ptr<krSoftpatchSelectDialog> dialog(Make());
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_EQ(script.calls, 1);
    EXPECT_EQ(answered, (std::vector<int>{1, 0, 1, 1, 512}));
}

// Begin and End do not limit each other: 400 and 10 stay as entered, so a caller can receive a
// begin beyond the end.
TEST_F(SoftpatchSelectDialogTest, ButtonsEndTheModalDialogWithTheirIdsAndBeginMayPassEnd)
{
    for (int id : {wxID_OK, wxID_CANCEL})
    {
        SCOPED_TRACE(id);
        krSoftpatchSelectDialog* shown = Make();
        const int result = RunModalDriven(shown, [shown, id] {
            shown->GetBeginSpin()->SetValue(400);
            shown->GetEndSpin()->SetValue(10);
            Press(shown, id);
        });
        EXPECT_EQ(result, id);
        EXPECT_EQ(shown->GetBeginSpin()->GetValue(), 400);
        EXPECT_EQ(shown->GetEndSpin()->GetValue(), 10);
        // Destroy queues the dialog and the idle pass deletes it, so the next round starts without
        // the old window.
        shown->Destroy();
        wxTheApp->ProcessIdle();
    }
}

class SoftpatchChannelDialogTest : public OwnerTest
{
protected:
    // channel counts from 1, and 0 or -1 stands for none.
    krSoftpatchChannelDialog* Make(int channel)
    {
        return new krSoftpatchChannelDialog(m_owner, channel, wxString());
    }
};

// Ticks or clears "Fixed Value" as a click does: the new state, then the box's event.
void SetFixed(krSoftpatchChannelDialog& dialog, bool fixed)
{
    wxCheckBox* check = dialog.GetFixedCheck();
    // SetValue changes the box without sending an event, so the dialog would not react without the
    // event made below.
    check->SetValue(fixed);
    wxCommandEvent click(wxEVT_CHECKBOX, check->GetId());
    click.SetEventObject(check);
    click.SetInt(fixed);
    // The handlers run before ProcessEvent returns, so range and number can be checked at once;
    // labels and enabling are checked after a UI update.
    check->GetEventHandler()->ProcessEvent(click);
}

TEST_F(SoftpatchChannelDialogTest, BuildsTheControlsOfTheTable)
{
    krSoftpatchChannelDialog* dialog = Make(10);
    EXPECT_EQ(dialog->GetTitle(), "");
    ExpectFrame(dialog, "krSoftpatchChannelDialog", 35);
    wxPanel* panel = dialog->GetContentPanel();

    wxCheckBox* fixed = dialog->GetFixedCheck();
    EXPECT_EQ(fixed->GetId(), 6000);
    EXPECT_EQ(fixed->GetLabel(), "Fixed Value");
    EXPECT_FALSE(fixed->GetValue());

    wxRadioBox* radio = dialog->GetAutoIncrementRadio();
    EXPECT_EQ(radio->GetId(), 6003);
    EXPECT_EQ(radio->GetLabel(), "Auto Increment");
    ASSERT_EQ(radio->GetCount(), 3u);
    EXPECT_EQ(radio->GetString(0), "Decrement");
    EXPECT_EQ(radio->GetString(1), "Same");
    EXPECT_EQ(radio->GetString(2), "Increment");
    EXPECT_EQ(radio->GetColumnCount(), 1u);
    // The selected index is the number GetDirection reports: 0 for Decrement, 1 for Same and 2 for
    // Increment.
    EXPECT_EQ(radio->GetSelection(), 2);

    struct Row
    {
        wxStaticText* label;
        wxSpinCtrl* spin;
        int labelId;
        int spinId;
        const char* text;
        SpinState state;
    };
    const Row rows[] = {
        {dialog->GetChannelLabel(),
         dialog->GetChannelSpin(),
         6001,
         6002,
         "Channel",
         {1, 512, 10, "10"}},
        {dialog->GetLoopLabel(), dialog->GetLoopSpin(), wxID_ANY, 6004, "Loop", {0, 512, 0, "0"}},
        {dialog->GetRepeatLabel(),
         dialog->GetRepeatSpin(),
         wxID_ANY,
         6005,
         "Repeat",
         {1, 512, 1, "1"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.label->GetParent(), panel);
        EXPECT_EQ(row.label->GetLabel(), row.text);
        // wxID_ANY in the table marks a label without an id of its own, for which wxWidgets
        // assigns a negative one.
        if (row.labelId != wxID_ANY)
            EXPECT_EQ(row.label->GetId(), row.labelId);
        else
            EXPECT_LT(row.label->GetId(), 0);
        EXPECT_EQ(row.spin->GetId(), row.spinId);
        EXPECT_EQ(StateOf(row.spin), row.state);
        ExpectLabelRow(row.label, row.spin, 60);
    }

    // Top to bottom: the box, the channel row, the radio box, loop, repeat, the buttons.
    const auto items = panel->GetSizer()->GetChildren();
    // Needed before the iterator is stepped. Five items are compared below; the sixth, the button
    // row, was matched as the last row in ExpectFrame.
    ASSERT_EQ(items.size(), 6u);
    auto it = items.begin();
    EXPECT_EQ((*it++)->GetWindow(), fixed);
    EXPECT_EQ((*it++)->GetSizer(), dialog->GetChannelLabel()->GetContainingSizer());
    EXPECT_EQ((*it++)->GetWindow(), radio);
    EXPECT_EQ((*it++)->GetSizer(), dialog->GetLoopLabel()->GetContainingSizer());
    EXPECT_EQ((*it++)->GetSizer(), dialog->GetRepeatLabel()->GetContainingSizer());
    const int sides = wxLEFT | wxRIGHT;
    EXPECT_EQ(RowFlags(dialog),
              (std::vector<int>{sides | wxTOP, sides, sides, sides, sides, sides}));
}

TEST_F(SoftpatchChannelDialogTest, OffersTheChannelAndZeroForNone)
{
    struct Case
    {
        int channel;
        SpinState state;
    };
    // The lower limit depends on the start value. Opened with a channel, the field runs from 1 to
    // 512, so none cannot be entered; opened with 0 or -1 it starts at 0 and shows 0, so both
    // answer 0.
    const Case cases[] = {
        {10, {1, 512, 10, "10"}},    {1, {1, 512, 1, "1"}}, {300, {1, 512, 300, "300"}},
        {512, {1, 512, 512, "512"}}, {0, {0, 512, 0, "0"}}, {-1, {0, 512, 0, "0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.channel);
        std::unique_ptr<krSoftpatchChannelDialog> dialog(Make(c.channel));
        EXPECT_EQ(StateOf(dialog->GetChannelSpin()), c.state);
        EXPECT_EQ(dialog->GetValue(), c.state.value);
    }
}

TEST_F(SoftpatchChannelDialogTest, FixedValueBoundsTheNumberWithoutSpinEvents)
{
    struct Case
    {
        int channel;
        SpinState ticked;
        SpinState cleared;
    };
    // Ticking limits the field to 0 to 255 and pulls the number in, so 300 becomes 255. Clearing
    // sets 1 to 512 but does not bring the earlier number back: 255 stays. A dialog opened with
    // none does not regain its lower limit of 0 either, so its 0 becomes 1.
    const Case cases[] = {
        {300, {0, 255, 255, "255"}, {1, 512, 255, "255"}},
        {256, {0, 255, 255, "255"}, {1, 512, 255, "255"}},
        {255, {0, 255, 255, "255"}, {1, 512, 255, "255"}},
        {10, {0, 255, 10, "10"}, {1, 512, 10, "10"}},
        {0, {0, 255, 0, "0"}, {1, 512, 1, "1"}},
        {-1, {0, 255, 0, "0"}, {1, 512, 1, "1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.channel);
        std::unique_ptr<krSoftpatchChannelDialog> dialog(Make(c.channel));
        wxSpinCtrl* spin = dialog->GetChannelSpin();
        int spinEvents = 0;
        // Counts events from the number field: the changes of range and number that follow the
        // check box must not look like user input.
        spin->Bind(wxEVT_SPINCTRL, [&spinEvents](wxSpinEvent&) { ++spinEvents; });

        SetFixed(*dialog, true);
        EXPECT_EQ(StateOf(spin), c.ticked);
        EXPECT_TRUE(dialog->IsFixed());
        SetFixed(*dialog, false);
        EXPECT_EQ(StateOf(spin), c.cleared);
        EXPECT_FALSE(dialog->IsFixed());
        EXPECT_EQ(spinEvents, 0);
    }
}

TEST_F(SoftpatchChannelDialogTest, FixedValueRelabelsAndGreysTheRunSettings)
{
    std::unique_ptr<krSoftpatchChannelDialog> dialog(Make(10));
    // Repeat stays enabled for a fixed value, unlike the radio box and the loop field. The number
    // field does too, and its label says what the number now means.
    const auto expectFixedLook = [&dialog](bool fixed) {
        EXPECT_EQ(dialog->GetChannelLabel()->GetLabel(), fixed ? "Value" : "Channel");
        EXPECT_EQ(dialog->GetAutoIncrementRadio()->IsEnabled(), !fixed);
        EXPECT_EQ(dialog->GetLoopSpin()->IsEnabled(), !fixed);
        EXPECT_EQ(dialog->GetLoopLabel()->IsEnabled(), !fixed);
        EXPECT_TRUE(dialog->GetRepeatSpin()->IsEnabled());
        EXPECT_TRUE(dialog->GetRepeatLabel()->IsEnabled());
        EXPECT_TRUE(dialog->GetChannelSpin()->IsEnabled());
    };

    // Sends the UI update events that would otherwise wait for idle time; the flag carries them on
    // to the child controls.
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    expectFixedLook(false);
    // Starts from the cleared state and covers both directions, then ticks again to show that
    // nothing is left over from the first round.
    for (bool fixed : {true, false, true})
    {
        SCOPED_TRACE(fixed);
        SetFixed(*dialog, fixed);
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        expectFixedLook(fixed);
    }
}

TEST_F(SoftpatchChannelDialogTest, OkAnswersWhatTheDialogShows)
{
    struct Answer
    {
        bool fixed;
        int value;
        int direction;
        int loop;
        int repeat;
        bool operator==(const Answer& o) const
        {
            return fixed == o.fixed && value == o.value && direction == o.direction &&
                   loop == o.loop && repeat == o.repeat;
        }
    };
    struct Case
    {
        const char* name;
        int channel;
        bool tick;
        Answer answer;
    };
    // Ticking affects just the number: 300 is cut to 255 and none becomes 0. Direction 2 and loop
    // 0 are still answered, although their controls are disabled by then.
    const Case cases[] = {
        {"unchanged", 10, false, {false, 10, 2, 0, 1}},
        {"fixed from 300", 300, true, {true, 255, 2, 0, 1}},
        {"fixed from none", -1, true, {true, 0, 2, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DialogScript<krSoftpatchChannelDialog> script([&c](krSoftpatchChannelDialog& dialog) {
            if (c.tick)
                SetFixed(dialog, true);
            dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
            EXPECT_EQ(dialog.GetAutoIncrementRadio()->IsEnabled(), !c.tick);
            EXPECT_EQ(dialog.GetChannelLabel()->GetLabel(), c.tick ? "Value" : "Channel");
            return wxID_OK;
        });
        std::unique_ptr<krSoftpatchChannelDialog> dialog(Make(c.channel));
        ASSERT_EQ(dialog->ShowModal(), wxID_OK);
        EXPECT_EQ(script.calls, 1);
        // ShowModal has returned, but the unique_ptr keeps the dialog alive, so its getters can
        // still be read.
        const Answer answer{dialog->IsFixed(), dialog->GetValue(), dialog->GetDirection(),
                            dialog->GetLoop(), dialog->GetRepeat()};
        // Answer has no printer for GoogleTest, so the fields are streamed by hand in the order of
        // their declaration.
        EXPECT_TRUE(answer == c.answer)
            << answer.fixed << " " << answer.value << " " << answer.direction << " " << answer.loop
            << " " << answer.repeat;
    }
}

TEST_F(SoftpatchChannelDialogTest, ButtonsEndTheModalDialogWithTheirIds)
{
    for (int id : {wxID_OK, wxID_CANCEL})
    {
        SCOPED_TRACE(id);
        krSoftpatchChannelDialog* dialog = Make(20);
        // The entries are read back after the dialog has ended and must be the changed ones for
        // Cancel too. Nothing is rolled back, so a caller has to go by the returned id before
        // using them.
        const int result = RunModalDriven(dialog, [dialog, id] {
            dialog->GetAutoIncrementRadio()->SetSelection(0);
            dialog->GetLoopSpin()->SetValue(4);
            dialog->GetRepeatSpin()->SetValue(3);
            Press(dialog, id);
        });
        EXPECT_EQ(result, id);
        EXPECT_EQ(dialog->GetDirection(), 0);
        EXPECT_EQ(dialog->GetLoop(), 4);
        EXPECT_EQ(dialog->GetRepeat(), 3);
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
}
} // namespace
