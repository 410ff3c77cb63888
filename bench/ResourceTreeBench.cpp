// The resource pane over a show of 5,000 objects. Pool notices are gathered into one rebuild per
// pass of the event loop: 500 objects added one by one, as the RDM discovery adds found devices
// (half of them announced as added, half as added silently), must cost no more than about one
// rebuild of the whole tree, which a bulk change (loading a show) costs once at its end. Needs a
// display (xvfb-run).

#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "Tree/FilterTree.h"
#include "Tree/ResourceTree.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/propgrid/property.h>
#include <wx/sizer.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kShowSize = 5000;
constexpr int kAdded = 500;
const char* const kKinds[] = {"Fixture", "Group", "Layout", "Scene", "DrawObject"};

// A show object of one of the kinds the tree lists by their name.
class BenchObject : public gxObjectWithProperties
{
public:
    BenchObject(const char* kind, int number)
        : m_name{this, "Name", wxPG_LABEL, gxPROP_COLUMN, wxString::Format("Object %d", number)}
    {
        SetObjectName(kind);
        AddProperty(&m_category);
        AddProperty(&m_name);
    }

private:
    gxCategoryProperty m_category{this, "Generic"};
    gxStringProperty m_name;
};

// A shown pane over a pool of kShowSize objects, and kAdded more objects outside the pool.
class BenchPane
{
public:
    BenchPane()
        : m_frame(new wxFrame(nullptr, wxID_ANY, "Tree bench", wxDefaultPosition, wxSize(400, 800)))
    {
        for (int i = 0; i < kShowSize + kAdded; ++i)
            m_objects.push_back(std::make_unique<BenchObject>(kKinds[i % 5], i));
        for (int i = 0; i < kShowSize; ++i)
            m_pool.PushBack(m_objects[i].get(), false, false);
        m_pane = new krFilterTree(m_frame, wxID_ANY, &m_pool, nullptr, "Resource Tree", "");
        m_pane->GetTree()->ExpandAll();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_pane, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        wxTheApp->ProcessIdle();
    }
    ~BenchPane()
    {
        delete m_frame;
        m_pool.RemoveAll(false, false, false);
    }
    BenchPane(const BenchPane&) = delete;
    BenchPane& operator=(const BenchPane&) = delete;

    // A show loaded as a bulk change: one rebuild at its end.
    void BulkChange()
    {
        m_pool.GeneratePoolMultiChangeEvent();
        m_pool.GeneratePoolMultiChangeEndEvent(false);
        wxTheApp->ProcessPendingEvents();
    }

    // The added objects arrive one by one in one pass of the event loop.
    void AddOneByOne()
    {
        for (int i = kShowSize; i < kShowSize + kAdded; ++i)
        {
            gxObjectWithProperties* object = m_objects[i].get();
            if (i % 2)
            {
                m_pool.PushBack(object, false, false);
                m_pool.Notify(gxEVT_POOL_CHANGED, object, gxPOOL_ADDED_SILENTLY);
            }
            else
                m_pool.PushBack(object, true, false);
        }
        wxTheApp->ProcessPendingEvents();
    }

    // Takes the added objects out again and shows the show as it was.
    void TakeAddedOut()
    {
        m_pool.GeneratePoolMultiChangeEvent();
        for (int i = kShowSize; i < kShowSize + kAdded; ++i)
            m_pool.Remove(m_objects[i].get(), true, true, false);
        m_pool.GeneratePoolMultiChangeEndEvent(false);
        wxTheApp->ProcessPendingEvents();
    }

    int Rebuilds() const { return m_pane->GetTree()->GetRebuildCount(); }

private:
    wxFrame* m_frame;
    gxPool m_pool{100000};
    std::vector<std::unique_ptr<BenchObject>> m_objects;
    krFilterTree* m_pane = nullptr;
};

void BM_BulkRebuild(benchmark::State& state)
{
    BenchPane pane;
    const int before = pane.Rebuilds();
    for (auto _ : state)
        pane.BulkChange();
    state.counters["rebuilds/iteration"] =
        static_cast<double>(pane.Rebuilds() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BulkRebuild)->Unit(benchmark::kMillisecond);

void BM_AddFiveHundredOneByOne(benchmark::State& state)
{
    BenchPane pane;
    int rebuilds = 0;
    for (auto _ : state)
    {
        const int before = pane.Rebuilds();
        pane.AddOneByOne();
        rebuilds += pane.Rebuilds() - before;
        state.PauseTiming();
        pane.TakeAddedOut();
        state.ResumeTiming();
    }
    state.counters["rebuilds/iteration"] =
        static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AddFiveHundredOneByOne)->Unit(benchmark::kMillisecond);
} // namespace
