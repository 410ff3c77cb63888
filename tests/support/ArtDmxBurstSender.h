#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace krTest
{
// Sends ArtDmx to one host as a desk does: each frame one burst of a packet for every port
// address 0 .. universes - 1, every one of the 512 channels a step above its level of the frame
// before. The socket belongs to the network namespace of the thread that makes the sender.
class ArtDmxBurstSender
{
public:
    static constexpr int kChannels = 512;

    // A socket bound to from (any port) sending to port 6454 of to; host-order addresses.
    ArtDmxBurstSender(unsigned int from, unsigned int to, int universes);
    ~ArtDmxBurstSender();
    ArtDmxBurstSender(const ArtDmxBurstSender&) = delete;
    ArtDmxBurstSender& operator=(const ArtDmxBurstSender&) = delete;

    bool IsOk() const { return m_fd >= 0; }

    // Sends the next frame's burst; the packets the system refused count as refused.
    void SendFrame();
    // Sends a frame every 1 / framesPerSecond seconds, on a fixed schedule, until stop is set.
    // A frame whose time has passed when the one before is sent is skipped, as a desk that
    // fell behind does: the receiver never meets more than a frame's burst at once.
    void Run(double framesPerSecond, const std::atomic<bool>& stop);

    // Counts any thread may read while the sender runs.
    uint64_t FramesSent() const { return m_frames.load(); }
    uint64_t PacketsSent() const { return m_sent.load(); }
    uint64_t PacketsRefused() const { return m_refused.load(); }
    uint64_t FramesSkipped() const { return m_skipped.load(); }
    // The frames the last Run sent per second so far; 0 before its first.
    double FramesPerSecond() const;

private:
    void FillFrame(uint64_t frame);

    int m_fd = -1;
    unsigned int m_to;
    // One packet per universe, refilled for every frame.
    std::vector<std::vector<uint8_t>> m_packets;
    std::atomic<uint64_t> m_frames{0};
    std::atomic<uint64_t> m_sent{0};
    std::atomic<uint64_t> m_refused{0};
    std::atomic<uint64_t> m_skipped{0};
    std::atomic<std::chrono::steady_clock::rep> m_runTicks{0};
    // The frames sent before the last Run began.
    std::atomic<uint64_t> m_framesBeforeRun{0};
};
} // namespace krTest
