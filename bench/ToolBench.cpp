// Fixture tools releasing a show of 5,000 fixtures of a 4-parameter type, 128 to each of 40 sACN
// universes: an "All" tool, and a "Custom Selection" tool whose list names 1,000 of them (every
// fifth ID, highest first, not in pool order). The custom tool walks the same fixtures and looks
// each ID up in its list; it must take at most twice as long as the "All" tool, which releases
// five times as many fixtures.

#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krToolObject.h"
#include "support/BenchFixtureShow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
constexpr int kFixtures = 5000;
constexpr int kCustomFixtures = 1000;
constexpr int kParameters = 4;

const char* const kManufacturer = "Bench Works";
const char* const kType = "Par";
const char* const kMode = "4 ch";

std::string LibraryText()
{
    return std::string("manufacturer = \"") + kManufacturer + "\"\n" + "fixture = \"" + kType +
           "\", \"" + kMode + "\"\n" +
           "parameter = \"Intensity\"\nparameter = \"Red\"\nparameter = \"Green\"\n"
           "parameter = \"Blue\"\n";
}

// The show and its two release tools, made once.
class ToolShow : public krBench::BenchFixtureShow
{
public:
    ToolShow()
        : BenchFixtureShow({LibraryText(), kManufacturer, kType, kMode, kFixtures, kParameters,
                            512 / kParameters})
    {
        m_custom.SelectTypeProperty().SetValue(krToolObject::kSelectCustom);
        for (int id = kFixtures; id > kFixtures - 5 * kCustomFixtures; id -= 5)
            m_custom.FixtureIDs().push_back(static_cast<uint32_t>(id));
    }

    krToolObject& All() { return m_all; }
    krToolObject& Custom() { return m_custom; }

private:
    krToolObject m_all;
    krToolObject m_custom;
};

ToolShow& Show()
{
    static ToolShow show;
    return show;
}

void Release(benchmark::State& state, krToolObject& tool, int reached)
{
    if (!Show().IsOk())
        state.SkipWithError("the show could not be made");
    for (auto _ : state)
        benchmark::DoNotOptimize(tool.ExecuteTool(nullptr));
    state.counters["fixtures"] = kFixtures;
    state.counters["released"] = reached;
}

// The "All" release tool over every fixture.
void ReleaseAll(benchmark::State& state)
{
    Release(state, Show().All(), kFixtures);
}
BENCHMARK(ReleaseAll)->Unit(benchmark::kMillisecond);

// The "Custom Selection" release tool naming 1,000 of the fixtures.
void ReleaseCustomSelection(benchmark::State& state)
{
    Release(state, Show().Custom(), kCustomFixtures);
}
BENCHMARK(ReleaseCustomSelection)->Unit(benchmark::kMillisecond);
} // namespace
