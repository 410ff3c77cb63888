// Rebuilding the tool bar with its eight fixed tools and twenty user tools, two columns wide.
// Each rebuild makes every button and caption anew; the icons come from the bar's cache, read
// once per file and rasterised once per size and colour. A rebuild must stay under 16 ms.
// Needs a display (xvfb-run) and KORVID_RESOURCES pointing at the built resources folder.

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krToolObject.h"
#include "Object/gxPool.h"
#include "ToolBar/krToolBar.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kUserTools = 20;
const char* const kIcons[] = {"update-line.svg", "radar-line.svg",  "lightbulb-solid.svg",
                              "rdm-enable.svg",  "search-line.svg", "zoom-in-line.svg",
                              "camera-line.svg", "wrench-line.svg"};

// A shown frame holding a bar of 8 fixed tools and 20 user tools in a pool of their own.
class BenchBar
{
public:
    BenchBar() : m_frame(new wxFrame(nullptr, wxID_ANY, "Tool bar bench"))
    {
        g_Pool = &m_pool;
        auto* host = new wxPanel(m_frame);
        m_bar = new krToolBar(host, wxID_ANY);
        for (int number = 0; number < 8; ++number)
            m_bar->AddBitmapTool(6100 + number, kIcons[number], kIcons[number], true, *wxBLUE,
                                 *wxRED, number);
        for (int i = 0; i < kUserTools; ++i)
        {
            auto* tool = new krToolObject;
            tool->NameProperty().SetValue(wxString::Format("User tool %d", i));
            tool->SVGImageNameProperty().SetValue(krToolObject::GetFullSVGPath(kIcons[i % 8]));
            tool->ButtonColourProperty().SetValue(wxColour(0, 0, 40 + 10 * (i % 3)));
            m_pool.PushBack(tool, false, false);
            m_bar->AddBitmapTool(tool);
        }
        m_frame->SetSize(800, 2400);
        m_frame->Show();
        m_bar->SetSize(157, 2400);
        m_bar->UpdateToolbar();
        wxTheApp->ProcessIdle();
    }
    ~BenchBar()
    {
        delete m_frame;
        m_pool.RemoveAll(false, true, false);
        g_Pool = nullptr;
    }
    BenchBar(const BenchBar&) = delete;
    BenchBar& operator=(const BenchBar&) = delete;

    krToolBar* Bar() const { return m_bar; }

private:
    gxPool m_pool{1000};
    wxFrame* m_frame;
    krToolBar* m_bar;
};

void BM_RebuildToolBar(benchmark::State& state)
{
    BenchBar bench;
    for (auto _ : state)
    {
        bench.Bar()->RefreshToolbar();
        bench.Bar()->UpdateToolbar();
    }
    int buttons = 0;
    for (const auto& tool : bench.Bar()->GetTools())
        buttons += tool->button != nullptr;
    state.counters["buttons"] = buttons;
}
BENCHMARK(BM_RebuildToolBar)->Iterations(200)->Unit(benchmark::kMillisecond);
} // namespace
