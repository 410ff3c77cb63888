// The ways show objects reach the log pane, the plan view and the web view: each goes through
// a hook that the layer above installs, so the objects link without the main window.

#include "NetworkItemTestSupport.h"
#include "UniverseTestSupport.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverseServices.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using krTest::LogLine;

// What the recording sink received, and how many lines the observer had seen at each call.
std::vector<LogLine> s_sunk;
std::vector<size_t> s_observedBefore;
const std::vector<LogLine>* s_observed = nullptr;

void RecordLine(const wxString& text, gxObjectWithProperties* sender, bool alert)
{
    s_sunk.push_back({text, sender, alert});
    s_observedBefore.push_back(s_observed ? s_observed->size() : 0);
}

// The log lines collected by the observer (NetworkItemShow) and by a recording sink that
// stands in for the log pane's.
class GlobalsHookTest : public krTest::NetworkItemShow
{
protected:
    void SetUp() override
    {
        NetworkItemShow::SetUp();
        s_sunk.clear();
        s_observedBefore.clear();
        s_observed = &log;
        m_installedSink = krSetLogSink(RecordLine);
    }

    void TearDown() override
    {
        krSetLogSink(m_installedSink);
        s_observed = nullptr;
        NetworkItemShow::TearDown();
    }

    // The sink the log pane's unit installed.
    krLogSink m_installedSink = nullptr;
};

TEST_F(GlobalsHookTest, LogSinkReceivesEachLineWithSenderAndAlertAfterTheObserver)
{
    krNetworkItem* item = AddItem();
    const std::vector<LogLine> lines = {{"Detected", item, false},
                                        {"Lost", item, true},
                                        {"Show saved", nullptr, false},
                                        {"first\nsecond", nullptr, true},
                                        {"", item, true}};
    for (const LogLine& line : lines)
        krLogLine(line.text, line.sender, line.alert);

    EXPECT_EQ(s_sunk, lines);
    EXPECT_EQ(log, lines);
    EXPECT_EQ(s_observedBefore, (std::vector<size_t>{1, 2, 3, 4, 5}));
}

TEST_F(GlobalsHookTest, WithoutSinkOnlyTheObserverSeesTheLine)
{
    EXPECT_EQ(krSetLogSink(nullptr), RecordLine);
    krLogLine("Lost", nullptr, true);

    EXPECT_TRUE(s_sunk.empty());
    EXPECT_EQ(log, (std::vector<LogLine>{{"Lost", nullptr, true}}));
}

TEST_F(GlobalsHookTest, TheLogPanesSinkFillsTheProgramsLogPaneWhileThereIsOne)
{
    ASSERT_NE(m_installedSink, nullptr);
    krSetLogSink(m_installedSink);
    krNetworkItem* item = AddItem();

    krLogLine("before the pane", item, false);
    {
        krTest::LogPane pane;
        krLogLine("Detected", item, false);
        ASSERT_EQ(pane.Rows().GetCount(), 1u);
    }
    krLogLine("after the pane", item, false);

    EXPECT_EQ(log.size(), 3u);
}

TEST_F(GlobalsHookTest, NewObjectsArePlacedThroughTheUniverseServicesWhileThereAreSome)
{
    krUniverseServices* const installed = g_UniverseServices;
    krTest::UniverseServicesRecorder services;
    krNetworkItem* item = AddItem();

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
    krSetWebPageShower(
        [&](const wxString& url, const wxString& title) { shown.emplace_back(url, title); });
    krShowWebPage("http://10.0.0.2", "Node8 Stage (10.0.0.2)");
    krSetWebPageShower({});
    krShowWebPage("http://10.0.0.3", "after");

    EXPECT_EQ(shown, (std::vector<std::pair<wxString, wxString>>{
                         {"http://10.0.0.2", "Node8 Stage (10.0.0.2)"}}));
}
} // namespace
