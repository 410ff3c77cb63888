// The level history's memory: universes stream for their whole "Minimum Log Time" (the
// settings' default of five minutes at 44 frames a second), fed as fast as they go through the
// Art-Net receive entry point with the time stamps of a real stream, the history store's keeper
// passing as often as it would in real time, and the resident memory they add is reported per
// universe, for static, fading (every channel one step each frame) and fully random levels,
// with the time each frame took; then the resident total of a show of 1,000 universes
// streaming for five minutes, static (under 300 MB) and with every channel changing each frame
// (under 400 MB, and flat: the growth per universe and minute over the last four minutes).

#include "support/BenchUniverseShow.h"

#include "KorvidObjects/krUniverseHistoryStore.h"
#include "KorvidObjects/krUniverseSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace
{
using krBench::kArtDmxHeader;

// How the levels of a stream move from one frame to the next.
enum Levels
{
    kStatic,
    // Every slot one step down every frame.
    kFade,
    kRandom,
};

// Makes the packet the given frame of the stream.
class LevelSource
{
public:
    explicit LevelSource(Levels levels) : m_levels(levels) {}

    void Next(long frame, std::vector<uint8_t>& packet)
    {
        if (m_levels == kFade)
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

// The keeper's pass every 10 ms of the stream (about every other round), ageing once a second.
void Keep(long round)
{
    if (round % 2 == 0)
        krUniverseHistoryStore::Get().KeepOnce(round % krBench::kFramesPerSecond == 0);
}

// Streams count universes for the whole history and reports what they hold, with the resident
// bytes at the end of each minute. Returns the process's resident bytes at the end.
double Stream(benchmark::State& state, int count, Levels levels)
{
    // The pages an earlier run wrote go back to the system: each run starts from an empty pool.
    krUniverseHistoryStore::Get().SetBudget(0);
    krUniverseHistoryStore::Get().SetBudget(krUniverseHistoryStore::kDefaultBudget);
    krUniverseTimer clock;
    std::vector<uint8_t> packet = krBench::ArtDmx();
    const double before = krBench::ResidentBytes();
    krBench::UniverseShow show(count);
    LevelSource source(levels);
    const long rounds = static_cast<long>(g_LogTime) * krBench::kFramesPerSecond;
    const long roundsPerMinute = 60L * krBench::kFramesPerSecond;
    std::vector<double> minutes;
    double storing = 0;
    for (long round = 0; round < rounds; ++round)
    {
        krBench::AdvanceClock(clock, round);
        source.Next(round, packet);
        const auto start = std::chrono::steady_clock::now();
        for (int index = 0; index < count; ++index)
            show.Receive(index, packet);
        storing +=
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count();
        Keep(round);
        if ((round + 1) % roundsPerMinute == 0)
            minutes.push_back(krBench::ResidentBytes());
    }
    const double after = krBench::ResidentBytes();
    state.counters["universes"] = count;
    state.counters["frames_each"] = static_cast<double>(rounds);
    state.counters["ns_per_frame"] = storing / (static_cast<double>(rounds) * count);
    state.counters["bytes_per_universe"] = (after - before) / count;
    state.counters["rss_MB"] = after / 1e6;
    for (size_t minute = 0; minute < minutes.size(); ++minute)
        state.counters["rss_MB_minute_" + std::to_string(minute + 1)] = minutes[minute] / 1e6;
    if (minutes.size() >= 2)
        state.counters["bytes_per_universe_minute_after_first"] =
            (minutes.back() - minutes.front()) / count / static_cast<double>(minutes.size() - 1);
    state.counters["history_used_MB"] =
        static_cast<double>(krUniverseHistoryStore::Get().GetUsedBytes()) / 1e6;
    return after;
}

// Arg: the levels; the universe count fits what a full copy of each frame costs.
void BM_HistoryBytesPerUniverse(benchmark::State& state)
{
    const Levels levels = static_cast<Levels>(state.range(0));
    state.SetLabel(levels == kStatic ? "static" : levels == kFade ? "fade" : "random");
    for (auto _ : state)
        Stream(state, levels == kRandom ? 20 : 100, levels);
}
BENCHMARK(BM_HistoryBytesPerUniverse)
    ->Arg(kStatic)
    ->Arg(kFade)
    ->Arg(kRandom)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Arg: the levels; the resident total must stay under 300 MB for static levels, 400 MB for
// every channel changing each frame.
void BM_ThousandUniversesFiveMinutes(benchmark::State& state)
{
    const Levels levels = static_cast<Levels>(state.range(0));
    const double limit = levels == kStatic ? 300e6 : 400e6;
    state.SetLabel(levels == kStatic ? "static" : "random");
    for (auto _ : state)
    {
        const double resident = Stream(state, 1000, levels);
        state.counters["under_limit"] = resident < limit ? 1 : 0;
        if (resident >= limit)
            state.SkipWithError("1,000 universes hold more than the limit");
    }
}
BENCHMARK(BM_ThousandUniversesFiveMinutes)
    ->Arg(kStatic)
    ->Arg(kRandom)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
} // namespace
