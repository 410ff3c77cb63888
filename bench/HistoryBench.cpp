// The level history's memory: universes stream frames with the time stamps of a real stream at
// 44 frames a second, fed as fast as they go through the Art-Net receive entry point, the
// history store's keeper passing as often as it would in real time.
//
// BM_HistoryBytesPerUniverse streams for the universes' whole "Minimum Log Time" (the
// settings' default of five minutes) and reports the resident memory they add per universe,
// for static, fading (every channel one step each frame) and fully random levels, with the
// time each frame took.
//
// BM_ThousandUniversesAtTheBudget streams 1,000 universes at the default budget, static and
// with every channel changing each frame, for seven minutes (HISTORY_BENCH_MINUTES in the
// environment asks for another length). It compares against the empty program: the program's
// pool and universe list made and the history store's pool reserved, no universe. It reports
// the resident memory above that at the end of each minute and fails when it ever (sampled
// each second of the stream) rises above the budget plus a tenth of it, or when the last three
// minutes lie more than 2 MB apart: memory must stop growing once the budget is full.
//
// Both report the history blocks handed out during the stream that were never written before
// (each met fresh pages on the storing thread, a receive thread in the program).

#include "support/BenchUniverseShow.h"

#include "KorvidObjects/krUniverseHistoryStore.h"
#include "KorvidObjects/krUniverseSettings.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

// What a stream left in memory, in bytes of the process's resident memory.
struct Resident
{
    double before = 0;
    double after = 0;
    // The highest of the samples taken each second.
    double peak = 0;
    // At the end of each minute.
    std::vector<double> minutes;
};

// Streams the show's universes for seconds and reports what they hold, with the resident bytes
// at the end of each minute; before is the resident memory with the universes made.
Resident Stream(benchmark::State& state, krBench::UniverseShow& show, int count, Levels levels,
                long seconds)
{
    krUniverseTimer clock;
    std::vector<uint8_t> packet = krBench::ArtDmx();
    LevelSource source(levels);
    Resident resident;
    resident.before = krBench::ResidentBytes();
    const uint64_t unwrittenBefore = krUniverseHistoryStore::Get().GetBlocksTakenUnwritten();
    const long rounds = seconds * krBench::kFramesPerSecond;
    const long roundsPerMinute = 60L * krBench::kFramesPerSecond;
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
        if ((round + 1) % krBench::kFramesPerSecond == 0)
            resident.peak = std::max(resident.peak, krBench::ResidentBytes());
        if ((round + 1) % roundsPerMinute == 0)
            resident.minutes.push_back(krBench::ResidentBytes());
    }
    resident.after = krBench::ResidentBytes();
    state.counters["universes"] = count;
    state.counters["frames_each"] = static_cast<double>(rounds);
    state.counters["ns_per_frame"] = storing / (static_cast<double>(rounds) * count);
    state.counters["history_used_MB"] =
        static_cast<double>(krUniverseHistoryStore::Get().GetUsedBytes()) / 1e6;
    state.counters["history_resident_MB"] =
        static_cast<double>(krUniverseHistoryStore::Get().GetResidentBytes()) / 1e6;
    // Each met fresh pages while frames were stored: on a receive thread in the program.
    state.counters["blocks_taken_unwritten"] = static_cast<double>(
        krUniverseHistoryStore::Get().GetBlocksTakenUnwritten() - unwrittenBefore);
    return resident;
}

// The pages an earlier run wrote go back to the system, and so does the heap its universes
// left free: each run starts from an empty pool and an empty program. Without the trim, a run
// after another measured its empty program with the earlier run's freed universes still
// resident (18 MB more for 1,000 of them) and then reused them unseen.
void EmptyTheStore()
{
    krUniverseHistoryStore::Get().SetBudget(0);
    krUniverseHistoryStore::Get().SetBudget(krUniverseHistoryStore::kDefaultBudget);
    malloc_trim(0);
}

// Arg: the levels; the universe count fits what a full copy of each frame costs.
void BM_HistoryBytesPerUniverse(benchmark::State& state)
{
    const Levels levels = static_cast<Levels>(state.range(0));
    state.SetLabel(levels == kStatic ? "static" : levels == kFade ? "fade" : "random");
    for (auto _ : state)
    {
        EmptyTheStore();
        const int count = levels == kRandom ? 20 : 100;
        const double before = krBench::ResidentBytes();
        krBench::UniverseShow show(count);
        const Resident resident = Stream(state, show, count, levels, g_LogTime);
        state.counters["bytes_per_universe"] = (resident.after - before) / count;
    }
}
BENCHMARK(BM_HistoryBytesPerUniverse)
    ->Arg(kStatic)
    ->Arg(kFade)
    ->Arg(kRandom)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

long StreamMinutes()
{
    const char* minutes = std::getenv("HISTORY_BENCH_MINUTES");
    const long asked = minutes ? std::strtol(minutes, nullptr, 10) : 0;
    return asked > 0 ? asked : 7;
}

// Arg: the levels.
void BM_ThousandUniversesAtTheBudget(benchmark::State& state)
{
    constexpr int kUniverses = 1000;
    constexpr double kMB = 1e6;
    const Levels levels = static_cast<Levels>(state.range(0));
    const long minutes = StreamMinutes();
    state.SetLabel(levels == kStatic ? "static" : "random");
    for (auto _ : state)
    {
        EmptyTheStore();
        krBench::UniverseShow show;
        const double empty = krBench::ResidentBytes();
        show.Make(kUniverses);
        const Resident resident = Stream(state, show, kUniverses, levels, minutes * 60);
        const double budget = static_cast<double>(krUniverseHistoryStore::kDefaultBudget);
        state.counters["empty_program_MB"] = empty / kMB;
        state.counters["universes_made_MB"] = (resident.before - empty) / kMB;
        state.counters["peak_above_empty_MB"] = (resident.peak - empty) / kMB;
        state.counters["limit_above_empty_MB"] = budget * 1.1 / kMB;
        for (size_t minute = 0; minute < resident.minutes.size(); ++minute)
            state.counters["above_empty_MB_minute_" + std::to_string(minute + 1)] =
                (resident.minutes[minute] - empty) / kMB;
        double spread = 0;
        if (resident.minutes.size() >= 3)
        {
            const auto last = resident.minutes.end() - 3;
            const auto [low, high] = std::minmax_element(last, resident.minutes.end());
            spread = *high - *low;
            state.counters["last_three_minutes_spread_MB"] = spread / kMB;
        }
        if (resident.peak - empty > budget * 1.1)
            state.SkipWithError("the resident memory rose above the budget and a tenth");
        else if (spread > 2 * kMB)
            state.SkipWithError("the resident memory still grew in the last three minutes");
    }
}
BENCHMARK(BM_ThousandUniversesAtTheBudget)
    ->Arg(kStatic)
    ->Arg(kRandom)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
} // namespace
