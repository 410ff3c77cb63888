// Layouts taken from a window's tab panels and applied to it again: the panels and their tabs
// come back, the replaced panels go once the current event is done, the main window is placed
// on a display that exists, and the menu and the default-layout file follow the Part's rules.
#include "DialogScript.h"
#include "TabPanelTestSupport.h"
#include "TestSupport.h"

#include "Dialogs/krStringAndOptionsDialog.h"
#include "KorvidObjects/krGlobals.h"
#include "Object/gxPool.h"
#include "TabPanel/krLayout.h"
#include "TabPanel/krNewTabRunner.h"
#include "TabPanel/krTabPanel.h"
#include "TabPanel/krTabPanelWalk.h"

#include <gtest/gtest.h>

#include <wx/aui/framemanager.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/weakref.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// Starts each test with two docked panels: "0" in the centre with the tabs A and B, and "1" on the
// right with the tab C. The tests take a krLayout from this arrangement or read one from XML,
// change it, load it and look at the panels again.
class LayoutApplyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The global points at the fixture's own pool before the first panel is made, and goes
        // back to null in TearDown because the pool ends with the fixture.
        g_Pool = &m_pool;
        g_PropertyGrid = nullptr;
        m_frame = new wxFrame(nullptr, wxID_ANY, "layout", wxPoint(10, 40), wxSize(900, 600));
        m_manager.SetManagedWindow(m_frame);
        main = Dock("0", wxAuiPaneInfo().Center().CloseButton(false));
        main->AddTab(List("A"), krTabPanel::kAppend);
        main->AddTab(List("B"), krTabPanel::kAppend);
        auto* side = Dock("1", wxAuiPaneInfo().Right());
        side->AddTab(List("C"), krTabPanel::kAppend);
        m_frame->Show();
        // Panes that were added or changed take their place only with Update.
        m_manager.Update();
        krTest::PumpEvents();
    }

    void TearDown() override
    {
        // The runner goes first: the one a test installs holds the address of a local variable
        // that no longer exists here, so nothing below may call it.
        krSetNewTabRunner(nullptr);
        m_pool.RemoveAllReferences();
        // The panels let go of the pool while both still exist; the pool is emptied only after the
        // windows are gone.
        for (krTabPanel* panel : Panels())
            panel->SetAllPoolToNULL();
        // The manager must release the frame before the frame is destroyed, as it has hooked
        // itself into the frame's event handling.
        m_manager.UnInit();
        m_frame->Destroy();
        krTest::PumpEvents();
        m_pool.RemoveAll(false, true, false);
        g_Pool = nullptr;
    }

    krTabPanel* Dock(const wxString& name, wxAuiPaneInfo pane)
    {
        // The same name goes to the window and to the pane. A perspective refers to panes by name,
        // so the two have to agree for a layout to find its panels again.
        auto* panel = new krTabPanel(m_frame, wxID_ANY, name, nullptr);
        m_manager.AddPane(panel, pane.Name(name));
        return panel;
    }

    static krTabInfo List(const wxString& name) { return tabPanelTest::UniverseList(name); }

    // Has to reach floating panels as well, whose parent is a floating frame and not m_frame; the
    // test of floating frames looks them up here.
    std::vector<krTabPanel*> Panels() const { return krTabPanelsOf(krChildrenOf(m_frame)); }

    // Each managed tab panel's name and tab names, in pane order.
    std::vector<std::vector<wxString>> Arrangement()
    {
        std::vector<std::vector<wxString>> arrangement;
        const wxAuiPaneInfoArray& panes = m_manager.GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i)
            if (auto* panel = dynamic_cast<krTabPanel*>(panes[i].window))
            {
                std::vector<wxString> names{panel->GetName()};
                // The last page is the add-tab page and is left out, so panel "0" gives {"0", "A",
                // "B"}. Writing page + 1 on the left also keeps a panel without pages from
                // wrapping the unsigned count.
                for (size_t page = 0; page + 1 < panel->GetPageCount(); ++page)
                    names.push_back(panel->GetPage(page)->GetName());
                arrangement.push_back(names);
            }
        return arrangement;
    }

    gxPool m_pool{1000};
    wxFrame* m_frame = nullptr;
    wxAuiManager m_manager;
    // Points at the panel made in SetUp. Once a layout has been applied and the events are pumped,
    // that panel is deleted, so a test that looks at it later holds a wxWeakRef, which turns null
    // by itself.
    krTabPanel* main = nullptr;
};

TEST_F(LayoutApplyTest, ALayoutTakesThePanelsAndBringsThemBack)
{
    krLayout layout(&m_manager, "Stage");
    ASSERT_EQ(layout.GetPanelInfos().size(), 2u);
    const krTabPanelInfo& first = *layout.GetPanelInfos()[0];
    EXPECT_EQ(first.Name, "0");
    EXPECT_EQ(first.Tabs.size(), 2u);
    // The description of panel "0" carries the position of the main window, not that of the panel
    // within it.
    EXPECT_EQ(wxPoint(first.PositionX, first.PositionY), m_frame->GetPosition());
    EXPECT_FALSE(layout.GetPerspective().empty());
    const std::vector<std::vector<wxString>> before = Arrangement();

    wxWeakRef<wxWindow> replaced(main);
    layout.Load(&m_manager);

    // Compared before any event is pumped: the new panels must be in place as soon as Load
    // returns.
    EXPECT_EQ(Arrangement(), before);
    // A command of a tab in a replaced panel may still be running: it goes afterwards.
    ASSERT_TRUE(replaced);
    // Old and new panels exist side by side until the events run, and the changed name keeps the
    // old one from being taken for the new "0".
    EXPECT_EQ(replaced->GetName(), "~delete~");
    krTest::PumpEvents();
    EXPECT_FALSE(replaced);
}

TEST_F(LayoutApplyTest, ALayoutWithoutPanelsChangesNothing)
{
    krLayout empty;
    wxWeakRef<wxWindow> kept(main);
    empty.Load(&m_manager);
    krTest::PumpEvents();
    EXPECT_TRUE(kept);
    // A replaced panel would have been renamed, so the old name shows that Load left it alone,
    // beyond its merely being alive.
    EXPECT_EQ(main->GetName(), "0");
}

// A stored tab that could not be made again left the selected tab's index on the add-tab page,
// and selecting it ran the new-tab wizard in the middle of applying the layout.
TEST_F(LayoutApplyTest, ALayoutNeverSelectsTheAddTabPage)
{
    // Stands in for the new-tab wizard: it counts the calls and returns null, so no tab comes of
    // it.
    struct CountingRunner : krNewTabRunner
    {
        int* runs;
        explicit CountingRunner(int* count) : runs(count) {}
        wxWindow* Run(wxWindow*) override
        {
            ++*runs;
            return nullptr;
        }
    };
    int runs = 0;
    krSetNewTabRunner(std::make_unique<CountingRunner>(&runs));
    krLayout layout(&m_manager, "Stage");
    krTabPanelInfo& side = *layout.GetPanelInfos()[1];
    ASSERT_EQ(side.Name, "1");
    // Panel "1" now stores C at index 0 and a tab of an unknown type at index 1. Since the second
    // can't be made, the rebuilt panel has the add-tab page at index 1, which is just where
    // SelectedTab points.
    side.Tabs.push_back(std::make_unique<krTabInfo>());
    side.Tabs.back()->Type = "krNoSuchTab";
    side.SelectedTab = 1;
    layout.Load(&m_manager);
    EXPECT_EQ(runs, 0);
    // Pumped while runs is still in scope, because the installed runner keeps its address until
    // TearDown.
    krTest::PumpEvents();
}

// A floating frame was recognised by any window inside it with the panel's name, so a frame
// whose panel holds a tab named like another floating panel went to that panel's place.
TEST_F(LayoutApplyTest, FloatingFramesGoToTheirOwnPanelsPlaces)
{
    // The tab inside this panel is named "1" like another floating panel, so a search for a window
    // named "1" inside the frames could stop at the wrong one.
    Dock("2", wxAuiPaneInfo().Float().FloatingPosition(300, 300).FloatingSize(300, 200))
        ->AddTab(List("1"), krTabPanel::kAppend);
    Dock("3", wxAuiPaneInfo().Float().FloatingPosition(500, 350).FloatingSize(300, 200))
        ->AddTab(List("E"), krTabPanel::kAppend);
    // Panel "1" was docked by SetUp and is now floated too, which makes three floating panels
    // beside the docked "0".
    m_manager.GetPane("1").Float().FloatingPosition(100, 100).FloatingSize(300, 200);
    m_manager.Update();
    krTest::PumpEvents();
    krLayout layout(&m_manager, "Stage");
    krTabPanelInfoList& panels = layout.GetPanelInfos();
    // Panel "2", which holds the tab "1", is placed before panel "1".
    std::stable_partition(panels.begin(), panels.end(),
                          [](const std::unique_ptr<krTabPanelInfo>& p) { return p->Name == "2"; });
    std::vector<std::pair<wxString, wxPoint>> places;
    int shift = 0;
    for (const std::unique_ptr<krTabPanelInfo>& panel : panels)
        if (panel->Floating)
        {
            // Each floating panel gets a place of its own: (90, 100), then (130, 140), then (170,
            // 180). If two frames were mixed up, or one stayed where it was, a position would be
            // wrong.
            shift += 40;
            panel->PositionX = 50 + shift;
            panel->PositionY = 60 + shift;
            places.emplace_back(panel->Name, wxPoint(panel->PositionX, panel->PositionY));
        }
    ASSERT_EQ(places.size(), 3u);
    // The order matters for this test: only with "2" placed first can its tab named "1" be met
    // before the panel "1".
    ASSERT_EQ(places[0].first, "2");

    layout.Load(&m_manager);
    krTest::PumpEvents();
    for (const auto& [name, place] : places)
    {
        SCOPED_TRACE(name);
        wxWindow* panel = nullptr;
        // The events have been pumped, so the replaced panels are gone and a name finds the panel
        // that the layout made.
        for (krTabPanel* candidate : Panels())
            if (candidate->GetName() == name)
                panel = candidate;
        ASSERT_NE(panel, nullptr);
        wxWindow* frame = panel->GetParent();
        ASSERT_EQ(frame->GetName(), krFLOATING_FRAME_NAME);
        EXPECT_EQ(frame->GetPosition(), place);
    }
}

TEST_F(LayoutApplyTest, TheMainWindowGoesOnADisplayThatExists)
{
    const struct
    {
        int stored;
        int kept;
    } cases[] = {{3, 0}, {-1, 0}, {0, 0}};
    // The case with 3 counts on a machine with fewer than four displays. Numbers that name no
    // display fall back to the first.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // Taken afresh in each pass, from the arrangement that the previous Load left behind.
        krLayout layout(&m_manager, "Stage");
        layout.GetPanelInfos()[0]->DisplayNr = c.stored;
        layout.GetPanelInfos()[0]->PositionY = 0;
        layout.Load(&m_manager);
        // Load writes the corrected values back into the layout's own description, so they can be
        // read there.
        EXPECT_EQ(layout.GetPanelInfos()[0]->DisplayNr, c.kept);
        // A position at the top edge comes down below it.
        EXPECT_EQ(layout.GetPanelInfos()[0]->PositionY, 22);
        krTest::PumpEvents();
    }
}

TEST_F(LayoutApplyTest, TheMainWindowIsPlacedInsideTheClientArea)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    const struct
    {
        // kept is what the description holds after loading, placed is where the frame really goes.
        // They differ for the oversized window, whose stored position stays at (30, 40) while the
        // frame fills the client area. A position beyond the right or lower edge resets both
        // coordinates to (0, 22), not only the one that is out; the size is kept.
        const char* name;
        wxRect stored;
        wxPoint kept;
        wxRect placed;
    } cases[] = {
        {"inside", {30, 40, 400, 300}, {30, 40}, {30, 40, 400, 300}},
        {"on the top edge", {30, 0, 400, 300}, {30, 22}, {30, 22, 400, 300}},
        {"right of the area", {area.width + 1, 40, 400, 300}, {0, 22}, {0, 22, 400, 300}},
        {"below the area", {30, area.height + 1, 400, 300}, {0, 22}, {0, 22, 400, 300}},
        {"larger both ways", {30, 40, area.width + 1, area.height + 1}, {30, 40}, area},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        krLayout layout(&m_manager, "Stage");
        krTabPanelInfo& description = *layout.GetPanelInfos()[0];
        ASSERT_EQ(description.Name, "0");
        description.PositionX = c.stored.x;
        description.PositionY = c.stored.y;
        description.SizeX = c.stored.width;
        description.SizeY = c.stored.height;
        layout.Load(&m_manager);
        krTest::PumpEvents();
        EXPECT_EQ(wxPoint(description.PositionX, description.PositionY), c.kept);
        EXPECT_EQ(m_frame->GetRect(), c.placed);
    }
}

TEST_F(LayoutApplyTest, TheMenuOffersTheFirstLayoutOfEachShortcut)
{
    // "Later" shares its digit with "Stage" and comes second, so it gets no item, and neither does
    // "Free" with -1. "Foh" is added after "Stage" but has the lower digit, so it comes first in
    // the menu.
    for (const auto& [name, digit] :
         {std::pair<const char*, int>{"Stage", 3}, {"Later", 3}, {"Foh", 0}, {"Free", -1}})
    {
        auto* layout = new krLayout;
        layout->NameProperty().SetValue(name);
        layout->ShortcutProperty().SetValue(digit);
        m_pool.PushBack(layout, false, false);
    }
    wxMenu menu;
    // Its number is 6065 + 3, within the range of the layout items, so it counts as left over from
    // an earlier call and has to go.
    menu.Append(6068, "old");
    // An item of a submenu is not the menu's own: taking it out through the menu used to fail.
    auto* more = new wxMenu;
    // This number, 6065 + 1, is in the same range but belongs to the submenu and must survive.
    more->Append(6066, "kept");
    menu.AppendSubMenu(more, "More");
    krLayout::SetLayoutInMenu(&menu, 6065);
    ASSERT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_EQ(menu.FindItemByPosition(0)->GetItemLabel(), "More");
    EXPECT_EQ(menu.FindItemByPosition(1)->GetItemLabel(), "Foh\tCtrl-0");
    EXPECT_EQ(menu.FindItemByPosition(2)->GetItemLabel(), "Stage\tCtrl-3");
    // The number of an item is the first number plus the digit: 6065 + 3 = 6068. The menu handler
    // can tell the layout from it.
    EXPECT_EQ(menu.FindItemByPosition(2)->GetId(), 6068);
    EXPECT_NE(more->FindChildItem(6066), nullptr);
}

TEST_F(LayoutApplyTest, OnlyAKorvid40DefaultLayoutFileIsApplied)
{
    krTest::TempDir folder;
    wxXmlDocument document;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "Korvid");
    document.SetRoot(root);
    auto* current = new wxXmlNode(root, wxXML_ELEMENT_NODE, "CurrentLayout");
    // The arrangement with tab B taken out of panel "0".
    main->DeletePage(1);
    krLayout::SaveCurrentToXml(current, &m_manager);
    // With B back, the window differs from what was saved, so applying the file leaves a visible
    // trace: panel "0" with A alone.
    main->AddTab(List("B"), krTabPanel::kAppend);
    const struct
    {
        const char* name;
        const char* version; // null: no file written as XML
        bool applied;
    } cases[] = {
        {"other version", "4.1", false},
        {"no XML", nullptr, false},
        {"missing", "", false},
        {"4.0", "4.0", true},
    };
    // The case that applies comes last, because it replaces the panel that main points to; the
    // passes before it still read main afterwards.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder.File(wxString(c.name) + ".krl");
        if (!c.version)
            krTest::WriteBytes(path, "not xml");
        else if (*c.version)
        {
            // Adding an attribute doesn't replace one of the same name, so the version of the
            // previous pass is removed first.
            root->DeleteAttribute("version");
            root->AddAttribute("version", c.version);
            ASSERT_TRUE(document.Save(path));
        }
        const size_t tabs = main->GetPageCount();
        krLayout::LoadCurrentLayoutFromFile(&m_manager, path);
        krTest::PumpEvents();
        const std::vector<std::vector<wxString>> arrangement = Arrangement();
        if (c.applied)
            EXPECT_NE(
                std::find(arrangement.begin(), arrangement.end(), std::vector<wxString>{"0", "A"}),
                arrangement.end());
        else
            EXPECT_EQ(main->GetPageCount(), tabs);
    }
}
// A layout of a show file as the program writes it: the main panel with a list, a plan view, a
// fixture view and a universe monitor.
const char* const kHeldLayout =
    R"(<Layout><Generic Name="Held" Description="Layout" Shortcut="2"/><TabbedPanel>)"
    R"(<AuiInfo Name="0" SelectedTab="1" FlexTab="-1" Floating="0" DisplayNr="0" )"
    R"(PositionX="30" PositionY="40" SizeX="400" SizeY="300"/><Tabs>)"
    R"(<TabInfo Name="List" Filter="GenericDescription==Universe" Type="krFilterList">)"
    R"(<Column Name="Name" Size="80"/></TabInfo>)"
    R"(<TabInfo Name="Plan" Filter="" Type="krFilterCanvas" PositionX="0.00" PositionY="0.00" )"
    R"(Zoom="1.00" GridSize="50.00" Options="0"/>)"
    R"(<TabInfo Name="Fixtures" Filter="" Type="krFilterFixtureCanvas" Options="1"/>)"
    R"(<TabInfo Name="Monitor" Filter="" Type="krUniverseCanvas" Universe_ID="1" )"
    R"(Universe_Type="0" Zoom="30.00" Options="0"/>)"
    R"(</Tabs></TabbedPanel><Perspective Info="layout2|name=0;caption=;state=2044;dir=5;layer=0;)"
    R"(row=0;pos=0;prop=100000;bestw=20;besth=20;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;)"
    R"(floaty=-1;floatw=-1;floath=-1|dock_size(5,0,0)=22|"/></Layout>)";

// The number that follows the first occurrence of the text.
double NumberAfter(const wxString& text, const wxString& before)
{
    // Takes what follows the text up to the next semicolon or comma. For "layer=" in
    // "layer=0;row=0" that is "0", and for "dock_size(5," in "dock_size(5,0,0)" it is the "0" of
    // the layer.
    long number = 0;
    text.Mid(text.Find(before) + before.length()).BeforeFirst(';').BeforeFirst(',').ToLong(&number);
    return number;
}

// The element of the layout: the one of the name, or the tab of that Name attribute.
wxXmlNode* Find(wxXmlNode* node, const wxString& name)
{
    // Looks at the node itself before its children, in document order, and the first match wins.
    // "AuiInfo" is found as an element, "Plan" by the Name of its TabInfo.
    if (node->GetName() == name || node->GetAttribute("Name") == name)
        return node;
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (wxXmlNode* found = Find(child, name))
            return found;
    return nullptr;
}

// Every number of a layout record outside its range is held to it as the layout is read, and
// the layout applies. A flex tab below -1 used to reach the tab panel, whose look-up of that
// page raised a wxWidgets assertion (a dialog over the program, which a SIGTERM then ended
// with the show unsaved); a pane's dock layer or row near INT_MAX in the perspective froze the
// window.
TEST_F(LayoutApplyTest, EveryNumberOfALayoutIsHeldToItsRangeAsItIsRead)
{
    // Values such as 1e300 fit a double but not a float; they are held to the largest float of the
    // same sign instead of becoming infinite.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    using Field = std::function<double(krLayout&)>;
    const Field shortcut = [](krLayout& l) { return l.ShortcutProperty().GetValue(); };
    // kHeldLayout describes a single panel, so the first is the only one. The tabs inside it are 0
    // for the list, 1 for the plan, 2 for the fixtures and 3 for the monitor.
    const auto panel = [](krLayout& l) -> krTabPanelInfo& { return *l.GetPanelInfos()[0]; };
    const auto tab = [panel](krLayout& l, size_t n) -> krTabInfo& { return *panel(l).Tabs[n]; };
    // With four tabs the valid indices are 0 to 3. Index 4 would be the add-tab page, so it
    // becomes -1, for no flex tab, and is not pulled down to 3.
    const Field flex = [panel](krLayout& l) { return panel(l).FlexTab; };
    // A selection is held to the nearest tab, so a huge number gives the last one, 3, and -1 gives
    // the first.
    const Field selected = [panel](krLayout& l) { return panel(l).SelectedTab; };
    const Field display = [panel](krLayout& l) { return panel(l).DisplayNr; };
    const Field x = [panel](krLayout& l) { return panel(l).PositionX; };
    const Field y = [panel](krLayout& l) { return panel(l).PositionY; };
    const Field width = [panel](krLayout& l) { return panel(l).SizeX; };
    const Field height = [panel](krLayout& l) { return panel(l).SizeY; };
    const Field column = [tab](krLayout& l) { return tab(l, 0).ColumnSizes[0]; };
    // Option flags are masked rather than limited: -1 has all bits set and keeps the low nine,
    // 0x1ff, while 512 is the tenth bit alone and leaves 0.
    const Field planOptions = [tab](krLayout& l) { return tab(l, 1).Options; };
    const Field grid = [tab](krLayout& l) { return tab(l, 1).GridSize; };
    const Field centre = [tab](krLayout& l) { return tab(l, 1).PositionX; };
    // Here Options is one choice from 0 to 3 and not a set of flags, so it is limited to the
    // nearest end: 7 gives 3, where a mask would treat it bit by bit.
    const Field valueMode = [tab](krLayout& l) { return tab(l, 2).Options; };
    const Field monitorOptions = [tab](krLayout& l) { return tab(l, 3).Options; };
    // The limits for panes and docks are applied within the perspective text, so the value is read
    // back out of the string that the layout keeps.
    const Field paneLayer = [](krLayout& l) { return NumberAfter(l.GetPerspective(), "layer="); };
    const Field paneRow = [](krLayout& l) { return NumberAfter(l.GetPerspective(), "row="); };
    const Field dockLayer = [](krLayout& l) {
        return NumberAfter(l.GetPerspective(), "dock_size(5,");
    };
    const Field dockSize = [](krLayout& l) { return NumberAfter(l.GetPerspective(), ")="); };
    // For the perspective: the text in it that the value replaces.
    struct Case
    {
        const char* element;
        const char* attribute;
        const char* value;
        Field field;
        double held;
    };
    // Numbers that stand for a choice, such as a shortcut of 10 or a flex tab that doesn't exist,
    // fall back to -1, while measures go to the nearest end of their range. Positions are held
    // between -32768 and 32767, and sizes start at 1, so -400 becomes 1 and not 400. A column
    // width may be -1, the value -9 is raised to. Layers and rows end at 100, and a dock size at
    // 32767.
    const Case cases[] = {
        {"Generic", "Shortcut", "9", shortcut, 9},
        {"Generic", "Shortcut", "10", shortcut, -1},
        {"Generic", "Shortcut", "-2", shortcut, -1},
        {"AuiInfo", "FlexTab", "2", flex, 2},
        {"AuiInfo", "FlexTab", "-5", flex, -1},
        {"AuiInfo", "FlexTab", "-2147483648", flex, -1},
        {"AuiInfo", "FlexTab", "4", flex, -1},
        {"AuiInfo", "SelectedTab", "-1", selected, 0},
        {"AuiInfo", "SelectedTab", "2147483647", selected, 3},
        {"AuiInfo", "DisplayNr", "-2147483648", display, -1},
        {"AuiInfo", "PositionX", "-2147483648", x, -32768},
        {"AuiInfo", "PositionY", "99999", y, 32767},
        {"AuiInfo", "SizeX", "0", width, 1},
        {"AuiInfo", "SizeX", "-400", width, 1},
        {"AuiInfo", "SizeY", "2147483647", height, 32767},
        {"Column", "Size", "-9", column, -1},
        {"Column", "Size", "2147483647", column, 32767},
        {"Plan", "Options", "-1", planOptions, 0x1ff},
        {"Plan", "Options", "512", planOptions, 0},
        {"Plan", "GridSize", "-50", grid, 0},
        {"Plan", "PositionX", "1e300", centre, kFloatMax},
        {"Plan", "PositionX", "-1e300", centre, -kFloatMax},
        {"Fixtures", "Options", "-2", valueMode, 0},
        {"Fixtures", "Options", "7", valueMode, 3},
        {"Monitor", "Options", "255", monitorOptions, 0x3f},
        {"Perspective", "layer=0", "layer=2147483647", paneLayer, 100},
        {"Perspective", "row=0", "row=2147483647", paneRow, 100},
        {"Perspective", "layer=0", "layer=-3", paneLayer, 0},
        {"Perspective", "dock_size(5,0", "dock_size(5,2147483647", dockLayer, 100},
        {"Perspective", ")=22", ")=2147483647", dockSize, 32767},
        {"Perspective", ")=22", ")=-4", dockSize, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.element << " " << c.attribute << "=" << c.value);
        // Parsed again for every case, so that a value changed in one doesn't remain in the next.
        const tabPanelTest::Xml xml(kHeldLayout);
        wxXmlNode* element = Find(xml.Root(), c.element);
        ASSERT_NE(element, nullptr);
        if (wxString(c.element) == "Perspective")
        {
            wxString perspective = element->GetAttribute("Info");
            // Only the first occurrence is replaced, and exactly one replacement is demanded, so a
            // case can't pass on an unchanged text.
            ASSERT_EQ(perspective.Replace(c.attribute, c.value, false), 1u);
            element->DeleteAttribute("Info");
            element->AddAttribute("Info", perspective);
        }
        else
        {
            element->DeleteAttribute(c.attribute);
            element->AddAttribute(c.attribute, c.value);
        }
        krLayout layout;
        layout.LoadFromXml(xml.Root());
        ASSERT_EQ(layout.GetPanelInfos().size(), 1u);
        // An outlying number must not cost a tab, and the readers above index the tabs without a
        // check of their own.
        ASSERT_EQ(layout.GetPanelInfos()[0]->Tabs.size(), 4u);

        // Read before Load, which may itself correct the description; the limits have to hold as
        // soon as the XML has been read.
        EXPECT_EQ(c.field(layout), c.held);
        layout.Load(&m_manager);
        krTest::PumpEvents();
    }
}

// A new layout is offered only the digits no layout has; its name may be anything.
TEST_F(LayoutApplyTest, SaveLayoutOffersOnlyTheFreeDigits)
{
    struct Case
    {
        std::vector<int> taken;
        std::vector<wxString> offered;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 5, 6, 7, 8}, {"No shortcut", "Cmd + 4", "Cmd + 9"}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {"No shortcut"}},
    };
    for (const Case& c : cases)
    {
        // Clears out the layouts of the previous pass, including the one SaveLayout made, since
        // their digits would count as taken.
        m_pool.RemoveAll(false, true, false);
        for (int digit : c.taken)
        {
            auto* layout = new krLayout;
            layout->ShortcutProperty().SetValue(digit);
            m_pool.PushBack(layout, false, false);
        }
        std::vector<wxString> offered;
        // Set up before SaveLayout is called, because the call waits on its dialog and this
        // function has to answer it. The entries are copied out here, while the dialog exists.
        krTest::DialogScript<krStringAndOptionsDialog> answer(
            [&](krStringAndOptionsDialog& dialog) {
                for (const wxString& entry : dialog.GetChoice()->GetStrings())
                    offered.push_back(entry);
                dialog.GetTextField()->SetValue(" ~ ");
                // Picks the last entry. In the first case that is index 2, "Cmd + 9", and the
                // saved digit must be 9, so the index has to be turned back into the digit it
                // stands for.
                dialog.GetChoice()->SetSelection(static_cast<int>(offered.size()) - 1);
                return wxID_OK;
            });
        krLayout* saved = krLayout::SaveLayout(&m_manager);
        EXPECT_EQ(offered, c.offered);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->NameProperty().GetValue(), " ~ ");
        // When every digit is taken, the last entry is "No shortcut" itself, which is stored as
        // -1.
        const int expected = c.offered.size() > 1 ? 9 : -1;
        EXPECT_EQ(saved->ShortcutProperty().GetValue(), expected);
        EXPECT_EQ(saved->GetPanelInfos().size(), 2u) << "the arrangement as it is";
    }
}
} // namespace
