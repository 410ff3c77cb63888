// The whole receive path with the main window open: the program's main window in this process,
// shown at 1600 x 1000 with its resource tree, the Universes list and the Network Items list
// side by side and, once the first universe exists, that universe's monitor below them; its own
// sockets, receive threads and main timer. Three consoles on peer hosts (each in a network
// namespace of its own at the far end of a veth pair) send one third of the universes each, 44
// frames a second every universe, spread evenly over each 44th of a second, with sendmmsg:
// Art-Net to their link's broadcast address, sACN to each universe's multicast group. The
// program holds none of the universes at the start: it makes them from their first packets.
//
// In the same run a bare recvmmsg sink, bound to the same port with the same receive buffer,
// takes the same datagrams (broadcast and multicast datagrams reach every socket on the port).
// Reported for the program (the frames its universes took) and for the sink: the datagrams lost
// over the whole run, the first second included, and those not taken by the end of the first
// second; the kernel's drops of each socket; the user-interface thread's share of a core (from
// /proc/self/task/<tid>/stat) and the receive thread's; the load average.
// The goal: the program loses at most what the sink loses plus 0.01 % of the datagrams sent.
//
// sACN reaches the program only for the groups it has joined, and it joins none for universes
// it does not hold: before the consoles start, the bench has the window's sACN detection join
// the groups of every sent universe at once, as its scan joins each window of universes (the
// socket spreads the memberships over sockets of 20). The sink joins no group of its own: it
// takes what the host's memberships let in.
//
// Needs a display (xvfb-run) and a private network namespace with only lo in which it may make
// veth pairs and network namespaces, as root there:
//   unshare --net -- bash -c 'ip link set lo up; xvfb-run -a ./ReceiveWithWindowBench'
// Options of its own, before or among the benchmark library's:
//   --artnet_universes=N (4766), --sacn_universes=N (4035), --seconds=S (15, at least 2).
// BM_SinkAlone runs the same consoles and sink without the window (the sACN groups joined by an
// sACN endpoint of the program's), for what the machine itself takes at the time.

#include "support/BenchNetwork.h"

#include "Canvas/krUniverseCanvas.h"
#include "Dialogs/krSettingsRules.h"
#include "Dialogs/krsACNDetection.h"
#include "KorvidMainFrame/krMainFrame.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Socket/krAcnSocket.h"
#include "Socket/krArtNetReceiveThread.h"
#include "Socket/krACNReceiveThread.h"
#include "TabPanel/krTabPanel.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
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

constexpr int kFramesPerSecond = 44;
constexpr int kConsoles = 3;
// Each frame's universes go out in this many equal parts, evenly over the frame's time.
constexpr int kPartsPerFrame = 20;
// The receive buffer the program's sockets ask for; the sink asks for the same.
constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;
constexpr int kSendBufferBytes = 4 * 1024 * 1024;
constexpr int kSinkBatch = 64;
constexpr size_t kDatagramBytes = 1536;
// The goal's allowance over the sink's loss, in percent of the datagrams sent.
constexpr double kGoalAllowancePercent = 0.01;
// How often the bench looks at the window while the consoles send.
constexpr int kCheckMs = 20;
// After the consoles' last frame, for what waits in the sockets.
constexpr auto kDrainTime = std::chrono::milliseconds(500);
// From the window's start to the consoles' first frame.
constexpr auto kLeadTime = std::chrono::milliseconds(300);
constexpr int kFrameWidth = 1600;
constexpr int kFrameHeight = 1000;

struct Options
{
    int artNetUniverses = 4766;
    int acnUniverses = 4035;
    int seconds = 15;
};
Options g_options;

// One protocol: where its datagrams go, how they are made and where the levels and the
// sequence number lie.
struct Protocol
{
    const char* name;
    int type;
    uint16_t port;
    // The first universe number sent.
    int first;
    bool multicast;
    size_t sequenceOffset;
    size_t levelsOffset;
    Bytes (*packet)(int number);
    int Options::*count;
};

// ArtDmx of 512 slots for the port address.
Bytes ArtDmxFor(int portAddress)
{
    Bytes packet = {'A',  'r', 't', '-', 'N', 'e', 't', 0,    0x00,
                    0x50, 0,   14,  1,   0,   0,   0,   0x02, 0x00};
    packet[14] = static_cast<uint8_t>(portAddress);
    packet[15] = static_cast<uint8_t>(portAddress >> 8);
    packet.resize(18 + 512, 0x80);
    return packet;
}

// An E1.31 data packet of 512 slots for the universe, priority 100; the sequence is byte 111.
Bytes AcnPacket(int universe)
{
    return krBench::AcnFor(universe, "ReceiveWithWindowBench");
}

// Art-Net port addresses from 0, sACN universes from 1 (0 is none).
const Protocol kArtNet = {
    "Art-Net", krUNIVERSE_ARTNET, 6454, 0, false, 12, 18, ArtDmxFor, &Options::artNetUniverses,
};
const Protocol kAcn = {
    "sACN", krUNIVERSE_SACN, krAcnSocket::kPort,     1, true, 111,
    126,    AcnPacket,       &Options::acnUniverses,
};

// Whether the datagram is one the consoles send: an ArtDmx, or an E1.31 packet.
bool IsConsoleDatagram(const uint8_t* data, size_t length)
{
    static const uint8_t kArtNetHeader[] = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x50};
    static const uint8_t kAcnIdentifier[] = {'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0};
    if (length >= 18 && std::memcmp(data, kArtNetHeader, sizeof kArtNetHeader) == 0)
        return true;
    return length >= 126 && std::memcmp(data + 4, kAcnIdentifier, sizeof kAcnIdentifier) == 0;
}

bool RunIp(const std::string& arguments)
{
    const std::string command = "ip " + arguments;
    const int status = std::system(command.c_str());
    if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    std::fprintf(stderr, "\"%s\" failed\n", command.c_str());
    return false;
}

std::string CommandOutput(const std::string& command)
{
    std::string text;
    if (FILE* output = popen(command.c_str(), "r"))
    {
        char line[512];
        while (fgets(line, sizeof line, output))
            text += line;
        pclose(output);
    }
    return text;
}

bool WaitForLinkUp(const std::string& name)
{
    const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end)
    {
        if (CommandOutput("ip -o link show " + name).find("state UP") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

sockaddr_in Address(const std::string& dotted, uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, dotted.c_str(), &address.sin_addr);
    address.sin_port = htons(port);
    return address;
}

sockaddr_in Address(unsigned int hostOrder, uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(hostOrder);
    address.sin_port = htons(port);
    return address;
}

// The CPU seconds the thread of this process has used so far (utime and stime of its stat).
double TaskCpuSeconds(long task)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(task) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // From the state (the stat's third field) on: utime and stime are the 14th and 15th.
    double ticks = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index)
    {
        if (index >= 14)
            ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ThreadCpuSeconds(wxThread* thread)
{
    clockid_t clock;
    timespec used{};
    if (!thread || pthread_getcpuclockid(static_cast<pthread_t>(thread->GetId()), &clock) != 0 ||
        clock_gettime(clock, &used) != 0)
        return 0;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

double LoadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    double oneMinute = 0;
    loadavg >> oneMinute;
    return oneMinute;
}

// The kernel's drops of the UDP sockets on the port (/proc/net/udp), those of the socket with
// the inode apart.
struct SocketDrops
{
    long ofInode = 0;
    long others = 0;
};

SocketDrops DropsOnPort(uint16_t port, unsigned long inode)
{
    SocketDrops drops;
    std::ifstream udp("/proc/net/udp");
    std::string line;
    std::getline(udp, line);
    while (std::getline(udp, line))
    {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
        unsigned long socketInode = 0;
        std::string references, pointer;
        long dropped = 0;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
              timeout >> socketInode >> references >> pointer >> dropped))
            continue;
        const size_t colon = local.find(':');
        if (colon == std::string::npos || std::stoul(local.substr(colon + 1), nullptr, 16) != port)
            continue;
        (socketInode == inode ? drops.ofInode : drops.others) += dropped;
    }
    return drops;
}

// The multicast groups joined on the interface (/proc/net/igmp), the all-hosts group included.
int GroupsJoined(const std::string& interfaceName)
{
    std::ifstream igmp("/proc/net/igmp");
    std::string line;
    while (std::getline(igmp, line))
    {
        if (line.empty() || line[0] == '\t' || line[0] == ' ')
            continue;
        std::istringstream fields(line);
        std::string index, name, colon;
        int count = 0;
        if (fields >> index >> name >> colon >> count && name == interfaceName)
            return count;
    }
    return 0;
}

// Ends the process when a run has not finished in time: a run must never hang.
class Watchdog
{
public:
    Watchdog(std::chrono::seconds limit, std::string what)
        : m_thread([this, limit, what = std::move(what)] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (m_done.wait_for(lock, limit, [this] { return m_finished; }))
                  return;
              std::fprintf(stderr, "%s did not finish within %lld s\n", what.c_str(),
                           static_cast<long long>(limit.count()));
              std::_Exit(2);
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

// One console's frames: a socket, a packet for each of its universes, and the pace.
class Console
{
public:
    Console(const Protocol& protocol, int first, int count, bool changing)
        : m_protocol(protocol), m_changing(changing)
    {
        for (int number = first; number < first + count; ++number)
            m_packets.push_back(protocol.packet(number));
        for (size_t i = 0; i < m_levels.size(); ++i)
            m_levels[i] = static_cast<uint8_t>(i);
    }
    ~Console()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Opens the socket on the peer's address; broadcasts go to the link's broadcast address,
    // multicasts leave by the peer's link. On the peer's thread.
    bool Open(const std::string& own, const std::string& broadcast, int first)
    {
        m_descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const sockaddr_in local = Address(own, 0);
        const int on = 1;
        const int off = 0;
        const in_addr from = local.sin_addr;
        setsockopt(m_descriptor, SOL_SOCKET, SO_SNDBUF, &kSendBufferBytes, sizeof kSendBufferBytes);
        bool ok = bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
        if (m_protocol.multicast)
            ok = ok &&
                 setsockopt(m_descriptor, IPPROTO_IP, IP_MULTICAST_IF, &from, sizeof from) == 0 &&
                 setsockopt(m_descriptor, IPPROTO_IP, IP_MULTICAST_LOOP, &off, sizeof off) == 0;
        else
            ok = ok && setsockopt(m_descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
        for (size_t i = 0; i < m_packets.size(); ++i)
        {
            const unsigned int number =
                static_cast<unsigned int>(first) + static_cast<unsigned int>(i);
            m_targets.push_back(m_protocol.multicast
                                    ? Address(krAcnSocket::GroupOf(number), m_protocol.port)
                                    : Address(broadcast, m_protocol.port));
        }
        return ok;
    }

    // Sends rounds frames of every universe from start on, at 44 frames a second, until done
    // or stopped. On the peer's thread.
    void Send(Clock::time_point start, int rounds, const std::atomic<bool>& stop)
    {
        const auto period = std::chrono::nanoseconds(1000000000 / kFramesPerSecond);
        const size_t count = m_packets.size();
        const size_t part = (count + kPartsPerFrame - 1) / kPartsPerFrame;
        for (int round = 0; round < rounds && !stop; ++round)
        {
            NextFrame(round + 1);
            for (size_t first = 0, index = 0; first < count; first += part, ++index)
            {
                std::this_thread::sleep_until(start + period * round +
                                              period * static_cast<long>(index) / kPartsPerFrame);
                m_sent += krBench::SendDatagrams(m_descriptor, m_packets, m_targets, first,
                                                 std::min(count, first + part));
            }
        }
    }

    long Sent() const { return m_sent; }

private:
    // The frame's sequence number and, when they change, its levels: each level one more than
    // in the frame before.
    void NextFrame(int frame)
    {
        for (Bytes& packet : m_packets)
        {
            packet[m_protocol.sequenceOffset] = static_cast<uint8_t>(frame % 255 + 1);
            if (m_changing)
                std::copy_n(m_levels.begin() + frame % 256, 512,
                            packet.begin() + static_cast<std::ptrdiff_t>(m_protocol.levelsOffset));
        }
    }

    const Protocol& m_protocol;
    const bool m_changing;
    int m_descriptor = -1;
    std::atomic<long> m_sent{0};
    // 0 to 255 three times: 512 levels from any start.
    std::vector<uint8_t> m_levels = std::vector<uint8_t>(3 * 256);
    std::vector<Bytes> m_packets;
    std::vector<sockaddr_in> m_targets;
};

// A peer host with one console: a thread in a network namespace of its own at the far end of
// the veth pair rww<n>h (this host's end, 10.99.<n>.1/24) and rww<n>p (the peer's,
// 10.99.<n>.2/24).
class Peer
{
public:
    Peer(int n, const Protocol& protocol, int first, int count, bool changing)
        : m_subnet("10.99." + std::to_string(n) + "."),
          m_hostEnd("rww" + std::to_string(n) + "h"),
          m_peerEnd("rww" + std::to_string(n) + "p"),
          m_first(first),
          m_multicast(protocol.multicast),
          m_console(protocol, first, count, changing)
    {
    }
    ~Peer()
    {
        m_stop = true;
        if (!m_scheduled)
            m_schedule.set_value({Clock::now(), 0});
        if (m_thread.joinable())
        {
            if (!m_configured)
                m_configure.set_value(false);
            m_thread.join();
        }
        if (m_linked)
            RunIp("link del " + m_hostEnd);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Makes the pair, moves the peer's end into the peer's namespace and waits until the
    // console's socket is open and this host's end is up.
    bool Connect()
    {
        if (!RunIp("link add " + m_hostEnd + " type veth peer name " + m_peerEnd))
            return false;
        m_linked = true;
        if (!RunIp("addr add " + m_subnet + "1/24 brd + dev " + m_hostEnd) ||
            !RunIp("link set " + m_hostEnd + " up"))
            return false;
        std::future<long> task = m_task.get_future();
        m_thread = std::thread([this] { Run(); });
        const long peerTask = task.get();
        const bool moved = peerTask > 0 &&
                           RunIp("link set " + m_peerEnd + " netns " + std::to_string(peerTask));
        m_configured = true;
        m_configure.set_value(moved);
        return moved && m_ready.get_future().get() && WaitForLinkUp(m_hostEnd);
    }

    // The console sends rounds frames from start on.
    void Start(Clock::time_point start, int rounds)
    {
        m_scheduled = true;
        m_schedule.set_value({start, rounds});
    }

    long Sent() const { return m_console.Sent(); }
    bool Done() const { return m_done; }
    const std::string& HostEnd() const { return m_hostEnd; }

private:
    struct Schedule
    {
        Clock::time_point start;
        int rounds;
    };

    void Run()
    {
        const bool own = unshare(CLONE_NEWNET) == 0;
        m_task.set_value(own ? static_cast<long>(syscall(SYS_gettid)) : -1);
        if (!own || !m_configure.get_future().get())
        {
            m_ready.set_value(false);
            m_done = true;
            return;
        }
        const bool ready = RunIp("link set lo up") &&
                           RunIp("addr add " + m_subnet + "2/24 brd + dev " + m_peerEnd) &&
                           RunIp("link set " + m_peerEnd + " up") &&
                           (!m_multicast || RunIp("route add 224.0.0.0/4 dev " + m_peerEnd)) &&
                           m_console.Open(m_subnet + "2", m_subnet + "255", m_first);
        m_ready.set_value(ready);
        const Schedule schedule = m_schedule.get_future().get();
        if (ready)
            m_console.Send(schedule.start, schedule.rounds, m_stop);
        m_done = true;
    }

    const std::string m_subnet;
    const std::string m_hostEnd;
    const std::string m_peerEnd;
    const int m_first;
    const bool m_multicast;
    Console m_console;
    bool m_linked = false;
    bool m_configured = false;
    bool m_scheduled = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::promise<long> m_task;
    std::promise<bool> m_configure;
    std::promise<bool> m_ready;
    std::promise<Schedule> m_schedule;
    std::thread m_thread;
};

// The bare receiver: a socket on the port with the program's socket options and receive
// buffer, read with recvmmsg on a thread of its own; counts the consoles' datagrams.
class Sink
{
public:
    explicit Sink(uint16_t port) : m_descriptor(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        const int on = 1;
        const timeval wait = {0, 100000};
        setsockopt(m_descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        setsockopt(m_descriptor, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
        setsockopt(m_descriptor, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes,
                   sizeof kReceiveBufferBytes);
        setsockopt(m_descriptor, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        socklen_t length = sizeof m_bufferBytes;
        getsockopt(m_descriptor, SOL_SOCKET, SO_RCVBUF, &m_bufferBytes, &length);
        const sockaddr_in local = Address(INADDR_ANY, port);
        struct stat status
        {
        };
        m_ok = bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
               fstat(m_descriptor, &status) == 0;
        m_inode = status.st_ino;
        if (m_ok)
            m_thread = std::thread([this] { Run(); });
    }
    ~Sink()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        close(m_descriptor);
    }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    bool IsOk() const { return m_ok; }
    long Received() const { return m_received; }
    unsigned long Inode() const { return m_inode; }
    int BufferBytes() const { return m_bufferBytes; }

private:
    void Run()
    {
        std::vector<uint8_t> buffer(kSinkBatch * kDatagramBytes);
        std::vector<iovec> parts(kSinkBatch);
        std::vector<mmsghdr> messages(kSinkBatch);
        for (int i = 0; i < kSinkBatch; ++i)
        {
            parts[i] = {buffer.data() + i * kDatagramBytes, kDatagramBytes};
            messages[i].msg_hdr = {};
            messages[i].msg_hdr.msg_iov = &parts[i];
            messages[i].msg_hdr.msg_iovlen = 1;
        }
        while (!m_stop)
        {
            const int count =
                recvmmsg(m_descriptor, messages.data(), kSinkBatch, MSG_WAITFORONE, nullptr);
            long matching = 0;
            for (int i = 0; i < count; ++i)
                matching +=
                    IsConsoleDatagram(buffer.data() + i * kDatagramBytes, messages[i].msg_len);
            m_received += matching;
        }
    }

    int m_descriptor;
    bool m_ok = false;
    int m_bufferBytes = 0;
    unsigned long m_inode = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_received{0};
    std::thread m_thread;
};

// Answers every modal dialog at once (there is nobody to answer it) and counts them.
class AnswerDialogs : public wxModalDialogHook
{
public:
    AnswerDialogs() { Register(); }
    ~AnswerDialogs() override { Unregister(); }
    int Answered() const { return m_answered; }

protected:
    int Enter(wxDialog*) override
    {
        ++m_answered;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    int m_answered = 0;
};

// Runs the event loop, as the program's main loop runs, and asks done every kCheckMs whether
// to leave it; false when the guard ran out first.
bool RunEventsUntil(const std::function<bool()>& done, Clock::duration guard)
{
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    const Clock::time_point end = Clock::now() + guard;
    bool met = false;
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        met = done();
        if (met || Clock::now() >= end)
            loop.ScheduleExit();
    });
    check.Start(kCheckMs);
    loop.Run();
    return met;
}

int PageNamed(wxAuiNotebook& notebook, const wxString& text)
{
    for (size_t page = 0; page < notebook.GetPageCount(); ++page)
    {
        if (notebook.GetPageText(page) == text)
            return static_cast<int>(page);
    }
    return wxNOT_FOUND;
}

// The main window as the program starts it, shown at the screen's size, with the Universes and
// Network Items lists side by side in its main tab panel and the resource tree beside them.
class MainWindow
{
public:
    MainWindow()
        : m_frame(new krMainFrame(nullptr, wxID_ANY, "Korvid v4", wxDefaultPosition,
                                  wxSize(kFrameWidth, kFrameHeight)))
    {
        m_frame->Show();
        RunEventsUntil([this] { return !m_frame->IsFirstTickPending(); }, std::chrono::seconds(10));
        m_panel = m_frame->GetMainTabPanel();
        if (!m_panel)
            return;
        const int universes = PageNamed(*m_panel, "Universes");
        const int items = PageNamed(*m_panel, "Network Items");
        if (universes == wxNOT_FOUND || items == wxNOT_FOUND)
            return;
        // A list tab hidden at start gets its list when it is first shown.
        m_panel->SetSelection(static_cast<size_t>(universes));
        RunEventsUntil([] { return true; }, std::chrono::milliseconds(200));
        m_universes = m_panel->GetPage(static_cast<size_t>(universes));
        m_networkItems = m_panel->GetPage(static_cast<size_t>(items));
        m_panel->Split(static_cast<size_t>(items), wxRIGHT);
        SelectUniverses();
        RunEventsUntil([] { return true; }, std::chrono::milliseconds(200));
    }
    // The window is gone when this returns: the next run's window must not meet it.
    ~MainWindow()
    {
        wxWeakRef<krMainFrame> frame(m_frame);
        m_frame->Destroy();
        for (int pass = 0; frame && pass < 100; ++pass)
            wxTheApp->ProcessIdle();
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    krMainFrame& Frame() { return *m_frame; }

    // Opens the universe's monitor as a double click on it does, below the lists.
    void OpenMonitor(krUniverse& universe)
    {
        if (!m_panel)
            return;
        universe.Activate();
        for (size_t page = 0; page < m_panel->GetPageCount(); ++page)
        {
            if (dynamic_cast<krUniverseCanvas*>(m_panel->GetPage(page)))
            {
                m_monitor = m_panel->GetPage(page);
                m_panel->Split(page, wxBOTTOM);
                break;
            }
        }
        SelectUniverses();
    }

    // The names of the panes the run needs shown that are not shown on screen.
    std::string NotShown() const
    {
        const wxAuiPaneInfo& tree = m_frame->GetPaneManager().GetPane("Resource Tree");
        const std::pair<const char*, wxWindow*> needed[] = {
            {"Universes list", m_universes},
            {"Network Items list", m_networkItems},
            {"resource tree", tree.IsOk() ? tree.window : nullptr},
            {"universe monitor", m_monitor}};
        std::string missing;
        for (const auto& [name, window] : needed)
        {
            if (!window || !window->IsShownOnScreen())
                missing += (missing.empty() ? "" : ", ") + std::string(name);
        }
        return missing;
    }

private:
    void SelectUniverses()
    {
        const int page = m_panel->GetPageIndex(m_universes);
        if (page != wxNOT_FOUND)
            m_panel->SetSelection(static_cast<size_t>(page));
    }

    krMainFrame* m_frame;
    krTabPanel* m_panel = nullptr;
    wxWindow* m_universes = nullptr;
    wxWindow* m_networkItems = nullptr;
    wxWindow* m_monitor = nullptr;
};

// The universes of the type the program holds, and the frames they took.
struct Universes
{
    int made = 0;
    long framesTaken = 0;
};

// Under the universe list's guard, as the receive threads read the list: any thread.
Universes UniversesOfType(int type)
{
    Universes universes;
    if (!g_UniverseList)
        return universes;
    wxMutexLocker lock(g_UniverseList->GetMutex());
    for (gxObjectWithProperties* object : *g_UniverseList->GetPool())
    {
        auto* universe = dynamic_cast<krUniverse*>(object);
        if (!universe || universe->GetType() != type)
            continue;
        ++universes.made;
        universes.framesTaken += static_cast<long>(universe->GetFramesTaken());
    }
    return universes;
}

size_t UniverseCount()
{
    if (!g_UniverseList)
        return 0;
    wxMutexLocker lock(g_UniverseList->GetMutex());
    return g_UniverseList->GetPool()->size();
}

// What was sent and taken up to one moment of the run.
struct Snapshot
{
    Clock::time_point at;
    long sent = 0;
    long taken = 0;
    int made = 0;
    long sinkReceived = 0;
    double userInterfaceSeconds = 0;
    double receiveThreadSeconds = 0;
};

double Percent(long part, long whole)
{
    return 100.0 * static_cast<double>(part) / static_cast<double>(std::max(whole, 1L));
}

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// One run: the consoles, the sink and the window, and what the bench saw.
class ReceiveRun
{
public:
    ReceiveRun(const Protocol& protocol, int universes, bool changing, bool withWindow)
        : m_protocol(protocol),
          m_universes(universes),
          m_changing(changing),
          m_withWindow(withWindow)
    {
        const int share = (universes + kConsoles - 1) / kConsoles;
        for (int n = 0; n < kConsoles; ++n)
        {
            const int first = protocol.first + n * share;
            const int count = std::min(share, universes - n * share);
            if (count > 0)
                m_peers.push_back(std::make_unique<Peer>(n + 1, protocol, first, count, changing));
        }
    }

    // The consoles' links, the sink and the window with its panes; what failed, or empty.
    std::string Prepare()
    {
        for (auto& peer : m_peers)
        {
            if (!peer->Connect())
                return "a peer host could not be set up (veth pairs and namespaces need root)";
        }
        m_sink = std::make_unique<Sink>(m_protocol.port);
        if (!m_sink->IsOk())
            return "the sink could not bind its port";
        if (!m_withWindow)
        {
            if (m_protocol.multicast)
            {
                m_memberships = std::make_unique<krAcnSocket>(nullptr, krAcnSocket::kEventId);
                for (int number = m_protocol.first; number < m_protocol.first + m_universes;
                     ++number)
                    m_memberships->AddUniverse(static_cast<unsigned int>(number));
            }
            return std::string();
        }
        m_window = std::make_unique<MainWindow>();
        if (m_protocol.multicast)
        {
            krsACNDetection* detection = m_window->Frame().GetAcnDetection();
            if (!detection)
                return "the window has no sACN detection";
            detection->HandleMemberships(m_protocol.first, m_protocol.first + m_universes - 1,
                                         false);
        }
        return std::string();
    }

    // Sends for the seconds while the window runs. The figures are taken on a thread of the
    // bench's own, on time however far the user-interface thread falls behind; the run ends
    // once that thread has caught up. False when it did not within a minute of the sending.
    bool Measure(int seconds)
    {
        if (m_window)
            m_receiveThread =
                m_protocol.multicast
                    ? static_cast<wxThread*>(m_window->Frame().GetAcnReceiveThread())
                    : static_cast<wxThread*>(m_window->Frame().GetArtNetReceiveThread());
        m_userInterfaceTask = static_cast<long>(syscall(SYS_gettid));
        m_loadBefore = LoadAverage();
        m_begin = Take();
        m_start = Clock::now() + kLeadTime;
        for (auto& peer : m_peers)
            peer->Start(m_start, seconds * kFramesPerSecond);
        std::atomic<bool> finished{false};
        std::thread meter([this, &finished] {
            Meter();
            finished = true;
        });
        const bool ended = RunEventsUntil(
            [&] {
                if (m_window && !m_monitorOpened)
                    OpenMonitorOnceMade();
                if (m_window)
                    NoteWhenAllMade();
                return finished.load();
            },
            std::chrono::seconds(seconds) + std::chrono::seconds(60));
        meter.join();
        m_userInterfaceLag = Seconds(Clock::now() - m_end.at);
        if (m_window)
            m_notShown = m_window->NotShown();
        m_loadAfter = LoadAverage();
        return ended;
    }

    void Report(benchmark::State& state) const
    {
        for (const auto& [name, value] : m_figures)
            state.counters[name] = value;
        // How long after the run's end the user-interface thread came back to its timers.
        state.counters["ui_lag_s"] = m_userInterfaceLag;
        state.counters["load_after"] = m_loadAfter;
        std::string label = !m_withWindow ? std::string("sink alone")
                                          : std::string(GoalMet() ? "goal met" : "goal missed") +
                                                ": program loss at most sink loss + 0.01 %";
        if (!m_notShown.empty())
            label += "; not shown: " + m_notShown;
        state.SetLabel(label);
    }

    const std::string& NotShown() const { return m_notShown; }

private:
    using Figures = std::vector<std::pair<std::string, double>>;

    bool GoalMet() const
    {
        const long sent = m_end.sent;
        return Percent(sent - m_end.taken, sent) <=
               Percent(sent - m_end.sinkReceived, sent) + kGoalAllowancePercent;
    }

    // The figures of what the meter took.
    Figures MeasuredFigures() const
    {
        const long sent = m_end.sent;
        const long programLost = sent - m_end.taken;
        const long sinkLost = sent - m_end.sinkReceived;
        const SocketDrops drops = DropsOnPort(m_protocol.port, m_sink->Inode());
        const double sending = Seconds(m_sent.at - m_begin.at);
        Figures figures = {
            {"universes", m_universes},
            // By the run's end.
            {"universes_made", m_end.made},
            // -1: not all of them by the run's end.
            {"all_made_after_s", m_allMadeAfter},
            // The user-interface thread's CPU time until it had made them all and handled what
            // their making announced, which the machine's load does not stretch as it stretches
            // the time: what making the universes costs. -1 when it did not by the run's end.
            {"ui_cpu_s_until_all_made", m_userInterfaceSecondsToAllMade.load()},
            {"sent", static_cast<double>(sent)},
            {"program_lost", static_cast<double>(programLost)},
            {"program_lost_percent", Percent(programLost, sent)},
            {"sink_lost", static_cast<double>(sinkLost)},
            {"sink_lost_percent", Percent(sinkLost, sent)},
            {"goal_met", GoalMet() ? 1 : 0},
            {"first_second_at_s", Seconds(m_firstSecond.at - m_start)},
            {"first_second_program_not_taken_percent",
             Percent(m_firstSecond.sent - m_firstSecond.taken, m_firstSecond.sent)},
            {"first_second_sink_not_taken_percent",
             Percent(m_firstSecond.sent - m_firstSecond.sinkReceived, m_firstSecond.sent)},
            {"program_socket_drops", static_cast<double>(drops.others)},
            {"sink_socket_drops", static_cast<double>(drops.ofInode)},
            {"sink_buffer_bytes", m_sink->BufferBytes()},
            {"ui_core_percent",
             100.0 * (m_sent.userInterfaceSeconds - m_begin.userInterfaceSeconds) / sending},
            {"ui_core_percent_first_second",
             100.0 * (m_firstSecond.userInterfaceSeconds - m_begin.userInterfaceSeconds) /
                 Seconds(m_firstSecond.at - m_begin.at)},
            {"receive_thread_core_percent",
             100.0 * (m_sent.receiveThreadSeconds - m_begin.receiveThreadSeconds) / sending},
            {"load_before", m_loadBefore}};
        if (m_protocol.multicast)
        {
            int fewest = m_universes + 1;
            for (const auto& peer : m_peers)
                fewest = std::min(fewest, GroupsJoined(peer->HostEnd()));
            figures.emplace_back("groups_joined_per_link", fewest);
        }
        return figures;
    }

    // The figures at once, before the run waits for the user-interface thread: they are out
    // even when the watchdog ends the process meanwhile.
    void PrintFigures() const
    {
        std::string line = std::string(m_withWindow ? "" : "sink alone, ") + m_protocol.name +
                           (m_changing ? " changing:" : " static:");
        for (const auto& [name, value] : m_figures)
        {
            char text[32];
            std::snprintf(text, sizeof text, "%.6g", value);
            line += " " + name + "=" + text;
        }
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    Snapshot Take() const
    {
        Snapshot snapshot;
        snapshot.at = Clock::now();
        snapshot.sinkReceived = m_sink->Received();
        const Universes universes = UniversesOfType(m_protocol.type);
        snapshot.taken = universes.framesTaken;
        snapshot.made = universes.made;
        // After the receivers: a console counts a batch once the batch is delivered.
        for (const auto& peer : m_peers)
            snapshot.sent += peer->Sent();
        snapshot.userInterfaceSeconds = TaskCpuSeconds(m_userInterfaceTask);
        snapshot.receiveThreadSeconds = ThreadCpuSeconds(m_receiveThread);
        return snapshot;
    }

    // The first second, the end of the sending and the end of the run after the drain, and
    // when the last universe was made. On the meter's thread.
    void Meter()
    {
        const Clock::time_point firstSecond = m_start + std::chrono::seconds(1);
        bool firstTaken = false;
        bool sent = false;
        for (;;)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const Clock::time_point now = Clock::now();
            if (!firstTaken && now >= firstSecond)
            {
                m_firstSecond = Take();
                firstTaken = true;
            }
            if (m_allMadeAfter < 0 && UniverseCount() >= static_cast<size_t>(m_universes))
                m_allMadeAfter = Seconds(now - m_start);
            if (!sent && firstTaken && AllSent())
            {
                m_sent = Take();
                sent = true;
            }
            if (sent && now >= m_sent.at + kDrainTime)
                break;
        }
        m_end = Take();
        m_figures = MeasuredFigures();
        PrintFigures();
    }

    bool AllSent() const
    {
        return std::all_of(m_peers.begin(), m_peers.end(),
                           [](const std::unique_ptr<Peer>& peer) { return peer->Done(); });
    }

    // Once every universe exists and no event waits, the user-interface thread's CPU time so
    // far. On that thread.
    void NoteWhenAllMade()
    {
        if (m_userInterfaceSecondsToAllMade >= 0 ||
            UniverseCount() < static_cast<size_t>(m_universes) || wxTheApp->HasPendingEvents())
            return;
        m_userInterfaceSecondsToAllMade =
            TaskCpuSeconds(m_userInterfaceTask) - m_begin.userInterfaceSeconds;
    }

    void OpenMonitorOnceMade()
    {
        if (krUniverse* universe = krUniverse::FindUniverse(m_protocol.first, m_protocol.type))
        {
            m_window->OpenMonitor(*universe);
            m_monitorOpened = true;
        }
    }

    const Protocol& m_protocol;
    const int m_universes;
    const bool m_changing;
    const bool m_withWindow;
    // Declared before the window: the window, and its receive threads, go first.
    std::vector<std::unique_ptr<Peer>> m_peers;
    std::unique_ptr<Sink> m_sink;
    // Without the window: the memberships that let the sACN datagrams in.
    std::unique_ptr<krAcnSocket> m_memberships;
    std::unique_ptr<MainWindow> m_window;
    wxThread* m_receiveThread = nullptr;
    long m_userInterfaceTask = 0;
    bool m_monitorOpened = false;
    // Written by the meter's thread until it ends; -1 while any universe is missing.
    double m_allMadeAfter = -1;
    // Written by the user-interface thread, read by the meter's.
    std::atomic<double> m_userInterfaceSecondsToAllMade{-1};
    double m_loadBefore = 0;
    double m_loadAfter = 0;
    double m_userInterfaceLag = 0;
    std::string m_notShown;
    Clock::time_point m_start;
    Snapshot m_begin;
    Snapshot m_firstSecond;
    Snapshot m_sent;
    Snapshot m_end;
    Figures m_figures;
};

// Where the preferences look for the fixture library by default: an empty one there keeps the
// window from stopping to offer one.
void PutFixtureLibrary()
{
    const wxString library =
        krSettingsRules::DefaultLibraryFile(wxStandardPaths::Get().GetDocumentsDir());
    wxFileName::Mkdir(wxFileName(library).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream(library.utf8_string(), std::ios::binary | std::ios::app);
}

void RunReceive(benchmark::State& state, const Protocol* protocol, bool changing, bool withWindow)
{
    if (!krBench::InPrivateNetwork())
    {
        state.SkipWithError("run inside a private network namespace with only lo");
        return;
    }
    const int universes = g_options.*(protocol->count);
    const int seconds = g_options.seconds;
    for (auto _ : state)
    {
        AnswerDialogs dialogs;
        // The window may take minutes to catch up with a backlog of universes to make.
        Watchdog watchdog(std::chrono::seconds(240 + 4 * seconds),
                          std::string("the ") + protocol->name + " run");
        PutFixtureLibrary();
        ReceiveRun run(*protocol, universes, changing, withWindow);
        if (const std::string failed = run.Prepare(); !failed.empty())
        {
            state.SkipWithError(failed.c_str());
            return;
        }
        const bool ended = run.Measure(seconds);
        run.Report(state);
        state.counters["dialogs_answered"] = dialogs.Answered();
        if (!ended)
            state.SkipWithError("the consoles did not finish in time");
        else if (!run.NotShown().empty())
            state.SkipWithError(("not shown on screen: " + run.NotShown()).c_str());
    }
}

void RegisterBenchmarks()
{
    for (const bool withWindow : {true, false})
    {
        for (const Protocol* protocol : {&kArtNet, &kAcn})
        {
            for (const bool changing : {false, true})
            {
                const std::string name =
                    std::string(withWindow ? "BM_ReceiveWithWindow/" : "BM_SinkAlone/") +
                    protocol->name + (changing ? "/changing" : "/static");
                benchmark::RegisterBenchmark(name.c_str(), RunReceive, protocol, changing,
                                             withWindow)
                    ->Iterations(1)
                    ->Unit(benchmark::kSecond);
            }
        }
    }
}

// Takes the bench's own options out of the arguments; false for a bad one.
bool TakeOptions(int& argc, char** argv)
{
    const std::pair<const char*, int*> options[] = {
        {"--artnet_universes=", &g_options.artNetUniverses},
        {"--sacn_universes=", &g_options.acnUniverses},
        {"--seconds=", &g_options.seconds}};
    int kept = 1;
    for (int i = 1; i < argc; ++i)
    {
        bool taken = false;
        for (const auto& [prefix, value] : options)
        {
            const size_t length = std::strlen(prefix);
            if (std::strncmp(argv[i], prefix, length) == 0)
            {
                *value = std::atoi(argv[i] + length);
                taken = true;
            }
        }
        if (!taken)
            argv[kept++] = argv[i];
    }
    argc = kept;
    return g_options.artNetUniverses >= 1 && g_options.artNetUniverses <= 32768 &&
           g_options.acnUniverses >= 1 &&
           g_options.acnUniverses <= static_cast<int>(krAcnSocket::kMaxUniverse) &&
           g_options.seconds >= 2;
}
} // namespace

// The window benchmarks' main with the bench's own options: the GUI library runs with its
// application object on the display and the PNG pictures readable, as the program does.
int main(int argc, char** argv)
{
    if (!TakeOptions(argc, argv))
    {
        std::fprintf(stderr,
                     "usage: %s [--artnet_universes=1..32768] [--sacn_universes=1..64000]"
                     " [--seconds=2..] [benchmark options]\n",
                     argv[0]);
        return 2;
    }
    // No session bus: the secret store must not wait for one.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvid-bench-bus", 1);
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxImage::AddHandler(new wxPNGHandler);
    RegisterBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
