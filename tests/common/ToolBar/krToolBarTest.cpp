/*
 * Drives a tool bar through its public calls and through synthetic button, menu and size events,
 * then checks its tool records, the buttons built from them and the tool pool. The fixture swaps
 * the global pool and update list for its own, hosts the bar in a panel and adds eight fixed
 * tools, so user tools start at index 8. Adding or changing a tool alters its record and in most
 * cases marks the bar; buttons exist after BuildToolBar or UpdateToolbar, so tests that press or
 * hit a tool build first. Context menu commands act on the user tool hit by the latest
 * CreateContextMenu.
 */
#include "../KorvidObjects/NodeServicesDouble.h"
#include "ButtonPress.h"
#include "ToolBarTestSupport.h"
#include "TestSupport.h"

#include "CustomControls/gxButton.h"
#include "Dialog/gxMessageDialog.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "ToolBar/krToolBar.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/weakref.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace toolBarTest;

namespace
{
// Fixed tool i has the id kFirstId + i, and its Show item in the context menu carries the same id,
// so 7002 is both Tool 2's button and the menu choice that hides it.
constexpr int kFirstId = 7000;
// Also the index of the first user tool, since user tools follow the fixed ones in GetTools().
constexpr int kFixedTools = 8;

// Lists the tools of the pool the way a list pane does, and forgets each one announced as
// removed.
class ToolListObserver : public wxEvtHandler
{
public:
    // Takes the tools already in the pool and skips pool objects of other kinds. Additions are not
    // followed, so create it after the tools a test needs.
    explicit ToolListObserver(gxPool& pool) : m_pool(pool)
    {
        m_pool.AddReference(this);
        Bind(gxEVT_POOL_CHANGED, &ToolListObserver::OnPoolChanged, this);
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* tool = dynamic_cast<krToolObject*>(object))
                rows.push_back(tool);
    }
    // The pool must outlive this observer. Without this call it would keep the address of a
    // destroyed handler and send its next notice there.
    ~ToolListObserver() override { m_pool.RemoveReference(this); }

    // Reads every listed tool, as a repaint of the list would.
    std::vector<wxString> Names() const
    {
        // Every row is dereferenced, so a tool deleted without a removal notice would be read
        // after its deletion here.
        std::vector<wxString> names;
        for (krToolObject* tool : rows)
            names.push_back(tool->NameProperty().GetValue());
        return names;
    }

    std::vector<krToolObject*> rows;

private:
    void OnPoolChanged(wxCommandEvent& event)
    {
        // The client data is compared by address and not dereferenced. A notice about an object
        // that is not listed leaves the rows as they are.
        if (event.GetInt() == gxPOOL_OBJECT_REMOVED)
            rows.erase(std::remove(rows.begin(), rows.end(), event.GetClientData()), rows.end());
    }

    gxPool& m_pool;
};

// Gives each test a fresh pool, update list, frame and bar. The pool and the list are private
// here; tests reach them through g_Pool and g_UpdatePropList, which point to them between SetUp
// and TearDown.
class krToolBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The globals are swapped before the bar is made, because a bar watches the pool that
        // g_Pool points to when it is constructed.
        m_savedPool = g_Pool;
        g_Pool = &m_pool;
        m_savedUpdateList = g_UpdatePropList;
        g_UpdatePropList = &m_updateList;
        m_frame =
            new wxFrame(nullptr, wxID_ANY, "Tool bar test", wxDefaultPosition, wxSize(800, 900));
        // The frame would size a single child to its client area; the host leaves the bar be.
        host = new wxPanel(m_frame);
        bar = new krToolBar(host, wxID_ANY);
        auto editor = std::make_unique<ScriptedToolEditor>();
        // The bar takes ownership of the editor in the next step, which empties the local pointer,
        // so the raw address is kept first for the tests to script. The local hides the member,
        // hence this->.
        this->editor = editor.get();
        bar->SetToolEditor(std::move(editor));
        // Adds records only; no button exists yet. Tool 3, for example, gets id 7003, tool number
        // 3, blue as its normal colour and red as its disabled one.
        for (int i = 0; i < kFixedTools; ++i)
            bar->AddBitmapTool(kFirstId + i, wxString::Format("Tool %d", i), "wrench-line.svg",
                               true, *wxBLUE, *wxRED, i);
        m_frame->Show();
    }

    void TearDown() override
    {
        // Destroying a top-level window is deferred, so events are pumped to let the frame and its
        // bar go while the pool still exists. Only then are the pool emptied and the saved globals
        // put back.
        m_frame->Destroy();
        krTest::PumpEvents();
        m_pool.RemoveAll(false, true, false);
        m_updateList.Clear();
        g_Pool = m_savedPool;
        g_UpdatePropList = m_savedUpdateList;
    }

    // Builds whether or not the bar is marked, and leaves the mark as it was. Tests that go on to
    // check the mark call UpdateToolbar instead, which clears it.
    void Build(int width, int height = 900)
    {
        bar->SetSize(width, height);
        bar->BuildToolBar();
    }

    // Puts the tool in the pool and then gives the bar a record for it, without building a button.
    // The object is left to the pool, so the caller must not delete it or use the pointer after
    // its removal. "Smoke" gets the icon path "/icons/Smoke.svg".
    CountingToolObject* AddUserTool(const wxString& name)
    {
        auto* tool = new CountingToolObject(name, "/icons/" + name + ".svg", wxColour(10, 20, 30),
                                            wxColour(40, 50, 60));
        m_pool.PushBack(tool, true, false);
        bar->AddBitmapTool(tool);
        return tool;
    }

    // An index past the end throws rather than reading beyond the list. The reference is good
    // until that record is removed, and the record's button is null until the bar is built.
    krTool& Tool(size_t index) { return *bar->GetTools().at(index); }

    // What the menu shows: labels, "-" for a separator, "[x]" or "[ ]" after a check item.
    static std::vector<wxString> Describe(const wxMenu& menu)
    {
        // A checked item labelled "Show Tool 2" becomes "Show Tool 2 [x]", and an unchecked one
        // "Show Tool 2 [ ]". GetItemLabelText leaves out mnemonics and accelerators, so the
        // expected texts need none.
        std::vector<wxString> items;
        for (const wxMenuItem* item : menu.GetMenuItems())
        {
            wxString text = item->IsSeparator() ? wxString("-") : item->GetItemLabelText();
            if (item->IsCheckable())
                text += item->IsChecked() ? " [x]" : " [ ]";
            items.push_back(text);
        }
        return items;
    }

    // Gives the expected Show items in the format of Describe: {true, false} becomes "Show Tool 0
    // [x]" and "Show Tool 1 [ ]".
    static std::vector<wxString> ShowItems(const std::vector<bool>& shown)
    {
        std::vector<wxString> items;
        for (size_t i = 0; i < shown.size(); ++i)
            items.push_back(wxString::Format("Show Tool %d", int(i)) +
                            (shown[i] ? " [x]" : " [ ]"));
        return items;
    }

    // A point three pixels in from the button's top left corner, to hit the tool clear of its
    // edge. The tool must have a button, so build the bar first.
    static wxPoint Inside(const krTool& tool) { return tool.button->GetPosition() + wxPoint(3, 3); }

    // Sends the press synchronously, so its effects can be checked on return. It is a command
    // event and travels up through the parent windows, which is how it gets to the bar and the
    // host. The tool must have a button.
    void Press(const krTool& tool)
    {
        wxCommandEvent press(wxEVT_BUTTON, tool.button->GetId());
        press.SetEventObject(tool.button);
        tool.button->GetEventHandler()->ProcessEvent(press);
    }

    // Sends the choice straight to the bar; no menu has to be open. For Delete Tool and Edit Tool,
    // call CreateContextMenu on the user tool beforehand, as that sets the tool they act on.
    void ChooseFromMenu(int id)
    {
        wxCommandEvent choice(wxEVT_MENU, id);
        bar->ProcessWindowEvent(choice);
    }

    wxPanel* host = nullptr;
    krToolBar* bar = nullptr;
    ScriptedToolEditor* editor = nullptr;

private:
    // The number is the pool's capacity; a pool made with 0 refuses its first tool, as a later
    // test uses.
    gxPool m_pool{1000};
    krUpdatePropList m_updateList;
    gxPool* m_savedPool = nullptr;
    krUpdatePropList* m_savedUpdateList = nullptr;
    wxFrame* m_frame = nullptr;
};

// A cell is 70 pixels wide and the gap 17, both times the scale, with no gap after the last
// column. Two columns need 70 + 17 + 70 = 157, so 156 still gives one; three need 244. At scale 2,
// two columns need 140 + 34 + 140 = 314.
TEST(krToolBarGeometry, ColumnsAreWholeCellsWithTheGapsBetweenThem)
{
    const struct
    {
        int width;
        float scale;
        int columns;
    } rows[] = {
        {0, 1.0f, 0},   {69, 1.0f, 0},  {70, 1.0f, 1},  {156, 1.0f, 1}, {157, 1.0f, 2},
        {244, 1.0f, 3}, {139, 2.0f, 0}, {140, 2.0f, 1}, {314, 2.0f, 2},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(wxString::Format("%d pixels at scale %.1f", row.width, row.scale));
        EXPECT_EQ(krToolBar::ColumnsFor(row.width, row.scale), row.columns);
    }
}

// 355 + 5 gives 0 rather than 360, so an angle that starts at a multiple of five stays within 0 to
// 355.
TEST(krToolBarGeometry, RotatingIconsTurnFiveDegreesAndWrapAfter355)
{
    const int rows[][2] = {{0, 5}, {350, 355}, {355, 0}, {180, 185}};
    for (const auto& row : rows)
        EXPECT_EQ(krToolBar::NextAngle(row[0]), row[1]) << row[0];
}

TEST_F(krToolBarTest, StartsEmptyOfButtonsAndMarkedByItsTools)
{
    EXPECT_EQ(bar->GetBackgroundColour(), vuRorozer4AriveZavavu::GetBackgroundColor());
    EXPECT_EQ(bar->GetForegroundColour(), vuRorozer4AriveZavavu::GetForegroundColor());
    EXPECT_TRUE(bar->HasFlag(wxHSCROLL) && bar->HasFlag(wxVSCROLL));
    EXPECT_TRUE(bar->IsRebuildMarked());
    for (const auto& tool : bar->GetTools())
        EXPECT_EQ(tool->button, nullptr);
    // The lookup by id finds the record at the matching index, and an id that no tool has gives
    // null.
    EXPECT_EQ(bar->GetTool(kFirstId + 3), &Tool(3));
    EXPECT_EQ(bar->GetTool(1), nullptr);
    EXPECT_EQ(bar->GetContextToolObject(), nullptr);
}

TEST_F(krToolBarTest, ColumnsFollowTheWidthAtScaleOne)
{
    // The width of 69 comes last on purpose: buttons then exist from the width before it, and a
    // bar too narrow for one column must drop them and clear the records' pointers.
    const struct
    {
        int width;
        int columns;
    } rows[] = {{70, 1}, {156, 1}, {157, 2}, {244, 3}, {69, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.width);
        Build(row.width);
        if (row.columns == 0)
        {
            for (const auto& tool : bar->GetTools())
                EXPECT_EQ(tool->button, nullptr);
            continue;
        }
        const int firstRow = Tool(0).button->GetPosition().y;
        // Counts the tools whose buttons share the first button's height on the bar; that number
        // is the column count.
        int inFirstRow = 0;
        for (const auto& tool : bar->GetTools())
        {
            ASSERT_NE(tool->button, nullptr);
            EXPECT_EQ(tool->button->GetSize(), wxSize(70, 70));
            inFirstRow += tool->button->GetPosition().y == firstRow;
        }
        EXPECT_EQ(inFirstRow, row.columns);
        // In a single column Tool 1 lies below Tool 0 at the same x; with more columns it lies to
        // the right.
        EXPECT_EQ(Tool(1).button->GetPosition().x > Tool(0).button->GetPosition().x,
                  row.columns > 1);
    }
}

// A bar lower than its rows: the rows' panel kept the height of all its rows, so the second row
// lay below the bar's edge, cut off and out of reach. It is as high as the bar and scrolls.
TEST_F(krToolBarTest, RowsBelowALowBarScrollIntoView)
{
    // Four columns take 331 pixels and five would take 418, so at a width of 400 the eight tools
    // form two rows, and 190 pixels is too low for both.
    Build(400, 190);
    auto* panel = dynamic_cast<wxScrolledWindow*>(Tool(0).button->GetParent());
    ASSERT_NE(panel, nullptr);
    EXPECT_LE(panel->GetSize().y, bar->GetClientSize().y);
    const wxWindow& last = *Tool(kFixedTools - 1).button;
    ASSERT_GT(last.GetPosition().y, Tool(0).button->GetPosition().y) << "a second row";
    int unitX = 0;
    int unitY = 0;
    panel->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_GT(unitY, 0) << "the panel scrolls";
    // The scrolled area must reach the lower edge of the last button, or scrolling to the end
    // would still leave part of it hidden.
    EXPECT_GE(panel->GetVirtualSize().y, last.GetPosition().y + last.GetSize().y);
}

// GTK's overlay scroll bar showed only while the pointer was over the bar, so the second row
// below a low bar's edge looked cut off rather than scrolled away. The scroll bar takes its room
// beside the cells whenever the rows do not fit, and is not there when they do.
TEST_F(krToolBarTest, RowsBelowALowBarShowTheScrollBarBesideTheCells)
{
    // Both heights lay the tools out in the same two rows; only the room for them differs.
    const struct
    {
        int height;
        bool scrollBar;
    } rows[] = {{190, true}, {900, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.height);
        Build(400, row.height);
        auto* panel = dynamic_cast<wxScrolledWindow*>(Tool(0).button->GetParent());
        ASSERT_NE(panel, nullptr);
        krTest::PumpEvents();
        // The client width leaves out a scroll bar that takes room of its own, so it is smaller
        // than the full width just when one is there. An overlay scroll bar would leave the two
        // equal.
        EXPECT_EQ(panel->GetClientSize().x < panel->GetSize().x, row.scrollBar)
            << "client " << panel->GetClientSize().x << " of " << panel->GetSize().x;
    }
}

TEST_F(krToolBarTest, ButtonsAndCaptionsShowTheRecords)
{
    // The fields are set before Build because the buttons and captions take their colours and
    // states from the records when they are made. Blue and red are the colours SetUp gave.
    krTool& tool = Tool(2);
    tool.latching = true;
    tool.active = true;
    tool.activeColour = wxColour(255, 128, 0);
    tool.iconColour = wxColour(1, 2, 3);
    tool.labelColour = wxColour(243, 125, 33);
    Tool(3).enabled = false;
    Build(70);

    const gxButtonPalette& palette = tool.button->GetPalette();
    EXPECT_EQ(tool.button->GetId(), kFirstId + 2);
    EXPECT_TRUE(tool.button->HasIcon());
    EXPECT_EQ(palette.Look(gxBUTTON_NORMAL).face, *wxBLUE);
    EXPECT_EQ(palette.Look(gxBUTTON_NORMAL).border, *wxBLUE);
    // The button itself carries no text; the caption is a separate static text that belongs to the
    // record.
    EXPECT_EQ(palette.Look(gxBUTTON_NORMAL).label, wxString());
    EXPECT_EQ(palette.Look(gxBUTTON_NORMAL).text, bar->GetForegroundColour());
    EXPECT_EQ(palette.Look(gxBUTTON_DISABLED).face, *wxRED);
    EXPECT_EQ(palette.Look(gxBUTTON_ACTIVE).face, wxColour(255, 128, 0));
    EXPECT_EQ(palette.Look(gxBUTTON_HOVER).border, *wxWHITE);
    EXPECT_EQ(palette.Look(gxBUTTON_HOVER).face, wxColour(255, 255, 255, 60));
    EXPECT_EQ(palette.FaceColour(gxBUTTON_ICON), wxColour(1, 2, 3));
    EXPECT_EQ(tool.button->GetSurroundColour(), *wxBLACK);
    EXPECT_TRUE(tool.button->IsActive());
    EXPECT_FALSE(Tool(3).button->IsEnabled());
    EXPECT_FALSE(Tool(1).button->IsActive()) << "a tool that does not latch";

    ASSERT_NE(tool.label, nullptr);
    EXPECT_EQ(tool.label->GetLabel(), "Tool 2");
    EXPECT_EQ(tool.label->GetForegroundColour(), wxColour(243, 125, 33));
    // Without this style the caption would shrink or grow to its text instead of keeping the width
    // of the cell, 70 pixels.
    EXPECT_TRUE(tool.label->HasFlag(wxST_NO_AUTORESIZE));
    EXPECT_EQ(tool.label->GetSize().GetWidth(), 70);
}

TEST_F(krToolBarTest, HiddenToolsCloseUp)
{
    bar->SetSize(70, 900);
    // UpdateToolbar builds the buttons and clears the mark, so the check after HideToolNr proves
    // that hiding by number does not mark the bar. That is why BuildToolBar is called outright
    // afterwards, whereas the Show item in the menu does mark it.
    bar->UpdateToolbar();
    const wxPoint second = Tool(1).button->GetPosition();
    bar->HideToolNr(1, false);
    EXPECT_FALSE(bar->IsRebuildMarked());
    bar->BuildToolBar();
    EXPECT_EQ(Tool(1).button, nullptr);
    EXPECT_EQ(Tool(1).label, nullptr);
    EXPECT_EQ(Tool(2).button->GetPosition(), second);
    EXPECT_EQ(bar->GetHiddenToolNrs(), std::vector<int>{1});
    bar->ShowAllTools();
    EXPECT_TRUE(bar->GetHiddenToolNrs().empty());
}

TEST_F(krToolBarTest, ChangesOnlyMarkAndUpdateToolbarRebuildsOnce)
{
    bar->SetSize(70, 900);
    bar->UpdateToolbar();
    EXPECT_FALSE(bar->IsRebuildMarked());
    // A weak reference turns null when its window is destroyed, which tells a rebuild from none. A
    // plain pointer could not, as a new button may get the old one's address.
    wxWeakRef<gxButton> first = Tool(0).button;
    ASSERT_TRUE(first);

    bar->UpdateToolbar();
    EXPECT_TRUE(first) << "nothing marked, nothing rebuilt";

    // Two changes come before the single update, so one rebuild has to cover both.
    bar->RefreshToolbar();
    AddUserTool("Smoke");
    EXPECT_TRUE(first) << "marking does not rebuild";
    EXPECT_EQ(Tool(kFixedTools).button, nullptr);
    bar->UpdateToolbar();
    EXPECT_FALSE(first);
    EXPECT_NE(Tool(kFixedTools).button, nullptr);
    EXPECT_FALSE(bar->IsRebuildMarked());
}

TEST_F(krToolBarTest, ASizeChangeRebuildsAtOnceAndLeavesTheMark)
{
    Build(70);
    // The mark dates from the tools added in SetUp. Neither BuildToolBar nor the size handler
    // clears it, so a later UpdateToolbar still rebuilds.
    EXPECT_TRUE(bar->IsRebuildMarked());
    const wxWeakRef<gxButton> before = Tool(0).button;
    // Size events are sent by hand so that the test does not depend on when the platform delivers
    // its own.
    wxSizeEvent same(bar->GetSize(), bar->GetId());
    same.SetEventObject(bar);
    bar->ProcessWindowEvent(same);
    EXPECT_TRUE(before) << "the size the bar was built for";

    // 157 is the smallest width with two columns, so Tool 1 moves up beside Tool 0 if the bar was
    // really laid out again.
    bar->SetSize(157, 900);
    wxSizeEvent size(wxSize(157, 900), bar->GetId());
    size.SetEventObject(bar);
    bar->ProcessWindowEvent(size);
    EXPECT_FALSE(before);
    ASSERT_NE(Tool(0).button, nullptr);
    EXPECT_EQ(Tool(0).button->GetPosition().y, Tool(1).button->GetPosition().y);
    EXPECT_TRUE(bar->IsRebuildMarked());
}

TEST_F(krToolBarTest, RotatingToolsWithAButtonTurnAtEachTick)
{
    // Tool 0 goes from 350 to 355 and then wraps to 0. Tool 1 is rotating as well but hidden
    // before Build, so it keeps 90, and Tool 2 does not rotate and stays at 0.
    Tool(0).rotating = true;
    Tool(0).angle = 350;
    Tool(1).rotating = true;
    Tool(1).angle = 90;
    Tool(1).shown = false;
    Build(70);
    bar->HandleTimer(50);
    EXPECT_EQ(Tool(0).angle, 355);
    bar->HandleTimer(50);
    EXPECT_EQ(Tool(0).angle, 0);
    EXPECT_EQ(Tool(1).angle, 90) << "a hidden tool has no button to turn";
    EXPECT_EQ(Tool(2).angle, 0);
}

TEST_F(krToolBarTest, SetToolEnableChangesOnlyToolsWithAButton)
{
    // Without a button the call changes nothing, not even the record. With one, the record and the
    // button change together, so the two cannot disagree.
    Tool(4).enabled = false;
    bar->SetToolEnable(kFirstId + 4, true);
    EXPECT_FALSE(Tool(4).enabled) << "not built yet";

    Build(70);
    bar->SetToolEnable(kFirstId + 4, true);
    EXPECT_TRUE(Tool(4).enabled);
    EXPECT_TRUE(Tool(4).button->IsEnabled());
    bar->SetToolEnable(kFirstId + 4, false);
    EXPECT_FALSE(Tool(4).enabled);
    EXPECT_FALSE(Tool(4).button->IsEnabled());

    Tool(5).shown = false;
    bar->BuildToolBar();
    bar->SetToolEnable(kFirstId + 5, false);
    EXPECT_TRUE(Tool(5).enabled) << "hidden: no button, nothing changes";
}

TEST_F(krToolBarTest, UserToolsTakeTheirToolObjectsValuesAndRunItOnAPress)
{
    CountingToolObject* smoke = AddUserTool("Smoke");
    const krTool& tool = Tool(kFixedTools);
    // User tools have no id or tool number of their own. They are known by their tool object, and
    // the context menu gives them no Show item.
    EXPECT_EQ(tool.id, -1);
    EXPECT_EQ(tool.toolNumber, -1);
    EXPECT_EQ(tool.toolObject, smoke);
    EXPECT_EQ(tool.labelText, "Smoke");
    EXPECT_EQ(tool.iconPath, "/icons/Smoke.svg");
    // The tool object has one button colour, which fills the normal, disabled and active states
    // alike. The caption colour comes from the theme, not from the tool object.
    EXPECT_EQ(tool.normalColour, wxColour(10, 20, 30));
    EXPECT_EQ(tool.disabledColour, wxColour(10, 20, 30));
    EXPECT_EQ(tool.activeColour, wxColour(10, 20, 30));
    EXPECT_EQ(tool.iconColour, wxColour(40, 50, 60));
    EXPECT_EQ(tool.labelColour, vuRorozer4AriveZavavu::GetForegroundColor());
    EXPECT_TRUE(tool.enabled && tool.shown && !tool.latching && !tool.rotating);

    int reachedHost = 0;
    // Counts the presses that travel past the bar. One from a user tool and one from a fixed tool
    // make two, so the bar must pass both on after handling them. The handler refers to a local,
    // so no press may follow the end of the test.
    host->Bind(wxEVT_BUTTON, [&reachedHost](wxCommandEvent&) { ++reachedHost; });
    Build(70);
    Press(tool);
    EXPECT_EQ(smoke->runs, 1);
    EXPECT_EQ(smoke->lastParent, bar);
    Press(Tool(0));
    EXPECT_EQ(smoke->runs, 1) << "a fixed tool runs no tool object";
    EXPECT_EQ(reachedHost, 2) << "presses go on to the window's handlers";
}

TEST_F(krToolBarTest, ClearToolListDropsTheUserToolsOnly)
{
    AddUserTool("One");
    AddUserTool("Two");
    bar->ClearToolList();
    ASSERT_EQ(bar->GetTools().size(), size_t(kFixedTools));
    for (const auto& tool : bar->GetTools())
        EXPECT_TRUE(tool->IsFixed());
}

TEST_F(krToolBarTest, ContextMenuOnEmptySpaceOffersAddToolAndTheShowItems)
{
    bar->HideToolNr(2, false);
    Build(70);
    // The point lies far below the 900 pixel high bar, so it hits no tool.
    const std::unique_ptr<wxMenu> menu = bar->CreateContextMenu(wxPoint(60, 2000));
    std::vector<wxString> expected = {"Add Tool", "-"};
    const std::vector<wxString> show = ShowItems({true, true, false, true, true, true, true, true});
    expected.insert(expected.end(), show.begin(), show.end());
    EXPECT_EQ(Describe(*menu), expected);
    // Position 2 is the first Show item, after "Add Tool" and the separator. It carries the tool's
    // own id, which is how choosing it finds the tool to toggle.
    EXPECT_EQ(menu->FindItemByPosition(2)->GetId(), kFirstId);
    EXPECT_EQ(bar->GetContextToolObject(), nullptr);
}

TEST_F(krToolBarTest, ContextMenuOnAUserToolOffersDeleteAndEdit)
{
    CountingToolObject* smoke = AddUserTool("Smoke");
    Build(70);
    const std::unique_ptr<wxMenu> menu = bar->CreateContextMenu(Inside(Tool(kFixedTools)));
    const std::vector<wxString> items = Describe(*menu);
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(std::vector<wxString>(items.begin(), items.begin() + 4),
              (std::vector<wxString>{"Add Tool", "Delete Tool", "Edit Tool", "-"}));
    // Four leading entries and eight Show items make twelve; a Show item for Smoke would make
    // thirteen.
    EXPECT_EQ(items.size(), 4u + kFixedTools) << "user tools have no Show item";
    EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), krToolBar::ID_DELETE_TOOL);
    EXPECT_EQ(menu->FindItemByPosition(2)->GetId(), krToolBar::ID_EDIT_TOOL);
    EXPECT_EQ(bar->GetContextToolObject(), smoke);

    // The returned menu is dropped at once; the call is made for its effect on the context tool.
    bar->CreateContextMenu(wxPoint(60, 2000));
    EXPECT_EQ(bar->GetContextToolObject(), nullptr) << "forgotten when no user tool is hit";
}

TEST_F(krToolBarTest, ToolZeroOffersThePropertiesToUpdateOnlyWhileSomeArePending)
{
    Build(70);
    const wxPoint onToolZero = Inside(Tool(0));
    // With nothing pending the separator follows "Add Tool" directly; a pending entry puts its own
    // item and a second separator after it.
    EXPECT_EQ(Describe(*bar->CreateContextMenu(onToolZero)).at(1), "-");

    krUpdatePropEntry entry;
    g_UpdatePropList->Append(&entry);
    const std::unique_ptr<wxMenu> menu = bar->CreateContextMenu(onToolZero);
    const std::vector<wxString> items = Describe(*menu);
    EXPECT_EQ(std::vector<wxString>(items.begin(), items.begin() + 4),
              (std::vector<wxString>{"Add Tool", "-", "Show Properties to Update", "-"}));
    EXPECT_EQ(menu->FindItemByPosition(2)->GetId(), krToolBar::ID_SHOW_UPDATE_PROPS);
    EXPECT_EQ(Describe(*bar->CreateContextMenu(Inside(Tool(1)))).at(1), "-")
        << "only tool number 0";
    // The list was given the address of a local entry, so it is emptied before that entry goes out
    // of scope.
    g_UpdatePropList->Clear();
}

TEST_F(krToolBarTest, ShowItemsToggleTheToolAndMarkTheBar)
{
    bar->SetSize(70, 900);
    // Clears the mark left by SetUp, so the mark seen after the menu choice can come from that
    // choice alone.
    bar->UpdateToolbar();
    ChooseFromMenu(kFirstId + 2);
    EXPECT_FALSE(Tool(2).shown);
    EXPECT_TRUE(bar->IsRebuildMarked());
    EXPECT_NE(Tool(2).button, nullptr) << "hidden at the next rebuild";
    bar->UpdateToolbar();
    EXPECT_EQ(Tool(2).button, nullptr);
    EXPECT_EQ(bar->GetHiddenToolNrs(), std::vector<int>{2});
    ChooseFromMenu(kFirstId + 2);
    EXPECT_TRUE(Tool(2).shown);
}

TEST_F(krToolBarTest, AddToolPoolsTheNewToolAndAddsItsRecord)
{
    std::vector<int> changes;
    wxEvtHandler observer;
    observer.Bind(gxEVT_POOL_CHANGED,
                  [&changes](wxCommandEvent& e) { changes.push_back(e.GetInt()); });
    g_Pool->AddReference(&observer);
    editor->newTool = [] {
        return std::make_unique<CountingToolObject>("Fog", "fog.svg", *wxGREEN, *wxWHITE);
    };
    bar->UpdateToolbar();
    ChooseFromMenu(krToolBar::ID_ADD_TOOL);
    // The observer is a local, so it leaves the pool before the checks: a failing ASSERT returns
    // from the test at once, and the pool would be left with the address of a destroyed handler.
    g_Pool->RemoveReference(&observer);

    ASSERT_EQ(bar->GetTools().size(), size_t(kFixedTools + 1));
    EXPECT_EQ(Tool(kFixedTools).labelText, "Fog");
    EXPECT_TRUE(g_Pool->HasObject(Tool(kFixedTools).toolObject));
    // The whole list is compared, so a second notice for the same tool would fail as well.
    EXPECT_EQ(changes, std::vector<int>{gxPOOL_OBJECT_ADDED});
    EXPECT_TRUE(bar->IsRebuildMarked());
}

TEST_F(krToolBarTest, AddToolCancelledOrRefusedByAFullPoolAddsNothing)
{
    // The editor's default answer is null, which stands for a cancelled dialog.
    bar->NewTool();
    EXPECT_EQ(bar->GetTools().size(), size_t(kFixedTools)) << "cancelled";

    gxPool* const own = g_Pool;
    gxPool full(0);
    // NewTool adds to the pool that g_Pool points to at the time of the call, not to the one the
    // bar watches. The swap is undone before the check, so TearDown finds the fixture's pool
    // whatever the result.
    g_Pool = &full;
    editor->newTool = [] {
        return std::make_unique<CountingToolObject>("Fog", "fog.svg", *wxGREEN, *wxWHITE);
    };
    bar->NewTool();
    g_Pool = own;
    EXPECT_EQ(bar->GetTools().size(), size_t(kFixedTools)) << "the refused tool is deleted";
}

TEST_F(krToolBarTest, EditingTakesTheToolObjectsValuesAgainEvenWhenCancelled)
{
    CountingToolObject* smoke = AddUserTool("Smoke");
    bar->UpdateToolbar();
    // The record holds copies of the values, so the new name and colour do not show on the bar
    // until EditTool reads them again. It does so even though the editor answers false.
    smoke->NameProperty().SetValue("Haze");
    smoke->ButtonColourProperty().SetValue(wxColour(200, 0, 0));
    editor->editTool = [](krToolObject*) { return false; };
    bar->EditTool(smoke);
    EXPECT_EQ(editor->edits, 1);
    EXPECT_EQ(Tool(kFixedTools).labelText, "Haze");
    EXPECT_EQ(Tool(kFixedTools).normalColour, wxColour(200, 0, 0));
    EXPECT_TRUE(bar->IsRebuildMarked());

    editor->editTool = [](krToolObject* tool) {
        tool->SVGImageNameProperty().SetValue("/other/haze.svg");
        tool->ImageColourProperty().SetValue(wxColour(0, 0, 9));
        return true;
    };
    // Gives the tool a laid out button, so that the context menu can hit it and the menu command
    // finds it as the context tool.
    Build(70);
    bar->CreateContextMenu(Inside(Tool(kFixedTools)));
    ChooseFromMenu(krToolBar::ID_EDIT_TOOL);
    EXPECT_EQ(Tool(kFixedTools).iconPath, "/other/haze.svg");
    EXPECT_EQ(Tool(kFixedTools).iconColour, wxColour(0, 0, 9));

    bar->CreateContextMenu(wxPoint(60, 2000));
    bar->EditTool(nullptr);
    EXPECT_EQ(editor->edits, 2) << "no context tool: nothing to edit";
}

// Deleting a tool used to take it out of the pool without a notice and delete it, so that a
// list of the pool's tools kept reading the deleted object.
TEST_F(krToolBarTest, DeleteToolAnnouncesTheRemovalBeforeTheToolGoes)
{
    AddUserTool("Smoke");
    CountingToolObject* haze = AddUserTool("Haze");
    // Created after both tools, as it lists what the pool holds at that moment.
    ToolListObserver list(*g_Pool);
    ASSERT_EQ(list.rows.size(), 2u);
    Build(70);
    bar->CreateContextMenu(Inside(Tool(kFixedTools + 1)));
    ASSERT_EQ(bar->GetContextToolObject(), haze);

    ChooseFromMenu(krToolBar::ID_DELETE_TOOL);
    // Names() reads each listed tool, so this holds only if the list was told of the removal and
    // dropped Haze.
    EXPECT_EQ(list.Names(), std::vector<wxString>{"Smoke"});
    EXPECT_EQ(g_Pool->GetPool()->size(), 1u);
    ASSERT_EQ(bar->GetTools().size(), size_t(kFixedTools + 1));
    EXPECT_EQ(Tool(kFixedTools).labelText, "Smoke");
    EXPECT_EQ(bar->GetContextToolObject(), nullptr);
    EXPECT_TRUE(bar->IsRebuildMarked());

    bar->DeleteTool();
    EXPECT_EQ(bar->GetTools().size(), size_t(kFixedTools + 1)) << "no context tool, nothing goes";
}
} // namespace

namespace
{
// Ways a tool object leaves the show other than through the bar.
struct Departure
{
    const char* name;
    // The caller must not use the tool afterwards, as it may have been deleted.
    std::function<void(gxPool&, CountingToolObject*)> remove;
};

const Departure kDepartures[] = {
    {"removed with a notice, as Remove Selected does",
     [](gxPool& pool, CountingToolObject* tool) { pool.Remove(tool, true, true, true); }},
    {"deleted without a notice of its own inside a bulk change, as emptying a show does",
     [](gxPool& pool, CountingToolObject* tool) {
         // Taking the tool straight out of the object list sends no notice about the tool itself.
         // Observers learn of the change from the notices around it, and by the closing one the
         // tool is deleted, so it can be compared by address but not read.
         pool.GeneratePoolMultiChangeEvent();
         gxObjectWithPropertiesPool& objects = *pool.GetPool();
         objects.erase(std::remove(objects.begin(), objects.end(), tool), objects.end());
         delete tool;
         pool.GeneratePoolMultiChangeEndEvent(false);
     }},
};

// Each departure runs against a fixture of its own, with a fresh bar and pool.
class ToolObjectLeavesTest : public krToolBarTest, public testing::WithParamInterface<Departure>
{
};

// Used to keep the record and read the deleted tool object at the next rebuild.
TEST_P(ToolObjectLeavesTest, ItsToolLeavesTheBar)
{
    AddUserTool("Smoke");
    CountingToolObject* haze = AddUserTool("Haze");
    Build(70);
    // Makes Haze the context tool, so that the departure has to clear that pointer as well as the
    // record.
    bar->CreateContextMenu(Inside(Tool(kFixedTools + 1)));
    // Clears the mark, so that the mark found after the departure comes from the departure.
    bar->UpdateToolbar();

    GetParam().remove(*g_Pool, haze);

    ASSERT_EQ(bar->GetTools().size(), size_t(kFixedTools + 1));
    EXPECT_EQ(Tool(kFixedTools).labelText, "Smoke");
    EXPECT_EQ(bar->GetContextToolObject(), nullptr);
    EXPECT_TRUE(bar->IsRebuildMarked());
    bar->UpdateToolbar();
    EXPECT_NE(Tool(kFixedTools).button, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Departures, ToolObjectLeavesTest, testing::ValuesIn(kDepartures),
                         [](const testing::TestParamInfo<Departure>& info) {
                             // Test names within a suite must be unique, and every index but 0
                             // gets the second name here, so a third departure needs a name of its
                             // own.
                             return info.index == 0 ? "WithANotice" : "InABulkChange";
                         });

// The pool tells its observers when it goes: the bar lets go of it, so that neither a later
// pool notice nor the bar's destruction reaches the pool that is gone.
TEST_F(krToolBarTest, ABarOutlivingItsPoolLetsGoOfIt)
{
    auto pool = std::make_unique<gxPool>(10);
    gxPool* const own = g_Pool;
    // The short-lived pool is global only while the second bar is constructed, which is when the
    // bar picks the pool it watches. The fixture's pool is back before the checks.
    g_Pool = pool.get();
    auto* second = new krToolBar(host, wxID_ANY);
    g_Pool = own;
    EXPECT_EQ(second->GetWatchedPool(), pool.get());
    const gxEventHandlerList& observers = pool->GetReferences();
    EXPECT_NE(std::find(observers.begin(), observers.end(), second), observers.end());

    pool.reset();

    EXPECT_EQ(second->GetWatchedPool(), nullptr);
    // A child window is deleted at once by Destroy, so the bar's destructor runs here, with its
    // pool already gone.
    second->Destroy();
}
// A tool of the show that asks before it loads a partial node file, on the bar.
krToolObject* AddAskingTool(krToolBar& bar)
{
    // A real tool object rather than the counting one, so that a press goes through its own
    // question and command. The tool is left to the global pool and is the last one on the bar.
    auto* tool = new krToolObject;
    tool->NameProperty().SetValue("Load Part");
    tool->ConfirmationProperty().SetValue(true);
    tool->ToolTypeProperty().SetValue(krToolObject::kSwitchNodeConfigTool);
    tool->PartialFileProperty().SetValue("/shows/part.krl");
    g_Pool->PushBack(tool, true, false);
    bar.AddBitmapTool(tool);
    return tool;
}

// The questions open over the bar.
std::vector<gxMessageDialog*> Questions(krToolBar& bar)
{
    // The dialogs are children of the bar. An answered one can remain a child until its deferred
    // deletion, so those already scheduled for destruction are not counted as open.
    std::vector<gxMessageDialog*> questions;
    for (wxWindow* child : bar.GetChildren())
        if (auto* question = dynamic_cast<gxMessageDialog*>(child))
            if (!wxTheApp->IsScheduledForDestruction(question))
                questions.push_back(question);
    return questions;
}

// Pressing the button of a tool while its question was open used to run the tool at once, and
// answering Yes afterwards ran it a second time. The press now only brings the question forward;
// Yes runs the tool once.
TEST_F(krToolBarTest, APressWhileTheToolsQuestionIsOpenRunsNothing)
{
    krTest::NodeServicesDouble nodeServices;
    krToolObject* tool = AddAskingTool(*bar);
    Build(70);
    // Press returns with the question still open, so the test can press again before answering.
    Press(Tool(kFixedTools));
    const std::vector<gxMessageDialog*> questions = Questions(*bar);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0]->IsShown());

    Press(Tool(kFixedTools));
    EXPECT_TRUE(nodeServices.commands.empty());
    EXPECT_EQ(Questions(*bar), questions) << "the same question, no second one";
    EXPECT_TRUE(questions[0]->IsShown());

    krTest::PressButton(questions[0], wxID_YES);
    // The tool's timer is ticked by hand after Yes. By then the command must have gone out exactly
    // once, in spite of the two presses.
    tool->HandleTimer(50);
    EXPECT_EQ(nodeServices.commands, std::vector<wxString>{"PartiallyLoad /shows/part.krl"});
    krTest::PumpEvents();
    EXPECT_TRUE(Questions(*bar).empty());

    Press(Tool(kFixedTools));
    EXPECT_EQ(Questions(*bar).size(), 1u) << "the next press asks again";
    EXPECT_EQ(nodeServices.commands.size(), 1u);
}

// The show file's Tools section puts each tool on the bar after the fixed tools, marks the bar
// for a rebuild, and the new button runs its tool.
TEST_F(krToolBarTest, TheShowsToolsComeOntoTheBar)
{
    krTest::NodeServicesDouble nodeServices;
    wxXmlNode section(wxXML_ELEMENT_NODE, "Tools");
    // Written as Second, then First, and expected back as First, then Second: saving and loading
    // together reverse the order.
    for (const char* name : {"Second", "First"})
    {
        krToolObject tool;
        tool.NameProperty().SetValue(name);
        // Only a bitmap number is set, no SVG name, yet the loaded tool is expected to show the
        // icon lock-line.svg.
        tool.BitmapProperty().SetValue(6);
        tool.ToolTypeProperty().SetValue(krToolObject::kSwitchNodeConfigTool);
        tool.PartialFileProperty().SetValue(wxString(name) + ".krl");
        tool.ButtonColourProperty().SetValue(wxColour(10, 20, 30));
        tool.SaveToXml(&section);
    }
    bar->UpdateToolbar();
    krToolObject::LoadTools(&section, bar);

    ASSERT_EQ(bar->GetTools().size(), size_t(kFixedTools + 2));
    EXPECT_TRUE(bar->IsRebuildMarked());
    for (size_t i = 0; i < 2; ++i)
    {
        const krTool& tool = Tool(kFixedTools + i);
        ASSERT_NE(tool.toolObject, nullptr);
        // The pool was empty before loading, so pool object i belongs to the record at index 8 +
        // i, and both lists keep the same order.
        EXPECT_EQ(tool.toolObject, g_Pool->GetPool()->at(i));
        EXPECT_EQ(tool.labelText, i == 0 ? "First" : "Second");
        EXPECT_EQ(tool.iconPath, krToolObject::GetFullSVGPath("lock-line.svg"));
        EXPECT_EQ(tool.normalColour, wxColour(10, 20, 30));
    }
    Build(70);
    ASSERT_NE(Tool(kFixedTools).button, nullptr);
    EXPECT_TRUE(Tool(kFixedTools).button->HasIcon());
    // These tools were saved without asking for confirmation, so the press sends the command at
    // once, with no question and no timer tick.
    Press(Tool(kFixedTools));
    EXPECT_EQ(nodeServices.commands, std::vector<wxString>{"PartiallyLoad First.krl"});
}
} // namespace
