// The main grid over a show whose fixture the control panel drives: the fixture's Status row
// follows, in place; a patch typed over another fixture's is kept, with a warning.
#include "../Control/ControlPanelTestSupport.h"
#include "ButtonPress.h"
#include "EventRecorder.h"

#include "Control/krControlPanelFixture.h"
#include "Object/gxEvents.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace
{
using namespace krTest;

const char* const kPatchRow = "Patch_InformationPatch";

class GridStatusTest : public ControlPanelShow
{
protected:
    void SetUp() override
    {
        ControlPanelShow::SetUp();
        // Fixtures take the main grid when they are made.
        grid = new krPropertyGridWithPool(frame, &pool);
        g_PropertyGrid = grid;
        panel = new krControlPanelFixture(frame);
        frame->GetSizer()->Add(grid, 1, wxEXPAND);
        frame->GetSizer()->Add(panel, 1, wxEXPAND);
        frame->Layout();
    }

    void TearDown() override
    {
        // The fixtures know the grid, which goes with the frame.
        RemoveFixtures();
        ControlPanelShow::TearDown();
    }

    // The shown text of the fixture's Status row once the grid's timer has written it; the
    // last text when it never becomes that.
    wxString StatusOnceItReads(const wxString& text) const
    {
        PumpEventsUntil([&] { return StatusRowText() == text; });
        return StatusRowText();
    }

    wxString StatusRowText() const
    {
        wxPGProperty* row = grid->GetPropertyByName("GenericStatus");
        return row ? row->GetValueAsString() : "(no row)";
    }

    // Clicks into the value of the row, which opens its editor, and types the text there.
    void TypeInto(const wxString& name, const wxString& text)
    {
        wxPGProperty* row = grid->GetPropertyByName(name);
        const wxRect rect = grid->GetPropertyRect(row, row);
        const wxPoint value(grid->GetSplitterPosition() + 20, rect.y + rect.height / 2);
        wxUIActionSimulator input;
        input.MouseMove(grid->GetPanel()->ClientToScreen(value));
        PumpEvents();
        input.MouseClick();
        PumpEventsUntil([&] { return grid->GetEditorControl() != nullptr; });
        input.Text(text.utf8_str());
        PumpEvents();
    }

    // The same, then Enter, which commits the text.
    void EnterInto(const wxString& name, const wxString& text)
    {
        TypeInto(name, text);
        wxUIActionSimulator input;
        input.Char(WXK_RETURN);
        PumpEvents();
    }

    // The rows of the shown fixture are built: its Patch Information row waits, empty, for a
    // text.
    bool PatchRowIsEmpty() const
    {
        wxPGProperty* row = grid->GetPropertyByName(kPatchRow);
        return row && row->GetValueAsString().empty();
    }

    wxString EditorText() const
    {
        auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
        return editor ? editor->GetValue() : "(no editor)";
    }

    krPropertyGridWithPool* grid = nullptr;
    krControlPanelFixture* panel = nullptr;
    // Outlives the fixtures, which the tear-down removes.
    EventRecorder observer;
};

// The fixture announces a new Status with a status notice only, which the grid did not take:
// the row kept reading "Idle" while the panel drove the fixture, until it was selected again.
TEST_F(GridStatusTest, TheStatusRowFollowsTheControlPanelWithoutReselecting)
{
    krFixture& fixture = AddPatched(1, 1);
    SelectOnly({&fixture});
    panel->SetLibFixture(nullptr);
    ASSERT_EQ(panel->GetFixture(), &fixture);
    ASSERT_EQ(StatusOnceItReads("Idle"), "Idle");
    wxPGProperty* const row = grid->GetPropertyByName("GenericStatus");
    fixture.AddReference(&observer);

    PressButton(panel, krControlPanelFixture::kOnId);
    ASSERT_EQ(fixture.StatusProperty().GetValue(), krLAYER_TAKE_OVER);
    EXPECT_EQ(StatusOnceItReads("Controlled"), "Controlled");

    PressButton(panel, krControlPanelFixture::kReleaseId);
    ASSERT_EQ(fixture.StatusProperty().GetValue(), 0);
    EXPECT_EQ(StatusOnceItReads("Idle"), "Idle");

    EXPECT_EQ(grid->GetPropertyByName("GenericStatus"), row) << "the rows were rebuilt";
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_CHANGED), 0u) << "the refresh fed back a change";
}

// Every value the object had marked changed since it was made was written into its row again,
// the open editor's included, which lost what had been typed into it.
TEST_F(GridStatusTest, WhatIsTypedIntoARowStaysWhenTheStatusChanges)
{
    krFixture& fixture = AddPatched(1, 1);
    fixture.NameProperty().SetValue("Front");
    SelectOnly({&fixture});
    panel->SetLibFixture(nullptr);
    ASSERT_EQ(StatusOnceItReads("Idle"), "Idle");
    TypeInto("GenericName", "Wash");
    ASSERT_TRUE(EditorText().EndsWith("Wash")) << EditorText();
    const wxString typed = EditorText();

    PressButton(panel, krControlPanelFixture::kOnId);
    EXPECT_EQ(StatusOnceItReads("Controlled"), "Controlled");
    EXPECT_EQ(EditorText(), typed);
    EXPECT_EQ(fixture.NameProperty().GetValue(), "Front");
}
// Typing a patch that overlaps another fixture once went through without a word. The box names
// both fixtures; the patch stays, as a double patch may be meant.
TEST_F(GridStatusTest, APatchTypedOverAnotherFixtureIsKeptWithAWarning)
{
    krFixture& first = AddPatched(1, 1);
    krFixture& second = AddPatched(2, 200);
    SelectOnly({&second});
    ASSERT_TRUE(PumpEventsUntil([&] { return PatchRowIsEmpty(); }));
    ModalAnswers::Clear();

    ModalAnswers::Push(wxID_OK);
    EnterInto(kPatchRow, "s1.5");
    EXPECT_EQ(ModalAnswers::Seen(),
              std::vector<wxString>{"Warning: Fixture 2 is double patched with Fixture 1"});
    EXPECT_EQ(second.PatchInformation().GetAddress(0), 5);

    // Clear of the first fixture: no box.
    SelectOnly({&first});
    SelectOnly({&second});
    ASSERT_TRUE(PumpEventsUntil([&] { return PatchRowIsEmpty(); }));
    ModalAnswers::Clear();
    EnterInto(kPatchRow, "s1.300");
    EXPECT_EQ(second.PatchInformation().GetAddress(0), 300);
    EXPECT_TRUE(ModalAnswers::Seen().empty());
}
} // namespace
