// One step of the take-over worker (krZYRNetTakeOverThread::ZYRTakeOver) over a show of 300
// online eight-port nodes, and over one of 20 online QN switches carrying 15 eight-port units
// each: the same 2,400 DMX ports, reached through the switches' units in the second. With
// changed:1 every port is changed before each round of eight steps (every port index once),
// so each visit sends one take-over to a sender that only counts; with changed:0 the steps
// only visit. The switch steps should cost at most about a tenth more than the node steps.

#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch10q.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krZyrNetSender.h"
#include "Object/gxPool.h"
#include "Socket/krZYRNetTakeOverThread.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kNodes = 300;
constexpr int kSwitches = 20;
constexpr int kUnitsPerSwitch = 15;
constexpr unsigned int kFirstAddress = 0x0A000001; // 10.0.0.1
constexpr int kFixtureLayer = 3;
// The port macro that makes every port an output.
constexpr int kAllPortsOutput = 2;

class CountingSender : public krZyrNetSender
{
public:
    bool Send(const void* /*data*/, int /*length*/, unsigned int /*ip*/) override
    {
        ++sent;
        return true;
    }

    long sent = 0;
};

// A show of online network items, the list the worker reads and the worker itself (never
// started: the benchmark runs its step on its own thread).
class TakeOverShow
{
public:
    TakeOverShow() { g_Pool = &m_pool; }
    ~TakeOverShow()
    {
        m_pool.RemoveAll(false, true, false);
        g_Pool = nullptr;
    }
    TakeOverShow(const TakeOverShow&) = delete;
    TakeOverShow& operator=(const TakeOverShow&) = delete;

    void Add(krZYRNode* node)
    {
        node->SetIPAddress(kFirstAddress + static_cast<unsigned int>(m_pool.GetPool()->size()));
        node->SetStatus(krITEM_ONLINE);
        m_pool.PushBack(node, true, false);
    }

    // Changes a channel of every DMX port, so that the next visits send them.
    void ChangePorts(int round)
    {
        for (krBasePortProperty* port : m_ports)
            port->SetChannel(static_cast<unsigned short>(round % 512), round % 256, kFixtureLayer);
    }

    void CollectPorts(krZYRNode* node)
    {
        for (krBasePortProperty* port : *node->GetDMXPortList())
            m_ports.push_back(port);
    }

    void Step(benchmark::State& state)
    {
        int round = 0;
        for (auto _ : state)
        {
            if (state.range(0) != 0)
            {
                state.PauseTiming();
                ChangePorts(++round);
                state.ResumeTiming();
            }
            // Eight steps visit every port index once.
            for (int step = 0; step < krZYRNetTakeOverThread::kPortIndices; ++step)
                m_worker.ZYRTakeOver();
        }
        state.counters["ports"] = static_cast<double>(m_ports.size());
        state.counters["take-overs/iteration"] =
            static_cast<double>(m_sender.sent) / static_cast<double>(state.iterations());
    }

private:
    gxPool m_pool{10000};
    krSingleTypeList m_items{"Network Item", &m_pool};
    CountingSender m_sender;
    krZYRNetTakeOverThread m_worker{&m_sender, &m_items};
    std::vector<krBasePortProperty*> m_ports;
};

void BM_TakeOverStepNodes(benchmark::State& state)
{
    TakeOverShow show;
    for (int n = 0; n < kNodes; ++n)
    {
        auto* node = new krZYRNode8q;
        node->SetMacro(kAllPortsOutput, 1, krUNIVERSE_ARTNET);
        show.Add(node);
        show.CollectPorts(node);
    }
    show.Step(state);
}
BENCHMARK(BM_TakeOverStepNodes)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TakeOverStepSwitchUnits(benchmark::State& state)
{
    TakeOverShow show;
    for (int s = 0; s < kSwitches; ++s)
    {
        auto* sw = new krZYRSwitch10q;
        for (int u = 0; u < kUnitsPerSwitch; ++u)
        {
            auto* unit = new krZYRNode8q;
            unit->SetStatus(krITEM_ONLINE);
            if (sw->AddSlaveNode(unit, wxString()))
                unit->SetMacro(kAllPortsOutput, 1, krUNIVERSE_ARTNET);
        }
        show.Add(sw);
        show.CollectPorts(sw);
    }
    show.Step(state);
}
BENCHMARK(BM_TakeOverStepSwitchUnits)
    ->ArgName("changed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
} // namespace
