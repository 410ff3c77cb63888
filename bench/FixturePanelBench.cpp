// The control panel over a show of 2,000 fixtures of a 40-parameter type, with a fixture list
// observing them. One slider event sends to every selected fixture: 500 are selected. Once their
// status is set an event only changes values; the first event after a release changes every
// fixture's status, which the list hears. Selecting all 2,000 at once (each fixture notifies)
// must make one switch of the control panel. Showing another fixture of the same type only
// moves the widgets; one of another type rebuilds the shown page. Needs a display (xvfb-run).

#include "Control/krControlPanel.h"
#include "Control/krControlPanelFixture.h"
#include "CustomControls/krSlider.h"
#include "KorvidObjects/krFixture.h"
#include "List/krFilterList.h"
#include "support/BenchFixtureShow.h"
#include "support/WindowBenchExit.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kFixtures = 2000;
constexpr int kSelected = 500;
constexpr int kParameters = 40;

const char* const kManufacturer = "Bench Works";

std::string Definition(const char* type)
{
    std::string text =
        std::string("fixture = \"") + type + "\", \"40 ch\"\n" + "parameter = \"Intensity\"\n";
    for (int n = 2; n <= kParameters; ++n)
        text += "parameter = \"Channel " + std::to_string(n) + "\"\n";
    return text;
}

std::string LibraryText()
{
    return std::string("manufacturer = \"") + kManufacturer + "\"\n" + Definition("Mover") +
           Definition("Other");
}

class PanelShow : public krBench::BenchFixtureShow
{
public:
    PanelShow()
        : BenchFixtureShow({LibraryText(), kManufacturer, "Mover", "40 ch", kFixtures, kParameters,
                            512 / kParameters}),
          m_frame(
              new wxFrame(nullptr, wxID_ANY, "Panel bench", wxDefaultPosition, wxSize(1200, 900)))
    {
        // Intensity on the Basic page, as the library's groups put it.
        std::ofstream(wxFileName(wxFileName(g_LibraryLocation).GetPath(), "parameter.txt")
                          .GetFullPath()
                          .utf8_string())
            << "basic = \"Intensity\"\n";
        g_FixtureLibrary->LoadParameterTypes();
        m_other = krBench::MakeFixture(kManufacturer, "Other", "40 ch", kFixtures + 1);

        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        m_host = new krControlPanel(m_frame, wxID_ANY);
        m_list = new krFilterList(m_frame, wxID_ANY, g_Pool, nullptr, "Fixtures",
                                  "GenericDescription==Fixture", 0);
        sizer->Add(m_host, 1, wxEXPAND);
        sizer->Add(m_list, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        for (gxObjectWithProperties* fixture : Fixtures())
            fixture->AddReference(m_host);
        wxTheApp->ProcessIdle();
    }
    ~PanelShow() { delete m_frame; }
    PanelShow(const PanelShow&) = delete;
    PanelShow& operator=(const PanelShow&) = delete;

    krControlPanel& Host() { return *m_host; }
    krFixture& Fixture(int n)
    {
        return *static_cast<krFixture*>(Fixtures()[static_cast<size_t>(n)]);
    }
    krFixture& Other() { return *m_other; }

    void Select(int count)
    {
        for (int n = 0; n < kFixtures; ++n)
            Fixture(n).Select(n < count, true, 0);
    }

    // The intensity slider of the panel shown.
    krSlider* IntensitySlider()
    {
        krControlPanelFixture* panel = m_host->GetFixturePanel();
        return panel
                   ? dynamic_cast<krSlider*>(panel->GetPagePanel(krControlPanelFixture::kBasicPage)
                                                 ->FindWindow(krControlPanelParameter::kSliderId))
                   : nullptr;
    }

private:
    wxFrame* m_frame;
    krControlPanel* m_host;
    krFilterList* m_list;
    std::unique_ptr<krFixture> m_other;
};

// Made by the first benchmark that needs it and kept for the others; its frame must go before
// the GUI library is cleaned up, which a function's static would outlive.
PanelShow& Show()
{
    static std::unique_ptr<PanelShow> show;
    if (!show)
    {
        show = std::make_unique<PanelShow>();
        krBench::AtWindowExit([] { show.reset(); });
    }
    return *show;
}

// The slider as a drag moves it: its new value and the slider event it sends.
void Slide(krSlider& slider, int value)
{
    slider.SetValue(value);
    slider.SendUpdateValueEvent();
}

void ShowSelected(PanelShow& show, int count)
{
    show.Select(count);
    show.Host().OnTimer(100);
}

// The intensity slider of the panel of the 500 selected fixtures; null, the benchmark skipped,
// when there is none.
krSlider* SliderOfSelected(PanelShow& show, benchmark::State& state)
{
    ShowSelected(show, kSelected);
    krSlider* slider = show.IntensitySlider();
    if (!show.IsOk() || !slider)
    {
        state.SkipWithError("no show or no intensity slider");
        return nullptr;
    }
    return slider;
}

void BM_SliderEventTo500Fixtures(benchmark::State& state)
{
    PanelShow& show = Show();
    krSlider* slider = SliderOfSelected(show, state);
    if (!slider)
        return;
    Slide(*slider, 1);
    int value = 0;
    for (auto _ : state)
        Slide(*slider, ++value % 2 ? 100 : 200);
    state.counters["fixtures"] = kSelected;
}
BENCHMARK(BM_SliderEventTo500Fixtures)->Unit(benchmark::kMillisecond);

void BM_FirstSliderEventChangingEveryStatus(benchmark::State& state)
{
    PanelShow& show = Show();
    krSlider* slider = SliderOfSelected(show, state);
    if (!slider)
        return;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int n = 0; n < kSelected; ++n)
            show.Fixture(n).SetTakeOverAction(0, -1, -1, 0);
        state.ResumeTiming();
        Slide(*slider, 128);
    }
    state.counters["fixtures"] = kSelected;
}
BENCHMARK(BM_FirstSliderEventChangingEveryStatus)->Unit(benchmark::kMillisecond);

void BM_Selecting2000FixturesSwitchesOnce(benchmark::State& state)
{
    PanelShow& show = Show();
    for (auto _ : state)
    {
        state.PauseTiming();
        show.Select(0);
        show.Host().OnTimer(100);
        const int before = show.Host().GetSwitchCount();
        state.ResumeTiming();
        ShowSelected(show, kFixtures);
        state.counters["switches"] = show.Host().GetSwitchCount() - before;
    }
}
BENCHMARK(BM_Selecting2000FixturesSwitchesOnce)->Unit(benchmark::kMillisecond);

void BM_ShowAnotherFixtureOfTheSameType(benchmark::State& state)
{
    PanelShow& show = Show();
    ShowSelected(show, 1);
    krControlPanelFixture* panel = show.Host().GetFixturePanel();
    int n = 0;
    for (auto _ : state)
        panel->SetLibFixture(&show.Fixture(++n % 2));
}
BENCHMARK(BM_ShowAnotherFixtureOfTheSameType)->Unit(benchmark::kMillisecond);

void BM_ShowAFixtureOfAnotherType(benchmark::State& state)
{
    PanelShow& show = Show();
    ShowSelected(show, 1);
    krControlPanelFixture* panel = show.Host().GetFixturePanel();
    int n = 0;
    for (auto _ : state)
        panel->SetLibFixture(++n % 2 ? &show.Other() : &show.Fixture(0));
}
BENCHMARK(BM_ShowAFixtureOfAnotherType)->Unit(benchmark::kMillisecond);
} // namespace
