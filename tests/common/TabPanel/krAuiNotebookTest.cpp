/*
 * Checks the window style and tab strip height of krAuiNotebook on a real frame. Each test gets a
 * fresh frame, and a helper fills a notebook with two pages, shows it and pumps events, so sizes
 * are read only after layout.
 */
#include "TabPanel/krAuiNotebook.h"

#include "KorvidObjects/krGlobals.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>

namespace
{
class krAuiNotebookTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "notebook", wxPoint(0, 0), wxSize(600, 400));
    }

    void TearDown() override
    {
        m_frame->Destroy();
        // Destroying a top-level window is deferred, so pending events are run before the next
        // test.
        krTest::PumpEvents();
    }

    // A shown notebook with two pages.
    krAuiNotebook* Notebook()
    {
        auto* notebook = new krAuiNotebook(m_frame, 6000);
        notebook->AddPage(new wxPanel(notebook), "One");
        notebook->AddPage(new wxPanel(notebook), "Two");
        m_frame->Show();
        // A frame without a sizer stretches its only child to fill it.
        m_frame->Layout();
        krTest::PumpEvents();
        return notebook;
    }

    // The height of the window that shows the tabs; 0 without one.
    static int TabStripHeight(const krAuiNotebook* notebook)
    {
        for (const wxWindow* child : notebook->GetChildren())
            if (dynamic_cast<const wxAuiTabCtrl*>(child))
                return child->GetSize().y;
        return 0;
    }

    wxFrame* m_frame = nullptr;
};

TEST_F(krAuiNotebookTest, HasTabsOnTopWithoutBorderOrButtons)
{
    const long style = Notebook()->GetWindowStyleFlag();
    EXPECT_EQ(style & wxAUI_NB_TOP, wxAUI_NB_TOP);
    EXPECT_EQ(style & wxNO_BORDER, wxNO_BORDER);
    // The wxAUI default style includes several of these flags, such as tab moving and splitting.
    for (long flag :
         {wxAUI_NB_CLOSE_BUTTON, wxAUI_NB_CLOSE_ON_ACTIVE_TAB, wxAUI_NB_CLOSE_ON_ALL_TABS,
          wxAUI_NB_SCROLL_BUTTONS, wxAUI_NB_WINDOWLIST_BUTTON, wxAUI_NB_TAB_SPLIT,
          wxAUI_NB_TAB_MOVE, wxAUI_NB_TAB_EXTERNAL_MOVE, wxAUI_NB_BOTTOM})
        EXPECT_EQ(style & flag, 0) << flag;
}

TEST_F(krAuiNotebookTest, MakesTheTabStrip35PixelsHighTimesTheContentScale)
{
    struct Case
    {
        float scale;
        int height;
    };
    // 35 * 1.5 is 52.5, and the expected height drops the half pixel.
    for (const Case c : {Case{1, 35}, Case{2, 70}, Case{1.5f, 52}})
    {
        SCOPED_TRACE(c.scale);
        g_ContentScaleFactor = c.scale;
        krAuiNotebook* notebook = Notebook();
        EXPECT_EQ(notebook->GetTabCtrlHeight(), c.height);
        EXPECT_EQ(TabStripHeight(notebook), c.height);
        // Leaves the frame empty, so the next scale's notebook is again its only child.
        notebook->Destroy();
    }
}
} // namespace
