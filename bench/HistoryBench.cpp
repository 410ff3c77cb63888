// The level history's memory: universes stream for their whole "Minimum Log Time" (the
// settings' default of five minutes at 44 frames a second), fed as fast as they go through the
// Art-Net receive entry point with the time stamps of a real stream, and the resident memory
// they add is reported per universe, for static, slowly fading and fully random levels; then
// the resident total of a show of 1,000 universes streaming static levels for five minutes,
// which must stay under 300 MB.

#include "support/BenchUniverseShow.h"

#include "KorvidObjects/krUniverseSettings.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
using krBench::kArtDmxHeader;

// How the levels of a stream move from one frame to the next.
enum Levels
{
    kStatic,
    // Every slot one step down every tenth frame (a full fade takes about a minute).
    kSlowFade,
    kRandom,
};

// Makes the packet the given frame of the stream.
class LevelSource
{
public:
    explicit LevelSource(Levels levels) : m_levels(levels) {}

    void Next(long frame, std::vector<uint8_t>& packet)
    {
        if (m_levels == kSlowFade && frame % 10 == 0)
        {
            for (size_t i = kArtDmxHeader; i < packet.size(); ++i)
                --packet[i];
        }
        else if (m_levels == kRandom)
        {
            for (size_t i = kArtDmxHeader; i < packet.size(); ++i)
                packet[i] = static_cast<uint8_t>(m_random());
        }
    }

private:
    Levels m_levels;
    std::minstd_rand m_random{25};
};

// Streams count universes for the whole history and reports what they hold. Returns the
// process's resident bytes at the end.
double Stream(benchmark::State& state, int count, Levels levels)
{
    krUniverseTimer clock;
    std::vector<uint8_t> packet = krBench::ArtDmx();
    const double before = krBench::ResidentBytes();
    krBench::UniverseShow show(count);
    LevelSource source(levels);
    const long rounds = static_cast<long>(g_LogTime) * krBench::kFramesPerSecond;
    for (long round = 0; round < rounds; ++round)
    {
        krBench::AdvanceClock(clock, round);
        source.Next(round, packet);
        for (int index = 0; index < count; ++index)
            show.Receive(index, packet);
    }
    const double after = krBench::ResidentBytes();
    state.counters["universes"] = count;
    state.counters["frames_each"] = static_cast<double>(rounds);
    state.counters["bytes_per_universe"] = (after - before) / count;
    state.counters["rss_MB"] = after / 1e6;
    return after;
}

// Arg: the levels; the universe count fits what a full copy of each frame costs.
void BM_HistoryBytesPerUniverse(benchmark::State& state)
{
    const Levels levels = static_cast<Levels>(state.range(0));
    state.SetLabel(levels == kStatic ? "static" : levels == kSlowFade ? "slow fade" : "random");
    for (auto _ : state)
        Stream(state, levels == kRandom ? 20 : 100, levels);
}
BENCHMARK(BM_HistoryBytesPerUniverse)
    ->Arg(kStatic)
    ->Arg(kSlowFade)
    ->Arg(kRandom)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_ThousandStaticUniversesFiveMinutes(benchmark::State& state)
{
    for (auto _ : state)
    {
        const double resident = Stream(state, 1000, kStatic);
        state.counters["under_300MB"] = resident < 300e6 ? 1 : 0;
        if (resident >= 300e6)
            state.SkipWithError("1,000 static universes hold 300 MB or more");
    }
}
BENCHMARK(BM_ThousandStaticUniversesFiveMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
