// Tabs dragged out of their tab panel, driven through the panels' own drag handlers with the
// display's real pointer where the drop is: onto another panel's tab row, into a new floating
// panel, or back into the panel.
#include "../TabPanelTestSupport.h"
#include "TabDrag.h"
#include "TestSupport.h"

#include "KorvidObjects/krGlobals.h"
#include "List/krFilterList.h"
#include "Object/gxPool.h"
#include "Platform/krKeyState.h"
#include "TabPanel/krPanelHost.h"
#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <memory>
#include <vector>

namespace
{
// The window that docks the panels, as the main window does it.
class TestHost : public krPanelHost
{
public:
    explicit TestHost(wxFrame* frame) { manager.SetManagedWindow(frame); }
    ~TestHost() { manager.UnInit(); }
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    wxAuiManager& GetPaneManager() override { return manager; }
    void AddPanel(wxWindow* panel) override
    {
        added.push_back(panel->GetName());
        manager.AddPane(panel, wxAuiPaneInfo()
                                   .Name(panel->GetName())
                                   .Float()
                                   .FloatingPosition(wxPoint(100, 400))
                                   .FloatingSize(wxSize(400, 200)));
        manager.Update();
    }
    void UpdateFrameManager() override
    {
        ++updates;
        manager.Update();
    }

    wxAuiManager manager;
    std::vector<wxString> added;
    int updates = 0;
};

using krTest::DragTab;
using krTest::MoveMouseTo;
using krTest::TabCentre;

class TabPanelDragTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Pool = &m_pool;
        g_PropertyGrid = nullptr;
        g_TabInfo = krTabInfo();
        m_frame = new wxFrame(nullptr, wxID_ANY, "drag", wxPoint(0, 0), wxSize(1000, 700));
        m_host = std::make_unique<TestHost>(m_frame);
        krSetPanelHost(m_host.get());
        krKeyState::SetControlQuery([this] { return m_command; });
        main = Dock("0", false, wxAuiPaneInfo().Center());
        other = Dock("1", true, wxAuiPaneInfo().Bottom().BestSize(1000, 300));
        m_frame->Show();
        m_host->manager.Update();
        krTest::PumpEvents();
    }

    void TearDown() override
    {
        krKeyState::SetControlQuery({});
        krSetPanelHost(nullptr);
        // Tabs taken out of a panel are hidden windows of it that still observe the pool.
        m_pool.RemoveAllReferences();
        for (krTabPanel* panel : Panels())
            panel->SetAllPoolToNULL();
        m_host.reset();
        m_frame->Destroy();
        krTest::PumpEvents();
        g_TabInfo = krTabInfo();
        g_Pool = nullptr;
    }

    krTabPanel* Dock(const wxString& name, bool closeButton, wxAuiPaneInfo pane)
    {
        auto* panel = new krTabPanel(m_frame, wxID_ANY, name, nullptr);
        m_host->manager.AddPane(panel, pane.Name(name).CloseButton(closeButton));
        return panel;
    }

    static krTabInfo List(const wxString& name) { return tabPanelTest::UniverseList(name); }

    // The names of the panel's tab windows, without the add-tab page.
    static std::vector<wxString> Tabs(const krTabPanel& panel)
    {
        std::vector<wxString> tabs;
        for (size_t i = 0; i + 1 < panel.GetPageCount(); ++i)
            tabs.push_back(panel.GetPage(i)->GetName());
        return tabs;
    }

    // The tab panels of the host, docked or floating.
    std::vector<krTabPanel*> Panels() const
    {
        std::vector<krTabPanel*> panels;
        const wxAuiPaneInfoArray& panes = m_host->manager.GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i)
            if (auto* panel = dynamic_cast<krTabPanel*>(panes[i].window))
                panels.push_back(panel);
        return panels;
    }

    krTabPanel* PanelNamed(const wxString& name) const
    {
        for (krTabPanel* panel : Panels())
            if (panel->GetName() == name)
                return panel;
        return nullptr;
    }

    gxPool m_pool{1000};
    wxFrame* m_frame = nullptr;
    std::unique_ptr<TestHost> m_host;
    bool m_command = false;
    krTabPanel* main = nullptr;
    krTabPanel* other = nullptr;
};

TEST_F(TabPanelDragTest, ATabReleasedMoreThan30PixelsBelowOverNoTabRowOpensInANewFloatingPanel)
{
    const struct
    {
        int below;
        bool command;
        std::vector<wxString> left; // the old panel's tabs afterwards
        bool opened;
    } cases[] = {
        {30, false, {"A", "B"}, false},
        {31, false, {"B"}, true},
        {31, true, {"A", "B"}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.below << (c.command ? " with Command" : ""));
        other->AddTab(List("A"), krTabPanel::kAppend);
        other->AddTab(List("B"), krTabPanel::kAppend);
        m_command = c.command;
        DragTab(*other, 0, TabCentre(*other, 0) + wxPoint(0, c.below));

        EXPECT_FALSE(g_TabInfo.Dragging);
        EXPECT_EQ(Tabs(*other), c.left);
        if (!c.opened)
        {
            EXPECT_TRUE(m_host->added.empty());
        }
        else
        {
            ASSERT_EQ(m_host->added, std::vector<wxString>{"2"});
            krTabPanel* opened = PanelNamed("2");
            ASSERT_NE(opened, nullptr);
            EXPECT_TRUE(m_host->manager.GetPane(opened).IsFloating());
            ASSERT_EQ(opened->GetPageCount(), 2u);
            EXPECT_EQ(opened->GetPage(0)->GetName(), "A");
            m_host->manager.DetachPane(opened);
            opened->SetAllPoolToNULL();
            opened->Destroy();
        }
        m_host->added.clear();
        while (other->GetPageCount() > 1)
            other->DeletePage(0);
        krTest::PumpEvents();
    }
}

TEST_F(TabPanelDragTest, ATabDroppedOnAnotherPanelsTabRowGoesBeforeItsFlexTab)
{
    main->AddTab(List("M"), krTabPanel::kAppend);
    main->AddTab(List("Flex"), krTabPanel::kFlex);
    other->AddTab(List("A"), krTabPanel::kAppend);
    other->AddTab(List("B"), krTabPanel::kAppend);

    DragTab(*other, 0, TabCentre(*main, 0));

    EXPECT_EQ(Tabs(*main), (std::vector<wxString>{"M", "A", "Flex"}));
    EXPECT_EQ(main->GetFlexTab(), 2);
    EXPECT_EQ(Tabs(*other), std::vector<wxString>{"B"});
    EXPECT_TRUE(m_host->added.empty());
}

TEST_F(TabPanelDragTest, TheFlexTabOnlyReordersAndATabBehindTheAddTabPageComesBack)
{
    other->AddTab(List("A"), krTabPanel::kAppend);
    other->AddTab(List("Flex"), krTabPanel::kFlex);
    DragTab(*other, 1, TabCentre(*other, 1) + wxPoint(0, 200));
    EXPECT_EQ(other->GetPageCount(), 3u);
    EXPECT_TRUE(m_host->added.empty());

    // The notebook moved A behind "+" by itself: the drop puts it back in front, selected,
    // and nothing is dragged out however far below it was released.
    ASSERT_TRUE(MoveMouseTo(TabCentre(*other, 0)));
    krTest::SendNotebookEvent(*other, wxEVT_AUINOTEBOOK_BEGIN_DRAG, 0);
    wxWindow* moved = other->GetPage(0);
    other->RemovePage(0);
    other->InsertPage(2, moved, "A", false);
    ASSERT_TRUE(MoveMouseTo(TabCentre(*other, 0) + wxPoint(0, 200)));
    krTest::SendNotebookEvent(*other, wxEVT_AUINOTEBOOK_END_DRAG, 2);
    EXPECT_EQ(other->GetPage(1), moved);
    EXPECT_EQ(other->GetSelection(), 1);
    EXPECT_EQ(other->GetPageCount(), 3u);
    EXPECT_FALSE(g_TabInfo.Dragging);
    EXPECT_TRUE(m_host->added.empty());
}

// The notebook moves a dragged tab along its row while the pointer passes other tabs; the
// drag-out used to take out the page at the index where the drag began, which by then was
// another tab, and that tab vanished while the dragged one stayed.
TEST_F(TabPanelDragTest, ATabMovedAlongItsRowAndThenDraggedOutIsTheOneTakenOut)
{
    for (const char* name : {"A", "B", "C"})
        other->AddTab(List(name), krTabPanel::kAppend);
    ASSERT_TRUE(MoveMouseTo(TabCentre(*other, 0)));
    krTest::SendNotebookEvent(*other, wxEVT_AUINOTEBOOK_BEGIN_DRAG, 0);
    wxWindow* dragged = other->GetPage(0);
    other->RemovePage(0);
    other->InsertPage(1, dragged, "A", true);
    ASSERT_TRUE(MoveMouseTo(TabCentre(*other, 1) + wxPoint(0, 200)));
    krTest::SendNotebookEvent(*other, wxEVT_AUINOTEBOOK_END_DRAG, 1);
    krTest::PumpEvents();

    EXPECT_EQ(Tabs(*other), (std::vector<wxString>{"B", "C"}));
    ASSERT_EQ(m_host->added, std::vector<wxString>{"2"});
    krTabPanel* opened = PanelNamed("2");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Tabs(*opened), std::vector<wxString>{"A"});
}

TEST_F(TabPanelDragTest, TheMainPanelsOnlyTabStaysUnlessCommandIsHeld)
{
    main->AddTab(List("M"), krTabPanel::kAppend);
    DragTab(*main, 0, TabCentre(*main, 0) + wxPoint(0, 200));
    EXPECT_EQ(main->GetPageCount(), 2u);
    EXPECT_TRUE(m_host->added.empty());

    m_command = true;
    DragTab(*main, 0, TabCentre(*main, 0) + wxPoint(0, 200));
    EXPECT_EQ(main->GetPageCount(), 2u);
    EXPECT_EQ(m_host->added, std::vector<wxString>{"2"});
}

TEST_F(TabPanelDragTest, AFloatingPanelsOnlyTabMovesAndItsPanelGoes)
{
    main->AddTab(List("M"), krTabPanel::kAppend);
    auto* floating = new krTabPanel(m_frame, wxID_ANY, "2", nullptr);
    floating->AddTab(List("F"), krTabPanel::kAppend);
    m_host->AddPanel(floating);
    krTest::PumpEvents();

    DragTab(*floating, 0, TabCentre(*main, 0));

    EXPECT_EQ(Tabs(*main), (std::vector<wxString>{"M", "F"}));
    EXPECT_EQ(PanelNamed("2"), nullptr);
    EXPECT_EQ(m_host->updates, 1);
}

TEST_F(TabPanelDragTest, NewPanelsTakeTheFirstFreeNumberThatNoPaneHas)
{
    wxWindowList windows;
    EXPECT_EQ(krTabPanel::GetFirstFreeWindowName(windows), "0");
    Dock("3", true, wxAuiPaneInfo().Left());
    EXPECT_EQ(krTabPanel::GetFirstFreeWindowName(m_frame->GetChildren()), "2");

    // A pane that is no tab panel holds the name "2": the new panel becomes 4, since 3 is
    // taken by the panel's own pane.
    auto* plain = new wxWindow(m_frame, wxID_ANY);
    m_host->manager.AddPane(plain, wxAuiPaneInfo().Name("2").Bottom());
    m_host->manager.Update();
    other->AddTab(List("A"), krTabPanel::kAppend);
    m_command = true;
    DragTab(*other, 0, TabCentre(*other, 0) + wxPoint(0, 200));
    EXPECT_EQ(m_host->added, std::vector<wxString>{"4"});
}
} // namespace
