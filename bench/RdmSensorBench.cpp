// The sensors of many RDM devices.
//
// 1,000 devices of olad's sensor device (six sensors: temperature, voltage, a counter and three
// load averages, with their units, prefixes and ranges) fetch their information on olad's
// recorded replies, so that each has its six values and the model its six sensor definitions.
//
// BM_SensorsColumnOfThousandDevices: the "Sensors" list-column text of all 1,000 devices, as a
// list shows them; under 5 ms.
//
// BM_SensorValueReply: one device handles a SENSOR_VALUE reply (olad's, for its last sensor);
// under 2 us. BM_SensorValueReplyWatched: the same while a handler observes the device, as the
// RDM device panel does, and takes the notices the reply queues.

#include "support/BenchOlaReplies.h"

#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmLibDeviceLibary.h"
#include "KorvidObjects/krRdmResponse.h"
#include "KorvidObjects/krSettings.h"
#include "Object/gxWireFields.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kDevices = 1000;
constexpr int kSensors = 6;
constexpr int kTickMs = 50;
constexpr uint8_t kSensorDevice = 0x06;
constexpr int kSensorValue = 0x0201;

// Ticks every device and answers what each asks, until none asks anything for a second.
void Fetch(std::vector<std::unique_ptr<krRdmDevice>>& devices, const krBench::OlaReplies& replies)
{
    for (int quiet = 0; quiet < 1000 / kTickMs;)
    {
        bool asked = false;
        for (const auto& device : devices)
        {
            device->HandleTimer(kTickMs);
            const tRdmBasePacket* request = device->GetRDMPacket();
            if (!request)
                continue;
            asked = true;
            const auto found = replies.find(krBench::OlaReplyKeyOf(*request));
            if (found != replies.end())
                device->HandleRDMPacket(found->second);
        }
        quiet = asked ? 0 : quiet + 1;
    }
    // The one-second step copies the model's sensor names into the devices.
    for (int tick = 0; tick < 1000 / kTickMs; ++tick)
        for (const auto& device : devices)
            device->HandleTimer(kTickMs);
}

// The devices of the benchmarks, fetched once, with the cache they use.
class SensorShow
{
public:
    SensorShow()
    {
        m_mode = g_RdmMode;
        g_RdmMode = 2;
        m_program = g_RdmLibDeviceLibrary;
        g_RdmLibDeviceLibrary = &m_library;
        for (int i = 0; i < kDevices; ++i)
        {
            m_devices.push_back(std::make_unique<krRdmDevice>());
            const uint8_t uid[6] = {
                0x7A, 0x70, 0xFF, 0xFD, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
            m_devices.back()->SetUID(uid);
        }
        Fetch(m_devices, krBench::OlaRepliesOf(kSensorDevice));
    }

    ~SensorShow()
    {
        m_devices.clear();
        g_RdmLibDeviceLibrary = m_program;
        g_RdmMode = m_mode;
    }

    SensorShow(const SensorShow&) = delete;
    SensorShow& operator=(const SensorShow&) = delete;

    const std::vector<std::unique_ptr<krRdmDevice>>& Devices() const { return m_devices; }

private:
    int m_mode;
    krRdmLibDeviceLibary* m_program;
    // Gone after the devices, which leave it.
    krRdmLibDeviceLibary m_library;
    std::vector<std::unique_ptr<krRdmDevice>> m_devices;
};

// Why the devices cannot serve the benchmark; empty when they can.
std::string Unfit(krRdmDevice& device)
{
    if (device.SensorsProperty().GetSensorCount() != kSensors)
        return "the devices did not get six sensors";
    if (device.FindPropertyByName("InfoSensors")->GetColumnString().Find(" C ") == wxNOT_FOUND)
        return "the sensors have no unit: their definitions were not stored";
    return std::string();
}

void BM_SensorsColumnOfThousandDevices(benchmark::State& state)
{
    SensorShow show;
    if (const std::string unfit = Unfit(*show.Devices().front()); !unfit.empty())
    {
        state.SkipWithError(unfit.c_str());
        return;
    }
    size_t characters = 0;
    for (auto _ : state)
    {
        characters = 0;
        for (const auto& device : show.Devices())
        {
            gxProperty* sensors = device->FindPropertyByName("InfoSensors");
            characters += sensors->GetColumnString().size();
        }
        benchmark::DoNotOptimize(characters);
    }
    state.counters["devices"] = static_cast<double>(show.Devices().size());
    state.counters["characters"] = static_cast<double>(characters);
}
BENCHMARK(BM_SensorsColumnOfThousandDevices)->Unit(benchmark::kMillisecond);

// olad's SENSOR_VALUE reply for the device's last sensor, with a present value the device does
// not hold yet; null when olad's reply is not recorded.
std::unique_ptr<tRdmBasePacket> LastSensorReply(const krRdmDevice& device)
{
    for (const krTest::ola::RecordedReply& recorded : krTest::ola::RecordedReplies())
        if (recorded.responder == kSensorDevice && recorded.pid == kSensorValue &&
            recorded.requestData == std::vector<uint8_t>{kSensors - 1})
        {
            auto reply = std::make_unique<tRdmBasePacket>();
            std::memcpy(reply.get(), recorded.message.data(),
                        std::min(recorded.message.size(), sizeof(*reply)));
            const auto held =
                static_cast<unsigned int>(device.SensorsProperty().GetSensorValue(kSensors - 1));
            PutU16BE(reply->parameterData + 1, held + 1);
            return reply;
        }
    return nullptr;
}

// With watched set, a handler observes the device as the RDM device panel does and takes the
// queued notices after every reply.
void SensorValueReply(benchmark::State& state, bool watched)
{
    SensorShow show;
    krRdmDevice& device = *show.Devices().back();
    const std::unique_ptr<tRdmBasePacket> reply = LastSensorReply(device);
    if (!reply)
    {
        state.SkipWithError("olad's SENSOR_VALUE reply of the last sensor is not recorded");
        return;
    }
    const double before = device.SensorsProperty().GetSensorValue(kSensors - 1);
    device.HandleRDMPacket(*reply);
    if (device.SensorsProperty().GetSensorValue(kSensors - 1) == before)
    {
        state.SkipWithError("the device does not store SENSOR_VALUE replies");
        return;
    }
    wxEvtHandler panel;
    long notices = 0;
    panel.Bind(krEVT_RDM_RESPONSE, [&notices](krRdmResponseEvent&) { ++notices; });
    if (watched)
        device.AddReference(&panel);
    for (auto _ : state)
    {
        device.HandleRDMPacket(*reply);
        if (watched)
            wxTheApp->ProcessPendingEvents();
    }
    if (watched)
        device.RemoveReference(&panel);
    state.counters["value"] = device.SensorsProperty().GetSensorValue(kSensors - 1);
    state.counters["notices_per_reply"] =
        static_cast<double>(notices) / static_cast<double>(state.iterations());
}

void BM_SensorValueReply(benchmark::State& state)
{
    SensorValueReply(state, false);
}
BENCHMARK(BM_SensorValueReply)->Unit(benchmark::kMicrosecond);

void BM_SensorValueReplyWatched(benchmark::State& state)
{
    SensorValueReply(state, true);
}
BENCHMARK(BM_SensorValueReplyWatched)->Unit(benchmark::kMicrosecond);
} // namespace
