// A plan canvas of 5,000 fixtures (intensity, RGB, pan and tilt, ten to a universe) laid out 100
// by 50, 60 units apart, on a 1920 x 1080 picture, the view fitted to all of them: an idle frame
// (the cached background drawn, then the foreground), the whole background drawn anew (visible
// lists and every fixture with its colour disc), and the visible lists alone. The canvas paints
// as the plan view does (TestCanvas). Needs a display of at least 1920 x 1080:
// xvfb-run -s "-screen 0 2560x1440x24".

#include "support/BenchCanvas.h"

#include "TestCanvas.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <memory>
#include <string>

namespace
{
const wxSize kClient(1920, 1080);
constexpr int kFixtures = 5000;
constexpr int kColumns = 100;
constexpr float kSpacing = 60;

// The show on a shown canvas fitted to all its fixtures.
class PlanShow
{
public:
    PlanShow() : m_show(krBench::SpotShow(kFixtures))
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Canvas bench");
        m_canvas = new TestCanvas(m_frame);
        m_frame->SetClientSize(kClient);
        m_frame->Show();
        wxTheApp->ProcessIdle();
        PlaceFixtures();
        m_canvas->SetZoomToAll(true);
        m_canvas->Zoom();
        while (m_canvas->IsAnimating())
            m_canvas->Tick();
        m_canvas->UpdateBackgroundBitmap();
    }
    ~PlanShow() { delete m_frame; }
    PlanShow(const PlanShow&) = delete;
    PlanShow& operator=(const PlanShow&) = delete;

    // Empty when the show and its window are as the benchmark needs them.
    std::string Problem() const
    {
        if (!m_show.IsOk())
            return "the fixtures could not be made";
        if (m_canvas->wxPanel::GetClientSize() != kClient)
            return "the display is smaller than 1920 x 1080";
        return std::string();
    }

    TestCanvas& Canvas() { return *m_canvas; }

private:
    void PlaceFixtures()
    {
        krBench::PlaceInRows(m_show.Fixtures(), kColumns, kSpacing);
        for (gxObjectWithProperties* fixture : m_show.Fixtures())
            m_canvas->GetObjects().push_back(static_cast<gxCanvasObjectWithProperties*>(fixture));
    }

    krBench::BenchFixtureShow m_show;
    wxFrame* m_frame = nullptr;
    TestCanvas* m_canvas = nullptr;
};

void BM_IdleFrame(benchmark::State& state)
{
    PlanShow show;
    if (!krBench::Ready(show, state))
        return;
    krBench::Picture picture(kClient);
    const auto draw = [&] {
        show.Canvas().DrawForeground(picture.Context(), show.Canvas().GetScale());
    };
    krBench::WarmUp(draw);
    for (auto _ : state)
        draw();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond);

void BM_FullBackground(benchmark::State& state)
{
    PlanShow show;
    if (!krBench::Ready(show, state))
        return;
    const auto draw = [&] {
        show.Canvas().MarkBackgroundStale();
        show.Canvas().UpdateBackgroundBitmap();
    };
    krBench::WarmUp(draw);
    for (auto _ : state)
        draw();
    state.counters["visible"] = static_cast<double>(show.Canvas().GetVisiblePlanObjects().size());
}
BENCHMARK(BM_FullBackground)->Unit(benchmark::kMillisecond);

void BM_VisibleLists(benchmark::State& state)
{
    PlanShow show;
    if (!krBench::Ready(show, state))
        return;
    TestCanvas& canvas = show.Canvas();
    gxObjectWithPropertiesPool plan;
    gxObjectWithPropertiesPool drawings;
    const wxRealPoint centre = canvas.GetCentre();
    const auto find = [&] {
        canvas.GetVisibleObjectsPool(&plan, canvas.GetScale(), centre.x, centre.y, false);
        canvas.GetVisibleObjectsPool(&drawings, canvas.GetScale(), centre.x, centre.y, true);
    };
    krBench::WarmUp(find);
    for (auto _ : state)
    {
        find();
        benchmark::DoNotOptimize(plan.size());
    }
    state.counters["visible"] = static_cast<double>(plan.size());
}
BENCHMARK(BM_VisibleLists)->Unit(benchmark::kMillisecond);
} // namespace
