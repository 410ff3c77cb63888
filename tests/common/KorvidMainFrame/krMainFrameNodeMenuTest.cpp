// What the window does for the commands of a node's context menu that belong to other parts.
#include "MainFrameTestSupport.h"

#include "Canvas/krUniverseCanvas.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNodeServices.h"
#include "KorvidObjects/krZYRNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class MainFrameNodeMenuTest : public mainFrameTest::MainFrameTest
{
protected:
    void SetUp() override
    {
        mainFrameTest::MainFrameTest::SetUp();
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties*, bool) {
            logLines.push_back(text);
        });
    }

    void TearDown() override
    {
        krSetLogObserver({});
        mainFrameTest::MainFrameTest::TearDown();
    }

    std::vector<wxString> logLines;
};

TEST_F(MainFrameNodeMenuTest, CommandsOfPartsNotThereYetSaySo)
{
    StartWithoutTimer();
    ASSERT_NE(g_NodeServices, nullptr);
    krZYRNode node;
    struct Row
    {
        int id;
        const char* line;
    };
    const Row rows[] = {
        {krID_SET_IP_ADDRESS, "Set IP Address is not available in this version"},
        {krID_UPDATE_FIRMWARE, "Update Firmware is not available in this version"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.line);
        logLines.clear();
        wxCommandEvent event(wxEVT_MENU, row.id);
        node.OnContextResult(event, frame);
        EXPECT_EQ(logLines, std::vector<wxString>{row.line});
    }
    // Switching RDM off on the selected nodes says nothing.
    logLines.clear();
    wxCommandEvent event(wxEVT_MENU, krID_DISABLE_RDM);
    node.OnContextResult(event, frame);
    EXPECT_TRUE(logLines.empty());
}

// Without a tab panel near the node's menu the port's monitor floats beside the main window;
// the node may go before it.
TEST_F(MainFrameNodeMenuTest, AViewedPortWithoutATabPanelOpensInAFloatingPane)
{
    StartWithoutTimer();
    auto node = std::make_unique<krZYRNode>();
    logLines.clear();
    EXPECT_TRUE(
        g_NodeServices->AddViewOutputTab(nullptr, nullptr, "View Node, Port 1", node.get(), 0, -1));
    EXPECT_TRUE(logLines.empty());
    auto* monitor =
        dynamic_cast<krUniverseCanvas*>(wxWindow::FindWindowByName("View Node, Port 1"));
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(frame->GetPaneManager().GetPane(monitor).IsFloating());
    EXPECT_TRUE(monitor->IsNodeOutputView());
    EXPECT_EQ(monitor->GetNode(), node.get());
    node.reset();
    EXPECT_EQ(monitor->GetNode(), nullptr);
}
} // namespace
