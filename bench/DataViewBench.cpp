// A filter data view of 10,000 rows whose objects change 500 at a time every 50 ms. With
// deferred refresh the changes of 100 ms reach the control as one ItemsChanged of their distinct
// rows, and a change itself costs a filter test of its object, not a refresh; without it each
// change is announced on its own. The notices are counted through a notifier on the model.
// Needs a display (xvfb-run).

#include "DataView/gxBaseFilterDataView.h"
#include "DataView/gxObjectWithPropertiesDVModel.h"
#include "Object/gxEvents.h"
#include "Object/gxObjectWithPropertiesDV.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/propgrid/property.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kRows = 10000;
constexpr int kChangesPerPeriod = 500;
constexpr auto kPeriod = std::chrono::milliseconds(50);

// A universe as a data view sees it: its number and name as columns.
class BenchObject : public gxObjectWithPropertiesDV
{
public:
    explicit BenchObject(int id) : m_id{this, "ID", wxPG_LABEL, gxPROP_COLUMN, id}
    {
        SetObjectName("Universe");
        AddProperty(&m_category);
        AddProperty(&m_id);
        AddProperty(&m_name);
        AddProperty(&m_description);
    }

    void Rename(const wxString& name)
    {
        m_name.SetValue(name);
        Notify(gxEVT_OBJECT_CHANGED);
    }

private:
    gxCategoryProperty m_category{this, "Generic"};
    gxIntProperty m_id;
    gxStringProperty m_name{this, "Name", wxPG_LABEL, gxPROP_COLUMN, "Universe"};
    gxStringProperty m_description{this, "Description", wxPG_LABEL, 0, "Universe"};
};

// Counts the change notices the model sends.
class ChangeCounter : public wxDataViewModelNotifier
{
public:
    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemChanged(const wxDataViewItem&) override
    {
        ++single;
        return true;
    }
    bool ItemsChanged(const wxDataViewItemArray& items) override
    {
        ++batches;
        rows += static_cast<long>(items.size());
        return true;
    }
    bool ValueChanged(const wxDataViewItem&, unsigned int) override { return true; }
    bool Cleared() override { return true; }
    void Resort() override {}

    long single = 0;
    long batches = 0;
    long rows = 0;
};

// Runs the events due, timers included.
void Pump()
{
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive())
    {
        active->YieldFor(wxEVT_CATEGORY_ALL);
        return;
    }
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    loop.YieldFor(wxEVT_CATEGORY_ALL);
}

// A shown frame with a data view of 10,000 universes, every one observed.
class BenchView
{
public:
    explicit BenchView(bool deferred)
        : m_frame(new wxFrame(nullptr, wxID_ANY, "Data view bench", wxDefaultPosition,
                              wxSize(800, 600)))
    {
        for (int i = 0; i < kRows; ++i)
            m_objects.push_back(std::make_unique<BenchObject>(i));
        for (const auto& object : m_objects)
            m_pool.PushBack(object.get(), false, true);
        m_view = new gxBaseFilterDataView(m_frame, wxID_ANY, &m_pool,
                                          "GenericDescription==Universe", wxDV_MULTIPLE,
                                          "Universes", false);
        m_view->InitWithModelAndImageList(&m_prototype, nullptr);
        m_view->UpdateFilteredPool();
        m_view->SetDeferredRefresh(deferred);
        m_counter = new ChangeCounter;
        m_view->GetModel()->AddNotifier(m_counter);
        m_frame->Show();
        Pump();
    }
    ~BenchView() { delete m_frame; }
    BenchView(const BenchView&) = delete;
    BenchView& operator=(const BenchView&) = delete;

    gxBaseFilterDataView* View() const { return m_view; }
    const ChangeCounter& Counter() const { return *m_counter; }
    BenchObject* Object(size_t i) const { return m_objects[i % m_objects.size()].get(); }

private:
    BenchObject m_prototype{0};
    gxPool m_pool{1000000};
    std::vector<std::unique_ptr<BenchObject>> m_objects;
    wxFrame* m_frame;
    gxBaseFilterDataView* m_view = nullptr;
    ChangeCounter* m_counter = nullptr;
};

// One iteration is one 50 ms period: 500 changes (timed), then the event loop runs, the refresh
// timer included, until the period is over.
void RunPeriods(benchmark::State& state, bool deferred)
{
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    BenchView bench(deferred);
    size_t n = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point period = start;
    for (auto _ : state)
    {
        for (int i = 0; i < kChangesPerPeriod; ++i, ++n)
            bench.Object(n * 7)->Rename(n % 2 ? "Stage" : "House");
        state.PauseTiming();
        period += kPeriod;
        while (Clock::now() < period)
        {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.ResumeTiming();
    }
    const double elapsedMs =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const ChangeCounter& counter = bench.Counter();
    state.counters["changes"] = static_cast<double>(n);
    state.counters["ItemsChanged_per_100ms"] = counter.batches / (elapsedMs / 100.0);
    state.counters["rows_per_ItemsChanged"] =
        counter.batches ? static_cast<double>(counter.rows) / counter.batches : 0.0;
    state.counters["ItemChanged_per_100ms"] = counter.single / (elapsedMs / 100.0);
}

void BM_DeferredRefresh500ChangesPer50ms(benchmark::State& state)
{
    RunPeriods(state, true);
}
BENCHMARK(BM_DeferredRefresh500ChangesPer50ms)->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_ImmediateRefresh500ChangesPer50ms(benchmark::State& state)
{
    RunPeriods(state, false);
}
BENCHMARK(BM_ImmediateRefresh500ChangesPer50ms)->Iterations(40)->Unit(benchmark::kMillisecond);

// One timer run: the 500 rows of a period announced in one ItemsChanged and drawn.
void BM_TimerRunAfter500Changes(benchmark::State& state)
{
    BenchView bench(true);
    wxTimerEvent tick;
    size_t n = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < kChangesPerPeriod; ++i, ++n)
            bench.Object(n * 7)->Rename(n % 2 ? "Stage" : "House");
        state.ResumeTiming();
        bench.View()->OnTimer(tick);
    }
    state.counters["rows_per_ItemsChanged"] =
        static_cast<double>(bench.Counter().rows) / bench.Counter().batches;
}
BENCHMARK(BM_TimerRunAfter500Changes)->Unit(benchmark::kMillisecond);
} // namespace
