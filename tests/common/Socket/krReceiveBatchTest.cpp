#include "ArtDmxPacket.h"
#include "ArtNetGoldenPackets.h"
#include "ReceiveThreadShow.h"
#include "SocketTestSupport.h"

#include "KorvidObjects/krUniverseReceiver.h"
#include "Socket/krArtNetReceiveThread.h"
#include "Socket/krArtNetSocket.h"
#include "Socket/krStandardBaseSocket.h"

#include <gtest/gtest.h>

#include <algorithm>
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
