// One paint of a universe monitor of 1200 x 950 client pixels on a picture of that size, as a
// paint event draws it: in Channel mode with 512 received levels, and in History mode with its
// eight charts over 600 s of levels changing with every frame (44 frames a second), the window
// showing the whole history (arg 0) or zoomed in six times, to about 9 s (arg 6), where the
// charts open at the history's oldest part. Needs a display (xvfb-run).

#include "support/BenchUniverseShow.h"

#include "Canvas/krUniverseCanvas.h"
#include "KorvidObjects/krUniverseSettings.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <atomic>
#include <memory>
#include <vector>

namespace
{
const wxSize kClient(1200, 950);
constexpr int kLogSeconds = 600;

// A shown monitor on a universe of the show, receiving from one sender.
class BenchMonitor
{
public:
    BenchMonitor()
    {
        g_LogEnabled = true;
        g_LogTime = kLogSeconds;
        m_universe = m_pool.Add(krUNIVERSE_ARTNET, 0, 1).front();
        m_universe->SetStatus(2);
        m_frame =
            new wxFrame(nullptr, wxID_ANY, "Monitor bench", wxDefaultPosition, wxSize(1300, 1100));
        m_canvas = new krUniverseCanvas(m_frame, -1, "View", m_universe);
        m_frame->Show();
        wxTheApp->ProcessIdle();
    }
    ~BenchMonitor() { delete m_frame; }
    BenchMonitor(const BenchMonitor&) = delete;
    BenchMonitor& operator=(const BenchMonitor&) = delete;

    // One frame of levels that differ from channel to channel and from frame to frame.
    void Feed(long frame)
    {
        for (size_t c = 0; c < m_levels.size(); ++c)
            m_levels[c] = static_cast<uint8_t>((frame * 3 + static_cast<long>(c) * 7) & 0xFF);
        if (m_cachedSender.load() != krBench::kSender)
            m_universe->UpdateSender(krBench::kSender, &m_cachedSender);
        m_universe->ReceiveDmx(m_levels.data(), 512, krBench::kSender, 7, 0, -1);
    }

    // The given seconds of frames, the clock moving on with each.
    void FeedSeconds(int seconds)
    {
        const long frames = static_cast<long>(seconds) * krBench::kFramesPerSecond;
        for (long frame = 1; frame <= frames; ++frame)
        {
            krBench::AdvanceClock(m_clock, frame);
            Feed(frame);
        }
    }

    void Show(int mode, int zoomIns)
    {
        m_canvas->SetMode(mode);
        for (int n = 0; n < zoomIns; ++n)
            m_canvas->HandleButton(krUniverseCanvas::kZoomInButton);
        m_canvas->Resize();
        for (int pass = 0; pass < 3 && m_canvas->GetClientSize() != kClient; ++pass)
        {
            m_canvas->SetSize(m_canvas->GetSize() + kClient - m_canvas->GetClientSize());
            wxTheApp->ProcessIdle();
        }
        wxTimerEvent tick;
        m_canvas->OnTimer(tick);
    }

    // One context for every paint, as a window's paint gets one without copying any picture:
    // what is measured is the drawing.
    void Paint()
    {
        if (!m_context)
        {
            m_dc.SelectObject(m_bitmap);
            m_context.reset(wxGraphicsContext::Create(m_dc));
        }
        m_canvas->Paint(m_context.get());
        m_context->Flush();
    }

    wxSize GetClientSize() const { return m_canvas->GetClientSize(); }

private:
    krBench::UniversePool m_pool;
    krUniverse* m_universe = nullptr;
    krUniverseTimer m_clock;
    std::atomic<unsigned int> m_cachedSender{0};
    std::vector<uint8_t> m_levels = std::vector<uint8_t>(512);
    wxFrame* m_frame = nullptr;
    krUniverseCanvas* m_canvas = nullptr;
    wxBitmap m_bitmap{kClient, 24};
    wxMemoryDC m_dc;
    std::unique_ptr<wxGraphicsContext> m_context;
};

void BM_PaintChannels(benchmark::State& state)
{
    BenchMonitor monitor;
    monitor.FeedSeconds(1);
    monitor.Show(krUniverseCanvas::kChannelMode, 0);
    for (auto _ : state)
        monitor.Paint();
    state.counters["client_w"] = monitor.GetClientSize().x;
    state.counters["client_h"] = monitor.GetClientSize().y;
}
BENCHMARK(BM_PaintChannels)->Unit(benchmark::kMillisecond);

void BM_PaintHistory(benchmark::State& state)
{
    BenchMonitor monitor;
    monitor.FeedSeconds(kLogSeconds);
    monitor.Show(krUniverseCanvas::kHistoryMode, static_cast<int>(state.range(0)));
    for (auto _ : state)
        monitor.Paint();
    state.counters["client_w"] = monitor.GetClientSize().x;
    state.counters["client_h"] = monitor.GetClientSize().y;
}
BENCHMARK(BM_PaintHistory)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);
} // namespace
