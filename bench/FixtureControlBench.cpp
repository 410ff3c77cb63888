// Scenes fading a show: 1,000 fixtures of a 24-parameter type, 21 to each of 48 sACN universes,
// and two scenes of every fixture. PlayScene starts a 3 s fade of every parameter toward one
// scene; a tick hands 50 ms to every fixture, which advances its fades and sends the new values
// to its universes. The status notices the fixtures send are counted per tick.

#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krScene.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "support/BenchFixtureLibrary.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kFixtures = 1000;
constexpr int kParameters = 24;
constexpr int kFixturesPerUniverse = 512 / kParameters;
constexpr int kUniverses = (kFixtures + kFixturesPerUniverse - 1) / kFixturesPerUniverse;
constexpr int kTickMs = 50;
constexpr int kFadeMs = 3000;
// The last tick of a fade ends it; the other scene starts after it.
constexpr int kTicksPerFade = kFadeMs / kTickMs;

const char* const kManufacturer = "Bench Works";
const char* const kType = "Mover";
const char* const kMode = "24 ch";

std::string LibraryText()
{
    std::string text = std::string("manufacturer = \"") + kManufacturer + "\"\n" + "fixture = \"" +
                       kType + "\", \"" + kMode + "\"\n" + "parameter = \"Intensity\"\n";
    for (int n = 2; n <= kParameters; ++n)
        text += "parameter = \"Channel " + std::to_string(n) + "\"\n";
    return text;
}

// Counts the status notices of the fixtures it observes.
class StatusCounter : public wxEvtHandler
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == gxEVT_OBJECT_STATUS_CHANGED)
            ++count;
        return true;
    }

    long count = 0;
};

// The show in g_Pool with its universe list as g_UniverseList and its library as
// g_FixtureLibrary, and two scenes of every fixture (all parameters at 255, and at 0), made
// once.
class SceneShow
{
public:
    SceneShow() : m_library(LibraryText())
    {
        g_Pool = &m_pool;
        g_UniverseList = &m_universes;
        AddUniverses();
        m_ok = m_library.IsOk() && AddFixtures();
        for (int value : {255, 0})
            m_scenes.push_back(MakeScene(value));
    }
    ~SceneShow()
    {
        for (gxObjectWithProperties* fixture : m_fixtures)
            fixture->RemoveReference(&m_counter);
        m_scenes.clear();
        m_fixtures.clear();
        m_universes.Clear();
        krDeleteShowObjects();
        g_UniverseList = nullptr;
        g_Pool = nullptr;
    }
    SceneShow(const SceneShow&) = delete;
    SceneShow& operator=(const SceneShow&) = delete;

    bool IsOk() const { return m_ok; }
    const std::vector<gxObjectWithProperties*>& Fixtures() const { return m_fixtures; }
    krScene& Scene(int n) { return *m_scenes[static_cast<size_t>(n)]; }
    long StatusNotices() const { return m_counter.count; }

    // Whether every parameter of the fixtures is fading.
    bool AllFading() const
    {
        for (gxObjectWithProperties* object : m_fixtures)
            for (const auto& parameter : static_cast<krFixture*>(object)->GetParameters())
                if (!parameter->IsFading())
                    return false;
        return true;
    }

private:
    void AddUniverses()
    {
        for (int id = 1; id <= kUniverses; ++id)
        {
            auto* universe = new krUniverse;
            universe->IDProperty().SetValue(static_cast<unsigned int>(id));
            universe->TypeProperty().SetValue(krUNIVERSE_SACN);
            universe->InitUniverseType();
            m_pool.PushBack(universe, false, false);
        }
        m_universes.ReCreateList();
    }

    bool AddFixtures()
    {
        for (int n = 0; n < kFixtures; ++n)
        {
            std::unique_ptr<krFixture> fixture =
                krBench::MakeFixture(kManufacturer, kType, kMode, static_cast<unsigned int>(n + 1));
            if (!fixture || fixture->GetParameters().size() != kParameters)
                return false;
            krFixture* added = fixture.get();
            m_pool.PushBack(fixture.release(), false, false);
            const wxString patch =
                krUniverseHelper::ToString(krUNIVERSE_SACN, n / kFixturesPerUniverse + 1) +
                wxString::Format(".%d", n % kFixturesPerUniverse * kParameters + 1);
            if (!added->PatchInformation().SetPatchFromString(patch, nullptr, nullptr))
                return false;
            added->SetSpecialParameterIndexes();
            added->AddReference(&m_counter);
            m_fixtures.push_back(added);
        }
        return true;
    }

    std::unique_ptr<krScene> MakeScene(int value)
    {
        auto scene = std::make_unique<krScene>();
        gxObjectWithPropertiesPool fixtures(m_fixtures.begin(), m_fixtures.end());
        scene->SaveScene(&fixtures);
        for (const auto& record : scene->GetSceneFixtures())
            for (int& stored : record->m_Values)
                stored = value;
        return scene;
    }

    gxPool m_pool{2147483647};
    krSingleTypeList m_universes{"Universe", &m_pool};
    krBench::BenchFixtureLibrary m_library;
    std::vector<gxObjectWithProperties*> m_fixtures;
    std::vector<std::unique_ptr<krScene>> m_scenes;
    StatusCounter m_counter;
    bool m_ok = false;
};

SceneShow& Show()
{
    static SceneShow show;
    return show;
}

void Tick(SceneShow& show)
{
    for (gxObjectWithProperties* fixture : show.Fixtures())
        fixture->HandleTimer(kTickMs);
}

// One 50 ms tick of every fixture while a 3 s scene fade runs.
void SceneFadeTick(benchmark::State& state)
{
    SceneShow& show = Show();
    int scene = 0;
    show.Scene(scene).PlayScene(kFadeMs);
    if (!show.IsOk() || !show.AllFading())
        state.SkipWithError("the show could not be made or its fades did not start");
    const long noticesBefore = show.StatusNotices();
    long ticks = 0;
    int inFade = 0;
    for (auto _ : state)
    {
        if (inFade == kTicksPerFade)
        {
            state.PauseTiming();
            scene = 1 - scene;
            show.Scene(scene).PlayScene(kFadeMs);
            inFade = 0;
            state.ResumeTiming();
        }
        Tick(show);
        ++inFade;
        ++ticks;
    }
    state.counters["fixtures"] = kFixtures;
    state.counters["status notices/tick"] =
        ticks > 0 ? static_cast<double>(show.StatusNotices() - noticesBefore) / ticks : 0;
}
BENCHMARK(SceneFadeTick)->Unit(benchmark::kMillisecond);

// PlayScene of a scene of every fixture with a 3 s fade, the two scenes in turn.
void PlaySceneWithFade(benchmark::State& state)
{
    SceneShow& show = Show();
    if (!show.IsOk())
        state.SkipWithError("the show could not be made");
    int scene = 0;
    const long noticesBefore = show.StatusNotices();
    long plays = 0;
    for (auto _ : state)
    {
        show.Scene(scene).PlayScene(kFadeMs);
        scene = 1 - scene;
        ++plays;
    }
    state.counters["fixtures"] = kFixtures;
    state.counters["status notices/play"] =
        plays > 0 ? static_cast<double>(show.StatusNotices() - noticesBefore) / plays : 0;
}
BENCHMARK(PlaySceneWithFade)->Unit(benchmark::kMillisecond);
} // namespace
