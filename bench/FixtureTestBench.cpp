// The address test of the fixture panel's Test page over 2,000 selected fixtures of a
// 40-parameter type, at speed 100 so that every 50 ms tick is one step: the homed fixture's test
// layer released, the next fixture's defaults put on it and the report line written. Target:
// under 100 us a step. Needs a display (xvfb-run).

#include "Control/krControlPanelFixture.h"
#include "Control/krControlPanelFixtureTest.h"
#include "Control/krControlSubPanel.h"
#include "CustomControls/krSlider.h"
#include "KorvidObjects/krFixture.h"
#include "TabPanel/krAuiNotebook.h"
#include "support/BenchFixtureShow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <memory>
#include <string>

namespace
{
constexpr int kFixtures = 2000;
constexpr int kParameters = 40;
constexpr int kTick = 50;

const char* const kManufacturer = "Bench Works";

std::string LibraryText()
{
    // The library text opens with Intensity as parameter 1, and the loop below adds Channel 2 to
    // Channel 40, which makes the 40 parameters the show is told to expect.
    std::string text = std::string("manufacturer = \"") + kManufacturer + "\"\n" +
                       "fixture = \"Mover\", \"40 ch\"\n" + "parameter = \"Intensity\"\n" +
                       "default = 255\n";
    for (int n = 2; n <= kParameters; ++n)
        text += "parameter = \"Channel " + std::to_string(n) + "\"\n";
    return text;
}

// Puts a fixture panel in a shown frame over the base class's fixtures, selects them all and opens
// the Test page. The page is made by the panel, so a maker hook catches a pointer to it on the
// way. The base is constructed first and destroyed last, so the fixtures outlive the window that
// works on them.
class TestShow : public krBench::BenchFixtureShow
{
public:
    TestShow()
        : BenchFixtureShow({LibraryText(), kManufacturer, "Mover", "40 ch", kFixtures, kParameters,
                            512 / kParameters}),
          m_frame(new wxFrame(nullptr, wxID_ANY, "Test bench", wxDefaultPosition, wxSize(600, 900)))
    {
        // Set before the panel is constructed, so that a page made at any time from then on passes
        // through it.
        krSetFixtureTestPageMaker([this](krControlPanelFixture& panel) {
            std::unique_ptr<krFixtureTestPage> page = krMakeFixtureTestPage(panel);
            // Only a borrowed pointer is kept, as the page's ownership leaves with the return.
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
        // Deleting the frame deletes its child panel too. The maker is cleared because its lambda
        // holds this object's address.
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
        // Also false when speed 100 did not give a 50 ms step, since a tick would then no longer
        // be one step.
        return m_page->GetStepTime() == kTick;
    }

    krControlPanelFixture& Panel() { return *m_panel; }
    // Valid only once StartFastAddressTest has returned true, which proves the page exists.
    krControlPanelFixtureTest& Page() { return *m_page; }

private:
    wxFrame* m_frame;
    krControlPanelFixture* m_panel = nullptr;
    krControlPanelFixtureTest* m_page = nullptr;
};

void BM_AddressTestStepOver2000Fixtures(benchmark::State& state)
{
    // Built anew on each call of the benchmark function, outside the timed loop.
    TestShow show;
    if (!show.IsOk() || !show.StartFastAddressTest())
    {
        state.SkipWithError("no show or no Test page");
        return;
    }
    for (auto _ : state)
        show.Panel().OnTimer(kTick);
    benchmark::DoNotOptimize(show.Page().GetHomedFixture());
    state.counters["fixtures"] = kFixtures;
}
BENCHMARK(BM_AddressTestStepOver2000Fixtures)->Unit(benchmark::kMicrosecond);
} // namespace
