// Adding and testing fixtures:
// - Add Fixture of the main window with a count of 1,000 of a three-part type creates, patches
//   (each from the one before) and pushes every fixture in one bulk change of the pool; the
//   wizard's answer comes from a stand-in, so only the command's own work is measured;
// - the fixture wizard's proposed first ID over a show of 20,000 fixtures;
// - one step of the Test page's address test over 2,000 selected fixtures of a 40-parameter
//   type at speed 100, so that every 50 ms tick is one step: the homed fixture's test layer
//   released, the next fixture's defaults put on it and the report line written.
// Needs a display (xvfb-run) and a private network (unshare --net): the window opens its
// sockets.

#include "Control/krControlPanelFixture.h"
#include "Control/krControlPanelFixtureTest.h"
#include "Control/krControlSubPanel.h"
#include "CustomControls/krSlider.h"
#include "KorvidMainFrame/krMainFrame.h"
#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krFixtureWizardRunner.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Object/gxPool.h"
#include "TabPanel/krAuiNotebook.h"
#include "Wizards/krFixtureWizard.h"
#include "support/BenchWindowHome.h"
#include "support/BenchFixtureShow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <memory>
#include <string>

namespace
{
constexpr int kCount = 1000;

// Three parts of 4, 2 and 6 channels.
const char* const kLibrary = R"(manufacturer = "Bench Works"
fixture = "Bar", "Split"
parameter = "Dimmer"
parameter = "Red"
parameter = "Green"
parameter = "Blue"
parameter = "Zoom", break
parameter = "Focus"
parameter = "Intensity", break
parameter = "Cell 1"
parameter = "Cell 2"
parameter = "Cell 3"
parameter = "Cell 4"
parameter = "Cell 5"
)";

// The wizard's answer: 1,000 bars from ID 1, each part patched on from the one before.
class BarWizard : public krFixtureWizardRunner
{
public:
    krFixtureWizardResult Run(wxWindow*, bool, const wxString&) override
    {
        krFixtureWizardResult result;
        result.answer = krFixtureWizardResult::kOk;
        result.fixture = std::make_unique<krFixture>();
        result.fixture->ManufacturerProperty().SetValue("Bench Works");
        result.fixture->TypeProperty().SetValue("Bar");
        result.fixture->ModeProperty().SetValue("Split");
        result.fixture->NameProperty().SetValue("Bar");
        result.fixture->IDProperty().SetValue(1);
        result.fixture->SetLibFixture(
            g_FixtureLibrary->GetLibFixture("Bench Works", "Bar", "Split"));
        result.count = kCount;
        result.patchText = "s1.1,s100.1,s200.1";
        return result;
    }
};

// The main window in a home of its own with the library in place and its timer stopped.
class BenchWindow
{
public:
    BenchWindow()
    {
        m_home = krBench::MakeWindowHome("korvid-add-fixture-bench", kLibrary);
        m_frame = new krMainFrame(nullptr, wxID_ANY, "Korvid bench");
        m_frame->GetMainTimer().Stop();
        krSetFixtureWizardRunner(std::make_unique<BarWizard>());
    }
    ~BenchWindow()
    {
        krSetFixtureWizardRunner(nullptr);
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        wxFileName::Rmdir(m_home, wxPATH_RMDIR_RECURSIVE);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    krMainFrame& Frame() { return *m_frame; }

private:
    std::string m_home;
    krMainFrame* m_frame = nullptr;
};

void BM_AddThousandFixtures(benchmark::State& state)
{
    krBench::AnswerOk answer;
    BenchWindow window;
    wxCommandEvent none;
    size_t added = 0;
    for (auto _ : state)
    {
        window.Frame().OnAddFixture(none);
        state.PauseTiming();
        added = g_Pool->GetPool()->size();
        window.Frame().PauseApplication(true);
        window.Frame().ClearShow();
        window.Frame().PauseApplication(false);
        state.ResumeTiming();
    }
    if (added < kCount)
        state.SkipWithError("the fixtures were not added");
}
BENCHMARK(BM_AddThousandFixtures)->Unit(benchmark::kMillisecond);

void BM_NextFreeIDOver20000Fixtures(benchmark::State& state)
{
    gxPool pool(100000);
    g_Pool = &pool;
    for (unsigned int id = 1; id <= 20000; ++id)
    {
        auto* fixture = new krFixture;
        fixture->IDProperty().SetValue(id * 3);
        pool.PushBack(fixture, false, false);
    }
    int proposed = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(proposed = krFixtureWizard::GetNextFreeID());
    if (proposed != 60001)
        state.SkipWithError("a wrong proposal");
    krDeleteShowObjects();
    g_Pool = nullptr;
}
BENCHMARK(BM_NextFreeIDOver20000Fixtures)->Unit(benchmark::kMicrosecond);

constexpr int kTestedFixtures = 2000;
constexpr int kParameters = 40;
constexpr int kTick = 50;

std::string TestLibraryText()
{
    std::string text = std::string("manufacturer = \"") + "Bench Works" + "\"\n" +
                       "fixture = \"Mover\", \"40 ch\"\n" + "parameter = \"Intensity\"\n" +
                       "default = 255\n";
    for (int n = 2; n <= kParameters; ++n)
        text += "parameter = \"Channel " + std::to_string(n) + "\"\n";
    return text;
}

class TestShow : public krBench::BenchFixtureShow
{
public:
    TestShow()
        : BenchFixtureShow({TestLibraryText(), "Bench Works", "Mover", "40 ch", kTestedFixtures,
                            kParameters, 512 / kParameters}),
          m_frame(new wxFrame(nullptr, wxID_ANY, "Test bench", wxDefaultPosition, wxSize(600, 900)))
    {
        krSetFixtureTestPageMaker([this](krControlPanelFixture& panel) {
            std::unique_ptr<krFixtureTestPage> page = krMakeFixtureTestPage(panel);
            m_page = static_cast<krControlPanelFixtureTest*>(page.get());
            return page;
        });
        m_panel = new krControlPanelFixture(m_frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_panel, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        for (gxObjectWithProperties* fixture : Fixtures())
            fixture->Select(true, false, 0);
        m_panel->SetLibFixture(nullptr);
        m_panel->GetNotebook()->SetSelection(krControlPanelFixture::kTestPage);
        wxTheApp->ProcessIdle();
    }
    ~TestShow()
    {
        delete m_frame;
        krSetFixtureTestPageMaker({});
    }
    TestShow(const TestShow&) = delete;
    TestShow& operator=(const TestShow&) = delete;

    // Starts the address test at speed 100; false when the page is not there.
    bool StartFastAddressTest()
    {
        wxWindow* content = m_page ? m_page->GetContent() : nullptr;
        auto* slider = content ? dynamic_cast<krSlider*>(
                                     content->FindWindow(krControlPanelFixtureTest::kSpeedSliderId))
                               : nullptr;
        if (!slider)
            return false;
        slider->SetValue(100);
        slider->SendUpdateValueEvent();
        m_page->StartAddressTest();
        return m_page->GetStepTime() == kTick;
    }

    krControlPanelFixture& Panel() { return *m_panel; }
    krControlPanelFixtureTest& Page() { return *m_page; }

private:
    wxFrame* m_frame;
    krControlPanelFixture* m_panel = nullptr;
    krControlPanelFixtureTest* m_page = nullptr;
};

void BM_AddressTestStepOver2000Fixtures(benchmark::State& state)
{
    TestShow show;
    if (!show.IsOk() || !show.StartFastAddressTest())
    {
        state.SkipWithError("no show or no Test page");
        return;
    }
    for (auto _ : state)
        show.Panel().OnTimer(kTick);
    benchmark::DoNotOptimize(show.Page().GetHomedFixture());
    state.counters["fixtures"] = kTestedFixtures;
}
BENCHMARK(BM_AddressTestStepOver2000Fixtures)->Unit(benchmark::kMicrosecond);
} // namespace
