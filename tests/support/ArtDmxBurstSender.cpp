/*
 * Builds one packet per universe at construction and then rewrites only the sequence and the
 * levels for each frame. Run keeps the schedule and calls SendFrame, which fills the packets and
 * hands them to the kernel in batches. The frame counter drives the contents, so it carries on
 * across runs. The counters are atomic because other threads may read them during a run.
 */
#include "ArtDmxBurstSender.h"

#include "ArtDmxPacket.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <thread>

namespace krTest
{
namespace
{
constexpr uint16_t kArtNetPort = 6454;
constexpr size_t kHeaderBytes = 18;
constexpr size_t kSequenceOffset = 12;

// Bytes counting up and wrapping: the 512 levels of a frame are read from an offset into it.
std::array<uint8_t, 2 * 256 + ArtDmxBurstSender::kChannels> Ramp()
{
    // A start offset is at most 255, so a frame reads no further than byte 766 of these 1024.
    std::array<uint8_t, 2 * 256 + ArtDmxBurstSender::kChannels> ramp{};
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<uint8_t>(i);
    return ramp;
}
} // namespace

ArtDmxBurstSender::ArtDmxBurstSender(unsigned int from, unsigned int to, int universes)
    : m_fd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)), m_to(to)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(from);
    // Port 0 lets the system choose one. A failed bind leaves m_fd at -1, which IsOk reports.
    if (m_fd >= 0 && bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
        close(m_fd);
        m_fd = -1;
    }
    const std::vector<uint8_t> levels(kChannels, 0);
    for (int universe = 0; universe < universes; ++universe)
        m_packets.push_back(ArtDmxPacket(levels, -1, static_cast<uint16_t>(universe)));
}

ArtDmxBurstSender::~ArtDmxBurstSender()
{
    if (m_fd >= 0)
        close(m_fd);
}

void ArtDmxBurstSender::FillFrame(uint64_t frame)
{
    static const auto ramp = Ramp();
    // Sequence 0 would tell the receiver to ignore the order.
    const auto sequence = static_cast<uint8_t>(frame % 255 + 1);
    for (size_t universe = 0; universe < m_packets.size(); ++universe)
    {
        std::vector<uint8_t>& packet = m_packets[universe];
        packet[kSequenceOffset] = sequence;
        // Frame 3 of universe 2 starts at ramp byte 5, frame 4 at byte 6, so each level rises by
        // one. The ramp repeats after 256 bytes, which makes the wrap seamless.
        std::memcpy(packet.data() + kHeaderBytes, ramp.data() + (frame + universe) % 256,
                    kChannels);
    }
}

void ArtDmxBurstSender::SendFrame()
{
    FillFrame(m_frames.load());
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(m_to);
    to.sin_port = htons(kArtNetPort);
    // Both vectors get their full size first, since the messages keep pointers into parts.
    std::vector<iovec> parts(m_packets.size());
    std::vector<mmsghdr> messages(m_packets.size());
    for (size_t i = 0; i < m_packets.size(); ++i)
    {
        parts[i] = {m_packets[i].data(), m_packets[i].size()};
        messages[i] = {};
        messages[i].msg_hdr.msg_name = &to;
        messages[i].msg_hdr.msg_namelen = sizeof to;
        messages[i].msg_hdr.msg_iov = &parts[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }
    size_t next = 0;
    while (next < messages.size())
    {
        // The call may take only some of the messages. If 4 of 10 go and the next call fails,
        // packet 4 is counted as refused and sending resumes at 5.
        const int sent = sendmmsg(m_fd, messages.data() + next,
                                  static_cast<unsigned int>(messages.size() - next), 0);
        if (sent <= 0)
        {
            // The packet the system refused is skipped; the rest still go.
            ++m_refused;
            ++next;
            continue;
        }
        m_sent += static_cast<uint64_t>(sent);
        next += static_cast<size_t>(sent);
    }
    ++m_frames;
}

void ArtDmxBurstSender::Run(double framesPerSecond, const std::atomic<bool>& stop)
{
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
    const Clock::time_point start = Clock::now();
    // Cleared first, so that the rate reads 0 until this run's first frame is out.
    m_runTicks = 0;
    m_framesBeforeRun = m_frames.load();
    for (Clock::time_point due = start; !stop; due += period)
    {
        std::this_thread::sleep_until(due);
        // Frames whose time has passed are skipped, not sent in a rush after the next.
        const Clock::rep behind = (Clock::now() - due) / period;
        m_skipped += static_cast<uint64_t>(behind);
        due += period * behind;
        SendFrame();
        m_runTicks = (Clock::now() - start).count();
    }
}

double ArtDmxBurstSender::FramesPerSecond() const
{
    const std::chrono::steady_clock::duration run(m_runTicks.load());
    if (run.count() <= 0)
        return 0.0;
    // The first frame goes out at time zero, so 40 frames a second reads about 41 after one
    // second.
    return static_cast<double>(m_frames.load() - m_framesBeforeRun.load()) /
           std::chrono::duration<double>(run).count();
}
} // namespace krTest
