// One tick of the main timer over a show whose fixtures all fade: 5,000 fixtures of a
// 20-parameter type, 25 to each of 200 sACN universes, every parameter with a ten-second
// take-over fade running. A tick hands 50 ms to every fixture, which advances each parameter's
// fade and sends the new value to its universe. The fades start again, paused from the clock,
// before they would end.

#include "KorvidObjects/krFixture.h"
#include "support/BenchFixtureShow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kFixturesPerUniverse = 25;
constexpr int kFixtures = 200 * kFixturesPerUniverse;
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

// The show, made once.
class FadingShow : public krBench::BenchFixtureShow
{
public:
    FadingShow()
        : BenchFixtureShow({LibraryText(), kManufacturer, kType, kMode, kFixtures, kParameters,
                            kFixturesPerUniverse})
    {
    }

    // Every parameter of every fixture fades from where it is to the value in kFadeMs; false
    // when a parameter is not fading afterwards.
    bool StartFades(int value)
    {
        bool fading = true;
        for (gxObjectWithProperties* object : Fixtures())
            for (const auto& parameter : static_cast<krFixture*>(object)->GetParameters())
            {
                parameter->SetTakeOverValue(value, kFadeMs);
                fading = fading && parameter->IsFading();
            }
        return fading;
    }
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
