#include "ArtDmxBurstSender.h"
#include "ProcessReadings.h"
#include "../ProgramTest.h"

#include "Dialogs/krSettingsStore.h"
#include "KorvidObjects/krUniverse.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// Every channel of a thousand universes changes every frame. At the full DMX frame rate (44)
// the sanitized build's receive thread takes about three quarters of a core and dropped
// thousands of frames while the machine was busy; half the rate leaves it room.
constexpr int kUniverses = 1000;
constexpr double kFramesPerSecond = 22.0;
// Before the stream, a few frames a second while the program makes the universes from the
// first ones, as a show that holds them would have them already: making a thousand universes
// holds the universe look-up guard, and under the full stream the socket overflowed meanwhile.
constexpr double kWarmUpFramesPerSecond = 2.0;
constexpr auto kWarmUp = 5s;
// The history the settings ask for, and the memory they allow it: a short log time keeps the
// run short, and the memory is far below the 1000 x 20 s x 44 frames of 512 levels (about
// 450 MB) that the history would take without a budget.
constexpr int kLogTimeSeconds = 20;
constexpr int kHistoryMemoryMB = 64;
// Once the history has filled (log time and some seconds), the memory is watched this long.
constexpr int kSettleSeconds = 5;
constexpr int kFlatSeconds = 30;
constexpr int kRunSeconds = kLogTimeSeconds + kSettleSeconds + kFlatSeconds;
// How far the resident memory may move while the history is full.
constexpr double kFlatTolerance = 0.10;
// What the program may take besides the history for a thousand universes that receive (their
// objects, rows and pictures): twice what they took in a run that kept no history.
constexpr uint64_t kUniversesOwnMB = 128;
// The sanitizer keeps freed memory from being reused until this much is freed after it;
// its default (256 MB) alone would let the memory grow and shrink past the tolerance.
constexpr const char* kChildQuarantine = "quarantine_size_mb=16";

constexpr uint16_t kArtNetPort = 6454;
constexpr char kPair[] = "km";
constexpr char kHostEnd[] = "km0";

// One reading a second of the running program.
struct Sample
{
    uint64_t residentKB = 0;
    krTest::UdpPortReading artNet;
    // The program's end of the veth pair; gone with the pair.
    std::optional<krTest::InterfaceReceiveCounts> hostEnd;
};

bool LessResident(const Sample& a, const Sample& b)
{
    return a.residentKB < b.residentKB;
}

std::string DescribeSamples(const std::vector<Sample>& samples)
{
    std::ostringstream text;
    for (size_t second = 0; second < samples.size(); ++second)
        text << (second ? " " : "") << second << "s:" << samples[second].residentKB / 1024 << "MB/"
             << samples[second].artNet.drops;
    return text.str();
}

// Sets the flag when the test leaves, so that the sender's thread ends and can be waited for.
class SetOnExit
{
public:
    explicit SetOnExit(std::atomic<bool>& flag) : m_flag(flag) {}
    ~SetOnExit() { m_flag = true; }
    SetOnExit(const SetOnExit&) = delete;
    SetOnExit& operator=(const SetOnExit&) = delete;

private:
    std::atomic<bool>& m_flag;
};

class HistoryMemoryTest : public mainFrameTest::ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        krSettingsStore store;
        store.WriteBool("LogEnable", true);
        store.WriteInt("LogTime", kLogTimeSeconds);
        store.WriteInt("HistoryMemory", kHistoryMemoryMB);
        ASSERT_TRUE(store.Flush());
        const char* options = std::getenv("ASAN_OPTIONS");
        const std::string child =
            options && *options ? std::string(options) + ":" + kChildQuarantine : kChildQuarantine;
        m_asanOptions = std::make_unique<krTest::ScopedEnv>("ASAN_OPTIONS", child.c_str());
    }

    void TearDown() override
    {
        m_asanOptions.reset();
        ProgramTest::TearDown();
    }

    // Reads the program's memory and Art-Net socket every second for the run, starting a
    // second from now.
    std::vector<Sample> SampleEverySecond(int seconds) const
    {
        std::vector<Sample> samples;
        const mainFrameTest::Clock::time_point start = mainFrameTest::Clock::now();
        for (int second = 1; second <= seconds; ++second)
        {
            std::this_thread::sleep_until(start + std::chrono::seconds(second));
            samples.push_back({ResidentKB(), krTest::ReadUdpPort(program->Pid(), kArtNetPort),
                               krTest::ReadInterfaceReceived(program->Pid(), kHostEnd)});
        }
        return samples;
    }

    uint64_t ResidentKB() const { return krTest::ResidentKilobytes(program->Pid()).value_or(0); }

private:
    std::unique_ptr<krTest::ScopedEnv> m_asanOptions;
};

// With every channel of 1,000 universes changing every frame, the history of received levels
// grew by 1.36 GB a minute: each universe kept a log time of frames (300 s by default),
// whatever the number of universes. The program now keeps all universes' history within
// "History Memory": once the history is full the memory stays where it is, no received frame
// is dropped for it, and the universes stand in the show.
TEST_F(HistoryMemoryTest, AThousandUniversesChangingEveryFrameKeepTheMemoryFlat)
{
    krTest::PrivateNetworkScope network;
    ASSERT_TRUE(network.Result());
    if (const ::testing::AssertionResult allowed = krTest::CanMakeVethPair("kv"); !allowed)
        GTEST_SKIP() << allowed.message();
    ASSERT_TRUE(StartProgram());
    const pid_t pid = program->Pid();
    // The memory of the idle program, once its start-up has settled.
    const std::vector<Sample> idle = SampleEverySecond(3);
    const uint64_t idleKB = idle.back().residentKB;
    ASSERT_GT(idleKB, 0u);

    std::unique_ptr<krTest::ArtDmxBurstSender> sender;
    std::atomic<bool> stop{false};
    std::atomic<bool> warmedUp{false};
    krTest::VethLink link(kPair);
    const SetOnExit stopSending(stop);
    const SetOnExit endWarmUp(warmedUp);
    ASSERT_TRUE(link.Connect(
        [&] {
            sender = std::make_unique<krTest::ArtDmxBurstSender>(krTest::kVethPeer,
                                                                 krTest::kVethHost, kUniverses);
            return sender->IsOk();
        },
        [&] {
            sender->Run(kWarmUpFramesPerSecond, warmedUp);
            sender->Run(kFramesPerSecond, stop);
        }));
    std::this_thread::sleep_for(kWarmUp);
    warmedUp = true;

    const std::vector<Sample> samples = SampleEverySecond(kRunSeconds);
    ASSERT_TRUE(std::none_of(samples.begin(), samples.end(), [](const Sample& sample) {
        return sample.residentKB == 0;
    })) << "the program ended while it received";
    stop = true;
    link.Join();
    // What the socket still holds is read before its drops count.
    EXPECT_TRUE(mainFrameTest::WaitUntil(
        [&] { return krTest::ReadUdpPort(pid, kArtNetPort).queued == 0; }, 10s));
    const krTest::UdpPortReading artNet = krTest::ReadUdpPort(pid, kArtNetPort);
    // Read while the link stood.
    const std::optional<krTest::InterfaceReceiveCounts> received = samples.back().hostEnd;
    const std::string series = DescribeSamples(samples);
    RecordProperty("IdleResidentMB", static_cast<int>(idleKB / 1024));
    RecordProperty("ResidentMBAndDropsEachSecond", series);
    RecordProperty("FramesPerSecondSent", std::to_string(sender->FramesPerSecond()));
    RecordProperty("FramesSkipped", std::to_string(sender->FramesSkipped()));

    // The sender kept its rate, and every packet it sent reached the program's Art-Net
    // socket, which read them all.
    EXPECT_EQ(sender->PacketsRefused(), 0u);
    EXPECT_GE(sender->FramesPerSecond(), kFramesPerSecond * 0.95)
        << sender->FramesSkipped() << " frames skipped";
    ASSERT_GE(artNet.sockets, 1) << "the program has no socket on the Art-Net port";
    EXPECT_EQ(artNet.drops, 0u) << "MB/drops each second: " << series;
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->dropped, 0u);
    EXPECT_EQ(received->errors, 0u);

    // Once the history is full the memory stays flat, and it grew by no more than the
    // history's memory and the universes' own.
    const auto full = samples.begin() + kLogTimeSeconds + kSettleSeconds;
    const auto [low, high] = std::minmax_element(full, samples.end(), LessResident);
    EXPECT_LE(high->residentKB, low->residentKB * (1.0 + kFlatTolerance))
        << "MB/drops each second: " << series;
    const uint64_t peakKB =
        std::max_element(samples.begin(), samples.end(), LessResident)->residentKB;
    EXPECT_LE(peakKB, idleKB + (kHistoryMemoryMB + kUniversesOwnMB) * 1024)
        << "grew by " << (peakKB - std::min(peakKB, idleKB)) / 1024 << " MB from " << idleKB / 1024
        << " MB; MB/drops each second: " << series;

    ASSERT_NO_FATAL_FAILURE(TerminateAndExpectAnEnd());
    // The frames made the universes the show lacked: the show kept at the end holds them.
    const wxArrayString kept = RecoveryFiles();
    ASSERT_EQ(kept.size(), 1u);
    Start();
    ASSERT_TRUE(frame->OpenFile(kept[0]));
    int missing = 0;
    for (int universe = 0; universe < kUniverses; ++universe)
        missing += krUniverse::FindUniverse(universe, krUNIVERSE_ARTNET) == nullptr;
    EXPECT_EQ(missing, 0);
}
} // namespace
