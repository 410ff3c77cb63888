// DMX over real UDP into the real receive threads: a sender thread sends Art-Net, ShowNet and
// sACN frames for every universe of a show at 44 frames a second, spread evenly over each
// 44th of a second, to the thread's socket (unicast on loop-back; sACN also to each universe's
// multicast group), and what reached the universes is counted with krUniverse::GetFramesTaken.
// Reports the packets a second sent, the frames lost (and the socket's overflow drops) and the
// receive thread's share of one core after the first second. A longer run sends as consoles
// do, each frame's universes in a few bursts, with every channel's level changing each frame,
// and reports the first second apart from the steady state that follows. Also: a creation
// burst (Art-Net frames for 4,000 universes the show lacks, the requests the thread posts and
// the universes made from them as the window makes them, with the window's lists observing the
// pool), and the wake-ups a second of each thread the program runs without traffic.
//
// Runs only inside a private network namespace with no interface but lo, on a display (the
// lists of the creation burst); the multicast run needs lo to carry multicast with an address
// of its own:
//   unshare --net -- bash -c 'ip link set lo up; ip link set lo multicast on;
//     ip addr add 10.99.0.1/24 dev lo; ip route add 224.0.0.0/4 dev lo;
//     build/release/bench/ReceiveBench'

#include "support/BenchNetwork.h"
#include "support/BenchUniverseShow.h"

#include "FilterList/gxFilterList.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krUniverseReceiver.h"
#include "KorvidObjects/krUniverseRequests.h"
#include "KorvidObjects/krZyrNetSender.h"
#include "List/gxBaseListPropertyGrid.h"
#include "List/krFilterList.h"
#include "Socket/krACNReceiveThread.h"
#include "Socket/krAcnSocket.h"
#include "Socket/krArtNetReceiveThread.h"
#include "Socket/krArtNetSocket.h"
#include "Socket/krShownetReceiveThread.h"
#include "Socket/krShownetSocket.h"
#include "Socket/krSocketEvents.h"
#include "Socket/krZYRNetTakeOverThread.h"
#include "TabPanel/krTabInfo.h"
#include "TabPanel/krTabKinds.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

constexpr int kStreamSeconds = 3;
// The bursting run: its first second, seconds that settle (counted in the totals only), then
// the steady state.
constexpr int kSettleSeconds = 2;
constexpr int kSteadySeconds = 30;
constexpr unsigned int kLoopback = 0x7F000001;      // 127.0.0.1
constexpr unsigned int kSenderAddress = 0x7F000005; // 127.0.0.5
constexpr unsigned int kMulticastHost = 0x0A630001; // 10.99.0.1, on lo
constexpr auto kDrainTime = std::chrono::milliseconds(300);

bool RequirePrivateNetwork(benchmark::State& state)
{
    if (krBench::InPrivateNetwork())
        return true;
    state.SkipWithError("run inside `unshare --net` with only lo (see the file's head)");
    return false;
}

// The namespace's UDP datagrams dropped for a full receive buffer (/proc/net/snmp).
long ReceiveBufferErrors()
{
    std::ifstream snmp("/proc/net/snmp");
    std::string names;
    std::string values;
    while (std::getline(snmp, names) && std::getline(snmp, values))
    {
        if (names.rfind("Udp:", 0) != 0)
            continue;
        std::istringstream nameFields(names);
        std::istringstream valueFields(values);
        std::string name;
        std::string value;
        while (nameFields >> name && valueFields >> value)
        {
            if (name == "RcvbufErrors")
                return std::stol(value);
        }
    }
    return 0;
}

double ThreadCpuSeconds(const wxThread& thread)
{
    clockid_t clock;
    timespec used{};
    if (pthread_getcpuclockid(static_cast<pthread_t>(thread.GetId()), &clock) != 0 ||
        clock_gettime(clock, &used) != 0)
        return 0;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

// The threads of this process and their context switches so far (each one a wake-up).
std::map<int, long> ContextSwitches()
{
    std::map<int, long> switches;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return switches;
    while (dirent* entry = readdir(tasks))
    {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream status(std::string("/proc/self/task/") + entry->d_name + "/status");
        std::string line;
        long total = 0;
        while (std::getline(status, line))
        {
            if (line.find("ctxt_switches:") != std::string::npos)
                total += std::stol(line.substr(line.find(':') + 1));
        }
        switches[std::stoi(entry->d_name)] = total;
    }
    closedir(tasks);
    return switches;
}

void Put16LE(Bytes& packet, size_t at, unsigned int value)
{
    packet[at] = static_cast<uint8_t>(value);
    packet[at + 1] = static_cast<uint8_t>(value >> 8);
}

// ArtDmx of 512 slots for the port address; the sequence is byte 12.
Bytes ArtDmxFor(int portAddress)
{
    Bytes packet = krBench::ArtDmx();
    Put16LE(packet, 14, static_cast<unsigned int>(portAddress));
    return packet;
}

// A ShowNet data packet of 512 slots for universe number (from 1), in runs of one level.
Bytes ShownetFor(int number)
{
    Bytes packet(krShownetReceiveThread::kDataOffset, 0);
    packet[0] = 0x80;
    packet[1] = 0x8F;
    Put16LE(packet, 6, static_cast<unsigned int>((number - 1) * 512 + 1));
    Put16LE(packet, 14, 512);
    for (int count = 512; count > 0; count -= 127)
    {
        packet.push_back(static_cast<uint8_t>(0x80 + std::min(count, 127)));
        packet.push_back(0x80);
    }
    Put16LE(packet, 22, 0x10);
    Put16LE(packet, 24,
            static_cast<unsigned int>(0x10 + packet.size() - krShownetReceiveThread::kDataOffset));
    return packet;
}

// One protocol's run: its universes, their packets and where they go.
struct Protocol
{
    const char* name;
    int type;
    int first;
    int count;
    uint16_t port;
    // 0: the packets carry no sequence number.
    size_t sequenceOffset;
    // Where the 512 levels start; 0: they are coded and stay as they are.
    size_t levelsOffset;
    Bytes (*packet)(int number);
    bool multicast;
};

// An E1.31 data packet of 512 slots for the universe, priority 100; the sequence is byte 111.
Bytes AcnPacket(int universe)
{
    return krBench::AcnFor(universe, "ReceiveBench");
}

const Protocol kProtocols[] = {
    {"Art-Net", krUNIVERSE_ARTNET, 0, 4000, 6454, 12, krBench::kArtDmxHeader, ArtDmxFor, false},
    // ShowNet carries 128 universes.
    {"ShowNet", krUNIVERSE_SHOWNET, 1, krShownetReceiveThread::kUniverseCount, 2501, 0, 0,
     ShownetFor, false},
    {"sACN", krUNIVERSE_SACN, 1, 4000, krAcnSocket::kPort, 111, 126, AcnPacket, false},
    {"sACN multicast", krUNIVERSE_SACN, 1, 4000, krAcnSocket::kPort, 111, 126, AcnPacket, true},
};

// How a console spreads each frame's universes over the frame's time: in parts of equal size,
// the parts starting evenly over the first spanPercent of the time.
struct Pacing
{
    int parts;
    int spanPercent;
    // Whether every level changes each frame.
    bool changing;
};

// Evenly over the whole frame, the levels still.
constexpr Pacing kEven = {20, 100, false};
// In four bursts over the first half of the frame, every level changing: a console's output.
// BM_ReceiveBursts also runs it with still levels.
constexpr Pacing kBursts = {4, 50, true};

// A datagram socket standing in for a console: sends each universe's frame 44 times a second,
// paced as asked, with sendmmsg.
class Console
{
public:
    Console(const Protocol& protocol, int count, Pacing pacing)
        : m_protocol(protocol), m_pacing(pacing)
    {
        m_descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const unsigned int from = protocol.multicast ? kMulticastHost : kSenderAddress;
        const sockaddr_in local = Address(from, 0);
        m_ok = bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
        const int bytes = 4 * 1024 * 1024;
        setsockopt(m_descriptor, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
        if (protocol.multicast)
        {
            const in_addr interfaceAddress{htonl(kMulticastHost)};
            const int on = 1;
            m_ok = m_ok &&
                   setsockopt(m_descriptor, IPPROTO_IP, IP_MULTICAST_IF, &interfaceAddress,
                              sizeof interfaceAddress) == 0 &&
                   setsockopt(m_descriptor, IPPROTO_IP, IP_MULTICAST_LOOP, &on, sizeof on) == 0;
        }
        for (int number = protocol.first; number < protocol.first + count; ++number)
        {
            m_packets.push_back(protocol.packet(number));
            const unsigned int to = protocol.multicast
                                        ? krAcnSocket::GroupOf(static_cast<unsigned int>(number))
                                        : kLoopback;
            m_targets.push_back(Address(to, protocol.port));
        }
    }
    ~Console() { close(m_descriptor); }
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    bool IsOk() const { return m_ok; }

    // Sends rounds frames of every universe's packet, the first one now, and returns when the
    // last frame's time is over; returns the datagrams sent.
    long Send(int rounds)
    {
        const auto period = std::chrono::nanoseconds(1000000000 / krBench::kFramesPerSecond);
        const auto span = period * m_pacing.spanPercent / 100;
        const size_t count = m_packets.size();
        const size_t part = (count + m_pacing.parts - 1) / m_pacing.parts;
        long sent = 0;
        const Clock::time_point start = Clock::now();
        for (int round = 0; round < rounds; ++round)
        {
            NextFrame();
            for (size_t first = 0, index = 0; first < count; first += part, ++index)
            {
                std::this_thread::sleep_until(start + period * round +
                                              span * static_cast<long>(index) / m_pacing.parts);
                sent += krBench::SendDatagrams(m_descriptor, m_packets, m_targets, first,
                                               std::min(count, first + part));
            }
        }
        std::this_thread::sleep_until(start + period * rounds);
        return sent;
    }

private:
    static Bytes RepeatedLevels()
    {
        Bytes levels(3 * 256);
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] = static_cast<uint8_t>(i);
        return levels;
    }

    static sockaddr_in Address(unsigned int address, uint16_t port)
    {
        sockaddr_in result{};
        result.sin_family = AF_INET;
        result.sin_addr.s_addr = htonl(address);
        result.sin_port = htons(port);
        return result;
    }

    // The next sequence number and, when they change, the next levels: each level one more
    // than in the last frame.
    void NextFrame()
    {
        ++m_frame;
        for (Bytes& packet : m_packets)
        {
            if (m_protocol.sequenceOffset != 0)
                packet[m_protocol.sequenceOffset] = static_cast<uint8_t>(m_frame);
            if (m_pacing.changing && m_protocol.levelsOffset != 0)
                std::copy_n(m_levels.begin() + m_frame % 256, 512,
                            packet.begin() + static_cast<std::ptrdiff_t>(m_protocol.levelsOffset));
        }
    }

    const Protocol& m_protocol;
    const Pacing m_pacing;
    int m_descriptor = -1;
    int m_frame = 0;
    // 0 to 255, then 0 to 255 again and 0 to 255 once more: 512 levels from any start.
    const Bytes m_levels = RepeatedLevels();
    bool m_ok = false;
    std::vector<Bytes> m_packets;
    std::vector<sockaddr_in> m_targets;
};

// Stands in for the main window: takes the posted events, and keeps the universe requests.
class Window : public wxEvtHandler
{
public:
    void QueueEvent(wxEvent* event) override
    {
        std::unique_ptr<wxEvent> owned(event);
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_posted;
        if (auto* request = dynamic_cast<krRequestUniverseEvent*>(event))
            m_requests.push_back({request->GetUniverseIndex(), request->GetUniverseType()});
    }

    // The requests posted since the last call, in order.
    std::deque<std::pair<int, int>> TakeRequests()
    {
        std::deque<std::pair<int, int>> requests;
        std::lock_guard<std::mutex> lock(m_mutex);
        requests.swap(m_requests);
        return requests;
    }

    long Posted()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_posted;
    }

private:
    std::mutex m_mutex;
    long m_posted = 0;
    std::deque<std::pair<int, int>> m_requests;
};

// The sockets and receive threads of the three protocols, opened and started as the window
// does.
struct Receivers
{
    explicit Receivers(Window& window)
        : artNet(&window), shownet(&window), acn(&window, krAcnSocket::kEventId)
    {
        artNet.Init();
        shownet.Init();
        artNetThread = std::make_unique<krArtNetReceiveThread>(&window, &artNet);
        shownetThread = std::make_unique<krShownetReceiveThread>(&window, &shownet);
        acnThread = std::make_unique<krACNReceiveThread>(&window, &acn);
    }

    krUniverseReceiveThread& ThreadOf(int type)
    {
        if (type == krUNIVERSE_ARTNET)
            return *artNetThread;
        if (type == krUNIVERSE_SHOWNET)
            return *shownetThread;
        return *acnThread;
    }

    krArtNetSocket artNet;
    krShownetSocket shownet;
    krAcnSocket acn;
    std::unique_ptr<krArtNetReceiveThread> artNetThread;
    std::unique_ptr<krShownetReceiveThread> shownetThread;
    std::unique_ptr<krACNReceiveThread> acnThread;
};

// The show, the window's part and the three receive threads on their sockets.
struct ReceivingShow
{
    krBench::UniversePool pool;
    Window window;
    Receivers receivers{window};
};

long FramesTaken(const std::vector<krUniverse*>& universes)
{
    long frames = 0;
    for (krUniverse* universe : universes)
        frames += static_cast<long>(universe->GetFramesTaken());
    return frames;
}

// Arg: the row of kProtocols. 4,000 universes (ShowNet 128) at 44 Hz for three seconds.
void BM_ReceiveStream(benchmark::State& state)
{
    const Protocol& protocol = kProtocols[state.range(0)];
    state.SetLabel(protocol.name);
    if (!RequirePrivateNetwork(state))
        return;
    for (auto _ : state)
    {
        ReceivingShow show;
        const std::vector<krUniverse*> universes =
            show.pool.Add(protocol.type, protocol.first, protocol.count);
        if (protocol.multicast)
        {
            for (int number = protocol.first; number < protocol.first + protocol.count; ++number)
                show.receivers.acn.AddUniverse(static_cast<unsigned int>(number));
        }
        Console console(protocol, protocol.count, kEven);
        krUniverseReceiveThread& thread = show.receivers.ThreadOf(protocol.type);
        if (!console.IsOk() || !thread.Start())
        {
            state.SkipWithError(protocol.multicast ? "no multicast on lo (see the file's head)"
                                                   : "the sender or the thread failed");
            return;
        }
        // The first second apart: each universe's first frames cost the thread page faults.
        const long dropsBefore = ReceiveBufferErrors();
        long sent = console.Send(krBench::kFramesPerSecond);
        const long dropsFirstSecond = ReceiveBufferErrors() - dropsBefore;
        const double cpuBefore = ThreadCpuSeconds(thread);
        const Clock::time_point start = Clock::now();
        const long steady = console.Send((kStreamSeconds - 1) * krBench::kFramesPerSecond);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = ThreadCpuSeconds(thread) - cpuBefore;
        sent += steady;
        std::this_thread::sleep_for(kDrainTime);
        thread.Stop();

        const long received = FramesTaken(universes);
        state.counters["universes"] = protocol.count;
        state.counters["packets_per_second"] = static_cast<double>(steady) / seconds;
        state.counters["sent"] = static_cast<double>(sent);
        state.counters["lost"] = static_cast<double>(sent - received);
        state.counters["drops_first_second"] = static_cast<double>(dropsFirstSecond);
        const long dropsLater = ReceiveBufferErrors() - dropsBefore - dropsFirstSecond;
        state.counters["drops_later"] = static_cast<double>(dropsLater);
        state.counters["thread_cpu_percent"] = 100.0 * cpu / seconds;
        // What the thread spent on each datagram it read after the first second.
        state.counters["thread_us_per_datagram"] =
            1e6 * cpu / static_cast<double>(std::max(steady - dropsLater, 1L));
        state.counters["requests"] = static_cast<double>(show.window.Posted());
    }
}
BENCHMARK(BM_ReceiveStream)
    ->DenseRange(0, static_cast<int>(std::size(kProtocols)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What the receive thread did with the frames of one stretch of a run.
struct Stretch
{
    long sent = 0;
    // Frames the universes took meanwhile.
    long taken = 0;
    // Datagrams the socket dropped, its buffer full.
    long drops = 0;
    double threadSeconds = 0;
    double seconds = 0;
};

Stretch SendAndMeasure(Console& console, int rounds, const std::vector<krUniverse*>& universes,
                       const wxThread& thread)
{
    const long takenBefore = FramesTaken(universes);
    const long dropsBefore = ReceiveBufferErrors();
    const double threadBefore = ThreadCpuSeconds(thread);
    const Clock::time_point start = Clock::now();
    Stretch stretch;
    stretch.sent = console.Send(rounds);
    stretch.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    stretch.threadSeconds = ThreadCpuSeconds(thread) - threadBefore;
    stretch.taken = FramesTaken(universes) - takenBefore;
    stretch.drops = ReceiveBufferErrors() - dropsBefore;
    return stretch;
}

void Report(benchmark::State& state, const std::string& name, const Stretch& stretch)
{
    state.counters[name + "_lost_percent"] = 100.0 *
                                             static_cast<double>(stretch.sent - stretch.taken) /
                                             static_cast<double>(std::max(stretch.sent, 1L));
    state.counters[name + "_drops"] = static_cast<double>(stretch.drops);
    state.counters[name + "_thread_cpu_percent"] = 100.0 * stretch.threadSeconds / stretch.seconds;
}

// Args: the row of kProtocols, the universes and whether the levels change (1) or stay (0).
// Frames in bursts: the first second, kSettleSeconds, then kSteadySeconds of steady state.
void BM_ReceiveBursts(benchmark::State& state)
{
    const Protocol& protocol = kProtocols[state.range(0)];
    const int count = static_cast<int>(state.range(1));
    Pacing pacing = kBursts;
    pacing.changing = state.range(2) != 0;
    state.SetLabel(std::string(protocol.name) +
                   (pacing.changing ? ", levels changing" : ", levels still"));
    if (!RequirePrivateNetwork(state))
        return;
    for (auto _ : state)
    {
        ReceivingShow show;
        const std::vector<krUniverse*> universes =
            show.pool.Add(protocol.type, protocol.first, count);
        Console console(protocol, count, pacing);
        krUniverseReceiveThread& thread = show.receivers.ThreadOf(protocol.type);
        if (!console.IsOk() || !thread.Start())
        {
            state.SkipWithError("the sender or the thread failed");
            return;
        }
        const Stretch first = SendAndMeasure(console, krBench::kFramesPerSecond, universes, thread);
        const long settling = console.Send(kSettleSeconds * krBench::kFramesPerSecond);
        const Stretch steady =
            SendAndMeasure(console, kSteadySeconds * krBench::kFramesPerSecond, universes, thread);
        std::this_thread::sleep_for(kDrainTime);
        thread.Stop();

        const long sent = first.sent + settling + steady.sent;
        state.counters["universes"] = count;
        state.counters["sent"] = static_cast<double>(sent);
        state.counters["lost"] = static_cast<double>(sent - FramesTaken(universes));
        Report(state, "first_second", first);
        Report(state, "steady", steady);
        state.counters["steady_thread_us_per_datagram"] =
            1e6 * steady.threadSeconds /
            static_cast<double>(std::max(steady.sent - steady.drops, 1L));
    }
}
// The same run with still levels sets apart what changing levels cost.
BENCHMARK(BM_ReceiveBursts)
    ->Args({0, 4000, 1})
    ->Args({2, 2000, 1})
    ->Args({0, 4000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The lists the main window shows over the pool, made as its tab panel makes them: the
// "Universes" and "Network Items" list tabs in a shown frame of the window's size.
class WindowLists
{
public:
    WindowLists()
        : m_frame(new wxFrame(nullptr, wxID_ANY, "Korvid", wxDefaultPosition, wxSize(1200, 700)))
    {
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        const std::pair<const char*, const char*> kinds[] = {
            {"Universes", "GenericDescription==Universe"},
            {"Network Items", "GenericDescription==Network Item"}};
        for (const auto& [name, filter] : kinds)
        {
            krTabInfo description;
            description.Type = "krFilterList";
            description.Name = name;
            description.Filter = filter;
            m_lists.push_back(krCreateListTab(m_frame, description));
            if (m_lists.back())
                sizer->Add(m_lists.back(), 1, wxEXPAND);
        }
        m_frame->SetSizer(sizer);
        m_frame->Show();
        wxTheApp->ProcessIdle();
    }
    ~WindowLists() { delete m_frame; }
    WindowLists(const WindowLists&) = delete;
    WindowLists& operator=(const WindowLists&) = delete;

    bool IsOk() const { return m_lists.size() == 2 && m_lists[0] && m_lists[1]; }
    // The tick of the lists' update timers.
    void Update()
    {
        for (gxFilterList* list : m_lists)
        {
            wxTimerEvent tick(list->GetUpdateTimer());
            list->OnUpdateTimer(tick);
        }
    }
    int UniverseRows() const { return m_lists[0]->GetListCtrl()->GetItemCount(); }
    // Whether the universe rows are as a full sort by the list's column orders them.
    bool UniverseRowsSorted() const
    {
        gxBaseListPropertyGrid* rows = m_lists[0]->GetListCtrl();
        const gxObjectWithPropertiesPool before = m_lists[0]->GetRowObjects();
        rows->SortList(-1, rows->IsSortAscending());
        return m_lists[0]->GetRowObjects() == before;
    }

private:
    wxFrame* m_frame;
    std::vector<gxFilterList*> m_lists;
};

double UserInterfaceCpuSeconds()
{
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

// Makes the universes of the requests as the window made them one by one before it batched
// them: each at once, with its own addition notice to the pool's observers; the request is
// answered right away. Returns how many were made.
int MakeOneByOne(const std::deque<std::pair<int, int>>& requests, Receivers& receivers)
{
    int made = 0;
    for (const auto& [index, type] : requests)
    {
        if (!krUniverse::FindUniverse(index, type))
        {
            auto* universe = new krUniverse;
            universe->IDProperty().SetValue(static_cast<unsigned int>(index));
            universe->TypeProperty().SetValue(type);
            universe->NameProperty().SetValue(krUniverseHelper(type, index).ToString());
            universe->InitUniverseType();
            g_Pool->PushBack(universe, true, false);
            ++made;
        }
        receivers.ThreadOf(type).RequestAnswered(index);
    }
    return made;
}

// As the window makes them: held until the tick, made as one batch, then answered.
int MakeBatch(const std::deque<std::pair<int, int>>& requests, krUniverseRequests& held,
              Receivers& receivers)
{
    for (const auto& [index, type] : requests)
        held.Add(index, type);
    const size_t before = g_Pool->GetPool()->size();
    for (const krUniverseRequests::Key& answered :
         held.MakeUniverses([](gxCanvasObjectWithProperties*) {}))
        receivers.ThreadOf(answered.type).RequestAnswered(answered.index);
    return static_cast<int>(g_Pool->GetPool()->size() - before);
}

// Art-Net frames for 4,000 universes the show lacks, for three seconds, with the window's
// universe and network item lists observing the pool: the thread posts requests, and every
// 50 ms (the window's tick) the universes are made from them; every 500 ms the lists take what
// was added (their update timer). Arg: 1 as the window makes them, in one batch a tick; 0 one
// by one as each request is read, as the window made them before. Reports when all were made,
// the user-interface thread's share of a core, and what reached the universes.
void BM_CreationBurst(benchmark::State& state)
{
    const Protocol& protocol = kProtocols[0];
    const bool batched = state.range(0) != 0;
    state.SetLabel(batched ? "a batch a tick" : "one by one");
    if (!RequirePrivateNetwork(state))
        return;
    for (auto _ : state)
    {
        ReceivingShow show;
        WindowLists lists;
        krUniverseRequests held;
        Console console(protocol, protocol.count, kEven);
        if (!lists.IsOk() || !console.IsOk() || !show.receivers.artNetThread->Start())
        {
            state.SkipWithError("the lists, the sender or the thread failed");
            return;
        }
        const double cpuBefore = ThreadCpuSeconds(*show.receivers.artNetThread);
        long sent = 0;
        std::thread sender(
            [&] { sent = console.Send(kStreamSeconds * krBench::kFramesPerSecond); });
        int made = 0;
        double allMadeAfter = 0;
        double userInterface = 0;
        const Clock::time_point start = Clock::now();
        const Clock::time_point end = start + std::chrono::seconds(kStreamSeconds) + kDrainTime;
        for (int tick = 1; Clock::now() < end; ++tick)
        {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(50 * tick));
            const double before = UserInterfaceCpuSeconds();
            const std::deque<std::pair<int, int>> requests = show.window.TakeRequests();
            made += batched ? MakeBatch(requests, held, show.receivers)
                            : MakeOneByOne(requests, show.receivers);
            if (tick % 10 == 0)
                lists.Update();
            userInterface += UserInterfaceCpuSeconds() - before;
            if (made == protocol.count && allMadeAfter == 0)
                allMadeAfter = std::chrono::duration<double>(Clock::now() - start).count();
        }
        sender.join();
        const double cpu = ThreadCpuSeconds(*show.receivers.artNetThread) - cpuBefore;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        show.receivers.artNetThread->Stop();
        lists.Update();

        std::vector<krUniverse*> universes;
        for (int index = 0; index < protocol.count; ++index)
            if (krUniverse* universe = krUniverse::FindUniverse(index, protocol.type))
                universes.push_back(universe);
        state.counters["sent"] = static_cast<double>(sent);
        state.counters["requests"] = static_cast<double>(show.window.Posted());
        state.counters["universes_made"] = made;
        state.counters["universe_rows"] = lists.UniverseRows();
        state.counters["rows_sorted"] = lists.UniverseRowsSorted() ? 1 : 0;
        state.counters["all_made_after_s"] = allMadeAfter;
        state.counters["frames_reached"] = static_cast<double>(FramesTaken(universes));
        state.counters["thread_cpu_percent"] = 100.0 * cpu / kStreamSeconds;
        state.counters["ui_cpu_percent"] = 100.0 * userInterface / seconds;
    }
}
BENCHMARK(BM_CreationBurst)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Takes what the take-over worker sends.
class NoDevice : public krZyrNetSender
{
public:
    bool Send(const void*, int, unsigned int) override { return true; }
};

// The wake-ups a second of one thread with no traffic and no node. Arg: 0 to 2 the receive
// threads of Art-Net, ShowNet and sACN, 3 the take-over worker, 4 the universe clock.
void BM_IdleWakeUps(benchmark::State& state)
{
    static const char* const kNames[] = {"Art-Net receive", "ShowNet receive", "sACN receive",
                                         "take-over worker", "universe clock"};
    const int which = static_cast<int>(state.range(0));
    state.SetLabel(kNames[which]);
    if (!RequirePrivateNetwork(state))
        return;
    for (auto _ : state)
    {
        ReceivingShow show;
        NoDevice device;
        krSingleTypeList items("Network Item", g_Pool);
        krZYRNetTakeOverThread takeOver(&device, &items);
        krUniverseTimer clock;
        const std::function<bool()> starts[] = {
            [&] { return show.receivers.artNetThread->Start(); },
            [&] { return show.receivers.shownetThread->Start(); },
            [&] { return show.receivers.acnThread->Start(); },
            [&] { return takeOver.Start(); },
            [&] { return clock.Start(); },
        };
        const std::map<int, long> before = ContextSwitches();
        if (!starts[which]())
        {
            state.SkipWithError("the thread did not start");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::map<int, long> started = ContextSwitches();
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const std::map<int, long> after = ContextSwitches();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        long wakeUps = 0;
        for (const auto& [task, switches] : after)
        {
            // Only the threads started here; the main thread sleeps meanwhile.
            if (before.count(task) == 0 && started.count(task) != 0)
                wakeUps += switches - started[task];
        }
        state.counters["wake_ups_per_second"] = static_cast<double>(wakeUps) / seconds;
    }
}
BENCHMARK(BM_IdleWakeUps)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
