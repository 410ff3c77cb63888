// The tab panels the main window finds for universes that open their monitor.
#include "MainFrameTestSupport.h"
#include "PaneFactoryDouble.h"

#include "KorvidObjects/krUniverseServices.h"

#include <wx/panel.h>

namespace mainFrameTest
{
namespace
{
class MainFrameUniverseTabTest : public MainFrameTest
{
protected:
    PaneFactoryDouble::Record panes;

private:
    // Declared after panes because it is built from it and must go first. As a member it is in
    // place before the test body calls Start, so the window gets its fake tab panel from it.
    ScopedPaneFactoryDouble m_factory{panes};
};

TEST_F(MainFrameUniverseTabTest, UniversesFindTheMainTabPanelAndTheTabPanelAboveAWindow)
{
    Start();
    ASSERT_TRUE(g_UniverseServices);
    auto* panel = dynamic_cast<FakeTabPanel*>(frame->GetPaneManager().GetPane("0").window);
    ASSERT_TRUE(panel);
    // Converted once to the base type the lookups return, so that like pointers are compared.
    krTabPanel* const expected = panel;
    EXPECT_EQ(g_UniverseServices->GetMainTabPanel(), expected);

    wxWindow* tab = panel->FindWindow("Universes");
    ASSERT_TRUE(tab);
    // A child of the tab, which destroys it; the search then has two steps to climb, from list to
    // tab to panel.
    auto* list = new wxPanel(tab, wxID_ANY);
    struct Case
    {
        const char* what;
        wxWindow* window;
        krTabPanel* found;
    };
    const Case cases[] = {
        {"a list in a tab", list, expected},
        {"a tab", tab, expected},
        // The search starts with the window's parent.
        {"the panel itself", panel, nullptr},
        {"the main window", frame, nullptr},
        {"no window", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(g_UniverseServices->FindTabPanelAbove(c.window), c.found);
    }
}
} // namespace
} // namespace mainFrameTest
