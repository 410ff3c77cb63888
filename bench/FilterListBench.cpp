// A list of 100 and of 10,000 objects under its filter bar. One object's change tests that
// object alone against the filter, so its cost must not grow with the rows; a filter change that
// keeps half the rows touches only the other half, so it costs about a fresh fill of that half;
// changes collected in batched mode cost one filter run per update tick. The status notices of
// 4,766 universes, one a second each, cost one row update per update tick for the rows whose
// texts changed, and next to nothing for the others. Needs a display (xvfb-run).

#include "Filter/gxFilterComboCtrl.h"
#include "FilterList/gxFilterList.h"
#include "List/gxBaseListPropertyGrid.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "PropertyGridBaseClasses/gxProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/propgrid/property.h>

#include <memory>
#include <vector>

namespace
{
// A universe as a list sees it: its number, name and location as columns.
class BenchObject : public gxObjectWithProperties
{
public:
    BenchObject(int id, const wxString& location)
        : m_id{this, "ID", wxPG_LABEL, gxPROP_COLUMN, id},
          m_location{this, "Location", wxPG_LABEL, gxPROP_COLUMN, location}
    {
        SetObjectName("Universe");
        AddProperty(&m_category);
        AddProperty(&m_id);
        AddProperty(&m_name);
        AddProperty(&m_location);
        AddProperty(&m_description);
    }

    void Rename(const wxString& name)
    {
        m_name.SetValue(name);
        Notify(gxEVT_OBJECT_CHANGED);
    }
    // A change of a live text, such as a universe's frame rate, told by its status notice.
    void ChangeStatus(const wxString& name)
    {
        m_name.SetValue(name);
        Notify(gxEVT_OBJECT_STATUS_CHANGED);
    }

private:
    gxCategoryProperty m_category{this, "Generic"};
    gxIntProperty m_id;
    gxStringProperty m_name{this, "Name", wxPG_LABEL, gxPROP_COLUMN, "Universe"};
    gxStringProperty m_location;
    gxStringProperty m_description{this, "Description", wxPG_LABEL, 0, "Universe"};
};

// A shown frame with a list of the given number of objects, half at location "A".
class BenchList
{
public:
    explicit BenchList(int rows)
        : m_frame(new wxFrame(nullptr, wxID_ANY, "List bench", wxDefaultPosition, wxSize(800, 600)))
    {
        for (int i = 0; i < rows; ++i)
            m_objects.push_back(std::make_unique<BenchObject>(i, i % 2 ? "B" : "A"));
        m_pool.GeneratePoolMultiChangeEvent();
        for (const auto& object : m_objects)
            m_pool.PushBack(object.get(), true, true);
        m_pool.GeneratePoolMultiChangeEndEvent(false);
        m_list = new gxFilterList(m_frame, wxID_ANY, &m_pool, nullptr, "Universes",
                                  "GenericDescription==Universe", 0);
        m_list->CreateColumns(m_objects.front().get());
        m_list->UpdateList();
        m_frame->Show();
        wxTheApp->ProcessIdle();
    }
    ~BenchList() { delete m_frame; }
    BenchList(const BenchList&) = delete;
    BenchList& operator=(const BenchList&) = delete;

    gxFilterList* List() const { return m_list; }
    BenchObject* Object(size_t i) const { return m_objects[i % m_objects.size()].get(); }

private:
    gxPool m_pool{1000000};
    std::vector<std::unique_ptr<BenchObject>> m_objects;
    wxFrame* m_frame;
    gxFilterList* m_list;
};

void BM_ObjectChange(benchmark::State& state)
{
    BenchList bench(static_cast<int>(state.range(0)));
    size_t n = 0;
    for (auto _ : state)
    {
        bench.Object(n)->Rename(n % 2 ? "Stage" : "House");
        ++n;
    }
    state.counters["rows"] = static_cast<double>(bench.List()->GetListCtrl()->GetItemCount());
}
BENCHMARK(BM_ObjectChange)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A filter that keeps the rows at location "A": half of 10,000.
void BM_FilterChangeKeepingHalf(benchmark::State& state)
{
    BenchList bench(10000);
    gxFilterComboCtrl* bar = bench.List()->GetFilterBar();
    for (auto _ : state)
    {
        state.PauseTiming();
        bar->SetValue("");
        state.ResumeTiming();
        bar->SetValue("Location==A");
    }
    state.counters["rows"] = static_cast<double>(bench.List()->GetListCtrl()->GetItemCount());
}
BENCHMARK(BM_FilterChangeKeepingHalf)->Unit(benchmark::kMillisecond);

// What the filter change above is measured against: 5,000 rows filled into an empty list.
void BM_FreshFillOfHalf(benchmark::State& state)
{
    BenchList bench(10000);
    bench.List()->GetFilterBar()->SetValue("Location==B");
    for (auto _ : state)
    {
        state.PauseTiming();
        bench.List()->RemoveAllListItems();
        state.ResumeTiming();
        bench.List()->UpdateList();
    }
    state.counters["rows"] = static_cast<double>(bench.List()->GetListCtrl()->GetItemCount());
}
BENCHMARK(BM_FreshFillOfHalf)->Unit(benchmark::kMillisecond);

// 500 changes collected, then one update tick.
void BM_BatchedChangesAndOneTick(benchmark::State& state)
{
    BenchList bench(10000);
    bench.List()->SetBatchedUpdate(true);
    wxTimerEvent tick;
    size_t n = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < 500; ++i, ++n)
            bench.Object(n * 7)->Rename(n % 2 ? "Stage" : "House");
        bench.List()->OnUpdateTimer(tick);
    }
}
BENCHMARK(BM_BatchedChangesAndOneTick)->Unit(benchmark::kMillisecond);

// One filter run over the 10,000 objects, for comparison with the batched tick.
void BM_OneFilterRun(benchmark::State& state)
{
    BenchList bench(10000);
    for (auto _ : state)
    {
        gxObjectWithPropertiesPool passing;
        bench.List()->GetFilterBar()->GetFilteredPool(&passing);
        benchmark::DoNotOptimize(passing.data());
    }
}
BENCHMARK(BM_OneFilterRun)->Unit(benchmark::kMillisecond);

// One second of 4,766 universes: each sends its status, the first `changing` of them with a
// changed text; then the update tick and the painting. Argument: how many changed.
void BM_UniverseStatusNotices(benchmark::State& state)
{
    constexpr int kUniverses = 4766;
    BenchList bench(kUniverses);
    const int changing = static_cast<int>(state.range(0));
    wxTimerEvent tick;
    int second = 0;
    for (auto _ : state)
    {
        ++second;
        for (int i = 0; i < kUniverses; ++i)
            if (i < changing)
                bench.Object(i)->ChangeStatus(wxString::Format("Universe %d", second));
            else
                bench.Object(i)->Notify(gxEVT_OBJECT_STATUS_CHANGED);
        bench.List()->OnUpdateTimer(tick);
        bench.List()->GetListCtrl()->Update();
    }
}
BENCHMARK(BM_UniverseStatusNotices)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);
} // namespace
