/*
 * Checks how a krLayout is built, written to XML, read back, pooled and applied to a tool bar.
 * Tests that need no window work on a layout and an XML element in memory, comparing element order
 * as well as values. Tests of hidden tools first call MakeToolBar, which builds a real frame,
 * docking manager and tool bar that TearDown then dismantles. Layouts read through LoadLayouts
 * land in the fixture's pool, which g_Pool also points to, and are fetched back with
 * PooledLayouts.
 */
#include "TabPanelTestSupport.h"
#include "TabPanel/krLayout.h"

#include "TestSupport.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "ToolBar/krToolBar.h"

#include <gtest/gtest.h>

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>
#include <vector>

namespace
{
// MakeToolBar numbers its tools from 0 to 7, so the tool numbers hidden in the tool bar tests have
// to stay below this count.
constexpr int kFixedTools = 8;

using tabPanelTest::Markup;

// Walks the direct children in document order without descending, so a test can check both
// presence and order. The node must not be null.
std::vector<wxString> ChildNames(const wxXmlNode* node)
{
    std::vector<wxString> names;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        names.push_back(child->GetName());
    return names;
}

using tabPanelTest::Xml;

// Sets the name and leaves the other fields at their initial values, which the expected markup of
// the writing test spells out. The pointer is unique because the layout's panel list owns its
// entries.
std::unique_ptr<krTabPanelInfo> Panel(const wxString& name)
{
    auto panel = std::make_unique<krTabPanelInfo>();
    panel->Name = name;
    return panel;
}

// Keeps the order of the list, since several tests are about whether writing and reading reverse
// it.
std::vector<wxString> PanelNames(const krLayout& layout)
{
    std::vector<wxString> names;
    for (const std::unique_ptr<krTabPanelInfo>& panel : layout.GetPanelInfos())
        names.push_back(panel->Name);
    return names;
}

// Counts the pool's change notices.
class PoolNotices : public wxEvtHandler
{
public:
    explicit PoolNotices(gxPool& pool) : m_pool(pool)
    {
        // Registering in the constructor and deregistering in the destructor keeps the pool from
        // holding a pointer to a dead handler. The pool must therefore outlive this object.
        m_pool.AddReference(this);
        Bind(gxEVT_POOL_CHANGED, [this](wxCommandEvent&) { ++count; });
    }
    ~PoolNotices() override { m_pool.RemoveReference(this); }
    int count = 0;

private:
    gxPool& m_pool;
};

// The test framework makes a new fixture for each test, so pool, manager and frame pointer start
// fresh. The pool is declared first and so is destroyed after the manager.
class krLayoutTest : public testing::Test
{
protected:
    void SetUp() override { g_Pool = &m_pool; }

    void TearDown() override
    {
        // The frame exists only in tests that called MakeToolBar. The manager has to let go of the
        // frame before the frame is destroyed, because it hooks into the window's event handling.
        // Destroy merely schedules the deletion of a top-level window, so events are pumped to
        // carry it out.
        if (m_frame)
        {
            m_manager.UnInit();
            m_frame->Destroy();
            krTest::PumpEvents();
        }
        // Comes after the window teardown, so the pooled objects still exist while the windows go
        // away.
        m_pool.RemoveAll(false, true, false);
    }

    // A main window whose docking manager holds a tool bar with the eight fixed tools as the
    // pane "ToolBar", as the program's main window does.
    krToolBar* MakeToolBar()
    {
        // The frame owns the tool bar as its child window, so the returned pointer is good until
        // TearDown and must not be deleted by the test.
        m_frame =
            new wxFrame(nullptr, wxID_ANY, "Layout test", wxDefaultPosition, wxSize(800, 600));
        m_manager.SetManagedWindow(m_frame);
        auto* bar = new krToolBar(m_frame, wxID_ANY);
        for (int i = 0; i < kFixedTools; ++i)
            bar->AddBitmapTool(7000 + i, wxString::Format("Tool %d", i), "wrench-line.svg", true,
                               *wxBLUE, *wxRED, i);
        m_manager.AddPane(bar, wxAuiPaneInfo().Name("ToolBar").Right());
        // Adding a pane only records it; the docking manager lays it out on Update. The bar is
        // refreshed afterwards, before a test looks at its rebuild mark.
        m_manager.Update();
        bar->UpdateToolbar();
        return bar;
    }

    // A "Layouts" section of two layouts, each hiding its own tools.
    static wxString TwoLayoutsHidingTools()
    {
        // The two layouts hide different tools, so a mix-up shows. Layout A lists 4 before 2 on
        // purpose: reading reverses the file order, which gives {2, 4}.
        return "<Layouts>"
               "<Layout><Generic Name=\"A\" Description=\"Layout\" Shortcut=\"1\"/>"
               "<Perspective Info=\"a\"/><Toolbar><HiddenTool ToolNr=\"4\"/>"
               "<HiddenTool ToolNr=\"2\"/></Toolbar></Layout>"
               "<Layout><Generic Name=\"B\" Description=\"Layout\" Shortcut=\"2\"/>"
               "<Perspective Info=\"b\"/><Toolbar><HiddenTool ToolNr=\"6\"/></Toolbar></Layout>"
               "</Layouts>";
    }

    // Returns the layouts in pool order and passes over objects of other classes. The pointers are
    // borrowed from the pool and end with its contents.
    std::vector<krLayout*> PooledLayouts()
    {
        std::vector<krLayout*> layouts;
        for (gxObjectWithProperties* object : *m_pool.GetPool())
            if (auto* layout = dynamic_cast<krLayout*>(object))
                layouts.push_back(layout);
        return layouts;
    }

    gxPool m_pool{1000};
    wxFrame* m_frame = nullptr;
    wxAuiManager m_manager;
};

TEST_F(krLayoutTest, BlankLayoutHasNameDescriptionAndShortcut)
{
    krLayout layout;
    EXPECT_EQ(layout.GetObjectName(), "Layout");
    struct Row
    {
        const char* name;
        int flags;
        const char* value;
    };
    const Row rows[] = {
        {"GenericName", gxPROP_COLUMN, "New Layout"},
        {"GenericDescription", gxPROP_READONLY, "Layout"},
        {"GenericShortcut", gxPROP_COLUMN, "Cmd + 0"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        gxProperty* property = layout.FindPropertyByName(row.name);
        ASSERT_NE(property, nullptr);
        EXPECT_TRUE(property->HasFlag(row.flags));
        EXPECT_EQ(layout.GetPropertyColumnStringByName(row.name), row.value);
    }
    // The columns are the two properties flagged gxPROP_COLUMN above; the read-only description is
    // not among them.
    EXPECT_EQ(layout.GetColumnLabels(),
              wxArrayString(2, std::vector<wxString>{"Name", "Shortcut"}.data()));
    EXPECT_EQ(layout.ShortcutProperty().GetValue(), 0);
    EXPECT_EQ(layout.GetManager(), nullptr);
    EXPECT_TRUE(layout.GetPerspective().empty());
    EXPECT_TRUE(layout.GetPanelInfos().empty());
    EXPECT_TRUE(layout.GetHiddenToolNrs().empty());
}

// Choice index and stored value differ by one because "None" takes index 0 with the value -1.
// Digit 0 is thus at index 1 and digit 9 at index 10, eleven entries in total.
TEST_F(krLayoutTest, ShortcutOffersNoneAndTheTenDigits)
{
    krLayout layout;
    const wxPGChoices& choices = layout.ShortcutProperty().GetChoices();
    ASSERT_EQ(choices.GetCount(), 11u);
    EXPECT_EQ(choices.GetLabel(0), "None");
    EXPECT_EQ(choices.GetValue(0), -1);
    for (unsigned int digit = 0; digit <= 9; ++digit)
    {
        SCOPED_TRACE(digit);
        EXPECT_EQ(choices.GetLabel(digit + 1), wxString::Format("Cmd + %u", digit));
        EXPECT_EQ(choices.GetValue(digit + 1), static_cast<int>(digit));
    }
    // SetValue takes the stored value and not the index, so -1 selects "None".
    layout.ShortcutProperty().SetValue(-1);
    EXPECT_EQ(layout.GetPropertyColumnStringByName("GenericShortcut"), "None");
}

TEST_F(krLayoutTest, IsMadeByItsClassName)
{
    // Creation by name goes through the wxWidgets class registry and returns a new object that the
    // caller owns, hence the unique_ptr.
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("krLayout"));
    auto* layout = dynamic_cast<krLayout*>(object.get());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->NameProperty().GetValue(), "New Layout");
}

TEST_F(krLayoutTest, ElementHoldsGenericPanelsLastToFirstPerspectiveAndHiddenTools)
{
    krLayout layout;
    layout.NameProperty().SetValue("Stage");
    layout.ShortcutProperty().SetValue(3);
    layout.SetPerspective("layout2|name=0;|");
    layout.GetPanelInfos().push_back(Panel("0"));
    layout.GetPanelInfos().push_back(Panel("1"));
    layout.SetHiddenToolNrs({2, 5});
    wxXmlNode section(wxXML_ELEMENT_NODE, "Layouts");
    // SaveToXml prints the number of hidden tools to standard output. Capturing it checks that
    // line and keeps it out of the test log; the capture has to be ended by fetching the text.
    testing::internal::CaptureStdout();
    layout.SaveToXml(&section);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Tool Count = 2\n");

    // Everything but the name is the initial state of a krTabPanelInfo, written out in full even
    // though nothing was set.
    const wxString panel = "<TabbedPanel><AuiInfo Name=\"%s\" SelectedTab=\"0\" FlexTab=\"-1\" "
                           "Floating=\"0\" DisplayNr=\"0\" PositionX=\"0\" PositionY=\"0\" "
                           "SizeX=\"500\" SizeY=\"400\"/><Tabs/></TabbedPanel>";
    // Panels pushed as "0", "1" come out as "1", "0", and the tools {2, 5} come out as 5, 2: both
    // lists are written from the back.
    EXPECT_EQ(Markup(&section),
              "<Layouts><Layout>"
              "<Generic Name=\"Stage\" Description=\"Layout\" Shortcut=\"3\"/>" +
                  wxString::Format(panel, "1") + wxString::Format(panel, "0") +
                  "<Perspective Info=\"layout2|name=0;|\"/>"
                  "<Toolbar><HiddenTool ToolNr=\"5\"/><HiddenTool ToolNr=\"2\"/></Toolbar>"
                  "</Layout></Layouts>");
}

TEST_F(krLayoutTest, ToolbarIsWrittenOnlyWithHiddenTools)
{
    krLayout layout;
    wxXmlNode section(wxXML_ELEMENT_NODE, "Layouts");
    layout.SaveToXml(&section);
    EXPECT_EQ(ChildNames(section.GetChildren()), (std::vector<wxString>{"Generic", "Perspective"}));
    // Steps from the Layout element to Generic and on to Perspective. The fallback "missing" tells
    // an absent attribute from an empty one: a blank layout does write Info, with empty text.
    EXPECT_EQ(section.GetChildren()->GetChildren()->GetNext()->GetAttribute("Info", "missing"), "");
}

TEST_F(krLayoutTest, HiddenToolsReadFromToolNrInTheirWrittenOrder)
{
    struct Case
    {
        const char* toolbar;
        std::vector<int> hidden;
    };
    // An absent number and -1 both add nothing, whereas text without a number counts as tool 0.
    // Leading blanks and trailing letters are tolerated, so " 7abc" gives 7. The last row lists 6
    // before 1 and yields {1, 6}, the reversal that undoes the back-to-front writing.
    const Case cases[] = {
        {"<HiddenTool/>", {}},
        {"<HiddenTool ToolNr=\"-1\"/>", {}},
        {"<HiddenTool ToolNr=\"3\"/>", {3}},
        {"<HiddenTool ToolNr=\"x\"/>", {0}},
        {"<HiddenTool ToolNr=\" 7abc\"/>", {7}},
        {"<Other ToolNr=\"4\"/><HiddenTool ToolNr=\"6\"/><HiddenTool ToolNr=\"1\"/>", {1, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.toolbar);
        const Xml xml(wxString("<Layout><Toolbar>") + c.toolbar + "</Toolbar></Layout>");
        krLayout layout;
        layout.LoadExtraXmlInformation(xml.Root());
        EXPECT_EQ(layout.GetHiddenToolNrs(), c.hidden);
    }
}

// Panels are reversed by writing but kept in file order by reading, so "0", "1", "2" returns as
// "2", "1", "0". Hidden tools are reversed both times and so come back unchanged.
TEST_F(krLayoutTest, WrittenAndReadBackReversesThePanelListAndKeepsTheRest)
{
    krLayout layout;
    layout.NameProperty().SetValue("Stage");
    layout.ShortcutProperty().SetValue(9);
    layout.SetPerspective("perspective");
    for (const char* name : {"0", "1", "2"})
        layout.GetPanelInfos().push_back(Panel(name));
    // The tab goes into the middle panel, whose index stays 1 when the list of three is reversed.
    layout.GetPanelInfos()[1]->Tabs.push_back(std::make_unique<krTabInfo>());
    layout.GetPanelInfos()[1]->Tabs.back()->Name = "Fixtures";
    layout.SetHiddenToolNrs({1, 4, 7});
    wxXmlNode section(wxXML_ELEMENT_NODE, "Layouts");
    layout.SaveToXml(&section);

    krLayout read;
    read.LoadFromXml(section.GetChildren());
    EXPECT_EQ(read.NameProperty().GetValue(), "Stage");
    EXPECT_EQ(read.ShortcutProperty().GetValue(), 9);
    EXPECT_EQ(read.GetPerspective(), "perspective");
    EXPECT_EQ(PanelNames(read), (std::vector<wxString>{"2", "1", "0"}));
    ASSERT_EQ(read.GetPanelInfos()[1]->Tabs.size(), 1u);
    EXPECT_EQ(read.GetPanelInfos()[1]->Tabs[0]->Name, "Fixtures");
    EXPECT_EQ(read.GetHiddenToolNrs(), (std::vector<int>{1, 4, 7}));
}

TEST_F(krLayoutTest, PerspectiveWithoutInfoReadsNoneAndOtherChildrenAreIgnored)
{
    const Xml xml("<Layout><Perspective/><Unknown Info=\"x\"/></Layout>");
    krLayout layout;
    layout.LoadExtraXmlInformation(xml.Root());
    // The text "None.." stands in for an absent Info attribute, unlike the empty perspective of a
    // newly made layout.
    EXPECT_EQ(layout.GetPerspective(), "None..");
    EXPECT_TRUE(layout.GetPanelInfos().empty());
    EXPECT_TRUE(layout.GetHiddenToolNrs().empty());
}

TEST_F(krLayoutTest, LoadLayoutsPoolsEachLayoutInFileOrderWithoutNotice)
{
    // The Tool element between the layouts must be skipped. The first layout's description "Other"
    // is not taken over, and the second one has none; both end up as "Layout".
    const Xml xml("<Layouts>"
                  "<Layout><Generic Name=\"A\" Description=\"Other\" Shortcut=\"4\"/></Layout>"
                  "<Tool/>"
                  "<Layout><Generic Name=\"B\" Shortcut=\"-1\"/>"
                  "<TabbedPanel><AuiInfo Name=\"0\"/></TabbedPanel></Layout>"
                  "</Layouts>");
    wxAuiManager manager;
    // The counter has to be registered before loading, or it could not see a notice sent
    // meanwhile.
    PoolNotices notices(m_pool);
    krLayout::LoadLayouts(xml.Root(), &manager);

    EXPECT_EQ(notices.count, 0);
    const std::vector<krLayout*> layouts = PooledLayouts();
    ASSERT_EQ(layouts.size(), 2u);
    // Together with the two layouts found above, this shows that nothing else entered the pool.
    EXPECT_EQ(m_pool.GetPool()->size(), 2u);
    EXPECT_EQ(layouts[0]->NameProperty().GetValue(), "A");
    EXPECT_EQ(layouts[0]->ShortcutProperty().GetValue(), 4);
    EXPECT_EQ(layouts[1]->NameProperty().GetValue(), "B");
    EXPECT_EQ(layouts[1]->ShortcutProperty().GetValue(), -1);
    EXPECT_EQ(PanelNames(*layouts[1]), (std::vector<wxString>{"0"}));
    for (krLayout* layout : layouts)
    {
        EXPECT_EQ(layout->GetManager(), &manager);
        EXPECT_EQ(layout->GetPropertyStringByName("GenericDescription"), "Layout");
    }
}

// Reading the Layouts section used to hide the listed tools of every layout on the tool bar at
// once, so opening a show with several layouts hid the tools of them all.
TEST_F(krLayoutTest, ReadingLayoutsLeavesTheToolBarAloneAndApplyingHidesTheLayoutsTools)
{
    krToolBar* bar = MakeToolBar();
    const Xml xml(TwoLayoutsHidingTools());
    krLayout::LoadLayouts(xml.Root(), &m_manager);
    EXPECT_TRUE(bar->GetHiddenToolNrs().empty());
    // Reading must not even request a rebuild of the bar; the mark appears once a layout is
    // applied.
    EXPECT_FALSE(bar->IsRebuildMarked());

    const std::vector<krLayout*> layouts = PooledLayouts();
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(layouts[0]->GetHiddenToolNrs(), (std::vector<int>{2, 4}));
    layouts[1]->ApplyHiddenTools(&m_manager);
    EXPECT_EQ(bar->GetHiddenToolNrs(), (std::vector<int>{6}));
    EXPECT_TRUE(bar->IsRebuildMarked());
    layouts[0]->ApplyHiddenTools(&m_manager);
    // Applying adds to what is already hidden and does not replace it: {6} from the second layout
    // plus {2, 4} from the first gives {2, 4, 6}.
    EXPECT_EQ(bar->GetHiddenToolNrs(), (std::vector<int>{2, 4, 6}));
}

// A layout without a manager of its own (made by class name, say) and applied through the main
// window's manager used to leave its tools on the tool bar: they were looked for through the
// layout's own manager.
TEST_F(krLayoutTest, ApplyingHidesTheToolsOnTheToolBarOfTheManagerItIsAppliedWith)
{
    krToolBar* bar = MakeToolBar();
    const Xml xml("<Layout><TabbedPanel><AuiInfo Name=\"0\"/></TabbedPanel>"
                  "<Toolbar><HiddenTool ToolNr=\"3\"/></Toolbar></Layout>");
    krLayout layout;
    layout.LoadFromXml(xml.Root());
    ASSERT_EQ(layout.GetManager(), nullptr);
    layout.Load(&m_manager);
    EXPECT_EQ(bar->GetHiddenToolNrs(), (std::vector<int>{3}));
    // Handles pending events while the layout, the bar and the manager still exist.
    krTest::PumpEvents();
}

TEST_F(krLayoutTest, ContextMenuOffersLoadAndUpdate)
{
    krLayout layout;
    wxMenu menu;
    layout.AppendContextMenu(&menu);
    // An assertion that stops the test, since the loop below dereferences the items at positions 0
    // and 1.
    ASSERT_EQ(menu.GetMenuItemCount(), 2u);
    const struct
    {
        int id;
        const char* label;
        const char* help;
    } items[] = {{6099, "Load Layout", "Loads the selected layout"},
                 {6100, "Update Layout", "Updates the selected layout"}};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(items[i].label);
        const wxMenuItem* item = menu.FindItemByPosition(i);
        EXPECT_EQ(item->GetId(), items[i].id);
        EXPECT_EQ(item->GetItemLabel(), items[i].label);
        EXPECT_EQ(item->GetHelp(), items[i].help);
    }
}

TEST_F(krLayoutTest, TakesTheToolBarsHiddenToolsThroughItsManager)
{
    krToolBar* bar = MakeToolBar();
    bar->HideToolNr(5, false);
    bar->HideToolNr(1, false);
    krLayout layout;
    // Starts with a tool already listed, to show that taking over replaces the list: without a
    // manager it ends up empty instead of keeping 3.
    layout.SetHiddenToolNrs({3});
    layout.TakeHiddenTools();
    EXPECT_EQ(layout.GetHiddenToolNrs(), std::vector<int>{}) << "no manager, no tool bar";
    layout.SetManager(&m_manager);
    layout.TakeHiddenTools();
    // The tools were hidden as 5 and then 1, yet the list comes out in ascending order.
    EXPECT_EQ(layout.GetHiddenToolNrs(), (std::vector<int>{1, 5}));
    EXPECT_EQ(krLayout::FindToolBar(&m_manager), bar);
    EXPECT_EQ(krLayout::FindToolBar(nullptr), nullptr);
}

TEST_F(krLayoutTest, ListRowsUseTheSchemesForegroundColour)
{
    krLayout layout;
    wxDataViewItemAttr attribute;
    // Returning true tells the list control that the attribute was filled in and is to be used for
    // the row.
    EXPECT_TRUE(layout.GetItemAttributeForColumn(1, attribute));
    EXPECT_EQ(attribute.GetColour(), vuRorozer4AriveZavavu::GetForegroundColor());
}
} // namespace
