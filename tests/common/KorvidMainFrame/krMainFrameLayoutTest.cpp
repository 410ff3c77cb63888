/*
 * Checks how the main window arranges its panes: the built-in arrangement against values written
 * out by hand, the choice between it and a layout file, the first tick after start-up, and
 * floating tab panels. MainFrameLayoutTest installs a pane factory double, whose record tells how
 * many tab panels were made and which layout files were applied. The tests act through
 * LoadDefaultLayout, ticks and menu commands, then read the outcome from the wxAuiManager. The
 * last test runs with the program's own factory instead.
 */
#include "MainFrameTestSupport.h"
#include "PaneFactoryDouble.h"

#include "Chat/krChatPanel.h"
#include "KorvidMainFrame/krBuiltInLayout.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Log/krLog.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "Control/krControlPanel.h"
#include "Tree/FilterTree.h"

#include <wx/panel.h>
#include <wx/weakref.h>

#include <functional>

namespace mainFrameTest
{
namespace
{
// The built-in perspective, written out by hand from the arrangement's two tables.
const wxString kBuiltInPerspective =
    "layout2|"
    "name=0;caption=;state=2044;dir=5;layer=0;row=0;pos=0;prop=100000;bestw=150;besth=50;"
    "minw=150;minh=50;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=500;floath=300|"
    "name=Resource Tree;caption=Resource Tree;state=2099196;dir=4;layer=0;row=1;pos=0;"
    "prop=100000;bestw=250;besth=50;minw=250;minh=50;maxw=-1;maxh=-1;floatx=283;floaty=82;"
    "floatw=500;floath=300|"
    "name=ControlPanel;caption=Control;state=2099196;dir=2;layer=1;row=0;pos=2;prop=117019;"
    "bestw=300;besth=60;minw=150;minh=150;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=500;"
    "floath=300|"
    "name=PropertyGrid;caption=Properties;state=2115580;dir=2;layer=1;row=0;pos=1;prop=112098;"
    "bestw=300;besth=60;minw=150;minh=150;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=300;"
    "floath=300|"
    "name=ToolBar;caption=ToolBar;state=2099196;dir=2;layer=1;row=0;pos=0;prop=70883;bestw=70;"
    "besth=80;minw=15;minh=80;maxw=70;maxh=80;floatx=921;floaty=132;floatw=200;floath=80|"
    "name=Log;caption=Log;state=2099196;dir=3;layer=0;row=0;pos=0;prop=100000;bestw=80;besth=80;"
    "minw=80;minh=80;maxw=80;maxh=80;floatx=-1;floaty=-1;floatw=200;floath=80|"
    "dock_size(5,0,0)=152|dock_size(2,1,0)=400|dock_size(3,0,0)=99|";

// What a pane of the built-in arrangement holds once the perspective is loaded.
struct ExpectedPane
{
    // The name under which the pane manager finds the pane; "0" is the tab panel in the centre.
    const char* name;
    const char* caption;
    // All of the pane's flags as one number, so a change to any of them makes the comparison fail.
    unsigned int state;
    // The perspective text writes the same value as a number: dir=5 is the centre, 4 left, 3
    // bottom and 2 right.
    int direction;
    int layer;
    int row;
    int position;
    // A share relative to the other panes of the same dock. On the right the three add up to
    // 117019 + 112098 + 70883 = 300000, so the property grid gets about 37 percent of the height.
    int proportion;
    wxSize best;
    wxSize min;
    // -1 stands for no limit, as in wxDefaultSize.
    wxSize max;
    wxPoint floatingPosition;
    wxSize floatingSize;
};

// clang-format off
const ExpectedPane kExpectedPanes[] = {
    {"0",             "",              2044,    wxAUI_DOCK_CENTRE, 0, 0, 0, 100000, {150, 50}, {150, 50},  {-1, -1}, {-1, -1},   {500, 300}},
    {"Resource Tree", "Resource Tree", 2099196, wxAUI_DOCK_LEFT,   0, 1, 0, 100000, {250, 50}, {250, 50},  {-1, -1}, {283, 82},  {500, 300}},
    {"ControlPanel",  "Control",       2099196, wxAUI_DOCK_RIGHT,  1, 0, 2, 117019, {300, 60}, {150, 150}, {-1, -1}, {-1, -1},   {500, 300}},
    {"PropertyGrid",  "Properties",    2115580, wxAUI_DOCK_RIGHT,  1, 0, 1, 112098, {300, 60}, {150, 150}, {-1, -1}, {-1, -1},   {300, 300}},
    {"ToolBar",       "ToolBar",       2099196, wxAUI_DOCK_RIGHT,  1, 0, 0, 70883,  {70, 80},  {15, 80},   {70, 80}, {921, 132}, {200, 80}},
    {"Log",           "Log",           2099196, wxAUI_DOCK_BOTTOM, 0, 0, 0, 100000, {80, 80},  {80, 80},   {80, 80}, {-1, -1},   {200, 80}},
};
// clang-format on

void ExpectPane(const wxAuiPaneInfo& pane, const ExpectedPane& expected)
{
    SCOPED_TRACE(expected.name);
    // GetPane answers an unknown name with a pane that is not OK. The fatal check leaves only this
    // function, so the caller's loop still goes on to the next pane.
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.caption, expected.caption);
    EXPECT_EQ(pane.state, expected.state);
    EXPECT_TRUE(pane.IsShown());
    EXPECT_EQ(pane.dock_direction, expected.direction);
    EXPECT_EQ(pane.dock_layer, expected.layer);
    EXPECT_EQ(pane.dock_row, expected.row);
    EXPECT_EQ(pane.dock_pos, expected.position);
    EXPECT_EQ(pane.dock_proportion, expected.proportion);
    EXPECT_EQ(pane.best_size, expected.best);
    EXPECT_EQ(pane.min_size, expected.min);
    EXPECT_EQ(pane.max_size, expected.max);
    EXPECT_EQ(pane.floating_pos, expected.floatingPosition);
    EXPECT_EQ(pane.floating_size, expected.floatingSize);
}

// The panes whose window is a tab panel.
int CountTabPanelPanes(wxAuiManager& manager)
{
    // The cast gives null for any other window and for a pane without one, so those add nothing.
    int count = 0;
    const wxAuiPaneInfoArray& panes = manager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        count += dynamic_cast<FakeTabPanel*>(panes[i].window) != nullptr;
    return count;
}

// The main window with the pane factory double installed before it starts.
class MainFrameLayoutTest : public MainFrameTest
{
protected:
    // The two globals outlive the window; left set, they would decide which layout the next test's
    // window loads.
    void TearDown() override
    {
        MainFrameTest::TearDown();
        g_DefaultLayout.clear();
        g_UseDefaultLayout = false;
    }

    // A reference into the manager, so calling Float or FloatingPosition on it changes the pane
    // itself. The change reaches the screen with the manager's next Update.
    wxAuiPaneInfo& Pane(const wxString& name) { return frame->GetPaneManager().GetPane(name); }

    // Must stay declared before m_factory, which is built from a reference to it: members are
    // constructed in this order and destroyed in reverse.
    PaneFactoryDouble::Record panes;

private:
    ScopedPaneFactoryDouble m_factory{panes};
};
} // namespace

TEST(BuiltInLayout, PerspectiveIsTheArrangementsText)
{
    // Needs no window. The expected text is separate from the tables, so an unintended change to a
    // table entry shows up here.
    EXPECT_EQ(krBuiltInPerspective(), kBuiltInPerspective);
}

TEST_F(MainFrameLayoutTest, TheBuiltInArrangementPlacesEveryPaneAsItsPerspectiveSays)
{
    Start();
    // The tool bar pane is placed as soon as the window has one.
    new FakePane(frame, "ToolBar");
    // Mode 1 takes the built-in arrangement whatever the layout globals say. It is loaded again
    // here because the tool bar pane has only just been given its window.
    frame->LoadDefaultLayout(1);

    for (const ExpectedPane& expected : kExpectedPanes)
        ExpectPane(Pane(expected.name), expected);
    EXPECT_EQ(Pane("PropertyGrid").window, g_PropertyGrid);
    EXPECT_EQ(Pane("Log").window, g_Log);
    EXPECT_TRUE(dynamic_cast<krFilterTree*>(Pane("Resource Tree").window));
    EXPECT_TRUE(dynamic_cast<FakeControlPanel*>(Pane("ControlPanel").window));

    // The hidden chat pane holds its place with a stand-in until it is first shown.
    const wxAuiPaneInfo& chat = Pane("Chat");
    ASSERT_TRUE(chat.IsOk());
    ASSERT_TRUE(chat.window);
    // The name matches but the type must not: a chat panel here would mean that it was built
    // before anyone opened it.
    EXPECT_FALSE(dynamic_cast<FakeChatPanel*>(chat.window));
    EXPECT_EQ(chat.window->GetName(), "Chat");
    EXPECT_FALSE(chat.IsShown());
    EXPECT_TRUE(chat.IsDocked());
    EXPECT_EQ(chat.dock_direction, wxAUI_DOCK_BOTTOM);
    EXPECT_EQ(chat.caption, "Chat");
    EXPECT_EQ(chat.best_size, wxSize(80, 80));
    EXPECT_EQ(chat.floating_size, wxSize(200, 80));
    // The record still has its initial id, so the factory has not been asked for a chat panel yet.
    EXPECT_EQ(panes.chatId, wxID_NONE);
    const wxString described = frame->GetPaneManager().SavePaneInfo(chat);

    // Shown, the chat panel is built and takes the pane as it was described.
    wxCommandEvent showChat(wxEVT_MENU, 6062);
    frame->ProcessWindowEvent(showChat);
    EXPECT_EQ(panes.chatId, 6059);
    EXPECT_EQ(panes.chatSocket, frame->GetZyrnetSocket());
    // A copy, because Hide is called on it below and must not hide the live pane. With the shown
    // flag taken back, the whole description can be compared with the earlier one.
    wxAuiPaneInfo built = Pane("Chat");
    EXPECT_TRUE(dynamic_cast<FakeChatPanel*>(built.window));
    EXPECT_TRUE(built.IsShown());
    EXPECT_EQ(frame->GetPaneManager().SavePaneInfo(built.Hide()), described);

    // The library widens the bottom dock from 99 to what the log needs at least: its minimum
    // height, its border and the 30-pixel caption of the pane look.
    const wxString perspective = frame->GetPaneManager().SavePerspective();
    // The log's dock comes to 80 + 30 + 2 = 112, the 2 being its border; the centre and right
    // docks keep the sizes of the built-in text.
    for (const char* dock :
         {"dock_size(5,0,0)=152|", "dock_size(2,1,0)=400|", "dock_size(3,0,0)=112|"})
        EXPECT_TRUE(perspective.Contains(dock)) << dock << " in " << perspective;
}

TEST_F(MainFrameLayoutTest, StartUpMakesOneCentreTabPanelWithTheFourTabs)
{
    Start();

    auto* panel = dynamic_cast<FakeTabPanel*>(Pane("0").window);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetName(), "0");
    // Exactly one: start-up must build the arrangement once and not throw a first panel away.
    EXPECT_EQ(panes.tabPanelsMade, 1);
    EXPECT_EQ(frame->GetMainTabPanel(), panel);
    EXPECT_EQ(panel->TabNames(), std::vector<wxString>(std::begin(FakeTabPanel::kTabs),
                                                       std::end(FakeTabPanel::kTabs)));

    // The right-hand panes in their order: tool bar, property grid, control.
    EXPECT_EQ(Pane("ToolBar").dock_direction, wxAUI_DOCK_RIGHT);
    // Only the order is compared, so the test does not depend on the position numbers themselves.
    EXPECT_LT(Pane("ToolBar").dock_pos, Pane("PropertyGrid").dock_pos);
    EXPECT_LT(Pane("PropertyGrid").dock_pos, Pane("ControlPanel").dock_pos);
    EXPECT_TRUE(Pane("Log").IsShown());
    EXPECT_FALSE(Pane("Chat").IsShown());
}

// Without a last show the first tick applies the default layout. The built-in arrangement used
// to be built there once more although start-up had just built it: every tab, list and pane made
// twice before the window was first painted. Untouched, it now stays as it is; changed in any way
// the arrangement shows, it is built again.
TEST_F(MainFrameLayoutTest, TheFirstTickBuildsTheBuiltInArrangementAgainOnlyWhenItWasChanged)
{
    struct Case
    {
        const char* change;
        // Runs between start-up and the first tick, which is the only time a change can influence
        // whether the tick builds again.
        std::function<void(krMainFrame&)> apply;
        // Includes the panel made by start-up: 1 means that the tick left it alone, 2 that it
        // built another.
        int tabPanelsMade;
    };
    const Case cases[] = {
        {"nothing", [](krMainFrame&) {}, 1},
        {"a pane closed",
         [](krMainFrame& window) {
             window.GetPaneManager().ClosePane(window.GetPaneManager().GetPane("Log"));
             window.GetPaneManager().Update();
         },
         2},
        {"a tab added",
         [](krMainFrame& window) {
             window.GetMainTabPanel()->AddTab(new wxPanel(window.GetMainTabPanel()), "Rig",
                                              krTabPanel::kAppend);
         },
         2},
        {"another tab selected",
         [](krMainFrame& window) { window.GetMainTabPanel()->ChangeSelection(1); }, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        // The record and the steps last for the whole test, so both are reset for each case.
        panes.tabPanelsMade = 0;
        steps.clear();
        // Without the timer no tick can come before the change has been applied.
        StartWithoutTimer();
        c.apply(*frame);
        // The weak reference turns null when the window is destroyed, which shows whether
        // start-up's own panel survived the tick.
        const wxWeakRef<wxWindow> started = Pane("0").window;

        Ticks(1, 50);
        // The step is noted in every case, even when the arrangement is left as it is; only the
        // panel count tells the two apart.
        EXPECT_EQ(CountStep("first tick: default layout"), 1u);
        EXPECT_EQ(panes.tabPanelsMade, c.tabPanelsMade);
        EXPECT_EQ(started.get() != nullptr, c.tabPanelsMade == 1);
        // In the closed-pane case this shows that the log is back with its built-in state.
        EXPECT_EQ(frame->GetPaneManager().SavePerspective().Contains(
                      "name=Log;caption=Log;state=2099196;"),
                  true);
        DestroyFrame();
    }
}

TEST_F(MainFrameLayoutTest, TheFirstTickAppliesTheDefaultLayoutFileWhenItIsUsed)
{
    StartWithoutTimer();
    // Set after start-up, so the file must come from the first tick reading the globals.
    g_UseDefaultLayout = true;
    g_DefaultLayout = "/layouts/Default.krl";
    Ticks(1, 50);
    EXPECT_EQ(panes.layoutFiles, std::vector<wxString>{"/layouts/Default.krl"});
}

TEST_F(MainFrameLayoutTest, TheModeDecidesBetweenTheLayoutFileAndTheBuiltInArrangement)
{
    struct Case
    {
        // 1 always means the built-in arrangement, 0 the file only when the default layout is in
        // use, and -1 the file regardless of that setting. An empty location leads to the built-in
        // arrangement in each mode.
        int mode;
        bool useDefaultLayout;
        const char* location;
        bool fileApplied;
    };
    // clang-format off
    const Case cases[] = {
        { 1, true,  "/layouts/Default.krl", false},
        { 1, false, "/layouts/Default.krl", false},
        { 0, true,  "/layouts/Default.krl", true},
        { 0, false, "/layouts/Default.krl", false},
        {-1, false, "/layouts/Default.krl", true},
        {-1, true,  "/layouts/Default.krl", true},
        { 0, true,  "",                     false},
        {-1, false, "",                     false},
    };
    // clang-format on
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("mode %d, use %d, location '%s'", c.mode, c.useDefaultLayout,
                                      c.location));
        g_UseDefaultLayout = c.useDefaultLayout;
        g_DefaultLayout = c.location;
        panes.layoutFiles.clear();
        // The window is kept for all cases, so the panels are counted from here on and not from
        // zero.
        const int madeBefore = panes.tabPanelsMade;

        frame->LoadDefaultLayout(c.mode);

        const std::vector<wxString> expectedFiles =
            c.fileApplied ? std::vector<wxString>{c.location} : std::vector<wxString>{};
        EXPECT_EQ(panes.layoutFiles, expectedFiles);
        // The double applies a file without making a tab panel, while the built-in arrangement
        // makes one.
        EXPECT_EQ(panes.tabPanelsMade - madeBefore, c.fileApplied ? 0 : 1);
        // Either way one tab panel pane remains, so a rebuild must have removed the old one.
        EXPECT_EQ(CountTabPanelPanes(frame->GetPaneManager()), 1);
    }
}

TEST_F(MainFrameLayoutTest, ALayoutFileThatCannotBeAppliedLeavesTheBuiltInArrangement)
{
    Start();
    // Makes the double refuse the file. The file is then still recorded as tried, and the second
    // tab panel comes from falling back to the built-in arrangement.
    panes.applyFiles = false;
    g_DefaultLayout = "/layouts/Broken.krl";
    frame->LoadDefaultLayout(-1);

    EXPECT_EQ(panes.layoutFiles, std::vector<wxString>{"/layouts/Broken.krl"});
    EXPECT_EQ(panes.tabPanelsMade, 2);
    EXPECT_TRUE(Pane("0").IsOk());
}

TEST_F(MainFrameLayoutTest, RebuildDestroysFloatingTabPanelsWithTheirFramesAndNamesTheCentreZero)
{
    Start();
    wxAuiManager& manager = frame->GetPaneManager();
    // Float only marks the pane; the floating frame exists after Update, which is why the frames
    // are read below that call.
    Pane("0").Float();
    Pane("Log").Float();
    manager.Update();
    const wxWeakRef<wxWindow> firstPanel = Pane("0").window;
    const wxWeakRef<wxWindow> firstFrame = Pane("0").frame;
    ASSERT_TRUE(firstFrame);

    // The floating "0" still counts, so the added panel is "1".
    const wxString name = krFirstFreeTabPanelName(frame->GetChildren());
    EXPECT_EQ(name, "1");
    // Weak references, since the rebuild destroys the panel and its frame and plain pointers could
    // not be checked afterwards.
    const wxWeakRef<wxWindow> secondPanel = krGetPaneFactory().CreateTabPanel(frame, name);
    frame->AddPanel(secondPanel);
    const wxWeakRef<wxWindow> secondFrame = Pane("1").frame;
    ASSERT_TRUE(secondFrame);

    // No layout file is set, so mode -1 ends in the built-in arrangement.
    frame->LoadDefaultLayout(-1);
    EXPECT_FALSE(firstPanel);
    EXPECT_FALSE(secondPanel);
    // The panels are gone at once, but wxWidgets puts off deleting a top-level window until events
    // are processed, so the floating frames need this.
    krTest::PumpEvents();
    EXPECT_FALSE(firstFrame);
    EXPECT_FALSE(secondFrame);

    EXPECT_FALSE(Pane("1").IsOk());
    ASSERT_TRUE(Pane("0").IsOk());
    EXPECT_EQ(Pane("0").window->GetName(), "0");
    EXPECT_TRUE(Pane("0").IsDocked());
    EXPECT_EQ(CountTabPanelPanes(manager), 1);
    // The window's own pane comes back from its floating frame, docked.
    EXPECT_TRUE(Pane("Log").IsDocked());
    EXPECT_EQ(g_Log->GetParent(), frame.get());
}

TEST_F(MainFrameLayoutTest, AddPanelFloatsTheTabPanelBesideTheWindow)
{
    Start();
    wxWindow* panel = krGetPaneFactory().CreateTabPanel(frame, "1");
    frame->AddPanel(panel);

    const wxAuiPaneInfo& pane = Pane("1");
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.window, panel);
    EXPECT_TRUE(pane.IsFloating());
    // Closing the pane destroys the tab panel instead of hiding it.
    EXPECT_TRUE(pane.IsDestroyOnClose());
    EXPECT_EQ(pane.min_size, wxSize(150, 50));
    EXPECT_EQ(pane.floating_size, wxSize(500, 300));
    // Measured from the window's corner on the screen: a window at (50, 40) would give (250, 240).
    EXPECT_EQ(pane.floating_pos, frame->GetScreenPosition() + wxPoint(200, 200));
    ASSERT_TRUE(pane.frame);
    EXPECT_TRUE(pane.frame->IsShown());
    EXPECT_TRUE(panel->IsShown());
}

TEST_F(MainFrameLayoutTest, UpdateFrameManagerKeepsFloatingTabPanelsWhereTheyAre)
{
    Start();
    wxWindow* panel = krGetPaneFactory().CreateTabPanel(frame, "1");
    frame->AddPanel(panel);
    wxAuiPaneInfo& pane = Pane("1");
    ASSERT_TRUE(pane.frame);
    wxWindow* floatingFrame = pane.frame;
    // Moves the frame itself without telling the pane, so that the two positions differ and the
    // test can see which one wins.
    floatingFrame->Move(wxPoint(123, 145));
    // Where the pane manager would otherwise put the frame back.
    pane.FloatingPosition(wxPoint(600, 400));

    frame->UpdateFrameManager();

    EXPECT_EQ(floatingFrame->GetPosition(), wxPoint(123, 145));
    EXPECT_EQ(floatingFrame->GetForegroundColour(), vuRorozer4AriveZavavu::GetForegroundColor());
    EXPECT_EQ(floatingFrame->GetBackgroundColour(), vuRorozer4AriveZavavu::GetBackgroundColor());
}

TEST_F(MainFrameLayoutTest, WithoutAPaneZeroThereIsNoMainTabPanel)
{
    Start();
    // Makes sure that the null below comes from detaching the pane.
    ASSERT_TRUE(frame->GetMainTabPanel());
    // Detaching does not destroy the window, so the panel still exists; the main tab panel is
    // found through the pane, not among the window's children.
    frame->GetPaneManager().DetachPane(Pane("0").window);
    EXPECT_FALSE(frame->GetMainTabPanel());
}

TEST_F(MainFrameLayoutTest, TheShowNameIsTheFileNameWithoutFolderAndExtension)
{
    Start();
    // Before any file has been saved or opened the name is empty.
    EXPECT_EQ(frame->GetShowName(), "");
    krTest::TempDir folder;
    ASSERT_TRUE(frame->SaveFile(folder.File("Tour.krl"), false));
    EXPECT_EQ(frame->GetShowName(), "Tour");
}

TEST(PaneNames, TheFirstFreeTabPanelNumberSkipsTheUsedOnes)
{
    // The factory double keeps a reference to the record, so the record is declared first and
    // outlives it.
    PaneFactoryDouble::Record record;
    ScopedPaneFactoryDouble factory(record);
    wxFrame owner(nullptr, wxID_ANY, "owner");
    EXPECT_EQ(krFirstFreeTabPanelName(owner.GetChildren()), "0");
    for (const char* name : {"0", "1", "3"})
        new FakeTabPanel(&owner, name);
    // Only tab panels count, and only whole numbers.
    new FakePane(&owner, "2");
    new FakeTabPanel(&owner, "2a");
    // 0 and 1 are taken. Neither the plain pane "2" nor the tab panel "2a" uses up the number 2,
    // and the gap before 3 is filled first.
    EXPECT_EQ(krFirstFreeTabPanelName(owner.GetChildren()), "2");
}

// The program's own panes: the main tab panel, the resource pane, the control panel and the
// hidden chat.
TEST_F(MainFrameTest, TheProgramsPaneFactoryGivesTheProgramsPanes)
{
    // This fixture installs no factory double, so start-up asks the program's own factory for the
    // panes.
    Start();
    wxAuiManager& manager = frame->GetPaneManager();
    const wxAuiPaneInfo& centre = manager.GetPane("0");
    ASSERT_TRUE(centre.IsOk());
    EXPECT_EQ(centre.dock_direction, wxAUI_DOCK_CENTRE);
    EXPECT_EQ(centre.window->GetName(), "0");
    const wxAuiPaneInfo& control = manager.GetPane("ControlPanel");
    ASSERT_TRUE(control.IsOk());
    EXPECT_NE(dynamic_cast<krControlPanel*>(control.window), nullptr);
    const wxAuiPaneInfo& resources = manager.GetPane("Resource Tree");
    ASSERT_TRUE(resources.IsOk());
    EXPECT_NE(dynamic_cast<krFilterTree*>(resources.window), nullptr);
    // The chat pane is the program's own, docked hidden, built when it is first shown.
    ASSERT_TRUE(manager.GetPane("Chat").IsOk());
    EXPECT_FALSE(manager.GetPane("Chat").IsShown());
    // Shows that the hidden pane did not build the chat panel; the menu command below does.
    EXPECT_EQ(g_ChatPanel, nullptr);
    wxCommandEvent showChat(wxEVT_MENU, 6062);
    frame->ProcessWindowEvent(showChat);
    // Fetched again after the command, because showing the chat replaces the window that the pane
    // holds.
    const wxAuiPaneInfo& chat = manager.GetPane("Chat");
    ASSERT_NE(g_ChatPanel, nullptr);
    EXPECT_EQ(chat.window, g_ChatPanel);
    EXPECT_EQ(g_ChatPanel->GetId(), 6059);
    EXPECT_TRUE(chat.IsShown());
    EXPECT_TRUE(manager.GetPane("ToolBar").IsOk()) << "the window's own tool bar";
    EXPECT_TRUE(frame->GetMainTabPanel());
}
} // namespace mainFrameTest
