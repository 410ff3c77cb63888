// The "Load Layout" submenu kept in step with the pool's layouts, on a window of its own.
#include "TestSupport.h"

#include "KorvidMainFrame/krLayoutMenu.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverse.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "TabPanel/krLayout.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>

#include <memory>
#include <vector>

namespace
{
class LayoutMenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Pool = &pool;
        frame = new wxFrame(nullptr, wxID_ANY, "menus");
        layoutMenu = new wxMenu;
        item = layoutMenu->AppendSubMenu(new wxMenu, "Load Layout");
        otherMenu = new wxMenu;
        otherMenu->Append(wxID_ABOUT, "About");
        auto* bar = new wxMenuBar;
        bar->Append(otherMenu, "Help");
        bar->Append(layoutMenu, "Layout");
        frame->SetMenuBar(bar);
        keeper = std::make_unique<krLayoutMenu>(*frame, pool, *item);
    }

    void TearDown() override
    {
        keeper.reset();
        frame->Destroy();
        krTest::PumpEvents();
        pool.RemoveAll(false, true, false);
        g_Pool = nullptr;
    }

    krLayout* Layout(const wxString& name, int shortcut)
    {
        auto* layout = new krLayout;
        layout->NameProperty().SetValue(name);
        layout->ShortcutProperty().SetValue(shortcut);
        return layout;
    }

    // "id label" of each item of the submenu.
    std::vector<wxString> Items() const
    {
        std::vector<wxString> items;
        for (const wxMenuItem* layout : item->GetSubMenu()->GetMenuItems())
            items.push_back(wxString::Format("%d %s", layout->GetId(), layout->GetItemLabel()));
        return items;
    }

    void Open(wxMenu* menu)
    {
        wxMenuEvent open(wxEVT_MENU_OPEN, 0, menu);
        frame->ProcessWindowEvent(open);
    }

    gxPool pool{1000};
    wxFrame* frame = nullptr;
    wxMenu* layoutMenu = nullptr;
    wxMenu* otherMenu = nullptr;
    wxMenuItem* item = nullptr;
    std::unique_ptr<krLayoutMenu> keeper;
};

TEST_F(LayoutMenuTest, TheSubmenuFollowsTheLayoutsAsTheyComeAndGo)
{
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(item->IsEnabled());

    krLayout* stage = Layout("Stage", 3);
    pool.PushBack(stage, true, false);
    pool.PushBack(Layout("Spare", -1), true, false);
    EXPECT_EQ(Items(), std::vector<wxString>{"6068 Stage\tCtrl-3"});
    EXPECT_TRUE(item->IsEnabled());

    // A show read in one bulk change: the layouts pooled without notices count at its end.
    pool.GeneratePoolMultiChangeEvent();
    pool.PushBack(Layout("Front", 0), false, false);
    pool.PushBack(new krUniverse, true, false);
    EXPECT_EQ(Items(), std::vector<wxString>{"6068 Stage\tCtrl-3"});
    pool.GeneratePoolMultiChangeEndEvent(false);
    EXPECT_EQ(Items(), (std::vector<wxString>{"6065 Front\tCtrl-0", "6068 Stage\tCtrl-3"}));

    pool.Remove(stage, true, true, true);
    EXPECT_EQ(Items(), std::vector<wxString>{"6065 Front\tCtrl-0"});

    // A notice posted for an object that is gone when it arrives, as a universe made on request
    // posts one, is no object to look at.
    auto* gone = new krUniverse;
    pool.PushBack(gone, false, false);
    pool.NotifyPending(gxEVT_POOL_CHANGED, gone, gxPOOL_OBJECT_ADDED);
    pool.Remove(gone, true, true, true);
    krTest::PumpEvents();
    EXPECT_EQ(Items(), std::vector<wxString>{"6065 Front\tCtrl-0"});

    pool.RemoveAll(true, true, false);
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(item->IsEnabled());
}

// Names and shortcuts change without a notice to the pool: the Layout menu takes them as it
// opens, no other menu does.
TEST_F(LayoutMenuTest, OpeningTheLayoutMenuTakesTheNamesAndShortcutsAsTheyAre)
{
    krLayout* stage = Layout("Stage", 3);
    pool.PushBack(stage, true, false);
    stage->NameProperty().SetValue("Stage left");
    stage->ShortcutProperty().SetValue(5);

    Open(otherMenu);
    EXPECT_EQ(Items(), std::vector<wxString>{"6068 Stage\tCtrl-3"});
    Open(layoutMenu);
    EXPECT_EQ(Items(), std::vector<wxString>{"6070 Stage left\tCtrl-5"});
}

// It leaves the pool and the window when it goes, also after the pool let go of its observers
// as the main window's close does.
TEST_F(LayoutMenuTest, ItLeavesThePoolAndTheWindowWhenItGoes)
{
    keeper.reset();
    EXPECT_TRUE(pool.GetReferences().empty());
    pool.PushBack(Layout("Stage", 3), true, false);
    Open(layoutMenu);
    EXPECT_TRUE(Items().empty());

    keeper = std::make_unique<krLayoutMenu>(*frame, pool, *item);
    EXPECT_EQ(Items(), std::vector<wxString>{"6068 Stage\tCtrl-3"});
    pool.RemoveAllReferences();
    keeper.reset();
    EXPECT_TRUE(pool.GetReferences().empty());
}
} // namespace
