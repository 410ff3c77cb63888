// ZYR-Net datagrams that no item of the show answers for, through the dispatcher's entry point
// (krZyrnetSocket::OnDatagram) in a show of 20,000 objects of which 200 are network items: a
// node's reply from an address no item has, and a datagram whose header is not valid. Reports
// the time per datagram. Opens the ZYR-Net socket: run it inside a private network namespace.

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "Socket/krZyrnetSocket.h"

#include <benchmark/benchmark.h>
#include <wx/propgrid/property.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kObjects = 20000;
constexpr int kNetworkItems = 200;
constexpr unsigned int kFirstItemAddress = 0x0A000001; // 10.0.0.1
constexpr unsigned int kStranger = 0x0A630063;         // 10.99.0.99

// A show object that is no network item.
class BenchObject : public gxObjectWithProperties
{
public:
    BenchObject() : m_description(this, "Description", wxPG_LABEL, 0, "Fixture")
    {
        AddProperty(&m_description);
    }

private:
    gxStringProperty m_description;
};

// The show: g_Pool with the objects, network items spread among them, and the opened socket.
class Show
{
public:
    Show()
    {
        g_Pool = &m_pool;
        for (int n = 0; n < kObjects; ++n)
        {
            if (n % (kObjects / kNetworkItems) == 0)
            {
                auto* item = new krNetworkItem;
                item->SetIPAddress(kFirstItemAddress + static_cast<unsigned int>(n));
                m_pool.PushBack(item, true, false);
            }
            else
                m_pool.PushBack(new BenchObject, true, false);
        }
        m_open = m_socket.Init();
    }

    ~Show()
    {
        m_pool.RemoveAll(false, true, false);
        g_Pool = nullptr;
    }

    bool IsOpen() const { return m_open; }
    krZyrnetSocket& Socket() { return m_socket; }

private:
    gxPool m_pool{kObjects + 1};
    krZyrnetSocket m_socket{nullptr, 6000};
    bool m_open = false;
};

void Dispatch(benchmark::State& state, const std::vector<uint8_t>& datagram)
{
    Show show;
    if (!show.IsOpen())
    {
        state.SkipWithError("the ZYR-Net socket cannot be opened");
        return;
    }
    for (auto _ : state)
        show.Socket().OnDatagram(datagram.data(), static_cast<int>(datagram.size()), kStranger);
}

void BM_NodeReplyFromAStranger(benchmark::State& state)
{
    Dispatch(state, {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x31, 0xAA, 0xBB});
}
BENCHMARK(BM_NodeReplyFromAStranger)->Unit(benchmark::kMicrosecond);

void BM_InvalidHeaderFromAStranger(benchmark::State& state)
{
    Dispatch(state, {0x01, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x31, 0xAA, 0xBB});
}
BENCHMARK(BM_InvalidHeaderFromAStranger)->Unit(benchmark::kMicrosecond);
} // namespace
