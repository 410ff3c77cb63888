// The ways show objects reach the log pane, the plan view and the web view: each goes through
// a hook that the layer above installs, so the objects link without the main window.

#include "GlobalsHookTestSupport.h"
#include "NetworkItemTestSupport.h"
#include "UniverseTestSupport.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverseServices.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using krTest::GlobalsHookTest;
using krTest::LogLine;
using krTest::RecordLine;
using krTest::s_observedBefore;
using krTest::s_sunk;

// The observer and the sink are separate hooks, and one krLogLine call serves both.
TEST_F(GlobalsHookTest, LogSinkReceivesEachLineWithSenderAndAlertAfterTheObserver)
{
    krNetworkItem* item = AddItem();
    // The lines include a missing sender, a line break inside the text and an empty text. All of
    // them must pass through unchanged, neither split nor skipped.
    const std::vector<LogLine> lines = {{"Detected", item, false},
                                        {"Lost", item, true},
                                        {"Show saved", nullptr, false},
                                        {"first\nsecond", nullptr, true},
                                        {"", item, true}};
    for (const LogLine& line : lines)
        krLogLine(line.text, line.sender, line.alert);

    EXPECT_EQ(s_sunk, lines);
    EXPECT_EQ(log, lines);
    // The first entry is 1 and not 0 because the observer already had the line when the sink was
    // called. The counts then rise by one for each line.
    EXPECT_EQ(s_observedBefore, (std::vector<size_t>{1, 2, 3, 4, 5}));
}

TEST_F(GlobalsHookTest, WithoutSinkOnlyTheObserverSeesTheLine)
{
    // Setting a sink returns the one it replaces, which also proves that a sink was in place
    // before.
    EXPECT_EQ(krSetLogSink(nullptr), RecordLine);
    krLogLine("Lost", nullptr, true);

    EXPECT_TRUE(s_sunk.empty());
    EXPECT_EQ(log, (std::vector<LogLine>{{"Lost", nullptr, true}}));
}

TEST_F(GlobalsHookTest, NewObjectsArePlacedThroughTheUniverseServicesWhileThereAreSome)
{
    // The global pointer is put back before the local recorder goes out of scope, otherwise it
    // would be left dangling.
    krUniverseServices* const installed = g_UniverseServices;
    krTest::UniverseServicesRecorder services;
    krNetworkItem* item = AddItem();

    // Without services the call does nothing. The item appears once in the result, so the first
    // call was not kept for later either.
    g_UniverseServices = nullptr;
    krSetObjectPosition(item);
    g_UniverseServices = &services;
    krSetObjectPosition(item);
    g_UniverseServices = installed;

    EXPECT_EQ(services.placed, (std::vector<gxCanvasObjectWithProperties*>{item}));
}

TEST(krShowWebPageTest, WebPagesGoToTheInstalledShowerWhileThereIsOne)
{
    std::vector<std::pair<wxString, wxString>> shown;
    krShowWebPage("http://10.0.0.1", "before");
    // The lambda holds a reference to the local vector, so the shower has to be removed before
    // this test returns.
    krSetWebPageShower(
        [&](const wxString& url, const wxString& title) { shown.emplace_back(url, title); });
    krShowWebPage("http://10.0.0.2", "Node8 Stage (10.0.0.2)");
    krSetWebPageShower({});
    krShowWebPage("http://10.0.0.3", "after");

    // Pages asked for before and after the shower was installed are dropped, not queued.
    EXPECT_EQ(shown, (std::vector<std::pair<wxString, wxString>>{
                         {"http://10.0.0.2", "Node8 Stage (10.0.0.2)"}}));
}
} // namespace
