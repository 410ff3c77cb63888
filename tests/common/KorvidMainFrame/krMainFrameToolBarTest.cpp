/*
 * Checks the main window and its tool bar working together: what the tool records hold at the
 * start, and how presses, RDM state, modified nodes and menu choices alter them. A test starts the
 * window without its timer and plays the ticks itself. Changes land in the krTool records, and
 * buttons and captions are compared once OneSecond has let a rebuild run. Tests that look at a
 * button call BuildBar first.
 */
#include "MainFrameTestSupport.h"
#include "../ToolBar/ToolBarTestSupport.h"

#include "DialogScript.h"

#include "CustomControls/gxButton.h"
#include "Dialogs/krBaseDialog.h"
#include "KorvidObjects/krToolObject.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxPool.h"
#include "ToolBar/krToolBar.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

#include <memory>
#include <vector>

namespace
{
using mainFrameTest::MainFrameTest;

// A show object that reports a modified node at each of its ticks, as a modified ZYR node does.
class ModifiedNodeDouble : public gxObjectWithProperties
{
public:
    // Nothing here takes the report back: once the object leaves the pool the calls just stop, and
    // the test below expects that alone to disable the tool.
    void HandleTimer(int /*elapsedMs*/) override { g_MainFrame->SetNodeModified(); }
};

class MainFrameToolBarTest : public MainFrameTest
{
protected:
    krToolBar* Bar() const
    {
        return dynamic_cast<krToolBar*>(wxWindow::FindWindowByName("ToolBar", frame));
    }

    krTool& Tool(int id) const
    {
        krTool* tool = Bar()->GetTool(id);
        EXPECT_NE(tool, nullptr) << id;
        return *tool;
    }

    // The once-a-second duty, which also rebuilds a marked tool bar.
    void OneSecond() { Ticks(20, 50); }

    // Makes sure the bar has buttons: a width for one column and a rebuild.
    void BuildBar()
    {
        OneSecond();
        ASSERT_GE(Bar()->GetSize().GetWidth(), krToolBar::kCellSide);
        ASSERT_NE(Tool(6050).button, nullptr);
    }
};

TEST_F(MainFrameToolBarTest, TheEightFixedToolsAsTheWindowMakesThem)
{
    StartWithoutTimer();
    krToolBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetParent(), frame);
    EXPECT_STREQ(bar->GetClassInfo()->GetClassName(), L"krToolBar");
    EXPECT_EQ(frame->GetPaneManager().GetPane("ToolBar").window, bar);

    const wxColour grey = vuRorozer4AriveZavavu::GetForegroundColor();
    const wxColour brand = vuRorozer4AriveZavavu::GetZYRColor();
    const wxColour darkBrand = vuRorozer4AriveZavavu::GetZYRSecondaryColor();
    const wxColour red(180, 0, 0), green(0, 180, 0), yellow(180, 180, 0);
    const wxColour accent(255, 128, 0);
    // Rows stand in bar order, since the loop compares by index. A tool that starts enabled has
    // equal normal and disabled colours, and one that does not latch uses its normal colour as
    // active colour, so only 6023, 6090 and 6091 have a disabled colour of their own.
    const struct
    {
        int id;
        const char* label;
        const char* icon;
        bool enabled;
        wxColour normal;
        wxColour disabled;
        bool latching;
        wxColour active;
    } rows[] = {
        {6023, "Program Network Items", "update-line.svg", false, yellow, green, false, yellow},
        {6020, "Detect sACN Universes", "radar-line.svg", true, green, green, true, red},
        {6025, "Highlight", "lightbulb-solid.svg", true, grey, grey, true, accent},
        {6024, "Enable RDM", "rdm-enable.svg", true, grey, grey, true, accent},
        {6090, "RDM Discovery", "search-line.svg", false, brand, darkBrand, false, brand},
        {6091, "RDM Additional Discovery", "zoom-in-line.svg", false, brand, darkBrand, false,
         brand},
        {6052, "Capture Scene", "camera-line.svg", true, brand, brand, false, brand},
        {6050, "Add Tool", "wrench-line.svg", true, brand, brand, false, brand},
    };
    const krToolList& tools = bar->GetTools();
    // Must be an ASSERT: the loop runs over the bar's tools and would read past rows if the bar
    // had more than eight.
    ASSERT_EQ(tools.size(), std::size(rows));
    for (size_t i = 0; i < tools.size(); ++i)
    {
        SCOPED_TRACE(rows[i].label);
        const krTool& tool = *tools[i];
        EXPECT_EQ(tool.id, rows[i].id);
        // Numbers count from 0 in bar order, so Highlight is 2; the hidden list further down uses
        // this number, not the id.
        EXPECT_EQ(tool.toolNumber, int(i));
        EXPECT_EQ(tool.labelText, rows[i].label);
        EXPECT_EQ(tool.iconPath, krToolObject::GetFullSVGPath(rows[i].icon));
        EXPECT_TRUE(wxFileExists(tool.iconPath));
        EXPECT_EQ(tool.enabled, rows[i].enabled);
        EXPECT_EQ(tool.normalColour, rows[i].normal);
        EXPECT_EQ(tool.disabledColour, rows[i].disabled);
        EXPECT_EQ(tool.latching, rows[i].latching);
        EXPECT_EQ(tool.activeColour, rows[i].active);
        EXPECT_EQ(tool.iconColour, *wxWHITE);
        EXPECT_EQ(tool.labelColour, grey);
        EXPECT_TRUE(tool.shown && tool.IsFixed() && !tool.active && !tool.rotating);
        EXPECT_EQ(tool.angle, 0);
    }

    BuildBar();
    for (const auto& tool : tools)
        EXPECT_TRUE(tool->button && tool->button->HasIcon()) << tool->labelText;
}

TEST_F(MainFrameToolBarTest, APressOnAFixedToolReachesTheWindowsHandler)
{
    StartWithoutTimer();
    BuildBar();
    gxButton* highlight = Tool(6025).button;
    wxCommandEvent press(wxEVT_BUTTON, 6025);
    press.SetEventObject(highlight);
    // A command event the button does not handle climbs to its parents, which is how the frame
    // gets it. ProcessEvent returns after the handlers have run, so the question can be looked up
    // at once.
    highlight->GetEventHandler()->ProcessEvent(press);
    EXPECT_NE(frame->GetDialogHandler().GetDlgById(krMainFrame::ID_HIGHLIGHT_QUESTION), nullptr)
        << "the highlight command asks first";
}

TEST_F(MainFrameToolBarTest, TheMainTimerEnablesTheProgramToolWhileANodeIsModified)
{
    StartWithoutTimer();
    BuildBar();
    EXPECT_FALSE(Tool(6023).button->IsEnabled());

    auto* node = new ModifiedNodeDouble;
    g_Pool->PushBack(node, false, false);
    OneSecond();
    EXPECT_TRUE(Tool(6023).enabled);
    EXPECT_TRUE(Tool(6023).button->IsEnabled());

    g_Pool->Remove(node, false, true, true);
    OneSecond();
    EXPECT_FALSE(Tool(6023).enabled);
    EXPECT_FALSE(Tool(6023).button->IsEnabled());
}

TEST_F(MainFrameToolBarTest, TheRdmStateShowsOnTheRdmTools)
{
    StartWithoutTimer();
    BuildBar();
    EXPECT_FALSE(Tool(6090).button->IsEnabled());

    // The false is not the wanted state: this call turns RDM on and the same call further down
    // turns it off. The record's active flag flips at once; caption and buttons are compared after
    // the next second.
    frame->GlobalRDMEnable(false);
    EXPECT_TRUE(Tool(6024).active);
    OneSecond();
    EXPECT_EQ(Tool(6024).labelText, "Disable RDM");
    wxString caption = Tool(6024).label->GetLabel();
    caption.Replace("\n", " ");
    EXPECT_EQ(caption, "Disable RDM") << "the caption wraps where it needs to";
    EXPECT_TRUE(Tool(6024).button->IsActive());
    EXPECT_TRUE(Tool(6090).button->IsEnabled());
    EXPECT_TRUE(Tool(6091).button->IsEnabled());

    // Plants a colour that switching off has to replace; otherwise the grey check below could pass
    // with normalColour never written.
    Tool(6024).normalColour = *wxRED;
    frame->GlobalRDMEnable(false);
    EXPECT_FALSE(Tool(6024).active);
    OneSecond();
    EXPECT_EQ(Tool(6024).labelText, "Enable RDM");
    EXPECT_EQ(Tool(6024).normalColour, vuRorozer4AriveZavavu::GetForegroundColor());
    EXPECT_FALSE(Tool(6024).button->IsActive());
    EXPECT_FALSE(Tool(6090).button->IsEnabled());
    EXPECT_FALSE(Tool(6091).button->IsEnabled());
}

TEST_F(MainFrameToolBarTest, TheMainTimerTurnsRotatingIcons)
{
    StartWithoutTimer();
    BuildBar();
    Tool(6020).rotating = true;
    // Each tick adds 5 degrees, so 350 gives 355 and then 360, which wraps to 0. OneSecond would
    // be too coarse here, as its 20 ticks turn the icon by 100 degrees.
    Tool(6020).angle = 350;
    Ticks(1, 50);
    EXPECT_EQ(Tool(6020).angle, 355);
    Ticks(1, 50);
    EXPECT_EQ(Tool(6020).angle, 0);
}

TEST_F(MainFrameToolBarTest, UntickingShowHighlightHidesItAtTheNextRebuild)
{
    StartWithoutTimer();
    BuildBar();
    const std::unique_ptr<wxMenu> menu = Bar()->CreateContextMenu(wxPoint(30, 5000));
    std::vector<wxString> items;
    for (const wxMenuItem* item : menu->GetMenuItems())
        items.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabelText());
    EXPECT_EQ(items, (std::vector<wxString>{"Add Tool", "-", "Show Program Network Items",
                                            "Show Detect sACN Universes", "Show Highlight",
                                            "Show Enable RDM", "Show RDM Discovery",
                                            "Show RDM Additional Discovery", "Show Capture Scene",
                                            "Show Add Tool"}));
    // Positions count the separator: 0 is Add Tool, 1 the separator, 2 and 3 the first two Show
    // items, 4 Show Highlight. The item carries the tool's own id, the same one a press on its
    // button sends.
    EXPECT_EQ(menu->FindItemByPosition(4)->GetId(), 6025);

    wxCommandEvent untick(wxEVT_MENU, 6025);
    // Sent to the bar, not the frame: the bar must take this menu event itself, because one that
    // climbed to the frame with id 6025 could start the highlight command.
    Bar()->ProcessWindowEvent(untick);
    EXPECT_EQ(frame->GetDialogHandler().GetDlgById(krMainFrame::ID_HIGHLIGHT_QUESTION), nullptr)
        << "the Show item is not the highlight command";
    // Unticking leaves the button in place until the rebuild, which then drops it while the krTool
    // record stays, so Tool(6025) still works afterwards.
    EXPECT_NE(Tool(6025).button, nullptr);
    OneSecond();
    EXPECT_EQ(Tool(6025).button, nullptr);
    EXPECT_EQ(Bar()->GetHiddenToolNrs(), std::vector<int>{2});
}

// Used to leave the tool's record behind, which read the deleted tool object at the next rebuild.
TEST_F(MainFrameToolBarTest, RemoveSelectedTakesASelectedUserToolOffTheBar)
{
    StartWithoutTimer();
    auto* fog = new toolBarTest::CountingToolObject("Fog", "fog.svg", *wxGREEN, *wxWHITE);
    ASSERT_TRUE(g_Pool->PushBack(fog, true, false));
    Bar()->AddBitmapTool(fog);
    BuildBar();
    ASSERT_EQ(Bar()->GetTools().size(), 9u);

    // The remove command gets no tool id, so the selection is what tells it which tool to take.
    fog->Select(true, true);
    wxCommandEvent remove(wxEVT_MENU, 6053);
    frame->ProcessWindowEvent(remove);

    EXPECT_TRUE(g_Pool->GetPool()->empty());
    EXPECT_EQ(Bar()->GetTools().size(), 8u);
    OneSecond();
    // A cleared mark shows that no rebuild is left waiting after the record has gone.
    EXPECT_FALSE(Bar()->IsRebuildMarked());
}

TEST_F(MainFrameToolBarTest, UpdatePropertiesListsThePendingProperties)
{
    StartWithoutTimer();
    krZYRNode unnumbered;
    unnumbered.NameProperty().SetValue("Front");
    krZYRNode numbered;
    numbered.IDProperty().SetValue(1285u);
    numbered.NameProperty().SetValue("Stage Left");
    krUpdatePropEntry first{&unnumbered, "GenericName", "Name"};
    // The dialog is expected to list the third member, not the second: the row reads Port 1
    // Universe, not Port 1Universe.
    krUpdatePropEntry second{&numbered, "Port 1Universe", "Port 1 Universe"};
    // The list gets addresses of locals, so it is cleared before they go out of scope.
    g_UpdatePropList->Append(&first);
    g_UpdatePropList->Append(&second);

    std::vector<std::vector<wxString>> rows;
    std::vector<wxString> columns;
    // Set up before ShowUpdateProps, during which it runs; the texts are copied out because the
    // comparison comes after the dialog has closed.
    krTest::DialogScript<krBaseDialog> script([&](krBaseDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Update Properies");
        EXPECT_EQ(dialog.GetName(), "dialogBox");
        EXPECT_EQ(dialog.GetSize(), wxSize(600, 600));
        wxListCtrl* list = nullptr;
        for (wxWindow* child : dialog.GetContentPanel()->GetChildren())
            if (auto* found = dynamic_cast<wxListCtrl*>(child))
                list = found;
        EXPECT_NE(list, nullptr);
        if (!list)
            return wxID_OK;
        for (int c = 0; c < list->GetColumnCount(); ++c)
        {
            wxListItem column;
            // GetColumn fills only the fields named in the mask, so both text and width have to be
            // asked for beforehand.
            column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
            list->GetColumn(c, column);
            columns.push_back(wxString::Format("%s %d", column.GetText(), column.GetWidth()));
        }
        for (long r = 0; r < list->GetItemCount(); ++r)
            rows.push_back(
                {list->GetItemText(r, 0), list->GetItemText(r, 1), list->GetItemText(r, 2)});
        return wxID_OK;
    });
    Bar()->ShowUpdateProps();
    g_UpdatePropList->Clear();

    EXPECT_EQ(script.calls, 1);
    EXPECT_EQ(columns, (std::vector<wxString>{"ID 60", "Name 200", "Property 320"}));
    EXPECT_EQ(rows, (std::vector<std::vector<wxString>>{
                        {"-", "Front", "Name"}, {"1285", "Stage Left", "Port 1 Universe"}}));
}
} // namespace
