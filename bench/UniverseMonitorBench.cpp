// One paint of a universe monitor of 1200 x 950 client pixels on a picture of that size, as a
// paint event draws it: in Channel mode with 512 received levels, and in History mode with its
// eight charts over 600 s of levels changing with every frame (44 frames a second), the window
// showing the whole history (arg 0) or zoomed in six times, to about 9 s (arg 6), where the
// charts open at the history's oldest part.
// A changing universe at 1600 x 1000 client pixels in Channel mode: every channel takes a new
// level, the monitor's tick sees it and the monitor paints (ChangingChannels, the paint alone on
// a picture, in decimal, hexadecimal and percent view; ChangingInWindow, through the window's
// own paint on the display, the frame around it docked as the main window docks its panes).
// A paint should take under 2 ms. Needs a display (xvfb-run).

#include "support/BenchUniverseShow.h"

#include "Canvas/krUniverseCanvas.h"
#include "KorvidObjects/krUniverseSettings.h"

#include <benchmark/benchmark.h>
#include <wx/aui/framemanager.h>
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
const wxSize kLargeClient(1600, 1000);
constexpr int kLogSeconds = 600;

// A shown monitor on a universe of the show, receiving from one sender.
class BenchMonitor
{
public:
    explicit BenchMonitor(const wxSize& client = kClient) : m_client(client), m_bitmap(client, 24)
    {
        g_LogEnabled = true;
        g_LogTime = kLogSeconds;
        m_universe = m_pool.Add(krUNIVERSE_ARTNET, 0, 1).front();
        m_universe->SetStatus(2);
        m_frame = new wxFrame(nullptr, wxID_ANY, "Monitor bench", wxPoint(0, 0),
                              client + wxSize(100, 150));
        m_canvas = new krUniverseCanvas(m_frame, -1, "View", m_universe);
        // Docked as the main window docks its tab panels: the frame paints the dock art.
        m_dock.SetManagedWindow(m_frame);
        m_dock.AddPane(m_canvas, wxAuiPaneInfo().CenterPane());
        m_dock.Update();
        m_frame->Show();
        wxTheApp->ProcessIdle();
        m_canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++m_windowPaints;
            event.Skip();
        });
        // The dock paints the frame: its art around the panes.
        m_dock.Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++m_framePaints;
            event.Skip();
        });
    }
    ~BenchMonitor()
    {
        m_dock.UnInit();
        delete m_frame;
    }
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

    // The monitor shown in the mode at the client size.
    void Show(int mode, int zoomIns)
    {
        m_canvas->SetMode(mode);
        for (int n = 0; n < zoomIns; ++n)
            m_canvas->HandleButton(krUniverseCanvas::kZoomInButton);
        m_canvas->Resize();
        for (int pass = 0; pass < 10 && m_canvas->GetClientSize() != m_client; ++pass)
        {
            m_frame->SetSize(m_frame->GetSize() + m_client - m_canvas->GetClientSize());
            m_dock.Update();
            wxTheApp->ProcessIdle();
        }
        Tick();
    }

    void Tick()
    {
        wxTimerEvent tick;
        m_canvas->OnTimer(tick);
    }

    void ChooseView(int command)
    {
        wxCommandEvent choice(wxEVT_MENU, command);
        m_canvas->OnContextResult(choice);
    }

    // The window's own paint on the display, as its tick's repaint brings it about.
    void PaintWindow()
    {
        m_canvas->Update();
        // The display server's answer to the drawing, so that it is part of the time.
        wxYield();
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
    // How often the monitor's window and the frame around it were painted.
    long GetWindowPaints() const { return m_windowPaints; }
    long GetFramePaints() const { return m_framePaints; }

private:
    wxSize m_client;
    krBench::UniversePool m_pool;
    krUniverse* m_universe = nullptr;
    krUniverseTimer m_clock;
    std::atomic<unsigned int> m_cachedSender{0};
    std::vector<uint8_t> m_levels = std::vector<uint8_t>(512);
    wxFrame* m_frame = nullptr;
    wxAuiManager m_dock;
    krUniverseCanvas* m_canvas = nullptr;
    wxBitmap m_bitmap;
    long m_windowPaints = 0;
    long m_framePaints = 0;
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

const int kViewCommands[] = {krUniverseCanvas::kViewDecimal, krUniverseCanvas::kViewHex,
                             krUniverseCanvas::kViewPercent};

// A new level on every channel, the tick that sees it and the paint; arg: the view.
void BM_ChangingChannels(benchmark::State& state)
{
    BenchMonitor monitor(kLargeClient);
    monitor.FeedSeconds(1);
    monitor.Show(krUniverseCanvas::kChannelMode, 0);
    monitor.ChooseView(kViewCommands[state.range(0)]);
    long frame = krBench::kFramesPerSecond;
    const auto change = [&] {
        monitor.Feed(++frame);
        monitor.Tick();
        monitor.Paint();
    };
    for (int n = 0; n < 3; ++n)
        change();
    for (auto _ : state)
        change();
    state.counters["client_w"] = monitor.GetClientSize().x;
    state.counters["client_h"] = monitor.GetClientSize().y;
}
BENCHMARK(BM_ChangingChannels)->ArgName("view")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// As ChangingChannels in decimal view, painted by the window's own paint event on the display.
void BM_ChangingInWindow(benchmark::State& state)
{
    BenchMonitor monitor(kLargeClient);
    monitor.FeedSeconds(1);
    monitor.Show(krUniverseCanvas::kChannelMode, 0);
    long frame = krBench::kFramesPerSecond;
    const auto change = [&] {
        monitor.Feed(++frame);
        monitor.Tick();
        monitor.PaintWindow();
    };
    for (int n = 0; n < 3; ++n)
        change();
    const long windowPaints = monitor.GetWindowPaints();
    const long framePaints = monitor.GetFramePaints();
    for (auto _ : state)
        change();
    const auto per = [&](long paints) {
        return static_cast<double>(paints) / static_cast<double>(state.iterations());
    };
    state.counters["window_paints"] = per(monitor.GetWindowPaints() - windowPaints);
    state.counters["frame_paints"] = per(monitor.GetFramePaints() - framePaints);
    state.counters["client_w"] = monitor.GetClientSize().x;
    state.counters["client_h"] = monitor.GetClientSize().y;
}
BENCHMARK(BM_ChangingInWindow)->Unit(benchmark::kMillisecond);
} // namespace
