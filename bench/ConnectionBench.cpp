// The connections of a show of 5,000 fixtures, 500 network items and 1,000 universes (500 sACN,
// 500 Art-Net), laid out in rows: 200 connections of 10 objects each (six fixtures, two network
// items, two universes), drawn as one background pass of the plan view draws its draw objects,
// on a 1920 x 1080 picture fitted to the whole show. A pass must stay under 10 ms:
// - Draw/renumbered:0: nothing changed since the last pass;
// - Draw/renumbered:1: a connected fixture is renumbered (with its change notice) before each
//   pass, so the look-up tables are made anew in it;
// - Background: the plan view's own background pass over the 200 connections alone;
// - Resolve: the look-ups of a pass alone, without drawing.
// Needs a display of at least 1920 x 1080: xvfb-run -s "-screen 0 2560x1440x24".

#include "support/BenchCanvas.h"

#include "Canvas/Canvas.h"
#include "Canvas/DrawObjectConnection.h"
#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const wxSize kClient(1920, 1080);
constexpr int kFixtures = 5000;
constexpr int kItems = 500;
constexpr int kUniverses = 1000;
constexpr int kConnections = 200;
constexpr int kFixturesPerConnection = 6;
constexpr int kItemsPerConnection = 2;
constexpr int kUniversesPerConnection = 2;
constexpr int kColumns = 100;
constexpr float kSpacing = 60;

void Place(gxCanvasObjectWithProperties* object, int n, float top)
{
    object->SetPosition((n % kColumns) * kSpacing, top + (n / kColumns) * kSpacing, false);
}

// The show in g_Pool: fixtures in rows, the network items and universes in rows above them,
// the connections last.
class ConnectedShow
{
public:
    ConnectedShow()
    {
        g_Pool = &m_pool;
        for (int n = 0; n < kFixtures; ++n)
            m_fixtures.push_back(AddFixture(n));
        for (int n = 0; n < kItems; ++n)
            m_items.push_back(AddItem(n));
        for (int n = 0; n < kUniverses; ++n)
            m_universes.push_back(AddUniverse(n));
        for (int n = 0; n < kConnections; ++n)
            AddConnection(n);
    }
    ~ConnectedShow()
    {
        krDeleteShowObjects();
        g_Pool = nullptr;
    }
    ConnectedShow(const ConnectedShow&) = delete;
    ConnectedShow& operator=(const ConnectedShow&) = delete;

    const gxObjectWithPropertiesPool& Connections() const { return m_connections; }
    krFixture* FirstConnectedFixture() const { return m_fixtures.front(); }

private:
    krFixture* AddFixture(int n)
    {
        auto* fixture = new krFixture;
        fixture->IDProperty().SetValue(static_cast<unsigned int>(n + 1));
        Place(fixture, n, 0);
        m_pool.PushBack(fixture, false, false);
        return fixture;
    }

    krNetworkItem* AddItem(int n)
    {
        auto* item = new krNetworkItem;
        item->IPAddressProperty().SetValue(wxString::Format("10.0.%d.%d", n / 250, n % 250 + 1));
        Place(item, n, -600);
        m_pool.PushBack(item, false, false);
        return item;
    }

    krUniverse* AddUniverse(int n)
    {
        auto* universe = new krUniverse;
        const bool sAcn = n < kUniverses / 2;
        universe->IDProperty().SetValue(
            static_cast<unsigned int>(sAcn ? n + 1 : n - kUniverses / 2));
        universe->TypeProperty().SetValue(sAcn ? krUNIVERSE_SACN : krUNIVERSE_ARTNET);
        universe->InitUniverseType();
        Place(universe, n, -1400);
        m_pool.PushBack(universe, false, false);
        return universe;
    }

    // Objects spread over the show, the same kinds in each connection.
    void AddConnection(int n)
    {
        gxObjectWithPropertiesPool objects;
        for (int i = 0; i < kFixturesPerConnection; ++i)
            objects.push_back(m_fixtures[(n * 25 + i * 7) % kFixtures]);
        for (int i = 0; i < kItemsPerConnection; ++i)
            objects.push_back(m_items[(n * 3 + i * 11) % kItems]);
        for (int i = 0; i < kUniversesPerConnection; ++i)
            objects.push_back(m_universes[(n * 5 + i * 13) % kUniverses]);
        auto* connection = new gxDrawObjectConnection;
        connection->CreateConnection(&objects);
        m_pool.PushBack(connection, false, false);
        m_connections.push_back(connection);
    }

    gxPool m_pool{2147483647};
    std::vector<krFixture*> m_fixtures;
    std::vector<krNetworkItem*> m_items;
    std::vector<krUniverse*> m_universes;
    gxObjectWithPropertiesPool m_connections;
};

// The plan transform of a 1920 x 1080 view fitted to the show.
void ToPlan(wxGraphicsContext* context, float& scale)
{
    const double width = (kColumns - 1) * kSpacing;
    const double top = -1400;
    const double bottom = (kFixtures / kColumns - 1) * kSpacing;
    scale = static_cast<float>(std::max(width / kClient.x, (bottom - top) / kClient.y) * 1.05);
    context->Translate(kClient.x / 2.0, kClient.y / 2.0);
    context->Scale(1 / scale, 1 / scale);
    context->Translate(-width / 2, -(top + bottom) / 2);
}

// As the plan view draws its draw objects: each in a context state of its own.
void DrawConnections(wxGraphicsContext* context, float scale,
                     const gxObjectWithPropertiesPool& connections)
{
    for (gxObjectWithProperties* object : connections)
    {
        context->PushState();
        static_cast<gxDrawObjectConnection*>(object)->Draw(context, scale, true);
        context->PopState();
    }
}

void BM_Draw(benchmark::State& state)
{
    const bool renumbered = state.range(0) != 0;
    ConnectedShow show;
    krBench::Picture picture(kClient);
    wxGraphicsContext* context = picture.Context();
    float scale = 1;
    ToPlan(context, scale);
    krFixture* fixture = show.FirstConnectedFixture();
    DrawConnections(context, scale, show.Connections());
    unsigned int id = fixture->IDProperty().GetValue();
    for (auto _ : state)
    {
        if (renumbered)
        {
            // Back and forth: its code names it every other pass.
            id = id == 1 ? kFixtures + 1 : 1;
            fixture->IDProperty().SetValue(id);
            fixture->Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
        }
        DrawConnections(context, scale, show.Connections());
    }
    state.counters["connections"] = kConnections;
}
BENCHMARK(BM_Draw)->ArgName("renumbered")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A shown plan view of kClient holding the connections only, fitted to them.
class PlanWindow
{
public:
    explicit PlanWindow(const gxObjectWithPropertiesPool& connections)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Connection bench");
        m_view = new krCanvas(m_frame, 6000, "Plan View");
        m_frame->SetClientSize(kClient);
        m_frame->Show();
        wxTheApp->ProcessIdle();
        gxObjectWithPropertiesPool shown = connections;
        m_view->UpdatePool(&shown);
        wxRealPoint min;
        wxRealPoint max;
        m_view->GetZoomPoints(true, min, max);
        m_view->SetCentre(wxRealPoint((min.x + max.x) / 2, (min.y + max.y) / 2), 0);
        m_view->SetScale(
            static_cast<float>(std::max((max.x - min.x) / kClient.x, (max.y - min.y) / kClient.y)),
            0);
    }
    ~PlanWindow() { delete m_frame; }
    PlanWindow(const PlanWindow&) = delete;
    PlanWindow& operator=(const PlanWindow&) = delete;

    krCanvas& View() { return *m_view; }
    // Empty when the window came out as the benchmark needs it.
    std::string Problem() const
    {
        return m_view->wxPanel::GetClientSize() == kClient
                   ? std::string()
                   : std::string("the display is smaller than 1920 x 1080");
    }

private:
    wxFrame* m_frame = nullptr;
    krCanvas* m_view = nullptr;
};

void BM_Background(benchmark::State& state)
{
    ConnectedShow show;
    // Destroyed before the show: the view lets go of the connections before they are deleted.
    PlanWindow window(show.Connections());
    if (!krBench::Ready(window, state))
        return;
    krCanvas& view = window.View();
    for (auto _ : state)
    {
        view.MarkBackgroundStale();
        view.UpdateBackgroundBitmap();
    }
    state.counters["visible"] = static_cast<double>(view.GetVisibleDrawObjects().size());
}
BENCHMARK(BM_Background)->Unit(benchmark::kMillisecond);

// The look-ups alone: every connection finds its objects, nothing is drawn.
void BM_Resolve(benchmark::State& state)
{
    ConnectedShow show;
    for (auto _ : state)
        for (gxObjectWithProperties* object : show.Connections())
            benchmark::DoNotOptimize(
                static_cast<gxDrawObjectConnection*>(object)->FindConnectedObjects());
}
BENCHMARK(BM_Resolve)->Unit(benchmark::kMillisecond);
} // namespace
