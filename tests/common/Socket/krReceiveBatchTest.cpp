#include "ArtDmxPacket.h"
#include "ArtNetGoldenPackets.h"
#include "ReceiveThreadShow.h"
#include "SocketTestSupport.h"

#include "KorvidObjects/krUniverseReceiver.h"
#include "Socket/krArtNetReceiveThread.h"
#include "Socket/krArtNetSocket.h"
#include "Socket/krStandardBaseSocket.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace
{
using krTest::FakeDevice;
using krTest::kFakeDevice;
using krTest::kLocalHost;

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kPort = 6454;
constexpr int kSize = 1536;

// Signals the handler of the interruption test has taken.
std::atomic<int> signalsTaken{0};

// count bytes, the first one first, counting up.
Bytes Counting(size_t count, uint8_t first)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

class BatchSocket : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(socket.Init(kPort, 0, true, true));
        ASSERT_TRUE(device.IsBound());
    }

    krStandardBaseSocket socket{nullptr, 6001};
    FakeDevice device{kFakeDevice};
    std::vector<uint8_t> buffer = std::vector<uint8_t>(8 * kSize, 0xEE);
    krReceivedDatagram datagrams[8] = {};
};

TEST_F(BatchSocket, ReadsEveryWaitingDatagramInOrderEachInItsOwnPartCutAtSizeLessOne)
{
    const size_t sizes[] = {1, 10, 1535, 1536, 1600, 3};
    for (size_t i = 0; i < std::size(sizes); ++i)
        ASSERT_TRUE(device.SendTo(kLocalHost, kPort, Counting(sizes[i], static_cast<uint8_t>(i))));

    // Sending on loop-back queues each datagram before the send returns: all wait now.
    ASSERT_EQ(socket.ReceiveBatch(buffer.data(), kSize, 8, datagrams),
              static_cast<int>(std::size(sizes)));
    for (size_t i = 0; i < std::size(sizes); ++i)
    {
        SCOPED_TRACE(testing::Message() << "datagram " << i << " of " << sizes[i] << " bytes");
        const krReceivedDatagram& datagram = datagrams[i];
        const size_t expected = std::min<size_t>(sizes[i], kSize - 1);
        ASSERT_EQ(datagram.length, static_cast<int>(expected));
        EXPECT_EQ(datagram.sender, kFakeDevice);
        EXPECT_EQ(datagram.data, buffer.data() + i * kSize);
        EXPECT_EQ(Bytes(datagram.data, datagram.data + expected),
                  Counting(expected, static_cast<uint8_t>(i)));
        EXPECT_EQ(buffer[i * kSize + expected], 0xEE) << "no byte beyond the datagram's";
    }
}

TEST_F(BatchSocket, ReadsAtMostCountAndLeavesTheRestForTheNextBatch)
{
    for (uint8_t first = 1; first <= 5; ++first)
        ASSERT_TRUE(device.SendTo(kLocalHost, kPort, Counting(4, first)));
    const struct
    {
        int count;
        int read;
        uint8_t first;
    } batches[] = {{2, 2, 1}, {2, 2, 3}, {8, 1, 5}};
    for (const auto& batch : batches)
    {
        SCOPED_TRACE(testing::Message() << "from datagram " << int{batch.first});
        ASSERT_EQ(socket.ReceiveBatch(buffer.data(), kSize, batch.count, datagrams), batch.read);
        for (int i = 0; i < batch.read; ++i)
            EXPECT_EQ(datagrams[i].data[0], batch.first + i);
    }
}

TEST_F(BatchSocket, StopReceivingWakesAWaitingBatchAndEndsLaterOnesThoughDatagramsWait)
{
    int result = -1;
    std::thread reader([&] { result = socket.ReceiveBatch(buffer.data(), kSize, 8, datagrams); });
    socket.StopReceiving();
    reader.join();
    EXPECT_EQ(result, 0);

    ASSERT_TRUE(device.SendTo(kLocalHost, kPort, {1}));
    EXPECT_EQ(socket.ReceiveBatch(buffer.data(), kSize, 8, datagrams), 0);
}

// The reader is asleep in its read when the stop comes: the stop has to wake it, not merely be
// seen by the next read.
TEST_F(BatchSocket, StopReceivingWakesABatchBlockedInTheRead)
{
    std::atomic<int> reader{0};
    auto read = std::async(std::launch::async, [&] {
        reader = krTest::ThreadId();
        return socket.ReceiveBatch(buffer.data(), kSize, 8, datagrams);
    });
    const bool blocked =
        krTest::WaitUntil([&] { return reader != 0 && krTest::BlockedIn(reader, SYS_recvmmsg); });
    socket.StopReceiving();
    const bool woke = read.wait_for(std::chrono::milliseconds(krTest::kGuardMs)) ==
                      std::future_status::ready;
    if (!woke)
        device.SendTo(kLocalHost, kPort, {1}); // lets the test end
    EXPECT_TRUE(blocked);
    ASSERT_TRUE(woke);
    EXPECT_EQ(read.get(), 0);
}

// A signal that interrupts the wait is no stop: the read waits on and returns what comes.
TEST_F(BatchSocket, ReadsOnAfterASignalInterruptsTheWait)
{
    struct sigaction action = {};
    action.sa_handler = [](int) { ++signalsTaken; };
    struct sigaction previous = {};
    ASSERT_EQ(sigaction(SIGUSR2, &action, &previous), 0);
    signalsTaken = 0;
    std::atomic<int> reader{0};
    auto read = std::async(std::launch::async, [&] {
        reader = krTest::ThreadId();
        return socket.ReceiveBatch(buffer.data(), kSize, 8, datagrams);
    });
    EXPECT_TRUE(
        krTest::WaitUntil([&] { return reader != 0 && krTest::BlockedIn(reader, SYS_recvmmsg); }));
    syscall(SYS_tgkill, getpid(), reader.load(), SIGUSR2);
    EXPECT_TRUE(krTest::WaitUntil([] { return signalsTaken == 1; }));
    ASSERT_TRUE(device.SendTo(kLocalHost, kPort, {5}));
    ASSERT_EQ(read.wait_for(std::chrono::milliseconds(krTest::kGuardMs)),
              std::future_status::ready);
    sigaction(SIGUSR2, &previous, nullptr);
    ASSERT_EQ(read.get(), 1);
    EXPECT_EQ(datagrams[0].length, 1);
    EXPECT_EQ(datagrams[0].data[0], 5);
}

// An error the network reports (here a port that nobody listens on) ends one read with
// nothing; the datagrams behind it, but those of no bytes, come with the next.
TEST_F(BatchSocket, AnErrorReportEndsOneReadAndDatagramsOfNoBytesAreLeftOut)
{
    constexpr uint16_t kReportingPort = 6460;
    constexpr uint16_t kClosedPort = 6461;
    krStandardBaseSocket reporting(nullptr, 6001);
    ASSERT_TRUE(reporting.Init(kReportingPort, kClosedPort, true, true));
    ASSERT_TRUE(reporting.SetOption(IPPROTO_IP, IP_RECVERR, nullptr, 0));
    ASSERT_TRUE(reporting.Send("x", 1, wxString("127.0.0.1")));
    ASSERT_TRUE(device.SendTo(kLocalHost, kReportingPort, {}));
    ASSERT_TRUE(device.SendTo(kLocalHost, kReportingPort, {7, 8}));
    ASSERT_TRUE(device.SendTo(kLocalHost, kReportingPort, {}));

    EXPECT_EQ(reporting.ReceiveBatch(buffer.data(), kSize, 8, datagrams), 0);
    ASSERT_EQ(reporting.ReceiveBatch(buffer.data(), kSize, 8, datagrams), 1);
    EXPECT_EQ(Bytes(datagrams[0].data, datagrams[0].data + datagrams[0].length), (Bytes{7, 8}));
}

TEST_F(BatchSocket, NothingWithoutABufferOrRoom)
{
    ASSERT_TRUE(device.SendTo(kLocalHost, kPort, {1}));
    EXPECT_EQ(socket.ReceiveBatch(nullptr, kSize, 8, datagrams), 0);
    EXPECT_EQ(socket.ReceiveBatch(buffer.data(), 0, 8, datagrams), 0);
    EXPECT_EQ(socket.ReceiveBatch(buffer.data(), kSize, 0, datagrams), 0);
    krStandardBaseSocket closed(nullptr, 6001);
    EXPECT_EQ(closed.ReceiveBatch(buffer.data(), kSize, 8, datagrams), 0);
}

class ArtNetBurst : public krTest::ReceiveThreadShow<krArtNetSocket, krArtNetReceiveThread>
{
};

// Frames queued before the thread starts reach it in batches: every one reaches the universe,
// in order, a short frame after a full one taking nothing of the full one's bytes.
TEST_F(ArtNetBurst, FramesReadInBatchesEachReachTheUniverseInOrder)
{
    constexpr int kFrames = 100;
    krUniverse* universe = AddUniverse(0, krUNIVERSE_ARTNET, "0");
    ASSERT_TRUE(socket.Init());
    FakeDevice device(kFakeDevice);
    ASSERT_TRUE(device.IsBound());
    for (int frame = 1; frame <= kFrames; ++frame)
    {
        // Odd frames carry 512 slots of 0xFF after their number, even ones their number alone.
        Bytes values(frame % 2 ? 512 : 1, 0xFF);
        values[0] = static_cast<uint8_t>(frame);
        ASSERT_TRUE(device.SendTo(kLocalHost, krArtNet::kPort, krTest::ArtDmxPacket(values)));
    }
    // A frame for a universe the show lacks: its request shows the burst was handled.
    ASSERT_TRUE(device.SendTo(kLocalHost, krArtNet::kPort, krTest::ArtDmxPacket({1}, -1, 9)));
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(events.WaitForQueued(1));

    const krUniverseReceiver::View view = universe->ViewReceivedData();
    krUniverseHistoryWalk walk = view.History();
    krUniverseHistoryStep entry{};
    for (int frame = kFrames; frame >= 1; --frame)
    {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(walk.Next(entry));
        EXPECT_EQ(entry.minimum[0], frame);
        EXPECT_EQ(entry.minimum[1], frame % 2 ? 0xFF : 0);
        EXPECT_EQ(entry.minimum[511], frame % 2 ? 0xFF : 0);
    }
    EXPECT_FALSE(walk.Next(entry));
}
} // namespace
