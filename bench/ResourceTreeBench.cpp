// The resource pane over a show of 5,000 objects. Pool notices are gathered into one update per
// pass of the event loop: 500 objects added one by one, as the RDM discovery adds found devices
// (half of them announced as added, half as added silently), must cost no more than about one
// rebuild of the whole tree, which a bulk change (loading a show) costs once at its end.
//
// The pane over 4,766 universes, the most a gigabit carries at 44 Hz: in the steady state every
// universe sends its status notice once a second, and the notices of one second must cost far
// less than one rebuild of the tree when no item's look changed; universes made from their first
// packets arrive in batches, each inserted in one pass. Needs a display (xvfb-run).

#include "KorvidObjects/krUniverse.h"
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

#include <algorithm>
#include <memory>
#include <random>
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

constexpr int kUniverses = 4766;

// A shown pane over kUniverses universes (sACN and Art-Net, made in no order), expanded.
class UniversePane
{
public:
    explicit UniversePane(bool inPool = true)
        : m_frame(new wxFrame(nullptr, wxID_ANY, "Tree bench", wxDefaultPosition, wxSize(400, 800)))
    {
        std::vector<unsigned int> ids(kUniverses);
        for (int i = 0; i < kUniverses; ++i)
            ids[i] = static_cast<unsigned int>(i + 1);
        std::shuffle(ids.begin(), ids.end(), std::mt19937(78));
        for (int i = 0; i < kUniverses; ++i)
        {
            auto universe = std::make_unique<krUniverse>(false, 10);
            universe->TypeProperty().SetValue(i % 2 ? krUNIVERSE_SACN : krUNIVERSE_ARTNET);
            universe->IDProperty().SetValue(ids[i]);
            universe->NameProperty().SetValue(wxString::Format("Universe %u", ids[i]));
            if (inPool)
                m_pool.PushBack(universe.get(), false, false);
            m_universes.push_back(std::move(universe));
        }
        m_pane = new krFilterTree(m_frame, wxID_ANY, &m_pool, nullptr, "Resource Tree", "");
        m_pane->GetTree()->Expand(m_pane->GetTree()->GetCategoryItem(krResourceTree::kUniverses));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_pane, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        wxTheApp->ProcessIdle();
    }
    ~UniversePane()
    {
        delete m_frame;
        m_pool.RemoveAll(false, false, false);
    }
    UniversePane(const UniversePane&) = delete;
    UniversePane& operator=(const UniversePane&) = delete;

    // One second of the steady state: every universe sends its status; the first `changing`
    // of them changed it. Then the pass that follows, with its painting.
    void OneSecond(int changing)
    {
        ++m_second;
        for (int i = 0; i < changing; ++i)
            m_universes[i]->SetStatus(m_second % 2 ? krUNIVERSE_STATUS_LOST : krUNIVERSE_STATUS_OK);
        for (const auto& universe : m_universes)
            universe->Notify(gxEVT_OBJECT_STATUS_CHANGED);
        wxTheApp->ProcessPendingEvents();
        m_pane->GetTree()->Update();
    }

    // The universes made from their first packets: in batches of the given size, each batch
    // announced silently and followed by a pass of the event loop.
    void MakeInBatches(int batch)
    {
        for (int first = 0; first < kUniverses; first += batch)
        {
            for (int i = first; i < std::min(first + batch, kUniverses); ++i)
            {
                m_pool.PushBack(m_universes[i].get(), false, false);
                m_pool.Notify(gxEVT_POOL_CHANGED, m_universes[i].get(), gxPOOL_ADDED_SILENTLY);
            }
            wxTheApp->ProcessPendingEvents();
        }
        m_pane->GetTree()->Update();
    }

    // Takes every universe out again, as one bulk change.
    void TakeAllOut()
    {
        m_pool.GeneratePoolMultiChangeEvent();
        m_pool.RemoveAll(false, false, false);
        m_pool.GeneratePoolMultiChangeEndEvent(false);
        wxTheApp->ProcessPendingEvents();
    }

    krResourceTree* Tree() const { return m_pane->GetTree(); }

private:
    wxFrame* m_frame;
    gxPool m_pool{100000};
    std::vector<std::unique_ptr<krUniverse>> m_universes;
    krFilterTree* m_pane = nullptr;
    int m_second = 0;
};

// Argument: how many of the universes changed their status in that second.
void BM_UniverseStatusNotices(benchmark::State& state)
{
    UniversePane pane;
    const int changing = static_cast<int>(state.range(0));
    const int before = pane.Tree()->GetItemRefreshCount();
    for (auto _ : state)
        pane.OneSecond(changing);
    state.counters["refreshed/iteration"] =
        static_cast<double>(pane.Tree()->GetItemRefreshCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_UniverseStatusNotices)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// What the notices are measured against: one rebuild of the same tree.
void BM_UniverseTreeRebuild(benchmark::State& state)
{
    UniversePane pane;
    for (auto _ : state)
    {
        pane.Tree()->RebuildTree();
        pane.Tree()->Update();
    }
}
BENCHMARK(BM_UniverseTreeRebuild)->Unit(benchmark::kMillisecond);

// Argument: universes per batch (the whole lot at once, or a pass of the event loop per 100).
void BM_UniversesMadeInBatches(benchmark::State& state)
{
    UniversePane pane(false);
    int rebuilds = 0;
    for (auto _ : state)
    {
        const int before = pane.Tree()->GetRebuildCount();
        pane.MakeInBatches(static_cast<int>(state.range(0)));
        rebuilds += pane.Tree()->GetRebuildCount() - before;
        state.PauseTiming();
        pane.TakeAllOut();
        state.ResumeTiming();
    }
    state.counters["rebuilds/iteration"] =
        static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UniversesMadeInBatches)->Arg(kUniverses)->Arg(100)->Unit(benchmark::kMillisecond);
} // namespace
