// One repaint of the device front and back view of a 10q switch with two nodeQN 8 units (four
// pictures) at 1200 client pixels wide, as its 50 ms timer asks for it, against drawing its
// cached bitmaps alone at the same places. The repaint decodes no picture: the "decodes"
// counter is the number decoded during the timed repaints. Needs a display (xvfb-run).

#include "Canvas/NetworkItemCanvas.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch10q.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <memory>

namespace
{
const wxSize kClient(1200, 800);

class BenchDeviceView
{
public:
    BenchDeviceView()
    {
        m_switch.AddSlaveNode(new krZYRNode8q, wxEmptyString);
        m_switch.AddSlaveNode(new krZYRNode8q, wxEmptyString);
        m_frame = new wxFrame(nullptr, wxID_ANY, "Device view bench", wxDefaultPosition,
                              wxSize(1300, 900));
        m_frame->SetClientSize(kClient);
        m_view = new krNetworkItemCanvas(m_frame, -1, "View", &m_switch);
        m_frame->Show();
        wxTheApp->ProcessIdle();
        Repaint();
    }
    ~BenchDeviceView() { delete m_frame; }
    BenchDeviceView(const BenchDeviceView&) = delete;
    BenchDeviceView& operator=(const BenchDeviceView&) = delete;

    void Repaint()
    {
        Draw([&](wxGraphicsContext* gc) { m_view->Paint(gc, m_view->GetClientSize()); });
    }

    // The background and the cached pictures at the sizes and places the view draws them.
    void DrawBitmapsAlone()
    {
        Draw([&](wxGraphicsContext* gc) {
            const wxSize size = m_view->GetClientSize();
            const wxColour background = vuRorozer4AriveZavavu::GetBackgroundColor();
            gc->SetBrush(wxBrush(background));
            gc->SetPen(wxPen(background, 1));
            gc->DrawRectangle(0, 0, size.x, size.y);
            double top = 40;
            for (size_t slot = 0; const wxBitmap* bitmap = m_view->GetPicture(slot); ++slot)
            {
                const auto geometry =
                    krDevicePictureGeometry::For(size.x, bitmap->GetSize(), g_ContentScaleFactor);
                gc->DrawBitmap(*bitmap, 40 + geometry.shift, top, geometry.width, geometry.height);
                top += geometry.height + 10;
            }
        });
    }

    int Decodes() const { return m_view->GetPictureDecodeCount(); }
    size_t PictureCount() const
    {
        size_t count = 0;
        while (m_view->GetPicture(count))
            ++count;
        return count;
    }

private:
    template <typename Drawing>
    void Draw(Drawing drawing)
    {
        wxMemoryDC dc(m_target);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        drawing(gc.get());
    }

    krZYRSwitch10q m_switch;
    wxFrame* m_frame = nullptr;
    krNetworkItemCanvas* m_view = nullptr;
    wxBitmap m_target{kClient};
};

// Without pictures both measures would time the background alone.
bool HasPictures(const BenchDeviceView& bench, benchmark::State& state)
{
    if (bench.PictureCount() == 4)
        return true;
    state.SkipWithError("the device's four pictures did not decode");
    return false;
}

void BM_DeviceViewRepaint(benchmark::State& state)
{
    BenchDeviceView bench;
    if (!HasPictures(bench, state))
        return;
    const int before = bench.Decodes();
    for (auto _ : state)
        bench.Repaint();
    state.counters["decodes"] = bench.Decodes() - before;
}
BENCHMARK(BM_DeviceViewRepaint)->Unit(benchmark::kMicrosecond);

void BM_DeviceViewCachedBitmapsAlone(benchmark::State& state)
{
    BenchDeviceView bench;
    if (!HasPictures(bench, state))
        return;
    for (auto _ : state)
        bench.DrawBitmapsAlone();
}
BENCHMARK(BM_DeviceViewCachedBitmapsAlone)->Unit(benchmark::kMicrosecond);
} // namespace
