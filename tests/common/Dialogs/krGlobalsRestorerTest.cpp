// Every test main restores every g_ variable after each test (krTest::AddGlobalsRestorer), so a
// test that leaves a global changed does not change the next test.
#include "GlobalsRestorer.h"
#include "SettingsTestSupport.h"

#include "Chat/krChatPanel.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <variant>

namespace
{
// Sets a setting's global to a value that differs from the one it has.
struct Change
{
    void operator()(int* global) const { *global += 7; }
    void operator()(bool* global) const { *global = !*global; }
    void operator()(wxString* global) const { *global += " changed"; }
};

TEST(GlobalsSnapshotTest, RestoreGivesBackEverySettingAndThePlainGlobals)
{
    std::vector<wxString> settings;
    for (const krSetting& setting : krSettingsTable())
        settings.push_back(settingsTest::GlobalText(setting.key));
    krSingleTypeList* const networkItems = g_NetworkItemList;
    const bool paused = g_ApplicationPaused;
    const wxString fileName = g_FileName;

    const krTest::GlobalsSnapshot snapshot;
    for (const krSetting& setting : krSettingsTable())
        std::visit(Change(), setting.global);
    krSingleTypeList items("Network Item", nullptr);
    g_NetworkItemList = &items;
    g_ApplicationPaused = !paused;
    g_FileName = "/shows/changed.krs";
    snapshot.Restore();

    for (size_t i = 0; i < settings.size(); ++i)
    {
        const char* key = krSettingsTable()[i].key;
        EXPECT_EQ(settingsTest::GlobalText(key), settings[i]) << key;
    }
    EXPECT_EQ(g_NetworkItemList, networkItems);
    EXPECT_EQ(g_ApplicationPaused, paused);
    EXPECT_EQ(g_FileName, fileName);
}

// What the globals were when the first of the two tests below started; GoogleTest runs the
// tests of a file in their order.
struct Before
{
    int gridSize = 0;
    bool paused = false;
};
Before s_before;

TEST(GlobalsRestorerTest, AFirstTestLeavesASettingAndAPlainGlobalChanged)
{
    s_before = {g_PlanGridSize, g_ApplicationPaused};
    g_PlanGridSize = s_before.gridSize + 25;
    g_ApplicationPaused = !s_before.paused;
}

TEST(GlobalsRestorerTest, TheNextTestFindsThemAsTheyWere)
{
    EXPECT_EQ(g_PlanGridSize, s_before.gridSize);
    EXPECT_EQ(g_ApplicationPaused, s_before.paused);
}

// The chat panel and the undo controller used to escape the restore, so a test that installed
// one left it to every test after it.
struct PanelsBefore
{
    krChatPanel* chat = nullptr;
    gxUndoController* undo = nullptr;
};
PanelsBefore s_panelsBefore;
// Where the installed pointers point; nothing goes through them.
int s_elsewhere = 0;

TEST(GlobalsRestorerTest, AFirstTestInstallsAChatPanelAndAnUndoController)
{
    s_panelsBefore = {g_ChatPanel, g_UndoController};
    g_ChatPanel = reinterpret_cast<krChatPanel*>(&s_elsewhere);
    g_UndoController = reinterpret_cast<gxUndoController*>(&s_elsewhere);
}

TEST(GlobalsRestorerTest, TheNextTestFindsNeitherInstalled)
{
    EXPECT_EQ(g_ChatPanel, s_panelsBefore.chat);
    EXPECT_EQ(g_UndoController, s_panelsBefore.undo);
}
} // namespace
