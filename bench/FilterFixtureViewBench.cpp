// The fixture tab over a show of 5,000 fixtures (10 makers, 20 types, 3 modes) and 100 other
// objects, in a mixed pool order. The refresh step (the shown fixtures refilled through the
// filter bar from the sorted fixtures) must take under 20 ms, also with a typed filter; sorting
// all fixtures anew (at the end of every bulk change) is measured for a mixed and for a
// presorted pool. Needs a display (xvfb-run).

#include "Canvas/FilterFixtureCanvas.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/krFixture.h"
#include "Object/gxPool.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kFixtures = 5000;
constexpr int kOthers = 100;

std::unique_ptr<krFixture> MakeFixture(int n)
{
    auto fixture = std::make_unique<krFixture>();
    fixture->ManufacturerProperty().SetValue(wxString::Format("Maker %d", n % 10));
    fixture->TypeProperty().SetValue(wxString::Format("Type %d", n % 20));
    fixture->ModeProperty().SetValue(n % 3 ? "Basic" : "Extended");
    fixture->NameProperty().SetValue(wxString::Format("Fixture %d", n));
    fixture->IDProperty().SetValue(static_cast<unsigned int>(n + 1));
    return fixture;
}

class BenchShow
{
public:
    explicit BenchShow(bool presorted)
        : m_frame(new wxFrame(nullptr, wxID_ANY, "Fixture tab bench", wxDefaultPosition,
                              wxSize(1000, 700)))
    {
        for (int n = 0; n < kFixtures; ++n)
            m_objects.push_back(MakeFixture(n));
        for (int n = 0; n < kOthers; ++n)
            m_objects.push_back(std::make_unique<gxObjectWithProperties>());
        std::mt19937 order(7);
        std::shuffle(m_objects.begin(), m_objects.end(), order);
        for (const auto& object : m_objects)
            m_pool.PushBack(object.get(), false, true);
        m_tab = new krFilterFixtureCanvas(m_frame, wxID_ANY, &m_pool, "Fixtures", "");
        if (presorted)
            PutPoolInTabOrder();
        m_frame->Show();
        wxTheApp->ProcessIdle();
    }
    ~BenchShow()
    {
        delete m_frame;
        m_pool.RemoveAll(false, false, false);
    }
    BenchShow(const BenchShow&) = delete;
    BenchShow& operator=(const BenchShow&) = delete;

    krFilterFixtureCanvas* Tab() const { return m_tab; }

    void Refresh() const
    {
        wxTimerEvent tick(m_tab->GetRefreshTimer());
        m_tab->OnRefreshTimer(tick);
    }

private:
    // The other objects first, then the fixtures as the tab sorted them.
    void PutPoolInTabOrder()
    {
        gxObjectWithPropertiesPool order;
        for (const auto& object : m_objects)
            if (!dynamic_cast<krFixture*>(object.get()))
                order.push_back(object.get());
        const gxObjectWithPropertiesPool& sorted = m_tab->GetSortedFixtures();
        order.insert(order.end(), sorted.begin(), sorted.end());
        m_pool.RemoveAll(false, false, false);
        for (gxObjectWithProperties* object : order)
            m_pool.PushBack(object, false, true);
    }

    gxPool m_pool{1000000};
    std::vector<std::unique_ptr<gxObjectWithProperties>> m_objects;
    wxFrame* m_frame;
    krFilterFixtureCanvas* m_tab;
};

// The refill after the typed filter changed. Argument: 0 from a third of the fixtures to all
// 5,000, 1 from all to a third (a typed filter), 2 all 5,000 again (nothing changed: the view is
// not resized).
void BM_RefreshStep(benchmark::State& state)
{
    const char* const filters[] = {"GenericMode==Extended", ""};
    const auto from = filters[state.range(0) % 2];
    const auto to = filters[(state.range(0) + 1) % 2];
    BenchShow show(false);
    gxFilterComboCtrl* bar = show.Tab()->GetFilterBar();
    for (auto _ : state)
    {
        if (state.range(0) != 2)
        {
            state.PauseTiming();
            bar->SetValue(from);
            show.Refresh();
            bar->SetValue(to);
            state.ResumeTiming();
        }
        show.Refresh();
    }
    state.counters["shown"] = static_cast<double>(show.Tab()->GetShownFixtures().size());
}
BENCHMARK(BM_RefreshStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Argument: 0 mixed pool order, 1 the pool already in the tab's order.
void BM_UpdateSortedPool(benchmark::State& state)
{
    BenchShow show(state.range(0) == 1);
    for (auto _ : state)
        show.Tab()->UpdateSortedPool();
    state.counters["sorted"] = static_cast<double>(show.Tab()->GetSortedFixtures().size());
}
BENCHMARK(BM_UpdateSortedPool)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
