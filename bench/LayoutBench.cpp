// Layouts over a show of 2,000 objects (1,000 fixtures, 500 sACN universes, 500 network items)
// in a shown frame managed by a docking manager, arranged in 6 docked tab panels of 40 tabs in
// all: lists of universes, fixtures and network items with chosen columns, and every fourth tab
// a plan view.
// - ApplyLayout: the layout of that arrangement applied to the frame, the panels it replaces
//   destroyed once the pending events are processed; it should cost under twice
//   BuildPanelsFromDescriptions, the same panels made from the same descriptions, docked,
//   laid out and destroyed directly.
// - TakeLayout: a layout taken from the arrangement; it should cost under twice
//   WriteLayoutXml, the same layout written as its show-file element.
// Needs a display (xvfb-run).

#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"
#include "Object/gxPool.h"
#include "TabPanel/krLayout.h"
#include "TabPanel/krTabInfo.h"
#include "TabPanel/krTabPanel.h"
#include "TabPanel/krTabPanelWalk.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kFixtures = 1000;
constexpr int kUniverses = 500;
constexpr int kItems = 500;
constexpr int kPanels = 6;
constexpr int kTabs = 40;
constexpr int kColumns = 50;
constexpr float kSpacing = 60;

// One kind of list tab: its filter and the columns it shows, with their widths.
struct ListTab
{
    const char* name;
    const char* filter;
    std::vector<std::pair<const char*, int>> columns;
};

const ListTab kListTabs[] = {
    {"Universes",
     "GenericDescription==Universe",
     {{"ID", 50}, {"Name", 160}, {"Universe Type", 110}, {"Location", 120}}},
    {"Fixtures",
     "GenericDescription==Fixture",
     {{"ID", 50}, {"Name", 160}, {"Type", 120}, {"Mode", 80}, {"Location", 120}}},
    {"Network Items",
     "GenericDescription==Network Item",
     {{"Name", 160}, {"IP Address", 110}, {"Item Type", 120}, {"Note", 140}}},
};

const char* const kPlanFilters[] = {"", "GenericDescription==Fixture"};

krTabInfo ListDescription(int n)
{
    const ListTab& kind = kListTabs[n % 3];
    krTabInfo description;
    description.Type = "krFilterList";
    description.Name = wxString::Format("%s %d", kind.name, n);
    description.Filter = kind.filter;
    for (const auto& [column, width] : kind.columns)
    {
        description.ColumnNames.Add(column);
        description.ColumnSizes.Add(width);
    }
    return description;
}

krTabInfo PlanDescription(int n)
{
    krTabInfo description;
    description.Type = "krFilterCanvas";
    description.Name = wxString::Format("Plan %d", n);
    description.Filter = kPlanFilters[n % 2];
    description.PositionX = kColumns * kSpacing / 2;
    description.PositionY = kFixtures / kColumns * kSpacing / 2;
    description.Zoom = 1;
    description.GridSize = kSpacing;
    return description;
}

// Tab n of the arrangement: every fourth a plan view, the others lists.
krTabInfo TabDescription(int n)
{
    return n % 4 == 3 ? PlanDescription(n) : ListDescription(n);
}

// Where panel n docks: the main panel "0" in the centre, the others around it.
wxAuiPaneInfo PaneOf(int n)
{
    wxAuiPaneInfo pane = wxAuiPaneInfo().PinButton(false).Name(wxString::Format("%d", n));
    switch (n)
    {
    case 0:
        return pane.Center().CloseButton(false);
    case 1:
    case 4:
        return pane.Right().Row(n / 4);
    case 2:
        return pane.Left();
    default:
        return pane.Bottom().Row(n / 4);
    }
}

// The show in g_Pool: fixtures in rows, universes and network items in rows above them.
class BenchShow
{
public:
    BenchShow()
    {
        g_Pool = &m_pool;
        g_PropertyGrid = nullptr;
        for (int n = 0; n < kFixtures; ++n)
            AddFixture(n);
        for (int n = 0; n < kUniverses; ++n)
            AddUniverse(n);
        for (int n = 0; n < kItems; ++n)
            AddItem(n);
    }
    ~BenchShow()
    {
        krDeleteShowObjects();
        g_Pool = nullptr;
    }
    BenchShow(const BenchShow&) = delete;
    BenchShow& operator=(const BenchShow&) = delete;

    size_t Size() const { return m_pool.GetPool()->size(); }

private:
    static void Place(gxCanvasObjectWithProperties* object, int n, float top)
    {
        object->SetPosition((n % kColumns) * kSpacing, top + (n / kColumns) * kSpacing, false);
    }

    void AddFixture(int n)
    {
        auto* fixture = new krFixture;
        fixture->IDProperty().SetValue(static_cast<unsigned int>(n + 1));
        Place(fixture, n, 0);
        m_pool.PushBack(fixture, false, false);
    }

    void AddUniverse(int n)
    {
        auto* universe = new krUniverse;
        universe->IDProperty().SetValue(static_cast<unsigned int>(n + 1));
        universe->TypeProperty().SetValue(krUNIVERSE_SACN);
        universe->InitUniverseType();
        Place(universe, n, -1200);
        m_pool.PushBack(universe, false, false);
    }

    void AddItem(int n)
    {
        auto* item = new krNetworkItem;
        item->IPAddressProperty().SetValue(wxString::Format("10.0.%d.%d", n / 250, n % 250 + 1));
        Place(item, n, -2400);
        m_pool.PushBack(item, false, false);
    }

    gxPool m_pool{2147483647};
};

// A shown frame managed by a docking manager over the show, arranged in the bench's panels.
class Workspace
{
public:
    Workspace()
        : m_frame(new wxFrame(nullptr, wxID_ANY, "Layout bench", wxPoint(0, 30), wxSize(1500, 950)))
    {
        m_manager.SetManagedWindow(m_frame);
        for (int n = 0, tab = 0; n < kPanels; ++n)
        {
            const int tabs = (kTabs - tab) / (kPanels - n);
            auto* panel = new krTabPanel(m_frame, wxID_ANY, "1000", nullptr);
            panel->SetName(wxString::Format("%d", n));
            for (int end = tab + tabs; tab < end; ++tab)
                panel->AddTab(TabDescription(tab), krTabPanel::kAppend);
            m_manager.AddPane(panel, PaneOf(n));
        }
        m_frame->Show();
        m_manager.Update();
        wxTheApp->ProcessIdle();
    }
    ~Workspace()
    {
        // The tabs let go of the pool as they are destroyed.
        m_manager.UnInit();
        delete m_frame;
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    wxFrame& Frame() { return *m_frame; }
    wxAuiManager& Manager() { return m_manager; }

    std::vector<krTabPanel*> Panels() const { return krTabPanelsOf(krChildrenOf(m_frame)); }
    // Also the replaced panels not destroyed yet.
    size_t TabPanelWindows() const
    {
        const wxWindowList& children = m_frame->GetChildren();
        return static_cast<size_t>(std::count_if(children.begin(), children.end(), krIsTabPanel));
    }

    // The tabs of the frame's panels, without their add-tab pages.
    size_t TabCount() const
    {
        size_t tabs = 0;
        for (krTabPanel* panel : Panels())
            tabs += panel->GetPageCount() - 1;
        return tabs;
    }

    // Takes the panels out of the manager and destroys them.
    void Clear()
    {
        for (krTabPanel* panel : Panels())
        {
            m_manager.DetachPane(panel);
            panel->Destroy();
        }
    }

private:
    wxFrame* m_frame;
    wxAuiManager m_manager;
};

// The show and its arranged workspace, with a layout taken of the arrangement.
class BenchLayout
{
public:
    BenchLayout() : m_layout(&m_workspace.Manager(), "Bench") {}

    Workspace& Space() { return m_workspace; }
    krLayout& Layout() { return m_layout; }

    // Empty when the show, the arrangement and the layout are as the benchmarks need them.
    std::string Problem() const
    {
        if (m_show.Size() != kFixtures + kUniverses + kItems)
            return "the show was not made";
        if (m_workspace.Panels().size() != kPanels || m_workspace.TabCount() != kTabs)
            return "the arrangement was not made";
        if (m_layout.GetPanelInfos().size() != kPanels)
            return "the layout has not taken the panels";
        return std::string();
    }

private:
    BenchShow m_show;
    Workspace m_workspace;
    krLayout m_layout;
};

bool Ready(const BenchLayout& bench, benchmark::State& state)
{
    const std::string problem = bench.Problem();
    if (!problem.empty())
        state.SkipWithError(problem.c_str());
    return problem.empty();
}

void Count(benchmark::State& state, const Workspace& workspace)
{
    state.counters["panels"] = static_cast<double>(workspace.Panels().size());
    state.counters["tabs"] = static_cast<double>(workspace.TabCount());
}

void BM_ApplyLayout(benchmark::State& state)
{
    BenchLayout bench;
    if (!Ready(bench, state))
        return;
    Workspace& workspace = bench.Space();
    for (auto _ : state)
    {
        bench.Layout().Load(&workspace.Manager());
        wxTheApp->ProcessPendingEvents();
    }
    Count(state, workspace);
    if (workspace.TabPanelWindows() != kPanels)
        state.SkipWithError("the replaced panels were not destroyed");
}
BENCHMARK(BM_ApplyLayout)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BuildPanelsFromDescriptions(benchmark::State& state)
{
    BenchLayout bench;
    if (!Ready(bench, state))
        return;
    Workspace& workspace = bench.Space();
    wxAuiManager& manager = workspace.Manager();
    workspace.Clear();
    size_t built = 0;
    for (auto _ : state)
    {
        int n = 0;
        for (const std::unique_ptr<krTabPanelInfo>& description : bench.Layout().GetPanelInfos())
        {
            auto* panel = new krTabPanel(&workspace.Frame(), wxID_ANY, "1000", nullptr);
            panel->SetName(description->Name);
            for (const std::unique_ptr<krTabInfo>& tab : description->Tabs)
                panel->AddTab(*tab, krTabPanel::kAppend);
            manager.AddPane(panel, PaneOf(n++));
        }
        manager.Update();
        built = workspace.TabCount();
        workspace.Clear();
        wxTheApp->ProcessPendingEvents();
    }
    state.counters["panels"] = kPanels;
    state.counters["tabs"] = static_cast<double>(built);
}
BENCHMARK(BM_BuildPanelsFromDescriptions)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_TakeLayout(benchmark::State& state)
{
    BenchLayout bench;
    if (!Ready(bench, state))
        return;
    size_t panels = 0;
    for (auto _ : state)
    {
        krLayout taken(&bench.Space().Manager(), "Bench");
        panels = taken.GetPanelInfos().size();
    }
    if (panels != kPanels)
        state.SkipWithError("the layout has not taken the panels");
    Count(state, bench.Space());
}
BENCHMARK(BM_TakeLayout)->Unit(benchmark::kMicrosecond);

void BM_WriteLayoutXml(benchmark::State& state)
{
    BenchLayout bench;
    if (!Ready(bench, state))
        return;
    for (auto _ : state)
    {
        wxXmlNode section(wxXML_ELEMENT_NODE, "Layouts");
        bench.Layout().SaveToXml(&section);
        benchmark::DoNotOptimize(section.GetChildren());
    }
    Count(state, bench.Space());
}
BENCHMARK(BM_WriteLayoutXml)->Unit(benchmark::kMicrosecond);
} // namespace
