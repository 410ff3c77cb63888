// The RDM information fetch over many devices of few models.
//
// BM_FetchThousandDevicesOfTenModels: 1,000 RDM devices of 10 models (olad's moving light with
// ten device model IDs) fetch their information on olad's recorded replies, each request
// answered as the transport would take it. The model questions go out once per model: the
// model_fetches counter (SUPPORTED_PARAMETERS asked) is 10 and gets is 10 model fetches plus
// 1,000 own fetches. us_per_reply, the time of one reply's handling, stays under 5 us.
//
// BM_GetRdmLibDeviceAmong500: the model cache's look-up of the last of 500 entries, under
// 2 us.

#include "support/BenchOlaReplies.h"

#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmLibDeviceLibary.h"
#include "KorvidObjects/krSettings.h"
#include "Object/gxWireFields.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kModels = 10;
constexpr int kDevices = 1000;
constexpr int kEntries = 500;
constexpr int kTickMs = 50;
constexpr uint8_t kMovingLight = 0x02;
constexpr int kDeviceInfo = 0x0060;
constexpr int kSupportedParameters = 0x0050;

struct Fetch
{
    long gets = 0;
    long modelFetches = 0;
    long replies = 0;
    double replySeconds = 0;
};

// Ticks every device and answers what each asks, until none asks anything for a second.
void RunFetch(std::vector<std::unique_ptr<krRdmDevice>>& devices,
              const krBench::OlaReplies& replies, Fetch& fetch)
{
    for (int quiet = 0; quiet < 1000 / kTickMs;)
    {
        bool asked = false;
        for (size_t i = 0; i < devices.size(); ++i)
        {
            krRdmDevice& device = *devices[i];
            device.HandleTimer(kTickMs);
            const tRdmBasePacket* request = device.GetRDMPacket();
            if (!request)
                continue;
            asked = true;
            ++fetch.gets;
            const int pid = static_cast<int>(GetU16BE(request->pid));
            fetch.modelFetches += pid == kSupportedParameters;
            const auto found = replies.find(krBench::OlaReplyKeyOf(*request));
            if (found == replies.end())
                continue;
            tRdmBasePacket reply = found->second;
            // The device's model: one of ten model IDs.
            if (pid == kDeviceInfo)
                PutU16BE(reply.parameterData + 2, static_cast<unsigned>(i % kModels + 1));
            const auto start = std::chrono::steady_clock::now();
            device.HandleRDMPacket(reply);
            fetch.replySeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++fetch.replies;
        }
        quiet = asked ? 0 : quiet + 1;
    }
}

void BM_FetchThousandDevicesOfTenModels(benchmark::State& state)
{
    const krBench::OlaReplies replies = krBench::OlaRepliesOf(kMovingLight);
    const int mode = g_RdmMode;
    g_RdmMode = 1;
    krRdmLibDeviceLibary* const program = g_RdmLibDeviceLibrary;
    Fetch fetch;
    for (auto _ : state)
    {
        state.PauseTiming();
        krRdmLibDeviceLibary library;
        g_RdmLibDeviceLibrary = &library;
        std::vector<std::unique_ptr<krRdmDevice>> devices;
        for (int i = 0; i < kDevices; ++i)
        {
            devices.push_back(std::make_unique<krRdmDevice>());
            const uint8_t uid[6] = {
                0x7A, 0x70, 0xFF, 0xFE, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
            devices.back()->SetUID(uid);
        }
        fetch = {};
        state.ResumeTiming();
        RunFetch(devices, replies, fetch);
        state.PauseTiming();
        devices.clear();
        state.ResumeTiming();
    }
    g_RdmLibDeviceLibrary = program;
    g_RdmMode = mode;
    state.counters["gets"] = static_cast<double>(fetch.gets);
    state.counters["model_fetches"] = static_cast<double>(fetch.modelFetches);
    state.counters["us_per_reply"] =
        fetch.replies ? fetch.replySeconds * 1e6 / static_cast<double>(fetch.replies) : 0;
}
BENCHMARK(BM_FetchThousandDevicesOfTenModels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GetRdmLibDeviceAmong500(benchmark::State& state)
{
    std::vector<std::unique_ptr<krRdmDevice>> devices;
    krRdmDevice device;
    // Gone first: the devices forget their entries.
    krRdmLibDeviceLibary library;
    for (int i = 0; i < kEntries; ++i)
    {
        devices.push_back(std::make_unique<krRdmDevice>());
        library.GetRdmLibDevice(devices.back().get(), 0x7A70, static_cast<uint16_t>(i), 2, 1);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            library.GetRdmLibDevice(&device, 0x7A70, static_cast<uint16_t>(kEntries - 1), 2, 1));
    state.counters["entries"] = static_cast<double>(library.GetEntries().size());
}
BENCHMARK(BM_GetRdmLibDeviceAmong500)->Unit(benchmark::kMicrosecond);
} // namespace
