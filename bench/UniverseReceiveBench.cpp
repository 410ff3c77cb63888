// Received DMX at show scale: 4,000 Art-Net universes, each fed 44 frames a second, through the
// receive entry point on one thread, as the Art-Net receive thread does it (look-up guard,
// its table, the cached sender, HandleArtNetDmx). Reports frames per second, the time per
// frame and the share of one core that 4,000 x 44 frames a second take. Also reports the
// resident memory of 4,000 universes that receive nothing and of 100 universes that stream
// for their whole "Minimum Log Time" (the frames are fed as fast as they go; their time stamps
// are inputs).

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseSettings.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "Object/gxPool.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kUniverses = 4000;
constexpr int kFramesPerSecond = 44;
constexpr int kStreamingUniverses = 100;
constexpr unsigned int kSender = 0x0A000001;

// The resident memory of this process in MiB (VmRSS of /proc/self/status).
double ResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// One entry of the receive thread's look-up table: the universe and its cached last sender.
struct TableEntry
{
    krUniverse* universe = nullptr;
    std::atomic<unsigned int> cachedSender{0};
};

// A show of count Art-Net universes made as network data makes them, with the settings'
// logging defaults (five minutes of history each), and the receive thread's table of them.
class Show
{
public:
    explicit Show(int count) : m_table(static_cast<size_t>(count))
    {
        g_Pool = &m_pool;
        g_UniverseList = &m_list;
        for (int index = 0; index < count; ++index)
            krUniverse::GetUniverse(index, krUNIVERSE_ARTNET);
        m_pool.DeletePendingEvents();
        wxMutexLocker lock(m_list.GetMutex());
        for (int index = 0; index < count; ++index)
            m_table[static_cast<size_t>(index)].universe =
                krUniverse::FindUniverseLocked(index, krUNIVERSE_ARTNET);
    }
    ~Show()
    {
        m_pool.RemoveAll(false, true, false);
        g_UniverseList = nullptr;
        g_Pool = nullptr;
    }
    Show(const Show&) = delete;
    Show& operator=(const Show&) = delete;

    // One datagram of the receive thread for the universe.
    void Receive(int index, const std::vector<uint8_t>& packet)
    {
        wxMutexLocker lock(m_list.GetMutex());
        TableEntry& entry = m_table[static_cast<size_t>(index)];
        if (entry.cachedSender.load(std::memory_order_relaxed) != kSender)
            entry.universe->UpdateSender(kSender, &entry.cachedSender);
        entry.universe->HandleArtNetDmx(packet.data(), packet.size(), kSender, 0);
    }

private:
    gxPool m_pool{2147483647};
    krSingleTypeList m_list{"Universe", &m_pool};
    std::vector<TableEntry> m_table;
};

// A full ArtDmx packet of 512 slots.
std::vector<uint8_t> ArtDmx()
{
    std::vector<uint8_t> packet = {'A',  'r', 't', '-', 'N', 'e', 't', 0,    0x00,
                                   0x50, 0,   14,  0,   0,   0,   0,   0x02, 0x00};
    packet.resize(18 + 512, 0x80);
    return packet;
}

// Moves the universe clock on by one 44th of a second per round over every universe.
void AdvanceClock(krUniverseTimer& clock, long round)
{
    clock.Update(clock.GetStart() + std::chrono::milliseconds(round * 1000 / kFramesPerSecond));
}

void BM_IdleUniversesMemory(benchmark::State& state)
{
    for (auto _ : state)
    {
        const double before = ResidentMiB();
        Show show(kUniverses);
        const double after = ResidentMiB();
        state.counters["universes"] = kUniverses;
        state.counters["rss_MiB"] = after;
        state.counters["added_MiB"] = after - before;
        state.counters["KiB_per_universe"] = (after - before) * 1024.0 / kUniverses;
    }
}
BENCHMARK(BM_IdleUniversesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StreamingUniversesMemory(benchmark::State& state)
{
    krUniverseTimer clock;
    const std::vector<uint8_t> packet = ArtDmx();
    for (auto _ : state)
    {
        const double before = ResidentMiB();
        Show show(kStreamingUniverses);
        const long rounds = static_cast<long>(g_LogTime) * kFramesPerSecond;
        for (long round = 0; round < rounds; ++round)
        {
            AdvanceClock(clock, round);
            for (int index = 0; index < kStreamingUniverses; ++index)
                show.Receive(index, packet);
        }
        const double after = ResidentMiB();
        state.counters["universes"] = kStreamingUniverses;
        state.counters["frames_each"] = static_cast<double>(rounds);
        state.counters["rss_MiB"] = after;
        state.counters["added_MiB"] = after - before;
        state.counters["MiB_per_universe"] = (after - before) / kStreamingUniverses;
    }
}
BENCHMARK(BM_StreamingUniversesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// One iteration is one frame; the frames go round the universes, and the clock moves on by a
// 44th of a second with each round. Arg: "Minimum Log Time" in seconds, 0 for no history.
void BM_ReceiveFrames(benchmark::State& state)
{
    const int logTime = static_cast<int>(state.range(0));
    g_LogEnabled = logTime > 0;
    g_LogTime = logTime > 0 ? logTime : g_LogTime;
    Show show(kUniverses);
    krUniverseTimer clock;
    const std::vector<uint8_t> packet = ArtDmx();
    long frame = 0;
    for (auto _ : state)
    {
        const int index = static_cast<int>(frame % kUniverses);
        if (index == 0)
            AdvanceClock(clock, frame / kUniverses);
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
    ->Arg(300)
    ->Arg(0)
    ->Iterations(kUniverses* kFramesPerSecond * 5)
    ->Unit(benchmark::kNanosecond);
} // namespace
