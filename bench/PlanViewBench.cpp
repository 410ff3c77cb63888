// The plan view over a show of 5,000 fixtures (intensity, RGB, pan and tilt, ten to a sACN
// universe, laid out 100 by 50, 60 units apart), their 500 universes in a row above them and 200
// eight-port nodes whose ports output eight universes each, in a row above those; one universe
// and one node are selected, so the connections are drawn. On a 1920 x 1080 picture:
// - fitted to the whole show: a 50 ms tick's paint over the cached background (TickPaint) and
//   the background drawn anew (BackgroundRebuild); a paint should cost under a tenth of a
//   rebuild;
// - zoomed to about 100 fixtures: the background drawn anew with the whole show in the view
//   (ZoomedRebuild/show) and in a view holding only the fixtures shown (ZoomedRebuild/shown);
//   the first should cost under twice the second;
// - fitted to the whole show with 20 pictures of 512 x 512 pixels laid over the fixtures: the
//   background drawn anew without and with them (ImageRebuild/images); the pictures should add
//   under a tenth. Each picture is decoded once, not on every drawing.
// Needs a display of at least 1920 x 1080: xvfb-run -s "-screen 0 2560x1440x24".

#include "support/BenchCanvas.h"

#include "Canvas/Canvas.h"
#include "Canvas/DrawObjects/DrawObjectImage.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/krUniverseHelper.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
const wxSize kClient(1920, 1080);
constexpr int kFixtures = 5000;
constexpr int kColumns = 100;
constexpr float kSpacing = 60;
constexpr int kNodes = 200;
constexpr int kPortsPerNode = 8;
// The port macro that makes every port an output.
constexpr int kAllPortsOutput = 2;
// A view of about 100 fixtures: 1920 x 1080 pixels at this scale hold 800 x 450 units.
constexpr float kZoomedScale = 800.0f / 1920.0f;
constexpr int kImages = 20;
constexpr int kImagePixels = 512;
constexpr float kImageSide = 400;
constexpr int kImageColumns = 10;
constexpr float kImagePitch = 580;

// A shown plan view of kClient.
class PlanWindow
{
public:
    PlanWindow()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Plan view bench");
        m_view = new krCanvas(m_frame, 6000, "Plan View");
        m_frame->SetClientSize(kClient);
        m_frame->Show();
        wxTheApp->ProcessIdle();
    }
    ~PlanWindow() { delete m_frame; }
    PlanWindow(const PlanWindow&) = delete;
    PlanWindow& operator=(const PlanWindow&) = delete;

    krCanvas& View() { return *m_view; }
    bool HasClientSize() const { return m_view->wxPanel::GetClientSize() == kClient; }

private:
    wxFrame* m_frame = nullptr;
    krCanvas* m_view = nullptr;
};

// A BMP picture in the temporary folder, removed with the holder.
class PictureFile
{
public:
    PictureFile()
        : m_path(wxFileName::GetTempDir() +
                 wxString::Format("/PlanViewBench-%lu.bmp", wxGetProcessId()))
    {
        wxImage pixels(kImagePixels, kImagePixels);
        pixels.SetRGB(wxRect(0, 0, kImagePixels / 2, kImagePixels), 200, 120, 40);
        m_ok = pixels.SaveFile(m_path, wxBITMAP_TYPE_BMP);
    }
    ~PictureFile() { wxRemoveFile(m_path); }
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    bool IsOk() const { return m_ok; }
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
    bool m_ok = false;
};

// The show in g_Pool, shown whole in a plan view fitted to all of it.
class PlanShow
{
public:
    explicit PlanShow(int images = 0) : m_show(krBench::SpotShow(kFixtures))
    {
        krBench::PlaceInRows(m_show.Fixtures(), kColumns, kSpacing);
        PlaceUniverses();
        AddNodes();
        AddImages(images);
        m_window.View().UpdatePool(g_Pool->GetPool());
        m_selected.push_back(m_firstUniverse);
        m_selected.push_back(m_firstNode);
        for (gxObjectWithProperties* object : m_selected)
            object->Select(true);
        FitAll(m_window.View());
    }
    PlanShow(const PlanShow&) = delete;
    PlanShow& operator=(const PlanShow&) = delete;

    // Empty when the show and its window are as the benchmark needs them.
    std::string Problem() const
    {
        if (!m_show.IsOk())
            return "the fixtures could not be made";
        if (!m_picture.IsOk())
            return "the picture could not be written";
        if (!m_window.HasClientSize())
            return "the display is smaller than 1920 x 1080";
        return std::string();
    }

    krCanvas& View() { return m_window.View(); }

    // Fits the whole show into the view at once, as the fit command does over its animation,
    // and draws the background.
    static void FitAll(krCanvas& view)
    {
        wxRealPoint min;
        wxRealPoint max;
        view.GetZoomPoints(true, min, max);
        view.SetCentre(wxRealPoint((min.x + max.x) / 2, (min.y + max.y) / 2), 0);
        view.SetScale(
            static_cast<float>(std::max((max.x - min.x) / kClient.x, (max.y - min.y) / kClient.y)),
            0);
        Redraw(view);
    }

    static void Redraw(krCanvas& view)
    {
        view.MarkBackgroundStale();
        view.UpdateBackgroundBitmap();
    }

    // Zooms to the fixtures around the middle of the plan.
    void ZoomIn(krCanvas& view) const
    {
        view.SetScale(kZoomedScale, 0);
        view.SetCentre(wxRealPoint(kColumns / 2 * kSpacing, 25 * kSpacing), 0);
        Redraw(view);
    }

private:
    void PlaceUniverses()
    {
        int n = 0;
        for (gxObjectWithProperties* object : *g_Pool->GetPool())
            if (auto* universe = dynamic_cast<krUniverse*>(object))
            {
                universe->SetPosition(n * 12.0f, -300, false);
                if (n++ == 0)
                    m_firstUniverse = universe;
            }
    }

    void AddNodes()
    {
        const int universes = kFixtures / krBench::kSpotsPerUniverse;
        for (int n = 0; n < kNodes; ++n)
        {
            auto* node = new krZYRNode8q;
            node->SetMacro(kAllPortsOutput, 1 + (n * kPortsPerNode) % (universes - kPortsPerNode),
                           krUNIVERSE_SACN);
            node->SetPosition(n * 30.0f, -600, false);
            g_Pool->PushBack(node, false, false);
            if (n == 0)
                m_firstNode = node;
        }
    }

    // Lays the pictures in two rows within the fixtures' area, so that the fitted view stays as
    // it is without them; all show one BMP file.
    void AddImages(int images)
    {
        for (int n = 0; n < images; ++n)
        {
            auto* image = new gxDrawObjectImage;
            image->FileProperty().SetValue(m_picture.Path());
            image->WidthProperty().SetValue(kImageSide);
            image->LengthProperty().SetValue(kImageSide);
            image->UpdateSize();
            image->SetPosition(kImageSide / 2 + (n % kImageColumns) * kImagePitch,
                               kImagePitch + (n / kImageColumns) * 2 * kImagePitch, false);
            g_Pool->PushBack(image, false, false);
        }
    }

    PictureFile m_picture;
    krBench::BenchFixtureShow m_show;
    // Goes first: the view lets go of the objects before the show deletes them.
    PlanWindow m_window;
    gxObjectWithProperties* m_firstUniverse = nullptr;
    gxObjectWithProperties* m_firstNode = nullptr;
    gxObjectWithPropertiesPool m_selected;
};

void Rebuild(krCanvas& view, benchmark::State& state)
{
    const auto draw = [&] {
        view.MarkBackgroundStale();
        view.UpdateBackgroundBitmap();
    };
    krBench::WarmUp(draw);
    for (auto _ : state)
        draw();
    state.counters["visible"] = static_cast<double>(view.GetVisiblePlanObjects().size());
}

void BM_TickPaint(benchmark::State& state)
{
    PlanShow show;
    if (!krBench::Ready(show, state))
        return;
    krBench::Picture picture(kClient);
    krCanvas& view = show.View();
    const auto draw = [&] { view.DrawForeground(picture.Context(), view.GetScale()); };
    krBench::WarmUp(draw);
    for (auto _ : state)
        draw();
    state.counters["visible"] = static_cast<double>(view.GetVisiblePlanObjects().size());
}
BENCHMARK(BM_TickPaint)->Unit(benchmark::kMillisecond);

void BM_BackgroundRebuild(benchmark::State& state)
{
    PlanShow show;
    if (!krBench::Ready(show, state))
        return;
    Rebuild(show.View(), state);
}
BENCHMARK(BM_BackgroundRebuild)->Unit(benchmark::kMillisecond);

void BM_ZoomedRebuild(benchmark::State& state)
{
    PlanShow show;
    if (!krBench::Ready(show, state))
        return;
    show.ZoomIn(show.View());
    if (state.range(0) == 0)
    {
        Rebuild(show.View(), state);
        return;
    }
    gxObjectWithPropertiesPool shown = show.View().GetVisiblePlanObjects();
    PlanWindow alone;
    alone.View().UpdatePool(&shown);
    show.ZoomIn(alone.View());
    Rebuild(alone.View(), state);
}
BENCHMARK(BM_ZoomedRebuild)->ArgName("shown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ImageRebuild(benchmark::State& state)
{
    PlanShow show(static_cast<int>(state.range(0)));
    if (!krBench::Ready(show, state))
        return;
    Rebuild(show.View(), state);
}
BENCHMARK(BM_ImageRebuild)->ArgName("images")->Arg(0)->Arg(kImages)->Unit(benchmark::kMillisecond);
} // namespace
