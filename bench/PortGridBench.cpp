// Building the property grid for one selected eight-port node, every port an HTP output of
// three universes, in a show of 1,000 universes: each port row offers the show's universes in
// its five universe rows. A build must stay under 100 ms. Needs a display (xvfb-run).

#include "KorvidObjects/NetworkItems/krZYRNode8.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxPropertyGrid.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>

namespace
{
constexpr int kUniverses = 1000;

// A shown frame with the grid, the show's universes and the node, selected into the grid.
class BenchShow
{
public:
    BenchShow() : m_frame(new wxFrame(nullptr, wxID_ANY, "Port grid bench"))
    {
        g_Pool = &m_pool;
        g_UniverseList = &m_list;
        for (int index = 1; index <= kUniverses; ++index)
            krUniverse::GetUniverse(index, krUNIVERSE_SACN);
        m_pool.DeletePendingEvents();
        m_node = new krZYRNode8;
        int port = 0;
        for (krBasePortProperty* dmx : *m_node->GetDMXPortList())
        {
            if (dmx->GetPortClass() != krPORT_CLASS_BIDIRECTIONAL)
                continue;
            dmx->SetGeneration(3);
            const int first = 3 * port++ + 1;
            dmx->SetPortFromString(
                wxString::Format("o,h,s%d,s%d,s%d", first, first + 1, first + 2));
        }
        m_grid = new gxPropertyGrid(m_frame);
        m_frame->SetSize(400, 800);
        m_frame->Show();
        m_node->SetPropertyGrid(m_grid);
        m_node->Select(true, false);
    }
    ~BenchShow()
    {
        delete m_frame;
        delete m_node;
        m_pool.DeletePendingEvents();
        m_pool.RemoveAll(false, true, false);
        g_UniverseList = nullptr;
        g_Pool = nullptr;
    }
    BenchShow(const BenchShow&) = delete;
    BenchShow& operator=(const BenchShow&) = delete;

    void Build() { m_grid->PopulatePropertyGrid(m_node); }
    // The rows of the grid, children included.
    int Rows() const
    {
        int rows = 0;
        for (auto it = m_grid->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
            ++rows;
        return rows;
    }
    // The choices a universe row of the first port offers.
    unsigned int UniverseChoices() const
    {
        const wxString name = m_node->GetDMXPortList()->front()->GetName();
        return m_grid->GetProperty(name + ".Primary")->GetChoices().GetCount();
    }

private:
    gxPool m_pool{2147483647};
    krSingleTypeList m_list{"Universe", &m_pool};
    wxFrame* m_frame;
    gxPropertyGrid* m_grid;
    krZYRNode8* m_node;
};

void BM_BuildPortGrid(benchmark::State& state)
{
    BenchShow show;
    for (auto _ : state)
        show.Build();
    state.counters["rows"] = show.Rows();
    state.counters["universe choices"] = show.UniverseChoices();
}
BENCHMARK(BM_BuildPortGrid)->Iterations(20)->Unit(benchmark::kMillisecond);
} // namespace
