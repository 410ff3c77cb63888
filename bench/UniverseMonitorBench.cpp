// One paint of a universe monitor of 1200 x 950 pixels on a bitmap: the Channel grid of all
// 512 cells of a universe that receives, and the History mode's 8 charts over 600 s of
// changing levels at 44 frames a second, the whole history in view. A chart stops reading the
// history once it has reached its left end, so the History paint costs about what its pixels
// need. Needs a display (xvfb-run).

#include "Canvas/krUniverseCanvas.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseSettings.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "Object/gxPool.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr unsigned int kSender = 0x0A000001;
constexpr int kHistorySeconds = 600;
constexpr int kFramesPerSecond = 44;
// The channels that move in every frame, as a busy cue would move them.
constexpr int kMovingChannels = 32;

// A shown monitor of one Art-Net universe whose history holds 600 s of frames.
class BenchMonitor
{
public:
    BenchMonitor()
    {
        g_Pool = &m_pool;
        g_UniverseList = &m_universes;
        g_UniverseTimer = &m_clock;
        g_LogEnabled = true;
        g_LogTime = kHistorySeconds;
        m_universe = krUniverse::GetUniverse(1, krUNIVERSE_ARTNET);
        Fill();
        m_universe->SetStatus(krUNIVERSE_STATUS_OK);
        m_frame = new wxFrame(nullptr, wxID_ANY, "monitor", wxPoint(0, 0), wxSize(1300, 1100));
        m_monitor = new krUniverseCanvas(m_frame, -1, "View", m_universe);
        m_monitor->SetClientSize(1200, 950);
        m_frame->Show();
        wxTimerEvent tick;
        m_monitor->OnTimer(tick);
    }

    ~BenchMonitor()
    {
        m_frame->Destroy();
        m_pool.DeletePendingEvents();
        m_pool.RemoveAll(false, true, false);
        g_UniverseTimer = nullptr;
        g_UniverseList = nullptr;
        g_Pool = nullptr;
    }

    void Paint()
    {
        wxMemoryDC dc(m_bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        m_monitor->Paint(gc.get());
    }

    krUniverseCanvas& Monitor() { return *m_monitor; }

private:
    void Fill()
    {
        std::vector<uint8_t> values(512, 0);
        std::atomic<unsigned int> cached{0};
        m_universe->UpdateSender(kSender, &cached);
        const int frames = kHistorySeconds * kFramesPerSecond;
        for (int n = 0; n < frames; ++n)
        {
            m_clock.Update(m_clock.GetStart() +
                           std::chrono::milliseconds(1 + n * 1000 / kFramesPerSecond));
            for (int c = 0; c < kMovingChannels; ++c)
                values[static_cast<size_t>(c)] =
                    static_cast<uint8_t>(127.5 + 127.5 * std::sin((n + 40 * c) * 0.01));
            m_universe->ReceiveDmx(values.data(), 512, kSender, 7, 0, -1);
        }
        m_universe->ReleaseSenderSlot(&cached);
    }

    gxPool m_pool{100000};
    krSingleTypeList m_universes{"Universe", &m_pool};
    krUniverseTimer m_clock;
    krUniverse* m_universe = nullptr;
    wxFrame* m_frame = nullptr;
    krUniverseCanvas* m_monitor = nullptr;
    wxBitmap m_bitmap{1200, 950};
};

void BM_PaintChannels(benchmark::State& state)
{
    BenchMonitor bench;
    bench.Monitor().SetMode(krUniverseCanvas::kChannelMode);
    bench.Monitor().Resize();
    for (auto _ : state)
        bench.Paint();
}
BENCHMARK(BM_PaintChannels)->Unit(benchmark::kMillisecond);

void BM_PaintHistory(benchmark::State& state)
{
    BenchMonitor bench;
    bench.Monitor().SetMode(krUniverseCanvas::kHistoryMode);
    bench.Monitor().Resize();
    for (auto _ : state)
        bench.Paint();
    state.counters["window_ms"] = bench.Monitor().GetHistoryWindow();
}
BENCHMARK(BM_PaintHistory)->Unit(benchmark::kMillisecond);
} // namespace
