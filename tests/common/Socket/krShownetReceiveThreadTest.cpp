#include "ReceiveThreadShow.h"
#include "ShownetTestSupport.h"
#include "SocketTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krUniverse.h"
#include "Socket/krShownetReceiveThread.h"
#include "Socket/krShownetSocket.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using krTest::FakeDevice;
using krTest::kFakeDevice;
using krTest::kLocalHost;
using krTest::kOtherDevice;
using krTest::ShownetPacket;
using krTest::ShownetRuns;

using Bytes = std::vector<uint8_t>;
using Frame = std::vector<int>;

constexpr int kSlots = krShownetReceiveThread::kFrameSize;
// A universe no show of these tests holds: its packets post a request, which shows that the
// datagrams sent before were handled.
constexpr int kMarkerUniverse = krShownetReceiveThread::kUniverseCount;

// A frame of value in slots [first, first + count) and 0 elsewhere.
Frame Filled(int first, int count, int value)
{
    Frame frame(kSlots, 0);
    std::fill_n(frame.begin() + first, count, value);
    return frame;
}

// A frame of values from slot first on and 0 elsewhere.
Frame Placed(int first, const Bytes& values)
{
    Frame frame(kSlots, 0);
    std::copy(values.begin(), values.end(), frame.begin() + first);
    return frame;
}

class ShownetThread : public krTest::ReceiveThreadShow<krShownetSocket, krShownetReceiveThread>
{
protected:
    std::vector<int> RequestedUniverses() const
    {
        return RequestsOfType(krUNIVERSE_SHOWNET, kMarkerUniverse);
    }
};

TEST_F(ShownetThread, DecodesRunsAndLiterals)
{
    const struct
    {
        const char* name;
        Bytes data;
        int position;
        int remaining;
        Frame expected;
    } cases[] = {
        {"run", {0x83, 0x7F}, 0, 512, Filled(0, 3, 0x7F)},
        {"literal", {2, 0x10, 0x20}, 10, 512, Placed(10, {0x10, 0x20})},
        {"run cut by the slots left", {0x85, 9}, 508, 4, Filled(508, 4, 9)},
        {"literal cut by the slots left", {3, 9, 9, 9}, 0, 2, Filled(0, 2, 9)},
        {"literal longer than the data", {0x82, 5, 4, 1, 2}, 0, 512, Filled(0, 2, 5)},
        {"run without its value", {0x81, 5, 0x82}, 0, 512, Filled(0, 1, 5)},
        {"empty codes", {0, 0x80, 0, 0x81, 6}, 0, 512, Filled(0, 1, 6)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Exactly a frame and exactly the data: a write or read past either is caught.
        auto frame = std::make_unique<uint8_t[]>(kSlots);
        std::fill_n(frame.get(), kSlots, 0);
        auto data = std::make_unique<uint8_t[]>(c.data.size());
        std::copy(c.data.begin(), c.data.end(), data.get());
        krShownetReceiveThread::DecompressRunlength(
            frame.get(), data.get(), static_cast<int>(c.data.size()), c.position, c.remaining);
        EXPECT_EQ(Frame(frame.get(), frame.get() + kSlots), c.expected);
    }
}

TEST_F(ShownetThread, MissingUniverseIsRequestedOnceAndNothingIsStored)
{
    Feed(ShownetPacket(2 * kSlots + 1, 4, ShownetRuns(4, 9)));
    ASSERT_EQ(events.requests.size(), 1u);
    EXPECT_EQ(events.requests[0].GetUniverseIndex(), 3);
    EXPECT_EQ(events.requests[0].GetUniverseType(), krUNIVERSE_SHOWNET);
    EXPECT_EQ(events.Total(), 1u);

    krUniverse* universe = krUniverse::GetUniverse(3, krUNIVERSE_SHOWNET);
    ASSERT_NE(universe, nullptr);
    EXPECT_EQ(Received(universe), Frame(kSlots, 0));
    EXPECT_TRUE(universe->GetSenders().empty());

    Feed(ShownetPacket(2 * kSlots + 1, 4, ShownetRuns(4, 9)));
    EXPECT_EQ(events.requests.size(), 1u) << "found now";
    EXPECT_EQ(Received(universe), Filled(0, 4, 9));
    EXPECT_EQ(SenderAddresses(universe), std::vector<unsigned int>{kFakeDevice});
}

// One row per defect; none may store or request anything.
TEST_F(ShownetThread, MalformedDatagramsAreDropped)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_SHOWNET, "1");
    Bytes badSignature = ShownetPacket(1, 1, {0x81, 7});
    badSignature[1] = 0x90;
    Bytes header = ShownetPacket(1, 1, {});
    const struct
    {
        const char* defect;
        Bytes packet;
    } rows[] = {
        {"empty", {}},
        {"shorter than the header", Bytes(header.begin(), header.end() - 1)},
        {"wrong signature", badSignature},
        {"start address 0", ShownetPacket(0, 1, {0x81, 7})},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.defect);
        Feed(row.packet);
        EXPECT_EQ(events.Total(), 0u);
        EXPECT_TRUE(universe->GetSenders().empty());
    }
}

TEST_F(ShownetThread, DeletedUniverseFiveLeavesItsEntry)
{
    const Bytes packet = ShownetPacket(4 * kSlots + 1, 1, {0x81, 3});
    krUniverse* universe = AddUniverse(5, krUNIVERSE_SHOWNET, "5");
    Feed(packet);
    ASSERT_EQ(universe->GetReceivedValue(1), 3);
    pool.Remove(universe, false, false, true);
    Feed(packet);
    EXPECT_EQ(RequestedUniverses(), std::vector<int>{5}) << "looked up again, not found";

    krUniverse* again = AddUniverse(5, krUNIVERSE_SHOWNET, "5");
    Feed(packet);
    EXPECT_EQ(again->GetReceivedValue(1), 3);
    EXPECT_EQ(SenderAddresses(again), std::vector<unsigned int>{kFakeDevice});
}

TEST_F(ShownetThread, PausedDropsEverythingAndResumeRefillsTheTableFromThePool)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_SHOWNET, "1");
    Feed(ShownetPacket(1, 1, {0x81, 10}));
    ASSERT_EQ(SenderAddresses(universe), std::vector<unsigned int>{kFakeDevice});

    thread.SetPaused(true);
    thread.ClearLUT();
    EXPECT_TRUE(thread.GetPaused());
    Feed(ShownetPacket(1, 1, {0x81, 99}));
    Feed(ShownetPacket(kSlots + 1, 1, {0x81, 99}));
    EXPECT_EQ(events.Total(), 0u);
    EXPECT_EQ(universe->GetReceivedValue(1), 10);

    thread.SetPaused(false);
    Feed(ShownetPacket(1, 1, {0x81, 99}), kOtherDevice);
    EXPECT_EQ(universe->GetReceivedValue(1), 99);
    EXPECT_EQ(SenderAddresses(universe), (std::vector<unsigned int>{kOtherDevice, kFakeDevice}));
    EXPECT_TRUE(events.requests.empty());
}

TEST_F(ShownetThread, NeverStartsOnASocketThatFailedToOpen)
{
    EXPECT_FALSE(thread.Start()) << "never opened";
    FakeDevice holder(0, krShownetSocket::kPort);
    ASSERT_TRUE(holder.IsBound());
    {
        krTest::StdoutCapture out;
        EXPECT_FALSE(socket.Init());
    }
    EXPECT_FALSE(thread.Start());
    EXPECT_TRUE(thread.Stop());
}

TEST_F(ShownetThread, DestructorSaysSo)
{
    krTest::StdoutCapture out;
    {
        krShownetReceiveThread doomed(&events, &socket);
    }
    EXPECT_EQ(out.Text(), "ShownetReceive Thread Distructed\n");
}

// Real datagrams over loopback from a device at 127.0.0.5.
class ShownetThreadOnLoopback : public ShownetThread
{
protected:
    void SetUp() override
    {
        ShownetThread::SetUp();
        ASSERT_TRUE(socket.Init());
        ASSERT_TRUE(thread.Start());
        ASSERT_TRUE(device.IsBound());
    }

    // Sends the packets, then the marker, and waits until the thread has handled them all and
    // posted requests more.
    bool SendAll(const std::vector<Bytes>& packets, size_t requests = 0)
    {
        return SendAndWait(
            [this](const Bytes& packet) {
                return device.SendTo(kLocalHost, krShownetSocket::kPort, packet);
            },
            packets, ShownetPacket((kMarkerUniverse - 1) * kSlots + 1, 1, {0x81, 1}), requests);
    }

    FakeDevice device{kFakeDevice};
};

TEST_F(ShownetThreadOnLoopback, StartAddressPlacesTheSlotsAndZeroesTheRest)
{
    krUniverse* first = AddUniverse(1, krUNIVERSE_SHOWNET, "1");
    krUniverse* second = AddUniverse(2, krUNIVERSE_SHOWNET, "2");
    const Bytes tenLiterals = {10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const struct
    {
        const char* name;
        Bytes packet;
        krUniverse* universe;
        Frame expected;
    } cases[] = {
        {"start 513 count 512", ShownetPacket(513, 512, ShownetRuns(512, 0x11)), second,
         Filled(0, 512, 0x11)},
        {"start 1 count 100", ShownetPacket(1, 100, ShownetRuns(512, 0x22)), first,
         Filled(0, 100, 0x22)},
        {"start 600 count 10", ShownetPacket(600, 10, tenLiterals), second,
         Placed(87, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {"a run", ShownetPacket(1, 3, {0x83, 0x7F}), first, Filled(0, 3, 0x7F)},
        {"a literal", ShownetPacket(1, 2, {2, 0x10, 0x20}), first, Placed(0, {0x10, 0x20})},
        // The rest of the count is zeroed, not left at what the packet before (universe 2's)
        // put into the frame.
        {"data ends before the count", ShownetPacket(1, 100, ShownetRuns(50, 0x33)), first,
         Filled(0, 50, 0x33)},
        {"compressed length 60000", ShownetPacket(1, 512, ShownetRuns(20, 0x44), 60000), first,
         Filled(0, 20, 0x44)},
        {"compressed length below 0", ShownetPacket(1, 512, ShownetRuns(20, 0x44), -4), first,
         Frame(kSlots, 0)},
        {"offset plus count above 512", ShownetPacket(1000, 512, ShownetRuns(512, 0x55)), second,
         Filled(487, 25, 0x55)},
        {"literal longer than the data", ShownetPacket(513, 512, {0x82, 6, 40, 1, 2}), second,
         Filled(0, 2, 6)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every slot set first: what the packet does not reach must be zeroed.
        ASSERT_TRUE(SendAll({ShownetPacket(1, 512, ShownetRuns(512, 0xFF)),
                             ShownetPacket(513, 512, ShownetRuns(512, 0xFF)), c.packet}));
        EXPECT_EQ(Received(c.universe), c.expected);
    }
    EXPECT_TRUE(RequestedUniverses().empty());
    EXPECT_EQ(SenderAddresses(first), std::vector<unsigned int>{kFakeDevice});
}

TEST_F(ShownetThreadOnLoopback, MissingUniverseIsRequestedAsShownet)
{
    // The first packet is the marker universe's too: its request is pending when the marker
    // comes, so the marker asks nothing more and the second request, for 5, ends the wait.
    ASSERT_TRUE(SendAll({ShownetPacket(127 * kSlots + 1, 1, {0x81, 1}),
                         ShownetPacket(4 * kSlots + 1, 1, {0x81, 1})},
                        1));
    EXPECT_EQ(RequestedUniverses(), std::vector<int>{5});
    EXPECT_EQ(events.requests.size(), 2u) << "one request for 128";
}

// What the application's pause and resume do to the running thread: the emptied table is
// filled again from the pool and the sender announced again. (That a paused thread drops every
// datagram is shown by handing it datagrams directly: over the wire nothing tells when a
// dropped datagram has been read.)
TEST_F(ShownetThreadOnLoopback, ResumedThreadRefillsItsTableFromThePool)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_SHOWNET, "1");
    ASSERT_TRUE(SendAll({ShownetPacket(1, 1, {0x81, 10})}));
    thread.SetPaused(true);
    thread.ClearLUT();
    universe->RemoveSender(kFakeDevice);
    thread.SetPaused(false);
    ASSERT_TRUE(SendAll({ShownetPacket(1, 1, {0x81, 20})}));
    EXPECT_EQ(universe->GetReceivedValue(1), 20);
    EXPECT_EQ(SenderAddresses(universe), std::vector<unsigned int>{kFakeDevice});
}

TEST_F(ShownetThreadOnLoopback, StopsWithoutWaitingForADatagram)
{
    ASSERT_TRUE(SendAll({}));
    EXPECT_TRUE(thread.Stop(krTest::kGuardMs));
    EXPECT_FALSE(thread.IsStarted());
}
} // namespace
