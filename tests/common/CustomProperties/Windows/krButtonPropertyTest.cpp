// The ports' button cells in a real property grid.
#include "GridFrame.h"
#include "TestProperties.h"
#include "TestSupport.h"

#include "CustomProperties/krButtonProperty.h"

#include <gtest/gtest.h>

#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using krButtonPropertyTest = krTest::GridFrameTest;

// The owner of a row: records each call with its grid, window and event.
class PressRecorder : public krTest::TextProperty
{
public:
    // The pointers serve identity checks alone: a press sent by PressButton is a local there and
    // is gone once the helper returns, so its event pointer must not be followed later.
    struct Call
    {
        wxPropertyGrid* grid;
        wxWindow* window;
        wxEvent* event;
    };

    // Answers false whatever the event, so a true result from a cell cannot have been passed on
    // from here.
    bool OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event) override
    {
        calls.push_back({grid, window, &event});
        return false;
    }

    std::vector<Call> calls;
};

struct CellKind
{
    const char* className;
    // Gives a new cell bound to the owner. Append hands it to the grid, which deletes it.
    std::function<wxPGProperty*(gxProperty*)> make;
};

const CellKind kKinds[] = {
    {"krButtonProperty",
     [](gxProperty* owner) { return new krButtonProperty(owner, "Softpatch", "Softpatch"); }},
    {"krButtonEnumProperty",
     [](gxProperty* owner) { return new krButtonEnumProperty(owner, "Filter", "Filter"); }},
};

// Presses the button of the selected row as the user's click does.
void PressButton(wxPropertyGrid* grid)
{
    // The button exists only while a row with a button editor is selected, so select the row
    // first. A failed assertion leaves just this helper; the caller's count of calls then fails
    // too.
    wxWindow* button = grid->GetEditorControlSecondary();
    ASSERT_TRUE(button);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    krTest::PumpEvents();
}

TEST_F(krButtonPropertyTest, EachPressReachesTheOwnerOnceAndTypingDoesNot)
{
    for (const CellKind& kind : kKinds)
    {
        SCOPED_TRACE(kind.className);
        // A fresh recorder for each kind keeps the counts below starting at zero. It must outlive
        // the row, which holds a pointer to it until Clear deletes the row.
        PressRecorder owner;
        wxPGProperty* row = m_grid->Append(kind.make(&owner));
        EXPECT_EQ(row->GetEditorClass(), wxPGEditor_TextCtrlAndButton);
        // Selecting creates the editor controls that the presses need; false leaves the keyboard
        // focus alone.
        ASSERT_TRUE(m_grid->SelectProperty(row, false));
        krTest::PumpEvents();

        // Two presses tell a lost or doubled call from a correct one: the count must be exactly 2.
        PressButton(m_grid);
        PressButton(m_grid);
        ASSERT_EQ(owner.calls.size(), 2u);
        EXPECT_EQ(owner.calls[0].grid, m_grid);
        EXPECT_EQ(owner.calls[0].window, m_grid->GetEditorControlSecondary());

        // The cell answers true even though the owner answered false.
        wxCommandEvent press(wxEVT_BUTTON);
        EXPECT_TRUE(row->OnEvent(m_grid, m_grid->GetEditorControl(), press));
        ASSERT_EQ(owner.calls.size(), 3u);
        EXPECT_EQ(owner.calls[2].event, &press);
        EXPECT_EQ(owner.calls[2].window, m_grid->GetEditorControl());

        // A text event is answered true as well but is not forwarded, so the count stays at 3.
        wxCommandEvent typed(wxEVT_TEXT);
        EXPECT_TRUE(row->OnEvent(m_grid, m_grid->GetEditorControl(), typed));
        EXPECT_EQ(owner.calls.size(), 3u);
        m_grid->Clear();
    }
}

TEST_F(krButtonPropertyTest, OwnerCellsStartEmpty)
{
    PressRecorder owner;
    // These cells live on the stack and are never appended, since a grid would delete them.
    krButtonProperty text(&owner, "Softpatch", "Softpatch");
    krButtonEnumProperty choice(&owner, "Filter", "Art-Net Filter");
    EXPECT_EQ(text.GetLabel(), "Softpatch");
    EXPECT_EQ(text.GetValue().GetString(), "");
    EXPECT_EQ(choice.GetName(), "Art-Net Filter");
    EXPECT_EQ(choice.GetChoices().GetCount(), 0u);
    EXPECT_EQ(choice.GetValue().GetLong(), 0);
}

TEST_F(krButtonPropertyTest, CellsMadeByClassNameHaveNoOwnerAndDoNothing)
{
    struct Made
    {
        const char* className;
        const char* base;
        const wxPGEditor* editor;
    };
    // Filled inside the test because the editor pointers are set at run time, when the property
    // grid registers its editors. Without an owner each kind has its plain editor instead of the
    // one with a button.
    const Made made[] = {
        {"krButtonProperty", "gxButtonProperty", wxPGEditor_TextCtrl},
        {"krButtonEnumProperty", "gxButtonEnumProperty", wxPGEditor_Choice},
    };
    for (const Made& m : made)
    {
        SCOPED_TRACE(m.className);
        // The lookup by name gives null for an unregistered class. No grid adopts the object, so
        // the unique_ptr owns it and cell only borrows it.
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(m.className));
        ASSERT_TRUE(object);
        EXPECT_STREQ(object->GetClassInfo()->GetClassName(), wxString(m.className).wc_str());
        EXPECT_STREQ(object->GetClassInfo()->GetBaseClassName1(), wxString(m.base).wc_str());
        auto* cell = dynamic_cast<wxPGProperty*>(object.get());
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->GetLabel(), "");
        EXPECT_EQ(cell->GetName(), "");
        EXPECT_EQ(cell->GetEditorClass(), m.editor);
        wxCommandEvent press(wxEVT_BUTTON);
        // With no owner to call, the press is still answered true, even with a null window.
        EXPECT_TRUE(cell->OnEvent(m_grid, nullptr, press));
    }
}
} // namespace
