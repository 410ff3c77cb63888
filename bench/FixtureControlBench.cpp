// Scenes fading a show: 1,000 fixtures of a 24-parameter type, 21 to each of 48 sACN universes,
// and two scenes of every fixture. PlayScene starts a 3 s fade of every parameter toward one
// scene; a tick hands 50 ms to every fixture, which advances its fades and sends the new values
// to its universes. The status notices the fixtures send are counted per tick.

#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krScene.h"
#include "Object/gxEvents.h"
#include "support/BenchFixtureShow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kFixtures = 1000;
constexpr int kParameters = 24;
constexpr int kFixturesPerUniverse = 512 / kParameters;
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

// The show with two scenes of every fixture (all parameters at 255, and at 0), made once.
class SceneShow : public krBench::BenchFixtureShow
{
public:
    SceneShow()
        : BenchFixtureShow({LibraryText(), kManufacturer, kType, kMode, kFixtures, kParameters,
                            kFixturesPerUniverse})
    {
        for (gxObjectWithProperties* fixture : Fixtures())
            fixture->AddReference(&m_counter);
        for (int value : {255, 0})
            m_scenes.push_back(MakeScene(value));
    }
    ~SceneShow()
    {
        for (gxObjectWithProperties* fixture : Fixtures())
            fixture->RemoveReference(&m_counter);
    }
    SceneShow(const SceneShow&) = delete;
    SceneShow& operator=(const SceneShow&) = delete;

    krScene& Scene(int n) { return *m_scenes[static_cast<size_t>(n)]; }
    long StatusNotices() const { return m_counter.count; }

    // Whether every parameter of the fixtures is fading.
    bool AllFading() const
    {
        for (gxObjectWithProperties* object : Fixtures())
            for (const auto& parameter : static_cast<krFixture*>(object)->GetParameters())
                if (!parameter->IsFading())
                    return false;
        return true;
    }

private:
    std::unique_ptr<krScene> MakeScene(int value)
    {
        auto scene = std::make_unique<krScene>();
        gxObjectWithPropertiesPool fixtures(Fixtures().begin(), Fixtures().end());
        scene->SaveScene(&fixtures);
        for (const auto& record : scene->GetSceneFixtures())
            for (int& stored : record->m_Values)
                stored = value;
        return scene;
    }

    std::vector<std::unique_ptr<krScene>> m_scenes;
    StatusCounter m_counter;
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
