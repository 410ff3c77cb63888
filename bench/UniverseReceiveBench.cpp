// Received DMX at show scale: 4,000 Art-Net universes, each fed 44 frames a second, through the
// receive entry point on one thread, as the Art-Net receive thread does it (look-up guard,
// its table, the cached sender, the ArtDmx parsed once into the frame the universe takes).
// Reports frames per second, the time per frame and the share of one core that 4,000 x 44
// frames a second take, for static levels and for every channel changing each frame. Also
// reports the resident memory that 4,000 universes receiving nothing add to the empty program
// (its pool and universe list made, no universe), with the first history block that each has
// written as it is made, and the history store's pages among it; fails when the universes
// hold 60 MB or more besides those pages (HistoryBench reports what the history of streaming
// universes holds).

#include "support/BenchUniverseShow.h"

#include "KorvidObjects/krUniverseHistoryStore.h"
#include "KorvidObjects/krUniverseSettings.h"

#include <benchmark/benchmark.h>
#include <wx/string.h>

#include <algorithm>
#include <vector>

namespace
{
using krBench::kFramesPerSecond;
using Show = krBench::UniverseShow;

constexpr int kUniverses = 4000;
// What 4,000 universes may hold above the empty program (the program's pool and universe list
// made, no universe) besides their history pages: 15 KB each.
constexpr double kIdleLimitBytes = 60e6;

void BM_IdleUniversesMemory(benchmark::State& state)
{
    constexpr double kMiB = 1024.0 * 1024.0;
    for (auto _ : state)
    {
        Show show;
        const double empty = krBench::ResidentBytes();
        show.Make(kUniverses);
        const double added = krBench::ResidentBytes() - empty;
        const auto historyPages =
            static_cast<double>(krUniverseHistoryStore::Get().GetResidentBytes());
        const double universes = added - historyPages;
        state.counters["universes"] = kUniverses;
        state.counters["added_MiB"] = added / kMiB;
        state.counters["history_pages_MiB"] = historyPages / kMiB;
        state.counters["universes_MB"] = universes / 1e6;
        state.counters["KiB_per_universe_without_history_pages"] = universes / 1024 / kUniverses;
        // A failed run reports no counters: the message carries the figures.
        if (universes >= kIdleLimitBytes)
            state.SkipWithError(wxString::Format("4,000 idle universes hold %.1f MB besides "
                                                 "%.1f MiB of history pages (60 MB allowed)",
                                                 universes / 1e6, historyPages / kMiB)
                                    .utf8_str());
    }
}
BENCHMARK(BM_IdleUniversesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// One iteration is one frame; the frames go round the universes, and the clock moves on by a
// 44th of a second with each round. Args: "Minimum Log Time" in seconds, 0 for no history;
// 1 when every channel changes with each round, 0 for static levels.
void BM_ReceiveFrames(benchmark::State& state)
{
    const int logTime = static_cast<int>(state.range(0));
    const bool changing = state.range(1) != 0;
    state.SetLabel(changing ? "changing" : "static");
    g_LogEnabled = logTime > 0;
    g_LogTime = logTime > 0 ? logTime : g_LogTime;
    Show show(kUniverses);
    krUniverseTimer clock;
    std::vector<uint8_t> packet = krBench::ArtDmx();
    long frame = 0;
    for (auto _ : state)
    {
        const int index = static_cast<int>(frame % kUniverses);
        if (index == 0)
        {
            krBench::AdvanceClock(clock, frame / kUniverses);
            if (changing)
                std::fill(packet.begin() + krBench::kArtDmxHeader, packet.end(),
                          static_cast<uint8_t>(frame / kUniverses));
        }
        show.Receive(index, packet);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The seconds of one core that one second of 4,000 universes at 44 frames a second takes.
    state.counters["core_share_at_44fps"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / (kUniverses * kFramesPerSecond),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    g_LogEnabled = true;
    g_LogTime = 300;
}
// Five seconds of the show's frames (880,000) per run.
BENCHMARK(BM_ReceiveFrames)
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({0, 0})
    ->Iterations(kUniverses* kFramesPerSecond * 5)
    ->Unit(benchmark::kNanosecond);
} // namespace
