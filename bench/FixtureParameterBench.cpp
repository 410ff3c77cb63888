// One tick of the main timer over a show whose fixtures all fade: 5,000 fixtures of a
// 20-parameter type, 25 to each of 200 sACN universes, every parameter with a ten-second
// take-over fade running. A tick hands 50 ms to every fixture, which advances each parameter's
// fade and sends the new value to its universe. The fades start again, paused from the clock,
// before they would end.

#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxPool.h"
#include "support/BenchFixtureLibrary.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kUniverses = 200;
constexpr int kFixturesPerUniverse = 25;
constexpr int kFixtures = kUniverses * kFixturesPerUniverse;
constexpr int kParameters = 20;
constexpr int kTickMs = 50;
constexpr int kFadeMs = 10000;
// The last tick of a fade ends it; the fades start again after it.
constexpr int kTicksPerFade = kFadeMs / kTickMs;

const char* const kManufacturer = "Bench Works";
const char* const kType = "Spot";
const char* const kMode = "20 ch";

std::string LibraryText()
{
    return std::string("manufacturer = \"") + kManufacturer + "\"\n" + "fixture = \"" + kType +
           "\", \"" + kMode + "\"\n" +
           "parameter = \"Intensity\"\n"
           "highlight = 255\n"
           "parameter = \"Pan\"\n"
           "default = 128\n"
           "parameter = \"Pan\", fine\n"
           "parameter = \"Tilt\"\n"
           "default = 128\n"
           "parameter = \"Tilt\", fine\n"
           "parameter = \"Red\"\n"
           "parameter = \"Green\"\n"
           "parameter = \"Blue\"\n"
           "parameter = \"White\"\n"
           "parameter = \"Amber\"\n"
           "parameter = \"UV\"\n"
           "parameter = \"Zoom\"\n"
           "parameter = \"Focus\"\n"
           "parameter = \"Iris\"\n"
           "parameter = \"Gobo\"\n"
           "range = 0, 63, \"Open\"\n"
           "range = 64, 255, \"Dots\"\n"
           "parameter = \"Gobo Rotation\"\n"
           "parameter = \"Prism\"\n"
           "parameter = \"Strobe\"\n"
           "parameter = \"Frost\"\n"
           "parameter = \"Color Wheel\"\n";
}

// The show in g_Pool with its universe list as g_UniverseList and its library as
// g_FixtureLibrary, made once.
class FadingShow
{
public:
    FadingShow() : m_library(LibraryText())
    {
        g_Pool = &m_pool;
        g_UniverseList = &m_universes;
        AddUniverses();
        m_ok = m_library.IsOk() && AddFixtures();
    }
    ~FadingShow()
    {
        m_fixtures.clear();
        m_universes.Clear();
        // Fixtures first: they release their channels on universes that still exist.
        krDeleteShowObjects();
        g_UniverseList = nullptr;
        g_Pool = nullptr;
    }
    FadingShow(const FadingShow&) = delete;
    FadingShow& operator=(const FadingShow&) = delete;

    // False when the library or a fixture could not be made.
    bool IsOk() const { return m_ok; }
    // The fixtures as the main timer walks the pool's objects.
    const std::vector<gxObjectWithProperties*>& Fixtures() const { return m_fixtures; }

    // Every parameter of every fixture fades from where it is to the value in kFadeMs; false
    // when a parameter is not fading afterwards.
    bool StartFades(int value)
    {
        bool fading = true;
        for (gxObjectWithProperties* object : m_fixtures)
            for (const auto& parameter : static_cast<krFixture*>(object)->GetParameters())
            {
                parameter->SetTakeOverValue(value, kFadeMs);
                fading = fading && parameter->IsFading();
            }
        return fading;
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
            m_fixtures.push_back(added);
        }
        return true;
    }

    gxPool m_pool{2147483647};
    krSingleTypeList m_universes{"Universe", &m_pool};
    krBench::BenchFixtureLibrary m_library;
    std::vector<gxObjectWithProperties*> m_fixtures;
    bool m_ok = false;
};

FadingShow& Show()
{
    static FadingShow show;
    return show;
}

void FixtureFadeTick(benchmark::State& state)
{
    FadingShow& show = Show();
    int value = 255;
    if (!show.IsOk() || !show.StartFades(value))
        state.SkipWithError("the show could not be made or its fades did not start");
    int ticks = 0;
    for (auto _ : state)
    {
        if (ticks == kTicksPerFade)
        {
            state.PauseTiming();
            value = 255 - value;
            show.StartFades(value);
            ticks = 0;
            state.ResumeTiming();
        }
        for (gxObjectWithProperties* fixture : show.Fixtures())
            fixture->HandleTimer(kTickMs);
        ++ticks;
    }
    state.counters["fixtures"] = kFixtures;
    state.counters["parameters/s"] =
        benchmark::Counter(static_cast<double>(kFixtures) * kParameters,
                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(FixtureFadeTick)->Unit(benchmark::kMillisecond);
} // namespace
