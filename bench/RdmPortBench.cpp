// The RDM side of the node ports under load.
//
// BM_TakeOverPassRdm: the take-over worker's pass (eight steps, every port index once) over
// 300 online eight-port nodes, each port with 50 queued RDM devices (rdm:1) or none (rdm:0).
// With RDM every visit sends one request; between passes (not timed) every outstanding request
// is answered, so the next visit takes the next device. The pass with RDM should cost at most
// 1.5 times the pass without.
//
// BM_QueueWhileWorkerRuns: the user-interface thread queueing devices on the ports while the
// worker runs as it does in the program; the p99_us counter is the 99th percentile of one
// AddRDMPacketToFiFo, to stay under 1 ms.
//
// BM_MergeListIntoLargePool: a 180-entry device list merged into a port while g_Pool holds
// 10,000 objects and an observer walks the pool at every notice; under 50 ms.

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrNetSender.h"
#include "Object/gxEvents.h"
#include "Object/gxObjectWithPropertiesDV.h"
#include "Object/gxPool.h"
#include "Object/gxWireFields.h"
#include "Socket/krZYRNetTakeOverThread.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

constexpr int kNodes = 300;
constexpr int kDevicesPerPort = 50;
constexpr unsigned int kFirstAddress = 0x0A000001; // 10.0.0.1
constexpr int kAllPortsOutput = 2;
constexpr int kDeviceInfo = 0x0060;
constexpr int kRdmMessageLength = 270;
constexpr int kListEntries = 180;
constexpr int kLargePool = 10000;

class CountingSender : public krZyrNetSender
{
public:
    bool Send(const void* /*data*/, int /*length*/, unsigned int /*ip*/) override
    {
        ++sent;
        return true;
    }

    std::atomic<long> sent{0};
};

// The settings RDM needs switched on, put back afterwards.
class RdmOn
{
public:
    RdmOn() : m_global(g_GlobalRDMEnabled), m_mode(g_RdmMode)
    {
        g_GlobalRDMEnabled = true;
        g_RdmMode = 1;
    }
    ~RdmOn()
    {
        g_GlobalRDMEnabled = m_global;
        g_RdmMode = m_mode;
    }
    RdmOn(const RdmOn&) = delete;
    RdmOn& operator=(const RdmOn&) = delete;

private:
    bool m_global;
    int m_mode;
};

void PutUid(uint8_t* uid, unsigned int device)
{
    uid[0] = 0x7A;
    uid[1] = 0x70;
    PutU32BE(uid + 2, device);
}

// The node's reply to the device's request: GET DEVICE_INFO acknowledged.
Bytes Reply(const krRdmDevice& device)
{
    Bytes packet(kRdmMessageLength, 0);
    packet[krZyrNet::kOpcodeOffset] = krZyrNet::kOpRdmMessage;
    packet[8] = static_cast<uint8_t>(device.GetPacketPortNr());
    packet[10] = 0x01;
    packet[11] = 24;
    std::memcpy(&packet[18], device.GetUID(), 6);
    packet[29] = 0x21;
    PutU16BE(&packet[30], kDeviceInfo);
    return packet;
}

// 300 online eight-port nodes, the list the worker reads and the worker (its pass runs on the
// benchmark's thread unless started); each port with its RDM devices, which no pool holds.
class RdmShow
{
public:
    explicit RdmShow(int devicesPerPort)
    {
        g_Pool = &m_pool;
        for (int n = 0; n < kNodes; ++n)
            AddNode(n, devicesPerPort);
    }
    ~RdmShow()
    {
        m_devices.clear();
        m_pool.RemoveAll(false, true, false);
        g_Pool = nullptr;
    }
    RdmShow(const RdmShow&) = delete;
    RdmShow& operator=(const RdmShow&) = delete;

    void Pass()
    {
        for (int step = 0; step < krZYRNetTakeOverThread::kPortIndices; ++step)
            m_worker.ZYRTakeOver();
    }

    // Every device has a request again and stands in its port's queue; the outstanding
    // requests are answered.
    void Refill()
    {
        for (const std::unique_ptr<krRdmDevice>& device : m_devices)
        {
            if (device->GetPendingPackets().empty())
                device->SendGetCommand(kDeviceInfo, nullptr, 0);
            if (device->GetRequestState() == krRdmDevice::kWaiting)
            {
                const Bytes reply = Reply(*device);
                device->GetPort()->HandleRDMPacket(reply.data(), static_cast<int>(reply.size()));
            }
        }
        for (const std::unique_ptr<krRdmDevice>& device : m_devices)
            if (device->GetRequestState() == krRdmDevice::kIdle)
                device->HandleTimer(0);
    }

    krZYRNetTakeOverThread& Worker() { return m_worker; }
    const std::vector<krBasePortProperty*>& Ports() const { return m_ports; }
    const std::vector<std::unique_ptr<krRdmDevice>>& Devices() const { return m_devices; }
    long Sent() const { return m_sender.sent; }

private:
    void AddNode(int n, int devicesPerPort)
    {
        auto* node = new krZYRNode8q;
        node->SetMacro(kAllPortsOutput, 1, krUNIVERSE_ARTNET);
        node->SetIPAddress(kFirstAddress + static_cast<unsigned int>(n));
        node->SetStatus(krITEM_ONLINE);
        node->SetZyrNetSender(&m_sender);
        m_pool.PushBack(node, true, false);
        const krBasePortPropertyList& ports = *node->GetDMXPortList();
        for (size_t index = 0; index < ports.size(); ++index)
        {
            m_ports.push_back(ports[index]);
            for (int d = 0; d < devicesPerPort; ++d)
                AddDevice(*node, *ports[index], static_cast<int>(index),
                          static_cast<unsigned int>(m_devices.size()));
        }
    }

    void AddDevice(krZYRNode& node, krBasePortProperty& port, int portByte, unsigned int number)
    {
        auto device = std::make_unique<krRdmDevice>();
        uint8_t uid[6];
        PutUid(uid, number);
        device->SetUID(uid);
        device->SetNode(&node, wxString());
        node.Subscribe(device.get());
        device->SetPort(&port, portByte, wxString::Format("%d", portByte + 1));
        device->SendGetCommand(kDeviceInfo, nullptr, 0);
        device->HandleTimer(0);
        m_devices.push_back(std::move(device));
    }

    RdmOn m_rdm;
    gxPool m_pool{kLargePool};
    krSingleTypeList m_items{"Network Item", &m_pool};
    CountingSender m_sender;
    krZYRNetTakeOverThread m_worker{&m_sender, &m_items};
    std::vector<krBasePortProperty*> m_ports;
    std::vector<std::unique_ptr<krRdmDevice>> m_devices;
};

void BM_TakeOverPassRdm(benchmark::State& state)
{
    RdmShow show(state.range(0) != 0 ? kDevicesPerPort : 0);
    for (auto _ : state)
    {
        show.Pass();
        state.PauseTiming();
        show.Refill();
        state.ResumeTiming();
    }
    state.counters["sends/pass"] =
        static_cast<double>(show.Sent()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TakeOverPassRdm)->ArgName("rdm")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_QueueWhileWorkerRuns(benchmark::State& state)
{
    RdmShow show(kDevicesPerPort);
    if (!show.Worker().Start())
    {
        state.SkipWithError("the worker did not start");
        return;
    }
    std::vector<double> waits;
    const auto& devices = show.Devices();
    size_t next = 0;
    for (auto _ : state)
    {
        krRdmDevice& device = *devices[next++ % devices.size()];
        const auto start = std::chrono::steady_clock::now();
        device.GetPort()->AddRDMPacketToFiFo(&device);
        waits.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    show.Worker().Stop();
    std::sort(waits.begin(), waits.end());
    if (!waits.empty())
        state.counters["p99_us"] = waits[waits.size() * 99 / 100];
}
BENCHMARK(BM_QueueWhileWorkerRuns)->Iterations(100000)->Unit(benchmark::kMicrosecond);

// Walks the whole pool at every notice, as a list that looks its rows up would.
class WalkingObserver : public wxEvtHandler
{
public:
    explicit WalkingObserver(gxPool& pool) : m_pool(pool)
    {
        Bind(gxEVT_POOL_CHANGED, &WalkingObserver::OnPoolChanged, this);
    }

    long visited = 0;

private:
    void OnPoolChanged(wxCommandEvent& /*event*/)
    {
        for (gxObjectWithProperties* object : *m_pool.GetPool())
            visited += object->IsSelected() ? 2 : 1;
    }

    gxPool& m_pool;
};

void BM_MergeListIntoLargePool(benchmark::State& state)
{
    RdmOn rdm;
    gxPool pool(kLargePool + kListEntries);
    g_Pool = &pool;
    for (int n = 0; n < kLargePool; ++n)
        pool.PushBack(new gxObjectWithPropertiesDV, false, true);
    krZYRNode8q node;
    node.SetStatus(krITEM_ONLINE);
    krBasePortProperty& port = *node.GetDMXPortList()->front();
    WalkingObserver observer(pool);
    pool.AddReference(&observer);

    Bytes list(10 + 8 * kListEntries, 0);
    list[krZyrNet::kOpcodeOffset] = krZyrNet::kOpRdmDeviceList;
    list[9] = kListEntries;
    for (int k = 0; k < kListEntries; ++k)
        PutUid(&list[10 + 8 * static_cast<size_t>(k)], static_cast<unsigned int>(k));
    for (auto _ : state)
    {
        port.CompareRDMDeviceList(list.data(), static_cast<int>(list.size()));
        state.PauseTiming();
        for (krRdmDevice* device : std::vector<krRdmDevice*>(port.GetRDMDevices()))
            pool.Remove(device, false, true, true);
        port.FlushRDMDevices();
        state.ResumeTiming();
    }
    pool.RemoveReference(&observer);
    pool.RemoveAll(false, true, false);
    g_Pool = nullptr;
    state.counters["visited"] = static_cast<double>(observer.visited);
}
BENCHMARK(BM_MergeListIntoLargePool)->Unit(benchmark::kMillisecond);
} // namespace
